// The font chooser: family, style and size lists drawn as user items with
// 16-pixel rows, live scroll bars, a preview that draws a sample line in
// the current choice, and OK and Cancel. The family list holds the font
// registry's names (those starting with '~' are the registry's own and
// never shown), sorted without regard to case.
#include "WinterSysFontDialog.h"

#include "Accessors.h"
#include "Appearance.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "Controls.h"
#include "CursorMouse.h"
#include "Dialogs.h"
#include "DirtyRects.h"
#include "EventWait.h"
#include "Events.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "TeloStrings.h"
#include "TextState.h"
#include "WindowSettings.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterIcons.h"
#include "WinterPopup.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

namespace {

#pragma pack(push, 1)
// Records lie end to end in one handle and are sorted in place with sizeof as the stride, so the
// size asserted below is also the distance from one family to the next.
struct FamilyRecord {
    char name[1024];
    int16_t id;
};
static_assert(sizeof(FamilyRecord) == 1026, "a family record is its name and its font ID");
#pragma pack(pop)

const uint32_t kFamilyTag = TELO_FOURCC('f', 'l', 's', 't');
// Kept in ascending order: BuildSizes copies these as they stand, and the size list is never
// sorted afterwards.
const int16_t kStandardSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 26, 28, 36, 48, 72};
// Row 0 stands for no style at all. Row n from 1 up stands for bit n - 1 of the face, so the order
// of the names must follow the order of the bits.
const char *const kStyleNames[kWinterFontStyleRows] = {"Standard", "Bold",    "Italic",    "Underline",
                                                       "Outlined", "Shadow", "Condensed", "Expanded"};
const char kSample[] = "Lorem ipsum dolor 012345678";
// A modal window: in the drawer class (20), which the window list keeps in
// front of every modal one, the "Font Size" box would open behind it.
const uint32_t kFontWindowClass = kModalWindowClass;
const uint32_t kSizeBoxForbidden = 381;

// One choice is in progress at a time. WinterFontBeginChoice zeroes all of this and
// WinterFontEndChoice frees the family handle; the row and choice functions work on it even while
// no window is open.
struct State {
    Handle families;
    int32_t familyCount;
    // Sizes from small to large, with -1 as the last entry for the "..." row that asks for a typed
    // size.
    int16_t sizes[kWinterFontMaxSizes];
    int16_t sizeCount;
    int16_t minSize, maxSize;
    int16_t panels;
    int16_t font;
    // Style bits: bit 0 is the row "Bold", bit 1 "Italic", and so on down the style list.
    uint8_t face;
    int16_t size;
    RGBColor colour;
    // Item numbers, 0 when absent.
    int16_t familyItem, familyBar, styleItem, sizeItem, sizeBar, swatchItem, previewItem, cancelItem, okItem;
    // Whole 16-pixel rows the size list can show, 8 or 11; it sets how far the size bar scrolls.
    int16_t sizeRows;
    // The last press, for the double click.
    Point click;
    // Set by the filter at every mouse press. The point is in global coordinates and RunLoop
    // converts it once it knows which item was hit.
    uint32_t clickTime;
    // Item of the previous press, or 0 when the next press must start a new pair.
    int16_t lastItem;
    Point lastPoint;
    uint32_t lastTime;
    // Null except while the window is up. The item helpers and the drawing procedure test it and
    // then do nothing.
    DialogPtr dialog;
};
State S;

// Returns null for a row outside the list. The pointer goes straight into the handle's block, so
// it must not be kept across anything that resizes the handle.
FamilyRecord *Family(int32_t i)
{
    if (!S.families || i < 0 || i >= S.familyCount)
        return nullptr;
    return (FamilyRecord *)*S.families + i;
}

int CompareRecords(const void *a, const void *b)
{
    return WinterFontNameCompare(((const FamilyRecord *)a)->name, ((const FamilyRecord *)b)->name);
}

