// The file selector's sidebar model: one list of entries, sideBarList,
// made of four sections in this order: Favorites (favoriteList), Recents
// (the first four recent folders and "More"), Locations (well-known
// folders from a fixed table) and Drives (the mounted volumes). Each
// section has a header row that opens or closes it. This module builds the
// list, keeps the section counts and the geometry that drawing and hit
// testing share, and watches the drives. Main thread only; the running
// request is InSelData.
#pragma once

#include "WinterSelectorList.h"

extern "C" {

enum {
    kSelectorLocationRows = 22,
    kSidebarHeaderHeight = 22,
    kSidebarListPitch = 24,
    kSidebarIconGap = 16,
    kSidebarSlack = 16, // scrollable room under the last row
    kSidebarNotDrawn = 9999,
    kSidebarRecentsShown = 4
};

enum { kSidebarFavorites = 0, kSidebarRecents = 1, kSidebarLocations = 2, kSidebarDrives = 3 };

// One row of the location table: available flag, folder code, display
// name's selector text and the name used when the text is missing.
struct SelectorLocation {
    uint8_t available;
    OSType code;
    int16_t stringId;
    char fallback[32];
};
// Row n of the table, null outside it.
const SelectorLocation *SelectorLocationAt(int32_t n);

// Handle ('wint') of SelectorFileEntry records, in section order.
extern Handle sideBarList;

void RebuildSidebar(void);
// RebuildSidebar while a selector dialog is open.
void RefreshSidebar(void);
// Appends an entry for each of the first maximum paths; true when the list
// held more than that.
Boolean AddPathsToSidebar(Handle pathList, int32_t maximum);
void AddPathToSidebar(const char *path);
void AddMoreEntry(void);
Boolean AddLocationEntry(Handle list, int16_t stringId, OSType code);
void AddDriveEntry(Handle list, const char *name, Boolean removable);
void AddLocationsAndDrives(void);
// Keeps the available flag of each row whose folder the platform finds.
void RefreshLocationTable(void);
// Copies the table's available flags into a request's locationShown.
void SelectorCopyLocationFlags(uint8_t *shown);
// Called from the dialog's idle: every 180 ticks, rebuilds the sidebar and
// relists when the mounted volumes changed (Drives open only).
void CheckDrivesChanged(void);
// A clock for the drive check (tests); null puts TickCount back.
void SetSidebarClock(uint32_t (*clock)(void));
Boolean GetDriveSpace(const char *name, float *freeBytes, float *totalBytes);
void DisposeDriveCache(void);
void UpdateSidebarCounts(DialogPtr dialog);

// Geometry: y is measured from the sidebar's top, scrolling included.
int32_t SidebarItemSize(void);
int32_t SidebarItemGap(void);
int32_t SidebarPitch(void);
// The count of each section in sideBarList.
int32_t SidebarSectionCount(int32_t section);
// First entry index of a section.
int32_t SidebarSectionStart(int32_t section);
// The section holding entry index.
int32_t SidebarSectionOf(int32_t index);
// Top of a section's header row, and of entry index's row.
int32_t SidebarHeaderTop(int32_t section);
int32_t SidebarEntryTop(int32_t index);
// Height of everything that scrolls.
int32_t SidebarScrollHeight(void);
int32_t SidebarHeaderAt(DialogPtr dialog, int32_t y);
int32_t SidebarIndexAt(DialogPtr dialog, int32_t y, Boolean forDrop);
void GetSidebarRect(DialogPtr dialog, Rect *r);
void GetSidebarEntryRect(DialogPtr dialog, int32_t index, Rect *r);
void GetSidebarHeaderRect(DialogPtr dialog, int32_t section, Rect *r);
// The sidebar's scroll value (0 without a scroll bar).
int32_t SidebarScroll(DialogPtr dialog);

void SetSidebarSelection(DialogPtr dialog, int32_t index);
int32_t SidebarEntryCount(void);
SelectorFileEntry *SidebarEntryAt(int32_t index);
// The full path of a sidebar entry ("/" for the root, a drive's mount
// path); buffer of kSelectorEntryPathBytes. Empty for "Recents" and "More".
char *SidebarEntryPath(const SelectorFileEntry *entry, char *buffer);
void DisposeSidebar(void);
// The computer's view: one drive entry per volume in entryList.
void ListComputer(void);

} // extern "C"
