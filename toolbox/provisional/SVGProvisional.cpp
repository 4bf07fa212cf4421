// SVG stand-ins; see SVGProvisional.h. Weak, so that the SVG renderer's own
// definitions take their place.
#include "SVGProvisional.h"

extern "C" {

__attribute__((weak)) GrafPort *TeloLoadSVGFileToOffscreen(const char *, int16_t, int16_t, Boolean) { return nullptr; }

__attribute__((weak)) int32_t TeloDrawSVGFile(const char *, const Rect *, Boolean, float) { return 0; }

} // extern "C"
