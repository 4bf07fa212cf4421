// Chord-side services the score structure calls: the band refresh after a
// key change, notes taken by scale degree (degree, alteration and octave of
// a note in a key, and back), and moving chord symbols by an interval. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;
struct Tonalite;

// Clears the score's pending band flag and invalidates the top bands.
void ActualiseBandeauSiMarque(PartitionHdl partition);
// Refreshes the views that depend on the score (chord labels).
void ActualiseVuesDependantes(PartitionHdl partition);

// Degree 0..6 counted from the tonic, alteration in semitones against the
// key, octave; 1, or 0 when no degree could be chosen.
int32_t GetDegreNote(const EltPortee *note, const Tonalite *tonalite, int16_t *degre, int16_t *alteration,
                     int16_t *octave);
// Gives a note the pitch and spelling of a degree of the key. Returns 1.
int32_t SetNoteDegre(EltPortee *note, const Tonalite *tonalite, int16_t degre, int16_t alteration, int16_t octave);

// Moves the chord symbols of a score between two times by an interval in
// semitones. Until chord symbols exist, the calls are recorded.
void TransposeAccordsZone(PartitionHdl partition, int16_t premiereMesure, int16_t finMesure, int16_t demiTons);
struct AppelTransposeAccords {
    int16_t premiereMesure, finMesure, demiTons;
};
int32_t GetNbAppelsTransposeAccords(void);
AppelTransposeAccords GetAppelTransposeAccords(int32_t i);
void RemetAZeroAppelsTransposeAccords(void);
