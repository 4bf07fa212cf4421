// Clicks in the file selector's list.
#include "WinterSelectorMouse.h"

#include "Controls.h"
#include "DialogPlacement.h"
#include "Events.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "WinterPopup.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorFileOps.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterIcons.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebarDraw.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"
#include "WinterSelectorOptions.h"

#include <cstring>

namespace {

// Turns a click in the selector's list into a sort, a column change, a selection, a drag or the
// opening of an entry. The list view entry point takes the header and the disclosure triangles out
// first; what is left, like any icon view click, goes through one shared routine for entries. That
// routine settles drag or click before it touches the selection, then opens the entry or fills the
// name field. The state lives in the request at InSelData and in the entries' selected flags. An
// answer of 0 means the click is dealt with; 1 comes only from opening a file.
void DrawDraggedCell(int32_t index, const Rect *r) { SelectorDrawIconCell(index, r); }

// The columns' display order with the column at from moved to to, those
// between shifting by one.
void MoveColumn(SelectorRequest *q, int32_t from, int32_t to)
{
    // Dropping a column on itself changes nothing, and positions outside the table are refused
    // before memmove can reach past it.
    if (from == to || from < 0 || to < 0 || from >= kSelectorColumnCount || to >= kSelectorColumnCount)
        return;
    int32_t moved = q->columnOrder[from];
    // The ranges overlap, hence memmove. With the order A B C D, from 0 to 2: B and C slide down,
    // giving B C C D, and the saved A goes to place 2, giving B C A D.
    if (from < to)
        memmove(&q->columnOrder[from], &q->columnOrder[from + 1], (size_t)(to - from) * sizeof q->columnOrder[0]);
    else
        memmove(&q->columnOrder[to + 1], &q->columnOrder[to], (size_t)(from - to) * sizeof q->columnOrder[0]);
    q->columnOrder[to] = moved;
}

// The sort of a column header's click: the sort key's own column flashes
// and turns the order round, another becomes the key.
void SortByColumn(DialogPtr dialog, uint32_t column, const Rect *header, bool clipToList)
{
    SelectorRequest *q = InSelData;
    // Neither branch draws the list in its new order; ClickHeader does that after the call.
    if (column == q->sortKey) {
        Rect flash = *header;
        // A header scrolled partly out of view has a rectangle wider than what shows, so the flash
        // is cut to the list to keep it off the neighbouring items.
        if (clipToList) {
            Rect list;
            SelectorListRect(&list);
            SectRect(&flash, &list, &flash);
        }
        GrafPtr saved = nullptr;
        GetPort(&saved);
        _SetPort((GrafPtr)dialog);
        FlashRect(&flash, 1, 100);
        _SetPort(saved);
        SelectorToggleInvertedSort();
    } else {
        SelectorSetSortKey(column);
    }
}

// Follows the column's edge while the button is down.
void ResizeColumn(DialogPtr dialog, uint32_t column, const Rect *header)
{
    SelectorRequest *q = InSelData;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    // The column's text starts 12 pixels inside its hit rectangle.
    const int32_t left = header->left + 12;
    // In right-to-left layout the right edge stays fixed and the width grows leftwards, so the
    // measure is taken from here instead of from left.
    const int32_t right = header->right - 4;
    Point last = SelectorClickPoint(dialog);
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        // Only sideways movement counts. Starting from the press point, a press without movement
        // leaves the width as it was.
        if (now.h == last.h)
            continue;
        last = now;
        // With the header's left at 100 the text starts at 112: the mouse at 200 gives a width of
        // 88, while at 130 it gives 18, which is raised to the minimum of 32.
        int32_t w = TeloIsRightToLeft() ? right - now.h : now.h - left;
        if (w < kSelectorMinColumnWidth)
            w = kSelectorMinColumnWidth;
        // Once the width sits at the minimum, moving the mouse further in costs no redraw.
        if (w == q->columnWidth[column])
            continue;
        q->columnWidth[column] = w;
        SelectorRedrawList();
        // The horizontal bar's range comes from the sum of the column widths, so it has to follow
        // each change.
        SelectorUpdateScrollBars(dialog);
        if (gSelectorItems[kSelListHScroll])
            SelectorDrawItemNow(dialog, gSelectorItems[kSelListHScroll]);
        // GetMouse answers in the current port's coordinates, so the dialog's port is set again in
        // case the drawing above left another one.
        _SetPort((GrafPtr)dialog);
    }
    _SetPort(saved);
}

