// Chord-side services the score structure calls whose owners are not
// built yet: moving the chord grid's cells by an interval and the label
// menu of the chord line. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Tonalite;
struct Portee;
typedef Portee **PorteeHdl;

// Moving the chord symbols kept per bar (the chord grid, first to last
// bar, inclusive) by an interval in semitones within a key. Until the grid
// cells can be moved, the calls are recorded.
void TransposeAccordsMesures(PartitionHdl partition, int16_t premiereMesure, int16_t derniereMesure, int16_t intervalle,
                             const Tonalite *tonalite);

struct AppelTransposeAccords {
    int32_t premier, dernier;  // bars (inclusive)
    int16_t demiTons;
    int16_t numeroTonalite;    // GetNumeroTonalite of the key given
};
int32_t GetNbAppelsTransposeAccords(void);
AppelTransposeAccords GetAppelTransposeAccords(int32_t i);
void RemetAZeroAppelsTransposeAccords(void);

// The label menu of a click on a chord label of the chord-name line: the
// label's chord in root position and in each inversion, as slash chords.
// Until the menu exists the call is recorded (the label in Mac Roman, its
// bar) and answers 0, leaving the label as it was.
Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur);
int32_t GetNbAppelsMenuEtiquetteAccord(void);
