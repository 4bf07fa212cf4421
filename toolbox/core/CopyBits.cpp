// The pixel engine. A transfer converts the source (and mask) to working
// pixels of the destination rectangle's size, takes the destination area
// in place when it is 24 or 32 bits deep (else a working copy written back
// as indexes), and composes the rows the effective clip covers, run of
// rows by run of rows. Main thread only.
#include "CopyBits.h"

#include "ByteOrder.h"
#include "DirtyRects.h"
#include "Memory.h"
#include "PictureBits.h"
#include "PixelEnginePrivate.h"

#include <string.h>

#include <initializer_list>

namespace {

// Each tag labels one kind of block passed to NewPtrMem, so the temporary buffers of a transfer
// can be told apart.
const OSType kTagOpacityMask = TELO_FOURCC('A', 'w', 'C', '3');
const OSType kTagTransparentMask = TELO_FOURCC('A', 'w', 'C', '5');
const OSType kTagTransparentCopy = TELO_FOURCC('A', 'w', 'C', '6');
const OSType kTagClipScan = TELO_FOURCC('A', 'w', 'C', '7');
const OSType kTagWorkCopy = TELO_FOURCC('A', 'w', 'C', '8');
const OSType kTagDetachedSource = TELO_FOURCC('A', 'w', 'C', '9');
const int16_t kUncachedClipRow = 32766;

// Exact v / 255, rounded down, for a 32-bit v, without a division. Mixing 200 over 100 at weight
// 128 gives 200 * 128 + 100 * 127 = 38300, which becomes 150. Weights that sum to 255 keep the
// result within 0..255.
inline uint32_t Div255(uint32_t v) { return (uint32_t)(((uint64_t)v * 0x80808081u) >> 39); }

// A null rectangle counts as empty, so callers can pass their arguments on without a null test of
// their own.
bool EmptyRectangle(const Rect *r) { return !r || r->right <= r->left || r->bottom <= r->top; }

inline bool IsBlack(const uint8_t *p) { return !p[0] && !p[1] && !p[2]; }
inline bool IsWhite(const uint8_t *p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

// The mode table: the pixel c a source pixel s makes over destination d.
inline void ModePixel(int16_t mode, const TeloPortColours &k, const uint8_t *s, const uint8_t *d, uint8_t *c)
{
    // The weight is set per channel: 255 in k.op gives the source, 0 keeps the destination.
    if (mode == blend) {
        for (int ch = 0; ch < 3; ch++)
            c[ch] = (uint8_t)Div255(s[ch] * k.op[ch] + d[ch] * (255u - k.op[ch]));
        return;
    }
    // The match with the background is exact on the three colour bytes; one step of difference in
    // one channel makes the source pixel opaque.
    if (mode == transparent) {
        memcpy(c, s[0] == k.bg[0] && s[1] == k.bg[1] && s[2] == k.bg[2] ? d : s, 3);
        return;
    }
    // The low three bits choose the case, so a mode that differs from srcOr by 8 or 64 composes
    // like srcOr. blend and transparent have to be tested first, because the masking would fold
    // them into one of these cases.
    switch (mode & 7) {
    case srcCopy:
        // Black and white stand for the port's foreground and background here, while other colours
        // pass through unchanged.
        memcpy(c, IsBlack(s) ? k.fg : IsWhite(s) ? k.bg : s, 3);
        break;
    case srcOr:
        memcpy(c, IsBlack(s) ? k.fg : IsWhite(s) ? d : s, 3);
        break;
    case srcXor:
        // A black source inverts the destination and a white one leaves it: over d = 200, s = 0
        // gives 55 and s = 255 gives 200.
        for (int ch = 0; ch < 3; ch++)
            c[ch] = (uint8_t)~(s[ch] ^ d[ch]);
        break;
    default:
        memcpy(c, s, 3);
        break;
    }
}

// The segment list of the clip row being walked; made once, kept.
int16_t *ClipScanList()
{
    // One buffer serves every walk, so a second walk must not start while one is in progress.
    // After a failed allocation the pointer stays null and the next call tries again.
    static int16_t *list = nullptr;
    if (!list)
        list = (int16_t *)NewPtrMem(kTeloSeglistBytes, kTagClipScan);
    return list;
}

// What stays constant during one clip walk. The conversions are borrowed from CopyBitsBlit, which
// releases them; mask is null for an unmasked transfer.
struct ComposeJob {
    int16_t scale;
    const CopyBitsConverted *src, *mask;
    CopyBitsConverted *dst;
    int16_t mode;
};

// Composes rows y0 up to but not including y1 for each left/right pair in the list, cut to [ax0,
// ax1). A pair 10, 20 with ax1 = 15 covers the columns 10 to 14.
void ComposeSegments(const ComposeJob &job, const int16_t *segments, int32_t y0, int32_t y1, int32_t ax0, int32_t ax1)
{
    // The end mark is looked for in p[0] first, so a list that stops right after a pair is never
    // read past its mark.
    for (const int16_t *p = segments; p[0] != kTeloSegEnd && p[1] != kTeloSegEnd; p += 2) {
        int32_t x0 = p[0] > ax0 ? p[0] : ax0, x1 = p[1] < ax1 ? p[1] : ax1;
        if (x0 >= x1)
            continue;
        // CopyBitsComposeRows takes inclusive right and bottom edges, hence the two subtractions.
        CopyBitsComposeRows(job.scale, (int16_t)x0, (int16_t)y0, (int16_t)(x1 - 1), (int16_t)(y1 - 1),
                            job.src->pixels, job.src->rowBytes, job.mask ? job.mask->pixels : nullptr,
                            job.mask ? job.mask->rowBytes : 0, job.dst->pixels, job.dst->rowBytes, job.mode);
    }
}

// Walks the rows of [ax0, ax1) x [ay0, ay1) (points of the destination
// rectangle) that the clip region covers; the region is already in those
// coordinates. Rows sharing one segment list are composed together.
void WalkClip(RgnHandle clip, const ComposeJob &job, int32_t ax0, int32_t ay0, int32_t ax1, int32_t ay1)
{
    const Region *rgn = *clip;
    int32_t top = rgn->rgnBBox.top > ay0 ? rgn->rgnBBox.top : ay0;
    int32_t bottom = rgn->rgnBBox.bottom < ay1 ? rgn->rgnBBox.bottom : ay1;
    if (top >= bottom || ax0 >= ax1)
        return;
    // A region of this size is a plain rectangle without row data, so a single hand-made pair
    // describes all its rows.
    if (rgn->rgnSize <= kTeloRgnRectSize) {
        int16_t segment[3] = {rgn->rgnBBox.left, rgn->rgnBBox.right, kTeloSegEnd};
        ComposeSegments(job, segment, top, bottom, ax0, ax1);
        return;
    }
    int16_t *state = ClipScanList();
    if (!state)
        return;
    // The walk starts from an empty list; telo_complete_seglist then brings it up to date for the
    // row asked for, starting from where the previous call left off in the row data.
    state[0] = kTeloSegEnd;
    const int16_t *rows = (const int16_t *)((const char *)rgn + sizeof(Region));
    // premLigneSeg lives outside this function. It is set before the first row is asked for and
    // again after the last, so no value from another walk leaks in and none from this one remains.
    premLigneSeg = kUncachedClipRow;
    int32_t y = top;
    rows = telo_complete_seglist(state, (int16_t)y, rows);
    while (y < bottom) {
        // The value at rows is the row at which the current list stops being valid. With y = 10,
        // bottom = 40 and next = 25, rows 10 to 24 are composed in one call and the list is
        // brought up to date for row 25.
        int32_t next = *rows;
        int32_t runEnd = next < bottom ? next : bottom;
        // A next row that is not below y would stall the loop, so at least one row is taken on
        // each pass.
        if (runEnd <= y)
            runEnd = y + 1;
        ComposeSegments(job, state, y, runEnd, ax0, ax1);
        y = runEnd;
        if (y < bottom)
            rows = telo_complete_seglist(state, (int16_t)y, rows);
    }
    premLigneSeg = kUncachedClipRow;
}

// Transparent mode without a mask: a copy of the source in which pixels of
// the background colour are masked out (black mask) and take the average
// of their non-background neighbours, so that scaled edges do not fringe.
bool BuildTransparentMask(const BitMap *src, PixMap *copy, PixMap *mask)
{
    CopyBitsSource s;
    if (!TeloDescribeCopyBitsSource(src, &s))
        return false;
    // The same rectangle goes in as source and destination, at the source's own scale, so the
    // pixels are compared with the background before any scaling has blended them.
    Rect whole = s.bounds;
    CopyBitsConverted all;
    if (!CopyBitsConvertRect(src, &whole, &whole, &all, s.scale, true))
        return false;
    int32_t w = (whole.right - whole.left) * s.scale, h = (whole.bottom - whole.top) * s.scale;
    int32_t rowBytes = w * 4;
    Size bytes = TeloCheckedSize((int64_t)rowBytes * h);
    Ptr copyPixels = bytes > 0 ? NewPtrMem(bytes, kTagTransparentCopy) : nullptr;
    Ptr maskPixels = bytes > 0 ? NewPtrMem(bytes, kTagTransparentMask) : nullptr;
    // Either allocation may have failed alone, so each block is released separately, along with
    // the converted source if that owns its pixels.
    if (!copyPixels || !maskPixels) {
        if (copyPixels)
            DisposePtrMem(copyPixels);
        if (maskPixels)
            DisposePtrMem(maskPixels);
        if (all.allocated)
            DisposePtrMem(all.pixels);
        return false;
    }
    const TeloPortColours colours = TeloCurrentPortColours();
    const uint8_t *bg = colours.bg;
    // Neighbours are read from the converted source and not from the copy being filled, so
    // averages already written do not spread into later pixels.
    auto at = [&](int32_t x, int32_t y) { return (const uint8_t *)all.pixels + (size_t)y * all.rowBytes + 4 * x; };
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            const uint8_t *p = at(x, y);
            uint8_t *c = (uint8_t *)copyPixels + (size_t)y * rowBytes + 4 * x;
            uint8_t *m = (uint8_t *)maskPixels + (size_t)y * rowBytes + 4 * x;
            c[kPixAlpha] = m[kPixAlpha] = 255;
            // Inside: any channel differs from the background.
            if (p[0] != bg[0] || p[1] != bg[1] || p[2] != bg[2]) {
                memcpy(c, p, 3);
                // A white mask means the source pixel is drawn in full.
                m[0] = m[1] = m[2] = 255;
                continue;
            }
            m[0] = m[1] = m[2] = 0;
            uint32_t sum[3] = {0, 0, 0}, n = 0;
            for (int32_t dy = -1; dy <= 1; dy++)
                for (int32_t dx = -1; dx <= 1; dx++) {
                    int32_t nx = x + dx, ny = y + dy;
                    if ((!dx && !dy) || nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const uint8_t *q = at(nx, ny);
                    if (q[0] == bg[0] || q[1] == bg[1] || q[2] == bg[2])
                        continue; // only neighbours differing in all three channels
                    for (int ch = 0; ch < 3; ch++)
                        sum[ch] += q[ch];
                    n++;
                }
            // A background pixel with no usable neighbour, such as one deep inside an empty area,
            // becomes black; the test also prevents a division by zero. Its mask is black as well.
            for (int ch = 0; ch < 3; ch++)
                c[ch] = n ? (uint8_t)(sum[ch] / n) : 0;
        }
    }
    if (all.allocated)
        DisposePtrMem(all.pixels);
    // Both maps take the source's bounds and scale, so a rectangle that selects part of the source
    // selects the matching part of the copy and of the mask.
    for (PixMap *pm : {copy, mask}) {
        memset(pm, 0, sizeof *pm);
        pm->baseAddr = pm == copy ? copyPixels : maskPixels;
        pm->rowBytes = (uint32_t)rowBytes;
        pm->pixMapFlag = 1;
        pm->backingScale = (uint16_t)s.scale;
        pm->bounds = whole;
        pm->pixelSize = 32;
        pm->cmpCount = 3;
        pm->cmpSize = 8;
    }
    return true;
}

// Writes a working copy back into a destination below 24 bits, skipping
// the pixels equal to what was read before composing: 8-bit
// pixels as indexes of the current port's table, shallower ones as the
// nearest entry of their own table (black and white for a plain bitmap),
// 16-bit ones packed 5-5-5.
void WriteBack(const BitMap *dstBits, const Rect &dr, const CopyBitsConverted &work, const uint8_t *before)
{
    CopyBitsSource d;
    if (!TeloDescribeCopyBitsSource(dstBits, &d))
        return;
    int32_t s = d.scale;
    // The loops cover the part of dr that lies inside the destination. The working copy is
    // addressed from the corner of dr and the stored pixels from the corner of the bounds, so the
    // two offsets differ.
    int32_t left = dr.left > d.bounds.left ? dr.left : d.bounds.left;
    int32_t top = dr.top > d.bounds.top ? dr.top : d.bounds.top;
    int32_t right = dr.right < d.bounds.right ? dr.right : d.bounds.right;
    int32_t bottom = dr.bottom < d.bounds.bottom ? dr.bottom : d.bounds.bottom;
    const ColorSpec *entries = d.ctab && *d.ctab ? (*d.ctab)->ctTable : nullptr;
    int32_t count = entries ? (*d.ctab)->ctSize : 0;
    for (int32_t y = top * s; y < bottom * s; y++) {
        const uint8_t *w = (const uint8_t *)work.pixels + (size_t)(y - dr.top * s) * work.rowBytes;
        uint8_t *row = d.base + (size_t)(y - d.bounds.top * s) * d.rowBytes;
        for (int32_t x = left * s; x < right * s; x++) {
            size_t at = (size_t)(y - dr.top * s) * work.rowBytes + 4 * (size_t)(x - dr.left * s);
            const uint8_t *p = w + 4 * (x - dr.left * s);
            // Pixels the transfer left alone keep their stored value.
            if (before && memcmp(before + at, p, 3) == 0)
                continue;
            int32_t px = x - d.bounds.left * s;
            RGBColor rgb = {(uint16_t)(p[kPixRed] * 256), (uint16_t)(p[kPixGreen] * 256), (uint16_t)(p[kPixBlue] * 256)};
            if (d.depth == 8) {
                row[px] = (uint8_t)Color2Index(&rgb);
            } else if (d.depth == 16) {
                // Each channel keeps its top five bits and the highest bit stays clear; white
                // becomes 0x7FFF.
                uint16_t v = (uint16_t)((p[kPixRed] >> 3) << 10 | (p[kPixGreen] >> 3) << 5 | p[kPixBlue] >> 3);
                memcpy(row + 2 * px, &v, 2);
            } else if (d.depth == 1 || d.depth == 2 || d.depth == 4) {
                int32_t index = 0;
                if (!entries) {
                    // The three channels are summed and compared with 384: a darker pixel becomes
                    // 1, which is black in a plain bitmap, and mid grey (128, 128, 128) just
                    // becomes 0.
                    index = p[0] + p[1] + p[2] < 3 * 128 ? 1 : 0;
                } else {
                    int32_t best = INT32_MAX;
                    // Entries beyond the depth's range are ignored, because their index would not
                    // fit into the pixel's bits. Between equally near entries the lowest index
                    // wins.
                    for (int32_t i = 0; i < count && i < (1 << d.depth); i++) {
                        int32_t dr0 = p[kPixRed] - (entries[i].rgb.red >> 8);
                        int32_t dg = p[kPixGreen] - (entries[i].rgb.green >> 8);
                        int32_t db = p[kPixBlue] - (entries[i].rgb.blue >> 8);
                        int32_t dist = dr0 * dr0 + dg * dg + db * db;
                        if (dist < best) {
                            best = dist;
                            index = i;
                        }
                    }
                }
                // The leftmost pixel sits in the highest bits of its byte. At depth 2, px = 5
                // falls in byte 1 with a shift of 4, so bitsMask is 0x30 and the other three
                // pixels are kept.
                int32_t perByte = 8 / d.depth, shift = (perByte - 1 - px % perByte) * d.depth;
                uint8_t bitsMask = (uint8_t)(((1 << d.depth) - 1) << shift);
                row[px / perByte] = (uint8_t)((row[px / perByte] & ~bitsMask) | (index << shift));
            }
        }
    }
}

// Two bitmaps share pixels when their base addresses are equal; the answer is false if either
// cannot be described.
bool SharePixels(const BitMap *a, const BitMap *b)
{
    CopyBitsSource sa, sb;
    return TeloDescribeCopyBitsSource(a, &sa) && TeloDescribeCopyBitsSource(b, &sb) && sa.base == sb.base;
}

// Replaces borrowed pixels with a packed copy owned by src. The old pixels are not released, so
// src must not own them when this is called. On failure src is unchanged.
bool DetachSource(CopyBitsConverted &src, int16_t width, int16_t height, int16_t scale)
{
    uint32_t rowBytes = (uint32_t)width * scale * 4;
    Size bytes = TeloCheckedSize((int64_t)rowBytes * height * scale);
    Ptr copy = bytes > 0 ? NewPtrMem(bytes, kTagDetachedSource) : nullptr;
    if (!copy)
        return false;
    for (int32_t y = 0; y < height * scale; y++)
        memcpy(copy + (size_t)y * rowBytes, src.pixels + (intptr_t)y * src.rowBytes, rowBytes);
    src.pixels = copy;
    src.rowBytes = rowBytes;
    src.allocated = true;
    return true;
}

// Frees just the pixels the conversion owns and clears the fields, so it can be called on a
// conversion that was zeroed and never filled, or twice on the same one.
void Release(CopyBitsConverted &c)
{
    if (c.allocated && c.pixels)
        DisposePtrMem(c.pixels);
    c.pixels = nullptr;
    c.allocated = false;
}

} // namespace

