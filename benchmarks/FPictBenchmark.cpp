// Float picture playing: a recorded page of about 1 MB of lines, shapes,
// rectangles and text played with no callbacks, beside the reference: a
// plain whitespace tokenizer over the same bytes. Target: playing within
// 4 references.
#include "ColorManager.h"
#include "FPictPlay.h"
#include "FPictRecord.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Pictures.h"

#include <benchmark/benchmark.h>

#include <string.h>

namespace {

// Records a picture once by drawing into an offscreen port, then times two passes over its bytes:
// a scan that counts tokens and a playback into a new port. Both benchmarks take the picture from
// Page, which keeps it for the whole run, and both report bytes processed, so their rates compare
// directly.
const Size kPageBytes = 1 << 20;

Handle Page()
{
    static Handle page = nullptr;
    if (page)
        return page;
    TeloInitColorManager();
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 1920, 1080);
    GrafPort *port = TeloCreatePortOffscreen(600, 800, 32);
    _SetPort(port);
    port->legacyQD = 0;
    Rect frame = {0, 0, 800, 600};
    page = OpenPicture(&frame);
    BzPoint pts[8];
    for (int i = 0; i < 8; i++)
        TeloBezierSetPoint(&pts[i], i * 3.25f, i * 1.5f, i * 3.5f + 1, i * 2.0f, i * 3.75f + 2, i * 2.5f);
    // The size is tested before each round, so the page ends at or just past 1,048,576 bytes. y
    // repeats every 700 rounds and peaks at 699.5, which keeps the 12-high rectangles inside the
    // 800-high frame.
    for (int i = 0; GetTailleHandle(page) < kPageBytes; i++) {
        float y = (float)(i % 700) + 0.5f;
        FForeColor((uint16_t)(i * 37), 0, (uint16_t)(i * 11), 255);
        FMoveTo(10, y);
        FLineTo(590, y + 0.25f);
        FRect r = {20.5f + i % 50, y, 80.25f + i % 50, y + 12};
        FPaintRect(&r);
        TeloDrawBezier(pts, 8, kFVerbFrame, kBzCapRound, kBzJoinRound, 1.5f, 1.0f);
        FMoveTo(30, y);
        TeloUTFDrawText("Allegro ma non troppo", 0, 21);
    }
    ClosePicture();
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
    return page;
}

void Reference(benchmark::State &state)
{
    Handle page = Page();
    const uint8_t *p = (const uint8_t *)*page;
    Size n = GetTailleHandle(page);
    for (auto _ : state) {
        int64_t tokens = 0;
        bool in = false;
        for (Size i = 0; i < n; i++) {
            // The signed cast makes bytes from 0x80 up negative, so they separate tokens as spaces
            // do. A token counts at its first byte: "ab c" gives 2.
            bool sep = (int8_t)p[i] <= 32;
            tokens += !sep && !in;
            in = !sep;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)n);
}
BENCHMARK(Reference)->Unit(benchmark::kMillisecond);

void PlayWithoutCallbacks(benchmark::State &state)
{
    // Page comes before this port is set, because its first call ends with _SetPort(nullptr).
    Handle page = Page();
    GrafPort *port = TeloCreatePortOffscreen(600, 800, 32);
    _SetPort(port);
    port->legacyQD = 0;
    FRect dst = {0, 0, 600, 800};
    for (auto _ : state)
        TeloBrowsePicture(page, &dst, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    state.SetBytesProcessed(state.iterations() * (int64_t)GetTailleHandle(page));
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}
BENCHMARK(PlayWithoutCallbacks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
