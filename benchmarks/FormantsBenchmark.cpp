// The singer's formant synthesiser on a sustained "ah" at 220 Hz, one block
// of 44 samples a frame, ten seconds of sound an iteration. The reference is
// the sound's own duration: "temps_reel" is seconds of sound rendered per
// second of processor time, 30 or more for one singer; the 19-voice chorus
// beside it.
#include "CantolinFormants.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Formants(benchmark::State &state)
{
    gSynthetiseur = EtatSynthetiseur();
    gSynthetiseur.frequence = 44100;
    gSynthetiseur.N = 44;
    gSynthetiseur.gainMaitre = 0.85f;
    gSynthetiseur.ecretage = 0.0f;
    gSynthetiseur.rapportOuverture = 60.0f;
    InitSynthetiseur((int16_t)state.range(0), 0);
    ParamFormants t = {};
    t.F0 = 22000;
    t.AV = 60;
    t.AVp = 40;
    t.F1 = 700, t.B1 = 60, t.F2 = 1220, t.B2 = 90, t.F3 = 2600, t.B3 = 150;
    t.F4 = 3250, t.B4 = 200, t.F5 = 3700, t.B5 = 200, t.F6 = 4990, t.B6 = 500;
    t.A2 = 50, t.B2p = 90, t.A3 = 45, t.B3p = 150, t.A4 = 40, t.B4p = 200;
    t.ASP = 20;
    t.gainDebut = t.gainFin = 62.0f;
    const int trames = 10000;
    std::vector<int16_t> sortie((size_t)trames * 44);
    for (auto _ : state) {
        for (int k = 0; k < trames; k++)
            SynthetiseurFormants(&t, sortie.data() + (size_t)k * 44, 1);
        benchmark::DoNotOptimize(sortie.data());
    }
    state.counters["temps_reel"] =
        benchmark::Counter(10.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(Formants)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
