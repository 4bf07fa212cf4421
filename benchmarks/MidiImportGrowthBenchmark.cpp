// How the MIDI import's cost grows with the file: the fugue of
// FugueBenchSupport.h (four voices of eighths, quarters and halves with
// rests, on four channels) written as a Standard MIDI File repeated 4, 16
// and 64 times and imported whole (ChargeFichierMidi as the recorder's
// insertion runs it: no dialog, the default answers). The figure is
// time(64x) / time(16x): linear import gives 4, the target is 4.5 or less.
// The reference, in the same run, is the file's reading alone into a raw
// score (LitPistesMidi), linear by construction. A second case grows the
// track count instead, a third takes a real file's rhythm (MuseScore 3's
// Fugue_1 demo as MuseScore writes it to MIDI, each track replayed end to
// end 4, 16 and 64 times), and a fourth splits a piano track of notes
// held together between the hands (below).
#include "BreDocumentNatifPane.h"
#include "FugueBenchSupport.h"
#include "ImportBenchSupport.h"

#include "BreFiles.h"
#include "BreImportFinition.h"
#include "BreioMidImport.h"
#include "BreioMidLoad.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <glob.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <map>
#include <string>

namespace {

std::map<int, std::string> sFichiers;

// The bytes written once into the temporary folder as `nom`, kept under
// `cle`; null when they could not be written.
const std::string *FichierTemporaire(int cle, const std::string &nom, const std::string &octets)
{
    auto i = sFichiers.find(cle);
    if (i != sFichiers.end())
        return &i->second;
    const char *tmp = getenv("TMPDIR");
    const std::string chemin = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + nom + "-" + std::to_string(getpid()) + ".mid";
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return nullptr;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    if (fclose(f) != 0 || !ok) {
        unlink(chemin.c_str());
        return nullptr;
    }
    return &(sFichiers[cle] = chemin);
}

// The file of n copies of the fugue.
const std::string *Fichier(int copies)
{
    if (sFichiers.count(copies))
        return &sFichiers[copies];
    return FichierTemporaire(copies, "fugue-bench-" + std::to_string(copies), fugue_bench::MidiFugue(copies));
}

// Growth with the track count: a file of n tracks of one note each (the
// form of the hostile files that made the import grow with the square of
// the tracks), 32, 128 and 512 tracks (1x, 4x, 16x; 512 is the most the
// import reads). The figure is time(512) / time(32): linear gives 16. The
// reference in the same run is the reading of the same files into a raw
// score (LitPistesMidi).
const std::string *FichierPistes(int pistes)
{
    const int cle = -pistes; // apart from the fugue's copy counts
    if (sFichiers.count(cle))
        return &sFichiers[cle];
    std::string octets = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, (char)(pistes >> 8), (char)pistes, 0, 96};
    const char piste[] = {'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, (char)0x90, 60, 64, 0x60, (char)0x80, 60, 64,
                          0, (char)0xFF, 0x2F, 0};
    for (int k = 0; k < pistes; k++)
        octets.append(piste, sizeof piste);
    return FichierTemporaire(cle, "pistes-bench-" + std::to_string(pistes), octets);
}

// ---- A real file's rhythm ----

extern "C" char **environ;

