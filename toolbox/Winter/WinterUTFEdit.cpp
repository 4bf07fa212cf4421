// One-line UTF-8 fields on dialog user items.
#include "WinterUTFEdit.h"

#include "Appearance.h"
#include "Accessors.h"
#include "CompatAccessors.h"
#include "Diagnostics.h"
#include "DialogsPrivate.h"
#include "Events.h"
#include "ColorManager.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "FontSettings.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "UnicodeInput.h"
#include "Windows.h"

#include <cstring>

namespace {

const OSType kTagList = TELO_FOURCC('A', 'W', 's', '1');
// Compared with the height of the whole item rectangle, before the 2-pixel inset: 17 high turns on
// auto view, 16 does not.
const int16_t kAutoViewHeight = 16;
const char kCharReturn = 13, kCharEnter = 3, kCharTab = 9, kCharEscape = 27;

// One list serves the fields of all dialogs, so lookups compare the dialog as well as the item
// number. Each entry owns its text record until TeloDisposeUFTEditList. The list is made with the
// first field and stays allocated, possibly empty, once the fields are gone.
Handle gList; // UTFEditTextEntry records in creation order

int32_t Count() { return gList && *gList ? (int32_t)(GetTailleHandle(gList) / (Size)sizeof(UTFEditTextEntry)) : 0; }

// Points straight into the relocatable block: the pointer holds only until the list is resized or
// memory moves. Callers therefore copy what they need out of the entry, or call At again after a
// call that may move memory. The index is not checked.
UTFEditTextEntry *At(int32_t i) { return (UTFEditTextEntry *)*gList + i; }

int32_t Find(DialogPtr dialog, int16_t item)
{
    for (int32_t i = 0; i < Count(); i++)
        if (At(i)->dialog == dialog && At(i)->item == (uint16_t)item)
            return i;
    return -1;
}

UTFEditTextEntry *Entry(DialogPtr dialog, int16_t item)
{
    int32_t i = Find(dialog, item);
    return i >= 0 ? At(i) : nullptr;
}

// Gives the focus to one field and takes it from the dialog's other fields. Only entries whose
// flag changes are touched, so activating the active field does nothing. An item with no entry
// deactivates the dialog's fields but leaves focusItem as it was.
void Activate(DialogPtr dialog, int16_t item)
{
    for (int32_t i = 0; i < Count(); i++) {
        UTFEditTextEntry *e = At(i);
        if (e->dialog != dialog)
            continue;
        uint8_t wanted = e->item == (uint16_t)item ? 1 : 0;
        if (e->active != wanted) {
            ExtendedTEHandle te = e->text;
            if (wanted) {
                ExtendedTEActivate(te);
                dialogs::Dlg(dialog)->focusItem = item;
                TeloUpdateDialogAdornment(dialog);
            } else {
                ExtendedTEDeactivate(te);
            }
            // Looked up again instead of using e, since the calls above may have moved the list.
            At(i)->active = wanted;
        }
    }
}

void InvalidateItem(DialogPtr dialog, int16_t item)
{
    Rect r;
    if (TeloGetDialogItemRect(dialog, item, &r) == noErr || r.right > r.left)
        InvalWindowRect(GetDialogWindow(dialog), &r);
}

// Scrolls the selection into view; the event was the field's.
Boolean Handled(ExtendedTEHandle te)
{
    ExtendedTESelView(te);
    return true;
}

// With Unicode input on, the byte is ignored and the queue is emptied, as one key event may bring
// several characters. Otherwise the byte is converted by the current language; a result of 0
// inserts nothing, yet the event still counts as handled.
Boolean TypeKey(DialogPtr dialog, ExtendedTEHandle te, uint8_t byte)
{
    if (IsUnicodeInput(dialog)) {
        for (UniChar c; (c = GetUnicodeCar(dialog)) != 0;)
            CarboniseExtendedTEKey(c, te);
    } else {
        UniChar c = TeloGetLangue() == kTeloLanguageJapanese ? CvtCarKeyboardShiftJisToUnicode(byte)
                                                             : CvtCarKeyboardMacRomanToUnicode(byte);
        if (c)
            CarboniseExtendedTEKey(c, te);
    }
    return Handled(te);
}

// Returns false for a command the field does not know, leaving the event to the caller. Either way
// the Unicode queue is purged, or the next TypeKey would insert the command's character as text.
Boolean CommandKey(DialogPtr dialog, ExtendedTEHandle te, uint8_t c)
{
    // Folds lower case to upper, so 'c' (99) becomes 'C' (67). Bytes above 'z' are shifted too,
    // but none of them lands on a letter handled below.
    if (c >= 'a')
        c = (uint8_t)(c - 32);
    switch (c) {
    case 'C': ExtendedTECopy(te); break;
    case 'V': CarboniseExtendedTEStylPaste(te); break;
    case 'X': CarboniseExtendedTECut(te); break;
    case 'A': {
        CarboniseExtendedTESetSelect(0, 32767, te);
        Rect view = (*te)->viewRect;
        InvalWindowRect(GetDialogWindow(dialog), &view);
        break;
    }
    // These control codes go to the field as plain keys, without the command modifier.
    case 28: case 29: case 30: case 31: case 1: case 4:
        CarboniseExtendedTEKey(c, te);
        break;
    default:
        PurgeUnicodeInput();
        return false;
    }
    PurgeUnicodeInput();
    return Handled(te);
}

} // namespace

