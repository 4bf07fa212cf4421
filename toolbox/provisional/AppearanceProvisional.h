// The two looks behind the Appearance interface, in a least form until
// the vector and skinned looks are written: both draw the same plain
// widgets (flat buttons, grey tracks with a square thumb, framed tabs and
// fields). Weak, so the real looks replace them. Main thread only.
#pragma once

#include "Appearance.h"
#include "SkinBrushes.h"

struct AppearanceCicn;
struct AppearanceMask;
struct ThemeTextEffect;

extern "C" {

// The vector look.

// The skinned look.
OSStatus TeloDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                             const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                             ThemeButtonDrawProcPtr label, void *userData);
OSStatus TeloGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                         Rect *content);
OSStatus TeloDrawThemeEditTextFrame(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeFocusRect(const Rect *r, Boolean hasFocus);
OSStatus TeloDrawThemeTabPane(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeTab(const Rect *r, uint16_t style, uint16_t direction, ThemeTabTitleDrawProcPtr label,
                          void *userData);
// Menu panes of the skinned look, without theme pieces: the pane in the
// menu background, items over it or highlighted, separators as grooves.
void TeloDrawThemeMenuBackground(const Rect *bounds);
OSStatus TeloGetThemeMenuBackgroundRegion(const Rect *bounds, uint16_t menuType, RgnHandle region);
void TeloDrawThemeMenuItem(const Rect *menuRect, const Rect *itemRect, int16_t virtualTop, int16_t virtualBottom,
                           uint16_t state, uint16_t itemType, MenuItemDrawingProcPtr proc, uintptr_t userData);
void TeloDrawThemeMenuSeparator(const Rect *bounds);
int16_t TeloGetThemeMenuSeparatorHeight(void);
void TeloGetThemeMenuItemExtra(uint16_t itemType, int16_t *height, int16_t *width);

// Window frames: the skinned look answers the content (33) and the structure (32,
// the content grown by the type's frame margins); other codes are empty.
OSStatus TeloGetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                  uint32_t attributes, uint16_t code, RgnHandle region);
OSStatus TeloDrawThemeListBoxFrame(const Rect *r, uint32_t state);

// Frames, widgets and grow boxes not drawn yet by either look: those with
// a rectangle are framed by one pixel, the others report that they are not
// implemented.
OSStatus TeloDrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                  uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t titleData,
                                  const char *title);
OSStatus TeloDrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, uint16_t widget);
OSStatus TeloDrawThemePlacard(const Rect *r, uint32_t state);
OSStatus TeloDrawThemePrimaryGroup(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeSecondaryGroup(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeSeparator(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeGenericWell(const Rect *r, uint32_t state, Boolean fillCentre);
OSStatus TeloDrawThemeFocusRgn(RgnHandle region, Boolean hasFocus);
OSStatus TeloDrawThemeWindowHeader(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeWindowListViewHeader(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeModelessDialogFrame(const Rect *r, uint32_t state);
OSStatus TeloGetThemeTabRegion(const Rect *r, uint16_t style, uint16_t direction, RgnHandle region);
OSStatus TeloDrawThemePopupArrow(const Rect *bounds, uint16_t orientation, uint16_t size, uint32_t state,
                                 ThemeEraseProcPtr erase, uint32_t eraseData);
Boolean TeloGetThemeWindowRegionHit(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                    uint32_t attributes, Point pt, uint16_t *code);
OSStatus TeloGetThemeButtonRegion(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                  RgnHandle region);
OSStatus TeloSetThemeCursor(uint32_t cursor);
OSStatus TeloSetAnimatedThemeCursor(uint32_t cursor, uint32_t animationStep);
OSStatus TeloPlayThemeSound(OSType kind);
OSStatus TeloBeginThemeDragSound(OSType kind);
OSStatus TeloEndThemeDragSound(void);
OSStatus TeloDrawThemeTickMark(const Rect *bounds, uint32_t state);
OSStatus TeloDrawThemeChasingArrows(const Rect *bounds, uint32_t index, uint32_t state, ThemeEraseProcPtr erase,
                                    uint32_t eraseData);
OSStatus TeloIterateThemes(ThemeIteratorProcPtr proc, void *data);

} // extern "C"
