// The accessor layer the application goes through. A window's mark lives in
// its own collection, never behind its reference value: reference values
// come from resources and may be plain numbers. Erasing and styled-text
// calls leave the port's colours and drawing state as they found them.
// Main thread only.
#include "CompatAccessors.h"

#include "Appearance.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "Diagnostics.h"
#include "DialogPlacement.h"
#include "DialogsPrivate.h"
#include "Events.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "GDevices.h"
#include "MenuItems.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PictureBits.h"
#include "QuickDrawRecords.h"
#include "Regions.h"
#include "Resources.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "UnicodeInput.h"
#include "UnicodeMode.h"
#include "Collections.h"
#include "MenusBar.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "WinterSysDefaults.h"
#include "WinterSysMDI.h"

#include <algorithm>
#include <string.h>
#include <vector>

// The application's answer, when it registered one.
static TeloRectMaxWindowProc sRectMaxWindow;

// Passing null brings back the default area worked out by DefaultRectMaxWindow.
extern "C" void TeloSetRectMaxWindowProc(TeloRectMaxWindowProc proc) { sRectMaxWindow = proc; }

namespace {

// The mark is stored under this tag with id 0; the getter and the setter must use the same pair.
const CollectionTag kMarkTag = TELO_FOURCC('m', 'a', 'r', 'k');
const ResType kDITL = TELO_FOURCC('D', 'I', 'T', 'L');
const ResType kDftb = TELO_FOURCC('d', 'f', 't', 'b');
// A reference value below this is taken for a plain number, not the address of a record, and
// CarboniseGetMagicWindow then reports no mark.
const intptr_t kLowestRecordAddress = 0x10000;
// A 32-bit -1 held in a wider integer. It is positive there and passes the lowest-address test, so
// it needs a test of its own.
const intptr_t kNoRecord = 0xFFFFFFFF;
const int16_t kDefaultMenuBarHeight = 32;
const int16_t kFirstAlwaysEnabledItem = 31;
// CarboniseGetNextControl treats controls whose tops fall in the same band of 8 pixels as one row.
const int16_t kControlRowHeight = 8;
const uint16_t kInactiveGrey = 0xC000;
const int16_t kStdThemeBrush = 1;

// Any nonzero value makes CarboniseValideUpdate pump events; a change to 1 also pumps once at that
// moment.
uint8_t gUpdateState;

GrafPtr CurrentPort()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    return port;
}

// Runs call with port current and gives the previous port back.
template <typename Call> void InPort(GrafPtr port, Call call)
{
    GrafPtr saved = CurrentPort();
    TeloSetPortOffscreen(port);
    call();
    TeloSetPortOffscreen(saved);
}

// The region is new and belongs to the caller, who must dispose of it. The exported calls that
// return this result pass that duty on to their own callers.
RgnHandle WindowRegion(WindowPtr w, uint16_t code)
{
    RgnHandle rgn = NewRgn();
    GetWindowRegion(w, code, rgn);
    return rgn;
}

// For callers that want only the box: the temporary region is freed here, so nothing is left to
// dispose of.
void WindowRegionBounds(WindowPtr w, uint16_t code, Rect *out)
{
    RgnHandle rgn = WindowRegion(w, code);
    GetRegionBounds(rgn, out);
    DisposeRgn(rgn);
}

// Falls back to 32 when there is no current port or the port has no pixel map.
int16_t PortDepth()
{
    GrafPtr port = CurrentPort();
    PixMap *pm = port ? GetPortPixMap(port) : nullptr;
    return pm ? GetPixDepth(pm) : 32;
}

// Drawing under a neutral theme state with the white pen pattern, the
// port's colours given back afterwards; nothing is drawn when the state
// cannot be saved.
template <typename Draw> void Neutral(Draw draw)
{
    if (!CurrentPort())
        return;
    // Both colours are read before the state is normalised, since normalising may change them.
    // They are also passed to draw, which can then still use the port's original colours.
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    ThemeDrawingState state = nullptr;
    if (GetThemeDrawingState(&state) == 0 && state) {
        NormalizeThemeDrawingState();
        PenPat(&qd.white);
        draw(fore, back);
        // The true asks for the saved state to be disposed of as it is restored, so it must not be
        // used again.
        SetThemeDrawingState(state, true);
    }
    // Done after the theme state is restored, and also when saving it failed, so that the caller's
    // colours are what remains in the port.
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

// The erasing calls paint with the background colour, so it is set inside Neutral, after
// normalising. Neutral gives the old colour back, and erase has nothing to restore.
template <typename Erase> void EraseInColour(const RGBColor &colour, Erase erase)
{
    Neutral([&](const RGBColor &, const RGBColor &) {
        RGBBackColor(&colour);
        erase();
    });
}

// The product is made in 32 bits, so a full part does not overflow: 65535 * 7 / 8 gives 57343. The
// division rounds down.
RGBColor Scaled(const RGBColor &c, uint32_t num, uint32_t den)
{
    return RGBColor{(uint16_t)(c.red * num / den), (uint16_t)(c.green * num / den), (uint16_t)(c.blue * num / den)};
}

// The three passes of the sunken look on one shape kind.
template <typename Shape> void Sunken(const Rect *rect, const RGBColor &colour, Shape shape)
{
    // Each pass paints over the middle of the one before. For a rectangle from 0 to 20 both ways,
    // the first fills it at two thirds of the colour, the second fills 1 to 20 at seven eighths,
    // and the third fills 2 to 19 in the plain colour. What stays visible is a dark line at the
    // top and left, with a lighter line inside it and along the bottom and right.
    Neutral([&](const RGBColor &, const RGBColor &) {
        Rect r = *rect;
        RGBColor c = Scaled(colour, 2, 3);
        RGBBackColor(&c);
        shape(&r);
        r.top++;
        r.left++;
        c = Scaled(colour, 7, 8);
        RGBBackColor(&c);
        shape(&r);
        r.top++;
        r.left++;
        r.bottom--;
        r.right--;
        RGBBackColor(&colour);
        shape(&r);
    });
}

// The text record's own port current and the drawing state neutral around
// one styled-text call.
template <typename Call> void InRecordPort(ExtendedTEHandle te, Call call)
{
    // A null record, or one with no port, keeps the current port, and the call is still made with
    // te as given.
    GrafPtr saved = CurrentPort();
    if (te && *te && (*te)->port)
        TeloSetPortOffscreen((*te)->port);
    ThemeDrawingState state = nullptr;
    // Unlike Neutral, the call runs even when the state cannot be saved; only the normalising and
    // the restoring are skipped.
    bool kept = CurrentPort() && GetThemeDrawingState(&state) == 0 && state;
    if (kept) {
        NormalizeThemeDrawingState();
        PenPat(&qd.white);
    }
    call();
    // The state was taken from the record's port, so it is restored while that port is still
    // current, before the switch back.
    if (kept)
        SetThemeDrawingState(state, true);
    TeloSetPortOffscreen(saved);
}

// A getter of the current port; fallback while no port is current.
template <typename T> T WithPort(T fallback, T (*get)(GrafPtr))
{
    // The getters need a real port, so the null case is settled here and they are not called for
    // it.
    GrafPtr port = GetQDGlobalsThePort();
    return port ? get(port) : fallback;
}

// EventAvail only looks at the next event and leaves it in the queue, so pumping takes nothing
// away from the application's own event loop.
void PumpEvents()
{
    EventRecord event;
    EventAvail(everyEvent, &event);
}

// Null also covers an item that exists but is not a control, which lets callers loop over a whole
// item list and skip the rest.
ControlHandle ItemAsControl(DialogPtr d, int16_t item)
{
    ControlHandle c = nullptr;
    if (GetDialogItemAsControl(d, item, &c) != 0)
        return nullptr;
    return c;
}

// The 'DITL' count as stored plus 1; -1 when the resource is missing.
int16_t DitlCount(int16_t id)
{
    Handle h = GetResource(kDITL, id);
    // At least two bytes are needed, because the count is read from the first two.
    if (!h || !*h || GetHandleSize(h) < 2) {
        TeloErreur("DITL %d non trouve", id);
        return -1;
    }
    const uint8_t *p = (const uint8_t *)*h;
    // The count is big-endian and stored less one: bytes 00 04 give 5 items, and FF FF gives 0. An
    // empty list is thus told apart from a missing resource, which gives -1.
    return (int16_t)((int16_t)(p[0] << 8 | p[1]) + 1);
}

// Walks the tree depth first, adding a control before its own subcontrols. Indexes start at 1, the
// parent itself is not added, and a parent whose count fails contributes nothing.
void CollectControls(ControlHandle parent, std::vector<ControlHandle> &out)
{
    uint16_t n = 0;
    if (CountSubControls(parent, &n) != 0)
        return;
    for (uint16_t i = 1; i <= n; i++) {
        ControlHandle c = nullptr;
        if (GetIndexedSubControl(parent, i, &c) == 0 && c) {
            out.push_back(c);
            CollectControls(c, out);
        }
    }
}

// The shape the margins give a content rectangle, and back.
Rect Outset(const Rect &c, const Rect &m)
{
    // m is not a rectangle but four thicknesses, as CarboniseGetWindowMargins fills it. Content
    // with top 50, left 10, bottom 250, right 310 and margins of 22 at the top and 1 elsewhere
    // gives a frame of 28, 9, 251, 311. Inset undoes exactly this.
    return Rect{(int16_t)(c.top - m.top), (int16_t)(c.left - m.left), (int16_t)(c.bottom + m.bottom),
                (int16_t)(c.right + m.right)};
}
Rect Inset(const Rect &s, const Rect &m)
{
    return Rect{(int16_t)(s.top + m.top), (int16_t)(s.left + m.left), (int16_t)(s.bottom - m.bottom),
                (int16_t)(s.right - m.right)};
}

// Moves and sizes a dialog so that its frame takes r, redrawing when asked.
void PlaceDialog(DialogPtr d, const Rect &r, Boolean update)
{
    WindowPtr w = GetDialogWindow(d);
    if (!w)
        return;
    GrafPtr saved = CurrentPort();
    // The erasing below acts on the current port, so the dialog's own port must be current first;
    // the caller's is put back at the end.
    TeloSetPortOffscreen(GetWindowPort(w));
    CarboniseSetWindowStructRect(w, &r, update);
    if (update) {
        // Saved because preparing the window's background may change the port's background colour,
        // which is needed only for the erase.
        RGBColor back;
        GetBackColor(&back);
        TeloPrepareWindowBackground(w);
        // Read after the window has been resized, so the erase and the invalidation cover the new
        // size.
        Rect port = w->port.portRect;
        EraseRect(&port);
        RGBBackColor(&back);
        InvalWindowRect(w, &port);
    }
    TeloSetPortOffscreen(saved);
}

CFStringRef StringIn(const char *text, Boolean japanese)
{
    if (!text)
        return nullptr;
    // A leading UTF-8 byte order mark decides the encoding whatever japanese says, and its three
    // bytes are left out of the string. The tests run in order, so a shorter text stops at its
    // terminator without reading past it. The caller releases the result.
    if ((uint8_t)text[0] == 0xEF && (uint8_t)text[1] == 0xBB && (uint8_t)text[2] == 0xBF)
        return CFStringCreateWithCString(nullptr, text + 3, kCFStringEncodingUTF8);
    return CFStringCreateWithCString(nullptr, text, japanese ? kCFStringEncodingShiftJIS : kCFStringEncodingMacRoman);
}

void DrawThemeText(CFStringRef s, const Rect *rect, uint16_t fontKind, uint32_t state, int16_t just, Boolean wrap,
                   Boolean erase)
{
    if (!rect)
        return;
    // Erasing comes before the test for a missing string, so a null text still clears the box.
    if (erase)
        CarboniseEraseRect(rect);
    if (!s)
        return;
    RGBColor fore;
    GetForeColor(&fore);
    // State 0 means inactive: the foreground is set to grey for the text and put back afterwards.
    if (state == 0) {
        const RGBColor grey = {kInactiveGrey, kInactiveGrey, kInactiveGrey};
        RGBForeColor(&grey);
    }
    DrawThemeTextBox(s, fontKind, state, wrap, rect, just);
    RGBForeColor(&fore);
}

} // namespace

