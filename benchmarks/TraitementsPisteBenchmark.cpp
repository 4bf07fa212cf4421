// Processing ten minutes of 44100 Hz 16-bit audio in a digital track's
// stream: invert, a 50 % gain, a linear fade and a reversal, each a pass (or
// two, the reversal through its temporary file) over the samples in blocks
// of the preferred buffer size. Each should stay within 10 times the
// reference, a memcpy of the stream's bytes measured in the same run. Before
// measuring, one run of each is checked on a few samples.
#include "BreTraitementsPiste.h"
#include "BreDriverSortie.h"
#include "Flux.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int32_t kHz = 44100, kNb = kHz * 600;

struct Piste {
    int16_t flux = 0;
    Piste()
    {
        Prefs.tailleBufferNumerique = 1048576;
        flux = NewFlux("bench", 0, kStockageMemoire, PackSampleRate(kHz), 16);
        std::vector<int16_t> s(kNb);
        for (int32_t i = 0; i < kNb; i++)
            s[(size_t)i] = (int16_t)(8000.0 * std::sin(i * 2.0 * M_PI * 440.0 / kHz));
        WriteFluxNatif(s.data(), kNb, flux);
    }
    ~Piste() { DisposeFlux(flux); }
    int16_t At(int32_t i) const
    {
        int16_t v = 0;
        ReadFluxNatifPosition(flux, (uint32_t)i, &v, 1);
        return v;
    }
};

typedef Boolean (*Operation)(int16_t, uint32_t, int32_t);

// One run of the operation changes samples 1000, kNb / 2 and kNb - 2 as
// `attendu` says from their values before.
template <typename F>
bool Verifie(Piste &p, Operation op, F attendu)
{
    const int32_t indices[] = {1000, kNb / 2, kNb - 2};
    int16_t avant[3], miroir[3];
    for (int k = 0; k < 3; k++) {
        avant[k] = p.At(indices[k]);
        miroir[k] = p.At(kNb - 1 - indices[k]);
    }
    if (!op(p.flux, 0, kNb))
        return false;
    for (int k = 0; k < 3; k++) {
        const int attendue = attendu(indices[k], avant[k], miroir[k]);
        if (std::abs(p.At(indices[k]) - attendue) > 1) {
            fprintf(stderr, "sample %d: %d for %d\n", indices[k], p.At(indices[k]), attendue);
            return false;
        }
    }
    return true;
}

template <typename F>
void Mesure(benchmark::State &state, Operation op, F attendu)
{
    Piste p;
    if (!Verifie(p, op, attendu)) {
        state.SkipWithError("the operation does not give the expected samples");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(op(p.flux, 0, kNb));
    state.SetBytesProcessed((int64_t)state.iterations() * kNb * 2);
}

void BM_InverseDixMinutes(benchmark::State &state)
{
    InitReglagesTraitementsPiste();
    Mesure(state, InversePhaseFlux, [](int32_t, int v, int) { return v == -32768 ? 32767 : -v; });
}
BENCHMARK(BM_InverseDixMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VolumeDixMinutes(benchmark::State &state)
{
    InitReglagesTraitementsPiste();
    GetReglagesTraitementsPiste()->volume = 50;
    // Halved by an arithmetic shift of the 32-bit form's product: -1 stays -1.
    Mesure(state, VolumeFlux, [](int32_t, int v, int) { return (int)std::floor(v * 0.5); });
}
BENCHMARK(BM_VolumeDixMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FonduDixMinutes(benchmark::State &state)
{
    InitReglagesTraitementsPiste();
    Mesure(state, FonduFlux, [](int32_t i, int v, int) { return (int)std::floor(v * (1.0 - 0.8 * i / kNb)); });
}
BENCHMARK(BM_FonduDixMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenverseDixMinutes(benchmark::State &state)
{
    Mesure(state, RenverseFlux, [](int32_t, int, int miroir) { return miroir; });
}
BENCHMARK(BM_RenverseDixMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MemcpyReference(benchmark::State &state)
{
    std::vector<int16_t> a((size_t)kNb, 7), b((size_t)kNb);
    for (auto _ : state) {
        memcpy(b.data(), a.data(), a.size() * sizeof(int16_t));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * kNb * 2);
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
