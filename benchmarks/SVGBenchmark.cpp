// SVG export: 90 recorded score-like pages (three, each used in turn) (staves of 1-pixel lines, note
// heads, stems, a clip per system that repeats, a title) written into one
// SVG document, beside the reference: the same pictures played through
// TeloBrowsePicture with callbacks that do nothing. Target: writing within
// 3 references.
#include "ColorManager.h"
#include "FPictPlay.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Pictures.h"
#include "TeloSVG.h"
#include "QuickDrawText.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Records a few pictures of a music page once, then times two ways of consuming them: playing them
// through empty callbacks and exporting them as SVG. Both benchmarks fetch the shared recordings
// before their timed loop, so recording is never measured. One iteration covers the same run of
// pages on either side, so the two times compare directly.
const int kPages = 90;
const int kDistinctPages = 3; // recorded once each and used in turn
const int kPageWidth = 1000, kPageHeight = 1400;

Handle RecordPage(int number)
{
    // A Rect goes top, left, bottom, right, hence height before width; the FRect used for playback
    // starts with left instead.
    Rect frame = {0, 0, kPageHeight, kPageWidth};
    Handle page = OpenPicture(&frame);
    FPenNormal(true);
    FForeColor(0, 0, 0, 255);
    FMoveTo(400, 60);
    // 11 is the byte length of the title and must change with it.
    TeloUTFDrawText("Sonata in C", 0, 11);
    BzPoint head[4];
    for (int system = 0; system < 10; system++) {
        float top = 120.0f + system * 125;
        // The clip is 120 high and systems are 125 apart, so bands never overlap: system 0 has 90
        // to 210, system 1 starts at 215.
        Rect clip = {(int16_t)(top - 30), 40, (int16_t)(top + 90), 960};
        ClipRect(&clip);
        for (int staff = 0; staff < 2; staff++) {
            float y0 = top + staff * 50;
            for (int k = 0; k < 5; k++) {
                FMoveTo(60, y0 + 8 * k);
                FLineTo(940, y0 + 8 * k);
            }
            for (int note = 0; note < 24; note++) {
                // The step runs 0 to 8, so y stays on the staff's 32 pixels; page 0, system 2,
                // note 1 gives (7 + 0 + 2) % 9 = 0, the top line. The page number shifts the
                // pattern, so the recordings differ. The highest stem reaches top - 28 and the
                // lowest head top + 86, both inside the clip.
                float x = 90 + note * 35.0f, y = y0 + ((note * 7 + number + system) % 9) * 4;
                TeloBezierSetPoint(&head[0], x, y - 4, x - 3, y - 4, x + 3, y - 4);
                TeloBezierSetPoint(&head[1], x + 6, y, x + 6, y - 3, x + 6, y + 3);
                TeloBezierSetPoint(&head[2], x, y + 4, x + 3, y + 4, x - 3, y + 4);
                TeloBezierSetPoint(&head[3], x - 6, y, x - 6, y + 3, x - 6, y - 3);
                TeloDrawBezier(head, 4, kFVerbPaint, kBzCapButt, kBzJoinRound, 1.0f, 1.0f);
                FMoveTo(x + 5, y);
                FLineTo(x + 5, y - 28);
            }
        }
    }
    ClosePicture();
    return page;
}

const std::vector<Handle> &Pages()
{
    static std::vector<Handle> pages;
    // The filled vector marks the setup as done; the port made below must be current before any
    // page is recorded.
    if (!pages.empty())
        return pages;
    TeloInitColorManager();
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 1920, 1080);
    GrafPort *port = TeloCreatePortOffscreen(kPageWidth, kPageHeight, 32);
    _SetPort(port);
    port->legacyQD = 0;
    for (int i = 0; i < kDistinctPages; i++)
        pages.push_back(RecordPage(i));
    return pages;
}

Boolean NoLine(void *, const float *, const float *, const Pattern *, int16_t, const float *) { return true; }
Boolean NoClip(void *, Handle, const FRect *, const Region *, float) { return true; }
Boolean NoShape(void *, int32_t, int32_t, const void *, const float *, const float *, const Pattern *, int16_t,
                const float *, const void *)
{
    return true;
}
void NoText(void *, const char *, int32_t, int16_t, int16_t, int16_t, const float *, const float *, Boolean, float,
            float, float, float, float, float)
{
}
void NoImage(void *, GrafPort *, const FRect *, const FRect *, float, float) {}

void Reference(benchmark::State &state)
{
    const std::vector<Handle> &pages = Pages();
    for (auto _ : state)
        for (int i = 0; i < kPages; i++) {
            // Pages lie side by side: i = 2 spans 2000 to 3000.
            FRect dst = {(float)(i * kPageWidth), 0, (float)((i + 1) * kPageWidth), (float)kPageHeight};
            TeloBrowsePicture(pages[i % kDistinctPages], &dst, nullptr, nullptr, nullptr, NoLine, NoClip, NoShape, NoText, NoImage,
                              0);
        }
}
BENCHMARK(Reference)->Unit(benchmark::kMillisecond);

void WriteDocument(benchmark::State &state)
{
    const std::vector<Handle> &pages = Pages();
    int64_t bytes = 0;
    for (auto _ : state) {
        // Each iteration starts from an empty handle, so no document grows on the previous one.
        Handle out = NewHandleMem(0, TELO_FOURCC('b', 'e', 'n', 'c'));
        TeloOpenSVG(out);
        for (int i = 0; i < kPages; i++)
            TeloAddPageSVG(pages[i % kDistinctPages], 0, 0, kPageWidth, kPageHeight);
        TeloCloseSVG();
        // Read after the document is closed and before its handle goes; the counter is one
        // document's size, not a sum.
        bytes = GetTailleHandle(out);
        DisposeHandleMem(out);
    }
    state.counters["bytes"] = (double)bytes;
}
BENCHMARK(WriteDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
