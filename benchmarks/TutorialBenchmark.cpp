// Decoding a 1024 x 768 tutorial frame coded as the difference to the
// frame before (a menu of 300 x 200 pixels opened, the rest unchanged),
// right after that frame, as play in order does: the cache holds the
// previous picture, and the frame is applied to it in place (the player
// then copies the cache into its composed picture). Argument 0 is the reference measured in the same run:
// a memcpy of the frame's 1.5 MB of pixel words plus one exclusive-or pass
// over them. "rapport" is the decoding's best time over the reference's
// best: the target is at most 3.
#include "BreTutorielImages.h"

#include "Memory.h"
#include "Offscreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string.h>
#include <vector>

namespace {

const int kLargeur = 1024, kHauteur = 768;
const size_t kOctetsMots = (size_t)kLargeur * kHauteur * 2;
double sReference = 0;

double Maintenant()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<uint8_t> MotsImage(bool menu)
{
    std::vector<uint8_t> m(kOctetsMots);
    for (int y = 0; y < kHauteur; y++)
        for (int x = 0; x < kLargeur; x++) {
            uint16_t w = (uint16_t)(((x / 64) * 3 + (y / 48)) & 0x7FFF); // window-like flat areas
            if (menu && x >= 100 && x < 400 && y >= 30 && y < 230)
                w = (uint16_t)(0x6318 + ((y - 30) / 20 == 3 ? 0x1F : 0));
            m[2 * ((size_t)y * kLargeur + x)] = (uint8_t)(w >> 8);
            m[2 * ((size_t)y * kLargeur + x) + 1] = (uint8_t)w;
        }
    return m;
}

void Reference(benchmark::State &state)
{
    std::vector<uint8_t> a = MotsImage(false), b(kOctetsMots), c = MotsImage(true);
    double meilleur = 1e9;
    for (auto _ : state) {
        const double t0 = Maintenant();
        memcpy(b.data(), a.data(), kOctetsMots);
        uint64_t *p = (uint64_t *)b.data();
        const uint64_t *q = (const uint64_t *)c.data();
        for (size_t i = 0; i < kOctetsMots / 8; i++)
            p[i] ^= q[i];
        benchmark::DoNotOptimize(b.data());
        meilleur = std::min(meilleur, Maintenant() - t0);
    }
    sReference = meilleur;
    state.counters["secondes"] = meilleur;
}

void Decodage(benchmark::State &state)
{
    ProjetTutoriel p;
    memset(&p, 0, sizeof p);
    p.largeur = kLargeur;
    p.hauteur = kHauteur;
    const std::vector<uint8_t> base = MotsImage(false), menu = MotsImage(true);
    std::vector<uint8_t> diff(kOctetsMots);
    for (size_t i = 0; i < kOctetsMots; i++)
        diff[i] = base[i] ^ menu[i];
    const std::vector<uint8_t> *images[] = {&base, &diff};
    for (int i = 0; i < 2; i++) {
        InsereFrameTutoriel(&p, i);
        Ptr code = nullptr;
        int32_t n = 0;
        if (!CodeRLETutoriel(images[i]->data(), (int32_t)kOctetsMots, &code, &n)) {
            state.SkipWithError("the frame does not shrink");
            return;
        }
        SetDataImageFrame(&p, i, code, n);
        DisposePtrMem(code);
        FrameTutorielA(&p, i)->codage = i ? kCodageRLE | kCodageDiffPrecedente : kCodageRLE;
    }
    Offscreen *premiere = ImageFrameTutoriel(&p, 0);
    if (!premiere || ImageCacheTutoriel(&p, 1) == nullptr) {
        state.SkipWithError("the frames do not decode");
        return;
    }
    double meilleur = 1e9;
    for (auto _ : state) {
        // The cache back on frame 0, outside the measure.
        state.PauseTiming();
        memcpy(TeloGetBufferOffscreen(p.cache), TeloGetBufferOffscreen(premiere),
               (size_t)TeloGetRowBytesPort(premiere) * kHauteur);
        p.indexCache = 0;
        state.ResumeTiming();
        const double t0 = Maintenant();
        Offscreen *image = ImageCacheTutoriel(&p, 1);
        meilleur = std::min(meilleur, Maintenant() - t0);
        benchmark::DoNotOptimize(image);
    }
    TeloClosePortOffscreen(premiere);
    FermeCacheTutoriel(&p);
    LibereProjetTutoriel(&p);
    state.counters["secondes"] = meilleur;
    if (sReference > 0)
        state.counters["rapport"] = meilleur / sReference;
}

BENCHMARK(Reference)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(Decodage)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
