// Named icon sets and their drawing.
#include "WinterIcons.h"

#include "Appearance.h"
#include "Compositing.h"
#include "ConvertImage.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenBlur.h"
#include "OffscreenOpacity.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "MouseKeys.h"
#include "Resources.h"
#include "TeloAntiAlaisDraw.h"
#include "TeloStrings.h"
#include "WinterSysFiles.h"

#include <cstdio>
#include <cstring>

namespace {

// Keeps icons as fixed-size records packed one after another in a Handle, finds them by name with
// a linear scan, and draws them straight from the set or through a temporary copy when they must
// be faded or shadowed. The default set is filled from a system folder, on request or when the
// first size or draw call needs it. A found entry points into the Handle's block, so it has to be
// used before the set grows or is disposed. The offscreens stay the set's property until
// WinterDisposeIconSet closes them.
const OSType kTagIconSet = TELO_FOURCC('A', 'W', 's', '2');
const OSType kTagIconFile = TELO_FOURCC('A', 'W', 's', '3');
const int16_t kSystemFilesFolder = 2;
const uint16_t kFindAll = 31;
const size_t kFileNameBytes = 1024;
const float kDisabledOpacity = 40.0f;

// Null until built and again once disposed, which is the state WinterInitSysDlg tests.
WinterIconSet gDefaultIconSet;

int32_t EntryCount(WinterIconSet set)
{
    // Entries are appended whole, so the size divides evenly: with 8-byte pointers an entry takes
    // 272 bytes and a block of 544 holds 2. A null set or an empty block counts as 0, so the scans
    // end at once.
    return set && *set ? (int32_t)(GetTailleHandle(set) / (Size)sizeof(WinterIconEntry)) : 0;
}

WinterIconEntry *Entries(WinterIconSet set) { return (WinterIconEntry *)*set; }

WinterIconEntry *Find(WinterIconSet set, const char *name)
{
    if (!name)
        return nullptr;
    // The first match wins: of two files with the same name, the one added earlier is found.
    for (int32_t i = 0; i < EntryCount(set); i++)
        if (WinterIconNameMatches(Entries(set)[i].name, name))
            return Entries(set) + i;
    return nullptr;
}

// The set's entry, else the default set's (built when needed).
WinterIconEntry *FindWithFallback(WinterIconSet set, const char *name)
{
    if (WinterIconEntry *e = set ? Find(set, name) : nullptr)
        if (e->image)
            return e;
    WinterInitSysDlg();
    WinterIconEntry *e = Find(gDefaultIconSet, name);
    return e && e->image ? e : nullptr;
}

Rect Destination(const Rect *destination, const WinterIconEntry *e)
{
    Rect r = destination ? *destination : Rect{0, 0, 0, 0};
    // One empty side is enough to replace both. A destination with top 10, left 20 and no size,
    // for an icon 24 wide and 32 high, becomes top 10, left 20, bottom 42, right 44.
    if (r.right <= r.left || r.bottom <= r.top) {
        r.right = (int16_t)(r.left + e->bounds.right);
        r.bottom = (int16_t)(r.top + e->bounds.bottom);
    }
    return r;
}

// Draws the image into r of the current port, faded when disabled.
void DrawImage(Offscreen *image, const Rect &r, Boolean enabled)
{
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    FPenNormal(true);
    Offscreen *drawn = image;
    if (!enabled) {
        // The image belongs to the set, so the fading is done on a duplicate; otherwise the icon
        // would stay faded for later calls. Without a duplicate nothing is drawn.
        drawn = OffscreenDuplicate(image);
        if (drawn)
            OffscreenFadeOpacity(drawn, kDisabledOpacity);
    }
    if (drawn)
        OffscreenCopyBits(drawn, &drawn->portRect, &r, 1);
    if (drawn && drawn != image)
        TeloClosePortOffscreen(drawn);
    if (state)
        SetThemeDrawingState(state, true);
}

} // namespace

