// The bytes of one scrap entry, for the tests that check what was put on
// the scrap.
#pragma once

#include "Memory.h"
#include "Scrap.h"

#include <cstdint>
#include <vector>

// Empty when the scrap holds no entry of the type.
inline std::vector<uint8_t> ScrapEntry(ResType type)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    int32_t offset = 0;
    int32_t n = GetScrap(h, type, &offset);
    std::vector<uint8_t> out;
    if (n > 0)
        out.assign((uint8_t *)*h, (uint8_t *)*h + n);
    DisposeHandleMem(h);
    return out;
}
