// The named mark record of a score: a bookmark on a bar with a unique name
// (UTF-8). Main thread only.
#pragma once

#include "TeloTypes.h"

enum { kTailleNomMarqueNommee = 256 };

#pragma pack(push, 2)
struct MarqueNommee {
    char nom[kTailleNomMarqueNommee];
    int16_t mesure; // 0-based bar index
    uint8_t cachee; // 1: not shown in the score
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(MarqueNommee) == 260, "a named mark is 260 bytes");
