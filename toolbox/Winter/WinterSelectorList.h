// The file selector's listing: the entry record, the list of the shown
// folder (entryList, flat in icon view, an outline of the opened folders in
// list view), the change check made on resume, entry paths, which entries
// are listed at all (visibility rules, type filters, the caller's filter),
// the type filter text, wildcard matching, new folder names and the small
// operations on entry lists. Main thread; the running request is InSelData.
#pragma once

#include "WinterSelector.h"
#include "WinterSysFiles.h"

#include <stddef.h>

extern "C" {

// One listed file, folder or volume. The first 584 bytes are the find
// record that SystemDependantFindFirstFile / FindNextFile fill (same layout
// as TeloFindFileRec, under the selector's names), the selector's fields
// follow. Owned data (preview, infoText, kindText, fullPath) is freed with
// the entry; a copy made by AppendEntry owns nothing yet.
struct SelectorFileEntry {
    uint32_t recordSize;          // 584, the size of the find part
    uint32_t attributeMask;       // attributes asked of the find (31)
    int32_t parentRef;            // folder reference of the folder holding the entry
    char pattern[33];             // the find's pattern ("*.*")
    int64_t findFolder;           // find state: the searched folder
    void *stream;                 // find state: the directory stream
    int64_t accessTime[2];        // seconds since 1970
    int64_t modificationTime;     // seconds since 1970
    int64_t size;                 // bytes; folders: computed size, -1 computed empty, 0 not computed
    char name[484];               // the entry's name; kinds 1 and 2: a full path
    uint32_t attributes;          // kSelectorAttrFolder, kSelectorAttrHidden, 4, 1
    // The selector's part.
    uint32_t kind;                // kSelectorEntryPlain, kSelectorEntryVolume, kSelectorEntrySpecial
    int32_t folderRef;            // own folder reference of a folder or volume, else -1
    uint8_t isLink;               // the path went through a link
    uint32_t depth;               // outline depth, 0 in the listed folder
    uint8_t enabled;              // set for every listed entry (the sidebar's "selectable")
    uint8_t noPreview;            // making the preview failed
    uint8_t infoDone;             // the information text was attempted
    uint8_t selected;
    uint8_t previewStale;         // the preview must be made again
    Handle preview;               // icon preview picture, owned
    char *infoText;               // "Information" column text, owned
    char *kindText;               // "Kind" column text, owned ('kind')
    uint8_t expanded;             // the folder is opened in the outline
    uint8_t isPackage;
    uint8_t banned;               // in the crash error list: no preview
    char *fullPath;               // cached full path, owned ('fpat')
    int32_t itemCount;            // items in a folder, -1 when not computed
    uint32_t colorLabel;          // 0 none, 1 Grey ... 7 Orange
    // Sidebar entries.
    uint8_t removable;            // a drive that can be ejected
    uint8_t exists;               // the file or folder still exists
    int32_t sidebarY;             // top in the sidebar as last drawn; 9999 not drawn
    int32_t nameStringId;         // display name's selector text, 0 none
};
static_assert(offsetof(SelectorFileEntry, parentRef) == offsetof(TeloFindFileRec, folderId), "find part");
static_assert(offsetof(SelectorFileEntry, pattern) == offsetof(TeloFindFileRec, pattern), "find part");
static_assert(offsetof(SelectorFileEntry, findFolder) == offsetof(TeloFindFileRec, folderId64), "find part");
static_assert(offsetof(SelectorFileEntry, accessTime) == offsetof(TeloFindFileRec, accessTime), "find part");
static_assert(offsetof(SelectorFileEntry, modificationTime) == offsetof(TeloFindFileRec, modificationTime), "find part");
static_assert(offsetof(SelectorFileEntry, size) == offsetof(TeloFindFileRec, size), "find part");
static_assert(offsetof(SelectorFileEntry, name) == offsetof(TeloFindFileRec, name), "find part");
static_assert(offsetof(SelectorFileEntry, attributes) == offsetof(TeloFindFileRec, foundAttributes), "find part");
static_assert(offsetof(SelectorFileEntry, kind) == sizeof(TeloFindFileRec), "the find part is 584 bytes");

enum {
    kSelectorAttrApplication = 1,
    kSelectorAttrHidden = 2,
    kSelectorAttrFolder = 8,
    kSelectorFindAttributes = 31,
    kSelectorEntryPlain = 0,
    kSelectorEntryVolume = 1,
    kSelectorEntrySpecial = 2,
    kSelectorEntryPathBytes = 1280 // buffers of SelectorEntryPath: a folder path and a name
};

// One parsed type filter of filterList.
struct SelectorFilterRecord {
    char patterns[256];   // ";"-separated wildcard patterns, UTF-8
    char name[100];       // display name, UTF-8
};
static_assert(sizeof(SelectorFilterRecord) == 356, "a parsed filter is 356 bytes");

// The shown list: a handle ('wint') of SelectorFileEntry records.
extern Handle entryList;

// Folder listing and change detection.
Boolean SelectorLoadFolder(DialogPtr dialog);
Boolean WinterFSRecursGetFileList(const char *path, uint32_t depth, int32_t parentRef, Boolean hashOnly);
void SelectorReloadFolder(DialogPtr dialog);
void SelectorRelist(DialogPtr dialog);
void SelectorRefreshAll(void);
void SelectorCheckListChanged(DialogPtr dialog);
void SelectorRecount(DialogPtr dialog);
void SelectorAddEntryForPath(const char *path);
void SelectorClearList(void);
void SelectorDisposeList(void);
void SelectorAppendEntry(const SelectorFileEntry *entry);
int32_t SelectorEntryCount(void);
// The entry at index of entryList, null outside the list. The pointer is
// good until the list changes size.
SelectorFileEntry *SelectorEntryAt(int32_t index);
void SelectorDropPreviews(void);
void SelectorMarkPreviewsStale(void);
char *SelectorEntryPath(const SelectorFileEntry *entry, char *buffer, Boolean resolve);
char *SelectorEntryPathAt(int32_t index, char *buffer, Boolean resolve);
Boolean SelectorEntryIsFolder(int32_t index);
Boolean SelectorIsContainer(const SelectorFileEntry *entry);
Boolean SelectorIsContainerAt(int32_t index);
Boolean SelectorEntryFullPath(SelectorFileEntry *entry);
Boolean SelectorFindFirst(const char *pattern, uint16_t attributes, SelectorFileEntry *entry);

// Visibility, type filters, names.
Handle ParseSelectorFilter(const char *text);
Boolean WildcardMatch(const char *name, const char *pattern);
Boolean EntryIsVisible(SelectorFileEntry *entry, const char *folder);
Boolean EntryPassesTypeFilter(SelectorFileEntry *entry, const char *folder);
Boolean CreateFolderNamed(const char *name);
void SetNameField(DialogPtr dialog, const char *text);
void ClearFileNameInOpenMode(DialogPtr dialog);
int16_t SelectorItemIconSize(void);
// Sets the cursor by the selector's number (0 arrow, 7 waiting).
void SelectorSetCursor(int16_t number);

// Entry lists: handles of SelectorFileEntry records.
int32_t EntryListCount(Handle list);
void UnselectAllEntries(Handle list);
void SelectAllEntries(Handle list);
int32_t FindEntryByName(Handle list, const char *name);
Boolean AppendEntry(Handle list, const SelectorFileEntry *entry);
Boolean AppendEntryWithPath(Handle list, const char *folder, const SelectorFileEntry *entry);
void RemoveEntry(Handle list, int32_t index);
void FreeEntryData(SelectorFileEntry *entry);
void FreeAllEntryData(Handle list);
void MarkAllPreviewsStale(Handle list);
void DisposeEntryList(Handle *list);
void DumpEntryList(Handle list);

// What the model tells the window. The window redraws the parts named by
// the bits when it exists; without a window nothing happens.
enum {
    kSelectorShowList = 1,          // the file list
    kSelectorShowPreview = 2,       // the preview pane
    kSelectorShowInfoLine = 4,      // the info line (counts and sizes)
    kSelectorShowScrollBars = 8,    // recompute and redraw the list's scroll bars
    kSelectorShowPathBar = 16,      // the path bar
    kSelectorShowNameField = 32,    // the name field shows fileName, caret at its start
    kSelectorShowSidebar = 64,
    kSelectorShowAll = 0x7F
};
void SelectorInvalidate(DialogPtr dialog, uint32_t parts);

// The list's scroll value (rows in list view, rows of cells in icon view)
// and the list's rectangle in the dialog, kept here so that sorting and
// selecting can keep an entry on its screen row. The window's scroll bar
// shows SelectorListScroll and reports its changes with
// SelectorSetListScroll; its layout reports the rectangle.
int32_t SelectorListScroll(void);
void SelectorSetListScroll(int32_t value);
void SelectorListRect(Rect *rect);
void SelectorSetListRect(const Rect *rect);

} // extern "C"
