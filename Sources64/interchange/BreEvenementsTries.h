// Sorted event lists: the form in which a staff's notes are rebuilt from
// their performed timing. A staff's notes become records (performed start
// and played length of each, their attachments moved into private copies
// the list owns), the list is sorted and quantised, the staff's notes are
// removed and the records written back at their quantised times, each
// keeping the distance from its performed start as its play offset.
// Shared by the MIDI import, the quantise command and the recording.
// Main thread only.
#pragma once

#include "TeloTypes.h"
#include "BREPOBJ.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct AttributsElement;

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
// Copies the settings in for the quantiser. True.
Boolean SetParametresQuantification(const ReglagesQuantification *reglages);

// One note of a sorted event list. The element is the staff's, with its
// played length as its duration, a play length of 100, no play offset and
// its performed start in its cached start.
struct EvenementTrie {
    EltPortee element;
    AttributsElement *attributs; // private copy of the element's attachment, null when none
    int32_t groupe;              // for a grace note, the entry position of its main note; 0 otherwise
    int32_t debutQuantifie;      // ticks from the list's base time; -1 until placed
    int32_t dureeQuantifiee;     // 0 until set
    int32_t grappe;              // the set of records that start together
    int32_t position;            // 1-based place in the list before the first sort
};

// The performed start and played length a record carries.
inline int32_t DebutJoue(const EvenementTrie &ev) { return (int32_t)ev.element.debut; }
inline int32_t DureeJouee(const EvenementTrie &ev) { return (int32_t)ev.element.duree; }
// The records of a list (a handle of them); null for an empty list.
inline EvenementTrie *EvenementsListe(Handle liste) { return liste ? (EvenementTrie *)*liste : nullptr; }

// The record of element `index` of a staff. Its attachment moves into the
// record's copy: the staff's is released and the element keeps none. False,
// the staff untouched, when the copy cannot be allocated.
Boolean ConstruitEvenementTrie(PorteeHdl portee, int32_t index, EvenementTrie *ev);
// Appends a record to a list (a null handle and 0 for an empty one),
// growing it by 500 records when full. False, the list as it was, when
// memory runs out: the record's attachment copy then stays the caller's.
Boolean AjouteEvenementTrie(const EvenementTrie *ev, Handle *liste, int32_t *n);
// Frees every attachment copy and the list; the list is empty after.
void LibereListeEvenements(Handle *liste, int32_t *n);
// The order of every list (a qsort comparator): grace notes first, by
// their main note; then by performed start; then by entry position.
int CompareEvenementsTries(const void *a, const void *b);
void TrieListeEvenements(Handle liste, int32_t n);
// Sorts and quantises a list of n records (nothing when n is 0);
// `batterie` for staves of kinds 2 and 8. True.
Boolean QuantifieListe(PartitionHdl partition, Handle liste, int32_t n, Boolean batterie);
// The coarse quantisation of a recording when the full quantiser is not
// wanted: each start truncated to a 64th-note triplet step (2520 ticks),
// each length a sixteenth note doubled towards a quarter of the played
// length or halved under 32 times it. True.
Boolean QuantifieGrossierement(PartitionHdl partition, Handle liste, int32_t n);
// Writes the placed records (not the grace notes, not those without a
// value) into a staff from `base` rounded to the nearest 2520, each with
// its attachment copy put back as a new attachment. The copies stay the
// list's. False when an insertion fails.
Boolean InsereEvenementsPortee(Handle liste, int32_t n, PorteeHdl portee, uint32_t base);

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

// Test hooks: the n-th note insertion of a rebuild fails; the n-th append
// to a list fails as if memory ran out (0: none).
void SetEchecInsertionQuantification(int32_t n);
void SetEchecAjoutEvenementTrie(int32_t n);

// The user's quantisation settings, kept with the preferences. The record
// starts with the exponent at -1 (unset), which stands for the defaults
// until something sets it.
ReglagesQuantification *GetReglagesQuantification(void);
// The user's settings (unset ones take their defaults) handed to the
// quantiser: gReglagesQuantification takes the record.
void InitQuantification(void);
