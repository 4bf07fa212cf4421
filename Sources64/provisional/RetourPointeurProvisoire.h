// Least form of the score service the pointer feedback calls that the
// score model does not offer yet: the audio time under the pointer. Weak,
// provisional.
#pragma once

#include "BreLongRect.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ResultatClic;
struct Portee;
typedef Portee **PorteeHdl;

// The played time in milliseconds of the audio under a layout point of an
// audio-track staff, -1 when the point is on no audio.
int32_t GetTempsAudioAuPoint(SDoc *doc, PorteeHdl portee, LongPoint position);
