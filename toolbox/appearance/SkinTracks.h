// Tracks of both looks: the rectangles of a scroll bar's or slider's parts
// (shared by drawing, hit testing, dragging and value conversion), and the
// skinned look's scroll bars, sliders, scroll-bar arrows and grow boxes,
// painted from the theme's pieces or from the built-in pictures. Main
// thread only.
#pragma once

#include "Appearance.h"

extern "C" {

// The parts of a track. For scroll bars info->bounds is the track without
// its arrows; the arrows (as long as the bar is thick in the skinned look,
// none in the vector look) lie beyond it at both ends, and track is the
// whole bar. Sliders have empty arrows at the ends of their bounds. Every
// output may be null; all are cleared first. An unknown kind is reported.
void GetTrackRects(const ThemeTrackDrawInfo *info, Rect *track, Rect *thumb, Rect *pageBefore, Rect *pageAfter,
                   Rect *arrowBefore, Rect *arrowAfter);

OSStatus TeloDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                            uint32_t eraseData);
// 129 in the thumb (anywhere on a slider's track), 22 and 23 in the pages
// before and after it (exchanged in a reversed track); false and 0
// outside.
Boolean TeloHitTestThemeTrack(const ThemeTrackDrawInfo *info, Point pt, int16_t *part);
OSStatus TeloGetThemeTrackBounds(const ThemeTrackDrawInfo *info, Rect *bounds);
OSStatus TeloGetThemeTrackThumbRgn(const ThemeTrackDrawInfo *info, RgnHandle rgn);
OSStatus TeloGetThemeTrackDragRect(const ThemeTrackDrawInfo *info, Rect *dragRect);
// The thumb's position once moved by offset along the bar, in 16.16
// pixels from the track's start, kept within the thumb's travel.
OSStatus TeloGetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo *info, Point offset,
                                                  int32_t *relativePosition);
// The value a thumb at that position stands for, within minimum..maximum.
OSStatus TeloGetThemeTrackLiveValue(const ThemeTrackDrawInfo *info, int32_t relativePosition, int32_t *value);
OSStatus TeloDrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                      Boolean horizontal, Rect *trackBounds);
OSStatus TeloGetThemeScrollBarTrackRect(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                        Boolean horizontal, Rect *trackBounds);
// Part 20 (up or left arrow) or 21 (down or right); trackBounds is always
// set.
Boolean TeloHitTestThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                        Boolean horizontal, Point pt, Rect *trackBounds, int16_t *part);
OSStatus TeloDrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small, uint32_t state);
OSStatus TeloDrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small);
OSStatus TeloGetThemeStandaloneGrowBoxBounds(Point origin, uint16_t growDirection, Boolean small, Rect *bounds);

// Not built: each reports its name.
OSStatus TeloDrawThemeTrackTickMarks(const ThemeTrackDrawInfo *info, uint32_t count);
OSStatus TeloGetThemeTrackThumbPositionFromRegion(const ThemeTrackDrawInfo *info, RgnHandle thumb,
                                                  int32_t *relativePosition);
OSStatus TeloDrawThemeScrollBarDelimiters(uint16_t flavour, const Rect *content, uint32_t state,
                                          uint32_t attributes);

} // extern "C"
