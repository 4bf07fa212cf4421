// The current bitmap font and glyph mobs built on demand (no cache yet:
// every request renders the glyph again). Text is drawn by the port text
// layer; the bitmap widths serve legacy picture recording.
#include "BitmapFonts.h"

#include "ColorManager.h"
#include "PixelBlocks.h"
#include "QuickDraw.h"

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

int32_t TeloBitmapTextWidth(const void *text, int16_t first, int16_t count)
{
    GrafPort *port = qd.thePort;
    if (!port || !text)
        return 0;
    int32_t width = 0;
    for (int32_t i = 0; i < count; i++) {
        int16_t w, h, left, top, adv;
        TeloCalculeBitmapCar(((const uint8_t *)text)[first + i], (int16_t)port->txFont, (int16_t)port->txSize,
                             port->txFace, &w, &h, &left, &top, &adv);
        width += adv;
    }
    return width;
}

} // extern "C"
