// Reading and changing the items of a dialog: type, handle and rectangle,
// hiding and showing, the item under a point, texts in their encodings,
// the selection of an edit field, button values and the default and
// cancel items.
#include "Dialogs.h"

#include "ControlData.h"
#include "Diagnostics.h"
#include "DialogPlacement.h"
#include "DialogsPrivate.h"
#include "EncodedStrings.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "StringObjects.h"
#include "TextConversion.h"
#include "TimeManager.h"

#include <string.h>

using namespace dialogs;

namespace {

// Longest text the getters copy, the NUL coming after it.
const int32_t kTextMax = kDialogTextBufferSize - 1;

// The mask drops whatever else the caller's value carries besides the charset, and the added flag
// applies to both ends of a conversion, so line ends are not rewritten.
int32_t Keep(int32_t charset) { return (charset & kTeloCharsetMask) | kTeloLineEndKeep; }

// text (n bytes in charset from) converted into out (kDialogTextBufferSize
// bytes) in charset to, cut at a character on both sides of the
// conversion: a text grows up to three times on its way to UTF-8.
void ConvertBounded(const char *text, int32_t n, int32_t from, int32_t to, char *out)
{
    // This first cut bounds the work, the second bounds the output. 254 bytes of single-byte text
    // can become as many as 762 bytes of UTF-8, so the result has to be cut again in the target
    // charset.
    n = TeloFitAtCharacter(text, n, kTextMax, from);
    char *converted = nullptr;
    // With equal charsets converted stays null and text goes on pointing at the caller's bytes,
    // which are copied without a conversion.
    if (n > 0 && (from & kTeloCharsetMask) != (to & kTeloCharsetMask)) {
        int32_t length = 0;
        converted = (char *)ChangeTextEncoding(text, 0, n, Keep(from), Keep(to), &length);
        // Pointer and length change together: a failed conversion gives an empty string, never the
        // unconverted bytes under the wrong charset.
        text = converted ? converted : "";
        n = converted ? length : 0;
    }
    // keep is at most 254, so the NUL written at out[keep] falls at the latest on the last of the
    // 255 bytes.
    int32_t keep = TeloFitAtCharacter(text, n, kTextMax, to);
    if (keep > 0)
        memcpy(out, text, (size_t)keep);
    out[keep] = 0;
    // Freed only after the copy, because text points into this block.
    if (converted)
        DisposeEncodedStr(converted);
}

// An edit text is read from its UTF-8 handle, any other control through its text data in the
// interface charset. Both paths end in ConvertBounded. The buffer is emptied first, so a path that
// returns early leaves an empty string.
void ControlText(ControlHandle c, char *buffer, int32_t encoding)
{
    buffer[0] = 0;
    if (IsEditProc(ProcOf(c))) {
        Handle h = TeloGetEditHText(c);
        if (h && *h)
            ConvertBounded(*h, (int32_t)GetTailleHandle(h), kTeloCharsetUTF8, encoding, buffer);
        return;
    }
    char text[kDialogTextBufferSize + 1];
    Size size = 0;
    if (GetControlData(c, 0, kControlTextTag, sizeof text - 1, text, &size) != noErr)
        return;
    // ConvertBounded reads size bytes of text, so a reported size outside 0 to 255 is taken as 0
    // and gives an empty result.
    if (size < 0 || size > (Size)sizeof text - 1)
        size = 0;
    ConvertBounded(text, (int32_t)size, TeloInterfaceCharset(), encoding, buffer);
}

// The text given in charset `from`, as UTF-8; null when it cannot be made.
// The caller disposes a non-null result with DisposeEncodedStr.
char *ToUTF(const char *text, int32_t from, int32_t *length)
{
    int32_t n = (int32_t)strlen(text);
    *length = 0;
    // Text that needs no conversion is still duplicated, NUL included, so the caller can dispose
    // the result the same way on both paths.
    if ((from & kTeloCharsetMask) == kTeloCharsetUTF8 || n == 0) {
        char *copy = (char *)NewEncodedStr(n + 1, TELO_FOURCC('A', 'd', 'm', '4'));
        if (!copy)
            return nullptr;
        memcpy(copy, text, (size_t)n + 1);
        *length = n;
        return copy;
    }
    return (char *)ChangeTextEncoding(text, 0, n, Keep(from), Keep(kTeloCharsetUTF8), length);
}

// Resizes the control's own text handle in place. If the dialog's shared record is editing that
// handle, its length, selection and lines are brought back in step with the new bytes before it is
// activated again.
void SetEditText(ControlHandle c, const char *utf8, int32_t n)
{
    Handle h = TeloGetEditHText(c);
    if (!h)
        return;
    WindowPtr owner = (*c)->contrlOwner;
    DialogRecord *d = IsDialogWindow(owner) ? Dlg(owner) : nullptr;
    // te is set only when the shared record edits this very handle. For another field of the
    // dialog the handle changes and the record, busy elsewhere, must stay untouched.
    ExtendedTEHandle te = d && d->textH && (*d->textH)->hText == h ? d->textH : nullptr;
    PortScope port(owner);
    // The record lets go of its selection while its lines still match the
    // old text.
    bool active = te && (*te)->active != 0;
    if (te)
        ExtendedTEDeactivate(te);
    RetailleHandle(h, n);
    // The size is read back because the resize can fail; copying n bytes regardless would run past
    // the end of the old block.
    if (GetTailleHandle(h) == n && n)
        memcpy(*h, utf8, (size_t)n);
    // Out of memory the text stays as it was, and so does the record.
    n = (int32_t)GetTailleHandle(h);
    if (!te)
        return;
    // The old selection is kept as far as the new text reaches: 10 to 20 in a text of 12 bytes
    // becomes 10 to 12.
    int32_t start = (*te)->selStart, end = (*te)->selEnd;
    (*te)->length = n;
    (*te)->selStart = start < n ? start : n;
    (*te)->selEnd = end < n ? end : n;
    // The lines are recomputed before the selection is set, since the selection has to be placed
    // on lines of the new text.
    ExtendedTECalText(te);
    ExtendedTESetSelect((*te)->selStart, (*te)->selEnd, te);
    if (active)
        ExtendedTEActivate(te);
}

// Null text counts as empty. When a conversion or an allocation fails the control keeps its old
// text, and the caller is not told.
void SetText(Handle control, const char *text, int32_t from)
{
    ControlHandle c = (ControlHandle)control;
    if (!c || !*c)
        return;
    if (!text)
        text = "";
    int32_t n = 0;
    if (IsEditProc(ProcOf(c))) {
        char *utf8 = ToUTF(text, from, &n);
        if (utf8) {
            SetEditText(c, utf8, n);
            DisposeEncodedStr(utf8);
        }
    } else if ((from & kTeloCharsetMask) == TeloInterfaceCharset()) {
        // Text already in the interface charset is passed without a mark.
        SetControlData(c, 0, kControlTextTag, (Size)strlen(text), text);
    } else {
        // Marked UTF-8 keeps every character in the control's string; its
        // 'text' copy is made in the interface encoding.
        char *utf8 = ToUTF(text, from, &n);
        if (utf8) {
            // Three bytes for the mark come before the text: 5 bytes of UTF-8 make a block of 8,
            // the text starting at offset 3. No NUL is added, as the size is passed along.
            Ptr marked = NewPtrMem(n + 3, TELO_FOURCC('A', 'd', 'm', '4'));
            if (marked) {
                memcpy(marked, "\xEF\xBB\xBF", 3);
                memcpy(marked + 3, utf8, (size_t)n);
                SetControlData(c, 0, kControlTextTag, n + 3, marked);
                DisposePtrMem(marked);
            }
            DisposeEncodedStr(utf8);
        }
    }
    RedrawIfVisible(c);
}

// Control items are 4 to 7, so bit 2 is set in each; the disabled bit does not matter, 132 passing
// like 4. Static text (8), edit text (16), icons (32) and pictures (64) give 0.
bool IsControlItemType(uint8_t type) { return (type & 6) != 0; }

} // namespace

