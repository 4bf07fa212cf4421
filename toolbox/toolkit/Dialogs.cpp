// The Dialog Manager: dialog records, items made from 'DITL' resources,
// dialogs from 'DLOG', the routing of events to dialogs, the modal loop and
// its standard filter, the keyboard focus among edit texts and the default
// and focus adornments.
#include "Dialogs.h"

#include "Accessors.h"
#include "Alerts.h"
#include "Appearance.h"
#include "ControlData.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "Controls.h"
#include "Diagnostics.h"
#include "DialogPlacement.h"
#include "DialogsPrivate.h"
#include "EventWait.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEScrap.h"
#include "ExtendedTESelect.h"
#include "Icons.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "MenuTracking.h"
#include "Menus.h"
#include "PhysicalWindows.h"
#include "QuickDrawRecords.h"
#include "StringObjects.h"
#include "Resources.h"
#include "Scrap.h"
#include "Shapes.h"
#include "SoundManager.h"
#include "TextState.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "UnicodeInput.h"
#include "WindowTracking.h"
#include "WinterSysStubs.h"

#include "ControlDefs.h"

#include <initializer_list>
#include <string.h>


using namespace dialogs;

namespace {

// Turns 'DLOG' and 'DITL' resources into a window with a numbered list of controls, and turns
// events into item numbers. AppendItems makes one control and one DialogItem per resource item;
// the item number is the 1-based place in d->items. A dialog has a single text record, d->textH,
// which TeloFixeDefaultEditText points at the text handle of the focused edit item and DetachText
// takes off again, so EditActive must hold before any edit. ModalDialog offers each event to a
// filter, then to CommandEdit, then to DialogSelect, which hands clicks to MouseDownInDialog and
// keys to KeyInDialog.
const OSType kDialogRecordTag = TELO_FOURCC('a', 'a', 's', '1');
const OSType kDialogueAccTag = TELO_FOURCC('a', 'd', 'g', '1');
const OSType kItemControlSignature = TELO_FOURCC('d', 'i', 't', 'l');
const ResType kDLOG = TELO_FOURCC('D', 'L', 'O', 'G');
const ResType kDITL = TELO_FOURCC('D', 'I', 'T', 'L');
const ResType kDctb = TELO_FOURCC('d', 'c', 't', 'b');
const ResType kCNTL = TELO_FOURCC('C', 'N', 'T', 'L');
const ResType kICON = TELO_FOURCC('I', 'C', 'O', 'N');
const ResType kPICT = TELO_FOURCC('P', 'I', 'C', 'T');

const uint16_t kThemeSystemFont = 5;
const int16_t kTabsProc = 128;
// The 'DLOG' fixed part: bounds, proc id, visible and filler, close box
// and filler, reference value, 'DITL' id, then the title's length byte.
const int32_t kDLOGFixed = 20;
// Bounds at 0, value at 8, maximum at 12, minimum at 14, proc id at 16 and reference value at 18;
// the title's length byte follows at 22.
const int32_t kCNTLFixed = 22;
// A 'DITL' item: reserved, rectangle, type and data length.
const int32_t kDITLItemFixed = 14;
// Key codes and characters the dialogs answer.
const uint8_t kReturnKeyCode = 36, kEnterKeyCode = 76;
const uint8_t kTabChar = 9, kSpaceChar = 32, kEscapeChar = 27;
// Key code 0x35 above character 0x1B (27), as they lie in the low word of an event's message.
const uint16_t kEscapeMessage = 0x351B;
// A one-line field scrolls: its destination reaches this far past the view.
const int32_t kOneLineExtra = 33;
// Component value from which a dialog's background counts as white.
const uint16_t kWhiteEnough = 65000;
const uint16_t kDialogGrey = 0xC000;
const int32_t kDctbColourOffset = 10;

// Called by ModalDialog for a click it has no use for; null keeps it silent.
SoundProcPtr gErrorSound = nullptr;

void DefaultErrorSound(int16_t) { SysBeep(10); }

// Resources are big-endian. Reading byte by byte also works at odd addresses, which the title's
// length can cause.
int16_t ReadI16(const uint8_t *p) { return (int16_t)(p[0] << 8 | p[1]); }
int32_t ReadI32(const uint8_t *p) { return (int32_t)((uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]); }
Rect ReadRect(const uint8_t *p) { return Rect{ReadI16(p), ReadI16(p + 2), ReadI16(p + 4), ReadI16(p + 6)}; }

void SetEditColours(ControlHandle c) { TeloSetEditTextColors(c); }

// Runs an edit on the record with its port, the theme state saved and the
// edit-text colours set.
template <typename F> void EditInRecord(DialogRecord *d, F edit)
{
    // The caller has checked EditActive: the record is used here without a test.
    ExtendedTEHandle te = d->textH;
    GrafPtr saved;
    GetPort(&saved);
    if ((*te)->port)
        _SetPort((*te)->port);
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    // Set after the theme state is saved, so the restore below undoes the colours too.
    SetEditColours(ItemControl(d, d->focusItem));
    edit(te);
    if (state)
        SetThemeDrawingState(state, true);
    _SetPort(saved);
}

// The copy of a resource's bytes under a control tag, the resource
// detached and freed after the copy.
void CopyResourceData(ControlHandle c, ResType type, int16_t id, ResType tag)
{
    Handle h = GetResource(type, id);
    if (!h)
        return;
    DetachResource(h);
    if (*h)
        SetControlData(c, 0, tag, GetTailleHandle(h), *h);
    DisposeHandle(h);
}

// The arguments for NewControl. The title is only a pointer into MakeItemControl's buffer, so that
// buffer must live until the control is made.
struct ItemControlSpec {
    int16_t procID;
    const char *title;
    int16_t value, minimum, maximum;
    int64_t refCon;
    Rect bounds;
};

// Makes the control of one 'DITL' item; type may gain the colour-icon bit.
ControlHandle MakeItemControl(DialogRecord *d, const Rect &rect, uint8_t &type, const uint8_t *data, uint8_t n)
{
    // Drops the top bit, the disable flag, so that a disabled item gets the same control as an
    // enabled one.
    uint8_t kind = type & 0x7F;
    char title[256];
    title[0] = 0;
    // The fallback: a kind matched by no branch below, or a control item without a usable 'CNTL',
    // becomes a plain user item.
    ItemControlSpec s = {kControlUserItemProc, "", 0, 0, 0, 0, rect};
    // For icons, pictures and resource controls the item's data is a resource id; data shorter
    // than two bytes gives id 0.
    int16_t id = n >= 2 ? ReadI16(data) : 0;
    enum { kNone, kText, kColourIcon, kIcon, kPicture } payload = kNone;
    CIconHandle colour = nullptr;
    if (kind & ctrlItem) {
        // n is at most 255, so the text and its NUL fit the 256 bytes.
        memcpy(title, data, n);
        title[n] = 0;
        switch (kind & 3) {
        case btnCtrl:
            s = {kControlPushButtonThemeProc, title, 0, 0, 0, 0, rect};
            break;
        case chkCtrl:
            s = {kControlCheckBoxThemeProc, title, 0, 0, 1, 0, rect};
            break;
        case radCtrl:
            s = {kControlRadioButtonThemeProc, title, 0, 0, 1, 0, rect};
            break;
        default: {
            // A control from its 'CNTL'; without one the item stays a
            // plain user item, so the numbering of the others holds.
            Handle h = GetResource(kCNTL, id);
            int32_t size = h && *h ? GetTailleHandle(h) : 0;
            const uint8_t *p = size > 0 ? (const uint8_t *)*h : nullptr;
            // The first test makes sure the length byte exists before the second one reads it.
            if (p && size > kCNTLFixed && size >= kCNTLFixed + 1 + p[kCNTLFixed]) {
                uint8_t length = p[kCNTLFixed];
                memcpy(title, p + kCNTLFixed + 1, length);
                title[length] = 0;
                // The spec wants minimum before maximum while the resource stores the maximum
                // first, hence offset 14 ahead of 12.
                s = {ReadI16(p + 16), title, ReadI16(p + 8), ReadI16(p + 14), ReadI16(p + 12), ReadI32(p + 18),
                     ReadRect(p)};
            }
            if (h)
                ReleaseResource(h);
            break;
        }
        }
    } else if (kind & editText) {
        s.procID = kControlEditTextProc;
        payload = kText;
    } else if (kind & statText) {
        s.procID = kControlStaticTextProc;
        payload = kText;
    } else if (kind & iconItem) {
        // A colour icon with this id wins over the black and white one; the id is looked up as
        // 'ICON' only when there is none.
        colour = GetCIcon(id);
        s.procID = colour ? kControlColorIconProc : kControlIconProc;
        payload = colour ? kColourIcon : kIcon;
        if (colour)
            type |= 1;
    } else if (kind & picItem) {
        s.procID = kControlPictureProc;
        payload = kPicture;
    }
    // Made hidden, so nothing is drawn before the text, icon or picture is attached below.
    // AppendItems makes it visible afterwards.
    ControlHandle c = NewControl(&d->window, &s.bounds, s.title, false, s.value, s.minimum, s.maximum, s.procID,
                                 s.refCon);
    if (!c) {
        // No control exists to take the icon over, so it is freed here.
        if (colour)
            DisposCIcon(colour);
        return nullptr;
    }
    switch (payload) {
    case kText:
        SetControlData(c, 0, kControlTextTag, n, data);
        break;
    case kColourIcon:
        // The control keeps the icon itself: its pixels live in blocks the
        // icon record points to, and the Control Manager frees it with the
        // control.
        SetControlData(c, 0, kControlColorIconTag, sizeof colour, &colour);
        break;
    case kIcon:
        CopyResourceData(c, kICON, id, kControlIconTag);
        break;
    case kPicture:
        CopyResourceData(c, kPICT, id, kControlPictureTag);
        break;
    default:
        break;
    }
    return c;
}

// Appends the items of a 'DITL' in resource form after the existing ones.
void AppendItems(DialogRecord *d, Handle ditl)
{
    if (!ditl || !*ditl)
        return;
    int32_t size = GetTailleHandle(ditl);
    if (size < 2)
        return;
    // The resource stores the count minus one: 4 means five items, and -1 an empty list.
    int32_t count = ReadI16((const uint8_t *)*ditl) + 1;
    int32_t at = 2;
    int16_t before = ItemCount(d);
    for (int32_t index = 0; index < count; index++) {
        // The block is looked up again on each pass, and the item's data copied out below, because
        // making a control allocates memory and a handle's block may move.
        const uint8_t *p = (const uint8_t *)*ditl;
        if (at + kDITLItemFixed > size)
            break;
        Rect rect = ReadRect(p + at + 4);
        uint8_t type = p[at + 12];
        uint8_t n = p[at + 13];
        // The items before the cut one are kept; only the rest of the list is dropped.
        if (at + kDITLItemFixed + n > size) {
            TeloErreur("AppendDITL: DITL tronque a l'item %d", index + 1);
            break;
        }
        uint8_t data[256];
        memcpy(data, p + at + kDITLItemFixed, n);
        // Items start on even offsets: 5 bytes of data take 14 + 5 + 1 = 20 bytes in all.
        at += kDITLItemFixed + n + (n & 1);

        int16_t k = ItemCount(d);
        ControlHandle c = MakeItemControl(d, rect, type, data, n);
        if (!c)
            continue;
        // The id follows the item's place in the resource, counted on from the items already
        // there: after 3 existing items the first new one gets 4.
        ControlID cid = {kItemControlSignature, (uint32_t)(before + 1 + index)};
        SetControlID(c, &cid);
        (*c)->contrlVis = 255;
        AutoEmbedControl(c, &d->window);
        // CreateDialog appends while the window is still hidden and draws everything at once
        // later; this serves items added to a dialog on screen.
        if (d->window.visible)
            Draw1Control(c);

        DialogItem e = {(Handle)c, rect, type, 0};
        TeloMirrorRectInWindow(&e.rect, &d->window);
        if (!d->items)
            d->items = NewHandleMem(0, kItemListTag);
        // A control without a list entry would have no item number, so it is disposed when the
        // list cannot grow.
        if (!d->items || !TeloAppendPtrToHandle(&e, d->items, sizeof e)) {
            DisposeControl(c);
            continue;
        }
        int16_t inserted = (int16_t)(k + 1);
        for (int16_t *number : {&d->focusItem, &d->defaultItem, &d->cancelItem})
            if (*number > inserted)
                (*number)++;
        // While no text is attached, each new item gives localise_editItem another chance, so the
        // first edit text of the list takes the focus.
        if (d->textH && !(*d->textH)->hText)
            localise_editItem(&d->window);
    }
}

// The window an event is for when it is a dialog's; null otherwise.
WindowPtr EventDialog(const EventRecord *event)
{
    if (!event)
        return nullptr;
    WindowPtr w = nullptr;
    switch (event->what) {
    // Keys and null events carry no window, so they belong to the front non-floating one.
    case nullEvent:
    case keyDown:
    case keyUp:
    case autoKey:
        w = FrontNonFloatingWindow();
        break;
    case updateEvt:
    case activateEvt:
        // Update and activate events carry their window's pointer in the message.
        w = (WindowPtr)(uintptr_t)event->message;
        break;
    case mouseDown:
    case mouseUp: {
        int16_t part = _FindWindow(event->where, &w);
        // Title bar, close box and similar parts are left to the caller, as are clicks on a window
        // that is not in front.
        if (w && part != inDesk && part != inContent)
            return nullptr;
        if (w != FrontNonFloatingWindow())
            return nullptr;
        break;
    }
    default:
        return nullptr;
    }
    return IsDialogWindow(w) ? w : nullptr;
}

// Records the number and refreshes the adornments only. Moving the text record is the separate job
// of TeloFixeDefaultEditText, and a push button focused here also becomes the default through
// TeloUpdateDialogAdornment.
void FocusOn(DialogRecord *d, int16_t item)
{
    d->focusItem = item;
    TeloUpdateDialogAdornment(&d->window);
}

void SetDefaultButton(DialogRecord *d, int16_t item)
{
    // The item must exist: its control is used without a test, and CreateDialog checks it
    // beforehand.
    ControlHandle c = ItemControl(d, item);
    d->defaultItem = item;
    d->defaultTime = TickCount() - 3;
    (*c)->adornment |= kControlAdornDefault;
    TeloUpdateDialogAdornment(&d->window);
    // The default bit was set before TeloUpdateDialogAdornment ran, so that call saw no change in
    // this control and did not redraw it.
    RedrawIfVisible(c);
}

// Steps through the items from the focus, one round at most, and gives the
// focus to the first one accepted; 0 when none is.
template <typename Accept> bool MoveFocus(DialogRecord *d, int direction, Accept accept)
{
    int16_t n = ItemCount(d);
    // With no valid focus the walk starts just outside the list: before item 1 going forward,
    // after item n going back.
    int16_t from = d->focusItem >= 1 && d->focusItem <= n ? d->focusItem : (direction > 0 ? 0 : n + 1);
    for (int16_t step = 1; step <= n; step++) {
        // Wraps at both ends. With 5 items, one step forward from 5 gives (4 + 1) % 5 + 1 = 1; one
        // step back from 1 gives -1, raised to 4, then 5. Step n returns to the starting item, so
        // a lone edit text keeps the focus.
        int16_t i = (int16_t)(((from - 1 + direction * step) % n + n) % n + 1);
        ControlHandle c = ItemControl(d, i);
        if (!c || !(*c)->contrlVis || IsHiddenEntry(Entry(d, i)) || !accept(ProcOf(c)))
            continue;
        // The text record moves before the focus does; for an item that is not an edit text this
        // detaches it.
        TeloFixeDefaultEditText(&d->window, i);
        FocusOn(d, i);
        return true;
    }
    return false;
}

void StepFocus(DialogPtr dialog, int direction)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    bool all = d->allControlsFocus != 0;
    // Buttons take part only when allControlsFocus is set. When nothing accepts the focus, the
    // text is detached and the focus becomes 0.
    if (!MoveFocus(d, direction, [all](uint16_t p) { return IsEditProc(p) || (all && IsButtonKind(p)); })) {
        DetachText(d);
        FocusOn(d, 0);
    }
}

