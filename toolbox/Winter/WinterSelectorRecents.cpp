// The recent folders, the favourites and the folders opened in the outline,
// with their file encodings.
#include "WinterSelectorRecents.h"

#include "Memory.h"
#include "WinterPopup.h"
#include "WinterSelectorWindow.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

extern "C" {
// The first two lists hold SelectorPathEntry records, each with a path and a picture; the third
// holds bare string pointers and has its own functions below. Each handle is null until its list
// is made.
Handle recentList;
Handle favoriteList;
Handle openFolderList;
}

namespace {

const OSType kTagPathList = TELO_FOURCC('t', 'r', 'f', 'r');
const OSType kTagPathCopy = TELO_FOURCC('w', 'f', 's', '1');
const OSType kTagOpenFolders = TELO_FOURCC('o', 'f', 'o', 'f');
const OSType kTagOpenFolderPath = TELO_FOURCC('t', 'd', 'f', 'o');

// The pointer leads straight into the handle's block and is good only until the handle is resized,
// so fetch it again after each insertion or removal.
SelectorPathEntry *Entries(Handle list) { return list && *list ? (SelectorPathEntry *)*list : nullptr; }

char **OpenPaths(void) { return openFolderList && *openFolderList ? (char **)*openFolderList : nullptr; }

// The copy includes the closing zero and belongs to the caller; null when memory runs out.
char *CopyText(const char *text, OSType tag)
{
    size_t n = strlen(text);
    char *copy = NewPtrMem((Size)n + 1, tag);
    if (copy)
        memcpy(copy, text, n + 1);
    return copy;
}

// Clearing both fields lets the slot stay in its list as an empty one, and makes freeing it a
// second time harmless.
void FreeEntry(SelectorPathEntry *e)
{
    if (e->path)
        DisposePtrMem(e->path);
    if (e->picture)
        DisposeHandleMem(e->picture);
    e->path = nullptr;
    e->picture = nullptr;
}

// The low byte goes first whatever the processor: 300 is written as 2C 01. Only the low 16 bits
// are kept, so callers must keep lengths in range.
bool WriteWord(FILE *f, uint32_t value)
{
    uint8_t b[2] = {(uint8_t)(value & 0xFF), (uint8_t)((value >> 8) & 0xFF)};
    return fwrite(b, 1, 2, f) == 2;
}

// The value comes back signed: bytes FF FF give -1. The readers below therefore test for lengths
// under 1.
bool ReadWord(FILE *f, int16_t *value)
{
    uint8_t b[2];
    if (fread(b, 1, 2, f) != 2)
        return false;
    *value = (int16_t)(uint16_t)(b[0] | b[1] << 8);
    return true;
}

} // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Path lists

void NewPathList(Handle *list)
{
    if (list)
        *list = NewHandleMem(0, kTagPathList);
}

void DisposePathList(Handle *list)
{
    if (!list || !*list)
        return;
    // The paths and pictures are separate blocks and must go before the handle that holds the only
    // pointers to them.
    int32_t n = PathListCount(*list);
    for (int32_t i = 0; i < n; i++)
        FreeEntry(&Entries(*list)[i]);
    DisposeHandleMem(*list);
    *list = nullptr;
}

// The count is derived from the handle's size and stored nowhere else, so resizing the handle is
// what adds or removes an entry.
int32_t PathListCount(Handle list)
{
    return list ? (int32_t)(GetTailleHandle(list) / (Size)sizeof(SelectorPathEntry)) : 0;
}

// Null stands for a number out of range and for a cleared slot alike. The text still belongs to
// the list.
const char *PathListPath(Handle list, int32_t n)
{
    if (n < 0 || n >= PathListCount(list))
        return nullptr;
    return Entries(list)[n].path;
}

// Empties the slot but keeps it, so that the numbers of the entries after it do not change, as
// they would with RemovePathListEntry.
void ClearPathListEntry(Handle list, int32_t n)
{
    if (n >= 0 && n < PathListCount(list))
        FreeEntry(&Entries(list)[n]);
}

void RemovePathListEntry(Handle list, int32_t n)
{
    int32_t count = PathListCount(list);
    if (n < 0 || n >= count)
        return;
    SelectorPathEntry *e = Entries(list);
    // Freed before the move, which overwrites the entry's pointers. Removing number 1 of 4 moves
    // two entries down, and the handle then shrinks to three.
    FreeEntry(&e[n]);
    memmove(&e[n], &e[n + 1], (size_t)(count - n - 1) * sizeof *e);
    RetailleHandle(list, (Size)(count - 1) * (Size)sizeof *e);
}

