// Least versions of the calls the Event and Window Managers make into
// modules still to be written. Each is weak: the real module's definition
// replaces it at link time. Main thread.
#include "EventsProvisional.h"

#include "Events.h"
#include "MouseKeys.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WindowSettings.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"

#define PROVISIONAL extern "C" __attribute__((weak))

