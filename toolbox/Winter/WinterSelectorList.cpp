// The file selector's listing of the current folder, its change check on
// resume, entry paths, the visibility rules and type filters, wildcard
// matching, new folder names and the operations on entry lists. The list
// is rebuilt whole at every listing; entries own their previews, texts and
// cached paths. Main thread; the running request is InSelData.
#include "WinterSelectorList.h"

#include "ColorCursors.h"
#include "CriticalSections.h"
#include "Digests.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Paths.h"
#include "SingleByteText.h"
#include "TeloStrings.h"
#include "WinterSelectorPrivate.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorLoop.h"
#include "WinterIcons.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSort.h"
#include "WinterSysFiles.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <vector>

// Marks the memory of the entry lists and also that of the filter list ParseSelectorFilter makes.
static const OSType kTagEntries = TELO_FOURCC('w', 'i', 'n', 't');
static const OSType kTagKind = TELO_FOURCC('k', 'i', 'n', 'd');
static const OSType kTagFullPath = TELO_FOURCC('f', 'p', 'a', 't');

// Characters a new folder's name may not hold, besides control characters
// and the path separator.
static const char kBadFolderNameChars[] = "&#*@:;,?<>";

extern "C" {

Handle entryList;

// Counted in rows, not pixels: one row per entry in list view, iconColumns entries per row in icon
// view, as SelectorCheckListChanged computes it.
static int32_t gListScroll;
static Rect gListRect;

} // extern "C"

// Copies at most size - 1 bytes and terminates.
static void CopyText(char *to, const char *from, size_t size)
{
    size_t n = strlen(from);
    if (n >= size)
        n = size - 1;
    memcpy(to, from, n);
    to[n] = 0;
}

// size is that of the whole buffer, not the room left. When n < size, CopyText gets at least 1
// byte of room, for the terminator; a text that does not fit is cut silently.
static void AppendText(char *to, const char *from, size_t size)
{
    size_t n = strlen(to);
    if (n < size)
        CopyText(to + n, from, size - n);
}

// Needs room for the slash and the terminator: in an 8-byte buffer a 6-character path gets its
// slash, a 7-character one stays as it is. An empty path becomes "/".
static void AddFinalSlash(char *path, size_t size)
{
    size_t n = strlen(path);
    if ((n == 0 || path[n - 1] != '/') && n + 1 < size) {
        path[n] = '/';
        path[n + 1] = 0;
    }
}

// Turns a folder path into the number that parentRef and folderRef hold, which TeloGetNomChemin
// turns back into a path. The registration runs inside the file critical section, so callers need
// not enter it themselves.
static int32_t RegisterPath(const char *path)
{
    StartFileCriticalSection();
    int32_t ref = RegisterFolderPath(path);
    EndFileCriticalSection();
    return ref;
}

// The pointer leads into the handle's block, which may move when the list grows or shrinks. Fetch
// it again after any append or removal rather than keeping it.
static SelectorFileEntry *Entries(Handle list) { return list && *list ? (SelectorFileEntry *)*list : nullptr; }

// ---------------------------------------------------------------------------
// Entry lists

extern "C" int32_t EntryListCount(Handle list)
{
    return list ? (int32_t)(GetTailleHandle(list) / (Size)sizeof(SelectorFileEntry)) : 0;
}

extern "C" void UnselectAllEntries(Handle list)
{
    int32_t n = EntryListCount(list);
    for (int32_t i = 0; i < n; i++)
        Entries(list)[i].selected = 0;
}

extern "C" void SelectAllEntries(Handle list)
{
    int32_t n = EntryListCount(list);
    for (int32_t i = 0; i < n; i++)
        Entries(list)[i].selected = 1;
}

// Compares bytes exactly, so case matters here, unlike in WildcardMatch. With duplicate names the
// first one wins; a null name or no match gives -1.
extern "C" int32_t FindEntryByName(Handle list, const char *name)
{
    int32_t n = EntryListCount(list);
    for (int32_t i = 0; i < n && name; i++)
        if (strcmp(Entries(list)[i].name, name) == 0)
            return i;
    return -1;
}

extern "C" Boolean AppendEntry(Handle list, const SelectorFileEntry *entry)
{
    if (!list || !entry)
        return 0;
    // The record in the list starts without previews, texts or cached path: those belong to the
    // source entry, and sharing the pointers would have FreeEntryData dispose them twice. The
    // local copy also lets entry point into the same list, whose block may move while it grows.
    SelectorFileEntry copy = *entry;
    copy.preview = nullptr;
    copy.infoText = nullptr;
    copy.kindText = nullptr;
    copy.fullPath = nullptr;
    copy.noPreview = 0;
    copy.stream = nullptr;
    return TeloAppendPtrToHandle(&copy, list, (Size)sizeof copy);
}

