// Filling a dialog list of 1 000 rows through the application's list kit
// (AjouteCelluleFin: the list style set and put back, the theme drawing
// state saved and the data bound checked for every row) against the same
// rows by LAddRow and LSetCell alone, in the same run. The kit's bracket
// must stay within three times the bare List Manager calls.
#include "BreListes.h"

#include "ColorManager.h"
#include "Lists.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

const int kLignes = 1000;

void Texte(int i, char *out, size_t taille) { snprintf(out, taille, "Row %d of the list", i); }

// An undrawn list over an offscreen port, as a dialog fills its list
// before showing it.
struct Liste {
    GrafPort *port = nullptr;
    ListHandle liste = nullptr;
    Liste()
    {
        static bool pret = TeloInitColorManager();
        (void)pret;
        port = TeloCreatePortOffscreen(240, 240, 32);
        if (port)
            _SetPort(port);
        Rect vue = {0, 0, 200, 200};
        Rect bornes = {0, 0, 0, 1};
        liste = LNew(&vue, &bornes, Point{16, 200}, 0, nullptr, false, false, false, false);
    }
    ~Liste()
    {
        if (liste)
            LDispose(liste);
        if (port)
            TeloClosePortOffscreen(port);
    }
};

void BM_AjouteCelluleFin(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Liste l;
        state.ResumeTiming();
        if (!l.liste) {
            state.SkipWithError("no list");
            break;
        }
        char texte[32];
        for (int i = 0; i < kLignes; i++) {
            Texte(i, texte, sizeof texte);
            AjouteCelluleFin(l.liste, texte);
        }
        benchmark::DoNotOptimize((*l.liste)->maxIndex);
        state.PauseTiming();
        if (GetNbLignesListe(l.liste) != kLignes)
            state.SkipWithError("rows missing");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLignes);
}

void BM_LAddRowLSetCell(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Liste l;
        state.ResumeTiming();
        if (!l.liste) {
            state.SkipWithError("no list");
            break;
        }
        char texte[32];
        for (int i = 0; i < kLignes; i++) {
            Texte(i, texte, sizeof texte);
            const int16_t ligne = LAddRow(1, (*l.liste)->dataBounds.bottom, l.liste);
            LSetCell(texte, (int16_t)strlen(texte), Cell{ligne, 0}, l.liste);
        }
        benchmark::DoNotOptimize((*l.liste)->maxIndex);
    }
    state.SetItemsProcessed(state.iterations() * kLignes);
}

} // namespace

BENCHMARK(BM_AjouteCelluleFin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LAddRowLSetCell)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
