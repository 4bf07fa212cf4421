// The file selector's sidebar model: the location table, the list of
// places in its four sections, the drive cache and the shared geometry.
#include "WinterSelectorSidebar.h"

#include "Controls.h"
#include "CriticalSections.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "TimeManager.h"
#include "WinterIcons.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorWindow.h"
#include "WinterSysFiles.h"

#include <string.h>
#include <strings.h>

extern "C" {
// Builds the sidebar as one flat handle of SelectorFileEntry rows and works out where each row and
// section header lies. RebuildSidebar appends favourites, recents, locations and drives in that
// order, while the number of rows per section is stored in the request behind InSelData. The
// geometry functions derive positions from those counts alone, so counts and rows must change
// together. Drive names and sizes are cached during a rebuild, and CheckDrivesChanged later
// compares the cached names with the system's to decide on a refresh.
Handle sideBarList;
}

namespace {

const OSType kTagList = TELO_FOURCC('w', 'i', 'n', 't');
const OSType kTagDrives = TELO_FOURCC('v', 'o', 'l', 'u');
const OSType kCodeRecents = TELO_FOURCC('r', 'c', 'n', 't');
const OSType kCodeRoot = TELO_FOURCC('t', 'o', 'o', 'r');
const OSType kCodeZelvor = TELO_FOURCC('z', 'e', 'l', 'd');
const OSType kCodeCrash = TELO_FOURCC('c', 'r', 's', 'h');
const OSType kCodeDocs = TELO_FOURCC('d', 'o', 'c', 's');
const OSType kCodeLogs = TELO_FOURCC('l', 'o', 'g', 's');
// Ticks between two looks at the drives.
enum { kDriveCheckTicks = 180 };

// A row's position is also its index in the request's locationShown flags and its order in the
// sidebar, so moving a row changes which flag applies to it. The first value tells whether the
// place is offered. RefreshLocationTable only ever turns it from 1 to 0, so rows starting with 0
// stay off.
SelectorLocation gLocations[kSelectorLocationRows] = {
    {1, TELO_FOURCC('r', 'c', 'n', 't'), 90, "Recents"},
    {1, TELO_FOURCC('d', 'e', 's', 'k'), 91, "Desktop"},
    {1, TELO_FOURCC('d', 'o', 'c', 's'), 92, "Documents"},
    {1, TELO_FOURCC('z', 'e', 'l', 'd'), 93, "Zelvor Documents"},
    {1, TELO_FOURCC('h', 'o', 'm', 'e'), 94, "Home"},
    {1, TELO_FOURCC('u', 's', 'r', 's'), 95, "Users"},
    {1, TELO_FOURCC('t', 'o', 'o', 'r'), 96, "Root"},
    {1, TELO_FOURCC('p', 'r', 'e', 'f'), 97, "Preferences"},
    {1, TELO_FOURCC('d', 'o', 'w', 'n'), 98, "Download"},
    {1, TELO_FOURCC('p', 'u', 'b', 'b'), 99, "Public"},
    {1, TELO_FOURCC('n', 't', 'w', 'k'), 100, "Network"},
    {0, TELO_FOURCC('a', 'p', 'p', 's'), 101, "Applications"},
    {0, TELO_FOURCC('m', 'd', 'o', 'c'), 102, "Movies"},
    {0, TELO_FOURCC(0xB5, 'd', 'o', 'c'), 103, "Music"},
    {0, TELO_FOURCC('p', 'd', 'o', 'c'), 104, "Pictures"},
    {0, TELO_FOURCC('d', 'r', 'o', 'p'), 105, "Drop Box"},
    {0, TELO_FOURCC('t', 'e', 'm', 'p'), 106, "Temporary"},
    {0, TELO_FOURCC('a', 'p', 'l', 'g'), 107, "Plugins"},
    {0, TELO_FOURCC('l', 'o', 'g', 's'), 108, "Logs"},
    {0, TELO_FOURCC('m', 'a', 'c', 's'), 109, "System"},
    {0, TELO_FOURCC('f', 'n', 't', 'f'), 110, "Fonts"},
    {0, TELO_FOURCC('c', 'r', 's', 'h'), 111, "Crash logs"}};

struct SidebarDrive {
    char name[256];
    uint8_t removable;
    float freeBytes;
    float totalBytes;
};

Handle gDrives;
// Number of records in gDrives, back to 0 whenever the cache is disposed of.
int32_t gDriveCount;
// The drive count at the last listing; unlike gDriveCount it outlives the cache.
int32_t gDrivesSeen;
// Tick of the next check; 0 means that the next call checks at once.
uint32_t gNextDriveCheck;
uint32_t (*gClock)(void);

uint32_t Now(void) { return gClock ? gClock() : TickCount(); }

// Points into a relocatable block, so the pointer must not be kept across anything that lets the
// list grow.
SelectorFileEntry *Entries(void) { return sideBarList && *sideBarList ? (SelectorFileEntry *)*sideBarList : nullptr; }

int32_t RegisterPath(const char *path)
{
    StartFileCriticalSection();
    int32_t ref = RegisterFolderPath(path);
    EndFileCriticalSection();
    return ref;
}

void AddSlash(char *path, size_t size)
{
    size_t n = strlen(path);
    // Adds the slash only if it and the closing null both fit; otherwise the path stays as it is.
    // An empty path becomes "/".
    if ((n == 0 || path[n - 1] != '/') && n + 1 < size) {
        path[n] = '/';
        path[n + 1] = 0;
    }
}

void CopyBounded(char *out, const char *text, size_t size)
{
    if (size == 0)
        return;
    size_t n = strlen(text);
    if (n >= size)
        n = size - 1;
    memcpy(out, text, n);
    out[n] = 0;
}

// The path of a special folder, ending with "/"; false when the platform
// does not know it or it is missing.
bool FolderPath(OSType code, char *out)
{
    int16_t volume = 0;
    int32_t folder = 0;
    if (SystemDependantFindFolder(kUserDomain, code, 0, &volume, &folder) != noErr)
        return false;
    char path[kSelectorEntryPathBytes] = "";
    if (!TeloGetNomChemin(folder, path) || !path[0])
        return false;
    // Bounded to one byte less than the buffer so that AddSlash always has room for the slash.
    CopyBounded(out, path, kSelectorEntryPathBytes - 1);
    AddSlash(out, kSelectorEntryPathBytes);
    return true;
}

SelectorFileEntry NewEntry(void)
{
    SelectorFileEntry e;
    memset(&e, 0, sizeof e);
    e.enabled = 1;
    e.folderRef = -1;
    e.sidebarY = kSidebarNotDrawn;
    return e;
}

// Passed entries must lie outside the list, since growing the handle can move its contents.
void Append(Handle list, const SelectorFileEntry &e)
{
    if (list)
        TeloAppendPtrToHandle(&e, list, (Size)sizeof e);
}

// Registers "/" itself when no request is running.
uint32_t RootRef(void) { return InSelData ? InSelData->rootRef : (uint32_t)RegisterPath("/"); }

} // namespace

