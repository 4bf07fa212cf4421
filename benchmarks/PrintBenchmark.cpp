// Draft printing lightens every pixel of the page image before it goes to
// the printer: a 600-dpi A4 page (4961 x 7016, 32 bits) against the
// reference, a memcpy of the same bytes. Target: within 2 references.
#include "BreImpression.h"

#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

namespace {

const size_t kLargeur = 4961, kHauteur = 7016, kOctets = kLargeur * kHauteur * 4;

std::vector<uint8_t> Page()
{
    std::vector<uint8_t> p(kOctets);
    for (size_t i = 0; i < kOctets; i++)
        p[i] = (uint8_t)(i * 7 + (i >> 12));
    return p;
}

void Reference(benchmark::State &state)
{
    std::vector<uint8_t> page = Page(), copie(kOctets);
    for (auto _ : state) {
        memcpy(copie.data(), page.data(), kOctets);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kOctets);
}

void Brouillon(benchmark::State &state)
{
    std::vector<uint8_t> page = Page();
    for (auto _ : state) {
        EclaircitPixelsBrouillon(page.data(), kLargeur * kHauteur, 0.5f);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kOctets);
}

} // namespace

BENCHMARK(Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(Brouillon)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