extern "C" {

// Controls.

Handle CarboniseGetControlData(ControlHandle control) { return GetControlDataHandle(control); }
void CarboniseSetControlData(ControlHandle control, Handle data) { SetControlDataHandle(control, data); }
WindowPtr CarboniseGetWindowFromControl(ControlHandle control) { return GetControlOwner(control); }
DialogPtr CarboniseGetDialogFromControl(ControlHandle control) { return GetDialogFromWindow(GetControlOwner(control)); }
void CarboniseGetRectControl(ControlHandle control, Rect *out) { GetControlBounds(control, out); }
void CarboniseSetRectControl(ControlHandle control, const Rect *bounds) { SetControlBounds(control, bounds); }

// When the item is not a control the result is false and out is left untouched.
Boolean CarboniseGetRectControlItem(DialogPtr dialog, int16_t item, Rect *out)
{
    ControlHandle c = ItemAsControl(dialog, item);
    if (!c)
        return false;
    GetControlBounds(c, out);
    return true;
}

void CarboniseInvalRectControl(ControlHandle control)
{
    if (!control || !*control)
        return;
    Rect r;
    GetControlBounds(control, &r);
    InvalWindowRect(GetControlOwner(control), &r);
}

int16_t CarboniseGetControlHilite(ControlHandle control) { return GetControlHilite(control); }
void CarboniseSetControlHilite(ControlHandle control, int16_t state) { HiliteControl(control, state); }
Boolean CarboniseIsControlVisible(ControlHandle control) { return IsControlVisible(control); }
int64_t CarboniseGetControlReference(ControlHandle control) { return GetCRefCon(control); }
void CarboniseSetControlReference(ControlHandle control, int64_t refCon) { SetCRefCon(control, refCon); }
void CarboniseSetControlAction(ControlHandle control, ControlActionProcPtr action) { SetControlAction(control, action); }
ControlActionProcPtr CarboniseGetControlAction(ControlHandle control) { return GetControlAction(control); }
void CarboniseSetControlVisibility(ControlHandle control, Boolean visible)
{
    SetControlVisibility(control, true, visible);
}

// Gives the root control, not the first entry of the window's list. The other controls are reached
// from it through subcontrol calls, as CollectControls does.
ControlHandle CarboniseGetWindowControlList(WindowPtr window)
{
    ControlHandle root = nullptr;
    if (!window || GetRootControl(window, &root) != 0)
        return nullptr;
    return root;
}

// The window's list proper: every control follows its first one through
// nextControl, and the root control stands outside it.
ControlHandle CarboniseGetWindowFirstControl(WindowPtr window)
{
    return window ? (ControlHandle)window->controlList : nullptr;
}

ControlHandle CarboniseGetDialogControlList(DialogPtr dialog)
{
    return dialog ? CarboniseGetWindowControlList(GetDialogWindow(dialog)) : nullptr;
}

void CarboniseSetControlViewSize(ControlHandle control, int32_t size) { SetControlViewSize(control, size); }
ControlHandle CarboniseGetDialogItemAsControl(DialogPtr dialog, int16_t item) { return ItemAsControl(dialog, item); }

int16_t CarboniseTrackControl(ControlHandle control, Point start, ControlActionProcPtr action)
{
    return HandleControlClick(control, start, 0, action);
}

ControlHandle CarboniseFindControlDialog(DialogPtr dialog, Point where, int16_t *outPart)
{
    // Cleared before the dialog is tested, so a null dialog still reports part 0.
    if (outPart)
        *outPart = 0;
    if (!dialog)
        return nullptr;
    int16_t part = 0;
    ControlHandle c = FindControlUnderMouse(where, GetDialogWindow(dialog), &part);
    if (outPart)
        *outPart = part;
    return c;
}

// Both ends are included, and numbers that are not controls are passed over.
void CarboniseAutoEmbedControlRange(DialogPtr dialog, int16_t first, int16_t last)
{
    for (int16_t i = first; i <= last; i++)
        if (ControlHandle c = ItemAsControl(dialog, i))
            AutoEmbedControl(c, GetDialogWindow(dialog));
}

Boolean CarboniseSetControlSizeKind(ControlHandle control, int16_t kind)
{
    // The size goes first, and a control that refuses it keeps its font as well. True means that
    // the size was accepted; the result of the font call is not looked at.
    if (SetControlData(control, 0, kControlSizeTag, sizeof kind, &kind) != 0)
        return false;
    ControlFontStyleRec style = {};
    style.flags = kControlUseFontMask;
    // Negative font numbers name a system font by its role rather than a font family, so the font
    // follows the size chosen: -2 for small, -5 for mini, -1 for any other kind.
    style.font = kind == kCarboniseSizeSmall ? -2 : kind == kCarboniseSizeMini ? -5 : -1;
    SetControlFontStyle(control, &style);
    return true;
}

// Gives 1 on success and 0 both when the item is not a control and when the control refuses the
// size.
int16_t SetControlItemSizeKind(DialogPtr dialog, int16_t item, int16_t kind)
{
    ControlHandle c = ItemAsControl(dialog, item);
    return c && CarboniseSetControlSizeKind(c, kind) ? 1 : 0;
}

void CarboniseChangeDialogControlSizeKind(DialogPtr dialog, int16_t ditlID, int16_t buttonKind, int16_t checkKind,
                                          int16_t radioKind)
{
    // The count comes from the resource, not from the live dialog. A missing resource gives -1,
    // and the loop then does not run.
    int16_t count = DitlCount(ditlID);
    for (int16_t i = 1; i <= count; i++) {
        DialogItem *e = TeloGetDialogItem(dialog, i);
        ControlHandle c = ItemAsControl(dialog, i);
        if (!e || !c || !(e->type & ctrlItem))
            continue;
        // The mask removes the disabled bit, 0x80, so a disabled check box, 0x85, is handled like
        // an enabled one, 0x05. Controls of other types fall to the default and keep their size.
        switch (e->type & 0x7F) {
        case ctrlItem | btnCtrl:
            CarboniseSetControlSizeKind(c, buttonKind);
            break;
        case ctrlItem | chkCtrl:
            CarboniseSetControlSizeKind(c, checkKind);
            break;
        case ctrlItem | radCtrl:
            CarboniseSetControlSizeKind(c, radioKind);
            break;
        default:
            break;
        }
    }
}

ControlHandle CarboniseNewStaticText(WindowPtr window, const Rect *bounds, const char *text, int16_t font,
                                     int16_t size, int16_t face, int16_t just)
{
    ControlHandle c = NewControl(window, bounds, "", true, 0, 0, 0, kControlStaticTextProc, 0);
    if (!c)
        return nullptr;
    // The control is created with an empty title, and its text is set through the text tag, with a
    // length that leaves out the terminator. A null text leaves the control empty.
    if (text)
        SetControlData(c, 0, kControlTextTag, (Size)strlen(text), text);
    ControlFontStyleRec style = {};
    style.flags = kControlUseFontMask | kControlUseSizeMask | kControlUseFaceMask | kControlUseJustMask;
    style.font = font;
    style.size = size;
    style.style = face;
    style.just = just;
    SetControlFontStyle(c, &style);
    return c;
}

void CarboniseRetraceEmbededControls(ControlHandle control)
{
    uint16_t n = 0;
    if (CountSubControls(control, &n) != 0)
        return;
    // Counts down, so the subcontrol with index 1 is drawn last, over any it overlaps. Only direct
    // subcontrols are drawn. The loop ends when i reaches 0, before the unsigned counter could
    // wrap.
    for (uint16_t i = n; i >= 1; i--) {
        ControlHandle c = nullptr;
        if (GetIndexedSubControl(control, i, &c) == 0 && c)
            Draw1Control(c);
    }
}

void CarboniseSetNewControl(DialogPtr dialog, int16_t item, ControlHandle control)
{
    Rect r = {0, 0, 0, 0};
    TeloGetDialogItemRect(dialog, item, &r);
    TeloMirrorRectInWindow(&r, GetDialogWindow(dialog));
    // The new entry goes in after the old one, which is then removed, so it ends up with the old
    // number. For item 5 the control becomes item 6, and removing 5 moves it back to 5. With this
    // order a failed insertion leaves the old item in place.
    OSErr err = InsertDialogItem(dialog, item, ctrlItem, (Handle)control, &r);
    if (err != 0) {
        TeloErreur("InsertDialogItem err %d", err);
        return;
    }
    err = RemoveDialogItems(dialog, item, 1, true);
    if (err != 0) {
        TeloErreur("RemoveDialogItems err %d", err);
        return;
    }
    // Embedding comes last, once the control is in the item list under its final number.
    AutoEmbedControl(control, GetDialogWindow(dialog));
}

void CarboniseDeleteControlItem(DialogPtr dialog, int16_t item)
{
    Rect r = {0, 0, 0, 0};
    // The rectangle must be read before the removal, as the placeholder inserted afterwards takes
    // it over.
    TeloGetDialogItemRect(dialog, item, &r);
    OSErr err = RemoveDialogItems(dialog, item, 1, true);
    if (err != 0)
        TeloErreur("RemoveDialogItems err %d", err);
    // The empty entry keeps the numbers of the items after it.
    err = InsertDialogItem(dialog, (int16_t)(item - 1), userItem, nullptr, &r);
    if (err != 0)
        TeloErreur("InsertDialogItem err %d", err);
}

ControlHandle CarboniseGetNextControl(DialogPtr dialog, ControlHandle current)
{
    ControlHandle root = CarboniseGetDialogControlList(dialog);
    if (!root)
        return nullptr;
    std::vector<ControlHandle> controls;
    CollectControls(root, controls);
    if (controls.empty())
        return nullptr;
    // The order runs from the bottom row up, and from right to left within a row, so the first
    // control is the lowest and rightmost. Tops 100 and 103 both give row 12, while 104 gives row
    // 13. Fixed bands keep the comparison consistent, as sorting requires; a test for tops close
    // to each other would not. Controls at equal places keep their collected order.
    std::stable_sort(controls.begin(), controls.end(), [](ControlHandle a, ControlHandle b) {
        int16_t rowA = (int16_t)((*a)->contrlRect.top / kControlRowHeight);
        int16_t rowB = (int16_t)((*b)->contrlRect.top / kControlRowHeight);
        if (rowA != rowB)
            return rowA > rowB;
        return (*a)->contrlRect.left > (*b)->contrlRect.left;
    });
    // A null current starts the walk. The last control, or one that is not in the dialog, gives
    // null, so a caller can loop until null.
    if (!current)
        return controls.front();
    auto at = std::find(controls.begin(), controls.end(), current);
    if (at == controls.end() || at + 1 == controls.end())
        return nullptr;
    return *(at + 1);
}

Boolean CarboniseIsControlActive(ControlHandle) { return true; }

// Dialogs.

WindowPtr CarboniseGetDialogWindow(DialogPtr dialog) { return GetDialogWindow(dialog); }
DialogPtr CarboniseGetDialogFromWindow(WindowPtr window) { return GetDialogFromWindow(window); }
DialogPtr CarboniseGetDialogFromPort(GrafPtr port) { return GetDialogFromWindow(GetWindowFromPort(port)); }
GrafPtr CarboniseGetDialogPort(DialogPtr dialog) { return GetDialogPort(dialog); }
BitMap *CarboniseGetDialogBitMapForCopyBits(DialogPtr dialog)
{
    return GetPortBitMapForCopyBits(GetDialogPort(dialog));
}
void CarboniseGetRectDialog(DialogPtr dialog, Rect *out) { GetPortBounds(GetDialogPort(dialog), out); }
void CarboniseInvalRectDialog(DialogPtr dialog, const Rect *rect) { InvalWindowRect(GetDialogWindow(dialog), rect); }
// The caller owns the region returned and must dispose of it; the same holds for the visible
// region below.
RgnHandle CarboniseGetContRegionDialog(DialogPtr dialog)
{
    return WindowRegion(GetDialogWindow(dialog), kCarboniseContentRgn);
}
RgnHandle CarboniseGetVisRegionDialog(DialogPtr dialog) { return CarboniseGetPortVisibleRegion(GetDialogPort(dialog)); }
void CarboniseGetClipRectDialog(DialogPtr dialog, Rect *out) { CarboniseGetPortClipRect(GetDialogPort(dialog), out); }
ExtendedTEHandle CarboniseGetDialogTextEditHandle(DialogPtr dialog) { return GetDialogTextEditHandle(dialog); }
int16_t CarboniseGetDialogKeyboardFocusItem(DialogPtr dialog)
{
    // The focus item is moved to a count from zero: item 3 gives 2, and 0 gives -1.
    return (int16_t)(GetDialogKeyboardFocusItem(dialog) - 1);
}
void CarboniseMoveDialog(DialogPtr dialog, int16_t h, int16_t v, Boolean front)
{
    _MoveWindow(GetDialogWindow(dialog), h, v, front);
}
void CarboniseDragDialog(DialogPtr dialog, Point start, const Rect *limits)
{
    DragWindow(GetDialogWindow(dialog), start, limits);
}
void CarboniseShowDialog(DialogPtr dialog) { _ShowWindow(GetDialogWindow(dialog)); }
Boolean CarboniseIsDialogVisible(DialogPtr dialog) { return _IsWindowVisible(GetDialogWindow(dialog)); }
int32_t CarboniseGrowDialog(DialogPtr dialog, Point start, const Rect *limits)
{
    return GrowWindow(GetDialogWindow(dialog), start, limits);
}
void CarboniseSetDialogRefCon(DialogPtr dialog, intptr_t refCon) { SetWRefCon(GetDialogWindow(dialog), refCon); }
intptr_t CarboniseGetDialogRefCon(DialogPtr dialog) { return GetWRefCon(GetDialogWindow(dialog)); }
void CarboniseSelectDialog(DialogPtr dialog) { SelectWindow(GetDialogWindow(dialog)); }
uint64_t CarboniseGetMagicDialog(DialogPtr dialog) { return CarboniseGetMagicWindow(GetDialogWindow(dialog)); }
void CarboniseSetMagicDialog(DialogPtr dialog, uint64_t mark) { CarboniseSetMagicWindow(GetDialogWindow(dialog), mark); }
void CarboniseDisplayCloseDialog(DialogPtr dialog) { CarboniseDisplayCloseWindow(GetDialogWindow(dialog)); }
Boolean CarboniseIsDialogEvent(const EventRecord *event) { return IsDialogEvent(event); }
void CarboniseCloseDialog(DialogPtr) {}

void CarboniseShowHideDialog(DialogPtr dialog, Boolean show)
{
    WindowPtr w = GetDialogWindow(dialog);
    if (!w)
        return;
    // Only a real change is acted on. Showing a dialog also selects it, but one that is already
    // visible is not brought forward.
    bool visible = _IsWindowVisible(w);
    if (visible && !show) {
        ShowHide(w, false);
    } else if (!visible && show) {
        _ShowWindow(w);
        SelectWindow(w);
    }
}

// The rectangle is that of the whole frame. An empty one is ignored, so this call cannot shrink a
// dialog to nothing.
void CarboniseSetDialogStructRect(DialogPtr dialog, const Rect *rect, Boolean update)
{
    if (!rect || EmptyRect(rect))
        return;
    PlaceDialog(dialog, *rect, update);
}

void CarboniseSetDialogRect(DialogPtr dialog, const Rect *rect, Boolean update)
{
    WindowPtr w = GetDialogWindow(dialog);
    if (!w || !rect)
        return;
    Rect current;
    CarboniseGetWindowStructRect(w, &current);
    // An empty structure means there is no frame to measure, so no margins can be worked out and
    // the dialog is left as it is.
    if (EmptyRect(&current))
        return;
    Rect m;
    CarboniseGetWindowMargins(w, &m);
    PlaceDialog(dialog, Outset(*rect, m), update);
}

void CarboniseSizeDialog(DialogPtr dialog, int16_t width, int16_t height, Boolean update)
{
    WindowPtr w = GetDialogWindow(dialog);
    if (!w)
        return;
    Rect content, m;
    CarboniseGetWindowContRect(w, &content);
    CarboniseGetWindowMargins(w, &m);
    // The top left corner of the content stays put and only the right and bottom move: left 10
    // with width 300 gives right 310. The margins then turn the content into the frame that the
    // placing call expects.
    content.right = (int16_t)(content.left + width);
    content.bottom = (int16_t)(content.top + height);
    Rect frame = Outset(content, m);
    CarboniseSetDialogStructRect(dialog, &frame, update);
}

void CarboniseSetDialogTitle(DialogPtr dialog, const char *utf8)
{
    WindowPtr w = GetDialogWindow(dialog);
    if (!utf8)
        return;
    CFStringRef s = CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8);
    if (!s)
        return;
    // A Unicode application passes the string on as it is. Otherwise it is converted to the
    // language's own encoding, and if it does not convert or does not fit in 256 bytes with its
    // terminator, the old title stays.
    if (IsUnicodeApplication()) {
        SetWindowTitleWithCFString(w, s);
    } else {
        char local[256];
        CFStringEncoding encoding =
            TeloGetLangue() == kTeloLanguageJapanese ? kCFStringEncodingShiftJIS : kCFStringEncodingMacRoman;
        if (CFStringGetCString(s, local, sizeof local, encoding))
            SetWTitle(w, local);
    }
    CFRelease(s);
}

