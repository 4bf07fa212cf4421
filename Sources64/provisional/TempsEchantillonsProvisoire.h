// Stand-ins for what the audio-track display, the page layout and the
// styled-text code will provide to the sample converters and the codecs:
// the track's rate and length as stored on the staff and two page-layout
// conversions. Each does the least
// these callers need and gives way to the real one at link time (weak
// definitions). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct LongRect;

// The track's sample rate (unsigned 16.16; 0 without a track) and the
// length in samples of its stream (0 without one).
uint32_t GetFrequencePisteNumerique(PorteeHdl portee);
uint32_t GetLongueurFluxPiste(PorteeHdl portee);

