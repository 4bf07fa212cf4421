// The skinned look paints a scroll bar's track and thumb in three pieces
// each (two ends and a stretched middle) with a grip centred on the thumb;
// a slider's track is stretched and its thumb is one piece. Where the
// theme lacks a piece the built-in pictures stand in (black on white).
// Arrows use elements 0 (up), 1 (down), 2 (left) and 3 (right), pieces as
// for the thumb: 1 active, 4 pressed, 0 inactive; the built-in arrows are
// pictures -9007 (up), -9008 (down), -9011 (left) and -9012 (right),
// inverted while pressed.
#include "SkinTracks.h"

#include "ColorManager.h"
#include "Controls.h"
#include "Diagnostics.h"
#include "DirtyRects.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "SkinIconItems.h"
#include "SkinTiles.h"
#include "ThemeState.h"

#include <cstdio>

using skin_items::Mask;
using skin_items::Piece;

namespace {

// States and element numbers share this list, so equal values such as 4 for a pressed piece and
// for the horizontal thumb do not conflict: one is passed as the piece, the other as the element.
// A three-piece part names only its first element and the next two follow it, so the horizontal
// thumb takes 4, 5 and 6.
enum {
    kPieceInactive = 0,
    kPieceActive = 1,
    kPiecePressed = 4,
    kHorizThumb = 4,
    kHorizGrip = 7,
    kVertThumb = 8,
    kVertGrip = 11,
    kHorizTrack = 12,
    kVertTrack = 15,
    kHorizSliderThumb = 18,
    kHorizSliderTrack = 19,
    kVertSliderThumb = 22,
    kVertSliderTrack = 23,
    kGrowBox = 26,
    kNoGrowBox = 27,
    kArrowUp = 0,
    kArrowDown = 1,
    kArrowLeft = 2,
    kArrowRight = 3,
};

enum {
    kPictGrowBox = -9004,
    kPictVertThumb = -9005,
    kPictHorizThumb = -9006,
    kPictArrowUp = -9007,
    kPictArrowDown = -9008,
    kPictArrowLeft = -9011,
    kPictArrowRight = -9012,
};

const int16_t kSliderThumbSide = 16, kSmallSliderHeight = 12, kSliderBar = 4, kGrowBoxSide = 15,
              kTrackBandDefault = 16, kSmallBandLoss = 4, kNoGrowInset = 16;

bool Horizontal(const ThemeTrackDrawInfo *info) { return (info->attributes & kThemeTrackHorizontal) != 0; }
bool Reversed(const ThemeTrackDrawInfo *info) { return (info->attributes & kThemeTrackRightToLeft) != 0; }
bool ScrollBar(int16_t kind) { return kind == kThemeScrollBar || kind == kThemeSmallScrollBar; }
bool Slider(int16_t kind) { return kind == kThemeSlider || kind == kThemeSmallSlider; }
int32_t Width(const Rect &r) { return r.right - r.left; }
int32_t Height(const Rect &r) { return r.bottom - r.top; }
// Rect fields are 16 bits wide; a position beyond them is held at the limit instead of wrapping to
// the other side.
int16_t Clamp16(int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// The press state lies in a different member of trackInfo for each kind, and a kind that is not a
// scroll bar is read as a slider.
uint8_t PressState(const ThemeTrackDrawInfo *info)
{
    return ScrollBar(info->kind) ? info->trackInfo.scrollbar.pressState : info->trackInfo.slider.pressState;
}

// Along the bar: start and end of a rectangle; across it the rest.
void SetAlong(Rect &r, bool horizontal, int32_t start, int32_t end)
{
    if (horizontal) {
        r.left = Clamp16(start);
        r.right = Clamp16(end);
    } else {
        r.top = Clamp16(start);
        r.bottom = Clamp16(end);
    }
}

// The thumb's offset from the track's start for a travel of span pixels,
// truncated as the thumb is drawn.
int32_t ThumbOffset(const ThemeTrackDrawInfo *info, int32_t span)
{
    if (info->max <= info->min || span <= 0)
        return 0;
    // The differences are taken in 64 bits because max - min may not fit in 32. A value outside
    // the range is held at its nearer end. A value of 50 in 0 to 100 over a span of 75 gives 37.5,
    // truncated to 37.
    int64_t v = (int64_t)info->value - info->min;
    const int64_t range = (int64_t)info->max - info->min;
    v = v < 0 ? 0 : v > range ? range : v;
    int32_t at = (int32_t)((float)v * (float)span / (float)range);
    // The result is clamped again because the float division can round.
    return at < 0 ? 0 : at > span ? span : at;
}

struct TrackParts {
    Rect track, thumb, pageBefore, pageAfter, arrowBefore, arrowAfter;
};

// Arrows are squares as wide as the bar is thick, found as the shorter side of the bounds. When
// the theme is drawn by hand the size is 0, which leaves the arrow rectangles empty.
int16_t ArrowSize(const Rect &bounds)
{
    if (TeloThemeDrawByHand())
        return 0;
    const int32_t w = Width(bounds), h = Height(bounds);
    const int32_t s = w < h ? w : h;
    return (int16_t)(s < 0 ? 0 : s);
}

// Here info->bounds is the bar between its arrows, and track is widened to take them in. For a
// vertical bar 16 wide from 20 to 220, the arrows lie at 4 to 20 and 220 to 236 and track runs
// from 4 to 236.
void ScrollBarParts(const ThemeTrackDrawInfo *info, TrackParts &p)
{
    const Rect &T = info->bounds;
    const bool h = Horizontal(info);
    const int32_t start = h ? T.left : T.top, end = h ? T.right : T.bottom;
    const int32_t length = end - start > 0 ? end - start : 0;
    const int32_t thickness = h ? Height(T) : Width(T);
    const int16_t s = ArrowSize(T);
    p.track = p.arrowBefore = p.arrowAfter = T;
    SetAlong(p.track, h, start - s, end + s);
    SetAlong(p.arrowBefore, h, start - s, start);
    SetAlong(p.arrowAfter, h, end, end + s);

    // The thumb starts as a square and grows only when the proportional style asks for more. With
    // a length of 200, a range of 0 to 100 and a view of 100 it becomes 200 * 100 / 200 = 100
    // pixels.
    int32_t thumb = thickness > 0 ? thickness : 0;
    // Preset to 0 so that a failed call leaves the square thumb.
    uint16_t style = 0;
    GetThemeScrollBarThumbStyle(&style);
    if (style == 1 && info->max > info->min) {
        const int64_t view = info->trackInfo.scrollbar.viewsize;
        const int64_t divisor = (int64_t)info->max - info->min + view;
        if (divisor > 0) {
            const int64_t proportional = (int64_t)length * view / divisor;
            if (proportional > thumb)
                thumb = (int32_t)proportional;
        }
    }
    // A bar shorter than its thickness gets a thumb that fills it, so the travel never goes below
    // zero.
    if (thumb > length)
        thumb = length;
    p.thumb = T;
    const bool still = info->max <= info->min || info->enableState != kThemeTrackActive;
    // A vertical bar that is inactive or has no range gets an empty thumb at its start, so the
    // area after it covers the whole bar. A horizontal bar keeps its thumb in that case.
    if (!h && still) {
        SetAlong(p.thumb, h, start, start);
    } else {
        // The offset is measured over the travel left by the thumb. With a 100-pixel thumb in the
        // bar from 20 to 220, value 50 of 100 gives an offset of 50 and a thumb from 70 to 170. A
        // reversed active bar counts the same offset back from its end.
        const int32_t at = ThumbOffset(info, length - thumb);
        if (Reversed(info) && info->enableState == kThemeTrackActive)
            SetAlong(p.thumb, h, end - at - thumb, end - at);
        else
            SetAlong(p.thumb, h, start + at, start + at + thumb);
    }
    // The page areas are whatever the thumb leaves, so they must be computed after it; together
    // the three cover the bounds without a gap.
    p.pageBefore = p.pageAfter = T;
    SetAlong(p.pageBefore, h, start, h ? p.thumb.left : p.thumb.top);
    SetAlong(p.pageAfter, h, h ? p.thumb.right : p.thumb.bottom, end);
}

// Measures the active piece whatever the press state, so the thumb's geometry does not change
// while it is held down.
void SliderThumbSize(const ThemeTrackDrawInfo *info, int16_t *w, int16_t *hgt)
{
    const Piece piece(Horizontal(info) ? kHorizSliderThumb : kVertSliderThumb, kPieceActive);
    *w = piece ? piece.width() : kSliderThumbSide;
    *hgt = piece ? piece.height() : kSliderThumbSide;
}

void SliderParts(const ThemeTrackDrawInfo *info, TrackParts &p)
{
    const Rect &T = info->bounds;
    const bool h = Horizontal(info);
    int16_t w, ht;
    SliderThumbSize(info, &w, &ht);
    p.track = T;
    p.arrowBefore = p.arrowAfter = T;
    // A slider has no arrows, so these are empty rectangles at its two ends. Their edges still
    // matter, as TeloGetThemeTrackDragRect takes its limits from them.
    SetAlong(p.arrowBefore, h, h ? T.left : T.top, h ? T.left : T.top);
    SetAlong(p.arrowAfter, h, h ? T.right : T.bottom, h ? T.right : T.bottom);
    if (h) {
        // A small horizontal slider is 12 pixels high whatever the piece's height. The track keeps
        // to the bottom of the bounds: in 0 to 20 it runs from 8 to 20.
        if (info->kind == kThemeSmallSlider)
            ht = kSmallSliderHeight;
        p.track.top = (int16_t)(T.bottom - ht);
        // The span is negative when the thumb is longer than the bounds; ThumbOffset then answers
        // 0 and the thumb stays at its starting end.
        const int32_t span = Width(T) - w;
        int32_t at = ThumbOffset(info, span);
        const int32_t left = Reversed(info) ? T.right - at - w : T.left + at;
        p.thumb = Rect{p.track.top, Clamp16(left), Clamp16(p.track.top + ht), Clamp16(left + w)};
    } else {
        const int32_t span = Height(T) - ht;
        const int32_t at = ThumbOffset(info, span);
        const int32_t top = Reversed(info) ? T.bottom - at - ht : T.top + at;
        // The thumb is centred across the bounds: in 0 to 30 a width of 16 lies at 15 - 8 = 7 and
        // ends at 23.
        const int32_t left = (T.left + T.right) / 2 - w / 2;
        p.thumb = Rect{Clamp16(top), Clamp16(left), Clamp16(top + ht), Clamp16(left + w)};
    }
    p.pageBefore = p.pageAfter = p.track;
    SetAlong(p.pageBefore, h, h ? p.track.left : p.track.top, h ? p.thumb.left : p.thumb.top);
    SetAlong(p.pageAfter, h, h ? p.thumb.right : p.thumb.bottom, h ? p.track.right : p.track.bottom);
}

bool Parts(const ThemeTrackDrawInfo *info, TrackParts &p)
{
    // Clearing first means that a null info or an unsupported kind leaves empty rectangles behind,
    // so a caller that ignores the result still reads defined values.
    p = TrackParts{};
    if (!info)
        return false;
    if (ScrollBar(info->kind))
        ScrollBarParts(info, p);
    else if (Slider(info->kind))
        SliderParts(info, p);
    else
        return false;
    return true;
}

bool Empty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }

// Along the bar: the thumb's start from the track's, its travel.
void Travel(const ThemeTrackDrawInfo *info, const TrackParts &p, int32_t *start, int32_t *span)
{
    const bool h = Horizontal(info);
    // A scroll bar's track rectangle includes the arrows, where the thumb cannot go, so its travel
    // is measured in the bounds. A slider uses its track. The span can be zero or less, which
    // callers must check before dividing by it.
    const Rect &T = ScrollBar(info->kind) ? info->bounds : p.track;
    const int32_t length = h ? Width(T) : Height(T);
    const int32_t thumb = h ? Width(p.thumb) : Height(p.thumb);
    *start = h ? T.left : T.top;
    *span = length - thumb;
}

void DrawPicture(int16_t id, const Rect &r)
{
    // A picture that cannot be loaded is skipped without an error. The handle is a resource and is
    // not disposed of here.
    Handle picture = GetPicture(id);
    if (picture)
        TeloDrawThemePicture(picture, &r);
}

void Fill3(bool horizontal, const Piece &a, const Piece &b, const Piece &c, const Rect &r)
{
    if (horizontal)
        TeloFillHorizAppearanceCicn(a.get(), b.get(), c.get(), &r, nullptr, true, false);
    else
        TeloFillVertAppearanceCicn(a.get(), b.get(), c.get(), &r, nullptr, true, false);
}

int32_t ThumbPiece(const ThemeTrackDrawInfo *info)
{
    if (info->enableState != kThemeTrackActive)
        return kPieceInactive;
    const uint8_t press = PressState(info);
    // The pressed look needs both flags, so the thumb looks released while the pointer is dragged
    // off it.
    return (press & kThemeThumbPressed) && (press & kThemeUnderMouse) ? kPiecePressed : kPieceActive;
}

void DrawScrollBar(const ThemeTrackDrawInfo *info, const TrackParts &p)
{
    const bool h = Horizontal(info);
    const int32_t state = info->enableState == kThemeTrackActive ? kPieceActive : kPieceInactive;
    const int32_t first = h ? kHorizTrack : kVertTrack;
    const Piece a(first, state), b(first + 1, state), c(first + 2, state);
    // The track is themed only when all three pieces exist. It fills the bounds and not p.track,
    // because the arrows are painted by TeloDrawThemeScrollBarArrows.
    if (a && b && c) {
        Fill3(h, a, b, c, info->bounds);
    } else {
        PenMode(kTeloPatCopy);
        ForeColor(kTeloBlackColor);
        const uint32_t back = TeloIsDarkMode() ? 0xE0E0E0 : 0xECE9D8;
        // Multiplying by 257 repeats an 8-bit component in both bytes, so 0xEC becomes 0xECEC and
        // 0xFF would become the full 0xFFFF.
        const RGBColor bk = {(uint16_t)((back >> 16 & 0xFF) * 257), (uint16_t)((back >> 8 & 0xFF) * 257),
                             (uint16_t)((back & 0xFF) * 257)};
        RGBBackColor(&bk);
        EraseRect(&p.pageBefore);
        EraseRect(&p.pageAfter);
        // The frame goes round both page areas and the thumb together, so it outlines the whole
        // bar.
        Rect all;
        _UnionRect(&p.pageBefore, &p.pageAfter, &all);
        _UnionRect(&all, &p.thumb, &all);
        _FrameRect(&all);
        // The background goes back to white before the thumb is drawn.
        BackColor(kTeloWhiteColor);
    }
    // With nothing to scroll the track is painted but no thumb, even where the geometry gave one.
    if (Empty(p.thumb) || info->enableState == kThemeTrackNothingToScroll)
        return;
    const int32_t piece = ThumbPiece(info);
    const int32_t thumb = h ? kHorizThumb : kVertThumb;
    const Piece t1(thumb, piece), t2(thumb + 1, piece), t3(thumb + 2, piece);
    if (!(t1 && t2 && t3)) {
        DrawPicture(h ? kPictHorizThumb : kPictVertThumb, p.thumb);
        return;
    }
    Fill3(h, t1, t2, t3, p.thumb);
    // The grip is optional and follows the thumb's state; without it the thumb is complete as it
    // stands.
    const Piece grip(h ? kHorizGrip : kVertGrip, piece);
    if (!grip)
        return;
    Rect g = {0, 0, grip.height(), grip.width()};
    // The grip's centre is put on the thumb's: for a thumb from 70 to 170 and a grip 8 high, (70 +
    // 170 - 8) / 2 = 116.
    _OffsetRect(&g, (int16_t)((p.thumb.left + p.thumb.right - grip.width()) / 2),
                (int16_t)((p.thumb.top + p.thumb.bottom - grip.height()) / 2));
    RgnHandle saved = NewRgn(), clip = NewRgn();
    if (saved && clip) {
        GetClip(saved);
        // A grip larger than a short thumb must not spill over the track, so the clip is narrowed
        // to the thumb within the existing clip. It is put back before the regions are disposed
        // of. If either region is missing the grip is left out.
        RectRgn(clip, &p.thumb);
        SectRgn(clip, saved, clip);
        SetClip(clip);
        TeloPlotAppearanceCicn(grip.get(), &g, false);
        SetClip(saved);
    }
    if (saved)
        DisposeRgn(saved);
    if (clip)
        DisposeRgn(clip);
}

void DrawSlider(const ThemeTrackDrawInfo *info, const TrackParts &p)
{
    const bool h = Horizontal(info);
    const int32_t first = h ? kHorizSliderTrack : kVertSliderTrack;
    // The track uses its active pieces whatever the enable state.
    const Piece a(first, kPieceActive), b(first + 1, kPieceActive), c(first + 2, kPieceActive);
    if (a && b && c) {
        Fill3(h, a, b, c, p.track);
    } else {
        ForeColor(kTeloBlackColor);
        Rect bar = p.track;
        if (h) {
            bar.top = (int16_t)((p.track.top + p.track.bottom) / 2 - kSliderBar / 2);
            bar.bottom = (int16_t)(bar.top + kSliderBar);
        } else {
            bar.left = (int16_t)((p.track.left + p.track.right) / 2 - kSliderBar / 2);
            bar.right = (int16_t)(bar.left + kSliderBar);
        }
        PaintRect(&bar);
    }
    // Only a horizontal thumb has a pressed look here, and unlike the scroll bar's it does not
    // depend on the pointer being over it.
    const bool pressed = h && (PressState(info) & kThemeThumbPressed);
    const Piece thumb(h ? kHorizSliderThumb : kVertSliderThumb, pressed ? kPiecePressed : kPieceActive);
    // Covers a theme that has the thumb but no pressed piece; only when both are missing is the
    // picture used, the same one in both directions.
    const Piece plain(h ? kHorizSliderThumb : kVertSliderThumb, kPieceActive);
    if (thumb)
        TeloPlotAppearanceCicn(thumb.get(), &p.thumb, false);
    else if (plain)
        TeloPlotAppearanceCicn(plain.get(), &p.thumb, false);
    else
        DrawPicture(kPictVertThumb, p.thumb);
}

// The drawing state kept around a painter.
struct SavedState {
    ThemeDrawingState saved = nullptr;
    SavedState() { GetThemeDrawingState(&saved); }
    ~SavedState()
    {
        if (saved)
            SetThemeDrawingState(saved, true);
    }
};

// Works the other way round from ScrollBarParts: bounds includes the arrows here and track is what
// remains between them. A vertical bar 16 wide from 4 to 236 gives arrows at 4 to 20 and 220 to
// 236 and a track from 20 to 220.
void ArrowRects(const Rect *bounds, bool horizontal, Rect *before, Rect *after, Rect *track)
{
    const int16_t s = ArrowSize(*bounds);
    *before = *after = *track = *bounds;
    const int32_t start = horizontal ? bounds->left : bounds->top, end = horizontal ? bounds->right : bounds->bottom;
    SetAlong(*before, horizontal, start, start + s);
    SetAlong(*after, horizontal, end - s, end);
    SetAlong(*track, horizontal, start + s, end - s);
}

void DrawArrow(const Rect &r, int32_t element, int16_t picture, uint8_t enableState, bool pressed)
{
    if (Empty(r))
        return;
    // An inactive bar takes the inactive piece even if a press is reported.
    const int32_t piece = enableState != kThemeTrackActive ? kPieceInactive : pressed ? kPiecePressed : kPieceActive;
    const Piece p(element, piece);
    if (p) {
        TeloPlotAppearanceCicn(p.get(), &r, false);
        return;
    }
    DrawPicture(picture, r);
    // Reached only with the built-in picture, which has no pressed form of its own.
    if (pressed)
        _InvertRect(&r);
}

// The order makes the layers: the dark mask lies under the piece and the light one over it. Either
// may be missing.
void PlotWithLayers(const Piece &piece, int32_t element, const Rect &r)
{
    const Mask shade(element, 0), light(element, 1);
    if (shade.get())
        TeloPlotAppearanceMask(shade.get(), &r, 0);
    TeloPlotAppearanceCicn(piece.get(), &r, false);
    if (light.get())
        TeloPlotAppearanceMask(light.get(), &r, 255);
}

// Painters call this last with the area they painted, so that it is reported as changed.
void Announce(const Rect &r) { TeloAddDirtyRect(r.left, r.top, r.right, r.bottom); }

} // namespace

