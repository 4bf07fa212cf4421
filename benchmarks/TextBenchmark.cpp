// 10,000 glyph draws through the port text layer (its glyph cache warm)
// against FreeType loading and rendering the same glyphs each time, in the
// same run. The target: the cached draws at least 5x faster.
#include "FontSettings.h"
#include "Offscreen.h"
#include "WinterSysFonts.h"
#include "WinterSysText.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdlib.h>
#include <string.h>

namespace {

const char kText[] = "Hamburgefonstiv Quartet 0123456789";
const int32_t kGlyphs = 10000;

// Built on the first call and reused, so both benchmarks can call this in either order. The port
// is left as the current one, which the drawing calls rely on.
GrafPort *Port()
{
    static GrafPort *port = nullptr;
    if (!port) {
        TeloGetFontList();
        TeloSetTypeAntialias(1);
        port = TeloCreatePortOffscreenScaled(800, 60, 32, 1);
        _SetPort(port);
        port->txFont = 3;
        port->txSize = 14;
    }
    return port;
}

void BM_CachedGlyphDraws(benchmark::State &state)
{
    GrafPort *port = Port();
    int32_t n = (int32_t)strlen(kText);
    for (auto _ : state) {
        // Draws whole strings, so the count rounds up: 34 characters a pass make 295 passes,
        // 10,030 glyphs.
        for (int32_t done = 0; done < kGlyphs; done += n) {
            FMoveTo(2, 40);
            SystemDependantDrawText(kText, n, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
    benchmark::DoNotOptimize(port->fPnLocH);
}

void BM_FreeTypeLoadAndRender(benchmark::State &state)
{
    // Called for its side effect: the font list must be loaded before font 3 is looked up by name.
    Port();
    char path[4096];
    if (!SystemDependantGetFontFileName(TeloGetFontNameFromID(3), 14, 0, path)) {
        state.SkipWithError("no font file");
        return;
    }
    FT_Library lib;
    FT_Face face;
    FT_Init_FreeType(&lib);
    FT_New_Face(lib, path, 0, &face);
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 896 / 64 gives 14 pixels,
    // the port's txSize.
    FT_Set_Char_Size(face, 0, 14 * 64, 72, 72);
    int32_t n = (int32_t)strlen(kText);
    for (auto _ : state) {
        for (int32_t done = 0; done < kGlyphs; done++) {
            // Cycles through the text, index 34 being the first letter again.
            FT_Load_Char(face, (FT_ULong)(uint8_t)kText[done % n], FT_LOAD_DEFAULT);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
    // The face goes first, as closing the library also destroys its remaining faces.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

BENCHMARK(BM_CachedGlyphDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeLoadAndRender)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
