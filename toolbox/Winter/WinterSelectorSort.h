// The file selector's sort and selection: entryList ordered by the request's
// sort key (the outline of list view kept whole), the selection carried
// across every re-sort as full paths, the selection operations of keys,
// clicks and menus, and the name field's text made from the selection.
// Main thread; the running request is InSelData.
#pragma once

#include "WinterSelectorList.h"

extern "C" {

void SelectorSortList(DialogPtr dialog);
int32_t SelectorCompareEntries(const SelectorFileEntry *a, const SelectorFileEntry *b);
int32_t SelectorNaturalCompare(const char *a, const char *b);
void SelectorSetSortKey(uint32_t key);
void SelectorToggleInvertedSort(void);
int32_t SelectorFirstSelected(void);
void SelectorSelectOnly(DialogPtr dialog, int32_t index);
void SelectorSelectIndex(int32_t index);
void SelectorSelectAll(DialogPtr dialog);
void SelectorDeselectAll(void);
int32_t SelectorEntryAtPoint(DialogPtr dialog, Point point);
Boolean SelectorNameAtPoint(DialogPtr dialog, Point point, char *buffer);
// A new path list ('trfr') of the selection, the focused entry first.
Handle SelectorSelectedPaths(void);
// Selects the entries whose full paths are in the list, then frees it.
void SelectorReselectPaths(Handle paths);
void SelectorScrollToEntry(int32_t index, int32_t rowOffset);
void SelectorFillNameField(DialogPtr dialog);
void SelectorUpdatePreview(DialogPtr dialog);

} // extern "C"
