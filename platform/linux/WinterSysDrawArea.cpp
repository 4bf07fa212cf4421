// Draw areas are plain tagged records ('wint'); whoever makes one frees it.
// The copy clips in points, then works in pixels of each side; the transfer
// converts the main draw area's pixels (scale S) to screen pixels (the
// interface percent P) straight into an X image.
#include "WinterSysDrawArea.h"

#include "BackingScale.h"
#include "ColorManager.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "StoredRecords.h"
#include "WinterSysMDI.h"
#include "WinterSysMainScroll.h"

#include "WinterSysX11.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

enum {
    kTagDrawArea = TELO_FOURCC('w', 'i', 'n', 't'),
    kTagNewPalette = TELO_FOURCC('w', 'o', 'f', '1'),
    kTagPortPalette = TELO_FOURCC('w', 'o', 'f', '2'),
    kPaletteEntries = 256,
    kModeGray = 255,
    kModeGrayUp = 254,
    kMinTransferPoints = 2
};

static const char kErrTo8[] = "WinterCopyDrawArea 24->8 non traite";
static const char kErrScaleDepth[] = "WinterCopyDrawArea Scale de profondeur differente non traite";

// Red, green, blue bytes (the high bytes) of the first n palette entries.
static void FillPalette(uint8_t *out, Handle palette, int32_t n)
{
    // Without a palette, or past the end of a shorter one, the output keeps what it held. Both
    // callers pass cleared memory, so those entries are black. The shift keeps the high byte of a
    // 16-bit component: 0x8000 gives 128.
    if (!palette)
        return;
    const Palette *p = (const Palette *)*palette;
    if (n > p->pmEntries)
        n = p->pmEntries;
    for (int32_t i = 0; i < n; i++) {
        const RGBColor &c = p->pmInfo[i].ciRGB;
        out[3 * i] = (uint8_t)(c.red >> 8);
        out[3 * i + 1] = (uint8_t)(c.green >> 8);
        out[3 * i + 2] = (uint8_t)(c.blue >> 8);
    }
}

// Width and height are taken as they are: scale is only recorded and does not enlarge the buffer,
// unlike in TeloAlloueOffscreenFilled. Depth 24 means 3 bytes per pixel here, but 4 there.
extern "C" WinterDrawArea *WinterNewDrawArea(int32_t width, int32_t height, int32_t depth, int32_t scale,
                                             int32_t paletteCount, Handle colorTable)
{
    int32_t bpp = depth / 8;
    // Checked in 64 bits before the 32-bit products below are formed. The strict limit on the
    // total leaves room for the extra byte added to the pixel block, which keeps the request above
    // zero for an empty area.
    if (width < 0 || height < 0 || bpp < 1 || bpp > 4 || paletteCount < 0 || paletteCount > kPaletteEntries ||
        (int64_t)width * bpp > kWinterMaxRowBytes || (int64_t)width * bpp * height >= INT32_MAX)
        return nullptr;
    WinterDrawArea *area = (WinterDrawArea *)NewPtrMemClear(sizeof(WinterDrawArea), kTagDrawArea);
    if (!area)
        return nullptr;
    int32_t rowBytes = width * depth / 8;
    area->pixels = NewPtrMemClear((Size)rowBytes * height + 1, kTagDrawArea);
    if (paletteCount)
        area->palette = (uint8_t *)NewPtrMemClear(paletteCount * 3, kTagNewPalette);
    if (!area->pixels || (paletteCount && !area->palette)) {
        WinterDisposeDrawArea(area);
        return nullptr;
    }
    FillPalette(area->palette, colorTable, paletteCount);
    area->paletteCount = paletteCount;
    area->width = width;
    area->height = height;
    area->bytesPerPixel = bpp;
    area->rowBytes = rowBytes;
    area->ownsPixels = 1;
    area->scale = scale;
    return area;
}

// The same allocation with the pixel bytes set to 0.
extern "C" int32_t TeloAlloueOffscreen(int32_t mode, int32_t width, int32_t height, int32_t scale, int32_t depth,
                                       Ptr *pixelsOut, void **platformDataOut, int32_t *rowBytesOut)
{
    return TeloAlloueOffscreenFilled(mode, width, height, scale, depth, 0, pixelsOut, platformDataOut, rowBytesOut);
}

