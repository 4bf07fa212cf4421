// Pixel routines of the integer drawing path. Fills walk the 8x8 pattern
// anchored at the buffer's top-left pixel; every write is clamped to the
// buffer so that a bad rectangle can never reach outside it.
#include "Video.h"

#include "ColorManager.h"
#include "DirtyRects.h"
#include "Offscreen.h"
#include "PixelEnginePrivate.h"
#include "QuickDraw.h"

#include <string.h>

// Highlight colour of direct-pixel ports until the settings record holds
// the user's choice: a light blue.
static const RGBColor kDefaultHilite = {0xB400, 0xD600, 0xFF00};

// The & 7 masks repeat the tile every 8 pixels, and bit 7 of a row byte is its leftmost pixel. For
// x = 10 the column is 2, so bit 5 is read, and a row byte of 0x20 gives a set pixel there.
static inline bool PatternBit(const Pattern *pat, int32_t x, int32_t y, bool invert)
{
    bool p = (pat->pat[y & 7] >> (7 - (x & 7))) & 1;
    return invert ? !p : p;
}

// 0 true pattern, 1 solid foreground, 2 solid background.
static int PatternKind(const Pattern *pat, bool invert)
{
    // The kind is judged after inversion, so an all-clear pattern drawn inverted counts as solid
    // foreground. The cast back to uint8_t matters because ~ works on int, and without it ~0x00
    // would not equal 0xFF.
    bool allSet = true, allClear = true;
    for (int i = 0; i < 8; i++) {
        uint8_t b = invert ? (uint8_t)~pat->pat[i] : pat->pat[i];
        if (b != 0xFF)
            allSet = false;
        if (b != 0x00)
            allClear = false;
    }
    return allSet ? 1 : allClear ? 2 : 0;
}

// Trims an inclusive rectangle in place to the pixels that exist. The fill loops index memory
// without further tests, so they may only run after this has returned true.
static bool Clamp(const TeloPixelTarget *t, int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2)
{
    if (!t->pixels || t->rowBytes <= 0)
        return false;
    // A 24-bit target also uses 4 bytes per pixel; only 8-bit targets use one.
    int32_t bpp = t->depth == 8 ? 1 : 4;
    // The row length can be tighter than the width. With width 100 and rowBytes 320 at 4 bytes per
    // pixel only 80 pixels fit, so maxX becomes 79.
    int32_t maxX = t->width - 1;
    if (maxX >= t->rowBytes / bpp)
        maxX = t->rowBytes / bpp - 1;
    if (*x1 < 0)
        *x1 = 0;
    if (*y1 < 0)
        *y1 = 0;
    if (*x2 > maxX)
        *x2 = maxX;
    if (*y2 > t->height - 1)
        *y2 = t->height - 1;
    // A rectangle wholly outside ends up with crossed edges and is refused: columns -9 to -3
    // become 0 to -3.
    return *x1 <= *x2 && *y1 <= *y2;
}

// Linear mix where w = 0 keeps d and w = 255 gives c. For d = 100, c = 200, w = 128 the sum is
// 38300, and 38300 / 255 gives 150. The weight must not exceed 255, or 255 - w would wrap around.
static inline uint8_t Mix(uint8_t d, uint8_t c, uint32_t w)
{
    return (uint8_t)(((uint32_t)d * (255 - w) + (uint32_t)c * w) / 255);
}

// Keeps the high byte of each 16-bit component, so 0xB400 is stored as 0xB4. The fourth byte of
// the pixel is not touched.
static inline void PutBGR(uint8_t *p, const RGBColor *c)
{
    p[0] = c->blue >> 8;
    p[1] = c->green >> 8;
    p[2] = c->red >> 8;
}

