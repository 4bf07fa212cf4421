// The file selector's window and its layout. Items are made by code, in the
// order of SelectorItemKind; a kind absent from a run (the preview without a
// hook, the name field outside save mode ...) keeps item number 0. Layout
// is a pure computation (SelectorComputeLayout) applied item by item, so
// the rectangles can be checked without a screen.
#include "WinterSelectorWindow.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "Controls.h"
#include "DialogPlacement.h"
#include "DirtyRects.h"
#include "EventWait.h"
#include "HighLevelEvents.h"
#include "ExtendedTE.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorSidebarDraw.h"
#include "WinterSelectorOptions.h"
#include "WinterSelectorPreview.h"
#include "WinterSelectorViews.h"
#include "Windows.h"
#include "WinterPopup.h"
#include "WinterUTFEdit.h"
#include "WinterSysMDI.h"

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
// Creates the selector's dialog, places and draws its items, and tears it down.
// SelectorCreateWindow numbers the item kinds present in this run in this array, and the other
// functions look an item up here, with 0 for an absent kind. Layout flows from the request through
// SelectorComputeLayout to SelectorPlaceItem, and drawing goes through SelectorDrawItem, installed
// as the user items' procedure. SelectorRedraw does both for the whole window. The array, gDialog
// and the replaced redraw callback last as long as the window, and SelectorDisposeWindow resets
// them together.
int16_t gSelectorItems[kSelItemKinds];
}