// A held press on a column's header drags it to another position.
void DragColumn(DialogPtr dialog, int16_t position, const Rect *header)
{
    SelectorRequest *q = InSelData;
    Point global = {0, 0};
    Point start = SelectorClickPoint(dialog);
    if (!WinterDragImage(dialog, position, nullptr, header, start, &global, nullptr, nullptr))
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    // The drag reports its end in global coordinates; the conversion needs the dialog's port, and
    // the hit tests below need local ones.
    Point drop = global;
    GlobalToLocal(&drop);
    _SetPort(saved);
    Rect list;
    SelectorListRect(&list);
    // Letting go outside the list cancels the move and keeps the order.
    if (!_PtInRect(drop, &list))
        return;
    int16_t target = -1;
    if (SelectorHeaderHit(dialog, drop, &target, nullptr) != 0 && target >= 0)
        MoveColumn(q, position, target);
}

// Zone 2 resizes, zone 3 sorts, and any other zone but 0 sorts on a short press and drags on a
// held one. The answer is 0 on every path, so a header click never validates the dialog.
int16_t ClickHeader(DialogPtr dialog, int16_t zone, int16_t position, const Rect *header)
{
    SelectorRequest *q = InSelData;
    // Tested before the zone, so the menu also opens over header space that belongs to no column.
    if (SelectorClickWasSecondary()) {
        SelectorHeaderMenu(dialog);
        return 0;
    }
    if (zone == 0 || position < 0 || position >= kSelectorColumnCount)
        return 0;
    // A position is a place on screen; columnOrder turns it into the column's identity, which the
    // sort key and columnWidth use. DragColumn works on positions instead.
    uint32_t column = (uint32_t)q->columnOrder[position];
    if (zone == 3) {
        SortByColumn(dialog, column, header, false);
    } else if (zone == 2) {
        ResizeColumn(dialog, column, header);
    } else {
        if (TeloWaitClickHeld())
            DragColumn(dialog, position, header);
        else
            SortByColumn(dialog, column, header, true);
        // Sorting moves the rows, so the first selected entry is brought back into view.
        int32_t first = SelectorFirstSelected();
        if (first >= 0)
            SelectorScrollToEntry(first, 0);
        SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowScrollBars);
    }
    SelectorRedrawList();
    return 0;
}

// The destination folder of a drop on the list: a folder itself, else the
// folder holding the entry.
bool FolderOfEntry(int32_t index, char *path)
{
    SelectorEntryPathAt(index, path, true);
    if (!path[0])
        return false;
    if (SelectorEntryIsFolder(index))
        return true;
    char *slash = strrchr(path, '/');
    if (!slash)
        return false;
    // Cuts after the last slash and keeps it: "/a/b/c.txt" becomes "/a/b/".
    slash[1] = 0;
    return true;
}

// A held press drags the entry; answers 0 as the click does.
int16_t DragEntry(DialogPtr dialog, SelectorDragDrawProc drawer, int32_t index)
{
    SelectorRequest *q = InSelData;
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!e)
        return 0;
    // The entry joins the selection without clearing it, so the move below, which works on the
    // selection, takes it along with the entries already selected.
    e->selected = 1;
    Rect cell;
    SelectorCellRect(dialog, index, &cell);
    Boolean onto = 1;
    int16_t zone = -1;
    int32_t target = SelectorDragTrack(dialog, index, drawer, e->depth, &cell, true, true, &onto, &zone);
    char destination[kSelectorEntryPathBytes];
    destination[0] = 0;
    // An item number of 0 stands for an item the window lacks; the test for zone > 0 keeps such an
    // item from matching.
    if (zone > 0 && zone == gSelectorItems[kSelSidebar] && target >= 0) {
        char path[kSelectorEntryPathBytes];
        // A drop between two sidebar places adds the entry to the favourites at that position; no
        // file moves.
        if (!onto) {
            SelectorEntryPathAt(index, path, true);
            AddFavoriteAt(dialog, target, path);
            return 0;
        }
        SelectorFileEntry *place = SidebarEntryAt(target);
        if (place)
            SidebarEntryPath(place, destination);
    } else if (zone > 0 && zone == gSelectorItems[kSelFileList] && target >= 0) {
        // Dropped back on itself, the entry stays where it is and no sound is played.
        if (target == index)
            return 0;
        if (!FolderOfEntry(target, destination))
            destination[0] = 0;
    }
    // An empty destination is the common sign of a drop that leads nowhere: outside both lists, or
    // on a place without a usable path.
    if (!destination[0]) {
        SelectorPlaySound(kSelectorSoundForbidden);
        return 0;
    }
    SelectorMoveSelection(dialog, destination);
    SelectorReloadFolder(dialog);
    if (!q->saveMode)
        ClearFileNameInOpenMode(dialog);
    SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
    return 0;
}