// MuseScore 3's Fugue_1 demo as mscore3 writes it to MIDI, read once; empty
// when mscore3 or the demo is missing or the export failed.
const std::string &FugueMuseScore()
{
    static std::string octets;
    static bool lu = false;
    if (lu)
        return octets;
    lu = true;
    glob_t g;
    if (glob("/usr/share/mscore*/demos/Fugue_1.mscx", 0, nullptr, &g) != 0)
        return octets;
    std::string demo = g.gl_pathv[0];
    globfree(&g);
    const char *tmp = getenv("TMPDIR");
    std::string sortie = std::string(tmp && *tmp ? tmp : "/tmp") + "/fugue-mscore-" + std::to_string(getpid()) + ".mid";
    std::vector<std::string> env;
    for (char **e = environ; *e; e++)
        if (strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.push_back(*e);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string a0 = "mscore3", a1 = "-o";
    char *argv[] = {&a0[0], &a1[0], &sortie[0], &demo[0], nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, "mscore3", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int etat = 0;
    if (r != 0 || waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return octets;
    std::ifstream f(sortie, std::ios::binary);
    octets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    unlink(sortie.c_str());
    return octets;
}

uint32_t Be(const std::string &o, size_t i, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; k++)
        v = v << 8 | (uint8_t)o[i + k];
    return v;
}

std::string Vlq(uint32_t v)
{
    std::string s(1, (char)(v & 0x7F));
    while (v >>= 7)
        s.insert(s.begin(), (char)(0x80 | (v & 0x7F)));
    return s;
}

// A Standard MIDI File whose every track plays its events `copies` times
// end to end (each copy starts where the longest track ended); empty when
// the file cannot be read.
std::string Repete(const std::string &o, int copies)
{
    if (o.size() < 14 || o.compare(0, 4, "MThd") != 0)
        return std::string();
    struct Evenement {
        uint32_t t;
        std::string octets; // with its status byte
    };
    std::vector<std::vector<Evenement>> pistes;
    uint32_t longueur = 0;
    for (size_t i = 8 + Be(o, 4, 4); i + 8 <= o.size();) {
        const size_t fin = std::min(o.size(), i + 8 + Be(o, i + 4, 4));
        const bool piste = o.compare(i, 4, "MTrk") == 0;
        size_t p = i + 8;
        i = fin;
        if (!piste)
            continue;
        std::vector<Evenement> evenements;
        uint32_t t = 0;
        uint8_t statut = 0;
        while (p < fin) {
            uint32_t delta = 0;
            while (p < fin && (o[p] & 0x80))
                delta = delta << 7 | (o[p++] & 0x7F);
            if (p >= fin)
                break;
            delta = delta << 7 | (o[p++] & 0x7F);
            t += delta;
            uint8_t c = p < fin ? (uint8_t)o[p] : 0;
            if (c & 0x80)
                p++;
            else
                c = statut;
            Evenement e{t, std::string(1, (char)c)};
            if (c == 0xFF || c == 0xF0 || c == 0xF7) {
                if (c == 0xFF && p < fin)
                    e.octets += o[p++];
                const size_t debut = p;
                uint32_t n = 0;
                while (p < fin && (o[p] & 0x80))
                    n = n << 7 | (o[p++] & 0x7F);
                if (p < fin)
                    n = n << 7 | (o[p++] & 0x7F);
                const size_t q = std::min<size_t>(fin, p + n);
                e.octets += o.substr(debut, q - debut);
                p = q;
                if (c == 0xFF && e.octets[1] == 0x2F)
                    continue; // the end of the track comes after the last copy
            } else {
                statut = c;
                const size_t n = (c & 0xF0) == 0xC0 || (c & 0xF0) == 0xD0 ? 1 : 2;
                e.octets += o.substr(p, std::min(n, fin - p));
                p += n;
            }
            evenements.push_back(e);
        }
        if (!evenements.empty())
            longueur = std::max(longueur, evenements.back().t);
        pistes.push_back(evenements);
    }
    const uint32_t division = Be(o, 12, 2);
    longueur = (longueur / (4 * division) + 1) * 4 * division; // whole 4/4 bars
    std::string r = o.substr(0, 10) + std::string(1, (char)(pistes.size() >> 8)) + std::string(1, (char)pistes.size()) +
                    o.substr(12, 2);
    for (const std::vector<Evenement> &piste : pistes) {
        std::string d;
        uint32_t t = 0;
        for (int k = 0; k < copies; k++)
            for (const Evenement &e : piste) {
                // Metas other than tempo, time and key say things once.
                if (k > 0 && (uint8_t)e.octets[0] == 0xFF && e.octets[1] != 0x51 && e.octets[1] != 0x58 &&
                    e.octets[1] != 0x59)
                    continue;
                const uint32_t u = e.t + (uint32_t)k * longueur;
                d += Vlq(u - t) + e.octets;
                t = u;
            }
        d += std::string("\0\xFF\x2F\0", 4);
        r += "MTrk" + std::string(1, (char)(d.size() >> 24)) + std::string(1, (char)(d.size() >> 16)) +
             std::string(1, (char)(d.size() >> 8)) + std::string(1, (char)d.size()) + d;
    }
    return r;
}

const std::string *FichierFugueReelle(int copies)
{
    const int cle = 1000000 + copies;
    if (sFichiers.count(cle))
        return &sFichiers[cle];
    const std::string octets = Repete(FugueMuseScore(), copies);
    if (octets.empty())
        return nullptr;
    return FichierTemporaire(cle, "fugue-mscore-" + std::to_string(copies), octets);
}

// One piano track of n notes, one a beat, each held to the end of the
// piece: the hand split sees every earlier note in every later slice.
const std::string *FichierTenues(int notes)
{
    const int cle = 2000000 + notes;
    if (sFichiers.count(cle))
        return &sFichiers[cle];
    std::string d;
    for (int i = 0; i < notes; i++)
        d += Vlq(i == 0 ? 0 : 96) + std::string{(char)0x90, (char)(36 + (i * 7) % 60), 80};
    for (int i = 0; i < notes; i++)
        d += Vlq(i == 0 ? 96 : 0) + std::string{(char)0x80, (char)(36 + (i * 7) % 60), 64};
    d += std::string("\0\xFF\x2F\0", 4);
    std::string octets = std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" +
                         std::string(1, (char)(d.size() >> 24)) + std::string(1, (char)(d.size() >> 16)) +
                         std::string(1, (char)(d.size() >> 8)) + std::string(1, (char)d.size()) + d;
    return FichierTemporaire(cle, "tenues-bench-" + std::to_string(notes), octets);
}

// The whole import of the file, as the recorder's insertion runs it; the
// counter `nom` is what `compte` finds in the imported score.
void Importe(benchmark::State &state, const std::string *chemin, const char *titre, const char *nom,
             long (*compte)(PartitionHdl), Boolean scindePiano = false)
{
    if (!chemin) {
        state.SkipWithError("the file could not be written");
        return;
    }
    InitPreferences();
    Prefs.IsOpenMIDIQuantizeBox = 0;
    import_bench::ImporteChaqueTour(
        state, nom,
        [&](SDoc *doc) {
            if (!OpenFile(chemin->c_str(), "rb"))
                return import_bench::kNonOuvert;
            snprintf(doc->titre, sizeof doc->titre, "%s", titre);
            const Boolean ok = ChargeFichierMidi(doc, false, 0, scindePiano, false);
            CloseFile();
            return ok ? import_bench::kImporte : import_bench::kEchec;
        },
        compte);
}

// The reading of the file alone into a raw score; `bandesUneFois` stacks
// the staves' bands once at the end, as the import does.
void Lit(benchmark::State &state, const std::string *chemin, bool bandesUneFois)
{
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
        if (bandesUneFois)
            SuspendEmpilementBandes();
        LitPistesMidi(partition, 5, false, &page);
        if (bandesUneFois)
            ReprendEmpilementBandes();
        CloseFile();
        TermineLectureMidi();
        state.PauseTiming();
        LibereDocumentNatif(doc);
        state.ResumeTiming();
    }
}

long Elements(PartitionHdl partition)
{
    long n = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        n += (*(*partition)->portees[i])->nbElements;
    return n;
}

long Portees(PartitionHdl partition) { return (*partition)->nbPortees; }

void BM_ImportMidiFugue(benchmark::State &state)
{
    Importe(state, Fichier((int)state.range(0)), "fugue.mid", "elements", Elements);
}
BENCHMARK(BM_ImportMidiFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReferenceLitPistesMidiFugue(benchmark::State &state) { Lit(state, Fichier((int)state.range(0)), false); }
BENCHMARK(BM_ReferenceLitPistesMidiFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ImportMidiPistes(benchmark::State &state)
{
    Importe(state, FichierPistes((int)state.range(0)), "pistes.mid", "staves", Portees);
}
BENCHMARK(BM_ImportMidiPistes)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_ReferenceLitPistesMidiPistes(benchmark::State &state) { Lit(state, FichierPistes((int)state.range(0)), true); }
BENCHMARK(BM_ReferenceLitPistesMidiPistes)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

// A real file's rhythm: MuseScore 3's Fugue_1 (sixteenths, ties across
// bars, four voices) 4, 16 and 64 times. The figure is time(64x) /
// time(16x), target 4.5 or less; the reference is its reading alone.
void BM_ImportMidiFugueMuseScore(benchmark::State &state)
{
    const std::string *f = FichierFugueReelle((int)state.range(0));
    if (!f) {
        state.SkipWithError("mscore3 could not write Fugue_1 as MIDI");
        return;
    }
    Importe(state, f, "Fugue_1.mid", "elements", Elements);
}
BENCHMARK(BM_ImportMidiFugueMuseScore)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReferenceLitPistesMidiFugueMuseScore(benchmark::State &state)
{
    const std::string *f = FichierFugueReelle((int)state.range(0));
    if (!f) {
        state.SkipWithError("mscore3 could not write Fugue_1 as MIDI");
        return;
    }
    Lit(state, f, false);
}
BENCHMARK(BM_ReferenceLitPistesMidiFugueMuseScore)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// Notes held together, split between two hands: a piano track of 250,
// 1000 and 4000 notes, each sounding to the end, imported (untimed), then
// split (ScindePianoImporte, as the import does when asked, timed). The
// figure is time(4000) / time(1000), target 4.5 or less: the split once
// grew with the square of the notes held (4000 notes: 35 s). The staff's
// notes themselves span every later bar, so the rest of an import of such
// a file grows faster than the split.
void BM_ScindePianoTenues(benchmark::State &state)
{
    const std::string *chemin = FichierTenues((int)state.range(0));
    if (!chemin) {
        state.SkipWithError("the file could not be written");
        return;
    }
    InitPreferences();
    Prefs.IsOpenMIDIQuantizeBox = 0;
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SDoc *doc = AlloueDocument();
        if (!doc || !OpenFile(chemin->c_str(), "rb")) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        snprintf(doc->titre, sizeof doc->titre, "%s", "tenues.mid");
        const Boolean ok = ChargeFichierMidi(doc, false, 0, false, false);
        CloseFile();
        state.ResumeTiming();
        const Boolean scinde = ok && ScindePianoImporte(doc);
        state.PauseTiming();
        n = scinde ? Elements(doc->partitionCourante) : 0;
        LibereDocumentNatif(doc);
        state.ResumeTiming();
        if (!scinde) {
            state.SkipWithError("the staff was not split");
            break;
        }
    }
    state.counters["elements"] = (double)n;
}
BENCHMARK(BM_ScindePianoTenues)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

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