namespace {

// The one selector window, null when none is open. Callbacks compare their window with it to tell
// the selector from the application's windows.
DialogPtr gDialog = nullptr;
// The application's automatic-redraw callback while the selector runs.
TeloAutoRetraceProc gSavedRetrace = nullptr;
// Tells whether the callback is replaced, since a saved null is a valid earlier value and cannot
// serve as the sign.
bool gRetraceReplaced = false;

// A window resized with invalidation: the selector's own window is laid
// out and drawn again; any other goes to the application's callback.
void RedrawResized(WindowRecord *window, const Rect *physical)
{
    if (window && window == gDialog)
        SelectorRedraw();
    else if (gSavedRetrace)
        gSavedRetrace(window, physical);
}

// Files dropped on the window: a folder is entered, a file's folder is
// entered with the file selected alone and named in the name field. Only
// the first of several dropped items counts; nothing dropped here is also
// opened as a document. A drag is accepted over the window when its first
// item exists.
int32_t DropOnWindow(WindowRecord *window, Point, int32_t index, const char *path, int32_t mode, const char *)
{
    DialogPtr dialog = (DialogPtr)window;
    // The result 1 declines the item and 0 takes it. Another window, an ended run or an empty path
    // is declined.
    if (!dialog || dialog != gDialog || !InSelData || !path || !*path)
        return 1;
    // A mode other than 0 only asks whether the item would be accepted; nothing in the selector
    // changes.
    if (mode != 0)
        return FichierExiste(path) ? 0 : 1;
    // Later items of the same drop are taken but ignored, which keeps them from being handled
    // elsewhere.
    if (index != 0)
        return 0;
    CloseHoverHelp(nullptr);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    if (GoToPathAndSelect(path))
        SelectorFillNameField(dialog);
    // The buttons follow the new selection now, not at the next event.
    SelectorUpdateButtons(dialog);
    _SetPort(saved);
    return 0;
}

// The guard matters: a second call would save RedrawResized as the application's callback, and a
// resize of another window would then call itself without end.
void ReplaceRetrace()
{
    if (gRetraceReplaced)
        return;
    gSavedRetrace = TeloGetAutoRetraceVect();
    TeloSetAutoRetraceVect(RedrawResized);
    gRetraceReplaced = true;
}

// Puts the application's callback back once. Calls without a replacement do nothing, so the
// failure path and the disposal can both call it.
void RestoreRetrace()
{
    if (!gRetraceReplaced)
        return;
    TeloSetAutoRetraceVect(gSavedRetrace);
    gSavedRetrace = nullptr;
    gRetraceReplaced = false;
}

// kSlideStep is the number of pixels a side panel moves per animation call. The two minimums keep
// the list usable beside a wide preview and the window from being opened too small.
enum { kSlideStep = 64, kMinListWidth = 200, kMinWindowSide = 200 };

void SetR(Rect &r, int left, int top, int right, int bottom)
{
    r.left = (int16_t)left;
    r.top = (int16_t)top;
    r.right = (int16_t)right;
    r.bottom = (int16_t)bottom;
}

// Shared by the item creation and the layout, so the row reserved for the pop-up and the item
// itself exist under the same condition.
bool HasFilterPopup(const SelectorRequest *q) { return q->filterList && !q->folderMode; }

// Resource data is big-endian, so the high byte goes first whatever the processor.
void Put16(std::vector<uint8_t> &b, int v)
{
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

// One entry of an item list in resource form.
void AddDitlItem(std::vector<uint8_t> &b, uint8_t type, const char *text)
{
    // An entry is 4 bytes for the handle, 8 for a rectangle, a type byte, a length byte and the
    // text. The rectangle 0, 0, 10, 10 is a placeholder until the first layout. Without text an
    // entry takes 14 bytes.
    b.insert(b.end(), 4, 0);
    for (int v : {0, 0, 10, 10})
        Put16(b, v);
    b.push_back(type);
    size_t n = text ? strlen(text) : 0;
    b.push_back((uint8_t)n);
    b.insert(b.end(), text, text + n);
    // Entries must start at even offsets. The 14 fixed bytes are even, so only a text of odd
    // length needs a padding byte.
    if (n & 1)
        b.push_back(0);
}

// Measures the label in a temporary port with the system font, so it does not depend on the
// current port. Adding 0.5 rounds to the nearest pixel, 61.6 giving 62. The port and the theme
// state are put back afterwards.
int16_t NameLabelWidth()
{
    GrafPtr previous = TeloSetPortTemporaire();
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    UseThemeFont(0, 0);
    const char *label = SelectorString(88, "File name:");
    int16_t w = (int16_t)(TeloUTFTextWidth(label, 0, (int32_t)strlen(label)) + 0.5f);
    if (saved)
        SetThemeDrawingState(saved, true);
    _SetPort(previous);
    return w;
}

Rect ItemRect(DialogPtr dialog, int16_t kind)
{
    Rect r = {0, 0, 0, 0};
    if (dialog && gSelectorItems[kind])
        TeloGetDialogItemRect(dialog, gSelectorItems[kind], &r);
    return r;
}

// A pop-up button captioned with the filter in force, active when there is
// a choice to make.
void DrawFilterPopup(const SelectorRequest *q, const Rect *r)
{
    // The number of filters is not stored; it follows from the handle's size divided by the size
    // of one record.
    int32_t count = q->filterList ? (int32_t)(GetTailleHandle(q->filterList) / (Size)sizeof(SelectorFilterRecord)) : 0;
    if (count <= 0 || EmptyRect(r))
        return;
    // An index out of range shows the first filter. The button looks active only from two filters
    // on, since one leaves nothing to choose.
    int32_t index = q->filterIndex >= 0 && q->filterIndex < count ? q->filterIndex : 0;
    const char *caption = ((const SelectorFilterRecord *)*q->filterList)[index].name;
    EraseRect(r);
    RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    ThemeButtonDrawInfo info = {(uint32_t)(count >= 2 ? kThemeStateActive : kThemeStateInactive), 1, 0};
    DrawThemeButton(r, kThemePopupButton, &info, nullptr, nullptr, WinterDrawPopUpButtonContentUTF, (void *)caption);
}

// The text of an icon title ("ICON:name,text" gives "text").
void SelectorTitleText(const char *title, char *out, size_t size)
{
    if (!out || size == 0)
        return;
    out[0] = 0;
    if (!title)
        return;
    const char *text = title;
    if (strncmp(title, "ICON:", 5) == 0) {
        const char *comma = strchr(title + 5, ',');
        // An icon title without a comma has no text part, so the window gets an empty title
        // instead of the icon's name.
        text = comma ? comma + 1 : "";
    }
    snprintf(out, size, "%s", text);
}

} // namespace

extern "C" {

DialogPtr SelectorDialog(void) { return gDialog; }

// Finds the kind by a linear search. Items of 0 or less are refused first, because absent kinds
// hold 0 and would match. kSelItemKinds stands for no kind.
int16_t SelectorItemKindOf(int16_t item)
{
    if (item <= 0)
        return kSelItemKinds;
    for (int16_t k = 0; k < kSelItemKinds; k++)
        if (gSelectorItems[k] == item)
            return k;
    return kSelItemKinds;
}

// Gives null for an absent kind, a kind out of range or a null dialog, so callers need a single
// test.
ControlHandle SelectorItemControl(DialogPtr dialog, int16_t kind)
{
    if (!dialog || kind < 0 || kind >= kSelItemKinds || !gSelectorItems[kind])
        return nullptr;
    DialogItem *e = TeloGetDialogItem(dialog, gSelectorItems[kind]);
    return e ? (ControlHandle)e->itemHandle : nullptr;
}

// Makes a usable rectangle from the requested one in three steps: a default or minimum size, extra
// width for the preview when there is a hook, then a shift onto the screen. A null screen skips
// the shift.
void SelectorInitialWindowRect(const SelectorRequest *q, const Rect *screen, Rect *out)
{
    Rect r = q->windowRect;
    if (EmptyRect(&r)) {
        // An empty rectangle may still carry a position. A left other than 0 keeps the corner and
        // gets 700 by 400; left and top both 0 give 100, 100, 800, 500; with only a top, the
        // window runs from 0 to 700.
        if (r.left != 0) {
            r.right = (int16_t)(r.left + 700);
            r.bottom = (int16_t)(r.top + 400);
        } else if (r.top == 0) {
            SetR(r, 100, 100, 800, 500);
        } else {
            r.right = 700;
            r.bottom = (int16_t)(r.top + 400);
        }
    } else {
        if (r.right - r.left < kMinWindowSide)
            r.right = (int16_t)(r.left + kMinWindowSide);
        if (r.bottom - r.top < kMinWindowSide)
            r.bottom = (int16_t)(r.top + kMinWindowSide);
    }
    if (q->hookProc)
        r.right = (int16_t)(r.right + q->previewWidth);
    if (screen) {
        // Pulled onto the screen: up (or down to 30 from its top), then left.
        if (r.top > screen->top + 30 && r.bottom > screen->bottom - 14) {
            // With a screen bottom of 800, a window at 500..900 moves by 800 - 15 - 900 = -115 to
            // 385..785. One at 60..900 would land at -55, so it stops at 30 below the screen's top
            // and its lower end stays outside: the title bar matters more.
            int16_t dv = (int16_t)(screen->bottom - 15 - r.bottom);
            if (r.top + dv <= screen->top + 29)
                dv = (int16_t)(screen->top + 30 - r.top);
            _OffsetRect(&r, 0, dv);
        }
        if (r.left > screen->left + 15 && r.right > screen->right - 14) {
            int16_t dh = (int16_t)(screen->right - 15 - r.right);
            if (r.left + dh <= screen->left + 14)
                dh = (int16_t)(screen->left + 15 - r.left);
            _OffsetRect(&r, dh, 0);
        }
    }
    *out = r;
}

// Computes rectangles relative to the window's corner, without placing or drawing anything. The
// layout starts zeroed, so a kind not set here gets an empty rectangle and disappears, while a
// kind with keep set is left where it is.
void SelectorComputeLayout(const SelectorRequest *q, int16_t W, int16_t H, int16_t labelWidth, SelectorLayout *out)
{
    memset(out, 0, sizeof *out);
    Rect *it = out->item;
    int sw = q->sidebarWidth, x0, L, oR;
    bool sidebar = q->showSidebar != 0;
    if (sidebar) {
        x0 = sw + 18;
        L = sw + 12;
        oR = sw + 50;
    } else {
        x0 = 6;
        L = 12;
        oR = 38;
    }
    // The toolbar is split at S, with about a third of the width to its right for the search
    // field. With W = 700 and no sidebar, S = 700 - 694 / 3 = 469, the path bar runs from 46 to
    // 371 and the field starts at 474.
    int S = W - (W - x0) / 3;
    int B = HasFilterPopup(q) ? 52 : 26;
    int lb = H - 6 - B;
    int pw = 0, R0 = W;
    bool preview = q->hookProc && q->showPreview;
    if (preview) {
        pw = q->previewWidth;
        // A wide preview gives way so that the list and its scroll bar keep 200 pixels together.
        // With W = 700, L = 12 and a preview of 500 only 182 would remain, so pw becomes 482 and
        // they span 12..212. The stored previewWidth is not changed.
        if (W - pw - 6 - L < kMinListWidth)
            pw = W - 206 - L;
        R0 = W - pw;
    } else {
        out->keep[kSelPreview] = out->keep[kSelPreviewSplitter] = 1;
    }
    SetR(it[kSelHelp], 26, H - 26, 46, H - 6);
    // Back and forward sit above the sidebar and go with it: when it is hidden, these items keep
    // their empty rectangles.
    if (sidebar) {
        SetR(it[kSelSidebarOptions], 6, 6, 38, 26);
        SetR(it[kSelSidebar], 6, 32, sw - 10, H - 32);
        SetR(it[kSelSidebarScroll], sw - 10, 32, sw + 6, H - 32);
        SetR(it[kSelSidebarSplitter], sw + 6, (H - 24) / 2, sw + 12, (H + 24) / 2);
        SetR(it[kSelBack], 44, 8, 60, 24);
        SetR(it[kSelForward], 66, 8, 82, 24);
    }
    int fieldRight = W - 7;
    if (gSelectorItems[kSelColorSearch] || (q->dialog == nullptr && false))
        fieldRight -= 16;
    SetR(it[kSelSearchField], S + 5, 6, fieldRight, 26);
    if (gSelectorItems[kSelColorSearch])
        SetR(it[kSelColorSearch], fieldRight + 2, 6, fieldRight + 20, 26);
    SetR(it[kSelSearchButton], S - 20, 6, S, 26);
    SetR(it[kSelOptions], x0, 6, oR, 26);
    SetR(it[kSelPathBar], oR + 8, 6, S - 98, 26);
    SetR(it[kSelUp], S - 92, 8, S - 76, 24);
    SetR(it[kSelNewFolder], S - 70, 8, S - 54, 24);
    SetR(it[kSelDetail], S - 48, 8, S - 32, 24);
    if (preview) {
        SetR(it[kSelPreview], W - pw, 32, W - 6, lb);
        SetR(it[kSelPreviewSplitter], W - pw - 6, (32 + lb - 24) / 2, W - pw, (32 + lb + 24) / 2);
    }
    bool list = q->viewMode == kSelectorListView;
    // List view gives up 20 more pixels for the horizontal bar below it. With H = 400 and no
    // filter row, lb is 368: the list ends at 332, the bar at 348 and the info line at 368. In
    // icon view the list ends at 352 and the bar's rectangle stays empty.
    int listBottom = list ? lb - 36 : lb - 16;
    SetR(it[kSelFileList], L, 32, R0 - 22, listBottom);
    SetR(it[kSelListScroll], R0 - 22, 32, R0 - 6, listBottom);
    int T = listBottom;
    if (list) {
        SetR(it[kSelListHScroll], L, listBottom, R0 - 22, listBottom + 16);
        T = listBottom + 16;
    }
    SetR(it[kSelInfoLine], L, T + 6, R0 - 22, T + 20);
    int IB = T + 20;
    if (q->folderMode) {
        // Without a name field the two 90 pixel buttons are centred under the list, 6 apart. With
        // L = 12 and R0 = 700, C is 345, so Cancel is at 249..339 and the other at 345..435.
        int C = (L + R0 - 22) / 2;
        SetR(it[kSelCancel], C - 96, lb + 4, C - 6, lb + 24);
        SetR(it[kSelValidate], C, lb + 4, C + 90, lb + 24);
    } else {
        int NT = IB + 4;
        if (HasFilterPopup(q)) {
            SetR(it[kSelFilterPopup], L, IB + 6, R0 - 22, IB + 26);
            NT = IB + 30;
        }
        int fieldLeft = L;
        // The label takes its measured width plus 8, and the field starts 4 further on. In other
        // modes the field's rectangle begins at L, but there is no such item to place.
        if (q->saveMode) {
            SetR(it[kSelNameLabel], L, NT, L + labelWidth + 8, NT + 22);
            fieldLeft = L + labelWidth + 12;
        }
        SetR(it[kSelNameField], fieldLeft, NT, W - 148, NT + 22);
        SetR(it[kSelCancel], W - 142, NT + 2, W - 82, NT + 22);
        SetR(it[kSelValidate], W - 76, NT + 2, W - 16, NT + 22);
    }
}

// Moves one item and keeps its type and handle, which are read back because SetDItem writes all
// three together. Nothing is drawn here; the caller redraws.
void SelectorPlaceItem(DialogPtr dialog, int16_t item, const Rect *r)
{
    if (!dialog || item <= 0 || !r)
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect old;
    GetDItem(dialog, item, &type, &h, &old);
    ControlHandle c = nullptr;
    DialogItem *e = TeloGetDialogItem(dialog, item);
    if (e)
        c = (ControlHandle)e->itemHandle;
    bool shown = c && *c && (*c)->contrlVis;
    if (shown)
        (*c)->contrlVis = 0; // hidden while it moves, without a redraw
    SetDItem(dialog, item, type, h, r);
    if (shown)
        (*c)->contrlVis = 255;
    // The fields' text follows their items.
    if (item == gSelectorItems[kSelNameField] || item == gSelectorItems[kSelSearchField]) {
        Rect text = *r;
        // The text lies 2 pixels inside the frame. Moving the item does not move its text
        // rectangle, so it is set separately, mirrored first on a right-to-left system.
        InsetRect(&text, 2, 2);
        if (TeloIsRightToLeft())
            TeloMirrorRectInWindow(&text, dialog);
        TeloSetRectUTFEditText(dialog, item, &text);
    }
}

// Applies the computed layout to the items that exist, shifted to the content's corner. The label
// is measured only in save mode, the one mode that has it. Scroll bars and sidebar counts are
// updated last, since they depend on the new sizes.
void SelectorLayoutItems(DialogPtr dialog, const Rect *content)
{
    SelectorRequest *q = InSelData;
    if (!dialog || !q || !content)
        return;
    SelectorLayout layout;
    SelectorComputeLayout(q, (int16_t)(content->right - content->left), (int16_t)(content->bottom - content->top),
                          q->saveMode ? NameLabelWidth() : 0, &layout);
    for (int16_t k = 0; k < kSelItemKinds; k++) {
        if (!gSelectorItems[k] || layout.keep[k])
            continue;
        Rect r = layout.item[k];
        _OffsetRect(&r, content->left, content->top);
        SelectorPlaceItem(dialog, gSelectorItems[k], &r);
    }
    SelectorUpdateScrollBars(dialog);
    UpdateSidebarCounts(dialog);
}

// Draws one item by its kind; it is also the procedure the Dialog Manager calls for user items. It
// must leave the port and the background colour as it found them, because it can run in the middle
// of a window update.
void SelectorDrawItem(WindowRecord *dialog, int16_t item)
{
    SelectorRequest *q = InSelData;
    if (!dialog || !q)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    // The items draw on their own backgrounds; the window keeps its own
    // for the next update.
    RGBColor windowBack;
    GetBackColor(&windowBack);
    Rect r;
    TeloGetDialogItemRect((DialogPtr)dialog, item, &r);
    SetSelectorBackColor();
    int16_t kind = SelectorItemKindOf(item);
    // A highlight of 255 is the Control Manager's mark for an inactive control. SelectorEnableItem
    // sets it, so the drawn buttons follow the state set there.
    auto active = [&](int16_t k) {
        ControlHandle c = SelectorItemControl((DialogPtr)dialog, k);
        return c && *c && (*c)->contrlHilite != 255;
    };
    switch (kind) {
    case kSelSidebar:
        DrawSidebar((DialogPtr)dialog);
        break;
    case kSelPathBar:
        DrawPathBar((DialogPtr)dialog, &r);
        break;
    case kSelOptions:
    case kSelSidebarOptions:
        DrawMenuButton(&r);
        break;
    case kSelFilterPopup:
        DrawFilterPopup(q, &r);
        break;
    case kSelUp:
        DrawUpButton(&r, active(kind));
        break;
    case kSelNewFolder:
        DrawNewFolderButton(&r, active(kind));
        break;
    case kSelDetail:
        DrawDetailButton(&r, active(kind));
        break;
    case kSelBack:
        DrawBackButton(&r, active(kind));
        break;
    case kSelForward:
        DrawForwardButton(&r, active(kind));
        break;
    case kSelFileList:
        if (q->viewMode == kSelectorListView)
            SelectorDrawListView((DialogPtr)dialog, &r);
        else
            SelectorDrawIconView((DialogPtr)dialog, &r);
        break;
    case kSelSearchButton:
    case kSelColorSearch:
        DrawSearchButton((DialogPtr)dialog, &r);
        break;
    case kSelSidebarSplitter:
    case kSelPreviewSplitter:
        DrawSplitterGrip(&r);
        break;
    case kSelPreview:
        if (q->hookProc && q->showPreview)
            DrawPreview((int16_t)(q->viewMode == kSelectorIconView ? 1 : 0), q->focusIndex, &r, true,
                        &q->previewImageRect, 1.0f, 0.0f, 0.0f);
        break;
    case kSelHelp:
        DrawHelpButton(&r);
        break;
    case kSelInfoLine:
        SelectorDrawInfoLine((DialogPtr)dialog, item);
        break;
    // Scroll bars are real controls that draw themselves; painting here would cover them.
    case kSelListScroll:
    case kSelListHScroll:
    case kSelSidebarScroll:
        break;
    // Kinds without drawing of their own, such as the two text fields, and an unknown item are
    // simply filled.
    default:
        PaintRect(&r);
        break;
    }
    PenNormal();
    RGBBackColor(&windowBack);
    _SetPort(saved);
}

// Draws an item at once instead of waiting for an update event. Item numbers of 0 or less are
// ignored, so callers can pass an absent kind's number without a test.
void SelectorDrawItemNow(DialogPtr dialog, int16_t item)
{
    if (!dialog || item <= 0)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    Rect r;
    TeloGetDialogItemRect(dialog, item, &r);
    if (item == gSelectorItems[kSelNameField] || item == gSelectorItems[kSelSearchField])
        TeloDrawUTFEditTextItem(dialog, item);
    else
        SelectorDrawItem(dialog, item);
    // The item is already drawn, so its area leaves the update region and is not drawn a second
    // time. TeloUpdateDirtyWindows then brings the pixels to the screen.
    ValidRect(&r);
    TeloUpdateDirtyWindows();
    _SetPort(saved);
}

void SelectorRedrawList(void)
{
    if (gDialog && gSelectorItems[kSelFileList])
        SelectorDrawItemNow(gDialog, gSelectorItems[kSelFileList]);
}

void SelectorRedrawInfoLine(void)
{
    if (gDialog && gSelectorItems[kSelInfoLine])
        SelectorDrawItemNow(gDialog, gSelectorItems[kSelInfoLine]);
}

// Lays out and draws the whole window. The layout comes first because the items are drawn at their
// stored rectangles; the window is then erased, which removes what they left at their former
// places.
void SelectorRedraw(void)
{
    DialogPtr dialog = gDialog;
    if (!dialog)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    Rect content = dialog->port.portRect;
    SelectorLayoutItems(dialog, &content);
    TeloPrepareWindowBackground(dialog);
    RGBColor windowBack;
    GetBackColor(&windowBack);
    EraseRect(&content);
    DrawControls(dialog);
    SelectorDrawInfoLine(dialog, gSelectorItems[kSelInfoLine]);
    RGBBackColor(&windowBack);
    ValidRect(&content);
    TeloUpdateDirtyWindows();
    _SetPort(saved);
}

// Changes the highlight only when it differs. SelectorUpdateButtons calls this for several buttons
// each time, and a needless HiliteControl would redraw them.
void SelectorEnableItem(DialogPtr dialog, int16_t item, Boolean enabled)
{
    DialogItem *e = dialog && item > 0 ? TeloGetDialogItem(dialog, item) : nullptr;
    ControlHandle c = e ? (ControlHandle)e->itemHandle : nullptr;
    if (!c || !*c)
        return;
    uint8_t want = enabled ? 0 : 255;
    if ((*c)->contrlHilite != want)
        HiliteControl(c, want);
}

void SelectorSetItemText(DialogPtr dialog, int16_t item, const char *utf8)
{
    DialogItem *e = dialog && item > 0 ? TeloGetDialogItem(dialog, item) : nullptr;
    ControlHandle c = e ? (ControlHandle)e->itemHandle : nullptr;
    if (c && *c && utf8)
        SetControlTitleUTF(c, utf8);
}

void SelectorUpdateButtons(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!dialog || !q)
        return;
    SelectorEnableItem(dialog, gSelectorItems[kSelBack], CanGoBack());
    SelectorEnableItem(dialog, gSelectorItems[kSelForward], CanGoForward());
    // Going up needs a path of at least two bytes, so it is off for an empty path and for the root
    // "/".
    SelectorEnableItem(dialog, gSelectorItems[kSelUp], strlen(q->folderPath) >= 2);
    bool validate;
    if (q->folderMode) {
        validate = true;
    } else if (q->nameRequired) {
        // Only whether the name is empty matters, so a few bytes are enough and a longer name may
        // be cut.
        char name[8];
        SelectorReadNameField(dialog, name, sizeof name);
        validate = name[0] != 0;
    } else {
        validate = SelectorEntryCount() > 0 && SelectorFirstSelected() >= 0;
    }
    SelectorEnableItem(dialog, gSelectorItems[kSelValidate], validate);
}

// Panel 0 is the preview and 1 the sidebar. The full width is kept in targetWidth; an opening
// panel starts from 0 and a closing one from its present width, and SelectorAnimatePanels does the
// moving.
void SelectorStartPanelSlide(int16_t panel, Boolean opening)
{
    SelectorRequest *q = InSelData;
    if (!q || panel < 0 || panel > 1)
        return;
    SelectorPanelSlide &s = q->panelSlide[panel];
    int16_t &width = panel == 0 ? q->previewWidth : q->sidebarWidth;
    s.active = 1;
    s.opening = opening ? 1 : 0;
    s.targetWidth = width;
    if (opening)
        width = 0;
}

void SelectorToggleSidebar(void)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    SelectorStartPanelSlide(1, !q->showSidebar);
    // The flag is set for closing too: the layout gives room only to a shown panel, so it must
    // stay shown while it slides. SelectorAnimatePanels clears it at the end.
    q->showSidebar = 1;
}

