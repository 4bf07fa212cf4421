// Weak stand-ins of what the file selector's model calls before the
// sidebar, the search and the saved lists exist: the location table and the
// open-folder list are plain lists. The real modules' definitions replace each of them.
#include "WinterSelectorProvisional.h"

#include "Folders.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "WinterSysFiles.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

namespace {

const OSType kTagPathList = TELO_FOURCC('t', 'r', 'f', 'r');
const OSType kTagPathCopy = TELO_FOURCC('w', 'f', 's', '1');
const OSType kTagOpenFolders = TELO_FOURCC('o', 'f', 'o', 'f');
const OSType kTagOpenFolderPath = TELO_FOURCC('t', 'd', 'f', 'o');
const OSType kTagKind = TELO_FOURCC('k', 'i', 'n', 'd');

struct Location {
    uint8_t available;
    OSType code;
};

// The sidebar's locations with the flags they start with.
Location gLocations[kSelectorLocationRows] = {
    {1, TELO_FOURCC('r', 'c', 'n', 't')}, {1, TELO_FOURCC('d', 'e', 's', 'k')}, {1, TELO_FOURCC('d', 'o', 'c', 's')},
    {1, TELO_FOURCC('z', 'e', 'l', 'd')}, {1, TELO_FOURCC('h', 'o', 'm', 'e')}, {1, TELO_FOURCC('u', 's', 'r', 's')},
    {1, TELO_FOURCC('t', 'o', 'o', 'r')}, {1, TELO_FOURCC('p', 'r', 'e', 'f')}, {1, TELO_FOURCC('d', 'o', 'w', 'n')},
    {1, TELO_FOURCC('p', 'u', 'b', 'b')}, {1, TELO_FOURCC('n', 't', 'w', 'k')}, {0, TELO_FOURCC('a', 'p', 'p', 's')},
    {0, TELO_FOURCC('m', 'd', 'o', 'c')}, {0, TELO_FOURCC(0xB5, 'd', 'o', 'c')}, {0, TELO_FOURCC('p', 'd', 'o', 'c')},
    {0, TELO_FOURCC('d', 'r', 'o', 'p')}, {0, TELO_FOURCC('t', 'e', 'm', 'p')}, {0, TELO_FOURCC('a', 'p', 'l', 'g')},
    {0, TELO_FOURCC('l', 'o', 'g', 's')}, {0, TELO_FOURCC('m', 'a', 'c', 's')}, {0, TELO_FOURCC('f', 'n', 't', 'f')},
    {0, TELO_FOURCC('c', 'r', 's', 'h')}};

Handle gOpenFolders;

SelectorPathEntry *PathEntries(Handle list) { return list && *list ? (SelectorPathEntry *)*list : nullptr; }

char **OpenFolderPaths(void) { return gOpenFolders && *gOpenFolders ? (char **)*gOpenFolders : nullptr; }

char *CopyPath(const char *path, OSType tag)
{
    size_t n = strlen(path);
    char *copy = NewPtrMem((Size)n + 1, tag);
    if (copy)
        memcpy(copy, path, n + 1);
    return copy;
}

} // namespace

