// Least forms of calls the menus, cursors, icons and window accessors make
// into modules still to be written: the theme's window classes,
// backgrounds and regions. Each is weak, so the
// real module replaces it. Main thread only.
#pragma once

#include "Menus.h"
#include "OffscreenPixels.h"
#include "Windows.h"

extern "C" {

// Theme parts of the window classes.
OSStatus SetThemeWindowBackground(WindowRecord *window, int16_t brush, Boolean update);
void TeloGetDefaultWindowClassEffect(int16_t windowClass, TeloWindowClassEffect *effect);
void TeloSetWindowTranslucentRatio(WindowRecord *window, uint16_t ratio);
void TeloSetWindowBlurRadius(WindowRecord *window, uint16_t radius);
// Region codes answered here: 32 the structure, 33 the content; any other
// code gives an empty region.
OSStatus GetThemeWindowRegion(uint32_t kind, const Rect *rect, uint32_t state, const void *metrics,
                              uint32_t attributes, uint16_t code, RgnHandle region);

} // extern "C"
