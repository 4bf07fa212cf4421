// Reading a dense Standard MIDI File into a raw score (LitPistesMidi, with
// the default import options: effects and curves on) against mido's parse of
// the same file timed in Python in the same run: the reader must stay
// within a tenth of that parse; the whole import (ChargeFichierMidi,
// quantising) within the parse itself. The file is written by gen_dense_midi.py
// beside this file: 16 channels over 3 minutes at 120, a sixteenth per
// channel, a volume change every eighth and a bend per beat (about 63000
// events, 250 KB).
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreioMidImport.h"
#include "BreioMidLoad.h"
#include "Portees.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char **environ;

namespace {

std::string sChemin;
double sSecondesMido = 0;

// Runs the generator with its arguments; its standard output when asked.
bool Lance(const std::string &arguments1, const std::string &arguments2, std::string *sortie)
{
    const std::string script = std::string(BREVANO_SOURCE_DIR) + "/benchmarks/gen_dense_midi.py";
    const std::string resultat = sChemin + ".out";
    char *argv[] = {(char *)"python3", (char *)script.c_str(), (char *)arguments1.c_str(),
                    arguments2.empty() ? nullptr : (char *)arguments2.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (sortie)
        posix_spawn_file_actions_addopen(&actions, 1, resultat.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int e = posix_spawnp(&pid, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0)
        return false;
    int statut = 0;
    if (waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        return false;
    if (sortie) {
        char ligne[64] = "";
        FILE *f = fopen(resultat.c_str(), "r");
        if (!f)
            return false;
        const bool lu = fgets(ligne, sizeof ligne, f) != nullptr;
        fclose(f);
        unlink(resultat.c_str());
        *sortie = ligne;
        return lu;
    }
    return true;
}

bool PrepareFichier()
{
    if (!sChemin.empty())
        return true;
    const char *tmp = getenv("TMPDIR");
    sChemin = std::string(tmp && *tmp ? tmp : "/tmp") + "/midi-bench-" + std::to_string(getpid()) + ".mid";
    std::string temps;
    if (!Lance(sChemin, "", nullptr) || !Lance("--time", sChemin, &temps)) {
        sChemin.clear();
        return false;
    }
    sSecondesMido = atof(temps.c_str());
    return sSecondesMido > 0;
}

void LitPistesMidiDense(benchmark::State &state)
{
    if (!PrepareFichier()) {
        state.SkipWithError("the file could not be generated or timed (python3-mido)");
        return;
    }
    InitPreferences();
    long elements = 0, portees = 0, marquesTempo = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        PartitionHdl partition = NouvellePartition(doc);
        if (!partition || !OpenFile(sChemin.c_str(), "rb")) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        SetPos(10);
        InitLectureMidi(partition, nullptr);
        int16_t page = -1;
        LitPistesMidi(partition, 5, false, &page);
        CloseFile();
        TermineLectureMidi();
        elements = portees = marquesTempo = 0;
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl p = (*partition)->portees[i];
            elements += (*p)->nbElements;
            portees += (*p)->nbElements > 0;
            marquesTempo += (*p)->nbNuances;
        }
        state.PauseTiming();
        LibereDocumentNatif(doc);
        state.ResumeTiming();
    }
    state.counters["elements"] = (double)elements;
    state.counters["staves"] = (double)portees;
    state.counters["tempo_marks"] = (double)marquesTempo;
    state.counters["mido_ms"] = sSecondesMido * 1000.0;
}
BENCHMARK(LitPistesMidiDense)->Unit(benchmark::kMillisecond);

// The whole import as the recorder's insertion runs it (no interaction,
// quantising what is irregular, the default answer): the file read, its
// staves quantised, laid out and finished. Within 1 x mido's parse.
void ChargeFichierMidiDense(benchmark::State &state)
{
    if (!PrepareFichier()) {
        state.SkipWithError("the file could not be generated or timed (python3-mido)");
        return;
    }
    InitPreferences();
    Prefs.IsOpenMIDIQuantizeBox = 0;
    long elements = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        if (!doc || !OpenFile(sChemin.c_str(), "rb")) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        snprintf(doc->titre, sizeof doc->titre, "%s", "dense.mid");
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
    state.counters["mido_ms"] = sSecondesMido * 1000.0;
}
BENCHMARK(ChargeFichierMidiDense)->Unit(benchmark::kMillisecond);

// A file of n tracks of one note each (the form of the hostile files that
// made the import grow with the square of the track count): the whole
// import at 32, 128 and 512 tracks, 1x / 4x / 16x. Linear in the tracks
// means the 512-track time stays near 16 times the 32-track one.
std::string FichierPistes(int n)
{
    const char *tmp = getenv("TMPDIR");
    const std::string chemin =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/midi-pistes-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".mid";
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return "";
    const unsigned char entete[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, (unsigned char)(n >> 8), (unsigned char)n, 0, 96};
    fwrite(entete, 1, sizeof entete, f);
    const unsigned char piste[] = {'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 64, 0x60, 0x80, 60, 64, 0, 0xFF, 0x2F, 0};
    for (int k = 0; k < n; k++)
        fwrite(piste, 1, sizeof piste, f);
    return fclose(f) == 0 ? chemin : "";
}

void ChargeFichierMidiPistes(benchmark::State &state)
{
    const int n = (int)state.range(0);
    const std::string chemin = FichierPistes(n);
    if (chemin.empty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    InitPreferences();
    Prefs.IsOpenMIDIQuantizeBox = 0;
    long portees = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        if (!doc || !OpenFile(chemin.c_str(), "rb")) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        snprintf(doc->titre, sizeof doc->titre, "%s", "pistes.mid");
        const Boolean ok = ChargeFichierMidi(doc, false, 0, false, false);
        CloseFile();
        state.PauseTiming();
        portees = ok && doc->partitionCourante ? (*doc->partitionCourante)->nbPortees : 0;
        LibereDocumentNatif(doc);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the import failed");
            break;
        }
    }
    unlink(chemin.c_str());
    state.counters["staves"] = (double)portees;
}
BENCHMARK(ChargeFichierMidiPistes)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!sChemin.empty())
        unlink(sChemin.c_str());
    return 0;
}
