// The file selector's sidebar on screen: drawing the sections built by the
// sidebar model, and the mouse in it: opening and closing sections with a
// short scrolling animation, going to a place, dragging entries into,
// within and out of the favourites, the two context menus and the
// sidebar's options menu. Main thread only.
#pragma once

#include "WinterSelectorSidebar.h"

extern "C" {

// Frames the sidebar item and draws its entries at the scroll value.
void DrawSidebar(DialogPtr dialog);
void DrawSidebarEntries(DialogPtr dialog, const Rect *r, int32_t scroll);
void DrawSidebarHeader(const Rect *row, const Rect *sidebar, int16_t stringId, const char *text, Boolean open);

void AnimateSidebar(DialogPtr dialog, Boolean opening, int32_t tenths, int32_t start, int32_t top, int32_t distance);
enum { kSidebarAnimateInsert = 1, kSidebarAnimateRemove = 2 };
void AnimateSidebarEntry(DialogPtr dialog, int32_t mode, int32_t index);

// A click at where (relative to the sidebar item's top-left corner). True
// when the click asks the dialog to validate: itemHit is then the validate
// button (a file favourite clicked while mayOpen).
Boolean SidebarClick(DialogPtr dialog, Point where, int16_t *itemHit, Boolean mayOpen);
void DragSidebarEntry(DialogPtr dialog, int32_t index);
// What a drag of entry index ends in: dropped inside the sidebar at
// dropIndex (an insertion index), or outside it.
void SidebarDropEntry(DialogPtr dialog, int32_t index, int32_t dropIndex, Boolean inside);
void AddFavoriteAt(DialogPtr dialog, int32_t index, const char *path);
void DropPathOnSidebar(DialogPtr dialog, Point point, const char *path);
// Moves a file into the folder of sidebar entry index: "move" when the
// platform did it, "forbidden" otherwise.
void MovePathToSidebarEntry(int32_t index, const char *path);
Boolean PointInSidebar(DialogPtr dialog, Point point);
// The name of the sidebar entry under a point of the dialog.
Boolean SidebarNameAt(Point point, char *name);
// The display name of an entry (its selector text, else its name, "Root"
// for the root).
const char *SidebarDisplayName(const SelectorFileEntry *entry);
void SidebarEntryMenu(DialogPtr dialog, int32_t index);
void SidebarSectionMenu(DialogPtr dialog, int32_t section);
void SidebarOptionsMenu(DialogPtr dialog);
// Opens a folder, or a file's folder with the file selected alone and
// scrolled into view; true when a file was selected.
Boolean GoToPathAndSelect(const char *path);

} // extern "C"
