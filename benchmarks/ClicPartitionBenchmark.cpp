// The score hit test of a click over a score of 30 staves of 200 bars,
// against the bare per-staff hit test of the staff under the same point
// with the same position and bar, measured in the same run, in the edit
// mode: on a note head (the click finds the note on its own staff) and
// between notes (the staff finds nothing, so the staves above and below
// are asked too: three per-staff tests). "ms" is the median of one hit
// test, "rapport" that median over the per-staff test's (1 ms and 2 at most
// wanted). Between notes: "voisins", what the two neighbours' full staff
// tests would cost together over it; "voisinsBornes", what their tests for
// a point beyond them cost (the score's test asks those: the element tests
// their notes cannot reach are left out); "premier" (ms), the first click
// after an edit, which works out again how far the neighbours' notes
// reach. The staves are measured with the music font generated in the
// build tree and placed in the window as a shown window places them, so
// that heads have their width and window points their staves; a run whose
// points do not give the expected kinds (66 on the head, 9 between notes)
// stops with an error rather than measure something else.
#include "ArithmetiqueMesures.h"
#include "BreDocument.h"
#include "BreClicNotes.h"
#include "BrePaletteEdite.h"
#include "HitTestElements.h"
#include "BreHitPortee.h"
#include "FontRegistry.h"
#include "SCONTENU.h"
#include "ClicPartition.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"
#include "../tests/support/VueDocumentTestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum { kPortees = 30, kMesures = 200, kPortee = 8 };

// The generated music font, read once, before any staff measures its heads.
bool PrepareFontes()
{
    static bool fait = false;
    if (!fait) {
        fait = true;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        const std::string conf =
            std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/clicpartition-fonts.conf";
        if (FILE *f = fopen(conf.c_str(), "w")) {
            fprintf(f,
                    "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%s/Fonts</dir>\n"
                    "<dir>/usr/share/fonts/truetype/dejavu</dir>\n</fontconfig>\n",
                    bin ? bin : BREVANO_BUILD_DIR);
            fclose(f);
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        }
        TeloGetFontList();
        InitPoliceMusique();
    }
    return PoliceMusiqueTrouvee != 0;
}

struct Score {
    // Before the pane: its staves measure their heads as they are made.
    bool police = PrepareFontes();
    PaneTest f{kPortees, kMesures, LongRect{0, 1600, 0, 1000}};
    Point point;
    PorteeHdl portee;
    LongPoint position;
    int16_t mesure = 0;
    int32_t element = -1;
    explicit Score(bool surTete)
    {
        for (int16_t i = 0; i < kPortees; i++) {
            std::vector<ElementTest> notes;
            for (int k = 0; k < 4 * kMesures; k++)
                notes.push_back({(int8_t)(60 + (k + i) % 12), 40320, 0});
            AjouteElements(f.Portee(i), notes);
        }
        f.Metriques();
        // The staves' window rectangles, as a shown window places them.
        CalculeRectsPortees(f.doc);
        SetOutilEdite(kModeModifie);
        // A staff in the middle of the window; the first head right of the
        // window's middle, or halfway between it and the next head at the
        // height of the staff's middle line.
        portee = f.Portee(kPortee);
        const LongRect &r = (*portee)->rectPortee;
        Point tete = {0, 0}, suivante = {0, 0};
        int32_t i = 0;
        while (i + 1 < (*portee)->nbElements && GetPointElementFenetre(f.doc, portee, i, false, &tete) &&
               tete.h < 800)
            i++;
        GetPointElementFenetre(f.doc, portee, i + 1, false, &suivante);
        if (surTete) {
            element = i;
            point = tete;
        } else {
            point = Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((tete.h + suivante.h) / 2)};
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
    // Both tests must give the same answer, and a click on a head the head.
    ResultatClic a = {}, b = {};
    TesteClicPartition(s.f.doc, s.point, &a);
    TesteClicContenuPortee(s.f.doc, &b, s.portee, s.mesure, s.point, s.position);
    if (a.genre != b.genre || a.element != b.element) {
        state.SkipWithError("the score's hit test and the staff's disagree");
        return;
    }
    if (state.range(0) != 0 ? a.genre != 66 || a.element != s.element : a.genre != 9) {
        state.SkipWithError(!s.police ? "no music font: heads have no width"
                            : state.range(0) != 0 ? "the click on a head misses it"
                                                  : "the click between notes finds something");
        return;
    }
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
    // Between notes, what the staves above and below cost together, in
    // bare staff tests: each is asked as the staff under the point is,
    // with its own position and bar.
    if (state.range(0) == 0 && n > 0 && reference > 0) {
        double voisins = 0, bornes = 0;
        for (const int16_t k : {(int16_t)(kPortee - 1), (int16_t)(kPortee + 1)}) {
            PorteeHdl voisine = s.f.Portee(k);
            LongPoint position = s.position;
            PointFenetreVersPositionPortee(s.f.doc, voisine, s.point, &position, k < kPortee ? 0 : 1);
            const int16_t mesure =
                (int16_t)GetMesureAuTemps(s.f.partition, PositionXVersTemps(s.f.partition, position.h));
            voisins += Mediane(kEchantillons, [&] {
                ResultatClic r = {};
                TesteClicContenuPortee(s.f.doc, &r, voisine, mesure, s.point, position);
                benchmark::DoNotOptimize(r.genre);
            });
            bornes += Mediane(kEchantillons, [&] {
                ResultatClic r = {};
                TesteClicContenuPorteeVoisine(s.f.doc, &r, voisine, mesure, s.point, position);
                benchmark::DoNotOptimize(r.genre);
            });
        }
        state.counters["voisins"] = voisins / (reference / (double)n);
        state.counters["voisinsBornes"] = bornes / (reference / (double)n);
        state.counters["premier"] = 1000.0 * Mediane(21, [&] {
            MarqueChangementPartition(s.f.partition);
            partition();
        });
    }
}

} // namespace

// 1: on a head; 0: between notes.
BENCHMARK(TesteClic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