void SelectWholeFocus(DialogRecord *d)
{
    // Does nothing when the item's text is already attached, which is why activation and selection
    // are repeated below.
    TeloFixeDefaultEditText(&d->window, d->focusItem);
    TeloUpdateDialogAdornment(&d->window);
    ExtendedTEActivate(d->textH);
    ExtendedTESetSelect(0, 32767, d->textH);
    RedrawIfVisible(ItemControl(d, d->focusItem));
}

// Expects pt in local coordinates. The item number may be stored even when the answer is false,
// for example when a button is released outside itself, so DialogSelect resets it in that case.
Boolean MouseDownInDialog(DialogRecord *d, const EventRecord *event, Point pt, int16_t *outItem)
{
    if (pt.h < d->window.port.portRect.left || pt.h >= d->window.port.portRect.right ||
        pt.v < d->window.port.portRect.top || pt.v >= d->window.port.portRect.bottom)
        return false;
    ControlHandle c = nullptr;
    // The search mode is process-wide; it is put back to 1 below, before the first return that
    // follows.
    TeloSetFindControlByKind(0);
    FindControl(pt, &d->window, &c);
    int16_t item = c ? TeloGetItemNumFromControl(&d->window, c) : 0;
    // A disabled item drawn round others (a group's frame) leaves the click
    // to the enabled items inside it: it is passed over for the search.
    ControlHandle passes[8];
    int n = 0;
    // Each disabled control found is made invisible to FindControl and the search repeated, until
    // an enabled one or none turns up. The array limits this to 8 layers.
    while (c && item > 0 && (Entry(d, item)->type & itemDisable) && (*c)->contrlVis && n < 8) {
        (*c)->contrlVis = 0;
        passes[n++] = c;
        c = nullptr;
        FindControl(pt, &d->window, &c);
        item = c ? TeloGetItemNumFromControl(&d->window, c) : 0;
    }
    // Runs before any return, or the controls passed over would stay hidden.
    while (n > 0)
        (*passes[--n])->contrlVis = 1;
    TeloSetFindControlByKind(1);
    // An enabled static text has no part to hit, yet a click on its
    // rectangle chooses it, as the Dialog Manager gives it.
    for (int16_t i = 1; (!c || item == 0) && i <= ItemCount(d); i++) {
        const DialogItem *e = Entry(d, i);
        ControlHandle t = (ControlHandle)e->itemHandle;
        if ((e->type & statText) && !(e->type & (editText | itemDisable)) && t && (*t)->contrlVis &&
            !IsHiddenEntry(e) && _PtInRect(pt, &e->rect)) {
            c = t;
            item = i;
        }
    }
    // Nothing under the mouse, or still a disabled item: the click hits nothing.
    if (!c || item == 0 || (Entry(d, item)->type & itemDisable))
        return false;
    *outItem = item;
    if (!(*c)->contrlVis || IsHiddenEntry(Entry(d, item)))
        return true;
    uint16_t proc = ProcOf(c);
    if (proc == kControlUserPaneProc) {
        if (d->allControlsFocus)
            FocusOn(d, item);
        uint32_t features = 0;
        GetControlFeatures(c, &features);
        ControlUserPaneTrackingProcPtr track = nullptr;
        Size got = 0;
        // The user pane's procedure is called only when its feature bit is set and the data read
        // back is a whole, non-null pointer. Its part code then decides whether the item was hit.
        if ((features & kControlFeatureTracks) &&
            GetControlData(c, 0, kControlTrackProcTag, sizeof track, &track, &got) == noErr && got == sizeof track &&
            track) {
            ThemeDrawingState state = nullptr;
            GetThemeDrawingState(&state);
            int16_t part = track(c, pt, kControlAutoTrackAction);
            if (state)
                SetThemeDrawingState(state, true);
            return part != 0;
        }
        return true;
    }
    if (IsButtonKind(proc)) {
        if (d->allControlsFocus) {
            // The button has no text, so this detaches the one being edited before the focus
            // moves.
            TeloFixeDefaultEditText(&d->window, item);
            FocusOn(d, item);
        }
        if (TestControl(c, pt) == 0)
            return false;
        // Stays in here until the mouse is released; 0 means it was released outside the button,
        // and the dialog reports nothing.
        return TrackControl(c, pt, kControlAutoTrackAction) != 0;
    }
    if (IsEditProc(proc)) {
        // Attaches this item's text first, so that the menu and the click below act on it and not
        // on the field edited before.
        TeloFixeDefaultEditText(&d->window, item);
        bool contextual = (SystemDependantGetMouseButton() & 2) && GereMenuCutCopyPaste(&d->window, event->where);
        // A click used by the cut, copy and paste menu must not move the insertion point as well.
        if (!contextual && d->textH)
            ExtendedTEClick(pt, (event->modifiers & shiftKey) != 0, d->textH);
        FocusOn(d, item);
        return true;
    }
    if (proc == kTabsProc || proc == kControlTabsProc) {
        int16_t part = TestControl(c, pt);
        if (part == 0)
            return false;
        // The part hit is the number of the tab, which becomes the control's value.
        SetCtlValue(c, part);
        return true;
    }
    // For the remaining controls the item counts as hit whatever the tracking answers.
    if ((*c)->contrlDefProc && TestControl(c, pt) != 0)
        TrackControl(c, pt, kControlAutoTrackAction);
    return true;
}

