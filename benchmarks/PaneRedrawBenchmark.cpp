// A 1920 x 1080 pane of 12 standard staves redrawn whole into an offscreen
// by the pane's content drawing, against the pane's background painted and
// the same staves drawn by the staff segment drawer alone, measured in the
// same run, with the interface images installed as at start-up. "rapport" is the
// pane's time over the staves' time (1.25 at most wanted).
#include "BREPOBJ.h"
#include "../tests/support/DessinTestSupport.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SRESOLUT.h"
#include "../tests/support/VueDocumentTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

enum { kLargeur = 1920, kHauteur = 1080, kPortees = 12 };

struct Pane {
    PaneTest f{kPortees, 40, LongRect{0, kLargeur, 0, kHauteur}};
    Offscreen32 o{kLargeur, kHauteur};
    Rect rect = {0, 0, kHauteur, kLargeur};
    Pane()
    {
        for (int16_t i = 0; i < kPortees; i++) {
            (*f.Portee(i))->hauteur = 80;
            (*f.Portee(i))->ligneBase = 56;
        }
        f.Metriques();
        CalculeRectsPortees(f.doc);
        // The interface images as the program installs them at start-up:
        // without the table every staff's margin buttons made their icons
        // from the resources again at every redraw.
        if (!GetTableImagesInterface())
            ChargeImagesInterface();
    }
    // The reference: the pane's background painted (a redraw paints the
    // whole pane, some 8 MB of pixels: the staves alone never could be
    // matched), then the staves drawn by the staff segment drawer.
    void Portees()
    {
        GrafPtr avant;
        GetPort(&avant);
        _SetPort(o.port);
        EraseRect(&rect);
        _SetPort(avant);
        for (int16_t i = 0; i < kPortees; i++)
            DessinePorteeAvecClip(f.Portee(i), &rect, 0, 40u * 161280u, 0, 1, 0, 1, 0);
    }
};

double Secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void PorteesSeules(benchmark::State &state)
{
    Pane p;
    for (auto _ : state)
        p.Portees();
}

void PaneEntiere(benchmark::State &state)
{
    Pane p;
    // The reference, in the same process just before.
    const int kReference = 20;
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < kReference; i++)
        p.Portees();
    const double reference = Secondes(std::chrono::steady_clock::now() - debut) / kReference;
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        DessineContenuPaneDansPort(p.f.doc, p.o.port, &p.rect);
        total += Secondes(std::chrono::steady_clock::now() - t);
        n++;
    }
    if (n > 0 && reference > 0)
        state.counters["rapport"] = total / (double)n / reference;
}

} // namespace

BENCHMARK(PorteesSeules)->Unit(benchmark::kMillisecond);
BENCHMARK(PaneEntiere)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