extern "C" {

const SelectorLocation *SelectorLocationAt(int32_t n)
{
    return n >= 0 && n < kSelectorLocationRows ? &gLocations[n] : nullptr;
}

// ---------------------------------------------------------------------------
// Building

void DisposeSidebar(void)
{
    if (sideBarList)
        DisposeEntryList(&sideBarList);
    sideBarList = nullptr;
}

int32_t SidebarEntryCount(void) { return EntryListCount(sideBarList); }

// The pointer holds until the list is next changed or rebuilt.
SelectorFileEntry *SidebarEntryAt(int32_t index)
{
    return index >= 0 && index < SidebarEntryCount() ? &Entries()[index] : nullptr;
}

// Works without a dialog too: the rows and counts are made, and only the scroll bar is left out.
// The append order has to match the section numbers, as SidebarSectionStart adds up the counts in
// that order.
void RebuildSidebar(void)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    DisposeSidebar();
    sideBarList = NewHandleMem(0, kTagList);
    if (q->sectionOpen[kSidebarFavorites])
        AddPathsToSidebar(favoriteList, 9999);
    // The "More" row appears only when there are more recent folders than are shown.
    if (q->sectionOpen[kSidebarRecents] && AddPathsToSidebar(recentList, kSidebarRecentsShown))
        AddMoreEntry();
    AddLocationsAndDrives();
    // Must come after all rows are in, because the scroll range depends on the total and on the
    // section counts.
    UpdateSidebarCounts(q->dialog);
    // The selection is an index, so one past the end of a shorter list is dropped.
    if (q->sidebarSelection >= SidebarEntryCount())
        q->sidebarSelection = -1;
    SelectorInvalidate(q->dialog, kSelectorShowSidebar);
}