static void Fill8(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int mode = t->penMode;
    bool inv = (mode & kTeloModeInvertPat) != 0;
    for (int32_t y = y1; y <= y2; y++) {
        uint8_t *row = t->pixels + (size_t)y * t->rowBytes;
        for (int32_t x = x1; x <= x2; x++) {
            uint8_t *p = row + x;
            // Highlighting is tested before the pen mode because its bit lies outside mode & 3,
            // which would read it as a plain copy. It swaps the highlight and background indexes
            // and leaves other pixels alone, so a second pass restores the first.
            if (mode & kTeloModeHilite) {
                if (*p == kTeloHiliteIndex)
                    *p = t->bkIndex;
                else if (*p == t->bkIndex)
                    *p = kTeloHiliteIndex;
                continue;
            }
            bool on = PatternBit(&t->pat, x, y, inv);
            switch (mode & 3) {
            case 0:
                *p = on ? t->fgIndex : t->bkIndex;
                break;
            case 1:
                if (on)
                    *p = t->fgIndex;
                break;
            case 2:
                // Exclusive-or on indexed pixels goes through a lookup table from old index to
                // new; without a table the pixel stays as it is.
                if (on && t->xorIndex)
                    *p = t->xorIndex[*p];
                break;
            default: // bic: set pattern bits clear to the background
                if (on)
                    *p = t->bkIndex;
                break;
            }
        }
    }
}

// Coverage blend of a colour over a 32-bit pixel: the colour is laid over
// the pixel with opacity o and the pixel's own opacity accumulates.
static inline void BlendOver(uint8_t *p, const RGBColor *c, uint32_t o)
{
    p[0] = Mix(p[0], c->blue >> 8, o);
    p[1] = Mix(p[1], c->green >> 8, o);
    p[2] = Mix(p[2], c->red >> 8, o);
    // Opacity accumulates without passing 255: with o = 128 over a stored 128 the result is 128 +
    // 128 * 127 / 255 = 191.
    p[3] = (uint8_t)(o + (uint32_t)p[3] * (255 - o) / 255);
}

static void Fill32(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    bool inv = (t->penMode & kTeloModeInvertPat) != 0;
    bool orMode = (t->penMode & 3) == 1;
    int kind = PatternKind(&t->pat, inv);
    uint32_t opacity = t->fgOpacity > 255 ? 255 : t->fgOpacity;
    // A uniform pattern needs no bit test per pixel, and it is the only case in which the
    // foreground opacity applies.
    if (kind != 0) {
        const RGBColor *c = kind == 1 ? &t->fg : &t->bk;
        // Or mode paints only set bits, and a pattern of kind 2 has none.
        if (orMode && kind == 2)
            return;
        if (!orMode && opacity == 0)
            return;
        // Or mode ignores the opacity and writes the solid colour.
        bool opaque = orMode || t->fgOpacity > 254;
        uint8_t px[4] = {(uint8_t)(c->blue >> 8), (uint8_t)(c->green >> 8), (uint8_t)(c->red >> 8), 255};
        for (int32_t y = y1; y <= y2; y++) {
            uint8_t *p = t->pixels + (size_t)y * t->rowBytes + (size_t)x1 * 4;
            for (int32_t x = x1; x <= x2; x++, p += 4) {
                if (opaque)
                    memcpy(p, px, 4);
                else
                    BlendOver(p, c, opacity);
            }
        }
        return;
    }
    // A true pattern is drawn fully opaque whatever fgOpacity holds; in or mode the clear bits
    // leave the pixel, including its fourth byte, unchanged.
    for (int32_t y = y1; y <= y2; y++) {
        uint8_t *p = t->pixels + (size_t)y * t->rowBytes + (size_t)x1 * 4;
        for (int32_t x = x1; x <= x2; x++, p += 4) {
            bool on = PatternBit(&t->pat, x, y, inv);
            if (on || !orMode) {
                PutBGR(p, on ? &t->fg : &t->bk);
                p[3] = 255;
            }
        }
    }
}