void BuildFamilies(void)
{
    // If the handle can't be had, the count stays 0 and the dialog runs with an empty family list.
    S.families = NewHandleMem(0, kFamilyTag);
    S.familyCount = 0;
    if (!S.families)
        return;
    TeloGetFontList();
    uint16_t n = TeloGetNbFonts();
    for (int32_t i = 0; i < n; i++) {
        const char *name = TeloGetFontNameFromIndex(i);
        if (!name || !name[0] || name[0] == '~')
            continue;
        FamilyRecord r;
        memset(&r, 0, sizeof r);
        // A longer name is cut to 1023 bytes and its terminator.
        snprintf(r.name, sizeof r.name, "%s", name);
        r.id = (int16_t)TeloGetFontIDFromIndex(i);
        // When the handle can't grow, the families gathered so far are kept and still sorted
        // below.
        if (PtrAndHandMem(&r, S.families, (Size)sizeof r) != noErr)
            break;
        S.familyCount++;
    }
    // Sorting waits until the last append, since growing the handle may move the block.
    // WinterFontTypeSelect depends on this order.
    if (S.familyCount > 1)
        qsort(*S.families, (size_t)S.familyCount, sizeof(FamilyRecord), CompareRecords);
}

// Lists the minimum (unless it is 0), the standard sizes strictly between the limits, the maximum
// if below 256, then -1. Limits of 9 and 24 give 9, 10, 11, 12, 14, 16, 18, 20, 24, -1.
void BuildSizes(void)
{
    int16_t n = 0;
    if (S.minSize != 0)
        S.sizes[n++] = S.minSize;
    // Stopping two short of the array's end keeps room for the maximum and the closing -1. The
    // strict comparisons keep a standard size equal to a limit from being listed twice.
    for (int16_t s : kStandardSizes)
        if (s > S.minSize && s < S.maxSize && n < kWinterFontMaxSizes - 2)
            S.sizes[n++] = s;
    if (S.maxSize < 256 && n < kWinterFontMaxSizes - 1)
        S.sizes[n++] = S.maxSize;
    S.sizes[n++] = -1;
    S.sizeCount = n;
}

// Takes 32 bits so that a large typed number is limited before it is narrowed: 99999 would not
// survive a cast to 16 bits.
int16_t Clamp(int32_t v)
{
    if (v < S.minSize)
        v = S.minSize;
    if (v > S.maxSize)
        v = S.maxSize;
    return (int16_t)v;
}

int FirstFolded(const char *name)
{
    return (int)upcase((uint8_t)name[0]);
}

// ---------------------------------------------------------------------------
// The dialog

Rect ItemRect(int16_t item)
{
    // An absent item, numbered 0, gives an empty rectangle.
    Rect r = {0, 0, 0, 0};
    if (S.dialog && item)
        TeloGetDialogItemRect(S.dialog, item, &r);
    return r;
}

// Gives null for an absent item or one that isn't a control; the list code then takes the list as
// unscrolled.
ControlHandle Bar(int16_t item)
{
    ControlHandle c = nullptr;
    if (!S.dialog || !item || GetDialogItemAsControl(S.dialog, item, &c) != noErr)
        return nullptr;
    return c;
}

void Invalidate(int16_t item)
{
    if (S.dialog && item)
        InvalItem(S.dialog, item);
}

void InvalidateFamilies(void)
{
    Invalidate(S.familyItem);
    Invalidate(S.familyBar);
    Invalidate(S.previewItem);
}

// Scrolls by the least amount that shows the row. It relies on a list's bar having the item number
// right after the list's own.
void WinterFontListReveal(int16_t listItem, int32_t row)
{
    ControlHandle bar = Bar((int16_t)(listItem + 1));
    if (!bar || row < 0)
        return;
    Rect r = ItemRect(listItem);
    // The family list is 180 pixels high, so 11 whole rows count as visible. To show row 20 from
    // top 0, the top becomes 20 - 11 + 1 = 10; going back to row 3 then makes the top 3.
    int32_t visible = (r.bottom - r.top) / kWinterFontRowHeight;
    int32_t top = GetCtlValue(bar);
    if (row >= top && row < top + visible)
        return;
    if (row < top)
        top = row;
    else
        top = row - visible + 1;
    if (top < 0)
        top = 0;
    if (top > GetCtlMax(bar))
        top = GetCtlMax(bar);
    SetCtlValue(bar, (int16_t)top);
    Invalidate(listItem);
    Invalidate((int16_t)(listItem + 1));
}

// Moves the selection and stops at either end, so the filter can pass -9999 and 9999 for Home and
// End. A current font missing from the list counts as row 0.
void WinterFontFamilyStep(int32_t delta)
{
    if (S.familyCount <= 0)
        return;
    int32_t i = WinterFontCurrentFamilyIndex() + delta;
    if (i < 0)
        i = 0;
    if (i > S.familyCount - 1)
        i = S.familyCount - 1;
    S.font = Family(i)->id;
    WinterFontListReveal(S.familyItem, i);
    InvalidateFamilies();
}

