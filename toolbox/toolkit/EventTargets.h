// Typed events: handlers installed on the event target of a window or a
// menu (a Collection keyed by event class and kind), event parameters kept
// in a Collection keyed by name and type, and the process-wide queue of
// events waiting for their handler, run when the application next asks for
// an event. The queue is touched only through Enqueue and Dequeue (critical
// section 0); everything else is main thread only.
#pragma once

#include "Collections.h"

struct MenuRecord;
struct WindowRecord;

extern "C" {

enum { eventNotHandledErr = -9874 };

// Built by the sender; a copy travels with the queued event.
struct TeloEventRec {
    void *object;        // the window or menu handle the event is for
    Collection target;
    uint32_t eventClass;
    uint32_t eventKind;
};
typedef TeloEventRec *EventRef;
// A handler reference is the target it was installed on.
typedef Collection EventHandlerRef;
typedef OSStatus (*EventHandlerProcPtr)(EventRef event, Collection parameters, void *userData);

struct EventTypeSpec {
    uint32_t eventClass;
    uint32_t eventKind;
};

// The stored form of one installed handler (tag = class, id = kind).
struct EventHandlerEntry {
    EventHandlerProcPtr handler;
    void *userData;
};

Collection GetMenuEventTarget(MenuRecord **menu);
OSStatus InstallEventHandler(Collection target, EventHandlerProcPtr handler, uint32_t typeCount,
                             const EventTypeSpec *types, void *userData, EventHandlerRef *outRef);
OSStatus RemoveEventTypesFromHandler(EventHandlerRef ref, uint32_t typeCount, const EventTypeSpec *types);
// Empties the target: every handler of that object goes.
OSStatus RemoveEventHandler(EventHandlerRef ref);
OSStatus SetEventParameter(Collection parameters, uint32_t name, uint32_t type, uint32_t size, const void *data);
// At most bufferSize bytes when bufferSize is non-zero; outputs may be null.
OSStatus GetEventParameter(Collection parameters, uint32_t name, uint32_t type, uint32_t *outActualType,
                           uint32_t bufferSize, uint32_t *outSize, void *buffer);
// Queues a copy of the event and its parameters when its target has a
// handler for it; eventNotHandledErr otherwise. The caller keeps both.
OSStatus TeloEnqueueEventHandled(EventRef event, Collection parameters);
// Runs and frees every queued event, oldest first, those queued meanwhile too.
OSStatus TeloProcessEventHandledQueue(void);
// Frees, unrun, the queued events of that object.
void TeloPurgeEventHandledQueue(void *object);

} // extern "C"
