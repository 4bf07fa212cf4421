// Buttons are boxed elements (1004 push, 1005 pop-up, 1007 bevel) between
// their two shade layers; check boxes and radio buttons are one indicator
// piece (elements 33 and 34, 36 and 37) beside their label, or the
// built-in pictures black on white. Labels take the theme's text effect
// for the widget and state when it has one.
#include "SkinControls.h"

#include "ColorManager.h"
#include "DialogPlacement.h"
#include "Diagnostics.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "SkinBox.h"
#include "SkinFrames.h"
#include "SkinIconItems.h"
#include "SkinTiles.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "VectBox.h"

#include <cstdio>

using skin_items::Mask;
using skin_items::Piece;

namespace {

// Each tag has its own kind of id: 'trct' items go by the kMargin numbers below, 'twsh' items by
// box element, and 'ttxe' items by widget x 256 + state.
const CollectionTag kExtraMarginTag = TELO_FOURCC('t', 'r', 'c', 't');
const CollectionTag kShapeTag = TELO_FOURCC('t', 'w', 's', 'h');
const CollectionTag kTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');

enum { kMarginDefaultButton = 0, kMarginPopupArrow = 1, kMarginPushCaption = 2, kMarginPopupCaption = 3 };
enum {
    kBoxEditText = 1000,
    kBoxListBox = 1001,
    kBoxFocusRing = 1002,
    kBoxPrimaryGroup = 1003,
    kBoxPushButton = 1004,
    kBoxPopupButton = 1005,
    kBoxBevelButton = 1007,
    kBoxFrontTab = 1009,
    kBoxBackTab = 1010
};
// Positive numbers are elements looked up as theme pieces; negative ones are picture resource ids,
// used when the theme lacks the matching piece.
enum {
    kCheckOff = 33,
    kCheckOn = 34,
    kRadioOff = 36,
    kRadioOn = 37,
    kPopupArrow = 38,
    kTabPanePiece = 39,
    kPictPopupArrow = -9009,
    kPictCheckOff = -9015,
    kPictCheckOn = -9016,
    kPictRadioOff = -9017,
    kPictRadioOn = -9018
};
// These extend the theme's drawing states for an active control, so that the mouse being over it,
// or its being the default, can select another item. DrawIndicator also uses 4 as a piece number.
const uint32_t kLabelUnderMouse = 4, kLabelDefault = 5;
const int16_t kFrontTabStyle = 3, kTabEffectBase = 1000, kLabelForm = 1001, kTabForm = 1000;

bool Push(uint16_t k) { return k == kThemePushButton || k == kThemePushButtonSmall || k == kThemePushButtonMini; }
bool Check(uint16_t k) { return k == kThemeCheckBox || k == kThemeSmallCheckBox || k == kThemeMiniCheckBox; }
bool Radio(uint16_t k) { return k == kThemeRadioButton || k == kThemeSmallRadioButton || k == kThemeMiniRadioButton; }
bool Bevel(uint16_t k) { return k == kThemeBevelButton || k == 8 || k == 9; }
bool Popup(uint16_t k) { return k == kThemePopupButton || k == 17 || k == 18; }
bool Small(uint16_t k) { return k == kThemeSmallCheckBox || k == kThemeSmallRadioButton; }
bool Mini(uint16_t k) { return k == kThemeMiniCheckBox || k == kThemeMiniRadioButton; }

// An extra margin of the theme ('trct'), or false when it has none.
bool ExtraMargin(int32_t id, Rect *out)
{
    Collection theme = TeloCurrentTheme();
    int32_t size = sizeof *out;
    // The size is compared as well, so an item that is not exactly one Rect counts as missing. Use
    // *out only when the result is true.
    return theme && GetCollectionItem(theme, kExtraMarginTag, id, &size, out) == noErr && size == sizeof *out;
}

// Declare it as a named local: the destructor puts the drawing state back on every return path,
// and passing true also disposes of the saved state, so a copy would dispose of it twice. If
// saving gave nothing, nothing is restored.
struct SavedState {
    ThemeDrawingState saved = nullptr;
    SavedState() { GetThemeDrawingState(&saved); }
    ~SavedState()
    {
        if (saved)
            SetThemeDrawingState(saved, true);
    }
};

void Grey(uint16_t g) { SetRGBForeGray(g); }
// Leaves the pen at the second point, so a caller can carry the line on with _LineTo alone.
void Line(int16_t h1, int16_t v1, int16_t h2, int16_t v2)
{
    _MoveTo(h1, v1);
    _LineTo(h2, v2);
}

// The box of an element between its shade layers, or the vector look's
// box when the theme draws by hand.
void Boxed(const Rect &r, uint16_t element, bool centre, uint32_t state, uint32_t adornment)
{
    if (TeloThemeDrawByHand()) {
        TeloMacDrawThemeBox(0, centre, &r, 0, element, (int32_t)state, (uint16_t)adornment);
        return;
    }
    // Layer 0 must come before the box and layer 1 after it, because each call paints over the
    // last.
    TeloDrawThemeBoxShade(&r, element, 0);
    TeloDrawThemeBox(false, centre, &r, false, element, state, adornment);
    TeloDrawThemeBoxShade(&r, element, 1);
}

void PlotLayered(const Piece &piece, int32_t element, const Rect &r)
{
    // The layers belong to the element, not to its state, so the pieces for different states share
    // them: element 34 uses mask items 34 x 256 = 8704 and 8705. A layer the theme lacks is
    // skipped.
    const Mask shade(element, 0), light(element, 1);
    if (shade.get() && !EmptyRect(&r))
        TeloPlotAppearanceMask(shade.get(), &r, 0);
    TeloPlotAppearanceCicn(piece.get(), &r, false);
    if (light.get())
        TeloPlotAppearanceMask(light.get(), &r, 255);
}

void Picture(int16_t id, const Rect &r)
{
    Handle p = GetPicture(id);
    if (p)
        TeloDrawThemePicture(p, &r);
}

// The indicator's size (from the theme's check-box piece when it has one)
// and whether that piece exists.
bool IndicatorSize(uint16_t kind, int16_t *w, int16_t *h)
{
    // The smaller kinds are sized from the full-size piece less 2 or 4 pixels: a piece 14 wide
    // gives 14, 12 or 10.
    const int16_t inset = Small(kind) ? 2 : Mini(kind) ? 4 : 0;
    *w = *h = Small(kind) ? 10 : Mini(kind) ? 8 : 12;
    // The checked box in its active state is measured for every kind, radio buttons included, so
    // the size does not change with value or state and the label stays put. *w and *h already hold
    // usable defaults if the piece is missing.
    const Piece piece(kCheckOn, kThemeStateActive);
    if (!piece)
        return false;
    *w = (int16_t)(piece.width() - inset);
    *h = (int16_t)(piece.height() - inset);
    // Keeps a tiny piece from giving an empty or inverted indicator: 5 wide less 4 would leave 1,
    // which becomes 2.
    if (*w < 2)
        *w = 2;
    if (*h < 2)
        *h = 2;
    return true;
}

void DrawIndicator(const Rect &bounds, uint16_t kind, const ThemeButtonDrawInfo *info)
{
    int16_t w, h;
    IndicatorSize(kind, &w, &h);
    Rect r;
    // Centres the indicator vertically: in bounds from 0 to 18, a height of 12 gives top 3 and
    // bottom 15. One taller than the bounds sticks out above and below.
    r.top = (int16_t)(bounds.top + (bounds.bottom - bounds.top - h) / 2);
    r.bottom = (int16_t)(r.top + h);
    // The side must agree with TeloGetThemeButtonContentBounds, which keeps the label clear of
    // this same edge.
    if (TeloIsRightToLeft()) {
        r.right = bounds.right;
        r.left = (int16_t)(bounds.right - w);
    } else {
        r.left = bounds.left;
        r.right = (int16_t)(bounds.left + w);
    }
    PenNormal();
    ForeColor(kTeloBlackColor);
    // EraseRect fills with the background colour, so white has to be set before it.
    BackColor(kTeloWhiteColor);
    EraseRect(&r);
    const uint32_t state = info->state;
    // The under-mouse piece is used only while the control is active; a pressed one keeps its
    // pressed piece even with that adornment set.
    const int32_t pieceState = state == kThemeStateActive && (info->adornment & kThemeAdornmentUnderMouse)
                                   ? (int32_t)kLabelUnderMouse
                                   : (int32_t)state;
    const bool on = info->value == kThemeButtonOn;
    if (Radio(kind) && state == kThemeStateInactive)
        return;
    const int32_t element = Check(kind) ? (on ? kCheckOn : kCheckOff) : (on ? kRadioOn : kRadioOff);
    const Piece piece(element, pieceState);
    if (piece) {
        PlotLayered(piece, element, r);
    } else if (state != kThemeStateInactive) {
        Picture(Check(kind) ? (on ? kPictCheckOn : kPictCheckOff) : (on ? kPictRadioOn : kPictRadioOff), r);
        // The picture is chosen by kind and value alone, so the frame is what shows that the
        // control is pressed.
        if (state == kThemeStatePressed) {
            ForeColor(kTeloBlackColor);
            _FrameRect(&r);
        }
    }
}

void DrawLabel(const Rect &content, uint16_t kind, const ThemeButtonDrawInfo *info, ThemeButtonDrawProcPtr label,
               void *userData)
{
    // This local copy is remapped to pick the effect, while info->state goes unchanged to the
    // label procedure. The under-mouse adornment wins over the default one when both are set.
    uint32_t state = info->state;
    if (state == kThemeStateActive)
        state = (info->adornment & kThemeAdornmentUnderMouse) ? kLabelUnderMouse
                : (info->adornment & kThemeAdornmentDefault)  ? kLabelDefault
                                                              : state;
    // The sizes of one control share a widget number: a small check box under the mouse looks up 1
    // x 256 + 4 = 260. Kinds outside these groups use their own number.
    const int32_t widget = Push(kind) || kind == 11 || kind == 12 ? 0 : Check(kind) ? 1 : Radio(kind) ? 2 : kind;
    ThemeTextEffect effect = {};
    int32_t size = sizeof effect;
    Collection theme = TeloCurrentTheme();
    // The record is cleared beforehand and a count outside 1 to 5 is refused, so an unusable item
    // falls through to plain drawing.
    if (theme && GetCollectionItem(theme, kTextEffectTag, widget * 256 + (int32_t)state, &size, &effect) == noErr &&
        effect.count > 0 && effect.count <= 5) {
        // The cast drops the procedure's type, so kLabelForm goes with it; tab titles pass
        // kTabForm with their own kind of procedure. Without the return the label would be drawn
        // twice.
        TeloDrawEffectText(&effect, kLabelForm, (void *)label, &content, (int)kind, info, userData, 24, 1);
        return;
    }
    Rect r = content;
    if (info->state == kThemeStateInactive)
        HTMLForeColor(TeloIsDarkMode() ? 0x808080 : 0xB0B0B0);
    else
        ForeColor(kTeloBlackColor);
    // Only the full-size push button moves its label one pixel right and down while pressed.
    if (kind == kThemePushButton && info->state == kThemeStatePressed)
        _OffsetRect(&r, 1, 1);
    label(&r, kind, info, userData, 24, true);
}

OSStatus NotBuilt(const char *message)
{
    TeloErreur("%s", message);
    return noErr;
}

} // namespace

