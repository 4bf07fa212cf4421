// String lists from resources. A list is read only as far as its handle
// holds: a count or a length running past the data ends the search.
// GetSring converts a 'STR ' resource's shared data in place once: the
// handles it converted are listed, and one it meets again is left alone.
#include "StringResources.h"

#include "ByteOrder.h"
#include "Memory.h"
#include "Resources.h"
#include "SingleByteText.h"

#include <cstring>

namespace {

const ResType kTypeStringList = TELO_FOURCC('S', 'T', 'R', '#');
const ResType kTypeString = TELO_FOURCC('S', 'T', 'R', ' ');
const OSType kTagConvertedList = TELO_FOURCC('s', 't', 'r', 'z');

// The 'STR ' handles GetSring converted, with the size they had then.
struct Converted {
    Handle h;
    Size size;
};
Handle gConverted;

Converted *ConvertedList(int32_t *count)
{
    *count = gConverted ? (int32_t)(GetTailleHandle(gConverted) / sizeof(Converted)) : 0;
    return gConverted ? (Converted *)*gConverted : nullptr;
}

// Whether h is a converted string still loaded: in the list, of the
// size it had and still ending in 0. A handle released
// and loaded again (maybe at the same address) ends with its last
// character instead.
bool AlreadyConverted(Handle h, Size size)
{
    int32_t n;
    Converted *list = ConvertedList(&n);
    for (int32_t i = 0; i < n; i++)
        if (list[i].h == h)
            return list[i].size == size && (*h)[size - 1] == 0;
    return false;
}

void Remember(Handle h, Size size)
{
    int32_t n;
    Converted *list = ConvertedList(&n);
    // Forget handles that are no longer loaded resources, or this one.
    int32_t kept = 0;
    for (int32_t i = 0; i < n; i++)
        if (list[i].h != h && TeloFindResEntry(list[i].h, nullptr))
            list[kept++] = list[i];
    Size want = (Size)((kept + 1) * sizeof(Converted));
    if (!gConverted)
        gConverted = NewHandleMem(want, kTagConvertedList);
    else
        RetailleHandle(gConverted, want);
    if (!gConverted || GetTailleHandle(gConverted) < want)
        return;
    ((Converted *)*gConverted)[kept] = {h, size};
}

} // namespace

extern "C" {

uint8_t StringMode = 0;

Boolean GetIndString(char *buffer, int16_t id, int16_t index)
{
    if (!buffer)
        return false;
    buffer[0] = 0;
    Handle h = GetResource(kTypeStringList, id);
    Size size = h && *h ? GetTailleHandle(h) : 0;
    if (size < 2 || index < 1 || index > (int32_t)BE16((const uint8_t *)*h))
        return false;
    const uint8_t *p = (const uint8_t *)*h;
    Size at = 2;
    for (int16_t i = 1; i < index; i++) {
        if (at >= size)
            return false;
        at += 1 + p[at];
    }
    if (at >= size || at + 1 + p[at] > size)
        return false;
    memcpy(buffer, p + at + 1, p[at]);
    buffer[p[at]] = 0;
    return true;
}

Boolean GetIndStringUTF(char *buffer, int16_t id, int16_t index)
{
    Boolean found = GetIndString(buffer, id, index);
    if (buffer)
        MacRomanToUTF(buffer);
    return found;
}

Handle GetSring(int16_t id)
{
    Handle h = GetResource(kTypeString, id);
    if (!h || !*h || StringMode)
        return h;
    Size size = GetTailleHandle(h);
    if (size < 1 || AlreadyConverted(h, size))
        return h;
    // Length byte, then the bytes: shift them down and end them with 0. A
    // length running past the data keeps what the handle holds.
    uint8_t *p = (uint8_t *)*h;
    Size n = p[0] < size - 1 ? p[0] : size - 1;
    memmove(p, p + 1, (size_t)n);
    p[n] = 0;
    if (n + 1 < size)
        memset(p + n + 1, 0, (size_t)(size - n - 1));
    Remember(h, size);
    return h;
}

} // extern "C"
