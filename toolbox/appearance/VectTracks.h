// The vector look's scroll bars, sliders and grow boxes. Main thread only.
#pragma once

#include "Appearance.h"

extern "C" {

// Scroll bars (kinds 0 and 1) and sliders (2 and 6); any other kind is
// logged and not drawn.
OSStatus TeloMacDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                               uint32_t eraseData);
// The flat gradient under a track, with its two edge lines.
void TeloMacDrawTrackBackground(const Rect *r, uint8_t horizontal);
// The vector look has no arrows: nothing is drawn, the track is the bounds.
OSStatus TeloMacDrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                         Boolean horizontal, Rect *trackBounds);
OSStatus TeloMacDrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small, uint32_t state);
OSStatus TeloMacDrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small);

} // extern "C"
