// The one device record is static and reached through a master pointer of
// its own; its pixel map is a tagged handle made with it on first use, and
// its bounds follow qd.screenBits at every GetGDevice. The screen caches
// stay empty until a caller computes them. The event queue is guarded
// inside GetNextEvent; this module only waits and asks again.
#include "EventWait.h"

#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "TimeManager.h"
#include "Windows.h"
#include "WindowSettings.h"
#include "WindowTracking.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"

#include <string.h>

// Waits for events against a tick deadline and answers questions about the screens from one device
// record. WaitNextEvent asks GetNextEvent first, then loops in one of two ways depending on
// whether a mouse region was given. GetGDevice refreshes the record at each call, while the bound
// functions read device rectangles through the platform's device list. Two of them keep their
// result in static rectangles, where an empty rectangle means "not computed yet", until
// TeloResetScreenBounds clears them. Small byte readers and calls passed on to the platform layer
// complete it.
enum {
    kTagDevicePixMap = TELO_FOURCC('A', 'g', 'R', '1'),
    kTagDeviceColours = TELO_FOURCC('A', 'g', 'r', '2'),
    kDeviceResolution = 0x00600000, // 96.0 in 16.16
    kDeviceDepth = 32,
    kDeviceColoursSize = 16,
    kDefaultScreenWidth = 1600,
    kDefaultScreenHeight = 1000
};

static GDevice sDevice;
static GDPtr sDeviceMaster;
static Rect sMainScreenBound;
static Rect sScreensBound;

static bool IsEmpty(const Rect &r) { return r.left >= r.right || r.top >= r.bottom; }

// The right and bottom edges are outside: in a rectangle from 0 to 1600, h = 1599 is in and h =
// 1600 is not. A point on the border of two adjoining screens therefore belongs to just one of
// them.
static bool Contains(const Rect &r, int16_t h, int16_t v)
{
    return h >= r.left && h < r.right && v >= r.top && v < r.bottom;
}