void EmptyPathList(Handle list)
{
    while (PathListCount(list) > 0)
        RemovePathListEntry(list, 0);
}

// Puts a copy of path at position n; a position out of range means the end. The new entry starts
// without a picture.
void InsertPathListEntry(Handle list, const char *path, int32_t n)
{
    if (!list || !path)
        return;
    int32_t count = PathListCount(list);
    if (n < 0 || n > count)
        n = count;
    SelectorPathEntry entry = {CopyText(path, kTagPathCopy), nullptr};
    if (!entry.path)
        return;
    // The list grows at its end first, and if that fails the copy is freed and the list is as
    // before. The later entries then move up over the new last slot: for n 0 in a list of 3, three
    // entries move and the new one goes to the front.
    if (!TeloAppendPtrToHandle(&entry, list, (Size)sizeof entry)) {
        DisposePtrMem(entry.path);
        return;
    }
    // Fetched only now, because growing the handle may have moved its block.
    SelectorPathEntry *e = Entries(list);
    memmove(&e[n + 1], &e[n], (size_t)(count - n) * sizeof *e);
    e[n] = entry;
}

// Compares case exactly, unlike FindOpenFolder, and passes over cleared slots. A null path finds
// nothing.
int32_t FindPathListEntry(Handle list, const char *path)
{
    int32_t n = PathListCount(list);
    for (int32_t i = 0; i < n && path; i++)
        if (Entries(list)[i].path && strcmp(Entries(list)[i].path, path) == 0)
            return i;
    return -1;
}

Boolean PathListContains(Handle list, const char *path) { return FindPathListEntry(list, path) >= 0; }

// Stores a path at index without duplicates: one already listed is taken out and inserted anew,
// which is how a reopened recent folder returns to the front. Its picture is dropped on the way.
void AddToPathList(Handle list, Boolean relative, const char *path, int32_t index, int32_t maximum)
{
    if (!list || !path || !*path)
        return;
    char text[kSelectorPathListLongest * 2 + 8];
    const char *stored = path;
    SelectorRequest *r = InSelData;
    if (relative && r) {
        // The volume's prefix is replaced by its name: with prefix "/Volumes/Disk/" and name
        // "Disk", "/Volumes/Disk/Work" is stored as "/Disk/Work". Without a volume name only
        // "Work" is kept.
        size_t prefix = strlen(r->volumePrefix);
        const char *rest = strlen(path) >= prefix ? path + prefix : "";
        if (r->volumeName[0])
            snprintf(text, sizeof text, "/%s/%s", r->volumeName, rest);
        else
            snprintf(text, sizeof text, "%s", rest);
        stored = text;
        if (!*stored)
            return;
    }
    int32_t at = FindPathListEntry(list, stored);
    if (at >= 0) {
        RemovePathListEntry(list, at);
        // Taking out an earlier entry moves the target one place down: for index 3 and an old
        // entry at 1, the new place is 2.
        if (at < index)
            index--;
    }
    // The last entry makes room in a full list. A maximum of zero or less means no limit.
    if (maximum > 0 && PathListCount(list) >= maximum)
        RemovePathListEntry(list, PathListCount(list) - 1);
    InsertPathListEntry(list, stored, index > PathListCount(list) ? PathListCount(list) : index);
}

// Writes the count as a word, then for each path its length as a word and its bytes without a
// closing zero. This is the form that ReadPathList expects.
Boolean WritePathList(FILE *file, Handle list)
{
    if (!file)
        return false;
    // A slot without a path would read back as a damaged list and lose every
    // setting after it: only real paths are written.
    int32_t n = PathListCount(list), written = 0;
    for (int32_t i = 0; i < n; i++) {
        const char *p = Entries(list)[i].path;
        written += p && *p && strlen(p) <= kSelectorPathListLongest;
    }
    bool ok = WriteWord(file, (uint32_t)written);
    for (int32_t i = 0; i < n && ok; i++) {
        const char *p = Entries(list)[i].path;
        size_t length = p ? strlen(p) : 0;
        // This must skip exactly what the counting loop above leaves out, or the count would not
        // match the paths that follow.
        if (length == 0 || length > kSelectorPathListLongest)
            continue;
        ok = WriteWord(file, (uint32_t)length) && fwrite(p, 1, length, file) == length;
    }
    return ok;
}