// Scales the highlight colour by the background's brightness, from 0.5 on black to 1.0 on white. A
// component of 0xFF thus becomes 127 over black and stays 255 over white. The result is in blue,
// green, red order so that it can be compared with pixel bytes directly.
static void ScaledHilite(const TeloPixelTarget *t, uint8_t h[3])
{
    double f = ((t->bk.red >> 8) + (t->bk.green >> 8) + (t->bk.blue >> 8)) / 3.0 / 510.0 + 0.5;
    h[0] = (uint8_t)((t->hilite.blue >> 8) * f);
    h[1] = (uint8_t)((t->hilite.green >> 8) * f);
    h[2] = (uint8_t)((t->hilite.red >> 8) * f);
}

// Handles the pen modes for 4-byte pixels while writing only the three colour bytes; each branch
// leaves the fourth byte as it was.
static void Fill24(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int mode = t->penMode;
    bool inv = (mode & kTeloModeInvertPat) != 0;
    uint8_t bk[3] = {(uint8_t)(t->bk.blue >> 8), (uint8_t)(t->bk.green >> 8), (uint8_t)(t->bk.red >> 8)};
    if (mode & kTeloModeHilite) {
        uint8_t h[3];
        ScaledHilite(t, h);
        for (int32_t y = y1; y <= y2; y++) {
            uint8_t *p = t->pixels + (size_t)y * t->rowBytes + (size_t)x1 * 4;
            for (int32_t x = x1; x <= x2; x++, p += 4) {
                // Only exact matches of the scaled highlight or the background are swapped. Both
                // colours must therefore be the same on the second pass for the highlight to come
                // off again.
                if (memcmp(p, h, 3) == 0)
                    memcpy(p, bk, 3);
                else if (memcmp(p, bk, 3) == 0)
                    memcpy(p, h, 3);
            }
        }
        return;
    }
    // The blend mode is compared as a whole value since 32 & 3 is 0 and would fall into the copy
    // case. Each component of opColor is the weight of its own channel.
    if (mode == kTeloModeBlend) {
        uint32_t w[3] = {(uint32_t)t->opColor.blue >> 8, (uint32_t)t->opColor.green >> 8,
                         (uint32_t)t->opColor.red >> 8};
        for (int32_t y = y1; y <= y2; y++) {
            uint8_t *p = t->pixels + (size_t)y * t->rowBytes + (size_t)x1 * 4;
            for (int32_t x = x1; x <= x2; x++, p += 4) {
                const RGBColor *c = PatternBit(&t->pat, x, y, false) ? &t->fg : &t->bk;
                p[0] = Mix(p[0], c->blue >> 8, w[0]);
                p[1] = Mix(p[1], c->green >> 8, w[1]);
                p[2] = Mix(p[2], c->red >> 8, w[2]);
            }
        }
        return;
    }
    int kind = PatternKind(&t->pat, inv);
    uint32_t o = t->fgOpacity > 255 ? 255 : t->fgOpacity;
    for (int32_t y = y1; y <= y2; y++) {
        uint8_t *p = t->pixels + (size_t)y * t->rowBytes + (size_t)x1 * 4;
        for (int32_t x = x1; x <= x2; x++, p += 4) {
            // For kind 2 this is false at once, so the pattern bits are read only when the pattern
            // is a true one.
            bool on = kind == 1 || (kind == 0 && PatternBit(&t->pat, x, y, inv));
            switch (mode & 3) {
            case 0: {
                const RGBColor *c = on ? &t->fg : &t->bk;
                // Opacity applies to copy mode with a uniform pattern; a true pattern is written
                // solid, as in Fill32.
                if (kind != 0 && t->fgOpacity <= 254) {
                    p[0] = Mix(p[0], c->blue >> 8, o);
                    p[1] = Mix(p[1], c->green >> 8, o);
                    p[2] = Mix(p[2], c->red >> 8, o);
                } else {
                    PutBGR(p, c);
                }
                break;
            }
            case 1:
                if (on)
                    PutBGR(p, &t->fg);
                break;
            case 2:
                if (on) {
                    // The complement is its own inverse, so drawing the same shape twice brings
                    // the pixels back.
                    p[0] = 255 - p[0];
                    p[1] = 255 - p[1];
                    p[2] = 255 - p[2];
                }
                break;
            default: // bic
                if (on)
                    PutBGR(p, &t->bk);
                break;
            }
        }
    }
}

