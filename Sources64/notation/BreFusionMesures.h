// Merging bars: a run of consecutive bars becomes one bar whose time
// signature holds them all, so that every note keeps its time and only the
// bar lines between them go. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

// Merges bars s .. s + n - 1 (n lowered to reach the last bar at most);
// nothing when n < 2, s < 0 or s is the last bar.
void FusionneMesures(PartitionHdl partition, int16_t s, int16_t n);
// The time signature that holds bars s .. s + n - 1 whole: the largest
// denominator when every bar is a whole number of its units, else the
// least common denominator; the numerator sums the bars in that unit.
void GetSignatureFusion(PartitionHdl partition, int16_t s, int16_t n, int16_t *numerateur, int16_t *denominateur);
// Dialog 1047: how many bars to merge from which bar (the selected span
// to start with); on OK the merge runs with undo. Whether OK was chosen.
Boolean DialogueFusionneMesures(SDoc *doc);
