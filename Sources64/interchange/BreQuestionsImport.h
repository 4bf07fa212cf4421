// What the imports and exports ask the user on the way: the staff that
// sings an imported lyrics track, the tablature staff to write, the
// lyrics staves a MIDI file carries, and the style file a song names but
// does not sit beside. The interface installs the choosers (its lists and
// file dialog); with none installed each question takes the answer the
// model gives alone, as said at each. Main thread only.
#pragma once

#include "BreRolesPortees.h"
#include "TeloTypes.h"

#include <cstddef>

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

struct ChoixImport {
    // The lead staff among the candidates, the line of the reference shown
    // as a preview: null when cancelled or when there is none.
    PorteeHdl (*porteeParRole)(PartitionHdl partition, PorteeHdl reference, int16_t ligne, FiltrePortee filtre,
                               Boolean avecUndo);
    // The fretted tablature staff to work on, null when cancelled.
    PorteeHdl (*porteeTablature)(PartitionHdl partition);
    // The lyrics staves of the document a MIDI file carries: choisies (nb
    // bytes, the staves with lyrics marked 1) receives 1 for each chosen;
    // false when cancelled.
    Boolean (*porteesParoles)(DocumentModele *doc, uint8_t *choisies, int16_t nb);
    // The path of a style file (".sty") chosen, false when cancelled.
    Boolean (*fichierStyle)(char *chemin, size_t taille);
};
// Installs choosers: the fields of choix that are not null replace the
// ones installed (a null record puts back the model's own answers). The
// choosers installed before, all of them.
ChoixImport InstalleChoixImport(const ChoixImport *choix);

// Alone: the best candidate (MeilleurePorteeParRole).
PorteeHdl DemandePorteeParRole(PartitionHdl partition, PorteeHdl reference, int16_t ligne, FiltrePortee filtre,
                               Boolean avecUndo);
// Asked only with two fretted tablature staves or more; otherwise the one
// there is (null when none). Alone: none of several.
PorteeHdl DemandePorteeTablature(PartitionHdl partition);
// Alone: every staff with lyrics, as marked.
Boolean DemandePorteesParoles(DocumentModele *doc, uint8_t *choisies, int16_t nb);
// Alone: none (false).
Boolean DemandeFichierStyle(char *chemin, size_t taille);
