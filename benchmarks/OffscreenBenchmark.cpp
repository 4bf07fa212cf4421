// Offscreen image library throughput on 1024 x 1024 images with an opacity
// plane, each measured beside the reference: a memcpy of the same 4 MB
// pixel buffer. Targets: OffscreenBlur at radius 10 within 20 references,
// radius 40 within 1.25 times radius 10 (a running sum per line), and a
// smooth reduction to 300 x 300 within 10 references.
#include "ColorManager.h"
#include "OffscreenBlur.h"
#include "OffscreenPixels.h"
#include "OffscreenResample.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <vector>

namespace {

const int16_t kSide = 1024;

Offscreen *Gradient()
{
    static bool started = false;
    if (!started) {
        TeloInitColorManager();
        _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 1920, 1080);
        started = true;
    }
    Rect r = {0, 0, kSide, kSide};
    Offscreen *off = OffscreenCreate(&r);
    for (int16_t y = 0; y < kSide; y++)
        for (int16_t x = 0; x < kSide; x++)
            OffscreenSetPixel(off, x, y, (uint8_t)x, (uint8_t)y, (uint8_t)(x + y), (uint8_t)(x ^ y));
    return off;
}

void Reference(benchmark::State &state)
{
    Offscreen *off = Gradient();
    uint8_t *pixels = nullptr;
    uint32_t rowBytes = 0;
    OffscreenGetInfo(off, nullptr, &pixels, &rowBytes, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<uint8_t> copy((size_t)rowBytes * kSide);
    for (auto _ : state) {
        memcpy(copy.data(), pixels, copy.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)copy.size());
    TeloClosePortOffscreen(off);
}

void Blur(benchmark::State &state)
{
    Offscreen *off = Gradient();
    for (auto _ : state)
        OffscreenBlur(off, (int16_t)state.range(0));
    TeloClosePortOffscreen(off);
}

void SmoothResize(benchmark::State &state)
{
    Offscreen *off = Gradient();
    for (auto _ : state) {
        Offscreen *small = OffscreenSmoothResize(off, 0, 300, 300);
        benchmark::DoNotOptimize(small);
        TeloClosePortOffscreen(small);
    }
    TeloClosePortOffscreen(off);
}

} // namespace

BENCHMARK(Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(Blur)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmoothResize)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// Creating and closing a 1000 x 1000 offscreen at depth 32 against the
// reference of the same run: malloc, memset and free of its 4 MB. Target:
// within 1.5 references.
namespace {

const int16_t kCreateSide = 1000;

void StartPorts()
{
    static bool started = false;
    if (!started) {
        TeloInitColorManager();
        _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 1920, 1080);
        started = true;
    }
}

void CreateCloseReference(benchmark::State &state)
{
    const size_t bytes = (size_t)kCreateSide * kCreateSide * 4;
    for (auto _ : state) {
        void *p = malloc(bytes);
        memset(p, 0xFF, bytes);
        benchmark::DoNotOptimize(p);
        free(p);
    }
}

void CreateClose(benchmark::State &state)
{
    StartPorts();
    for (auto _ : state) {
        GrafPort *off = TeloCreatePortOffscreenScaled(kCreateSide, kCreateSide, 32, 1);
        benchmark::DoNotOptimize(off);
        TeloClosePortOffscreen(off);
    }
}

} // namespace

BENCHMARK(CreateCloseReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(CreateClose)->Unit(benchmark::kMicrosecond);
