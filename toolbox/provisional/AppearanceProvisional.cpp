// A plain look standing in for the parts of the vector and skinned looks
// not written yet. Every routine is weak; the skinned names forward to the
// vector ones so that one drawing serves either choice of look.
#include "AppearanceProvisional.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ColorManager.h"
#include "Controls.h"
#include "ControlsProvisional.h"
#include "Diagnostics.h"
#include "DirtyRects.h"
#include "Offscreen.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "Shapes.h"
#include "TextState.h"
#include "UTFText.h"
#include "UTFTextProvisional.h"
#include "VectButtons.h"
#include "VectFrame.h"
#include "SkinFrames.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"

#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL OSStatus TeloGetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t, const void *,
                                              uint32_t attributes, uint16_t code, RgnHandle region)
{
    if (!content || !region)
        return -50;
    Rect r = *content;
    if (code == 32) {
        Rect m;
        TeloGetBoxMargins(windowType, (attributes & kWindowAttrGrowBox) != 0, &m);
        r.top = (int16_t)(r.top - m.top);
        r.left = (int16_t)(r.left - m.left);
        r.bottom = (int16_t)(r.bottom + m.bottom);
        r.right = (int16_t)(r.right + m.right);
    } else if (code != 33) {
        SetEmptyRgn(region);
        return 0;
    }
    RectRgn(region, &r);
    return 0;
}

namespace {

const int16_t kLeastTitleBar = 8, kTitleInset = 8;
const uint16_t kTitleBarGreyActive = 0xE8E8, kTitleBarGreyInactive = 0xF4F4, kTitleGreyInactive = 0x8080,
               kFrameGrey = 0x9D9D;

OSStatus NotImplemented(const char *name)
{
    TeloErreur("%s : non implemente", name);
    return noErr;
}

} // namespace

// A least frame in the port's frame: a light title strip over the top
// margin with the title drawn by the title procedure (down the left side
// for side utility windows, without text), and a one-pixel outline around
// the whole structure.
PROVISIONAL OSStatus TeloDrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *,
                                              uint32_t attributes, WindowTitleDrawingProcPtr titleProc,
                                              uintptr_t titleData, const char *)
{
    GrafPort *port = qd.thePort;
    if (!content || !port)
        return paramErr;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    const uint8_t previous = TeloSetSystemDrawFlag(port, 1);
    Rect m;
    TeloGetBoxMargins(windowType, (attributes & kWindowAttrGrowBox) != 0, &m);
    Rect frame = *content;
    if (!previous) {
        frame.right = (int16_t)(frame.right + m.left + m.right);
        frame.bottom = (int16_t)(frame.bottom + m.top + m.bottom);
    }
    const int16_t bar = port->frameMargins.top;
    if (bar > kLeastTitleBar) {
        Rect strip = {frame.top, frame.left, (int16_t)(frame.top + bar), frame.right};
        const uint16_t grey = state == kThemeStateActive ? kTitleBarGreyActive : kTitleBarGreyInactive;
        SetRGBForeGray(grey);
        PaintRect(&strip);
        SetRGBForeGray(kFrameGrey);
        _MoveTo(strip.left, (int16_t)(strip.bottom - 1));
        _LineTo((int16_t)(strip.right - 1), (int16_t)(strip.bottom - 1));
        if (titleProc) {
            UseThemeFont(kThemeWindowTitleFont, 0);
            if (state != kThemeStateActive)
                SetRGBForeGray(kTitleGreyInactive);
            else
                ForeColor(kTeloBlackColor);
            Rect title = strip;
            InsetRect(&title, kTitleInset, 0);
            title.bottom = (int16_t)(title.bottom - 1);
            titleProc(&title, state, windowType, titleData);
            ForeColor(kTeloBlackColor);
        }
    }
    const int16_t side = port->frameMargins.left;
    if (side > kLeastTitleBar) {
        // The title strip of a side utility window runs down its left.
        Rect strip = {frame.top, frame.left, frame.bottom, (int16_t)(frame.left + side)};
        SetRGBForeGray(state == kThemeStateActive ? kTitleBarGreyActive : kTitleBarGreyInactive);
        PaintRect(&strip);
        SetRGBForeGray(kFrameGrey);
        _MoveTo((int16_t)(strip.right - 1), strip.top);
        _LineTo((int16_t)(strip.right - 1), (int16_t)(strip.bottom - 1));
    }
    PenNormal();
    SetRGBForeGray(kFrameGrey);
    _FrameRect(&frame);
    TeloAddDirtyRect(frame.left, frame.top, frame.right, frame.bottom);
    TeloSetSystemDrawFlag(port, previous);
    if (saved)
        SetThemeDrawingState(saved, true);
    return noErr;
}

