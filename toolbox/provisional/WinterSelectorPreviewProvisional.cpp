// Weak stand-ins of the selector's picture makers until the preview pane's
// module exists; the real definitions replace each of them.
#include "WinterSelectorPreviewProvisional.h"

#include "BackingScale.h"
#include "Compositing.h"
#include "CrashSafe.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPack.h"
#include "QuickDraw.h"
#include "WinterSelector.h"
#include "WinterSelectorList.h"
#include "WinterSysMime.h"

namespace {

// Points to pixels: 64 at scale 2 gives 128. A scale of zero or less counts as 1, so a positive
// size does not become an empty side.
int16_t ScaledSide(int16_t size)
{
    int32_t scale = TeloGetDefaultBackingScale();
    return (int16_t)(size * (scale > 0 ? scale : 1));
}

} // namespace

extern "C" {

__attribute__((weak)) Handle ImageThumbnail(const char *path, int16_t size)
{
    if (!path || size <= 0 || !WinterSysIsImageFile(path))
        return nullptr;
    int16_t side = ScaledSide(size);
    Rect square = {0, 0, side, side};
    // The current port is kept across the load and put back before the result is tested, so the
    // failure path restores it too.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    GrafPort *off = WinterSysLoadImagePreview(path, &square, true);
    _SetPort(saved);
    if (!off)
        return nullptr;
    // Packing has to come before the close, which ends the offscreen; the caller receives the
    // packed handle.
    Handle packed = OffscreenPack(off, 1);
    TeloClosePortOffscreen(off);
    return packed;
}

// Lends the hook an offscreen as the current port, then packs what it drew. Null comes back
// without a request or hook, for a bad path or size, when the offscreen cannot be made, or when
// the hook answers false.
__attribute__((weak)) Handle HookThumbnail(const char *path, int16_t size)
{
    SelectorRequest *q = InSelData;
    if (!q || !q->hookProc || !path || size <= 0)
        return nullptr;
    int16_t side = ScaledSide(size);
    GrafPort *off = TeloCreatePortOffscreen(side, side, 32);
    if (!off)
        return nullptr;
    OffscreenSetOpacity(off, 0);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(off);
    Rect square = {0, 0, size, size};
    Boolean drawn = q->hookProc(4, path, &square, nullptr, nullptr, q->hookData);
    _SetPort(saved);
    // A false answer from the hook discards the drawing, but the offscreen is closed in both
    // cases.
    Handle packed = drawn ? OffscreenPack(off, 1) : nullptr;
    TeloClosePortOffscreen(off);
    return packed;
}

__attribute__((weak)) Handle IconForPath(const char *, int16_t) { return nullptr; }

__attribute__((weak)) Boolean HookInfoText(SelectorFileEntry *entry)
{
    SelectorRequest *q = InSelData;
    if (!entry)
        return false;
    // With no hook to ask, the answer is simply whether the entry already carries a text.
    if (!q || !q->hookProc)
        return entry->infoText != nullptr;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(entry, path, true);
    // The path test needs the full path built just above. Its result is kept in banned, so later
    // calls stay in this branch without the list, and the hook is not run for the entry again.
    if (entry->banned || TeloIsInErrorList(path)) {
        entry->banned = 1;
        if (entry->infoText)
            DisposePtrMem(entry->infoText);
        entry->infoText = nullptr;
        entry->infoDone = 1;
        return false;
    }
    // The mark names the document just while the hook runs; clearing it straight after keeps a
    // later crash from being blamed on this file.
    TeloCrashSafeMarkDoc(path);
    q->hookProc(5, path, nullptr, &entry->infoText, nullptr, q->hookData);
    TeloCrashSafeClear();
    // infoDone records that asking gave nothing. When a text arrives the flag is left alone and
    // the text itself is the sign.
    if (!entry->infoText) {
        entry->infoDone = 1;
        return false;
    }
    return true;
}

// Takes over the offscreen: it is closed even when r is null and nothing is copied, so the caller
// must not use it afterwards.
__attribute__((weak)) void DrawAndCloseOffscreen(Offscreen *offscreen, const Rect *r)
{
    if (!offscreen)
        return;
    if (r)
        OffscreenCopyBits(offscreen, &offscreen->portRect, r, 1);
    TeloClosePortOffscreen(offscreen);
}

} // extern "C"