extern "C" {

void TeloGetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                        Rect *out)
{
    if (!bounds || !out)
        return;
    *out = *bounds;
    if (!Push(kind))
        return;
    ThemeWindowShape shape = {};
    int32_t size = sizeof shape;
    Collection theme = TeloCurrentTheme();
    // p holds how far the painting reaches outside each side, and stays zero when the theme gives
    // no shape. The item is read directly here, without the shadow widening that TeloGetBoxMargins
    // applies.
    Rect p = {0, 0, 0, 0};
    if (theme && GetCollectionItem(theme, kShapeTag, kBoxPushButton, &size, &shape) == noErr && size == sizeof shape)
        p = Rect{shape.top, shape.left, shape.bottom, shape.right};
    // An inactive default button gets no ring margin, and neither does a call without info.
    if (info && info->state != kThemeStateInactive && (info->adornment & kThemeAdornmentDefault)) {
        Rect d;
        if (ExtraMargin(kMarginDefaultButton, &d)) {
            p.top = (int16_t)(p.top + d.top);
            p.left = (int16_t)(p.left + d.left);
            p.bottom = (int16_t)(p.bottom + d.bottom);
            p.right = (int16_t)(p.right + d.right);
        } else {
            p = Rect{(int16_t)(p.top + 1), (int16_t)(p.left + 1), (int16_t)(p.bottom + 1), (int16_t)(p.right + 1)};
        }
    }
    // Positive margins push outwards: bounds {10, 10, 30, 80} with shape margins of 3 and a ring
    // of 1 become {6, 6, 34, 84}.
    out->top = (int16_t)(bounds->top - p.top);
    out->left = (int16_t)(bounds->left - p.left);
    out->bottom = (int16_t)(bounds->bottom + p.bottom);
    out->right = (int16_t)(bounds->right + p.right);
}

