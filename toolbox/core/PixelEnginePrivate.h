// Private to the integer drawing path and the pixel engine (rasteriser,
// video vector, CopyBits, pixel conversion, picture bits): the records they
// hand each other and the few port helpers they all need. Not for the
// application. Main thread only, like the engine itself.
#pragma once

#include "ColorManager.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <stddef.h>
#include <stdint.h>

// ---------------------------------------------------------------- rasteriser

// Receives one inclusive rectangle of pixels to fill.
typedef void (*TeloRunSink)(void *ctx, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// A pen of the integer rasteriser: every shape becomes inclusive rectangles
// of pixels handed to run (local coordinates), which clips and fills them.
struct TeloRasterPen {
    Point loc;           // follows every run drawn
    int16_t pw, ph;      // pen width and height
    Boolean buildingRgn; // a region under construction takes no vertical runs
    TeloRunSink run;
    void *ctx;
};

enum {
    kTeloLineFracBits = 15, // 17.15 fixed point of the line stepper
    kTeloLineRound = 0x3FFF // start value: just under half a pixel
};

// ---------------------------------------------------------------- video

// What a fill needs to know of the port: the buffer, the pen and colours.
struct TeloPixelTarget {
    uint8_t *pixels; // null: nothing is drawn, reads give white
    int32_t rowBytes;
    int16_t width, height; // device pixels; fills are clamped to them
    int16_t depth;         // 8 (indices), 24 or 32 (blue, green, red, alpha)
    int16_t scale;         // device pixels per point
    int16_t penMode;
    Pattern pat;
    uint8_t fgIndex, bkIndex;
    RGBColor fg, bk;
    uint16_t fgOpacity;          // above 254 opaque
    RGBColor opColor;            // blend weights of mode 32
    RGBColor hilite;             // highlight colour of 24- and 32-bit buffers
    const uint8_t *xorIndex;     // 256 entries: index of each colour's complement
    const RGBColor *indexColors; // colours of an 8-bit buffer's indices, or null
};

// ---------------------------------------------------------------- pixel engine

// How the engine reaches a bitmap's pixels: base is the pixel at the
// bounds' top-left corner, depth the bits per pixel, ctab null for a plain
// bitmap. A port's bitmap is described through its pixel buffer.
struct CopyBitsSource {
    uint8_t *base;
    uint32_t rowBytes;
    int16_t depth;
    CTabHandle ctab;
    Rect bounds; // points
    int16_t scale;
    GrafPort *port; // the port whose portBits these are, or null
};

extern "C" {

// Horizontal run from min(x1, x2) to max(x1, x2) + pw - 1, rows y to y + ph - 1.
void TeloRasterLineH(TeloRasterPen *pen, int16_t x1, int16_t y, int16_t x2);
// Vertical run at columns x to x + pw - 1, rows min(y1, y2) to max(y1, y2) + ph - 1.
void TeloRasterLineV(TeloRasterPen *pen, int16_t x, int16_t y1, int16_t y2);
// The line between two points with the pen. While a region is under
// construction it becomes the edge between the two pixel corners: each
// column it crosses is toggled once, on the row where the edge crosses it.
void TeloRasterLineAbs(TeloRasterPen *pen, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Outline with the pen inside the edges.
void TeloRasterRectangle(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);
// Filled rectangle, right and bottom excluded.
void TeloRasterBar(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);
// Outline of the ellipse inscribed in the rectangle (midpoint stepping).
void TeloRasterFrameOval(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The filled ellipse, one run per row.
void TeloRasterPaintOval(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);
// A pen over the current port whose runs go through the clipped span fill;
// TeloEndPortPen writes the pen location back to the port.
Boolean TeloBeginPortPen(TeloRasterPen *pen);
void TeloEndPortPen(const TeloRasterPen *pen);

// Describes the pixels, pen and colours of a port; false without pixels.
Boolean TeloPixelTargetOfPort(GrafPort *port, TeloPixelTarget *t);
// Fills the inclusive pixel rectangle with the pen of the target.
void TeloFillPixels(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same on a 24- or 32-bit buffer in the modes that keep alpha.
void TeloFillPixels24(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Colour of one pixel; white for a target without pixels or out of range.
void TeloGetPixelColor(const TeloPixelTarget *t, int32_t x, int32_t y, RGBColor *c);
// Moves pixels x1..x2-1 of row y to xDst of row yDst (pixel units), overlap-safe.
void TeloMovePixels(const TeloPixelTarget *t, int32_t x1, int32_t y, int32_t x2, int32_t xDst, int32_t yDst);

// Describes a bitmap for the engine; false for a bitmap without pixels or
// whose rows are shorter than its width needs.
Boolean TeloDescribeCopyBitsSource(const BitMap *bits, CopyBitsSource *out);

} // extern "C"

// ---------------------------------------------------------------- sizes

enum {
    kTeloMaxOffscreenSide = 32767 // offscreen sizes are 16-bit
};

// The allocator's sizes are 32-bit: a product of pixel dimensions is worked
// out in 64 bits and refused (-1) rather than wrapped into a small block.
inline Size TeloCheckedSize(int64_t bytes)
{
    return bytes >= 0 && bytes <= INT32_MAX ? (Size)bytes : -1;
}

// Bits one pixel of a depth takes in memory: 24-bit pixels are stored in
// four bytes like 32-bit ones.
inline int32_t TeloStoredBitsPerPixel(int32_t depth)
{
    return depth == 24 ? 32 : depth;
}

// True when rows of rowBytes bytes hold widthPx pixels of the depth, so
// that reading a whole row never runs into the next one or past the last.
inline bool TeloRowsHoldWidth(int64_t widthPx, int32_t depth, int64_t rowBytes)
{
    return widthPx <= 0 || (widthPx * TeloStoredBitsPerPixel(depth) + 7) / 8 <= rowBytes;
}

// ---------------------------------------------------------------- port helpers

// The port that embeds a bitmap: only for the bitmap of an offscreen or
// another port (TeloIsOffscreen), never for a free-standing BitMap.
inline GrafPort *TeloPortOfBits(const void *bits)
{
    return (GrafPort *)((const char *)bits - offsetof(GrafPort, portBits));
}

// A port's pixels carry their opacity in the fourth byte (32-bit offscreens
// drawn with an opacity plane).
inline bool TeloPortHasOpacityPlane(const GrafPort *port)
{
    return port->opacityInAlpha != 0;
}

inline bool TeloHasOpacityPlane(const BitMap *bits)
{
    return TeloIsOffscreen(bits) && TeloPortHasOpacityPlane(TeloPortOfBits(bits));
}

inline void TeloSetOpacityPlane(GrafPort *port)
{
    port->opacityInAlpha = 1;
}

// The current port's foreground, background and operation colours as
// working bytes (blue, green, red); black on white without a port.
struct TeloPortColours {
    uint8_t fg[3], bg[3], op[3];
    bool blackOnWhite;
};

inline void TeloColourBytes(const RGBColor &c, uint8_t out[3])
{
    out[0] = (uint8_t)(c.blue >> 8);
    out[1] = (uint8_t)(c.green >> 8);
    out[2] = (uint8_t)(c.red >> 8);
}

inline TeloPortColours TeloCurrentPortColours(void)
{
    TeloPortColours c = {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, true};
    if (GrafPort *port = qd.thePort) {
        TeloColourBytes(port->rgbFgColor, c.fg);
        TeloColourBytes(port->rgbBkColor, c.bg);
        TeloColourBytes(port->opColor, c.op);
        c.blackOnWhite = !c.fg[0] && !c.fg[1] && !c.fg[2] && c.bg[0] == 255 && c.bg[1] == 255 && c.bg[2] == 255;
    }
    return c;
}
