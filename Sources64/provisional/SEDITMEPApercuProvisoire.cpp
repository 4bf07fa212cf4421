// Stand-ins for the preview window and the page-objects dialog (see the
// header). Provisional.
#include "SEDITMEPApercuProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE float GetZoomApercu(void) { return 1.0f; }

PROVISOIRE Point GetDefilementApercu(void) { return Point{0, 0}; }

PROVISOIRE int16_t GetResolutionApercuH(void) { return 72; }

PROVISOIRE int16_t GetResolutionApercuV(void) { return 72; }

PROVISOIRE Boolean DialogueObjetsPage(SDoc *, int32_t) { return false; }
