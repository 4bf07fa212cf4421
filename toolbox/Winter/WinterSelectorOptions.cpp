// The file selector's options menu and scroll bars.
#include "WinterSelectorOptions.h"

#include "CrashSafe.h"
#include "DialogPlacement.h"
#include "DirtyRects.h"
#include "WinterPopup.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorFileOps.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorList.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"
#include "WinterViewer.h"

#include <string.h>

namespace {

// Runs the options menu from one table of items and keeps the list and sidebar scroll bars in step
// with what they scroll. An item's number is also its place in the menu, so a choice goes straight
// from the popup to the code that applies it, which flips a flag in the request at InSelData and
// then redraws or relists as far as that flag reaches. The scroll bars get their range from the
// entry count and view sizes, and hand their value back to the list after the control has limited
// it.
struct OptionItem {
    int16_t item;
    int16_t stringId;
    const char *text;
    // The item's key, or 0 where it has none.
    char key;
};

// Numbers without a row here (2, 5, 7, 9, 13, 20, 22, 23 and 30) become "-" lines in the menu. The
// menu is built by number, not in the order of this table.
const OptionItem kItems[] = {
    {kOptionCreateFolder, 80, "Create folder", 'N'},
    {kOptionShowSidebar, 40, "Show sidebar", 0},
    {kOptionShowPreview, 41, "Show preview", 0},
    {kOptionListView, 42, "Show items as list", 'M'},
    {kOptionDetailedView, 37, "Detailed view", 'P'},
    {kOptionBiggerItems, 43, "Increase items size", '+'},
    {kOptionSmallerItems, 44, "Decrease items size", '-'},
    {kOptionSmallFont, 66, "Small font", 0},
    {14, 45, "Sort by name", 'T'},
    {15, 46, "Sort by date", 'D'},
    {16, 47, "Sort by size", 'S'},
    {17, 48, "Sort by kind", 'K'},
    {18, 49, "Sort by information", 'H'},
    {kOptionSortByPath, 50, "Sort by path", 'F'},
    {kOptionInvertedSort, 70, "Inverted sort", 'I'},
    {kOptionIconPreviews, 51, "Allow icons preview", 0},
    {kOptionShowHidden, 52, "Show hidden items", 0},
    {kOptionExplorePackages, 53, "Explore packages", 0},
    {kOptionFolderSizes, 39, "Compute folders size", 0},
    {kOptionContextualHelp, 59, "Contextual help", 0},
    {kOptionAllowMove, 112, "Allow items to move", 0},
    {kOptionFactorySettings, 54, "Revert to factory settings", '0'},
    {kOptionEraseBanned, 149, "Erase banned files list", 0},
};

// The sort key of items 14 to 19.
const uint32_t kSortKeys[] = {kSelectorColumnName, kSelectorColumnDate, kSelectorColumnSize,
                              kSelectorColumnKind, kSelectorColumnInfo, kSelectorColumnPath};

// A null answer means a separator; both the menu and SelectorOptionEnabled rely on it.
const OptionItem *Find(int16_t item)
{
    for (const OptionItem &o : kItems)
        if (o.item == item)
            return &o;
    return nullptr;
}

// Also the guard for kSortKeys: an item that passes gives an index from 0 to 5 once
// kOptionSortByName is taken off.
bool SortItem(int16_t item) { return item >= kOptionSortByName && item <= kOptionSortByPath; }

// For options that change which entries are listed or what they show. The name field is left out
// of the redraw.
void Relist(DialogPtr dialog)
{
    SelectorRelist(dialog);
    SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
}

// Answers in rows, or in the units the caller scales up: one for an arrow, four for a page. Any
// part without a step gives 0.
int32_t Step(int16_t part)
{
    switch (part) {
    case kControlUpButtonPart:
        return -1;
    case kControlDownButtonPart:
        return 1;
    case kControlPageUpPart:
        return -4;
    case kControlPageDownPart:
        return 4;
    default:
        return 0;
    }
}

} // namespace