// The buffer must hold 256 bytes. It is emptied first, so a failure leaves an empty string.
void CarboniseGetDialogTitle(DialogPtr dialog, char *buffer)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    CFStringRef s = nullptr;
    if (CopyWindowTitleAsCFString(GetDialogWindow(dialog), &s) != 0 || !s)
        return;
    // A failed conversion may have written part of the text, so the buffer is emptied again.
    if (!CFStringGetCString(s, buffer, 256, kCFStringEncodingUTF8))
        buffer[0] = 0;
    CFRelease(s);
}

void CarboniseSetDialogTextFont(DialogPtr dialog, int16_t font, int16_t size, int16_t face)
{
    TeloSetDialogFont(dialog, font, size, face);
}

void CarboniseAdapteStaticText(DialogPtr dialog, int16_t ditlID, int16_t font, int16_t size)
{
    // Loading is switched off because only the existence of the resource matters, and it is
    // switched back on at once, since the setting affects later resource calls. A dialog that has
    // its own 'dftb' keeps the fonts given there.
    SetResLoad(false);
    Handle h = GetResource(kDftb, ditlID);
    SetResLoad(true);
    if (h)
        return;
    // This counts the live dialog's items, so items added after loading are covered too.
    int16_t count = CountDITL(dialog);
    for (int16_t i = 1; i <= count; i++) {
        DialogItem *e = TeloGetDialogItem(dialog, i);
        ControlHandle c = ItemAsControl(dialog, i);
        // Either bit is enough, so both static and editable text pass.
        if (!e || !c || !(e->type & (statText | editText)))
            continue;
        ControlFontStyleRec style = {};
        style.flags = kControlUseFontMask | kControlUseSizeMask | kControlUseFaceMask;
        style.font = font;
        style.size = size;
        OSErr err = SetControlFontStyle(c, &style);
        if (err != 0)
            TeloErreur("CarboniseAdapteStaticText err %d", err);
    }
}

