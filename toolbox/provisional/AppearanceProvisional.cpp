// A plain look standing in for both the vector and the skinned looks until
// they are written. Every routine is weak; the skinned names forward to the
// vector ones so that one drawing serves either choice of look.
//
// Geometry: scroll-bar arrows are square boxes of 16 pixels (11 for the
// small kind) at both ends; the thumb is 16 pixels long (12 on sliders), or
// proportional to the view size on scroll bars, and never under 16.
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

namespace {

const int16_t kArrowSize = 16;
const int16_t kSmallArrowSize = 11;
const int16_t kThumbLength = 16;
const int16_t kSliderThumbLength = 12;
const int16_t kSliderBand = 16;
const uint16_t kInactiveGrey = 0xB0B0;

void Fore(uint16_t grey) { SetRGBForeColor(grey, grey, grey); }

bool Horizontal(const ThemeTrackDrawInfo *info) { return (info->attributes & kThemeTrackHorizontal) != 0; }
bool IsScrollBar(const ThemeTrackDrawInfo *info)
{
    return info->kind == kThemeScrollBar || info->kind == kThemeSmallScrollBar;
}

// Where a track's thumb lies along its axis.
struct TrackGeometry {
    int32_t start;  // first pixel of the track along the axis
    int32_t length; // pixels along the axis
    int32_t thumb;  // thumb length
    int32_t travel; // pixels the thumb can move
    int64_t range;  // maximum - minimum, 0 when nothing moves
    bool reversed;  // the value grows towards the track's start
};

TrackGeometry Geometry(const ThemeTrackDrawInfo *info)
{
    TrackGeometry g;
    bool h = Horizontal(info);
    g.start = h ? info->bounds.left : info->bounds.top;
    g.length = h ? info->bounds.right - info->bounds.left : info->bounds.bottom - info->bounds.top;
    if (g.length < 0)
        g.length = 0;
    g.range = (int64_t)info->max - info->min;
    if (g.range < 0)
        g.range = 0;
    g.thumb = IsScrollBar(info) ? kThumbLength : kSliderThumbLength;
    if (IsScrollBar(info) && info->trackInfo.scrollbar.viewsize > 0 && g.range > 0) {
        int64_t view = info->trackInfo.scrollbar.viewsize;
        int64_t proportional = (int64_t)g.length * view / (g.range + view);
        if (proportional > g.thumb)
            g.thumb = (int32_t)proportional;
    }
    if (g.thumb > g.length)
        g.thumb = g.length;
    g.travel = g.length - g.thumb;
    // The value grows along the coordinates unless the track says otherwise.
    g.reversed = (info->attributes & kThemeTrackRightToLeft) != 0;
    return g;
}

// The thumb's offset from the track's start in 16.16 pixels.
int64_t ThumbFixed(const ThemeTrackDrawInfo *info, const TrackGeometry &g)
{
    if (g.range <= 0)
        return 0;
    int64_t v = (int64_t)info->value - info->min;
    if (v < 0)
        v = 0;
    if (v > g.range)
        v = g.range;
    int64_t along = v * g.travel * 65536 / g.range;
    return g.reversed ? (int64_t)g.travel * 65536 - along : along;
}

bool ShowsThumb(const ThemeTrackDrawInfo *info)
{
    return (info->attributes & kThemeTrackShowThumb) && info->enableState == kThemeTrackActive && info->max > info->min;
}

Rect ThumbRect(const ThemeTrackDrawInfo *info)
{
    TrackGeometry g = Geometry(info);
    int32_t at = g.start + (int32_t)(ThumbFixed(info, g) >> 16);
    Rect r = info->bounds;
    if (Horizontal(info)) {
        r.left = (int16_t)at;
        r.right = (int16_t)(at + g.thumb);
    } else {
        r.top = (int16_t)at;
        r.bottom = (int16_t)(at + g.thumb);
    }
    return r;
}

int16_t ArrowSize(const Rect *bounds, bool horizontal)
{
    int16_t across = horizontal ? (int16_t)(bounds->bottom - bounds->top) : (int16_t)(bounds->right - bounds->left);
    int16_t size = across < kArrowSize ? kSmallArrowSize : kArrowSize;
    int16_t along = horizontal ? (int16_t)(bounds->right - bounds->left) : (int16_t)(bounds->bottom - bounds->top);
    if (size * 2 > along)
        size = (int16_t)(along / 2);
    return size;
}

void ArrowBoxes(const Rect *bounds, bool horizontal, Rect *first, Rect *second, Rect *track)
{
    int16_t a = ArrowSize(bounds, horizontal);
    *first = *second = *track = *bounds;
    if (horizontal) {
        first->right = (int16_t)(bounds->left + a);
        second->left = (int16_t)(bounds->right - a);
        track->left = first->right;
        track->right = second->left;
    } else {
        first->bottom = (int16_t)(bounds->top + a);
        second->top = (int16_t)(bounds->bottom - a);
        track->top = first->bottom;
        track->bottom = second->top;
    }
}

// A small triangle pointing towards lower values (first) or higher ones.
void Triangle(const Rect *box, bool horizontal, bool first)
{
    int16_t cx = (int16_t)((box->left + box->right) / 2), cy = (int16_t)((box->top + box->bottom) / 2);
    for (int16_t i = 0; i < 4; i++) {
        if (horizontal) {
            int16_t x = (int16_t)(first ? cx - 2 + i : cx + 1 - i);
            _MoveTo(x, (int16_t)(cy - i));
            _LineTo(x, (int16_t)(cy + i));
        } else {
            int16_t y = (int16_t)(first ? cy - 2 + i : cy + 1 - i);
            _MoveTo((int16_t)(cx - i), y);
            _LineTo((int16_t)(cx + i), y);
        }
    }
}

void DrawArrowBox(const Rect *box, bool horizontal, bool first, bool active, bool pressed)
{
    Fore(pressed ? 0x7070 : 0xE8E8);
    PaintRect(box);
    Fore(active ? 0 : kInactiveGrey);
    _FrameRect(box);
    Triangle(box, horizontal, first);
}

} // namespace

