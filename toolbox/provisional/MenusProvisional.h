// Least forms of calls the menus, cursors, icons and window accessors make
// into modules still to be written: the theme's window classes,
// effects and translucency. Each is weak, so the
// real module replaces it. Main thread only.
#pragma once

#include "Menus.h"
#include "OffscreenPixels.h"
#include "Windows.h"
#include "Appearance.h"

extern "C" {

// Theme parts of the window classes.
void TeloGetDefaultWindowClassEffect(int16_t windowClass, TeloWindowClassEffect *effect);
void TeloSetWindowTranslucentRatio(WindowRecord *window, uint16_t ratio);
void TeloSetWindowBlurRadius(WindowRecord *window, uint16_t radius);

} // extern "C"
