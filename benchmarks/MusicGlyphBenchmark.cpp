// 10,000 music glyphs drawn with DessineSymboleMusique into an offscreen
// against UTFDrawText of the same code points (U+F000 + code) in the same
// run. The target: the symbol calls within 1.3x of the bare text calls.
#include "FontRegistry.h"
#include "FontSettings.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "UnicodeInput.h"
#include "CompatAccessors.h"
#include "Offscreen.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string>

namespace {

// One byte a code, so sizeof gives the count, 13, which both cases use to cycle through the table.
const uint8_t kCodes[] = {207, 250, 119, 35, 98, 110, 228, 206, 38, 63, 46, 112, 102};
const int32_t kGlyphes = 10000;

// Built on the first call and shared by both cases, so they draw into the same port with the same
// fonts set up.
GrafPort *Port()
{
    static GrafPort *port = nullptr;
    if (!port) {
        // The generated music font beside this program's build tree.
        const char *bin = getenv("BREVANO_BINARY_DIR");
        std::string conf = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/musicglyph-fonts.conf";
        FILE *f = fopen(conf.c_str(), "w");
        if (f) {
            fprintf(f, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%s/Fonts</dir>\n"
                       "<dir>/usr/share/fonts/truetype/dejavu</dir>\n</fontconfig>\n",
                    bin ? bin : BREVANO_BUILD_DIR);
            fclose(f);
            // Must come before TeloGetFontList: fontconfig reads this variable when it loads its
            // configuration. If the file can't be written, the variable is left as it was.
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        }
        TeloGetFontList();
        TeloSetTypeAntialias(1);
        InitPoliceMusique();
        port = TeloCreatePortOffscreenScaled(800, 120, 32, 1);
        _SetPort(port);
        SetResolution(72);
        SelectPoliceMusique(nullptr, 24);
    }
    return port;
}

void BM_DessineSymboleMusique(benchmark::State &state)
{
    // Port() comes before the test of PoliceMusiqueTrouvee because it runs InitPoliceMusique.
    GrafPort *port = Port();
    if (!PoliceMusiqueTrouvee) {
        state.SkipWithError("no music font");
        return;
    }
    const int32_t n = (int32_t)sizeof kCodes;
    for (auto _ : state) {
        for (int32_t done = 0; done < kGlyphes; done++) {
            // The pen goes back to the left every 13 glyphs, keeping each round at the same place
            // in the 800-wide port. 10000 glyphs make 769 full rounds and 3 glyphs more.
            if (done % n == 0)
                FMoveTo(4, 80);
            DessineSymboleMusique(kCodes[done % n]);
        }
    }
    // Counts glyphs rather than iterations, so the report gives glyphs per second for both cases.
    state.SetItemsProcessed(state.iterations() * kGlyphes);
    benchmark::DoNotOptimize(port->fPnLocH);
}

// The text is encoded before the loop, so only the drawing calls and the pen moves are timed, as
// in the symbol case.
void BM_UTFDrawText(benchmark::State &state)
{
    GrafPort *port = Port();
    const int32_t n = (int32_t)sizeof kCodes;
    char octets[sizeof kCodes][4];
    for (int32_t i = 0; i < n; i++) {
        // Three-byte UTF-8: code 207 gives U+F0CF, stored as EF 83 8F. The fourth byte stays
        // unset, so the length 3 must be passed when drawing.
        uint32_t u = 0xF000u | kCodes[i];
        octets[i][0] = (char)(0xE0 | (u >> 12));
        octets[i][1] = (char)(0x80 | ((u >> 6) & 0x3F));
        octets[i][2] = (char)(0x80 | (u & 0x3F));
    }
    // Font and size are set here, once, because the bare text call is given neither; the size is
    // the music font's own, so both cases draw equally large glyphs.
    TextFont(lirendaPrint);
    TextSize((float)GetTaillePoliceMusique());
    for (auto _ : state) {
        for (int32_t done = 0; done < kGlyphes; done++) {
            if (done % n == 0)
                FMoveTo(4, 80);
            UTFDrawText(port, octets[done % n], 0, 3, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kGlyphes);
    benchmark::DoNotOptimize(port->fPnLocH);
}

BENCHMARK(BM_DessineSymboleMusique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UTFDrawText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
