// Cursors; see WinterSysCursor.h. The current X cursor is freed only after
// its successor is defined on the window, so the window never points at a
// freed cursor.
#include "WinterSysCursor.h"

#include "BackingScale.h"
#include "ColorManager.h"
#include "ColorCursors.h"
#include "OffscreenPixels.h"
#include "WinterSysEvents.h"
#include "WinterSysMDI.h"
#include "WinterSysX11.h"

#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Toolbox cursor number to cursor-font glyph.
const uint16_t kGlyphs[26] = {XC_left_ptr,         XC_right_ptr,        XC_center_ptr,
                              XC_arrow,            XC_xterm,            XC_crosshair,
                              XC_cross,            XC_watch,            XC_hand1,
                              XC_hand2,            XC_arrow,            XC_question_arrow,
                              XC_X_cursor,         XC_fleur,            XC_left_side,
                              XC_top_side,         XC_right_side,       XC_bottom_side,
                              XC_top_left_corner,  XC_top_right_corner, XC_bottom_right_corner,
                              XC_bottom_left_corner, XC_sb_h_double_arrow, XC_sb_v_double_arrow,
                              XC_sizing,           XC_sizing};
// Bounds and source size, in pixels, of the resampled colour cursor. A total scale of 1.5 gives 24
// pixels, while a scale of 3 would give 48 and is cut to 32.
const int kMinCursor = 8, kMaxCursor = 32, kSourceSize = 16;
// Equals -1, the starting value of sStandard. No entry of kGlyphs has this value, so a standard
// request compared with it is not skipped.
const int16_t kNoStandard = (int16_t)0xFFFF;

// The cursor now defined on the window, 0 before the first one. It is owned here: whoever replaces
// it must free the old one after the new one is defined.
XCursor sCurrent;
// Font glyph of the current cursor, or -1 when the current cursor is not a font glyph. It must
// change together with sCurrent, or a needed change of shape would be skipped as a repeat.
int16_t sStandard = -1;
// Nothing here sets this back to false, so one failed render step is enough to keep later cursors
// away from ArgbCursor.
bool sRenderBroken;

// The X Render header supplies only types and constants; the functions are reached through these
// pointer types, so the program starts even where the library is absent.
typedef XRenderPictFormat *(*FindStandardFormatProc)(Display *, int);
typedef Picture (*CreatePictureProc)(Display *, Drawable, const XRenderPictFormat *, unsigned long,
                                     const XRenderPictureAttributes *);
typedef XCursor (*CreateCursorProc)(Display *, Picture, unsigned int, unsigned int);
typedef void (*FreePictureProc)(Display *, Picture);
// Library handle, null until a load succeeds. The four pointers below may be called only after
// WinterSysLoadXRender has returned 1.
void *sRender;
FindStandardFormatProc sFindStandardFormat;
CreatePictureProc sCreatePicture;
CreateCursorProc sCreateCursor;
FreePictureProc sFreePicture;

// Leaves d and w untouched when it returns false, so callers must test the result before using
// either.
bool MainWindow(Display **d, Window *w)
{
    WinterMDIView view{};
    if (!WinterSysGetMDIView(&view) || !view.display || !view.window)
        return false;
    *d = (Display *)view.display;
    *w = view.window;
    return true;
}

// Defines c on the window and frees its predecessor.
void Install(Display *d, Window w, XCursor c)
{
    XDefineCursor(d, w, c);
    // Sends the request now, since Xlib would otherwise hold it in its output buffer until
    // something else flushes it.
    XFlush(d);
    if (sCurrent) {
        XFreeCursor(d, sCurrent);
        // The new cursor is not a font glyph. Without this, asking for the standard shape shown
        // before it would match sStandard and leave the new cursor on screen.
        sStandard = kNoStandard;
    }
    sCurrent = c;
}

