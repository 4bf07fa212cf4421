// The vector look's scroll bars are a thin rounded thumb over a flat
// gradient track, without arrows, so the thumb travels the whole bar;
// sliders a round knob over a grooved band; grow boxes a flat square.
// Greys are light / dark. The parts' geometry is the shared GetTrackRects.
#include "VectTracks.h"

#include "DirtyRects.h"
#include "GradientShapes.h"
#include "QuickDrawRecords.h"
#include "SkinTracks.h"
#include "ThemeState.h"
#include "WinterSysConsole.h"

namespace {

const int16_t kTopToBottom = 0, kLeftToRight = 1;
// The drawn width of a scroll bar's thumb across the bar, whatever width GetTrackRects gives.
const int16_t kThumbThickness = 8;

bool Dark() { return TeloIsDarkMode() != 0; }
float Grey(float light, float dark) { return Dark() ? dark : light; }
void Dirty(const Rect &r) { TeloAddDirtyRect(r.left, r.top, r.right, r.bottom); }

// The pressed grey needs both press bits: a thumb held while the mouse has slid off it goes back
// to the plain grey. The thumb comes by value because the insets below change it.
void DrawScrollBar(const ThemeTrackDrawInfo *info, const Rect &bounds, Rect thumb)
{
    const bool horizontal = (info->attributes & kThemeTrackHorizontal) != 0;
    TeloMacDrawTrackBackground(&bounds, horizontal ? 1 : 0);
    const uint8_t press = info->trackInfo.scrollbar.pressState;
    float grey;
    if (info->enableState != kThemeTrackActive)
        grey = Grey(0.8f, 0.41f);
    else if ((press & kThemeThumbPressed) && (press & kThemeUnderMouse))
        grey = Grey(0.48f, 0.57f);
    else
        grey = Grey(0.76f, 0.41f);
    const int16_t across = horizontal ? (int16_t)(thumb.bottom - thumb.top) : (int16_t)(thumb.right - thumb.left);
    // Centres the thin thumb: one 12 pixels across gets thin = 2 on both sides and stays 8 wide.
    // With an odd 13 the halving drops the remainder and 9 remain. One 4 across gives -2, which
    // widens it to 8.
    const int16_t thin = (int16_t)((across - kThumbThickness) / 2);
    if (horizontal)
        InsetRect(&thumb, 2, thin);
    else
        InsetRect(&thumb, thin, 2);
    QuartzFillRectWithGrey(&thumb, 3, grey);
    Dirty(thumb);
}

void DrawSlider(const ThemeTrackDrawInfo *info, const Rect &bounds, const Rect &thumb)
{
    const int16_t w = (int16_t)(thumb.right - thumb.left), h = (int16_t)(thumb.bottom - thumb.top);
    const int16_t e = w < h ? w : h;
    TeloMacDrawTrackBackground(&bounds, (info->attributes & kThemeTrackHorizontal) ? 1 : 0);
    // The knob is a square of side e - 1, taken from the thumb's shorter side: a thumb 16 wide and
    // 12 high gives e = 12 and a knob of 11 by 11.
    Rect knob = {(int16_t)(thumb.top + 1), (int16_t)(thumb.left + 2), (int16_t)(thumb.top + 1 + e - 1),
                 (int16_t)(thumb.left + 2 + e - 1)};
    const int16_t m = (int16_t)((knob.top + knob.bottom) / 2);
    // A band five pixels high about the knob's middle. It is filled before the knob, which has to
    // cover it.
    const Rect groove = {(int16_t)(m - 2), bounds.left, (int16_t)(m + 3), bounds.right};
    QuartzFillRoundRectWithGreyGradient(kTopToBottom, &groove, 3, 0.45f, 0.6f, -1, -1);
    Dirty(groove);
    QuartzFillRoundRectWithGreyGradient(kTopToBottom, &knob, -1, Grey(1.0f, 0.8f), Grey(0.96f, 0.7f), -1, -1);
    QuartzFrameRectWithGrey(&knob, 0.5f, -1, Grey(0.35f, 0.1f));
    // Widened only after the drawing, so that the dirty rectangle also takes in the outline's
    // edge; the knob itself is not moved.
    InsetRect(&knob, -2, -2);
    Dirty(knob);
}

} // namespace