void TeloGetPopupArrowRect(const Rect *button, const ThemeButtonDrawInfo *info, Rect *out)
{
    if (!button || !out)
        return;
    const Piece piece(kPopupArrow, info ? (int32_t)info->state : kThemeStateActive);
    int16_t w = 11;
    // Negative margins pull inwards. With no piece, a button {0, 0, 20, 100} gives an arrow of {1,
    // 90, 19, 99}.
    Rect e = {-1, -1, -1, -1};
    if (piece) {
        w = piece.width();
        Rect m;
        if (ExtraMargin(kMarginPopupArrow, &m))
            e = m;
    }
    *out = Rect{(int16_t)(button->top - e.top), (int16_t)(button->right - w - e.left),
                (int16_t)(button->bottom + e.bottom), (int16_t)(button->right + e.right)};
}

OSStatus TeloGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                         Rect *content)
{
    if (!bounds || !content)
        return paramErr;
    Rect e = {0, 0, 0, 0};
    if (Check(kind) || Radio(kind)) {
        int16_t w, h;
        // Each case leaves the indicator's width plus a gap of 4: the fallbacks 16, 14 and 12 are
        // the default sizes 12, 10 and 8 plus 4.
        const int16_t side = IndicatorSize(kind, &w, &h) ? (int16_t)(-4 - w)
                             : Small(kind)              ? -14
                             : Mini(kind)               ? -12
                                                        : -16;
        if (TeloIsRightToLeft())
            e.right = side;
        else
            e.left = side;
    } else if (Push(kind)) {
        if (!ExtraMargin(kMarginPushCaption, &e))
            e = Rect{4, 4, 4, 4};
    } else if (kind == kThemePopupButton) {
        ExtraMargin(kMarginPopupCaption, &e);
    }
    *content = Rect{(int16_t)(bounds->top - e.top), (int16_t)(bounds->left - e.left),
                    (int16_t)(bounds->bottom + e.bottom), (int16_t)(bounds->right + e.right)};
    if (kind == kThemePopupButton) {
        Rect arrow;
        TeloGetPopupArrowRect(bounds, info, &arrow);
        // The caption ends just before the arrow, whatever right edge was computed above: an arrow
        // starting at 90 and a margin of 0 give 89. Drawing finds the same arrow, since a pop-up
        // button's background equals its bounds.
        content->right = (int16_t)(arrow.left + e.right - 1);
    }
    return noErr;
}

