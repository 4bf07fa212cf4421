// Rests written by beat group: a span of ticks is cut into pieces that
// never cross the next beat-group start of the time signature, and the
// pieces are drawn as ordinary rests, each at the x of its own time. The
// piece list belongs to the caller. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum { kTagPiecesSilences = TELO_FOURCC('S', 'c', 'g', '1') };

// The lengths (u32 ticks, in time order) that write d ticks from t as
// beat-group rests; null for a null staff or when memory is short. An
// empty list when no piece fits (a staff without bars).
Handle DecoupeDureeEnGroupes(PorteeHdl portee, uint32_t t, uint32_t d);

// Draws d ticks from t as beat-group rests at y, the first at x and the
// others shifted by the document distance between their times. Keeps the
// port's text font, size, face and foreground as it found them for every
// piece. Draws nothing without a document.
void DessineSilencesGroupes(PorteeHdl portee, uint32_t t, int16_t x, int16_t y, uint32_t d);
