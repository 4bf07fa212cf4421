// The staff chooser of the staff menu: each staff command acts on one staff
// that passes the command's filter. The staff of the selection is taken
// when it passes, a lone candidate is taken without asking, and otherwise
// the user picks one in a list of the candidates.
#pragma once

#include "BreDocument.h"
#include "Portees.h"

// The filters of the staff commands.
enum {
    kPorteesToutes = 0,            // any staff
    kPorteesNomNotation = 1,       // staves with a name and notation
    kPorteesSansMesuresOuVide = 2, // note, tablature and percussion kinds
    kPorteesChantees = 3,          // sung staves
    kPorteesNotes = 4,             // note staves
    kPorteesSansMesures = 5,       // staves without bars of their own
    kPorteesInterpretation = 6,    // staves with sound layers
    kPorteesCourbes = 7,           // staves with percussion lines
    kPorteesPistesAudio = 8        // audio track staves holding a recording
};

Boolean PassePorteeFiltreMenu(PartitionHdl partition, int16_t i, int16_t filtre);
int16_t ComptePorteesFiltreMenu(PartitionHdl partition, int16_t filtre);

// The chosen staff, null when none passes the filter or the user
// cancelled. Mode 1 never asks: the commands that act on the selection
// only need to know that a staff passes.
PorteeHdl DialogueChoixPorteesMenu(SDoc *doc, int16_t filtre, int16_t mode);
