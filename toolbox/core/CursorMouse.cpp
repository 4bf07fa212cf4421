// The remembered cursor is a copy of the last record applied, so setting the
// same record again costs no platform call; a resize cursor over a window
// border forces the next telo_setCursor through. Every platform pointer
// call goes through the SystemDependant cursor layer.
#include "CursorMouse.h"

#include "BackingScale.h"
#include "Collections.h"
#include "Controls.h"
#include "ColorCursors.h"
#include "Events.h"
#include "ControlData.h"
#include "EventTargets.h"
#include "PluginInstances.h"
#include "Offscreen.h"
#include "OffscreenResample.h"
#include "SkinFrames.h"
#include "Appearance.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WindowTracking.h"
#include "WinterSysCursor.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"

#include <stdlib.h>
#include <string.h>

// Keeps the pointer's look and visibility in a handful of unlocked file statics. telo_setCursor
// applies a record and remembers it; TeloGereCursorWindows lays a resize cursor over it at a
// window border and puts the remembered one back afterwards. Hiding is counted in levels, while
// obscuring is a separate flag that drops only when lit_mouse or TeloGereCursorWindows polls a
// changed position. A wheel turn is offered as an event first, and otherwise becomes a posted
// click near one end of a scroll bar.
extern "C" uint16_t SystemDependantGetModifiers(void) __attribute__((weak));

enum {
    kZoneCount = 12,
    kDefaultResizeCursor = 13,
    kScrollBarProcA = 384,
    kScrollBarProcB = 386,
    kScrollBarProcC = 16,
    kFeatureScrollBar = 24,
    kWheelArrowInset = 4,
    // Also a cut-off: a bar 9000 points left of the mouse scores at least 10000000 and is never
    // chosen.
    kNoScore = 9999999,
    kEventNotHandled = -9874,
    kPercent = 100
};

static const uint32_t kEventClassMouse = TELO_FOURCC('m', 'o', 'u', 's');
static const uint32_t kEventMouseWheelMoved = 10;
static const CollectionTag kParamMouseLocation = TELO_FOURCC('m', 'l', 'o', 'c');
static const CollectionTag kParamKeyModifiers = TELO_FOURCC('k', 'm', 'o', 'd');
static const CollectionTag kParamWheelAxis = TELO_FOURCC('m', 'w', 'a', 'x');
static const CollectionTag kParamWheelDelta = TELO_FOURCC('m', 'w', 'd', 'l');
static const uint16_t kWheelAxisVertical = 1;
static const uint32_t kTypeQDPoint = TELO_FOURCC('q', 'd', 'p', 't');
static const uint32_t kTypeModifiers = TELO_FOURCC('m', 'a', 'g', 'n');
static const uint32_t kTypeWheelAxis = TELO_FOURCC('m', 'w', 'a', 'x');
static const uint32_t kTypeLong = TELO_FOURCC('l', 'o', 'n', 'g');

// Border zones as the frame's hit test numbers them (1 left, 2 top, 4
// right, 8 bottom, summed) to platform standard cursors.
static const int16_t kResizeCursors[kZoneCount] = {14, 15, 18, 16, 13, 19, 13, 17, 21, 13, 13, 20};

static TeloCursor sRemembered;
static bool sHaveRemembered;
// True while a resize cursor set by TeloGereCursorWindows stands in for sRemembered.
static bool sForcedSystemCursor;
static uint16_t sHideLevel;
static uint8_t sCursorVisible = 1;
static bool sObscured;
// Meaningful only while sObscured is true.
static Point sObscuredAt;

extern "C" {

Point TeloWindowsPosMouse;
uint8_t TeloIsMouseWheelProcessed = 1;

} // extern "C"

static void Apply(const TeloCursor *c)
{
    switch (c->kind) {
    case kTeloCursorStandard:
        SystemDependantSetStandardCursor(c->number);
        break;
    case kTeloCursorColour:
        SystemDependantSetColorCursor((const CCrsr *)c->colourCursor);
        break;
    case kTeloCursorImage: {
        if (!c->image)
            break;
        // A backing scale of 0 counts as 1, because the value becomes a divisor.
        int32_t imageScale = c->image->portBits.backingScale ? c->image->portBits.backingScale : 1;
        Boolean applied = false;
        // Scale percent and screen percent against the image's pixels per point.
        double factor = (double)TeloGetCursorScale() * TeloGetScalePercent() *
                        SystemDependantGetScreenScale(&applied) / ((double)imageScale * 10000.0);
        // With both percentages at 100, a screen scale of 2 and an image scale of 2, the factor is
        // 20000 / 20000 = 1 and the image goes out unresampled. An image scale of 1 gives 2, so
        // the zoom gets 200 percent and a hot spot of (8, 8) becomes (16, 16).
        if (factor == 1.0) {
            SystemDependantSetOffscreenCursor(c->image, c->hotSpot);
            break;
        }
        Offscreen *zoomed = OffscreenZoom(c->image, 1, (float)(factor * kPercent), (float)(factor * kPercent));
        if (!zoomed)
            break;
        Point hot = {(int16_t)(c->hotSpot.v * factor), (int16_t)(c->hotSpot.h * factor)};
        SystemDependantSetOffscreenCursor(zoomed, hot);
        // The zoomed copy lives only for this call; c->image is left to its owner.
        TeloClosePortOffscreen(zoomed);
        break;
    }
    default:
        SystemDependantSetMonochromeCursor(c->data, c->mask, c->hotSpot.v, c->hotSpot.h);
        break;
    }
}