extern "C" {

void GetTrackRects(const ThemeTrackDrawInfo *info, Rect *track, Rect *thumb, Rect *pageBefore, Rect *pageAfter,
                   Rect *arrowBefore, Rect *arrowAfter)
{
    // Each output may be null. All given ones are cleared first, so a null info or an unsupported
    // kind leaves them empty. This order must match that of ins below, since the copy pairs them
    // by index.
    Rect *outs[] = {track, thumb, pageBefore, pageAfter, arrowBefore, arrowAfter};
    for (Rect *o : outs)
        if (o)
            *o = Rect{0, 0, 0, 0};
    if (!info)
        return;
    TrackParts p;
    if (!Parts(info, p)) {
        TeloErreur("GetTrackRects : type non implemente");
        return;
    }
    const Rect *ins[] = {&p.track, &p.thumb, &p.pageBefore, &p.pageAfter, &p.arrowBefore, &p.arrowAfter};
    for (int i = 0; i < 6; i++)
        if (outs[i])
            *outs[i] = *ins[i];
}

OSStatus TeloDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle, ThemeEraseProcPtr erase, uint32_t)
{
    if (!info)
        return paramErr;
    // An unsupported kind is reported but still answers noErr, with nothing drawn and erase not
    // called.
    if (!ScrollBar(info->kind) && !Slider(info->kind)) {
        TeloErreur("TeloDrawThemeTrack: seuls les scroll bars sont implementes");
        return noErr;
    }
    // Saved before the erase callback runs, so changes the callback makes to the drawing state are
    // undone as well. Normalising after it gives the painters a plain start.
    SavedState kept;
    if (erase)
        erase(&info->bounds);
    NormalizeThemeDrawingState();
    TrackParts p;
    Parts(info, p);
    if (ScrollBar(info->kind))
        DrawScrollBar(info, p);
    else
        DrawSlider(info, p);
    // For a scroll bar this area includes the arrows, although they are not drawn here.
    Announce(p.track);
    return noErr;
}