// Width and height are in points and the buffer is scale times as large each way. Returns 1 on
// success; on 0 the output arguments are left untouched.
extern "C" int32_t TeloAlloueOffscreenFilled(int32_t mode, int32_t width, int32_t height, int32_t scale,
                                             int32_t depth, uint8_t fill, Ptr *pixelsOut, void **platformDataOut,
                                             int32_t *rowBytesOut)
{
    if (scale < 1)
        scale = 1;
    // Depth 24 is stored in 4 bytes, and depths below 8 take one byte. A width of 100 points at
    // scale 2 and depth 24 gives rows of 100 * 2 * 4 = 800 bytes.
    int32_t bpp = depth == 24 ? 4 : depth / 8;
    if (bpp < 1)
        bpp = 1;
    // Sized in 64 bits: the allocator's sizes are 32-bit, and a product that
    // wrapped would give a buffer smaller than the port believes it has. The
    // port keeps its pixel size in 16 bits and its row bytes in 32.
    int64_t rowBytes = (int64_t)width * scale * bpp;
    if (width < 0 || height < 0 || (int64_t)width * scale > kWinterMaxPixels ||
        (int64_t)height * scale > kWinterMaxPixels || rowBytes * height * scale >= INT32_MAX)
        return 0;
    WinterDrawArea *area = (WinterDrawArea *)NewPtrMemClear(sizeof(WinterDrawArea), kTagDrawArea);
    if (!area)
        return 0;
    bool indexed = depth == 8;
    // One pass over the pixels: they are filled, not cleared and filled.
    area->pixels = NewPtrMem((Size)(rowBytes * height * scale) + 1, kTagDrawArea);
    // The fill is a byte value, not a colour: 255 makes 32-bit pixels white, but in an 8-bit area
    // it selects palette entry 255.
    if (area->pixels)
        memset(area->pixels, fill, (size_t)(rowBytes * height * scale) + 1);
    // For depths other than 8 this is a one-byte block and paletteCount stays 0, so CopyEqualScale
    // does not read entries from it.
    area->palette = (uint8_t *)NewPtrMemClear(indexed ? kPaletteEntries * 3 : 1, kTagPortPalette);
    // Set before the check below, because WinterDisposeDrawArea frees the pixels only when this
    // flag is on.
    area->ownsPixels = 1;
    if (!area->pixels || !area->palette) {
        WinterDisposeDrawArea(area);
        return 0;
    }
    if (indexed) {
        // Must come before the palette globals are read on the next lines.
        TeloInitColorManager();
        Handle source = mode == kModeGray     ? TeloGray8BitsPalette
                        : mode == kModeGrayUp ? TeloGray8BitsUpPalette
                                              : TeloDefault8BitsPalette;
        FillPalette(area->palette, source, kPaletteEntries);
        area->paletteCount = kPaletteEntries;
    }
    area->width = width;
    area->height = height;
    area->bytesPerPixel = bpp;
    area->rowBytes = (int32_t)rowBytes;
    area->scale = scale;
    if (pixelsOut)
        *pixelsOut = area->pixels;
    if (rowBytesOut)
        *rowBytesOut = area->rowBytes;
    // The caller must provide two slots. Both receive the same area, so it must be disposed of
    // only once.
    if (platformDataOut)
        platformDataOut[0] = platformDataOut[1] = area;
    return 1;
}

// Accepts null and partly built areas. Pixels not owned by the area are left alone, while its
// palette is always freed. The record goes last, since the other pointers are read from it.
extern "C" void WinterDisposeDrawArea(WinterDrawArea *area)
{
    if (!area)
        return;
    if (area->ownsPixels && area->pixels)
        DisposePtrMem(area->pixels);
    if (area->palette)
        DisposePtrMem((Ptr)area->palette);
    DisposePtrMem((Ptr)area);
}

// A scale of zero or less counts as 1, which also keeps CopyResampled from dividing by zero.
static int32_t ScaleOf(const WinterDrawArea *a) { return a->scale > 0 ? a->scale : 1; }

