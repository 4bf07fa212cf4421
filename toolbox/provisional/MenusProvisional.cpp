// Least forms of the skinned look's menu panes (no theme pieces, no text
// effects), image scaling and theme window calls; weak, so the real
// modules replace them.

#include "Appearance.h"
#include "AppearanceProvisional.h"
#include "ColorManager.h"
#include "ControlsProvisional.h"
#include "FontSettings.h"
#include "Polygons.h"
#include "CopyBits.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "Memory.h"
#include "MenuItems.h"
#include "PhysicalWindows.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"

#include <cstring>

// Paints menu panes, items and separators with plain QuickDraw calls and the fixed colours below,
// and gives the sizes menu layout needs. TeloIsDarkMode picks the light or dark set at each call,
// so no look is kept between calls. Each drawing routine returns early without a rectangle or
// current port, then saves the theme drawing state, normalises it, draws and puts the saved state
// back. An item's text comes from the caller's procedure, which runs after the background is
// erased and before the submenu triangle is painted.
#define PROVISIONAL __attribute__((weak))

namespace {

// A state outside these three takes the under-mouse background and the ordinary ink.
enum { kStateActive = 0, kStateSelected = 1, kStateDisabled = 3 };
const uint16_t kItemHierarchical = 1;
const int16_t kSeparatorHeight = 2;
const int16_t kItemExtraSize = 2;

const RGBColor kPaneLight = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kPaneDark = {0x2B2B, 0x2B2B, 0x2B2B};
const RGBColor kSelected = {0x0000, 0x0000, 0xFFFF};
const RGBColor kUnderMouse = {0xC0C0, 0xC0C0, 0xFFFF};
const RGBColor kUnderMouseDark = {0x0000, 0xFFFF, 0xFFFF};
const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kBlack = {0, 0, 0};
const RGBColor kDisabledLight = {0x8080, 0x8080, 0x8080};
const RGBColor kDisabledDark = {0xB0B0, 0xB0B0, 0xB0B0};
const RGBColor kGroove = {0xA000, 0xA000, 0xA000};
const RGBColor kGrooveDark = {0x8080, 0x8080, 0x8080};

} // namespace

extern "C" {

PROVISIONAL void TeloDrawThemeMenuBackground(const Rect *bounds)
{
    if (!bounds || !qd.thePort)
        return;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    RGBBackColor(TeloIsDarkMode() ? &kPaneDark : &kPaneLight);
    EraseRect(bounds);
    // Passing true also disposes of the saved state, so it must not be used afterwards.
    if (saved)
        SetThemeDrawingState(saved, true);
}

// The pane is a full rectangle, so the region equals the bounds whatever the menu type; the caller
// supplies the region.
PROVISIONAL OSStatus TeloGetThemeMenuBackgroundRegion(const Rect *bounds, uint16_t, RgnHandle region)
{
    if (!bounds || !region)
        return paramErr;
    RectRgn(region, bounds);
    return noErr;
}

PROVISIONAL void TeloDrawThemeMenuItem(const Rect *, const Rect *itemRect, int16_t, int16_t, uint16_t state,
                                       uint16_t itemType, MenuItemDrawingProcPtr proc, uintptr_t userData)
{
    if (!itemRect || !qd.thePort)
        return;
    const bool dark = TeloIsDarkMode();
    // Paired with TeloRestaureAntialiasing at the end; a return added in between would have to
    // restore it too.
    TeloSystemAntialiasing();
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    Rect back = *itemRect;
    if (state == kStateActive || state == kStateDisabled) {
        // Plain and disabled items clear one row more than their rectangle: for rows 20 to 38 the
        // erase runs to 39. Highlighted items keep to their own height.
        back.bottom = (int16_t)(back.bottom + 1);
        RGBBackColor(dark ? &kPaneDark : &kPaneLight);
    } else {
        RGBBackColor(state == kStateSelected ? &kSelected : dark ? &kUnderMouseDark : &kUnderMouse);
    }
    EraseRect(&back);
    // Without a procedure only the background is painted, and the submenu triangle is left out as
    // well.
    if (proc) {
        if (UseThemeFont(kThemeMenuItemFont, 0) != noErr) {
            TextFont(TeloGetStdFont());
            TextSize(kTeloDefaultTextSize);
            TextFace(0);
        }
        const RGBColor &ink = state == kStateSelected   ? kWhite
                              : state == kStateDisabled ? (dark ? kDisabledDark : kDisabledLight)
                              : dark                    ? kWhite
                                                        : kBlack;
        RGBForeColor(&ink);
        // srcOr lays down only the glyphs' own pixels, so the background just erased stays visible
        // around them.
        TextMode(srcOr);
        proc(itemRect, 24, true, userData);
        if (itemType == kItemHierarchical) {
            // The submenu triangle at the item's end.
            const int16_t side = (int16_t)((itemRect->bottom - itemRect->top) / 3);
            // With top 0, bottom 18 and right 200, side is 6 and the tip lies at (194, 9), the
            // other corners at (188, 3) and (188, 15).
            const int16_t right = (int16_t)(itemRect->right - 6);
            const int16_t middle = (int16_t)((itemRect->top + itemRect->bottom) / 2);
            PolyHandle triangle = OpenPoly();
            _MoveTo((int16_t)(right - side), (int16_t)(middle - side));
            _LineTo(right, middle);
            _LineTo((int16_t)(right - side), (int16_t)(middle + side));
            _LineTo((int16_t)(right - side), (int16_t)(middle - side));
            ClosePoly();
            if (triangle) {
                // Painted with the port's current colour, which is the ink set above unless the
                // procedure changed it.
                PaintPoly(triangle);
                KillPoly(triangle);
            }
        }
    }
    if (saved)
        SetThemeDrawingState(saved, true);
    TeloRestaureAntialiasing();
}

PROVISIONAL void TeloDrawThemeMenuSeparator(const Rect *r)
{
    if (!r || !qd.thePort)
        return;
    const bool dark = TeloIsDarkMode();
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    // The longer side decides the direction; a square rectangle gets a vertical line.
    if (r->right - r->left > r->bottom - r->top) {
        // For top 0 and bottom 6 the groove is on row 3 and its highlight on row 4. Dark mode
        // draws the second line only.
        const int16_t v = (int16_t)((r->top + r->bottom) / 2);
        if (!dark) {
            RGBForeColor(&kGroove);
            _MoveTo((int16_t)(r->left + 4), v);
            _LineTo((int16_t)(r->right - 4), v);
        }
        RGBForeColor(dark ? &kGrooveDark : &kWhite);
        _MoveTo((int16_t)(r->left + 4), (int16_t)(v + 1));
        _LineTo((int16_t)(r->right - 4), (int16_t)(v + 1));
    } else {
        if (!dark) {
            RGBForeColor(&kGroove);
            _MoveTo(r->left, r->top);
            // The pen covers the pixel at the end point too, so stopping at bottom - 1 keeps the
            // line inside the rectangle.
            _LineTo(r->left, (int16_t)(r->bottom - 1));
        }
        RGBForeColor(dark ? &kGrooveDark : &kWhite);
        _MoveTo((int16_t)(r->left + 1), r->top);
        _LineTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 1));
    }
    if (saved)
        SetThemeDrawingState(saved, true);
}

PROVISIONAL int16_t TeloGetThemeMenuSeparatorHeight(void) { return kSeparatorHeight; }

PROVISIONAL void TeloGetThemeMenuItemExtra(uint16_t, int16_t *height, int16_t *width)
{
    if (height)
        *height = kItemExtraSize;
    if (width)
        *width = kItemExtraSize;
}

} // extern "C"
