// Least forms of what the file selector's model calls whose own modules are
// not written yet: the change of folder, the search, the location table of
// the sidebar, the path lists and the list of folders opened in the outline. Each definition is weak:
// the real module's definition replaces it.
#pragma once

#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterIcons.h"

extern "C" {

// The kind text of an entry ("Folder", "Volume", a file's type), made once
// and owned by the entry.
const char *SelectorKindText(SelectorFileEntry *entry);
// Rebuilds the sidebar's list of places.
void RebuildSidebar(void);

// Changes folder: mode 0 with a full path, or relative ("..", a subfolder
// name); reloads the listing. True when the new folder was listed.
Boolean SelectorGoTo(DialogPtr dialog, int32_t mode, const char *text, Boolean relative, Boolean record);

// Search.
Boolean IsSearchRunning(void);
void StopSearch(void);
void StartSearch(DialogPtr dialog, const char *text, const char *folder);

// Sidebar locations: the available flags of the location table.
enum { kSelectorLocationRows = 22 };
void RefreshLocationTable(void);
// Copies the table's available flags into a request's locationShown.
void SelectorCopyLocationFlags(uint8_t *shown);

// Path lists: handles ('trfr') of SelectorPathEntry, paths compared exactly.
struct SelectorPathEntry {
    char *path;      // private copy ('wfs1'); a folder path ends with "/"
    Handle picture;  // cached picture, or null
};
void NewPathList(Handle *list);
void DisposePathList(Handle *list);
int32_t PathListCount(Handle list);
void InsertPathListEntry(Handle list, const char *path, int32_t n);
int32_t FindPathListEntry(Handle list, const char *path);
Boolean PathListContains(Handle list, const char *path);
// Path n of the list, null outside it.
const char *PathListPath(Handle list, int32_t n);

// Folders opened in the list view's outline; paths compared without case.
int32_t OpenFolderCount(void);
Boolean IsOpenFolder(const char *path);
int32_t FindOpenFolder(const char *path);
Boolean IsEntryOpenFolder(const SelectorFileEntry *entry);
void AddOpenFolder(const char *path);
void RemoveOpenFolder(const char *path);
void ToggleOpenFolder(int32_t index);
void DisposeOpenFolders(void);

} // extern "C"