// Takes pixels, not points, and neither may be negative because they are cast to size_t. With
// 800-byte rows and 4-byte pixels, (10, 2) lies at 2 * 800 + 40 = 1640.
static uint8_t *PixelAt(const WinterDrawArea *a, int32_t x, int32_t y)
{
    return (uint8_t *)a->pixels + (size_t)y * a->rowBytes + (size_t)x * a->bytesPerPixel;
}

// d = (d x t + s x (1000 - t)) / 1000 over n bytes.
static void MixBytes(uint8_t *d, const uint8_t *s, int32_t n, int32_t t)
{
    // t is the share of the destination that is kept: 0 replaces it and 1000 leaves it. With d =
    // 200, s = 100 and t = 250 the result is (50000 + 75000) / 1000 = 125. Outside 0 to 1000 the
    // result may no longer fit a byte.
    for (int32_t k = 0; k < n; k++)
        d[k] = (uint8_t)((d[k] * t + s[k] * (kWinterTransparent - t)) / kWinterTransparent);
}

// Whether the area's buffer really holds its declared pixel rows.
static bool Holds(const WinterDrawArea *a)
{
    // Rows may be longer than needed but not shorter: 100 points at scale 2 with 4-byte pixels
    // need at least 800 bytes. The product is taken in 64 bits so that it cannot wrap and pass.
    return a->pixels && a->bytesPerPixel >= 1 && a->bytesPerPixel <= 4 &&
           (int64_t)a->rowBytes >= (int64_t)a->width * ScaleOf(a) * a->bytesPerPixel;
}

// One row of n bytes: memcpy where the two rows do not overlap (two areas,
// or distant rows of one), memmove only where they do. Under the address
// sanitizer every memmove is a byte loop of its own, and the compositor
// copies the whole desk this way at every redraw.
static void CopyRow(uint8_t *d, const uint8_t *s, size_t n)
{
    if (d + n <= s || s + n <= d)
        memcpy(d, s, n);
    else
        memmove(d, s, n);
}

// Source row r of a copy within one buffer: a destination lower than its
// source is written from the bottom row up, so that no source row is
// overwritten before it is read.
static int32_t RowOf(const WinterDrawArea *src, int32_t soy, const WinterDrawArea *dst, int32_t doy, int32_t ph,
                     int32_t k)
{
    // The pixel pointers are compared, not the records, so two areas sharing one buffer are
    // handled too. Moving 3 rows down yields 2, 1, 0. Shifts within a row are left to CopyRow and
    // the mixing loop.
    return src->pixels == dst->pixels && doy > soy ? ph - 1 - k : k;
}

// Positions and sizes are in pixels, already clipped by WinterCopyDrawArea. The pair of pixel
// sizes selects the method.
static void CopyEqualScale(const WinterDrawArea *src, int32_t sox, int32_t soy, WinterDrawArea *dst, int32_t dox,
                           int32_t doy, int32_t pw, int32_t ph, int32_t t)
{
    int32_t sb = src->bytesPerPixel, db = dst->bytesPerPixel;
    // Copied as they are, and t is ignored: mixing two palette indexes would give an unrelated
    // colour.
    if (sb <= 2 && sb == db) {
        for (int32_t k = 0; k < ph; k++) {
            int32_t r = RowOf(src, soy, dst, doy, ph, k);
            CopyRow(PixelAt(dst, dox, doy + r), PixelAt(src, sox, soy + r), (size_t)pw * sb);
        }
    } else if (sb >= 3 && db >= 3) {
        // An opaque copy between equal formats moves whole pixels, including a fourth byte. The
        // mixing loop below writes three bytes per pixel, so there the destination's fourth byte
        // stays as it was. It also serves copies between 3-byte and 4-byte pixels, opaque ones
        // included.
        if (sb == db && t == 0) {
            for (int32_t k = 0; k < ph; k++) {
                int32_t r = RowOf(src, soy, dst, doy, ph, k);
                CopyRow(PixelAt(dst, dox, doy + r), PixelAt(src, sox, soy + r), (size_t)pw * sb);
            }
            return;
        }
        // Along one row of one buffer, a destination to the right of its
        // source is mixed from the right end.
        bool leftward = src->pixels == dst->pixels && doy == soy && dox > sox;
        for (int32_t k = 0; k < ph; k++) {
            int32_t r = RowOf(src, soy, dst, doy, ph, k);
            const uint8_t *s = PixelAt(src, sox, soy + r);
            uint8_t *d = PixelAt(dst, dox, doy + r);
            int32_t ss = sb, ds = db;
            if (leftward) {
                s += (size_t)(pw - 1) * sb, d += (size_t)(pw - 1) * db;
                ss = -sb, ds = -db;
            }
            for (int32_t i = 0; i < pw; i++, s += ss, d += ds)
                MixBytes(d, s, 3, t);
        }
    } else if (sb == 1 && db >= 3) {
        // Palette entries are red, green, blue, while pixels are stored blue first: the entry 255,
        // 128, 0 is written as 0, 128, 255. Indexes beyond the palette become black, and
        // transparency has no effect here.
        for (int32_t r = 0; r < ph; r++) {
            const uint8_t *s = PixelAt(src, sox, soy + r);
            uint8_t *d = PixelAt(dst, dox, doy + r);
            for (int32_t i = 0; i < pw; i++, s++, d += db) {
                const uint8_t *entry = *s < src->paletteCount ? src->palette + 3 * *s : nullptr;
                d[0] = entry ? entry[2] : 0;
                d[1] = entry ? entry[1] : 0;
                d[2] = entry ? entry[0] : 0;
            }
        }
    } else if (sb >= 2) {
        // Reached by a 2-byte source going to another pixel size, and by a 3-byte or 4-byte source
        // going to 1 or 2 bytes. The destination is left unchanged.
        TeloErreur("%s", kErrTo8);
    }
    // An 8-bit source into a 2-byte destination has no conversion: nothing.
}

