// The record of one named mark of a score: a bookmark on a bar with a name
// unique in its score. The score holds its marks as a handle of these
// records (tag 'cibl'), null when it has none.
#pragma once

#include "TeloTypes.h"

enum {
    kTailleNomMarqueNommee = 256 // UTF-8, 255 bytes and the terminator
};

#pragma pack(push, 2)
struct MarqueNommee {
    char nom[kTailleNomMarqueNommee];
    int16_t mesure; // 0-based bar index
    uint8_t cachee; // 1: not shown in the score
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(MarqueNommee) == 260, "a named mark is 260 bytes");
