// The loop search on 32767 frames of white noise (root 57: two-period
// windows of 400 frames), as it runs (each pair's difference given up once
// it passes the best so far) against the same search summing every pair in
// full, in the same run. "identique" is 1 when both found the same loop.
#include "BreNoyauxSample.h"

#include "Memory.h"
#include "SCVTDGIT.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

const int32_t kFrames = 32767;

Handle Bruit()
{
    Handle h = NewHandleMemClear(kFrames * 2 + kSurplusEchantillonDgit, TELO_FOURCC('b', 'e', 'n', 'c'));
    EchantillonDgit e = {};
    e.nbBits = 16;
    e.frequence = PackSampleRate(44100);
    e.noteRacine = 57;
    e.noteHaute = 127;
    e.longueur = kFrames;
    memcpy(*h, &e, sizeof e);
    uint32_t graine = 12345;
    int16_t *x = (int16_t *)(void *)(*h + kEnteteEchantillonDgit);
    for (int32_t k = 0; k < kFrames; k++) {
        graine = graine * 1664525u + 1013904223u;
        x[k] = (int16_t)(graine >> 16);
    }
    return h;
}

int32_t sDebut[2], sFin[2];

void Cherche(benchmark::State &state, Boolean arret, int indice)
{
    Handle h = Bruit();
    for (auto _ : state) {
        int32_t a = 0, b = 0;
        benchmark::DoNotOptimize(ChercheBoucleSommes(h, 0, kFrames, &a, &b, arret));
        sDebut[indice] = a;
        sFin[indice] = b;
    }
    DisposeHandleMem(h);
}

void BM_ChercheBoucleSommesCompletes(benchmark::State &state)
{
    Cherche(state, false, 0);
}

void BM_ChercheBoucle(benchmark::State &state)
{
    Cherche(state, true, 1);
    state.counters["identique"] = sDebut[0] == sDebut[1] && sFin[0] == sFin[1] ? 1 : 0;
    state.counters["debut"] = sDebut[1];
    state.counters["fin"] = sFin[1];
}

} // namespace

BENCHMARK(BM_ChercheBoucleSommesCompletes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ChercheBoucle)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
