// The file selector's idle work: the visible pass (type icons, previews,
// information texts, in the order of what the user sees), the folder-size
// step, the preview attempt behind the crash-safe mark, the kind texts and
// the type-icon cache.
#include "WinterSelectorIdle.h"

#include "CrashSafe.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPack.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "BackingScale.h"
#include "TimeManager.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterIcons.h"
#include "WinterSelectorPreview.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"
#include "WinterSysFiles.h"
#include "WinterSysMime.h"
#include "WinterSysTimer.h"

#include <cstdio>
#include <cstring>

namespace {

// Fills in, slice by slice, what the selector's list can show late: type icons, previews,
// information texts and folder sizes. Each SelectorIdleWork call does at most one slice of visible
// work and one folder measurement, then returns whether anything was done. Pending flags in
// InSelData say what is left: SelectorTypeIcon and SelectorComputeRange raise them, and passes
// that find nothing more to do clear them. Results are stored in the entries, except type icons,
// which sit in gTypeIcons and are shared by kind and extension.
const OSType kTagKind = TELO_FOURCC('k', 'i', 'n', 'd');
const OSType kTagTypeIcons = TELO_FOURCC('L', 'p', 'T', 'F');

// About 11 ms for visible entries and 8 ms for their neighbours. Both are compared only after a
// piece of work is finished, so one slow file can overrun them.
const double kVisibleBudget = 1.0 / 90.0;
const double kNeighbourBudget = 1.0 / 120.0;
const uint64_t kFolderWalkNs = 150000000ull;
const uint32_t kFolderStepTicks = 5;

// One icon for a pair of kind and extension, kept by value in the gTypeIcons block. The record
// owns picture. done is set after the first attempt whatever came of it, so done without a picture
// means that the attempt failed.
struct TypeIconRecord {
    uint8_t kind;
    char extension[256];
    char examplePath[kSelectorEntryPathBytes];
    Handle picture;
    uint8_t done;
};

Handle gTypeIcons = nullptr;

SelectorTickClock gTicks = nullptr;
SelectorNanoClock gNanoseconds = nullptr;
// Earliest ticks for the next steps. Reached takes a signed difference to cope with the counter's
// wrap: at tick 0xFFFFFFFE a mark of 5 gives -7, so it still lies ahead.
uint32_t gNextVisiblePass = 0;
uint32_t gNextFolderStep = 0;
// While false, the marks are unset: a mark of 0 would seem to lie ahead of a counter past
// 0x80000000, and the idle work would wait for the wrap.
bool gMarksSet = false;

uint32_t Ticks() { return gTicks ? gTicks() : TickCount(); }
uint64_t Nanoseconds() { return gNanoseconds ? gNanoseconds() : WinterSysGetTimeNs(); }

// Whether the tick has reached a mark, across the counter's wrap.
bool Reached(uint32_t now, uint32_t mark) { return (int32_t)(now - mark) >= 0; }

int32_t TypeIconCount() { return gTypeIcons ? (int32_t)(GetTailleHandle(gTypeIcons) / (Size)sizeof(TypeIconRecord)) : 0; }
// Points into a handle's block, which can move when memory is allocated or the block grows. Fetch
// the record again after such calls instead of keeping the pointer.
TypeIconRecord *TypeIconAt(int32_t i) { return (TypeIconRecord *)*gTypeIcons + i; }

// The extension of a path's last component ("" without one).
void ExtensionOfPath(const char *path, char *out)
{
    // Cleared first, so that a null path and a name too long for base both leave an empty
    // extension.
    out[0] = 0;
    if (!path)
        return;
    const char *name = strrchr(path, '/');
    name = name ? name + 1 : path;
    char base[kSelectorEntryPathBytes];
    if (strlen(name) >= sizeof base)
        return;
    SplitFileName(name, base, out);
}

bool IsFolderEntry(const SelectorFileEntry *e) { return (e->attributes & kSelectorAttrFolder) != 0; }
bool IsFolderOrVolume(const SelectorFileEntry *e) { return IsFolderEntry(e) || e->kind == kSelectorEntryVolume; }

// The caller owns the copy and frees it with DisposePtrMem; null means that there was no memory.
char *CopyOwned(const char *text, OSType tag)
{
    size_t n = strlen(text);
    char *copy = NewPtrMem((Size)n + 1, tag);
    if (copy)
        memcpy(copy, text, n + 1);
    return copy;
}

// The port the idle work draws into for the length of a call.
struct PortScope {
    GrafPtr saved = nullptr;
    explicit PortScope(DialogPtr dialog)
    {
        GetPort(&saved);
        if (dialog)
            _SetPort((GrafPtr)dialog);
    }
    ~PortScope() { _SetPort(saved); }
    PortScope(const PortScope &) = delete;
    PortScope &operator=(const PortScope &) = delete;
};

} // namespace