// Like AppendEntry, but gives a folder or volume that can be entered its own folderRef. folder
// must already end with a slash: "/a/" and "b" register "/a/b/", while "/a" and "b" would register
// "/ab/".
extern "C" Boolean AppendEntryWithPath(Handle list, const char *folder, const SelectorFileEntry *entry)
{
    if (!entry)
        return 0;
    SelectorFileEntry copy = *entry;
    copy.folderRef = -1;
    bool container = (entry->attributes & kSelectorAttrFolder) || entry->kind == kSelectorEntryVolume;
    // A package counts as a plain item unless the request explores packages, the same rule as in
    // SelectorIsContainer; its folderRef then stays -1.
    if (container && entry->isPackage && !(InSelData && InSelData->explorePackages))
        container = false;
    if (container) {
        char path[kSelectorEntryPathBytes];
        CopyText(path, folder ? folder : "", sizeof path);
        AppendText(path, entry->name, sizeof path);
        AddFinalSlash(path, sizeof path);
        copy.folderRef = RegisterPath(path);
    }
    return AppendEntry(list, &copy);
}

// Releases what the entry owns but not the record itself, which lives in the list's block. The
// pointers are cleared so that a second call does nothing, and clearing noPreview lets a preview
// be tried again.
extern "C" void FreeEntryData(SelectorFileEntry *entry)
{
    if (!entry)
        return;
    if (entry->preview)
        DisposeHandleMem(entry->preview);
    if (entry->infoText)
        DisposePtrMem(entry->infoText);
    if (entry->kindText)
        DisposePtrMem(entry->kindText);
    if (entry->fullPath)
        DisposePtrMem(entry->fullPath);
    entry->preview = nullptr;
    entry->infoText = nullptr;
    entry->kindText = nullptr;
    entry->fullPath = nullptr;
    entry->noPreview = 0;
}

extern "C" void RemoveEntry(Handle list, int32_t index)
{
    int32_t n = EntryListCount(list);
    if (index < 0 || index >= n)
        return;
    SelectorFileEntry *e = Entries(list);
    // The owned data must go first, as the move overwrites the record's pointers. With 5 entries
    // and index 1, the 3 records after it move down, then the block is cut to 4.
    FreeEntryData(&e[index]);
    memmove(&e[index], &e[index + 1], (size_t)(n - index - 1) * sizeof *e);
    // Later entries now have an index one lower; indexes held elsewhere, such as focusIndex and
    // anchorIndex, are not adjusted here.
    RetailleHandle(list, (Size)(n - 1) * (Size)sizeof *e);
}

extern "C" void FreeAllEntryData(Handle list)
{
    int32_t n = EntryListCount(list);
    for (int32_t i = 0; i < n; i++) {
        FreeEntryData(&Entries(list)[i]);
        // Clearing infoDone as well distinguishes this from FreeEntryData, which leaves that mark
        // alone.
        Entries(list)[i].infoDone = 0;
    }
}

// Sets a flag and leaves each existing preview in place, whereas FreeAllEntryData disposes them at
// once.
extern "C" void MarkAllPreviewsStale(Handle list)
{
    int32_t n = EntryListCount(list);
    for (int32_t i = 0; i < n; i++)
        Entries(list)[i].previewStale = 1;
}

// Takes the address of the handle so that the caller's variable becomes null and a second call is
// harmless. The entries' own data goes before the block that holds the pointers to it.
extern "C" void DisposeEntryList(Handle *list)
{
    if (!list || !*list)
        return;
    int32_t n = EntryListCount(*list);
    for (int32_t i = 0; i < n; i++)
        FreeEntryData(&Entries(*list)[i]);
    DisposeHandleMem(*list);
    *list = nullptr;
}

extern "C" void DumpEntryList(Handle list)
{
    printf("Name                    Own  Dirid\n");
    int32_t n = EntryListCount(list);
    for (int32_t i = 0; i < n; i++) {
        const SelectorFileEntry *e = &Entries(list)[i];
        printf("[%20s]  %02d    %02d   %c\n", e->name, e->parentRef, e->folderRef, e->enabled ? 'E' : ' ');
    }
    printf("\n");
}

// ---------------------------------------------------------------------------
// The shown list

static std::vector<SelectorFileEntry> gFoundBuffer;

std::vector<SelectorFileEntry> &SelectorScratchEntries(void) { return gFoundBuffer; }