void RefreshSidebar(void)
{
    if (InSelData && InSelData->dialog)
        RebuildSidebar();
}

void AddPathToSidebar(const char *path)
{
    if (!path || !*path)
        return;
    char folder[kSelectorEntryPathBytes], name[kSelectorEntryPathBytes], copy[kSelectorEntryPathBytes];
    SelectorFileEntry e = NewEntry();
    CopyBounded(copy, path, sizeof copy);
    size_t n = strlen(copy);
    // A closing slash marks a folder and is taken off so that the split yields its name; "/" alone
    // is left whole. "/a/b/" gives the name "b", the parent "/a/" and the own reference "/a/b/".
    if (n >= 2 && copy[n - 1] == '/') {
        e.attributes = kSelectorAttrFolder;
        copy[n - 1] = 0;
    }
    // A path that is gone still gets a row, only with exists at 0.
    e.exists = FichierExiste(path) ? 1 : 0;
    SepareCheminEtNom(copy, folder, name);
    CopyBounded(e.name, name, sizeof e.name);
    AddSlash(folder, sizeof folder);
    e.parentRef = RegisterPath(folder);
    if (e.attributes & kSelectorAttrFolder) {
        char own[kSelectorEntryPathBytes];
        CopyBounded(own, copy, sizeof own - 1);
        AddSlash(own, sizeof own);
        e.folderRef = RegisterPath(own);
    }
    Append(sideBarList, e);
}

Boolean AddPathsToSidebar(Handle pathList, int32_t maximum)
{
    int32_t n = PathListCount(pathList);
    for (int32_t i = 0; i < n && i < maximum; i++)
        AddPathToSidebar(PathListPath(pathList, i));
    // True when paths were left out because of the maximum.
    return n > maximum;
}

void AddMoreEntry(void)
{
    SelectorFileEntry e = NewEntry();
    // A special row has no path of its own; SidebarEntryPath returns an empty text for it.
    e.kind = kSelectorEntrySpecial;
    e.exists = 1;
    strcpy(e.name, "More");
    e.parentRef = (int32_t)RootRef();
    Append(sideBarList, e);
}

Boolean AddLocationEntry(Handle list, int16_t stringId, OSType code)
{
    SelectorFileEntry e = NewEntry();
    e.attributes = kSelectorAttrFolder;
    e.exists = 1;
    e.nameStringId = stringId;
    char path[kSelectorEntryPathBytes];
    if (FolderPath(code, path)) {
        char folder[kSelectorEntryPathBytes], name[kSelectorEntryPathBytes];
        // FolderPath guarantees a closing slash, so there is one to cut. "/home/u/" becomes
        // "/home/u", with the name "u" and the parent "/home/"; the root becomes an empty text.
        path[strlen(path) - 1] = 0;
        if (!path[0]) {
            // The root itself.
            e.parentRef = RegisterPath("");
            e.folderRef = RegisterPath("/");
        } else {
            SepareCheminEtNom(path, folder, name);
            AddSlash(folder, sizeof folder);
            CopyBounded(e.name, name, sizeof e.name);
            e.parentRef = RegisterPath(folder);
            AddSlash(path, sizeof path);
            e.folderRef = RegisterPath(path);
        }
        Append(list, e);
        return 1;
    }
    // Reached when the platform gives no folder for the code. Four codes can still make a row; the
    // others return 0 without adding one.
    e.parentRef = (int32_t)RootRef();
    if (code == kCodeRecents) {
        strcpy(e.name, "Recents");
        e.kind = kSelectorEntrySpecial;
    } else if (code == kCodeRoot) {
        // An empty name together with the folder attribute is how SidebarEntryPath recognises the
        // root.
        e.name[0] = 0;
        e.parentRef = RegisterPath("");
        e.folderRef = RegisterPath("/");
    } else if (code == kCodeZelvor || code == kCodeCrash) {
        char parent[kSelectorEntryPathBytes];
        // These two places lie inside another special folder, so without that parent there is no
        // row. If only the place itself is missing it is listed with exists at 0.
        if (!FolderPath(code == kCodeZelvor ? kCodeDocs : kCodeLogs, parent))
            return 0;
        strcpy(e.name, code == kCodeZelvor ? "Zelvor Documents" : "diagnosticReports");
        e.parentRef = RegisterPath(parent);
        char own[kSelectorEntryPathBytes * 2];
        snprintf(own, sizeof own, "%s%s/", parent, e.name);
        e.exists = DossierExiste(own) ? 1 : 0;
        // The double-sized buffer holds the joined path whole; a path too long for an ordinary
        // path buffer is not registered, and folderRef stays -1.
        if (strlen(own) < kSelectorEntryPathBytes)
            e.folderRef = RegisterPath(own);
    } else {
        return 0;
    }
    Append(list, e);
    return 1;
}