// Opens the entry: a folder is entered, a file validates.
int16_t OpenEntry(DialogPtr dialog, int32_t index, bool leadsToFolder, int16_t *itemHit)
{
    SelectorRequest *q = InSelData;
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!e)
        return 0;
    e->selected = 1;
    if (leadsToFolder) {
        // A package counts as a folder but is entered only when packages are explored. Otherwise
        // it is just left selected.
        if (e->isPackage && !q->explorePackages)
            return 0;
        char path[kSelectorEntryPathBytes];
        // The index is valid for the present listing only, so the path is copied out before the
        // selector goes elsewhere.
        SelectorEntryPathAt(index, path, true);
        // Letters typed to find an entry in the old folder must not carry over into the new one.
        q->typeSelectText[0] = 0;
        SelectorGoTo(dialog, 0, path, false, true);
        SelectorInvalidate(dialog, kSelectorShowAll);
        return 0;
    }
    *itemHit = gSelectorItems[kSelValidate];
    return 1;
}

} // namespace

extern "C" {

void SelectorHeaderMenu(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    WinterInitPopupMenu();
    AddSelectorMenuItem(115, "Go back to default display", false);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (dialog)
        _SetPort((GrafPtr)dialog);
    int16_t chosen = WinterDoAndDisposePopupMenu(0);
    _SetPort(saved);
    // The menu has a single item, so 1 is the only choice to act on.
    if (chosen == 1) {
        SelectorResetColumns(q);
        SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowScrollBars);
    }
}