extern "C" {

Boolean WinterIconNameMatches(const char *entryName, const char *name)
{
    if (!entryName || !name || !name[0])
        return false;
    const char *at = TeloStristr(entryName, name);
    if (!at)
        return false;
    // The match must start at the beginning or after '~' and end at '~' or the terminator. So
    // "prt" matches "prt~printer" but not "defprt", where the character before it is 'f'.
    if (at != entryName && at[-1] != '~')
        return false;
    char after = at[strlen(name)];
    return after == 0 || after == '~';
}

WinterIconSet WinterNewIconSet(void) { return NewHandleMem(0, kTagIconSet); }

void WinterAddOffscreenToIconSet(WinterIconSet set, const char *name, Offscreen *image)
{
    if (!set || !image)
        return;
    WinterIconEntry e;
    memset(&e, 0, sizeof e);
    snprintf(e.name, sizeof e.name, "%s", name ? name : "");
    e.image = image;
    TeloGetInfoOffscreen(image, &e.bounds, nullptr, nullptr);
    // When the set cannot grow, nobody else would own the image, so it is closed here. The caller
    // must not touch it after this call in either case.
    if (!TeloAppendPtrToHandle(&e, set, (Size)sizeof e))
        TeloClosePortOffscreen(image);
}

void WinterAddPngFileToIconSet(WinterIconSet set, const char *name, const char *path)
{
    if (!set || !path)
        return;
    FILE *f = Telofopen(path, "rb");
    if (!f)
        return;
    Handle data = NewHandleMem(0, kTagIconFile);
    char chunk[1024];
    bool ok = data != nullptr;
    for (size_t n; ok && (n = fread(chunk, 1, sizeof chunk, f)) > 0;)
        ok = TeloAppendPtrToHandle(chunk, data, (Size)n);
    // A read error throws the data away, so a partly read file is not handed to the converter.
    ok = ok && !ferror(f);
    fclose(f);
    Offscreen *image = ok && GetTailleHandle(data) > 0 ? TeloConvertImageToOffscreen(data) : nullptr;
    if (data)
        DisposeHandleMem(data);
    if (image)
        WinterAddOffscreenToIconSet(set, name, image);
}

void WinterAddFolderToIconSet(WinterIconSet set, const char *folder)
{
    if (!set || !folder || !folder[0])
        return;
    char pattern[kFileNameBytes + 8];
    snprintf(pattern, sizeof pattern, "%s*.*", folder);
    TeloFindFileRec find;
    memset(&find, 0, sizeof find);
    find.recordSize = sizeof find;
    if (!SystemDependantFindFirstFile(pattern, kFindAll, &find))
        return;
    do {
        const char *entry = find.name;
        // Following these two entries would make the recursion revisit the same folders without
        // end.
        if (strcmp(entry, ".") == 0 || strcmp(entry, "..") == 0)
            continue;
        char path[kFileNameBytes * 2];
        snprintf(path, sizeof path, "%s%s", folder, entry);
        if (find.foundAttributes & 8) {
            TeloAddSlashToPath(path);
            WinterAddFolderToIconSet(set, path);
            // In a do-while, this still evaluates the condition, so the scan moves on to the next
            // entry.
            continue;
        }
        char name[kFileNameBytes];
        snprintf(name, sizeof name, "%s", entry);
        char *dot = strrchr(name, '.');
        // Only the last extension goes: "a.b.png" becomes "a.b". A leading dot is kept, so ".png"
        // does not turn into an empty name.
        if (dot && dot != name)
            *dot = 0;
        WinterAddPngFileToIconSet(set, name, path);
    } while (SystemDependantFindNextFile(&find));
    SystemDependantFindClose(&find);
}

Offscreen *WinterGetOffscreenFromIconSet(WinterIconSet set, const char *name, Rect *bounds)
{
    WinterIconEntry *e = Find(set ? set : gDefaultIconSet, name);
    if (!e)
        return nullptr;
    if (bounds)
        *bounds = e->bounds;
    return e->image;
}

void WinterDisposeIconSet(WinterIconSet set)
{
    if (!set)
        return;
    for (int32_t i = 0; i < EntryCount(set); i++)
        if (Entries(set)[i].image)
            TeloClosePortOffscreen(Entries(set)[i].image);
    // Forgetting the default set here keeps later lookups off a disposed Handle and lets
    // WinterInitSysDlg build a new one.
    if (set == gDefaultIconSet)
        gDefaultIconSet = nullptr;
    DisposeHandleMem(set);
}

void WinterLoadDefaultIconSet(void)
{
    int16_t volume = 0;
    int32_t current = 0;
    TeloGetVol(&volume, &current);
    char folder[kFileNameBytes + 16] = "";
    // The system folder is made current just to learn its path; the caller's volume and folder,
    // saved above, are put back before the images are read.
    if (telo_fixe_path_ressource(kSystemFilesFolder) == noErr && TeloGetCurrentDir(folder, (int32_t)kFileNameBytes)) {
        TeloAddSlashToPath(folder);
        strcat(folder, "Picts/");
    } else {
        folder[0] = 0;
    }
    FixeVolPath(volume, current);
    WinterIconSet set = WinterNewIconSet();
    if (set && folder[0])
        WinterAddFolderToIconSet(set, folder);
    // An empty set is stored too, so a missing folder is not searched for again at each draw.
    gDefaultIconSet = set;
}

void WinterInitSysDlg(void)
{
    if (!gDefaultIconSet)
        WinterLoadDefaultIconSet();
}

WinterIconSet WinterDefaultIconSet(void) { return gDefaultIconSet; }

void WinterGetIconSize(WinterIconSet set, const char *name, uint16_t *width, uint16_t *height)
{
    WinterIconEntry *e = FindWithFallback(set, name);
    if (width)
        *width = e ? (uint16_t)e->bounds.right : 0;
    if (height)
        *height = e ? (uint16_t)e->bounds.bottom : 0;
}

int16_t WinterDrawWinterIcon(WinterIconSet set, const char *name, const Rect *destination, Boolean enabled)
{
    WinterIconEntry *e = FindWithFallback(set, name);
    if (!e)
        return 0;
    Rect r = Destination(destination, e);
    DrawImage(e->image, r, enabled);
    return 1;
}

int16_t WinterDrawWinterIconShadow(GrafPtr port, WinterIconSet set, const char *name, const Rect *destination,
                                   Boolean enabled, int16_t dx, int16_t dy, uint16_t opacity, int16_t radius)
{
    WinterIconEntry *e = FindWithFallback(set, name);
    if (!e)
        return 0;
    Rect r = Destination(destination, e);
    Offscreen *copy = OffscreenDuplicate(e->image);
    if (!copy)
        return 0;
    // Fading comes before the shadow, so the later DrawImage call passes true and does not fade a
    // second time.
    if (!enabled)
        OffscreenFadeOpacity(copy, kDisabledOpacity);
    uint16_t x = 0, y = 0;
    Offscreen *shadowed = OffscreenDropShadow(copy, dx, dy, 0, 0, 0, radius, opacity, &x, &y);
    TeloClosePortOffscreen(copy);
    if (!shadowed)
        return 0;
    Rect grown;
    TeloGetInfoOffscreen(shadowed, &grown, nullptr, nullptr);
    // The icon keeps its place; the shadow spills out to the right and below.
    r.left = (int16_t)(r.left - x);
    r.top = (int16_t)(r.top - y);
    // x and y are the icon's offset inside the shadowed image. An icon 32 wide at left 100, with x
    // = 2 and a shadowed width of 38, gives left 98 and right 132 + (38 - 2 - 32) = 136, which is
    // 38 wide again.
    r.right = (int16_t)(r.right + (grown.right - x - e->bounds.right));
    r.bottom = (int16_t)(r.bottom + (grown.bottom - y - e->bounds.bottom));
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (port)
        _SetPort(port);
    DrawImage(shadowed, r, true);
    TeloClosePortOffscreen(shadowed);
    _SetPort(saved);
    return 1;
}

int16_t WinterSetPath(const char *path)
{
    if (path)
        return TeloSetCurrentDir(path);
    VolParamBlock block = {0, 0, nullptr};
    return PBHSetVol(&block, false);
}

void WinterGetPath(char *buffer)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    VolParamBlock block = {0, 0, buffer};
    PBHGetVol(&block, false);
}

} // extern "C"