extern "C" {

PROVISIONAL OSStatus TeloMacDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle, ThemeEraseProcPtr erase,
                                           uint32_t)
{
    if (!info)
        return paramErr;
    const Rect *b = &info->bounds;
    bool active = info->enableState == kThemeTrackActive;
    if (erase)
        erase(b);
    PenNormal();
    if (IsScrollBar(info)) {
        Fore(0xDCDC);
        PaintRect(b);
        Fore(active ? 0 : kInactiveGrey);
        _FrameRect(b);
    } else {
        Rect groove = *b;
        if (Horizontal(info)) {
            int16_t mid = (int16_t)((b->top + b->bottom) / 2);
            groove.top = (int16_t)(mid - 2);
            groove.bottom = (int16_t)(mid + 2);
        } else {
            int16_t mid = (int16_t)((b->left + b->right) / 2);
            groove.left = (int16_t)(mid - 2);
            groove.right = (int16_t)(mid + 2);
        }
        Fore(active ? 0x8080 : kInactiveGrey);
        PaintRect(&groove);
    }
    if (ShowsThumb(info)) {
        Rect t = ThumbRect(info);
        uint8_t press = IsScrollBar(info) ? info->trackInfo.scrollbar.pressState : info->trackInfo.slider.pressState;
        Fore((press & kThemeThumbPressed) && !(press & kThemeUnderMouse) ? 0x5050 : 0x9898);
        PaintRect(&t);
        Fore(0);
        _FrameRect(&t);
    }
    Fore(0);
    return noErr;
}

PROVISIONAL OSStatus TeloMacDrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                                     Boolean horizontal, Rect *trackBounds)
{
    if (!bounds)
        return paramErr;
    Rect first, second, track;
    ArrowBoxes(bounds, horizontal != 0, &first, &second, &track);
    bool active = enableState == kThemeTrackActive;
    bool under = (pressState & kThemeUnderMouse) != 0;
    PenNormal();
    DrawArrowBox(&first, horizontal != 0, true, active, !under && (pressState & kThemeLeftOutsideArrowPressed));
    DrawArrowBox(&second, horizontal != 0, false, active, !under && (pressState & kThemeRightOutsideArrowPressed));
    Fore(0);
    if (trackBounds)
        *trackBounds = track;
    return noErr;
}

PROVISIONAL OSStatus TeloDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                                         const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                                         ThemeButtonDrawProcPtr label, void *userData)
{
    return TeloMacDrawThemeButton(bounds, kind, newInfo, previousInfo, erase, label, userData);
}

PROVISIONAL OSStatus TeloGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                                     Rect *content)
{
    return TeloMacGetThemeButtonContentBounds(bounds, kind, info, content);
}

PROVISIONAL OSStatus TeloDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                                        uint32_t eraseData)
{
    return TeloMacDrawThemeTrack(info, ghost, erase, eraseData);
}

