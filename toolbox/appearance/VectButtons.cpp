// Faces are painted with the float painters only; every face announces its
// rectangle dirty first. Colours are light / dark; the flat style (style
// generation 11) has plain fills and a doubled soft frame.
#include "VectButtons.h"

#include "ColorManager.h"
#include "Controls.h"
#include "ControlDefs.h"
#include "DialogPlacement.h"
#include "Dialogs.h"
#include "DirtyRects.h"
#include "GradientShapes.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Regions.h"
#include "TeloAntiAlaisDraw.h"
#include "ThemeState.h"
#include "VectBox.h"
#include "VectModel.h"
#include "WinterSysConsole.h"

namespace {

// Paints button faces in two styles, light or dark, and lays out the parts around them.
// TeloMacDrawThemeButton works out the box, content and clip rectangles, maps the button kind to a
// face kind and hands over to TeloMacDrawButtonFace, which picks a fill and a frame from state and
// value and then adds marks. The label goes over the finished face and the focus ring comes last.
// Style and dark mode are asked for at each choice, so no look is kept between draws.
// SystemDependantDrawPulseButton works through a control's definition procedure instead of calling
// the painters.
const int16_t kFlatStyle = 11;
// TeloMacDrawThemeButton makes this state from an active button with the under-mouse adornment;
// TeloMacDrawButtonFace then gives it a branch of its own.
const uint32_t kStateUnderMouse = 4;
const uint16_t kFocusRingElement = 1002;

bool Flat() { return TeloGetMacOSVers() == kFlatStyle; }
bool Dark() { return TeloIsDarkMode() != 0; }
float Grey(float light, float dark) { return Dark() ? dark : light; }
uint32_t Colour(uint32_t light, uint32_t dark) { return Dark() ? dark : light; }
float WindowGrey() { return Dark() ? kVectWindowGreyDark : kVectWindowGreyLight; }

void Dirty(const Rect &r) { TeloAddDirtyRect(r.left, r.top, r.right, r.bottom); }

bool CheckOrRadio(int32_t k) { return k == kVectFaceCheck || k == kVectFaceRadio; }

void Solid(const Rect *r, uint32_t colour, float radius) { QuartzFillRectWithColor(r, colour, radius); }
void Gradient3(const Rect *r, uint32_t a, uint32_t b, uint32_t c, float radius)
{
    QuartzFillRoundRectWithColorGradient(0, r, a, b, c, radius);
}

// Unlike the inactive, pressed, selected and hover fills, this one needs the face kind: flat dark
// check boxes and radio buttons get a gradient where other flat faces get one colour.
void ActiveFill(int32_t k, const Rect *r, float radius)
{
    if (!Flat()) {
        if (Dark())
            QuartzFillRoundRectWithGreyGradient(0, r, radius, 79 / 255.0f, 85 / 255.0f, 94 / 255.0f, 103 / 255.0f);
        else
            QuartzFillRoundRectWithGreyGradient(0, r, radius, 1.0f, 0.96f, 0.93f, 0.95f);
    } else if (CheckOrRadio(k) && Dark()) {
        Gradient3(r, 0x454347, 0x4F4D51, 0x616063, radius);
    } else {
        Solid(r, Colour(0xFFFFFF, 0x675F61), radius);
    }
}

// Has no flat variant, and TeloMacDrawButtonFace frames inactive faces without DoubleFrame, so
// between the styles an inactive face differs by its radius at most.
void InactiveFill(const Rect *r, float radius)
{
    if (Dark())
        QuartzFillRoundRectWithGreyGradient(0, r, radius, 0.30f, 0.28f, 0.28f, 0.26f);
    else
        QuartzFillRoundRectWithGreyGradient(0, r, radius, 0.96f, 0.94f, 0.92f, 0.93f);
}

// Reached for pressed faces that are neither push faces nor at value 1; those two cases take the
// accent fill instead.
void PressedFill(const Rect *r, float radius)
{
    if (Flat())
        Solid(r, 0x2687FF, radius);
    else
        QuartzFillRoundRectWithGreyGradient(0, r, radius, 0.8f, 0.7f, -1, -1);
}

void SelectedFill(const Rect *r, float radius) { Solid(r, 0x00A4FF, radius); }

// Serves push and tab faces. The flat colours equal those ActiveFill gives these faces, so
// hovering over an unselected one changes nothing in the flat style.
void UnderMouseFill(const Rect *r, float radius)
{
    if (Flat())
        Solid(r, Colour(0xFFFFFF, 0x675F61), radius);
    else if (Dark())
        Gradient3(r, 0x00B6FF, 0x00B6FF, 0x00B6FF, radius);
    else
        Gradient3(r, 0xE5E5E5, 0xD8D8D8, 0xC8C8C8, radius);
}

// The flat style's frame: a soft shadow line half a pixel out, then the
// outline.
void DoubleFrame(int32_t k, int16_t value, const Rect *r, float radius)
{
    // In dark mode push faces alone get this frame. In light mode a check box or radio button that
    // is on or mixed goes without it.
    if ((Dark() && k != kVectFacePush) || (CheckOrRadio(k) && value != 0))
        return;
    // The half pixel needs floats, as a Rect holds whole numbers. Light mode grows the soft line
    // right and down, so edges 10 and 30 become 10 and 30.5; dark mode grows it left and up. The
    // outline follows so that it lies over the soft line.
    FRect f = {(float)r->left, (float)r->top, (float)r->right, (float)r->bottom};
    if (Dark()) {
        f.left -= 0.5f;
        f.top -= 0.5f;
    } else {
        f.right += 0.5f;
        f.bottom += 0.5f;
    }
    QuartzFrameFRectWithGrey(&f, 0.5f, radius, 0.6f);
    QuartzFrameRectWithGrey(r, 0.5f, radius, Grey(0.8f, 0.1f));
}

void PlainFrame(int32_t k, int16_t value, const Rect *r, float radius)
{
    if (Flat())
        DoubleFrame(k, value, r, radius);
    else
        QuartzFrameRectWithGrey(r, 0.5f, radius, Grey(0.35f, 0.1f));
}

void HoverFrame(int32_t k, int16_t value, const Rect *r, float radius)
{
    if (Flat())
        DoubleFrame(k, value, r, radius);
    else
        QuartzFrameRectWithGrey(r, 0.5f, radius, 0.6f);
}

// A flat check box or radio button gets no frame here, so its selected fill stands alone.
void SelectedFrame(int32_t k, int16_t value, const Rect *r, float radius)
{
    if (!Flat())
        QuartzFrameRectWithColor(r, Colour(0x4D56AC, 0x999999), 0.5f, radius);
    else if (!CheckOrRadio(k))
        DoubleFrame(k, value, r, radius);
}

// One channel of the pulse: from the darker end at t = 0 to the lighter at 1.
uint32_t PulseColour(uint32_t lighter, uint32_t darker, float t)
{
    uint32_t out = 0;
    // The ends are compared channel by channel, so the order of the two colours does not matter.
    // For 0x00A4FF and 0x0063FF at t = 0.5 the green channel runs from 99 to 164 and gives 131,
    // and the result is 0x0083FF.
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int a = (int)(lighter >> shift & 0xFF), b = (int)(darker >> shift & 0xFF);
        const int low = a < b ? a : b, high = a < b ? b : a;
        out |= (uint32_t)(int)((float)low + (float)(high - low) * t) << shift;
    }
    return out;
}

