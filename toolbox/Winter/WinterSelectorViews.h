// The file list item's two views: the icon view (a grid of square cells)
// and the list view (an outline of rows under a header of columns), their
// geometry, drawing, the info line under the list and the path strip of
// search results, and the view and item-size commands. Main thread; the
// running request is InSelData, the list's scroll values are the model's
// SelectorListScroll and the horizontal scroll bar's value.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SelectorFileEntry;

extern "C" {

enum { kSelectorHeaderHeight = 24, kSelectorTipBytes = 512 };

Boolean SelectorComputeGrid(const Rect *list);
void SelectorVisibleRange(DialogPtr dialog, int32_t *first, int32_t *last);
void SelectorCellRect(DialogPtr dialog, int32_t index, Rect *r);
void SelectorInvalidateCell(DialogPtr dialog, int32_t index);
void SelectorDrawIconView(DialogPtr dialog, const Rect *list);
void SelectorDrawListView(DialogPtr dialog, const Rect *list);
void SelectorDrawIconCell(int32_t index, const Rect *cell);
void SelectorDrawEntryIcon(SelectorFileEntry *entry, const Rect *r);
void SelectorDrawInfoLine(DialogPtr dialog, int16_t item);
void SelectorDrawPathStrip(DialogPtr dialog);
// 0 none, 1 column body, 2 on a column's edge, 3 near it.
int16_t SelectorHeaderHit(DialogPtr dialog, Point point, int16_t *position, Rect *column);
int32_t SelectorColumnsWidth(void);
// The list's hover tip: the name of the entry whose cell or row lies under
// the point (dialog coordinates); false, with an empty text, elsewhere.
// text holds kSelectorTipBytes.
Boolean SelectorListTipForPoint(DialogPtr dialog, Point point, char *text);
void SelectorToggleViewMode(void);
void SelectorChangeItemSize(DialogPtr dialog, int16_t step);

// The info line's text ("2.0 KB in 2 files, 3 folders"), empty when there
// is nothing to tell; out holds at least 256 bytes.
void SelectorInfoLineText(char *out);
// The text of one list cell by column id; out holds at least 256 bytes.
void SelectorCellText(SelectorFileEntry *entry, int32_t column, int32_t columnWidth, char *out);
// The list's horizontal offset (the horizontal scroll bar's value).
int32_t SelectorListHScroll(void);

} // extern "C"