PROVISIONAL OSStatus TeloDrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                                  Boolean horizontal, Rect *trackBounds)
{
    return TeloMacDrawThemeScrollBarArrows(bounds, enableState, pressState, horizontal, trackBounds);
}

PROVISIONAL OSStatus TeloDrawThemeEditTextFrame(const Rect *r, uint32_t state)
{
    if (!r)
        return paramErr;
    Rect f = *r;
    InsetRect(&f, -1, -1);
    PenNormal();
    Fore(state == kThemeStateInactive ? kInactiveGrey : 0x6060);
    _FrameRect(&f);
    Fore(0);
    return noErr;
}

PROVISIONAL OSStatus TeloDrawThemeFocusRect(const Rect *r, Boolean hasFocus)
{
    if (!r || !hasFocus)
        return noErr;
    Rect f = *r;
    InsetRect(&f, -3, -3);
    PenNormal();
    PenSize(2, 2);
    SetRGBForeColor(0x3333, 0x6666, 0xCCCC);
    _FrameRect(&f);
    PenNormal();
    Fore(0);
    return noErr;
}

PROVISIONAL OSStatus TeloDrawThemeTabPane(const Rect *r, uint32_t state)
{
    if (!r)
        return paramErr;
    PenNormal();
    Fore(state == kThemeStateInactive ? kInactiveGrey : 0);
    _FrameRect(r);
    Fore(0);
    return noErr;
}

PROVISIONAL OSStatus TeloDrawThemeTab(const Rect *r, uint16_t style, uint16_t direction, ThemeTabTitleDrawProcPtr label,
                                      void *userData)
{
    if (!r)
        return paramErr;
    // Style 3 is the front tab; the others sit behind it.
    bool front = style == 3;
    PenNormal();
    Fore(front ? 0xFFFF : 0xD8D8);
    PaintRect(r);
    Fore(0);
    _FrameRect(r);
    if (label)
        label(r, style, direction, 32, true, userData);
    Fore(0);
    return noErr;
}

PROVISIONAL Boolean TeloHitTestThemeTrack(const ThemeTrackDrawInfo *info, Point pt, int16_t *part)
{
    if (part)
        *part = 0;
    if (!info || info->enableState != kThemeTrackActive || info->max <= info->min || !_PtInRect(pt, &info->bounds))
        return false;
    Rect t = ThumbRect(info);
    int16_t p;
    if (_PtInRect(pt, &t)) {
        p = kControlIndicatorPart;
    } else {
        bool before = Horizontal(info) ? pt.h < t.left : pt.v < t.top;
        // Before the thumb lie the lower values unless the track is reversed.
        bool lower = Geometry(info).reversed ? !before : before;
        p = lower ? kControlPageUpPart : kControlPageDownPart;
    }
    if (part)
        *part = p;
    return true;
}

PROVISIONAL OSStatus TeloGetThemeTrackBounds(const ThemeTrackDrawInfo *info, Rect *bounds)
{
    if (!info || !bounds)
        return paramErr;
    *bounds = info->bounds;
    // A slider's track is a band centred across its bounds, as thick as its
    // thumb (4 less for the small slider).
    if (info->kind == kThemeSlider || info->kind == kThemeSmallSlider) {
        const int16_t band = (int16_t)(info->kind == kThemeSmallSlider ? kSliderBand - 4 : kSliderBand);
        if (Horizontal(info) && bounds->bottom - bounds->top > band) {
            bounds->top = (int16_t)(bounds->top + (bounds->bottom - bounds->top - band) / 2);
            bounds->bottom = (int16_t)(bounds->top + band);
        } else if (!Horizontal(info) && bounds->right - bounds->left > band) {
            bounds->left = (int16_t)(bounds->left + (bounds->right - bounds->left - band) / 2);
            bounds->right = (int16_t)(bounds->left + band);
        }
    }
    return noErr;
}

PROVISIONAL OSStatus TeloGetThemeTrackThumbRgn(const ThemeTrackDrawInfo *info, RgnHandle rgn)
{
    if (!info || !rgn)
        return paramErr;
    Rect t = ThumbRect(info);
    RectRgn(rgn, &t);
    return noErr;
}

PROVISIONAL OSStatus TeloGetThemeTrackDragRect(const ThemeTrackDrawInfo *info, Rect *dragRect)
{
    if (!info || !dragRect)
        return paramErr;
    *dragRect = info->bounds;
    return noErr;
}

