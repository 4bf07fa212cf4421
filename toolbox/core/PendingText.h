// Text gathered in one growing buffer before it is appended to a handle:
// appending a handle piece by piece copies it each time, and a converted
// font or a printed page is millions of small pieces. Internal to the
// library's writers; one buffer per writer, on the caller's thread.
#pragma once

#include "Memory.h"

#include <stdlib.h>
#include <string.h>

struct PendingText {
    char *data;  // grows by doubling
    size_t size; // bytes gathered
    size_t room; // bytes allocated
};

inline void DiscardPendingText(PendingText *t)
{
    free(t->data);
    t->data = nullptr;
    t->size = t->room = 0;
}

// False when the buffer could not grow; the bytes are then dropped.
inline bool AppendPendingText(PendingText *t, const void *bytes, size_t n)
{
    if (n == 0)
        return true;
    if (t->size + n > t->room) {
        size_t room = t->room ? t->room : 64 * 1024;
        while (room < t->size + n)
            room *= 2;
        char *grown = (char *)realloc(t->data, room);
        if (!grown)
            return false;
        t->data = grown;
        t->room = room;
    }
    memcpy(t->data + t->size, bytes, n);
    t->size += n;
    return true;
}

// Appends what was gathered to out (a null out drops it) and empties the
// buffer; false when the handle could not take it.
inline bool FlushPendingText(PendingText *t, Handle out)
{
    const bool ok = !out || t->size == 0 || TeloAppendPtrToHandle(t->data, out, (Size)t->size);
    DiscardPendingText(t);
    return ok;
}