// Paints from the back forwards: erased background, box or indicator, label, then focus ring. The
// previous info is not used, so each call redraws the whole button.
OSStatus TeloDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                             const ThemeButtonDrawInfo *, ThemeEraseProcPtr erase, ThemeButtonDrawProcPtr label,
                             void *userData)
{
    if (!bounds || !info)
        return paramErr;
    // This comes before any erasing, so an unsupported kind leaves what is on screen as it was.
    if (!Push(kind) && !Check(kind) && !Radio(kind) && !Bevel(kind) && !Popup(kind)) {
        TeloErreur("TeloDrawThemeButton : type non supporte");
        return noErr;
    }
    SavedState kept;
    // Unless the button is inactive, the erased area is worked out as if it were the default one,
    // so a ring left by an earlier drawing goes even when this drawing has none.
    ThemeButtonDrawInfo widest = *info;
    widest.adornment = kThemeAdornmentDefault | kThemeAdornmentFocus;
    Rect background;
    TeloGetThemeButtonBackgroundBounds(bounds, kind, &widest, &background);
    if (erase)
        erase(&background);
    Rect content;
    TeloGetThemeButtonContentBounds(bounds, kind, info, &content);
    if (Push(kind)) {
        // The smaller push buttons draw a smaller box inside the same bounds: 20 high becomes 16
        // or 12. The label's rectangle still comes from the full bounds.
        Rect box = *bounds;
        if (kind == kThemePushButtonSmall)
            InsetRect(&box, 2, 2);
        else if (kind == kThemePushButtonMini)
            InsetRect(&box, 4, 4);
        TeloDrawThemeBoxShade(&box, kBoxPushButton, 0);
        TeloDrawThemeBox(false, true, &box, false, kBoxPushButton, info->state, info->adornment);
        TeloDrawThemeBoxShade(&box, kBoxPushButton, 1);
    } else if (Check(kind) || Radio(kind)) {
        DrawIndicator(*bounds, kind, info);
    } else if (Bevel(kind)) {
        // A bevel button's frame lies within its bounds, as its background
        // does: the box goes round the bounds less its pieces' margins.
        // Drawn round the bounds themselves, each tile of a palette's grid
        // covered the edges of its neighbours and the glyphs drawn there.
        Rect m;
        TeloGetBoxMargins(kBoxBevelButton, false, &m);
        Rect box = {(int16_t)(bounds->top + m.top), (int16_t)(bounds->left + m.left),
                    (int16_t)(bounds->bottom - m.bottom), (int16_t)(bounds->right - m.right)};
        // Margins larger than the bounds would turn the box inside out, so it collapses to the
        // middle: bounds from 0 to 6 with margins of 4 give top 4 and bottom 2, and both become 3.
        if (box.bottom < box.top)
            box.top = box.bottom = (int16_t)((bounds->top + bounds->bottom) / 2);
        if (box.right < box.left)
            box.left = box.right = (int16_t)((bounds->left + bounds->right) / 2);
        TeloDrawThemeBoxShade(&box, kBoxBevelButton, 0);
        TeloDrawThemeBox(false, true, &box, false, kBoxBevelButton, info->state, info->adornment);
        TeloDrawThemeBoxShade(&box, kBoxBevelButton, 1);
    } else {
        Rect bg;
        TeloGetThemeButtonBackgroundBounds(bounds, kind, info, &bg);
        TeloDrawThemeBoxShade(&bg, kBoxPopupButton, 0);
        TeloDrawThemeBox(false, true, &bg, false, kBoxPopupButton, info->state, info->adornment);
        TeloDrawThemeBoxShade(&bg, kBoxPopupButton, 1);
        Rect arrow;
        TeloGetPopupArrowRect(&bg, info, &arrow);
        // No erase procedure is passed, since erasing here would wipe out the box just drawn. The
        // arrow's width serves as its size.
        DrawThemePopupArrow(&arrow, 0, (uint16_t)(arrow.right - arrow.left), info->state, nullptr, 0);
    }
    if (label)
        DrawLabel(content, kind, info, label, userData);
    // The ring goes round the label's content rectangle, not the button's bounds, and is drawn
    // without a centre so that the label under it survives.
    if (info->adornment & kThemeAdornmentFocus) {
        TeloDrawThemeBoxShade(&content, kBoxFocusRing, 0);
        TeloDrawThemeBox(false, false, &content, false, kBoxFocusRing, kThemeStateInactive, 0);
        TeloDrawThemeBoxShade(&content, kBoxFocusRing, 1);
    }
    return noErr;
}

