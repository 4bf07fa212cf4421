// What playback costs the virtual keyboard on the timer thread: one note lit
// and released (SetNoteOnClavierVirtuel then RelacheNoteClavierVirtuel) on
// the open palette whose table already holds 60 lit notes, against a plain
// scan of a 100-entry table for one key, measured in the same run.
// "rapport" is the pair's time over the scan's (3 at most wanted). The
// same pair on a table of 99 lit notes ("/table pleine"), where a release
// has all of it to look through, is measured too, for the record.
#include "BenchMainWindow.h"
#include "BreClavierVirtuel.h"
#include "BrePalettes.h"
#include "Dialogs.h"
#include "Resources.h"
#include "Windows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

enum { kTours = 200000, kNotesAllumees = 60 };

double Secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The pair, its entry given back to the table so that every round finds
// the same table.
double MesurePaire(int tours, int allumees = kNotesAllumees)
{
    VueClavier *v = GetVueClavierVirtuel();
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < tours; i++) {
        SetNoteOnClavierVirtuel(0, 0, 0, 95, 100, -1, 0, 0);
        RelacheNoteClavierVirtuel(0, 0, 0, 95, 1);
        v->notes[allumees].touche = kToucheLibre;
    }
    return Secondes(std::chrono::steady_clock::now() - debut) / tours;
}

// The reference: one pass over a 100-entry table of the same records for
// a key, as any release must make.
double MesureScan(int tours)
{
    static NoteClavier table[kNbNotesClavier];
    for (int k = 0; k < kNbNotesClavier; k++)
        table[k].touche = (int16_t)(k < kNotesAllumees ? k : kToucheLibre);
    volatile int16_t cherche = 59;
    int trouvees = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < tours; i++) {
        const int16_t t = cherche;
        for (NoteClavier &n : table)
            if (n.touche == t)
                trouvees++;
        benchmark::DoNotOptimize(table);
    }
    benchmark::DoNotOptimize(trouvees);
    return Secondes(std::chrono::steady_clock::now() - debut) / tours;
}

void Paire(benchmark::State &state)
{
    for (auto _ : state) {
        SetNoteOnClavierVirtuel(0, 0, 0, 95, 100, -1, 0, 0);
        RelacheNoteClavierVirtuel(0, 0, 0, 95, 1);
        GetVueClavierVirtuel()->notes[kNotesAllumees].touche = kToucheLibre;
    }
}

void PaireRapport(benchmark::State &state)
{
    double paire = 0, scan = 0;
    for (auto _ : state) {
        scan = MesureScan(kTours);
        paire = MesurePaire(kTours);
    }
    state.counters["paire_ns"] = paire * 1e9;
    state.counters["scan_ns"] = scan * 1e9;
    state.counters["rapport"] = scan > 0 ? paire / scan : 0;
}

// The same with the table lit up to its last entry but one.
void PaireRapportTablePleine(benchmark::State &state)
{
    enum { kPleine = kNbNotesClavier - 1 };
    VueClavier *v = GetVueClavierVirtuel();
    for (int16_t k = kNotesAllumees; k < kPleine; k++)
        SetNoteOnClavierVirtuel(0, 0, 0, (int16_t)(36 + k % 60), 100, -1, 0, 0);
    double paire = 0, scan = 0;
    for (auto _ : state) {
        scan = MesureScan(kTours);
        paire = MesurePaire(kTours, kPleine);
    }
    for (int k = kNotesAllumees; k < kPleine; k++)
        v->notes[k].touche = kToucheLibre;
    state.counters["paire_ns"] = paire * 1e9;
    state.counters["scan_ns"] = scan * 1e9;
    state.counters["rapport"] = scan > 0 ? paire / scan : 0;
}

std::string DossierProgramme()
{
    char chemin[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0)
        return ".";
    chemin[n] = 0;
    std::string s(chemin);
    return s.substr(0, s.rfind('/'));
}

} // namespace

int main(int argc, char **argv)
{
    if (!StartBenchMainWindow(1920, 1080)) {
        fprintf(stderr, "no X server for the benchmark\n");
        return 1;
    }
    InitWindows();
    InitDialogs(nullptr);
    // The palette's dialog: Rsrc/Tivane.rsr of the build, one folder up.
    const std::string ressources = DossierProgramme() + "/../Rsrc/Tivane.rsr";
    if (OpenResFile(ressources.c_str()) <= 0) {
        fprintf(stderr, "no %s for the benchmark\n", ressources.c_str());
        return 1;
    }
    EnregistrePaletteClavier();
    DescripteurPalette *p = GetPaletteParId(kPaletteClavier);
    if (!p)
        return 1;
    p->rectFenetre = Rect{100, 100, 240, 660};
    SetPalettesActivesDemarrage(1);
    OuvrePalette(p, 0, 0, 0);
    if (!p->dialogue) {
        fprintf(stderr, "the keyboard palette does not open\n");
        return 1;
    }
    for (int16_t k = 0; k < kNotesAllumees; k++)
        SetNoteOnClavierVirtuel(0, 0, 0, (int16_t)(36 + k), 100, -1, 0, 0);
    benchmark::RegisterBenchmark("SetNoteOn+RelacheNote", Paire);
    benchmark::RegisterBenchmark("SetNoteOn+RelacheNote/rapport", PaireRapport)->Iterations(3);
    benchmark::RegisterBenchmark("SetNoteOn+RelacheNote/table pleine/rapport", PaireRapportTablePleine)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FermePalette(p, 1);
    return 0;
}
