// Clip paths, gradients and images of an SVG document. Clip changes come
// with nearly every item of a page and repeat a few clips, so both caches
// are found through hash tables: clips by their rectangle (to within
// 0.005, through the neighbouring cells of a 0.01 grid), rotation and
// list digest; gradients by their whole compared value. The tables are
// rebuilt empty with each document. Main thread only.
#include "TeloSVGDefs.h"

#include "Digests.h"
#include "Memory.h"
#include "PngCodec.h"
#include "TeloSVGDraw.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <unordered_map>

namespace {

const float kClipTolerance = 0.005f;
const float kClipCell = 100.0f; // cells of 0.01: a match lies in a neighbouring cell
const int32_t kBase64Line = 76;
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::unordered_multimap<uint64_t, int32_t> gClipIndex, gGradientIndex;

SVGDocument &Doc() { return *TeloSVGDocument(); }

uint64_t Mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t FloatBits(float f)
{
    if (f == 0)
        return 0; // -0 and 0 compare equal
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

int64_t Cell(float v) { return (int64_t)floorf(v * kClipCell); }

uint64_t ClipKey(int64_t top, int64_t left, const SVGClipRecord &c)
{
    uint64_t h = Mix((uint64_t)top, (uint64_t)left);
    h = Mix(h, FloatBits(c.angle));
    h = Mix(h, FloatBits(c.centreH));
    h = Mix(h, FloatBits(c.centreV));
    return Mix(h, c.hash);
}

bool SameClip(const SVGClipRecord &a, const SVGClipRecord &b)
{
    return fabsf(a.top - b.top) < kClipTolerance && fabsf(a.left - b.left) < kClipTolerance &&
           fabsf(a.bottom - b.bottom) < kClipTolerance && fabsf(a.right - b.right) < kClipTolerance &&
           a.angle == b.angle && a.centreH == b.centreH && a.centreV == b.centreV && a.hash == b.hash;
}

// The first cached clip equal to c, or -1.
int32_t FindClip(const SVGClipRecord &c)
{
    const SVGClipRecord *cache = (const SVGClipRecord *)SVGHGetPtr(&Doc().clips);
    int32_t found = -1;
    int64_t top = Cell(c.top), left = Cell(c.left);
    for (int64_t dt = -1; dt <= 1; dt++)
        for (int64_t dl = -1; dl <= 1; dl++) {
            auto range = gClipIndex.equal_range(ClipKey(top + dt, left + dl, c));
            for (auto it = range.first; it != range.second; ++it)
                if ((found < 0 || it->second < found) && SameClip(cache[it->second], c))
                    found = it->second;
        }
    return found;
}

// Appends c to the cache; its index, or -1 when memory is short.
int32_t AddClip(const SVGClipRecord &c)
{
    SVGH &clips = Doc().clips;
    int32_t index = SVGHGetSize(&clips) / (int32_t)sizeof(SVGClipRecord);
    if (!SVGHPtrAndHand(&c, &clips, sizeof c))
        return -1;
    gClipIndex.emplace(ClipKey(Cell(c.top), Cell(c.left), c), index);
    return index;
}

void OpenClipGroup(int32_t index)
{
    TeloSVGWrite("<g style=\"clip-path: url(#c%s%ld);\">", Doc().idPrefix, (long)index);
    TeloSVGWriteRaw("\r\n");
    Doc().clipGroupOpen = 1;
}

// One rectangle (top, left, bottom, right) of a clip path.
void DefineClipRect(const float *r, const SVGClipRecord &c)
{
    if (!(r[3] > r[1]) || !(r[2] > r[0]))
        return;
    if (c.angle != 0)
        TeloSVGAppendDef("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                         "transform=\"rotate(%.2f,%.3f,%.3f)\"/>",
                         r[1], r[0], r[3] - r[1], r[2] - r[0], -c.angle, c.centreH, c.centreV);
    else
        TeloSVGAppendDef("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>", r[1], r[0], r[3] - r[1],
                         r[2] - r[0]);
}

uint64_t GradientKey(const SVGGradientRecord &g)
{
    uint64_t h = Mix(g.direction ? 1 : 0, g.stopCount);
    for (int32_t i = 0; i < g.stopCount && i < 4; i++) {
        const FPictStop &s = g.stops[i];
        h = Mix(h, (uint64_t)(s.red >> 8) << 24 | (uint64_t)(s.green >> 8) << 16 | (uint64_t)(s.blue >> 8) << 8);
        h = Mix(h, (uint16_t)s.alpha);
    }
    return h;
}

bool SameGradient(const SVGGradientRecord &a, const SVGGradientRecord &b)
{
    if ((a.direction != 0) != (b.direction != 0) || a.stopCount != b.stopCount)
        return false;
    for (int32_t i = 0; i < a.stopCount && i < 4; i++) {
        const FPictStop &s = a.stops[i], &t = b.stops[i];
        if (s.red >> 8 != t.red >> 8 || s.green >> 8 != t.green >> 8 || s.blue >> 8 != t.blue >> 8 ||
            s.alpha != t.alpha)
            return false;
    }
    return true;
}

void DefineStop(const char *offset, const FPictStop &s)
{
    TeloSVGAppendDef("<stop offset=\"%s\" style=\"stop-color:rgb(%d,%d,%d);stop-opacity:%.3f\"/>", offset,
                     s.red >> 8, s.green >> 8, s.blue >> 8, s.alpha * 0.003921569);
}

// Base64 of the data in lines of 76 characters, each ending in CR LF; the
// padding follows the last line's characters.
void WriteBase64(const uint8_t *p, int32_t n)
{
    char line[kBase64Line + 8];
    int32_t used = 0;
    auto flush = [&]() {
        line[used++] = '\r';
        line[used++] = '\n';
        line[used] = 0;
        TeloSVGWriteRaw(line);
        used = 0;
    };
    int32_t i = 0;
    for (; i + 3 <= n; i += 3) {
        uint32_t v = (uint32_t)p[i] << 16 | (uint32_t)p[i + 1] << 8 | p[i + 2];
        for (int k = 3; k >= 0; k--)
            line[used++] = kBase64[(v >> (6 * k)) & 63];
        if (used == kBase64Line)
            flush();
    }
    if (i < n) {
        uint32_t v = (uint32_t)p[i] << 16 | (i + 1 < n ? (uint32_t)p[i + 1] << 8 : 0);
        line[used++] = kBase64[(v >> 18) & 63];
        line[used++] = kBase64[(v >> 12) & 63];
        line[used++] = i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        line[used++] = '=';
    }
    flush();
}

} // namespace

extern "C" {

void TeloSVGClipCacheReset(void)
{
    gClipIndex.clear();
    gGradientIndex.clear();
}

Boolean TeloSVGClipToRects(void *, Handle rects, const FRect *rotation, const Region *rgn, float angle)
{
    if (!rects || !*rects)
        return true;
    int32_t n = (int32_t)(GetTailleHandle(rects) / (Size)sizeof(FRect));
    if (n < 1)
        return true;
    const FRect *list = (const FRect *)*rects;
    SVGClipRecord c;
    memset(&c, 0, sizeof c);
    // A list made from a region opens with its bounding box; the float
    // player's lists hold only the rectangles to clip to.
    int32_t first = rgn && n >= 2 ? 1 : 0;
    FRect box = list[0];
    if (!rgn)
        for (int32_t i = 1; i < n; i++) {
            box.left = fminf(box.left, list[i].left);
            box.top = fminf(box.top, list[i].top);
            box.right = fmaxf(box.right, list[i].right);
            box.bottom = fmaxf(box.bottom, list[i].bottom);
        }
    c.top = box.top, c.left = box.left, c.bottom = box.bottom, c.right = box.right;
    if (rotation && angle != 0) {
        c.angle = angle;
        c.centreH = (rotation->left + rotation->right) / 2;
        c.centreV = (rotation->top + rotation->bottom) / 2;
    }
    if (n >= 2) {
        uint32_t digest[4] = {0, 0, 0, 0};
        TeloMD5Compute(list, (uint32_t)n * (uint32_t)sizeof(FRect), digest, kTeloMD5Words);
        c.hash = digest[0];
    }
    int32_t index = FindClip(c);
    if (index < 0) {
        index = AddClip(c);
        if (index < 0)
            return true;
        TeloSVGAppendDef("<clipPath id=\"c%s%ld\">", Doc().idPrefix, (long)index);
        for (int32_t i = first; i < n; i++) {
            const FRect &f = ((const FRect *)*rects)[i];
            float r[4] = {f.top, f.left, f.bottom, f.right};
            DefineClipRect(r, c);
        }
        TeloSVGAppendDef("</clipPath>");
    }
    if (Doc().clipGroupOpen)
        TeloSVGWriteRaw("</g>\r\n");
    OpenClipGroup(index);
    return true;
}

void TeloSVGStartRotatedClip(const Rect *r, float centreH, float centreV, float angle)
{
    if (!r)
        return;
    SVGClipRecord c;
    memset(&c, 0, sizeof c);
    c.top = r->top, c.left = r->left, c.bottom = r->bottom, c.right = r->right;
    c.angle = angle;
    c.centreH = centreH;
    c.centreV = centreV;
    int32_t index = FindClip(c);
    if (index < 0) {
        index = AddClip(c);
        if (index < 0)
            return;
        TeloSVGAppendDef("<clipPath id=\"c%s%ld\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                         "transform=\"rotate(%.2f,%.3f,%.3f)\"/></clipPath>",
                         Doc().idPrefix, (long)index, c.left, c.top, c.right - c.left, c.bottom - c.top, -angle,
                         centreH, centreV);
    }
    OpenClipGroup(index);
}

void TeloSVGStopRotatedClip(void)
{
    TeloSVGWriteRaw("</g>\r\n");
    Doc().clipGroupOpen = 0;
}

void TeloSVGGradientId(int16_t verb, char *id)
{
    if (!id)
        return;
    id[0] = 0;
    if (verb != kSVGVerbPaintGradient && verb != kSVGVerbFrameGradient)
        return;
    SVGDocument &d = Doc();
    const SVGGradientRecord &g = d.gradient;
    const SVGGradientRecord *cache = (const SVGGradientRecord *)SVGHGetPtr(&d.gradients);
    uint64_t key = GradientKey(g);
    int32_t found = -1;
    auto range = gGradientIndex.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        if ((found < 0 || it->second < found) && SameGradient(cache[it->second], g))
            found = it->second;
    if (found < 0) {
        found = SVGHGetSize(&d.gradients) / (int32_t)sizeof(SVGGradientRecord);
        if (!SVGHPtrAndHand(&g, &d.gradients, sizeof g))
            return;
        gGradientIndex.emplace(key, found);
        snprintf(id, 32, "g%s%d", d.idPrefix, (int)found);
        if (g.direction)
            TeloSVGAppendDef("<linearGradient id=\"%s\" x1=\"0%%\" y1=\"0%%\" x2=\"100%%\" y2=\"0%%\">", id);
        else
            TeloSVGAppendDef("<linearGradient id=\"%s\" x1=\"0%%\" y1=\"0%%\" x2=\"0%%\" y2=\"100%%\">", id);
        DefineStop("0%", g.stops[0]);
        DefineStop("100%", g.stops[1]);
        TeloSVGAppendDef("</linearGradient>");
        return;
    }
    snprintf(id, 32, "g%s%d", d.idPrefix, (int)found);
}

void TeloSVGSetColorGradient(const SVGGradientRecord *g)
{
    if (g)
        Doc().gradient = *g;
}

int32_t TeloSVGSetGradientColors(const RGBColor *start, const RGBColor *end, uint8_t direction, float startOpacity,
                                 float endOpacity)
{
    SVGGradientRecord &g = Doc().gradient;
    memset(&g, 0, sizeof g);
    g.direction = direction;
    g.stopCount = 2;
    if (start)
        g.stops[0] = {start->red, start->green, start->blue, (int16_t)startOpacity};
    if (end)
        g.stops[1] = {end->red, end->green, end->blue, (int16_t)endOpacity};
    return 0;
}

void TeloSVGDrawImage(const char *type, const Rect *, const float *r, Handle data)
{
    if (!type || !r)
        return;
    TeloSVGWrite("<image x='%.3f' y='%.3f' width='%.3f' height='%.3f' opacity='%.3f' "
                 "xlink:href='data:image/%s;base64,",
                 r[1], r[0], r[3] - r[1], r[2] - r[0], Doc().opacity, type);
    TeloSVGWriteRaw("\r\n");
    Size n = data ? GetTailleHandle(data) : 0;
    if (n > 0 && n <= INT32_MAX)
        WriteBase64((const uint8_t *)*data, (int32_t)n);
    TeloSVGWriteRaw("'/>\r\n");
}

void TeloSVGPictureImage(void *, GrafPort *image, const FRect *, const FRect *dst, float, float)
{
    if (!image || !dst)
        return;
    Handle png = CvtOffscreenToPngHandle(image, true, true, "", "", "", "");
    if (!png)
        return;
    float r[4] = {dst->top, dst->left, dst->bottom, dst->right};
    TeloSVGDrawImage("png", nullptr, r, png);
    DisposeHandleMem(png);
}

} // extern "C"