extern "C" {

// Number of bytes to copy into a buffer of size bytes, leaving room for the final zero. A text
// shorter than size is taken whole; a longer one gets at most size - 2 bytes. With length 10 and
// size 8, n starts at 6 and drops to 5 if text[6] continues a character begun at text[5].
int32_t TeloUTFEditCopyLength(const char *text, int32_t length, int32_t size)
{
    if (!text || length <= 0 || size <= 0)
        return 0;
    int32_t n = length < size ? length : size - 2;
    if (n <= 0)
        return 0;
    // Never the first bytes of a character without its last ones.
    while (n > 0 && n < length && ((uint8_t)text[n] & 0xC0) == 0x80)
        n--;
    return n;
}

// Builds the text record, hooks the drawing procedure to the item, adds the entry, then sets the
// text and the focus. The entry must be in the list before those last two steps, because both find
// the field through it. The current port is restored on each exit.
void TeloCreateUFTEditText(DialogPtr dialog, int16_t item, const char *text, uint32_t forbidden,
                           uint8_t returnIsDefault, uint32_t maxLength)
{
    if (!dialog)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(GetDialogPort(dialog));
    Rect r = {0, 0, 0, 0};
    TeloGetDialogItemRect(dialog, item, &r);
    Rect inner = r;
    InsetRect(&inner, 2, 2);
    ExtendedTEHandle te = ExtendedTEStylNew(&inner, &inner);
    if (!te) {
        _SetPort(saved);
        return;
    }
    (*te)->maxLength = (int32_t)maxLength;
    (*te)->forbidden = forbidden;
    ExtendedSetUnicodeMode(te, true);
    int16_t type = 0;
    Handle h = nullptr;
    Rect itemRect;
    GetDItem(dialog, item, &type, &h, &itemRect);
    // A user item keeps its drawing procedure in the item's handle. For another item type the
    // error is reported and the field is still created, without that procedure.
    if ((type & 127) == userItem)
        SetDItem(dialog, item, type, (Handle)TeloDrawUTFEditTextItem, &itemRect);
    else
        TeloErreur("DefAfficheItem err Item %d", item);
    ExtendedTEActivate(te);
    DrawThemeFocusRect(&r, false);
    if (r.bottom - r.top > kAutoViewHeight)
        ExtendedTEAutoView(1, te);
    if (IsUnicodeApplication())
        EnableUnicodeInput(dialog);
    if (!gList)
        gList = NewHandleMem(0, kTagList);
    UTFEditTextEntry e = {dialog, (uint16_t)item, 1, returnIsDefault, te};
    // If the entry can't be stored, nothing would own the record, so it is disposed here. The
    // drawing procedure may already be installed; it draws nothing for an item without an entry.
    if (!gList || !TeloAppendPtrToHandle(&e, gList, (Size)sizeof e)) {
        ExtendedTEDispose(te);
        _SetPort(saved);
        return;
    }
    TeloSetUTFEditText(dialog, item, text ? text : "");
    // Made active, so that the others of the dialog lose the focus.
    Entry(dialog, item)->active = 0;
    // Activate acts only where the flag differs, so with the flag still at 1 it would skip this
    // field and never set focusItem.
    Activate(dialog, item);
    _SetPort(saved);
}

int16_t TeloActivateUTFEditText(DialogPtr dialog, int16_t item)
{
    Activate(dialog, item);
    return -1;
}

// Moves the focus to the dialog's next field in creation order, wrapping to the first. With items
// 4, 7 and 9 and 7 active, 9 is next; from 9 it is 4. With none active the first is taken. Returns
// an index in the list, not an item number, or -1 if the dialog has no field.
int32_t TeloNextUTFEditText(DialogPtr dialog)
{
    int32_t active = -1, first = -1, next = -1;
    for (int32_t i = 0; i < Count(); i++) {
        if (At(i)->dialog != dialog)
            continue;
        if (first < 0)
            first = i;
        // Tested before the active field is recorded below, so that field can't be taken as its
        // own successor.
        if (active >= 0 && next < 0)
            next = i;
        if (At(i)->active && active < 0)
            active = i;
    }
    if (first < 0)
        return -1;
    if (next < 0)
        next = first;
    Activate(dialog, (int16_t)At(next)->item);
    return next;
}

void TeloSelUTFEditText(DialogPtr dialog, int16_t item, int16_t start, int16_t end)
{
    if (UTFEditTextEntry *e = Entry(dialog, item))
        CarboniseExtendedTESetSelect(start, end, e->text);
}

void TeloSetRectUTFEditText(DialogPtr dialog, int16_t item, const Rect *r)
{
    UTFEditTextEntry *e = Entry(dialog, item);
    if (!e || !r)
        return;
    ExtendedTEHandle te = e->text;
    (*te)->viewRect = *r;
    (*te)->destRect.left = r->left;
    (*te)->destRect.top = r->top;
    (*te)->destRect.right = r->right;
    (*te)->destRect.bottom = r->bottom;
}

void TeloSetUTFEditText(DialogPtr dialog, int16_t item, const char *text)
{
    UTFEditTextEntry *e = Entry(dialog, item);
    if (!e || !text)
        return;
    ExtendedTEHandle te = e->text;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(GetDialogPort(dialog));
    // Selecting the whole text first makes the delete empty the field, so the insert replaces the
    // text instead of adding to it.
    CarboniseExtendedTESetSelect(0, (*te)->length, te);
    ExtendedTEDelete(te);
    ExtendedTEInsert(text, (int32_t)strlen(text), te);
    ExtendedTECalText(te);
    InvalidateItem(dialog, item);
    _SetPort(saved);
}

// With a null buffer, only tells whether the field holds text. Otherwise the result is false when
// nothing was copied: an empty field leaves an empty string in the buffer, while a missing field
// or a size of 0 or less leaves the buffer untouched.
Boolean TeloGetUTFEditText(DialogPtr dialog, int16_t item, char *buffer, int16_t size)
{
    UTFEditTextEntry *e = Entry(dialog, item);
    if (!e)
        return false;
    ExtendedTEHandle te = e->text;
    int32_t length = (int16_t)((*te)->length & 0xFFFF);
    if (!buffer)
        return length > 0;
    if (size <= 0)
        return false;
    const char *text = (*te)->hText && length > 0 ? *(*te)->hText : "";
    int32_t n = TeloUTFEditCopyLength(text, length, size);
    if (n > 0)
        memcpy(buffer, text, (size_t)n);
    buffer[n] = 0;
    return n > 0;
}

// The record still belongs to the list; it is gone after TeloDisposeUFTEditList.
ExtendedTEHandle TeloGetUTFEditTextRecord(DialogPtr dialog, int16_t item)
{
    UTFEditTextEntry *e = Entry(dialog, item);
    return e ? e->text : nullptr;
}

int16_t TeloGetActiveUTFEditText(DialogPtr dialog)
{
    for (int32_t i = 0; i < Count(); i++)
        if (At(i)->dialog == dialog && At(i)->active)
            return (int16_t)At(i)->item;
    return -1;
}

int16_t TeloGetUTFEditTextReturnFlag(DialogPtr dialog, int16_t item)
{
    UTFEditTextEntry *e = Entry(dialog, item);
    return e ? e->returnIsDefault : -1;
}

// Runs from the end so that closing the gap only shifts entries already visited. With 3 entries
// and i = 1, one entry moves down and the list shrinks to 2.
void TeloDisposeUFTEditList(DialogPtr dialog)
{
    for (int32_t i = Count() - 1; i >= 0; i--) {
        if (At(i)->dialog != dialog)
            continue;
        ExtendedTEDispose(At(i)->text);
        int32_t n = Count();
        memmove(At(i), At(i + 1), (size_t)(n - i - 1) * sizeof(UTFEditTextEntry));
        RetailleHandle(gList, (Size)(n - 1) * (Size)sizeof(UTFEditTextEntry));
        // Done once per field, matching the enabling done for each field at creation.
        if (IsUnicodeApplication())
            DisableUnicodeInput(dialog);
    }
}

// Paints from back to front: white ground, focus ring, frame, then text, since a later erase would
// wipe the rest. The ring follows the dialog's keyboard focus, not the entry's active flag.
void TeloDrawUTFEditTextItem(WindowRecord *window, int16_t item)
{
    DialogPtr dialog = (DialogPtr)window;
    UTFEditTextEntry *e = Entry(dialog, item);
    if (!e)
        return;
    ExtendedTEHandle te = e->text;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(GetDialogPort(dialog));
    Rect r = {0, 0, 0, 0};
    TeloGetDialogItemRect(dialog, item, &r);
    RGBColor back, white = {0xFFFF, 0xFFFF, 0xFFFF};
    GetBackColor(&back);
    RGBBackColor(&white);
    EraseRect(&r);
    RGBBackColor(&back);
    Rect view = (*te)->viewRect;
    DrawThemeFocusRect(&view, GetDialogKeyboardFocusItem(dialog) == item);
    DrawThemeEditTextFrame(&r, kThemeStateActive);
    ExtendedTEUpdate(&view, te);
    _SetPort(saved);
}

// On entry itemHit names the field, or is below 1 for the active one; it may be changed even when
// the event passes to the standard filter. With no such field, the standard filter gets the event.
Boolean TeloDoUTFEditTextEvent(DialogPtr dialog, EventRecord *event, int16_t *itemHit)
{
    if (!event || !itemHit)
        return false;
    // Kept because itemHit is about to change: a click may land in any field of the dialog when
    // the caller named none, but only in the named field otherwise.
    int16_t given = *itemHit;
    if (*itemHit < 1)
        *itemHit = TeloGetActiveUTFEditText(dialog);
    UTFEditTextEntry *e = Entry(dialog, *itemHit);
    if (!e || !CarboniseIsDialogEvent(event))
        return TeloModalDialogStdFilter(dialog, event, itemHit);
    ExtendedTEHandle te = e->text;
    // Copied now, as e may no longer be valid once the calls below have run.
    uint8_t returnIsDefault = e->returnIsDefault;
    ExtendedTEIdle(te);
    if (event->what == keyDown || event->what == autoKey) {
        uint8_t c = (uint8_t)(event->message & 0xFF);
        if (event->modifiers & cmdKey)
            return CommandKey(dialog, te, c);
        switch (c) {
        case kCharTab:
            TeloNextUTFEditText(dialog);
            PurgeUnicodeInput();
            *itemHit = TeloGetActiveUTFEditText(dialog);
            // The focus has moved, so the new field's record is fetched; te is still the one left.
            return Handled(TeloGetUTFEditTextRecord(dialog, *itemHit));
        case kCharEnter:
            if (returnIsDefault) {
                ExtendedTESelView(te);
                return TeloModalDialogStdFilter(dialog, event, itemHit);
            }
            break;
        // Reaches the standard filter only if the field both forbids returns and has
        // returnIsDefault set; Enter needs just the latter. Otherwise the key is handed to
        // TypeKey.
        case kCharReturn:
            if (((*te)->forbidden & kUTFEditNoReturn) && returnIsDefault) {
                ExtendedTESelView(te);
                return TeloModalDialogStdFilter(dialog, event, itemHit);
            }
            break;
        case kCharEscape:
            if ((*te)->forbidden & kUTFEditNoControls) {
                ExtendedTESelView(te);
                return TeloModalDialogStdFilter(dialog, event, itemHit);
            }
            break;
        default:
            break;
        }
        return TypeKey(dialog, te, c);
    }
    if (event->what == mouseDown) {
        GrafPtr saved = nullptr;
        GetPort(&saved);
        _SetPort(GetDialogPort(dialog));
        Point p = event->where;
        GlobalToLocal(&p);
        _SetPort(saved);
        Boolean took = false;
        for (int32_t i = 0; i < Count() && !took; i++) {
            UTFEditTextEntry *f = At(i);
            if (f->dialog != dialog || (given >= 1 && f->item != (uint16_t)given))
                continue;
            // Tests the text view, not the item's frame, so a click on the border between them
            // isn't the field's.
            Rect view = (*f->text)->viewRect;
            if (!_PtInRect(p, &view))
                continue;
            // Item and record are read before Activate, which may move the list under f.
            int16_t item = (int16_t)f->item;
            ExtendedTEHandle text = f->text;
            *itemHit = item;
            Activate(dialog, item);
            CarboniseExtendedTEClick(p, (event->modifiers & shiftKey) != 0, text);
            took = true;
        }
        return took ? true : TeloModalDialogStdFilter(dialog, event, itemHit);
    }
    return TeloModalDialogStdFilter(dialog, event, itemHit);
}

} // extern "C"
