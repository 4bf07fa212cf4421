// The platform text layer over the font system and the FreeType layer.
#include "WinterSysText.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "BackingScale.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "DirtyRects.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PixelBlocks.h"
#include "PortText.h"
#include "Regions.h"
#include "Resources.h"
#include "Shapes.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "TextConversion.h"
#include "WinterSysDrawArea.h"
#include "WinterSysFontDialog.h"
#include "WinterSysFonts.h"
#include "WinterSysFreeType.h"
#include "WinterSysMDI.h"

namespace {

// Measures and draws text runs at the pen of the current port, and serves the font queries around
// that. One-byte text first goes through Native, which yields a UTF-16 run and says who owns it;
// the run is then measured or passed to DrawAtPen, and FreeNative releases it. DrawAtPen writes
// straight into the port's pixels when the clip allows, goes through DrawClipped otherwise, and
// then advances the pen. These steps share qd.thePort and the port's clipText flag, which
// SystemDependantSetRgnClip and SystemDependantPreserveClip switch.
const double kDegrees = 0.017453292222222222;
// 0 until SystemDependantGetFontList sets it to 1.
uint8_t gTranscodeVal;

// The run in the form the FreeType layer takes: UTF-16 (*utf16 true) or
// UTF-8. Null when nothing is to be measured or drawn; *owned when the
// caller frees it with DisposeEncodedStr. A short run of a font without
// transcoding is widened into `local` (room for `room` units) when given,
// as GenericTextToUnicode would, without a block of its own.
const void *Native(const void *text, int32_t count, Boolean utf16In, int32_t *n, Boolean *utf16, bool *owned,
                   UniChar *local = nullptr, int32_t room = 0)
{
    *owned = false;
    *n = 0;
    *utf16 = 1;
    GrafPort *port = qd.thePort;
    if (!text || count <= 0 || !port)
        return nullptr;
    // UTF-16 input is passed through uncopied, so the result is the caller's own buffer and *owned
    // stays false.
    if (utf16In) {
        *n = count;
        return text;
    }
    UniChar *units = nullptr;
    // The converter sets *n itself, because the count can shrink: a two-byte Shift-JIS character
    // becomes one unit.
    if (TeloGetFontTranscoding(port->txFont)) {
        units = TeloGetLangue() == kTeloLanguageJapanese ? ShiftJisTextToUnicode((const char *)text, 0, count, n)
                                                         : MacRomanTextToUnicode((const char *)text, 0, count, n);
    } else {
        TeloFontRec *rec = TeloGetFontStructFromID(port->txFont);
        if (!rec)
            return nullptr;
        // Must come before musicCharset is read below. The test marks the record, so it runs once
        // per font.
        if (!rec->musicCharsetTested)
            WinterTesteMusicCharset(rec);
        // Music fonts have their glyphs at 0xF000 to 0xF0FF, so byte 0x41 becomes 0xF041 there and
        // 0x0041 in other fonts. The uint8_t cast in the loop matters: where char is signed, byte
        // 0xE9 would otherwise widen to 0xFFE9.
        const int32_t high = rec->musicCharset ? 0xF000 : 0;
        if (local && count <= room) {
            for (int32_t i = 0; i < count; i++)
                local[i] = (UniChar)((uint8_t)((const char *)text)[i] | high);
            *n = count;
            // The run now lies in the caller's array, which must outlive its use and must not be
            // freed.
            return local;
        }
        units = GenericTextToUnicode((const char *)text, 0, count, n, high);
    }
    *owned = units != nullptr;
    return units;
}

// Casting const away is correct just for blocks Native allocated; with owned false, run may be the
// caller's text, its local array or null.
void FreeNative(const void *run, bool owned)
{
    if (owned)
        DisposeEncodedStr((void *)run);
}

bool ClipText(GrafPort *port) { return WinterPortFonts(port)->clipText != 0; }

// Draws into the pixels of R (points of the port's pixel map) through a
// temporary image copied back by CopyBits under the port's clip.
void DrawClipped(GrafPort *port, const Rect &r, int32_t s, float ox, float oy, const void *run, int32_t n,
                 Boolean utf16)
{
    WinterDrawArea *portArea = (WinterDrawArea *)port->drawArea[0];
    // The size is in points and the scale goes in separately, so the image has the port's pixel
    // density.
    GrafPort *off = TeloCreatePortOffscreenScaled((int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top), 32,
                                                  (int16_t)s);
    // Without an image the text is not drawn, but DrawAtPen still marks the area dirty and
    // advances the pen.
    if (!off || !off->drawArea[0]) {
        if (off)
            TeloClosePortOffscreen(off);
        return;
    }
    // The port's present pixels go in first, so that copying the whole rectangle back changes
    // nothing but the text.
    WinterCopyDrawArea(portArea, r.left, r.top, r.right - r.left, r.bottom - r.top, (WinterDrawArea *)off->drawArea[0],
                       0, 0, kWinterOpaque);
    WinterSysDrawText((WinterDrawArea *)off->drawArea[0], ox, oy, run, n, utf16);
    _SetPort(port);
    Rect dst = r;
    // Turns pixel-map points back into port coordinates, the reverse of the offsets in DrawAtPen.
    // With a left margin of 4 and bounds.left at 100, pixel-map position 10 becomes 10 - 4 + 100 =
    // 106.
    if (!port->systemDrawFlag)
        _OffsetRect(&dst, (int16_t)-port->frameMargins.left, (int16_t)-port->frameMargins.top);
    _OffsetRect(&dst, port->portBits.bounds.left, port->portBits.bounds.top);
    TeloPenAndColorState state;
    // CopyBits colours its result by the foreground and background colours; black on white leaves
    // the pixels as they are. The port's own pen and colours are put back after the copy.
    TeloGetPenAndColorState(&state);
    FPenNormal(false);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    Handle picSave = port->picSave;
    port->picSave = nullptr;
    CopyBits(&off->portBits, &port->portBits, &off->portRect, &dst, srcCopy, nullptr);
    port->picSave = picSave;
    TeloSetPenAndColorState(&state);
    TeloClosePortOffscreen(off);
}

// Computes the box the text covers, limits it to the port, draws, and marks the box dirty. The pen
// moves on even when nothing is drawn, whether because it is hidden, a picture is open or the box
// falls outside, so the following text keeps its place.
void DrawAtPen(const void *run, int32_t n, Boolean utf16)
{
    GrafPort *port = qd.thePort;
    float angle = TeloGetFontAngle();
    FRect b = {0, 0, 0, 0};
    float w = WinterSysGetTextBound(port, run, n, utf16, &b);
    double a = angle * kDegrees;
    if (port->pnVis >= 0 && !port->picSave && w > 0 && b.left < b.right && b.top < b.bottom) {
        // For slanted text the four corners are turned about the pen and the box is taken around
        // them. The y values are negated because they grow downwards while angles run
        // anticlockwise: at 90 degrees the corner (10, 0) lands at (0, -10), above the pen.
        if (angle != 0) {
            const float xs[4] = {b.left, b.right, b.right, b.left}, ys[4] = {b.top, b.top, b.bottom, b.bottom};
            double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, bo = -HUGE_VAL;
            for (int i = 0; i < 4; i++) {
                double rad = sqrt((double)xs[i] * xs[i] + (double)ys[i] * ys[i]);
                double th = atan2(-ys[i], xs[i]) + a;
                double x = (int32_t)(rad * cos(th)), y = (int32_t)(-rad * sin(th));
                l = fmin(l, x), t = fmin(t, y), r = fmax(r, x), bo = fmax(bo, y);
            }
            // The corners were truncated towards zero, losing up to a point; the extra point on
            // each side makes up for it, as 7.9 became 7 and is now 8.
            b = {(float)l - 1, (float)t - 1, (float)r + 1, (float)bo + 1};
        }
        // Moves from port coordinates to points of the pixel map. The frame margins are added
        // unless systemDrawFlag is set.
        float dx = port->fPnLocH - port->portBits.bounds.left, dy = port->fPnLocV - port->portBits.bounds.top;
        if (!port->systemDrawFlag) {
            dx += port->frameMargins.left;
            dy += port->frameMargins.top;
        }
        // Rounds outwards so that partly covered points are included: left 20.2 gives 20 and right
        // 32.9 gives 33. The order is top, left, bottom, right, unlike FRect.
        Rect r = {(int16_t)floorf(b.top + dy), (int16_t)floorf(b.left + dx), (int16_t)ceilf(b.bottom + dy),
                  (int16_t)ceilf(b.right + dx)};
        // The limits below are needed for memory as well as looks, since r is used to address the
        // pixels directly.
        int16_t pw = TeloGetPortPhysicalWidth(port), ph = TeloGetPortPhysicalHeight(port);
        if (r.left < 0)
            r.left = 0;
        if (r.top < 0)
            r.top = 0;
        if (r.right > pw)
            r.right = pw;
        if (r.bottom > ph)
            r.bottom = ph;
        WinterDrawArea *area = (WinterDrawArea *)port->drawArea[0];
        if (r.left < r.right && r.top < r.bottom && area) {
            TeloRecalculeRgnClip();
            // The pen position relative to the corner of r. It is negative when the box was cut at
            // the left or top: a pen at -5 with r.left 0 gives -5.
            float ox = port->fPnLocH - port->portBits.bounds.left + (port->systemDrawFlag ? 0 : port->frameMargins.left) - r.left;
            float oy = port->fPnLocV - port->portBits.bounds.top + (port->systemDrawFlag ? 0 : port->frameMargins.top) - r.top;
            Rect inClip = r;
            if (!port->systemDrawFlag)
                _OffsetRect(&inClip, (int16_t)-port->frameMargins.left, (int16_t)-port->frameMargins.top);
            // Direct drawing applies no clip region, so it is allowed when the port does not clip
            // its text or when the box lies wholly inside the region. A null region counts as not
            // inside.
            if (!ClipText(port) || (TeloRgnClip && EntireRectInRgn(&inClip, TeloRgnClip))) {
                int32_t s = area->scale > 0 ? area->scale : 1;
                // A window onto the same pixels, starting at the corner of r and keeping the full
                // row length. With r.top 10, r.left 5, scale 2, 800 bytes a row and 4 a pixel, it
                // starts 10 * 2 * 800 + 5 * 2 * 4 = 16040 bytes in.
                WinterDrawArea view = *area;
                view.pixels = area->pixels + (ptrdiff_t)r.top * s * area->rowBytes +
                              (ptrdiff_t)r.left * s * area->bytesPerPixel;
                view.width = r.right - r.left;
                view.height = r.bottom - r.top;
                // The pixels still belong to area, so the view must not count as their owner.
                view.ownsPixels = 0;
                WinterSysDrawText(&view, ox, oy, run, n, utf16);
            } else {
                DrawClipped(port, r, TeloGetPortBackingScale(port), ox, oy, run, n, utf16);
            }
            TeloAddDirtyRect(r.left, r.top, r.right, r.bottom);
        }
    }
    // The pen follows the baseline: a width of 50 at 90 degrees leaves h alone and lowers v by 50.
    if (angle == 0) {
        port->fPnLocH += w;
    } else {
        port->fPnLocH += (float)(w * cos(a));
        port->fPnLocV -= (float)(w * sin(a));
    }
    // The whole-number pen is derived from the fractional one, so rounding does not add up: three
    // runs of 10.4 from 0 end at 31, where adding rounded widths would give 30.
    port->pnLoc.h = (int16_t)lround(port->fPnLocH);
    port->pnLoc.v = (int16_t)lround(port->fPnLocV);
}

} // namespace