// An ARGB cursor from width x height pixels (4 bytes, blue green red
// alpha, alpha premultiplied here); 0 and the extension marked broken on
// any failure.
XCursor ArgbCursor(Display *d, Window w, uint8_t *bgra, int width, int height, int hotX, int hotY)
{
    // X Render expects colours already multiplied by their alpha. A channel of 200 under alpha 128
    // becomes 200 * 128 / 255 = 100. The buffer is changed in place, so the caller must pass a
    // copy it can spare.
    for (size_t i = 0; i < (size_t)width * height; i++) {
        uint8_t *p = bgra + i * 4;
        for (int c = 0; c < 3; c++)
            p[c] = (uint8_t)(p[c] * p[3] / 255);
    }
    int screen = DefaultScreen(d);
    Pixmap pixmap = XCreatePixmap(d, w, (unsigned)width, (unsigned)height, 32);
    // A GC fits only drawables of the depth it was made for, so the 32-bit pixmap needs one of its
    // own.
    GC gc = pixmap ? XCreateGC(d, pixmap, 0, nullptr) : nullptr;
    XImage *image = XCreateImage(d, DefaultVisual(d, screen), 32, ZPixmap, 0, (char *)bgra, (unsigned)width,
                                 (unsigned)height, 32, width * 4);
    if (!pixmap || !gc || !image)
        sRenderBroken = true;
    if (pixmap && gc && image && XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, (unsigned)width, (unsigned)height) != 0)
        sRenderBroken = true;
    // Each step is skipped when the one before gave nothing, so a single test after the chain
    // catches a failure at any point of it.
    XRenderPictFormat *format = sFindStandardFormat(d, PictStandardARGB32);
    Picture picture = format && pixmap ? sCreatePicture(d, pixmap, format, 0, nullptr) : 0;
    XCursor cursor = picture ? sCreateCursor(d, picture, (unsigned)hotX, (unsigned)hotY) : 0;
    if (!format || !picture || !cursor)
        sRenderBroken = true;
    // The finished cursor does not depend on the picture or the pixmap, so both can go at once,
    // whether or not the cursor was made.
    if (picture)
        sFreePicture(d, picture);
    if (gc)
        XFreeGC(d, gc);
    if (pixmap)
        XFreePixmap(d, pixmap);
    if (image) {
        // XDestroyImage frees the data it points to, and the caller frees bgra as well; clearing
        // the pointer prevents a double free.
        image->data = nullptr; // the buffer is the caller's
        XDestroyImage(image);
    }
    return cursor;
}

// One bit a pixel, rows padded to bytes, first pixel in the lowest bit.
void SetBit(uint8_t *bits, int rowBytes, int x, int y) { bits[y * rowBytes + x / 8] |= (uint8_t)(1 << (x % 8)); }

// Sum of the channel differences plus twice the difference of the smallest channels, which sets
// greys apart from strong colours. Grey (100, 100, 100) against (0, 0, 255) gives 100 + 100 + 155
// + 2 * 100 = 555.
int Distance(const uint8_t *a, const uint8_t *b)
{
    auto mn = [](const uint8_t *p) { return p[0] < p[1] ? (p[0] < p[2] ? p[0] : p[2]) : (p[1] < p[2] ? p[1] : p[2]); };
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) + 2 * abs(mn(a) - mn(b));
}

