// Frames of the vector look. Window frames are painted in the port's frame
// (the margins around the content) and the title strip is made transparent
// first, so that the rounded corners the window shape cuts stay clear; the
// port's drawing mode is always given back as it was found.
#include "VectBox.h"

#include "Appearance.h"
#include "DirtyRects.h"
#include "GradientShapes.h"
#include "Offscreen.h"
#include "OffscreenFill.h"
#include "QuickDraw.h"
#include "ThemeState.h"
#include "VectButtons.h"
#include "VectModel.h"
#include "SkinFrames.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "WindowProc.h"
#include "Shapes.h"
#include "WinterSysConsole.h"

namespace {

// Paints window and control frames for one entry point, TeloMacDrawThemeBox, which works out the
// frame and title rectangles, sets the port's drawing mode and picks a painter by element number.
// Window elements go to a painter of their own and answer true; the rest go to ControlBox and
// answer false, drawn or not. The painters choose their greys and colours at each call from the
// dark mode in force, so nothing is cached here. They also mark what they touch as dirty so that
// it reaches the screen.
enum {
    kDocument = 0,
    kDialog = 1,
    kMovableDialog = 2,
    kAlert = 3,
    kMovableAlert = 4,
    kPlainDialog = 5,
    kShadowDialog = 6,
    kPopup = 7,
    kUtility = 8,
    kUtilitySide = 9
};
enum {
    kEditText = 1000,
    kListBox = 1001,
    kFocusRing = 1002,
    kPrimaryGroup = 1003,
    kPushButton = 1004,
    kPopupButton = 1005,
    kBevelLike = 1006,
    kBevelButton = 1007,
    kBevelLikeToo = 1008,
    kFrontTab = 1009,
    kBackTab = 1010
};
const int16_t kFlatStyle = 11;
const uint16_t kAdornFocus = 4;

bool Flat() { return TeloGetMacOSVers() == kFlatStyle; }

// light / dark
float Grey(float light, float dark) { return TeloIsDarkMode() ? dark : light; }
uint32_t Colour(uint32_t light, uint32_t dark) { return TeloIsDarkMode() ? dark : light; }

void Dirty(const Rect &r) { TeloAddDirtyRect(r.left, r.top, r.right, r.bottom); }

// A negative amount shrinks the rectangle: growing by 2 and then by -1 leaves it one pixel outside
// the original.
Rect Grown(const Rect &r, int16_t by)
{
    return Rect{(int16_t)(r.top - by), (int16_t)(r.left - by), (int16_t)(r.bottom + by), (int16_t)(r.right + by)};
}

void TitleBarWindow(GrafPort *port, const Rect &B, const Rect &T, int32_t state)
{
    if (port) {
        Dirty(B);
        // Has to come before the painting, which would otherwise be wiped out; the premultiply
        // pass at the end has to come after it, as it works on the finished strip.
        OffscreenPaintRect(port, &T, 0, 0, 0, 0, kOffscreenPaintReplace);
    }
    Rect L = B;
    // The body outline starts on the last row of the title strip, so the two share an edge: with
    // T.bottom at 22, L.top is 21.
    L.top = (int16_t)(T.bottom - 1);
    const bool active = state == 1;
    if (Flat()) {
        QuartzPaintRectWithColor(&T, active ? Colour(0xE8E8E8, 0x2C2A2F) : Colour(0xE6E6E6, 0x000000));
        QuartzStrokeRectWithColor(&L, Colour(0x9D9D9D, 0x646265), 1);
    } else {
        if (active) {
            QuartzFillRectWithGreyGradient(0, &T, Grey(0.9f, 0.24f), Grey(0.7f, 0.2f));
            QuartzStrokeRectWithGrey(&T, 0.65f, Grey(0.42f, 0));
        } else {
            QuartzFillRectWithGreyGradient(0, &T, Grey(0.97f, 0.15f), Grey(0.99f, 0.13f));
            QuartzStrokeRectWithGrey(&T, 0.65f, Grey(0.5f, 0));
        }
        QuartzDrawLineWithGrey(T.left, T.bottom - 1, T.right - 1, T.bottom - 1, 0.65f, Grey(0.42f, 0));
        // The inactive outline uses the second grey of the inactive title gradient, 0.99 or 0.13,
        // so it blends in instead of standing out.
        QuartzStrokeRectWithGrey(&L, 1, active ? Grey(0.42f, 0) : Grey(0.99f, 0.13f));
    }
    if (port)
        OffscreenPaintRect(port, &T, 0, 0, 0, 0, kOffscreenPaintPremultiply);
}

// The margin band in the window grey; width w + 1 covers it from the edge in.
void MarginBand(const Rect &B, const Rect &M)
{
    // One width serves all four sides, the larger of the bottom and right margins: with 6 and 4
    // the stroke is 7 wide.
    const int16_t w = M.bottom > M.right ? M.bottom : M.right;
    QuartzStrokeRectWithGrey(&B, (float)(w + 1), TeloIsDarkMode() ? kVectWindowGreyDark : kVectWindowGreyLight);
}

void BorderedWindow(GrafPort *port, const Rect &B, const Rect &T, const Rect &M)
{
    if (port) {
        OffscreenPaintRect(port, &T, 0, 0, 0, 0, kOffscreenPaintReplace);
        Dirty(B);
    }
    MarginBand(B, M);
    // Drawn after the band, which covers the same edge and would hide the outline.
    QuartzFrameRectWithGrey(&B, 1, 0, Grey(0.48f, 0));
    if (port)
        OffscreenPaintRect(port, &T, 0, 0, 0, 0, kOffscreenPaintPremultiply);
}

// There is no title strip to clear here, and the outline keeps the grey 0 in both modes.
void PopupWindow(GrafPort *port, const Rect &B, const Rect &M)
{
    if (port)
        Dirty(B);
    MarginBand(B, M);
    QuartzFrameRectWithGrey(&B, 1, 0, 0);
}

// The utility strips look the same in both modes.
void UtilityWindow(GrafPort *port, const Rect &B, bool side)
{
    // The strip's thickness comes from the port's own frame margins, not from the box margins;
    // without a port it is empty.
    const int16_t offsetH = port ? port->frameMargins.left : 0, offsetV = port ? port->frameMargins.top : 0;
    // Fields run top, left, bottom, right. The strip starts at 0, 0 and takes only its far end
    // from B: a left margin of 16 gives a side strip 16 wide and B.bottom high.
    const Rect U = side ? Rect{0, 0, B.bottom, offsetH} : Rect{0, 0, offsetV, B.right};
    Dirty(U);
    if (side) {
        QuartzFillRectWithGreyGradient(0, &U, 0.97f, 0.87f);
        QuartzDrawLineWithGrey(U.right, U.top, U.right, U.bottom, 1, 0.76f);
    } else {
        QuartzFillRectWithGreyGradient(1, &U, 0.97f, 0.87f);
        QuartzDrawLineWithGrey(U.left, U.bottom, U.right, U.bottom, 1, 0.76f);
    }
}

bool ControlBox(const Rect &r, uint16_t element, int32_t state, uint16_t adornment)
{
    // Shared by push buttons and tabs; the bevel kinds pass 1 instead and come out nearly square.
    const float tabRadius = Flat() ? 5 : 3;
    switch (element) {
    case kPushButton:
        TeloMacDrawButtonFace(kVectFacePush, state, 0, &r, -1, adornment, tabRadius);
        return true;
    case kBevelLike:
    case kBevelButton:
    case kBevelLikeToo:
        TeloMacDrawButtonFace(kVectFacePush, state, 0, &r, -1, adornment, 1);
        return true;
    case kFrontTab:
    case kBackTab:
        TeloMacDrawButtonFace(kVectFaceTab, state, element == kFrontTab ? 1 : 0, &r, -1, adornment, tabRadius);
        return true;
    case kEditText: {
        // Both rings lie outside r, so the text area is not painted over: for a left edge at 10,
        // the outer ring starts at 8 and the inner one at 9.
        Rect E = Grown(r, 2);
        Dirty(E);
        QuartzStrokeRectWithGrey(&E, 1, Grey(0.96f, 0.2f));
        E = Grown(E, -1);
        QuartzStrokeRectWithGrey(&E, 1, Grey(0.61f, 0.3f));
        Dirty(E);
        return true;
    }
    case kListBox: {
        const Rect E = Grown(r, 1);
        QuartzStrokeRectWithGrey(&E, 1, 0.67f);
        Dirty(E);
        return true;
    }
    case kFocusRing: {
        // A stroke 4 wide inside a rectangle grown by 4 ends at the edge of r. Both branches must
        // cover the same band, or part of an old ring would stay visible.
        const Rect E = Grown(r, 4);
        if (adornment & kAdornFocus)
            QuartzFrameRectWithColor(&E, Colour(0x5C9DDA, 0xFF0000), 4, 2);
        else // erases a ring drawn before
            QuartzStrokeRectWithGrey(&E, 4, TeloIsDarkMode() ? kVectWindowGreyDark : kVectWindowGreyLight);
        Dirty(E);
        return true;
    }
    case kPrimaryGroup: {
        // Unlike the boxes above, both frames lie within r, so marking r alone is enough.
        Dirty(r);
        QuartzFrameRectWithGrey(&r, 1, 3, Grey(0.78f, 0.1f));
        const Rect inner = Grown(r, -1);
        QuartzFrameRectWithGrey(&inner, 1, 3, Grey(0.87f, 0.2f));
        return true;
    }
    default:
        return false;
    }
}

} // namespace