void SelectorTogglePreview(void)
{
    SelectorRequest *q = InSelData;
    if (!q || !q->hookProc)
        return;
    SelectorStartPanelSlide(0, !q->showPreview);
    q->showPreview = 1;
}

// Advances both panels by one step per call and redraws once if either moved, so it has to be
// called repeatedly. Opening to 160 goes 64, 128, 160; closing from 160 goes 96, 32 and then ends.
void SelectorAnimatePanels(void)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    bool stepped = false;
    for (int panel = 0; panel < 2; panel++) {
        SelectorPanelSlide &s = q->panelSlide[panel];
        if (!s.active)
            continue;
        int16_t &width = panel == 0 ? q->previewWidth : q->sidebarWidth;
        uint8_t &shown = panel == 0 ? q->showPreview : q->showSidebar;
        stepped = true;
        if (s.opening) {
            width = (int16_t)(width + kSlideStep);
            if (width >= s.targetWidth) {
                width = s.targetWidth;
                s.active = 0;
            }
        } else {
            width = (int16_t)(width - kSlideStep);
            if (width < 0) {
                s.active = 0;
                shown = 0;
                // The width returns to its full value once the panel is hidden, so the next
                // opening knows how far to go.
                width = s.targetWidth;
            }
        }
    }
    if (stepped)
        SelectorRedraw();
}

