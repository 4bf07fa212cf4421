// Draw areas: the pixel blocks behind every port, the main window and the
// window backings, the one copy routine between them (depth, scale and
// transparency conversions), and the transfer of the main draw area to the
// X window. Main thread only.
#pragma once

#include "TeloTypes.h"

// 4- and 3-byte pixels are blue, green, red (a 4-byte pixel read as a
// little-endian word is 0x00RRGGBB; its fourth byte is the opacity in
// offscreens); 1-byte pixels are palette indices. Rows hold width x scale
// pixels and there are height x scale rows.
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

enum {
    // Rows wider than this do not fit the 15-bit row bytes of a window backing.
    kWinterMaxRowBytes = 0x7FFF,
    // A port's pixel width and height are 16-bit.
    kWinterMaxPixels = 0x7FFF,
    kWinterOpaque = 0,
    kWinterTransparent = 1000
};

extern "C" {

// A cleared area of width x height pixels at `depth` bits (24 gives 3
// bytes a pixel here); the palette takes the first paletteCount entries of
// the colour table (a palette handle's entries). Null when out of memory.
WinterDrawArea *WinterNewDrawArea(int32_t width, int32_t height, int32_t depth, int32_t scale,
                                  int32_t paletteCount, Handle colorTable);
// A cleared area of width x height points at `scale` (depth 24 gives 4
// bytes a pixel); depth 8 gets the palette of `mode` (255 grey, 254 grey
// rising, else the default colours). platformDataOut receives the area in
// both of its pointers. 0, with nothing made, when a side would pass
// kWinterMaxPixels pixels, the buffer 2 GB, or memory is short.
int32_t TeloAlloueOffscreen(int32_t mode, int32_t width, int32_t height, int32_t scale, int32_t depth,
                            Ptr *pixelsOut, void **platformDataOut, int32_t *rowBytesOut);
// The same with every pixel byte set to fill.
int32_t TeloAlloueOffscreenFilled(int32_t mode, int32_t width, int32_t height, int32_t scale, int32_t depth,
                                  uint8_t fill, Ptr *pixelsOut, void **platformDataOut, int32_t *rowBytesOut);
void WinterDisposeDrawArea(WinterDrawArea *area);
// Copies (sx, sy, width, height), points of src, to (dx, dy) points of dst.
// transparency in thousandths: 0 copies, 1000 keeps the destination.
void WinterCopyDrawArea(const WinterDrawArea *src, int32_t sx, int32_t sy, int32_t width, int32_t height,
                        WinterDrawArea *dst, int32_t dx, int32_t dy, int16_t transparency);
// Copies a rectangle of the main draw area (points) to the main X window.
void WinterSysTransferMDIAreaToView(int32_t x, int32_t y, int32_t width, int32_t height);

} // extern "C"