const uint8_t *SelectorFoldTable(void)
{
    static uint8_t table[256];
    // The initializer of a static local runs once, at the first call, so the table is filled a
    // single time and later calls just return it.
    static bool made = [] {
        for (int c = 0; c < 256; c++)
            table[c] = (uint8_t)upcase(c);
        return true;
    }();
    (void)made;
    return table;
}

extern "C" void SelectorDisposeList(void)
{
    DisposeEntryList(&entryList);
    // Swapping with an empty vector gives the buffer's memory back; clear() would keep the
    // capacity.
    std::vector<SelectorFileEntry>().swap(gFoundBuffer);
}

// Leaves an empty list ready for appending, where SelectorDisposeList leaves none. Focus and
// anchor are reset because they are indexes into the list just disposed.
extern "C" void SelectorClearList(void)
{
    DisposeEntryList(&entryList);
    if (InSelData) {
        InSelData->focusIndex = -1;
        InSelData->anchorIndex = -1;
    }
    entryList = NewHandleMem(0, kTagEntries);
}

extern "C" void SelectorAppendEntry(const SelectorFileEntry *entry)
{
    if (!entryList)
        entryList = NewHandleMem(0, kTagEntries);
    AppendEntry(entryList, entry);
}

extern "C" int32_t SelectorEntryCount(void) { return EntryListCount(entryList); }

// Answers null for an index out of range, including the -1 used for no focus, so callers can pass
// such an index straight in. The pointer is good until the list changes size or is disposed.
extern "C" SelectorFileEntry *SelectorEntryAt(int32_t index)
{
    if (index < 0 || index >= SelectorEntryCount())
        return nullptr;
    return &Entries(entryList)[index];
}

extern "C" void SelectorDropPreviews(void)
{
    int32_t n = SelectorEntryCount();
    for (int32_t i = 0; i < n; i++)
        FreeEntryData(&Entries(entryList)[i]);
    // Tells the idle step that the visible entries have work again, since their previews and texts
    // were just freed.
    if (InSelData)
        InSelData->visibleWorkPending = 1;
}

extern "C" void SelectorMarkPreviewsStale(void)
{
    MarkAllPreviewsStale(entryList);
    if (InSelData)
        InSelData->visibleWorkPending = 1;
}

// Says whether the entry can be entered: a folder or a volume, except a package while the request
// does not explore packages. Without a request, packages are closed.
extern "C" Boolean SelectorIsContainer(const SelectorFileEntry *entry)
{
    if (!entry)
        return 0;
    if (!(entry->attributes & kSelectorAttrFolder) && entry->kind != kSelectorEntryVolume)
        return 0;
    return !entry->isPackage || (InSelData && InSelData->explorePackages);
}

extern "C" Boolean SelectorIsContainerAt(int32_t index) { return SelectorIsContainer(SelectorEntryAt(index)); }

// Builds parent path, name and, for a folder, a final slash. buffer must hold
// kSelectorEntryPathBytes, as no size is passed. With parent "/Users/a" and folder "b" the answer
// is "/Users/a/b/"; a null entry gives an empty text.
extern "C" char *SelectorEntryPath(const SelectorFileEntry *entry, char *buffer, Boolean resolve)
{
    if (!buffer)
        return nullptr;
    buffer[0] = 0;
    if (!entry)
        return buffer;
    uint32_t rootRef = InSelData ? InSelData->rootRef : 0;
    // For volumes, special entries and the entry whose folderRef is rootRef, the name stands alone
    // as the path. The test for >= 0 keeps the -1 of an entry without a folder from turning into a
    // large unsigned number in the comparison.
    if (entry->kind != kSelectorEntryVolume && entry->kind != kSelectorEntrySpecial &&
        !(entry->folderRef >= 0 && (uint32_t)entry->folderRef == rootRef)) {
        char folder[kSelectorEntryPathBytes];
        // When the parent's number gives no path, the answer is just the name.
        if (TeloGetNomChemin(entry->parentRef, folder)) {
            CopyText(buffer, folder, kSelectorEntryPathBytes);
            AddFinalSlash(buffer, kSelectorEntryPathBytes);
        }
    }
    AppendText(buffer, entry->name, kSelectorEntryPathBytes);
    // No path goes through a link on this platform: the resolution leaves
    // the path as it is.
    if (resolve)
        const_cast<SelectorFileEntry *>(entry)->isLink = 0;
    if (entry->attributes & kSelectorAttrFolder)
        AddFinalSlash(buffer, kSelectorEntryPathBytes);
    return buffer;
}

// Clears the buffer for a bad index, so that the caller finds an empty text and not the path of an
// earlier call.
extern "C" char *SelectorEntryPathAt(int32_t index, char *buffer, Boolean resolve)
{
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!e) {
        if (buffer)
            buffer[0] = 0;
        return buffer;
    }
    return SelectorEntryPath(e, buffer, resolve);
}

