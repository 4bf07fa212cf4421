// The file selector's background work: what a listing does not read at
// once (entry previews, information and kind texts, folder sizes and item
// counts, the icons of file types) is made a little at a time by the idle
// step of the modal filter, visible entries first, then the next page,
// then the previous one. Each pass keeps to a time budget; a picture is
// attempted once per entry and once per type. Main thread; the running
// request is InSelData.
#pragma once

#include "Dialogs.h"
#include "OffscreenPixels.h"
#include "TeloTypes.h"

struct SelectorFileEntry;

extern "C" {

// One idle step; force runs the visible pass whatever the tick. True when
// some work was done.
Boolean SelectorIdleWork(Boolean force);
// Previews (or, without previews, information texts) of the entries first
// to last, until budget seconds have gone after an entry that did work;
// folders with foldersToo are only noted for the folder sizes.
Boolean SelectorComputeRange(DialogPtr dialog, int32_t first, int32_t last, Boolean foldersToo, Boolean previews,
                             double budget);
// True when the entry has a preview, made now at size points when needed.
// A file on the crash error list is banned and never previewed.
Boolean SelectorMakePreview(SelectorFileEntry *entry, int16_t size, Boolean resolve);
Boolean SelectorMakeIconPreview(SelectorFileEntry *entry, int16_t size, Boolean resolve);
// The total size of the files below a folder (subfolders included), each
// item below counted into *counter; -1 once the clock passes deadlineNs.
int64_t SelectorFolderSize(const char *path, int32_t *counter, uint64_t deadlineNs);
// The entry's "Kind" text, made once and owned by the entry.
const char *SelectorKindText(SelectorFileEntry *entry);
// The icon of the path's file type as a new offscreen (the caller closes
// it) when it is rendered; otherwise null, and the type is queued.
Offscreen *SelectorTypeIcon(const char *path, uint8_t kind);
Boolean SelectorRenderTypeIcons(DialogPtr dialog, double budget);
void SelectorInvalidateExtension(DialogPtr dialog, const char *extension);
// Every type icon renders again (a new item size, a reset).
void SelectorResetTypeIcons(void);
void SelectorDisposeTypeIcons(void);

// The clocks of the idle work: ticks (60 a second) for the pass marks and
// nanoseconds for the budgets and the folder walk's deadline. Null puts
// back the system's. The marks start afresh with each new clock.
typedef uint32_t (*SelectorTickClock)(void);
typedef uint64_t (*SelectorNanoClock)(void);
void SelectorSetIdleClocks(SelectorTickClock ticks, SelectorNanoClock nanoseconds);

} // extern "C"