OSStatus TeloDrawThemePopupArrow(const Rect *r, uint16_t, uint16_t, uint32_t state, ThemeEraseProcPtr erase,
                                 uint32_t)
{
    if (!r)
        return paramErr;
    if (erase)
        erase(r);
    const Piece piece(kPopupArrow, (int32_t)state);
    if (piece)
        PlotLayered(piece, kPopupArrow, *r);
    else
        Picture(kPictPopupArrow, *r);
    return noErr;
}

OSStatus TeloDrawThemeEditTextFrame(const Rect *r, uint32_t state)
{
    // The boxed frames take a null rectangle as nothing to do and still return noErr, where the
    // button, arrow, tab and separator functions return paramErr.
    if (r)
        Boxed(*r, kBoxEditText, false, state, 0);
    return noErr;
}

OSStatus TeloDrawThemeListBoxFrame(const Rect *r, uint32_t state)
{
    if (r)
        Boxed(*r, kBoxListBox, false, state, 0);
    return noErr;
}

OSStatus TeloDrawThemePrimaryGroup(const Rect *r, uint32_t)
{
    if (r)
        Boxed(*r, kBoxPrimaryGroup, false, kThemeStateActive, 0);
    return noErr;
}

OSStatus TeloDrawThemeFocusRect(const Rect *r, Boolean hasFocus)
{
    // Only the adornment tells a gained focus from a lost one; the box is drawn in both cases.
    if (r)
        Boxed(*r, kBoxFocusRing, false, kThemeStateActive, hasFocus ? kThemeAdornmentFocus : 0);
    return noErr;
}

