// The notes of a MIDI file being read: a collected note written into the
// staff of its track and channel at its exact time and length, with, under
// the MIDI effects option, the marks its channel's controllers call for
// (bends, vibrato, tremolo, volume swells) and its coarse tuning, and the
// marks of tablature techniques announced by this system's own files.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct PisteMidi;

// What a controller stream did during one note; times in file ticks.
struct AnalyseControleur {
    uint16_t delai;
    uint16_t attaque;
    uint32_t tempsExtreme;
    uint32_t maintien;         // 9999 when the extreme lasts to the end
    uint32_t relache;
    int16_t extreme;
    int16_t minimum, maximum;
    int16_t periode;           // -1 none
    int16_t premiere, derniere;
    uint32_t premierNonNul, dernierNonNul;
};

// Writes pending note `i`; false when it has no staff or was refused.
Boolean EcritNoteMidi(PartitionHdl partition, int32_t i);
// Analyses a stream over a note; false when it has no points there.
Boolean AnalyseControleurNote(uint16_t genre, int16_t numero, int16_t canal, uint32_t debut, uint32_t fin,
                              int32_t defaut, AnalyseControleur *analyse);
