// Key transposition: keys moved by semitones or by the interval between two
// keys, a staff's key zones rewritten, chord symbols moved with them, and
// whole scores transposed. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct DocumentModele;
struct Tonalite;

// Direction given to the key writer: 0 keys only, 1 up, 2 down (the notes
// of standard staves move too).
enum { kTranspositionTonalites = 0, kTranspositionHaut = 1, kTranspositionBas = 2 };

void TransposeTonaliteDemiTons(const Tonalite *tonalite, int16_t n, Tonalite *resultat);
void TransposeTonalite(const Tonalite *de, const Tonalite *vers, const Tonalite *tonalite, Tonalite *resultat);
void TransposeTonalitesPortee(PartitionHdl partition, PorteeHdl portee, const Tonalite *de, const Tonalite *vers,
                              int16_t premiere, int16_t fin, int16_t sens, uint32_t style, uint32_t options,
                              Boolean premiereZone);
void TransposeAccordsTonalite(PartitionHdl partition, const Tonalite *de, const Tonalite *vers, int16_t premiere,
                              int16_t fin, int16_t sens, Boolean premiereZone);
void TransposeAccordsTonaliteSiSens(PartitionHdl partition, const Tonalite *de, const Tonalite *vers,
                                    int16_t premiere, int16_t fin, int16_t sens, Boolean premiereZone);
void TransposeTonalitesPartition(PartitionHdl partition, const Tonalite *de, const Tonalite *vers, int16_t sens,
                                 uint32_t style, uint32_t options);
void TransposePartitionDemiTons(DocumentModele *doc, int16_t n);
Boolean EstMultipleOctave(int16_t n);
void TransposeInstrumentsPartition(DocumentModele *doc, int16_t n);
