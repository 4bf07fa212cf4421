// The full-screen viewer. The picture is the preview pane's drawing
// without its size limit, zoomed and panned; the list, its order and its
// selection are the selector's, so that moving through the viewer moves
// the selector's focus too.
#include "WinterViewer.h"

#include "BackingScale.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "GDevices.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Shapes.h"
#include "WindowTracking.h"
#include "Accessors.h"
#include "Windows.h"
#include "WinterPopup.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorFileOps.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorPreview.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorWindow.h"
#include "WinterSysTimer.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

namespace {

// The initialiser is positional, so its values must follow the field order of ViewerState. The
// filter, the drawing and the key handlers all share this one record.
ViewerState gState = {1.0f, 0.0f, 0.0f, {0, 0, 0, 0}, 0, false, 0};
ViewerClockProc gClock = nullptr;

const uint32_t kViewerWindowClass = 103;
const int16_t kMainScreenTop = 24;
// The key code the slideshow puts into its made-up key event; ViewerFilter turns it into a step to
// the next entry.
const uint8_t kKeyDownArrow = 125;

// Slideshow times are set and compared through this one function, so a clock from ViewerSetClock
// governs both sides.
uint64_t Now(void) { return gClock ? gClock() : SystemDependantGetTickCountMs(); }

SelectorRequest *Q(void) { return InSelData; }

// True only when a hook is installed and returns nonzero; without a request or a hook the answer
// is false, so callers need no test of their own.
bool Hook(int32_t message, Rect *rect, void *argument, Point *point)
{
    SelectorRequest *q = Q();
    return q && q->hookProc && q->hookProc(message, nullptr, rect, argument, point, q->hookData);
}

// In the dialog's local coordinates; empty when there is no dialog.
Rect PictureRect(DialogPtr dialog)
{
    Rect r = {0, 0, 0, 0};
    if (dialog)
        TeloGetDialogItemRect(dialog, kViewerPictureItem, &r);
    return r;
}

// A 24 by 24 square, 4 in from the pane's top left corner. DrawViewer and ViewerFilter both take
// it from here, so the box drawn and the box clicked stay the same.
Rect CloseBox(const Rect &r)
{
    return Rect{(int16_t)(r.top + 4), (int16_t)(r.left + 4), (int16_t)(r.top + 28), (int16_t)(r.left + 28)};
}

// Draws at once instead of waiting for an update event, and puts the caller's port back
// afterwards.
void Redraw(DialogPtr dialog)
{
    if (!dialog)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(GetDialogPort(dialog));
    DrawViewer(dialog, kViewerPictureItem);
    _SetPort(saved);
}

// Goes by the text after the last dot of the focused entry's path, in either case. Without a
// request or an entry at the focus the answer is false.
bool CurrentIsPdf(void)
{
    SelectorRequest *q = Q();
    char path[kSelectorEntryPathBytes];
    if (!q || !SelectorEntryPathAt(q->focusIndex, path, true))
        return false;
    const char *dot = strrchr(path, '.');
    return dot && strcasecmp(dot + 1, "pdf") == 0;
}

void StartDelay(void)
{
    // The hook receives the address of this 64-bit value and may overwrite it; its return value is
    // ignored. With the default, a call at 10000 ms makes the next step due at 12000.
    uint64_t delay = kViewerSlideshowDelayMs;
    Hook(kViewerHookSlideshowDelay, nullptr, &delay, nullptr);
    gState.slideshowNext = Now() + delay;
}

// The platform keeps no copies of images here: nothing is saved.
bool SaveImageCopy(const char *, const char *, const Rect *) { return false; }

void Step(DialogPtr dialog, int32_t delta)
{
    SelectorRequest *q = Q();
    int32_t n = SelectorEntryCount();
    if (!q || n <= 0)
        return;
    // Wraps at both ends: with 5 entries, a step of 1 from index 4 gives 5 and then 0, and a step
    // of -1 from index 0 gives 4.
    int32_t i = q->focusIndex + delta;
    if (i < 0)
        i = n - 1;
    if (i >= n)
        i = 0;
    ViewerShowItem(dialog, i);
}

// The secondary button's rectangle, dragged in exclusive-or mode; the
// dragged rectangle in local coordinates (empty when none).
Rect DragRectangle(Point start)
{
    PenNormal();
    // In exclusive-or mode a second drawing of the same frame restores the pixels. Each pass
    // therefore frames the old rectangle to erase it before framing the new one, and the call
    // after the loop erases the last.
    PenMode(kTeloPatXor);
    Rect shown = {start.v, start.h, start.v, start.h};
    Point last = start;
    while (StillDown()) {
        Point p;
        GetMouse(&p);
        if (p.h == last.h && p.v == last.v) {
            SystemDependantSleepMs(10);
            continue;
        }
        _FrameRect(&shown);
        last = p;
        // Pt2Rect sorts the two corners, so a drag up or to the left also gives a rectangle with
        // positive width and height.
        Pt2Rect(start, p, &shown);
        _FrameRect(&shown);
    }
    _FrameRect(&shown);
    PenNormal();
    return shown;
}

// Sets the crop, pan and zoom from a rectangle dragged on the picture as last drawn. It must run
// before the next Redraw, and the caller redraws afterwards. A plain click, which has no width or
// height, changes nothing.
void ZoomToRectangle(DialogPtr dialog, const Rect &dragged)
{
    SelectorRequest *q = Q();
    int32_t dw = dragged.right - dragged.left, dh = dragged.bottom - dragged.top;
    if (!q || dw <= 0 || dh <= 0)
        return;
    const Rect &image = q->previewImageRect;
    float zoom = gState.zoom > 0 ? gState.zoom : 1.0f;
    int32_t scale = TeloGetDefaultBackingScale();
    if (scale <= 0)
        scale = 1;
    // Takes the picture's origin and the current zoom out of the dragged edges, then multiplies by
    // the backing scale. With the picture at 100, an edge at 300, zoom 2 and scale 2, the crop
    // edge is 200 / 2 * 2 = 200. This needs the old zoom, so gState.zoom is replaced last.
    gState.crop.left = (int16_t)((dragged.left - image.left) / zoom * scale);
    gState.crop.top = (int16_t)((dragged.top - image.top) / zoom * scale);
    gState.crop.right = (int16_t)((dragged.right - image.left) / zoom * scale);
    gState.crop.bottom = (int16_t)((dragged.bottom - image.top) / zoom * scale);
    Rect pane = PictureRect(dialog);
    float cx = (pane.left + pane.right) / 2.0f, cy = (pane.top + pane.bottom) / 2.0f;
    float dx = (dragged.left + dragged.right) / 2.0f, dy = (dragged.top + dragged.bottom) / 2.0f;
    // Only the widths decide the new zoom: at zoom 1, a picture 800 wide and a drag 200 wide give
    // 4. The result is held between 1 and 1000.
    float newZoom = zoom * ((float)(image.right - image.left) / (float)dw);
    if (newZoom < 1.0f)
        newZoom = 1.0f;
    if (newZoom > 1000.0f)
        newZoom = 1000.0f;
    // Pan is kept in unzoomed units. A drag centred 100 to the right of the pane's centre at zoom
    // 2 lowers panX by 50.
    gState.panX -= (dx - cx) / zoom;
    gState.panY -= (dy - cy) / zoom;
    gState.zoom = newZoom;
}

void Pan(DialogPtr dialog, Point start)
{
    // Every move is measured from the starting point and the starting pan, so rounding does not
    // add up over a long drag. Dividing by the zoom turns 100 pixels at zoom 2 into a pan of 50.
    float panX = gState.panX, panY = gState.panY;
    Point last = start;
    while (StillDown()) {
        Point p;
        GetMouse(&p);
        if (p.h == last.h && p.v == last.v) {
            SystemDependantSleepMs(10);
            continue;
        }
        last = p;
        gState.panX = panX + (p.h - start.h) / gState.zoom;
        gState.panY = panY + (p.v - start.v) / gState.zoom;
        Redraw(dialog);
    }
}

void NextPdfPage(DialogPtr dialog)
{
    SelectorRequest *q = Q();
    // Pages count from 0 and do not wrap: with 3 pages, page 2 is the last and a further call does
    // nothing.
    if (q && CurrentIsPdf() && q->previewPage + 1 < q->previewPageCount) {
        q->previewPage++;
        Redraw(dialog);
    }
}

// Keys that reach the end of the handling: the slideshow, the screens and
// Space.
void OtherKey(DialogPtr dialog, uint8_t ch)
{
    if (ch == 'S' || ch == 's') {
        SelectorPlaySound(kSelectorSoundOut);
        gState.slideshowOn = !gState.slideshowOn;
        // Switching on starts a full delay before the first step. Switching off can leave
        // slideshowNext as it is, because the filter reads it only while the flag is set.
        if (gState.slideshowOn) {
            Hook(kViewerHookItemStarts, nullptr, nullptr, nullptr);
            StartDelay();
        }
    } else if (ch >= '1' && ch <= '9') {
        // Key 1 is index 0, the main screen. The index is kept in gState so that OpenViewer can
        // use it again.
        gState.screen = (int16_t)(ch - '1');
        MoveViewerToScreen(dialog, gState.screen);
    } else if (ch == ' ') {
        Hook(kViewerHookItemStarts, nullptr, nullptr, nullptr);
        NextPdfPage(dialog);
    }
}

void CommandKey(DialogPtr dialog, uint8_t ch)
{
    SelectorRequest *q = Q();
    DialogPtr selector = q ? q->dialog : nullptr;
    int32_t n = SelectorEntryCount();
    switch (toupper(ch)) {
    case 8: {
        // The index is taken before the deletion and used again after it, which shows the entry
        // that moved into the gap. With 5 entries and the focus on 4, the count drops to 4 and the
        // viewer goes to 0.
        int32_t index = q ? q->focusIndex : 0;
        // Narrows the selector's selection to the entry on screen first; otherwise other files
        // still selected in the list would go to the trash with it.
        ViewerShowItem(dialog, index);
        SelectorTrashSelection(selector);
        n = SelectorEntryCount();
        ViewerShowItem(dialog, index >= n ? 0 : index);
        return;
    }
    case 28:
        ViewerShowItem(dialog, 0);
        return;
    case 29:
        ViewerShowItem(dialog, n - 1);
        return;
    case 30:
        SelectorGoTo(selector, 0, "..", true, true);
        ViewerShowItem(dialog, 0);
        return;
    case '+':
        gState.zoom += 0.1f;
        Redraw(dialog);
        return;
    case '-':
        gState.zoom -= 0.1f;
        // The floor keeps the zoom above zero, since Pan divides by it.
        if (gState.zoom < 0.1f)
            gState.zoom = 0.1f;
        Redraw(dialog);
        return;
    case '0':
        // Unlike ViewerResetView, this leaves the crop alone.
        gState.zoom = 1.0f;
        gState.panX = gState.panY = 0.0f;
        Redraw(dialog);
        return;
    case 'D':
        SelectorSetSortKey(kSelectorColumnDate);
        return;
    case 'E':
        ViewerSaveCopy(dialog);
        return;
    case 'F':
        if (q)
            q->sortKey = kSelectorColumnPath;
        return;
    case 'H':
        if (q)
            q->sortKey = kSelectorColumnInfo;
        return;
    case 'I':
        SelectorToggleInvertedSort();
        return;
    case 'K':
        if (q)
            q->sortKey = kSelectorColumnKind;
        return;
    case 'T':
        SelectorSetSortKey(kSelectorColumnName);
        return;
    default:
        SelectorPlaySound(kSelectorSoundForbidden);
        OtherKey(dialog, ch);
        return;
    }
}

} // namespace