// Rebuilds the path from the row's kind, parent reference and name. The buffer must hold
// kSelectorEntryPathBytes; folders and volumes come back with a closing slash, files without.
char *SidebarEntryPath(const SelectorFileEntry *e, char *buffer)
{
    if (!buffer)
        return nullptr;
    buffer[0] = 0;
    if (!e)
        return buffer;
    if (e->kind == kSelectorEntryVolume) {
        WinterSysGetVolumePath(e->name, buffer, kSelectorEntryPathBytes - 1);
        AddSlash(buffer, kSelectorEntryPathBytes);
        return buffer;
    }
    if (e->kind == kSelectorEntrySpecial)
        return buffer;
    if (!e->name[0] && (e->attributes & kSelectorAttrFolder)) {
        strcpy(buffer, "/");
        return buffer;
    }
    const char *folder = TeloFindPathNameFromID(e->parentRef);
    char path[kSelectorEntryPathBytes * 2];
    size_t n = folder ? strlen(folder) : 0;
    // Joins parent and name with exactly one slash between them; an unknown parent counts as empty
    // and adds none.
    snprintf(path, sizeof path, "%s%s%s", folder ? folder : "", n && folder[n - 1] != '/' ? "/" : "", e->name);
    CopyBounded(buffer, path, kSelectorEntryPathBytes - 1);
    if (e->attributes & kSelectorAttrFolder)
        AddSlash(buffer, kSelectorEntryPathBytes);
    return buffer;
}

void AddDriveEntry(Handle list, const char *name, Boolean removable)
{
    SelectorFileEntry e = NewEntry();
    e.kind = kSelectorEntryVolume;
    e.itemCount = -1;
    e.removable = removable ? 1 : 0;
    e.attributes = kSelectorAttrFolder;
    e.parentRef = (int32_t)RootRef();
    CopyBounded(e.name, name ? name : "", sizeof e.name);
    char path[kSelectorEntryPathBytes];
    // Kind and name must be set by now, since SidebarEntryPath finds a volume by its name.
    SidebarEntryPath(&e, path);
    // A drive opened in the outline keeps its mark; its content is listed
    // with the folder it belongs to, never into the shown folder's list.
    e.expanded = IsOpenFolder(path) ? 1 : 0;
    e.folderRef = RegisterPath(path);
    Append(list, e);
}

void DisposeDriveCache(void)
{
    if (gDrives)
        DisposeHandleMem(gDrives);
    gDrives = nullptr;
    gDriveCount = 0;
}

