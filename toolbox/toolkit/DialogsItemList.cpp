// Adding and removing items of an open dialog. The item list is one handle
// of DialogItem entries; every change keeps the focus, default and cancel
// numbers on the items they named, and a removed focus is chosen again.
// Main thread only.
#include "Dialogs.h"

#include "DialogPlacement.h"
#include "Diagnostics.h"
#include "DialogsPrivate.h"
#include "Memory.h"
#include "Resources.h"

#include <initializer_list>
#include <string.h>

using namespace dialogs;

namespace {

const OSType kNewItemListTag = TELO_FOURCC('A', 'c', 'a', '1');
const ResType kDITL = TELO_FOURCC('D', 'I', 'T', 'L');
const int16_t kAppendAsStored = 2;
const OSErr kParamErr = -50;
const OSErr kMemFullErr = -108;

// Removes n entries from index f (from 0), n already clamped to the list.
void RemoveRange(DialogRecord *d, int16_t f, int16_t n)
{
    int16_t count = ItemCount(d);
    int16_t focus = d->focusItem;
    bool focusRemoved = focus > f && focus <= f + n;
    // The shared text record edits the focus item's handle, which goes
    // with its control.
    if (focusRemoved) {
        DetachText(d);
        d->focusItem = 0;
    }
    // Disposing a control disposes the controls embedded in it, which may
    // be other items' controls: every control embedded in a removed one is
    // first handed back to the root, so that each item's control goes with
    // its own item and no other.
    DialogItem *items = (DialogItem *)*d->items;
    for (int16_t j = 0; j < count; j++) {
        ControlHandle x = (ControlHandle)items[j].itemHandle;
        if (!x || !*x || !(*x)->contrlContainer)
            continue;
        for (int16_t i = f; i < f + n; i++)
            if ((ControlHandle)items[i].itemHandle == (*x)->contrlContainer) {
                (*x)->contrlContainer = nullptr;
                break;
            }
    }
    for (int16_t i = f; i < f + n; i++) {
        DialogItem *e = (DialogItem *)*d->items + i;
        ControlHandle c = (ControlHandle)e->itemHandle;
        e->itemHandle = nullptr;
        if (c)
            DisposeControl(c);
    }
    if (f == 0 && n >= count) {
        DisposeHandleMem(d->items);
        d->items = nullptr;
    } else {
        DialogItem *base = (DialogItem *)*d->items;
        memmove(base + f, base + f + n, (size_t)(count - f - n) * sizeof(DialogItem));
        RetailleHandle(d->items, (Size)(count - n) * (Size)sizeof(DialogItem));
    }
    if (focus > f + n)
        d->focusItem = (int16_t)(focus - n);
    else if (focusRemoved)
        localise_editItem(&d->window);
    for (int16_t *number : {&d->defaultItem, &d->cancelItem})
        if (*number > f)
            *number = *number <= f + n ? 0 : (int16_t)(*number - n);
}

} // namespace

extern "C" {

OSErr AppendDITL(DialogPtr dialog, Handle ditl, int16_t method)
{
    if (method != kAppendAsStored) {
        TeloErreur("AppendDialogItemList : methode inconnue");
        return kParamErr;
    }
    if (dialog)
        AppendItemList(Dlg(dialog), ditl);
    return 0;
}

OSErr AppendDialogItemList(DialogPtr dialog, int16_t ditlID, int16_t method)
{
    Handle h = GetResource(kDITL, ditlID);
    if (!h)
        return kParamErr;
    DetachResource(h);
    OSErr err = AppendDITL(dialog, h, method);
    DisposeHandle(h);
    return err;
}

OSErr InsertDialogItem(DialogPtr dialog, int16_t afterItem, int16_t type, Handle handle, const Rect *rect)
{
    DialogRecord *d = Dlg(dialog);
    if (!d)
        return kParamErr;
    if (!d->items || !*d->items || ItemCount(d) == 0) {
        if (d->items)
            DisposeHandleMem(d->items);
        d->items = NewHandleMem(0, kNewItemListTag);
        if (!d->items)
            return kMemFullErr;
    }
    int16_t count = ItemCount(d);
    int16_t k = afterItem >= count ? count : afterItem < 0 ? 0 : afterItem;
    DialogItem e = {handle, rect ? *rect : Rect{0, 0, 0, 0}, (uint8_t)type, 0};
    TeloMirrorRectInWindow(&e.rect, &d->window);
    if (!TeloAppendPtrToHandle(&e, d->items, sizeof e))
        return kMemFullErr;
    DialogItem *base = (DialogItem *)*d->items;
    memmove(base + k + 1, base + k, (size_t)(count - k) * sizeof(DialogItem));
    base[k] = e;

    int16_t focus = d->focusItem;
    if (focus > k)
        d->focusItem++;
    else if (d->textH && !(*d->textH)->hText)
        localise_editItem(dialog);
    for (int16_t *number : {&d->defaultItem, &d->cancelItem})
        if (*number > k)
            (*number)++;
    return 0;
}

OSErr RemoveDialogItems(DialogPtr dialog, int16_t firstItem, int16_t count, Boolean /*disposeHandles*/)
{
    DialogRecord *d = Dlg(dialog);
    if (firstItem < 1)
        return kParamErr;
    int16_t total = ItemCount(d);
    if (total == 0)
        return 0;
    int16_t f = (int16_t)(firstItem - 1);
    if (f >= total || count <= 0)
        return 0;
    int16_t n = count > total - f ? (int16_t)(total - f) : count;
    RemoveRange(d, f, n);
    return 0;
}

OSErr ShortenDITL(DialogPtr dialog, int16_t count)
{
    DialogRecord *d = Dlg(dialog);
    int16_t total = ItemCount(d);
    if (total == 0 || count <= 0)
        return 0;
    int16_t n = count < total ? count : total;
    RemoveRange(d, (int16_t)(total - n), n);
    return 0;
}

} // extern "C"