void Pulse(int32_t k, const Rect *r, int32_t phase, float radius)
{
    // The flat style does not pulse: the phase is ignored and the default face is a steady accent
    // fill without a frame.
    if (Flat()) {
        TeloMacFillAccentFace(k, r, radius);
        return;
    }
    // Makes a triangle wave of 80 phases: 20 gives 0.5, 40 gives 1, and 60 gives 1.5, which folds
    // back to 0.5. The colour thus returns the way it came, with no jump when the phase wraps.
    float t = (float)(phase % 80) * 0.025f;
    if (t > 1)
        t = 2 - t;
    uint32_t c1, c2, c3;
    if (Dark()) {
        c1 = c2 = c3 = PulseColour(0x00A4FF, 0x0063FF, t);
    } else {
        c1 = PulseColour(0xE1F7FF, 0xCBE1F3, t);
        c2 = PulseColour(0x88C6FB, 0x70ADEF, t);
        c3 = PulseColour(0xCEF5FE, 0xBCE0F3, t);
    }
    Gradient3(r, c1, c2, c3, 3);
    QuartzFrameRectWithColor(r, Colour(0x4D56AC, 0x999999), 0.5f, radius);
}

void CheckMark(const Rect *r)
{
    // All points scale with a quarter of the width. In a 12 by 12 box at the origin q is 3, so the
    // mark runs from (3, 5.4) down to (6, 8.4) and up to (10.5, 2.4).
    const float q = (float)(r->right - r->left) / 4;
    const float cx = (float)(r->left + r->right) / 2, cy = (float)(r->top + r->bottom) / 2 + 0.8f * q;
    const uint32_t colour = Flat() ? 0xFFFFFF : Colour(0x0F0F0F, 0xC0F2FF);
    QuartzDrawLineWithColor(colour, cx - q, cy - q, cx, cy, 2);
    QuartzDrawLineWithColor(colour, cx, cy, cx + 1.5f * q, cy - 2 * q, 2);
}

