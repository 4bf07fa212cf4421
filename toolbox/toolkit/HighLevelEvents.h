// High-level events: every document the application is asked to open (named
// on the command line, handed over by a second instance, dropped on the main
// frame) arrives as an event of kind 23 whose message is a handle (tag
// 'Awe1') holding the event kind and the file reference. The event owns
// both until AEProcessAppleEvent frees them. Four handler slots; a window
// may also take dropped files through its drop procedure. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Events.h"
#include "Windows.h"

extern "C" {

typedef OSType DescType;
typedef OSType AEKeyword;
typedef OSType AEEventClass;
typedef OSType AEEventID;

enum {
    kTeloAEOpenDocuments = 0x15620001,
    kTeloAEPrintDocuments = 0x15620002,
    kTeloAEQuitApplication = 0x15620004,
    kTeloAENbHandlers = 4,
    typeFSS = TELO_FOURCC('f', 's', 's', ' '),
    typeFSRef = TELO_FOURCC('f', 's', 'r', 'f'),
    typeAEList = TELO_FOURCC('l', 'i', 's', 't'),
    keyDirectObject = TELO_FOURCC('-', '-', '-', '-'),
    errAEDescNotFound = -1701,
    errAEEventNotHandled = -1708,
    errAENotAppleEvent = -1707,
    kTeloTagAEEvent = TELO_FOURCC('A', 'w', 'e', '1'),
    kTeloTagAEFileSpec = TELO_FOURCC('A', 'e', 'v', '3')
};

#pragma pack(push, 2)
// The toolbox's file reference: folder reference, the same number as
// folder id, and the file name (zero-terminated, UTF-8).
struct FSSpec {
    int16_t vRefNum;
    int32_t parID;
    char name[782];
};
static_assert(sizeof(FSSpec) == 788, "a file reference is 788 bytes");

// What the event's handle holds.
struct TeloAEEventData {
    uint32_t kind;
    Handle fileSpec; // FSSpec, tag 'Aev3'; null for an event without a file
};
static_assert(sizeof(TeloAEEventData) == 12, "the event data is 12 bytes");
#pragma pack(pop)

struct AEDesc {
    DescType descriptorType;
    Handle dataHandle;
};
typedef AEDesc AEDescList;
typedef AEDesc AppleEvent;

// A handler receives the event's data handle (locked while it runs).
typedef OSErr (*AEEventHandlerProcPtr)(Handle event, AppleEvent *reply, intptr_t refCon);
typedef AEEventHandlerProcPtr AEEventHandlerUPP;

AEEventHandlerUPP NewAEEventHandlerProc(AEEventHandlerProcPtr proc);
OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID id, AEEventHandlerUPP handler);
OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID id);
// 0 when a handler ran, -1708 when its slot is empty, -1707 for no event
// or one of another kind; the event's data is freed in every case.
OSErr AEProcessAppleEvent(const EventRecord *event);
OSErr AEGetParamDesc(Handle event, AEKeyword keyword, DescType type, AEDesc *out);
OSErr AECountItems(const AEDescList *list, int32_t *count);
OSErr AEGetNthPtr(const AEDescList *list, int32_t index, DescType type, AEKeyword *keywordOut, DescType *typeOut,
                  void *buffer, Size maxSize, Size *actualSize);
OSErr AEDisposeDesc(AEDesc *desc);

// Posts a high-level event of `kind` for the file at `path` (or without a
// file when null); true when it was queued. A path without "/" names a
// file of the current folder.
Boolean TeloPostAppleEvent(const char *path, uint32_t kind);
// The full path of an event's file (folder path and name); empty when the
// event carries none. Returns `buffer`.
char *TeloGetAppleEventPath(Handle event, char *buffer, int32_t size);

OSErr TeloInstallDragAndDrop(WindowRecord *window, TeloDropHandler handler);
// Hands `count` dropped paths (path, NUL-separated) to the window's drop
// procedure at the current mouse position.
void TeloCallVectDragAndDrop(WindowRecord *window, int32_t count, const char *data);

} // extern "C"
