// String lists from resources. A list is read only as far as its handle
// holds: a count or a length running past the data ends the search.
#include "StringResources.h"

#include "ByteOrder.h"
#include "Memory.h"
#include "Resources.h"

#include <cstring>

static const ResType kTypeStringList = TELO_FOURCC('S', 'T', 'R', '#');

extern "C" Boolean GetIndString(char *buffer, int16_t id, int16_t index)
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