void RadioDot(const Rect *r)
{
    const int16_t cx = (int16_t)((r->left + r->right) / 2), cy = (int16_t)((r->top + r->bottom) / 2);
    const Rect dot = {(int16_t)(cy - 2), (int16_t)(cx - 2), (int16_t)(cy + 2), (int16_t)(cx + 2)};
    QuartzFillOvalWithColor(&dot, Flat() ? 0xFFFFFF : Colour(0x000000, 0xBDF2FF));
}

void Chevrons(const Rect *r)
{
    // The upper chevron spans mid - 5 to mid - 2. Moving the same rectangle down by 7 gives mid +
    // 2 to mid + 5, so the pair is symmetric about the middle.
    const int16_t mid = (int16_t)((r->top + r->bottom) / 2);
    Rect c = {(int16_t)(mid - 5), (int16_t)(r->right - 12), (int16_t)(mid - 2), (int16_t)(r->right - 7)};
    if (TeloIsRightToLeft()) {
        c.left = (int16_t)(r->left + 12);
        c.right = (int16_t)(r->left + 17);
    }
    const uint32_t colour = Colour(0x000000, 0xFFFFFF);
    TeloMacDrawChevron(1, &c, colour);
    _OffsetRect(&c, 0, 7);
    TeloMacDrawChevron(0, &c, colour);
}

// Kinds that share a face differ in measures: push kinds 26 and 27 are drawn 2 and 4 pixels
// further in than kind 0, and the check and radio kinds report different content insets.
bool IsPush(uint16_t kind) { return kind == 0 || kind == 26 || kind == 27; }
bool IsCheck(uint16_t kind) { return kind == 1 || kind == 13 || kind == 19; }
bool IsRadio(uint16_t kind) { return kind == 2 || kind == 14 || kind == 20; }
bool IsBevel(uint16_t kind) { return kind == 3 || kind == 8 || kind == 9 || kind == 15; }
bool IsPopup(uint16_t kind) { return kind == 5 || kind == 17 || kind == 18; }
const uint16_t kRoundButton = 34;

} // namespace