extern "C" Boolean SelectorEntryIsFolder(int32_t index)
{
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!e)
        return 0;
    if (e->attributes & kSelectorAttrFolder)
        return 1;
    // Without the folder attribute the disk is asked, which also catches an entry whose attributes
    // do not show that its path is a folder.
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(e, path, 1);
    return DossierExiste(path);
}

// Makes the path on first use and keeps it with the entry until FreeEntryData. A later call does
// not look at name or parentRef again, so a change to either needs the cached path freed first.
// Answers 0 when memory runs out.
extern "C" Boolean SelectorEntryFullPath(SelectorFileEntry *entry)
{
    if (!entry)
        return 0;
    if (entry->fullPath)
        return 1;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(entry, path, 1);
    size_t n = strlen(path);
    entry->fullPath = NewPtrMem((Size)n + 1, kTagFullPath);
    if (!entry->fullPath)
        return 0;
    memcpy(entry->fullPath, path, n + 1);
    return 1;
}

extern "C" Boolean SelectorFindFirst(const char *pattern, uint16_t attributes, SelectorFileEntry *entry)
{
    if (!entry)
        return 0;
    entry->depth = 0;
    // The cast relies on SelectorFileEntry beginning with the fields of TeloFindFileRec, in the
    // same order; ListFolder copies a find record on the same ground.
    return SystemDependantFindFirstFile(pattern, attributes, (TeloFindFilePtr)entry);
}

// ---------------------------------------------------------------------------
// Listing

// Entries found by one listing, its subfolders' included, gather in the
// scratch records and go to entryList in one piece when the outermost
// listing ends: growing the list by one record at a time would copy it
// once per entry.
static std::vector<SelectorFileEntry> *gFound;

// Copies the records bytewise, without AppendEntry's clearing of owned pointers. That holds
// because ListFolder starts each record from zeros and attaches no preview or text.
static void AppendFound(const std::vector<SelectorFileEntry> &found)
{
    if (found.empty())
        return;
    if (!entryList)
        entryList = NewHandleMem(0, kTagEntries);
    if (entryList)
        TeloAppendPtrToHandle(found.data(), entryList, (Size)(found.size() * sizeof(SelectorFileEntry)));
}

static Boolean ListFolder(const char *path, uint32_t depth, int32_t parentRef, Boolean hashOnly);

extern "C" Boolean WinterFSRecursGetFileList(const char *path, uint32_t depth, int32_t parentRef, Boolean hashOnly)
{
    // A set gFound means that this call comes from a listing already running, so its entries join
    // the same buffer. Only the outermost call clears the buffer and passes it to entryList.
    if (gFound)
        return ListFolder(path, depth, parentRef, hashOnly);
    gFoundBuffer.clear();
    gFound = &gFoundBuffer;
    Boolean answer = ListFolder(path, depth, parentRef, hashOnly);
    gFound = nullptr;
    AppendFound(gFoundBuffer);
    gFoundBuffer.clear();
    return answer;
}

