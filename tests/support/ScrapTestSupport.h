// The bytes of one scrap entry, for the tests that check what was put on
// the scrap, and an entry put there for the tests that paste it.
#pragma once

#include "BreMemoire.h"
#include "Memory.h"
#include "Scrap.h"

#include <cstdint>
#include <cstring>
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

// Empties the scrap and puts these bytes on it as its one entry of the type.
inline void MetEntreeScrap(ResType type, const std::vector<uint8_t> &octets)
{
    Handle h = NewHandleMem((Size)octets.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, octets.data(), octets.size());
    ZeroScrap();
    PutScrapHandle(h, type);
    DisposeHandleMem(h);
}