Boolean TeloHitTestThemeTrack(const ThemeTrackDrawInfo *info, Point pt, int16_t *part)
{
    if (part)
        *part = 0;
    TrackParts p;
    if (!Parts(info, p) || !_PtInRect(pt, &p.track))
        return false;
    int16_t hit = 0;
    // Any point in a slider's track counts as the thumb, so a slider never reports a page part.
    // For a scroll bar the thumb is tested before the page areas.
    if (Slider(info->kind) || _PtInRect(pt, &p.thumb))
        hit = kControlIndicatorPart;
    else if (_PtInRect(pt, &p.pageBefore))
        hit = Reversed(info) ? kControlPageDownPart : kControlPageUpPart;
    else if (_PtInRect(pt, &p.pageAfter))
        hit = Reversed(info) ? kControlPageUpPart : kControlPageDownPart;
    if (part)
        *part = hit;
    // A point on a scroll bar's arrows lies inside p.track but in none of the areas tested, so the
    // answer is false with part 0.
    return hit != 0;
}

OSStatus TeloGetThemeTrackBounds(const ThemeTrackDrawInfo *info, Rect *bounds)
{
    if (!info || !bounds)
        return paramErr;
    *bounds = info->bounds;
    const bool h = Horizontal(info);
    if (ScrollBar(info->kind)) {
        const Piece piece(h ? kHorizThumb + 1 : kVertThumb + 1, kPieceActive);
        // The thickness is taken across the bar from the thumb's middle piece, or is 16 without
        // one; a small bar loses 4, giving 12. The band is laid against the bottom or right edge
        // of the bounds.
        int16_t band = piece ? (h ? piece.height() : piece.width()) : kTrackBandDefault;
        if (info->kind == kThemeSmallScrollBar)
            band = (int16_t)(band - kSmallBandLoss);
        if (h)
            bounds->top = (int16_t)(bounds->bottom - band);
        else
            bounds->left = (int16_t)(bounds->right - band);
    } else if (Slider(info->kind)) {
        int16_t w, ht;
        SliderThumbSize(info, &w, &ht);
        int16_t band = h ? ht : w;
        if (info->kind == kThemeSmallSlider)
            band = (int16_t)(band - kSmallBandLoss);
        if (h) {
            // A slider's band is centred instead: 16 pixels in bounds from 0 to 40 lie at 12 to
            // 28.
            bounds->top = (int16_t)((info->bounds.top + info->bounds.bottom - band) / 2);
            bounds->bottom = (int16_t)(bounds->top + band);
        } else {
            bounds->left = (int16_t)((info->bounds.left + info->bounds.right - band) / 2);
            bounds->right = (int16_t)(bounds->left + band);
        }
    }
    return noErr;
}