int16_t SelectorClickEntry(DialogPtr dialog, SelectorDragDrawProc drawer, int32_t index, int16_t *itemHit,
                           Boolean doubleClick)
{
    SelectorRequest *q = InSelData;
    int32_t n = SelectorEntryCount();
    // Callers pass -1 for an empty list. A click on no entry clears the selection and ends here,
    // even for a secondary click.
    if (!q || index < 0 || n <= 0) {
        SelectorDeselectAll();
        SelectorRedrawList();
        return 0;
    }
    if (index >= n)
        index = n - 1;
    const bool secondary = SelectorClickWasSecondary();
    // A held press goes to the drag before the selection changes, so several selected entries can
    // be dragged by one of them. Secondary clicks skip the wait.
    if (!secondary && TeloWaitClickHeld())
        return DragEntry(dialog, drawer, index);
    // No link leads elsewhere on this platform: a folder entry leads to a
    // folder, a file to a file.
    const bool leadsToFolder = SelectorEntryIsFolder(index);
    SelectorInvalidateCell(dialog, index);
    const uint16_t modifiers = SelectorClickModifiers();
    int16_t answer = 0;
    bool open = false, handled = false;
    if (q->multipleSelection) {
        // Selects exactly the run between anchor and click: with the anchor at 2, a click on 5
        // selects 2 to 5 and clears the rest. The anchor stays, so a further Shift click on 0
        // gives 0 to 2. Without a valid anchor, Shift alone acts as a plain click.
        if ((modifiers & shiftKey) && q->anchorIndex >= 0 && q->anchorIndex < n) {
            int32_t a = q->anchorIndex < index ? q->anchorIndex : index;
            int32_t b = q->anchorIndex < index ? index : q->anchorIndex;
            for (int32_t i = 0; i < n; i++)
                SelectorEntryAt(i)->selected = i >= a && i <= b;
            q->focusIndex = index;
            SelectorRedrawList();
            open = doubleClick;
            handled = true;
        } else if (modifiers & cmdKey) {
            // The first click of the pair has already toggled the entry, perhaps off; OpenEntry
            // selects it again.
            if (doubleClick) {
                open = true;
            } else {
                SelectorFileEntry *e = SelectorEntryAt(index);
                e->selected = !e->selected;
                // The anchor moves even when the entry is switched off, but the focus follows only
                // an entry that is switched on.
                q->anchorIndex = index;
                if (e->selected)
                    q->focusIndex = index;
                SelectorInvalidateCell(dialog, index);
            }
            handled = true;
        }
    }
    if (!handled) {
        SelectorSelectOnly(dialog, index);
        SelectorRedrawList();
        if (doubleClick)
            open = true;
        else
            q->anchorIndex = index;
    }
    if (open) {
        answer = OpenEntry(dialog, index, leadsToFolder, itemHit);
    } else if (!leadsToFolder) {
        SelectorFillNameField(dialog);
    }
    // The dialog is asked for again because opening an entry may have changed things; the menu
    // needs a window and a click that did not validate.
    if (secondary && answer == 0 && SelectorDialog()) {
        SelectorRedrawList();
        return SelectorContextMenu(dialog);
    }
    // Another entry may now be previewed, so the preview starts at its first page.
    q->previewPage = 0;
    if (q->hookProc && gSelectorItems[kSelPreview])
        SelectorDrawItemNow(dialog, gSelectorItems[kSelPreview]);
    if (q->searchResults)
        SelectorDrawPathStrip(dialog);
    return answer;
}

int16_t SelectorClickIconView(DialogPtr dialog, int16_t *itemHit, Boolean doubleClick)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return 0;
    const Point pt = SelectorClickPoint(dialog);
    // An empty list gives -1, which deselects. While iconColumns is 0 there is no grid to test the
    // point against, and entry 0 is taken.
    int32_t index = SelectorEntryCount() > 0 ? (q->iconColumns > 0 ? SelectorEntryAtPoint(dialog, pt) : 0) : -1;
    return SelectorClickEntry(dialog, DrawDraggedCell, index, itemHit, doubleClick);
}

int16_t SelectorClickListView(DialogPtr dialog, int16_t *itemHit, Boolean doubleClick)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return 0;
    const Point pt = SelectorClickPoint(dialog);
    Rect list;
    SelectorListRect(&list);
    // The header is tested before the empty list, so columns can be sorted and resized with
    // nothing listed.
    if (pt.v >= list.top && pt.v < list.top + kSelectorHeaderHeight) {
        int16_t position = -1;
        Rect header = {0, 0, 0, 0};
        int16_t zone = SelectorHeaderHit(dialog, pt, &position, &header);
        return ClickHeader(dialog, zone, position, &header);
    }
    if (SelectorEntryCount() <= 0)
        return SelectorClickEntry(dialog, nullptr, -1, itemHit, doubleClick);
    int32_t index = SelectorEntryAtPoint(dialog, pt);
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (e && SelectorIsContainer(e)) {
        // The disclosure area: the triangle and the indent before it.
        int32_t reach = (q->rowHeight + 4) * (int32_t)e->depth + 27;
        int32_t hs = SelectorListHScroll();
        bool inside = TeloIsRightToLeft() ? list.right + hs - pt.h <= reach : pt.h - list.left + hs <= reach;
        if (inside) {
            // The position is kept across the relisting, so the rows do not jump when a folder
            // opens or closes. The selection rules below are not reached.
            int32_t scroll = SelectorListScroll();
            ToggleOpenFolder(index);
            SelectorRelist(dialog);
            SelectorSetListScroll(scroll);
            SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowPreview | kSelectorShowScrollBars);
            return 0;
        }
    }
    return SelectorClickEntry(dialog, nullptr, index, itemHit, doubleClick);
}

} // extern "C"
