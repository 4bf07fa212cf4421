// The file selector's palette, vector icons, size texts, strings and hover
// help. The palette follows dark mode at every call, so a switch of mode
// shows at the next redraw. The hover tip window belongs to this module and
// is closed before the dialog goes away (CloseHoverHelp).
#include "WinterSelectorDraw.h"

#include "Accessors.h"
#include "Appearance.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "Dialogs.h"
#include "Events.h"
#include "ExtendedTEDraw.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Pictures.h"
#include "Polygons.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "StringResources.h"
#include "TeloAntiAlaisDraw.h"
#include "ThemeState.h"
#include "TimeManager.h"
#include "WinterSelectorWindow.h"
#include "WinterSelector.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorSidebarDraw.h"
#include "WinterSelectorOptions.h"
#include "Windows.h"
#include "WinterIcons.h"
#include "WinterPopup.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

bool Dark() { return TeloIsDarkMode(); }

// Both arguments are 16-bit gray levels. The result is only widened to uint32_t, so the setters
// below can cast it back to uint16_t without loss.
uint32_t Pick(uint16_t dark, uint16_t light) { return Dark() ? dark : light; }

// A few texts fetched in a row (one call's arguments) stay valid together.
char gStrings[4][kTeloIndStringUTFBytes];
// Slot handed out next, kept in 0 to 3. A pointer got from the ring is overwritten by the fourth
// fetch after it, whichever of the string functions makes that fetch.
int gNextString;

// The slot is emptied before use, so a fetch that writes nothing reads as an empty text and not as
// the slot's previous one.
char *NextStringBuffer()
{
    char *b = gStrings[gNextString];
    gNextString = (gNextString + 1) % 4;
    b[0] = 0;
    return b;
}

// Hover help.
WindowPtr gTipWindow = nullptr;
// Heap copy owned by this module. ShowTip replaces it and CloseHoverHelp frees it along with the
// window.
char *gTipText = nullptr;
Point gTipSize = {0, 0}; // its height and width
// Tick at which the present rest began. ResetHoverTimer moves it forward whenever the wait for a
// tip has to start again.
uint32_t gLastMoveTick = 0;
Point gLastMouse = {-1, -1};
// The text area is 196 wide. ShowTip grows the window by 4 on each side to 204, and DrawTip takes
// the same 4 off again before it draws the text.
enum { kTipRestTicks = 60, kTipWidth = 196, kTipWrap = 200 };

// Fills with the current foreground colour, so the caller sets it first. The last line returns to
// the start to close the outline. When no polygon could be opened, nothing is painted.
void FillPoly3(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3)
{
    PolyHandle poly = OpenPoly();
    _MoveTo(x1, y1);
    _LineTo(x2, y2);
    _LineTo(x3, y3);
    _LineTo(x1, y1);
    ClosePoly();
    if (poly) {
        PaintPoly(poly);
        KillPoly(poly);
    }
}

// Erasing uses the background colour and framing the foreground colour. The frame colour is still
// in force on return, so a caller that wants another one for its glyph sets it afterwards.
void ButtonBackground(const Rect *r, Boolean enabled)
{
    SetSelectorBackColor();
    EraseRect(r);
    SetSelectorFrameColor(enabled);
    FrameRoundRect(r, 4, 4);
}

// The QuickDraw pen hangs below and to the right of its path, so this 2 by 2 pen reaches two
// pixels past each point. Callers allow for that in the coordinates they pass.
void Chevron(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3)
{
    PenSize(2, 2);
    _MoveTo(x1, y1);
    _LineTo(x2, y2);
    _LineTo(x3, y3);
    PenNormal();
}

} // namespace