// True means that ModalDialog should return the item in outItem. Tab moves the focus and is never
// a hit, while a key typed into an edit text is one.
Boolean KeyInDialog(DialogRecord *d, const EventRecord *event, int16_t *outItem)
{
    uint8_t ch = (uint8_t)event->message;
    if (ch == kTabChar) {
        if (event->modifiers & shiftKey)
            TeloPrevFocusControl(&d->window);
        else
            TeloNextFocusControl(&d->window);
        // After the move a newly focused edit text is selected whole, so typing replaces its
        // content.
        if (EditActive(d))
            SelectWholeFocus(d);
        return false;
    }
    if (ch == kSpaceChar) {
        // Without a text being edited, Space chooses the focused item, which lets the keyboard
        // press a button. With no focus it is no hit.
        if (!EditActive(d)) {
            *outItem = d->focusItem;
            return d->focusItem > 0;
        }
        if (!(event->modifiers & cmdKey))
            EditInRecord(d, [&](ExtendedTEHandle te) { ExtendedTEDialogKey((int32_t)event->message, te, d); });
        *outItem = d->focusItem;
        PurgeUnicodeInput();
        return true;
    }
    // Compares key code and character together, so another key that yields character 27 does not
    // cancel. A cancelItem of 0 turns this off.
    if ((event->message & 0xFFFF) == kEscapeMessage && d->cancelItem) {
        *outItem = d->cancelItem;
        return true;
    }
    if (!EditActive(d))
        return false;
    if (event->modifiers & cmdKey) {
        // Lower case becomes upper case by subtracting 32: 'v' is 118 and gives 86, 'V'.
        char letter = (char)(ch > 96 ? ch - 32 : ch);
        switch (letter) {
        case 'A': DlgSelectAll(&d->window); break;
        case 'C': DlgCopy(&d->window); break;
        case 'V': DlgPaste(&d->window); break;
        case 'X': DlgCut(&d->window); break;
        default: break;
        }
    } else {
        EditInRecord(d, [&](ExtendedTEHandle te) { ExtendedTEDialogKey((int32_t)event->message, te, d); });
    }
    *outItem = d->focusItem;
    PurgeUnicodeInput();
    return true;
}