// path must end with a slash, since "*.*" and the names are put right after it. A folder that
// cannot be opened or has no match answers 1, so that the listing of its parent goes on.
static Boolean ListFolder(const char *path, uint32_t depth, int32_t parentRef, Boolean hashOnly)
{
    SelectorRequest *r = InSelData;
    if (!r || !path)
        return 1;
    if (WinterSetPath(path) != 0) {
        printf("WinterFSRecursGetFileList : error opening folder [%s]\n", path);
        return 1;
    }
    char pattern[kSelectorEntryPathBytes];
    CopyText(pattern, path, sizeof pattern);
    AppendText(pattern, "*.*", sizeof pattern);
    TeloFindFileRec find;
    if (!SystemDependantFindFirstFile(pattern, kSelectorFindAttributes, &find))
        return 1;
    Boolean answer = 1;
    bool listView = r->viewMode == kSelectorListView;
    do {
        SelectorFileEntry e;
        memset(&e, 0, sizeof e);
        // Fills the leading find fields from the record; the memset before it leaves the rest at
        // zero, among them the owned pointers.
        memcpy(&e, &find, sizeof find);
        e.stream = nullptr;
        e.selected = 0;
        e.depth = depth;
        e.expanded = 0;
        e.parentRef = parentRef;
        e.folderRef = -1;
        e.itemCount = -1;
        // Here continue jumps to the loop's condition, which fetches the next item. An entry left
        // out is not hashed either, so a change to a hidden or filtered file does not count as a
        // change of the list.
        if (!EntryIsVisible(&e, path))
            continue;
        if (listView && (e.attributes & kSelectorAttrFolder)) {
            char sub[kSelectorEntryPathBytes];
            CopyText(sub, path, sizeof sub);
            AppendText(sub, e.name, sizeof sub);
            AddFinalSlash(sub, sizeof sub);
            e.isPackage = 0; // no folder is a package on this platform
            e.folderRef = RegisterPath(sub);
            if (SelectorIsContainer(&e) && IsOpenFolder(sub)) {
                // Goes through the public function so that gFound routes the call. The contents of
                // an open folder therefore come before the folder's own record in the buffer;
                // SelectorLoadFolder sorts the list afterwards.
                answer = WinterFSRecursGetFileList(sub, depth + 1, e.folderRef, hashOnly);
                e.expanded = 1;
            }
            // A nested listing has made sub the current folder, so this level's folder is set
            // again before going on.
            WinterSetPath(path);
        }
        if (r->listHashContext) {
            // The hash covers names and modification times in the order found, not sizes or folder
            // numbers. A file that grows with an unchanged time and name goes unnoticed.
            TeloHashState *hash = (TeloHashState *)r->listHashContext;
            TeloHashAddBlock(hash, e.name, (uint32_t)strlen(e.name));
            TeloHashAddBlock(hash, &e.modificationTime, 8);
        }
        // A hash-only pass stores nothing, so entryList stays as it is while the change check
        // runs.
        if (!hashOnly)
            gFound->push_back(e);
    } while (answer && SystemDependantFindNextFile(&find));
    SystemDependantFindClose(&find);
    return answer;
}

static uint64_t FinishHash(SelectorRequest *r)
{
    uint32_t words[2] = {0, 0};
    TeloHashEnd((TeloHashState *)r->listHashContext, words, 2);
    // The context is ended and must not be used again; null also makes ListFolder skip hashing in
    // a listing that starts none.
    r->listHashContext = nullptr;
    uint64_t h;
    memcpy(&h, words, 8);
    return h;
}

// Sets the folder first and clears the list only when that worked, so a failed change keeps the
// old entries and answers 0. A search text hands the filling to StartSearch; otherwise the folder
// is listed here and its hash kept for SelectorCheckListChanged.
extern "C" Boolean SelectorLoadFolder(DialogPtr dialog)
{
    SelectorRequest *r = InSelData;
    if (!r)
        return 0;
    Boolean answer = 0;
    const char *target = r->folderPath[0] ? r->folderPath : "/";
    int16_t err = WinterSetPath(target);
    if (err != 0) {
        SelectorMessage(kSelectorTextCantSelectPath, "Can't select path '%s' error : %hd", target, err);
    } else {
        SelectorClearList();
        SelectorSetCursor(7);
        StopSearch();
        if (r->searchText[0]) {
            r->searchResults = 1;
            r->outlineMode = 0;
            StartSearch(dialog, r->searchText, r->folderPath);
        } else {
            r->searchResults = 0;
            r->listHashContext = TeloHashStart();
            int32_t ref = 0;
            char current[kSelectorEntryPathBytes];
            // Asked after WinterSetPath, so that the number belongs to the folder being loaded. It
            // becomes the parentRef of the top-level entries, from which their paths are built.
            if (SaisitChemin(nullptr, current, &ref))
                r->currentFolderRef = (uint32_t)ref;
            r->outlineMode = r->viewMode == kSelectorListView;
            char path[kSelectorEntryPathBytes];
            CopyText(path, target, sizeof path);
            AddFinalSlash(path, sizeof path);
            WinterFSRecursGetFileList(path, 0, (int32_t)r->currentFolderRef, 0);
            r->listHash = FinishHash(r);
        }
        r->visibleWorkPending = 1;
        answer = 1;
    }
    SelectorSortList(dialog);
    SelectorRecount(dialog);
    return answer;
}

extern "C" void SelectorRecount(DialogPtr dialog)
{
    SelectorRequest *r = InSelData;
    if (!r)
        return;
    r->fileCount = 0;
    r->folderCount = 0;
    r->totalSize = 0;
    int32_t n = SelectorEntryCount();
    for (int32_t i = 0; i < n; i++) {
        const SelectorFileEntry *e = &Entries(entryList)[i];
        if (e->attributes & kSelectorAttrFolder) {
            r->folderCount++;
        } else {
            r->fileCount++;
            // Skips sizes of zero or less: a negative one, cast to unsigned, would make the total
            // huge. Folder sizes never enter the sum.
            if (e->size > 0)
                r->totalSize += (uint64_t)e->size;
        }
    }
    SelectorInvalidate(dialog, kSelectorShowInfoLine);
}