// Runs repeatedly while the mouse is held on an arrow or page area. Other parts, such as the
// thumb, give a step of 0 and leave the value as it is.
void WinterFontListScrollAction(ControlHandle bar, int16_t part)
{
    int16_t step = part == kControlUpButtonPart     ? -1
                   : part == kControlDownButtonPart ? 1
                   : part == kControlPageUpPart     ? -4
                   : part == kControlPageDownPart   ? 4
                                                    : 0;
    if (!bar || !step)
        return;
    int32_t v = GetCtlValue(bar) + step;
    if (v < GetCtlMin(bar))
        v = GetCtlMin(bar);
    if (v > GetCtlMax(bar))
        v = GetCtlMax(bar);
    SetCtlValue(bar, (int16_t)v);
    if (S.dialog) {
        // The list is the item just before its bar, so it is the one to repaint.
        int16_t item = TeloGetItemNumFromControl(S.dialog, bar);
        if (item > 1)
            Invalidate((int16_t)(item - 1));
        DrawControls(GetDialogWindow(S.dialog));
    }
    // Paints at once, because the event loop doesn't get control back until the button is
    // released; without this the list would lag behind its bar.
    TeloUpdateDirtyWindows();
}

void WinterFontDrawList(int16_t item)
{
    Rect r = ItemRect(item);
    RGBColor frame = {0xC000, 0xC000, 0xC000}, white = {0xFFFF, 0xFFFF, 0xFFFF}, black = {0, 0, 0};
    RGBForeColor(&frame);
    _FrameRect(&r);
    Rect inside = r;
    InsetRect(&inside, 1, 1);
    RGBForeColor(&white);
    PaintRect(&inside);
    // Clipping inside the frame keeps long names and the partly visible last row from running over
    // the border.
    Rect clip = r;
    InsetRect(&clip, 3, 3);
    RgnHandle saved = NewRgn();
    if (saved)
        GetClip(saved);
    ClipRect(&clip);
    int32_t first = 0;
    // The style list has no bar, and the item after it is an unrelated one that must not be read
    // as its scroll position.
    if (item != S.styleItem) {
        ControlHandle bar = Bar((int16_t)(item + 1));
        first = bar ? GetCtlValue(bar) : 0;
    }
    RGBColor highlight;
    // The test below weighs the high bytes 3, 6 and 1, so 1280 means a mean brightness of 128.
    // Black scores 0 and is replaced; pure green scores 1530 and is kept.
    TeloWindowsGetCouleurInvert(&highlight);
    // Black text must stay readable on the selection: a dark setting
    // (none was made) gives way to the usual light blue.
    if ((highlight.red >> 8) * 3 + (highlight.green >> 8) * 6 + (highlight.blue >> 8) < 10 * 128)
        highlight = RGBColor{0xB0B0, 0xC8C8, 0xE5E5};
    // Runs until the area is full, not until the data ends: rows past the last entry come back
    // empty and unselected, and so continue the stripes.
    for (int32_t i = 0;; i++) {
        int32_t row = first + i;
        Rect line = {(int16_t)(clip.top + i * kWinterFontRowHeight), clip.left,
                     (int16_t)(clip.top + (i + 1) * kWinterFontRowHeight), clip.right};
        if (line.top >= clip.bottom)
            break;
        char text[1024];
        Boolean selected = item == S.familyItem  ? WinterFontFamilyRow(row, text, sizeof text)
                           : item == S.styleItem ? WinterFontStyleRow(row, text, sizeof text)
                                                 : WinterFontSizeRow(row, text, sizeof text);
        RGBColor stripe = {0xEEEE, 0xEEEE, 0xFFFF};
        // Stripes follow the entry's row number and not its place on screen, so they travel with
        // the text when the list scrolls.
        RGBForeColor(selected ? &highlight : row % 2 == 0 ? &white : &stripe);
        PaintRect(&line);
        RGBForeColor(&black);
        RGBBackColor(&white);
        Rect box = line;
        box.left = (int16_t)(box.left + 2);
        WinterDrawTextInBox(text, &box, 1, kThemeStateActive, 0, false, false, 1, false);
    }
    if (saved) {
        SetClip(saved);
        DisposeRgn(saved);
    }
}