// Goes through the table and gives the tip of the first item under the point. Absent items are
// skipped, and items laid out with an empty rectangle contain no point. text must hold 256 bytes;
// it is emptied first, so a false result leaves it empty.
Boolean SelectorTipForPoint(DialogPtr dialog, Point point, char *text)
{
    struct Tip {
        int16_t kind, n;
        const char *english;
    };
    static const Tip kTips[] = {
        {kSelValidate, 127, "Validate your selection"},
        {kSelCancel, 128, "Cancel"},
        {kSelOptions, 129, "Manage the list display mode"},
        {kSelFilterPopup, 130, "Filters on files"},
        {kSelBack, 131, "Go back in the history"},
        {kSelForward, 141, "Go forward in the history"},
        {kSelUp, 132, "Go one level up in hierarchy"},
        {kSelNewFolder, 133, "New folder"},
        {kSelDetail, 37, "Detailed view"},
        {kSelSearchButton, 134, "Launch search"},
        {kSelColorSearch, 139, "Search by color label"},
        {kSelSearchField, 135, "String to search"},
        {kSelPathBar, 136, "Current path"},
        {kSelInfoLine, 137, "Informations about the current path"},
        {kSelSidebarOptions, 138, "Manage the sidebar display mode"},
    };
    if (!text)
        return false;
    text[0] = 0;
    if (!dialog)
        return false;
    for (const Tip &t : kTips) {
        if (!gSelectorItems[t.kind])
            continue;
        Rect r = ItemRect(dialog, t.kind);
        if (!_PtInRect(point, &r))
            continue;
        snprintf(text, 256, "%s", SelectorString(t.n, t.english));
        return true;
    }
    return false;
}