extern "C" void SelectorReloadFolder(DialogPtr dialog)
{
    SelectorLoadFolder(dialog);
    ClearFileNameInOpenMode(dialog);
    SelectorInvalidate(dialog, kSelectorShowScrollBars | kSelectorShowPreview | kSelectorShowList);
}

extern "C" void SelectorRelist(DialogPtr dialog)
{
    if (!InSelData)
        return;
    // A copy, so that the argument of SelectorGoTo does not point into the request's own
    // folderPath.
    char path[kSelectorPathBytes];
    CopyText(path, InSelData->folderPath, sizeof path);
    SelectorGoTo(dialog, 0, path, 0, 0);
    SelectorInvalidate(dialog, kSelectorShowPreview | kSelectorShowList);
}

extern "C" void SelectorRefreshAll(void)
{
    RebuildSidebar();
    SelectorRelist(InSelData ? InSelData->dialog : nullptr);
}

// Lists the folder again for its hash alone and rebuilds the list if that differs. Skipped during
// a search, for an empty path or "/", and while listHash is 0.
extern "C" void SelectorCheckListChanged(DialogPtr dialog)
{
    SelectorRequest *r = InSelData;
    if (!r || IsSearchRunning() || strlen(r->folderPath) < 2 || r->listHash == 0)
        return;
    char path[kSelectorEntryPathBytes];
    CopyText(path, r->folderPath, sizeof path);
    AddFinalSlash(path, sizeof path);
    r->listHashContext = TeloHashStart();
    // The parent number may be -1 because it is neither hashed nor stored in this pass. Open
    // subfolders are visited as in the real listing, which keeps the two hashes comparable.
    WinterFSRecursGetFileList(path, 0, -1, 1);
    if (FinishHash(r) == r->listHash)
        return;
    printf("List changed, recomputing\n");
    fflush(stdout);
    // The path must be taken before SelectorRelist frees the entries. Indexes may shift with the
    // new listing, so the entry is found again by path; of several selected entries, the first is
    // restored.
    char selected[kSelectorEntryPathBytes] = "";
    int32_t first = SelectorFirstSelected();
    if (first >= 0)
        SelectorEntryPathAt(first, selected, 0);
    SelectorRelist(dialog);
    SelectorInvalidate(dialog, kSelectorShowPreview | kSelectorShowList);
    if (!selected[0])
        return;
    int32_t n = SelectorEntryCount();
    char candidate[kSelectorEntryPathBytes];
    for (int32_t i = 0; i < n; i++) {
        if (strcmp(SelectorEntryPathAt(i, candidate, 0), selected) != 0)
            continue;
        Entries(entryList)[i].selected = 1;
        r->focusIndex = i;
        if (r->viewMode == kSelectorIconView && r->iconColumns > 0)
            SelectorSetListScroll(i / r->iconColumns);
        else
            SelectorSetListScroll(i);
        SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowPreview | kSelectorShowScrollBars);
        break;
    }
}

// Makes an entry for a path that no listing has supplied, splitting it into name and registered
// parent. "/a/b/" loses its final slash and gives name "b" and parent "/a/"; a bare name takes the
// current folder as parent.
extern "C" void SelectorAddEntryForPath(const char *path)
{
    if (!path || !*path)
        return;
    SelectorFileEntry e;
    memset(&e, 0, sizeof e);
    e.recordSize = kTeloFindFileRecordSize;
    e.enabled = 1;
    e.folderRef = -1;
    e.itemCount = -1;
    bool folder = DossierExiste(path);
    if (folder)
        e.attributes |= kSelectorAttrFolder;
    char copy[kSelectorEntryPathBytes];
    CopyText(copy, path, sizeof copy);
    size_t n = strlen(copy);
    // Stopping at one character keeps "/" from becoming empty.
    while (n > 1 && copy[n - 1] == '/')
        copy[--n] = 0;
    char *slash = strrchr(copy, '/');
    char parent[kSelectorEntryPathBytes];
    if (slash) {
        CopyText(e.name, slash + 1, sizeof e.name);
        size_t p = (size_t)(slash - copy) + 1;
        memcpy(parent, copy, p);
        parent[p] = 0;
    } else {
        CopyText(e.name, copy, sizeof e.name);
        if (!TeloGetCurrentDir(parent, sizeof parent))
            parent[0] = 0;
    }
    e.parentRef = RegisterPath(parent);
    struct stat st;
    // When stat fails the entry is still appended, with size and times left at zero.
    if (stat(path, &st) == 0) {
        e.itemCount = -1;
        e.accessTime[0] = e.accessTime[1] = st.st_atime;
        e.modificationTime = st.st_mtime;
        // A folder starts with size -1 and folderSizesPending is set below, so that its size can
        // be worked out later.
        e.size = folder ? -1 : (int64_t)st.st_size;
        if (e.name[0] == '.')
            e.attributes |= kSelectorAttrHidden;
        if (InSelData)
            InSelData->folderSizesPending = 1;
    }
    SelectorAppendEntry(&e);
}

