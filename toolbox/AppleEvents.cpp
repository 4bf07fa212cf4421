// The requests wait in a handle of records (tag 'Awe1'), each the kind and
// a NUL-terminated path, appended at the end and taken from the front.
#include "AppleEvents.h"

#include "Memory.h"

#include <cstring>

// Posting appends a record to one handle created on first use; taking copies out the front record,
// slides the rest down and shrinks the handle. Both sides share sPending, which stays allocated
// once drained. Records carry no length, so the path's NUL alone marks where the next one starts.
enum { kTagEventData = TELO_FOURCC('A', 'w', 'e', '1') };

static Handle sPending;

extern "C" Boolean TeloPostAppleEvent(const char *path, uint32_t kind)
{
    if (!path)
        path = "";
    if (!sPending) {
        sPending = NewHandleMem(0, kTagEventData);
        if (!sPending)
            return false;
    }
    size_t length = strlen(path) + 1;
    if (PtrAndHandMem(&kind, sPending, sizeof kind) != 0)
        return false;
    if (PtrAndHandMem(path, sPending, (Size)length) != 0) {
        // The kind is already in the handle; left without its path, it would shift how every later
        // record is read.
        RetailleHandle(sPending, GetTailleHandle(sPending) - (Size)sizeof kind);
        return false;
    }
    return true;
}

extern "C" Boolean TeloTakePostedAppleEvent(char *pathOut, int32_t pathSize, uint32_t *kindOut)
{
    Size total = sPending ? GetTailleHandle(sPending) : 0;
    // The smallest record is five bytes: the kind and the NUL of an empty path.
    if (total < (Size)sizeof(uint32_t) + 1)
        return false;
    const char *data = *sPending;
    uint32_t kind;
    memcpy(&kind, data, sizeof kind);
    const char *path = data + sizeof kind;
    size_t length = strlen(path) + 1;
    if (kindOut)
        *kindOut = kind;
    if (pathOut && pathSize > 0) {
        // With pathSize 4, "abcdef" gives "abc", yet the whole record is still removed.
        size_t n = length - 1 < (size_t)pathSize - 1 ? length - 1 : (size_t)pathSize - 1;
        memcpy(pathOut, path, n);
        pathOut[n] = 0;
    }
    Size used = (Size)(sizeof kind + length);
    memmove(*sPending, *sPending + used, (size_t)(total - used));
    RetailleHandle(sPending, total - used);
    return true;
}
