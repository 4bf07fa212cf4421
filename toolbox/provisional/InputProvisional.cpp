// Least forms of the mouse, desk and drop-registry calls the platform's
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


PROVISIONAL Pattern deskPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
PROVISIONAL RGBColor deskForeC = {0x5A5A, 0x6E6E, 0x8282};
PROVISIONAL RGBColor deskBackC = {0xFFFF, 0xFFFF, 0xFFFF};
PROVISIONAL GrafPort *TeloLoadBackgroundPicture(void) { return nullptr; }
PROVISIONAL void TeloDisposeBackgroundPicture(GrafPort *) {}

} // extern "C"
