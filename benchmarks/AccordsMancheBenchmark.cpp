// The standard neck's 161 common chords fingered in one go (the neck chord
// generation's search: every shape of the first four frets at every
// position up to the eleventh, the best built and kept) against the bare
// scoring of the same shapes for the same chords in the same run: the
// generation must stay within three times the scoring alone.
#include "BreAccords.h"
#include "BreAccordsGuitare.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "Memory.h"
#include "Preferences.h"
#include "SGSTRYTHManches.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40}; // from the top line

void PrepareManche(void)
{
    static bool pret = false;
    if (pret)
        return;
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    snprintf(m.name, sizeof m.name, "Guitar");
    for (int16_t p : kGuitare)
        m.strings[m.stringCount++] = {p, 20, 0};
    AjouteManche(&m);
    Prefs.NoteAmericaine = 1;
    InitNomsNotes();
    pret = true;
}

// The chord tones of the 161 chords, as the generation parses them.
std::vector<std::vector<int16_t>> Tons(void)
{
    std::vector<std::vector<int16_t>> tons;
    const char lettres[] = "ABCDEFG";
    const char *modeles[] = {"",    "#",   "#+5", "#7",  "#7M",   "#add9", "#m",  "6",   "7",  "7M",  "7sus4", "9",
                             "sus", "sus4", "add9", "b5", "dim", "dim7",  "m",   "m6",  "m7", "m9",  "sus9"};
    for (char l : std::string(lettres))
        for (const char *m : modeles) {
            char texte[16];
            snprintf(texte, sizeof texte, "%c%s", l, m);
            DefAccord def;
            memset(&def, 0, sizeof def);
            CvtNomAccordEnDef(texte, nullptr, 0, &def);
            std::vector<int16_t> t(5);
            CvtDefAccordEnHauteurs(&def, t.data(), false);
            tons.push_back(t);
        }
    return tons;
}

void BM_GenerationAccordsManche(benchmark::State &state)
{
    PrepareManche();
    for (auto _ : state) {
        Handle liste = nullptr;
        AjouteAccordsCourantsManche(&liste, kMancheStandard, nullptr);
        benchmark::DoNotOptimize(GetNbAccordsGuitare(liste));
        DisposeHandleMem(liste);
    }
    state.SetItemsProcessed(state.iterations() * kNbAccordsGeneres);
}

void BM_ReferenceEvalueDoigte(benchmark::State &state)
{
    PrepareManche();
    const std::vector<std::vector<int16_t>> tons = Tons();
    int16_t accordage[6];
    for (int s = 0; s < 6; s++)
        accordage[s] = kGuitare[5 - s];
    for (auto _ : state) {
        int32_t total = 0;
        for (const std::vector<int16_t> &t : tons)
            for (int16_t p = 0; p < 12; p++)
                for (int k = 0; k < 15625; k++) {
                    uint8_t forme[6];
                    for (int s = 0, r = k; s < 6; s++, r /= 5)
                        forme[s] = r % 5 == 0 ? (uint8_t)kCordeMuette : (uint8_t)(r % 5 - 1);
                    total += EvalueDoigte(t.data(), accordage, 6, p, forme);
                }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kNbAccordsGeneres);
}

} // namespace

BENCHMARK(BM_GenerationAccordsManche)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceEvalueDoigte)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