void AddLocationsAndDrives(void)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    // Cleared first, so a closed section counts 0 rows and has no height besides its header.
    q->sidebarLocationCount = 0;
    if (q->sectionOpen[kSidebarLocations]) {
        int32_t before = SidebarEntryCount();
        for (int32_t i = 0; i < kSelectorLocationRows; i++)
            if (q->locationShown[i])
                AddLocationEntry(sideBarList, gLocations[i].stringId, gLocations[i].code);
        // The caller may add places of its own.
        if (q->hookProc)
            q->hookProc(kSelectorHookSidebarLocations, "", nullptr, nullptr, nullptr, q->hookData);
        // Counted from the list's growth, because AddLocationEntry may add nothing and the hook
        // may add rows: from 9 rows to 16 makes 7.
        q->sidebarLocationCount = (uint32_t)(SidebarEntryCount() - before);
    }
    q->sidebarDriveCount = 0;
    if (!q->sectionOpen[kSidebarDrives])
        return;
    DisposeDriveCache();
    int32_t n = WinterSysGetNbVolumes();
    gDrives = NewHandleMemClear((Size)n * (Size)sizeof(SidebarDrive), kTagDrives);
    // Without the cache no drive is listed, which keeps the loops below away from a null handle.
    if (!gDrives)
        n = 0;
    for (int32_t i = 0; i < n; i++) {
        // The address is taken anew on each pass, as the block may have moved since the last one.
        SidebarDrive *d = (SidebarDrive *)*gDrives + i;
        Boolean removable = 0;
        WinterSysGetVolumeInfo(i, d->name, &removable, &d->freeBytes, &d->totalBytes);
        d->removable = removable;
    }
    gDriveCount = gDrivesSeen = n;
    for (int32_t i = 0; i < n; i++) {
        // Copied out of the handle, because adding a row allocates memory and could move the
        // record while its name is being read.
        SidebarDrive d = ((SidebarDrive *)*gDrives)[i];
        AddDriveEntry(sideBarList, d.name, d.removable);
    }
    q->folderSizesPending = 1;
    q->sidebarDriveCount = (uint32_t)n;
}

Boolean GetDriveSpace(const char *name, float *freeBytes, float *totalBytes)
{
    for (int32_t i = 0; i < gDriveCount && name; i++) {
        const SidebarDrive &d = ((SidebarDrive *)*gDrives)[i];
        // Unlike the check for changed drives, this compares case too. With no match the two
        // results are left untouched.
        if (strcmp(d.name, name) == 0) {
            if (freeBytes)
                *freeBytes = d.freeBytes;
            if (totalBytes)
                *totalBytes = d.totalBytes;
            return 1;
        }
    }
    return 0;
}

void RefreshLocationTable(void)
{
    for (SelectorLocation &l : gLocations) {
        if (!l.available)
            continue;
        char path[kSelectorEntryPathBytes];
        // Recents and the root are always there; the two folders made
        // inside others need their parent.
        bool special = l.code == kCodeRecents || l.code == kCodeRoot ||
                       (l.code == kCodeZelvor && FolderPath(kCodeDocs, path)) ||
                       (l.code == kCodeCrash && FolderPath(kCodeLogs, path));
        l.available = special || FolderPath(l.code, path);
    }
}

void SelectorCopyLocationFlags(uint8_t *shown)
{
    // The array must have room for kSelectorLocationRows flags; a null pointer copies nothing.
    for (int i = 0; i < kSelectorLocationRows && shown; i++)
        shown[i] = gLocations[i].available;
}

void SetSidebarClock(uint32_t (*clock)(void))
{
    gClock = clock;
    // A time set by the old clock means nothing to the new one, so the next check runs at once.
    gNextDriveCheck = 0;
}

void CheckDrivesChanged(void)
{
    SelectorRequest *q = InSelData;
    uint32_t now = Now();
    // The signed difference works across a wrap of the tick count: a check at 0xFFFFFFF0 sets the
    // next to 0xA4, and at 0xFFFFFFFA the difference is -170, so it still waits.
    if (!q || (gNextDriveCheck != 0 && (int32_t)(now - gNextDriveCheck) < 0))
        return;
    gNextDriveCheck = now + kDriveCheckTicks;
    // 0 is kept for "check at once", so a sum that lands on it moves on by one tick.
    if (gNextDriveCheck == 0)
        gNextDriveCheck = 1;
    // With the section closed the drives are not queried, and drivesChanged stays set until it is
    // open again.
    if (!q->sectionOpen[kSidebarDrives])
        return;
    bool changed = q->drivesChanged != 0;
    q->drivesChanged = 0;
    if (!changed) {
        int32_t n = WinterSysGetNbVolumes();
        changed = n != gDrivesSeen;
        // One drive swapped for another leaves the count the same, so the names are compared as
        // well, up to the first difference.
        for (int32_t i = 0; i < n && !changed && gDrives; i++) {
            char name[1024] = "";
            WinterSysGetVolumeInfo(i, name, nullptr, nullptr, nullptr);
            changed = i >= gDriveCount || strcasecmp(name, ((SidebarDrive *)*gDrives)[i].name) != 0;
        }
    }
    if (changed)
        SelectorRefreshAll();
}