extern "C" {

// Fills pressed faces and the flat default button. The face kind counts in the flat style alone,
// where the check box has its own colours.
void TeloMacFillAccentFace(int32_t faceKind, const Rect *r, float radius)
{
    if (!r)
        return;
    if (Flat()) {
        if (faceKind == kVectFaceCheck && Dark())
            Gradient3(r, 0x454347, 0x4F4D51, 0x616063, radius);
        else
            Solid(r, faceKind == kVectFaceCheck ? 0xFFFFFF : 0x7CB3F6, radius);
    } else if (Dark()) {
        Gradient3(r, 0x00D6FF, 0x00D6FF, 0x00D6FF, radius);
    } else {
        Gradient3(r, 0xB2CAE9, 0x8CBAEF, 0xBCE1F3, radius);
    }
}

void TeloMacDrawChevron(uint8_t up, const Rect *r, uint32_t colour)
{
    if (!r)
        return;
    // Kept as a float so that the tip stays centred on odd widths: edges 88 and 93 put it at 90.5.
    const float midx = (float)(r->left + r->right) * 0.5f;
    if (up) {
        QuartzDrawLineWithColor(colour, r->left, r->bottom, midx, r->top, 1);
        QuartzDrawLineWithColor(colour, midx, r->top, r->right, r->bottom, 1);
    } else {
        QuartzDrawLineWithColor(colour, r->left, r->top, midx, r->bottom, 1);
        QuartzDrawLineWithColor(colour, midx, r->bottom, r->right, r->top, 1);
    }
}

void TeloMacDrawButtonFace(int32_t k, int32_t s, int16_t v, const Rect *r, int32_t phase, uint16_t adornment,
                           float radius)
{
    if (!r)
        return;
    Dirty(*r);
    // Tested before the other states, so an active or hovered default button pulses whatever its
    // value. Inactive and pressed buttons stop pulsing, and a phase of -1 falls through to the
    // plain branches.
    if (phase >= 0 && s != kThemeStateInactive && s != kThemeStatePressed) {
        Pulse(k, r, phase, radius);
    } else if (s == kThemeStateInactive) {
        InactiveFill(r, radius);
        QuartzFrameRectWithGrey(r, 0.5f, radius, Grey(0.8f, 0.1f));
    } else if (s == kThemeStatePressed) {
        // A push face takes the accent when pressed even at value 0, as a bevel button can have;
        // the value then decides between the selected and the plain frame.
        if (v == 1 || k == kVectFacePush) {
            TeloMacFillAccentFace(k, r, radius);
            if (v == 1)
                SelectedFrame(k, v, r, radius);
            else
                PlainFrame(k, v, r, radius);
        } else {
            PressedFill(r, radius);
            PlainFrame(k, v, r, radius);
        }
    } else if (s == (int32_t)kStateUnderMouse) {
        if (k == kVectFacePush || k == kVectFaceTab)
            UnderMouseFill(r, radius);
        else if (k != kVectFacePopup && v == 1)
            SelectedFill(r, radius);
        else
            ActiveFill(k, r, radius);
        HoverFrame(k, v, r, radius);
    } else if (s == kThemeStateActive) {
        // Value 1 does not give a pop-up the selected fill, here or under the mouse, though in
        // this branch its frame still follows the value.
        if (k != kVectFacePopup && v == 1) {
            SelectedFill(r, radius);
            SelectedFrame(k, v, r, radius);
        } else {
            ActiveFill(k, r, radius);
            if (v == 1)
                SelectedFrame(k, v, r, radius);
            else
                PlainFrame(k, v, r, radius);
        }
    } else if (v == 1) {
        // A state outside the four handled above gets a frame but no fill, so what was behind the
        // face shows through.
        SelectedFrame(k, v, r, radius);
    } else {
        PlainFrame(k, v, r, radius);
    }
    // Marks come after the fill, which would cover them, and are drawn in every state, inactive
    // included. The mixed value 2 draws no mark.
    if (v == 1 && k == kVectFaceCheck)
        CheckMark(r);
    if (v == 1 && k == kVectFaceRadio)
        RadioDot(r);
    if (k == kVectFacePopup && (adornment & kVectAdornChevrons))
        Chevrons(r);
}

OSStatus TeloMacGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *,
                                            Rect *content)
{
    if (!bounds || !content)
        return paramErr;
    *content = *bounds;
    // The inset makes room for the box on the leading side. For kind 1, edges 10 and 110 become 26
    // and 110, or 10 and 94 right to left.
    int16_t inset = 0;
    if (kind == 1 || kind == 2)
        inset = 16;
    else if (kind == 13 || kind == 14)
        inset = 14;
    else if (kind == 19 || kind == 20)
        inset = 12;
    if (inset) {
        if (TeloIsRightToLeft())
            content->right = (int16_t)(content->right - inset);
        else
            content->left = (int16_t)(content->left + inset);
    } else if (IsPush(kind)) {
        // A push button's content reaches 4 pixels beyond its bounds on each side, so a caller
        // that needs the label kept inside must clip it.
        InsetRect(content, -4, -4);
    } else if (kind == kThemePopupButton) {
        *content = Rect{(int16_t)(bounds->top + 2), (int16_t)(bounds->left + 2), (int16_t)(bounds->bottom - 2),
                        (int16_t)(bounds->right - 15)};
    }
    return noErr;
}