extern "C" {

Boolean SelectorOptionEnabled(int16_t item)
{
    SelectorRequest *q = InSelData;
    if (!q || !Find(item))
        return 0;
    switch (item) {
    case kOptionShowPreview:
        return q->hookProc != nullptr;
    // Available with nothing selected or when the first selected entry is a file; a selected
    // folder turns it off.
    case kOptionDetailedView: {
        int32_t first = SelectorFirstSelected();
        return first < 0 || !SelectorEntryIsFolder(first);
    }
    // The path column sorts only search results, the one listing whose entries may come from
    // different folders.
    case kOptionSortByPath:
        return q->searchResults != 0;
    default:
        return 1;
    }
}

// Independent of SelectorOptionEnabled: the preview item can be marked and disabled at once, when
// its flag is set but there is no hook.
Boolean SelectorOptionMarked(int16_t item)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return 0;
    if (SortItem(item))
        return q->sortKey == kSortKeys[item - kOptionSortByName];
    switch (item) {
    case kOptionShowSidebar:
        return q->showSidebar != 0;
    case kOptionShowPreview:
        return q->showPreview != 0;
    case kOptionListView:
        return q->viewMode == kSelectorListView;
    case kOptionSmallFont:
        return q->smallFont != 0;
    case kOptionInvertedSort:
        return q->invertedSort != 0;
    case kOptionIconPreviews:
        return q->iconPreviews != 0;
    case kOptionShowHidden:
        return q->showHidden != 0;
    case kOptionExplorePackages:
        return q->explorePackages != 0;
    case kOptionFolderSizes:
        return q->computeFolderSizes != 0;
    case kOptionContextualHelp:
        return q->contextualHelp != 0;
    case kOptionAllowMove:
        return q->allowMove != 0;
    default:
        return 0;
    }
}

void SelectorApplyOption(DialogPtr dialog, int16_t item)
{
    SelectorRequest *q = InSelData;
    // The same test that greys the menu guards the action, so a caller that does not come through
    // the menu cannot apply a disabled item or a separator.
    if (!q || !SelectorOptionEnabled(item))
        return;
    if (SortItem(item)) {
        SelectorSetSortKey(kSortKeys[item - kOptionSortByName]);
        SelectorInvalidate(dialog, kSelectorShowList);
        return;
    }
    switch (item) {
    case kOptionCreateFolder:
        SelectorNewFolder(dialog);
        break;
    case kOptionShowSidebar:
        SelectorToggleSidebar();
        break;
    case kOptionShowPreview:
        SelectorTogglePreview();
        break;
    case kOptionListView:
        SelectorToggleViewMode();
        break;
    case kOptionDetailedView:
        OpenViewer(dialog);
        break;
    case kOptionBiggerItems:
    case kOptionSmallerItems:
        // One routine serves both items; the sign gives the direction.
        SelectorChangeItemSize(dialog, item == kOptionBiggerItems ? 1 : -1);
        break;
    case kOptionSmallFont:
        q->smallFont = !q->smallFont;
        SelectorInvalidate(dialog, kSelectorShowList);
        break;
    case kOptionInvertedSort:
        SelectorToggleInvertedSort();
        SelectorInvalidate(dialog, kSelectorShowList);
        break;
    case kOptionIconPreviews:
        q->iconPreviews = !q->iconPreviews;
        // The pictures made under the old setting are dropped first, then the sidebar is rebuilt,
        // since both show icons.
        ResetEntryPictures();
        RebuildSidebar();
        SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowSidebar);
        break;
    case kOptionShowHidden:
        // This flag and the two below affect the listing itself, so a redraw alone would show the
        // old entries.
        q->showHidden = !q->showHidden;
        Relist(dialog);
        break;
    case kOptionExplorePackages:
        q->explorePackages = !q->explorePackages;
        Relist(dialog);
        break;
    case kOptionFolderSizes:
        q->computeFolderSizes = !q->computeFolderSizes;
        Relist(dialog);
        break;
    case kOptionContextualHelp:
        q->contextualHelp = !q->contextualHelp;
        CloseHoverHelp(nullptr);
        break;
    case kOptionAllowMove:
        // Nothing on screen depends on this flag except the menu's mark, which is read afresh each
        // time the menu opens.
        q->allowMove = !q->allowMove;
        break;
    case kOptionFactorySettings:
        SelectorResetToDefaults(dialog);
        break;
    case kOptionEraseBanned:
        TeloClearErrorList();
        InvalidateEntryPictures();
        Relist(dialog);
        break;
    default:
        break;
    }
}