// Reduces the picture to two colours: it finds a dark and a light one among the visible pixels,
// then gives each visible pixel the nearer of the two. There is no partial transparency here: a
// nonzero mask value counts as fully visible. Returns 0 when memory or a pixmap cannot be had.
XCursor PixmapCursor(Display *d, Window w, const WinterDrawArea *colour, const WinterDrawArea *mask, int hotX,
                     int hotY)
{
    int width = colour->width * colour->scale, height = colour->height * colour->scale;
    // Rounds up to whole bytes: 17 pixels take 3 bytes. XCreateBitmapFromData expects this row
    // size and the bit order of SetBit.
    int rowBytes = (width + 7) / 8;
    // Zeroed memory matters, because SetBit only ever turns bits on.
    uint8_t *maskBits = (uint8_t *)calloc((size_t)rowBytes * height, 1);
    uint8_t *sourceBits = (uint8_t *)calloc((size_t)rowBytes * height, 1);
    if (!maskBits || !sourceBits) {
        free(maskBits);
        free(sourceBits);
        return 0;
    }
    auto px = [&](int x, int y) { return (const uint8_t *)colour->pixels + y * colour->rowBytes + x * 4; };
    auto m = [&](int x, int y) { return ((const uint8_t *)mask->pixels)[y * mask->rowBytes + x]; };
    const uint8_t *dark = nullptr, *light = nullptr;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Transparent pixels are passed over, so that their unseen colour cannot become one of
            // the two.
            if (!m(x, y))
                continue;
            SetBit(maskBits, rowBytes, x, y);
            const uint8_t *p = px(x, y);
            if (!dark || p[0] + p[1] + p[2] < dark[0] + dark[1] + dark[2])
                dark = p;
        }
    // The light colour is the brightest that differs from the dark one, so
    // that two colours of one brightness stay two colours.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const uint8_t *p = px(x, y);
            // The mask test must come first: a visible pixel guarantees that dark was set by the
            // loop above, whereas with an empty mask dark is still null and memcmp must not see
            // it.
            if (!m(x, y) || memcmp(p, dark, 3) == 0)
                continue;
            if (!light || p[0] + p[1] + p[2] > light[0] + light[1] + light[2])
                light = p;
        }
    // Only one colour is visible. Both distances are then equal, no source bit is set, and the
    // shape is drawn wholly in the background colour, which is that same colour.
    if (dark && !light)
        light = dark;
    const uint8_t black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
    // Nothing is visible. The colours only keep the pointers valid; with no mask bit set the
    // cursor is fully transparent.
    if (!dark) {
        dark = black;
        light = white;
    }
    // A set source bit shows the foreground, the dark colour; a clear one under the mask shows the
    // background, the light colour. Ties go to the light colour.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (m(x, y) && Distance(px(x, y), dark) < Distance(px(x, y), light))
                SetBit(sourceBits, rowBytes, x, y);
    Pixmap source = XCreateBitmapFromData(d, w, (const char *)sourceBits, (unsigned)width, (unsigned)height);
    Pixmap maskMap = XCreateBitmapFromData(d, w, (const char *)maskBits, (unsigned)width, (unsigned)height);
    free(maskBits);
    free(sourceBits);
    // XColor channels have 16 bits, so a byte of 255 becomes 255 * 256 = 65280.
    XColor fg, bg;
    // Pixels are blue, green, red.
    fg.red = (unsigned short)(dark[2] * 256);
    fg.green = (unsigned short)(dark[1] * 256);
    fg.blue = (unsigned short)(dark[0] * 256);
    bg.red = (unsigned short)(light[2] * 256);
    bg.green = (unsigned short)(light[1] * 256);
    bg.blue = (unsigned short)(light[0] * 256);
    fg.flags = bg.flags = DoRed | DoGreen | DoBlue;
    XCursor cursor = source && maskMap
                         ? XCreatePixmapCursor(d, source, maskMap, &fg, &bg, (unsigned)hotX, (unsigned)hotY)
                         : 0;
    if (source)
        XFreePixmap(d, source);
    if (maskMap)
        XFreePixmap(d, maskMap);
    return cursor;
}

// Pixel value of (x, y) in a 1, 2, 4 or 8-bit pixel map, most significant
// bits first.
uint8_t PixelValue(const PixMap *pm, int x, int y)
{
    const uint8_t *row = (const uint8_t *)pm->baseAddr + (size_t)y * pm->rowBytes;
    int d = pm->pixelSize;
    if (d == 8)
        return row[x];
    // Other depths read as value 0 everywhere instead of being decoded wrongly.
    if (d != 1 && d != 2 && d != 4)
        return 0;
    // For 2-bit pixels and x = 3, bit is 6: byte 0 is shifted right by 8 - 6 - 2 = 0 and masked
    // with 3, which leaves its lowest two bits.
    int bit = x * d;
    return (uint8_t)((row[bit >> 3] >> (8 - (bit & 7) - d)) & ((1 << d) - 1));
}

} // namespace

