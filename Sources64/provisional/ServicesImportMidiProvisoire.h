// Weak stand-ins for the services of unbuilt subsystems that opening a MIDI
// file calls once the score is read: the metronome instruments. Each does
// the least real work the import relies on.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Adds the score's bell and click instruments ("Metronome Bell", "Metronome
// Click") and records their indices in the score's metronome settings. A
// slot that cannot be allocated is skipped.
void AjouteInstrumentMetronome(PartitionHdl partition);
