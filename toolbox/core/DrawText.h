// The classic text calls of the current port. A legacy port that records a
// picture gets text actions and a moved pen instead of pixels. Main thread.
#pragma once

#include "TeloTypes.h"

enum {
    kTeloPicLongText = 0x28,
    kTeloPicDHText = 0x29,
    kTeloPicTextChunk = 255 // bytes per recorded text action
};

extern "C" {

void DrawChar(int16_t ch);
void _DrawText(const void *text, uint16_t firstByte, int16_t byteCount);

} // extern "C"
