// The current bitmap font and glyph mobs built on demand (no cache yet:
// every request renders the glyph again).
#include "BitmapFonts.h"

#include "ColorManager.h"
#include "PixelBlocks.h"
#include "QuickDraw.h"
#include "SingleByteText.h"

// Draws a run with the glyph blocks; plain glyphs (ink 0) take the
// foreground index, styled ones already hold port indices.
static void DrawRun(const uint8_t *text, int32_t count)
{
    GrafPort *port = qd.thePort;
    for (int32_t i = 0; i < count; i++) {
        int16_t w, h, left, top, adv;
        uint8_t *block = TeloCalculeBitmapCar(text[i], (int16_t)port->txFont, (int16_t)port->txSize,
                                              port->txFace, &w, &h, &left, &top, &adv);
        if (block) {
            if (!(port->txFace & (kTeloStyleBold | kTeloStyleItalic | kTeloStyleUnderline | kTeloStyleOutline |
                                  kTeloStyleShadow)))
                for (int32_t k = 0; k < (int32_t)w * h; k++)
                    block[k] = block[k] == kTeloMobInk ? (uint8_t)port->fgColorIndex : (uint8_t)kTeloMobNoInk;
            transfere_mob(block, w, h, kTeloMobNoInk, (int16_t)(port->pnLoc.h + left),
                          (int16_t)(port->pnLoc.v - top));
        }
        port->pnLoc.h = (int16_t)(port->pnLoc.h + adv);
        port->fPnLocH += adv;
    }
}

// Draws count characters from first: bytes of the font's character set, or
// UTF-16 units drawn as their Mac Roman bytes ("?" when there is none).
static void DrawCharacters(const void *text, int16_t first, int16_t count, uint8_t utf16)
{
    if (!utf16) {
        DrawRun((const uint8_t *)text + first, count);
        return;
    }
    const UniChar *units = (const UniChar *)text + first;
    uint8_t bytes[256];
    for (int32_t done = 0; done < count;) {
        int32_t n = count - done < (int32_t)sizeof bytes ? count - done : (int32_t)sizeof bytes;
        for (int32_t i = 0; i < n; i++)
            bytes[i] = (uint8_t)UnicodeCharToMacRoman(units[done + i]);
        DrawRun(bytes, n);
        done += n;
    }
}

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

void TeloDrawText(const void *text, int16_t first, int16_t count, uint8_t flag)
{
    if (!qd.thePort || !text || count < 1 || TeloIsRecordingLegacy())
        return;
    DrawCharacters(text, first, count, flag);
}

void TeloPortDrawClippedText(GrafPort *port, const void *text, int16_t first, int16_t count, uint8_t flag, float angle)
{
    GrafPort *saved = qd.thePort;
    if (port)
        _SetPort(port);
    if (qd.thePort && text && count > 0) {
        TeloRecalculeRgnClip();
        float savedAngle = qd.thePort->txAngle;
        qd.thePort->txAngle = angle;
        DrawCharacters(text, first, count, flag);
        qd.thePort->txAngle = savedAngle;
    }
    _SetPort(saved);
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
