// How the MusicXML import's cost grows with slurs the file gives no side
// (no `placement`), which the import shapes on their note heads' side once
// the stems are set. Two scores, each at 1, 4 and 16 times its length:
// MuseScore 3's demo Reunion converted by `mscore3 -o x.musicxml` (a piano
// part of two staves and a melody, phrase slurs in both hands) with the
// slurs' `placement` taken off and every part's bars repeated; and the
// score gen_musicxml.py writes (a slur over every bar, no placement) at 4
// parts of 58, 232 and 928 bars. The figure is time(16x) / time(4x):
// linear import gives 4, the target is 4.5 or less. The reference, in the
// same run, is the parse of the same bytes into the element tree alone
// (XMLParseTree), linear by construction. The import runs with the
// program's fonts (PolicesProgrammeBenchSupport.h). Reunion needs mscore3 and its
// demos; without them its cases stop with an error. The figures are taken
// from the BM_Croissance runs, which import the 4x and the 16x scores turn
// about (CroissanceAlternee.h), so that a busy machine loads both alike.
#include "CroissanceAlternee.h"
#include "ImportBenchSupport.h"
#include "PolicesProgrammeBenchSupport.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreMusicXML.h"
#include "BreXMLArbre.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

extern char **environ;

namespace {

const char *const kReunion = "/usr/share/mscore3-3.2/demos/Reunion.mscz";

std::string Dossier()
{
    const char *tmp = getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// Runs argv with its output thrown away and QT_QPA_PLATFORM=offscreen;
// true when it exited with 0.
bool Lance(std::vector<std::string> args)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; e++)
        if (strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.push_back(*e);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char *> envp, argv;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int etat = 0;
    return r == 0 && waitpid(pid, &etat, 0) == pid && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

std::string Lit(const std::string &chemin)
{
    std::string s;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return s;
    char tampon[65536];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        s.append(tampon, n);
    fclose(f);
    return s;
}

// The slurs' placement taken off.
std::string SansPlacement(std::string xml)
{
    for (size_t p = xml.find("<slur "); p != std::string::npos; p = xml.find("<slur ", p + 1)) {
        const size_t fin = xml.find('>', p);
        const size_t a = xml.find(" placement=\"", p);
        if (a == std::string::npos || a > fin)
            continue;
        const size_t b = xml.find('"', a + 12);
        if (b != std::string::npos && b < fin)
            xml.erase(a, b + 1 - a);
    }
    return xml;
}

// Every part's bars played `copies` times in a row.
std::string Repete(const std::string &xml, int copies)
{
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t partie = xml.find("<part id=", pos);
        if (partie == std::string::npos)
            break;
        const size_t premiere = xml.find("<measure", partie);
        const size_t finPartie = xml.find("</part>", partie);
        if (premiere == std::string::npos || finPartie == std::string::npos || premiere > finPartie)
            break;
        const size_t derniere = xml.rfind("</measure>", finPartie);
        const size_t finMesures = derniere + strlen("</measure>");
        out.append(xml, pos, finMesures - pos);
        const std::string mesures = xml.substr(premiere, finMesures - premiere);
        for (int k = 1; k < copies; k++)
            out += "\n" + mesures;
        pos = finMesures;
    }
    out.append(xml, pos, std::string::npos);
    return out;
}

// Reunion as mscore3 writes it, without slur placement; empty when
// MuseScore or its demo is missing.
const std::string &Reunion()
{
    static std::string xml;
    static bool fait = false;
    if (!fait) {
        fait = true;
        struct stat st;
        const std::string sortie = Dossier() + "/reunion-bench-" + std::to_string(getpid()) + ".musicxml";
        if (stat(kReunion, &st) == 0 && Lance({"mscore3", "-o", sortie, kReunion}))
            xml = SansPlacement(Lit(sortie));
        unlink(sortie.c_str());
    }
    return xml;
}

// gen_musicxml.py's score of 4 parts and `mesures` bars.
std::string Generee(int mesures)
{
    const std::string sortie = Dossier() + "/liaisons-bench-" + std::to_string(getpid()) + ".xml";
    const std::string script = std::string(BREVANO_SOURCE_DIR) + "/benchmarks/gen_musicxml.py";
    std::string xml;
    if (Lance({"python3", script, sortie, std::to_string(mesures), "4"}))
        xml = Lit(sortie);
    unlink(sortie.c_str());
    return xml;
}

enum { kReunionCas = 0, kGenereCas = 1 };

Handle Octets(int cas, int copies)
{
    static std::map<std::pair<int, int>, Handle> octets;
    Handle &h = octets[{cas, copies}];
    if (!h) {
        std::string xml;
        if (cas == kReunionCas)
            xml = Reunion().empty() ? std::string() : Repete(Reunion(), copies);
        else
            xml = Generee(58 * copies);
        if (xml.empty())
            return nullptr;
        h = NewHandleMem((Size)xml.size(), TELO_FOURCC('l', 'i', 'a', 'i'));
        if (h)
            memcpy(*h, xml.data(), xml.size());
    }
    return h;
}

void Import(benchmark::State &state, int cas)
{
    InitPreferences();
    polices_programme_bench::PreparePolicesProgramme();
    Handle h = Octets(cas, (int)state.range(0));
    if (!h) {
        state.SkipWithError(cas == kReunionCas ? "mscore3 or its demo Reunion is missing" : "the score could not be generated");
        return;
    }
    import_bench::ImporteChaqueTour(
        state, "bars",
        [h](SDoc *doc) { return ChargeMusicXML(doc, h) ? import_bench::kImporte : import_bench::kEchec; },
        [](PartitionHdl p) { return (*p)->nbMesures; });
}

void Arbre(benchmark::State &state, int cas)
{
    Handle h = Octets(cas, (int)state.range(0));
    if (!h) {
        state.SkipWithError("no score");
        return;
    }
    for (auto _ : state) {
        char erreur[256] = "";
        XMLDocument *arbre = XMLParseTree(h, nullptr, erreur, 1);
        benchmark::DoNotOptimize(arbre);
        XMLFreeTree(arbre);
    }
}

// 16x / 4x, the two sizes imported turn about.
void Croissance(benchmark::State &state, int cas)
{
    InitPreferences();
    polices_programme_bench::PreparePolicesProgramme();
    Handle petit = Octets(cas, 4), grand = Octets(cas, 16);
    if (!petit || !grand) {
        state.SkipWithError(cas == kReunionCas ? "mscore3 or its demo Reunion is missing" : "the score could not be generated");
        return;
    }
    croissance_alternee::Alterne(state, 4, 16, [&](int copies) {
        SDoc *doc = AlloueDocument();
        const bool ok = doc && ChargeMusicXML(doc, copies == 4 ? petit : grand);
        if (doc)
            LibereDocumentNatif(doc);
        return ok;
    });
}

void BM_ImportReunionSansPlacement(benchmark::State &state) { Import(state, kReunionCas); }
void BM_ReferenceArbreReunion(benchmark::State &state) { Arbre(state, kReunionCas); }
void BM_ImportGenereSansPlacement(benchmark::State &state) { Import(state, kGenereCas); }
void BM_ReferenceArbreGenere(benchmark::State &state) { Arbre(state, kGenereCas); }

BENCHMARK(BM_ImportReunionSansPlacement)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceArbreReunion)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportGenereSansPlacement)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceArbreGenere)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_CroissanceReunionSansPlacement(benchmark::State &state) { Croissance(state, kReunionCas); }
void BM_CroissanceGenereSansPlacement(benchmark::State &state) { Croissance(state, kGenereCas); }
BENCHMARK(BM_CroissanceReunionSansPlacement)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CroissanceGenereSansPlacement)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
