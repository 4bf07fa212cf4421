// Clicks in the file selector's list: in list view the column header
// (sort, resize, reorder, its menu) and the folders' disclosure triangles;
// everywhere the entries (plain, Shift and Command selection, opening,
// dragging into a folder or the favourites, the context menu). Main thread;
// the running request is InSelData.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"
#include "WinterDrag.h"

extern "C" {

// The answer of an item hit: 0, or 1 with itemHit set to the validate
// button.
int16_t SelectorClickListView(DialogPtr dialog, int16_t *itemHit, Boolean doubleClick);
int16_t SelectorClickIconView(DialogPtr dialog, int16_t *itemHit, Boolean doubleClick);
// The click on entry index; drawer draws its image while it is dragged
// (null in list view).
int16_t SelectorClickEntry(DialogPtr dialog, SelectorDragDrawProc drawer, int32_t index, int16_t *itemHit,
                           Boolean doubleClick);
void SelectorHeaderMenu(DialogPtr dialog);

// The narrowest a column is made by dragging its edge.
enum { kSelectorMinColumnWidth = 32 };

} // extern "C"
