// Event targets and the handled-event queue. A queued element owns a copy
// of the event reference and a copy of its parameters; both are freed after
// the handler ran or when the element is purged. Elements are 'acr2' blocks.
#include "EventTargets.h"

#include "Memory.h"
#include "Menus.h"
#include "TimeManager.h"

#include <cstring>

namespace {

const OSType kTagQueued = TELO_FOURCC('a', 'c', 'r', '2');

struct QueuedEvent {
    QueuedEvent *qLink;
    int16_t qType;
    EventHandlerProcPtr handler;
    void *userData;
    TeloEventRec event;
    Collection parameters;
};

QHdr sQueue = {0, nullptr, nullptr};

void FreeQueued(QueuedEvent *e)
{
    if (e->parameters)
        DisposeCollection(e->parameters);
    DisposePtrMem((Ptr)e);
}

} // namespace

extern "C" {

Collection GetMenuEventTarget(MenuRecord **menu) { return menu && *menu ? (*menu)->eventTarget : nullptr; }

OSStatus InstallEventHandler(Collection target, EventHandlerProcPtr handler, uint32_t typeCount,
                             const EventTypeSpec *types, void *userData, EventHandlerRef *outRef)
{
    if (outRef)
        *outRef = target;
    if (!target)
        return -50;
    EventHandlerEntry entry = {handler, userData};
    for (uint32_t i = 0; types && i < typeCount; i++) {
        // Adding under an existing tag and id replaces that item.
        OSStatus err = AddCollectionItem(target, types[i].eventClass, (int32_t)types[i].eventKind, sizeof entry, &entry);
        if (err)
            return err;
    }
    return 0;
}

OSStatus RemoveEventTypesFromHandler(EventHandlerRef ref, uint32_t typeCount, const EventTypeSpec *types)
{
    for (uint32_t i = 0; ref && types && i < typeCount; i++)
        RemoveCollectionItem(ref, types[i].eventClass, (int32_t)types[i].eventKind);
    return 0;
}

OSStatus RemoveEventHandler(EventHandlerRef ref)
{
    if (ref)
        EmptyCollection(ref);
    return 0;
}

OSStatus SetEventParameter(Collection parameters, uint32_t name, uint32_t type, uint32_t size, const void *data)
{
    return (int16_t)AddCollectionItem(parameters, name, (int32_t)type, (int32_t)size, data);
}

OSStatus GetEventParameter(Collection parameters, uint32_t name, uint32_t type, uint32_t *outActualType,
                           uint32_t bufferSize, uint32_t *outSize, void *buffer)
{
    int32_t stored = 0;
    OSStatus err = GetCollectionItem(parameters, name, (int32_t)type, &stored, nullptr);
    if (err || !parameters) {
        if (outSize)
            *outSize = 0;
        return collectionItemNotFoundErr;
    }
    if (buffer) {
        int32_t size = stored;
        if (bufferSize != 0 && (uint32_t)size > bufferSize) {
            // Read whole into scratch, hand over the first bufferSize bytes.
            Ptr scratch = NewPtrMem(size, kTagQueued);
            if (scratch) {
                GetCollectionItem(parameters, name, (int32_t)type, &size, scratch);
                memcpy(buffer, scratch, bufferSize);
                DisposePtrMem(scratch);
            }
        } else {
            GetCollectionItem(parameters, name, (int32_t)type, &size, buffer);
        }
    }
    if (outActualType)
        *outActualType = type;
    if (outSize)
        *outSize = (uint32_t)stored;
    return 0;
}

OSStatus TeloEnqueueEventHandled(EventRef event, Collection parameters)
{
    if (!event || !event->target)
        return eventNotHandledErr;
    EventHandlerEntry entry;
    int32_t size = sizeof entry;
    if (GetCollectionItem(event->target, event->eventClass, (int32_t)event->eventKind, &size, &entry) != 0 ||
        size != (int32_t)sizeof entry || !entry.handler)
        return eventNotHandledErr;
    QueuedEvent *e = (QueuedEvent *)NewPtrMemClear(sizeof(QueuedEvent), kTagQueued);
    if (!e)
        return -108;
    e->handler = entry.handler;
    e->userData = entry.userData;
    e->event = *event;
    e->parameters = parameters ? CopyCollection(parameters, NewCollection()) : NewCollection();
    Enqueue((QElemPtr)e, &sQueue);
    return 0;
}

OSStatus TeloProcessEventHandledQueue(void)
{
    while (QueuedEvent *e = (QueuedEvent *)sQueue.qHead) {
        Dequeue((QElemPtr)e, &sQueue);
        e->handler(&e->event, e->parameters, e->userData);
        FreeQueued(e);
    }
    return 0;
}

void TeloPurgeEventHandledQueue(void *object)
{
    QueuedEvent *e = (QueuedEvent *)sQueue.qHead;
    while (e) {
        QueuedEvent *next = e->qLink;
        if (e->event.object == object) {
            Dequeue((QElemPtr)e, &sQueue);
            FreeQueued(e);
        }
        e = next;
    }
}

} // extern "C"