// The skinned look draws no title-bar widget yet.
PROVISIONAL OSStatus TeloDrawThemeTitleBarWidget(uint16_t, const Rect *, uint32_t, const void *, uint32_t, uint16_t)
{
    return noErr;
}

// The title-bar boxes of the least look: 12-pixel squares centred in the
// bar, 6 pixels from its ends (the close box first, the zoom box at the
// far end, the collapse box beside it); the grow box the content's
// 15-pixel bottom-right corner. A bar down the left side has its boxes
// from the top. Border pixels hit nothing.
namespace {
const int16_t kTitleBoxSize = 12, kBoxInset = 6, kBoxStep = 18, kGrowBoxSize = 15, kBorder = 1;

bool InBox(int32_t along, int32_t across, int32_t start, int32_t barHeight)
{
    const int32_t top = -barHeight + (barHeight - kTitleBoxSize) / 2;
    return along >= start && along < start + kTitleBoxSize && across >= top && across < top + kTitleBoxSize;
}

Boolean Answer(uint16_t *code, uint16_t value)
{
    if (code)
        *code = value;
    return true;
}
} // namespace

PROVISIONAL Boolean TeloGetThemeWindowRegionHit(uint16_t windowType, const Rect *content, uint32_t, const void *,
                                                uint32_t attributes, Point pt, uint16_t *code)
{
    if (code)
        *code = 0;
    if (!content)
        return false;
    const int32_t h = pt.h - content->left, v = pt.v - content->top;
    const int32_t width = content->right - content->left, height = content->bottom - content->top;
    Rect m;
    TeloGetBoxMargins(windowType, (attributes & kWindowAttrGrowBox) != 0, &m);
    if (h >= 0 && h < width && v >= 0 && v < height) {
        if ((attributes & 0x01) && h >= width - kGrowBoxSize && v >= height - kGrowBoxSize)
            return Answer(code, 6);
        return Answer(code, 33);
    }
    if (m.left > kBorder && h < 0 && h >= -m.left && v >= 0 && v < height) {
        if ((attributes & 0x20) && InBox(v, h, kBoxInset, m.left))
            return Answer(code, 2);
        if ((attributes & 0x18) && InBox(v, h, height - kBoxInset - kTitleBoxSize, m.left))
            return Answer(code, 3);
        return Answer(code, 5);
    }
    if (m.top <= kBorder || v >= 0 || v < -m.top || h < 0 || h >= width)
        return false;
    if (TeloThemeDrawByHand()) {
        // The vector look's round widgets, where it draws them.
        static const uint16_t kWidgetCodes[] = {2, 3, 7};
        RgnHandle widget = NewRgn();
        for (uint16_t c : kWidgetCodes) {
            if (!widget)
                break;
            TeloMacGetThemeWindowRegion(windowType, content, 0, nullptr, attributes, c, widget);
            if (PtInRgn(pt, widget)) {
                DisposeRgn(widget);
                return Answer(code, c);
            }
        }
        if (widget)
            DisposeRgn(widget);
        return Answer(code, 5);
    }
    if ((attributes & 0x20) && InBox(h, v, kBoxInset, m.top))
        return Answer(code, 2);
    if ((attributes & 0x18) && InBox(h, v, width - kBoxInset - kTitleBoxSize, m.top))
        return Answer(code, 3);
    if ((attributes & 0x40) && InBox(h, v, width - kBoxInset - kTitleBoxSize - kBoxStep, m.top))
        return Answer(code, 7);
    return Answer(code, 5);
}

PROVISIONAL OSStatus TeloIterateThemes(ThemeIteratorProcPtr, void *) { return NotImplemented("TeloIterateThemes"); }

} // extern "C"