Boolean ReadPathList(FILE *file, Handle list, int32_t maximum)
{
    int16_t count = 0;
    if (!file || !ReadWord(file, &count))
        return false;
    for (int32_t i = 0; i < count; i++) {
        int16_t length = 0;
        // A bad length leaves no way to find the next path, so reading stops with false. The paths
        // read up to then stay in the list.
        if (!ReadWord(file, &length) || length < 1 || length > kSelectorPathListLongest)
            return false;
        char path[kSelectorPathListLongest + 1];
        if (fread(path, 1, (size_t)length, file) != (size_t)length)
            return false;
        path[length] = 0;
        if (path[0] == 0)
            continue;
        // The paths were shortened when first added, so they are taken as they are. The index lies
        // past the end and is cut back to it, which keeps the file's order.
        AddToPathList(list, false, path, 9999, maximum);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Recent folders and favourites

void AddRecentFolder(const char *path) { AddToPathList(recentList, true, path, 0, kSelectorMaxRecents); }

void RemoveRecentFolder(int32_t n) { RemovePathListEntry(recentList, n); }

int32_t RecentFolderCount(void) { return PathListCount(recentList); }

// Only empties the slots: the count stays the same, and the menu and the writer pass over them.
void ClearRecentFolders(void)
{
    for (int32_t i = 0, n = RecentFolderCount(); i < n; i++)
        ClearPathListEntry(recentList, i);
}

Boolean WriteRecentFolders(FILE *file) { return WritePathList(file, recentList); }

Boolean ReadRecentFolders(FILE *file)
{
    // A list must exist first, because AddToPathList ignores a null one and the paths would be
    // read and lost.
    if (!recentList)
        NewPathList(&recentList);
    return ReadPathList(file, recentList, kSelectorMaxRecents);
}

void ResetRecentFolders(void)
{
    DisposePathList(&recentList);
    NewPathList(&recentList);
}

void DisposeRecentFolders(void) { DisposePathList(&recentList); }

void RecentFoldersMenu(DialogPtr dialog, int32_t first)
{
    SelectorRequest *r = InSelData;
    int32_t n = RecentFolderCount();
    if (!r || first < 0 || first >= n)
        return;
    WinterInitPopupMenu();
    int32_t shown = 0;
    for (int32_t i = first; i < n; i++)
        if (PathListPath(recentList, i)) {
            // A leading backslash keeps the path's "/" from reading as a command key.
            char item[kSelectorPathListLongest + 2];
            snprintf(item, sizeof item, "\\%s", PathListPath(recentList, i));
            WinterAddItemPopupMenu(item, false);
            shown++;
        }
    // Running the menu also disposes of it, so only a menu left empty has to be disposed of
    // separately.
    int16_t chosen = shown ? WinterDoAndDisposePopupMenu(0) : 0;
    if (!shown)
        WinterDisposePopupMenu();
    if (chosen > 0) {
        // The chosen item's text is the path: count the shown items to it.
        int32_t k = 0;
        // Menu items count from 1 and cleared slots have none, so this pass must skip the same
        // slots as the first. With slots A, empty and C, choice 2 is C.
        for (int32_t i = first; i < n; i++) {
            const char *p = PathListPath(recentList, i);
            if (p && ++k == chosen && strlen(p) < sizeof r->folderPath) {
                strcpy(r->folderPath, p);
                break;
            }
        }
        SelectorInvalidate(dialog, kSelectorShowPathBar);
        SelectorReloadFolder(dialog);
        SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
    }
}

int32_t FavoriteCount(void) { return PathListCount(favoriteList); }

Boolean WriteFavorites(FILE *file) { return WritePathList(file, favoriteList); }

Boolean ReadFavorites(FILE *file)
{
    if (!favoriteList)
        NewPathList(&favoriteList);
    return ReadPathList(file, favoriteList, kSelectorMaxFavorites);
}

void ResetFavorites(void)
{
    DisposePathList(&favoriteList);
    NewPathList(&favoriteList);
}

void DisposeFavorites(void) { DisposePathList(&favoriteList); }

// ---------------------------------------------------------------------------
// Folders opened in the outline

int32_t OpenFolderCount(void)
{
    return openFolderList ? (int32_t)(GetTailleHandle(openFolderList) / (Size)sizeof(char *)) : 0;
}

const char *OpenFolderPath(int32_t n) { return n >= 0 && n < OpenFolderCount() ? OpenPaths()[n] : nullptr; }

// Ignores case, so two spellings of a folder that differ only in case are one open folder.
int32_t FindOpenFolder(const char *path)
{
    int32_t n = OpenFolderCount();
    for (int32_t i = 0; i < n && path; i++)
        if (strcasecmp(OpenPaths()[i], path) == 0)
            return i;
    return -1;
}

Boolean IsOpenFolder(const char *path) { return FindOpenFolder(path) >= 0; }

// The path is built with the same last argument as in ToggleOpenFolder; the two must agree for a
// toggled folder to be recognised here.
Boolean IsEntryOpenFolder(const SelectorFileEntry *entry)
{
    char path[kSelectorEntryPathBytes];
    return entry && IsOpenFolder(SelectorEntryPath(entry, path, 0));
}

// Makes the list on first use. It does not look for duplicates: both callers here test
// IsOpenFolder first.
void AddOpenFolder(const char *path)
{
    if (!path || !*path)
        return;
    if (!openFolderList && !(openFolderList = NewHandleMem(0, kTagOpenFolders)))
        return;
    char *copy = CopyText(path, kTagOpenFolderPath);
    // What is appended is the pointer, so the list now owns the text; if it cannot grow, the copy
    // is freed at once.
    if (copy && !TeloAppendPtrToHandle(&copy, openFolderList, (Size)sizeof copy))
        DisposePtrMem(copy);
}

void RemoveOpenFolder(const char *path)
{
    int32_t i = FindOpenFolder(path);
    if (i < 0)
        return;
    int32_t n = OpenFolderCount();
    char **paths = OpenPaths();
    // The text is freed while its pointer is still in place; the move below then closes the gap.
    DisposePtrMem(paths[i]);
    memmove(&paths[i], &paths[i + 1], (size_t)(n - i - 1) * sizeof *paths);
    RetailleHandle(openFolderList, (Size)(n - 1) * (Size)sizeof *paths);
}

void ToggleOpenFolder(int32_t index)
{
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!e)
        return;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(e, path, 0);
    if (IsOpenFolder(path))
        RemoveOpenFolder(path);
    else
        AddOpenFolder(path);
}

Boolean WriteOpenFolders(FILE *file)
{
    if (!file)
        return false;
    bool ok = true;
    for (int32_t i = 0, n = OpenFolderCount(); i < n && ok; i++) {
        size_t length = strlen(OpenPaths()[i]);
        // An empty path would read back as the end mark, and a length above 32767 as a negative
        // number, which also ends the list; both are left out.
        if (length == 0 || length > 32767)
            continue;
        ok = WriteWord(file, (uint32_t)length) && fwrite(OpenPaths()[i], 1, length, file) == length;
    }
    // There is no count in front; a zero length ends the list, even an empty one.
    return ok && WriteWord(file, 0);
}

Boolean ReadOpenFolders(FILE *file)
{
    // The old list goes before the file is looked at, so it is emptied even when reading fails.
    DisposeOpenFolders();
    if (!file)
        return false;
    for (;;) {
        int16_t length = 0;
        if (!ReadWord(file, &length))
            return false;
        if (length < 1)
            return true;
        // The block is one byte longer than the text and cleared, which supplies the closing zero.
        char *path = NewPtrMemClear((Size)length + 1, kTagOpenFolderPath);
        if (!path)
            return false;
        bool whole = fread(path, 1, (size_t)length, file) == (size_t)length;
        if (whole && !IsOpenFolder(path))
            AddOpenFolder(path);
        // AddOpenFolder has made its own copy, so the buffer is freed whether or not the path was
        // added.
        DisposePtrMem(path);
        if (!whole)
            return false;
    }
}

void DisposeOpenFolders(void)
{
    int32_t n = OpenFolderCount();
    for (int32_t i = 0; i < n; i++)
        DisposePtrMem(OpenPaths()[i]);
    if (openFolderList)
        DisposeHandleMem(openFolderList);
    // With the handle null the count is 0 again, and the next AddOpenFolder starts a new list.
    openFolderList = nullptr;
}

} // extern "C"
