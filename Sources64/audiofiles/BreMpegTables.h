// Fixed tables of the MPEG audio Layer III decoder (BreMpegCouche3.cpp).
#pragma once

#include <stdint.h>

// One Huffman code table: its entries start at `premier` in
// kCodesHuffmanMpeg; `index[q]` and `index[q + 1]` bound the entries a
// 32-bit look-ahead whose top four bits are q can match. Tables 32 and 33
// are the count1 tables (their value is the quadruple v, w, x, y as bits 3..0).
struct TableHuffmanMpeg {
    uint16_t premier;
    uint8_t bitsEchappement; // linbits
    uint16_t index[17];
};

struct BandesMpeg {
    uint16_t longues[23];
    uint16_t courtes[14];
};

extern const uint32_t kCodesHuffmanMpeg[];
extern const TableHuffmanMpeg kTablesHuffmanMpeg[34];
// MPEG-1 at 44.1, 48 and 32 kHz, MPEG-2 at 22.05, 24 and 16 kHz, then
// MPEG-2.5 at 11.025, 12 and 8 kHz.
extern const BandesMpeg kBandesMpeg[9];
extern const uint8_t kPretabMpeg[22];
extern const int32_t kFenetreSyntheseMpeg[257];
