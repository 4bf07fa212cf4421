// Process-wide text settings.
#include "FontSettings.h"

extern "C" {

// The ratio is stored as given; the getter alone turns 0 into 1.
static float gCurrentFontRatio = 0.0f;

void TeloSetCurrentFontRatio(float ratio)
{
    gCurrentFontRatio = ratio;
}

float TeloGetCurrentFontRatio(void)
{
    return gCurrentFontRatio == 0.0f ? 1.0f : gCurrentFontRatio;
}

} // extern "C"
