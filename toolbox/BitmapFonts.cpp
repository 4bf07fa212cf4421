// The current bitmap font and glyph mobs built on demand (no cache yet:
// every request renders the glyph again).
#include "BitmapFonts.h"

#include "ColorManager.h"
#include "PixelBlocks.h"

extern "C" {

TeloBitmapFont fonteAct = {};

Boolean telo_CheckFont(void)
{
    return fonteAct.strike && fonteAct.locTable && fonteAct.owTable && fonteAct.lastChar >= fonteAct.firstChar;
}

void GetCarInCache(const Rect *src, int16_t width, int16_t height, uint8_t *block, int16_t ch)
{
    if (!telo_CheckFont() || !block)
        return;
    conversion[0] = kTeloMobNoInk;
    conversion[1] = kTeloMobInk;
    TeloSelectGlyph(ch);
    fabrique_mob(src, width, height, saisie_point_car, block, true);
}

} // extern "C"