// Command-C, V, X and A on the active edit text; true when the key was one.
bool CommandEdit(DialogRecord *d, const EventRecord *event)
{
    // Only keyDown counts: a command key held down does not repeat its edit through here.
    if (event->what != keyDown || !(event->modifiers & cmdKey))
        return false;
    uint8_t ch = (uint8_t)event->message;
    char letter = (char)(ch > 96 ? ch - 32 : ch);
    switch (letter) {
    case 'C': DlgCopy(&d->window); return true;
    case 'V': DlgPaste(&d->window); return true;
    case 'X': DlgCut(&d->window); return true;
    case 'A': DlgSelectAll(&d->window); return true;
    default: return false;
    }
}

// Takes over items: the handle is disposed on success and on each failure, so callers must not use
// it afterwards. With null storage the record is allocated here, otherwise the caller's block is
// cleared and used.
DialogPtr CreateDialog(void *storage, const Rect *bounds, const char *title, int16_t visible, int16_t procID,
                       WindowPtr behind, int16_t closeBox, int64_t refCon, Handle items, bool colour)
{
    DialogRecord *d = (DialogRecord *)storage;
    bool owned = false;
    if (!d) {
        d = (DialogRecord *)NewPtrMemClear(sizeof(DialogRecord), kDialogRecordTag);
        if (!d) {
            if (items)
                DisposeHandle(items);
            return nullptr;
        }
        owned = true;
    } else {
        memset(d, 0, sizeof *d);
    }
    // The window is made hidden whatever visible says, so the items are in place before it
    // appears.
    if (!TeloNewWindow(d, bounds, title, false, procID, behind, closeBox != 0, (intptr_t)refCon,
                       kDialogWindowKind)) {
        TeloErreur("NEWDIALOG : fenetre non cree");
        if (owned)
            DisposePtrMem((Ptr)d);
        if (items)
            DisposeHandle(items);
        return nullptr;
    }
    // Tells DisposDialog whether the record is its own to free.
    d->window.ownsStorage = owned ? 1 : 0;
    // Every port already says it is a colour port (NewCWindow adds nothing).
    (void)colour;
    d->focusItem = 0;
    d->allControlsFocus = 0;
    {
        PortScope port(&d->window);
        Str255 name;
        name[0] = 0;
        int16_t size = 0;
        uint8_t style = 0;
        int16_t font = 0;
        // The theme gives a font name, which is turned into a number for the port. When the call
        // fails, font, size and style stay 0.
        if (GetThemeFont(kThemeSystemFont, 0, name, &size, &style) == noErr && name[0])
            GetFNum(name, &font);
        TextFont(font);
        TextSize(size);
        TextFace(style);
        d->editFont = font;
        d->editSize = size;
        d->editFace = style;
        ForeColor(kTeloBlackColor);
        Rect empty = {0, 0, 0, 0};
        d->textH = ExtendedTENew(&empty, &empty);
        if (d->textH) {
            ExtendedSetUnicodeMode(d->textH, true);
            // The record's own text is thrown away because it only ever borrows the handle of an
            // edit item. A null hText is what EditActive reads as no text.
            if ((*d->textH)->hText)
                DisposeHandleMem((*d->textH)->hText);
            (*d->textH)->hText = nullptr;
            (*d->textH)->length = 0;
        }
    }
    AppendItems(d, items);
    if (items)
        DisposeHandle(items);
    if (visible) {
        DrawControls(&d->window);
        _ShowWindow(&d->window);
    }
    // Item 1 becomes the default only when it is a push button; otherwise Return answers 0.
    ControlHandle first = ItemControl(d, 1);
    if (first && IsPushButtonProc(ProcOf(first)))
        SetDefaultButton(d, 1);
    else
        d->defaultItem = 0;
    // Set whatever item 2 is, and even when the list is shorter.
    d->cancelItem = 2;
    d->tracksCursor = 1;
    return &d->window;
}

// title must hold 256 bytes: up to 255 characters and the NUL. False means the outputs are not to
// be used.
bool LoadDLOG(int16_t id, Rect *bounds, int16_t *procID, uint8_t *visible, uint8_t *closeBox, int32_t *refCon,
              int16_t *ditl, char *title)
{
    Handle h = GetResource(kDLOG, id);
    if (!h || !*h)
        return false;
    int32_t size = GetTailleHandle(h);
    const uint8_t *p = (const uint8_t *)*h;
    // The fixed part and the length byte must be there before the length can be read and checked.
    if (size < kDLOGFixed + 1 || size < kDLOGFixed + 1 + p[kDLOGFixed]) {
        TeloErreur("GetNewDialog: DLOG %d trop court", id);
        ReleaseResource(h);
        return false;
    }
    *bounds = ReadRect(p);
    *procID = ReadI16(p + 8);
    *visible = p[10];
    *closeBox = p[12];
    *refCon = ReadI32(p + 14);
    *ditl = ReadI16(p + 18);
    uint8_t length = p[kDLOGFixed];
    memcpy(title, p + kDLOGFixed + 1, length);
    title[length] = 0;
    int32_t codeAt = kDLOGFixed + 1 + length;
    // The position code is optional; without it the bounds stay as stored, and a placement forced
    // beforehand stays pending.
    if (size >= codeAt + 2)
        telo_AutoPosition(kPlaceDialog, bounds, ReadI16(p + codeAt));
    ReleaseResource(h);
    return true;
}