static void ReapplyRemembered(void)
{
    if (sHaveRemembered)
        Apply(&sRemembered);
}

// An obscured pointer comes back once the mouse left the point where it
// was obscured, unless the cursor is hidden.
static void EndObscuredIfMoved(Point now)
{
    if (!sObscured || (now.h == sObscuredAt.h && now.v == sObscuredAt.v))
        return;
    // The flag drops even while the cursor is hidden; the pointer then reappears when _ShowCursor
    // undoes the last level.
    sObscured = false;
    if (sHideLevel == 0)
        SystemDependantShowCursor();
}

static bool IsScrollBar(ControlHandle c)
{
    uint16_t id = (*c)->procID;
    if (id == kScrollBarProcA || id == kScrollBarProcB || id == kScrollBarProcC)
        return true;
    // Other control definitions count as scroll bars when they report feature bit 24.
    uint32_t features = 0;
    return GetControlFeatures(c, &features) == 0 && (features & (1u << kFeatureScrollBar));
}

// The vertical scroll bar nearest the mouse (local h, v), preferring bars
// to its right and level with it; null when the window has none.
static ControlHandle NearestVerticalScrollBar(WindowPtr w, Point mouse, Rect *barRect)
{
    ControlHandle best = nullptr;
    int64_t bestScore = kNoScore;
    for (ControlHandle c = (ControlHandle)w->controlList; c && *c; c = (*c)->nextControl) {
        if (!(*c)->contrlVis || !IsScrollBar(c))
            continue;
        Rect r = (*c)->contrlRect;
        // Square or wider than tall means not vertical.
        if (r.right - r.left >= r.bottom - r.top)
            continue;
        // Lowest score wins. With the mouse at h 300, a bar starting at 500 scores 200000, while
        // one ending at 290 scores 1010000 and loses although it is only 10 points away.
        int64_t score = mouse.h > r.right ? (int64_t)(mouse.h - r.right) * 1000 + 1000000
                                          : (int64_t)(r.left - mouse.h) * 1000;
        // Being above or below the bar costs as much as 100 points of horizontal distance.
        if (mouse.v < r.top || mouse.v > r.bottom)
            score += 100000;
        // The distance to the nearer end adds one per point, so it mostly decides between bars at
        // the same horizontal distance.
        score += abs(mouse.v - r.top) < abs(mouse.v - r.bottom) ? abs(mouse.v - r.top) : abs(mouse.v - r.bottom);
        if (score < bestScore) {
            bestScore = score;
            best = c;
            *barRect = r;
        }
    }
    return best;
}

static bool OfferWheelEvent(WindowPtr w, Point global, int16_t delta)
{
    Collection params = NewCollection();
    if (!params)
        return false;
    // The weak symbol is null when nothing defines it; the event then carries no modifiers.
    uint32_t modifiers = SystemDependantGetModifiers ? SystemDependantGetModifiers() : 0;
    // The event carries the opposite sign of the delta passed in.
    int32_t wheelDelta = -delta;
    SetEventParameter(params, kParamMouseLocation, kTypeQDPoint, sizeof global, &global);
    SetEventParameter(params, kParamKeyModifiers, kTypeModifiers, sizeof modifiers, &modifiers);
    SetEventParameter(params, kParamWheelAxis, kTypeWheelAxis, sizeof kWheelAxisVertical, &kWheelAxisVertical);
    SetEventParameter(params, kParamWheelDelta, kTypeLong, sizeof wheelDelta, &wheelDelta);
    TeloEventRec event = {w, GetWindowEventTarget(w), kEventClassMouse, kEventMouseWheelMoved};
    OSStatus answer = TeloEnqueueEventHandled(&event, params);
    DisposeCollection(params);
    // Any other answer, an error included, counts as handled and suppresses the scroll bar click.
    return answer != kEventNotHandled;
}