OSStatus TeloDrawThemePlacard(const Rect *r, uint32_t state)
{
    if (r)
        Boxed(*r, kBoxBevelButton, true, state, 0);
    return noErr;
}

OSStatus TeloDrawThemeTab(const Rect *bounds, uint16_t style, uint16_t direction, ThemeTabTitleDrawProcPtr label,
                          void *userData)
{
    if (!bounds)
        return paramErr;
    SavedState kept;
    Rect r = *bounds;
    r.top = (int16_t)(r.top + 1);
    if (style == kFrontTabStyle) {
        r.right = (int16_t)(r.right + 1);
        Boxed(r, kBoxFrontTab, true, kThemeStateActive, 0);
        Grey(0xE000);
        // This line has the grey that TeloDrawThemeTabPane fills with when the theme has element
        // 39, so the front tab can run into its pane without an edge.
        Line((int16_t)(r.left + 1), r.bottom, (int16_t)(r.right - 1), r.bottom);
        // Takes back the extra pixel, so the title is laid out in the width the caller gave.
        r.right = (int16_t)(r.right - 1);
    } else {
        r.left = (int16_t)(r.left + 1);
        Boxed(r, kBoxBackTab, true, kThemeStateActive, 0);
    }
    if (!label)
        return noErr;
    Rect title = r;
    InsetRect(&title, 2, 2);
    ForeColor(kTeloBlackColor);
    UseThemeFont(kThemeTabTitleFont, 0);
    ThemeTextEffect effect = {};
    int32_t size = sizeof effect;
    Collection theme = TeloCurrentTheme();
    // The front tab's effect is item 1000 x 256 + 3 = 256003; the large base keeps tab ids away
    // from those of widgets 0 to 2.
    if (theme && GetCollectionItem(theme, kTextEffectTag, kTabEffectBase * 256 + style, &size, &effect) == noErr &&
        effect.count > 0 && effect.count <= 5)
        TeloDrawEffectText(&effect, kTabForm, (void *)label, &title, (int)style, (int)direction, 24, 1, userData);
    else
        label(&title, style, direction, 24, true, userData);
    return noErr;
}

