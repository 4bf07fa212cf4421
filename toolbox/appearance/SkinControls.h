// The skinned look's controls other than tracks: push, check-box, radio,
// bevel and pop-up buttons with their labels and focus rings, the pop-up
// arrow, the boxed frames (edit text, list box, focus ring, primary group,
// placard), tabs and the tab pane, separators, and the rectangles the
// Control Manager erases and invalidates around a button. The frames and
// tabs are painted by the vector box painter instead when the theme draws
// by hand. Main thread only.
#pragma once

#include "Appearance.h"

extern "C" {

OSStatus TeloDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                             const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                             ThemeButtonDrawProcPtr label, void *userData);
// The label's rectangle.
OSStatus TeloGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                         Rect *content);
// The whole area painted for a button: a push button's frame and default
// ring reach outside its bounds.
void TeloGetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                        Rect *out);
// Where a pop-up button's arrow goes.
void TeloGetPopupArrowRect(const Rect *buttonRect, const ThemeButtonDrawInfo *info, Rect *out);
OSStatus TeloDrawThemePopupArrow(const Rect *bounds, uint16_t orientation, uint16_t size, uint32_t state,
                                 ThemeEraseProcPtr erase, uint32_t eraseData);
OSStatus TeloDrawThemeEditTextFrame(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeListBoxFrame(const Rect *r, uint32_t state);
OSStatus TeloDrawThemePrimaryGroup(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeFocusRect(const Rect *r, Boolean hasFocus);
OSStatus TeloDrawThemePlacard(const Rect *r, uint32_t state);
// Style 3 is the front tab.
OSStatus TeloDrawThemeTab(const Rect *r, uint16_t style, uint16_t direction, ThemeTabTitleDrawProcPtr label,
                          void *userData);
OSStatus TeloDrawThemeTabPane(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeSeparator(const Rect *r, uint32_t state);

// Not built: each reports its name and draws nothing.
OSStatus TeloDrawThemeWindowHeader(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeWindowListViewHeader(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeSecondaryGroup(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeModelessDialogFrame(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeGenericWell(const Rect *r, uint32_t state, Boolean fillCentre);
OSStatus TeloDrawThemeFocusRgn(RgnHandle region, Boolean hasFocus);
OSStatus TeloGetThemeTabRegion(const Rect *r, uint16_t style, uint16_t direction, RgnHandle region);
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

} // extern "C"
