// Chord-side services the score structure calls: the band refresh after a
// key change and moving chord symbols by an interval. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Tonalite;
struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// Clears the score's pending band flag and invalidates the top bands.
void ActualiseBandeauSiMarque(PartitionHdl partition);
// Refreshes the views that depend on the score (chord labels).
void ActualiseVuesDependantes(PartitionHdl partition);

// Moving chord symbols by an interval in semitones within a key: those
// kept per bar (first to last bar, inclusive), and the chord objects of the
// staves over a time range. Refreshing the chord names a pane shows. Until
// chord symbols exist, the calls are recorded.
void TransposeAccordsMesures(PartitionHdl partition, int16_t premiereMesure, int16_t derniereMesure, int16_t intervalle,
                             const Tonalite *tonalite);
void TransposeObjetsAccords(PartitionHdl partition, uint32_t debut, int16_t premierePortee, uint32_t fin,
                            int16_t dernierePortee, int16_t intervalle, const Tonalite *tonalite);
void ActualiseNomsAccords(SDoc *pane);

struct AppelTransposeAccords {
    uint8_t objets;            // 0 per bar, 1 chord objects over times
    int32_t premier, dernier;  // bars (inclusive), or start and end times
    int16_t premierePortee, dernierePortee;
    int16_t demiTons;
    int16_t numeroTonalite;    // GetNumeroTonalite of the key given
};
int32_t GetNbAppelsTransposeAccords(void);
AppelTransposeAccords GetAppelTransposeAccords(int32_t i);
void RemetAZeroAppelsTransposeAccords(void);
// Refreshes of the chord names since the last reset.
int32_t GetNbActualisationsNomsAccords(void);

// The label menu of a click on a chord label of the chord-name line: the
// label's chord in root position and in each inversion, as slash chords.
// Until chord names can be parsed no label is a chord: the call is
// recorded (the label in Mac Roman, its bar) and answers 0, leaving the
// label as it was.
Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur);
int32_t GetNbAppelsMenuEtiquetteAccord(void);
