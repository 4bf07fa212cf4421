// Dialog placement and mirroring. The area of a placement is the main
// screen below the menu bar, or the port rectangle of the front visible
// non-collapsed window; the result is kept on the screens and below the
// menu bar. Divisions truncate toward zero.
#include "DialogPlacement.h"

#include "Accessors.h"
#include "Appearance.h"
#include "EventWait.h"
#include "SkinFrames.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowTracking.h"

namespace {

// Works out where a dialog's global rectangle goes, and keeps the layout direction that the
// mirroring calls consult. telo_AutoPosition reads an area and a spot in it from the bits of a
// position code, unless a pending sOverride sends it through ForcedPosition, which uses the
// override up. The mirroring functions leave their input unchanged while sRightToLeft is 0.
// TeloChangeRightToLeft sets the flag before it resizes windows, so layout code run by the resize
// already reads the new value.
uint8_t sRightToLeft = 0;

// A null window means no placement is pending; the modes count only beside a non-null window.
struct Override {
    WindowRecord *window;
    int16_t hMode;
    int16_t vMode;
};
Override sOverride = {nullptr, 0, 0};

const int kAreaParentWindow = 2;

int16_t MenuBarHeight()
{
    int16_t height = 0;
    GetThemeMenuBarHeight(&height);
    return height;
}

// A window's port rectangle in global coordinates.
Rect GlobalPortRect(WindowRecord *w)
{
    Rect r;
    TeloGetWindowGlobalContent(w, &r);
    return r;
}

int16_t Width(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Height(const Rect &r) { return (int16_t)(r.bottom - r.top); }

// Positions arrive in 32 bits so that the callers' sums are clamped to the screens before they are
// narrowed to 16.
void PlaceAt(Rect *rect, int32_t left, int32_t top, int16_t w, int16_t h)
{
    rect->left = (int16_t)left;
    rect->top = (int16_t)top;
    rect->right = (int16_t)(left + w);
    rect->bottom = (int16_t)(top + h);
}

void ForcedPosition(int16_t kind, Rect *rect)
{
    WindowRecord *w = sOverride.window;
    // Cleared at once so that only one placement uses it; the modes are still read below.
    sOverride.window = nullptr;
    const Rect &p = w->port.portRect;
    Rect m = {0, 0, 0, 0};
    TeloGetBoxMargins((uint16_t)kind, false, &m);
    int16_t width = Width(*rect), height = Height(*rect);
    int32_t left = 0, top = 0;
    switch (sOverride.hMode) {
    case kPlaceNearEdge: left = p.left + m.left; break;
    case kPlaceFarEdge: left = p.right - width - m.right; break;
    case kPlaceCentred: left = p.left + (Width(p) - (width + m.left + m.right)) / 2; break;
    }
    switch (sOverride.vMode) {
    case kPlaceNearEdge: top = p.top + m.top; break;
    case kPlaceFarEdge: top = p.bottom - height - m.bottom; break;
    case kPlaceCentred: top = p.top + (Height(p) - (height + m.top + m.bottom)) / 2; break;
    }
    // Up to here the position is in the window's local coordinates; this turns it into a global
    // one.
    left += w->port.globalPosition.h - p.left;
    top += w->port.globalPosition.v - p.top;
    const Rect &s = *TeloGetScreensBound();
    if (left + width > s.right)
        left = s.right - width;
    if (top + height > s.bottom)
        top = s.bottom - height;
    // Left and top are checked last, so a rectangle larger than the screens keeps its top-left
    // corner in view.
    if (left < s.left)
        left = s.left;
    if (top < s.top + MenuBarHeight())
        top = s.top + MenuBarHeight();
    PlaceAt(rect, left, top, width, height);
}

} // namespace

extern "C" {

void TeloForceDialogAutoposition(WindowRecord *window, int16_t hMode, int16_t vMode)
{
    // The window is held by pointer, not owned, and stays pending until telo_AutoPosition is next
    // called with a rectangle.
    sOverride = {window, hMode, vMode};
}

void telo_AutoPosition(int16_t kind, Rect *rect, int16_t code)
{
    if (!rect)
        return;
    if (sOverride.window) {
        ForcedPosition(kind, rect);
        return;
    }
    int16_t bar = MenuBarHeight();
    Rect area = *TeloGetMainScreenBound();
    area.top = (int16_t)(area.top + bar);
    // Bits 14-15 choose the area and bits 11-12 the spot: 0xB00A gives 2 and 2, the alert position
    // over a window. When all windows are collapsed the main screen remains the area.
    if ((((uint16_t)code >> 14) & 3) == kAreaParentWindow) {
        for (WindowRecord *w = FrontNonFloatingWindow(); w; w = w->nextWindow)
            if (!(w->attributes & kWindowAttrCollapsed)) {
                area = GlobalPortRect(w);
                break;
            }
    }
    int16_t width = Width(*rect), height = Height(*rect);
    int32_t left, top;
    switch (((uint16_t)code >> 11) & 3) {
    case 2: // alert position
        left = area.left + (Width(area) - width) / 2;
        // With a main screen of 0 to 1080, a bar of 20 and a dialog 200 high: 20 + 1060 / 3 - 100
        // = 273.
        top = area.top + Height(area) / 3 - height / 2;
        break;
    case 3: // top-left corner
        left = area.left;
        top = area.top;
        break;
    default:
        left = area.left + (Width(area) - width) / 2;
        top = area.top + (Height(area) - height) / 2;
        break;
    }
    const Rect &s = *TeloGetScreensBound();
    if (left < s.left)
        left = s.left;
    if (top < bar)
        top = bar;
    // Right and bottom come last here, the reverse of ForcedPosition, so an oversized rectangle
    // lines up with the far edges.
    if (left + width > s.right)
        left = s.right - width;
    if (top + height > s.bottom)
        top = s.bottom - height;
    PlaceAt(rect, left, top, width, height);
}

uint8_t TeloSetRightToLeft(uint8_t flag)
{
    uint8_t old = sRightToLeft;
    sRightToLeft = flag;
    return old;
}

uint8_t TeloIsRightToLeft(void) { return sRightToLeft; }

void TeloChangeRightToLeft(uint8_t flag, TeloMirrorExcludeProc exclude)
{
    if (flag == sRightToLeft)
        return;
    sRightToLeft = flag;
    WindowRecord *front = FrontWindow();
    if (!front)
        return;
    for (WindowRecord *w = front; w; w = w->nextWindow) {
        if ((!exclude || !exclude(w)) && w->visible) {
            // A size change makes the window's owner lay it out again.
            int16_t width = Width(w->port.portRect), height = Height(w->port.portRect);
            SizeWindow(w, (int16_t)(width + 1), (int16_t)(height + 1), false);
            SizeWindow(w, width, height, true);
        }
        InvalWindowRect(w, &w->port.portRect);
    }
}

int16_t TeloMirrorTextJust(int16_t just)
{
    // Left (0) and right (-1) change places; centre (1) and other values pass through.
    if (!sRightToLeft)
        return just;
    if (just == 0)
        return -1;
    if (just == -1)
        return 0;
    return just;
}

void TeloMirrorRectInPort(Rect *rect, const Rect *reference)
{
    if (!sRightToLeft || !rect || !reference)
        return;
    int32_t width = reference->right - reference->left;
    // A hidden item is mirrored without its offset, which is then put back. In a port 400 wide,
    // 20..120 becomes 280..380, and the hidden 16404..16504 becomes 16664..16764.
    bool hidden = rect->left > kHiddenItemLimit;
    int32_t left = rect->left - (hidden ? kHiddenItemOffset : 0);
    int32_t right = rect->right - (hidden ? kHiddenItemOffset : 0);
    int32_t newLeft = width - right, newRight = width - left;
    rect->left = (int16_t)(newLeft + (hidden ? kHiddenItemOffset : 0));
    rect->right = (int16_t)(newRight + (hidden ? kHiddenItemOffset : 0));
}

void TeloMirrorRectInWindow(Rect *rect, WindowRecord *window)
{
    if (window)
        TeloMirrorRectInPort(rect, &window->port.portRect);
}

} // extern "C"
