// High-level events and dropped files. The four handler slots live here;
// each posted event owns its data handle and file reference until
// AEProcessAppleEvent has dispatched it. Main thread only.
#include "HighLevelEvents.h"

#include "Diagnostics.h"
#include "Events.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "WinterSysDnD.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"

#include <cstring>

static AEEventHandlerUPP sHandlers[kTeloAENbHandlers];

extern "C" AEEventHandlerUPP NewAEEventHandlerProc(AEEventHandlerProcPtr proc) { return proc; }

extern "C" OSErr AEInstallEventHandler(AEEventClass, AEEventID id, AEEventHandlerUPP handler)
{
    if (id >= kTeloAENbHandlers)
        return paramErr;
    sHandlers[id] = handler;
    return noErr;
}

extern "C" OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID id)
{
    return AEInstallEventHandler(eventClass, id, nullptr);
}

static int SlotOfKind(uint32_t kind)
{
    switch (kind) {
    case kTeloAEOpenDocuments: return 1;
    case kTeloAEPrintDocuments: return 2;
    case kTeloAEQuitApplication: return 3;
    default: return -1;
    }
}

static void DisposeEventData(Handle data)
{
    Handle ref = ((TeloAEEventData *)*data)->fileSpec;
    if (ref)
        DisposeHandleMem(ref);
    DisposeHandleMem(data);
}

extern "C" OSErr AEProcessAppleEvent(const EventRecord *event)
{
    if (!event || event->what != kHighLevelEvent || event->message == 0)
        return errAENotAppleEvent;
    Handle data = (Handle)(uintptr_t)event->message;
    HLock(data);
    if (TeloMenuBarWnd)
        SystemDependantSetFocus(nullptr);
    int slot = SlotOfKind(((TeloAEEventData *)*data)->kind);
    if (slot < 0) {
        TeloErreur("AEProcessEvent: mauvais descripteur");
        HUnlock(data);
        DisposeEventData(data);
        return errAENotAppleEvent;
    }
    AEEventHandlerUPP handler = sHandlers[slot];
    if (handler) {
        AppleEvent reply = {0, nullptr};
        handler(data, &reply, 0);
    }
    HUnlock(data);
    DisposeEventData(data);
    return handler ? (OSErr)noErr : (OSErr)errAEEventNotHandled;
}

extern "C" OSErr AEGetParamDesc(Handle event, AEKeyword, DescType type, AEDesc *out)
{
    if (!out)
        return paramErr;
    out->descriptorType = type;
    out->dataHandle = nullptr;
    Handle ref = event ? ((TeloAEEventData *)*event)->fileSpec : nullptr;
    if (!ref)
        return errAEDescNotFound;
    out->dataHandle = HandToHandMem(ref, kTeloTagAEEvent);
    return out->dataHandle ? noErr : memFullErr;
}

extern "C" OSErr AECountItems(const AEDescList *list, int32_t *count)
{
    *count = list && list->dataHandle ? 1 : 0;
    return noErr;
}

extern "C" OSErr AEGetNthPtr(const AEDescList *list, int32_t, DescType type, AEKeyword *keywordOut, DescType *typeOut,
                             void *buffer, Size maxSize, Size *actualSize)
{
    if (type != typeFSS || !list || !list->dataHandle)
        return fnfErr;
    Size n = (Size)sizeof(FSSpec);
    if (GetTailleHandle(list->dataHandle) < n)
        return fnfErr;
    if (n > maxSize)
        n = maxSize;
    if (buffer && n > 0)
        memcpy(buffer, *list->dataHandle, (size_t)n);
    if (keywordOut)
        *keywordOut = keyDirectObject;
    if (typeOut)
        *typeOut = typeFSS;
    if (actualSize)
        *actualSize = (Size)sizeof(FSSpec);
    return noErr;
}

extern "C" OSErr AEDisposeDesc(AEDesc *desc)
{
    if (desc && desc->dataHandle) {
        DisposeHandleMem(desc->dataHandle);
        desc->dataHandle = nullptr;
    }
    return noErr;
}