void ApplyDctb(WindowPtr w, int16_t id)
{
    Handle h = GetResource(kDctb, id);
    if (!h || !*h)
        return;
    // Three colour components of two bytes each start at offset 10, so at least 16 bytes are
    // needed.
    if (GetTailleHandle(h) >= kDctbColourOffset + 6) {
        // The table stays big-endian, as SetWinColor reads it.
        uint8_t *c = (uint8_t *)*h + kDctbColourOffset;
        bool white = true;
        for (int i = 0; i < 3; i++)
            white = white && (uint16_t)ReadI16(c + 2 * i) >= kWhiteEnough;
        // Only a background with all three components at 65000 or above turns grey: FFFF FFFF FFFF
        // becomes C000 C000 C000, while FFFF FFFF 8000 is left alone.
        if (white)
            for (int i = 0; i < 3; i++) {
                c[2 * i] = (uint8_t)(kDialogGrey >> 8);
                c[2 * i + 1] = (uint8_t)(kDialogGrey & 0xFF);
            }
        SetWinColor(w, h);
    }
    ReleaseResource(h);
}

// The records TeloOuvreDialogueAcc made and that are still open.
const int kMaxOpenAcc = 64;
// Lets a pointer be recognised by its address before anything is read through it.
TeloDialogueAcc *gOpenAcc[kMaxOpenAcc];

bool IsOpenAcc(const void *p)
{
    // The addresses are compared first, so the signature is read only from a record on the list,
    // never from a freed block or some other window.
    for (TeloDialogueAcc *r : gOpenAcc)
        if (p && r == p)
            return r->signature == kTeloDialogueAccSignature;
    return false;
}

void RememberAcc(TeloDialogueAcc *r, bool add)
{
    // The slot is a reference into the array: adding fills the first empty one, removing clears
    // the one that holds r.
    for (TeloDialogueAcc *&slot : gOpenAcc)
        if (add ? slot == nullptr : slot == r) {
            slot = add ? r : nullptr;
            return;
        }
}

} // namespace

namespace dialogs {

// The count is not stored anywhere: it is the size of the list handle divided by the size of an
// entry.
int16_t ItemCount(DialogRecord *d)
{
    if (!d || !d->items || !*d->items)
        return 0;
    return (int16_t)(GetTailleHandle(d->items) / (Size)sizeof(DialogItem));
}

// Numbers run from 1; others give null. The pointer goes into the list's block, so it must not be
// kept across an append.
DialogItem *Entry(DialogRecord *d, int16_t item)
{
    if (item < 1 || item > ItemCount(d))
        return nullptr;
    return (DialogItem *)*d->items + (item - 1);
}

ControlHandle ItemControl(DialogRecord *d, int16_t item)
{
    DialogItem *e = Entry(d, item);
    return e ? (ControlHandle)e->itemHandle : nullptr;
}

// A hidden item has 16384 added to its left edge, so one at 20 reads 16404, past the limit of
// 8192.
bool IsHiddenEntry(const DialogItem *e) { return e && e->rect.left >= kHiddenItemLimit; }

// An empty edit text is active too: its handle exists with size 0.
bool EditActive(DialogRecord *d) { return d && d->textH && (*d->textH)->hText; }

void AppendItemList(DialogRecord *d, Handle ditl) { AppendItems(d, ditl); }

// Afterwards EditActive is false. The handle itself is not freed, as it belongs to the edit
// control.
void DetachText(DialogRecord *d)
{
    if (!d || !d->textH)
        return;
    ExtendedTEHandle te = d->textH;
    if ((*te)->hText) {
        PortScope port(&d->window);
        // Must come before hText is cleared, while the record still has the text it was showing.
        ExtendedTEDeactivate(te);
    }
    (*te)->selStart = (*te)->selEnd = 0;
    (*te)->hText = nullptr;
    (*te)->length = 0;
    Rect empty = {0, 0, 0, 0};
    ExtendedRectToLongRect(&empty, &(*te)->destRect);
    (*te)->viewRect = empty;
}

void RedrawIfVisible(ControlHandle c)
{
    if (c && *c && (*c)->contrlVis && (*c)->contrlOwner && (*c)->contrlOwner->visible)
        Draw1Control(c);
}

} // namespace dialogs

extern "C" {

uint8_t IsMainWindowActive = 0;

void InitDialogs(ResumeProcPtr)
{
    // Empties the four substitution texts; the resume procedure is ignored.
    ParamText(nullptr, nullptr, nullptr, nullptr);
    gErrorSound = DefaultErrorSound;
}

void ErrorSound(SoundProcPtr sound) { gErrorSound = sound; }

DialogPtr NewDialog(void *storage, const Rect *bounds, const char *title, int16_t visible, int16_t procID,
                    WindowPtr behind, int16_t closeBox, int64_t refCon, Handle items)
{
    return CreateDialog(storage, bounds, title, visible, procID, behind, closeBox, refCon, items, false);
}

DialogPtr NewCDialog(void *storage, const Rect *bounds, const char *title, int16_t visible, int16_t procID,
                     WindowPtr behind, int16_t closeBox, int64_t refCon, Handle items)
{
    return CreateDialog(storage, bounds, title, visible, procID, behind, closeBox, refCon, items, true);
}

// A null storage lets the Dialog Manager allocate the record. Returns null when the 'DLOG' is
// missing or too short, the 'DITL' is missing, or the window cannot be made.
DialogPtr GetNewDialog(int16_t dialogID, void *storage, WindowPtr behind)
{
    Rect bounds;
    int16_t procID = 0, ditlID = 0;
    uint8_t visible = 0, closeBox = 0;
    int32_t refCon = 0;
    char title[256];
    if (!LoadDLOG(dialogID, &bounds, &procID, &visible, &closeBox, &refCon, &ditlID, title))
        return nullptr;
    Handle items = GetResource(kDITL, ditlID);
    if (!items) {
        TeloErreur("ALRT: DITL inconnu");
        return nullptr;
    }
    // CreateDialog disposes the handle, so it must first stop being a resource.
    DetachResource(items);
    DialogPtr d = NewDialog(storage, &bounds, title, visible, procID, behind, closeBox, refCon, items);
    if (!d)
        return nullptr;
    ApplyDctb(d, ditlID);
    TeloWindowsDetermineIcone(d, dialogID);
    TeloWindowsCompleteSpareFlag(d, dialogID);
    // CreateDialog may already have shown the window, so the frame and then the controls are drawn
    // again with the colours and icon set since.
    if (d->windowDefProc)
        d->windowDefProc((int16_t)d->procID, d, 0, 0);
    if (d->visible)
        DrawControls(d);
    return d;
}

void CloseDialog(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    // The record edits an item's handle, which goes with the item's control.
    if (d->textH) {
        (*d->textH)->hText = nullptr;
        ExtendedTEDispose(d->textH);
        d->textH = nullptr;
    }
    // Done while the record is whole; the item list goes afterwards.
    _CloseWindow(&d->window);
    if (d->items)
        DisposeHandleMem(d->items);
    d->items = nullptr;
    telo_RestaureEtatMenu(&d->window);
}

void DisposDialog(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    // Read before closing. A record in the caller's storage is closed but never freed here.
    bool owned = d->window.ownsStorage != 0;
    CloseDialog(dialog);
    if (owned)
        DisposePtrMem((Ptr)d);
}

void DisposeDialog(DialogPtr dialog) { DisposDialog(dialog); }
void CouldDialog(int16_t) {}
void FreeDialog(int16_t) {}

int16_t TeloGetNbItemInDialog(int16_t dialogID)
{
    Handle h = GetResource(kDLOG, dialogID);
    Handle items = nullptr;
    // The 'DITL' id occupies bytes 18 and 19, the end of the fixed part.
    if (h && *h && GetTailleHandle(h) >= kDLOGFixed)
        items = GetResource(kDITL, ReadI16((const uint8_t *)*h + 18));
    if (!items || !*items || GetTailleHandle(items) < 2) {
        TeloErreur("GetNbItemInDialog:Ressource non trouvee.");
        return -1;
    }
    // Stored minus one, as in AppendItems; -1 is kept for the error above.
    return (int16_t)(ReadI16((const uint8_t *)*items) + 1);
}

void DrawDialog(DialogPtr dialog)
{
    if (!dialog)
        return;
    PortScope port(dialog);
    DrawControls(dialog);
}

void UpdtDialog(DialogPtr dialog, RgnHandle region)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    PortScope port(dialog);
    UpdtControl(dialog, region);
    // Redrawing the controls paints over the selection, so its highlight is drawn again, only in
    // the front dialog and only when the selection is not empty.
    if (dialog == FrontNonFloatingWindow() && EditActive(d) && (*d->textH)->selStart != (*d->textH)->selEnd)
        EditInRecord(d, [](ExtendedTEHandle te) { ExtendedRetraceAireSelectTexte(te); });
}

