// The bar play order: the score's jump and repeat marks turned into the
// list of bars as they are played (repeats, endings, Da Capo, Dal Segno, To
// Coda, Fine), and the questions asked about it. A score without marks and
// without a user-given order has no list: position n plays bar n. Built on
// the main thread; a playing score is rebuilt inside SuspendLecture.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

#pragma pack(push, 2)
// One played bar of a play order ('T099').
struct EntreeOrdreJeu {
    int32_t debutJoue;      // start on the played timeline, ticks; sorted
    int32_t passage;        // 1 for the bar's first occurrence in the list, 2 the second ...
    int32_t mesure;         // notated bar played
    uint32_t debutNote;     // start of that bar on the notated timeline
};
#pragma pack(pop)
static_assert(sizeof(EntreeOrdreJeu) == 16, "a play-order entry is 16 bytes");

enum { kMaxEntreesOrdreJeu = 10015 };

// Sorts the marks, builds the order and recounts the verse rows; 1.
Boolean RecalculeSequenceMesures(PartitionHdl partition, Boolean drapeau);
void ConstruitSequenceMesures(PartitionHdl partition);
// Recomputes played start, pass and notated start of every entry of a list
// (the score's or one about to become it) from its bars. A bar outside the
// score is timed as the nearest bar and counts as a first pass.
void CompleteOrdreJeu(PartitionHdl partition, Handle ordre);
// The lyric rows each lyrics or audio staff needs for the repeats.
void CalculePassagesMesures(PartitionHdl partition);

// The bar played at a position: the position itself without a list, -1
// past its end or for no score.
int32_t GetMesureSequence(PartitionHdl partition, int32_t position);
int32_t CountPassagesMesure(PartitionHdl partition, int32_t mesure);
// Last tick of the played timeline.
int32_t GetDernierTempsSequence(PartitionHdl partition);
// Played time at which playing starts (the start bar and its pass).
int32_t GetTempsDepartSequence(PartitionHdl partition);