// The folder reference of `folder` ("" the root), made current only for
// the time it takes to be numbered; 0 when it cannot be entered.
static int16_t FolderRef(const char *folder)
{
    int16_t saved = 0;
    if (TeloGetVol(&saved, nullptr) != noErr)
        saved = 0;
    int16_t ref = 0;
    if (SetVol(folder[0] ? folder : "/", 0) == noErr)
        TeloGetVol(&ref, nullptr);
    if (saved)
        SetVol(nullptr, saved);
    return ref;
}

extern "C" Boolean TeloPostAppleEvent(const char *path, uint32_t kind)
{
    Handle data = NewHandleMemClear((Size)sizeof(TeloAEEventData), kTeloTagAEEvent);
    if (!data)
        return false;
    if (path) {
        Handle fichier = NewHandleMemClear((Size)sizeof(FSSpec), kTeloTagAEFileSpec);
        if (!fichier) {
            DisposeHandleMem(data);
            return false;
        }
        FSSpec *fs = (FSSpec *)*fichier;
        const char *slash = strrchr(path, '/');
        char folder[kTeloMaxFolderPath + 1] = "";
        const char *name = path;
        if (slash) {
            name = slash + 1;
            size_t n = (size_t)(slash - path);
            // "c:/x" keeps the separator after the drive letter.
            if (n > 0 && path[n - 1] == ':')
                n++;
            if (n > kTeloMaxFolderPath) {
                DisposeHandleMem(fichier);
                DisposeHandleMem(data);
                return false;
            }
            memcpy(folder, path, n);
            folder[n] = 0;
        }
        int16_t ref = 0;
        if (slash)
            ref = FolderRef(folder);
        else
            TeloGetVol(&ref, nullptr);
        fs->vRefNum = ref;
        fs->parID = ref;
        strncpy(fs->name, name, sizeof fs->name - 1);
        ((TeloAEEventData *)*data)->fileSpec = fichier;
    }
    ((TeloAEEventData *)*data)->kind = kind;
    if (PostEvent(kHighLevelEvent, (uint64_t)(uintptr_t)data) != noErr) {
        DisposeEventData(data);
        return false;
    }
    return true;
}

extern "C" char *TeloGetAppleEventPath(Handle event, char *buffer, int32_t size)
{
    if (size <= 0)
        return buffer;
    buffer[0] = 0;
    Handle ref = event ? ((TeloAEEventData *)*event)->fileSpec : nullptr;
    if (!ref)
        return buffer;
    const FSSpec *fs = (const FSSpec *)*ref;
    const char *folder = TeloFindPathNameFromID(fs->vRefNum);
    if (!folder)
        folder = "";
    size_t n = strlen(folder);
    const char *sep = n > 0 && folder[n - 1] != '/' ? "/" : "";
    snprintf(buffer, (size_t)size, "%s%s%s", folder, sep, fs->name);
    return buffer;
}

extern "C" OSErr TeloInstallDragAndDrop(WindowRecord *window, TeloDropHandler handler)
{
    if (!window)
        return paramErr;
    window->dropHandler = handler;
    SystemDependantDragAcceptFiles(window->platformWindow, handler != nullptr);
    return noErr;
}

extern "C" void TeloCallVectDragAndDrop(WindowRecord *window, int32_t count, const char *data)
{
    if (!window || !window->dropHandler || !data)
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort((GrafPtr)&window->port);
    Point where;
    GetMouse(&where);
    const char *path = data;
    for (int32_t i = 0; i < count; i++) {
        window->dropHandler(window, where, i, path, 0, path);
        path += strlen(path) + 1;
    }
    _SetPort(saved);
}

// The documents another instance queues or the user drops reach the
// platform layer first; it posts them through this queue, registered when
// the library loads.
[[maybe_unused]] static const bool sDocumentPosterRegistered = (WinterSysSetDocumentPoster(TeloPostAppleEvent), true);
