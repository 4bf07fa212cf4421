// How the MIDI import's cost grows with the file: the fugue of
// FugueBenchSupport.h (four voices of eighths, quarters and halves with
// rests, on four channels) written as a Standard MIDI File repeated 4, 16
// and 64 times and imported whole (ChargeFichierMidi as the recorder's
// insertion runs it: no dialog, the default answers). The figure is
// time(64x) / time(16x): linear import gives 4, the target is 4.5 or less.
// The reference, in the same run, is the file's reading alone into a raw
// score (LitPistesMidi), linear by construction.
#include "FugueBenchSupport.h"

#include "BreFiles.h"
#include "BreioMidImport.h"
#include "BreioMidLoad.h"
#include "Portees.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>

namespace {

std::map<int, std::string> sFichiers;

// The file of n copies, written once into the temporary folder.
const std::string *Fichier(int copies)
{
    auto i = sFichiers.find(copies);
    if (i != sFichiers.end())
        return &i->second;
    const char *tmp = getenv("TMPDIR");
    const std::string chemin = std::string(tmp && *tmp ? tmp : "/tmp") + "/fugue-bench-" + std::to_string(getpid()) +
                               "-" + std::to_string(copies) + ".mid";
    const std::string octets = fugue_bench::MidiFugue(copies);
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return nullptr;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    if (fclose(f) != 0 || !ok) {
        unlink(chemin.c_str());
        return nullptr;
    }
    return &(sFichiers[copies] = chemin);
}

void BM_ImportMidiFugue(benchmark::State &state)
{
    const std::string *chemin = Fichier((int)state.range(0));
    if (!chemin) {
        state.SkipWithError("the file could not be written");
        return;
    }
    InitPreferences();
    Prefs.IsOpenMIDIQuantizeBox = 0;
    long elements = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        if (!doc || !OpenFile(chemin->c_str(), "rb")) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        snprintf(doc->titre, sizeof doc->titre, "%s", "fugue.mid");
        const Boolean ok = ChargeFichierMidi(doc, false, 0, false, false);
        CloseFile();
        state.PauseTiming();
        elements = 0;
        if (ok && doc->partitionCourante)
            for (int16_t i = 0; i < (*doc->partitionCourante)->nbPortees; i++)
                elements += (*(*doc->partitionCourante)->portees[i])->nbElements;
        LibereDocumentNatif(doc);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the import failed");
            break;
        }
    }
    state.counters["elements"] = (double)elements;
}
BENCHMARK(BM_ImportMidiFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReferenceLitPistesMidiFugue(benchmark::State &state)
{
    const std::string *chemin = Fichier((int)state.range(0));
    if (!chemin) {
        state.SkipWithError("the file could not be written");
        return;
    }
    InitPreferences();
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        PartitionHdl partition = NouvellePartition(doc);
        if (!partition || !OpenFile(chemin->c_str(), "rb")) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        SetPos(10);
        InitLectureMidi(partition, nullptr);
        int16_t page = -1;
        LitPistesMidi(partition, 5, false, &page);
        CloseFile();
        TermineLectureMidi();
        state.PauseTiming();
        LibereDocumentNatif(doc);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReferenceLitPistesMidiFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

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