int16_t CarboniseGetNbItemDitl(int16_t ditlID)
{
    int16_t n = DitlCount(ditlID);
    // Turns the -1 for a missing resource into 0, so a caller can loop on the result directly.
    return n < 0 ? 0 : n;
}

void CarboniseGetDialogMargins(DialogPtr dialog, Rect *out) { CarboniseGetWindowMargins(GetDialogWindow(dialog), out); }
void CarboniseGetContRectDialog(DialogPtr dialog, Rect *out) { CarboniseGetWindowContRect(GetDialogWindow(dialog), out); }
void CarboniseGetStrucRectDialog(DialogPtr dialog, Rect *out)
{
    CarboniseGetWindowStructRect(GetDialogWindow(dialog), out);
}
void CarboniseGetGlobalContRectDialog(DialogPtr dialog, Rect *out)
{
    Rect s, m;
    CarboniseGetStrucRectDialog(dialog, &s);
    CarboniseGetDialogMargins(dialog, &m);
    *out = Inset(s, m);
}

// Ports.

void CarboniseSetPort(GrafPtr port) { TeloSetPortOffscreen(port); }
void CarboniseSetPortWindow(WindowPtr window) { TeloSetPortOffscreen(GetWindowPort(window)); }
void CarboniseSetPortDialog(DialogPtr dialog) { TeloSetPortOffscreen(GetDialogPort(dialog)); }
void CarboniseSetPortListe(ListHandle list) { TeloSetPortOffscreen(CarboniseGetPortListe(list)); }
void CarboniseGetRectPort(GrafPtr port, Rect *out) { GetPortBounds(port, out); }
BitMap *CarboniseGetPortBitMapForCopyBits(GrafPtr port) { return GetPortBitMapForCopyBits(port); }
RgnHandle CarboniseGetPortClipRegion(GrafPtr port)
{
    // The region is a copy that belongs to the caller. Changing it does not change the port until
    // it is set again.
    RgnHandle rgn = NewRgn();
    GetPortClipRegion(port, rgn);
    return rgn;
}
void CarboniseGetPortClipRect(GrafPtr port, Rect *out)
{
    RgnHandle rgn = CarboniseGetPortClipRegion(port);
    GetRegionBounds(rgn, out);
    DisposeRgn(rgn);
}
void CarboniseSetPortClipRegion(GrafPtr port, RgnHandle rgn) { SetPortClipRegion(port, rgn); }
RgnHandle CarboniseGetPortVisibleRegion(GrafPtr port)
{
    RgnHandle rgn = NewRgn();
    GetPortVisibleRegion(port, rgn);
    return rgn;
}
void CarboniseSetPortVisibleRegion(GrafPtr port, RgnHandle rgn) { SetPortVisibleRegion(port, rgn); }