extern "C" {

void telo_setCursor(const TeloCursor *cursor)
{
    if (!cursor || TeloIsPlugin())
        return;
    // Pointers in the record are compared by address, so pixels redrawn behind the same image
    // pointer do not get through here.
    if (!sForcedSystemCursor && sHaveRemembered && memcmp(cursor, &sRemembered, sizeof sRemembered) == 0)
        return;
    sForcedSystemCursor = false;
    Apply(cursor);
    // The copy is shallow: an image or colour cursor must stay alive while remembered, since
    // ReapplyRemembered hands the same pointers out again.
    sRemembered = *cursor;
    sHaveRemembered = true;
}

void TeloGereCursorWindows(void)
{
    Point mouse;
    TeloGetMouseGlobal(&mouse);
    EndObscuredIfMoved(mouse);
    if (TeloFrameWnd) {
        // Only the size of portRect is used; the mouse is measured from the frame's corner at 0,
        // 0.
        const Rect &frame = TeloFrameGrafPort.portRect;
        if (mouse.h < 0 || mouse.v < 0 || mouse.h >= frame.right - frame.left || mouse.v >= frame.bottom - frame.top)
            return;
    }
    if (!sCursorVisible || sObscured)
        return;
    WindowPtr w = TeloWhatWindow(mouse);
    if (w && w->visible && w->hilited && (w->attributes & kWindowAttrGrowBox) && !WindowPaneList) {
        Point local = mouse;
        TeloWindowGlobalToLocal(w, &local);
        int32_t zone = TeloPtInMargeFenetre(local, w->themeWindowType, w->attributes, &w->port.portRect);
        if (zone >= 1) {
            // Zones are sums starting at 1, hence the - 1: left plus top is 3 and picks entry 2,
            // cursor 18. Sums that form no edge or corner, such as 5, hold the default 13.
            SystemDependantSetStandardCursor(zone <= kZoneCount ? kResizeCursors[zone - 1] : (int16_t)kDefaultResizeCursor);
            sForcedSystemCursor = true;
            return;
        }
    }
    if (sForcedSystemCursor) {
        sForcedSystemCursor = false;
        ReapplyRemembered();
    }
}

int16_t HideCursor(void)
{
    if (sHideLevel == 0)
        SystemDependantHideCursor();
    sHideLevel++;
    sCursorVisible = 0;
    return (int16_t)sHideLevel;
}

void _ShowCursor(void)
{
    // An unmatched show is ignored; decrementing the unsigned level at 0 would wrap to 65535.
    if (sHideLevel == 0)
        return;
    if (--sHideLevel != 0)
        return;
    SystemDependantShowCursor();
    // The remembered cursor replaces any resize cursor; the next TeloGereCursorWindows picks the
    // border cursor again if needed.
    sForcedSystemCursor = false;
    ReapplyRemembered();
    sCursorVisible = 1;
}

void ObscureCursor(void)
{
    // A repeated call keeps the first position, from which movement is measured.
    if (sObscured)
        return;
    TeloGetMouseGlobal(&sObscuredAt);
    if (sHideLevel == 0)
        SystemDependantHideCursor();
    sObscured = true;
}

void lit_mouse(Point *pt)
{
    if (!pt)
        return;
    TeloGetMouseGlobal(pt);
    EndObscuredIfMoved(*pt);
}

Boolean Button(void)
{
    SystemDependantDoEvent(0);
    return SystemDependantGetMouseButton() != 0;
}

void TeloSetMousePos(Point *point, Boolean physical)
{
    if (!point)
        return;
    TeloWindowsPosMouse = *point;
    if (physical)
        SystemDependantSetMousePhysicalPos(*point);
}

void TeloSetMousePosHV(int16_t h, int16_t v)
{
    Point p = {v, h};
    TeloSetMousePos(&p, false);
}

void TeloGetMouseGlobal(Point *pt)
{
    if (pt)
        WinterSysGetMousePos(pt);
}

void TeloSetProcessMouseWheel(Boolean flag) { TeloIsMouseWheelProcessed = flag ? 1 : 0; }
Boolean TeloGetProcessMouseWheel(void) { return TeloIsMouseWheelProcessed; }

Boolean TeloProcessWheelMouse(int16_t delta)
{
    if (!TeloIsMouseWheelProcessed)
        return false;
    Point global;
    TeloGetMouseGlobal(&global);
    WindowPtr w = nullptr;
    // With no window under the mouse, the front window gets the wheel.
    if (_FindWindow(global, &w) < inDesk || !w)
        w = FrontWindow();
    if (!w)
        return false;
    GrafPtr saved;
    GetPort(&saved);
    // LocalToGlobal below works in the current port, so it must be w's; the caller's port is
    // restored before returning.
    _SetPort(&w->port);
    bool handled = OfferWheelEvent(w, global, delta);
    if (!handled) {
        Point local = global;
        TeloWindowGlobalToLocal(w, &local);
        Rect bar;
        if (NearestVerticalScrollBar(w, local, &bar)) {
            // For a bar from 100 to 400, a delta of -3 clicks at v 104 and a delta of 3 at v 396.
            // The sign is spent here, so TeloForceWheelTrack gets only the magnitude.
            Point click = {(int16_t)(delta <= 0 ? bar.top + kWheelArrowInset : bar.bottom - kWheelArrowInset),
                           (int16_t)((bar.left + bar.right) / 2)};
            LocalToGlobal(&click);
            // The click's position stands only while the two events are posted, then the saved one
            // returns; the physical pointer is not moved.
            Point real = TeloWindowsPosMouse;
            TeloSetMousePos(&click, false);
            TeloForceWheelTrack((int16_t)abs(delta));
            PostEvent(mouseDown, 0);
            PostEvent(mouseUp, 0);
            TeloSetMousePos(&real, false);
            handled = true;
        }
    }
    _SetPort(saved);
    return handled;
}

} // extern "C"
