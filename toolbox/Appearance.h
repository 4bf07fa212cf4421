// The Appearance Manager's interface as far as the drawing core uses it:
// the theme's menu-bar height and the saved drawing state of a port.
#pragma once

#include "QuickDraw.h"

// A snapshot of the current port's pen, text and colours, taken around
// drawing that must leave the port as it found it (tag 'AaP1'). The pen and
// background pixel patterns are not part of it yet.
struct ThemeDrawingStateRec {
    PenState pen;
    uint16_t txMode;
    uint16_t txFont;
    uint8_t txFace;
    float txSize;
    Pattern bkPat;
    uint32_t fgColor, bkColor; // classic colour constants
    uint32_t fgColorIndex, bkColorIndex;
};
typedef ThemeDrawingStateRec *ThemeDrawingState;

// A window class's shadow in the current theme; all zero for none.
struct TeloWindowShadow {
    int16_t offsetH;
    int16_t offsetV;
    int16_t blurRadius;
    int16_t spread;
    int16_t strength; // thousandths
    RGBColor colour;
};

extern "C" {

// Saves the current port's state into a new record; -50 without a port or
// memory (the output is then null).
OSStatus GetThemeDrawingState(ThemeDrawingState *state);
// Restores a saved state into the current port; with dispose the record is
// freed, otherwise it stays usable for another restore.
OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean dispose);

// Draws colour icon id into r of the current port: as it is when enabled,
// blended at a quarter over the port when not; without a colour icon, the
// one-bit 'ICON' of the same id.
void TeloPlotColoredIcon(const Rect *r, int16_t id, Boolean enabled);

// The menu-bar height of the current look; non-zero when it cannot tell.
OSStatus GetThemeMenuBarHeight(int16_t *height);

// The shadow of a window class (1 the menu bar); the built-in look has
// none, so the record comes back all zero.
OSStatus TeloGetDefaultWindowClassShadow(int16_t windowClass, TeloWindowShadow *shadow);

} // extern "C"