GrafPtr CarboniseCreatePort(void)
{
    // A small offscreen that measuring code can make current.
    GrafPtr saved = CurrentPort();
    GrafPtr port = TeloCreatePortOffscreenScaled(8, 8, 32, 1);
    // The port that was current before is put back, so creating one does not redirect the caller's
    // drawing. The new port is given up through CarboniseDisposePort.
    _SetPort(saved);
    return port;
}

void CarboniseDisposePort(GrafPtr port)
{
    if (port)
        TeloClosePortOffscreen(port);
}

GrafPtr CarboniseGetCurrentPort(void) { return GetQDGlobalsThePort(); }
RgnHandle CarboniseGetCurrentPortClipRegion(void) { return CarboniseGetPortClipRegion(GetQDGlobalsThePort()); }
void CarboniseSetCurrentPortClipRegion(RgnHandle rgn) { SetPortClipRegion(GetQDGlobalsThePort(), rgn); }
BitMap *CarboniseGetQDScreenBits(BitMap *out) { return GetQDGlobalsScreenBits(out); }
void CarboniseGetQDRectScreenBits(Rect *out)
{
    BitMap bm;
    GetQDGlobalsScreenBits(&bm);
    *out = bm.bounds;
}
BitMap *CarboniseGetScreenBitsPortCourant(void) { return GetPortBitMapForCopyBits(GetQDGlobalsThePort()); }
Boolean CarboniseIsPicturePort(GrafPtr port) { return IsPortPictureBeingDefined(port); }
Boolean CarboniseIsPicturePortCourant(void) { return IsPortPictureBeingDefined(GetQDGlobalsThePort()); }
void CarboniseGetRectPortCourant(Rect *out) { GetPortBounds(GetQDGlobalsThePort(), out); }
// This and the other getters for the current port that go through WithPort answer 0 when there is
// no port, so zero does not prove that a port has that value.
float CarboniseGetTextSizePortCourant(void) { return WithPort(0.0f, GetPortTextSize); }
float CarboniseGetTextSizePort(GrafPtr port) { return GetPortTextSize(port); }
uint16_t CarboniseGetTextFontPort(GrafPtr port) { return GetPortTextFont(port); }
uint16_t CarboniseGetTextFontPortCourant(void) { return WithPort((uint16_t)0, GetPortTextFont); }
uint16_t CarboniseGetTextAttribPortCourant(void) { return WithPort((uint16_t)0, GetPortTextAttrib); }
uint8_t CarboniseGetTextFacePortCourant(void) { return WithPort((uint8_t)0, GetPortTextFace); }
uint8_t CarboniseGetTextFacePort(GrafPtr port) { return GetPortTextFace(port); }
uint16_t CarboniseGetTextModePortCourant(void) { return WithPort((uint16_t)0, GetPortTextMode); }
uint32_t CarboniseGetTextSpExtraPortCourant(void) { return WithPort((uint32_t)0, GetPortSpExtra); }
void CarboniseGetPenLocPortCourant(Point *out) { GetPortPenLocation(GetQDGlobalsThePort(), out); }
void CarboniseGetPenSizePortCourant(Point *out) { GetPortPenSize(GetQDGlobalsThePort(), out); }
int16_t CarboniseGetPenMode(void) { return WithPort((int16_t)0, GetPortPenMode); }
void CarboniseGetRgbForeColor(RGBColor *out) { GetForeColor(out); }
void CarboniseGetRgbBackColor(RGBColor *out) { GetBackColor(out); }

void CarboniseGetCurrentTextStylePort(CarboniseTextStyle *out)
{
    if (!out)
        return;
    // Cleared first, so that without a current port the caller gets a style of zeros rather than
    // old contents.
    memset(out, 0, sizeof *out);
    GrafPtr port = GetQDGlobalsThePort();
    if (!port)
        return;
    out->font = GetPortTextFont(port);
    out->face = GetPortTextFace(port);
    // The port's size may have a fraction, which is cut off here: 12.5 becomes 12.
    out->size = (uint16_t)GetPortTextSize(port);
    RGBColor fore;
    GetPortForeColor(port, &fore);
    out->color = fore;
    out->attrib = GetPortTextAttrib(port);
}

uint32_t CarboniseGetRandSeed(void) { return GetQDGlobalsRandomSeed(); }
void CarboniseSetRandSeed(uint32_t seed) { SetQDGlobalsRandomSeed(seed); }
void CarboniseGetRegionBounds(RgnHandle rgn, Rect *out) { GetRegionBounds(rgn, out); }
void CarboniseGetPicFrame(Handle pic, Rect *out) { TeloGetPicFrame(pic, out); }
Boolean CarboniseIsSystemeOffscreen(void) { return true; }

// Patterns and cursor.

void CarboniseSetPatWhite(void) { PenPat(&qd.white); }
void CarboniseSetPatLtGray(void) { PenPat(&qd.ltGray); }
void CarboniseSetPatGray(void) { PenPat(&qd.gray); }
void CarboniseSetPatDkGray(void) { PenPat(&qd.dkGray); }
void CarboniseSetPatBlack(void) { PenPat(&qd.black); }
void CarboniseBackPatWhite(void) { BackPat(&qd.white); }
void CarboniseBackPatLtGray(void) { BackPat(&qd.ltGray); }
void CarboniseBackPatGray(void) { BackPat(&qd.gray); }
void CarboniseBackPatDkGray(void) { BackPat(&qd.dkGray); }
void CarboniseBackPatBlack(void) { BackPat(&qd.black); }
Pattern *CarboniseGetPatBlack(Pattern *out)
{
    *out = qd.black;
    return out;
}
Pattern *CarboniseGetPatDarkGray(Pattern *out)
{
    *out = qd.dkGray;
    return out;
}
void CarboniseSetCursorArrow(void) { InitCursor(); }
void CarboniseSetStdThemeBackground(void) { SetThemeBackground(kStdThemeBrush, PortDepth(), true); }

// Menus.

void CarboniseSetMenuWidth(MenuHandle menu, uint16_t width) { SetMenuWidth(menu, width); }
uint16_t CarboniseGetMenuWidth(MenuHandle menu) { return GetMenuWidth(menu); }
void CarboniseSetMenuHeight(MenuHandle menu, uint16_t height) { SetMenuHeight(menu, height); }
uint16_t CarboniseGetMenuHeight(MenuHandle menu) { return GetMenuHeight(menu); }
int16_t CarboniseGetMenuID(MenuHandle menu) { return GetMenuID(menu); }

void CarboniseSetMenuItemTextUTF(MenuHandle menu, int16_t item, const char *utf8)
{
    // A null text is treated as empty, so it clears the item's text rather than leaving the old
    // one.
    CFStringRef s = CarboniseCreateCFStringFromUTF(utf8 ? utf8 : "");
    if (!s)
        return;
    SetMenuItemTextWithCFString(menu, item, s);
    CFRelease(s);
}