// Builds an item list in memory, makes a hidden dialog from it, replaces the placeholder items,
// then lays out and shows the window. Failure returns null with the item numbers cleared and the
// redraw callback as it was before.
DialogPtr SelectorCreateWindow(SelectorRequest *q)
{
    memset(gSelectorItems, 0, sizeof gSelectorItems);
    // Without a screen to show it on (no display) nobody could answer the
    // window: the run ends as cancelled.
    if (!q || !WinterSysGetMDIDrawArea())
        return nullptr;
    Rect screen;
    // The rectangle only serves to find the screen it would lie on; an empty request uses the same
    // default place as SelectorInitialWindowRect.
    Rect probe = q->windowRect;
    if (EmptyRect(&probe))
        SetR(probe, 100, 100, 800, 500);
    GetMaxDeviceBounds(&probe, &screen);
    Rect bounds;
    SelectorInitialWindowRect(q, EmptyRect(&screen) ? nullptr : &screen, &bounds);

    // Item kinds of this run, in creation order, and their list entries.
    std::vector<uint8_t> ditl;
    int16_t count = 0;
    char cancel[256], validate[256], label[256];
    snprintf(cancel, sizeof cancel, "%s", SelectorString(2, "Cancel"));
    snprintf(validate, sizeof validate, "%s",
             q->folderMode ? SelectorString(3, "Select") : q->saveMode ? SelectorString(4, "Save")
                                                                         : SelectorString(5, "Open"));
    snprintf(label, sizeof label, "%s", SelectorString(88, "File name:"));
    // Room for the count, which is known only after the loop. An item list begins with the number
    // of items less one, so 20 items are written as 19, the bytes 0 and 19.
    Put16(ditl, 0);
    for (int16_t k = 0; k < kSelItemKinds; k++) {
        bool exists = true;
        uint8_t type = userItem;
        const char *text = nullptr;
        switch (k) {
        case kSelColorSearch:
            exists = false; // colour labels are not offered on this platform
            break;
        case kSelSearchField:
            break;
        case kSelPreview:
        case kSelPreviewSplitter:
            exists = q->hookProc != nullptr;
            break;
        case kSelFilterPopup:
            exists = HasFilterPopup(q);
            break;
        case kSelNameField:
            exists = q->saveMode != 0;
            break;
        case kSelNameLabel:
            exists = q->saveMode != 0;
            type = statText | itemDisable;
            text = "";
            break;
        // Button titles stay empty in the item list and are set as UTF-8 once the dialog exists.
        case kSelCancel:
            type = ctrlItem + btnCtrl;
            text = "";
            break;
        case kSelValidate:
            type = ctrlItem + btnCtrl;
            text = "";
            break;
        case kSelInfoLine:
            type = userItem | itemDisable;
            break;
        default:
            break;
        }
        if (!exists)
            continue;
        AddDitlItem(ditl, type, text);
        // Numbers run from 1 without holes over the kinds that exist, in the order their entries
        // are appended. Both must happen together, or a number would point at another kind's
        // entry.
        gSelectorItems[k] = ++count;
    }
    ditl[0] = (uint8_t)((count - 1) >> 8);
    ditl[1] = (uint8_t)(count - 1);
    Handle items = NewHandle((Size)ditl.size());
    if (!items) {
        memset(gSelectorItems, 0, sizeof gSelectorItems);
        return nullptr;
    }
    memcpy(*items, ditl.data(), ditl.size());

    char title[kSelectorTitleBytes];
    SelectorTitleText(q->title, title, sizeof title);
    ReplaceRetrace();
    // Created invisible, so the user does not see the items at their placeholder places; it is
    // shown after the first layout.
    DialogPtr dialog = NewCDialog(nullptr, &bounds, title, false, 5, (WindowPtr)-1, true, 0, items);
    if (!dialog) {
        RestoreRetrace();
        memset(gSelectorItems, 0, sizeof gSelectorItems);
        return nullptr;
    }
    gDialog = dialog;
    q->dialog = dialog;
    TeloInstallDragAndDrop(dialog, DropOnWindow);
    if (q->hookProc) {
        // The application can fill in its hook setting and its preview limit here, before the
        // first layout and drawing.
        q->hookProc(kSelectorHookSetting, nullptr, nullptr, &q->hookSetting, nullptr, q->hookData);
        q->hookProc(kSelectorHookPreviewMax, nullptr, nullptr, &q->previewMaxKB, nullptr, q->hookData);
    }
    // User items draw through SelectorDrawItem (the info line too, by its
    // own drawing); scroll bars replace their placeholders.
    Rect small = {0, 0, 10, 10};
    for (int16_t k = 0; k < kSelItemKinds; k++) {
        int16_t item = gSelectorItems[k];
        if (!item)
            continue;
        if (k == kSelListScroll || k == kSelListHScroll || k == kSelSidebarScroll) {
            ControlHandle bar = NewControl(dialog, &small, "", true, 0, 0, 0, kControlScrollBarLiveProc, 0);
            if (bar) {
                SetControlAction(bar, SelectorScrollAction);
                // The scroll bar takes over the item number of its placeholder, so the layout
                // moves it like any other item. If NewControl fails, the placeholder stays.
                SetDItem(dialog, item, ctrlItem + resCtrl, (Handle)bar, &small);
            }
            continue;
        }
        int16_t type = 0;
        Handle h = nullptr;
        Rect r;
        GetDItem(dialog, item, &type, &h, &r);
        // The mask removes the disable bit, so the info line, a disabled user item, also gets the
        // drawing procedure.
        if ((type & 0x7F) == userItem)
            SetDItem(dialog, item, type, (Handle)SelectorDrawItem, &r);
    }
    // One-line UTF-8 fields: no Return or control characters in the text;
    // Return in the name field validates, in the search field it searches.
    if (gSelectorItems[kSelSearchField])
        TeloCreateUFTEditText(dialog, gSelectorItems[kSelSearchField], "", kUTFEditNoReturn | kUTFEditNoControls, 0,
                              kSelectorFieldBytes);
    if (gSelectorItems[kSelNameField])
        TeloCreateUFTEditText(dialog, gSelectorItems[kSelNameField], "", kUTFEditNoReturn | kUTFEditNoControls, 1,
                              kSelectorFieldBytes);
    TeloActivateUTFEditText(dialog, 0);
    SelectorSetItemText(dialog, gSelectorItems[kSelCancel], cancel);
    SelectorSetItemText(dialog, gSelectorItems[kSelValidate], validate);
    if (gSelectorItems[kSelNameLabel]) {
        DialogItem *e = TeloGetDialogItem(dialog, gSelectorItems[kSelNameLabel]);
        if (e && e->itemHandle)
            SetITextUTF(e->itemHandle, label);
    }
    SetDialogDefaultItem(dialog, gSelectorItems[kSelValidate]);
    SetDialogCancelItem(dialog, gSelectorItems[kSelCancel]);
    ((DialogRecord *)dialog)->idleFilter = 1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    Rect content = dialog->port.portRect;
    // Layout comes before _ShowWindow, so the window appears with its items in place; the full
    // redraw follows once it is in front.
    SelectorLayoutItems(dialog, &content);
    _ShowWindow(dialog);
    BringToFront(dialog);
    dialog->transparency = 0;
    SelectWindow(dialog);
    SelectorRedraw();
    _SetPort(saved);
    return dialog;
}