void DrawPreviewItem(const Rect &r)
{
    RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF}, black = {0, 0, 0};
    RGBForeColor(&white);
    PaintRect(&r);
    RGBForeColor(&black);
    _FrameRect(&r);
    Rect inside = r;
    InsetRect(&inside, 1, 1);
    RgnHandle saved = NewRgn();
    if (saved)
        GetClip(saved);
    ClipRect(&inside);
    TextFont(S.font);
    // The size can still be 0 when the size panel isn't offered, because WinterFontBeginChoice
    // then puts no default in its place.
    TextSize(S.size > 0 ? S.size : 12);
    TextFace(S.face);
    RGBForeColor(&S.colour);
    RGBBackColor(&white);
    TeloFontInfo info = {};
    GetFontInfo(&info);
    int32_t step = (int32_t)(info.ascent + info.descent + info.leading + 0.5f);
    // The loop below advances by this step; a font reporting no height would otherwise keep it
    // from ever ending.
    if (step < 1)
        step = 1;
    // A size taller than the preview still shows the lower part of its
    // first line.
    int32_t first = r.top + 2 + (int32_t)info.ascent;
    if (first > r.bottom - 4)
        first = r.bottom - 4;
    // Repeats the sample while a line's top is above the bottom edge. In a 50-pixel box with
    // ascent 12 and step 16, the baselines fall at 14, 30 and 46.
    for (int32_t y = first; y == first || y - (int32_t)info.ascent < r.bottom; y += step) {
        _MoveTo((int16_t)(r.left + 2), (int16_t)y);
        TeloUTFDrawString(kSample);
    }
    // The port is shared with the other items, so the chosen font, size and face must not stay set
    // for whatever is drawn next.
    TextFont(0);
    TextSize(12);
    TextFace(0);
    RGBForeColor(&black);
    if (saved) {
        SetClip(saved);
        DisposeRgn(saved);
    }
}

// Dark top and left edges with light right and bottom ones make the colour well look sunken.
void DrawSwatchItem(const Rect &r)
{
    RGBColor dark = {0x8000, 0x8000, 0x8000}, white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&dark);
    _MoveTo(r.left, (int16_t)(r.bottom - 1));
    _LineTo(r.left, r.top);
    _LineTo((int16_t)(r.right - 1), r.top);
    RGBForeColor(&white);
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 1));
    _LineTo(r.left, (int16_t)(r.bottom - 1));
    Rect inside = r;
    InsetRect(&inside, 1, 1);
    RGBForeColor(&S.colour);
    PaintRect(&inside);
}

// Drawing procedure of every user item except the scroll bars, which become controls. It puts back
// the port's colours, since the parts it calls set them freely.
void WinterFontDrawItem(WindowRecord *window, int16_t item)
{
    if (!window || !S.dialog)
        return;
    Rect r = ItemRect(item);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true);
    EraseRect(&r);
    if (item == S.familyItem || item == S.styleItem || item == S.sizeItem)
        WinterFontDrawList(item);
    else if (item == S.previewItem)
        DrawPreviewItem(r);
    else if (item == S.swatchItem)
        DrawSwatchItem(r);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

// Returning true ends the ModalDialog call with the item set here; returning false lets the event,
// possibly emptied, go on to normal handling.
Boolean WinterFontFilter(DialogPtr dialog, EventRecord *event, int16_t *item)
{
    if (!dialog || !event || !item)
        return false;
    if (event->what == keyDown) {
        uint8_t ch = (uint8_t)(event->message & 0xFF);
        uint8_t code = (uint8_t)((event->message >> 8) & 0xFF);
        // Return and Enter are accepted by key code as well as by character, so either form
        // confirms.
        if (code == 36 || code == 76 || ch == 13 || ch == 3) {
            *item = S.okItem;
            return true;
        }
        if (ch == 27) {
            *item = S.cancelItem;
            return true;
        }
        if (S.familyItem) {
            // Characters 30 and 31 are the up and down arrows, 1 is Home and 4 is End.
            if (ch == 30)
                WinterFontFamilyStep(-1);
            else if (ch == 31)
                WinterFontFamilyStep(1);
            else if (ch == 1)
                WinterFontFamilyStep(-9999);
            else if (ch == 4)
                WinterFontFamilyStep(9999);
            else if (ch >= '0' && ch <= 'z') {
                // This already changes the chosen font; what is left is to scroll to it and
                // repaint.
                int32_t i = WinterFontTypeSelect((char)ch);
                if (i >= 0) {
                    WinterFontListReveal(S.familyItem, i);
                    InvalidateFamilies();
                }
            }
        }
        // Every other key is emptied here, handled or not, so that the dialog doesn't act on it a
        // second time.
        event->what = nullEvent;
        return false;
    }
    // Key repeats are dropped, so holding an arrow moves the family by one row only.
    if (event->what == autoKey) {
        event->what = nullEvent;
        return false;
    }
    if (event->what == mouseDown) {
        // The press is noted but not consumed: ModalDialog reports only the item number, and
        // RunLoop needs the point and time to find the row and the double click.
        S.click = event->where;
        S.clickTime = event->when;
        WindowPtr w = nullptr;
        int16_t part = _FindWindow(event->where, &w);
        if (w == GetDialogWindow(dialog)) {
            if (part == inDrag) {
                DragWindow(w, event->where, &qd.screenBits.bounds);
                event->what = nullEvent;
                return false;
            }
            if (part == inGoAway) {
                if (TrackGoAway(w, event->where)) {
                    *item = S.cancelItem;
                    return true;
                }
                event->what = nullEvent;
                return false;
            }
        }
    }
    return false;
}