extern "C" {

void TeloFillPixels24(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (t->depth < 24 || !Clamp(t, &x1, &y1, &x2, &y2))
        return;
    Fill24(t, x1, y1, x2, y2);
}

void TeloFillPixels(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Clamp(t, &x1, &y1, &x2, &y2))
        return;
    // On 32-bit targets modes 0, 1, 8 and 9 go to Fill32, which also maintains the opacity byte.
    // The others go to Fill24, which leaves that byte alone.
    int m = t->penMode;
    if (t->depth == 8)
        Fill8(t, x1, y1, x2, y2);
    else if (t->depth == 32 && (m == 0 || m == 1 || m == 8 || m == 9))
        Fill32(t, x1, y1, x2, y2);
    else if (t->depth == 24 || t->depth == 32)
        Fill24(t, x1, y1, x2, y2);
}

void TeloGetPixelColor(const TeloPixelTarget *t, int32_t x, int32_t y, RGBColor *c)
{
    // White is the answer for a point outside the buffer, and also for an 8-bit target that has no
    // colour table.
    c->red = c->green = c->blue = 0xFFFF;
    int32_t x2 = x, y2 = y;
    if (!Clamp(t, &x, &y, &x2, &y2) || x != x2 || y != y2)
        return;
    const uint8_t *p = t->pixels + (size_t)y * t->rowBytes;
    if (t->depth == 8) {
        if (t->indexColors)
            *c = t->indexColors[p[x]];
        return;
    }
    p += (size_t)x * 4;
    // The low byte of each component stays zero, so a stored 0xFF reads back as 0xFF00 and not as
    // 0xFFFF.
    c->blue = (uint16_t)(p[0] << 8);
    c->green = (uint16_t)(p[1] << 8);
    c->red = (uint16_t)(p[2] << 8);
}

// Moves one row run, with x2 exclusive. Clipping one end shifts the other by the same amount, so
// the pixels that remain still land where they would have without clipping.
void TeloMovePixels(const TeloPixelTarget *t, int32_t x1, int32_t y, int32_t x2, int32_t xDst, int32_t yDst)
{
    if (!t->pixels || t->rowBytes <= 0 || x2 <= x1)
        return;
    if (y < 0 || y >= t->height || yDst < 0 || yDst >= t->height)
        return;
    // Keep both source and destination runs inside the row.
    if (x1 < 0) {
        xDst -= x1;
        x1 = 0;
    }
    if (xDst < 0) {
        // With xDst = -5 the first five source pixels would land left of the row, so the source
        // starts five pixels later.
        x1 -= xDst;
        xDst = 0;
    }
    // The length is taken after both shifts because each of them may have moved x1.
    int32_t n = x2 - x1;
    int32_t w = t->width;
    if (x1 + n > w)
        n = w - x1;
    if (xDst + n > w)
        n = w - xDst;
    if (n <= 0)
        return;
    int32_t bpp = t->depth == 8 ? 1 : 4;
    if ((xDst + n) * bpp > t->rowBytes || (x1 + n) * bpp > t->rowBytes)
        return;
    // Source and destination may overlap within one row, which memmove permits and memcpy does
    // not.
    memmove(t->pixels + (size_t)yDst * t->rowBytes + (size_t)xDst * bpp,
            t->pixels + (size_t)y * t->rowBytes + (size_t)x1 * bpp, (size_t)n * bpp);
}

} // extern "C"

