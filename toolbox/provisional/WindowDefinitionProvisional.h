// The skinned look's window margins and frame calls the Window Manager
// makes, in a least form until the skinned look supplies them: fixed frame
// margins per window type, edge bits of the frame and no physical region.
// Weak, so the look's versions replace them. Main thread.
#pragma once

#include "Collections.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Appearance.h"
#include "MenusBar.h"
#include "ThemeState.h"
#include "WindowProc.h"

struct WindowRecord;

extern "C" {

// Edge bits of a local point on the frame: 1 left, 2 top, 4 right,
// 8 bottom; 0 for the grow box.
int32_t TeloPtInMargeFenetre(Point local, uint32_t themeWindowType, uint32_t attributes, const Rect *portRect);
// The outer frame margins (top, left, bottom, right) of a window type.
void TeloGetBoxMargins(uint32_t themeWindowType, uint32_t attributes, Rect *margins);
void TeloCalculateThemeWindowPhysicalRegion(WindowRecord *window, const Rect *physical, int32_t mode);

} // extern "C"
