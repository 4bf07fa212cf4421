// Accompaniment patterns: a short piece of music on a staff of its own (one
// that belongs to no score) with its name, lengths, time signature, key and
// clef. A pattern hangs off an accompaniment definition of a score and owns
// its staff: copying a pattern copies the staff, freeing it frees the
// staff. Pointer blocks ('T019' read from a file, 'T260' copies). Main
// thread only, like the current file its block is read from.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum { kTailleNomMotif = 64 };

#pragma pack(push, 2)
struct MotifAccompagnement {
    char nom[kTailleNomMotif];  // UTF-8, zero-terminated
    uint32_t longueur;          // ticks
    uint32_t longueurMesure;    // ticks of one bar: numerator x 161280 / denominator
    int16_t cle;                // clef kind of the staff at bar 0
    int16_t numerateur;
    int16_t denominateur;
    int16_t tonalite;           // 0..14, -1 when none of the 15
    PorteeHdl portee;           // belongs to no score; null when none
    uint8_t reserve[4];
};
#pragma pack(pop)
static_assert(sizeof(MotifAccompagnement) == 92, "an accompaniment pattern is 92 bytes");

// A new pattern ('T260') with the same fields and a copy of the staff, or
// null (no pattern, or memory).
MotifAccompagnement *DupliqueMotif(const MotifAccompagnement *motif);
// Frees the staff, then the pattern; null is allowed.
void DisposeMotif(MotifAccompagnement *motif);
// Reads a pattern block into a zero-filled pattern: 0 when its name cannot
// be read, else 1. A staff that cannot be read marks the data as ended and
// leaves the pattern without staff.
int32_t LitMotif(MotifAccompagnement *motif);
// Writes the pattern block; a pattern without staff is written with an
// empty standard staff, so that the block stays readable. 0 when the file
// reports an error.
int32_t EcritMotif(const MotifAccompagnement *motif);

// Fills the pattern from a staff of a score: its length (the last bar of a
// standard staff completed with a rest), a copy of the staff belonging to
// no score whose links within it wait to be renumbered and whose links to
// other staves are dropped, the clef, time signature and key at bar 0 and
// the staff's name. The score's staff keeps its own links. 1, or 0 when
// nothing could be copied (the pattern then keeps its former staff).
int32_t RemplitMotifDepuisPortee(PartitionHdl partition, PorteeHdl portee, MotifAccompagnement *motif);
// The parameter curves of the pattern's staff; 0 without a staff.
int16_t NombreCourbesMotif(const MotifAccompagnement *motif);
