// Conversion of any bitmap rectangle to 32-bit working pixels, with the
// scaling filters and the process-wide conversion cache. Coordinates named
// "pixel frame" are device pixels from the bitmap's bounds' top-left
// corner: (point - bounds.topLeft) x backing scale. Main thread only.
#include "PixelConversion.h"

#include "DataCache.h"
#include "Diagnostics.h"
#include "Digests.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PixelEnginePrivate.h"

#include <math.h>
#include <stddef.h>
#include <string.h>

#include <initializer_list>

namespace {

// These tags label the pixel blocks handed out by this code: converted rectangles, then the colour
// half and the coverage half of a pair.
const OSType kTagConverted = TELO_FOURCC('a', 'w', 'c', '1');
const OSType kTagPairColour = TELO_FOURCC('a', 'w', 'c', '2');
const OSType kTagPairCoverage = TELO_FOURCC('a', 'w', 'c', '3');

const char kBadDepthMessage[] = "Profondeur non geree en CopyBits ";

// Footprint edges stay inside the last source pixel by these margins.
const double kFootprintEnd = 0.0001;
const double kBoundsEnd = 0.001;

// Null until Cache() first needs it. The two limits below are kept separately so that they can be
// set before the cache exists.
TeloCache *sCache = nullptr;
int32_t sCacheByteLimit = kCopyBitsCacheBytes;
int32_t sCacheEntryLimit = kCopyBitsCacheEntries;
uint32_t sCacheHits = 0;

// An indexed offscreen port has its colours chosen by its device rather than by a table of its
// own; a device matching neither gray constant gets the default table.
CTabHandle DeviceTable(int16_t device)
{
    if (device == kTeloGrayDownDevice)
        return TeloGray8BitsColorTable;
    if (device == kTeloGrayUpDevice)
        return TeloGray8BitsUpColorTable;
    return TeloDefault8BitsColorTable;
}

// Everything needed to read pixels of one bitmap quickly.
struct Reader {
    const uint8_t *base;
    uint32_t rowBytes;
    int16_t depth;
    // Points into the colour table behind the handle, so the table must not be moved or freed
    // while the reader is in use.
    const ColorSpec *entries; // null without a table
    // ctSize is taken as the number of entries, so a table of 256 gives 255 here. HashPixels
    // counts entries the same way.
    int32_t highest;          // highest index of the table, -1 when empty
    int32_t maxX, maxY;       // last readable pixel; reads are pulled in
    // Fetched once when the reader is made; a change of the port's colours needs a new reader.
    TeloPortColours colours;
    bool colourise;
    // Raised by ReadRaw inside the pixel loops and reported after them, so a conversion gives one
    // message however many pixels it reads.
    bool badDepth;
};

Reader MakeReader(const uint8_t *base, uint32_t rowBytes, int16_t depth, CTabHandle ctab, int32_t width,
                  int32_t height, bool colourise)
{
    Reader r;
    r.base = base;
    r.rowBytes = rowBytes;
    r.depth = depth;
    r.entries = ctab && *ctab ? (*ctab)->ctTable : nullptr;
    r.highest = r.entries ? (int32_t)(*ctab)->ctSize - 1 : -1;
    r.maxX = width - 1;
    r.maxY = height - 1;
    r.colours = TeloCurrentPortColours();
    r.colourise = colourise;
    r.badDepth = false;
    return r;
}

// An index past the table, or a missing table, gives black, which Colourise may then turn into the
// foreground colour. Table channels have 16 bits and the high byte is kept, so 0x8000 becomes 128.
inline void SetEntry(const Reader &r, int32_t index, uint8_t *bgr)
{
    if (!r.entries || index > r.highest) {
        bgr[0] = bgr[1] = bgr[2] = 0;
        return;
    }
    const RGBColor &c = r.entries[index].rgb;
    bgr[kPixBlue] = c.blue >> 8;
    bgr[kPixGreen] = c.green >> 8;
    bgr[kPixRed] = c.red >> 8;
}

// Widens 5 bits to 8 by repeating the top bits below: 16 gives 128 + 4 = 132 and 31 gives 248 + 7
// = 255. Reaching exactly 0 and 255 matters because Colourise recognises just pure black and pure
// white.
inline uint8_t Expand5(uint32_t c) { return (uint8_t)(c * 8 + c / 4); }

// One pixel, uncolourised; x and y already inside the readable area.
inline void ReadRaw(Reader &r, int32_t x, int32_t y, uint8_t *bgr)
{
    // Callers guarantee the range, as nothing is checked here. The row is widened before the
    // product so that a large bitmap does not overflow 32 bits.
    const uint8_t *row = r.base + (size_t)y * r.rowBytes;
    switch (r.depth) {
    case 1: {
        // The leftmost pixel is the high bit: x = 10 reads byte 1, shifted right by 5.
        bool set = (row[x >> 3] >> (7 - (x & 7))) & 1;
        if (!set) {
            // Without a usable table a clear bit is white and a set bit is black. A table with a
            // single entry colours the clear bits and leaves the set ones black.
            if (r.entries && r.highest >= 0)
                SetEntry(r, 0, bgr);
            else
                bgr[0] = bgr[1] = bgr[2] = 255;
        } else if (r.entries && r.highest > 0) {
            SetEntry(r, 1, bgr);
        } else {
            bgr[0] = bgr[1] = bgr[2] = 0;
        }
        break;
    }
    case 2:
        // Four pixels per byte, leftmost in the high bits: x = 5 reads byte 1, shifted right by 4.
        SetEntry(r, (row[x >> 2] >> (6 - 2 * (x & 3))) & 3, bgr);
        break;
    case 4:
        SetEntry(r, (x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4, bgr);
        break;
    case 8:
        SetEntry(r, row[x], bgr);
        break;
    case 16: {
        uint16_t w;
        // Copied rather than read through a cast pointer, so the row needs no alignment. Red,
        // green and blue take five bits each from the top down, and the highest bit is ignored.
        memcpy(&w, row + 2 * x, 2);
        bgr[kPixRed] = Expand5((w >> 10) & 31);
        bgr[kPixGreen] = Expand5((w >> 5) & 31);
        bgr[kPixBlue] = Expand5(w & 31);
        break;
    }
    case 24:
    // Depth 24 is stored like 32, four bytes per pixel. The fourth byte is not passed on, so
    // callers writing straight into a buffer must set alpha themselves.
    case 32:
        bgr[0] = row[4 * x];
        bgr[1] = row[4 * x + 1];
        bgr[2] = row[4 * x + 2];
        break;
    default:
        // An unknown depth does not stop the conversion: the pixel takes the foreground colour and
        // the flag leads to one error message later.
        r.badDepth = true;
        memcpy(bgr, r.colours.fg, 3);
        return;
    }
}

// The second test is an else, so a pixel is replaced once at most: black turned into a white
// foreground is not then taken for white and turned into the background.
inline void Colourise(const Reader &r, uint8_t *bgr)
{
    if (!r.colourise)
        return;
    if (!bgr[0] && !bgr[1] && !bgr[2])
        memcpy(bgr, r.colours.fg, 3);
    else if (bgr[0] == 255 && bgr[1] == 255 && bgr[2] == 255)
        memcpy(bgr, r.colours.bg, 3);
}

// GetPixMapRGB's rules: coordinates pulled into the readable area, then
// the pixel read and colourised.
inline void ReadPixel(Reader &r, int32_t x, int32_t y, uint8_t *bgr)
{
    // A source without pixels reads as white, hence as the background colour when colourising;
    // clamping below would otherwise yield index -1.
    if (r.maxX < 0 || r.maxY < 0) {
        bgr[0] = bgr[1] = bgr[2] = 255;
        Colourise(r, bgr);
        return;
    }
    // Pulling coordinates in repeats the edge pixels, which lets Bilinear ask for the neighbour at
    // ix + 1 on the last column or row.
    x = x < 0 ? 0 : (x > r.maxX ? r.maxX : x);
    y = y < 0 ? 0 : (y > r.maxY ? r.maxY : y);
    ReadRaw(r, x, y, bgr);
    Colourise(r, bgr);
}

void ReportBadDepth(const Reader &r)
{
    if (r.badDepth)
        TeloErreur("%s", kBadDepthMessage);
}

// Rounds to nearest, 127.5 giving 128. The two early returns keep the cast within 0 to 255.
inline uint8_t RoundChannel(double v)
{
    if (v >= 254.5)
        return 255;
    if (v <= 0)
        return 0;
    return (uint8_t)floor(v + 0.5);
}

// A footprint [x0, x1] along one axis, clamped to the source's pixels.
struct Span {
    double lo, hi;
};

// The end margin absorbs rounding error: start 2 and step 2 give [2, 3.9999], pixels 2 and 3,
// where an end computed a hair above 4 would take in a sliver of pixel 4. The low end is not
// limited on the right, so a start past the source gives hi below lo; ForEachCoveredCell and
// ScaleInto must cope with that.
Span Footprint(double start, double step, double limit)
{
    Span s = {start, start + step - kFootprintEnd};
    if (s.lo < 0)
        s.lo = 0;
    if (s.hi > limit - kBoundsEnd)
        s.hi = limit - kBoundsEnd;
    return s;
}

// Calls visit(cx, cy, a) for each source pixel whose cell meets the
// footprint, a being the part of the cell covered; a footprint narrower
// than one pixel is first widened to one pixel.
template <typename Visit> void ForEachCoveredCell(const Reader &r, Span fx, Span fy, Visit visit)
{
    // A step of exactly 1 arrives as 0.9999 wide and regains its full width here. A reversed span
    // from beyond the right or bottom edge also becomes one wide, but its first cell then lies
    // past maxX or maxY and nothing is visited.
    if (fx.hi - fx.lo < 1)
        fx.hi = fx.lo + 1;
    if (fy.hi - fy.lo < 1)
        fy.hi = fy.lo + 1;
    // Cell n spans [n, n + 1), so [2.5, 3.5] gives cells 2 to 3, each half covered. The clamps
    // that follow let visitors use ReadRaw without checks of their own.
    int32_t cx0 = (int32_t)floor(fx.lo), cx1 = (int32_t)ceil(fx.hi) - 1;
    int32_t cy0 = (int32_t)floor(fy.lo), cy1 = (int32_t)ceil(fy.hi) - 1;
    cx0 = cx0 < 0 ? 0 : cx0;
    cy0 = cy0 < 0 ? 0 : cy0;
    cx1 = cx1 > r.maxX ? r.maxX : cx1;
    cy1 = cy1 > r.maxY ? r.maxY : cy1;
    for (int32_t cy = cy0; cy <= cy1; cy++) {
        // Height of this row's overlap. When it is not positive the inner loop ends at once, so no
        // cell with an empty overlap reaches visit.
        double hy = fmin(fy.hi, cy + 1.0) - fmax(fy.lo, (double)cy);
        for (int32_t cx = cx0; hy > 0 && cx <= cx1; cx++) {
            double a = (fmin(fx.hi, cx + 1.0) - fmax(fx.lo, (double)cx)) * hy;
            if (a > 0)
                visit(cx, cy, a);
        }
    }
}

// Area average of the covered source pixels, each weighted by its covered
// part. Returns false when the footprint covers nothing.
bool AreaAverage(Reader &r, Span fx, Span fy, double sum[3])
{
    double total = 0;
    sum[0] = sum[1] = sum[2] = 0;
    // Colours are replaced before averaging, so the edge between black and white source pixels
    // becomes a blend of the port's foreground and background.
    ForEachCoveredCell(r, fx, fy, [&](int32_t cx, int32_t cy, double a) {
        uint8_t bgr[3];
        ReadRaw(r, cx, cy, bgr);
        Colourise(r, bgr);
        for (int ch = 0; ch < 3; ch++)
            sum[ch] += a * bgr[ch];
        total += a;
    });
    if (total <= 0)
        return false;
    // Divided by the area really visited, not by the footprint's, so footprints cut at the
    // source's edge do not darken.
    for (int c = 0; c < 3; c++)
        sum[c] /= total;
    return true;
}

// Positions count from pixel corners without a half-pixel shift: px = 2.25, py = 3 mixes three
// quarters of pixel 2 with one quarter of pixel 3, all from row 3. A position slightly below 0
// floors to -1, which ReadPixel pulls back to 0.
void Bilinear(Reader &r, double px, double py, double out[3])
{
    int32_t ix = (int32_t)floor(px), iy = (int32_t)floor(py);
    double fx = px - ix, fy = py - iy;
    uint8_t p00[3], p10[3], p01[3], p11[3];
    ReadPixel(r, ix, iy, p00);
    ReadPixel(r, ix + 1, iy, p10);
    ReadPixel(r, ix, iy + 1, p01);
    ReadPixel(r, ix + 1, iy + 1, p11);
    double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
    for (int c = 0; c < 3; c++)
        out[c] = w00 * p00[c] + w10 * p10[c] + w01 * p01[c] + w11 * p11[c];
}

// Geometry of one conversion, in pixels of the source's frame and of the
// target buffer.
struct Geometry {
    int32_t srcLeft, srcTop;     // source rectangle's corner, pixel frame
    int32_t srcWidth, srcHeight; // source rectangle, pixels
    int32_t boundsWidth, boundsHeight;
    int32_t dstWidth, dstHeight; // target buffer, pixels
    double stepX, stepY;
};

// Turns points into pixels on both sides. With bounds.left 10, srcRect.left 14 and source scale 2,
// srcLeft is 8.
Geometry MakeGeometry(const CopyBitsSource &s, const Rect &srcRect, int32_t dstWidthPts, int32_t dstHeightPts,
                      int16_t targetScale)
{
    Geometry g;
    g.srcLeft = (srcRect.left - s.bounds.left) * s.scale;
    g.srcTop = (srcRect.top - s.bounds.top) * s.scale;
    g.srcWidth = (srcRect.right - srcRect.left) * s.scale;
    g.srcHeight = (srcRect.bottom - srcRect.top) * s.scale;
    g.boundsWidth = (s.bounds.right - s.bounds.left) * s.scale;
    g.boundsHeight = (s.bounds.bottom - s.bounds.top) * s.scale;
    g.dstWidth = dstWidthPts * targetScale;
    g.dstHeight = dstHeightPts * targetScale;
    // Source pixels per target pixel: 300 onto 200 gives 1.5. A target one pixel wide gets step 0,
    // so its footprint is narrower than a pixel and it samples the source rectangle's corner
    // instead of averaging the whole width.
    g.stepX = g.dstWidth >= 2 ? (double)g.srcWidth / g.dstWidth : 0;
    g.stepY = g.dstHeight >= 2 ? (double)g.srcHeight / g.dstHeight : 0;
    return g;
}

void ScaleInto(Reader &r, const Geometry &g, uint8_t *out, bool smoothing)
{
    uint32_t outRow = (uint32_t)g.dstWidth * 4;
    for (int32_t j = 0; j < g.dstHeight; j++) {
        uint8_t *p = out + (size_t)j * outRow;
        double y = g.srcTop + j * g.stepY;
        Span fy = Footprint(y, g.stepY, g.boundsHeight);
        for (int32_t i = 0; i < g.dstWidth; i++, p += 4) {
            double x = g.srcLeft + i * g.stepX;
            Span fx = Footprint(x, g.stepX, g.boundsWidth);
            if (!smoothing) {
                // Without smoothing the pixel under the footprint's start is taken: when halving,
                // targets 0, 1 and 2 read source pixels 0, 2 and 4.
                ReadPixel(r, (int32_t)floor(fx.lo), (int32_t)floor(fy.lo), p);
                p[kPixAlpha] = 255;
                continue;
            }
            double v[3];
            // Interpolates when neither axis is reduced. A reduction on one axis is enough to
            // choose the average, which widens the other axis to one pixel, and a footprint that
            // covers nothing comes out white.
            if (fx.hi - fx.lo <= 1 && fy.hi - fy.lo <= 1)
                Bilinear(r, (fx.lo + fx.hi) / 2, fy.lo, v);
            else if (!AreaAverage(r, fx, fy, v))
                v[0] = v[1] = v[2] = 255;
            p[0] = RoundChannel(v[0]);
            p[1] = RoundChannel(v[1]);
            p[2] = RoundChannel(v[2]);
            p[kPixAlpha] = 255;
        }
    }
}

// Same size and scale: white outside the source's bounds, pixels inside.
void CopyInto(Reader &r, const Geometry &g, uint8_t *out)
{
    uint32_t outRow = (uint32_t)g.dstWidth * 4;
    for (int32_t j = 0; j < g.dstHeight; j++) {
        uint8_t *p = out + (size_t)j * outRow;
        int32_t y = g.srcTop + j;
        for (int32_t i = 0; i < g.dstWidth; i++, p += 4) {
            int32_t x = g.srcLeft + i;
            // The test must precede ReadRaw, which does no clamping. Pixels outside the bounds
            // stay pure white; they do not take the port's background colour.
            if (y < 0 || y >= g.boundsHeight || x < 0 || x >= g.boundsWidth) {
                p[0] = p[1] = p[2] = p[3] = 255;
                continue;
            }
            ReadRaw(r, x, y, p);
            Colourise(r, p);
            p[kPixAlpha] = 255;
        }
    }
}

// ---------------------------------------------------------------- cache

TeloCache *Cache()
{
    // May return null when the cache can't be made; callers then convert without it and try again
    // next time.
    if (!sCache)
        sCache = TeloNewCache(sCacheByteLimit, sCacheEntryLimit, nullptr);
    return sCache;
}

// Whole rows are hashed, padding included, so differing padding costs a cache miss though the
// picture is the same. The bitmap's address takes no part: equal contents can share an entry, and
// redrawn pixels lead to a new key.
bool HashPixels(TeloHashState *h, const CopyBitsSource &s)
{
    int32_t widthPx = (s.bounds.right - s.bounds.left) * s.scale;
    int64_t bytes = (int64_t)(s.bounds.bottom - s.bounds.top) * s.scale * s.rowBytes;
    // The digest calls take a 32-bit length; a larger bitmap is refused and converted uncached.
    if (bytes < 0 || bytes > UINT32_MAX)
        return false;
    bool ok = s.rowBytes == (uint32_t)widthPx * 4 ? TeloHashUpdate(h, s.base, (uint32_t)bytes)
                                                  : TeloHashAddBlock(h, s.base, (uint32_t)bytes);
    // The same indices under another table give other colours, so the table of an indexed source
    // belongs in the digest.
    if (ok && s.ctab && *s.ctab && s.depth <= 8)
        ok = TeloHashAddBlock(h, (*s.ctab)->ctTable, (uint32_t)(*s.ctab)->ctSize * sizeof(ColorSpec));
    return ok;
}

// Builds the 44-byte key and its chain number; false when a digest step
// fails (the conversion then goes on uncached).
bool MakeKey(const CopyBitsSource &s, const CopyBitsSource *mask, const Rect &srcRect, int32_t widthPts,
             int32_t heightPts, int16_t targetScale, uint8_t flag, uint32_t bufferBytes, uint8_t *key,
             uint32_t *bucket)
{
    TeloHashState *h = TeloHashStart();
    if (!h)
        return false;
    bool ok = HashPixels(h, s) && (!mask || HashPixels(h, *mask));
    // Black and white take the port's colours during conversion, and the
    // smoothing switch chooses the filter: both are part of what a
    // converted buffer depends on.
    TeloPortColours colours = TeloCurrentPortColours();
    uint8_t smoothing = TeloGetCopyBitsSmoothing() ? 1 : 0;
    ok = ok && TeloHashAddBlock(h, colours.fg, 3) && TeloHashAddBlock(h, colours.bg, 3) &&
         TeloHashAddBlock(h, &smoothing, 1);
    if (!ok) {
        // A started digest must be finished on both paths, by the abort here or by TeloHashEnd
        // below.
        TeloHashAbort(h);
        return false;
    }
    uint32_t digest[4];
    TeloHashEnd(h, digest, 4);
    // Bytes 0 to 3 and 37 to 39 are not written below. They must be cleared, or leftover stack
    // contents would make equal requests look different.
    memset(key, 0, kCopyBitsKeyBytes);
    memcpy(key + 4, digest, 16);
    // Kept relative to the bounds' corner, so moving bounds and rectangle together leaves the key
    // unchanged.
    int16_t rect[4] = {(int16_t)(srcRect.top - s.bounds.top), (int16_t)(srcRect.left - s.bounds.left),
                       (int16_t)(srcRect.bottom - s.bounds.top), (int16_t)(srcRect.right - s.bounds.left)};
    memcpy(key + 20, rect, 8);
    uint16_t size[2] = {(uint16_t)widthPts, (uint16_t)heightPts};
    memcpy(key + 28, size, 4);
    int32_t scale = targetScale;
    memcpy(key + 32, &scale, 4);
    key[36] = flag;
    memcpy(key + 40, &bufferBytes, 4);
    // Folds each digest word to 15 bits and combines them: 0x00012345 becomes 0x12344, masked to
    // 0x2344. Key byte 0 is zero here, so the number stays below 32768.
    uint32_t b = 0;
    for (uint32_t w : digest)
        b ^= (w ^ (w >> 16)) & 0x7FFF;
    *bucket = b ^ ((uint32_t)key[0] << 15);
    return true;
}

bool AllocatePixels(int32_t widthPx, int32_t heightPx, OSType tag, bool clear, Ptr *out, uint32_t *bytes)
{
    int64_t n = (int64_t)widthPx * heightPx * 4;
    if (widthPx <= 0 || heightPx <= 0 || n > INT32_MAX)
        return false;
    *out = clear ? NewPtrMemClear((Size)n, tag) : NewPtrMem((Size)n, tag);
    *bytes = (uint32_t)n;
    return *out != nullptr;
}

// Ends in one of three ways: a pointer into the source itself, a copy out of the cache, or a fresh
// conversion. out->allocated tells the caller whether pixels is a separate block to dispose of or
// still belongs to the bitmap.
Boolean ConvertRect(const BitMap *bits, const Rect *srcRect, const Rect *dstRect, CopyBitsConverted *out,
                    int16_t targetScale, bool boundsCheck, bool colourise)
{
    CopyBitsSource s;
    if (!bits || !srcRect || !dstRect || !out || !TeloDescribeCopyBitsSource(bits, &s))
        return false;
    if (targetScale < 1)
        targetScale = 1;
    int32_t width = dstRect->right - dstRect->left, height = dstRect->bottom - dstRect->top;
    if (width <= 0 || height <= 0)
        return false;
    out->bounds = {0, 0, (int16_t)height, (int16_t)width};
    out->scale = targetScale;
    bool sameSize = width == srcRect->right - srcRect->left && height == srcRect->bottom - srcRect->top;
    // Equal sizes in points still count as scaled when the backing scales differ, since the pixel
    // counts then differ.
    bool scaled = !sameSize || s.scale != targetScale;
    bool inside = srcRect->left >= s.bounds.left && srcRect->top >= s.bounds.top &&
                  srcRect->right <= s.bounds.right && srcRect->bottom <= s.bounds.bottom;
    // Direct pixels at the right size need no work and are returned in place, without colourising.
    // A caller passing boundsCheck false must itself keep the rectangle within the bounds, as the
    // pointer is then formed untested.
    if (s.depth > 23 && !scaled && (inside || !boundsCheck)) {
        // With rowBytes 800 and scale 2, a corner 2 points down and 3 right gives 2 x 2 x 800 + 3
        // x 2 x 4 = 3224 bytes. The signed casts matter because rowBytes is unsigned.
        intptr_t offset = (intptr_t)(srcRect->top - s.bounds.top) * s.scale * (intptr_t)s.rowBytes +
                          (intptr_t)(srcRect->left - s.bounds.left) * s.scale * 4;
        out->pixels = (Ptr)((intptr_t)s.base + offset);
        out->rowBytes = s.rowBytes;
        out->allocated = false;
        return true;
    }
    Geometry g = MakeGeometry(s, *srcRect, width, height, targetScale);
    uint32_t bytes;
    // Allocated ahead of the cache lookup because a hit is copied into this buffer, and because
    // its byte count is part of the key.
    if (!AllocatePixels(g.dstWidth, g.dstHeight, kTagConverted, false, &out->pixels, &bytes))
        return false;
    out->rowBytes = (uint32_t)g.dstWidth * 4;
    out->allocated = true;

    uint8_t key[kCopyBitsKeyBytes];
    uint32_t bucket = 0;
    TeloCache *cache = nullptr;
    // Same-size copies bypass the cache: making a key means hashing the whole source bitmap, while
    // the copy reads just the pixels of the rectangle.
    if (scaled && TeloGetCopyBitsCache() && (cache = Cache()) != nullptr) {
        if (!MakeKey(s, nullptr, *srcRect, width, height, targetScale, boundsCheck, bytes, key, &bucket))
            cache = nullptr;
        else if (TeloGetCache(cache, bucket, kCopyBitsKeyBytes, key, (int32_t)bytes, out->pixels) == (int32_t)bytes) {
            sCacheHits++;
            return true;
        }
    }
    // The readable area is the whole bitmap, not the source rectangle, so filters at the
    // rectangle's edge may blend in neighbours just outside it.
    Reader r = MakeReader(s.base, s.rowBytes, s.depth, s.ctab, g.boundsWidth, g.boundsHeight, colourise);
    if (!scaled)
        CopyInto(r, g, (uint8_t *)out->pixels);
    else
        ScaleInto(r, g, (uint8_t *)out->pixels, TeloGetCopyBitsSmoothing());
    ReportBadDepth(r);
    // Still set only if the key was built and the lookup missed, so key and bucket are valid here.
    if (cache)
        TeloSetCache(cache, bucket, kCopyBitsKeyBytes, key, (int32_t)bytes, out->pixels);
    return true;
}

// ---------------------------------------------------------------- pairs

// The mask weight of a pixel, 0 to 255: the red byte of a direct mask, the
// blue of an indexed or 16-bit one; black and white follow the port's
// colours like the source does.
inline int32_t MaskWeight(Reader &m, int32_t x, int32_t y)
{
    // Outside the mask its nearest edge pixel counts, so a mask smaller than the source extends
    // its border values.
    x = x < 0 ? 0 : (x > m.maxX ? m.maxX : x);
    y = y < 0 ? 0 : (y > m.maxY ? m.maxY : y);
    uint8_t bgr[3];
    ReadRaw(m, x, y, bgr);
    int32_t v = m.depth > 16 ? bgr[kPixRed] : bgr[kPixBlue];
    // With a black foreground and a white background, 0 and 255 stay as they are; other port
    // colours replace them by their blue byte. This happens whatever the reader's colourise flag
    // says.
    if (v == 0)
        return m.colours.fg[kPixBlue];
    if (v == 255)
        return m.colours.bg[kPixBlue];
    return v;
}

// Maps source pixel coordinates to the mask's pixel frame.
struct MaskMap {
    // num is the mask's scale, den the source's, and the offsets are the distance between both
    // bounds' corners in mask pixels. Source left 10, mask left 4 and both scales 2 give offX 12,
    // so source pixel 5 meets mask pixel 17.
    int32_t num, den, offX, offY;
    int32_t X(int32_t x) const { return x * num / den + offX; }
    int32_t Y(int32_t y) const { return y * num / den + offY; }
};

// Colour is averaged by mask weight and divided by that weight, so masked-out pixels don't tint
// the result. Two half-covered pixels, 200 with full weight and 0 with none, give sum 100 and
// weight 0.5: colour 200, coverage 127.
void FillPair(Reader &r, Reader &m, const MaskMap &map, const Geometry &g, int32_t width, int32_t height,
              uint32_t rowBytes, uint8_t *colour, uint8_t *coverage)
{
    // Chosen by size alone, not by the smoothing switch: interpolation when neither axis shrinks,
    // otherwise area averaging.
    bool bilinear = width >= g.srcWidth && height >= g.srcHeight;
    for (int32_t j = 0; j < height; j++) {
        uint8_t *c = colour + (size_t)j * rowBytes, *v = coverage + (size_t)j * rowBytes;
        double y = g.srcTop + j * g.stepY;
        for (int32_t i = 0; i < width; i++, c += 4, v += 4) {
            double x = g.srcLeft + i * g.stepX;
            double sum[3] = {0, 0, 0}, weight = 0, area = 0;
            if (bilinear) {
                int32_t ix = (int32_t)floor(x), iy = (int32_t)floor(y);
                double fx = x - ix, fy = y - iy;
                // The order must match the offsets taken from k below: bit 0 steps right and bit 1
                // steps down, so k = 2 is the pixel underneath.
                const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                for (int k = 0; k < 4; k++) {
                    int32_t px = ix + (k & 1), py = iy + (k >> 1);
                    double wk = w[k] * MaskWeight(m, map.X(px), map.Y(py)) / 255.0;
                    uint8_t bgr[3];
                    ReadPixel(r, px, py, bgr);
                    for (int ch = 0; ch < 3; ch++)
                        sum[ch] += wk * bgr[ch];
                    weight += wk;
                }
                area = 1;
            } else {
                Span fx = Footprint(x, g.stepX, g.boundsWidth), fy = Footprint(y, g.stepY, g.boundsHeight);
                ForEachCoveredCell(r, fx, fy, [&](int32_t cx, int32_t cy, double a) {
                    double am = a * MaskWeight(m, map.X(cx), map.Y(cy)) / 255.0;
                    uint8_t bgr[3];
                    ReadPixel(r, cx, cy, bgr);
                    for (int ch = 0; ch < 3; ch++)
                        sum[ch] += am * bgr[ch];
                    weight += am;
                    area += a;
                });
            }
            // Nothing shows through here, and dividing by weight would fail. Coverage lives in the
            // three colour bytes, so alpha is 255 in both buffers even for a transparent pixel.
            if (weight <= 0 || area <= 0) {
                c[0] = c[1] = c[2] = v[0] = v[1] = v[2] = 0;
                c[3] = v[3] = 255;
                continue;
            }
            for (int ch = 0; ch < 3; ch++) {
                double value = sum[ch] / weight;
                c[ch] = value >= 255 ? 255 : (uint8_t)value;
            }
            double cov = weight / area * 255;
            v[0] = v[1] = v[2] = cov >= 255 ? 255 : (uint8_t)cov;
            c[3] = v[3] = 255;
        }
    }
}

} // namespace

extern "C" {

// Reduces the three kinds of bitmap, offscreen port, pixel map and plain one-bit, to one
// description. On false the fields of out may be partly filled and must not be used.
Boolean TeloDescribeCopyBitsSource(const BitMap *bits, CopyBitsSource *out)
{
    if (!bits || !out)
        return false;
    memset(out, 0, sizeof *out);
    out->bounds = bits->bounds;
    // A backing scale of zero means unset and counts as 1; pixel sizes computed from the scale
    // would otherwise be zero.
    out->scale = bits->backingScale ? (int16_t)bits->backingScale : 1;
    out->rowBytes = TeloGetRowbytesOffscreen(bits);
    if (TeloIsOffscreen(bits)) {
        GrafPort *port = TeloPortOfBits(bits);
        out->port = port;
        out->base = (uint8_t *)TeloGetPtrDataOffscreen(bits);
        // Both depths use four bytes per pixel, so 24 is treated as 32 from here on.
        out->depth = port->pixelDepth == 24 ? 32 : (int16_t)port->pixelDepth;
        if (out->depth <= 8)
            out->ctab = DeviceTable(port->device);
    } else if (bits->pixMapFlag) {
        const PixMap *pm = (const PixMap *)bits;
        out->base = (uint8_t *)pm->baseAddr;
        out->depth = (int16_t)pm->pixelSize;
        out->ctab = (CTabHandle)pm->pmTable;
    } else {
        out->base = (uint8_t *)bits->baseAddr;
        // No table is set, so ReadRaw shows clear bits as white and set bits as black, which
        // colourising turns into background and foreground.
        out->depth = 1;
    }
    // Rows shorter than the bounds' width would be read past their end.
    int64_t widthPx = (int64_t)(out->bounds.right - out->bounds.left) * out->scale;
    if (!TeloRowsHoldWidth(widthPx, out->depth, out->rowBytes))
        return false;
    return out->base != nullptr;
}

void GetPixMapRGB(const void *base, uint32_t rowBytes, int16_t depth, CTabHandle ctab, int32_t x, int32_t y,
                  const Rect *bounds, uint8_t *red, uint8_t *green, uint8_t *blue)
{
    // Coordinates count from base, not from the bounds' corner: right and bottom serve as the end
    // of the readable area, so x = 150 with right 100 reads column 99. A reader is built for this
    // one pixel, including a fetch of the port's colours.
    Reader r = MakeReader((const uint8_t *)base, rowBytes, depth, ctab, bounds->right, bounds->bottom, true);
    int32_t minX = bounds->left > 0 ? bounds->left : 0, minY = bounds->top > 0 ? bounds->top : 0;
    x = x < minX ? minX : x;
    y = y < minY ? minY : y;
    uint8_t bgr[3];
    ReadPixel(r, x, y, bgr);
    ReportBadDepth(r);
    *red = bgr[kPixRed];
    *green = bgr[kPixGreen];
    *blue = bgr[kPixBlue];
}

Boolean CopyBitsConvertRect(const BitMap *bits, const Rect *srcRect, const Rect *dstRect, CopyBitsConverted *out,
                            int16_t targetScale, Boolean boundsCheck)
{
    return ConvertRect(bits, srcRect, dstRect, out, targetScale, boundsCheck, true);
}

// Reads a destination as it stands: black and white are not replaced, and with equal rectangles
// and the bitmap's own scale nothing is scaled or cached. At depths above 23 the result points
// into the destination itself.
Boolean TeloCopyBitsConvertDestination(const BitMap *bits, const Rect *rect, CopyBitsConverted *out)
{
    CopyBitsSource s;
    if (!TeloDescribeCopyBitsSource(bits, &s))
        return false;
    return ConvertRect(bits, rect, rect, out, s.scale, false, false);
}

// On success the caller owns two blocks of equal size. Both keep the full requested dimensions
// even when part of the rectangle lies outside the source.
Boolean CopyBitsConvertPair(const BitMap *src, const BitMap *mask, const Rect *rect, int16_t dstWidth,
                            int16_t dstHeight, int16_t targetScale, CopyBitsConverted *colour,
                            CopyBitsConverted *coverage)
{
    CopyBitsSource s, ms;
    if (!TeloDescribeCopyBitsSource(src, &s) || !TeloDescribeCopyBitsSource(mask, &ms) || dstWidth <= 0 ||
        dstHeight <= 0)
        return false;
    if (targetScale < 1)
        targetScale = 1;
    Rect r = *rect;
    int32_t width = dstWidth, height = dstHeight;
    // A rectangle past the source's right or bottom edge is cut there, the
    // destination shrinking in proportion; the cut part stays transparent.
    if (r.right > s.bounds.right && r.right > r.left) {
        // For left 0, right 100, a source ending at 80 and a width of 50, this gives 50 x 80 / 100
        // = 40 points. A rectangle starting beyond the edge gives zero or less, and the fill below
        // is skipped.
        width = (int32_t)((int64_t)width * (s.bounds.right - r.left) / (r.right - r.left));
        r.right = s.bounds.right;
    }
    if (r.bottom > s.bounds.bottom && r.bottom > r.top) {
        height = (int32_t)((int64_t)height * (s.bounds.bottom - r.top) / (r.bottom - r.top));
        r.bottom = s.bounds.bottom;
    }
    // Taken from the uncut rectangle to size the buffers. They are allocated cleared, so whatever
    // the fill does not reach keeps zero coverage.
    Geometry full = MakeGeometry(s, *rect, dstWidth, dstHeight, targetScale);
    uint32_t bytes;
    if (!AllocatePixels(full.dstWidth, full.dstHeight, kTagPairColour, true, &colour->pixels, &bytes))
        return false;
    if (!AllocatePixels(full.dstWidth, full.dstHeight, kTagPairCoverage, true, &coverage->pixels, &bytes)) {
        // A failure must not leave the caller with half a pair, so the colour block is released
        // and its pointer cleared.
        DisposePtrMem(colour->pixels);
        colour->pixels = nullptr;
        return false;
    }
    for (CopyBitsConverted *c : {colour, coverage}) {
        c->rowBytes = (uint32_t)full.dstWidth * 4;
        c->bounds = {0, 0, dstHeight, dstWidth};
        c->scale = targetScale;
        c->allocated = true;
    }

    uint8_t key[kCopyBitsKeyBytes];
    uint32_t bucket = 0;
    TeloCache *cache = nullptr;
    if (TeloGetCopyBitsCache() && (cache = Cache()) != nullptr) {
        if (!MakeKey(s, &ms, *rect, dstWidth, dstHeight, targetScale, 1, bytes, key, &bucket)) {
            cache = nullptr;
        } else if (Ptr hit = TeloGetCacheDataPtr(cache, bucket, kCopyBitsKeyBytes, key)) {
            // One entry holds both buffers, colour first and coverage right after it, in the order
            // TeloSetCacheMultiple stores them below.
            memcpy(colour->pixels, hit, bytes);
            memcpy(coverage->pixels, hit + bytes, bytes);
            sCacheHits++;
            return true;
        }
    }
    if (r.right > r.left && r.bottom > r.top && width > 0 && height > 0) {
        // The steps come from the cut rectangle and the shrunken size, so the visible part keeps
        // the proportions of the full request.
        Geometry g = MakeGeometry(s, r, width, height, targetScale);
        Reader sr = MakeReader(s.base, s.rowBytes, s.depth, s.ctab, g.boundsWidth, g.boundsHeight, true);
        Reader mr = MakeReader(ms.base, ms.rowBytes, ms.depth, ms.ctab, (ms.bounds.right - ms.bounds.left) * ms.scale,
                               (ms.bounds.bottom - ms.bounds.top) * ms.scale, true);
        MaskMap map = {ms.scale, s.scale, (s.bounds.left - ms.bounds.left) * ms.scale,
                       (s.bounds.top - ms.bounds.top) * ms.scale};
        // The cut size goes with the full buffer's row length, so rows line up and the columns
        // past the cut stay cleared.
        FillPair(sr, mr, map, g, g.dstWidth, g.dstHeight, colour->rowBytes, (uint8_t *)colour->pixels,
                 (uint8_t *)coverage->pixels);
        ReportBadDepth(sr);
    }
    if (cache)
        TeloSetCacheMultiple(cache, bucket, kCopyBitsKeyBytes, key, (int32_t)bytes, colour->pixels, (int32_t)bytes,
                             coverage->pixels, (int32_t)0, (const void *)nullptr);
    return true;
}

// A negative argument leaves that limit as it was. An existing cache is trimmed at once; otherwise
// the values wait until Cache() creates one.
void CopyBitsSetCacheLimits(int32_t byteLimit, int32_t entryLimit)
{
    if (byteLimit >= 0)
        sCacheByteLimit = byteLimit;
    if (entryLimit >= 0)
        sCacheEntryLimit = entryLimit;
    if (sCache) {
        sCache->byteLimit = sCacheByteLimit;
        sCache->entryLimit = sCacheEntryLimit;
        TeloTrimCache(sCache);
    }
}

void CopyBitsPurgeCache(void)
{
    if (!sCache)
        return;
    // The cache has no release callback: disposing frees every entry.
    TeloDisposeCache(sCache);
    // Made anew with the current limits. The hit count is not reset, and if creation fails Cache()
    // tries again at the next conversion.
    sCache = TeloNewCache(sCacheByteLimit, sCacheEntryLimit, nullptr);
}

// Reports zero for both until a cache exists, even if limits have already been set.
void CopyBitsGetCacheLimits(int32_t *byteLimit, int32_t *entryLimit)
{
    if (byteLimit)
        *byteLimit = sCache ? sCache->byteLimit : 0;
    if (entryLimit)
        *entryLimit = sCache ? sCache->entryLimit : 0;
}

// Counts rectangles and pairs alike, a pair as one hit.
uint32_t TeloCopyBitsCacheHits(void) { return sCacheHits; }

} // extern "C"
