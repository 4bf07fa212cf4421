// The dock's two caches, each against the work it saves, in the same run:
// making every base image with DockIconCache.dat present (warm) against
// making them with no cache file, which reads and fits every image file and
// draws and blurs the 117 music symbols at 300 x 300 (cold; target: warm at
// most a tenth of cold); and drawing the whole dock with its zoom cache
// filled (warm) against drawing it with the zoom cache emptied first, which
// resamples every icon to its cell (target: warm at most a quarter).
#include "BreDockDisposition.h"
#include "BreDockImages.h"
#include "BreDossiers.h"
#include "BrePalettes.h"
#include "OffscreenPixels.h"
#include "Preferences.h"
#include "QuickDraw.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

enum { kLongueur = 1918, kEpaisseur = 137 };

std::string Racine()
{
    if (const char *dossier = getenv("BREVANO_BINARY_DIR"))
        return dossier;
    char chemin[4096];
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    std::string s = n > 0 ? std::string(chemin, (size_t)n) : std::string("./x");
    s = s.substr(0, s.rfind('/'));          // benchmarks/
    return s.substr(0, s.rfind('/'));       // the build's root
}

// The pen chosen, as at a first start: the dock shows its three rows.
int16_t EtatEdite(int16_t item) { return item == 2 ? 1 : 0; }

void Prepare()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    FixeDossierInstallation((Racine() + "/").c_str());
    EnregistrePalette(kPaletteEdite, "Edite", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, EtatEdite);
}

std::string CheminCache() { return std::string(GetDossierReglages()) + "DockIconCache.dat"; }

void OuvertureFroide(benchmark::State &state)
{
    Prepare();
    ElementDock *table = GetTableElementsDock();
    for (auto _ : state) {
        state.PauseTiming();
        LibereIconesDock(table);
        remove(CheminCache().c_str());
        state.ResumeTiming();
        ChargeIconesDock(nullptr, table);
    }
    LibereIconesDock(table);
}

void OuvertureChaude(benchmark::State &state)
{
    Prepare();
    ElementDock *table = GetTableElementsDock();
    LibereIconesDock(table);
    ChargeIconesDock(nullptr, table);
    for (auto _ : state) {
        state.PauseTiming();
        LibereIconesDock(table);
        state.ResumeTiming();
        const Boolean recalculees = ChargeIconesDock(nullptr, table);
        if (recalculees)
            state.SkipWithError("the icon cache did not answer");
    }
    LibereIconesDock(table);
}

struct Dock {
    Offscreen *port = nullptr;
    DefinitionDock *definition = nullptr;
    ObjetDock *dock = nullptr;
    Dock()
    {
        Prepare();
        const Rect r = {0, 0, kEpaisseur, kLongueur};
        port = OffscreenCreate(&r);
        definition = NouvelleDefinitionDock(nullptr, port, GetTableGroupesDock(), GetTableSectionsDock(),
                                            GetTableElementsDock(), GetTableCarrouselsDock());
        dock = NouveauDock(kLongueur, kEpaisseur, 0, definition);
    }
    ~Dock()
    {
        DetruitDock(dock);
        LibereIconesDock(definition->elements);
        LibereDefinitionDock(definition);
        TeloClosePortOffscreen(port);
    }
};

void DessinCacheVide(benchmark::State &state)
{
    Dock d;
    for (auto _ : state) {
        state.PauseTiming();
        TeloDisposeCache(d.definition->cacheZoom);
        d.definition->cacheZoom = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
        state.ResumeTiming();
        DessineDock(d.dock);
    }
}

void DessinCacheChaud(benchmark::State &state)
{
    Dock d;
    DessineDock(d.dock);
    for (auto _ : state)
        DessineDock(d.dock);
}

} // namespace

BENCHMARK(OuvertureFroide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OuvertureChaude)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DessinCacheVide)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DessinCacheChaud)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