void OptionsMenu(DialogPtr dialog)
{
    if (!InSelData)
        return;
    WinterInitPopupMenu();
    // Each number adds exactly one line, separators included. Skipping one would shift every later
    // choice to the wrong option.
    for (int16_t item = 1; item <= kOptionCount; item++) {
        const OptionItem *o = Find(item);
        if (!o) {
            // Separators, and the platform's search tool, which this
            // platform has not: a disabled "-" keeps the numbering.
            WinterAddItemPopupMenu("-", false);
            if (item == kOptionSystemSearch)
                WinterDisableLastItemPopupMenu();
            continue;
        }
        AddSelectorMenuItemEx(o->stringId, o->text, SelectorOptionMarked(item), o->key, SelectorOptionEnabled(item));
    }
    int16_t chosen = WinterDoAndDisposePopupMenu(0);
    // Without a choice there is no positive number, and nothing is applied.
    if (chosen > 0)
        SelectorApplyOption(dialog, chosen);
}

void ResetEntryPictures(void)
{
    SelectorDropPreviews();
    SelectorDisposeTypeIcons();
}

void InvalidateEntryPictures(void)
{
    SelectorMarkPreviewsStale();
    SelectorResetTypeIcons();
    // Raises the flag for the idle work, which makes the pictures in view again.
    if (InSelData)
        InSelData->visibleWorkPending = 1;
}

int32_t SelectorListScrollRange(const SelectorRequest *q, int32_t entries, int32_t listHeight, int32_t *visible)
{
    // Set before the early return, so the caller gets a defined view size for an empty list too.
    if (visible)
        *visible = 0;
    if (!q || entries <= 0)
        return 0;
    int32_t rows = 0, max = 0;
    if (q->viewMode == kSelectorIconView) {
        // A size not yet worked out counts as 1, which keeps the divisions below from dividing by
        // zero.
        int32_t cell = q->iconCellSize > 0 ? q->iconCellSize : 1;
        // One row is held back because the division of the entries below drops a partly filled
        // last row. With cells of 100, a height of 350, 4 columns and 23 entries: rows is 2, and 5
        // - 2 gives a maximum of 3, so that rows 3 to 5 fill the view at the end.
        rows = (listHeight - cell) / cell;
        if (rows < 0)
            rows = 0;
        max = q->iconColumns > 0 ? entries / q->iconColumns - rows : 1;
    } else {
        int32_t h = q->rowHeight > 0 ? q->rowHeight : 1;
        // With rows of 20 pixels and a height of 210, 10 fit and 9 are counted; 30 entries then
        // give a maximum of 21.
        rows = listHeight / h - 1;
        if (rows < 0)
            rows = 0;
        max = entries - rows;
    }
    if (visible)
        *visible = rows;
    // A list shorter than its view would give a negative range: 5 entries in 9 rows make -4,
    // answered as 0.
    return max > 0 ? max : 0;
}

int32_t GetListScroll(DialogPtr dialog)
{
    // Without a bar the answer is -1, which cannot be mistaken for the top of the list.
    ControlHandle bar = SelectorItemControl(dialog, kSelListScroll);
    return bar ? GetControl32BitValue(bar) : -1;
}

void SetListScroll(DialogPtr dialog, int32_t value)
{
    ControlHandle bar = SelectorItemControl(dialog, kSelListScroll);
    if (bar)
        SetControl32BitValue(bar, value);
    // The value is read back from the bar, which holds it within its range, so list and thumb
    // agree. Without a bar the value is passed on as given.
    SelectorSetListScroll(bar ? GetControl32BitValue(bar) : value);
    if (InSelData)
        InSelData->visibleWorkPending = 1;
}