extern "C" {

// Hands out the live record, not a copy, so a change made through it shows at the next drawing.
ViewerState *ViewerGetState(void) { return &gState; }

void ViewerResetView(void)
{
    gState.zoom = 1.0f;
    gState.panX = gState.panY = 0.0f;
    // An empty rectangle stands for no crop; ViewerSaveCopy tests for exactly that.
    gState.crop = Rect{0, 0, 0, 0};
}

void ViewerSetClock(ViewerClockProc clock) { gClock = clock; }

Boolean ViewerCopyName(const char *path, Boolean cropped, char *out, size_t size)
{
    if (!path || !out || size == 0)
        return false;
    out[0] = 0;
    char folder[1100], name[1100], base[1100], extension[1100];
    // No part can be longer than the whole path, so this one test covers all four buffers. out is
    // already an empty string by then.
    if (strlen(path) >= sizeof folder)
        return false;
    SepareCheminEtNom(path, folder, name);
    SepareNomEtExtension(name, base, extension);
    // The folder as the splitting gives it, with or without its separator.
    size_t n = strlen(folder);
    const char *separator = n && folder[n - 1] != '/' ? "/" : "";
    const char *word = cropped ? "cropped" : "copy";
    // Tries numbers from 1 up: if "cat [copy 1].jpg" exists, the result is "cat [copy 2].jpg".
    // After 99999 taken names it gives up with out empty.
    for (int k = 1; k < 100000; k++) {
        int written = extension[0]
                          ? snprintf(out, size, "%s%s%s [%s %d].%s", folder, separator, base, word, k, extension)
                          : snprintf(out, size, "%s%s%s [%s %d]", folder, separator, base, word, k);
        // snprintf returns the length it wanted to write, so a cut name is noticed here and
        // refused before it is looked up on disk.
        if (written < 0 || (size_t)written >= size) {
            out[0] = 0;
            return false;
        }
        if (!FichierExiste(out))
            return true;
    }
    out[0] = 0;
    return false;
}

void ViewerSaveCopy(DialogPtr)
{
    SelectorRequest *q = Q();
    char path[kSelectorEntryPathBytes], copy[kSelectorEntryPathBytes + 64];
    bool cropped = !EmptyRect(&gState.crop);
    // Each step runs only if the one before succeeded, so copy is read only once ViewerCopyName
    // has filled it. The 64 extra bytes in copy leave room for the bracketed word and number.
    bool saved = q && SelectorEntryPathAt(q->focusIndex, path, true) &&
                 ViewerCopyName(path, cropped, copy, sizeof copy) &&
                 SaveImageCopy(path, copy, cropped ? &gState.crop : nullptr);
    SelectorPlaySound(saved ? kSelectorSoundCopy : kSelectorSoundForbidden);
}

void MoveViewerToScreen(DialogPtr dialog, int16_t n)
{
    if (!dialog)
        return;
    GDHandle main = GetMainDevice();
    GDHandle device = main;
    // Walks n devices along the list and returns to the main one at its end. With two screens, 0
    // and 2 both mean the main screen, and 1 and 3 the other.
    for (int16_t i = 0; i < n && device; i++) {
        device = GetNextDevice(device);
        if (!device)
            device = main;
    }
    if (!device)
        return;
    Rect bounds = (*device)->gdRect;
    // Leaves a strip of 24 free at the top of the main screen only; a main screen 1080 high gets a
    // window 1056 high.
    if (device == main)
        bounds.top = (int16_t)(bounds.top + kMainScreenTop);
    WindowPtr w = GetDialogWindow(dialog);
    _MoveWindow(w, bounds.left, bounds.top, false);
    SizeWindow(w, (int16_t)(bounds.right - bounds.left), (int16_t)(bounds.bottom - bounds.top), true);
    Rect whole = {0, 0, (int16_t)(bounds.bottom - bounds.top), (int16_t)(bounds.right - bounds.left)};
    // The item must cover the resized window before Redraw, because DrawViewer takes its layout
    // from this item's rectangle.
    SetDItem(dialog, kViewerPictureItem, userItem, (Handle)DrawViewer, &whole);
    Redraw(dialog);
}

// Serves both as the user item's drawing procedure and as the body of Redraw. It draws into the
// current port, which the caller must have set.
void DrawViewer(DialogPtr dialog, int16_t)
{
    SelectorRequest *q = Q();
    if (!dialog || !q)
        return;
    Rect r = PictureRect(dialog);
    // The picture's rectangle passed here is the one ZoomToRectangle and the page click test
    // measure against later.
    DrawPreview(0, q->focusIndex, &r, false, &q->previewImageRect, gState.zoom, gState.panX, gState.panY);
    char text[kSelectorEntryPathBytes + 64];
    snprintf(text, sizeof text, "%d/%d", (int)(q->focusIndex + 1), (int)SelectorEntryCount());
    Rect counter = {(int16_t)(r.bottom - 40), (int16_t)(r.right - 150), (int16_t)(r.bottom - 4), (int16_t)(r.right - 4)};
    SetSelectorHeaderColor();
    WinterDrawTextInBox(text, &counter, 0, 1, -1, false, false, 1, false);
    SelectorFileEntry *e = SelectorEntryAt(q->focusIndex);
    if (e) {
        Rect name = {(int16_t)(r.bottom - 60), (int16_t)(r.left + 4), (int16_t)(r.bottom - 24), (int16_t)(r.left + 800)};
        SetSelectorHeaderColor();
        WinterDrawTextInBox(e->name, &name, 0, 1, 0, true, false, 1, false);
        char path[kSelectorEntryPathBytes];
        SelectorEntryPath(e, path, true);
        // Cuts the path after its last slash, so "/pics/cat.jpg" shows as "/pics/". A volume keeps
        // its whole path, as does an entry whose only slash is the first character.
        if (e->kind != kSelectorEntryVolume) {
            char *slash = strrchr(path, '/');
            if (slash && slash != path)
                slash[1] = 0;
        }
        Rect folder = {(int16_t)(r.bottom - 40), (int16_t)(r.left + 4), (int16_t)(r.bottom - 4), (int16_t)(r.left + 800)};
        WinterDrawTextInBox(path, &folder, 0, 1, 0, false, false, 1, false);
    }
    // Drawn last so that the picture cannot cover it.
    Rect close = CloseBox(r);
    DrawBackButton(&close, true);
}

// The common way to change entry. The hook hears of it before the focus moves, and the page
// returns to 0 before drawing so that a new document opens at its start. While the slideshow runs,
// each change restarts the delay, so an entry reached by hand also gets its full time.
void ViewerShowItem(DialogPtr dialog, int32_t index)
{
    SelectorRequest *q = Q();
    if (!q)
        return;
    Hook(kViewerHookItemChanging, nullptr, nullptr, nullptr);
    q->previewPage = 0;
    SelectorSelectOnly(q->dialog, index);
    Redraw(dialog);
    if (gState.slideshowOn) {
        StartDelay();
        Hook(kViewerHookItemStarts, nullptr, nullptr, nullptr);
    }
}

// Handles an event in stages: click, slideshow, key, then the closing hook call. Events it has
// dealt with become nullEvent so that ModalDialog does not act on them again. True is returned
// only with the cancel item, which ends the loop in OpenViewer; the early returns skip the closing
// hook call.
Boolean ViewerFilter(DialogPtr dialog, EventRecord *event, int16_t *item)
{
    SelectorRequest *q = Q();
    if (!event || !item || !q)
        return false;
    if (dialog)
        _SetPort(GetDialogPort(dialog));
    if (event->what == mouseDown) {
        Rect pane = PictureRect(dialog);
        Point local = event->where;
        if (dialog)
            GlobalToLocal(&local);
        bool mine = true;
        if (q->hookProc) {
            Rect global = pane;
            Point where = event->where;
            if (dialog) {
                // The hook works in global coordinates, so the pane is shifted by the distance its
                // top left corner moves in the conversion.
                Point corner = {global.top, global.left};
                LocalToGlobal(&corner);
                _OffsetRect(&global, (int16_t)(corner.h - global.left), (int16_t)(corner.v - global.top));
            }
            // Only a result of exactly 1 claims the click, and that blocks just the dragging
            // below; page clicks and the close box still work.
            mine = q->hookProc(kViewerHookMouseDown, nullptr, &global, nullptr, &where, q->hookData) != 1;
        }
        if (CurrentIsPdf() && PreviewPageClick(local, &q->previewImageRect)) {
            Redraw(dialog);
            event->what = nullEvent;
            return false;
        }
        Rect close = CloseBox(pane);
        if (_PtInRect(local, &close)) {
            *item = kViewerCancelItem;
            return true;
        }
        if (mine) {
            gState.slideshowOn = false;
            if (TeloGetLastPressButton() == 2) {
                Rect dragged = DragRectangle(local);
                ZoomToRectangle(dialog, dragged);
                Redraw(dialog);
            } else {
                Pan(dialog, local);
            }
        }
        event->what = nullEvent;
    }
    // A due step replaces only idle, update and activate events, so real keys and clicks are not
    // lost. The made-up key goes through the hook like a typed one. If the hook takes it, the
    // delay is not restarted and the next such event tries again.
    if (gState.slideshowOn && Now() >= gState.slideshowNext &&
        (event->what == nullEvent || event->what == updateEvt || event->what == activateEvt)) {
        event->what = keyDown;
        event->message = (uint64_t)kKeyDownArrow << 8;
        event->modifiers = 0;
    }
    if (event->what == keyDown || event->what == autoKey) {
        if (q->hookProc && q->hookProc(kViewerHookKeyDown, nullptr, nullptr, event, nullptr, q->hookData)) {
            event->what = nullEvent;
            return false;
        }
        // The low byte is the character and the next one the key code. The slideshow's message is
        // 125 << 8 = 32000, which gives character 0 and code 125.
        uint8_t ch = (uint8_t)(event->message & 0xFF), code = (uint8_t)((event->message >> 8) & 0xFF);
        if (event->modifiers & cmdKey) {
            CommandKey(dialog, ch);
        } else if (ch == 27) {
            *item = kViewerCancelItem;
            return true;
        } else if (code > 122) {
            // The crop was measured on the picture being left, so it must not carry over to the
            // next one.
            gState.crop = Rect{0, 0, 0, 0};
            // Codes 123 and 126, left and up, go back; the other codes above 122 go forward.
            Step(dialog, code == 123 || code == 126 ? -1 : 1);
        } else if (ch == 13 || ch == 10 || ch == 3) {
            gState.crop = Rect{0, 0, 0, 0};
            if (SelectorIsContainerAt(q->focusIndex)) {
                SelectorFileEntry *e = SelectorEntryAt(q->focusIndex);
                char path[kSelectorEntryPathBytes];
                // The new list is shown from its first entry only if the selector really entered
                // the container.
                if (e && SelectorEntryPath(e, path, true) && SelectorGoTo(q->dialog, 0, path, false, true))
                    ViewerShowItem(dialog, 0);
            }
        } else {
            OtherKey(dialog, ch);
        }
        event->what = nullEvent;
    }
    if (q->hookProc) {
        Point mouse;
        GetMouse(&mouse);
        if (dialog)
            LocalToGlobal(&mouse);
        q->hookProc(kViewerHookAfterEvent, nullptr, nullptr, nullptr, &mouse, q->hookData);
    }
    return false;
}

void OpenViewer(DialogPtr selector)
{
    SelectorRequest *q = Q();
    if (!q || SelectorEntryCount() <= 0)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    InitCursor();
    ViewerResetView();
    // With no focus in the selector, the viewer starts at the first entry.
    if (q->focusIndex < 0)
        q->focusIndex = 0;
    Handle items = WinterNewItemList(2);
    if (!items)
        return;
    // The order of the two additions gives the item numbers: the picture must be 1 and the cancel
    // item 2. The second has no area and is there for its number, which the filter reports on
    // closing.
    WinterAddItemToList(items, 0, 0, 10, 10, userItem, "");
    WinterAddItemToList(items, 0, 0, 0, 0, userItem | itemDisable, "");
    Rect bounds = {0, 0, 10, 10};
    DialogPtr dialog = NewCDialog(nullptr, &bounds, "", false, 20, (WindowPtr)(intptr_t)-1, false, 0, items);
    if (!dialog) {
        _SetPort(saved);
        return;
    }
    Rect r = {0, 0, 10, 10};
    SetDItem(dialog, kViewerPictureItem, userItem, (Handle)DrawViewer, &r);
    SetDialogCancelItem(dialog, kViewerCancelItem);
    ((DialogRecord *)dialog)->idleFilter = 1;
    WindowPtr w = GetDialogWindow(dialog);
    w->transparency = 0;
    _ShowWindow(w);
    SetWindowClass(w, kViewerWindowClass);
    BringToFront(w);
    SelectWindow(w);
    _SetPort(GetDialogPort(dialog));
    MoveViewerToScreen(dialog, gState.screen);
    DrawDialog(dialog);
    int16_t hit = 0;
    // Hits on other items are ignored; only the cancel item ends the loop.
    do
        ModalDialog(ViewerFilter, &hit);
    while (hit != kViewerCancelItem);
    // The slideshow stops with the viewer, so the next opening does not start stepping by itself.
    gState.slideshowOn = false;
    DisposDialog(dialog);
    _SetPort(saved);
    // Focus, folder and list may all have changed in the viewer, so these selector panes are drawn
    // again.
    SelectorInvalidate(selector, kSelectorShowPathBar | kSelectorShowList | kSelectorShowPreview);
    SelectorCheckListChanged(selector);
}

} // extern "C"
