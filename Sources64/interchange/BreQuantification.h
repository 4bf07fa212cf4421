// Quantisation: performed notes turned into written notes. A staff's notes
// become a sorted event list (performed start and played length of each
// note), the list is placed on a grid that follows the quantisation
// settings and the bar lines, with triplet detection when asked, and the
// staff is rebuilt from the list at the quantised times. Shared by the MIDI
// import and the quantise command. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "BREPOBJ.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The default grid exponent: 5040 doubled three times, a quarter note.
constexpr int16_t kPuissanceQuantificationDefaut = 3;

// The quantisation settings.
struct ReglagesQuantification {
    int16_t puissance;        // grid exponent: the grid is 5040 x 2^puissance ticks
    uint8_t triolet;          // detect triplets
    uint8_t appogiature;      // very short notes before a long one become its grace notes
    int16_t tailleAppogiature; // longest grace note, in milliseconds
    uint8_t staccato, tenuto; // a dot on notes played under half their value, a dash over twice
};
extern ReglagesQuantification gReglagesQuantification;
// A record at its defaults: grid exponent 3 (a quarter note), grace notes
// up to 100 ms, every flag off; without a record, the quantiser's own.
void InitReglagesQuantification(ReglagesQuantification *reglages);
void InitReglagesQuantification(void);

// One note of a sorted event list.
struct EvenementTrie {
    EltPortee element;        // the element; its cached start holds the performed start
    int32_t debut;            // performed start, ticks
    int32_t duree;            // played duration, ticks
    int32_t groupe;
    int32_t debutQuantifie;   // -1 until placed
    int32_t dureeQuantifiee;
    int32_t grappe;           // the set of records that start together
    int32_t position;         // 1-based entry position
};

// The standard note value nearest to d (G the tolerance; the dotted values
// start from a dotted eighth when the flag is set).
int32_t DureeStandardProche(int32_t d, int32_t G, Boolean depuisCrocheePointee);
// Sorts a list by performed start, ties kept in entry order.
void TrieEvenements(EvenementTrie *liste, int32_t n);
// Quantises a sorted list; `batterie` for staves of kinds 2 and 8.
void QuantifieEvenements(PartitionHdl partition, EvenementTrie *liste, int32_t n, Boolean batterie);
// Sorts and quantises a list of n records (nothing when n is 0);
// `batterie` for staves of kinds 2 and 8. True.
Boolean QuantifieListe(PartitionHdl partition, EvenementTrie *liste, int32_t n, Boolean batterie);
// The coarse quantisation of a recording when the full quantiser is not
// wanted: each start truncated to a 64th-note triplet step (2520 ticks),
// each length a sixteenth note doubled towards a quarter of the played
// length or halved under 32 times it. True.
Boolean QuantifieGrossierement(PartitionHdl partition, EvenementTrie *liste, int32_t n);
// Rebuilds the notes of a staff at quantised times, beamed again, each
// keeping its performed start and length for playback; the bars
// where it holds tuplet values group their tuplets by beat, one bracket a
// triplet. False, the staff left exactly as it was, when memory runs out.
Boolean QuantifiePortee(PartitionHdl partition, PorteeHdl portee);
// Rebuilds, in the same way, the notes of a staff that start from `debut`
// up to, not including, `fin`, on the grid counted from `debut` (rounded to
// a 128th note); the time they took is held by rests under them, so what
// follows stays in place. False, the staff left exactly as it was, when
// memory runs out.
Boolean QuantifiePlagePortee(PartitionHdl partition, PorteeHdl portee, uint32_t debut, uint32_t fin);
// Quantises the score's selection: the notes that start in its time range
// on its staves, or, without a time range, the staves holding selected
// elements (every staff when none does). False when a staff could not be
// rebuilt.
Boolean QuantifieSelection(PartitionHdl partition);

// The time map a whole-staff rebuild leaves on the staff (pairs of
// performed and quantised starts): a time of the rebuilt staff mapped back
// to the performed time, by interpolation between the pairs (the time
// itself without a map). ConvertitTempsPortee is the same mapping.
int32_t GetTempsAvantQuantification(PorteeHdl portee, int32_t t);
int32_t ConvertitTempsPortee(PorteeHdl portee, int32_t temps);
void LibereTableTempsQuantifies(PorteeHdl portee);
void LibereTablesTempsQuantifiesPartition(PartitionHdl partition);

// Unfolds the staggered chords of a staff into successive notes: the
// members of a chord played at different offsets follow one another in the
// order of their offsets, each step lasting up to the next offset, the last
// one the rest of the chord's value, so that every played onset has its own
// note (a syllable each, say). Members played together stay a chord.
// Offsets are first rounded to sixteenths of a quarter (16/256). When the
// steps alone outlast the chord, a rest after it gives up the excess, or
// the chord stays as it was.
void DeplieAccordsDecales(PorteeHdl portee);

// Test hook: the n-th note insertion of a rebuild fails (0: none).
void SetEchecInsertionQuantification(int32_t n);
