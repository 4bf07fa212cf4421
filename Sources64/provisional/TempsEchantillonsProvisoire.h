// Stand-ins for what the audio-track display, the page layout and the
// styled-text code will provide to the sample converters and the codecs:
// the track's rate and length as stored on the staff, the row of a bar in a
// track's display and two page-layout conversions. Each does the least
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

// The rectangle of the row that shows pass `passage` of a bar in the
// staff's track display; false when the bar has no row.
Boolean GetRectMesurePiste(SDoc *doc, PorteeHdl portee, int32_t mesure, int32_t passage, LongRect *rect);
enum { kHauteurRangeePiste = 40 }; // rows of the stand-in display, stacked by pass