void UpdateListScrollBar(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!dialog || !q)
        return;
    Rect list;
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelFileList], &list);
    // The list's rectangle comes first, then the grid, whose column count the range below needs.
    // Both are brought up to date even when the window has no bar.
    SelectorSetListRect(&list);
    if (q->viewMode == kSelectorIconView)
        SelectorComputeGrid(&list);
    ControlHandle bar = SelectorItemControl(dialog, kSelListScroll);
    if (!bar)
        return;
    int32_t visible = 0;
    int32_t max = SelectorListScrollRange(q, SelectorEntryCount(), list.bottom - list.top, &visible);
    int32_t value = SelectorListScroll();
    // When the list has shrunk, the old position may lie past the end: 40 with a maximum of 21
    // becomes 21, in the list as well as in the bar.
    if (value > max) {
        value = max;
        SelectorSetListScroll(value);
    }
    // The limits go in before the value, since the control holds a value within the range it has
    // at that moment; a larger new position would be cut to the old maximum.
    SetControl32BitMinimum(bar, 0);
    SetControl32BitMaximum(bar, max);
    SetControl32BitValue(bar, value);
    SetControlViewSize(bar, visible);
}

void UpdateColumnScrollBar(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    ControlHandle bar = dialog && q ? SelectorItemControl(dialog, kSelListHScroll) : nullptr;
    if (!bar)
        return;
    TeloSetSliderVariant(bar, TeloIsRightToLeft() ? 4 : 0);
    Rect list;
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelFileList], &list);
    int32_t max = 0;
    // Only list view has columns to scroll. Columns of 700 pixels in a list 500 wide give a
    // maximum of 200; in icon view the range stays 0.
    if (q->viewMode == kSelectorListView)
        max = SelectorColumnsWidth() - (list.right - list.left);
    SetControl32BitMinimum(bar, 0);
    SetControl32BitMaximum(bar, max > 0 ? max : 0);
    SetControlViewSize(bar, list.right - list.left);
}

void SelectorUpdateScrollBars(DialogPtr dialog)
{
    UpdateListScrollBar(dialog);
    UpdateColumnScrollBar(dialog);
}

void SelectorScrollAction(ControlHandle control, int16_t part)
{
    SelectorRequest *q = InSelData;
    DialogPtr dialog = SelectorDialog();
    if (!q || !dialog || !control)
        return;
    // One procedure serves three bars, so the control is compared with each; an unknown one is
    // ignored.
    bool rows = control == SelectorItemControl(dialog, kSelListScroll);
    bool columns = control == SelectorItemControl(dialog, kSelListHScroll);
    bool sidebar = control == SelectorItemControl(dialog, kSelSidebarScroll);
    if (!rows && !columns && !sidebar)
        return;
    // While the thumb is dragged the control already holds the new value, so it is only taken
    // over, without a step.
    if (part == kControlIndicatorPart) {
        if (rows)
            SelectorSetListScroll(GetControl32BitValue(control));
        if (sidebar) {
            SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
            return;
        }
        // The rows now in view get their pictures while the thumb moves.
        SelectorIdleWork(false);
        SelectorRedrawList();
        return;
    }
    int32_t step = Step(part);
    if (step == 0)
        return;
    // The sidebar and the columns scroll in pixels: a row or 16 pixels an
    // arrow, four of them a page.
    if (sidebar)
        step *= 24;
    else if (columns)
        step *= 16;
    // A step past either end is held by the control, so the rows read the value back below instead
    // of adding the step themselves.
    SetControl32BitValue(control, GetControl32BitValue(control) + step);
    if (sidebar) {
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
    } else {
        if (rows) {
            SelectorSetListScroll(GetControl32BitValue(control));
            // Here the pictures are left to the idle work, so repeated steps do not wait for them.
            q->visibleWorkPending = 1;
        }
        SelectorRedrawList();
    }
    // This runs while the button is held on a part, so the changes are brought to the screen now
    // and not after the release.
    TeloUpdateDirtyWindows();
}

} // extern "C"
