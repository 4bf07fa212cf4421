// One static device record reached through a master pointer of its own;
// its pixel map is a tagged handle made with it. The screen caches are
// empty until a caller computes them.
#include "GDevices.h"

#include "Memory.h"
#include "QuickDraw.h"
#include "WinterSysStubs.h"

#include <cstring>

enum {
    kTagDevicePixMap = TELO_FOURCC('A', 'g', 'R', '1'),
    kTagDeviceColours = TELO_FOURCC('A', 'g', 'r', '2'),
    kDeviceResolution = 0x00600000, // 96.0 in 16.16
    kDeviceDepth = 32
};

static GDevice sDevice;
static GDPtr sDeviceMaster;
static Rect sMainScreenBound;
static Rect sScreensBound;

extern "C" {

GDHandle GetGDevice(void)
{
    if (!sDeviceMaster) {
        sDeviceMaster = &sDevice;
        PixMapHandle pm = (PixMapHandle)NewHandleMemClear(sizeof(PixMap), kTagDevicePixMap);
        if (pm) {
            (*pm)->hRes = (*pm)->vRes = kDeviceResolution;
            (*pm)->pixelSize = kDeviceDepth;
            (*pm)->cmpCount = kDeviceDepth;
            Handle colours = NewHandleMemClear(16, kTagDeviceColours);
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

void TeloResetScreenBounds(void)
{
    memset(&sMainScreenBound, 0, sizeof sMainScreenBound);
    memset(&sScreensBound, 0, sizeof sScreensBound);
}

} // extern "C"