PROVISIONAL OSStatus TeloGetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo *info, Point offset,
                                                              int32_t *relativePosition)
{
    if (!info || !relativePosition)
        return paramErr;
    TrackGeometry g = Geometry(info);
    int64_t along = Horizontal(info) ? offset.h : offset.v;
    int64_t pos = ThumbFixed(info, g) + along * 65536;
    if (pos < 0)
        pos = 0;
    if (pos > (int64_t)g.travel * 65536)
        pos = (int64_t)g.travel * 65536;
    *relativePosition = (int32_t)pos;
    return noErr;
}

PROVISIONAL OSStatus TeloGetThemeTrackLiveValue(const ThemeTrackDrawInfo *info, int32_t relativePosition,
                                                int32_t *value)
{
    if (!info || !value)
        return paramErr;
    TrackGeometry g = Geometry(info);
    if (g.range <= 0 || g.travel <= 0) {
        *value = info->min;
        return noErr;
    }
    int64_t along = g.reversed ? (int64_t)g.travel * 65536 - relativePosition : relativePosition;
    int64_t denominator = (int64_t)g.travel * 65536;
    int64_t v = (along * g.range + denominator / 2) / denominator;
    if (v < 0)
        v = 0;
    if (v > g.range)
        v = g.range;
    *value = (int32_t)(info->min + v);
    return noErr;
}

PROVISIONAL OSStatus TeloGetThemeScrollBarTrackRect(const Rect *bounds, uint8_t, uint8_t, Boolean horizontal,
                                                    Rect *trackBounds)
{
    if (!bounds || !trackBounds)
        return paramErr;
    Rect first, second;
    ArrowBoxes(bounds, horizontal != 0, &first, &second, trackBounds);
    return noErr;
}

PROVISIONAL Boolean TeloHitTestThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t, Boolean horizontal,
                                                    Point pt, Rect *trackBounds, int16_t *part)
{
    if (part)
        *part = 0;
    if (!bounds)
        return false;
    Rect first, second, track;
    ArrowBoxes(bounds, horizontal != 0, &first, &second, &track);
    if (trackBounds)
        *trackBounds = track;
    if (enableState != kThemeTrackActive)
        return false;
    int16_t p = 0;
    if (_PtInRect(pt, &first))
        p = kControlUpButtonPart;
    else if (_PtInRect(pt, &second))
        p = kControlDownButtonPart;
    if (part)
        *part = p;
    return p != 0;
}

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

PROVISIONAL OSStatus TeloDrawThemeListBoxFrame(const Rect *r, uint32_t state)
{
    // The same sunken frame as an edit field.
    return TeloDrawThemeEditTextFrame(r, state);
}

namespace {

const int16_t kLeastTitleBar = 8, kTitleInset = 8;
const uint16_t kTitleBarGreyActive = 0xE8E8, kTitleBarGreyInactive = 0xF4F4, kTitleGreyInactive = 0x8080,
               kFrameGrey = 0x9D9D;

// One pixel around r in black, the port left as it was.
OSStatus FrameOnePixel(const Rect *r)
{
    if (!r)
        return paramErr;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    _FrameRect(r);
    if (saved)
        SetThemeDrawingState(saved, true);
    return noErr;
}

OSStatus NotImplemented(const char *name)
{
    TeloErreur("%s : non implemente", name);
    return noErr;
}

// The structure rectangle of a window type around its content.
Rect Structure(uint16_t windowType, const Rect *content, uint32_t attributes)
{
    Rect m, r = *content;
    TeloGetBoxMargins(windowType, (attributes & kWindowAttrGrowBox) != 0, &m);
    r.top = (int16_t)(r.top - m.top);
    r.left = (int16_t)(r.left - m.left);
    r.bottom = (int16_t)(r.bottom + m.bottom);
    r.right = (int16_t)(r.right + m.right);
    return r;
}

Rect GrowBox(Point origin, uint16_t growDirection, Boolean small)
{
    const int16_t size = small ? 11 : 15;
    Rect r = {origin.v, origin.h, (int16_t)(origin.v + size), (int16_t)(origin.h + size)};
    if (growDirection & 1) // grows left: the box lies left of the origin
        _OffsetRect(&r, (int16_t)-size, 0);
    if (growDirection & 4) // grows up
        _OffsetRect(&r, 0, (int16_t)-size);
    return r;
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

PROVISIONAL OSStatus TeloDrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small, uint32_t)
{
    const Rect r = GrowBox(origin, growDirection, small);
    return FrameOnePixel(&r);
}

PROVISIONAL OSStatus TeloMacDrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small,
                                                       uint32_t state)
{
    return TeloDrawThemeStandaloneGrowBox(origin, growDirection, small, state);
}