// Needs a buffer of 256 bytes; a missing or unconvertible text leaves it empty.
void CarboniseGetMenuItemTextUTF(MenuHandle menu, int16_t item, char *buffer)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    CFStringRef s = nullptr;
    if (CopyMenuItemTextAsCFString(menu, item, &s) != 0 || !s)
        return;
    if (!CFStringGetCString(s, buffer, 256, kCFStringEncodingUTF8))
        buffer[0] = 0;
    CFRelease(s);
}

// The fixed height is used only when the theme call fails. DefaultRectMaxWindow depends on this
// value to keep windows clear of the menu bar.
int16_t CarboniseGetMenuBarHeight(void)
{
    int16_t height = 0;
    if (GetThemeMenuBarHeight(&height) != 0)
        return kDefaultMenuBarHeight;
    return height;
}

Boolean CarboniseIsItemEnable(MenuHandle menu, int16_t item)
{
    // The enable flags hold 31 items; later ones cannot be disabled.
    if (item >= kFirstAlwaysEnabledItem)
        return true;
    return IsMenuItemEnabled(menu, item);
}

void CarboniseAdjustPopUpMenu(MenuHandle menu) { SetMenuFont(menu, 0, 10); }

// Windows.

WindowPtr CarboniseGetWindowList(void) { return GetWindowList(); }
GrafPtr CarboniseGetWindowPort(WindowPtr window) { return GetWindowPort(window); }
WindowPtr CarboniseGetWindowFromPort(GrafPtr port) { return GetWindowFromPort(port); }
BitMap *CarboniseGetWindowBitMapForCopyBits(WindowPtr window)
{
    return GetPortBitMapForCopyBits(GetWindowPort(window));
}
void CarboniseGetRectWindow(WindowPtr window, Rect *out) { GetPortBounds(GetWindowPort(window), out); }
WindowPtr CarboniseGetNextWindow(WindowPtr window) { return _GetNextWindow(window); }
Boolean CarboniseIsWindowVisible(WindowPtr window) { return _IsWindowVisible(window); }
Boolean CarboniseIsWindowHilited(WindowPtr window) { return IsWindowHilited(window); }
int16_t CarboniseGetWindowKind(WindowPtr window) { return GetWindowKind(window); }
void CarboniseSetWindowKind(WindowPtr window, int16_t kind) { SetWindowKind(window, kind); }
void CarboniseHiliteWindow(WindowPtr window, Boolean state) { HiliteWindow(window, state); }
void CarboniseGetWindowTitle(WindowPtr window, char *buffer) { GetWTitle(window, buffer); }
void CarboniseSelectWindow(WindowPtr window) { SelectWindow(window); }
void CarboniseMoveWindow(WindowPtr window, int16_t h, int16_t v, Boolean front) { _MoveWindow(window, h, v, front); }
WindowPtr CarboniseGetCurrentWindow(void) { return GetWindowFromPort(GetQDGlobalsThePort()); }
void CarboniseInvalRegion(RgnHandle rgn) { InvalRgn(rgn); }
void CarboniseInvalRect(const Rect *rect) { InvalRect(rect); }
void CarboniseValidRegion(RgnHandle rgn) { ValidWindowRgn(GetWindowFromPort(GetQDGlobalsThePort()), rgn); }
void CarboniseValidWindowRect(WindowPtr window, const Rect *rect) { ValidWindowRect(window, rect); }
// The region returned here, and those from the content, visible and clip versions below, must be
// disposed of by the caller. The calls that fill a Rect instead leave nothing to free.
RgnHandle CarboniseGetWindowStructRegion(WindowPtr window) { return WindowRegion(window, kCarboniseStructureRgn); }
RgnHandle CarboniseGetWindowContRegion(WindowPtr window) { return WindowRegion(window, kCarboniseContentRgn); }
RgnHandle CarboniseGetWindowVisibleRegion(WindowPtr window)
{
    return CarboniseGetPortVisibleRegion(GetWindowPort(window));
}
RgnHandle CarboniseGetWindowClipRegion(WindowPtr window) { return CarboniseGetPortClipRegion(GetWindowPort(window)); }
void CarboniseGetWindowStructRect(WindowPtr window, Rect *out)
{
    WindowRegionBounds(window, kCarboniseStructureRgn, out);
}
void CarboniseGetWindowContRect(WindowPtr window, Rect *out) { WindowRegionBounds(window, kCarboniseContentRgn, out); }
void CarboniseGetContRectWindow(WindowPtr window, Rect *out) { CarboniseGetWindowContRect(window, out); }
void CarboniseGetWindowVisibleRect(WindowPtr window, Rect *out)
{
    RgnHandle rgn = CarboniseGetWindowVisibleRegion(window);
    GetRegionBounds(rgn, out);
    DisposeRgn(rgn);
}
void CarboniseGetWindowClipRect(WindowPtr window, Rect *out) { CarboniseGetPortClipRect(GetWindowPort(window), out); }
void CarboniseSetWindowRefCon(WindowPtr window, intptr_t refCon) { SetWRefCon(window, refCon); }
intptr_t CarboniseGetWindowRefCon(WindowPtr window) { return GetWRefCon(window); }
void CarboniseSetWindowModified(WindowPtr window, Boolean modified) { SetWindowModified(window, modified); }
void CarboniseSetWindowClass(WindowPtr window, uint32_t windowClass) { SetWindowClass(window, windowClass); }
uint32_t CarboniseGetWindowClass(WindowPtr window)
{
    // Starts at 0, so a call that fails without writing gives 0 and not a random value.
    uint32_t c = 0;
    GetWindowClass(window, &c);
    return c;
}
void CarboniseDisplayCloseWindow(WindowPtr window) { TransitionWindow(window, 0, 0, nullptr); }

// Measures how far the frame extends beyond the content on each side. Structure 28, 9, 251, 311
// and content 50, 10, 250, 310, in top, left, bottom, right order, give 22 at the top and 1 on the
// other sides. Outset and Inset take the result; out must not be null.
void CarboniseGetWindowMargins(WindowPtr window, Rect *out)
{
    Rect s, c;
    CarboniseGetWindowStructRect(window, &s);
    CarboniseGetWindowContRect(window, &c);
    out->left = (int16_t)(c.left - s.left);
    out->top = (int16_t)(c.top - s.top);
    out->right = (int16_t)(s.right - c.right);
    out->bottom = (int16_t)(s.bottom - c.bottom);
}

int16_t CarboniseGetWindowTitleHeight(WindowPtr window)
{
    Rect m;
    // The title bar is taken to be the whole top margin, so any frame line above the content is
    // counted in it.
    CarboniseGetWindowMargins(window, &m);
    return m.top;
}

void CarboniseSizeWindow(WindowPtr window, int16_t width, int16_t height, Boolean update)
{
    // Negative sizes become 0. CarboniseSetWindowStructRect can produce them when the requested
    // frame is smaller than the margins.
    SizeWindow(window, width < 0 ? 0 : width, height < 0 ? 0 : height, update);
}

uint64_t CarboniseGetMagicWindow(WindowPtr window)
{
    intptr_t refCon = GetWRefCon(window);
    // The reference value is compared but never followed, so a plain number there does no harm. No
    // mark is reported unless the value could be a record's address and the window has a
    // collection.
    if (!window || refCon < kLowestRecordAddress || refCon == kNoRecord || !window->auxCollection)
        return 0;
    uint64_t mark = 0;
    int32_t size = sizeof mark;
    // size goes in as the room available and comes back as the length found. Only an item of
    // exactly 8 bytes counts as a mark.
    if (GetCollectionItem(window->auxCollection, kMarkTag, 0, &size, &mark) != 0 || size != sizeof mark)
        return 0;
    return mark;
}

void CarboniseSetMagicWindow(WindowPtr window, uint64_t mark)
{
    // A nonzero reference value is required before a mark can be stored, so set that first. The
    // mark reads back only while the value also passes the address tests in
    // CarboniseGetMagicWindow.
    if (!window || !GetWRefCon(window)) {
        TeloErreur("CarboniseSetMagicWindow: Bad forward pointeur");
        return;
    }
    // The collection is created the first time a mark is set; if that fails, no mark is stored.
    if (!window->auxCollection)
        window->auxCollection = NewCollection();
    if (window->auxCollection)
        AddCollectionItem(window->auxCollection, kMarkTag, 0, sizeof mark, &mark);
}

