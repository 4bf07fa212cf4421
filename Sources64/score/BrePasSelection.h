// The selected notes of a score moved in pitch: by staff steps, or by
// semitones (a tablature note by frets on its string). The score's play
// follows, its chord names are made again and its document is marked
// modified; the first note moved is auditioned when the preferences echo
// dragged notes. The moving is the editing view's (BreDragElements.cpp).
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

void DecaleSelectionDegres(PartitionHdl partition, int16_t degres, int16_t flag);
// flag 1 also moves the notes of a staff of kind 8.
void TransposeSelectionDemiTons(PartitionHdl partition, int16_t demiTons, int16_t flag);
