// MusicXML grace notes and octave shifts, the two finishing steps of the
// note pass: queued grace notes become grace slots of their principal
// note's attachment with the share of time they steal, and the notes under
// an octave-shift line move to their written octave.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct DynamiquePortee;

// Attaches the grace notes of pending list 4 to their principal notes.
void AttacheAppoggiaturesMusicXML(void);
// Moves the notes under the octave line down by k octaves (k < 0: up).
void TransposeOctaviationMusicXML(PartitionHdl partition, PorteeHdl portee, const DynamiquePortee *objet, int16_t k);
// Every active octave line of the score (kinds 18 to 21) applied.
void AppliqueOctaviationsMusicXML(PartitionHdl partition);