Boolean IsDialogEvent(const EventRecord *event) { return EventDialog(event) != nullptr; }

// False with the outputs untouched when the event is not a dialog's. Otherwise outDialog is set,
// and outItem is -1 unless an item was hit or a key handler stored one.
Boolean DialogSelect(const EventRecord *event, DialogPtr *outDialog, int16_t *outItem)
{
    WindowPtr w = EventDialog(event);
    if (!w)
        return false;
    DialogRecord *d = Dlg(w);
    PortScope port(w);
    Point pt = event->where;
    // Converts through the current port, hence the PortScope before it.
    GlobalToLocal(&pt);
    int16_t item = -1;
    if (outDialog)
        *outDialog = w;
    Boolean hit = false;
    // Gives the text record idle time on each event, so the caret needs the null events passed
    // here too.
    if (EditActive(d))
        ExtendedTEIdle(d->textH);
    switch (event->what) {
    case mouseDown:
        hit = MouseDownInDialog(d, event, pt, &item);
        // A button let go outside itself hits nothing: no item comes back.
        if (!hit)
            item = -1;
        break;
    case updateEvt:
        // Drawing between BeginUpdate and EndUpdate is limited to the area that needs it;
        // EndUpdate must follow or the window stays in its update state.
        BeginUpdate(w);
        TeloPrepareWindowBackground(w);
        EraseRect(&w->port.portRect);
        DrawControls(w);
        EndUpdate(w);
        break;
    case activateEvt:
        if (EditActive(d)) {
            if (event->modifiers & activeFlag)
                ExtendedTEActivate(d->textH);
            else
                ExtendedTEDeactivate(d->textH);
        }
        break;
    case keyDown:
    case autoKey:
        if (d->textH)
            hit = KeyInDialog(d, event, &item);
        break;
    default:
        break;
    }
    if (outItem)
        *outItem = item;
    return hit;
}

// Answers true when the event is used up and ModalDialog should return. Return and Enter give the
// default item, Escape the cancel item, and either may be 0.
Boolean TeloModalDialogStdFilter(DialogPtr dialog, EventRecord *event, int16_t *outItem)
{
    if (!event || event->what != keyDown)
        return false;
    DialogRecord *d = Dlg(dialog);
    uint8_t code = (uint8_t)(event->message >> 8);
    uint8_t ch = (uint8_t)event->message;
    int16_t ignored = 0;
    if (!outItem)
        outItem = &ignored;
    if (code == kReturnKeyCode || code == kEnterKeyCode) {
        *outItem = d ? d->defaultItem : 0;
        return true;
    }
    if (ch == kEscapeChar) {
        *outItem = d ? d->cancelItem : 0;
        return true;
    }
    if (event->modifiers & cmdKey) {
        char letter = (char)(ch > 96 ? ch - 32 : ch);
        if (d && EditActive(d)) {
            *outItem = d->focusItem;
            switch (letter) {
            case 'V': DlgPaste(dialog); return true;
            case 'X': DlgCut(dialog); return true;
            case 'C': DlgCopy(dialog); return true;
            default: return false;
            }
        }
        return letter == 'C' || letter == 'V' || letter == 'X';
    }
    return false;
}

// Runs until a filter, a command edit or DialogSelect reports a hit. It does not close the dialog,
// so callers usually call it again after each item. When the front window is missing or not a
// dialog, it returns at once with -1.
void ModalDialog(ModalFilterProcPtr filter, int16_t *outItem)
{
    int16_t ignored = 0;
    if (!outItem)
        outItem = &ignored;
    IsMainWindowActive = 1;
    *outItem = -1;
    WindowPtr w = FrontNonFloatingWindow();
    if (!w) {
        TeloErreur("Modal Dialog : pas de fenetre");
        return;
    }
    if (!IsDialogWindow(w)) {
        TeloErreur("Modal Dialog :ce n'est pas un dialog");
        return;
    }
    DialogRecord *d = Dlg(w);
    PortScope port(w);
    ModalFilterProcPtr chosen = filter ? filter : TeloModalDialogStdFilter;
    HiliteMenu(0);
    // The saved menu state is put back by CloseDialog, not at the end of this loop.
    telo_PreserveEtatMenu(w);
    int16_t edit = 0;
    // Enables the Edit menu itself (item 0) and items 3 to 5, the cut, copy and paste chosen
    // further down.
    if (EditActive(d) && telo_TrouveMenuEdit(&edit)) {
        MenuHandle m = GetMHandle(edit);
        EnableItem(m, 0);
        for (int16_t i = 3; i <= 5; i++)
            EnableItem(m, i);
    }
    _DrawMenuBar();
    for (;;) {
        SystemTask();
        if (EditActive(d))
            ExtendedTEIdle(d->textH);
        // Only a filter given by the caller gets these made-up null events; its answer is ignored,
        // though it may write outItem.
        if (d->idleFilter && filter) {
            EventRecord idle;
            telo_genere_evt(nullEvent, 0, &idle);
            filter(w, &idle, outItem);
        }
        EventRecord event;
        if (!WaitNextEvent(0xFBFF, &event, 4, nullptr))
            continue;
        if (chosen(FrontNonFloatingWindow(), &event, outItem))
            break;
        // Reached when the filter declined the key, so command edits also work with a caller's
        // filter that ignores them.
        if (EditActive(d) && CommandEdit(d, &event))
            break;
        WindowPtr target = EventDialog(&event);
        if (target) {
            DialogPtr hitDialog = nullptr;
            if (DialogSelect(&event, &hitDialog, outItem))
                break;
            // The dialog has had its event, so it must not reach the menu bar and error sound
            // handling below.
            continue;
        }
        if (event.what != mouseDown)
            continue;
        WindowPtr under = nullptr;
        if (_FindWindow(event.where, &under) == inMenuBar) {
            // The high word is the menu and the low word the item: 0x00810004 is item 4 of menu
            // 129. A high word of 0 means nothing was chosen.
            int32_t choice = MenuSelect(event.where);
            int16_t item = (int16_t)(choice & 0xFFFF);
            if ((choice >> 16) != 0 && EditActive(d)) {
                if (item == 3)
                    DlgCut(w);
                else if (item == 4)
                    DlgCopy(w);
                else if (item == 5)
                    DlgPaste(w);
            }
            HiliteMenu(0);
        } else if (gErrorSound) {
            gErrorSound(1);
        }
    }
}

