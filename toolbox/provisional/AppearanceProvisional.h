// The two looks behind the Appearance interface, in a least form until
// the vector and skinned looks are written: both draw the same plain
// widgets (flat buttons, grey tracks with a square thumb, framed tabs and
// fields). Weak, so the real looks replace them. Main thread only.
#pragma once

#include "Appearance.h"

struct AppearanceCicn;
struct AppearanceMask;
struct ThemeTextEffect;

extern "C" {

// The vector look.
OSStatus TeloMacDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                                const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                                ThemeButtonDrawProcPtr label, void *userData);
OSStatus TeloMacGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                            Rect *content);
OSStatus TeloMacGetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                               Rect *background);
OSStatus TeloMacDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                               uint32_t eraseData);
OSStatus TeloMacDrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                         Boolean horizontal, Rect *trackBounds);

// The skinned look.
OSStatus TeloDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                             const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                             ThemeButtonDrawProcPtr label, void *userData);
OSStatus TeloGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                         Rect *content);
OSStatus TeloDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                            uint32_t eraseData);
OSStatus TeloDrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                      Boolean horizontal, Rect *trackBounds);
OSStatus TeloDrawThemeEditTextFrame(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeFocusRect(const Rect *r, Boolean hasFocus);
OSStatus TeloDrawThemeTabPane(const Rect *r, uint32_t state);
OSStatus TeloDrawThemeTab(const Rect *r, uint16_t style, uint16_t direction, ThemeTabTitleDrawProcPtr label,
                          void *userData);
Boolean TeloHitTestThemeTrack(const ThemeTrackDrawInfo *info, Point pt, int16_t *part);
OSStatus TeloGetThemeTrackBounds(const ThemeTrackDrawInfo *info, Rect *bounds);
OSStatus TeloGetThemeTrackThumbRgn(const ThemeTrackDrawInfo *info, RgnHandle rgn);
OSStatus TeloGetThemeTrackDragRect(const ThemeTrackDrawInfo *info, Rect *dragRect);
OSStatus TeloGetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo *info, Point offset,
                                                  int32_t *relativePosition);
OSStatus TeloGetThemeTrackLiveValue(const ThemeTrackDrawInfo *info, int32_t relativePosition, int32_t *value);
OSStatus TeloGetThemeScrollBarTrackRect(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                        Boolean horizontal, Rect *trackBounds);
Boolean TeloHitTestThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                        Boolean horizontal, Point pt, Rect *trackBounds, int16_t *part);
OSStatus TeloUseThemeFont(uint16_t fontKind, int16_t script);
OSStatus TeloSetThemePen(int16_t brush, int16_t depth, Boolean colorDevice);
OSStatus TeloGetThemeTextColor(int16_t colour, int16_t depth, Boolean colorDevice, RGBColor *out);
// Menu panes of the skinned look, without theme pieces: the pane in the
// menu background, items over it or highlighted, separators as grooves.
void TeloDrawThemeMenuBackground(const Rect *bounds);
OSStatus TeloGetThemeMenuBackgroundRegion(const Rect *bounds, uint16_t menuType, RgnHandle region);
void TeloDrawThemeMenuItem(const Rect *menuRect, const Rect *itemRect, int16_t virtualTop, int16_t virtualBottom,
                           uint16_t state, uint16_t itemType, MenuItemDrawingProcPtr proc, uintptr_t userData);
void TeloDrawThemeMenuSeparator(const Rect *bounds);
int16_t TeloGetThemeMenuSeparatorHeight(void);
void TeloGetThemeMenuItemExtra(uint16_t itemType, int16_t *height, int16_t *width);

// Drops the brushes built from the theme (none are cached yet).
void TeloFreeThemeBrushes(void);

// One colour for a theme brush item's bytes.
void TeloGetColorFromThemeBrush(const void *item, int32_t size, RGBColor *out);

// One theme image piece scaled to dst.
void TeloPlotAppearanceCicn(const AppearanceCicn *piece, const Rect *dst, Boolean toAlpha);
// Horizontal three-piece fills of theme image pieces; nothing is drawn
// while the theme has no pieces.
void TeloFillHorizAppearanceCicn(const AppearanceCicn *left, const AppearanceCicn *middle,
                                 const AppearanceCicn *right, const Rect *dst, const Rect *endExtra, Boolean stretch,
                                 Boolean toAlpha);
void TeloFillHorizAppearanceMask(const AppearanceMask *left, const AppearanceMask *middle,
                                 const AppearanceMask *right, const Rect *dst, const Rect *endExtra, Boolean stretch,
                                 int16_t grey);

// A button's label: the control (userData) title in the content bounds.
void TeloDrawButtonCaption(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info, void *userData,
                           int16_t depth, Boolean colorDevice);

} // extern "C"
