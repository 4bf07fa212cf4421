// Offscreen worlds (the classic names for offscreen ports and the current
// port), pixel patterns loaded from 'ppat' resources and tiled over a
// rectangle of the current port, and the two colour-table calls the
// interface keeps. Main thread only.
#pragma once

#include "ColorManager.h"
#include "GDevices.h"
#include "QuickDraw.h"

typedef GrafPort *GWorldPtr;
typedef uint32_t GWorldFlags;

// A pixel pattern (tag 'AoF1' loaded, 'dpp1' copied). patMap is a handle
// of a native PixMap whose pmTable is a colour table handle; its base
// address is null except while the pattern is painted.
struct PixPat {
    uint16_t patType; // 0 plain 8 x 8, 1 full-colour pixel pattern, 2 RGB
    PixMapHandle patMap;
    Handle patData; // the pattern's pixel rows
    Handle patXData;
    int16_t patXValid;
    Handle patXMap;
    Pattern pat1Data;
};
typedef PixPat *PixPatPtr;
typedef PixPatPtr *PixPatHandle;

enum {
    kTeloPixPatPlain = 0,
    kTeloPixPatFullColour = 1,
    kTeloPixPatRGB = 2
};

extern "C" {

// A world of the bounds' size at a depth code (1, 2 grey), the default
// backing scale; 0, or -50 with *world unchanged when it cannot be made.
OSErr NewGWorld(GWorldPtr *world, int16_t depth, const Rect *bounds, CTabHandle table, GDHandle device,
                GWorldFlags flags);
// Replaces *world by a new empty one; returns the flags argument.
GWorldFlags UpdateGWorld(GWorldPtr *world, int16_t depth, const Rect *bounds, CTabHandle table, GDHandle device,
                         GWorldFlags flags);
void DisposeGWorld(GWorldPtr world);
void SetGWorld(GWorldPtr world, GDHandle device);
void GetGWorld(GWorldPtr *world, GDHandle *device);
Boolean LockPixels(PixMapHandle pixMap);
void UnlockPixels(PixMapHandle pixMap);

// Null when the resource is missing, malformed or memory is short.
PixPatHandle GetPixPat(int16_t id);
PixPatHandle TeloDuplicatePixPat(PixPatHandle pattern);
void PenPixPat(PixPatHandle pattern);
void BackPixPat(PixPatHandle pattern);
void TeloPaintRectPixPat(const Rect *r, PixPatHandle pattern);

CTabHandle GetCTable(int16_t id);
void DisposeCTable(CTabHandle table);

} // extern "C"
