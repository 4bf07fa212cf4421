// What playback asks of the MIDI input (editing/BreCaptureMidi.h): whether
// a capture runs, which staff the input follows with nothing playing, and
// the end of the notes it sounds. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Whether a capture runs.
Boolean CaptureMidiActive(void);
// Where the input follows a score that is not playing: the first staff
// from the selection's first one whose instrument slot is in use.
void ActualiseInstrumentThru(PartitionHdl partition);
// Ends every note the input sounds and closes their player: the start of
// playback (before its outputs open), the capture's start, the quit.
void ArreteNotesThru(void);
