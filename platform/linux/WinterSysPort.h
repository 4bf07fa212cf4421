// Port pixels of the platform layer: the draw area that holds a port's
// backing store, its (re)allocation at a new size, and the port's platform
// data. Main thread only; TeloPortSize runs under the memory critical
// section of its callers.
#pragma once

#include "TeloTypes.h"

struct GrafPort;

// A block of pixels: 32-bit pixels are blue, green, red, opacity; 8-bit
// pixels are palette indices.
struct WinterDrawArea {
    int32_t paletteCount;
    uint8_t *palette; // paletteCount x (red, green, blue)
    int32_t width;    // points
    int32_t height;
    int32_t bytesPerPixel;
    int32_t rowBytes;
    uint16_t ownsPixels;
    Ptr pixels;
    int32_t scale; // pixels per point
};

extern "C" {

// Gives the port a new pixel buffer for a content of width x height points
// (margins added unless the port is in system-draw mode), every byte 0xFF,
// with the old pixels copied in at (copyX, copyY). Nothing for an unchanged
// size unless force. A buffer whose row would not fit 15 bits is refused.
void TeloPortSize(GrafPort *port, int16_t width, int16_t height, int16_t copyX, int16_t copyY, Boolean force);
void SystemDependantInitPortData(GrafPort *port);
void SystemDependantFreePortData(GrafPort *port);
void WinterDisposeDrawArea(WinterDrawArea *area);
// The colour picker; false (nothing chosen) until the system dialogs exist.
Boolean SystemDependantPickColor(Point where, const char *prompt, const RGBColor *in, int16_t option, RGBColor *out);

} // extern "C"
