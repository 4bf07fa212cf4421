// QuickDraw picture recording of the current port: a picture handle whose
// first ten bytes are the size and frame, with the running length of the
// recorded actions kept at offset 10 while it is open. Only the recording
// is here; playing pictures belongs to the graphics layer. Main thread only.
#pragma once

#include "QuickDraw.h"

// What GetPictInfo reports of a picture: its frame, then the horizontal and
// vertical resolutions in 16.16 fixed point.
#pragma pack(push, 1)
struct TeloPictInfo {
    Rect frame;
    Fixed hRes;
    Fixed vRes;
};
#pragma pack(pop)
static_assert(sizeof(TeloPictInfo) == 16, "picture information is a frame and two resolutions");

enum {
    kTeloPicHeaderBytes = 14 // size (2), frame (8), running length (4)
};

extern "C" {

// Starts recording the current port's drawing; null without a port or memory.
Handle OpenPicture(const Rect *frame);
// Ends the recording of the current port.
void ClosePicture(void);
void KillPicture(Handle pic);

} // extern "C"