// Scale 1 into scale 2 of 32-bit areas: every pixel becomes 2 x 2.
static void CopyDoubling(const WinterDrawArea *src, int32_t sox, int32_t soy, WinterDrawArea *dst, int32_t dox,
                         int32_t doy, int32_t pw, int32_t ph, int32_t t)
{
    // t has the same meaning as in MixBytes, as a fraction: t = 250 keeps 0.25 of the destination
    // and takes 0.75 of the source.
    float keep = t / 1000.0f, take = 1.0f - keep;
    for (int32_t r = 0; r < ph; r++) {
        // Halving r makes destination rows 0 and 1 both read source row 0, rows 2 and 3 source row
        // 1, and so on.
        const uint8_t *s = PixelAt(src, sox, soy + r / 2);
        uint8_t *d = PixelAt(dst, dox, doy + r);
        for (int32_t i = 0; i < pw / 2; i++, s += 4, d += 8) {
            if (t == 0) {
                memcpy(d, s, 4);
                memcpy(d + 4, s, 4);
                continue;
            }
            // Bytes 0 to 3 and 4 to 7 are the two neighbouring destination pixels; k & 3 gives
            // both the same source pixel. The fourth byte is mixed as well.
            for (int k = 0; k < 8; k++)
                d[k] = (uint8_t)(s[k & 3] * take + d[k] * keep);
        }
    }
}

static void CopyResampled(const WinterDrawArea *src, int32_t sox, int32_t soy, WinterDrawArea *dst, int32_t dox,
                          int32_t doy, int32_t pw, int32_t ph, int32_t t)
{
    // Source pixels per destination pixel; the nearest one at or before the position is taken,
    // without averaging. From scale 2 to scale 1, q is 2 and destination pixel 3 reads source
    // pixel 6. The caller has checked that both areas have the same pixel size.
    float q = (float)ScaleOf(src) / (float)ScaleOf(dst);
    int32_t b = dst->bytesPerPixel;
    for (int32_t j = 0; j < ph; j++) {
        int32_t sy = soy + (int32_t)(j * q);
        uint8_t *d = PixelAt(dst, dox, doy + j);
        for (int32_t i = 0; i < pw; i++, d += b)
            MixBytes(d, PixelAt(src, sox + (int32_t)(i * q), sy), b, t);
    }
}

