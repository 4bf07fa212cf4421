// How the ABC import's cost grows with a tune's length: one tune whose
// music is a four-bar line (eighths, a chord, a triplet, a tie, a slur, a
// rest) repeated 64, 256 and 1 024 times (1x, 4x, 16x), imported whole
// through ChargeFichierABC with the tune's index. The figure is
// time(1024) / time(256): linear import gives 4, the target is 4.5 or
// less. The reference, in the same run, is the reading of the same file
// line by line (LitLigneABC), linear by construction.
#include "ImportBenchSupport.h"

#include "BreAbcLecture.h"
#include "BreFiles.h"
#include "Portees.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::map<int, std::string> sFichiers;

// The tune of `copies` lines, written once into the temporary folder.
const std::string *Fichier(int copies)
{
    auto i = sFichiers.find(copies);
    if (i != sFichiers.end())
        return &i->second;
    std::string texte = "X:1\nT:Growth\nM:4/4\nL:1/8\nQ:1/4=120\nK:G\n";
    for (int k = 0; k < copies; k++)
        texte += "GABc dBGB | [DG]2 (3ABc d2 z2 | e>f g2- gfed | (cBAG) A4 |\n";
    const char *tmp = getenv("TMPDIR");
    const std::string chemin = std::string(tmp && *tmp ? tmp : "/tmp") + "/abc-bench-" + std::to_string(copies) +
                               "-" + std::to_string(getpid()) + ".abc";
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return nullptr;
    const bool ok = fwrite(texte.data(), 1, texte.size(), f) == texte.size();
    if (fclose(f) != 0 || !ok) {
        unlink(chemin.c_str());
        return nullptr;
    }
    return &(sFichiers[copies] = chemin);
}

void BM_ImportAbcTune(benchmark::State &state)
{
    const std::string *chemin = Fichier((int)state.range(0));
    if (!chemin) {
        state.SkipWithError("the file could not be written");
        return;
    }
    InitPreferences();
    Prefs.AfficheErreursAbc = 0;
    import_bench::ImporteChaqueTour(
        state, "elements",
        [chemin](SDoc *doc) {
            if (!OpenFile(chemin->c_str(), "rb"))
                return import_bench::kNonOuvert;
            const int32_t ok = ChargeFichierABC(doc, 0);
            CloseFile();
            return ok ? import_bench::kImporte : import_bench::kEchec;
        },
        [](PartitionHdl p) { return (*p)->nbPortees > 0 ? (*(*p)->portees[0])->nbElements : 0; });
}
BENCHMARK(BM_ImportAbcTune)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_ReferenceLitLignesAbc(benchmark::State &state)
{
    const std::string *chemin = Fichier((int)state.range(0));
    if (!chemin) {
        state.SkipWithError("the file could not be written");
        return;
    }
    std::vector<char> ligne(kTailleLigneABC);
    for (auto _ : state) {
        if (!OpenFile(chemin->c_str(), "rb")) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        long n = 0;
        while (LitLigneABC(ligne.data()))
            n++;
        CloseFile();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReferenceLitLignesAbc)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &f : sFichiers)
        unlink(f.second.c_str());
    return 0;
}
