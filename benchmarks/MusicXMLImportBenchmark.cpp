// Loading a large MusicXML score into the element tree (XMLParseTree, then
// XMLFreeTree) against a bare Expat parse of the same bytes with handlers
// that only count, in the same run: the tree must stay within six times
// the bare parse; and the whole import (ChargeMusicXML) against the same
// bare parse. The score is written by gen_musicxml.py beside this file:
// 16 parts of 230 bars of beamed eighths with slurs, dynamics and lyrics
// (about 6 MB, 290000 elements). Each iteration frees the tree and its
// memory goes back to the system, so every iteration writes some 30 MB of
// fresh pages: on a machine where page faults are dear that is most of the
// tree's time unless the system grants the tree huge pages ("faults" counts
// them per iteration; transparent huge pages off, several thousand).
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreMusicXML.h"
#include "BreXMLArbre.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace {

std::vector<char> sOctets;

bool PrepareDocument()
{
    if (!sOctets.empty())
        return true;
    const char *tmp = getenv("TMPDIR");
    const std::string chemin = std::string(tmp && *tmp ? tmp : "/tmp") + "/musicxml-bench-" +
                               std::to_string(getpid()) + ".xml";
    const std::string script = std::string(BREVANO_SOURCE_DIR) + "/benchmarks/gen_musicxml.py";
    char *argv[] = {(char *)"python3", (char *)script.c_str(), (char *)chemin.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv, environ) != 0)
        return false;
    int statut = 0;
    if (waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        return false;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return false;
    fseek(f, 0, SEEK_END);
    sOctets.resize((size_t)ftell(f));
    rewind(f);
    const bool lu = fread(sOctets.data(), 1, sOctets.size(), f) == sOctets.size();
    fclose(f);
    unlink(chemin.c_str());
    return lu && !sOctets.empty();
}

long FautesPages()
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct Compteurs {
    long elements = 0, octetsTexte = 0;
};

void XMLCALL Debut(void *u, const XML_Char *, const XML_Char **) { ((Compteurs *)u)->elements++; }
void XMLCALL Fin(void *, const XML_Char *) {}
void XMLCALL Texte(void *u, const XML_Char *, int n) { ((Compteurs *)u)->octetsTexte += n; }

void ExpatSeul(benchmark::State &state)
{
    if (!PrepareDocument()) {
        state.SkipWithError("the score could not be generated");
        return;
    }
    long elements = 0;
    const long fautes = FautesPages();
    for (auto _ : state) {
        Compteurs c;
        XML_Parser p = XML_ParserCreate(nullptr);
        XML_SetUserData(p, &c);
        XML_SetElementHandler(p, Debut, Fin);
        XML_SetCharacterDataHandler(p, Texte);
        if (XML_Parse(p, sOctets.data(), (int)sOctets.size(), XML_TRUE) == XML_STATUS_ERROR)
            state.SkipWithError("Expat refused the score");
        XML_ParserFree(p);
        elements = c.elements;
        benchmark::DoNotOptimize(c);
    }
    state.counters["elements"] = (double)elements;
    state.counters["faults"] = (double)(FautesPages() - fautes) / (double)state.iterations();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sOctets.size());
}
BENCHMARK(ExpatSeul)->Unit(benchmark::kMillisecond);

void XMLParseTreeEntier(benchmark::State &state)
{
    if (!PrepareDocument()) {
        state.SkipWithError("the score could not be generated");
        return;
    }
    Handle h = NewHandleMem((Size)sOctets.size(), TELO_FOURCC('b', 'e', 'n', 'c'));
    memcpy(*h, sOctets.data(), sOctets.size());
    long elements = 0;
    const long fautes = FautesPages();
    for (auto _ : state) {
        XMLDocument *doc = XMLParseTree(h, nullptr, nullptr, 1);
        if (!doc) {
            state.SkipWithError("the tree could not be built");
            break;
        }
        elements = doc->nbElements;
        XMLFreeTree(doc);
    }
    DisposeHandleMem(h);
    state.counters["elements"] = (double)elements;
    state.counters["faults"] = (double)(FautesPages() - fautes) / (double)state.iterations();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sOctets.size());
}
BENCHMARK(XMLParseTreeEntier)->Unit(benchmark::kMillisecond);

// The whole import of the same bytes: tree, staves, bars, notes, links,
// lyrics and the score's normalising. Compare with ExpatSeul of the same
// run (the target is within 40 times).
void ChargeMusicXMLEntier(benchmark::State &state)
{
    if (!PrepareDocument()) {
        state.SkipWithError("the score could not be generated");
        return;
    }
    InitPreferences();
    Handle h = NewHandleMem((Size)sOctets.size(), TELO_FOURCC('b', 'e', 'n', 'c'));
    memcpy(*h, sOctets.data(), sOctets.size());
    long elements = 0, portees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SDoc *doc = AlloueDocument();
        state.ResumeTiming();
        if (!ChargeMusicXML(doc, h)) {
            state.SkipWithError("the import failed");
            LibereDocumentNatif(doc);
            break;
        }
        PartitionHdl partition = doc->partitionCourante;
        elements = 0;
        portees = (*partition)->nbPortees;
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            elements += (*(*partition)->portees[i])->nbElements;
        state.PauseTiming();
        LibereDocumentNatif(doc);
        state.ResumeTiming();
    }
    DisposeHandleMem(h);
    state.counters["elements"] = (double)elements;
    state.counters["staves"] = (double)portees;
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sOctets.size());
}
BENCHMARK(ChargeMusicXMLEntier)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
