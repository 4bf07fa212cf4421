// Screen update cost: a full 1920 x 1080 transfer of the main draw area to
// the main window at 100 % (the persistent-image path), against the bare
// minimum in the same run: one memcpy per row into an XImage and one
// XPutImage. Runs its own Xvfb; needs Xvfb on PATH.
#include "PhysicalWindows.h"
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

const int kWidth = 1920, kHeight = 1080;

// Starts Xvfb on a free display and opens the main window at full size.
bool Start()
{
    static int state = 0;
    if (state)
        return state > 0;
    state = -1;
    WinterDrawArea *a = StartBenchMainWindow(kWidth, kHeight);
    if (!a)
        return false;
    for (int32_t y = 0; y < kHeight; y++)
        for (int32_t x = 0; x < kWidth; x++) {
            uint8_t *px = (uint8_t *)a->pixels + (size_t)y * a->rowBytes + 4 * x;
            px[0] = (uint8_t)x, px[1] = (uint8_t)y, px[2] = (uint8_t)(x ^ y);
        }
    state = 1;
    return true;
}

void FullTransfer(benchmark::State &state)
{
    if (!Start()) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state)
        WinterSysTransferMDIAreaToView(0, 0, kWidth, kHeight);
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
    char *buffer = (char *)calloc((size_t)kWidth * kHeight, 4);
    XImage *image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0, buffer,
                                 kWidth, kHeight, 32, 0);
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; y++)
            memcpy(buffer + (size_t)y * image->bytes_per_line, a->pixels + (size_t)y * a->rowBytes, (size_t)kWidth * 4);
        XPutImage(display, view.window, (GC)view.gc, image, 0, 0, 0, 0, kWidth, kHeight);
        XFlush(display);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)kWidth * kHeight);
    XDestroyImage(image);
}

} // namespace

BENCHMARK(BareReference)->Unit(benchmark::kMillisecond);
BENCHMARK(FullTransfer)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
