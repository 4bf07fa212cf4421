// The cursor scale until the cursor manager keeps it; weak so that its
// definitions take their place.
#include "CursorScaleProvisional.h"

namespace {
double sCursorScale = 1.25;
}

extern "C" {

__attribute__((weak)) void TeloSetCursorScale(float scale) { sCursorScale = scale > 0 ? scale : 1.0; }

__attribute__((weak)) double TeloGetCursorScale(void) { return sCursorScale; }

} // extern "C"