WindowPtr CarboniseGetPrevWindow(WindowPtr window)
{
    WindowPtr front = FrontWindow();
    if (!front || window == front)
        return nullptr;
    WindowPtr w = front;
    for (;; w = _GetNextWindow(w)) {
        WindowPtr next = _GetNextWindow(w);
        // The walk stops at the window just before the one asked for. A window that is not in the
        // list, or null, gives the last window instead.
        if (next == window || !next)
            return w;
    }
}

WindowPtr CarboniseCreateNewWindow(const Rect *bounds, Boolean visible, int16_t procID, uint32_t windowClass)
{
    // The -1 is the Window Manager's way of asking for a place in front of all the others. The
    // reference value starts at 0, so CarboniseSetMagicWindow refuses the window until one is set.
    WindowPtr w = NewCWindow(nullptr, bounds, "", visible, procID, (WindowPtr)(intptr_t)-1, false, 0);
    if (w)
        SetWindowClass(w, windowClass);
    return w;
}

void CarboniseChangeAllWindowClasses(uint32_t fromClass, uint32_t toClass)
{
    for (WindowPtr w = FrontWindow(); w;) {
        // The next window is taken before the class changes, because the change may move w within
        // the list and the walk would then skip or repeat windows.
        WindowPtr next = _GetNextWindow(w);
        if (CarboniseGetWindowClass(w) == fromClass)
            SetWindowClass(w, toClass);
        w = next;
    }
}

void CarboniseHideAllWindowClasses(uint32_t windowClass, Boolean hide)
{
    for (WindowPtr w = FrontWindow(); w;) {
        // Taken first here as well, since showing or hiding w may change what follows it.
        WindowPtr next = _GetNextWindow(w);
        if (CarboniseGetWindowClass(w) == windowClass) {
            if (hide)
                HideWindow(w);
            else
                _ShowWindow(w);
        }
        w = next;
    }
}

void GetRectDevice(WindowPtr window, Rect *out)
{
    Rect s;
    CarboniseGetWindowStructRect(window, &s);
    GDHandle device = GetMaxDevice(&s);
    // A frame that lies on no screen uses the main one. If there is no device at all, out is not
    // written.
    if (!device || !*device)
        device = GetMainDevice();
    if (device && *device)
        *out = (*device)->gdRect;
}

// The area a window may take when the application does not say: the
// screen the window is on (the main one without a window), below the menu
// bar.
static void DefaultRectMaxWindow(WindowPtr window, Rect *out)
{
    *out = Rect{0, 0, 0, 0};
    // Without a device the area stays empty, as set above.
    GDHandle device = nullptr;
    if (window) {
        Rect s;
        CarboniseGetWindowStructRect(window, &s);
        device = GetMaxDevice(&s);
    }
    if (!device || !*device)
        device = GetMainDevice();
    if (!device || !*device)
        return;
    *out = (*device)->gdRect;
    // The menu bar's height is taken off whichever screen was chosen: a top of 0 and a height of
    // 32 give 32.
    out->top = (int16_t)(out->top + CarboniseGetMenuBarHeight());
}

void CarboniseSetWindowStructRect(WindowPtr window, const Rect *rect, Boolean update)
{
    if (!window || !rect)
        return;
    Rect area = {0, 0, 0, 0};
    if (sRectMaxWindow)
        sRectMaxWindow(window, &area);
    else
        DefaultRectMaxWindow(window, &area);
    Rect r = *rect;
    // The bottom is fitted first and the top second, so for a frame taller than the area the top
    // wins and the title bar stays in reach. With an area from 32 to 800, a frame from 700 to 900
    // moves up to 600 to 800. One from 100 to 1000 first moves to -100 to 800 and then down to 32
    // to 932. Left and right are not limited, and the height is not changed.
    if (r.bottom > area.bottom)
        _OffsetRect(&r, 0, (int16_t)(area.bottom - r.bottom));
    if (r.top < area.top)
        _OffsetRect(&r, 0, (int16_t)(area.top - r.top));
    Rect m;
    CarboniseGetWindowMargins(window, &m);
    // Moving and sizing work on the content, so the margins are taken off the frame first.
    Rect c = Inset(r, m);
    CarboniseMoveWindow(window, c.left, c.top, false);
    CarboniseSizeWindow(window, (int16_t)(c.right - c.left), (int16_t)(c.bottom - c.top), update);
}

void CarboniseSetWindowRect(WindowPtr window, const Rect *rect, Boolean update)
{
    if (!window || !rect)
        return;
    Rect m;
    CarboniseGetWindowMargins(window, &m);
    // rect is the content here. It is widened to a frame so that the same fitting to the screen
    // area applies, which means the content may land higher or lower than asked.
    Rect s = Outset(*rect, m);
    CarboniseSetWindowStructRect(window, &s, update);
}

// The output is not written, so the -1 must be checked before it is read.
OSStatus CarboniseGetWindowAttributes(WindowPtr, uint32_t *) { return -1; }
OSStatus CarboniseChangeWindowAttributes(WindowPtr, uint32_t, uint32_t) { return -1; }
OSStatus CarboniseTrackWindowProxyDrag(WindowPtr, Point) { return 0; }
OSStatus CarboniseGetPathProxy(WindowPtr, char *) { return 0; }
void CarboniseSetWindowProxy(WindowPtr, const char *) {}
void CarboniseSetWindowProxyAlias(WindowPtr, Handle) {}

// Styled text.

void CarboniseExtendedTEUpdate(const Rect *updateRect, ExtendedTEHandle te)
{
    // Like the other styled-text calls below, this runs through InRecordPort, so the caller need
    // not make the record's port current first.
    InRecordPort(te, [&] { ExtendedTEUpdate(updateRect, te); });
}
void CarboniseExtendedTEKey(uint16_t character, ExtendedTEHandle te)
{
    InRecordPort(te, [&] { ExtendedTEKey(character, te); });
}
void CarboniseExtendedTEClick(Point pt, Boolean extend, ExtendedTEHandle te)
{
    InRecordPort(te, [&] { ExtendedTEClick(pt, extend, te); });
}
void CarboniseExtendedTESetSelect(int32_t start, int32_t end, ExtendedTEHandle te)
{
    InRecordPort(te, [&] { ExtendedTESetSelect(start, end, te); });
}
void CarboniseExtendedTEStylPaste(ExtendedTEHandle te)
{
    InRecordPort(te, [&] { ExtendedTEStylPaste(te, true); });
}
void CarboniseExtendedTEScroll(int32_t dh, int32_t dv, ExtendedTEHandle te)
{
    InRecordPort(te, [&] { ExtendedTEScroll(dh, dv, te); });
}
void CarboniseExtendedTESetStyle(int16_t mode, const ExtendedTextStyle *style, Boolean redraw, ExtendedTEHandle te)
{
    InRecordPort(te, [&] { ExtendedTESetStyle(mode, style, redraw, te); });
}
void CarboniseExtendedTECut(ExtendedTEHandle te)
{
    InRecordPort(te, [&] { ExtendedTECut(te); });
}

// Procedure pointers.

ControlActionProcPtr CarboniseNewControlActionProc(ControlActionProcPtr proc) { return proc; }
ModalFilterProcPtr CarboniseNewModalFilterProc(ModalFilterProcPtr proc) { return proc; }
ControlUserItemProcPtr CarboniseNewUserItemProc(ControlUserItemProcPtr proc) { return proc; }
void CarboniseDisposeControlActionProc(ControlActionProcPtr) {}
void CarboniseDisposeModalFilterProc(ModalFilterProcPtr) {}
void CarboniseDisposeUserItemProc(ControlUserItemProcPtr) {}
ListDefProc CarboniseNewListDefProc(ListDefProc proc) { return proc; }
void CarboniseDisposeListDefProc(ListDefProc) {}

// Lists.

GrafPtr CarboniseGetPortListe(ListHandle list)
{
    // The record's port field holds a window, so its drawing port is looked up from it.
    return list && *list && (*list)->port ? GetWindowPort((*list)->port) : nullptr;
}

