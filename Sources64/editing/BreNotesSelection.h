// The selected elements of a score as one 'Note' stream: per element its
// staff, its time from the selection's start and its whole record, with
// rests filling the gaps between the selected elements of a staff so that
// a paste rebuilds the rhythm. Written through the current file into a
// growing handle; main thread only.
#pragma once

#include "BreDocument.h"

// The stream's handle tag.
enum { kTagNotesSelection = 0x534E6F74 }; // 'SNot'

// A new 'SNot' handle holding the stream (null when memory runs out); the
// caller disposes of it. Gaps between selected elements become rests when
// avecSilences is set.
Handle EcritNotesSelectionnees(PartitionHdl partition, Boolean avecSilences);
// The stream, or null when the score holds no element selection.
Handle GetNotesSelectionnees(PartitionHdl partition);
// Puts the stream on the clipboard as flavour 'Note'.
void CopieNotesSelectionnees(PartitionHdl partition);