extern "C" {

Boolean TeloMacDrawThemeBox(uint8_t inFrame, uint8_t, const Rect *r, uint8_t withBorder, uint16_t element,
                            int32_t state, uint16_t adornment)
{
    if (!r)
        return false;
    GrafPort *port = qd.thePort;
    Rect M;
    TeloGetBoxMargins(element, withBorder, &M);
    PenNormal();
    // The former flag is needed twice: to decide whether r must grow, and to put the port back at
    // the end. A new case must therefore leave by break, not by return.
    const uint8_t previous = TeloSetSystemDrawFlag(port, inFrame);
    Rect B = *r;
    // When this call is the one switching to frame drawing, r has the content's size and the
    // margins are added: 300 wide with margins of 6 and 6 becomes 312. If the flag was already
    // set, r is taken as it is.
    if (!previous && inFrame) {
        B.right = (int16_t)(B.right + M.left + M.right);
        B.bottom = (int16_t)(B.bottom + M.top + M.bottom);
    }
    Rect T = B;
    // The title strip is as high as the port's top frame margin, and empty without a port.
    T.bottom = (int16_t)(B.top + (port ? port->frameMargins.top : 0));
    bool window = true;
    switch (element) {
    case kDocument:
    case kMovableDialog:
    case kMovableAlert:
        TitleBarWindow(port, B, T, state);
        break;
    case kDialog:
    case kAlert:
    case kPlainDialog:
    case kShadowDialog:
        BorderedWindow(port, B, T, M);
        break;
    case kPopup:
        PopupWindow(port, B, M);
        break;
    case kUtility:
    case kUtilitySide:
        UtilityWindow(port, B, element == kUtilitySide);
        break;
    default:
        window = false;
        // Controls get the caller's rectangle, not B, so window margins never enlarge them.
        if (!ControlBox(*r, element, state, adornment))
            SystemDependantLogConsole("TeloMacDrawThemeBox type %d not processed\n", element);
        break;
    }
    TeloSetSystemDrawFlag(port, previous);
    return window;
}

} // extern "C"