extern "C" {

Boolean WaitNextEvent(uint16_t mask, EventRecord *event, int32_t sleep, RgnHandle mouseRgn)
{
    if (!event)
        return false;
    uint32_t start = TickCount();
    if (GetNextEvent(mask, event, sleep))
        return true;
    if (!mouseRgn) {
        TeloIdlePulseButton();
        for (;;) {
            // The subtraction is unsigned, so it stays right when the tick counter wraps: start
            // 0xFFFFFFF0 and a count of 0x10 give 32 ticks.
            int32_t elapsed = (int32_t)(TickCount() - start);
            if (elapsed >= sleep)
                return false;
            SystemDependantWaitAndDoEvent(sleep - elapsed);
            // The waiting was done by the call above for the ticks still left, so this only polls,
            // with a sleep of 0.
            if (GetNextEvent(mask, event, 0))
                return true;
            if (WinterSysTakeWake())
                return false;
        }
    }
    for (;;) {
        Point where;
        GetMouse(&where);
        LocalToGlobal(&where);
        // The region is tested before the deadline, so a mouse already outside it yields the moved
        // event even when sleep is 0.
        if (!PtInRgn(where, mouseRgn)) {
            telo_genere_evt(osEvt, kOSMouseMovedMessage, event);
            return true;
        }
        // Compares by signed difference, not by the two tick values, so that a deadline past the
        // wrap of the counter is still reached at the right time.
        if ((int32_t)(TickCount() - (start + (uint32_t)sleep)) >= 0)
            return false;
        if (GetNextEvent(mask, event, sleep))
            return true;
    }
}

void TeloIdlePulseButton(void) {}

void TeloSetWakeDescriptor(int32_t slot, int32_t fd) { WinterSysSetWakeFd(slot, fd); }

GDHandle GetGDevice(void)
{
    if (!sDeviceMaster) {
        sDeviceMaster = &sDevice;
        PixMapHandle pm = (PixMapHandle)NewHandleMemClear(sizeof(PixMap), kTagDevicePixMap);
        // The pixel map and its colour table may each fail to allocate. The record is then used
        // with a null gdPMap or pmTable, which is why the bounds are copied into the map only
        // after a test.
        if (pm) {
            (*pm)->hRes = (*pm)->vRes = kDeviceResolution;
            (*pm)->pixelSize = kDeviceDepth;
            (*pm)->cmpCount = kDeviceDepth;
            Handle colours = NewHandleMemClear(kDeviceColoursSize, kTagDeviceColours);
            if (colours)
                ((int16_t *)*colours)[3] = kDeviceDepth; // ctSize after the seed and flags
            (*pm)->pmTable = colours;
        }
        sDevice.gdPMap = pm;
    }
    Rect bounds = qd.screenBits.bounds;
    if (sDevice.gdPMap)
        (*sDevice.gdPMap)->bounds = bounds;
    sDevice.gdRect = bounds;
    sDevice.gdUsable = bounds;
    return &sDeviceMaster;
}

GDHandle GetMainDevice(void) { return SystemDependantGetMainDevice(); }
GDHandle GetDeviceList(void) { return SystemDependantGetDeviceList(); }
GDHandle GetMaxDevice(const Rect *globalRect) { return SystemDependantGetMaxDevice(globalRect); }
GDHandle GetNextDevice(GDHandle device) { return SystemDependantGetNextDevice(device); }

void GetMaxDeviceBounds(const Rect *globalRect, Rect *r)
{
    GDHandle device = globalRect ? GetMaxDevice(globalRect) : nullptr;
    if (!device)
        device = GetMainDevice();
    if (device && r)
        *r = (*device)->gdRect;
}

Rect *TeloGetMainScreenBound(void)
{
    // The cached rectangle is returned by address, so callers share it and see it emptied by
    // TeloResetScreenBounds. The default size serves only when the device list is empty.
    if (IsEmpty(sMainScreenBound)) {
        GDHandle device = GetDeviceList();
        if (device)
            sMainScreenBound = (*device)->gdRect;
        else
            _SetRect(&sMainScreenBound, 0, 0, kDefaultScreenWidth, kDefaultScreenHeight);
    }
    return &sMainScreenBound;
}

Rect *TeloGetScreensBound(void)
{
    for (GDHandle d = GetDeviceList(); d; d = GetNextDevice(d)) {
        // The cached union takes part in each new one, so it can grow but not shrink: with 1600 by
        // 1000 cached, a screen now 1280 by 800 leaves it unchanged until TeloResetScreenBounds.
        // An empty cache is seeded from the first device.
        if (IsEmpty(sScreensBound))
            sScreensBound = (*d)->gdUsable;
        else
            _UnionRect(&sScreensBound, &(*d)->gdUsable, &sScreensBound);
    }
    return &sScreensBound;
}

void TeloGetCurScreenBound(int16_t h, int16_t v, Rect *r)
{
    if (!r)
        return;
    for (GDHandle d = GetDeviceList(); d; d = GetNextDevice(d))
        if (Contains((*d)->gdRect, h, v)) {
            *r = (*d)->gdRect;
            return;
        }
    *r = *TeloGetScreensBound();
}

void TeloGetFrontScreenBound(Rect *r)
{
    if (!r)
        return;
    WindowPtr front = FrontWindow();
    if (!front) {
        *r = *TeloGetMainScreenBound();
        return;
    }
    Rect global;
    TeloGetWindowGlobalContent(front, &global);
    GetMaxDeviceBounds(&global, r);
}

void TeloResetScreenBounds(void)
{
    memset(&sMainScreenBound, 0, sizeof sMainScreenBound);
    memset(&sScreensBound, 0, sizeof sScreensBound);
}

int16_t GetCaretTime(void) { return (int16_t)TeloWindowsGetCaretTime(); }
int16_t GetDblTime(void) { return (int16_t)TeloWindowsGetDblTime(); }

uint8_t pique(const uint8_t **p)
{
    uint8_t b = **p;
    *p += 1;
    return b;
}

uint16_t pique_mot(const uint8_t **p)
{
    const uint8_t *b = *p;
    *p += 2;
    // The first byte is the high one: 0x12 0x34 reads as 0x1234. The caller must know that two
    // bytes remain, as no end is passed in.
    return (uint16_t)((b[0] << 8) | b[1]);
}

uint32_t pique_long(const uint8_t **p)
{
    const uint8_t *b = *p;
    *p += 4;
    // Each byte is widened before its shift, because a first byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
}

void telo_cleare_structure(void *p, int32_t n)
{
    // A negative n would become a huge size_t, so it is turned away together with zero.
    if (p && n > 0)
        memset(p, 0, (size_t)n);
}

void TeloWaitAndDoEvent(int32_t ticks)
{
    SystemDependantWaitAndDoEvent(ticks);
}

int16_t TeloGetMouseButtons(void)
{
    return SystemDependantGetMouseButton();
}

void TeloGetMainDeviceRect(Rect *r)
{
    SystemDependantGetMainDeviceRect(r);
}

void TeloAdjustWindowAreaFromDock(Rect *area)
{
    SystemDependantAdjustWindowAreaFromDock(area);
}

} // extern "C"
