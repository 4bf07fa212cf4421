// Spectral singing: the test voice's "a" sung at 220 Hz block by block for
// ten seconds of sound an iteration, by one choir voice and by four banks
// mixed into one output. The reference is the sound's own duration:
// "temps_reel" is seconds of sound rendered per second of processor time,
// 20 or more solo and 5 or more for the four banks.
#include "BreSyntheseHarmonique.h"

#include "../tests/support/FragmentsSpectrauxTestSupport.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

namespace {

void SyntheseHarmonique(benchmark::State &state)
{
    const int nbVoix = (int)state.range(0);
    srand(3);
    std::vector<std::unique_ptr<VoixChoeur>> choeur;
    for (int i = 0; i < nbVoix; i++) {
        choeur.emplace_back(new VoixChoeur);
        memset(choeur.back().get(), 0, sizeof(VoixChoeur));
        InitParamVoix(&choeur.back()->voix);
        LibereFragmentsParamVoix(&choeur.back()->voix);
    }
    FragmentVoix a = fragments_spectraux::FragmentA();
    FragmentVoix i = fragments_spectraux::FragmentI();
    SetGainSortieChant(1.69f);
    const int blocs = 10 * 44100 / kEchantillonsBlocChant;
    std::vector<int16_t> sortie((size_t)blocs * kEchantillonsBlocChant);
    for (auto _ : state) {
        for (int k = 0; k < blocs; k++)
            for (int v = 0; v < nbVoix; v++)
                SynthetiseBlocSpectral(nullptr, choeur[v].get(), &choeur[v]->banc, &a, -1, &i, -1, k % 1000, 1000,
                                       0, sortie.data() + (size_t)k * kEchantillonsBlocChant,
                                       kEchantillonsBlocChant, v == 0, 220.0f * (1.0f + 0.003f * v), 1.69f);
        benchmark::DoNotOptimize(sortie.data());
    }
    state.counters["temps_reel"] =
        benchmark::Counter(10.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
    LibereSpectresFragment(&a);
    LibereSpectresFragment(&i);
    LibereTablesSynthese();
}

} // namespace

BENCHMARK(SyntheseHarmonique)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
