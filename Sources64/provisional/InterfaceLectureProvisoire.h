// The user-interface hooks of playback that belong to windows and palettes
// not built yet: the virtual keyboard of the play palettes and the status
// display. Until those exist each hook records its
// calls so that the player's use of them can be followed.
// Provisional. Main thread, except the virtual keyboard hooks, which the
// clock step calls.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

// Virtual keyboard palette: a pending pedal value for its next refresh, and
// the release of every key (of one instrument; -1 any).
void DemandeRazClavierVirtuel(int16_t instrument, int16_t portee, int16_t valeur);
void RelacheToutClavierVirtuel(int16_t portee, int16_t instrument);

// The karaoke window is built; its callers reach it through here.
#include "BreFenetreKaraoke.h"
// The play counter of the bar band is built; its callers reach it
// through here.
#include "BreBandeauDocument.h"
// Staves of a score whose display flag counts for the karaoke window.
int16_t CompteDiagrammesAffiches(PartitionHdl partition);

// What the hooks received since the last reset.
struct AppelsInterfaceLecture {
    int32_t nbRazClavier;       // DemandeRazClavierVirtuel
    int16_t dernierePedaleClavier;
    int32_t nbRelachesClavier;  // RelacheToutClavierVirtuel
};
const AppelsInterfaceLecture *GetAppelsInterfaceLecture(void);
void RazAppelsInterfaceLecture(void);
