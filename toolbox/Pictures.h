// QuickDraw picture recording of the current port: a picture handle whose
// first ten bytes are the size and frame, with the running length of the
// recorded actions kept at offset 10 while it is open. Only the recording
// is here; playing pictures belongs to the graphics layer. Main thread only.
#pragma once

#include "QuickDraw.h"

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
