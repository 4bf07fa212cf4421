// Fitting the layout of an imported score to what it holds: bar widths
// that grow with the shortest notes of each bar, so that an opened file
// reads as laid out rather than crammed. Shared by the importers. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Every bar of the score starts at the default width and widens to fit its
// shortest note, up to the maximum (bar widths are per mille of the
// natural spacing, held to 20..8000 by the bar table). The lyric lines are
// laid out again over the new widths.
void AjusteLargeursMesures(PartitionHdl partition, int32_t largeurDefaut, int32_t largeurMax);
// The width a note's space asks of its bar: 0 when the space is wide
// enough on its own (more than 31 units), else 16000 / space (a space of
// 0 or less counts as 1), at most the maximum.
int32_t LargeurDemandeeEspace(int32_t espace, int32_t largeurMax);