extern "C" {

int32_t WinterSysSetStandardCursor(int32_t number)
{
    // Numbers outside 0 to 25 fall back to the arrow, so the table is never read out of bounds.
    int16_t glyph = number >= 0 && number < 26 ? (int16_t)kGlyphs[number] : (int16_t)XC_arrow;
    Display *d;
    Window w;
    // Compares glyphs, not numbers: going from 3 to 10 changes nothing, as both are XC_arrow.
    // Without a window sStandard stays as it was, so a later call tries again.
    if (glyph == sStandard || !MainWindow(&d, &w))
        return 1;
    XCursor c = XCreateFontCursor(d, (unsigned)glyph);
    // The same order as in Install, but here sStandard takes the glyph instead of being cleared.
    XDefineCursor(d, w, c);
    XFlush(d);
    if (sCurrent)
        XFreeCursor(d, sCurrent);
    sCurrent = c;
    sStandard = glyph;
    return 1;
}

// Only the low 16 bits of number count: 65541 selects cursor 5.
int32_t SystemDependantSetStandardCursor(int32_t number) { return WinterSysSetStandardCursor((int16_t)number); }

int32_t WinterSysLoadXRender(void)
{
    if (!sRender) {
        // The plain name often exists only where development packages are installed, so numbered
        // names are tried after it. The first one that opens is kept for later calls.
        sRender = dlopen("libXrender.so", RTLD_NOW | RTLD_GLOBAL);
        for (int i = 1; i <= 9 && !sRender; i++) {
            char name[32];
            snprintf(name, sizeof name, "libXrender.so.%d", i);
            sRender = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
        }
        if (!sRender)
            return 0;
    }
    (void)dlsym(sRender, "XRenderFindVisualFormat");
    sFindStandardFormat = (FindStandardFormatProc)dlsym(sRender, "XRenderFindStandardFormat");
    sCreatePicture = (CreatePictureProc)dlsym(sRender, "XRenderCreatePicture");
    sCreateCursor = (CreateCursorProc)dlsym(sRender, "XRenderCreateCursor");
    sFreePicture = (FreePictureProc)dlsym(sRender, "XRenderFreePicture");
    // All four functions or none: closing the library and clearing the handle makes the next call
    // start over rather than return 1 with a null pointer.
    if (!sFindStandardFormat || !sCreatePicture || !sCreateCursor || !sFreePicture) {
        dlclose(sRender);
        sRender = nullptr;
        return 0;
    }
    return 1;
}

void WinterSysMarkXRenderBroken(void) { sRenderBroken = true; }

int32_t WinterSysSetColorCursor(WinterDrawArea *colorArea, WinterDrawArea *maskArea, int32_t hotX, int32_t hotY)
{
    Display *d;
    Window w;
    if (!colorArea || !maskArea || !MainWindow(&d, &w))
        return 1;
    XCursor cursor = 0;
    // The pixmap path is chosen before drawing, not after a failure. If ArgbCursor fails, this
    // call leaves the old cursor in place and the next call takes the pixmap path.
    if (WinterSysLoadXRender() && !sRenderBroken) {
        int width = colorArea->width * colorArea->scale, height = colorArea->height * colorArea->scale;
        // A tightly packed copy, because ArgbCursor changes its buffer and takes rows of exactly
        // width * 4 bytes, while the areas may have longer rows.
        uint8_t *bgra = (uint8_t *)malloc((size_t)width * height * 4);
        if (!bgra)
            return 1;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const uint8_t *c = (const uint8_t *)colorArea->pixels + y * colorArea->rowBytes + x * 4;
                uint8_t *o = bgra + ((size_t)y * width + x) * 4;
                o[0] = c[0];
                o[1] = c[1];
                o[2] = c[2];
                o[3] = ((const uint8_t *)maskArea->pixels)[y * maskArea->rowBytes + x];
            }
        cursor = ArgbCursor(d, w, bgra, width, height, hotX, hotY);
        free(bgra);
    } else {
        cursor = PixmapCursor(d, w, colorArea, maskArea, hotX, hotY);
    }
    // Defining cursor 0 would drop the window's own cursor, so a failure keeps the previous one.
    if (cursor)
        Install(d, w, cursor);
    return 1;
}

