// The file selector's settings file.
#include "WinterSelectorPrefs.h"

#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebar.h"
#include "WinterSysFiles.h"
#include "WinterSysStubs.h"

#include <initializer_list>
#include <string.h>

namespace {

const char *const kPrefName = "WteloFileSelector.pref";
const OSType kTagForcedPath = TELO_FOURCC('p', 'a', 't', 'h');
enum { kPathBytes = 1024 };

// An owned copy of the path set by SetSelectorPrefPath; null means that the preferences folder is
// used.
char *gForcedPath;

int16_t Clamp(int16_t v, int16_t low, int16_t high) { return v < low ? low : v > high ? high : v; }

// Everything after the lists, read into a copy first: a file cut short
// leaves the request as it was.
bool ReadFixedPart(FILE *f, SelectorRequest *q)
{
    SelectorRequest t = *q;
    int16_t w = 0;
    int16_t widths[kSelectorColumnCount], order[kSelectorColumnCount];
    // Width and order alternate, one pair for each column.
    for (int i = 0; i < kSelectorColumnCount; i++)
        if (!ReadPrefWord(f, &widths[i]) || !ReadPrefWord(f, &order[i]))
            return false;
    // The order must name each column once; a damaged one keeps the
    // defaults rather than index outside the widths.
    bool seen[kSelectorColumnCount] = {};
    bool orderOk = true;
    for (int i = 0; i < kSelectorColumnCount; i++) {
        // The range is tested before seen is indexed. As many values as there are columns, all in
        // range and none repeated, can only be a full ordering. If the test fails, the widths read
        // with it are dropped too.
        if (order[i] < 0 || order[i] >= kSelectorColumnCount || seen[order[i]])
            orderOk = false;
        else
            seen[order[i]] = true;
    }
    if (orderOk)
        for (int i = 0; i < kSelectorColumnCount; i++) {
            t.columnWidth[i] = widths[i];
            t.columnOrder[i] = order[i];
        }
    if (!ReadPrefWord(f, &w))
        return false;
    // An unknown sort column keeps the request's own, and reading goes on.
    if (w >= 0 && w < kSelectorColumnCount)
        t.sortKey = (uint32_t)w;
    uint8_t b = 0;
    // The second flag is read only to step over it; WriteFixedPart puts a constant 0 there.
    if (!ReadPrefFlag(f, &t.invertedSort) || !ReadPrefFlag(f, &b))
        return false;
    int16_t rect[4];
    for (int16_t &v : rect)
        if (!ReadPrefWord(f, &v))
            return false;
    // The file holds left, top, right, bottom, while Rect starts with top, so the values are
    // swapped in pairs: 10, 20, 300, 400 becomes top 20, left 10, bottom 400, right 300.
    Rect window = {rect[1], rect[0], rect[3], rect[2]};
    if (SystemDependantGetMaxDevice(&window))
        t.windowRect = window;
    if (!ReadPrefWord(f, &w))
        return false;
    // Any word other than the list view's selects the icon view, so the mode always ends up as one
    // of the two.
    t.viewMode = w == kSelectorListView ? kSelectorListView : kSelectorIconView;
    if (!ReadPrefWord(f, &w))
        return false;
    // Sizes are forced into range rather than refused: a stored height of 10 becomes 22 and one of
    // 500 becomes 100.
    t.rowHeight = Clamp(w, 22, 100);
    if (!ReadPrefWord(f, &w))
        return false;
    t.iconCellSize = Clamp(w, 60, 256);
    // Called once the cell size is final, and on the copy, so that the request itself stays
    // unchanged until everything has been read.
    SelectorUpdateIconImageSize(&t);
    if (!ReadPrefWord(f, &w))
        return false;
    t.previewWidth = Clamp(w, 0, 800);
    if (!ReadPrefWord(f, &w))
        return false;
    t.sidebarWidth = Clamp(w, 70, 400);
    for (uint8_t *flag : {&t.showSidebar, &t.showPreview, &t.showHidden, &t.explorePackages, &t.iconPreviews,
                          &t.useSystemSearch})
        if (!ReadPrefFlag(f, flag))
            return false;
    if (!ReadPrefWord(f, &w))
        return false;
    t.sidebarIconSize = Clamp(w, 16, 128);
    for (int i = 0; i < kSelectorLocationRows; i++)
        if (!ReadPrefFlag(f, &t.locationShown[i]))
            return false;
    for (int i = 0; i < kSelectorSectionCount; i++)
        if (!ReadPrefFlag(f, &t.sectionOpen[i]))
            return false;
    for (uint8_t *flag : {&t.sidebarAsList, &t.computeFolderSizes, &t.sidebarSmallFont, &t.smallFont,
                          &t.contextualHelp, &t.allowMove})
        if (!ReadPrefFlag(f, flag))
            return false;
    *q = t;
    return true;
}

// The counterpart of ReadFixedPart, value for value. Once a write fails, ok stays false and the
// remaining writes are skipped.
bool WriteFixedPart(FILE *f, const SelectorRequest *q)
{
    bool ok = true;
    for (int i = 0; i < kSelectorColumnCount; i++)
        ok = ok && WritePrefWord(f, q->columnWidth[i]) && WritePrefWord(f, q->columnOrder[i]);
    ok = ok && WritePrefWord(f, (int32_t)q->sortKey) && WritePrefFlag(f, q->invertedSort) && WritePrefFlag(f, 0);
    // The dialog core widens the window by the preview whenever a hook is
    // present: the rectangle is kept without it.
    int32_t right = q->windowRect.right - (q->hookProc ? q->previewWidth : 0);
    ok = ok && WritePrefWord(f, q->windowRect.left) && WritePrefWord(f, q->windowRect.top) &&
         WritePrefWord(f, right) && WritePrefWord(f, q->windowRect.bottom);
    ok = ok && WritePrefWord(f, (int32_t)q->viewMode) && WritePrefWord(f, q->rowHeight) &&
         WritePrefWord(f, q->iconCellSize) && WritePrefWord(f, q->previewWidth) && WritePrefWord(f, q->sidebarWidth);
    for (uint8_t flag : {q->showSidebar, q->showPreview, q->showHidden, q->explorePackages, q->iconPreviews,
                         q->useSystemSearch})
        ok = ok && WritePrefFlag(f, flag);
    ok = ok && WritePrefWord(f, q->sidebarIconSize);
    for (int i = 0; i < kSelectorLocationRows; i++)
        ok = ok && WritePrefFlag(f, q->locationShown[i]);
    for (int i = 0; i < kSelectorSectionCount; i++)
        ok = ok && WritePrefFlag(f, q->sectionOpen[i]);
    for (uint8_t flag : {q->sidebarAsList, q->computeFolderSizes, q->sidebarSmallFont, q->smallFont,
                         q->contextualHelp, q->allowMove})
        ok = ok && WritePrefFlag(f, flag);
    return ok;
}

} // namespace