OSStatus TeloGetThemeTrackThumbRgn(const ThemeTrackDrawInfo *info, RgnHandle rgn)
{
    if (!info || !rgn)
        return paramErr;
    TrackParts p;
    // The result can be ignored because Parts clears p first; an unsupported kind then gives an
    // empty region.
    Parts(info, p);
    RectRgn(rgn, &p.thumb);
    return noErr;
}

OSStatus TeloGetThemeTrackDragRect(const ThemeTrackDrawInfo *info, Rect *dragRect)
{
    if (!info || !dragRect)
        return paramErr;
    TrackParts p;
    if (!Parts(info, p)) {
        *dragRect = info->bounds;
        return noErr;
    }
    *dragRect = p.track;
    // The inner edges of the arrows bound the drag. For a scroll bar that is info->bounds again,
    // and for a slider, with its empty arrows, the full track.
    if (Horizontal(info))
        SetAlong(*dragRect, true, p.arrowBefore.right, p.arrowAfter.left);
    else
        SetAlong(*dragRect, false, p.arrowBefore.bottom, p.arrowAfter.top);
    return noErr;
}

// The position is kept in 16.16 pixels so that a thumb put back where it
// was stands for the value it had, even with more values than pixels.
OSStatus TeloGetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo *info, Point offset,
                                                  int32_t *relativePosition)
{
    if (!info || !relativePosition)
        return paramErr;
    *relativePosition = 0;
    TrackParts p;
    if (!Parts(info, p))
        return noErr;
    int32_t start, span;
    Travel(info, p, &start, &span);
    if (span <= 0 || info->max <= info->min)
        return noErr;
    const int64_t range = (int64_t)info->max - info->min;
    int64_t v = (int64_t)info->value - info->min;
    v = v < 0 ? 0 : v > range ? range : v;
    // The start is computed from info->value and not from the drawn thumb, so the offset must be
    // counted from where that value puts the thumb. With a range of 100, a span of 100, value 50
    // and an offset of 10, the result is 60 * 65536 = 3932160.
    int64_t along = v * span * 65536 / range;
    // Positions are measured from the left or top in both directions, so a reversed track mirrors
    // the value's position before the offset is added.
    if (Reversed(info))
        along = (int64_t)span * 65536 - along;
    along += (int64_t)(Horizontal(info) ? offset.h : offset.v) * 65536;
    // The position is held within the travel, so dragging past an end stops there.
    if (along < 0)
        along = 0;
    if (along > (int64_t)span * 65536)
        along = (int64_t)span * 65536;
    *relativePosition = (int32_t)along;
    return noErr;
}

