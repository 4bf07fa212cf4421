// Weak stand-ins for the services the menu commands and the key handlers
// call in subsystems that are not built yet. Each records its call in a
// journal that tests read.
#pragma once

#include "BreLangue.h"
#include "BrePalettes.h"

#include "BrePanes.h"

#include "TeloTypes.h"
#include "Windows.h"
#include "Menus.h"
#include "Events.h"

#include <cstddef>

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The journal of recorded calls.
struct AppelCommande {
    const char *nom;
    int32_t a, b, c, d;
};
int32_t GetNbAppelsCommandes(const char *nom);
// The last recorded call of that name (a zeroed record when none).
AppelCommande GetDernierAppelCommandes(const char *nom);
void RemetAZeroAppelsCommandes(void);
void NoteAppelCommande(const char *nom, int32_t a, int32_t b, int32_t c, int32_t d);

// Windows and documents.

// Alerts and strings.

// Palettes, dock and help.

// Jukebox and online services.


// Application dialogs and preferences.

// Score editing, selection and staff operations.
void DialogueVoixPortee(SDoc *doc, PorteeHdl portee);

// View, playback, sound and printing.

// Services the commands need whose owners give them no name yet.