// ---------------------------------------------------------------------------
// Visibility and type filters

extern "C" Boolean WildcardMatch(const char *name, const char *pattern)
{
    if (!name || !pattern)
        return 0;
    // A star tries the rest of the pattern at each position of the name
    // from where it stands (never at the name's end). Only the latest star
    // needs to move on when the rest fails: an earlier star taking more
    // would start the latest one further on, at positions it tries anyway.
    const uint8_t *fold = SelectorFoldTable();
    const char *n = name, *p = pattern;
    const char *starPattern = nullptr, *starName = nullptr;
    for (;;) {
        if (*n == 0) {
            // A name that has run out also matches a remaining ".*", so "readme" fits "readme.*".
            if (*p == 0 || strcmp(p, ".*") == 0)
                return 1;
        } else if (*p == '*') {
            if (p[1] == 0)
                return 1;
            starPattern = ++p;
            starName = n;
            continue;
        } else if (*p != 0 && (*p == '?' || fold[(uint8_t)*p] == fold[(uint8_t)*n])) {
            p++;
            n++;
            continue;
        }
        // Without a star there is nothing to retry; with one, the match fails once its start
        // reaches the end of the name.
        if (!starPattern || *++starName == 0)
            return 0;
        n = starName;
        p = starPattern;
    }
}

// The caller's procedure may refuse first; folder mode then refuses every remaining file, and
// after that one matching pattern of the chosen filter is enough. An empty or absent filter list
// lets files pass.
extern "C" Boolean EntryPassesTypeFilter(SelectorFileEntry *entry, const char *folder)
{
    SelectorRequest *r = InSelData;
    if (!r || !entry)
        return 1;
    if (r->fileFilterProc) {
        // No path is a link on this platform, so every file is asked about.
        char path[kSelectorEntryPathBytes];
        CopyText(path, folder ? folder : "", sizeof path);
        AppendText(path, entry->name, sizeof path);
        if (!r->fileFilterProc(path))
            return 0;
    }
    if (r->folderMode)
        return 0;
    int32_t count = r->filterList ? (int32_t)(GetTailleHandle(r->filterList) / (Size)sizeof(SelectorFilterRecord)) : 0;
    if (count < 1)
        return 1;
    // A filter number read from the settings that the caller's list does
    // not have falls back to the first filter.
    int32_t index = r->filterIndex >= 0 && r->filterIndex < count ? r->filterIndex : 0;
    const SelectorFilterRecord *filter = &((const SelectorFilterRecord *)*r->filterList)[index];
    // As large as the whole pattern field, so any piece of it fits with its terminator.
    // "*.jpg;*.png" is tried as two pieces, and empty pieces, as in "a;;b", are skipped.
    char one[sizeof filter->patterns];
    const char *p = filter->patterns;
    while (*p) {
        const char *end = strchr(p, ';');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        if (n > 0) {
            memcpy(one, p, n);
            one[n] = 0;
            if (WildcardMatch(entry->name, one))
                return 1;
        }
        if (!end)
            break;
        p = end + 1;
    }
    return 0;
}

// Attributes are checked before the type filter, which folders bypass: they stay visible whatever
// the filter, even in folder mode. It also sets enabled, so it is more than a test.
extern "C" Boolean EntryIsVisible(SelectorFileEntry *entry, const char *folder)
{
    SelectorRequest *r = InSelData;
    if (!entry)
        return 0;
    entry->enabled = 1;
    if (r) {
        if ((entry->attributes & kSelectorAttrHidden) && !r->showHidden)
            return 0;
        if ((entry->attributes & 4) && !r->showAttr4Items)
            return 0;
        if ((entry->attributes & 1) && !r->showAttr1Items)
            return 0;
    }
    if (entry->attributes & kSelectorAttrFolder)
        return 1;
    return EntryPassesTypeFilter(entry, folder);
}

