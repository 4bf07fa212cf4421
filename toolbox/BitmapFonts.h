// The current bitmap font of the text layer as the glyph-block code reads
// it: a classic FONT strike with its location and offset/width tables. The
// font loader makes a font current; until it exists, callers install one.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct TeloBitmapFont {
    int16_t firstChar, lastChar;
    int16_t kernMax;
    int16_t ascent, descent;
    int16_t rowWords;       // strike row width in 16-bit words
    int16_t fontSize;       // the size the strike was drawn at
    int16_t requestedSize;  // the size asked for
    const uint8_t *strike;  // rows of rowWords * 2 bytes, most significant bit first
    const uint16_t *locTable; // bit offset of each glyph, one more at the end
    const uint8_t *owTable;   // offset byte then width byte; 0xFF 0xFF missing
    uint16_t font;            // font number cached with the strike; kTeloNoCachedFont
                              // when unknown, so the next lookup searches the open
                              // resource files again
};

enum {
    kTeloMissingOffset = 0xFF,
    kTeloNoCachedFont = 0xFFFF
};

extern "C" {

extern TeloBitmapFont fonteAct;

// Makes the bitmap font of the current port's font and size current;
// false when there is none.
Boolean telo_CheckFont(void);
// Fills block with the mob (0 ink, 10 no ink) of character ch of the
// current bitmap font rendered at width x height.
void GetCarInCache(const Rect *src, int16_t width, int16_t height, uint8_t *block, int16_t ch);

// Pen advance of count bytes of text in the current port's bitmap font.
int32_t TeloBitmapTextWidth(const void *text, int16_t first, int16_t count);

} // extern "C"
