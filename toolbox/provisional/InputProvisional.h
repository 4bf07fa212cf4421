// Least forms of calls the input modules make into modules still to be
// written: the plug-in flag, the
// Carbon-style event handlers and scroll-bar controls that the wheel
// reaches and the drop registry.
// Each is weak, so the real module replaces it. Main thread only.
#pragma once

#include "ControlData.h"
#include "Controls.h"
#include "CursorMouse.h"
#include "PhysicalWindows.h"
#include "Events.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "EventTargets.h"
#include "QuickDraw.h"
#include "MenuTracking.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSysEvents.h"

extern "C" {

// Non-zero when the library runs inside a browser's plug-in host.


} // extern "C"