// Coordinates and sizes are in points of both areas. An area that is null or fails Holds makes the
// call do nothing. Transparency is passed on unclamped, so callers must keep it within 0 to 1000.
extern "C" void WinterCopyDrawArea(const WinterDrawArea *src, int32_t sx, int32_t sy, int32_t width, int32_t height,
                                   WinterDrawArea *dst, int32_t dx, int32_t dy, int16_t transparency)
{
    if (!src || !dst || !Holds(src) || !Holds(dst))
        return;
    if (width > src->width - sx)
        width = src->width - sx;
    if (height > src->height - sy)
        height = src->height - sy;
    if (width > dst->width - dx)
        width = dst->width - dx;
    if (height > dst->height - dy)
        height = dst->height - dy;
    // Negative origins are cut after the far edges. Each step shortens the size by as much as it
    // moves both origins, so the far limits still hold. With sx = -5, width 20 and a source 10
    // wide, width becomes 15 above and 10 here, while dx moves 5 to the right.
    if (sx < 0)
        width += sx, dx -= sx, sx = 0;
    if (sy < 0)
        height += sy, dy -= sy, sy = 0;
    if (dx < 0)
        sx -= dx, width += dx, dx = 0;
    if (dy < 0)
        sy -= dy, height += dy, dy = 0;
    if (width < 1 || height < 1)
        return;
    int32_t ss = ScaleOf(src), ds = ScaleOf(dst), t = transparency;
    int32_t sox = sx * ss, soy = sy * ss, dox = dx * ds, doy = dy * ds;
    // The copied size is counted in destination pixels: 30 points going to scale 2 make 60,
    // whatever the source's scale.
    int32_t pw = width * ds, ph = height * ds;
    if (ss == ds) {
        CopyEqualScale(src, sox, soy, dst, dox, doy, pw, ph, t);
    } else if (src->bytesPerPixel != dst->bytesPerPixel) {
        TeloErreur("%s", kErrScaleDepth);
    } else if (src->bytesPerPixel == 4 && ss == 1 && ds == 2) {
        CopyDoubling(src, sox, soy, dst, dox, doy, pw, ph, t);
    } else {
        CopyResampled(src, sox, soy, dst, dox, doy, pw, ph, t);
    }
}

// Screen pixel (i, j) of the rectangle from the area's pixels, S != P/100.
static void ScaledPixel(const WinterDrawArea *a, const uint8_t *start, int32_t i, int32_t j, int32_t s, int32_t p,
                        int32_t widthPx, int32_t heightPx, uint8_t *out)
{
    int32_t bpp = a->bytesPerPixel;
    // Positions past the right or bottom edge of the transferred rectangle read its last column or
    // row. Averaging near the edges depends on this.
    auto at = [&](int32_t x, int32_t y) -> const uint8_t * {
        x = x < widthPx ? x : widthPx - 1;
        y = y < heightPx ? y : heightPx - 1;
        return start + (size_t)y * a->rowBytes + (size_t)x * bpp;
    };
    // Source pixel for screen pixel (i, j), rounded down. At scale 2 and 150 percent, i = 3 gives
    // 3 * 2 * 100 / 150 = 4.
    int32_t bx = i * s * 100 / p, by = j * s * 100 / p;
    if (s * 100 > p) {
        int32_t n = s * 100 / p;
        if (n < 1) {
            out[0] = out[1] = out[2] = 0;
            return;
        }
        // Shrinking averages a block of n x n source pixels. At scale 2 and 100 percent n is 2, so
        // screen pixel (3, 0) averages columns 6 and 7 of rows 0 and 1.
        for (int c = 0; c < 3; c++) {
            int32_t sum = 0;
            for (int32_t v = 0; v < n; v++)
                for (int32_t u = 0; u < n; u++)
                    sum += at(bx + u, by + v)[c];
            out[c] = (uint8_t)(sum / (n * n));
        }
        return;
    }
    // Enlarging blends four neighbours by distance. At scale 1 and 200 percent, i = 1 gives u =
    // 0.5, so between values 100 and 200 on one row it yields 150.
    double u = i * s * (100.0 / p), v = j * s * (100.0 / p);
    int32_t x0 = (int32_t)floor(u), y0 = (int32_t)floor(v);
    double ax = u - x0, ay = v - y0;
    // The last column and row have no further neighbour to blend with, so they take the nearest
    // pixel instead.
    if (x0 < widthPx - 1 && y0 < heightPx - 1) {
        for (int c = 0; c < 3; c++) {
            int16_t top = (int16_t)(at(x0, y0)[c] * (1 - ax) + at(x0 + 1, y0)[c] * ax);
            int16_t bottom = (int16_t)(at(x0, y0 + 1)[c] * (1 - ax) + at(x0 + 1, y0 + 1)[c] * ax);
            out[c] = (uint8_t)(top * (1 - ay) + bottom * ay);
        }
    } else {
        memcpy(out, at(bx, by), 3);
    }
}

