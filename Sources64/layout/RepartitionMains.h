// Splitting a keyboard staff's notes between two hands: at each onset the
// sounding notes, sorted by pitch, are cut into a lower and an upper group
// where the cut scores best (playable spans, each hand on its side of
// middle C and close to where it was, steady note counts, similar
// durations, a gap between the hands). Held notes take part in the later
// slices they span and keep the hand that first took them. Main thread.
#pragma once

#include "TeloTypes.h"

#pragma pack(push, 1)
struct EntreeRepartition {
    uint32_t genre;   // kRepartition...
    uint16_t element; // index of the note in the source staff
    uint32_t debut;   // ticks; for a copy, the later onset
    uint32_t duree;   // ticks; for a copy, what remains from that onset
    float hauteur;    // pitch with the instrument's transposition, 0..127
    uint32_t main;    // kMain...
};
#pragma pack(pop)
static_assert(sizeof(EntreeRepartition) == 22, "a split table entry is 22 bytes");

enum {
    kRepartitionCopieAnterieure = 0, // an earlier copy of a held note
    kRepartitionTenue = 1,           // a note that a later onset overlaps
    kRepartitionDerniereCopie = 2,   // the last copy of a held note
    kRepartitionSeule = 3            // a note no later onset overlaps
};
enum { kMainAucune = 0, kMainGauche = 1, kMainDroite = 2 };

// Start, then pitch, then kind; never 0.
int CompareNotesRepartition(const EntreeRepartition *a, const EntreeRepartition *b);
// The working table (tag 'tabn') of n notes given by element index order,
// with the copies of held notes appended, sorted; null when memory is short
// or the table would pass a million entries (the notes held together by a
// long piece: RepartitMains gives the same hands without it).
Handle ConstruitTableRepartition(const uint32_t *debuts, const uint32_t *durees, const float *hauteurs, int32_t n);
// Gives every entry of a sorted table its hand, slice by slice.
void AttribueMainsRepartition(Handle table);
// The hands (kMainGauche, kMainDroite) of n notes given by element index
// order, starts not decreasing, exactly as the table above would give them,
// in one sweep over the onsets that keeps only the notes sounding (time
// n log n, memory in n); `ordre`, when given, receives the notes in the
// order the table lists them (start, pitch, a held note before a lone one).
void RepartitMains(const uint32_t *debuts, const uint32_t *durees, const float *hauteurs, int32_t n, uint32_t *mains,
                   int32_t *ordre);

struct Portee;
typedef Portee **PorteeHdl;

// Reads the source staff's notes (pitch 0..127), splits them and inserts
// each real note into the upper staff (hand 2) or the lower one, coloured
// 254, its chaining bit cleared and its attachments copied into a new slot
// of the target. The source is not changed. Always 0.
int32_t RepartitMainsPortee(PorteeHdl source, PorteeHdl haute, PorteeHdl basse);
// The same, under the name the staff split calls.
int32_t RepartitNotesDeuxPortees(PorteeHdl source, PorteeHdl haute, PorteeHdl basse);