extern "C" {

void CopyBitsComposeRows(int16_t scale, int16_t left, int16_t top, int16_t right, int16_t bottom, const void *src,
                         uint32_t srcRowBytes, const void *mask, uint32_t maskRowBytes, void *dst,
                         uint32_t dstRowBytes, int16_t mode)
{
    if (scale < 1)
        scale = 1;
    // Inclusive points become a half-open range of pixels: at scale 2, left 3 and right 5 give x0
    // = 6 and x1 = 12. Source, mask and destination must share one origin and one scale.
    int32_t x0 = left * scale, x1 = (right + 1) * scale, y0 = top * scale, y1 = (bottom + 1) * scale;
    if (x0 >= x1 || y0 >= y1)
        return;
    size_t n = (size_t)(x1 - x0);
    TeloPortColours k = TeloCurrentPortColours();
    // With black on white, colouring a copy would change nothing, so the mode table can be
    // skipped.
    bool quick = !(mode & kCopyBitsQuickMask) && k.blackOnWhite;
    bool alphaMode = mode == kCopyBitsAlphaMode;
    for (int32_t y = y0; y < y1; y++) {
        const uint8_t *s = (const uint8_t *)src + (intptr_t)y * srcRowBytes + 4 * x0;
        uint8_t *d = (uint8_t *)dst + (intptr_t)y * dstRowBytes + 4 * x0;
        const uint8_t *m = mask ? (const uint8_t *)mask + (intptr_t)y * maskRowBytes + 4 * x0 : nullptr;
        if (quick && !m) {
            FastMemCpy(d, s, n * 4);
            // The row copy brought the source's fourth byte along, so alpha is set to opaque
            // afterwards.
            for (size_t i = 0; i < n; i++)
                d[4 * i + kPixAlpha] = 255;
            continue;
        }
        for (size_t i = 0; i < n; i++, s += 4, d += 4) {
            uint8_t c[3];
            if (quick) {
                // The black and white cases are shortcuts: the mix below would give the same d or
                // s, at the cost of three multiplications.
                if (!m[0] && !m[1] && !m[2]) {
                } else if (m[0] == 255 && m[1] == 255 && m[2] == 255) {
                    memcpy(d, s, 3);
                } else {
                    for (int ch = 0; ch < 3; ch++)
                        d[ch] = (uint8_t)Div255(s[ch] * m[ch] + d[ch] * (255u - m[ch]));
                }
                if (alphaMode)
                    d[kPixAlpha] = m[kPixRed];
                // The loop header advances s and d alone, because m may be null; each path that
                // has a mask must step it itself.
                m += 4;
                continue;
            }
            // The result goes to c first, since the mask still has to mix it with the old
            // destination pixel.
            ModePixel(mode, k, s, d, c);
            if (m) {
                for (int ch = 0; ch < 3; ch++)
                    c[ch] = (uint8_t)Div255(c[ch] * m[ch] + d[ch] * (255u - m[ch]));
            }
            memcpy(d, c, 3);
            if (alphaMode)
                d[kPixAlpha] = m ? m[kPixRed] : 0;
            if (m)
                m += 4;
        }
    }
}

void CopyBitsBlit(const BitMap *srcBits, const BitMap *maskBits, const BitMap *dstBits, const Rect *srcRect,
                  const Rect *maskRect, const Rect *dstRect, int16_t mode, RgnHandle maskRgn)
{
    GrafPort *port = qd.thePort;
    if (!dstBits) {
        if (!port)
            return;
        dstBits = &port->portBits;
    }
    if (!srcBits || EmptyRectangle(srcRect) || EmptyRectangle(dstRect))
        return;
    // The width limit is applied to a local copy, so the caller's rectangle stays as it was; the
    // code below works with dr.
    Rect dr = *dstRect;
    if (dr.right - dr.left > kCopyBitsMaxWidth)
        dr.right = (int16_t)(dr.left + kCopyBitsMaxWidth);
    int16_t dstScale = dstBits->backingScale ? (int16_t)dstBits->backingScale : 1;
    int16_t srcScale = srcBits->backingScale ? (int16_t)srcBits->backingScale : 1;
    int16_t width = (int16_t)(dr.right - dr.left), height = (int16_t)(dr.bottom - dr.top);

    PixMap builtCopy, builtMask;
    bool built = false;
    // Transparent mode without a mask becomes a masked srcCopy with a built source and mask. When
    // the caller supplies a mask, the mode is kept and ModePixel compares colours instead.
    if (mode == transparent && !maskBits) {
        if (!BuildTransparentMask(srcBits, &builtCopy, &builtMask))
            return;
        built = true;
        srcBits = (const BitMap *)&builtCopy;
        maskBits = (const BitMap *)&builtMask;
        maskRect = srcRect;
        mode = srcCopy;
    }

    CopyBitsConverted src = {}, msk = {}, dst = {};
    bool ok = false, converted = false;
    if (maskBits && maskRect) {
        // Scaling is needed when the sizes or the backing scales differ. If source and mask then
        // use the same rectangle they are converted as a pair; should that fail or not apply, each
        // is converted alone.
        bool scales = srcScale != dstScale || srcRect->right - srcRect->left != width ||
                      srcRect->bottom - srcRect->top != height;
        if (scales && _EqualRect(srcRect, maskRect))
            converted = CopyBitsConvertPair(srcBits, maskBits, srcRect, width, height, dstScale, &src, &msk);
    }
    if (!converted) {
        ok = CopyBitsConvertRect(srcBits, srcRect, &dr, &src, dstScale, true);
        if (ok && maskBits && maskRect)
            ok = CopyBitsConvertRect(maskBits, maskRect, &dr, &msk, dstScale, true);
    } else {
        ok = true;
    }
    ok = ok && TeloCopyBitsConvertDestination(dstBits, &dr, &dst);
    // A source used in place inside the destination's own pixels (a scroll
    // within one port) is copied first, so that no row is overwritten
    // before it has been read.
    if (ok && !src.allocated && !dst.allocated && SharePixels(srcBits, dstBits))
        ok = DetachSource(src, width, height, dstScale);

    // TeloRgnClip is shared and is changed in place below, so it is worked out anew before use.
    // The shift is undone after the walk, but the narrowing by maskRgn remains, and the dirty
    // rectangle relies on it.
    TeloRecalculeRgnClip();
    if (ok && port && TeloRgnClip && *TeloRgnClip) {
        if (maskRgn)
            SectRgn(TeloRgnClip, maskRgn, TeloRgnClip);
        const Rect &pb = port->portBits.bounds;
        // The clip counts from the port's top left corner, the walk from that of dr. With pb.left
        // = 5 and dr.left = 30 the shift is -25, so clip column 40, local 45, becomes column 15.
        int16_t dh = (int16_t)(pb.left - dr.left), dv = (int16_t)(pb.top - dr.top);
        _OffsetRgn(TeloRgnClip, dh, dv);
        // Besides the clip, the composition stays inside the destination's
        // own pixels: the clip belongs to the current port, which need not
        // be the destination.
        const Rect &db = dstBits->bounds;
        // For a destination of 0 to 100 and dr from -10 to 50, the width is 60 and the columns
        // composed are 10 to 59.
        int32_t ax0 = db.left - dr.left > 0 ? db.left - dr.left : 0;
        int32_t ay0 = db.top - dr.top > 0 ? db.top - dr.top : 0;
        int32_t ax1 = db.right - dr.left < width ? db.right - dr.left : width;
        int32_t ay1 = db.bottom - dr.top < height ? db.bottom - dr.top : height;
        ComposeJob job = {dstScale, &src, msk.pixels ? &msk : nullptr, &dst, mode};
        Ptr before = nullptr;
        // An allocated destination is a working copy, so its state before composing is kept for
        // WriteBack to compare with. If this block cannot be had, the write-back still happens,
        // without skipping unchanged pixels.
        if (dst.allocated) {
            Size bytes = TeloCheckedSize((int64_t)dst.rowBytes * height * dstScale);
            before = bytes > 0 ? NewPtrMem(bytes, kTagWorkCopy) : nullptr;
            if (before)
                memcpy(before, dst.pixels, (size_t)bytes);
        }
        WalkClip(TeloRgnClip, job, ax0, ay0, ax1, ay1);
        _OffsetRgn(TeloRgnClip, (int16_t)-dh, (int16_t)-dv);
        if (dst.allocated)
            WriteBack(dstBits, dr, dst, (const uint8_t *)before);
        if (before)
            DisposePtrMem(before);
        // An offscreen destination has to be told which area changed: dr counted from its top left
        // corner, cut to the box of the clip. Its port is made current for the call and the former
        // port is put back.
        if (TeloIsOffscreen(dstBits)) {
            GrafPort *target = TeloPortOfBits(dstBits);
            Rect dirty = dr;
            _OffsetRect(&dirty, (int16_t)-db.left, (int16_t)-db.top);
            Rect clipBox = (*TeloRgnClip)->rgnBBox;
            if (SectRect(&dirty, &clipBox, &dirty)) {
                GrafPort *saved = qd.thePort;
                _SetPort(target);
                TeloAddDirtyRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
                _SetPort(saved);
            }
        }
    }
    // Reached after a failure too, as the three conversions start out zeroed. The built bitmaps go
    // last, because src and msk may refer to their pixels in place.
    Release(src);
    Release(msk);
    Release(dst);
    if (built) {
        DisposePtrMem(builtCopy.baseAddr);
        DisposePtrMem(builtMask.baseAddr);
    }
}

void CopyBits(const BitMap *srcBits, const BitMap *dstBits, const Rect *srcRect, const Rect *dstRect, int16_t mode,
              RgnHandle maskRgn)
{
    GrafPort *port = qd.thePort;
    // While a picture is being recorded the call is stored and nothing is drawn.
    if (port && port->picSave) {
        TeloRecordCopyBits(srcBits, srcRect, dstRect, mode, maskRgn);
        return;
    }
    TeloRecalculeRgnClip();
    if (!TeloRgnClip || EmptyRectangle(srcRect) || EmptyRectangle(dstRect) || !srcBits)
        return;
    if (!TeloHasOpacityPlane(srcBits)) {
        CopyBitsBlit(srcBits, nullptr, dstBits, srcRect, nullptr, dstRect, mode, maskRgn);
        return;
    }
    // The opacity plane becomes a grey mask (a, a, a) over the source's
    // whole bounds, aligned with the source so that part of it can be drawn.
    CopyBitsSource s;
    if (!TeloDescribeCopyBitsSource(srcBits, &s))
        return;
    int32_t w = (s.bounds.right - s.bounds.left) * s.scale, h = (s.bounds.bottom - s.bounds.top) * s.scale;
    if (w <= 0 || h <= 0)
        return;
    Size greyBytes = TeloCheckedSize((int64_t)w * h * 4);
    Ptr grey = greyBytes > 0 ? NewPtrMem(greyBytes, kTagOpacityMask) : nullptr;
    if (!grey)
        return;
    bool opaque = true;
    for (int32_t y = 0; y < h; y++) {
        const uint8_t *p = s.base + (size_t)y * s.rowBytes;
        uint8_t *g = (uint8_t *)grey + (size_t)y * w * 4;
        for (int32_t x = 0; x < w; x++, p += 4, g += 4) {
            uint8_t a = p[kPixAlpha];
            g[0] = g[1] = g[2] = a;
            g[kPixAlpha] = 255;
            // Tracks whether any pixel is less than fully opaque; if none is, the mask would have
            // no effect and the faster unmasked transfer is used.
            opaque = opaque && a == 255;
        }
    }
    if (opaque) {
        CopyBitsBlit(srcBits, nullptr, dstBits, srcRect, nullptr, dstRect, mode, maskRgn);
    } else {
        PixMap mask;
        memset(&mask, 0, sizeof mask);
        mask.baseAddr = grey;
        mask.rowBytes = (uint32_t)w * 4;
        mask.pixMapFlag = 1;
        mask.backingScale = (uint16_t)s.scale;
        mask.bounds = s.bounds;
        mask.pixelSize = 32;
        // srcRect serves as the mask rectangle too, since the mask has the source's bounds. The
        // equal rectangles also let CopyBitsBlit convert both as a pair when scaling.
        CopyBitsBlit(srcBits, (const BitMap *)&mask, dstBits, srcRect, srcRect, dstRect, mode, maskRgn);
    }
    DisposePtrMem(grey);
}

void CopyMask(const BitMap *srcBits, const BitMap *maskBits, const BitMap *dstBits, const Rect *srcRect,
              const Rect *maskRect, const Rect *dstRect)
{
    TeloRecalculeRgnClip();
    if (!TeloRgnClip || EmptyRectangle(srcRect) || EmptyRectangle(dstRect))
        return;
    // The mask sets how much of each pixel is copied, with srcCopy as the fixed mode and no region
    // beyond the port's clip.
    CopyBitsBlit(srcBits, maskBits, dstBits, srcRect, maskRect, dstRect, srcCopy, nullptr);
}

void CopyDeepMask(const BitMap *srcBits, const BitMap *maskBits, const BitMap *dstBits, const Rect *srcRect,
                  const Rect *maskRect, const Rect *dstRect, int16_t mode, RgnHandle maskRgn)
{
    TeloRecalculeRgnClip();
    if (!TeloRgnClip || EmptyRectangle(srcRect) || EmptyRectangle(dstRect))
        return;
    // Differs from CopyMask in that the caller's mode and extra clip region are passed through; a
    // null maskRgn adds no clipping.
    CopyBitsBlit(srcBits, maskBits, dstBits, srcRect, maskRect, dstRect, mode, maskRgn);
}

} // extern "C"