OSStatus TeloGetThemeTrackLiveValue(const ThemeTrackDrawInfo *info, int32_t relativePosition, int32_t *value)
{
    if (!info || !value)
        return paramErr;
    TrackParts p;
    int32_t start = 0, span = 0;
    if (Parts(info, p))
        Travel(info, p, &start, &span);
    const int64_t range = (int64_t)info->max - info->min;
    if (span <= 0 || range <= 0) {
        *value = Reversed(info) && range > 0 ? info->max : info->min;
        return noErr;
    }
    const int64_t denominator = (int64_t)span * 65536;
    int64_t along = relativePosition;
    if (Reversed(info))
        along = denominator - along;
    // Rounding to nearest makes up for the truncation in the position. Value 333 of 1000 over 100
    // pixels is stored as 2182348, just under its exact place; a plain division would give 332,
    // while adding half the denominator gives 333.
    int64_t v = (along * range + denominator / 2) / denominator;
    v = v < 0 ? 0 : v > range ? range : v;
    *value = (int32_t)(info->min + v);
    return noErr;
}

OSStatus TeloDrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                      Boolean horizontal, Rect *trackBounds)
{
    if (!bounds)
        return paramErr;
    Rect before, after, track;
    ArrowRects(bounds, horizontal != 0, &before, &after, &track);
    // The track is handed back before any drawing and can be passed as the bounds of the matching
    // ThemeTrackDrawInfo, which exclude the arrows.
    if (trackBounds)
        *trackBounds = track;
    SavedState kept;
    NormalizeThemeDrawingState();
    const bool hover = (pressState & kThemeUnderMouse) != 0;
    const bool h = horizontal != 0;
    DrawArrow(before, h ? kArrowLeft : kArrowUp, h ? kPictArrowLeft : kPictArrowUp, enableState,
              !hover && (pressState & kThemeLeftOutsideArrowPressed));
    DrawArrow(after, h ? kArrowRight : kArrowDown, h ? kPictArrowRight : kPictArrowDown, enableState,
              !hover && (pressState & kThemeRightOutsideArrowPressed));
    Announce(*bounds);
    return noErr;
}

