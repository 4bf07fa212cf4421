// The score hit test of a click over a score of 30 staves of 200 bars,
// against the bare per-staff hit test of the staff under the same point
// with the same position and bar, measured in the same run, in the edit
// mode: on a note head (the click finds the note on its own staff) and
// between notes (the staves above and below are asked too). "ms" is the
// median of one hit test, "rapport" that median over the per-staff test's
// (1 ms and 2 at most wanted).
#include "ArithmetiqueMesures.h"
#include "BreClicNotes.h"
#include "BreClicNotesProvisoire.h"
#include "BreHitPortee.h"
#include "SCONTENU.h"
#include "ClicPartition.h"
#include "SPOSITIO.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"
#include "../tests/support/VueDocumentTestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

enum { kPortees = 30, kMesures = 200 };

struct Score {
    PaneTest f{kPortees, kMesures, LongRect{0, 1600, 0, 1000}};
    Point point;
    PorteeHdl portee;
    LongPoint position;
    int16_t mesure = 0;
    explicit Score(bool surTete)
    {
        for (int16_t i = 0; i < kPortees; i++) {
            std::vector<ElementTest> notes;
            for (int k = 0; k < 4 * kMesures; k++)
                notes.push_back({(int8_t)(60 + (k + i) % 12), 40320, 0});
            AjouteElements(f.Portee(i), notes);
        }
        f.Metriques();
        SetOutilEdite(kModeModifie);
        // The middle of a staff in the middle of the window, between notes.
        const int16_t k = 8;
        portee = f.Portee(k);
        const LongRect &r = (*portee)->rectPortee;
        point = Point{(int16_t)((r.top + r.bottom) / 2), 700};
        if (surTete) {
            const int32_t i = GetElementAuTemps(portee, 40 * 40320);
            GetPointElementFenetre(f.doc, portee, i, false, &point);
        }
        PointFenetreVersPositionPortee(f.doc, portee, point, &position, 0);
        mesure = (int16_t)GetMesureAuTemps(f.partition, PositionXVersTemps(f.partition, position.h));
    }
    ~Score() { SetOutilEdite(kModeInsertion); }
};

double Secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename F> double Mediane(int n, F f)
{
    std::vector<double> t;
    t.reserve((size_t)n);
    for (int i = 0; i < n; i++) {
        const auto debut = std::chrono::steady_clock::now();
        f();
        t.push_back(Secondes(std::chrono::steady_clock::now() - debut));
    }
    std::nth_element(t.begin(), t.begin() + n / 2, t.end());
    return t[(size_t)n / 2];
}

void TesteClic(benchmark::State &state)
{
    Score s(state.range(0) != 0);
    auto partition = [&] {
        ResultatClic r = {};
        TesteClicPartition(s.f.doc, s.point, &r);
        benchmark::DoNotOptimize(r.genre);
    };
    auto portee = [&] {
        ResultatClic r = {};
        TesteClicContenuPortee(s.f.doc, &r, s.portee, s.mesure, s.point, s.position);
        benchmark::DoNotOptimize(r.genre);
    };
    const int kEchantillons = 201;
    double total = 0, reference = 0;
    int64_t n = 0;
    for (auto _ : state) {
        total += Mediane(kEchantillons, partition);
        reference += Mediane(kEchantillons, portee);
        n++;
    }
    if (n > 0) {
        state.counters["ms"] = 1000.0 * total / (double)n;
        if (reference > 0)
            state.counters["rapport"] = total / reference;
    }
}

} // namespace

// 1: on a head; 0: between notes.
BENCHMARK(TesteClic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
