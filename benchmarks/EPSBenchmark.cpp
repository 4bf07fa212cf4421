// TrueType to PostScript: TTFtoPs of DejaVu Sans into a handle (every
// mapped character's procedure), beside the reference: FreeType loading
// every glyph of the same font unscaled and decomposing its outline, in
// the same run. Target: the conversion within 3 references.
#include "Memory.h"
#include "TTFtoPS.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string.h>
#include <vector>

namespace {

const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void Convert(benchmark::State &state)
{
    std::vector<uint8_t> coverage(kTTFCoverageBytes);
    for (auto _ : state) {
        Handle out = NewHandleMem(0, TELO_FOURCC('b', 'e', 'n', 'c'));
        char path[sizeof kFont];
        memcpy(path, kFont, sizeof kFont);
        if (TTFtoPs(path, out, nullptr, coverage.data()) != 0)
            state.SkipWithError("the font does not convert");
        benchmark::DoNotOptimize(GetTailleHandle(out));
        DisposeHandleMem(out);
    }
}
BENCHMARK(Convert)->Unit(benchmark::kMillisecond);

int Move(const FT_Vector *, void *count)
{
    ++*(int *)count;
    return 0;
}
int Line(const FT_Vector *, void *count)
{
    ++*(int *)count;
    return 0;
}
int Conic(const FT_Vector *, const FT_Vector *, void *count)
{
    ++*(int *)count;
    return 0;
}
int Cubic(const FT_Vector *, const FT_Vector *, const FT_Vector *, void *count)
{
    ++*(int *)count;
    return 0;
}

// The reference: each glyph loaded without scaling and decomposed.
void FreeTypeDecompose(benchmark::State &state)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kFont, 0, &face)) {
        state.SkipWithError("FreeType cannot open the font");
        return;
    }
    FT_Outline_Funcs funcs = {Move, Line, Conic, Cubic, 0, 0};
    for (auto _ : state) {
        int count = 0;
        for (FT_Long g = 0; g < face->num_glyphs; g++)
            if (FT_Load_Glyph(face, (FT_UInt)g, FT_LOAD_NO_SCALE) == 0)
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &count);
        benchmark::DoNotOptimize(count);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(FreeTypeDecompose)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