OSStatus TeloMacGetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                               Rect *background)
{
    if (!bounds || !background)
        return paramErr;
    *background = *bounds;
    if (IsPush(kind) && info && info->state != kThemeStateInactive && (info->adornment & kThemeAdornmentDefault))
        _OffsetRect(background, 1, 1);
    return noErr;
}

OSStatus TeloMacDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                const ThemeButtonDrawInfo *, ThemeEraseProcPtr erase, ThemeButtonDrawProcPtr label,
                                void *userData)
{
    if (!bounds || !info)
        return paramErr;
    // The copy claims the default adornment whatever the caller passed, so the background of a
    // push button that is not inactive is shifted by one pixel whether or not it is the default.
    ThemeButtonDrawInfo asDefault = *info;
    asDefault.adornment = kThemeAdornmentDefault | kThemeAdornmentFocus;
    Rect bg;
    TeloMacGetThemeButtonBackgroundBounds(bounds, kind, &asDefault, &bg);
    if (erase) {
        // The erase procedure counts as a yes or no and is not called. This paint has to come
        // before the face, which it would otherwise wipe out.
        QuartzPaintRectUniformGrey(&bg, WindowGrey());
        Dirty(bg);
    }
    Rect content;
    TeloMacGetThemeButtonContentBounds(bounds, kind, info, &content);
    Rect labelClip = *bounds;
    const bool rightToLeft = TeloIsRightToLeft() != 0;
    Rect box = bg;
    if (IsCheck(kind) || IsRadio(kind)) {
        // Centres a 12 pixel box: bounds from 10 to 30 give a box from 14 to 26. The content then
        // starts 16 pixels in for all check and radio kinds, replacing the 14 or 12 that
        // TeloMacGetThemeButtonContentBounds gave the smaller ones.
        const int16_t mid = (int16_t)((bg.top + bg.bottom) / 2);
        if (rightToLeft) {
            box = Rect{(int16_t)(mid - 6), (int16_t)(bg.right - 12), (int16_t)(mid + 6), bg.right};
            content.right = (int16_t)(bg.right - 16);
        } else {
            box = Rect{(int16_t)(mid - 6), bg.left, (int16_t)(mid + 6), (int16_t)(bg.left + 12)};
            content.left = (int16_t)(bg.left + 16);
        }
    } else if (IsPopup(kind)) {
        if (rightToLeft)
            labelClip.left = (int16_t)(labelClip.left + 16);
        else
            labelClip.right = (int16_t)(labelClip.right - 16);
    }
    int32_t state = (int32_t)info->state;
    // Hover replaces the active state alone; a pressed or inactive button keeps its look under the
    // mouse.
    if (state == kThemeStateActive && (info->adornment & kThemeAdornmentUnderMouse))
        state = (int32_t)kStateUnderMouse;
    const float pushRadius = Flat() ? 5 : 3;
    if (IsPush(kind)) {
        Rect face = *bounds;
        if (kind == 26)
            InsetRect(&face, 2, 2);
        else if (kind == 27)
            InsetRect(&face, 4, 4);
        // For a default push button info->value is the pulse phase, not on or off, so it is not
        // passed on as the face's value.
        const int32_t phase = (info->adornment & kThemeAdornmentDefault) ? (int32_t)info->value : -1;
        TeloMacDrawButtonFace(kVectFacePush, state, info->state == kThemeStatePressed ? 1 : 0, &face, phase,
                              info->adornment, pushRadius);
    } else if (IsCheck(kind)) {
        TeloMacDrawButtonFace(kVectFaceCheck, state, (int16_t)info->value, &box, -1, info->adornment, 2);
    } else if (IsRadio(kind)) {
        TeloMacDrawButtonFace(kVectFaceRadio, state, (int16_t)info->value, &box, -1, info->adornment, -1);
    } else if (IsBevel(kind)) {
        TeloMacDrawButtonFace(kVectFacePush, state, (int16_t)info->value, &bg, -1, info->adornment, 1);
    } else if (IsPopup(kind)) {
        TeloMacDrawButtonFace(kVectFacePopup, state, (int16_t)info->value, &bg, -1, info->adornment, 2);
    } else if (kind == kRoundButton) {
        TeloMacDrawButtonFace(kVectFaceRound, state, (int16_t)info->value, &bg, -1, info->adornment, -1);
    } else {
        SystemDependantLogConsole("TeloMacDrawThemeButton() inKind %d not processed\n", kind);
    }
    if (label) {
        if (info->state == kThemeStateInactive) {
            HTMLForeColor(0x9D9D9D);
            label(&content, kind, info, userData, 24, true);
        } else {
            // A flat default button has the same accent colour in both modes, so its label colours
            // are the reverse of the usual ones.
            if (Flat() && (info->adornment & kThemeAdornmentDefault))
                HTMLForeColor(Colour(0xFFFFFF, 0x000000));
            else
                HTMLForeColor(Colour(0x000000, 0xFFFFFF));
            // Moves the content rectangle itself, so a focus ring drawn below shifts along with
            // the label.
            if (kind == kThemePushButton && info->state == kThemeStatePressed)
                _OffsetRect(&content, 1, 1);
            // The clip belongs to the caller's port, so it is saved before the label is confined
            // to the button and put back afterwards.
            RgnHandle saved = NewRgn();
            if (saved)
                GetClip(saved);
            ClipRect(&labelClip);
            label(&content, kind, info, userData, 24, true);
            if (saved) {
                SetClip(saved);
                DisposeRgn(saved);
            }
        }
    }
    if (info->adornment & kThemeAdornmentFocus)
        TeloMacDrawThemeBox(0, 0, &content, 0, kFocusRingElement, 0, 0);
    return noErr;
}

void SystemDependantDrawPulseButton(WindowRecord *dialog, int16_t item, int32_t phase)
{
    if (!dialog)
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialog, item, &type, &h, &r);
    // The handle is a control only when the item type has the control bit; for other items it must
    // not be read as one.
    ControlHandle control = (type & ctrlItem) ? (ControlHandle)h : nullptr;
    if (!control || !*control || !(*control)->contrlDefProc)
        return;
    // The phase is stored as the control's value because TeloMacDrawThemeButton reads a default
    // push button's phase from there. Message 0 asks the definition procedure to draw.
    ThemeButtonDrawInfo info;
    TeloGetButtonDrawInfoFromControl(&info, control);
    if (info.state != kThemeStateActive && !(info.adornment & kThemeAdornmentUnderMouse))
        return;
    (*control)->contrlValue = phase;
    (*control)->contrlDefProc(0, control, 0, 0);
}

} // extern "C"
