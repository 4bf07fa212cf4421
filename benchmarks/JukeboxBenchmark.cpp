// Reading a jukebox list of 5000 entries (LitListeJukebox: the head, the
// LZW stream decoded field by field, each entry's document looked for on
// disk, the mixer section) against reading the same LZW stream alone
// through the current-file layer, byte by byte, in the same run: the list
// must stay within twice the bare stream. And sorting 5000 entries by
// name (TrieJukebox on the list's records, natural order) against sorting
// their names alone with std::sort and strcasecmp, in the same run: the
// list sort must stay within three times the names' sort.
#include "DossierTemporaireBench.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreJukeboxFichier.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxTri.h"
#include "Memory.h"
#include "TeloStrings.h"
#include "PlugInMixer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <strings.h>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const int kEntrees = 5000;

std::string sDossier;

void Nettoie()
{
    if (!sDossier.empty())
        system(("rm -rf '" + sDossier + "'").c_str());
}

// The list file, written once per run in a folder of its own, removed at exit.
const std::string &Fichier()
{
    static std::string chemin;
    if (!chemin.empty())
        return chemin;
    std::string modele = DossierTemporaireBench() + "/jukeboxbenchXXXXXX";
    const char *dossier = mkdtemp(&modele[0]);
    if (!dossier)
        return chemin;
    sDossier = dossier;
    atexit(Nettoie);
    ListeJukebox liste;
    memset(&liste, 0, sizeof liste);
    InitListeJukebox(&liste);
    snprintf(liste.folder, sizeof liste.folder, "%s/", dossier);
    for (int i = 0; i < kEntrees; i++) {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.folder, sizeof e.folder, "%s/scores/set %d/", dossier, i / 100);
        snprintf(e.fileName, sizeof e.fileName, "Score number %d.zel", i);
        snprintf(e.title, sizeof e.title, "Title of score %d", i);
        snprintf(e.author, sizeof e.author, "Composer %d", i % 37);
        snprintf(e.comment, sizeof e.comment, "A comment on the piece, %d bars long", i % 200);
        snprintf(e.barSequence, sizeof e.barSequence, "1-%d", 8 + i % 24);
        e.duration = 60 + i % 300;
        e.fileSize = 10000 + i;
        e.infoDate = 3800000000u + (uint32_t)i;
        if (i % 10 == 0) {
            e.mixer = NewHandleMemClear(4 * sizeof(EntreeMixer), kTagMixer);
            for (int k = 0; k < 4; k++)
                snprintf(((EntreeMixer *)*e.mixer)[k].staffName, kTailleNomMixer, "Staff %d", k);
        }
        InsereEntreeListe((int16_t)i, &e, &liste);
    }
    const std::string nom = std::string(dossier) + "/Big.box";
    if (EcritListeJukebox(nullptr, nom.c_str(), &liste))
        chemin = nom;
    InitListeJukebox(&liste);
    return chemin;
}

void BM_LitListeJukebox(benchmark::State &state)
{
    if (Fichier().empty()) {
        state.SkipWithError("no list file");
        return;
    }
    ListeJukebox liste;
    memset(&liste, 0, sizeof liste);
    InitListeJukebox(&liste);
    for (auto _ : state) {
        if (!LitListeJukebox(nullptr, Fichier().c_str(), &liste) || liste.count != kEntrees) {
            state.SkipWithError("the list did not read back");
            break;
        }
        benchmark::DoNotOptimize(liste.entries);
    }
    InitListeJukebox(&liste);
    state.SetItemsProcessed(state.iterations() * kEntrees);
}

void BM_ReferenceFluxLZW(benchmark::State &state)
{
    if (Fichier().empty()) {
        state.SkipWithError("no list file");
        return;
    }
    for (auto _ : state) {
        OpenFile(Fichier().c_str(), "rb");
        SkipBlock(6);
        SetModeLZW(1);
        int64_t somme = 0;
        for (int c = ReadCar(); c >= 0; c = ReadCar())
            somme += c;
        CloseFile();
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * kEntrees);
}

// The names of the sorting benchmarks, in a shuffled order fixed by a seed.
std::vector<std::string> NomsMelanges()
{
    std::vector<std::string> noms;
    for (int i = 0; i < kEntrees; i++)
        noms.push_back((i % 3 ? "Song " : "song ") + std::to_string(i) + " of set " + std::to_string(i % 17) + ".zel");
    std::mt19937 alea(12345);
    std::shuffle(noms.begin(), noms.end(), alea);
    return noms;
}

void BM_TrieListeParNom(benchmark::State &state)
{
    ListeJukebox *liste = GetListeJukebox();
    InitListeJukebox(liste);
    for (const std::string &nom : NomsMelanges()) {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom.c_str());
        InsereEntreeListe(liste->count, &e, liste);
    }
    const size_t taille = (size_t)liste->count * sizeof(EntreeJukebox);
    std::vector<char> melange(*liste->entries, *liste->entries + taille);
    for (auto _ : state) {
        state.PauseTiming();
        memcpy(*liste->entries, melange.data(), taille);
        state.ResumeTiming();
        TrieJukebox(1, 1);
        benchmark::DoNotOptimize(*liste->entries);
    }
    InitListeJukebox(liste);
    state.SetItemsProcessed(state.iterations() * kEntrees);
}

void BM_ReferenceTriNomsStrcasecmp(benchmark::State &state)
{
    const std::vector<std::string> noms = NomsMelanges();
    std::vector<const char *> melange;
    for (const std::string &n : noms)
        melange.push_back(n.c_str());
    std::vector<const char *> v;
    for (auto _ : state) {
        state.PauseTiming();
        v = melange;
        state.ResumeTiming();
        std::sort(v.begin(), v.end(), [](const char *a, const char *b) { return strcasecmp(a, b) < 0; });
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntrees);
}

// The names alone in the list's natural order: what the comparison costs
// apart from moving the records.
void BM_TriNomsNaturel(benchmark::State &state)
{
    const std::vector<std::string> noms = NomsMelanges();
    std::vector<const char *> melange;
    for (const std::string &n : noms)
        melange.push_back(n.c_str());
    std::vector<const char *> v;
    for (auto _ : state) {
        state.PauseTiming();
        v = melange;
        state.ResumeTiming();
        std::sort(v.begin(), v.end(), [](const char *a, const char *b) { return stricmpmixed(a, b) < 0; });
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntrees);
}

} // namespace

BENCHMARK(BM_TriNomsNaturel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrieListeParNom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceTriNomsStrcasecmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitListeJukebox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFluxLZW)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
