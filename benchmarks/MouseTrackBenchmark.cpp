// One turn of the mouse tracking over a score of 32 staves (hit test,
// note preview, indicators) against one bare score hit test at the same
// point, measured in the same run. The mouse alternates between two points
// a pixel apart so that every turn draws. "ms" is a turn's time, "rapport"
// the turn over the bare hit test (3 at most wanted, and 3 ms a turn). The
// staves are placed in the pane as a shown window places them, the points
// on the middle of staff 16 ("genre" is what the hit test finds there).
#include "BreClicNotes.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "HitTestElements.h"
#include "BreCurseurs.h"
#include "BreHitPortee.h"
#include "ClicPartition.h"
#include "SCONTENU.h"
#include "../tests/support/ModeleTestSupport.h"
#include "../tests/support/VueDocumentTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

enum { kPortees = 32, kMesures = 40 };

struct Score {
    PaneTest f{kPortees, kMesures, LongRect{0, 1600, 0, 1000}};
    Point points[2];
    Score()
    {
        for (int16_t i = 0; i < kPortees; i++) {
            std::vector<ElementTest> notes;
            for (int k = 0; k < 4 * kMesures; k++)
                notes.push_back({(int8_t)(60 + (k + i) % 12), 40320, 0});
            AjouteElements(f.Portee(i), notes);
        }
        f.Metriques();
        // The staves placed in the pane as a shown window places them:
        // without it every staff stood at the window's far top, and the
        // note preview at the point drew thousands of ledger lines.
        CalculeRectsPortees(f.doc);
        SetOutilEdite(kModeInsertion);
        SetDureeChoisie(40320);
        const LongRect &r = (*f.Portee(kPortees / 2))->rectPortee;
        const int16_t v = (int16_t)((r.top + r.bottom) / 2);
        points[0] = Point{v, 400};
        points[1] = Point{v, 401};
    }
    uint32_t Teste(Point point)
    {
        ResultatClic r = {};
        TesteClicPartition(f.doc, point, &r);
        benchmark::DoNotOptimize(r.genre);
        return r.genre;
    }
};

double Secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void TestSeul(benchmark::State &state)
{
    Score s;
    int n = 0;
    for (auto _ : state)
        s.Teste(s.points[n++ & 1]);
}

void TourSuivi(benchmark::State &state)
{
    Score s;
    const int kReference = 200;
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < kReference; i++)
        s.Teste(s.points[i & 1]);
    const double reference = Secondes(std::chrono::steady_clock::now() - debut) / kReference;
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SuitSourisPartition(s.f.doc, s.points[n & 1], nullptr));
        total += Secondes(std::chrono::steady_clock::now() - t);
        n++;
    }
    RefreshInfoSouris(s.f.doc);
    OublieInfoSourisDocument(s.f.doc);
    if (n > 0) {
        state.counters["ms"] = 1000.0 * total / (double)n;
        if (reference > 0)
            state.counters["rapport"] = total / (double)n / reference;
    }
}

} // namespace

BENCHMARK(TestSeul)->Unit(benchmark::kMicrosecond);
BENCHMARK(TourSuivi)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