void CarboniseDrawThemeListBoxFrame(const Rect *rect, Boolean active)
{
    if (rect)
        DrawThemeListBoxFrame(rect, active ? kThemeStateActive : kThemeStateInactive);
}

void CarboniseSetListUserHandle(ListHandle list, Handle handle) { SetListUserHandle(list, handle); }
Handle CarboniseGetListUserHandle(ListHandle list) { return GetListUserHandle(list); }
// The same field is cast to a dialog without a check, so the answer means something only for a
// list that sits in a dialog.
DialogPtr GetListDialog(ListHandle list) { return list && *list ? (DialogPtr)(*list)->port : nullptr; }

// Erasing.

void CarboniseEraseRect(const Rect *rect)
{
    if (rect)
        Neutral([&](const RGBColor &, const RGBColor &back) {
            // Normalising may have replaced the background colour, so the port's own, saved by
            // Neutral, is set again before erasing.
            RGBBackColor(&back);
            EraseRect(rect);
        });
}

void CarboniseEraseRgn(RgnHandle rgn)
{
    if (rgn)
        Neutral([&](const RGBColor &, const RGBColor &back) {
            RGBBackColor(&back);
            EraseRgn(rgn);
        });
}

void CarboniseEraseColorRect(const Rect *rect, const RGBColor *color)
{
    // Both arguments are needed; without a colour nothing is erased, rather than falling back to
    // the port's own.
    if (rect && color)
        EraseInColour(*color, [&] { EraseRect(rect); });
}

void CarboniseEraseColorRgn(RgnHandle rgn, const RGBColor *color)
{
    if (rgn && color)
        EraseInColour(*color, [&] { EraseRgn(rgn); });
}

void CarboniseErasePoly(PolyHandle poly, const RGBColor *color)
{
    if (poly && color)
        EraseInColour(*color, [&] { ErasePoly(poly); });
}

void CarboniseEraseColorNumberRect(const Rect *rect, uint32_t colorNumber)
{
    RGBColor c;
    CvtColorNumberToRGB(colorNumber, &c);
    CarboniseEraseColorRect(rect, &c);
}

void CarboniseEraseColorRoundRect(const Rect *rect, const RGBColor *color, int16_t ovalWidth, int16_t ovalHeight)
{
    // Not a flat fill: the shape gets the dark and light edges that Sunken draws around the given
    // colour.
    if (rect && color)
        Sunken(rect, *color, [&](const Rect *r) { EraseRoundRect(r, ovalWidth, ovalHeight); });
}

void CarboniseEraseRoundRect(const Rect *rect, int16_t ovalWidth, int16_t ovalHeight)
{
    // A current port is required, because its background colour is read here and becomes the fill
    // colour.
    if (!rect || !CurrentPort())
        return;
    RGBColor back;
    GetBackColor(&back);
    CarboniseEraseColorRoundRect(rect, &back, ovalWidth, ovalHeight);
}

void CarboniseEraseOval(const Rect *rect)
{
    if (!rect || !CurrentPort())
        return;
    RGBColor back;
    GetBackColor(&back);
    // The same sunken edges as for round rectangles, with the port's background colour as the
    // fill.
    Sunken(rect, back, [](const Rect *r) { EraseOval(r); });
}

void CarboniseEraseRectMetalBackground(const Rect *) {}

void CarboniseTextColorBox(const void *text, int32_t length, const Rect *rect, int16_t just, const RGBColor *color,
                           int16_t inset, int32_t flags)
{
    if (!rect)
        return;
    // The colour fills the whole rectangle, and only the text is then moved in by inset, so the
    // margin around the text is coloured too. Without a colour the background is left as it is.
    if (color)
        CarboniseEraseColorRect(rect, color);
    Rect r = *rect;
    if (inset)
        InsetRect(&r, inset, inset);
    TeloTextBoxEx(text, length, nullptr, &r, true, false, just, flags);
}

// Theme text.

void CarboniseDrawThemeTextBox(const char *text, const Rect *rect, uint16_t fontKind, uint32_t state, int16_t just,
                               Boolean wrap, Boolean erase, Boolean japanese)
{
    CFStringRef s = StringIn(text, japanese);
    // Called even when there is no string, since the box may still have to be erased.
    DrawThemeText(s, rect, fontKind, state, just, wrap, erase);
    if (s)
        CFRelease(s);
}

void CarboniseDrawThemeTextBoxUTF(const char *utf8, const Rect *rect, uint16_t fontKind, uint32_t state,
                                  int16_t just, Boolean wrap, Boolean erase)
{
    CFStringRef s = utf8 ? CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8) : nullptr;
    DrawThemeText(s, rect, fontKind, state, just, wrap, erase);
    if (s)
        CFRelease(s);
}

int16_t CarboniseThemeTextBoxWidth(const char *text, uint16_t fontKind, CFStringEncoding encoding)
{
    CFStringRef s = text ? CFStringCreateWithCString(nullptr, text, encoding) : nullptr;
    if (!s)
        return 0;
    Point size = {0, 0};
    // Measured without wrapping, so the result is the width of the text unbroken. A missing or
    // unconvertible text gives 0.
    GetThemeTextDimensions(s, fontKind, 1, false, &size, nullptr);
    CFRelease(s);
    return size.h;
}

int16_t CarboniseThemeTextBoxHeight(const char *utf8, int16_t width, uint16_t fontKind, Boolean wrap)
{
    CFStringRef s = utf8 ? CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8) : nullptr;
    if (!s)
        return 0;
    // A Point holds v before h, so width goes in as h, the limit for wrapping. The measured height
    // comes back in v.
    Point size = {0, width};
    GetThemeTextDimensions(s, fontKind, 1, wrap, &size, nullptr);
    CFRelease(s);
    return size.v;
}

// Pumping.

void CarboniseSetUpdateState(uint8_t flag)
{
    // Only a change to 1 pumps: setting 1 twice pumps once, and setting 0 or 2 does not pump. The
    // state is stored before pumping, so code that runs during the pump sees the new value.
    bool rising = flag == 1 && gUpdateState != 1;
    gUpdateState = flag;
    if (rising)
        PumpEvents();
}

void CarboniseValideUpdate(void)
{
    if (gUpdateState)
        PumpEvents();
}

void CarboniseDelay(int32_t ticks)
{
    // Updates are served before the wait, and also when ticks is zero or negative, where no wait
    // follows.
    CarboniseValideUpdate();
    if (ticks > 0) {
        uint32_t final = 0;
        Delay(ticks, &final);
    }
}

// Others.

Boolean CarboniseGetIDFontFromName(const char *name, int16_t *fontID)
{
    if (!name || !name[0])
        return false;
    // The strict setting is shared by later font searches, so it covers both lookups and is
    // switched off again before any return.
    TeloSetFontSearchStrict(1);
    uint16_t id = TeloGetFontIDFromName(name);
    const char *back = id ? TeloGetFontNameFromID(id) : nullptr;
    TeloSetFontSearchStrict(0);
    // The name is looked up from the id and compared exactly, case included, so a font found under
    // another name is not accepted. On failure fontID is left untouched.
    if (!id || !back || strcmp(back, name) != 0)
        return false;
    if (fontID)
        *fontID = (int16_t)id;
    return true;
}

void CarboniseSetFontAntialias(Boolean on) { TeloSetTypeAntialias(on ? 2 : 1); }

int16_t CarboniseInitQuickdDraw(void)
{
    // The path separator and the text mode are set before the offscreen system starts, and only
    // the result of that last step is returned.
    InitSeparateurChemin('/');
    // The application's text mode follows what the platform can show: on
    // this platform every text is drawn, measured and named as UTF-8.
    const uint8_t unicode = SystemDependantIsSupportUnicode() ? 1 : 0;
    // The text mode and the file name mode take the same value, so text and file names do not end
    // up in different encodings.
    SetUnicodeApplication(unicode);
    TeloSetUTFFileNames(unicode);
    return TeloInitOffscreenSystem(&qd.screenBits.bounds);
}

Boolean CarboniseCanAllFontsDisplayJapanese(void) { return true; }
Boolean CarboniseIsMacOsXOrPC(void) { return true; }

} // extern "C"