// GetMouse answers in the coordinates of the current port, so the dialog's port is set around the
// call. With a null dialog the point is relative to whatever port is current.
Point SelectorMouse(DialogPtr dialog)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (dialog)
        _SetPort((GrafPtr)dialog);
    Point mouse;
    GetMouse(&mouse);
    _SetPort(saved);
    return mouse;
}

// Gives an empty string when there is no field, as outside save mode. The size is held to 32767
// because the call below takes a 16 bit length.
void SelectorReadNameField(DialogPtr dialog, char *out, int32_t size)
{
    if (!out || size <= 0)
        return;
    out[0] = 0;
    if (!dialog || !gSelectorItems[kSelNameField])
        return;
    // Cut after a whole character to fit the buffer.
    TeloGetUTFEditText(dialog, gSelectorItems[kSelNameField], out, (int16_t)(size > 32767 ? 32767 : size));
}

// The name field shows fileName with the caret at its start.
static void ShowNameField(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    int16_t item = gSelectorItems[kSelNameField];
    if (!item || !q)
        return;
    // Setting the text precedes the selection, since 0, 0 refers to the new text. Drawing is
    // skipped while the window is still hidden.
    TeloSetUTFEditText(dialog, item, q->fileName);
    TeloSelUTFEditText(dialog, item, 0, 0);
    if (dialog->visible)
        SelectorDrawItemNow(dialog, item);
}

