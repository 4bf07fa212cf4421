// A piece's two planes are wrapped as 32-bit pixel maps where they lie in
// the theme item, never copied. The fills clip a tiled middle to its span
// so that the last tile is cut there; mask layers are painted whole tiles,
// as their shading is meant to run under the ends.
#include "SkinTiles.h"

#include <cstring>

#include "Appearance.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "DrawPicture.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "Regions.h"

namespace {

// These are the classic QuickDraw colour numbers that ForeColor and BackColor take, not RGB
// values.
const int32_t kWhite = 30, kBlack = 33;
const OSType kTagMaskGrey = TELO_FOURCC('A', 'w', 'M', 'g');

bool Empty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }

// The current port's pen, colours and text kept around a plot, which draws
// black on white so that its copy is not tinted.
struct PlainDrawing {
    // Owned by this object, which restores and disposes of it in the destructor; a copy of the
    // object would dispose of it twice.
    ThemeDrawingState saved = nullptr;
    PlainDrawing()
    {
        GetThemeDrawingState(&saved);
        // Normalising comes before the two colours are set, so that they are what the copy finally
        // sees.
        NormalizeThemeDrawingState();
        ForeColor(kBlack);
        BackColor(kWhite);
    }
    ~PlainDrawing()
    {
        if (saved)
            SetThemeDrawingState(saved, true);
    }
};

// Describes existing pixels as a 32-bit map without taking ownership, so the pixels must outlive
// the returned value. Rows are packed with no padding: a width of 10 gives 40 bytes a row. The
// cast drops const only to fit the field, and the maps built here serve as copy sources.
PixMap Plane(const void *pixels, int16_t width, int16_t height)
{
    PixMap pm;
    memset(&pm, 0, sizeof pm);
    pm.baseAddr = (Ptr)pixels;
    pm.rowBytes = (uint32_t)width * 4;
    pm.pixMapFlag = 1;
    pm.backingScale = 1;
    pm.bounds = Rect{0, 0, height, width};
    pm.pixelSize = 32;
    pm.cmpCount = 3;
    pm.cmpSize = 8;
    return pm;
}

// A null piece or one without area is treated as missing, which is how the fills accept null ends
// and middles.
bool Usable(const AppearanceCicn *p) { return p && p->width > 0 && p->height > 0; }
bool Usable(const AppearanceMask *p) { return p && p->width > 0 && p->height > 0; }

const uint8_t *Colours(const AppearanceCicn *p) { return (const uint8_t *)p + kAppearanceCicnHeader; }
// The mask plane starts right behind the colour plane, which takes four bytes a pixel: for a 10 by
// 5 piece that is 200 bytes after the colours begin. The size_t cast makes the product be computed
// in the wider type.
const uint8_t *MaskOf(const AppearanceCicn *p) { return Colours(p) + (size_t)p->width * p->height * 4; }

// The blit of one piece, the drawing state already plain.
void Blit(const AppearanceCicn *piece, const Rect &dst, bool toAlpha)
{
    GrafPort *port = qd.thePort;
    if (!port || !Usable(piece) || Empty(dst))
        return;
    const PixMap colour = Plane(Colours(piece), piece->width, piece->height);
    const Rect src = colour.bounds;
    const BitMap *to = GetPortBitMapForCopyBits(port);
    // The mask is needed when the piece is not marked opaque or when its opacity must reach the
    // destination's alpha. While a picture is being recorded the plain copy is used instead, so
    // mask and toAlpha then have no effect.
    if (!port->picSave && (toAlpha || piece->opaque != 1)) {
        const PixMap mask = Plane(MaskOf(piece), piece->width, piece->height);
        CopyDeepMask((const BitMap *)&colour, (const BitMap *)&mask, to, &src, &src, &dst,
                     toAlpha ? kCopyBitsAlphaMode : srcCopy, nullptr);
    } else {
        CopyBits((const BitMap *)&colour, to, &src, &dst, srcCopy, nullptr);
    }
}

// A mask holds opacity but no colour, so a buffer of the same size is filled with one grey and
// copied through it. If the buffer cannot be allocated, nothing is drawn.
void MaskBlit(const AppearanceMask *mask, const Rect &dst, int16_t grey)
{
    GrafPort *port = qd.thePort;
    if (!port || !Usable(mask) || Empty(dst))
        return;
    const size_t n = (size_t)mask->width * mask->height;
    uint8_t *buffer = (uint8_t *)NewPtrMem((Size)(n * 4), kTagMaskGrey);
    if (!buffer)
        return;
    // Only the low byte counts, so a grey of -1 paints like 255.
    const uint8_t level = (uint8_t)(grey & 0xFF);
    for (size_t i = 0; i < n; i++) {
        buffer[i * 4 + 0] = buffer[i * 4 + 1] = buffer[i * 4 + 2] = level;
        // The fourth byte stays zero; the opacity comes from the separate mask plane.
        buffer[i * 4 + 3] = 0;
    }
    const PixMap colour = Plane(buffer, mask->width, mask->height);
    const PixMap opacity = Plane((const uint8_t *)mask + kAppearanceMaskHeader, mask->width, mask->height);
    const Rect src = colour.bounds;
    CopyDeepMask((const BitMap *)&colour, (const BitMap *)&opacity, GetPortBitMapForCopyBits(port), &src, &src,
                 &dst, srcCopy, nullptr);
    DisposePtrMem((Ptr)buffer);
}