extern "C" {

void SystemDependantGetFontList(void)
{
    gTranscodeVal = 1;
    WinterSysBrowseAndAddFont(nullptr);
    WinterSysAddDefaultFonts();
    // Runs after both calls that add fonts.
    TeloUpdateSystemFontIDLut();
}

uint8_t WinterTextGetCurTranscodeVal(void) { return gTranscodeVal; }

Boolean SystemDependantGetBestLocalizedFont(int16_t language, char *nameOut)
{
    return WinterSysGetBestLocalizedFont(language, nameOut);
}

Boolean SystemDependantGetFontFileName(const char *name, float, int16_t style, char *pathOut)
{
    return WinterSysGetFontFileName(name, style, pathOut);
}

// Registers the font under its file name up to the last dot, so "Score.Bold.ttf" becomes
// "Score.Bold". The folder must end in "/", because the two parts are joined as they stand.
// Missing arguments and a failed installation both give paramErr.
OSErr SystemDependantInstalleFonteLocale(const char *fileName, int32_t, const char *folder, Boolean)
{
    if (!fileName || !folder)
        return paramErr;
    char name[256], path[4096];
    snprintf(name, sizeof name, "%s", fileName);
    char *dot = strrchr(name, '.');
    if (dot)
        *dot = 0;
    snprintf(path, sizeof path, "%s%s", folder, fileName);
    return WinterSysInstallLocalFont(name, path) ? noErr : paramErr;
}

// Starts the dialog from the caller's values, or from the port's where a pointer is null. A null
// pointer also closes the matching panel to changes. When the dialog returns false, none of the
// outputs has been written.
Boolean WinterSysSelectFont(char *name, int16_t *size, int16_t *style, Boolean styleEditable, int16_t x, int16_t y,
                            float *pointSize)
{
    GrafPort *port = qd.thePort;
    WinterFontChoice choice = {};
    choice.font = (int16_t)(name ? TeloGetFontIDFromName(name) : port ? port->txFont : 0);
    choice.face = (uint8_t)(style ? *style : port ? port->txFace : 0);
    choice.size = size ? *size : port ? (int16_t)port->txSize : 0;
    if (port)
        choice.colour = port->rgbFgColor;
    int16_t panels = (name ? kWinterFontPanelFamily : 0) | (styleEditable && style ? kWinterFontPanelStyle : 0) |
                     (size ? kWinterFontPanelSize : 0);
    if (!WinterSysGetFont(100 << 16 | 100, "Font", x, y, &choice, panels))
        return 0;
    // A size the caller gave comes back in its own unit; only the port's
    // size, in pixels, is turned into points.
    uint16_t dpi = 0;
    SystemDependantGetScreenDpi(nullptr, &dpi);
    // The factor is 1/72, points per inch: 16 pixels at 96 dpi are 16 / 1.333 = 12 points. A dpi
    // of 0 leaves the size unconverted and avoids the division.
    double points = size || !dpi ? choice.size : choice.size / (dpi * 0.013888888888888888);
    if (name) {
        Str255 chosen = {};
        // The name comes back as a Pascal string with its length in the first byte, so name needs
        // room for up to 255 characters and the terminator.
        GetFontName(choice.font, chosen);
        memcpy(name, chosen + 1, chosen[0]);
        name[chosen[0]] = 0;
    }
    if (size)
        *size = (int16_t)floor(points + 0.5);
    if (styleEditable && style)
        *style = choice.face;
    if (pointSize)
        *pointSize = (float)points;
    return 1;
}

Boolean SystemDependantSelectFont(char *name, int16_t *size, int16_t *style, Boolean styleEditable, int16_t x,
                                  int16_t y, float *pointSize)
{
    return WinterSysSelectFont(name, size, style, styleEditable, x, y, pointSize);
}

void SystemDependantForceFixeFonte(GrafPort *port)
{
    if (port)
        WinterPortFonts(port)->size = -1.0f;
}

Boolean SystemDependantCanAntialiasFonts(void) { return 1; }

// Runs of up to 64 one-byte characters can be widened on the stack without an allocation. Null
// text, an empty count or no current port give 0.
float SystemDependantTextWidth(const void *text, int32_t count, Boolean utf16)
{
    int32_t n;
    Boolean u16;
    bool owned;
    UniChar local[64];
    const void *run = Native(text, count, utf16, &n, &u16, &owned, local, 64);
    float w = run ? WinterSysGetTextWidth(run, n, u16) : 0;
    FreeNative(run, owned);
    return w;
}

// The box comes from the font's ascent and descent, not from the glyphs drawn. A width of 80 with
// ascent 11 and descent 3 gives top -11, bottom 3, left 0 and right 80, relative to the pen.
float SystemDependantTextBound(const void *text, int32_t count, Boolean utf16, FRect *bounds)
{
    float w = SystemDependantTextWidth(text, count, utf16);
    FRect b = {0, 0, w, 0};
    GrafPort *port = qd.thePort;
    if (port) {
        TeloFontInfo info;
        TeloGetFontInfo(port->txFont, &info, port->txSize);
        b.top = -info.ascent;
        b.bottom = info.descent;
    }
    if (bounds)
        *bounds = b;
    return b.right - b.left;
}

void SystemDependantDrawText(const void *text, int32_t count, Boolean utf16)
{
    if (!qd.thePort || count <= 0)
        return;
    int32_t n;
    Boolean u16;
    bool owned;
    UniChar local[64];
    const void *run = Native(text, count, utf16, &n, &u16, &owned, local, 64);
    if (run)
        DrawAtPen(run, n, u16);
    FreeNative(run, owned);
}

// For text already in the form the FreeType layer takes; it skips Native, so one-byte text in a
// font's own encoding must not come here.
void WinterSysDrawTextAtPen(const void *text, int32_t count, Boolean utf16)
{
    if (qd.thePort && text && count > 0)
        DrawAtPen(text, count, utf16);
}

void SystemDependantPreserveClip(GrafPort *port)
{
    if (port)
        WinterPortFonts(port)->clipText = 0;
}

// The region argument is ignored; this merely makes DrawAtPen test the text against TeloRgnClip.
// The setting lasts until SystemDependantPreserveClip, as SystemDependantRestaureClip does
// nothing.
void SystemDependantSetRgnClip(GrafPort *port, void *)
{
    if (port)
        WinterPortFonts(port)->clipText = 1;
}

void *SystemDependantConvertRgn(RgnHandle) { return nullptr; }
void SystemDependantFreeRgn(void *) {}
void SystemDependantRestaureClip(GrafPort *) {}

// Returns the extra width the style needs and stores the extra height in *extra, which may be
// null.
int16_t WinterGetExtraSizeForTextStyle(int16_t *extra)
{
    GrafPort *port = qd.thePort;
    int32_t h = 0, v = 0;
    if (port) {
        int32_t s = (int32_t)port->txSize;
        if (s == 0)
            s = 12;
        // A sixteenth of the size, rounded to nearest and at least 1: size 12 gives 1, 24 gives 2,
        // 40 gives 3. At 24, shadow with extend gives a width of 4 and a height of 2; shadow with
        // condense cancels to a width of 0.
        int32_t k = (s + 8) / 16;
        if (k == 0)
            k = 1;
        if (port->txFace & kTeloStyleShadow) {
            h += k;
            v = k;
        }
        if (port->txFace & kTeloStyleCondense)
            h -= k;
        if (port->txFace & kTeloStyleExtend)
            h += k;
        uint16_t hDen, vDen, hNum, vNum;
        TeloGetFontScale(&hDen, &vDen, &hNum, &vNum);
        // Whole-number scaling, multiplied first to keep precision: 3 at 3/2 gives 4. A zero
        // denominator leaves its value unscaled.
        if (hNum != 0) {
            h = hDen ? h * hNum / hDen : h;
            v = vDen ? v * vNum / vDen : v;
        }
        if (TeloIsRL())
            h = 0;
    }
    if (extra)
        *extra = (int16_t)v;
    return (int16_t)h;
}

// Decides by measurement whether a font has glyphs of its own at 0xF000 to 0xF0FF: a change of
// width between neighbours there sets musicCharset, while equal widths throughout leave it alone.
void WinterTesteMusicCharset(TeloFontRec *record)
{
    GrafPort *port = qd.thePort;
    if (!record || record->musicCharsetTested)
        return;
    record->musicCharsetTested = 1;
    if (!port)
        return;
    float saved = (float)(int32_t)port->txSize;
    uint16_t font = port->txFont;
    port->txFont = record->id;
    // A large size keeps small differences visible after truncation: widths of 6.2 and 6.4 at size
    // 12 both read as 6, but at size 100 they are about 51 and 53.
    port->txSize = 100;
    int32_t previous = 0;
    for (UniChar c = 0xF000; c <= 0xF0FF; c++) {
        int32_t w = (int32_t)WinterSysGetTextWidth(&c, 1, 1);
        // The first character has no neighbour to compare with, and a step up from zero width does
        // not count.
        if (c != 0xF000 && w != previous && previous != 0) {
            record->musicCharset = 1;
            break;
        }
        previous = w;
    }
    port->txSize = saved;
    port->txFont = font;
}

// Answers 0 without writing its outputs, so the caller must not read them.
Boolean SystemDependantGetSystemFont(int16_t, int16_t *, int16_t *) { return 0; }
Boolean SystemDependantGetFontInfo(void) { return 0; }
void WindowsFixeFonte(void) {}
void WindowsTextOut(void) {}
void SystemDependantPrintText(void) {}

} // extern "C"