void DlgCut(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (!EditActive(d))
        return;
    // The scrap is emptied first, so it holds only what this edit puts there.
    ZeroScrap();
    EditInRecord(d, [](ExtendedTEHandle te) { ExtendedTECut(te); });
}

void DlgCopy(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (!EditActive(d))
        return;
    ZeroScrap();
    EditInRecord(d, [](ExtendedTEHandle te) { ExtendedTECopy(te); });
}

void DlgPaste(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (EditActive(d))
        EditInRecord(d, [](ExtendedTEHandle te) { ExtendedTEPaste(te); });
}

void DlgDelete(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (EditActive(d))
        EditInRecord(d, [](ExtendedTEHandle te) { ExtendedTEDelete(te); });
}

void DlgSelectAll(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (EditActive(d))
        EditInRecord(d, [](ExtendedTEHandle te) { ExtendedTESetSelect(0, (*te)->length, te); });
}

void TeloSetDialogFont(DialogPtr dialog, int16_t font, int16_t size, int16_t face)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    d->editFont = font;
    d->editSize = size;
    d->editFace = face;
    PortScope port(dialog);
    TextFont(font);
    TextSize(size);
    TextFace(face);
    if (d->textH) {
        // Measured after the font is set in the port, because GetFontInfo describes the port's
        // current font.
        TeloFontInfo info = {0, 0, 0, 0};
        GetFontInfo(&info);
        (*d->textH)->lineHeight = (int32_t)(info.ascent + info.descent + info.leading + 0.5f);
        (*d->textH)->fontAscent = info.ascent;
        (*d->textH)->defaultStyle.font = font;
        (*d->textH)->defaultStyle.size = size;
        (*d->textH)->defaultStyle.face = (uint8_t)face;
    }
}

void TeloSetAllControlFocus(DialogPtr dialog, uint8_t flag)
{
    if (dialog)
        Dlg(dialog)->allControlsFocus = flag;
}

// Recomputes both adornment bits of each item from focusItem and defaultItem, and redraws only the
// controls whose bits changed.
void TeloUpdateDialogAdornment(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    ControlHandle f = ItemControl(d, d->focusItem);
    // A push button that takes the focus becomes the default button.
    if (f && IsPushButtonProc(ProcOf(f)) && !((*f)->adornment & kControlAdornFocus)) {
        d->defaultItem = d->focusItem;
        d->defaultTime = TickCount() - 3;
    }
    // Looked up after the step above, which may have changed the default item.
    ControlHandle def = ItemControl(d, d->defaultItem);
    int16_t n = ItemCount(d);
    for (int16_t i = 1; i <= n; i++) {
        ControlHandle c = ItemControl(d, i);
        if (!c || !*c)
            continue;
        uint16_t before = (*c)->adornment;
        uint16_t after = before & (uint16_t)~(kControlAdornFocus | kControlAdornDefault);
        if (c == f)
            after |= kControlAdornFocus;
        if (c == def)
            after |= kControlAdornDefault;
        if (after != before) {
            (*c)->adornment = after;
            RedrawIfVisible(c);
        }
    }
}

// Returns 1 when the text record changed hands and 0 when it stayed as it was. An item that is not
// an edit text has no handle, so asking for it just detaches the current text.
int16_t TeloFixeDefaultEditText(DialogPtr dialog, int16_t item)
{
    DialogRecord *d = Dlg(dialog);
    if (!d || !d->textH)
        return 0;
    ControlHandle c = ItemControl(d, item);
    Handle h = c && IsEditProc(ProcOf(c)) ? TeloGetEditHText(c) : nullptr;
    ExtendedTEHandle te = d->textH;
    // The same handle means the item is already being edited; its selection is left alone.
    if (h == (*te)->hText)
        return 0;
    DetachText(d);
    if (!h)
        return 1;
    PortScope port(dialog);
    Rect bounds = (*c)->contrlRect;
    (*te)->hText = h;
    (*te)->length = (int32_t)GetTailleHandle(h);
    ExtendedRectToLongRect(&bounds, &(*te)->destRect);
    (*te)->viewRect = bounds;
    // A field lower than two lines counts as one line: with a line height of 16, a field 22 high
    // passes the test, and its destination grows by 33 so that the text can scroll sideways.
    if (bounds.bottom - bounds.top < 2 * (*te)->lineHeight)
        (*te)->destRect.right += kOneLineExtra;
    ExtendedTEAutoView(1, te);
    // The lines are computed only once the text, its length and both rectangles are set.
    ExtendedTECalText(te);
    ExtendedTESetSelect(0, 32000, te);
    ExtendedTEActivate(te);
    return 1;
}

void TeloNextFocusControl(DialogPtr dialog) { StepFocus(dialog, 1); }

void TeloPrevFocusControl(DialogPtr dialog) { StepFocus(dialog, -1); }

void localise_editItem(DialogPtr dialog)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    // Looks for an ordinary edit text first; only without one does the wider search of StepFocus
    // run.
    if (MoveFocus(d, 1, [](uint16_t p) { return p == kControlEditTextProc; }))
        return;
    DetachText(d);
    TeloNextFocusControl(dialog);
}

