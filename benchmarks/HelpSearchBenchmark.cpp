// The documentation search over a 5 MB index (entries of about 2 KB, the
// first query word once in each, the second one far from it so that the
// AND proximity test runs), a two-word AND query searched to the index's
// end as the search window does, against memmem of the first word over
// the same bytes in the same run: the search must stay within five times
// the bare scan.
#include "BreFiles.h"
#include "BreIndexAide.h"
#include "BreRechercheAide.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const size_t kTailleIndex = 5 * 1024 * 1024;

const std::string &Index()
{
    static std::string index;
    if (index.empty()) {
        const char *mots[] = {"staff", "bar", "clef", "signature", "the", "notes", "of", "and", "playback",
                              "lyrics", "chord", "voice", "beam", "slur", "tie", "page"};
        unsigned graine = 1;
        for (int page = 0; index.size() < kTailleIndex; page++) {
            index += "{TPage " + std::to_string(page) + "}{Np" + std::to_string(page) + ".htm}";
            std::string texte = "The tempo of the piece. ";
            while (texte.size() < 2000) {
                graine = graine * 1103515245u + 12345u;
                texte += mots[(graine >> 16) % 16];
                texte += (graine >> 8) % 9 == 0 ? ".\r" : " ";
            }
            texte += "The metronome.";
            index += texte + "{E}";
        }
        index += '\0';
    }
    return index;
}

int16_t FichierIndex()
{
    static int16_t fichier = 0;
    if (!fichier) {
        fichier = TempNew("HelpSearch", 0);
        const std::string &i = Index();
        if (fichier > 0 && TempWrite(i.data(), 1, (int32_t)i.size(), fichier) != (int32_t)i.size())
            fichier = 0;
    }
    return fichier;
}

void BM_RechercheEt(benchmark::State &state)
{
    const int16_t fichier = FichierIndex();
    if (fichier <= 0) {
        state.SkipWithError("no index file");
        return;
    }
    EtatRechercheAide *e = GetEtatRechercheAide();
    e->options = kOptionRechercheEt | kOptionDansDocumentation;
    snprintf(e->requete, sizeof e->requete, "tempo metronome");
    FixeFichierIndexAide(fichier);
    for (auto _ : state) {
        VideResultatsRechercheAide();
        RecommenceLectureIndexAide();
        while (RechercheDocumentation(nullptr, nullptr)) {
        }
        benchmark::DoNotOptimize(GetNbResultatsAide());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)Index().size());
}

void BM_ReferenceMemmem(benchmark::State &state)
{
    const std::string &i = Index();
    for (auto _ : state) {
        size_t n = 0;
        const char *p = i.data(), *fin = i.data() + i.size();
        while (const void *t = memmem(p, (size_t)(fin - p), "tempo", 5)) {
            n++;
            p = (const char *)t + 5;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)i.size());
}

} // namespace

BENCHMARK(BM_RechercheEt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMemmem)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