// The row of a click in a list, from the press point.
int32_t ClickedRow(int16_t item, Point local)
{
    // The row can lie past the last entry, and callers limit it. A press 40 pixels down a list
    // scrolled to 5 gives 40 / 16 + 5 = row 7.
    Rect r = ItemRect(item);
    int32_t y = local.v - r.top;
    int32_t row = y / kWinterFontRowHeight;
    if (item != S.styleItem) {
        ControlHandle bar = Bar((int16_t)(item + 1));
        if (bar)
            row += GetCtlValue(bar);
    }
    return row;
}

bool DoubleClick(int16_t item, Point p, uint32_t when)
{
    // Both presses must hit the same item, within 8 pixels each way and within the double-click
    // time. The unsigned difference stays right when the clock wraps.
    bool twice = item == S.lastItem && abs(p.h - S.lastPoint.h) <= 8 && abs(p.v - S.lastPoint.v) <= 8 &&
                 when - S.lastTime <= (uint32_t)GetDblTime();
    // Clearing the item after a pair makes a third quick press count as a first one.
    S.lastItem = twice ? 0 : item;
    S.lastPoint = p;
    S.lastTime = when;
    return twice;
}

// Offers the current size for editing. Cancelling, or typing something that doesn't start with a
// number, leaves the size unchanged.
void AskSize(void)
{
    char text[16];
    snprintf(text, sizeof text, "%d", (int)S.size);
    Rect box = {100, 100, 200, 400};
    if (WinterSimpleBox(&box, "Font Size", text, (int32_t)sizeof text, kSizeBoxForbidden, true))
        WinterFontTypedSize(text);
}

// Returns true when the dialog ends with OK.
bool RunLoop(DialogPtr d)
{
    int16_t hit = 0;
    for (;;) {
        ModalDialog(WinterFontFilter, &hit);
        if (hit == S.okItem)
            return true;
        if (hit == S.cancelItem)
            return false;
        // GlobalToLocal works in the current port, so the dialog's port must be set before the
        // press is converted.
        _SetPort(GetDialogPort(d));
        Point p = S.click;
        GlobalToLocal(&p);
        // Tracking is over by now. Repainting the list as well covers moves the scroll action
        // ignores, such as dragging the thumb.
        if (hit == S.familyBar || hit == S.sizeBar) {
            Invalidate(hit);
            Invalidate((int16_t)(hit - 1));
            continue;
        }
        if (hit == S.familyItem) {
            int32_t row = ClickedRow(hit, p);
            bool twice = DoubleClick(hit, p, S.clickTime);
            if (S.familyCount > 0 && row >= 0) {
                // A press in the empty space under the last family selects that last family.
                if (row >= S.familyCount)
                    row = S.familyCount - 1;
                S.font = Family(row)->id;
                if (twice)
                    return true;
            }
            InvalidateFamilies();
        } else if (hit == S.styleItem) {
            // The result isn't needed, but the call records the press, so one here between two
            // family presses keeps those from counting as a double click.
            DoubleClick(hit, p, S.clickTime);
            WinterFontClickStyle(ClickedRow(hit, p));
            Invalidate(S.styleItem);
            Invalidate(S.previewItem);
        } else if (hit == S.sizeItem) {
            DoubleClick(hit, p, S.clickTime);
            int32_t row = ClickedRow(hit, p);
            if (row >= 0 && S.sizeCount > 0) {
                if (row >= S.sizeCount)
                    row = S.sizeCount - 1;
                if (S.sizes[row] == -1)
                    AskSize();
                else
                    S.size = S.sizes[row];
                // The size box may have left another port current.
                _SetPort(GetDialogPort(d));
            }
            Invalidate(S.sizeItem);
            Invalidate(S.previewItem);
        } else if (hit == S.swatchItem) {
            Invalidate(S.swatchItem);
            Invalidate(S.previewItem);
        }
    }
}