OSStatus TeloGetThemeScrollBarTrackRect(const Rect *bounds, uint8_t, uint8_t, Boolean horizontal, Rect *trackBounds)
{
    if (!bounds || !trackBounds)
        return paramErr;
    Rect before, after;
    ArrowRects(bounds, horizontal != 0, &before, &after, trackBounds);
    return noErr;
}

Boolean TeloHitTestThemeScrollBarArrows(const Rect *bounds, uint8_t, uint8_t, Boolean horizontal, Point pt,
                                        Rect *trackBounds, int16_t *part)
{
    if (part)
        *part = 0;
    if (!bounds)
        return false;
    Rect before, after, track;
    ArrowRects(bounds, horizontal != 0, &before, &after, &track);
    // The track is filled in whether or not an arrow is hit. A point inside it gives false here
    // and is left to TeloHitTestThemeTrack.
    if (trackBounds)
        *trackBounds = track;
    int16_t hit = 0;
    if (_PtInRect(pt, &before))
        hit = kControlUpButtonPart;
    else if (_PtInRect(pt, &after))
        hit = kControlDownButtonPart;
    if (part)
        *part = hit;
    return hit != 0;
}

OSStatus TeloGetThemeStandaloneGrowBoxBounds(Point origin, uint16_t, Boolean, Rect *bounds)
{
    if (!bounds)
        return paramErr;
    const Piece piece(kGrowBox, kPieceActive);
    const int16_t w = piece ? piece.width() : kGrowBoxSide, h = piece ? piece.height() : kGrowBoxSide;
    *bounds = Rect{origin.v, origin.h, (int16_t)(origin.v + h), (int16_t)(origin.h + w)};
    return noErr;
}

