// Mix-pasting five minutes of 22050 Hz 16-bit audio from the audio
// clipboard into a 44100 Hz 16-bit track: the block is read from the
// clipboard file, converted to the track's rate and mixed sample by sample.
// It should stay under 1.5 s a paste and within 50 times the reference,
// a memcpy of the block's bytes, measured in the same run. Before
// measuring, one paste is checked to have doubled the block's samples.
#include "BreScrapAudio.h"
#include "Flux.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int32_t kSource = 22050, kCible = 44100, kSecondes = 300;
const int32_t kNbSource = kSource * kSecondes;
const int32_t kNbCible = kCible * kSecondes + kCible;

struct Flux2 {
    int16_t source = 0, cible = 0;
    Flux2()
    {
        source = NewFlux("source", 0, kStockageMemoire, kSource, 16);
        cible = NewFlux("cible", 0, kStockageMemoire, kCible, 16);
        std::vector<int16_t> s(kNbSource);
        for (int32_t i = 0; i < kNbSource; i++)
            s[i] = (int16_t)(8000.0 * std::sin(i * 2.0 * M_PI * 440.0 / kSource));
        WriteFluxNatif(s.data(), kNbSource, source);
        std::vector<int16_t> c(kNbCible, 100);
        WriteFluxNatif(c.data(), kNbCible, cible);
        ViderScrapAudio();
        AjouteBlocScrapAudio(source, 0, (uint32_t)kNbSource);
    }
    ~Flux2()
    {
        DisposeFlux(source);
        DisposeFlux(cible);
    }
};

// One paste, checked: the sample at 2i in the track is 100 plus sample i of
// the block.
bool Verifie(const Flux2 &f)
{
    RembobineScrapAudio();
    if (AjouteDataScrapPisteNumerique(f.cible, 0, 0) != 1)
        return false;
    int16_t s = 0, c = 0;
    for (int32_t i : {1000, 123457, kNbSource - 2}) {
        ReadFluxNatifPosition(f.source, (uint32_t)i, &s, 1);
        ReadFluxNatifPosition(f.cible, (uint32_t)(2 * i), &c, 1);
        if (std::abs((int)c - (int)s - 100) > 1) {
            fprintf(stderr, "sample %d: %d in the track for %d in the block\n", i, c, s);
            return false;
        }
    }
    return true;
}

void BM_MixeScrapAudio22050Vers44100(benchmark::State &state)
{
    Flux2 f;
    if (!Verifie(f)) {
        state.SkipWithError("the paste does not hold the block");
        return;
    }
    for (auto _ : state) {
        RembobineScrapAudio();
        benchmark::DoNotOptimize(AjouteDataScrapPisteNumerique(f.cible, 0, 0));
    }
}
BENCHMARK(BM_MixeScrapAudio22050Vers44100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MemcpyReference(benchmark::State &state)
{
    std::vector<int16_t> a(kNbSource, 7), b(kNbSource);
    for (auto _ : state) {
        memcpy(b.data(), a.data(), a.size() * sizeof(int16_t));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