OSStatus TeloDrawThemeTabPane(const Rect *bounds, uint32_t state)
{
    if (!bounds)
        return paramErr;
    Rect r = *bounds;
    // Leaves room for the two shadow lines: with bounds ending at 100, the frame's last column is
    // 97 and the lines fall on 98 and 99.
    r.bottom = (int16_t)(r.bottom - 2);
    r.right = (int16_t)(r.right - 2);
    // A pane this small is not even erased, and that does not count as an error.
    if (r.bottom - r.top <= 4 || r.right - r.left <= 4)
        return noErr;
    SavedState kept;
    PenNormal();
    // The piece is only tested for, not drawn: its presence picks the lighter background.
    const Piece piece(kTabPanePiece, (int32_t)state);
    const uint16_t back = piece ? 0xE000 : 0xC000;
    const RGBColor bk = {back, back, back};
    RGBBackColor(&bk);
    EraseRect(&r);
    Grey(0x9000);
    _FrameRect(&r);
    Grey(0xB000);
    // Each shadow starts one pixel below the frame's top, runs down the right side, and goes on
    // from the pen's position along the bottom.
    Line(r.right, (int16_t)(r.top + 1), r.right, r.bottom);
    _LineTo((int16_t)(r.left + 1), r.bottom);
    Grey(0xC000);
    Line((int16_t)(r.right + 1), (int16_t)(r.top + 1), (int16_t)(r.right + 1), (int16_t)(r.bottom + 1));
    _LineTo((int16_t)(r.left + 1), (int16_t)(r.bottom + 1));
    return noErr;
}

OSStatus TeloDrawThemeSeparator(const Rect *r, uint32_t state)
{
    if (!r)
        return paramErr;
    SavedState kept;
    PenNormal();
    const int16_t middle = (int16_t)((r->top + r->bottom) / 2);
    if (state == kThemeStateActive) {
        Grey(0xA000);
        // The pen paints to the right of its position, so stopping at right - 1 keeps the line
        // inside the rectangle.
        Line(r->left, (int16_t)(middle + 1), (int16_t)(r->right - 1), (int16_t)(middle + 1));
    } else {
        Grey(0xFFFF);
        Line(r->left, middle, (int16_t)(r->right - 1), middle);
    }
    return noErr;
}

OSStatus TeloDrawThemeWindowHeader(const Rect *, uint32_t)
{
    return NotBuilt("TeloDrawThemeWindowHeader : non implemente");
}
OSStatus TeloDrawThemeWindowListViewHeader(const Rect *, uint32_t)
{
    return NotBuilt("TeloDrawThemeWindowListViewHeader : non implemente");
}
OSStatus TeloDrawThemeSecondaryGroup(const Rect *, uint32_t)
{
    return NotBuilt("TeloDrawThemeSecondaryGroup non implemente");
}
OSStatus TeloDrawThemeModelessDialogFrame(const Rect *, uint32_t)
{
    return NotBuilt("TeloDrawThemeModelessDialogFrame non implemente");
}
OSStatus TeloDrawThemeGenericWell(const Rect *, uint32_t, Boolean)
{
    return NotBuilt("TeloDrawThemeGenericWell non implemente");
}
OSStatus TeloDrawThemeFocusRgn(RgnHandle, Boolean) { return NotBuilt("TeloDrawThemeFocusRgn non implemente"); }
OSStatus TeloGetThemeTabRegion(const Rect *, uint16_t, uint16_t, RgnHandle)
{
    return NotBuilt("TeloGetThemeTabRegion : non implemente");
}
OSStatus TeloGetThemeButtonRegion(const Rect *, uint16_t, const ThemeButtonDrawInfo *, RgnHandle)
{
    printf("Fonction TeloGetThemeButtonRegion non implementee\n");
    return noErr;
}
OSStatus TeloSetThemeCursor(uint32_t) { return NotBuilt("TeloSetThemeCursor : non implemente"); }
OSStatus TeloSetAnimatedThemeCursor(uint32_t, uint32_t) { return NotBuilt("SetAnimatedThemeCursor : non implemente"); }
OSStatus TeloPlayThemeSound(OSType) { return NotBuilt("TeloPlayThemeSound : non implemente"); }
OSStatus TeloBeginThemeDragSound(OSType) { return NotBuilt("TeloBeginThemeDragSound : non implemente"); }
OSStatus TeloEndThemeDragSound(void) { return NotBuilt("TeloEndThemeDragSound : non implemente"); }
OSStatus TeloDrawThemeTickMark(const Rect *, uint32_t) { return NotBuilt("TeloDrawThemeTickMark : non implemente"); }
OSStatus TeloDrawThemeChasingArrows(const Rect *, uint32_t, uint32_t, ThemeEraseProcPtr, uint32_t)
{
    return NotBuilt("TeloDrawThemeChasingArrows : non implemente");
}

} // extern "C"