extern "C" {

OSStatus TeloMacDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle, ThemeEraseProcPtr, uint32_t)
{
    if (!info)
        return paramErr;
    Rect bounds, thumb;
    GetTrackRects(info, &bounds, &thumb, nullptr, nullptr, nullptr, nullptr);
    // Takes 2 pixels off all sides for both kinds of track. DrawScrollBar takes another 2 off each
    // end, so its thumb stops 4 pixels short at both ends of the rectangle from GetTrackRects.
    InsetRect(&thumb, 2, 2);
    switch (info->kind) {
    case kThemeScrollBar:
    case kThemeSmallScrollBar:
        DrawScrollBar(info, bounds, thumb);
        break;
    case kThemeSlider:
    case kThemeSmallSlider:
        DrawSlider(info, bounds, thumb);
        break;
    default:
        SystemDependantLogConsole("TeloMacDrawThemeTrack : theme inconnu : %d\n", info->kind);
        break;
    }
    return noErr;
}

// The gradient lies inside r, leaving room for the two edge lines. A horizontal r of top 0, left
// 0, bottom 16, right 100 becomes 1, 1, 14, 99; the lines then run at y = 0 and y = 15, from x = 1
// to 98. Moving an inset means moving the line offsets with it.
void TeloMacDrawTrackBackground(const Rect *r, uint8_t horizontal)
{
    if (!r)
        return;
    Dirty(*r);
    Rect in = *r;
    InsetRect(&in, 1, 1);
    const float from = Grey(0.95f, 0.16f), to = Grey(0.97f, 0.16f);
    const float edge1 = Grey(0.89f, 59 / 255.0f), edge2 = Grey(0.94f, 42 / 255.0f);
    if (horizontal) {
        in.bottom = (int16_t)(in.bottom - 1);
        QuartzFillRectWithGreyGradient(kLeftToRight, &in, from, to);
        QuartzDrawLineWithGrey(in.left, in.top - 1, in.right - 1, in.top - 1, 1, edge1);
        QuartzDrawLineWithGrey(in.left, in.bottom + 1, in.right - 1, in.bottom + 1, 1, edge2);
    } else {
        in.right = (int16_t)(in.right - 1);
        QuartzFillRectWithGreyGradient(kTopToBottom, &in, from, to);
        QuartzDrawLineWithGrey(in.left - 1, in.top, in.left - 1, in.bottom - 1, 1, edge1);
        QuartzDrawLineWithGrey(in.right + 1, in.top, in.right + 1, in.bottom - 1, 1, edge2);
    }
}

OSStatus TeloMacDrawThemeScrollBarArrows(const Rect *bounds, uint8_t, uint8_t, Boolean, Rect *trackBounds)
{
    // With either pointer null nothing is written, and the result is still noErr.
    if (bounds && trackBounds)
        *trackBounds = *bounds;
    return noErr;
}

// Shared by both grow box calls. When the bounds cannot be had nothing is drawn or marked dirty,
// and the callers still return noErr.
static void FlatBox(Point origin, uint16_t growDirection, Boolean small, float grey)
{
    Rect r;
    if (GetThemeStandaloneGrowBoxBounds(origin, growDirection, small, &r) != noErr)
        return;
    QuartzPaintRectUniformGrey(&r, grey);
    Dirty(r);
}

OSStatus TeloMacDrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small, uint32_t state)
{
    // In light mode state 0 gives the same 0.95 as the box without grow; in dark mode all of them
    // are 0.15.
    FlatBox(origin, growDirection, small, state != 0 ? Grey(1.0f, 0.15f) : Grey(0.95f, 0.15f));
    return noErr;
}

OSStatus TeloMacDrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small)
{
    FlatBox(origin, growDirection, small, Grey(0.95f, 0.15f));
    return noErr;
}

} // extern "C"