// Takes left, top, right, bottom, unlike Rect, which starts with top. Returns the new item's
// number, counted from 1, so the order of calls decides the numbering and each bar must be added
// straight after its list.
int16_t AddUser(Handle items, int16_t *count, int16_t l, int16_t t, int16_t r, int16_t b)
{
    WinterAddItemToList(items, l, t, r, b, userItem, "");
    return ++*count;
}

} // namespace

extern "C" {

// A null name compares as an empty one.
int WinterFontNameCompare(const char *a, const char *b) { return strcasecmp(a ? a : "", b ? b : ""); }

// Pair each call with WinterFontEndChoice: the clearing here would lose a family handle still
// held. With no starting choice, font, face and colour begin at zero.
void WinterFontBeginChoice(int16_t minSize, int16_t maxSize, const WinterFontChoice *choice, int16_t panels)
{
    memset(&S, 0, sizeof S);
    S.minSize = minSize;
    S.maxSize = maxSize;
    S.panels = panels;
    if (choice) {
        S.font = choice->font;
        S.face = choice->face;
        S.size = choice->size;
        S.colour = choice->colour;
    }
    // Only when sizes are offered is 0 turned into 12 and the result limited; with a minimum of 14
    // it ends as 14. Otherwise the caller's size passes through untouched.
    if (panels & kWinterFontPanelSize) {
        if (S.size == 0)
            S.size = 12;
        S.size = Clamp(S.size);
    }
    BuildFamilies();
    BuildSizes();
}

// May be called twice, as the handle is cleared after being freed. The choice itself remains
// readable.
void WinterFontEndChoice(void)
{
    if (S.families)
        DisposeHandleMem(S.families);
    S.families = nullptr;
    S.familyCount = 0;
}

void WinterFontCurrentChoice(WinterFontChoice *out)
{
    if (!out)
        return;
    out->font = S.font;
    out->face = S.face;
    out->size = S.size;
    out->colour = S.colour;
}

int16_t WinterFontFamilyCount(void) { return (int16_t)(S.familyCount > 32767 ? 32767 : S.familyCount); }
int16_t WinterFontSizeCount(void) { return S.sizeCount; }

// Writes the row's name, or an empty string outside the list, and returns whether the row is the
// selected one.
Boolean WinterFontFamilyRow(int32_t row, char *text, size_t size)
{
    FamilyRecord *f = Family(row);
    if (text && size)
        snprintf(text, size, "%s", f ? f->name : "");
    return f && f->id == S.font;
}

Boolean WinterFontStyleRow(int32_t row, char *text, size_t size)
{
    bool inside = row >= 0 && row < kWinterFontStyleRows;
    if (text && size)
        snprintf(text, size, "%s", inside ? kStyleNames[row] : "");
    if (!inside)
        return false;
    // A face of 5 selects rows 1 and 3, Bold and Underline; row 0 is selected only when no bit is
    // set.
    return row == 0 ? S.face == 0 : (S.face >> (row - 1)) & 1;
}

Boolean WinterFontSizeRow(int32_t row, char *text, size_t size)
{
    if (row < 0 || row >= S.sizeCount) {
        if (text && size)
            text[0] = 0;
        return false;
    }
    int16_t entry = S.sizes[row];
    if (entry != -1) {
        if (text && size)
            snprintf(text, size, "%hd", entry);
        return entry == S.size;
    }
    if (text && size)
        snprintf(text, size, "...");
    // The "..." row is selected when no listed size matches, so a typed 13 still shows as a
    // selection.
    for (int16_t i = 0; i < S.sizeCount; i++)
        if (S.sizes[i] == S.size)
            return false;
    return true;
}

int32_t WinterFontCurrentFamilyIndex(void)
{
    for (int32_t i = 0; i < S.familyCount; i++)
        if (Family(i)->id == S.font)
            return i;
    return 0;
}

// Selects the first family whose initial is not below the typed letter, or the last one if there
// is none. With Arial, Courier and Times, "d" selects Times. Returns -1 only for an empty list.
int32_t WinterFontTypeSelect(char c)
{
    if (S.familyCount <= 0)
        return -1;
    int typed = (int)upcase((uint8_t)c);
    int32_t i = 0;
    while (i < S.familyCount && FirstFolded(Family(i)->name) < typed)
        i++;
    if (i >= S.familyCount)
        i = S.familyCount - 1;
    S.font = Family(i)->id;
    return i;
}

// Row 0 clears every style and the others toggle their own bit: with face 1, row 2 gives 3, and a
// second click gives 1 again.
void WinterFontClickStyle(int32_t row)
{
    if (row == 0)
        S.face = 0;
    else if (row >= 1 && row <= kWinterFontStyleRows)
        S.face = (uint8_t)(S.face ^ (1u << (row - 1)));
}

Boolean WinterFontTypedSize(const char *text)
{
    if (!text)
        return false;
    // As many digits as the largest size has (at least two).
    int digits = 0;
    // With a maximum of 72 two digits are read, so "144" is taken as 14; with 100, three are read.
    // Whatever follows the digits is ignored.
    for (int32_t m = S.maxSize > 0 ? S.maxSize : 0; m > 0; m /= 10)
        digits++;
    if (digits < 2)
        digits = 2;
    while (*text == ' ')
        text++;
    int32_t v = 0;
    int n = 0;
    for (; n < digits && text[n] >= '0' && text[n] <= '9'; n++)
        v = v * 10 + (text[n] - '0');
    if (n == 0)
        return false;
    S.size = Clamp(v);
    return true;
}

// Adds the wanted panels from left to right, sizes the window around them and runs it modally. The
// caller's choice is written only after OK; every way out frees the family list.
Boolean WinterSysGetFont(int32_t where, const char *title, int16_t minSize, int16_t maxSize,
                         WinterFontChoice *choice, int16_t panels)
{
    WinterFontBeginChoice(minSize, maxSize, choice, panels);
    InitCursor();
    char fullTitle[300];
    snprintf(fullTitle, sizeof fullTitle, "ICON:font,%s", title ? title : "");
    WinterInitSysDlg();

    bool family = panels & kWinterFontPanelFamily, style = panels & kWinterFontPanelStyle,
         sizes = panels & kWinterFontPanelSize, swatch = panels & kWinterFontPanelColour;
    int16_t count = 0;
    // x is the right edge of the last column, R the widest edge and B the lowest so far. Families,
    // styles and sizes together take x to 172, 278 and 350.
    int16_t x = 0, R = 0, B = 0;
    // The family list shows 11 rows, so 30 families let the bar go up to 19.
    int16_t familyBarMax = (int16_t)(S.familyCount - 11 > 0 ? (S.familyCount - 11 > 32767 ? 32767 : S.familyCount - 11) : 0);
    Handle items = WinterNewItemList(0);
    if (!items) {
        WinterFontEndChoice();
        return false;
    }
    Rect familyBarRect = {0, 0, 0, 0}, sizeBarRect = {0, 0, 0, 0};
    if (family) {
        S.familyItem = AddUser(items, &count, 6, 6, 156, 186);
        familyBarRect = Rect{6, 156, 186, 172};
        S.familyBar = AddUser(items, &count, 156, 6, 172, 186);
        x = 172;
        R = 172;
        B = 186;
    }
    if (style) {
        S.styleItem = AddUser(items, &count, (int16_t)(x + 6), 6, (int16_t)(x + 106), 138);
        x = (int16_t)(x + 106);
        if (x > R)
            R = x;
        if (B < 138)
            B = 138;
    }
    // Without a style column the swatch goes beneath a shortened size list of 8 rows; otherwise it
    // gets a row of its own under the lists.
    bool swatchUnderSizes = swatch && sizes && !style;
    if (sizes) {
        int16_t bottom = swatchUnderSizes ? 138 : 186;
        S.sizeRows = swatchUnderSizes ? 8 : 11;
        S.sizeItem = AddUser(items, &count, (int16_t)(x + 6), 6, (int16_t)(x + 56), bottom);
        sizeBarRect = Rect{6, (int16_t)(x + 56), bottom, (int16_t)(x + 72)};
        S.sizeBar = AddUser(items, &count, (int16_t)(x + 56), 6, (int16_t)(x + 72), bottom);
        if (swatchUnderSizes)
            S.swatchItem = AddUser(items, &count, (int16_t)(x + 6), 146, (int16_t)(x + 46), 186);
        x = (int16_t)(x + 72);
        if (x > R)
            R = x;
        if (B < 186)
            B = 186;
    }
    if (swatch && !swatchUnderSizes) {
        S.swatchItem = AddUser(items, &count, 6, (int16_t)(B + 6), 46, (int16_t)(B + 46));
        if (R < 46)
            R = 46;
        B = (int16_t)(B + 46);
    }
    // The two buttons are laid out from the right and reach 126 pixels to the left, so a narrower
    // window would cut off Cancel.
    if (R < 140)
        R = 140;
    S.previewItem = AddUser(items, &count, 6, (int16_t)(B + 6), R, (int16_t)(B + 56));
    WinterAddItemToList(items, (int16_t)(R - 126), (int16_t)(B + 62), (int16_t)(R - 66), (int16_t)(B + 84),
                        ctrlItem | btnCtrl, "ICON:btcancel,Cancel");
    S.cancelItem = ++count;
    WinterAddItemToList(items, (int16_t)(R - 60), (int16_t)(B + 62), R, (int16_t)(B + 84), ctrlItem | btnCtrl,
                        "ICON:btok,OK");
    S.okItem = ++count;
    // The list's count word: items - 1.
    (*items)[0] = (char)((count - 1) >> 8);
    (*items)[1] = (char)(count - 1);

    // The low word is the top and the high word the left: 0x00640032 puts the window at top 50,
    // left 100.
    int16_t top = (int16_t)(where & 0xFFFF), left = (int16_t)((uint32_t)where >> 16);
    Rect bounds = {top, left, (int16_t)(top + B + 90), (int16_t)(left + R + 6)};
    GrafPtr saved = nullptr;
    GetPort(&saved);
    DialogPtr d = NewCDialog(nullptr, &bounds, fullTitle, false, 4, (WindowPtr)(intptr_t)-1, true, 0, items);
    if (!d) {
        _SetPort(saved);
        WinterFontEndChoice();
        return false;
    }
    S.dialog = d;
    // The list holds only placeholders so far. While the window is still hidden, bars are swapped
    // for real scroll bars and the other user items get their drawing procedure.
    for (int16_t item = 1; item <= count; item++) {
        if (item == S.cancelItem || item == S.okItem)
            continue;
        if (item == S.familyBar || item == S.sizeBar) {
            Rect r = item == S.familyBar ? familyBarRect : sizeBarRect;
            int16_t max = item == S.familyBar
                              ? familyBarMax
                              : (int16_t)(S.sizeCount - S.sizeRows > 0 ? S.sizeCount - S.sizeRows : 0);
            ControlHandle bar = NewControl(d, &r, "", true, 0, 0, max, kControlScrollBarLiveProc, 0);
            // If the bar can't be made, its item stays an empty placeholder and the list keeps
            // showing its first rows.
            if (bar) {
                SetControlAction(bar, WinterFontListScrollAction);
                SetDItem(d, item, ctrlItem + resCtrl, (Handle)bar, &r);
            }
            continue;
        }
        Rect r = ItemRect(item);
        SetDItem(d, item, userItem, (Handle)WinterFontDrawItem, &r);
    }
    SetDialogDefaultItem(d, S.okItem);
    SetDialogCancelItem(d, S.cancelItem);
    // Must follow the loop above, since revealing a row needs the bar to exist.
    if (S.familyItem)
        WinterFontListReveal(S.familyItem, WinterFontCurrentFamilyIndex());
    if (S.sizeItem) {
        // The -1 entry comes last, so a size that isn't listed scrolls to the "..." row.
        for (int16_t i = 0; i < S.sizeCount; i++)
            if (S.sizes[i] == S.size || S.sizes[i] == -1) {
                WinterFontListReveal(S.sizeItem, i);
                break;
            }
    }
    WindowPtr w = GetDialogWindow(d);
    SetWindowClass(w, kFontWindowClass);
    w->transparency = 0;
    BringToFront(w);
    SelectWindow(w);
    _SetPort(GetDialogPort(d));
    DrawDialog(d);
    _ShowWindow(w);
    ((DialogRecord *)d)->idleFilter = 0;
    telo_PreserveEtatMenu(w);
    _DrawMenuBar();

    bool ok = RunLoop(d);

    telo_RestaureEtatMenu(w);
    // Cleared before disposal, so a drawing call arriving while the window goes away finds no
    // dialog and does nothing.
    S.dialog = nullptr;
    DisposDialog(d);
    _SetPort(saved);
    if (ok && choice)
        WinterFontCurrentChoice(choice);
    WinterFontEndChoice();
    return ok;
}

} // extern "C"
