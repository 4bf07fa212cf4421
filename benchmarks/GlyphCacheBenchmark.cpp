// Bitmap glyphs served from the glyph cache against rendering them from
// the strike every time (the reference): 26 letters of a 12-point strike
// scaled to 24 points, as the character-bitmap renderer asks for them.
#include "BitmapFonts.h"
#include "ColorManager.h"
#include "Offscreen.h"
#include "PixelBlocks.h"
#include "QuickDraw.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A strike of 26 glyphs, 6 columns each, 12 rows, every other bit inked.
struct Strike {
    std::vector<uint8_t> bits;
    std::vector<uint16_t> loc;
    std::vector<uint8_t> ow;
    Strike() : bits(12 * 20 * 2, 0xAA), loc(29), ow(2 * 29)
    {
        for (int i = 0; i < 29; i++) {
            loc[i] = (uint16_t)(i < 27 ? 6 * i : 6 * 27);
            ow[2 * i] = 0;
            ow[2 * i + 1] = 7;
        }
    }
};

Strike gStrike;
GrafPort *gPort;

void Install()
{
    if (!gPort) {
        TeloInitColorManager();
        gPort = TeloCreatePortOffscreenScaled(64, 64, 8, 1);
        _SetPort(gPort);
    }
    gPort->txFont = 0;
    gPort->txSize = 12;
    fonteAct = {};
    fonteAct.firstChar = 'a';
    fonteAct.lastChar = 'z';
    fonteAct.ascent = 9;
    fonteAct.descent = 3;
    fonteAct.fRectHeight = 12;
    fonteAct.rowWords = 20;
    fonteAct.fontSize = 12;
    fonteAct.requestedSize = 12;
    fonteAct.strike = gStrike.bits.data();
    fonteAct.locTable = gStrike.loc.data();
    fonteAct.owTable = gStrike.ow.data();
}

const Rect kSource = {0, 0, 12, 6};

void BM_RenderEveryTime(benchmark::State &state)
{
    Install();
    uint8_t block[13 * 25];
    for (auto _ : state)
        for (char c = 'a'; c <= 'z'; c++) {
            conversion[0] = kTeloMobNoInk;
            conversion[1] = kTeloMobInk;
            TeloSelectGlyph(c);
            fabrique_mob(&kSource, 13, 25, saisie_point_car, block, true);
            benchmark::DoNotOptimize(block);
        }
}
BENCHMARK(BM_RenderEveryTime);

void BM_FromTheCache(benchmark::State &state)
{
    Install();
    TeloInitCache();
    uint8_t block[13 * 25];
    for (auto _ : state)
        for (char c = 'a'; c <= 'z'; c++) {
            GetCarInCache(&kSource, 13, 25, block, c);
            benchmark::DoNotOptimize(block);
        }
}
BENCHMARK(BM_FromTheCache);

} // namespace

BENCHMARK_MAIN();
