// The scale percent lives in the settings record (0 read as 100); the
// platform reports its own screen scale, always 100 on this system. Ports
// keep their backing scale in their bitmap header.
#include "BackingScale.h"

#include "DirtyRects.h"
#include "GDevices.h"
#include "QuickDraw.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WinterSysStartup.h"
#include "WinterSysPort.h"
#include "WinterSysStubs.h"

// Combines the settings percent with the screen scale into backing scales and interface percents,
// converts port coordinates to pixels, and lays the windows out again when a scale changes. The
// scale and screen change routines end in TeloRescaleWindows, which gives each window's port the
// new default backing scale, then places it through the installed callback or by keeping it on its
// device. The transfer routine at the end clips and aligns its rectangles itself before calling
// the platform.
static TeloWindowPlaceProc sPlaceProc;
// TeloPortRectToPixels returns a pointer to this one rectangle, so a result must be used or copied
// before the next call.
static Rect sPixelRect;

// QuickDraw sets picSave while a picture is being recorded; most routines here then work in
// unscaled coordinates.
static bool Recording(GrafPort *port) { return port->picSave != nullptr; }

static int32_t StoredScale(GrafPort *port) { return port->portBits.backingScale ? port->portBits.backingScale : 1; }

extern "C" {

int32_t TeloGetScalePercent(void)
{
    return teloSettings.scalePercent ? (int32_t)teloSettings.scalePercent : 100;
}

int32_t TeloGetScreenScale(Boolean *applied)
{
    return SystemDependantGetScreenScale(applied);
}

int32_t TeloGetDefaultBackingScale(void)
{
    // Two percents multiplied are in units of 1/10000, and the sum rounds up to a whole factor:
    // 100 * 100 gives 1, while 150 * 100 gives 24999 / 10000 = 2.
    int32_t product = TeloGetScalePercent() * TeloGetScreenScale(nullptr);
    return (product + 9999) / 10000;
}

int32_t TeloGetInterfaceScalePercent(void)
{
    // The screen scale is multiplied in unless the platform reports it as already applied: 150
    // percent on a 200 percent screen gives 300, or 150 when applied.
    Boolean applied = false;
    int32_t screen = TeloGetScreenScale(&applied);
    return applied ? TeloGetScalePercent() : TeloGetScalePercent() * screen / 100;
}

int32_t TeloGetPortBackingScale(GrafPort *port)
{
    if (!port || Recording(port))
        return 1;
    return StoredScale(port);
}

int32_t TeloGetCurrentPortBackingScale(void) { return TeloGetPortBackingScale(qd.thePort); }

// Unlike TeloGetPortBackingScale, this gives the stored scale even while a picture is being
// recorded.
int32_t TeloPortPixelScale(GrafPort *port) { return port ? StoredScale(port) : 1; }

void TeloSetPortBackingScale(GrafPort *port, int32_t scale)
{
    if (!port || Recording(port))
        return;
    // The new scale is stored before the port data is rebuilt, so the rebuild can see it. The old
    // data is dropped even when the scale is unchanged.
    port->portBits.backingScale = (uint16_t)scale;
    TeloDisposePortData(port);
    SystemDependantInitPortData(port);
}

const Rect *TeloPortRectToPixels(GrafPort *port, const Rect *r)
{
    // Copied first, so that a null, recording or scale 1 port gets the rectangle back as it was.
    sPixelRect = *r;
    if (port && !Recording(port) && port->portBits.backingScale > 1) {
        float s = port->portBits.backingScale;
        sPixelRect.left = (int16_t)(r->left * s);
        sPixelRect.top = (int16_t)(r->top * s);
        sPixelRect.right = (int16_t)(r->right * s);
        sPixelRect.bottom = (int16_t)(r->bottom * s);
    }
    return &sPixelRect;
}

void TeloPortPointToPixels(GrafPort *port, uint16_t *h, uint16_t *v)
{
    if (!port || Recording(port) || port->portBits.backingScale < 2)
        return;
    *h = (uint16_t)(*h * port->portBits.backingScale);
    *v = (uint16_t)(*v * port->portBits.backingScale);
}

void TeloZoomRect(Rect *r, int32_t percent)
{
    // Division drops the fraction: 33 at 150 percent gives 49, and TeloUnzoomRect turns 49 into
    // 32, so a round trip may lose a unit.
    r->left = (int16_t)(r->left * percent / 100);
    r->top = (int16_t)(r->top * percent / 100);
    r->right = (int16_t)(r->right * percent / 100);
    r->bottom = (int16_t)(r->bottom * percent / 100);
}

void TeloUnzoomRect(Rect *r, int32_t percent)
{
    // A percent of 0 would divide by zero, so the rectangle is left as it is.
    if (percent == 0)
        return;
    r->left = (int16_t)(r->left * 100 / percent);
    r->top = (int16_t)(r->top * 100 / percent);
    r->right = (int16_t)(r->right * 100 / percent);
    r->bottom = (int16_t)(r->bottom * 100 / percent);
}

void TeloSetScalePercent(uint32_t percent)
{
    // The raw values are compared, so going from a stored 0 to 100 still rescales the windows
    // although both read as 100.
    if (percent == teloSettings.scalePercent)
        return;
    teloSettings.scalePercent = percent;
    TeloRescaleWindows();
}

void TeloResetScreenScale(void)
{
    SystemDependantSetScreenScale(100);
    TeloRescaleWindows();
}

void TeloScreenScaleChanged(void)
{
    SystemDependantScreenChanged();
    TeloRescaleWindows();
}

void TeloScreenConfigurationChanged(void)
{
    SystemDependantUpdateScreens(1);
    SystemDependantScreenChanged();
    TeloRescaleWindows();
}

void TeloSetWindowPlaceProc(TeloWindowPlaceProc proc) { sPlaceProc = proc; }

// Keeps r inside d: right edge first, then the bottom.
static void KeepInside(Rect *r, const Rect *d)
{
    if (r->right > d->right)
        _OffsetRect(r, (int16_t)(d->right - r->right), 0);
    if (r->bottom > d->bottom)
        _OffsetRect(r, 0, (int16_t)(d->bottom - r->bottom));
}

void TeloRescaleWindows(void)
{
    // The current port is put back at the end, whatever the calls in between make current.
    GrafPort *saved = qd.thePort;
    // Screen bounds are refreshed before the loop, which places windows against device rectangles.
    TeloResetScreenBounds();
    SystemDependantResetPortsForScale();
    for (WindowPeek w = WindowList; w; w = w->nextWindow) {
        GrafPort *port = &w->port;
        TeloSetPortBackingScale(port, TeloGetDefaultBackingScale());
        Rect r = port->portRect;
        // Moves the port's own rectangle to its global position, keeping its size, so that it can
        // be compared with the devices.
        _OffsetRect(&r, (int16_t)(port->globalPosition.h - r.left), (int16_t)(port->globalPosition.v - r.top));
        GDHandle device = GetMaxDevice(&r);
        if (!device)
            device = GetMainDevice();
        // With no device at all the window is its own limit, and KeepInside then changes nothing.
        Rect d = device ? (*device)->gdRect : r;
        // A callback that returns nonzero has placed the window itself; otherwise the default
        // placement runs.
        if (!sPlaceProc || !sPlaceProc(w, &r, &d)) {
            KeepInside(&r, &d);
            TeloMoveAndSizeWindow(w, 0, &r, 1, 1, 1, 1);
        }
        SystemDependantWindowMoved(w);
        // The port data was rebuilt above, so the whole port has to be drawn again.
        TeloAddDirtyRectPort(port, port->portRect.left, port->portRect.top, port->portRect.right,
                             port->portRect.bottom);
    }
    TeloResizeFrame(-1, -1);
    _SetPort(saved);
}

void TeloScaledScreenTransfer(void *destination, int32_t percent, int32_t x, int32_t y, int32_t w, int32_t h,
                              void *source, int32_t sourceScale, int32_t sourceX, int32_t sourceY, uint32_t flags)
{
    // Cutting one side moves the other by the same amount: x = -10 with w = 100 becomes x = 0, w =
    // 90 and sourceX + 10. The sourceX and sourceY tests do the reverse.
    if (x < 0) {
        w += x;
        sourceX -= x;
        x = 0;
    }
    if (sourceX < 0) {
        w += sourceX;
        x -= sourceX;
        sourceX = 0;
    }
    if (y < 0) {
        h += y;
        sourceY -= y;
        y = 0;
    }
    if (sourceY < 0) {
        h += sourceY;
        y -= sourceY;
        sourceY = 0;
    }
    if (sourceScale < 1)
        sourceScale = 1;
    // notedW stays 0 when the platform gives no source size, which switches off the right-edge
    // limit further down.
    int32_t areaW = 0, areaH = 0, notedW = 0;
    if (SystemDependantScreenTransferInfo(source, &areaW, &areaH)) {
        // The reported size is divided by the source scale to match the unscaled source
        // coordinates.
        areaW /= sourceScale;
        areaH /= sourceScale;
        if (sourceX + w > areaW)
            w = areaW - sourceX;
        if (sourceY + h > areaH)
            h = areaH - sourceY;
        notedW = areaW * percent / 100;
    }
    Rect src = {(int16_t)sourceY, (int16_t)sourceX, (int16_t)(sourceY + h), (int16_t)(sourceX + w)};
    Rect dst = {(int16_t)y, (int16_t)x, (int16_t)(y + h), (int16_t)(x + w)};
    if (percent == 100 && sourceScale == 1) {
        SystemDependantScreenTransfer(destination, &dst, source, &src, flags);
        return;
    }
    // Scaled edges must fall on whole pixels: widen to the grain.
    int32_t grain = percent % 100 == 25 || percent % 100 == 75 ? 4 : percent % 100 == 50 ? 2 : 1;
    // Both rectangles shift together, so source and destination stay paired. At 125 percent the
    // grain is 4, because 4 units make exactly 5 pixels: a source left of 6 moves back to 4.
    int32_t dl = src.left % grain, dt = src.top % grain;
    src.left -= dl, dst.left -= dl;
    src.top -= dt, dst.top -= dt;
    // The right edge grows even when already aligned: with grain 4, a right of 10 grows by 2 and
    // one of 12 by 4. The loop takes units back while the scaled edge would pass the source's
    // scaled width.
    int32_t a = grain - src.right % grain;
    while (a > 0 && notedW > 0 && (dst.right + a) * percent / 100 > notedW)
        a--;
    src.right += a, dst.right += a;
    // Alignment is counted in unscaled units, so it must come before this step. The source then
    // goes to pixels by its own scale and the destination by the percent.
    src.left = (int16_t)(src.left * sourceScale), src.top = (int16_t)(src.top * sourceScale);
    src.right = (int16_t)(src.right * sourceScale), src.bottom = (int16_t)(src.bottom * sourceScale);
    TeloZoomRect(&dst, percent);
    SystemDependantScreenTransfer(destination, &dst, source, &src, flags);
}

} // extern "C"
