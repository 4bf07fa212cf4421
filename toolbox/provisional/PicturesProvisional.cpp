// Least versions of the SVG services that picture drawing asks for before
// the SVG renderer exists: the SVG data test, and a drawer that draws
// nothing. Weak, so that the renderer's own definitions take their place.
// Main thread only.
#include "Pictures.h"

#include <string.h>

namespace {

const int32_t kSvgMinBytes = 11, kSvgSearchBytes = 21;

} // namespace

extern "C" {

__attribute__((weak)) Boolean TeloIsSVGData(const void *bytes, Size size)
{
    const uint8_t *p = (const uint8_t *)bytes;
    if (!p)
        return false;
    if (size >= kSvgMinBytes && (memcmp(p, "<?xml", 5) == 0 || memcmp(p, "<svg", 4) == 0))
        return true;
    if (size >= kSvgSearchBytes)
        for (Size i = 1; i <= size - 22; i++)
            if (memcmp(p + i, "<svg", 4) == 0)
                return true;
    return false;
}

__attribute__((weak)) Boolean TeloDrawSVGPicture(const void *, Size, const Rect *, int32_t, float) { return false; }

} // extern "C"