// ---------------------------------------------------------------------------
// Geometry

int32_t SidebarItemSize(void)
{
    SelectorRequest *q = InSelData;
    // Rows have a fixed height in list form and without a request; otherwise the icon size sets
    // it.
    return !q || q->sidebarAsList ? kSidebarListPitch : q->sidebarIconSize;
}

int32_t SidebarItemGap(void)
{
    SelectorRequest *q = InSelData;
    return !q || q->sidebarAsList ? 0 : kSidebarIconGap;
}

int32_t SidebarPitch(void) { return SidebarItemSize() + SidebarItemGap(); }

int32_t SidebarSectionCount(int32_t section)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return 0;
    switch (section) {
    case kSidebarFavorites:
        return (int32_t)q->sidebarFavoriteCount;
    case kSidebarRecents:
        return (int32_t)q->sidebarRecentCount;
    case kSidebarLocations:
        return (int32_t)q->sidebarLocationCount;
    case kSidebarDrives:
        return (int32_t)q->sidebarDriveCount;
    default:
        return 0;
    }
}

int32_t SidebarSectionStart(int32_t section)
{
    int32_t start = 0;
    // With counts 2, 3, 7 and 1 the sections start at rows 0, 2, 5 and 12.
    for (int32_t s = 0; s < section && s < kSelectorSectionCount; s++)
        start += SidebarSectionCount(s);
    return start;
}

int32_t SidebarSectionOf(int32_t index)
{
    // Empty sections are passed over: with counts 2, 0, 7 and 1, row 2 belongs to section 2, not
    // to the empty section 1. An index past the last row is put with the drives.
    for (int32_t s = 0; s < kSelectorSectionCount - 1; s++)
        if (index < SidebarSectionStart(s + 1))
            return s;
    return kSidebarDrives;
}

int32_t SidebarHeaderTop(int32_t section)
{
    // Above a header lie the headers and rows of the sections before it: section 2 starting at row
    // 5 comes below two headers and five rows.
    return section * kSidebarHeaderHeight + SidebarSectionStart(section) * SidebarPitch();
}

int32_t SidebarEntryTop(int32_t index)
{
    // One header more than in SidebarHeaderTop, because the row's own section header lies above it
    // as well.
    return (SidebarSectionOf(index) + 1) * kSidebarHeaderHeight + index * SidebarPitch();
}

int32_t SidebarScrollHeight(void)
{
    return SidebarEntryCount() * SidebarPitch() + kSelectorSectionCount * kSidebarHeaderHeight + kSidebarSlack;
}

int32_t SidebarHeaderAt(DialogPtr, int32_t y)
{
    // Takes y in list coordinates, before scrolling. Closed and empty sections are found too, as
    // their headers keep their place.
    for (int32_t s = 0; s < kSelectorSectionCount; s++) {
        int32_t top = SidebarHeaderTop(s);
        // The first header also takes its top line.
        if ((y > top || (s == 0 && y == top)) && y <= top + kSidebarHeaderHeight - 1)
            return s;
    }
    return -1;
}

int32_t SidebarIndexAt(DialogPtr dialog, int32_t y, Boolean forDrop)
{
    int32_t header = SidebarHeaderAt(dialog, y);
    // A drop on a header means the first place of that section. If no rows follow, this equals
    // SidebarEntryCount, so the result is a place to insert at and not always an existing row.
    if (header >= 0)
        return forDrop ? SidebarSectionStart(header) : -1;
    int32_t pitch = SidebarPitch();
    for (int32_t i = 0, n = SidebarEntryCount(); i < n; i++) {
        int32_t top = SidebarEntryTop(i);
        // Uses the pitch, so the gap below an icon still belongs to that icon.
        if (y >= top && y < top + pitch)
            return i;
    }
    return -1;
}

