// The Standard MIDI File as this system reads and writes it: chunk tags,
// the division (ticks per quarter note) all conversions use, the tick
// conversions between file time and score time (40320 ticks per quarter
// note) and the variable-length quantities of delta times and lengths.
// Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kTagMThd = 0x4D546864, // "MThd"
    kTagMTrk = 0x4D54726B, // "MTrk"
    kLongueurEnteteMidi = 6,
    kDivisionMidiDefaut = 96,
    kMetaFinPiste = 0x2F,
    kMetaTempo = 0x51,
    kMetaSignature = 0x58,
    kMetaTonalite = 0x59
};

// The division of the file being read or written; a value below 1 is
// refused and the division stays as it was.
void SetDivisionMidi(int32_t division);
int32_t GetDivisionMidi(void);

// A file time in ticks of the division as score ticks, rounded half away
// from zero; times past what a signed tick count holds stay at its largest.
int32_t TempsMidiVersPartition(uint32_t t);
// A score time as file ticks of the division; negative times count as 0.
uint32_t TempsPartitionVersMidi(int32_t t);

// A variable-length quantity read from `donnees` at *position (at most
// `longueur` bytes in all): 7-bit groups, most significant first, while
// bit 7 is set. A byte past the end reads as -1 (0xFF, so a cut quantity
// ends with 127 added) and sets *fin. The value saturates at 0xFFFFFFFF
// instead of wrapping.
uint32_t LitQuantiteVariable(const uint8_t *donnees, uint32_t longueur, uint32_t *position, Boolean *fin);
// The bytes of a variable-length quantity (at most 5) into `sortie`; their
// count. Delta times and lengths are never negative: a negative value is
// written as 0.
int16_t CodeQuantiteVariable(int64_t valeur, uint8_t *sortie);