extern "C" {

// Each output pointer may be null. A missing dialog or item gives type 0, a null handle and an
// empty rectangle, so callers need not preset their variables.
void GetDItem(DialogPtr dialog, int16_t item, int16_t *outType, Handle *outHandle, Rect *outRect)
{
    DialogItem *e = dialog ? Entry(Dlg(dialog), item) : nullptr;
    if (!e) {
        if (outType)
            *outType = 0;
        if (outHandle)
            *outHandle = nullptr;
        if (outRect)
            *outRect = Rect{0, 0, 0, 0};
        return;
    }
    if (outType)
        *outType = e->type;
    if (outRect)
        *outRect = e->rect;
    if (outHandle) {
        // For a user item with a procedure, the procedure is handed out in place of the control,
        // matching what SetDItem expects as handle for that type.
        ControlHandle c = (ControlHandle)e->itemHandle;
        *outHandle = c && *c && (*c)->customDef && (*c)->userItemProc ? (Handle)(*c)->userItemProc : e->itemHandle;
    }
}

// Replaces type, handle and rectangle of an existing item, then moves its control to match.
// Without the item or a rectangle nothing changes.
void SetDItem(DialogPtr dialog, int16_t item, int16_t type, Handle handle, const Rect *rect)
{
    DialogRecord *d = Dlg(dialog);
    DialogItem *e = d ? Entry(d, item) : nullptr;
    if (!e || !rect)
        return;
    // The mask removes the disabled bit, so 128 is a user item just as 0 is. Its handle is a
    // procedure stored in the existing control, which must not be disposed or replaced.
    if ((type & 0x7F) == userItem) {
        ControlHandle c = (ControlHandle)e->itemHandle;
        if (c && *c) {
            (*c)->userItemProc = (ControlUserItemProcPtr)handle;
            (*c)->customDef = 1;
        }
    } else {
        // Passing the current handle back keeps the control; a different one, null included,
        // disposes the old control.
        if (e->itemHandle && e->itemHandle != handle) {
            DisposeControl((ControlHandle)e->itemHandle);
            // The entry lives inside the items handle, so its address is taken again after the
            // call.
            e = Entry(d, item);
        }
        e->itemHandle = handle;
    }
    // The hidden offset comes off before mirroring and goes back on afterwards, because only the
    // shown place can be mirrored within the window. A left of kHiddenItemOffset + 20 is mirrored
    // as 20.
    bool hidden = rect->left >= kHiddenItemLimit;
    Rect r = *rect;
    if (hidden) {
        r.left = (int16_t)(r.left - kHiddenItemOffset);
        r.right = (int16_t)(r.right - kHiddenItemOffset);
    }
    TeloMirrorRectInWindow(&r, dialog);
    Rect stored = r;
    if (hidden) {
        stored.left = (int16_t)(stored.left + kHiddenItemOffset);
        stored.right = (int16_t)(stored.right + kHiddenItemOffset);
    }
    e->type = (uint8_t)type;
    e->rect = stored;
    ControlHandle c = (ControlHandle)e->itemHandle;
    if (!c || !*c)
        return;
    // The control's bounds follow the rectangle at its shown place.
    Rect want = *rect;
    if (want.left > kHiddenItemOffset) {
        want.left = (int16_t)(want.left % kHiddenItemOffset);
        want.right = (int16_t)(want.right % kHiddenItemOffset);
    }
    // The control's bounds are mirrored back to compare them with want, which is in the caller's
    // unmirrored coordinates. A control already in place is neither moved nor resized.
    Rect b = (*c)->contrlRect;
    TeloMirrorRectInWindow(&b, dialog);
    if (want.left != b.left || want.top != b.top)
        MoveControl(c, want.left, want.top);
    int16_t w = (int16_t)(want.right - want.left), h = (int16_t)(want.bottom - want.top);
    if (w != b.right - b.left || h != b.bottom - b.top)
        SizeControl(c, w, h);
}

int16_t TeloGetDialogItemRect(DialogPtr dialog, int16_t item, Rect *outRect)
{
    DialogItem *e = dialog ? Entry(Dlg(dialog), item) : nullptr;
    if (outRect)
        *outRect = e ? e->rect : Rect{0, 0, 0, 0};
    // The result only tells whether there was a dialog: an unknown item still returns 1, with an
    // empty rectangle.
    return dialog ? 1 : 0;
}

void InvalItem(DialogPtr dialog, int16_t item)
{
    if (!dialog)
        return;
    Rect r;
    TeloGetDialogItemRect(dialog, item, &r);
    // InvalRect works on the current port, so the dialog's port has to be set around it.
    PortScope port(dialog);
    InvalRect(&r);
}

int16_t FindDItem(DialogPtr dialog, Point point)
{
    if (!dialog)
        return -1;
    const Rect &p = dialog->port.portRect;
    // Right and bottom edges lie outside: in a port from 0 to 300, 299 is in and 300 is not.
    if (point.h < p.left || point.h >= p.right || point.v < p.top || point.v >= p.bottom)
        return -1;
    ControlHandle c = nullptr;
    // This setting outlasts the call, so it is put back to 1 straight after the search, with no
    // return in between.
    TeloSetFindControlByKind(0);
    FindControl(point, dialog, &c);
    TeloSetFindControlByKind(1);
    int16_t item = c ? TeloGetItemNumFromControl(dialog, c) : 0;
    return item > 0 ? (int16_t)(item - 1) : (int16_t)-1;
}

void HideDItem(DialogPtr dialog, int16_t item)
{
    DialogRecord *d = Dlg(dialog);
    DialogItem *e = d ? Entry(d, item) : nullptr;
    // An item already hidden is left alone; adding the offset twice would keep ShowDItem from
    // bringing it back.
    if (!e || e->rect.left > kHiddenItemLimit - 1)
        return;
    PortScope port(dialog);
    HideControl((ControlHandle)e->itemHandle);
    e = Entry(d, item);
    e->rect.left = (int16_t)(e->rect.left + kHiddenItemOffset);
    e->rect.right = (int16_t)(e->rect.right + kHiddenItemOffset);
    // The shared record must let go of the hidden field before the focus moves on, or typing could
    // still reach a text nobody sees.
    if (item == d->focusItem && EditActive(d)) {
        DetachText(d);
        TeloNextFocusControl(dialog);
    }
}

void ShowDItem(DialogPtr dialog, int16_t item)
{
    DialogRecord *d = Dlg(dialog);
    DialogItem *e = d ? Entry(d, item) : nullptr;
    if (!e)
        return;
    if (e->rect.left > kHiddenItemLimit) {
        e->rect.left = (int16_t)(e->rect.left - kHiddenItemOffset);
        e->rect.right = (int16_t)(e->rect.right - kHiddenItemOffset);
    }
    PortScope port(dialog);
    ShowControl((ControlHandle)e->itemHandle);
    // If the shared record edits nothing, for instance after the last edit text was hidden, a
    // focus is looked for again now that this item is visible.
    if (d->textH && !(*d->textH)->hText)
        localise_editItem(dialog);
}

void GetITextEncoding(Handle control, char *buffer, int16_t encoding)
{
    if (!buffer)
        return;
    // The buffer must have room for kDialogTextBufferSize bytes; with a null control it comes back
    // as an empty string.
    buffer[0] = buffer[1] = 0;
    ControlHandle c = (ControlHandle)control;
    if (c && *c)
        ControlText(c, buffer, encoding);
}

void GetIText(Handle control, char *buffer) { GetITextEncoding(control, buffer, (int16_t)TeloInterfaceCharset()); }

void GetITextUTF(Handle control, char *buffer) { GetITextEncoding(control, buffer, kTeloCharsetUTF8); }

void SetIText(Handle control, const char *text) { SetText(control, text, TeloInterfaceCharset()); }

void SetITextEncoding(Handle control, const char *text, int16_t encoding) { SetText(control, text, encoding); }

void SetITextUTF(Handle control, const char *text) { SetText(control, text, kTeloCharsetUTF8); }

void SelIText(DialogPtr dialog, int16_t item, int16_t start, int16_t end)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return;
    // The record is pointed at the item's text before the focus number changes, and the adornment
    // is updated after it, so that it sees the new focus.
    TeloFixeDefaultEditText(dialog, item);
    d->focusItem = item;
    TeloUpdateDialogAdornment(dialog);
    // An item without an active edit text still takes the focus, but there is nothing to select.
    if (!EditActive(d))
        return;
    PortScope port(dialog);
    ExtendedTEActivate(d->textH);
    ExtendedTESetSelect(start, end, d->textH);
    RedrawIfVisible(ItemControl(d, item));
}