OSStatus TeloDrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small, uint32_t state)
{
    Rect r;
    // The size comes from the active piece, so the box covers the same area in every state.
    TeloGetThemeStandaloneGrowBoxBounds(origin, growDirection, small, &r);
    SavedState kept;
    NormalizeThemeDrawingState();
    // The state is used directly as the piece number, so callers pass 0, 1 or 4 as for the other
    // parts.
    const Piece piece(kGrowBox, (int32_t)state);
    if (piece)
        PlotWithLayers(piece, kGrowBox, r);
    else
        DrawPicture(kPictGrowBox, r);
    Announce(r);
    return noErr;
}

OSStatus TeloDrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small)
{
    Rect r;
    // The area is that of the grow box and not of this piece's own size, so it replaces a grow box
    // exactly.
    TeloGetThemeStandaloneGrowBoxBounds(origin, growDirection, small, &r);
    SavedState kept;
    NormalizeThemeDrawingState();
    const Piece piece(kNoGrowBox, kPieceActive);
    if (piece) {
        PlotWithLayers(piece, kNoGrowBox, r);
    } else {
        EraseRect(&r);
        ForeColor(kTeloBlackColor);
        _MoveTo((int16_t)(r.right - kNoGrowInset), r.top);
        _LineTo((int16_t)(r.right - kNoGrowInset), (int16_t)(r.bottom - 1));
        _MoveTo(r.left, (int16_t)(r.bottom - kNoGrowInset));
        _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - kNoGrowInset));
    }
    Announce(r);
    return noErr;
}

OSStatus TeloDrawThemeTrackTickMarks(const ThemeTrackDrawInfo *, uint32_t)
{
    TeloErreur("TeloDrawThemeTrackTickMarks : non implemente");
    return noErr;
}

OSStatus TeloGetThemeTrackThumbPositionFromRegion(const ThemeTrackDrawInfo *, RgnHandle, int32_t *relativePosition)
{
    if (relativePosition)
        *relativePosition = 0;
    TeloErreur("TeloGetThemeTrackThumbPositionFromRegion : non implemente");
    return noErr;
}

OSStatus TeloDrawThemeScrollBarDelimiters(uint16_t, const Rect *, uint32_t, uint32_t)
{
    TeloErreur("Fonction TeloDrawThemeScrollBarDelimiters non implementee");
    return noErr;
}

} // extern "C"
