// The window definition procedure and the theme calls the Window Manager
// makes, in a least form until the Appearance layer supplies them: a plain
// frame of fixed margins, its hit test and regions, no hover feedback.
// Weak, so the Appearance layer's versions replace them. Main thread.
#pragma once

#include "Collections.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Appearance.h"
#include "ThemeState.h"

struct EventRecord;
struct WindowRecord;

enum {
    kWindowDrawMsg = 0,
    kWindowHitMsg = 1,
    kWindowCalcRgnsMsg = 2,
    kWindowNewMsg = 3,
    kWindowDisposeMsg = 4,
    kWindowGrowMsg = 5,
    kWindowDrawGrowIconMsg = 6
};

// Definition-procedure hit codes.
enum {
    wNoHit = 0,
    wInContent = 1,
    wInDrag = 2,
    wInGrow = 3,
    wInGoAway = 4,
    wInZoomIn = 5,
    wInZoomOut = 6,
    wInProxyIcon = 7,
    wInCollapseBox = 8
};

extern "C" {

int32_t TeloWindowProc(int16_t variation, WindowRecord *window, int16_t message, intptr_t parameter);
void TeloProcessNullEvent(EventRecord *event);
void TeloProcessUnderMouse(int16_t kind, WindowRecord *window, void *control, int16_t part);
// Edge bits of a local point on the frame: 1 left, 2 top, 4 right,
// 8 bottom; 0 for the grow box.
int32_t TeloPtInMargeFenetre(Point local, uint32_t themeWindowType, uint32_t attributes, const Rect *portRect);
// The outer frame margins (top, left, bottom, right) of a window type.
void TeloGetBoxMargins(uint32_t themeWindowType, uint32_t attributes, Rect *margins);
void TeloCalculateThemeWindowPhysicalRegion(WindowRecord *window, const Rect *physical, int32_t mode);
void TeloDrawMenuBar(void);
void TeloSetDeferredShow(WindowRecord *window, Boolean on);

} // extern "C"
