// Bitmap fonts and the glyph cache. The current bitmap font fonteAct is a
// classic 'FONT' strike (ID = font x 128 + size) chosen for the current
// port's font and size, with its location and offset/width tables; four
// slots remember recent choices. Rendered character bitmaps are cached by
// font, size and character within a count and a byte budget. Main thread.
#pragma once

#include "TeloTypes.h"

struct TeloBitmapFont {
    // The thirteen header words of the 'FONT' resource.
    int16_t fontType;
    int16_t firstChar, lastChar;
    int16_t widMax;
    int16_t kernMax;
    int16_t nDescent;
    int16_t fRectWidth, fRectHeight;
    int16_t owTLoc;
    int16_t ascent, descent;
    int16_t leading;
    int16_t rowWords;       // strike row width in 16-bit words
    uint16_t resID;
    int16_t fontSize;       // the size the strike was drawn at (ID & 127)
    uint16_t font;          // kTeloNoCachedFont when no bitmap font is current
    int16_t requestedSize;  // the size asked for
    const uint8_t *strike;  // rows of rowWords * 2 bytes, most significant bit first
    const uint16_t *locTable; // bit offset of each glyph, one more at the end
    const uint8_t *owTable;   // offset byte then width byte; 0xFF 0xFF missing
};

enum {
    kTeloMissingOffset = 0xFF,
    kTeloNoCachedFont = 0xFFFF,
    kTeloFontHeaderBytes = 26
};

extern "C" {

extern TeloBitmapFont fonteAct;

// Glyph-cache settings and statistics.
extern int16_t TeloNbCarCache;          // capacity in entries
extern int32_t TeloTailleBufferCache;   // byte budget of the cached bitmaps
extern int16_t TeloCacheLimiteAge;      // ticks between purges of unused entries
extern int16_t TeloNbCarCacheMax;       // most entries ever held
extern int32_t TeloTailleCacheMaxOccupee; // most bytes ever held

// Empties the font slots and starts an empty glyph cache.
void InitFonts(void);
// Releases every loaded 'FONT' resource and empties the slots; the glyph
// cache stays. Called when memory runs short.
void PurgeFontes(void);
// Makes the best 'FONT' resource for the current port's font and size
// current; false when there is none.
Boolean telo_CheckFont(void);
// Fills block with the mob (0 ink, 10 no ink) of character ch of the
// current bitmap font rendered at width x height, from the cache or
// rendered and cached.
void GetCarInCache(const Rect *src, int16_t width, int16_t height, uint8_t *block, int16_t ch);
// Removes every cache entry last used before tick.
void TeloPurgeCache(uint32_t tick);
void TeloInitCache(void);
// Entries and bytes the cache holds now.
int32_t TeloGetCacheCount(void);
int32_t TeloGetCacheBytes(void);

// Pen advance of count bytes of text in the current port's bitmap font.
int32_t TeloBitmapTextWidth(const void *text, int16_t first, int16_t count);

} // extern "C"