// Redraws the named parts at once, in this fixed order; it does not queue an update. Another
// dialog than the open one is ignored. The name field and the scroll bars are brought up to date
// before the list is drawn.
void SelectorInvalidate(DialogPtr dialog, uint32_t parts)
{
    if (!dialog || dialog != gDialog)
        return;
    if (parts & kSelectorShowNameField)
        ShowNameField(dialog);
    if (parts & kSelectorShowScrollBars)
        SelectorUpdateScrollBars(dialog);
    if (parts & kSelectorShowSidebar)
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
    if (parts & kSelectorShowPathBar)
        SelectorDrawItemNow(dialog, gSelectorItems[kSelPathBar]);
    if (parts & kSelectorShowPreview)
        SelectorDrawItemNow(dialog, gSelectorItems[kSelPreview]);
    if (parts & kSelectorShowInfoLine)
        SelectorDrawItemNow(dialog, gSelectorItems[kSelInfoLine]);
    if (parts & kSelectorShowList)
        SelectorDrawItemNow(dialog, gSelectorItems[kSelFileList]);
}

// Takes down in reverse what the creation set up: the drop handler and the edit fields go while
// the dialog still exists, then the dialog itself. The globals are cleared afterwards, so a late
// redraw call finds no window. A null dialog is accepted and still resets the item numbers and the
// callback.
void SelectorDisposeWindow(DialogPtr dialog)
{
    CloseHoverHelp(nullptr);
    if (dialog) {
        TeloInstallDragAndDrop(dialog, nullptr);
        TeloDisposeUFTEditList(dialog);
        DisposeDialog(dialog);
    }
    if (dialog == gDialog)
        gDialog = nullptr;
    if (InSelData && InSelData->dialog == dialog)
        InSelData->dialog = nullptr;
    memset(gSelectorItems, 0, sizeof gSelectorItems);
    RestoreRetrace();
}

} // extern "C"
