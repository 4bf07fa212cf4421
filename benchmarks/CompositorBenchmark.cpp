// Screen update cost of the compositor: a full 1920 x 1080 redraw with the
// desk and five overlapping opaque windows, transferred to the main window
// (WinterMDIRedraw), against the bare minimum in the same run: one memcpy
// of the whole area per layer and one XPutImage. Runs its own Xvfb; needs
// Xvfb on PATH. Target: the redraw within twice the reference.
#include "Windows.h"
#include "PhysicalWindows.h"
#include "WinterSysCompositor.h"
#include "WinterSysDrawArea.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"

#include "WinterSysX11.h"
#include "BenchMainWindow.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kWidth = 1920, kHeight = 1080, kWindows = 5, kLayers = kWindows + 1;
WindowRecord gWindows[kWindows];

// Xvfb, the main window at full size, the desk and five windows of
// 1000 x 700 points stepping 150 right and 80 down.
bool Start()
{
    static int state = 0;
    if (state)
        return state > 0;
    state = -1;
    WinterDrawArea *a = StartBenchMainWindow(kWidth, kHeight);
    if (!a)
        return false;
    for (int i = 0; i < kWindows; i++) {
        WindowRecord &w = gWindows[i];
        WinterDrawArea *area = WinterNewDrawArea(1000, 700, 32, 1, 0, nullptr);
        if (!area)
            return false;
        memset(area->pixels, 40 * (i + 1), (size_t)area->rowBytes * area->height);
        w.port.drawArea[0] = area;
        w.port.systemDrawFlag = 1;
        w.port.globalPosition = Point{(int16_t)(40 + 80 * i), (int16_t)(60 + 150 * i)};
        w.visible = 1;
        w.nextWindow = i + 1 < kWindows ? &gWindows[i + 1] : nullptr;
    }
    WindowList = &gWindows[0];
    SystemDependantUpdateAll(); // builds the desk layer
    state = 1;
    return true;
}

void FullRedraw(benchmark::State &state)
{
    if (!Start()) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state)
        WinterMDIRedraw(0, 0, kWidth, kHeight, true);
    state.SetItemsProcessed(state.iterations() * (int64_t)kWidth * kHeight);
}

void BareReference(benchmark::State &state)
{
    if (!Start()) {
        state.SkipWithError("no X server");
        return;
    }
    WinterMDIView view;
    WinterSysGetMDIView(&view);
    Display *display = (Display *)view.display;
    WinterDrawArea *a = (WinterDrawArea *)WinterSysGetMDIDrawArea();
    size_t bytes = (size_t)a->rowBytes * kHeight;
    char *layer = (char *)malloc(bytes);
    memset(layer, 0x55, bytes);
    char *buffer = (char *)calloc((size_t)kWidth * kHeight, 4);
    XImage *image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0, buffer,
                                 kWidth, kHeight, 32, 0);
    for (auto _ : state) {
        for (int i = 0; i < kLayers; i++)
            memcpy(a->pixels, layer, bytes);
        memcpy(buffer, a->pixels, bytes);
        XPutImage(display, view.window, (GC)view.gc, image, 0, 0, 0, 0, kWidth, kHeight);
        XFlush(display);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)kWidth * kHeight);
    XDestroyImage(image);
    free(layer);
}

} // namespace

BENCHMARK(BareReference)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
