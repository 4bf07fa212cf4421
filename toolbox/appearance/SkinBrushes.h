// Theme brushes as background and pen patterns (a cache of pixel patterns
// for image brushes, one per brush number 0 to 103) or colours, a brush
// averaged into a colour, the menu colours of the two modes, the standard
// background colour, and theme fonts resolved from their "name,size,style"
// specifications. Both looks use these. Main thread only.
#pragma once

#include "Collections.h"
#include "ColorManager.h"
#include "OffscreenWorlds.h"
#include "ThemeLoad.h"

struct WindowRecord;

enum { kThemeBrushSlots = 104, kThemeBrushOwnColour = -3 };

extern "C" {

// The port's background from a brush: the theme's image for it or for its
// fallback as a pattern, else its colour (or a built-in grey) under a
// plain pattern; -2 white, -1 black, -3 the window's own colour. A
// pattern once made for a number stays until TeloFreeThemeBrushes. True.
Boolean TeloSetThemeBackground(int16_t brush);
// The pen's pattern and colour from a brush (image, else colour, else
// black); -2 white, -1 black. Always noErr.
OSStatus TeloSetThemePen(int16_t brush, int16_t depth, Boolean colorDevice);
// A pixel pattern copying the image, stored in *slot.
void TeloMakePixPat(const ThemeBrushImage *image, PixPatHandle *slot);
// Empties the cache (a theme change, a dark-mode switch).
void TeloFreeThemeBrushes(void);
// 1 and 2 fall back to 15, 3 and 5 to 1, 4 and 6 to 2; others to themselves.
int16_t TeloThemeBrushFallback(int16_t brush);
// The average colour of a brush image item of size bytes; black when it
// is empty or short.
void TeloGetColorFromThemeBrush(const void *item, int32_t size, RGBColor *out);
// Stores the brush as the window's background, applies it to its port and,
// with redraw, erases and invalidates the port; the current port is kept.
Boolean TeloSetThemeWindowBackground(WindowRecord *window, int16_t brush, Boolean redraw);
// 33 (black) in dark mode, else 30 (white).
int16_t GetCouleurFondStd(void);
// The menu colours of the current mode.
void TeloSetBackColorMenuSelect(void);
void TeloSetBackColorMenuUnderMouse(void);
void TeloSetBackColorMenuInactive(void);
void TeloSetForeColorMenuInactive(void);
void TeloSetForeColorMenuActive(void);
void TeloSetForeColorMenuSelected(void);
// The first installed font of a font description ("name,size,style", the
// alternatives separated by ';'): its name, its size in pixels (points
// times 4/3, rounded; "px" sizes as written) and its style bits; an empty
// name, 11 and 0 when none is installed. Any output may be null.
void TeloGetFontValuesFromString(const char *descr, char *outName, int16_t *outSize, uint8_t *outStyle);
// Parses the next alternative of a font description into name (kept when the
// alternative names none), size (negative in pixels) and style (kept when
// omitted); returns where the next alternative starts, null at the end.
const char *TeloExtractFontFromString(const char *s, char *name, float *size, uint16_t *style);
// The theme font of a kind: the theme's 'font' item, else the built-in
// font description of the look. noErr, or -1 when nothing resolves.
OSErr TeloGetThemeFont(Collection theme, uint16_t kind, char *outName, int16_t *outSize, uint8_t *outStyle);
// Makes the kind's font the current port's text font; -30566 when it
// cannot be resolved.
OSStatus TeloUseThemeFont(uint16_t kind, int16_t script);
// Not built: each reports its name and does nothing.
OSStatus TeloApplyThemeBackground(uint16_t kind, const Rect *bounds, uint32_t state, int16_t depth,
                                  Boolean colorDevice);
OSStatus TeloSetThemeTextColorForWindow(WindowRecord *window, Boolean active, int16_t depth, Boolean colorDevice);
OSStatus TeloGetThemeTextColor(int16_t colour, int16_t depth, Boolean colorDevice, RGBColor *out);

} // extern "C"