int32_t SidebarScroll(DialogPtr dialog)
{
    ControlHandle bar = dialog ? SelectorItemControl(dialog, kSelSidebarScroll) : nullptr;
    return bar ? GetControl32BitValue(bar) : 0;
}

void GetSidebarRect(DialogPtr dialog, Rect *r)
{
    if (!r)
        return;
    // Callers get an empty rectangle when there is no dialog or no sidebar item.
    _SetRect(r, 0, 0, 0, 0);
    if (!dialog || !gSelectorItems[kSelSidebar])
        return;
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelSidebar], r);
    InsetRect(r, 1, 1);
}

void GetSidebarEntryRect(DialogPtr dialog, int32_t index, Rect *r)
{
    if (!r)
        return;
    _SetRect(r, 0, 0, 0, 0);
    if (!SidebarEntryAt(index))
        return;
    Rect s;
    GetSidebarRect(dialog, &s);
    // From list to window coordinates: the sidebar's top is added and the scrolled distance taken
    // off. The height is the item size, so the gap is not part of the rectangle.
    int32_t top = s.top + SidebarEntryTop(index) - SidebarScroll(dialog);
    _SetRect(r, (int16_t)(s.left + 4), (int16_t)top, (int16_t)(s.right - 4), (int16_t)(top + SidebarItemSize()));
}

void GetSidebarHeaderRect(DialogPtr dialog, int32_t section, Rect *r)
{
    if (!r)
        return;
    Rect s;
    GetSidebarRect(dialog, &s);
    int32_t top = s.top + SidebarHeaderTop(section) - SidebarScroll(dialog);
    _SetRect(r, s.left, (int16_t)top, s.right, (int16_t)(top + kSidebarHeaderHeight));
}

void UpdateSidebarCounts(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    // Only favourites and recents are counted here; AddLocationsAndDrives has already stored the
    // other two counts.
    q->sidebarFavoriteCount = q->sectionOpen[kSidebarFavorites] ? (uint32_t)FavoriteCount() : 0;
    int32_t recents = RecentFolderCount();
    // At most one row above the number shown, the extra one being "More". One folder or ten beyond
    // the limit both give that same count.
    q->sidebarRecentCount =
        q->sectionOpen[kSidebarRecents] ? (uint32_t)(recents > kSidebarRecentsShown + 1 ? kSidebarRecentsShown + 1 : recents)
                                        : 0;
    ControlHandle bar = dialog ? SelectorItemControl(dialog, kSelSidebarScroll) : nullptr;
    if (!bar)
        return;
    Rect s;
    GetSidebarRect(dialog, &s);
    int32_t visible = s.bottom - s.top;
    int32_t max = SidebarScrollHeight() - visible;
    SetControl32BitMinimum(bar, 0);
    // Content shorter than the view gives a negative range, which becomes 0: a height of 250 in a
    // view of 300 leaves nothing to scroll.
    SetControl32BitMaximum(bar, max > 0 ? max : 0);
    SetControlViewSize(bar, visible);
}

void SetSidebarSelection(DialogPtr dialog, int32_t index)
{
    SelectorRequest *q = InSelData;
    // Choosing the same row again causes no redraw.
    if (!q || q->sidebarSelection == index)
        return;
    q->sidebarSelection = index;
    SelectorInvalidate(dialog, kSelectorShowSidebar);
}

// Makes the drives the content of the main list, with "/" as the current folder. It asks the
// system afresh and leaves the sidebar's cache and counts alone.
void ListComputer(void)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    WinterSetPath("/");
    strcpy(q->folderPath, "/");
    q->currentFolderRef = q->rootRef;
    // AddDriveEntry only appends, so the old rows have to go first.
    SelectorClearList();
    int32_t n = WinterSysGetNbVolumes();
    for (int32_t i = 0; i < n; i++) {
        char name[1024] = "";
        Boolean removable = 0;
        WinterSysGetVolumeInfo(i, name, &removable, nullptr, nullptr);
        AddDriveEntry(entryList, name, removable);
    }
}

} // extern "C"
