// The graphics device: this system has exactly one, whose bounds are the
// screen as QuickDraw's screen bitmap describes it. Main thread only.
#pragma once

#include "QuickDrawRecords.h"

struct GDevice {
    int16_t gdRefNum;
    int16_t gdID;
    int16_t gdType;
    Handle gdITable;
    int16_t gdResPref;
    void *gdSearchProc;
    void *gdCompProc;
    int16_t gdFlags;
    PixMapHandle gdPMap;
    int32_t gdRefCon;
    Handle gdNextGD;
    Rect gdRect;   // the screen bounds
    Rect gdUsable; // the usable part of it
    uint8_t gdReserved[16];
};
typedef GDevice *GDPtr;
typedef GDPtr *GDHandle;

extern "C" {

// The single device, made on first use; its bounds follow qd.screenBits.
GDHandle GetGDevice(void);
GDHandle GetMainDevice(void);
GDHandle GetDeviceList(void);
GDHandle GetMaxDevice(const Rect *globalRect);
GDHandle GetNextDevice(GDHandle device);
// Forgets the cached screen rectangles.
void TeloResetScreenBounds(void);

} // extern "C"
