// The staves of a MIDI file being read: one staff per track, channel and
// distinct program and bank (one staff for the percussion channel whatever
// the track), each with its instrument slot; after reading, the staves and
// slots are named from the track names, instrument names and channels.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The staff that plays a track and channel with a program and bank (-1:
// any, none), found among the staves made so far or made with a new slot;
// none when no slot can be had.
PorteeHdl TrouvePorteeCanalMidi(PartitionHdl partition, int16_t piste, int16_t canal, int16_t programme,
                                int16_t banque);
// Names every staff and slot after reading.
void NommePorteesMidi(PartitionHdl partition);
// Gives slot `slot` its MIDI output, channel, port (0 when the port is not
// a configured output), program (negative: none, the slot then waits for
// its first one) and bank (negative: none); marks percussion.
void SetReglagesMidiInstrument(PartitionHdl partition, int16_t slot, int16_t port, int16_t canal,
                               int16_t programme, int16_t banque);
// Whether a channel (0..15) is a percussion channel of the read.
Boolean EstCanalBatterieLecture(int16_t canal);
