// The anti-aliased rasteriser against FreeType's, in the same run: 10,000
// filled ovals of 20 x 20 pixels (FT_Outline_Render of the same four
// cubics with its grey spans blended into a 32-bit buffer), and 2,000
// curved strokes 1.5 pixels wide (FT_Stroker, then FT_Outline_Render).
// Ours draws into a 32-bit offscreen port through the platform call.
#include "ColorManager.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"
#include "WinterSysRasterise.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <string.h>
#include <vector>

namespace {

// Times the same ovals and curves through two renderers. Place, Oval and Curve turn an index into
// a position and a path of BzPoints, so shape i is the same on both sides. One side hands the path
// to SystemDependantBezierShape on a shared port; the other converts it with ToOutline, strokes it
// first if it is a curve, and has Render pass the coverage spans to BlendSpans, which writes into
// a Canvas.
const int kSide = 512;
const int kOvals = 10000;
const int kStrokes = 2000;
const float kKappa = 0.22388577f; // control offset of the oval's half axis, as the float ovals use

GrafPort *gPort = nullptr;

// Created on the first call and kept for later ones; the benchmarks call it before their loop, so
// the set-up is not timed.
GrafPort *Port()
{
    if (!gPort) {
        TeloInitColorManager();
        _SetRect(&TeloFrameGrafPort.portRect, 0, 0, kSide, kSide);
        gPort = TeloCreatePortOffscreenScaled(kSide, kSide, 32, 1);
    }
    return gPort;
}

// Where the i-th shape goes: spread over the port, at fractional offsets.
void Place(int i, float *x, float *y)
{
    *x = 4 + (float)((i * 37) % (kSide - 48)) + (i % 7) * 0.13f;
    *y = 4 + (float)((i * 91) % (kSide - 48)) + (i % 5) * 0.21f;
}

void Oval(float x, float y, BzPoint p[4])
{
    // k is measured inward from the corners of the box, not outward from the middle of a side:
    // 0.22388577 * 20 is about 4.48, which leaves handles of 5.52 on a radius of 10, the usual
    // cubic approximation of a circle.
    float l = x, t = y, r = x + 20, b = y + 20, cx = x + 10, cy = y + 10, k = kKappa * 20;
    p[0] = {cx, t, l + k, t, r - k, t};
    p[1] = {r, cy, r, t + k, r, b - k};
    p[2] = {cx, b, r - k, b, l + k, b};
    p[3] = {l, cy, l, b - k, l, t + k};
}

// A gentle S curve about 40 pixels long.
void Curve(float x, float y, BzPoint p[2])
{
    p[0] = {x, y, x, y, x + 15, y - 10};
    p[1] = {x + 40, y + 20, x + 25, y + 30, x + 40, y + 20};
}

// ---------------------------------------------------------------- ours

void BM_OvalsRasteriser(benchmark::State &state)
{
    GrafPort *port = Port();
    BzPoint p[4];
    for (auto _ : state) {
        for (int i = 0; i < kOvals; i++) {
            float x, y;
            Place(i, &x, &y);
            Oval(x, y, p);
            SystemDependantBezierShape(port, 0, p, 4, (uint16_t)(i * 97), 0x4000, 0x8000, 255, 0, kBzModeFill, 1,
                                       kBzCapSquare, kBzJoinRound, 1, 1.0f, 1.0f);
        }
    }
    state.SetItemsProcessed(state.iterations() * kOvals);
}
BENCHMARK(BM_OvalsRasteriser)->Unit(benchmark::kMillisecond);

void BM_StrokesRasteriser(benchmark::State &state)
{
    GrafPort *port = Port();
    BzPoint p[2];
    for (auto _ : state) {
        for (int i = 0; i < kStrokes; i++) {
            float x, y;
            Place(i, &x, &y);
            Curve(x, y, p);
            SystemDependantBezierShape(port, 0, p, 2, 0x2000, 0x4000, (uint16_t)(i * 31), 255, 0, kBzModeOpen, 1,
                                       kBzCapRound, kBzJoinRound, 1, 1.5f, 1.0f);
        }
    }
    state.SetItemsProcessed(state.iterations() * kStrokes);
}
BENCHMARK(BM_StrokesRasteriser)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- FreeType

struct Canvas {
    std::vector<uint8_t> pixels = std::vector<uint8_t>((size_t)kSide * kSide * 4, 0xFF);
    uint8_t red = 0, green = 0, blue = 0;
};

// Grey spans blended into the 32-bit buffer as the rasteriser blends (FreeType's y grows upwards).
void BlendSpans(int y, int count, const FT_Span *spans, void *user)
{
    Canvas *c = (Canvas *)user;
    int row = kSide - 1 - y;
    if (row < 0 || row >= kSide)
        return;
    uint8_t *line = c->pixels.data() + (size_t)row * kSide * 4;
    for (int i = 0; i < count; i++) {
        float cover = spans[i].coverage / 255.0f, keep = 1.0f - cover;
        for (int x = spans[i].x; x < spans[i].x + spans[i].len && x < kSide; x++) {
            uint8_t *px = line + 4 * x;
            // With coverage 51, cover is 0.2: a white pixel under blue 128 becomes 255 * 0.8 + 128
            // * 0.2, stored as 229 once the fraction is dropped.
            px[0] = (uint8_t)(px[0] * keep + c->blue * cover);
            px[1] = (uint8_t)(px[1] * keep + c->green * cover);
            px[2] = (uint8_t)(px[2] * keep + c->red * cover);
            px[3] = (uint8_t)(255 * cover + px[3] * keep);
        }
    }
}

// FreeType coordinates are 26.6 fixed point, 64 units to a pixel: 0.75 becomes 48.
FT_Pos Fixed(float v) { return (FT_Pos)(v * 64); }

// One contour of a path of BzPoints: one cubic per segment. The outline
// points into pts and tags.
struct Contour {
    std::vector<FT_Vector> pts;
    std::vector<char> tags;
    short end = 0;
    FT_Outline outline;
};

// Reuses the vectors of c, so a second call overwrites the outline made by the first. The outline
// also points at c.end, so c must stay in place while the outline is in use.
void ToOutline(const BzPoint *p, int n, bool closed, Contour &c)
{
    std::vector<FT_Vector> &pts = c.pts;
    std::vector<char> &tags = c.tags;
    pts.clear();
    tags.clear();
    auto add = [&](float x, float y, char tag) {
        pts.push_back({Fixed(x), Fixed(kSide - y)});
        tags.push_back(tag);
    };
    for (int i = 0; i < n; i++) {
        add(p[i].x, p[i].y, FT_CURVE_TAG_ON);
        // A closed path wraps its last segment to point 0 without repeating that point: the oval's
        // 4 points give 12 outline points. An open path stops at its last point, so the curve's 2
        // give 4.
        if (i + 1 < n || closed) {
            const BzPoint &next = p[(i + 1) % n];
            add(p[i].outX, p[i].outY, FT_CURVE_TAG_CUBIC);
            add(next.inX, next.inY, FT_CURVE_TAG_CUBIC);
        }
    }
    // The pointers are taken after the last push_back, because a growing vector may move its
    // storage. A contour end is the index of its last point, 11 for the oval.
    c.end = (short)(pts.size() - 1);
    memset(&c.outline, 0, sizeof c.outline);
    c.outline.n_contours = 1;
    c.outline.n_points = (short)pts.size();
    c.outline.points = pts.data();
    c.outline.tags = tags.data();
    c.outline.contours = &c.end;
}

struct FreeType {
    FT_Library library = nullptr;
    FreeType() { FT_Init_FreeType(&library); }
    ~FreeType() { FT_Done_FreeType(library); }
};

void Render(FT_Library library, FT_Outline *outline, Canvas *canvas)
{
    FT_Raster_Params params;
    memset(&params, 0, sizeof params);
    params.source = outline;
    // DIRECT sends spans to gray_spans instead of filling a bitmap, and CLIP makes clip_box apply,
    // in whole pixels.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = BlendSpans;
    params.user = canvas;
    params.clip_box = {0, 0, kSide, kSide};
    FT_Outline_Render(library, outline, &params);
}

void BM_OvalsFreeType(benchmark::State &state)
{
    FreeType ft;
    Canvas canvas;
    BzPoint p[4];
    Contour contour;
    for (auto _ : state) {
        for (int i = 0; i < kOvals; i++) {
            float x, y;
            Place(i, &x, &y);
            Oval(x, y, p);
            ToOutline(p, 4, true, contour);
            // Same high byte as the 16-bit red in BM_OvalsRasteriser: for i = 1000, 97000 wraps to
            // 31464 there, and both come to 122.
            canvas.red = (uint8_t)(i * 97 >> 8);
            canvas.green = 0x40;
            canvas.blue = 0x80;
            Render(ft.library, &contour.outline, &canvas);
        }
    }
    state.SetItemsProcessed(state.iterations() * kOvals);
}
BENCHMARK(BM_OvalsFreeType)->Unit(benchmark::kMillisecond);

void BM_StrokesFreeType(benchmark::State &state)
{
    FreeType ft;
    Canvas canvas;
    FT_Stroker stroker;
    FT_Stroker_New(ft.library, &stroker);
    // The stroker takes a radius, so this is half the 1.5-pixel width.
    FT_Stroker_Set(stroker, Fixed(0.75f), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    BzPoint p[2];
    Contour contour;
    for (auto _ : state) {
        for (int i = 0; i < kStrokes; i++) {
            float x, y;
            Place(i, &x, &y);
            Curve(x, y, p);
            ToOutline(p, 2, false, contour);
            // The last argument marks the path as open, so it gets caps at its two ends. The call
            // rewinds the stroker itself, which lets one stroker serve all the curves.
            FT_Stroker_ParseOutline(stroker, &contour.outline, 1);
            FT_UInt nPoints = 0, nContours = 0;
            FT_Stroker_GetCounts(stroker, &nPoints, &nContours);
            FT_Outline stroked;
            if (FT_Outline_New(ft.library, nPoints, (FT_Int)nContours, &stroked) == 0) {
                // FT_Outline_New sets the counts to the allocated sizes, while FT_Stroker_Export
                // appends after the existing points; without this reset it would write past the
                // arrays.
                stroked.n_points = 0;
                stroked.n_contours = 0;
                FT_Stroker_Export(stroker, &stroked);
                canvas.blue = (uint8_t)(i * 31 >> 8);
                canvas.red = 0x20;
                canvas.green = 0x40;
                Render(ft.library, &stroked, &canvas);
                FT_Outline_Done(ft.library, &stroked);
            }
        }
    }
    FT_Stroker_Done(stroker);
    state.SetItemsProcessed(state.iterations() * kStrokes);
}
BENCHMARK(BM_StrokesFreeType)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
