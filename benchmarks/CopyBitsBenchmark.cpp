// Pixel engine throughput: an unscaled 1920 x 1080 copy between 32-bit
// offscreens (the screen-update path) and a 1000 x 1000 to 1500 x 1500
// bilinear enlargement with the conversion cache off (the cost of scaling
// itself) and on (a repeated draw served from the cache).
#include "ColorManager.h"
#include "CopyBits.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <benchmark/benchmark.h>

#include <string.h>

namespace {

GrafPort *Offscreen(int16_t w, int16_t h)
{
    GrafPort *p = TeloCreatePortOffscreenScaled(w, h, 32, 1);
    uint32_t rowBytes = 0;
    uint8_t *pixels = (uint8_t *)TeloGetInfoOffscreen(p, nullptr, &rowBytes, nullptr);
    // A gradient, so that neither the copy nor the digest meets long runs.
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            uint8_t *px = pixels + (size_t)y * rowBytes + 4 * x;
            px[0] = (uint8_t)x;
            px[1] = (uint8_t)y;
            px[2] = (uint8_t)(x + y);
            px[3] = 255;
        }
    return p;
}

void Start()
{
    static bool started = false;
    if (!started) {
        TeloInitColorManager();
        _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 1920, 1080);
        started = true;
    }
}

void Transfer(benchmark::State &state, int16_t sw, int16_t sh, int16_t dw, int16_t dh, bool cache)
{
    Start();
    GrafPort *src = Offscreen(sw, sh), *dst = Offscreen(dw, dh);
    _SetPort(dst);
    TeloSetCopyBitsCache(cache);
    Rect from = {0, 0, sh, sw}, to = {0, 0, dh, dw};
    for (auto _ : state)
        CopyBits(&src->portBits, &dst->portBits, &from, &to, 0, nullptr);
    state.SetItemsProcessed(state.iterations() * (int64_t)dw * dh);
    TeloSetCopyBitsCache(true);
    _SetPort(nullptr);
    TeloClosePortOffscreen(src);
    TeloClosePortOffscreen(dst);
}

void UnscaledHD(benchmark::State &state) { Transfer(state, 1920, 1080, 1920, 1080, true); }
void BilinearUncached(benchmark::State &state) { Transfer(state, 1000, 1000, 1500, 1500, false); }
void BilinearCached(benchmark::State &state) { Transfer(state, 1000, 1000, 1500, 1500, true); }

} // namespace

BENCHMARK(UnscaledHD)->Unit(benchmark::kMillisecond);
BENCHMARK(BilinearUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BilinearCached)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