int32_t SystemDependantSetColorCursor(const CCrsr *cc)
{
    if (!cc || !cc->crsrMap || !*cc->crsrMap || !(*cc->crsrMap)->baseAddr)
        return 1;
    // The fraction is cut off before the limits apply: a total scale of 1.3 gives 20.8, hence 20.
    int n = (int)(TeloGetDefaultBackingScale() * TeloGetCursorScale() * kSourceSize);
    n = n < kMinCursor ? kMinCursor : n > kMaxCursor ? kMaxCursor : n;
    Ptr colourPixels = nullptr, maskPixels = nullptr;
    void *colourData[2] = {nullptr, nullptr}, *maskData[2] = {nullptr, nullptr};
    int32_t colourRow = 0, maskRow = 0;
    if (!TeloAlloueOffscreen(0, n, n, 1, 24, &colourPixels, colourData, &colourRow))
        return 1;
    if (!TeloAlloueOffscreen(255, n, n, 1, 8, &maskPixels, maskData, &maskRow)) {
        // The colour area already exists at this point and would leak without this.
        WinterDisposeDrawArea((WinterDrawArea *)colourData[0]);
        return 1;
    }
    WinterDrawArea *colour = (WinterDrawArea *)colourData[0], *mask = (WinterDrawArea *)maskData[0];

    const PixMap *pm = *cc->crsrMap;
    // Pixel value to colour-table entry.
    int16_t entryOf[256];
    // -1 marks pixel values without a table entry; sample draws those black.
    for (int i = 0; i < 256; i++)
        entryOf[i] = -1;
    const ColorTable *table = pm->pmTable ? (const ColorTable *)*pm->pmTable : nullptr;
    int entries = table ? table->ctSize : 0;
    // Pixels are matched by an entry's value field, not by its position: if entry 2 has value 15,
    // pixels of 15 use entry 2. When two entries share a value, the later one wins.
    for (int i = 0; i < entries; i++)
        entryOf[table->ctTable[i].value & 0xFF] = (int16_t)i;
    // Reads one source pixel as red, green, blue and coverage. Points outside the square or the
    // mask are white with coverage 0, so blending lightens the colour at the edges. The range
    // tests come first because they guard both the mask read and the shift. Mask rows are two
    // bytes, leftmost pixel in the highest bit.
    auto sample = [&](int x, int y, float rgba[4]) {
        bool masked = x >= 0 && x < kSourceSize && y >= 0 && y < kSourceSize &&
                      (((cc->crsrMask[2 * y] << 8) | cc->crsrMask[2 * y + 1]) & (0x8000 >> x));
        if (!masked) {
            rgba[0] = rgba[1] = rgba[2] = 255;
            rgba[3] = 0;
            return;
        }
        int e = entryOf[PixelValue(pm, x, y)];
        const RGBColor c = e >= 0 ? table->ctTable[e].rgb : RGBColor{0, 0, 0};
        rgba[0] = (float)(c.red >> 8);
        rgba[1] = (float)(c.green >> 8);
        rgba[2] = (float)(c.blue >> 8);
        rgba[3] = 255;
    };
    // k is the source step for one output pixel and o shifts the sampling start. With n = 24 and a
    // cursor scale of 1, k is 0.667 and o is 0, so x = 5 samples at 3.33: source pixel 3 and a
    // third of the way to pixel 4.
    float k = (float)kSourceSize / (float)n, o = (float)((TeloGetCursorScale() - 1) / 2);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            float u = x * k + o, v = y * k + o;
            int x0 = (int)u, y0 = (int)v;
            float fx = u - x0, fy = v - y0;
            float s[4][4];
            sample(x0, y0, s[0]);
            sample(x0 + 1, y0, s[1]);
            sample(x0, y0 + 1, s[2]);
            sample(x0 + 1, y0 + 1, s[3]);
            // Bilinear weights, which add up to 1. For fx = 0.33 and fy = 0 they are 0.67, 0.33, 0
            // and 0.
            float wts[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            // The last channel gathers coverage. The mask is opaque only from 129 upwards, so a
            // pixel exactly half covered, at 127, stays transparent and edges are hard.
            float mix[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; i++)
                for (int c = 0; c < 4; c++)
                    mix[c] += s[i][c] * wts[i];
            uint8_t *out = (uint8_t *)colour->pixels + y * colour->rowBytes + x * 4;
            for (int c = 0; c < 3; c++) {
                int value = (int)mix[c];
                out[2 - c] = (uint8_t)(value > 255 ? 255 : value < 0 ? 0 : value); // blue, green, red
            }
            ((uint8_t *)mask->pixels)[y * mask->rowBytes + x] = (int)mix[3] >= 129 ? 255 : 0;
        }
    // The hot spot grows with the picture, rounded down: h = 7 at n = 24 gives 168 / 16 = 10.
    WinterSysSetColorCursor(colour, mask, n * cc->crsrHotSpot.h / kSourceSize, n * cc->crsrHotSpot.v / kSourceSize);
    // Both areas can go now, since WinterSysSetColorCursor has copied what it needs from them on
    // either path.
    WinterDisposeDrawArea(colour);
    WinterDisposeDrawArea(mask);
    return 1;
}