extern "C" {

__attribute__((weak)) const char *SelectorKindText(SelectorFileEntry *entry)
{
    if (!entry)
        return "";
    if (entry->kindText)
        return entry->kindText;
    char text[64];
    const char *dot = strrchr(entry->name, '.');
    if (entry->kind == kSelectorEntryVolume) {
        strcpy(text, "Volume");
    } else if (entry->attributes & kSelectorAttrFolder) {
        strcpy(text, "Folder");
    } else if (dot && dot != entry->name && dot[1] && strlen(dot + 1) < 16) {
        size_t i = 0;
        for (const char *c = dot + 1; *c; c++)
            text[i++] = (char)toupper((unsigned char)*c);
        strcpy(text + i, " file");
    } else {
        strcpy(text, "File");
    }
    entry->kindText = CopyPath(text, kTagKind);
    return entry->kindText ? entry->kindText : "";
}

__attribute__((weak)) void RebuildSidebar(void) { SelectorInvalidate(InSelData ? InSelData->dialog : nullptr, kSelectorShowSidebar); }

__attribute__((weak)) Boolean SelectorGoTo(DialogPtr dialog, int32_t mode, const char *text, Boolean relative, Boolean)
{
    SelectorRequest *r = InSelData;
    if (!r || !text || mode != 0)
        return 0;
    char kept[kSelectorPathBytes];
    strcpy(kept, r->folderPath);
    char path[kSelectorPathBytes * 2];
    if (relative) {
        strcpy(path, r->folderPath);
        size_t n = strlen(path);
        if (n >= 2 && path[n - 1] == '/')
            path[--n] = 0;
        if (strcmp(text, "..") == 0) {
            char *slash = strrchr(path, '/');
            if (slash)
                slash[1] = 0;
        } else {
            snprintf(path + n, sizeof path - n, "/%s", text);
        }
    } else {
        snprintf(path, sizeof path, "%s", text);
    }
    if (strlen(path) + 2 > sizeof r->folderPath)
        return 0;
    TeloAddSlashToPath(path);
    strcpy(r->folderPath, path);
    if (strcmp(kept, r->folderPath) != 0)
        SelectorSetListScroll(0);
    SelectorInvalidate(dialog, kSelectorShowPathBar);
    if (SelectorLoadFolder(dialog))
        return 1;
    strcpy(r->folderPath, kept);
    SelectorInvalidate(dialog, kSelectorShowPathBar);
    return 0;
}

__attribute__((weak)) Boolean IsSearchRunning(void) { return 0; }
__attribute__((weak)) void StopSearch(void) {}
__attribute__((weak)) void StartSearch(DialogPtr, const char *, const char *) {}

__attribute__((weak)) void RefreshLocationTable(void)
{
    for (Location &l : gLocations) {
        if (!l.available)
            continue;
        int16_t volume = 0;
        int32_t folder = 0;
        l.available = SystemDependantFindFolder(kUserDomain, l.code, 0, &volume, &folder) == noErr;
    }
}

__attribute__((weak)) void SelectorCopyLocationFlags(uint8_t *shown)
{
    for (int i = 0; i < kSelectorLocationRows && shown; i++)
        shown[i] = gLocations[i].available;
}

__attribute__((weak)) void NewPathList(Handle *list)
{
    if (list)
        *list = NewHandleMem(0, kTagPathList);
}

__attribute__((weak)) void DisposePathList(Handle *list)
{
    if (!list || !*list)
        return;
    int32_t n = PathListCount(*list);
    for (int32_t i = 0; i < n; i++) {
        SelectorPathEntry *e = &PathEntries(*list)[i];
        if (e->path)
            DisposePtrMem(e->path);
        if (e->picture)
            DisposeHandleMem(e->picture);
    }
    DisposeHandleMem(*list);
    *list = nullptr;
}

__attribute__((weak)) int32_t PathListCount(Handle list)
{
    return list ? (int32_t)(GetTailleHandle(list) / (Size)sizeof(SelectorPathEntry)) : 0;
}

__attribute__((weak)) void InsertPathListEntry(Handle list, const char *path, int32_t n)
{
    if (!list || !path)
        return;
    int32_t count = PathListCount(list);
    if (n < 0 || n > count)
        n = count;
    SelectorPathEntry entry = {CopyPath(path, kTagPathCopy), nullptr};
    if (!entry.path)
        return;
    if (!TeloAppendPtrToHandle(&entry, list, (Size)sizeof entry)) {
        DisposePtrMem(entry.path);
        return;
    }
    SelectorPathEntry *e = PathEntries(list);
    memmove(&e[n + 1], &e[n], (size_t)(count - n) * sizeof *e);
    e[n] = entry;
}

__attribute__((weak)) int32_t FindPathListEntry(Handle list, const char *path)
{
    int32_t n = PathListCount(list);
    for (int32_t i = 0; i < n && path; i++)
        if (PathEntries(list)[i].path && strcmp(PathEntries(list)[i].path, path) == 0)
            return i;
    return -1;
}

__attribute__((weak)) Boolean PathListContains(Handle list, const char *path) { return FindPathListEntry(list, path) >= 0; }

__attribute__((weak)) const char *PathListPath(Handle list, int32_t n)
{
    if (n < 0 || n >= PathListCount(list))
        return nullptr;
    return PathEntries(list)[n].path;
}

__attribute__((weak)) int32_t OpenFolderCount(void)
{
    return gOpenFolders ? (int32_t)(GetTailleHandle(gOpenFolders) / (Size)sizeof(char *)) : 0;
}

__attribute__((weak)) int32_t FindOpenFolder(const char *path)
{
    int32_t n = OpenFolderCount();
    for (int32_t i = 0; i < n && path; i++)
        if (strcasecmp(OpenFolderPaths()[i], path) == 0)
            return i;
    return -1;
}

__attribute__((weak)) Boolean IsOpenFolder(const char *path) { return FindOpenFolder(path) >= 0; }

__attribute__((weak)) Boolean IsEntryOpenFolder(const SelectorFileEntry *entry)
{
    char path[kSelectorEntryPathBytes];
    return entry && IsOpenFolder(SelectorEntryPath(entry, path, 0));
}

__attribute__((weak)) void AddOpenFolder(const char *path)
{
    if (!path || !*path)
        return;
    if (!gOpenFolders && !(gOpenFolders = NewHandleMem(0, kTagOpenFolders)))
        return;
    char *copy = CopyPath(path, kTagOpenFolderPath);
    if (copy && !TeloAppendPtrToHandle(&copy, gOpenFolders, (Size)sizeof copy))
        DisposePtrMem(copy);
}

__attribute__((weak)) void RemoveOpenFolder(const char *path)
{
    int32_t i = FindOpenFolder(path);
    if (i < 0)
        return;
    int32_t n = OpenFolderCount();
    char **paths = OpenFolderPaths();
    DisposePtrMem(paths[i]);
    memmove(&paths[i], &paths[i + 1], (size_t)(n - i - 1) * sizeof *paths);
    RetailleHandle(gOpenFolders, (Size)(n - 1) * (Size)sizeof *paths);
}

__attribute__((weak)) void ToggleOpenFolder(int32_t index)
{
    char path[kSelectorEntryPathBytes];
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!e)
        return;
    SelectorEntryPath(e, path, 0);
    if (IsOpenFolder(path))
        RemoveOpenFolder(path);
    else
        AddOpenFolder(path);
}

__attribute__((weak)) void DisposeOpenFolders(void)
{
    int32_t n = OpenFolderCount();
    for (int32_t i = 0; i < n; i++)
        DisposePtrMem(OpenFolderPaths()[i]);
    if (gOpenFolders)
        DisposeHandleMem(gOpenFolders);
    gOpenFolders = nullptr;
}

} // extern "C"