// The port's clip narrowed to r for as long as it lives.
struct ClipTo {
    RgnHandle saved = nullptr;
    explicit ClipTo(const Rect &r)
    {
        saved = NewRgn();
        RgnHandle narrowed = NewRgn();
        if (saved && narrowed) {
            GetClip(saved);
            RectRgn(narrowed, &r);
            // The new clip is the intersection with the old one, so a fill can never paint outside
            // the clip its caller had set.
            SectRgn(saved, narrowed, narrowed);
            SetClip(narrowed);
        }
        if (narrowed)
            DisposeRgn(narrowed);
    }
    ~ClipTo()
    {
        if (saved) {
            SetClip(saved);
            DisposeRgn(saved);
        }
    }
};

// A three-piece fill along one axis, for both kinds of piece. Piece
// supplies the piece's extent along the axis and plots it.
template <typename P> struct Fill {
    bool horizontal;
    bool clipTiles;
    bool shrinkEnds;
    int16_t Along(const P *p) const { return horizontal ? p->width : p->height; }
    // Builds a rectangle from two positions along the fill's axis, taking the full extent of d
    // across it.
    Rect Span(const Rect &d, int32_t from, int32_t to) const
    {
        return horizontal ? Rect{d.top, (int16_t)from, d.bottom, (int16_t)to}
                          : Rect{(int16_t)from, d.left, (int16_t)to, d.right};
    }
    template <typename Plot>
    void Run(const P *first, const P *middle, const P *last, const Rect &d, const Rect *extra, bool stretch,
             Plot plot) const
    {
        if (Empty(d))
            return;
        const int32_t start = horizontal ? d.left : d.top, end = horizontal ? d.right : d.bottom;
        // A missing end takes no room, and its extra is ignored as well, so the middle then starts
        // at the very edge.
        int32_t a = Usable(first) ? Along(first) + (extra ? (horizontal ? extra->left : extra->top) : 0) : 0;
        int32_t b = Usable(last) ? Along(last) + (extra ? (horizontal ? extra->right : extra->bottom) : 0) : 0;
        const int32_t w = end - start;
        if (shrinkEnds && a + b > w && a + b != 0) {
            if (b == 0) {
                a = w;
            } else {
                // Both ends shrink in proportion: 20 and 40 in a width of 30 become 30 * 20 / 60 =
                // 10 and 30 - 10 = 20. Taking b as the remainder makes the ends meet exactly in
                // spite of the rounding.
                a = w * a / (a + b);
                b = w - a;
            }
        }
        // The horizontal fill draws its ends over the middle, the vertical
        // one its middle over the ends.
        auto ends = [&] {
            // Without shrinking the ends may overlap. Two ends of 20 in a height of 30 share 10
            // pixels, where the last covers the first, and the middle span is then empty and
            // skipped.
            const Rect r1 = Span(d, start, start + a), r2 = Span(d, end - b, end);
            if (Usable(first) && !Empty(r1))
                plot(first, r1);
            if (Usable(last) && !Empty(r2))
                plot(last, r2);
        };
        if (!horizontal)
            ends();
        if (Usable(middle)) {
            const Rect span = Span(d, start + a, end - b);
            if (!Empty(span)) {
                if (stretch) {
                    plot(middle, span);
                } else {
                    // The step is above zero because Usable has checked the piece's size, so the
                    // loops below end.
                    const int32_t step = Along(middle), stop = end - b;
                    if (clipTiles) {
                        // Tiles keep their full size and the clip cuts the last one. With 16-pixel
                        // tiles from 10 to 40 they start at 10 and 26, and the second would reach
                        // 42 but is cut at 40.
                        ClipTo clip(span);
                        for (int32_t at = start + a; at < stop; at += step)
                            plot(middle, Span(d, at, at + step));
                    } else {
                        // Here the last tile runs past the span: in the same example it also
                        // covers the two pixels from 40 to 42.
                        for (int32_t at = start + a; at < stop; at += step)
                            plot(middle, Span(d, at, at + step));
                    }
                }
            }
        }
        if (horizontal)
            ends();
    }
};

} // namespace