int16_t GetDialogDefaultItem(DialogPtr dialog) { return dialog ? Dlg(dialog)->defaultItem : 0; }

OSErr SetDialogDefaultItem(DialogPtr dialog, int16_t item)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return noErr;
    ControlHandle c = ItemControl(d, item);
    // Item 0, a missing item or one that is not a push button clears the default, and this too
    // returns noErr.
    if (!c || !IsPushButtonProc(ProcOf(c))) {
        // The button that was the default loses its outline too.
        d->defaultItem = 0;
        TeloUpdateDialogAdornment(dialog);
        return noErr;
    }
    d->defaultItem = item;
    d->defaultTime = TickCount() - 3;
    (*c)->adornment |= kControlAdornDefault;
    TeloUpdateDialogAdornment(dialog);
    RedrawIfVisible(c);
    return noErr;
}

int16_t GetDialogCancelItem(DialogPtr dialog) { return dialog ? Dlg(dialog)->cancelItem : 0; }

OSErr SetDialogCancelItem(DialogPtr dialog, int16_t item)
{
    // The number is stored unchecked, unlike the default item, which must be a push button.
    if (dialog)
        Dlg(dialog)->cancelItem = item;
    return noErr;
}

OSErr SetDialogTracksCursor(DialogPtr dialog, Boolean tracks)
{
    if (dialog)
        Dlg(dialog)->tracksCursor = tracks ? 1 : 0;
    return noErr;
}

int16_t TeloSetValBouton(DialogPtr dialog, int16_t item, int16_t value)
{
    DialogItem *e = dialog ? Entry(Dlg(dialog), item) : nullptr;
    if (!e || !IsControlItemType(e->type) || !e->itemHandle) {
        TeloErreur("TeloSetValBouton: l'item %d n'est pas RadioBouton (%d)", item, e ? e->type : 0);
        return 0;
    }
    // Only the low byte of value is used: 256 sets 0 and -1 sets 255.
    SetCtlValue((ControlHandle)e->itemHandle, (int16_t)(uint8_t)value);
    return 1;
}

int16_t TeloGetValBouton(DialogPtr dialog, int16_t item)
{
    DialogItem *e = dialog ? Entry(Dlg(dialog), item) : nullptr;
    if (!e || !IsControlItemType(e->type) || !e->itemHandle) {
        TeloErreur("TeloGetValBouton: l'item %d n'est pas RadioBouton (%d)", item, e ? e->type : 0);
        // Failure is -1 here because 0 is an ordinary value of a button that is off.
        return -1;
    }
    return GetCtlValue((ControlHandle)e->itemHandle);
}

} // extern "C"