extern "C" {

uint32_t SelectorBackGray(void) { return Pick(0x2000, 0xF800); }
uint32_t SelectorPanelGray(void) { return Pick(0x2000, 0xF000); }
uint32_t SelectorSelectionGray(void) { return Pick(0x4000, 0xF000); }
uint32_t SelectorStripeGray(void) { return Pick(0x1000, 0xF900); }
uint32_t SelectorLineGray(void) { return Pick(0x6000, 0xA000); }
uint32_t SelectorShadeGray(void) { return Pick(0x5000, 0xE000); }
uint32_t SelectorLightGray(void) { return Pick(0x6000, 0xFFFF); }
uint32_t SelectorTextGray(void) { return Pick(0xFFFF, 0x0000); }
uint32_t SelectorWhiteGray(void) { return 0xFFFF; }
uint32_t SelectorMidGray(void) { return Pick(0x8000, 0x9000); }
uint32_t SelectorHeaderGray(void) { return Pick(0x9000, 0x4000); }
// A disabled control comes closer to the background: in dark mode 0x5000 over 0x2000, where an
// enabled one has 0x9000; in light mode 0xD000 over 0xF800, where an enabled one has 0xA000.
uint32_t SelectorFrameGray(Boolean enabled) { return enabled ? Pick(0x9000, 0xA000) : Pick(0x5000, 0xD000); }
uint32_t SelectorIconGray(void) { return Pick(0xE000, 0x4000); }
uint32_t SelectorIconAltGray(void) { return Pick(0xF000, 0x4000); }

// Sets the background colour, which EraseRect uses. It also resets the pen, so a routine that
// needs its own PenSize must set it after this call.
void SetSelectorBackColor(void)
{
    PenNormal();
    WindowPtr dialog = SelectorDialog();
    RGBColor brush;
    // The brush counts only when the dialog exists, the theme is not drawn by hand and the call
    // answers 0. Every other case falls through to the palette's gray.
    if (dialog && !TeloThemeDrawByHand() && GetThemeBrushAsColor(32, 32, true, &brush) == 0) {
        // The theme's list brush, lightened halfway to white.
        SetRGBBackColor((uint16_t)(((uint32_t)brush.red + 65535) / 2), (uint16_t)(((uint32_t)brush.green + 65535) / 2),
                        (uint16_t)(((uint32_t)brush.blue + 65535) / 2));
        return;
    }
    SetRGBBackGray((uint16_t)SelectorBackGray());
}

// This setter and the ones after it change the foreground colour, which painting, framing and
// lines use. Only SetSelectorBackColor prepares an erase.
void SetSelectorPanelColor(void) { SetRGBForeGray((uint16_t)SelectorPanelGray()); }
void SetSelectorBlue(void) { SetRGBForeColor(0, 0, 0xFFFF); }
void SetSelectorSelectionColor(void) { SetRGBForeGray((uint16_t)SelectorSelectionGray()); }
void SetSelectorStripeColor(void) { SetRGBForeGray((uint16_t)SelectorStripeGray()); }
void SetSelectorLineColor(void) { SetRGBForeGray((uint16_t)SelectorLineGray()); }
void SetSelectorShadeColor(void) { SetRGBForeGray((uint16_t)SelectorShadeGray()); }
void SetSelectorLightColor(void) { SetRGBForeGray((uint16_t)SelectorLightGray()); }
void SetSelectorTextColor(void) { SetRGBForeGray((uint16_t)SelectorTextGray()); }
void SetSelectorWhite(void) { SetRGBForeGray(0xFFFF); }
void SetSelectorMidColor(void) { SetRGBForeGray((uint16_t)SelectorMidGray()); }
void SetSelectorHeaderColor(void) { SetRGBForeGray((uint16_t)SelectorHeaderGray()); }
void SetSelectorFrameColor(Boolean enabled) { SetRGBForeGray((uint16_t)SelectorFrameGray(enabled)); }
void SetSelectorIconColor(void) { SetRGBForeGray((uint16_t)SelectorIconGray()); }
void SetSelectorIconAltColor(void) { SetRGBForeGray((uint16_t)SelectorIconAltGray()); }

// Labels 1 to 7 choose a colour. With label 0 or one above 7 the dot is still painted, in whatever
// foreground colour the caller left.
void DrawColorLabelDot(uint32_t label, const Rect *r)
{
    static const uint32_t kLabels[8] = {0, 0x404040, 0x00FF00, 0xFF00FF, 0x0000FF, 0xFFFF00, 0xFF0000, 0xF4A214};
    if (!r)
        return;
    if (label >= 1 && label <= 7)
        HTMLForeColor(kLabels[label]);
    PaintOval(r);
}

// A failed fetch and an empty entry both answer null, so callers have one case to test. The
// pointer leads into the shared ring: copy the text if it must outlive a few more fetches.
const char *SelectorStringOrNull(int16_t n)
{
    char *b = NextStringBuffer();
    if (!GetIndStringUTF(b, kSelectorStringsID, n) || !b[0])
        return nullptr;
    return b;
}

// Never answers null: the list's text comes first, then the fallback, then an empty string. A slot
// of the ring is used up even when the fallback is returned.
const char *SelectorString(int16_t n, const char *fallback)
{
    const char *s = SelectorStringOrNull(n);
    return s ? s : fallback ? fallback : "";
}

// Takes its slot from the same ring as the UTF variant, so mixed calls count together toward the
// four texts that stay valid.
const char *SelectorStringMacRoman(int16_t n)
{
    char *b = NextStringBuffer();
    if (!GetIndString(b, kSelectorStringsID, n) || !b[0])
        return nullptr;
    return b;
}

// Unlike SelectorString, this answers null when the entry is missing and the fallback is null too.
const char *SelectorStringMacRomanOr(int16_t n, const char *fallback)
{
    const char *s = SelectorStringMacRoman(n);
    return s ? s : fallback;
}

int16_t AddSelectorMenuItem(int16_t n, const char *fallback, Boolean marked)
{
    return AddSelectorMenuItemEx(n, fallback, marked, 0, true);
}

// The shortcut and the disabling apply to the last item of the menu, so both must come right after
// the item is added. A key of 0 means no shortcut. The item number from the popup is handed back
// for comparing with the user's choice.
int16_t AddSelectorMenuItemEx(int16_t n, const char *fallback, Boolean marked, char key, Boolean enabled)
{
    int16_t item = WinterAddItemPopupMenu(SelectorString(n, fallback), marked);
    if (key > 0)
        WinterSetLastItemCmdPopupMenu(key);
    if (!enabled)
        WinterDisableLastItemPopupMenu();
    return item;
}

// The caller's buffer must hold kSelectorSizeTextBytes. A negative size prints as "--". Zero and
// one have texts of their own, because the list's word for the unit is a plural.
void SizeText(int64_t size, char *out)
{
    if (!out)
        return;
    // Each unit is fetched into its own copy: the list's buffer is shared.
    char unit[24];
    if (size < 0) {
        snprintf(out, kSelectorSizeTextBytes, "--");
    } else if (size == 0) {
        snprintf(out, kSelectorSizeTextBytes, "%s", SelectorString(29, "zero byte"));
    } else if (size == 1) {
        snprintf(out, kSelectorSizeTextBytes, "%s", SelectorString(30, "1 byte"));
    } else if (size < 1024) {
        snprintf(unit, sizeof unit, "%s", SelectorString(31, "bytes"));
        snprintf(out, kSelectorSizeTextBytes, "%lld %s", (long long)size, unit);
    } else {
        // The unit is chosen from the exact byte count, before rounding: 1536 gives "1.5 KB" and
        // 1572864 gives "1.50 MB", while 1048575 is still below the MB limit and prints as "1024.0
        // KB". GB is the largest unit, so 1099511627776 bytes print as "1024.00 GB".
        float f = (float)size;
        if (size < 1048576) {
            snprintf(unit, sizeof unit, "%s", SelectorString(20, "KB"));
            snprintf(out, kSelectorSizeTextBytes, "%.1f %s", f / 1024.0f, unit);
        } else if (size < 1073741824LL) {
            snprintf(unit, sizeof unit, "%s", SelectorString(21, "MB"));
            snprintf(out, kSelectorSizeTextBytes, "%.2f %s", f / 1048576.0f, unit);
        } else {
            snprintf(unit, sizeof unit, "%s", SelectorString(26, "GB"));
            snprintf(out, kSelectorSizeTextBytes, "%.2f %s", f / 1073741824.0f, unit);
        }
    }
}

// x and y are the top left corner in both states, so a triangle stays in place when it is toggled.
// With size 8 at (10, 20), open gives (10, 20), (18, 20), (14, 28), pointing down; closed gives
// (10, 20), (18, 24), (10, 28), pointing right.
void DrawDisclosureTriangle(int16_t x, int16_t y, int16_t size, Boolean open)
{
    if (open)
        FillPoly3(x, y, (int16_t)(x + size), y, (int16_t)(x + size / 2), (int16_t)(y + size));
    else
        FillPoly3(x, y, (int16_t)(x + size), (int16_t)(y + size / 2), x, (int16_t)(y + size));
}

void DrawTriangleRight(int16_t x, int16_t y, int16_t size) { DrawDisclosureTriangle(x, y, size, false); }

// Here y is the flat side and not the top: the down triangle fills the space below y, the up
// triangle the space above it. A caller that flips the direction in place has to move y by size.
void DrawTriangleUpDown(int16_t x, int16_t y, int16_t size, Boolean down)
{
    if (down)
        FillPoly3(x, y, (int16_t)(x + size), y, (int16_t)(x + size / 2), (int16_t)(y + size));
    else
        FillPoly3(x, y, (int16_t)(x + size), y, (int16_t)(x + size / 2), (int16_t)(y - size));
}

// The sizes are fixed and do not scale: four lines at 5, 8, 11 and 14 below the top, 11 long, then
// a small down arrow between 10 and 6 from the right edge. SetSelectorBackColor has reset the pen,
// so the lines are thin.
void DrawMenuButton(const Rect *r)
{
    if (!r)
        return;
    SetSelectorBackColor();
    EraseRect(r);
    SetSelectorFrameColor(true);
    FrameRoundRect(r, 2, 2);
    SetSelectorIconColor();
    for (int i = 0; i < 4; i++) {
        int16_t y = (int16_t)(r->top + 5 + 3 * i);
        _MoveTo((int16_t)(r->left + 6), y);
        _LineTo((int16_t)(r->left + 6 + 11), y);
    }
    int16_t mid = (int16_t)((r->top + r->bottom) / 2);
    int16_t x = (int16_t)(r->right - 8);
    _MoveTo((int16_t)(x - 2), (int16_t)(mid - 1));
    _LineTo(x, (int16_t)(mid + 1));
    _LineTo((int16_t)(x + 2), (int16_t)(mid - 1));
}

void DrawHelpButton(const Rect *r)
{
    if (!r)
        return;
    ButtonBackground(r, true);
    SetSelectorTextColor();
    // Justification 1 centres the mark, and the text box leaves the caller's font as it was.
    SelectorDrawTextInBox("?", r, 0, 1, false);
}

void DrawBackButton(const Rect *r, Boolean enabled)
{
    if (!r)
        return;
    ButtonBackground(r, enabled);
    SetSelectorFrameColor(enabled);
    // In a 20 by 20 button at the origin the stroke runs (15, 4), (4, 10), (15, 16), with its
    // point on the left.
    int16_t mid = (int16_t)((r->top + r->bottom) / 2);
    Chevron((int16_t)(r->right - 5), (int16_t)(r->top + 4), (int16_t)(r->left + 4), mid, (int16_t)(r->right - 5),
            (int16_t)(r->bottom - 4));
}

void DrawForwardButton(const Rect *r, Boolean enabled)
{
    if (!r)
        return;
    ButtonBackground(r, enabled);
    SetSelectorFrameColor(enabled);
    // Mirror image of the back arrow: in a 20 by 20 button at the origin the stroke runs (4, 4),
    // (16, 10), (4, 16).
    int16_t mid = (int16_t)((r->top + r->bottom) / 2);
    Chevron((int16_t)(r->left + 4), (int16_t)(r->top + 4), (int16_t)(r->right - 4), mid, (int16_t)(r->left + 4),
            (int16_t)(r->bottom - 4));
}

void DrawUpButton(const Rect *r, Boolean enabled)
{
    if (!r)
        return;
    ButtonBackground(r, enabled);
    SetSelectorFrameColor(enabled);
    int16_t mid = (int16_t)((r->left + r->right) / 2);
    // The right end stops 5 short of the edge and the left end starts 3 in. With the two pixels of
    // the pen added on the right, both gaps come out as 3.
    Chevron((int16_t)(r->left + 3), (int16_t)(r->bottom - 5), (int16_t)(mid - 1), (int16_t)(r->top + 4),
            (int16_t)(r->right - 5), (int16_t)(r->bottom - 5));
}

void DrawNewFolderButton(const Rect *r, Boolean enabled)
{
    if (!r)
        return;
    ButtonBackground(r, enabled);
    SetSelectorFrameColor(enabled);
    int16_t mh = (int16_t)((r->left + r->right) / 2), mv = (int16_t)((r->top + r->bottom) / 2);
    // In a 20 by 20 button at the origin the bars run from 3 to 15, and the pen extends them
    // through pixel 16, leaving 3 free pixels at each end.
    PenSize(2, 2);
    _MoveTo(mh, (int16_t)(r->top + 3));
    _LineTo(mh, (int16_t)(r->bottom - 5));
    _MoveTo((int16_t)(r->left + 3), mv);
    _LineTo((int16_t)(r->right - 5), mv);
    PenNormal();
}

void DrawDetailButton(const Rect *r, Boolean enabled)
{
    if (!r)
        return;
    ButtonBackground(r, enabled);
    SetSelectorFrameColor(enabled);
    Rect eye = *r;
    InsetRect(&eye, 2, 3);
    PenSize(2, 2);
    // QuickDraw counts arc angles clockwise from the top, so 270 for 180 degrees is the upper lid
    // and 90 for 180 degrees the lower one.
    FrameArc(&eye, 270, 180);
    FrameArc(&eye, 90, 180);
    PenNormal();
    int16_t mh = (int16_t)((r->left + r->right) / 2), mv = (int16_t)((r->top + r->bottom) / 2);
    Rect dot = {(int16_t)(mv - 2), (int16_t)(mh - 2), (int16_t)(mv + 2), (int16_t)(mh + 2)};
    PaintOval(&dot);
}

// Draws no button background, so whatever lies under the clock shows through. The small triangle
// on the right ends two pixels beyond r, and the caller must leave room for it.
void DrawClockButton(const Rect *r, Boolean enabled)
{
    if (!r)
        return;
    SetSelectorFrameColor(enabled);
    Rect c = *r;
    InsetRect(&c, 2, 2);
    FrameOval(&c);
    int16_t mh = (int16_t)((c.left + c.right) / 2), mv = (int16_t)((c.top + c.bottom) / 2);
    _MoveTo(mh, mv);
    _LineTo(mh, (int16_t)(mv - 7));
    _MoveTo(mh, mv);
    _LineTo((int16_t)(mh + 3), (int16_t)(mv + 3));
    FillPoly3((int16_t)(c.right + 1), (int16_t)(mv - 2), (int16_t)(c.right + 4), mv, (int16_t)(c.right + 1),
              (int16_t)(mv + 2));
}

// y is the base of the triangle, not the top of the mark: the whole drawing reaches from y - size
// down to y + 5, where the bar ends.
void DrawEjectMark(int16_t x, int16_t y, int16_t size)
{
    FillPoly3(x, y, (int16_t)(x + size), y, (int16_t)(x + size / 2), (int16_t)(y - size));
    Rect bar = {(int16_t)(y + 3), (int16_t)(x + 1), (int16_t)(y + 5), (int16_t)(x + size - 1)};
    PaintRect(&bar);
}

// The square takes the caller's foreground colour, which is saved before the white arc and put
// back at the end. A size under 4 would give a pen of 0, hence the minimum of 1.
void DrawAppGlyph(int16_t x, int16_t y, int16_t size)
{
    Rect r = {y, x, (int16_t)(y + size), (int16_t)(x + size)};
    PaintRoundRect(&r, 1, 1);
    int16_t pen = (int16_t)(size / 4 > 0 ? size / 4 : 1);
    RGBColor fore;
    GetPortForeColor(nullptr, &fore);
    SetSelectorWhite();
    PenSize(pen, pen);
    Rect arc = r;
    InsetRect(&arc, (int16_t)(size / 4), (int16_t)(size / 4));
    FrameArc(&arc, 90, 180);
    PenNormal();
    RGBForeColor(&fore);
}

void DrawAliasArrow(const Rect *r)
{
    if (!r)
        return;
    int16_t w = (int16_t)(r->right - r->left);
    // The arrow sits in the bottom left corner and grows with the icon. A width of 128 gives a
    // side of 16 with pens of 8 and 2; a width of 32 gives a side of 4 with pens of 2 and 1.
    int16_t side = (int16_t)(w / 8 > 4 ? w / 8 : 4);
    int16_t x0 = r->left, y0 = r->bottom;
    // The wide white pass must come first: the thin blue pass then lies on top of it, and the
    // white left around it keeps the arrow visible on a dark icon.
    for (int pass = 0; pass < 2; pass++) {
        int16_t pen = pass == 0 ? (int16_t)(w / 16 > 1 ? w / 16 : 1) : (int16_t)(w / 64 > 1 ? w / 64 : 1);
        if (pass == 0)
            SetRGBForeColor(0xFFFF, 0xFFFF, 0xFFFF);
        else
            SetRGBForeColor(0, 0, 0xFFFF);
        PenSize(pen, pen);
        _MoveTo((int16_t)(x0 + 1), (int16_t)(y0 - 1));
        _LineTo((int16_t)(x0 + side - 1), (int16_t)(y0 - side + 1));
        _LineTo((int16_t)(x0 + side / 2), (int16_t)(y0 - side + 1));
        _MoveTo((int16_t)(x0 + side - 1), (int16_t)(y0 - side + 1));
        _LineTo((int16_t)(x0 + side - 1), (int16_t)(y0 - side / 2));
    }
    PenNormal();
}

// Each oval is made of two half arcs that meet at 30 and 210 degrees, one in the text colour and
// one in the light colour. The height is divided by 3 in whole numbers, so 32 gives three ovals of
// 10 and leaves 2 rows at the bottom.
void DrawStackedArcs(const Rect *r)
{
    if (!r)
        return;
    int16_t h = (int16_t)((r->bottom - r->top) / 3);
    for (int i = 0; i < 3; i++) {
        Rect c = {(int16_t)(r->top + i * h), r->left, (int16_t)(r->top + (i + 1) * h), r->right};
        SetSelectorTextColor();
        FrameArc(&c, 210, 180);
        SetSelectorLightColor();
        FrameArc(&c, 30, 180);
    }
}

void DrawDriveIcon(const Rect *r, Boolean removable, Boolean)
{
    if (!r)
        return;
    int16_t w = (int16_t)(r->right - r->left);
    Rect box = *r;
    // A quarter comes off the top and the bottom, so the drive fills the middle half: 32 by 32
    // leaves a box 16 high, with corners of 4 and a light 2 wide.
    InsetRect(&box, 0, (int16_t)((r->bottom - r->top) / 4));
    HTMLForeColor(removable ? 0xD0F050 : 0xE0E0E0);
    PaintRoundRect(&box, (int16_t)(w / 8), (int16_t)(w / 8));
    SetSelectorLineColor();
    FrameRoundRect(&box, (int16_t)(w / 8), (int16_t)(w / 8));
    int16_t l = (int16_t)(w / 12 > 2 ? w / 12 : 2);
    int16_t mv = (int16_t)((box.top + box.bottom) / 2);
    Rect light = {(int16_t)(mv - l / 2), (int16_t)(box.left + w / 8), (int16_t)(mv - l / 2 + l),
                  (int16_t)(box.left + w / 8 + l)};
    HTMLForeColor(0x00FF00);
    PaintOval(&light);
    SetSelectorLineColor();
    FrameOval(&light);
}

void DrawFolderIcon(const Rect *r, Boolean enabled)
{
    if (!r)
        return;
    // The icon set's folder pictures first, the vector folder without them.
    if (WinterDrawWinterIcon(nullptr, "folder-big", r, enabled) || WinterDrawWinterIcon(nullptr, "folder", r, enabled))
        return;
    int16_t w = (int16_t)(r->right - r->left), h = (int16_t)(r->bottom - r->top);
    // The vector folder is built in the largest centred square, so a wide or tall rectangle does
    // not distort it.
    int16_t side = w < h ? w : h;
    int16_t left = (int16_t)(r->left + (w - side) / 2), top = (int16_t)(r->top + (h - side) / 2);
    int16_t corner = (int16_t)(side / 8 > 2 ? side / 8 : 2);
    Rect tab = {(int16_t)(top + side / 8), left, (int16_t)(top + side / 3), (int16_t)(left + side * 2 / 5)};
    Rect body = {(int16_t)(top + side / 4), left, (int16_t)(top + side * 7 / 8), (int16_t)(left + side)};
    // The tab goes first because the body overlaps its lower part and hides the seam. For a side
    // of 32 the tab covers 4 to 10 from the top and the body 8 to 28.
    for (const Rect *part : {&tab, &body}) {
        HTMLForeColor(enabled ? 0x20D0FF : 0x90E0F0);
        PaintRoundRect(part, corner, corner);
        SetSelectorLineColor();
        FrameRoundRect(part, corner, corner);
    }
}

void DrawDocumentIcon(const Rect *r, Boolean)
{
    if (!r)
        return;
    int16_t h = (int16_t)(r->bottom - r->top);
    // The page's size comes from the height alone, and the rectangle's width serves only to centre
    // it. A height of 40 gives a page 36 high and 27 wide with a fold of 6.
    int16_t ph = (int16_t)(h * 9 / 10), pw = (int16_t)(ph * 3 / 4);
    int16_t left = (int16_t)((r->left + r->right - pw) / 2), top = (int16_t)((r->top + r->bottom - ph) / 2);
    int16_t fold = (int16_t)(pw / 4);
    PolyHandle poly = OpenPoly();
    _MoveTo(left, top);
    _LineTo((int16_t)(left + pw - fold), top);
    _LineTo((int16_t)(left + pw), (int16_t)(top + fold));
    _LineTo((int16_t)(left + pw), (int16_t)(top + ph));
    _LineTo(left, (int16_t)(top + ph));
    _LineTo(left, top);
    ClosePoly();
    if (poly) {
        HTMLForeColor(0xFDFFEC);
        PaintPoly(poly);
        SetSelectorLineColor();
        FramePoly(poly);
        KillPoly(poly);
    }
    // These two lines draw the crease of the folded corner, in the line colour left over from
    // framing the page.
    _MoveTo((int16_t)(left + pw - fold), top);
    _LineTo((int16_t)(left + pw - fold), (int16_t)(top + fold));
    _LineTo((int16_t)(left + pw), (int16_t)(top + fold));
}

// False means that the icon set drew nothing, and the caller has to provide another picture.
Boolean DrawAppIcon(int16_t x, int16_t y, int16_t size)
{
    // The desktop offers no icon of the program's file here: the icon set's.
    Rect r = {y, x, (int16_t)(y + size), (int16_t)(x + size)};
    return WinterDrawWinterIcon(nullptr, "appicon", &r, true) != 0;
}

// Records the icon as a picture in a temporary port and hands the handle to the caller; nothing
// here keeps or frees it. A name other than "More" gives an empty picture, not null: null means a
// size of 0 or less, or that recording could not start. The palette is read while recording, so
// the picture has to be made again after a switch of mode.
Handle MoreIcon(const char *name, int16_t size)
{
    if (size <= 0)
        return nullptr;
    GrafPtr previous = TeloSetPortTemporaire();
    Rect frame = {0, 0, size, size};
    Handle picture = OpenPicture(&frame);
    if (picture && name && strcmp(name, "More") == 0) {
        int16_t tenth = (int16_t)(size / 10 > 0 ? size / 10 : 1);
        Rect box = frame;
        InsetRect(&box, tenth, tenth);
        int16_t corner = (int16_t)(size / 4);
        SetSelectorBackColor();
        EraseRoundRect(&box, corner, corner);
        SetSelectorLineColor();
        PenSize(tenth, tenth);
        FrameRoundRect(&box, corner, corner);
        PenNormal();
        SetSelectorIconColor();
        // For a size of 32 the dots are 4 wide with centres at 8, 16 and 24. Each far edge is
        // computed as the near edge plus dot, which keeps the width exact when dot is odd.
        int16_t dot = (int16_t)(size / 8 > 1 ? size / 8 : 1);
        int16_t mid = (int16_t)(size / 2);
        for (int i = -1; i <= 1; i++) {
            int16_t cx = (int16_t)(mid + i * dot * 2);
            Rect square = {(int16_t)(mid - dot / 2), (int16_t)(cx - dot / 2), (int16_t)(mid - dot / 2 + dot),
                           (int16_t)(cx - dot / 2 + dot)};
            PaintRect(&square);
        }
    }
    // The recording belongs to the temporary port, so it is closed before the previous port comes
    // back.
    if (picture)
        ClosePicture();
    _SetPort(previous);
    return picture;
}

void DrawSplitterGrip(const Rect *r)
{
    // An empty rectangle draws nothing, so a splitter without any area needs no test in the
    // caller.
    if (!r || EmptyRect(r))
        return;
    SetSelectorBackColor();
    EraseRect(r);
    SetSelectorLineColor();
    int16_t mh = (int16_t)((r->left + r->right) / 2), mv = (int16_t)((r->top + r->bottom) / 2);
    for (int i = -1; i <= 1; i++) {
        _MoveTo((int16_t)(mh - 1), (int16_t)(mv + 4 * i));
        _LineTo((int16_t)(mh + 1), (int16_t)(mv + 4 * i));
    }
}

// Blocks the caller for about the given time. Each round inverts once, so an odd count ends
// inverted; the final InvalRect has the area drawn afresh either way. Both calls work in the
// current port.
void FlashRect(const Rect *r, int16_t times, int32_t milliseconds)
{
    if (!r || times <= 0)
        return;
    // The time is turned into ticks of a sixtieth of a second and shared among the rounds: 300 ms
    // over 3 rounds is 18 ticks, 6 each. A result of 0 is raised to 1 below, or the flash could
    // not be seen.
    int32_t ticks = milliseconds * 60 / 1000 / times;
    for (int16_t i = 0; i < times; i++) {
        _InvertRect(r);
        uint32_t end = 0;
        Delay(ticks > 0 ? ticks : 1, &end);
    }
    InvalRect(r);
}

// The item's rectangle is in the dialog's coordinates and the port is not set here, so the dialog
// must already be the current port.
void FlashItem(WindowRecord *dialog, int16_t item, int16_t times, int32_t milliseconds)
{
    if (!dialog || item <= 0)
        return;
    Rect r;
    TeloGetDialogItemRect((DialogPtr)dialog, item, &r);
    FlashRect(&r, times, milliseconds);
}

void SelectorDrawTextInBox(const char *text, const Rect *box, uint16_t fontKind, int16_t just, Boolean dimmed)
{
    if (!text || !box || !*text || box->right <= box->left)
        return;
    // The state is saved before the font and the dimmed colour change, and restored at the end, so
    // callers can draw several texts in a row without setting up again.
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    UseThemeFont(fontKind, 0);
    int32_t w = box->right - box->left;
    size_t n = strlen(text);
    char shortened[1024];
    const char *shown = text;
    // The box's text breaks its line at a width of w or more: a text of
    // that width is shortened, or its last words would go to a second line
    // that the box has no room to show.
    const float room = (float)w - 1.0f;
    // The 4 bytes held back are for "..." and its terminating zero. A text of 1020 bytes or more
    // would not fit the buffer and goes to the box uncut.
    if (TeloUTFTextWidth(text, 0, (int32_t)n) > room && n < sizeof shortened - 4) {
        // Cut whole characters from the end until the text and "..." fit.
        float e = TeloUTFTextWidth("...", 0, 3);
        size_t keep = n;
        while (keep > 0 && TeloUTFTextWidth(text, 0, (int32_t)keep) + e > room) {
            keep--;
            // Steps back over UTF-8 continuation bytes so that the cut falls before a whole
            // character. If the last character is a two-byte one, the first step lands on its
            // second byte and this loop takes one more. When nothing fits, keep reaches 0 and only
            // the dots remain.
            while (keep > 0 && ((uint8_t)text[keep] & 0xC0) == 0x80)
                keep--;
        }
        memcpy(shortened, text, keep);
        memcpy(shortened + keep, "...", 4);
        shown = shortened;
    }
    if (dimmed) {
        RGBColor fore;
        GetPortForeColor(nullptr, &fore);
        // Moves the colour halfway to middle gray, which dims in both modes: black 0x0000 becomes
        // 0x4000 and white 0xFFFF becomes 0xBFFF.
        SetRGBForeColor((uint16_t)((fore.red + 0x8000) / 2), (uint16_t)((fore.green + 0x8000) / 2),
                        (uint16_t)((fore.blue + 0x8000) / 2));
    }
    Rect r = *box;
    TeloTextBoxEx(shown, (int32_t)strlen(shown), nullptr, &r, false, true, just, 4);
    if (saved)
        SetThemeDrawingState(saved, true);
}

void ResetHoverTimer(void) { gLastMoveTick = TickCount(); }

// May be called at any time: without a tip it does nothing, not even restart the timer. event may
// be null when no event is being handled.
void CloseHoverHelp(EventRecord *event)
{
    if (!gTipWindow)
        return;
    // An update or activate event for the tip carries its window pointer, which is invalid once
    // the window is disposed of. The event is redirected to the dialog so that later handlers
    // never follow the old pointer.
    if (event && (event->what == updateEvt || event->what == activateEvt) &&
        (WindowPtr)event->message == gTipWindow) {
        WindowPtr dialog = SelectorDialog();
        event->message = (intptr_t)dialog;
    }
    // The port must not stay on the window that goes away.
    GrafPtr current = nullptr;
    GetPort(&current);
    if (current == (GrafPtr)gTipWindow)
        _SetPort(SelectorDialog() ? (GrafPtr)SelectorDialog() : nullptr);
    DisposeWindow(gTipWindow);
    gTipWindow = nullptr;
    if (gTipText) {
        DisposePtr(gTipText);
        gTipText = nullptr;
    }
    // A tip closed by a key or a click shows again only after a new rest.
    ResetHoverTimer();
}

WindowPtr HoverHelpWindow(void) { return gTipWindow; }

// The tip's face: its frame and text over the tip's yellow.
static void DrawTip(void)
{
    if (!gTipWindow || !gTipText)
        return;
    // Leaves the tip as the current port. ShowTip and UpdateHoverHelp therefore save the port
    // before the call and restore it after.
    _SetPort((GrafPtr)gTipWindow);
    Rect local = {0, 0, gTipSize.v, gTipSize.h};
    SetRGBBackColor(0xFFFF, 0xFFE0, 0xB000);
    EraseRect(&local);
    SetRGBForeGray(0);
    _FrameRect(&local);
    InsetRect(&local, 4, 4);
    UseThemeFont(kThemeSmallSystemFont, 0);
    TeloTextBoxEx(gTipText, (int32_t)strlen(gTipText), nullptr, &local, true, true, 1, 4);
}

// Takes a point in global coordinates. If the memory or the window cannot be had, no tip appears
// and the timer is left as it was, so the next idle call tries again.
static void ShowTip(const char *text, Point global)
{
    size_t n = strlen(text);
    if (gTipText)
        DisposePtr(gTipText);
    gTipText = NewPtrMem((Size)n + 1, TELO_FOURCC('p', 'l', 'r', 'h'));
    if (!gTipText)
        return;
    memcpy(gTipText, text, n + 1);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // Height of the text wrapped to the tip's width in the small font.
    int16_t lines = 1;
    {
        // The text is measured in a temporary port, so the small font does not stay behind in the
        // port that was current.
        GrafPtr previous = TeloSetPortTemporaire();
        UseThemeFont(kThemeSmallSystemFont, 0);
        float width = TeloUTFTextWidth(text, 0, (int32_t)n);
        // Estimates the lines from the unwrapped width: 450 gives 450 / 200 + 1 = 3.25, cut to 3
        // lines, and a height of 3 * 14 + 16 = 58.
        lines = (int16_t)(width / kTipWrap + 1);
        _SetPort(previous);
    }
    int16_t height = (int16_t)(lines * 14 + 16);
    Rect box = {(int16_t)(global.v - height / 2), (int16_t)(global.h + 12), (int16_t)(global.v - height / 2 + height),
                (int16_t)(global.h + 12 + kTipWidth)};
    // With the mouse at h 500, v 300 and a height of 58, the box grows from (508 + 4) to a left
    // edge of 508 and spans 267 to 333 vertically. The tip thus starts 8 to the right of the
    // pointer and is centred on its height.
    InsetRect(&box, -4, -4);
    if (gTipWindow)
        DisposeWindow(gTipWindow);
    // Created hidden, so that its class, size and face are in place before _ShowWindow puts it on
    // the screen.
    gTipWindow = NewCWindow(nullptr, &box, "", false, 2, (WindowPtr)-1, false, 0);
    if (gTipWindow) {
        // Class 0: in front of the dialog, yet never the modal loop's front
        // window.
        SetWindowClass(gTipWindow, 0);
        gTipSize = {(int16_t)(box.bottom - box.top), (int16_t)(box.right - box.left)};
        DrawTip();
        _ShowWindow(gTipWindow);
    }
    _SetPort(saved);
}

void UpdateHoverHelp(void)
{
    if (!gTipWindow)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // BeginUpdate and EndUpdate clear the window's update region. Without the pair the same update
    // event would keep coming back.
    BeginUpdate(gTipWindow);
    DrawTip();
    EndUpdate(gTipWindow);
    _SetPort(saved);
}

// Called again and again while the dialog is idle. A mouse that rests with the button up leads to
// a tip; a move or a press closes it and starts a new wait. No tip is looked up while listing work
// is pending.
void HoverHelpIdle(const EventRecord *)
{
    SelectorRequest *q = InSelData;
    WindowPtr dialog = SelectorDialog();
    if (!q || !dialog || !q->contextualHelp || q->visibleWorkPending || q->typeIconsPending || q->folderSizesPending)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    Point mouse = SelectorMouse(dialog);
    bool down = Button();
    if (!down && EqualPt(mouse, gLastMouse)) {
        // An open tip stays as long as the mouse rests. Otherwise the wait is 60 ticks, about a
        // second: with the last move at tick 1000, tick 1059 still returns and tick 1060 goes on.
        if (gTipWindow || gLastMoveTick + kTipRestTicks - 1 >= TickCount())
            return;
        // The sidebar entry's name, else the list's tip, else the item's.
        char tip[kSelectorTipBytes];
        if (SidebarNameAt(mouse, tip) || SelectorListTipForPoint(dialog, mouse, tip) ||
            SelectorTipForPoint(dialog, mouse, tip)) {
            Point global = mouse;
            // LocalToGlobal converts from the current port, so the dialog has to be that port for
            // the moment of the call.
            _SetPort((GrafPtr)dialog);
            LocalToGlobal(&global);
            _SetPort(saved);
            ShowTip(tip, global);
        } else {
            CloseHoverHelp(nullptr);
            // Nothing to explain at this spot: restarting the timer makes the next lookup wait a
            // full rest instead of running at each idle call.
            ResetHoverTimer();
        }
        return;
    }
    // Also reached when the button is held without moving, so a long press or a drag never brings
    // up a tip.
    CloseHoverHelp(nullptr);
    ResetHoverTimer();
    gLastMouse = mouse;
}

} // extern "C"