int32_t WinterSysSetOffscreenCursor(GrafPort *offscreen, int32_t hotX, int32_t hotY)
{
    Display *d;
    Window w;
    // There is no two-colour fallback here. Once X Render is missing or marked broken, the result
    // is 0 without the offscreen being read.
    if (!offscreen || !WinterSysLoadXRender() || sRenderBroken || !MainWindow(&d, &w))
        return 0;
    Rect physical = {0, 0, 0, 0};
    uint8_t *pixels = nullptr, *opacity = nullptr;
    uint32_t rowBytes = 0, opacityRowBytes = 0;
    uint16_t step = 0, opacityStep = 0;
    OffscreenGetInfo(offscreen, nullptr, &pixels, &rowBytes, &step, &opacity, &opacityRowBytes, &opacityStep,
                     &physical);
    int width = physical.right - physical.left, height = physical.bottom - physical.top;
    // An empty size must stop here, because X refuses a pixmap of zero width or height.
    if (!pixels || width <= 0 || height <= 0)
        return 0;
    uint8_t *bgra = (uint8_t *)malloc((size_t)width * height * 4);
    if (!bgra)
        return 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Pixels lie step bytes apart, so the source may be wider than the three bytes read;
            // only those colour bytes are taken.
            const uint8_t *c = pixels + (size_t)y * rowBytes + (size_t)x * step;
            uint8_t *o = bgra + ((size_t)y * width + x) * 4;
            o[0] = c[0];
            o[1] = c[1];
            o[2] = c[2];
            // Without an opacity plane every pixel is fully opaque.
            o[3] = opacity ? opacity[(size_t)y * opacityRowBytes + (size_t)x * opacityStep] : 255;
        }
    XCursor cursor = ArgbCursor(d, w, bgra, width, height, hotX, hotY);
    free(bgra);
    // A failure has also set sRenderBroken, so later calls return 0 at the first test.
    if (!cursor)
        return 0;
    Install(d, w, cursor);
    return 1;
}

int32_t SystemDependantSetOffscreenCursor(GrafPort *offscreen, Point hotSpot)
{
    return WinterSysSetOffscreenCursor(offscreen, hotSpot.h, hotSpot.v);
}

int32_t SystemDependantSetMonochromeCursor(const void *, const void *, int16_t, int16_t) { return 1; }

int16_t SystemDependantGetClosestCursor(int16_t id) { return id; }

void SystemDependantGetMousePos(Point *out) { WinterSysGetMousePos(out); }

void SystemDependantInitCursor(void) {}
void SystemDependantHideCursor(void) {}
void SystemDependantShowCursor(void) {}
void SystemDependantExitCursor(void) {}

} // extern "C"