// The handle stays the control's own; the caller edits it in place but must not dispose it. Null
// when the control is not an edit text or memory runs out.
Handle TeloGetEditHText(ControlHandle control)
{
    if (!control || !*control || !IsEditProc((*control)->procID))
        return nullptr;
    Handle h = nullptr;
    Size got = 0;
    // No handle stored yet: an empty one is made and kept under its tag, so later calls return the
    // same one.
    if (GetControlData(control, 0, kControlEditHandleTag, sizeof h, &h, &got) != noErr || got != sizeof h || !h) {
        h = NewHandleMem(0, kEditTextTag);
        if (!h)
            return nullptr;
        if (SetControlData(control, 0, kControlEditHandleTag, sizeof h, &h) != noErr) {
            DisposeHandleMem(h);
            return nullptr;
        }
    }
    // A text given before the handle existed moves into it, as UTF-8.
    Collection data = (*control)->collection;
    CFStringRef s = nullptr;
    Size size = 0;
    if (GetControlData(control, 0, kControlStringTag, sizeof s, &s, &size) == noErr && s) {
        // One UTF-16 unit takes at most 3 bytes of UTF-8, and a surrogate pair 4 for its two
        // units; 10 units need at most 30 bytes plus the NUL.
        int32_t capacity = CFStringGetLength(s) * 3 + 1;
        Ptr text = NewPtrMem(capacity, kEditTextTag);
        if (text) {
            CFStringGetCString(s, text, capacity, kCFStringEncodingUTF8);
            Size n = (Size)strlen(text);
            RetailleHandle(h, n);
            // Copies only when the handle really reached the new size; the NUL is not stored.
            if (GetTailleHandle(h) == n && n)
                memcpy(*h, text, (size_t)n);
            DisposePtrMem(text);
        }
        CFRelease(s);
    }
    // The older forms are removed, or the next call would copy them over what the user has typed
    // since.
    if (data) {
        RemoveCollectionItem(data, kControlStringTag, 0);
        RemoveCollectionItem(data, kControlTextTag, 0);
    }
    return h;
}

// A dialog, its window and its record share one address, so these conversions change nothing.
WindowPtr GetDialogWindow(DialogPtr dialog) { return dialog; }
DialogPtr GetDialogFromWindow(WindowPtr window) { return window; }
GrafPtr GetDialogPort(DialogPtr dialog) { return dialog ? &dialog->port : nullptr; }
// Controls ask these of their owner, which need not be a dialog: a plain
// window has no text record, focus or items.
ExtendedTEHandle GetDialogTextEditHandle(DialogPtr dialog)
{
    return IsDialogWindow(dialog) ? Dlg(dialog)->textH : nullptr;
}
int16_t GetDialogKeyboardFocusItem(DialogPtr dialog) { return IsDialogWindow(dialog) ? Dlg(dialog)->focusItem : 0; }
int16_t CountDITL(DialogPtr dialog) { return ItemCount(Dlg(dialog)); }

DialogItem *TeloGetDialogItem(DialogPtr dialog, int16_t item) { return dialog ? Entry(Dlg(dialog), item) : nullptr; }

OSErr GetDialogItemAsControl(WindowRecord *dialog, int16_t item, ControlHandle *out)
{
    ControlHandle c = IsDialogWindow(dialog) ? ItemControl(Dlg(dialog), item) : nullptr;
    if (out)
        *out = c;
    return c ? (OSErr)noErr : (OSErr)paramErr;
}

// A linear search by handle. 0 stands for a control that is not an item, a null control or a
// window that is no dialog.
int16_t TeloGetItemNumFromControl(DialogPtr dialog, ControlHandle control)
{
    if (!IsDialogWindow(dialog))
        return 0;
    DialogRecord *d = Dlg(dialog);
    int16_t n = ItemCount(d);
    for (int16_t i = 1; control && i <= n; i++)
        if (ItemControl(d, i) == control)
            return i;
    return 0;
}

TeloDialogueAcc *TeloOuvreDialogueAcc(int16_t dialogID, TeloDialogInitProc init, TeloDialogItemProc itemHit,
                                      TeloDialogCloseProc close, TeloDialogUpdateProc update,
                                      TeloDialogFilterProc filter, void *extra1, void *extra2,
                                      TeloDialogActivateProc activate)
{
    TeloDialogueAcc *r = (TeloDialogueAcc *)NewPtrMemClear(sizeof(TeloDialogueAcc), kDialogueAccTag);
    if (!r)
        return nullptr;
    // The record itself is the dialog's storage, so its address is also the window's. -1 as the
    // window behind places it in front of the others.
    if (!GetNewDialog(dialogID, r, (WindowPtr)(intptr_t)-1)) {
        TeloErreur("TeloOuvreDialogueAcc:Ressource non trouvee.");
        DisposePtrMem((Ptr)r);
        return nullptr;
    }
    r->signature = kTeloDialogueAccSignature;
    // From here on the calls below accept the record.
    RememberAcc(r, true);
    r->dialogID = dialogID;
    r->init = init;
    r->itemHit = itemHit;
    r->close = close;
    r->update = update;
    r->filter = filter;
    r->extra1 = extra1;
    r->extra2 = extra2;
    r->activate = activate;
    // Runs while the procedures are already stored, just before the window is shown and selected.
    if (init)
        init(&r->dialog.window);
    _ShowWindow(&r->dialog.window);
    SelectWindow(&r->dialog.window);
    return r;
}

// False only for a record that is not open. A filter that answers true keeps the event from
// DialogSelect; otherwise a hit goes to itemHit, if there is one.
Boolean telo_gere_dialogue(const EventRecord *event, TeloDialogueAcc *record, intptr_t param)
{
    if (!IsOpenAcc(record)) {
        TeloErreur("telo_gere_dialogue:Ce n'est pas une fenetre dialoGUE.");
        return false;
    }
    if (record->filter && record->filter(&record->dialog.window, event, param))
        return true;
    DialogPtr d = nullptr;
    int16_t item = 0;
    if (DialogSelect(event, &d, &item) && record->itemHit)
        record->itemHit(d, item);
    return true;
}

Boolean telo_update_dialogue(TeloDialogueAcc *record, intptr_t param)
{
    if (!IsOpenAcc(record)) {
        TeloErreur("telo_update_dialogue:Ce n'est pas une fenetre dialoGUE.");
        return false;
    }
    // The update procedure may do the drawing itself and answer false; without one, or when it
    // answers true, the controls are drawn here.
    if (!record->update || record->update(&record->dialog.window, param))
        DrawDialog(&record->dialog.window);
    return true;
}

void telo_activate_dialogue(const EventRecord *event, uint8_t active)
{
    DialogPtr d = nullptr;
    int16_t item = 0;
    // Handles the activation of the text and also finds which dialog the event is for.
    DialogSelect(event, &d, &item);
    if (!d)
        return;
    // Only dialogs opened through TeloOuvreDialogueAcc carry the signature.
    TeloDialogueAcc *r = (TeloDialogueAcc *)d;
    if (!IsOpenAcc(r)) {
        TeloErreur("telo_activate_dialogue:Ce n'est pas une fenetre dialoGUE.");
        return;
    }
    if (r->activate)
        r->activate(d, active);
}

Boolean telo_ferme_dialogue(TeloDialogueAcc *record, intptr_t param)
{
    if (!IsOpenAcc(record)) {
        TeloErreur("telo_ferme_dialogue:Ce n'est pas une fenetre dialoGUE.");
        return false;
    }
    // The close procedure can refuse by answering false: the dialog then stays open and
    // registered.
    if (record->close && !record->close(&record->dialog.window, param))
        return false;
    // CloseDialog leaves the storage alone, since the window lies inside the record, which is
    // freed last. The record leaves the list first, so its address is no longer accepted.
    CloseDialog(&record->dialog.window);
    RememberAcc(record, false);
    record->signature = 0;
    DisposePtrMem((Ptr)record);
    return true;
}

} // extern "C"