PROVISIONAL OSStatus TeloDrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small)
{
    const Rect r = GrowBox(origin, growDirection, small);
    return FrameOnePixel(&r);
}

PROVISIONAL OSStatus TeloMacDrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small)
{
    return TeloDrawThemeStandaloneNoGrowBox(origin, growDirection, small);
}

PROVISIONAL OSStatus TeloDrawThemePlacard(const Rect *r, uint32_t) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemePrimaryGroup(const Rect *r, uint32_t) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemeSecondaryGroup(const Rect *r, uint32_t) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemeSeparator(const Rect *r, uint32_t) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemeGenericWell(const Rect *r, uint32_t, Boolean) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemeWindowHeader(const Rect *r, uint32_t) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemeWindowListViewHeader(const Rect *r, uint32_t) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemeModelessDialogFrame(const Rect *r, uint32_t) { return FrameOnePixel(r); }
PROVISIONAL OSStatus TeloDrawThemeTickMark(const Rect *r, uint32_t) { return FrameOnePixel(r); }

PROVISIONAL OSStatus TeloDrawThemeFocusRgn(RgnHandle region, Boolean hasFocus)
{
    if (!region || !*region || !hasFocus)
        return noErr;
    const Rect r = (*region)->rgnBBox;
    return FrameOnePixel(&r);
}

PROVISIONAL OSStatus TeloGetThemeTabRegion(const Rect *r, uint16_t, uint16_t, RgnHandle region)
{
    if (!r || !region)
        return paramErr;
    RectRgn(region, r);
    return noErr;
}

PROVISIONAL OSStatus TeloDrawThemeTrackTickMarks(const ThemeTrackDrawInfo *, uint32_t)
{
    return NotImplemented("TeloDrawThemeTrackTickMarks");
}

PROVISIONAL OSStatus TeloGetThemeTrackThumbPositionFromRegion(const ThemeTrackDrawInfo *, RgnHandle, int32_t *position)
{
    if (position)
        *position = 0;
    return NotImplemented("TeloGetThemeTrackThumbPositionFromRegion");
}

PROVISIONAL OSStatus TeloGetThemeStandaloneGrowBoxBounds(Point origin, uint16_t growDirection, Boolean small,
                                                         Rect *bounds)
{
    if (!bounds)
        return paramErr;
    *bounds = GrowBox(origin, growDirection, small);
    return noErr;
}

PROVISIONAL OSStatus TeloDrawThemePopupArrow(const Rect *bounds, uint16_t, uint16_t, uint32_t, ThemeEraseProcPtr,
                                             uint32_t)
{
    return FrameOnePixel(bounds);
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

PROVISIONAL OSStatus TeloDrawThemeScrollBarDelimiters(uint16_t, const Rect *content, uint32_t, uint32_t)
{
    return FrameOnePixel(content);
}

PROVISIONAL OSStatus TeloGetThemeButtonRegion(const Rect *bounds, uint16_t, const ThemeButtonDrawInfo *,
                                              RgnHandle region)
{
    if (!bounds || !region)
        return paramErr;
    RectRgn(region, bounds);
    return noErr;
}

PROVISIONAL OSStatus TeloSetThemeCursor(uint32_t) { return NotImplemented("TeloSetThemeCursor"); }
PROVISIONAL OSStatus TeloSetAnimatedThemeCursor(uint32_t, uint32_t)
{
    return NotImplemented("TeloSetAnimatedThemeCursor");
}
PROVISIONAL OSStatus TeloPlayThemeSound(OSType) { return NotImplemented("TeloPlayThemeSound"); }
PROVISIONAL OSStatus TeloBeginThemeDragSound(OSType) { return NotImplemented("TeloBeginThemeDragSound"); }
PROVISIONAL OSStatus TeloEndThemeDragSound(void) { return NotImplemented("TeloEndThemeDragSound"); }

PROVISIONAL OSStatus TeloDrawThemeChasingArrows(const Rect *bounds, uint32_t, uint32_t, ThemeEraseProcPtr, uint32_t)
{
    return FrameOnePixel(bounds);
}

PROVISIONAL OSStatus TeloIterateThemes(ThemeIteratorProcPtr, void *) { return NotImplemented("TeloIterateThemes"); }

} // extern "C"
