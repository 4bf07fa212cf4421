// Port pixels: each port's backing store is one WinterDrawArea, referenced
// by both platform-data pointers of the port. The frame port is sized like
// any other port until the main window exists.
#include "WinterSysPort.h"

#include "Memory.h"
#include "QuickDraw.h"

#include <stdint.h>
#include <string.h>

enum {
    kTagDrawArea = TELO_FOURCC('w', 'i', 'n', 't'),
    kMaxRowBytes = 0x7FFF
};

static int32_t BytesPerPixel(uint16_t depth)
{
    if (depth == 24 || depth == 32)
        return 4;
    return depth >= 8 ? depth / 8 : 1;
}

static WinterDrawArea *NewArea(int32_t width, int32_t height, int32_t bpp, int32_t scale)
{
    // Worked out in 64 bits: the allocator's sizes are 32-bit and a wrapped
    // product would give a buffer smaller than the port believes it has.
    int64_t rowBytes = (int64_t)width * scale * bpp;
    int64_t total = rowBytes * height * scale;
    if (width < 0 || height < 0 || scale < 1 || rowBytes > kMaxRowBytes || total > INT32_MAX)
        return nullptr;
    WinterDrawArea *area = (WinterDrawArea *)NewPtrMemClear(sizeof(WinterDrawArea), kTagDrawArea);
    if (!area)
        return nullptr;
    Size bytes = (Size)total;
    area->pixels = NewPtrMem(bytes > 0 ? bytes : 1, kTagDrawArea);
    if (!area->pixels) {
        DisposePtrMem((Ptr)area);
        return nullptr;
    }
    memset(area->pixels, 0xFF, (size_t)bytes);
    area->width = width;
    area->height = height;
    area->bytesPerPixel = bpp;
    area->rowBytes = (int32_t)rowBytes;
    area->ownsPixels = 1;
    area->scale = scale;
    return area;
}

// Copies the overlap of old into area, old's origin landing at (dx, dy)
// points of the new area.
static void CopyArea(const WinterDrawArea *old, WinterDrawArea *area, int32_t dx, int32_t dy)
{
    if (!old->pixels || old->bytesPerPixel != area->bytesPerPixel || old->scale != area->scale)
        return;
    int32_t s = area->scale, bpp = area->bytesPerPixel;
    for (int32_t y = 0; y < old->height * s; y++) {
        int32_t ny = y + dy * s;
        if (ny < 0 || ny >= area->height * s)
            continue;
        int32_t x0 = 0, x1 = old->width * s;
        if (x0 + dx * s < 0)
            x0 = -dx * s;
        if (x1 + dx * s > area->width * s)
            x1 = area->width * s - dx * s;
        if (x1 <= x0)
            continue;
        memcpy(area->pixels + (size_t)ny * area->rowBytes + (size_t)(x0 + dx * s) * bpp,
               old->pixels + (size_t)y * old->rowBytes + (size_t)x0 * bpp, (size_t)(x1 - x0) * bpp);
    }
}

extern "C" {

void WinterDisposeDrawArea(WinterDrawArea *area)
{
    if (!area)
        return;
    if (area->ownsPixels && area->pixels)
        DisposePtrMem(area->pixels);
    if (area->palette)
        DisposePtrMem((Ptr)area->palette);
    DisposePtrMem((Ptr)area);
}

void TeloPortSize(GrafPort *port, int16_t width, int16_t height, int16_t copyX, int16_t copyY, Boolean force)
{
    if (!port)
        return;
    int32_t w = width, h = height;
    if (!port->systemDrawFlag) {
        w += port->frameMargins.left + port->frameMargins.right;
        h += port->frameMargins.top + port->frameMargins.bottom;
    }
    int32_t scale = TeloGetPortBackingScale(port);
    if (!force) {
        if (!port->drawArea[0])
            return;
        if (port->pixelWidth / scale == w && port->pixelHeight / scale == h)
            return;
    }
    if (port->pixelDepth == 24)
        port->pixelDepth = 32;
    int32_t bpp = BytesPerPixel(port->pixelDepth);
    WinterDrawArea *area = NewArea(w, h, bpp, scale);
    if (!area)
        return; // the port keeps its old pixels, or none
    WinterDrawArea *old = (WinterDrawArea *)port->drawArea[0];
    if (old) {
        CopyArea(old, area, copyX, copyY);
        TeloDisposePortData(port);
    }
    port->pixelBuffer = area->pixels;
    if (port->systemDrawFlag)
        port->originPixel = area->pixels;
    else
        port->originPixel = area->pixels + (size_t)scale * area->rowBytes * port->frameMargins.top +
                            (size_t)port->frameMargins.left * bpp * scale;
    port->portBits.rowBytes = (uint32_t)area->rowBytes & 0x7FFF;
    port->portBits.pixMapFlag = port->pixelDepth > 1 ? 1 : 0;
    port->drawArea[0] = port->drawArea[1] = area;
    memset(port->platformFields2, 0, sizeof port->platformFields2);
    port->pixelWidth = (int16_t)(w * scale);
    port->pixelHeight = (int16_t)(h * scale);
}

void SystemDependantInitPortData(GrafPort *)
{
}

void SystemDependantFreePortData(GrafPort *port)
{
    if (!port || port == &TeloFrameGrafPort)
        return;
    WinterDisposeDrawArea((WinterDrawArea *)port->drawArea[0]);
    port->drawArea[0] = port->drawArea[1] = nullptr;
    port->pixelBuffer = nullptr;
    port->originPixel = nullptr;
}

Boolean SystemDependantPickColor(Point, const char *, const RGBColor *, int16_t, RGBColor *)
{
    return false;
}

} // extern "C"