extern "C" {

void TeloPlotAppearanceCicn(const AppearanceCicn *piece, const Rect *dst, Boolean toAlpha)
{
    if (!dst || Empty(*dst) || !Usable(piece))
        return;
    PlainDrawing plain;
    Blit(piece, *dst, toAlpha != 0);
}

void TeloFillHorizAppearanceCicn(const AppearanceCicn *left, const AppearanceCicn *middle,
                                 const AppearanceCicn *right, const Rect *dst, const Rect *endExtra,
                                 Boolean stretch, Boolean toAlpha)
{
    if (!dst || Empty(*dst))
        return;
    PlainDrawing plain;
    // Horizontal, tiles cut at the span, ends shrunk to fit.
    const Fill<AppearanceCicn> fill = {true, true, true};
    fill.Run(left, middle, right, *dst, endExtra, stretch != 0,
             [&](const AppearanceCicn *p, const Rect &r) { Blit(p, r, toAlpha != 0); });
}

void TeloFillVertAppearanceCicn(const AppearanceCicn *top, const AppearanceCicn *middle,
                                const AppearanceCicn *bottom, const Rect *dst, const Rect *endExtra,
                                Boolean stretch, Boolean toAlpha)
{
    if (!dst || Empty(*dst))
        return;
    PlainDrawing plain;
    // Vertical, tiles cut at the span, ends kept at their full height.
    const Fill<AppearanceCicn> fill = {false, true, false};
    fill.Run(top, middle, bottom, *dst, endExtra, stretch != 0,
             [&](const AppearanceCicn *p, const Rect &r) { Blit(p, r, toAlpha != 0); });
}

void TeloPlotAppearanceMask(const AppearanceMask *mask, const Rect *dst, int16_t grey)
{
    if (!dst || Empty(*dst) || !Usable(mask))
        return;
    PlainDrawing plain;
    MaskBlit(mask, *dst, grey);
}

void TeloFillHorizAppearanceMask(const AppearanceMask *left, const AppearanceMask *middle,
                                 const AppearanceMask *right, const Rect *dst, const Rect *endExtra,
                                 Boolean stretch, int16_t grey)
{
    if (!dst || Empty(*dst))
        return;
    PlainDrawing plain;
    const Fill<AppearanceMask> fill = {true, false, false};
    fill.Run(left, middle, right, *dst, endExtra, stretch != 0,
             [&](const AppearanceMask *p, const Rect &r) { MaskBlit(p, r, grey); });
}

void TeloFillVertAppearanceMask(const AppearanceMask *top, const AppearanceMask *middle,
                                const AppearanceMask *bottom, const Rect *dst, const Rect *endExtra,
                                Boolean stretch, int16_t grey)
{
    if (!dst || Empty(*dst))
        return;
    PlainDrawing plain;
    const Fill<AppearanceMask> fill = {false, false, false};
    fill.Run(top, middle, bottom, *dst, endExtra, stretch != 0,
             [&](const AppearanceMask *p, const Rect &r) { MaskBlit(p, r, grey); });
}

void TeloPlotAppearanceCicnSliced(const AppearanceCicn *piece, const Rect *dst)
{
    GrafPort *port = qd.thePort;
    if (!port || !dst || Empty(*dst) || !Usable(piece))
        return;
    PlainDrawing plain;
    const PixMap colour = Plane(Colours(piece), piece->width, piece->height);
    const PixMap mask = Plane(MaskOf(piece), piece->width, piece->height);
    const BitMap *to = GetPortBitMapForCopyBits(port);
    // The kept ends are h - 1 columns wide. A width of 21 gives h = 10, so the source splits into
    // 0 to 9, 9 to 12 and 12 to 21, and the destination keeps 9 columns on each side.
    const int16_t w = piece->width, h = (int16_t)(w / 2), high = piece->height;
    auto copy = [&](int16_t srcLeft, int16_t srcRight, int16_t dstLeft, int16_t dstRight) {
        const Rect src = {0, srcLeft, high, srcRight};
        const Rect d = {dst->top, dstLeft, dst->bottom, dstRight};
        if (!Empty(src) && !Empty(d))
            CopyDeepMask((const BitMap *)&colour, (const BitMap *)&mask, to, &src, &src, &d, srcCopy, nullptr);
    };
    // Only a destination wider than the piece leaves room to stretch the middle. In a narrower or
    // equal one the whole piece is scaled at once, ends included.
    if (dst->right - dst->left > w) {
        copy(0, (int16_t)(h - 1), dst->left, (int16_t)(dst->left + h - 1));
        copy((int16_t)(h - 1), (int16_t)(w + 1 - h), (int16_t)(dst->left + h - 1), (int16_t)(dst->right - h + 1));
        copy((int16_t)(w + 1 - h), w, (int16_t)(dst->right - h + 1), dst->right);
    } else {
        copy(0, w, dst->left, dst->right);
    }
}

void TeloDrawThemePicture(Handle picture, const Rect *dst)
{
    if (!picture || !dst)
        return;
    PlainDrawing plain;
    DrawPicture(picture, dst);
}

void RectLocalToSystem(const Rect *src, Rect *dst)
{
    if (!src || !dst)
        return;
    *dst = *src;
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    _OffsetRect(dst, port->frameMargins.left, port->frameMargins.top);
}

} // extern "C"
