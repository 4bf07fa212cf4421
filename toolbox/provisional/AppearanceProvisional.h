// What is left of the skinned look in a least form until it is written:
// menu panes, window frames, regions and title-bar widgets, and the list
// of installed themes. Weak, so the real look replaces them. Main thread
// only.
#pragma once

#include "Appearance.h"
#include "SkinBrushes.h"

struct AppearanceCicn;
struct AppearanceMask;
struct ThemeTextEffect;

extern "C" {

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

// Window frames and title-bar widgets not drawn yet by the skinned look.
OSStatus TeloDrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                  uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t titleData,
                                  const char *title);
OSStatus TeloDrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, uint16_t widget);
Boolean TeloGetThemeWindowRegionHit(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                    uint32_t attributes, Point pt, uint16_t *code);
OSStatus TeloIterateThemes(ThemeIteratorProcPtr proc, void *data);

} // extern "C"