extern "C" {

void SelectorSetIdleClocks(SelectorTickClock ticks, SelectorNanoClock nanoseconds)
{
    gTicks = ticks;
    gNanoseconds = nanoseconds;
    // Marks taken from the former clock mean nothing on the new one, so both start again at its
    // present tick. Null arguments bring the system's clocks back.
    gNextVisiblePass = gNextFolderStep = Ticks();
    gMarksSet = true;
}

// Builds the text once and keeps it in the entry, which owns it; the pointer is good until
// ForgetNameData drops it. When the copy can't be allocated the answer is "" and the next call
// tries again.
const char *SelectorKindText(SelectorFileEntry *entry)
{
    if (!entry)
        return "";
    if (entry->kindText)
        return entry->kindText;
    char text[256];
    text[0] = 0;
    if (entry->kind == kSelectorEntryVolume) {
        snprintf(text, sizeof text, "%s", SelectorString(32, "Volume"));
    } else if (IsFolderEntry(entry)) {
        // Text 9 doubles as the folder-mode title ("ICON:folder"): only a
        // plain translation names the kind.
        const char *folder = SelectorString(9, "Folder");
        snprintf(text, sizeof text, "%s", strncmp(folder, "ICON:", 5) == 0 ? "Folder" : folder);
    } else {
        char extension[256];
        ExtensionOfPath(entry->name, extension);
        if (!extension[0] || !WinterReadMimeComment(extension, text, 256) || !text[0])
            snprintf(text, sizeof text, "%s", SelectorString(23, "File"));
    }
    entry->kindText = CopyOwned(text, kTagKind);
    return entry->kindText ? entry->kindText : "";
}

// Adds up a tree by calling itself for subfolders, all held to the same absolute deadline. The
// answer is -1 when time ran out, and 0 for an empty folder as well as one that can't be entered.
// counter takes files and subfolders alike: two files and a subfolder holding one more make 4.
int64_t SelectorFolderSize(const char *path, int32_t *counter, uint64_t deadlineNs)
{
    if (Nanoseconds() >= deadlineNs)
        return -1;
    if (!path || !*path)
        return 0;
    char folder[kSelectorEntryPathBytes];
    snprintf(folder, sizeof folder, "%s", path);
    size_t n = strlen(folder);
    if (n + 4 >= sizeof folder)
        return 0;
    if (folder[n - 1] != '/') {
        folder[n++] = '/';
        folder[n] = 0;
    }
    PushPath("folder size");
    if (WinterSetPath(folder) != 0) {
        PopPath("folder size");
        return 0;
    }
    char pattern[kSelectorEntryPathBytes + 4];
    snprintf(pattern, sizeof pattern, "%s*.*", folder);
    TeloFindFileRec find;
    memset(&find, 0, sizeof find);
    find.recordSize = kTeloFindFileRecordSize;
    if (!SystemDependantFindFirstFile(pattern, kSelectorFindAttributes, &find)) {
        PopPath("folder size");
        return 0;
    }
    int64_t total = 0;
    bool late = false;
    do {
        // These two must be passed over, or the walk would enter the same folder or its parent
        // again. In a do loop, continue still evaluates the condition, so the search moves on to
        // the next name.
        if (strcmp(find.name, ".") == 0 || strcmp(find.name, "..") == 0)
            continue;
        if (find.foundAttributes & kTeloAttrFolder) {
            if (counter)
                (*counter)++;
            char sub[kSelectorEntryPathBytes];
            if ((size_t)snprintf(sub, sizeof sub, "%s%s/", folder, find.name) >= sizeof sub)
                continue;
            int64_t inner = SelectorFolderSize(sub, counter, deadlineNs);
            // The -1 is passed up instead of being added, and the partial sum is given up. Leaving
            // by break rather than return lets the search be closed and the path popped below.
            if (inner < 0) {
                late = true;
                break;
            }
            // A folder's size is everything below it, its subfolders'
            // files as well as its own.
            total += inner;
        } else {
            if (counter)
                (*counter)++;
            if (find.size > 0)
                total += find.size;
            if (Nanoseconds() >= deadlineNs) {
                late = true;
                break;
            }
        }
    } while (SystemDependantFindNextFile(&find));
    SystemDependantFindClose(&find);
    PopPath("folder size");
    return late ? -1 : total;
}

Boolean SelectorMakePreview(SelectorFileEntry *entry, int16_t size, Boolean resolve)
{
    if (!entry || entry->noPreview)
        return false;
    if (entry->preview && !entry->previewStale)
        return true;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(entry, path, resolve);
    if (entry->banned || TeloIsInErrorList(path)) {
        entry->banned = 1;
        return false;
    }
    // A crash while the picture is made leaves this mark behind: the next
    // start puts the file on the error list and it is never tried again.
    TeloCrashSafeMarkDoc(path);
    // The entry owns its picture, so a stale one is disposed of before another is stored. Keep
    // early returns out of the stretch up to TeloCrashSafeClear, or the mark would outlive the
    // attempt and blame this file for a later crash.
    if (entry->preview) {
        DisposeHandleMem(entry->preview);
        entry->preview = nullptr;
    }
    entry->previewStale = 0;
    entry->colorLabel = WinterSysGetColorLabel(path);
    // The hook is asked first, for files only, then the image reader, then the icon, each only
    // when those before gave nothing. If all fail, noPreview stops further attempts until the
    // entry is renamed or otherwise reset.
    Handle picture = nullptr;
    if (!IsFolderOrVolume(entry))
        picture = HookThumbnail(path, size);
    if (!picture)
        picture = ImageThumbnail(path, size);
    if (!picture)
        picture = IconForPath(path, size);
    entry->preview = picture;
    if (!picture)
        entry->noPreview = 1;
    TeloCrashSafeClear();
    return entry->preview != nullptr;
}

Boolean SelectorMakeIconPreview(SelectorFileEntry *entry, int16_t size, Boolean resolve)
{
    if (!InSelData || !InSelData->iconPreviews)
        return false;
    return SelectorMakePreview(entry, size, resolve);
}

// Works along the range until the budget is spent, on pictures or, with previews false, on
// information texts. Folders and volumes are passed over when foldersToo is true and taken when it
// is false. A true result means some entry was worked on, and SelectorIdleWork ends its pass
// there.
Boolean SelectorComputeRange(DialogPtr dialog, int32_t first, int32_t last, Boolean foldersToo, Boolean previews,
                             double budget)
{
    SelectorRequest *q = InSelData;
    int32_t n = SelectorEntryCount();
    if (!q || n <= 0)
        return false;
    if (first < 0)
        first = 0;
    // A range wholly behind the end comes out empty: with 10 entries, 10 to 14 becomes 10 to 9 and
    // returns false.
    if (last >= n || last < 0)
        last = n - 1;
    if (last < first)
        return false;
    const uint64_t start = Nanoseconds();
    const uint64_t allowed = (uint64_t)(budget * 1e9);
    bool worked = false;
    for (int32_t i = first; i <= last; i++) {
        SelectorFileEntry *e = SelectorEntryAt(i);
        if (!e)
            break;
        bool did = false;
        bool container = IsFolderOrVolume(e);
        if (previews) {
            // A folder taken with the folders is left to the folder-size
            // step; a banned file never gets a picture.
            if (!e->noPreview && !e->banned && (!e->preview || e->previewStale) && !(container && foldersToo) &&
                q->iconPreviews) {
                if (SelectorMakePreview(e, SelectorItemIconSize(), true))
                    SelectorInvalidateCell(dialog, i);
                // Fetched again in case the list changed while the picture was made. A failed
                // attempt counts as work too, since it took time; noPreview or banned keeps the
                // entry from coming round again.
                e = SelectorEntryAt(i);
                did = true;
            }
        } else if (!e->infoDone && !e->infoText && !(container && foldersToo)) {
            if (HookInfoText(e)) {
                if (q->viewMode == kSelectorListView)
                    SelectorInvalidateCell(dialog, i);
                else if (i == q->focusIndex)
                    SelectorInvalidate(dialog, kSelectorShowPreview);
            } else {
                e->infoDone = 1;
            }
            did = true;
        } else if (!previews) {
            e->infoDone = 1;
        }
        // Size 0 means not measured yet, because SelectorIdleWork stores -1 for a folder whose
        // total was 0.
        if (e && q->computeFolderSizes && container && e->size == 0)
            q->folderSizesPending = 1;
        if (did) {
            worked = true;
            if (Nanoseconds() - start >= allowed)
                break;
        }
    }
    return worked;
}

// Only looks icons up and leaves the drawing to SelectorRenderTypeIcons. A pair not met before is
// added as a record still to be drawn, and null is returned until its picture exists.
Offscreen *SelectorTypeIcon(const char *path, uint8_t kind)
{
    SelectorRequest *q = InSelData;
    char extension[256];
    ExtensionOfPath(path, extension);
    for (int32_t i = 0, n = TypeIconCount(); i < n; i++) {
        TypeIconRecord *r = TypeIconAt(i);
        if (r->kind != kind || strcmp(r->extension, extension) != 0)
            continue;
        if (r->picture)
            return OffscreenUnpack(r->picture);
        if (!r->done && q)
            q->typeIconsPending = 1;
        return nullptr;
    }
    if (q)
        q->typeIconsPending = 1;
    if (!gTypeIcons)
        gTypeIcons = NewHandleMem(0, kTagTypeIcons);
    if (!gTypeIcons)
        return nullptr;
    TypeIconRecord r;
    memset(&r, 0, sizeof r);
    r.kind = kind;
    snprintf(r.extension, sizeof r.extension, "%s", extension);
    snprintf(r.examplePath, sizeof r.examplePath, "%s", path ? path : "");
    TeloAppendPtrToHandle(&r, gTypeIcons, (Size)sizeof r);
    return nullptr;
}

void SelectorInvalidateExtension(DialogPtr dialog, const char *extension)
{
    if (!extension)
        return;
    int32_t first = 0, last = -1;
    SelectorVisibleRange(dialog, &first, &last);
    for (int32_t i = first; i <= last; i++) {
        SelectorFileEntry *e = SelectorEntryAt(i);
        if (!e || IsFolderOrVolume(e))
            continue;
        char own[256];
        ExtensionOfPath(e->name, own);
        if (strcmp(own, extension) == 0) {
            SelectorInvalidateCell(dialog, i);
            return; // a cell's redraw is the whole list's
        }
    }
}

Boolean SelectorRenderTypeIcons(DialogPtr dialog, double budget)
{
    SelectorRequest *q = InSelData;
    if (!q || !q->typeIconsPending)
        return false;
    if (TypeIconCount() == 0) {
        q->typeIconsPending = 0;
        return false;
    }
    int32_t scale = TeloGetDefaultBackingScale();
    // Counted in device pixels: an icon of 32 at backing scale 2 is drawn 64 wide.
    int16_t side = (int16_t)(SelectorItemIconSize() * (scale > 0 ? scale : 1));
    if (side <= 0)
        side = 32;
    const uint64_t start = Nanoseconds();
    const uint64_t allowed = (uint64_t)(budget * 1e9);
    bool worked = false, made = false;
    for (int32_t i = 0; i < TypeIconCount(); i++) {
        if (TypeIconAt(i)->done)
            continue;
        worked = true;
        GrafPort *off = TeloCreatePortOffscreen(side, side, 32);
        if (off) {
            OffscreenSetOpacity(off, 0);
            GrafPtr saved = nullptr;
            GetPort(&saved);
            _SetPort(off);
            bool drawn = WinterSysDrawTypeIcon() != 0;
            _SetPort(saved);
            if (drawn) {
                Handle packed = OffscreenPack(off, 1);
                // Fetched only after OffscreenPack, whose allocation may move the records. The
                // extension is copied out below for the same reason.
                TypeIconRecord *r = TypeIconAt(i);
                r->picture = packed;
                if (packed) {
                    made = true;
                    char extension[256];
                    snprintf(extension, sizeof extension, "%s", r->extension);
                    SelectorInvalidateExtension(dialog, extension);
                }
            }
            TeloClosePortOffscreen(off);
        }
        // Set after any outcome, a missing offscreen port included; otherwise the same record
        // would be tried again in each pass.
        TypeIconAt(i)->done = 1;
        if (Nanoseconds() - start >= allowed)
            break;
    }
    // A pass that made a picture asks for another, and one that made none clears the flag.
    // SelectorTypeIcon raises it again when it meets a record not yet tried.
    q->typeIconsPending = made ? 1 : 0;
    return worked;
}

void SelectorResetTypeIcons(void)
{
    for (int32_t i = 0, n = TypeIconCount(); i < n; i++) {
        TypeIconRecord *r = TypeIconAt(i);
        if (r->picture)
            DisposeHandleMem(r->picture);
        r->picture = nullptr;
        r->done = 0;
    }
    if (InSelData)
        InSelData->typeIconsPending = 1;
}

void SelectorDisposeTypeIcons(void)
{
    // The pictures go first, as their handles are kept in the records. With gTypeIcons null the
    // count is 0, and the next SelectorTypeIcon starts a new block.
    for (int32_t i = 0, n = TypeIconCount(); i < n; i++)
        if (TypeIconAt(i)->picture)
            DisposeHandleMem(TypeIconAt(i)->picture);
    if (gTypeIcons)
        DisposeHandleMem(gTypeIcons);
    gTypeIcons = nullptr;
}

Boolean SelectorIdleWork(Boolean force)
{
    SelectorRequest *q = InSelData;
    if (!q || !entryList)
        return false;
    DialogPtr dialog = SelectorDialog();
    PortScope port(dialog);
    bool worked = false;
    uint32_t now = Ticks();
    // The marks count from the first call, wherever the tick counter is.
    if (!gMarksSet) {
        gNextVisiblePass = gNextFolderStep = now;
        gMarksSet = true;
    }
    // force skips only the tick mark of this pass; a pending flag is still needed, and the folder
    // step below keeps its own mark.
    if ((q->visibleWorkPending || q->typeIconsPending) && (force || Reached(now, gNextVisiblePass))) {
        if (SelectorRenderTypeIcons(dialog, kVisibleBudget)) {
            worked = true;
        } else if (!q->iconPreviews) {
            q->visibleWorkPending = 0;
        } else if (SelectorEntryCount() > 0) {
            int32_t first = 0, last = 0;
            SelectorVisibleRange(dialog, &first, &last);
            // The number of visible entries, used to step one screenful on or back: 10 to 19 gives
            // 10, so the neighbours are 20 to 29 and 0 to 10.
            int32_t k = last - first + 1;
            struct Step {
                int32_t first, last;
                bool folders, previews;
                double budget;
            };
            // Visible pictures come first, then visible information texts, then pictures for the
            // screenful after and the one before. The first step that does any work ends the pass,
            // so neighbours wait until nothing is left to do in view.
            const Step steps[] = {
                {first, last, true, true, kVisibleBudget},
                {first, last, false, true, kVisibleBudget},
                {first, last, true, false, kVisibleBudget},
                {first + k, last + k, true, true, kNeighbourBudget},
                {first + k, last + k, false, true, kNeighbourBudget},
                {first - k, first, true, true, kNeighbourBudget},
                {first - k, first, false, true, kNeighbourBudget},
            };
            bool any = false;
            for (const Step &s : steps)
                if (SelectorComputeRange(dialog, s.first, s.last, s.folders, s.previews, s.budget)) {
                    any = true;
                    break;
                }
            if (any)
                worked = true;
            else
                q->visibleWorkPending = 0;
        } else {
            q->visibleWorkPending = 0;
        }
        // Read anew after the work, so that even a slow pass is followed by a pause.
        gNextVisiblePass = Ticks() + 1;
    }
    now = Ticks();
    if (q->folderSizesPending && Reached(now, gNextFolderStep)) {
        int32_t first = 0, last = 0;
        SelectorVisibleRange(dialog, &first, &last);
        int32_t found = -1;
        for (int32_t i = first < 0 ? 0 : first; i <= last && i < SelectorEntryCount(); i++) {
            SelectorFileEntry *e = SelectorEntryAt(i);
            if (e && IsFolderOrVolume(e) && e->itemCount == -1) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            SelectorFileEntry *e = SelectorEntryAt(found);
            char path[kSelectorEntryPathBytes];
            SelectorEntryPath(e, path, true);
            int32_t count = 0;
            int64_t size = SelectorFolderSize(path, &count, Nanoseconds() + kFolderWalkNs);
            e = SelectorEntryAt(found);
            if (e) {
                // The count is stored even when the walk ran out of time; no longer being -1, it
                // keeps the folder from being measured at every step. Size -1 then stands for a
                // timeout as well as for a total of 0.
                e->itemCount = count;
                e->size = size == 0 ? -1 : size;
            }
            SelectorInvalidateCell(dialog, found);
            worked = true;
        } else {
            // No uncounted folder is left in view; SelectorComputeRange raises the flag again when
            // it meets one of size 0.
            q->folderSizesPending = 0;
        }
        gNextFolderStep = Ticks() + kFolderStepTicks;
    }
    return worked;
}

} // extern "C"
