// The file selector's remembered lists: the recent folders (newest first,
// at most 20), the user's favourites (in the user's order, at most 32) and
// the folders opened in the list view's outline. The first two are path
// lists compared byte for byte; the open folders compare without regard
// to case. All three are kept in the selector's settings file with the
// encodings of WritePathList and WriteOpenFolders. Main thread only.
#pragma once

#include "WinterSelectorList.h"

#include <stdio.h>

extern "C" {

enum { kSelectorMaxRecents = 20, kSelectorMaxFavorites = 32, kSelectorPathListLongest = 1023 };

// One entry of a path list ('trfr' handle): a private copy of a UTF-8 path
// ('wfs1'; a folder path ends with "/") and a cached picture, or null.
struct SelectorPathEntry {
    char *path;
    Handle picture;
};

extern Handle recentList;
extern Handle favoriteList;
// Handle ('ofof') of pointers to private copies ('tdfo'); null when empty.
extern Handle openFolderList;

// Path lists.
void NewPathList(Handle *list);
void DisposePathList(Handle *list);
int32_t PathListCount(Handle list);
// Path n of the list, null outside it or for a cleared slot.
const char *PathListPath(Handle list, int32_t n);
void ClearPathListEntry(Handle list, int32_t n);
void RemovePathListEntry(Handle list, int32_t n);
void EmptyPathList(Handle list);
void InsertPathListEntry(Handle list, const char *path, int32_t n);
int32_t FindPathListEntry(Handle list, const char *path);
Boolean PathListContains(Handle list, const char *path);
// Puts path at index (a path already there moves; the last entry goes
// when the list is full). Relative: the running request's volume prefix is
// taken off (and its volume name put before) first.
void AddToPathList(Handle list, Boolean relative, const char *path, int32_t index, int32_t maximum);
// The file form: a 16-bit count, then per path a 16-bit length and its
// bytes (16-bit values little-endian). Empty slots are left out. False on
// a failed write.
Boolean WritePathList(FILE *file, Handle list);
// False when the list is unreadable (a length outside 1..1023 or a short
// read); the paths read until then stay.
Boolean ReadPathList(FILE *file, Handle list, int32_t maximum);

// Recent folders.
void AddRecentFolder(const char *path);
void RemoveRecentFolder(int32_t n);
int32_t RecentFolderCount(void);
void ClearRecentFolders(void);
Boolean WriteRecentFolders(FILE *file);
Boolean ReadRecentFolders(FILE *file);
void ResetRecentFolders(void);
void DisposeRecentFolders(void);
// Pops up the recent folders from index first on; a choice is listed.
void RecentFoldersMenu(DialogPtr dialog, int32_t first);

// Favourites.
int32_t FavoriteCount(void);
Boolean WriteFavorites(FILE *file);
Boolean ReadFavorites(FILE *file);
void ResetFavorites(void);
void DisposeFavorites(void);

// Folders opened in the outline.
int32_t OpenFolderCount(void);
// Path n of the list, null outside it.
const char *OpenFolderPath(int32_t n);
Boolean IsOpenFolder(const char *path);
int32_t FindOpenFolder(const char *path);
Boolean IsEntryOpenFolder(const SelectorFileEntry *entry);
void AddOpenFolder(const char *path);
void RemoveOpenFolder(const char *path);
void ToggleOpenFolder(int32_t index);
// Per folder a 16-bit length and its bytes, then a 16-bit 0.
Boolean WriteOpenFolders(FILE *file);
// False when the file ended before the closing 0 (the folders read stay).
Boolean ReadOpenFolders(FILE *file);
void DisposeOpenFolders(void);

} // extern "C"
