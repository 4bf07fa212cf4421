// The score-model services that click editing calls and that are not
// built yet. All weak,
// provisional.
#pragma once

#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
// The pointer feedback reads the bar kind through this header until it
// names the bar-line palette itself.
#include "BrePaletteBarre.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

enum {
    kModeInsertion = 1,
    kModeEfface = 2,
    kModeSelection = 3,
    kModeModifie = 4,
    kModeEcoute = 5,
    kModeTexte = 6,
    kModeDiagramme = 7,
    kModeGraphique = 8,
    kModeNuance = 9,
    kModeDivers = 10,
    kModeZoom = 11,
    kModeOutilMesure12 = 12,
    kModeOutilMesure13 = 13,
    kModeOutilMesure14 = 14,
    kModeMarqueEffet = 15,
    kModeOutil148 = 16,
    kModePetitesNotes = 17,
    kModeCourbe18 = 18,
    kModeCourbe19 = 19,
    kModeCourbe20 = 20,
    kModeOutilMesure21 = 21,
    kModeGraphique22 = 22,
    kModeGraphique23 = 23
};

// The element drawn under a layout position of the staff, -1 none.
int32_t ElementSousPosition(SDoc *doc, PorteeHdl portee, int16_t mesure, LongPoint position, Boolean drapeau,
                            int32_t *sortie);