extern "C" {

// The entries share one generic type, so a caller must cast a slot back to its own signature
// before calling it. Slot 0 is null here.
TeloVideoProc video[kTeloVideoSlots] = {
    nullptr,
    (TeloVideoProc)WindowRectangleHardAss,
    (TeloVideoProc)WindowGetPixelAss,
    (TeloVideoProc)WindowMoveLineAss,
};

// Fills t with a snapshot of the port's buffer and pen state. Later changes to the port do not
// reach it, and t may be used only when the result is true.
Boolean TeloPixelTargetOfPort(GrafPort *port, TeloPixelTarget *t)
{
    memset(t, 0, sizeof *t);
    if (!port)
        return false;
    // Allocation is tried before the buffer fields are tested, so that the test sees its outcome.
    if (!port->drawArea[0])
        TeloAllocatePortForDraw(port);
    if (!port->originPixel || port->portBits.rowBytes == 0)
        return false;
    int16_t scale = TeloGetPortBackingScale(port);
    // Margins are multiplied by the scale to match the pixel sizes. A pixelWidth of 800 with a
    // left margin of 10 at scale 2 leaves a width of 780.
    int32_t marginLeft = port->systemDrawFlag ? 0 : port->frameMargins.left * scale;
    int32_t marginTop = port->systemDrawFlag ? 0 : port->frameMargins.top * scale;
    t->pixels = (uint8_t *)port->originPixel;
    t->rowBytes = (int32_t)port->portBits.rowBytes;
    t->width = (int16_t)(port->pixelWidth - marginLeft);
    t->height = (int16_t)(port->pixelHeight - marginTop);
    t->depth = (int16_t)(port->pixelDepth == 8 ? 8 : port->pixelDepth == 24 ? 24 : 32);
    t->scale = scale;
    t->penMode = port->pnMode;
    t->pat = port->pnPat;
    t->fgIndex = (uint8_t)port->fgColorIndex;
    t->bkIndex = (uint8_t)port->bkColorIndex;
    t->fg = port->rgbFgColor;
    t->bk = port->rgbBkColor;
    t->fgOpacity = port->fgOpacity;
    t->opColor = port->opColor;
    t->hilite = kDefaultHilite;
    t->xorIndex = TeloIndexXorCouleur;
    return t->width > 0 && t->height > 0;
}

void WindowRectangleHardAss(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t, int16_t)
{
    TeloAddDirtyRect(left, top, right, bottom);
    TeloPixelTarget t;
    if (!TeloPixelTargetOfPort(qd.thePort, &t))
        return;
    int32_t s = t.scale;
    // Inclusive edges need the + 1 before scaling and the - 1 after it. Points 2 to 4 at scale 2
    // become pixels 4 to 9, which is three points of two pixels each.
    TeloFillPixels(&t, left * s, top * s, (right + 1) * s - 1, (bottom + 1) * s - 1);
}

void WindowRectangleHardAss24(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    TeloPixelTarget t;
    if (TeloPixelTargetOfPort(qd.thePort, &t))
        TeloFillPixels24(&t, x1, y1, x2, y2);
}

void WindowGetPixelAss(int16_t x, int16_t y, RGBColor *c)
{
    TeloPixelTarget t;
    c->red = c->green = c->blue = 0xFFFF;
    if (!TeloPixelTargetOfPort(qd.thePort, &t))
        return;
    // The target built from a port has no indexColors table, so an 8-bit pixel is translated
    // through Index2Color here, after a bounds check of its own.
    if (t.depth == 8) {
        if (x >= 0 && y >= 0 && x < t.width && y < t.height)
            Index2Color(t.pixels[(size_t)y * t.rowBytes + x], c);
        return;
    }
    TeloGetPixelColor(&t, x, y, c);
}

void WindowMoveLineAss(int16_t x1, int16_t y, int16_t x2, int16_t xDst, int16_t yDst)
{
    TeloAddDirtyRect(xDst, yDst, (int16_t)(xDst + x2 - x1), yDst);
    TeloPixelTarget t;
    if (!TeloPixelTargetOfPort(qd.thePort, &t))
        return;
    int32_t s = t.scale;
    // One row of points covers s rows of pixels: at scale 2, moving row 3 to row 5 copies pixel
    // rows 6 and 7 to 10 and 11.
    for (int32_t i = 0; i < s; i++)
        TeloMovePixels(&t, x1 * s, y * s + i, x2 * s, xDst * s, yDst * s + i);
}

} // extern "C"
