// Least forms of the mouse and drop-registry calls the platform's
// input handling needs; their own modules replace them.
#include "InputProvisional.h"

#include "Controls.h"
#include "CriticalSections.h"
#include "Regions.h"
#include "TimeManager.h"
#include "PhysicalWindows.h"
#include "WinterSysKeyboard.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"
#include "WinterSysTimer.h"

#include <string.h>

#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL uint8_t TeloIsProcessWindowMessages = 1;


} // extern "C"