// The rectangle is in points of the main draw area. It is clipped to the part left free by the
// scroll bars, then sent to the window in screen pixels.
extern "C" void WinterSysTransferMDIAreaToView(int32_t x, int32_t y, int32_t width, int32_t height)
{
    WinterDrawArea *a = (WinterDrawArea *)WinterSysGetMDIDrawArea();
    WinterMDIView view;
    if (!a || !Holds(a) || a->width < kMinTransferPoints || a->height < kMinTransferPoints ||
        !WinterSysGetMDIView(&view))
        return;
    // The main scroll bars' strips are drawn straight onto the window.
    Rect bars;
    SystemDependantGetMDIMargins(&bars);
    int32_t usableW = a->width - bars.right, usableH = a->height - bars.bottom;
    if (width > usableW - x)
        width = usableW - x;
    if (height > usableH - y)
        height = usableH - y;
    if (x < 0)
        width += x, x = 0;
    if (y < 0)
        height += y, y = 0;
    if (width < 1 || height < 1)
        return;
    int32_t s = ScaleOf(a), p = TeloGetInterfaceScalePercent();
    int32_t bpp = a->bytesPerPixel;
    const uint8_t *start = PixelAt(a, x * s, y * s);
    // Positions and sizes are each rounded down: at 150 percent, x = 3 becomes 4. A rectangle that
    // shrinks to no pixel at all is not sent.
    int32_t X = x * p / 100, Y = y * p / 100, W = width * p / 100, H = height * p / 100;
    if (W < 1 || H < 1)
        return;
    Display *display = (Display *)view.display;
    Window window = (Window)view.window;
    GC gc = (GC)view.gc;
    XImage *image = (XImage *)view.image;
    // When both scales agree, one area pixel is one screen pixel. The rows go into the view's own
    // image at their window position, and only that rectangle is sent.
    if (image && s * 100 == p) {
        for (int32_t row = 0; row < H; row++) {
            const uint8_t *from = start + (size_t)row * a->rowBytes;
            uint8_t *to = (uint8_t *)image->data + (size_t)(Y + row) * image->bytes_per_line + (size_t)X * 4;
            if (bpp == 4) {
                memcpy(to, from, (size_t)W * 4);
            } else {
                for (int32_t i = 0; i < W; i++, from += bpp, to += 4)
                    memcpy(to, from, 3);
            }
        }
        XPutImage(display, window, gc, image, X, Y, X, Y, (unsigned)W, (unsigned)H);
        XFlush(display);
        return;
    }
    char *buffer = (char *)calloc((size_t)W * H, 4);
    if (!buffer)
        return;
    // A line length of 0 lets Xlib work it out from the width and the 32-bit padding; the loop
    // below therefore steps by temp->bytes_per_line.
    XImage *temp = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0, buffer,
                                (unsigned)W, (unsigned)H, 32, 0);
    // Until the image exists the buffer is still ours to free. Afterwards XDestroyImage releases
    // it together with the image, so freeing it again would be a double free.
    if (!temp) {
        free(buffer);
        return;
    }
    int32_t widthPx = width * s, heightPx = height * s;
    for (int32_t j = 0; j < H; j++) {
        uint8_t *to = (uint8_t *)temp->data + (size_t)j * temp->bytes_per_line;
        for (int32_t i = 0; i < W; i++, to += 4) {
            // Equal scales get here when the view has no image of its own; the pixels are then
            // copied one to one.
            if (s * 100 == p)
                memcpy(to, start + (size_t)j * a->rowBytes + (size_t)i * bpp, 3);
            else
                ScaledPixel(a, start, i, j, s, p, widthPx, heightPx, to);
        }
    }
    XPutImage(display, window, gc, temp, 0, 0, X, Y, (unsigned)W, (unsigned)H);
    XDestroyImage(temp);
    XFlush(display);
}
