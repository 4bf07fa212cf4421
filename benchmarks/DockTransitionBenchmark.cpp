// The dock's animation steps against the drawing they stand for, in the
// same run, on the full 1918 x 137 dock with its real icons and a warm zoom
// cache: one frame of a relayout (the pen given up for the eraser, so that
// two rows shrink away and the others glide; every tenth of progress in
// turn) against a full DessineDock of the same dock (target: at most 1.5
// times), and one coasting step of the first row (AnimeDock with the row
// moving, the strip and the carrousels stepped as in the program) against
// one DessineGroupeDock of that row (target: at most 1.2 times). Each
// benchmark reports its "rapport" to its reference.
#include "BreDockDisposition.h"
#include "BreDockImages.h"
#include "BreDockSaisie.h"
#include "BreDossiers.h"
#include "BrePalettes.h"
#include "OffscreenPixels.h"
#include "Preferences.h"
#include "QuickDraw.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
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
    s = s.substr(0, s.rfind('/'));    // benchmarks/
    return s.substr(0, s.rfind('/')); // the build's root
}

// The tool chosen in the edit palette: item 2 the pen, 4 the eraser.
int16_t gOutil = 2;
int16_t EtatEdite(int16_t item) { return item == gOutil ? 1 : 0; }

uint32_t gTemps = 100000;
uint32_t Horloge(void) { return gTemps; }
void Loin(ObjetDock *, Point *p) { *p = Point{-1000, -1000}; }
Boolean Relache(void) { return false; }

void Prepare()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    FixeDossierInstallation((Racine() + "/").c_str());
    EnregistrePalette(kPaletteEdite, "Edite", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, EtatEdite);
    SetSourcesSaisieDock(Horloge, Loin, Relache);
    SetSourcesBandeauDock(Horloge, Loin, nullptr);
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
        gOutil = 2;
        MetAJourEtatsDock(definition->elements);
        dock = NouveauDock(kLongueur, kEpaisseur, 0, definition);
        DessineDock(dock);
    }
    // The icon files were found: the pen has its picture.
    bool Pret() const
    {
        const ElementDock *stylo = definition ? ChercheElementDock(definition->elements, 1, false) : nullptr;
        return dock && stylo && stylo->image;
    }
    ~Dock()
    {
        DetruitDock(dock);
        LibereIconesDock(definition->elements);
        LibereDefinitionDock(definition);
        TeloClosePortOffscreen(port);
    }
    // The layout once the eraser is chosen, drawn once so that its own
    // pictures are in the zoom cache as they are after any first use.
    ObjetDock *Gomme()
    {
        gOutil = 4;
        MetAJourEtatsDock(definition->elements);
        ObjetDock *apres = CreeObjetDock(kLongueur, kEpaisseur, 0, definition);
        gOutil = 2;
        MetAJourEtatsDock(definition->elements);
        if (apres)
            DessineImageTransitionDock(dock, apres, 1.0f);
        return apres;
    }
};

// The thread's processor time in seconds: the ratios hold on a busy
// machine too.
double Maintenant()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

template <typename F> double Moyenne(int n, F f)
{
    const double debut = Maintenant();
    for (int i = 0; i < n; i++)
        f();
    return (Maintenant() - debut) / n;
}

void DessinComplet(benchmark::State &state)
{
    Dock d;
    if (!d.Pret()) {
        state.SkipWithError("no dock icons (Graph/DockIcon of the build)");
        return;
    }
    for (auto _ : state)
        DessineDock(d.dock);
}

void ImageTransition(benchmark::State &state)
{
    Dock d;
    if (!d.Pret()) {
        state.SkipWithError("no dock icons (Graph/DockIcon of the build)");
        return;
    }
    ObjetDock *apres = d.Gomme();
    if (!apres) {
        state.SkipWithError("no layout for the eraser");
        return;
    }
    // The reference, in the same process just before.
    const double reference = Moyenne(40, [&] { DessineDock(d.dock); });
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const float e = (float)(n % 11) / 10;
        const double t = Maintenant();
        DessineImageTransitionDock(d.dock, apres, e);
        total += Maintenant() - t;
        n++;
    }
    LibereObjetDock(apres);
    if (n > 0 && reference > 0)
        state.counters["rapport"] = total / (double)n / reference;
}

void DessinRangee(benchmark::State &state)
{
    Dock d;
    if (!d.Pret()) {
        state.SkipWithError("no dock icons (Graph/DockIcon of the build)");
        return;
    }
    GroupeDock *rangee = ChercheGroupeDock(d.dock, 2);
    for (auto _ : state)
        DessineGroupeDock(rangee);
}

void PasInertie(benchmark::State &state)
{
    Dock d;
    if (!d.Pret()) {
        state.SkipWithError("no dock icons (Graph/DockIcon of the build)");
        return;
    }
    GroupeDock *rangee = ChercheGroupeDock(d.dock, 2);
    if (!rangee) {
        state.SkipWithError("no first row");
        return;
    }
    const double reference = Moyenne(100, [&] { DessineGroupeDock(rangee); });
    double total = 0;
    int64_t n = 0;
    rangee->def->decalage = 0;
    for (auto _ : state) {
        // The row is set going again whenever it came to rest; the clock
        // moves on by a coasting step's two ticks.
        if (rangee->vitesse == 0)
            rangee->vitesse = (n / 27) % 2 ? 1000 : -1000;
        gTemps += 2;
        const double t = Maintenant();
        AnimeDock(d.dock);
        total += Maintenant() - t;
        n++;
    }
    rangee->vitesse = 0;
    if (n > 0 && reference > 0)
        state.counters["rapport"] = total / (double)n / reference;
}

} // namespace

BENCHMARK(DessinComplet)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ImageTransition)->Unit(benchmark::kMillisecond)->Iterations(110);
BENCHMARK(DessinRangee)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(PasInertie)->Unit(benchmark::kMillisecond)->Iterations(270);

BENCHMARK_MAIN();
