// The file selector's options menu (views, panels, sizes, sorting and the
// behaviour flags the settings file keeps) and its scroll bars: the list's
// rows, the list's columns and the sidebar share one pattern of ranges and
// arrow and page steps.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"
#include "WinterSelector.h"

extern "C" {

// The menu's items, in order; separators count as items.
enum {
    kOptionCreateFolder = 1,
    kOptionShowSidebar = 3,
    kOptionShowPreview = 4,
    kOptionListView = 6,
    kOptionDetailedView = 8,
    kOptionBiggerItems = 10,
    kOptionSmallerItems = 11,
    kOptionSmallFont = 12,
    kOptionSortByName = 14,   // to kOptionSortByPath, in column order name, date, size, kind, information, path
    kOptionSortByPath = 19,
    kOptionInvertedSort = 21,
    kOptionSystemSearch = 23,
    kOptionIconPreviews = 24,
    kOptionShowHidden = 25,
    kOptionExplorePackages = 26,
    kOptionFolderSizes = 27,
    kOptionContextualHelp = 28,
    kOptionAllowMove = 29,
    kOptionFactorySettings = 31,
    kOptionEraseBanned = 32,
    kOptionCount = 32
};

// Pops up the options menu under the options button and applies the choice.
void OptionsMenu(DialogPtr dialog);
// Whether an item is enabled and marked in the request's present state.
Boolean SelectorOptionEnabled(int16_t item);
Boolean SelectorOptionMarked(int16_t item);
// Does what choosing the item does.
void SelectorApplyOption(DialogPtr dialog, int16_t item);

// Frees every listed entry's picture and texts and empties the type-icon
// cache; the idle work makes them again.
void ResetEntryPictures(void);
// Marks every picture stale and the type icons for drawing again.
void InvalidateEntryPictures(void);

// The list's rows: the maximum scroll value for a list of entries in a list
// area of listHeight pixels; visible receives the rows shown (the view size).
int32_t SelectorListScrollRange(const SelectorRequest *request, int32_t entries, int32_t listHeight, int32_t *visible);
int32_t GetListScroll(DialogPtr dialog);
void SetListScroll(DialogPtr dialog, int32_t value);
void UpdateListScrollBar(DialogPtr dialog);
void UpdateColumnScrollBar(DialogPtr dialog);
// Both list bars.
void SelectorUpdateScrollBars(DialogPtr dialog);
// The action procedure of the three bars while a part is held.
void SelectorScrollAction(ControlHandle control, int16_t part);

} // extern "C"
