// Shaped and shadowed windows: a redraw through the cached masks against
// the plain copy an unshaped window costs (the reference), the box blur at
// small and large radii (its cost per working pixel must not grow with the
// radius), and the one-off mask build of a window size.
#include "ColorManager.h"
#include "Windows.h"
#include "WinterSysDrawArea.h"
#include "WinterSysWindowShape.h"

#include <benchmark/benchmark.h>

namespace {

WinterDrawArea *Area(int32_t width, int32_t height, uint8_t fill)
{
    Ptr pixels = nullptr;
    void *data[2] = {nullptr, nullptr};
    int32_t rowBytes = 0;
    if (!TeloAlloueOffscreenFilled(0, width, height, 1, 24, fill, &pixels, data, &rowBytes))
        return nullptr;
    return (WinterDrawArea *)data[0];
}

struct Scene {
    WindowRecord window{};
    int16_t params[kWinterShapeParameterCount] = {0, 0, 0, 0, 8, 8, 8, 8, 0};
    WinterDrawArea *pixels = nullptr, *target = nullptr;
    Rect place = {100, 100, 400, 500}, clip = {0, 0, 600, 800};
    Scene()
    {
        TeloInitColorManager();
        window.classShadow = TeloWindowShadow{4, 6, 8, 0, 600, RGBColor{0, 0, 0}};
        Rect size = {0, 0, 300, 400};
        SystemDependantSetWindowShape(&window, &size, params);
        pixels = Area(400, 300, 200);
        target = Area(800, 600, 255);
    }
    ~Scene()
    {
        SystemDependantDisposeWindowShape(&window);
        WinterDisposeDrawArea(pixels);
        WinterDisposeDrawArea(target);
    }
};

void BM_PlainWindowCopy(benchmark::State &state)
{
    Scene s;
    for (auto _ : state) {
        WinterCopyDrawArea(s.pixels, 0, 0, 400, 300, s.target, 100, 100, kWinterOpaque);
        benchmark::DoNotOptimize(s.target->pixels);
    }
}
BENCHMARK(BM_PlainWindowCopy);

void BM_ShadowedRoundedWindow(benchmark::State &state)
{
    Scene s;
    for (auto _ : state) {
        WinterDrawShadow(s.target, &s.window, &s.place, &s.clip);
        WinterDrawClippedShapedWindow(&s.window, s.pixels, s.target, &s.place, &s.clip);
        benchmark::DoNotOptimize(s.target->pixels);
    }
}
BENCHMARK(BM_ShadowedRoundedWindow);

// The blur works on the image grown by the radius on every side (the
// shadow spreads that far), so a 256-pixel image at radius 32 is blurred
// as 320 pixels a side and at radius 4 as 264: half as many pixels again.
// Each radius here blurs an image that grows to 320 pixels a side, so
// that the two times compare the cost of one working pixel.
void BM_RawBlur(benchmark::State &state)
{
    const int32_t cote = 320 - 2 * (int32_t)state.range(0);
    WinterRawImage *im = WinterRawNew(cote, cote, 3, 128);
    for (auto _ : state) {
        WinterRawBlur(im, nullptr, 2, 0, 0, 0, (float)state.range(0));
        benchmark::DoNotOptimize(im->data);
    }
    state.counters["pixels"] = 320.0 * 320.0;
    WinterRawDispose(im);
}
BENCHMARK(BM_RawBlur)->Arg(4)->Arg(32);

void BM_MaskBuild(benchmark::State &state)
{
    Scene s;
    Rect size = {0, 0, 300, 400};
    for (auto _ : state)
        SystemDependantSetWindowShape(&s.window, &size, s.params);
}
BENCHMARK(BM_MaskBuild);

} // namespace

BENCHMARK_MAIN();