extern "C" {

// Writes the low byte first whatever the machine's own order, so 0x0104 is stored as 04 01. Only
// the low 16 bits are kept.
Boolean WritePrefWord(FILE *file, int32_t value)
{
    uint8_t b[2] = {(uint8_t)(value & 0xFF), (uint8_t)((value >> 8) & 0xFF)};
    return file && fwrite(b, 1, 2, file) == 2;
}

// On a short read the value is left untouched. The sign survives the round trip: -1 is stored as
// FF FF and reads back as -1.
Boolean ReadPrefWord(FILE *file, int16_t *value)
{
    uint8_t b[2];
    if (!file || fread(b, 1, 2, file) != 2)
        return false;
    *value = (int16_t)(uint16_t)(b[0] | b[1] << 8);
    return true;
}

Boolean WritePrefFlag(FILE *file, uint8_t value)
{
    uint8_t b = value ? 1 : 0;
    return file && fwrite(&b, 1, 1, file) == 1;
}

// Any byte other than 0 reads as 1, so the request's flags only ever receive 0 or 1 from the file.
Boolean ReadPrefFlag(FILE *file, uint8_t *value)
{
    uint8_t b = 0;
    if (!file || fread(&b, 1, 1, file) != 1)
        return false;
    *value = b != 0;
    return true;
}

void SetSelectorPrefPath(const char *path)
{
    if (gForcedPath)
        DisposePtrMem(gForcedPath);
    gForcedPath = nullptr;
    if (!path || !*path)
        return;
    size_t n = strlen(path);
    // A path too long for the buffers used here is ignored, and since the old one is already gone,
    // the preferences folder is used again.
    if (n >= kPathBytes)
        return;
    gForcedPath = NewPtrMem((Size)n + 1, kTagForcedPath);
    if (gForcedPath)
        memcpy(gForcedPath, path, n + 1);
}

Boolean GetSelectorPrefPath(char *buffer, size_t size)
{
    if (!buffer || size == 0)
        return false;
    buffer[0] = 0;
    char path[kPathBytes + 8] = "";
    if (gForcedPath) {
        snprintf(path, sizeof path, "%s", (const char *)gForcedPath);
    } else {
        int16_t volume = 0;
        int32_t folder = 0;
        // The 2 covers a separating slash and the terminating zero. If the folder can't be found
        // or the result would be too long, the bare file name is used, which is relative to the
        // working directory.
        if (FindFolder(kUserDomain, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &volume, &folder) == noErr &&
            TeloGetNomChemin(folder, path) && strlen(path) + strlen(kPrefName) + 2 < kPathBytes) {
            size_t n = strlen(path);
            if (n && path[n - 1] != '/')
                strcat(path, "/");
            strcat(path, kPrefName);
        } else {
            snprintf(path, sizeof path, "%s", kPrefName);
        }
    }
    const size_t n = strlen(path);
    // The path is given whole or not at all, since a shortened one would name some other file.
    if (n >= size)
        return false;
    memcpy(buffer, path, n + 1);
    return true;
}

void ReadSelectorPrefs(SelectorRequest *q)
{
    if (!q)
        return;
    char path[kPathBytes];
    if (!GetSelectorPrefPath(path, sizeof path))
        return;
    FILE *f = fopen(path, "rb");
    if (!f)
        return;
    int16_t version = 0;
    // The parts follow one another in the file, so each can be found only after the one before has
    // been read in full. The chain stops at the first failure, and the request is filled only when
    // all three lists were read.
    if (ReadPrefWord(f, &version) && (uint16_t)version == kSelectorPrefsVersion && ReadRecentFolders(f) &&
        ReadOpenFolders(f) && ReadFavorites(f))
        ReadFixedPart(f, q);
    fclose(f);
}

Boolean WriteSelectorPrefs(SelectorRequest *q)
{
    if (!q)
        return false;
    char path[kPathBytes], temp[kPathBytes + 64];
    if (!GetSelectorPrefPath(path, sizeof path))
        return false;
    // The data goes to a separate file, whose name comes back in temp and is needed again to
    // finish the replacement.
    FILE *f = WinterSysBeginReplaceFile(path, temp, sizeof temp);
    if (!f)
        return false;
    bool ok = WritePrefWord(f, kSelectorPrefsVersion) && WriteRecentFolders(f) && WriteOpenFolders(f) &&
              WriteFavorites(f) && WriteFixedPart(f, q);
    // This runs even when a write failed: ok tells it whether the new file is complete, and it is
    // the step that ends what WinterSysBeginReplaceFile started.
    return WinterSysEndReplaceFile(f, temp, path, ok);
}

} // extern "C"