// Copies n bytes of Mac Roman text as UTF-8 into a field of size bytes,
// cut on a character boundary.
static void CopyMacRoman(char *to, size_t size, const char *from, size_t n)
{
    to[0] = 0;
    if (n == 0)
        return;
    int32_t length = 0;
    char *utf = MacRomanTextToUTF(from, 0, (int32_t)n, &length);
    if (!utf)
        return;
    size_t m = (size_t)length;
    if (m >= size) {
        m = size - 1;
        // Bytes of the form 10xxxxxx continue a character. With size 8 and a two-byte character at
        // bytes 6 and 7, m starts at 7, steps back to 6, and the whole character is dropped.
        while (m > 0 && ((uint8_t)utf[m] & 0xC0) == 0x80)
            m--;
    }
    memcpy(to, utf, m);
    to[m] = 0;
    DisposeEncodedStr(utf);
}

// Reads pairs of name and patterns parted by bars, a leading bar being allowed:
// "|Images|*.jpg;*.png|All|*" gives two records. A last name with no bar after it is ignored. The
// caller owns the returned handle.
extern "C" Handle ParseSelectorFilter(const char *text)
{
    Handle h = NewHandleMem(0, kTagEntries);
    if (!h)
        return nullptr;
    SelectorFilterRecord record;
    if (!text || !*text) {
        memset(&record, 0, sizeof record);
        // The pattern is "*" although the shown name is "*.*": WildcardMatch would refuse a name
        // without a dot for "*.*".
        strcpy(record.patterns, "*");
        strcpy(record.name, "*.*");
        TeloAppendPtrToHandle(&record, h, (Size)sizeof record);
    } else {
        const char *p = text;
        if (*p == '|')
            p++;
        for (;;) {
            const char *bar = strchr(p, '|');
            if (!bar)
                break;
            const char *patterns = bar + 1;
            const char *next = strchr(patterns, '|');
            size_t n = next ? (size_t)(next - patterns) : strlen(patterns);
            memset(&record, 0, sizeof record);
            CopyMacRoman(record.name, sizeof record.name, p, (size_t)(bar - p));
            CopyMacRoman(record.patterns, sizeof record.patterns, patterns, n);
            TeloAppendPtrToHandle(&record, h, (Size)sizeof record);
            if (!next || next[1] == 0)
                break;
            p = next + 1;
        }
    }
    // The shown list goes too, leaving entryList null, which counts as empty; the next listing or
    // append makes a new one.
    DisposeEntryList(&entryList);
    return h;
}

// ---------------------------------------------------------------------------
// Names

extern "C" Boolean CreateFolderNamed(const char *name)
{
    SelectorRequest *r = InSelData;
    if (!name || !*name || !r)
        return 0;
    // Beyond the characters other systems refuse, the separator and the
    // two names that stand for folders already there: "x/y", "." or ".."
    // would make or name a folder somewhere else than the current one.
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return 0;
    for (const char *c = name; *c; c++)
        if ((uint8_t)*c < 32 || *c == '/' || strchr(kBadFolderNameChars, *c))
            return 0;
    if (strlen(r->folderPath) < 2)
        return 0;
    // The folder is made by its bare name in the current folder, so the current folder is switched
    // to folderPath and put back afterwards, whether or not the creation worked.
    char saved[kSelectorEntryPathBytes];
    bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
    Boolean made = 0;
    if (WinterSetPath(r->folderPath) == 0)
        made = SystemDependant_mkdir(name) == 0;
    if (haveSaved)
        WinterSetPath(saved);
    return made;
}

extern "C" void SetNameField(DialogPtr dialog, const char *text)
{
    if (!InSelData)
        return;
    CopyText(InSelData->fileName, text ? text : "", kSelectorPathBytes);
    SelectorInvalidate(dialog, kSelectorShowNameField);
}

// In save mode the typed name is left alone, so reloading a folder does not lose it.
extern "C" void ClearFileNameInOpenMode(DialogPtr dialog)
{
    if (InSelData && !InSelData->saveMode) {
        InSelData->fileName[0] = 0;
        SelectorInvalidate(dialog, kSelectorShowNameField);
    }
}

extern "C" int16_t SelectorItemIconSize(void)
{
    if (!InSelData)
        return 0;
    return InSelData->viewMode == kSelectorListView ? InSelData->rowHeight : InSelData->iconImageSize;
}

extern "C" void SelectorSetCursor(int16_t number) { TeloSetStandardCursor(number); }

// ---------------------------------------------------------------------------
// Scroll value and list rectangle

extern "C" int32_t SelectorListScroll(void) { return gListScroll; }

// Only the lower end is limited here; a value past the last row is stored as given.
extern "C" void SelectorSetListScroll(int32_t value) { gListScroll = value < 0 ? 0 : value; }

extern "C" void SelectorListRect(Rect *rect)
{
    if (rect)
        *rect = gListRect;
}

extern "C" void SelectorSetListRect(const Rect *rect)
{
    if (rect)
        gListRect = *rect;
}
