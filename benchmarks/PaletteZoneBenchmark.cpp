// The screen area left to documents by the avoided palettes
// (GetZoneLibrePalettes), with 5 and with 20 palettes open along the screen
// edges, measured in the same run. "rapport" is the 20-palette time over
// the 5-palette time (20 at most wanted).
#include "DossierTemporaireBench.h"
#include "BenchMainWindow.h"
#include "BrePalettes.h"
#include "Dialogs.h"
#include "Memory.h"
#include "Resources.h"
#include "Windows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One id serves both the DLOG and the DITL, and every palette opened here is registered with it.
const int16_t kIdBanc = 6950;

// Appends a 16-bit value high byte first, the order resources use: 6950 becomes 0x1B, 0x26.
void Mot(std::vector<uint8_t> &b, int v)
{
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

// Copies the bytes into a new handle, which AddResource then takes over, so the callers do not
// dispose of it.
Handle VersHandle(const std::vector<uint8_t> &b)
{
    Handle h = NewHandle((Size)b.size());
    memcpy(*h, b.data(), b.size());
    return h;
}

// A palette of a 10-pixel side bar and one 40 x 40 item.
bool AjouteRessources()
{
    const std::string chemin = DossierTemporaireBench() + "/PaletteZoneBenchmark-" + std::to_string(getpid()) + ".rsr";
    CreateResFile(chemin.c_str());
    const int16_t ref = OpenResFile(chemin.c_str());
    // The name is removed at once, even when opening failed, so no file is left behind; the rest
    // goes through ref.
    unlink(chemin.c_str());
    if (ref <= 0)
        return false;
    // AddResource writes to the current resource file, so this one must be selected first.
    UseResFile(ref);
    std::vector<uint8_t> dlog;
    for (int v : {0, 0, 40, 50})
        Mot(dlog, v);
    Mot(dlog, 1073);
    // These eight zero bytes cover the visible and close box flags with their fillers, then the
    // reference constant.
    dlog.insert(dlog.end(), 8, 0);
    // Ties the dialog to its item list, added below under the same id.
    Mot(dlog, kIdBanc);
    dlog.push_back(0);
    dlog.push_back(0);
    AddResource(VersHandle(dlog), TELO_FOURCC('D', 'L', 'O', 'G'), kIdBanc, "");
    std::vector<uint8_t> ditl;
    // An item list starts with its item count less one, so 1 announces the two items that follow.
    Mot(ditl, 1);
    for (const int *r : {(const int[]){0, 0, 40, 10}, (const int[]){0, 10, 40, 50}}) {
        ditl.insert(ditl.end(), 4, 0);
        for (int i = 0; i < 4; i++)
            Mot(ditl, r[i]);
        ditl.push_back(0);
        ditl.push_back(0);
    }
    AddResource(VersHandle(ditl), TELO_FOURCC('D', 'I', 'T', 'L'), kIdBanc, "");
    return true;
}

// Palettes are only ever added and stay open until the program ends, so measurements must go from
// fewer palettes to more.
std::vector<DescripteurPalette *> gPalettes;

// Opens palettes up to n, spread along the four edges of a 1920 x 1080
// screen, away from its middle.
void OuvreJusqua(size_t n)
{
    while (gPalettes.size() < n) {
        const int i = (int)gPalettes.size();
        char nom[16];
        snprintf(nom, sizeof nom, "Banc%d", i);
        DescripteurPalette *p = EnregistrePalette(kIdBanc, nom, 1, 0, 1, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // Palettes go round the four edges in turn: i = 13 gives k = 3 and bord = 1, hence h =
        // 1800 - 270 = 1530 and v = 1000.
        const int k = i / 4, bord = i % 4;
        int16_t h = 0, v = 0;
        switch (bord) {
        case 0: h = (int16_t)(40 + 90 * k); v = 30; break;
        case 1: h = (int16_t)(1800 - 90 * k); v = 1000; break;
        case 2: h = 5; v = (int16_t)(60 + 50 * k); break;
        default: h = 1860; v = (int16_t)(980 - 50 * k); break;
        }
        p->rectFenetre = Rect{v, h, (int16_t)(v + 40), (int16_t)(h + 40)};
        OuvrePalette(p, 0, 0, 0);
        gPalettes.push_back(p);
    }
}

double Secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Returns the mean seconds per call over tours calls. The missing palettes are opened before the
// clock starts.
double Mesure(size_t n, int tours)
{
    OuvreJusqua(n);
    Rect zone;
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < tours; i++) {
        GetZoneLibrePalettes(nullptr, &zone);
        benchmark::DoNotOptimize(zone);
    }
    return Secondes(std::chrono::steady_clock::now() - debut) / tours;
}

void Zone5(benchmark::State &state)
{
    OuvreJusqua(5);
    Rect zone;
    for (auto _ : state) {
        GetZoneLibrePalettes(nullptr, &zone);
        benchmark::DoNotOptimize(zone);
    }
}

void Zone20Rapport(benchmark::State &state)
{
    // The 5-palette case is timed before the fifteen others open.
    static const double cinq = Mesure(5, 500);
    // Each iteration overwrites this, so the counters show the last batch of 500 calls. The
    // library's own time covers a whole batch and, in the first iteration, the opening of
    // palettes.
    double vingt = 0;
    for (auto _ : state)
        vingt = Mesure(20, 500);
    state.counters["cinq_us"] = cinq * 1e6;
    state.counters["vingt_us"] = vingt * 1e6;
    state.counters["rapport"] = cinq > 0 ? vingt / cinq : 0;
}

} // namespace

// Replaces BENCHMARK_MAIN because the window, the managers and the resources must be ready before
// a palette can open.
int main(int argc, char **argv)
{
    if (!StartBenchMainWindow(1920, 1080)) {
        fprintf(stderr, "no X server for the benchmark\n");
        return 1;
    }
    InitWindows();
    InitDialogs(nullptr);
    if (!AjouteRessources()) {
        fprintf(stderr, "no resource file for the benchmark\n");
        return 1;
    }
    // Registered first, and so run first: once the other case has run, twenty palettes are open
    // and five can no longer be timed.
    benchmark::RegisterBenchmark("GetZoneLibrePalettes/5", Zone5);
    // Three iterations suffice, as each one already averages 500 calls.
    benchmark::RegisterBenchmark("GetZoneLibrePalettes/20", Zone20Rapport)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
