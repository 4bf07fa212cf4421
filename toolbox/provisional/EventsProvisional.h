// Calls of the Event and Window Managers into toolbox modules that are not
// written yet. Each is a weak, least version that the
// real module replaces when it is linked in. Main thread.
#pragma once

#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "QuickDraw.h"

struct EventRecord;
struct WindowRecord;

extern "C" {

} // extern "C"
