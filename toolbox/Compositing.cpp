// The drawing runs twice, once over opaque black and once over opaque
// white; where the two results differ the drawing let the ground show
// through, and the difference gives the opacity. Drawn at the target scale
// directly (there is no resampling yet), which gives the same geometry.
#include "Compositing.h"

#include <cstring>

namespace {

enum { kBlue = 0, kAlpha = 3 };

bool Fill(GrafPort *port, uint8_t grey)
{
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, &depth);
    if (!base || depth != 32)
        return false;
    int32_t w = port->pixelWidth, h = port->pixelHeight; // device pixels
    for (int32_t y = 0; y < h; y++) {
        uint8_t *px = base + (size_t)y * rowBytes;
        for (int32_t x = 0; x < w; x++, px += 4) {
            px[0] = px[1] = px[2] = grey;
            px[kAlpha] = 255;
        }
    }
    port->opacityInAlpha = 1; // the fourth byte of each pixel is its opacity
    return true;
}

} // namespace

extern "C" GrafPort *OffscreenCreateFromDrawing(const Rect *r, int16_t scale, uint8_t atScale,
                                                TeloOffscreenDrawProc proc, void *refCon)
{
    if (!r || !proc || r->right <= r->left || r->bottom <= r->top)
        return nullptr;
    int16_t width = (int16_t)(r->right - r->left), height = (int16_t)(r->bottom - r->top);
    if (scale < 1)
        scale = 1;
    GrafPort *saved = nullptr;
    GetPort(&saved);
    GrafPort *black = TeloCreatePortOffscreenScaled(width, height, 32, scale);
    GrafPort *white = TeloCreatePortOffscreenScaled(width, height, 32, scale);
    _SetPort(saved);
    if (!black || !white || !Fill(black, 0) || !Fill(white, 255)) {
        TeloClosePortOffscreen(black);
        TeloClosePortOffscreen(white);
        return nullptr;
    }
    _SetPort(black);
    proc(black, atScale, refCon);
    _SetPort(white);
    proc(white, atScale, refCon);
    _SetPort(saved);

    uint32_t kRow = 0, wRow = 0;
    uint8_t *k = (uint8_t *)TeloGetInfoOffscreen(black, nullptr, &kRow, nullptr);
    const uint8_t *w = (const uint8_t *)TeloGetInfoOffscreen(white, nullptr, &wRow, nullptr);
    int32_t pw = black->pixelWidth, ph = black->pixelHeight;
    for (int32_t y = 0; y < ph && k && w; y++) {
        uint8_t *kp = k + (size_t)y * kRow;
        const uint8_t *wp = w + (size_t)y * wRow;
        for (int32_t x = 0; x < pw; x++, kp += 4, wp += 4) {
            int32_t alpha = 255 - ((int32_t)wp[kBlue] - kp[kBlue]);
            alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
            if (alpha)
                for (int c = 0; c < 3; c++) {
                    int32_t v = kp[c] * 255 / alpha;
                    kp[c] = (uint8_t)(v > 255 ? 255 : v);
                }
            kp[kAlpha] = (uint8_t)alpha;
        }
    }
    TeloClosePortOffscreen(white);
    return black;
}
