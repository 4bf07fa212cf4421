// Least forms of calls the menus, cursors, icons and window accessors make
// into modules still to be written: the menu definition's size message,
// the menu bar's layout, image decoding into
// offscreens and the theme's window classes, backgrounds and regions. Each
// is weak, so the real module replaces it. Main thread only.
#pragma once

#include "Menus.h"
#include "OffscreenPixels.h"
#include "Windows.h"

extern "C" {

// The menu definition. Only the size message is answered here: items are
// stacked in one column, measured at a fixed advance per byte.
void TeloVectMenuPane(int16_t message, MenuHandle menu, Rect *rect, Point hit, int16_t *item);
// Measures item n (width and height) as the size message does.
void TeloCalculeAireItem(MenuHandle menu, int16_t n);
// Lays the bar's titles out left to right from x = 0.
void TeloDrawMenuBar(void);
void TeloDrawMenuBarItem(MenuHandle menu, int16_t state);

// A 32-bit copy with the same pixels at n times the pixels per point, its
// rectangles divided by n to match.
Offscreen *OffscreenDuplicateAtScale(Offscreen *off, int16_t n);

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
