// Box blurs and shadows. A pass keeps running sums along each line, so its
// cost per pixel does not grow with the radius; every output reads only
// pixels from before the pass (a copy of the row or of the image, or a ring
// of the rows the vertical window still needs). Colour passes walk down the
// columns in strips that stay in the cache, with 16-bit sums and exact
// multiply-shift means; other passes divide through OffscreenDivider.
#include "OffscreenBlur.h"

#include "Compositing.h"
#include "Memory.h"
#include "OffscreenFill.h"
#include "OffscreenOpacity.h"
#include "OffscreenPrivate.h"

#include <string.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

const OSType kTagBlurCopy = TELO_FOURCC('o', 'f', 'b', 'l');

// The window of a pass: r positions either side, the edge opacity, and the
// two divisors.
struct Window {
    int32_t r;
    uint32_t edge;
    bool multiply;
    OffscreenDivider mean;     // by 2r
    OffscreenDivider weighted; // by 510r: own opacity x mean coverage
    Window(int32_t radius, uint8_t e, bool mul)
        : r(radius), edge(e), multiply(mul), mean((uint32_t)(2 * radius)), weighted((uint32_t)(510 * radius))
    {
    }
    uint8_t Opacity(uint32_t sum, uint32_t own) const { return (uint8_t)(multiply ? weighted(own * sum) : mean(sum)); }
};

// One line of n pixels, `step` bytes apart: `in` holds the values before
// the pass, `out` receives the results.
void BlurLine(const Window &w, const uint8_t *in, uint8_t *out, int32_t n, size_t step, int what)
{
    const int32_t r = w.r;
    const int32_t inside = r < n ? r : n;
    const uint8_t *first = in, *last = in + (size_t)(n - 1) * step;
    uint32_t sum[4] = {0, 0, 0, 0};
    const bool colour = what & kOffscreenBlurColour, opacity = what & kOffscreenBlurOpacity;
    for (int c = 0; c < 4; c++) {
        if (c < 3 ? !colour : !opacity)
            continue;
        uint32_t before = c < 3 ? first[c] : w.edge, after = c < 3 ? last[c] : w.edge;
        sum[c] = before * (uint32_t)r + after * (uint32_t)(r - inside);
        for (int32_t p = 0; p < inside; p++)
            sum[c] += in[(size_t)p * step + c];
    }
    for (int32_t x = 0; x < n; x++) {
        const uint8_t *own = in + (size_t)x * step;
        uint8_t *o = out + (size_t)x * step;
        int32_t left = x - r, right = x + r;
        const uint8_t *gone = left < 0 ? first : in + (size_t)left * step;
        const uint8_t *come = right >= n ? last : in + (size_t)right * step;
        if (colour)
            for (int c = 0; c < 3; c++) {
                o[c] = (uint8_t)w.mean(sum[c]);
                sum[c] += come[c] - gone[c];
            }
        if (opacity) {
            o[kOffOpacity] = w.Opacity(sum[kOffOpacity], own[kOffOpacity]);
            sum[kOffOpacity] += (right >= n ? w.edge : come[kOffOpacity]) - (left < 0 ? w.edge : gone[kOffOpacity]);
        }
    }
}

// The vertical pass row by row: one running sum per column and channel.
void BlurColumns(const Window &w, const OffscreenView &v, const uint8_t *copy, int what)
{
    const int32_t n = v.height, r = w.r, width = v.width;
    const size_t row = (size_t)width * 4;
    const int32_t inside = r < n ? r : n;
    const bool colour = what & kOffscreenBlurColour, opacity = what & kOffscreenBlurOpacity;
    uint32_t *sum = (uint32_t *)NewPtrMemClear((Size)(row * sizeof(uint32_t)), kTagBlurCopy);
    if (!sum)
        return;
    const uint8_t *first = copy, *last = copy + (size_t)(n - 1) * row;
    for (int32_t i = 0; i < width * 4; i++) {
        int c = i & 3;
        if (c < 3 ? !colour : !opacity)
            continue;
        uint32_t before = c < 3 ? first[i] : w.edge, after = c < 3 ? last[i] : w.edge;
        sum[i] = before * (uint32_t)r + after * (uint32_t)(r - inside);
    }
    for (int32_t p = 0; p < inside; p++)
        for (int32_t i = 0; i < width * 4; i++)
            sum[i] += copy[(size_t)p * row + i];
    for (int32_t y = 0; y < n; y++) {
        const uint8_t *own = copy + (size_t)y * row;
        uint8_t *o = OffscreenPixel(v, 0, y);
        int32_t top = y - r, bottom = y + r;
        const uint8_t *gone = top < 0 ? first : copy + (size_t)top * row;
        const uint8_t *come = bottom >= n ? last : copy + (size_t)bottom * row;
        for (int32_t x = 0; x < width; x++) {
            uint32_t *s = sum + 4 * x;
            size_t i = (size_t)x * 4;
            if (colour)
                for (int c = 0; c < 3; c++) {
                    o[i + c] = (uint8_t)w.mean(s[c]);
                    s[c] += come[i + c] - gone[i + c];
                }
            if (opacity) {
                o[i + kOffOpacity] = w.Opacity(s[kOffOpacity], own[i + kOffOpacity]);
                s[kOffOpacity] += (bottom >= n ? w.edge : come[i + kOffOpacity]) -
                                  (top < 0 ? w.edge : gone[i + kOffOpacity]);
            }
        }
    }
    DisposePtrMem((Ptr)sum);
}

// The colour passes of windows that OffscreenWindowDivider takes keep their
// sums in 16 bits: a window sum is at most 255 x 2r, below 2^16, and sums
// that wrap while they run still give exact differences. Each kernel comes
// as a plain loop and, where the processor has them, as AVX2 loops over 32
// bytes (8 pixels) at a time that give the same bytes.

// 0xFF for the colour bytes of a row, 0 for the opacity bytes.
inline uint8_t ColourMask(int32_t i) { return (uint8_t)-(int32_t)((i & 3) != kOffOpacity); }

// Running sums of a padded row, four lanes: P[4 (k + 1) + c] is the sum
// (mod 2^16) of lane c over pixels 0 .. k.
void RowPrefix(const uint8_t *__restrict pad, uint16_t *__restrict P, int32_t pixels)
{
#if defined(__SSE2__)
    // Eight pixels a step, two to a register: the sums within the step
    // first, so that only the last addition waits for the step before.
    const __m128i zero = _mm_setzero_si128();
    __m128i s = zero;
    _mm_storel_epi64((__m128i *)P, s);
    int32_t k = 0;
    auto pair = [&](int32_t at) {
        const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i *)(pad + 4 * at)), zero);
        return _mm_add_epi16(v, _mm_slli_si128(v, 8)); // [p0, p0 + p1]
    };
    auto top = [](__m128i v) { return _mm_shuffle_epi32(v, 0xEE); }; // the pair's total, twice
    for (; k + 8 <= pixels; k += 8) {
        __m128i a = pair(k), b = pair(k + 2), c = pair(k + 4), d = pair(k + 6);
        b = _mm_add_epi16(b, top(a));
        d = _mm_add_epi16(d, top(c));
        c = _mm_add_epi16(c, top(b));
        d = _mm_add_epi16(d, top(b));
        _mm_storeu_si128((__m128i *)(P + 4 * k + 4), _mm_add_epi16(a, s));
        _mm_storeu_si128((__m128i *)(P + 4 * k + 12), _mm_add_epi16(b, s));
        _mm_storeu_si128((__m128i *)(P + 4 * k + 20), _mm_add_epi16(c, s));
        d = _mm_add_epi16(d, s);
        _mm_storeu_si128((__m128i *)(P + 4 * k + 28), d);
        s = top(d);
    }
    for (; k < pixels; k++) {
        int32_t px;
        memcpy(&px, pad + 4 * k, 4);
        s = _mm_add_epi16(s, _mm_unpacklo_epi8(_mm_cvtsi32_si128(px), zero));
        _mm_storel_epi64((__m128i *)(P + 4 * k + 4), s);
    }
#else
    uint16_t s[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; c++)
        P[c] = 0;
    for (int32_t k = 0; k < pixels; k++)
        for (int c = 0; c < 4; c++) {
            s[c] = (uint16_t)(s[c] + pad[4 * k + c]);
            P[4 * k + 4 + c] = s[c];
        }
#endif
}

// The means of bytes i from..bytes-1 of a row from its running sums
// (window i .. i + span of the padded row); the opacity bytes stay those of
// own.
void RowMeansPlain(const uint16_t *P, const uint8_t *own, uint8_t *out, int32_t from, int32_t bytes, int32_t span,
                   OffscreenWindowDivider mean)
{
    for (int32_t i = from; i < bytes; i++) {
        const uint8_t keep = ColourMask(i);
        out[i] = (uint8_t)((mean((uint16_t)(P[i + span] - P[i])) & keep) | (own[i] & ~keep));
    }
}

// One output row of the vertical pass: the means of the column sums, which
// then move on by a row (come in, gone out); the opacity bytes of out stay.
void ColumnStepPlain(uint8_t *out, const uint8_t *gone, const uint8_t *come, uint16_t *sum, int32_t from,
                     int32_t bytes, OffscreenWindowDivider mean)
{
    for (int32_t i = from; i < bytes; i++) {
        const uint8_t keep = ColourMask(i);
        out[i] = (uint8_t)((mean(sum[i]) & keep) | (out[i] & ~keep));
        sum[i] = (uint16_t)(sum[i] + come[i] - gone[i]);
    }
}

#if defined(__x86_64__)
struct VectorDivider {
    __m256i m;
    __m128i shift;
};

__attribute__((target("avx2"))) inline __m256i Divide16(__m256i s, const VectorDivider &d)
{
    return _mm256_srl_epi16(_mm256_mulhi_epu16(s, d.m), d.shift);
}

// Two vectors of 16 quotients as 32 bytes in order (the packs work per
// 128-bit half).
__attribute__((target("avx2"))) inline __m256i PackMeans(__m256i lo, __m256i hi, const VectorDivider &d)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(Divide16(lo, d), Divide16(hi, d)), 0xD8);
}

__attribute__((target("avx2"))) void RowMeansAvx2(const uint16_t *P, const uint8_t *own, uint8_t *out,
                                                  int32_t bytes, int32_t span, OffscreenWindowDivider mean)
{
    const VectorDivider d = {_mm256_set1_epi16((short)mean.m), _mm_cvtsi32_si128(mean.shift)};
    const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
    static_assert(kOffOpacity == 3, "the opacity is each pixel's last byte");
    int32_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i lo = _mm256_sub_epi16(_mm256_loadu_si256((const __m256i *)(P + i + span)),
                                            _mm256_loadu_si256((const __m256i *)(P + i)));
        const __m256i hi = _mm256_sub_epi16(_mm256_loadu_si256((const __m256i *)(P + i + span + 16)),
                                            _mm256_loadu_si256((const __m256i *)(P + i + 16)));
        const __m256i kept = _mm256_loadu_si256((const __m256i *)(own + i));
        _mm256_storeu_si256((__m256i *)(out + i), _mm256_blendv_epi8(kept, PackMeans(lo, hi, d), colours));
    }
    RowMeansPlain(P, own, out, i, bytes, span, mean);
}

__attribute__((target("avx2"))) void ColumnStepAvx2(uint8_t *out, const uint8_t *gone, const uint8_t *come,
                                                    uint16_t *sum, int32_t bytes, OffscreenWindowDivider mean)
{
    const VectorDivider d = {_mm256_set1_epi16((short)mean.m), _mm_cvtsi32_si128(mean.shift)};
    const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
    int32_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        __m256i *s = (__m256i *)(sum + i);
        const __m256i lo = _mm256_loadu_si256(s), hi = _mm256_loadu_si256(s + 1);
        const __m256i kept = _mm256_loadu_si256((const __m256i *)(out + i));
        _mm256_storeu_si256((__m256i *)(out + i), _mm256_blendv_epi8(kept, PackMeans(lo, hi, d), colours));
        const __m256i inLo = _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i *)(come + i)));
        const __m256i inHi = _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i *)(come + i + 16)));
        const __m256i outLo = _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i *)(gone + i)));
        const __m256i outHi = _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i *)(gone + i + 16)));
        _mm256_storeu_si256(s, _mm256_add_epi16(lo, _mm256_sub_epi16(inLo, outLo)));
        _mm256_storeu_si256(s + 1, _mm256_add_epi16(hi, _mm256_sub_epi16(inHi, outHi)));
    }
    ColumnStepPlain(out, gone, come, sum, i, bytes, mean);
}
#endif

void RowMeans(const uint16_t *P, const uint8_t *own, uint8_t *out, int32_t bytes, int32_t span,
              OffscreenWindowDivider mean)
{
#if defined(__x86_64__)
    if (OffscreenVectorKernels()) {
        RowMeansAvx2(P, own, out, bytes, span, mean);
        return;
    }
#endif
    RowMeansPlain(P, own, out, 0, bytes, span, mean);
}

void ColumnStep(uint8_t *out, const uint8_t *gone, const uint8_t *come, uint16_t *sum, int32_t bytes,
                OffscreenWindowDivider mean)
{
#if defined(__x86_64__)
    if (OffscreenVectorKernels()) {
        ColumnStepAvx2(out, gone, come, sum, bytes, mean);
        return;
    }
#endif
    ColumnStepPlain(out, gone, come, sum, 0, bytes, mean);
}

// The colour-only pass along rows, one row at a time through a padded copy
// (r copies of each end pixel either side) and its running sums.
struct RowBlur {
    int32_t n, r;
    OffscreenWindowDivider mean;
    uint8_t *work;
    uint16_t *P;
    uint8_t *pad;

    RowBlur(int32_t width, int32_t radius, const OffscreenWindowDivider &m)
        : n(width), r(radius), mean(m), work(nullptr)
    {
        const int32_t padded = n + 2 * r;
        const size_t need = ((size_t)padded + 1) * 4 * sizeof(uint16_t) + (size_t)padded * 4;
        if (need <= INT32_MAX)
            work = (uint8_t *)NewPtrMem((Size)need, kTagBlurCopy);
        P = (uint16_t *)work;
        pad = work + ((size_t)padded + 1) * 4 * sizeof(uint16_t);
    }
    ~RowBlur() { DisposePtrMem((Ptr)work); }

    // dst may be src.
    void Blur(const uint8_t *src, uint8_t *dst)
    {
        for (int32_t k = 0; k < r; k++) {
            memcpy(pad + 4 * k, src, 4);
            memcpy(pad + 4 * (r + n + k), src + 4 * (n - 1), 4);
        }
        memcpy(pad + 4 * r, src, (size_t)n * 4);
        RowPrefix(pad, P, n + 2 * r);
        RowMeans(P, pad + 4 * r, dst, n * 4, 8 * r, mean);
    }
};

void MeanRows(const OffscreenView &v, int32_t r, const OffscreenWindowDivider &mean)
{
    RowBlur rows(v.width, r, mean);
    for (int32_t y = 0; rows.work && y < v.height; y++)
        rows.Blur(OffscreenPixel(v, 0, y), OffscreenPixel(v, 0, y));
}

// The colour pass down the columns, in strips of kStrip pixels so that the
// rows a window spans stay in the cache, one row at a time: every byte of a
// strip's row is one running sum. Row y is written once its sums are read;
// its old bytes wait in a ring of r + 1 rows until the window leaves them,
// so that every output reads rows as they were before the pass.
const int32_t kStrip = 256;

void MeanColumns(const OffscreenView &v, int32_t r, const OffscreenWindowDivider &mean)
{
    const int32_t n = v.height, inside = r < n ? r : n, slots = r + 1;
    const size_t row = (size_t)(v.width < kStrip ? v.width : kStrip) * 4;
    const size_t need = row * sizeof(uint16_t) + row * (2 + (size_t)slots);
    if (need > INT32_MAX)
        return;
    uint8_t *work = (uint8_t *)NewPtrMem((Size)need, kTagBlurCopy);
    if (!work)
        return;
    uint16_t *sum = (uint16_t *)work;
    uint8_t *first = work + row * sizeof(uint16_t), *last = first + row, *ring = last + row;
    for (int32_t x0 = 0; x0 < v.width; x0 += kStrip) {
        const int32_t bytes = (v.width - x0 < kStrip ? v.width - x0 : kStrip) * 4;
        auto at = [&](int32_t y) { return OffscreenPixel(v, x0, y); };
        auto slot = [&](int32_t y) { return ring + (size_t)(y % slots) * row; };
        memcpy(first, at(0), (size_t)bytes);
        memcpy(last, at(n - 1), (size_t)bytes);
        for (int32_t i = 0; i < bytes; i++)
            sum[i] = (uint16_t)(first[i] * r + last[i] * (r - inside));
        for (int32_t p = 0; p < inside; p++) {
            const uint8_t *h = at(p);
            for (int32_t i = 0; i < bytes; i++)
                sum[i] = (uint16_t)(sum[i] + h[i]);
        }
        for (int32_t y = 0; y < n; y++) {
            const uint8_t *gone = y - r < 0 ? first : slot(y - r); // never the slot of y: r + 1 slots
            const uint8_t *come = y + r < n ? at(y + r) : last;
            if (y + r < n)
                memcpy(slot(y), at(y), (size_t)bytes);
            ColumnStep(at(y), gone, come, sum, bytes, mean);
        }
    }
    DisposePtrMem((Ptr)work);
}

} // namespace

void OffscreenBoxPass(Offscreen *off, int16_t radius, bool vertical, int what, uint8_t edge, bool multiply)
{
    OffscreenView v;
    if (radius < 1 || !OffscreenLook(off, &v))
        return;
    int32_t r = (int16_t)(radius * v.scale);
    if (!v.plane)
        what &= ~kOffscreenBlurOpacity; // nothing to blur, nowhere to store it
    if (r < 1 || !what || v.width < 1 || v.height < 1)
        return;
    const size_t row = (size_t)v.width * 4;
    Window w(r, edge, multiply);
    const OffscreenWindowDivider mean((uint32_t)(2 * r));
    const bool fast = what == kOffscreenBlurColour && mean.ok;
    if (!vertical) {
        uint8_t *line = (uint8_t *)NewPtrMem((Size)row, kTagBlurCopy);
        if (!line)
            return;
        for (int32_t y = 0; y < v.height && !fast; y++) {
            uint8_t *p = OffscreenPixel(v, 0, y);
            memcpy(line, p, row);
            BlurLine(w, line, p, v.width, 4, what);
        }
        if (fast)
            MeanRows(v, r, mean);
        DisposePtrMem((Ptr)line);
        return;
    }
    if (fast) {
        MeanColumns(v, r, mean);
        return;
    }
    if ((uint64_t)row * v.height > INT32_MAX)
        return;
    uint8_t *copy = (uint8_t *)NewPtrMem((Size)(row * v.height), kTagBlurCopy);
    if (!copy)
        return;
    for (int32_t y = 0; y < v.height; y++)
        memcpy(copy + (size_t)y * row, OffscreenPixel(v, 0, y), row);
    BlurColumns(w, v, copy, what);
    DisposePtrMem((Ptr)copy);
}

extern "C" {

void OffscreenBlurH(Offscreen *off, int16_t radius, uint8_t doOpacity, uint8_t doColour, uint8_t edgeOpaque,
                    uint8_t multiply)
{
    int what = (doColour ? kOffscreenBlurColour : 0) | (doOpacity ? kOffscreenBlurOpacity : 0);
    OffscreenBoxPass(off, radius, false, what, edgeOpaque ? 255 : 0, multiply != 0);
}

void OffscreenBlurV(Offscreen *off, int16_t radius, uint8_t doOpacity, uint8_t doColour, uint16_t edgeOpaque,
                    uint8_t multiply)
{
    int what = (doColour ? kOffscreenBlurColour : 0) | (doOpacity ? kOffscreenBlurOpacity : 0);
    OffscreenBoxPass(off, radius, true, what, edgeOpaque ? 255 : 0, multiply != 0);
}

void OffscreenBlur(Offscreen *off, int16_t radius)
{
    OffscreenView v;
    if (radius < 1 || !OffscreenLook(off, &v))
        return;
    int32_t r = (int16_t)(radius * v.scale);
    const OffscreenWindowDivider mean((uint32_t)(2 * r));
    if (r >= 1 && mean.ok) {
        if (v.width >= 1 && v.height >= 1) {
            MeanRows(v, r, mean);
            MeanColumns(v, r, mean);
        }
        return;
    }
    OffscreenBoxPass(off, radius, false, kOffscreenBlurColour, 0, false);
    OffscreenBoxPass(off, radius, true, kOffscreenBlurColour, 0, false);
}

Offscreen *OffscreenDropShadow(Offscreen *src, int16_t dx, int16_t dy, uint8_t red, uint8_t green, uint8_t blue,
                               int16_t radius, uint16_t percent, uint16_t *outX, uint16_t *outY)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    const Rect &b = s.bounds;
    int32_t shadowLeft = b.left + dx - radius, shadowTop = b.top + dy - radius;
    int32_t shadowRight = b.right + dx + radius, shadowBottom = b.bottom + dy + radius;
    int32_t offX = shadowLeft < 0 ? -shadowLeft : 0, offY = shadowTop < 0 ? -shadowTop : 0;
    int32_t left = b.left < shadowLeft ? b.left : shadowLeft, top = b.top < shadowTop ? b.top : shadowTop;
    int32_t right = b.right > shadowRight ? b.right : shadowRight;
    int32_t bottom = b.bottom > shadowBottom ? b.bottom : shadowBottom;
    Offscreen *out = OffscreenNew(right - left, bottom - top, s.scale, true);
    OffscreenView o;
    if (!OffscreenLook(out, &o)) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    Rect all = {0, 0, (int16_t)(bottom - top), (int16_t)(right - left)};
    OffscreenFillRect(out, &all, red, green, blue, 0);
    int32_t moveX = (dx + offX) * s.scale, moveY = (dy + offY) * s.scale;
    for (int32_t y = 0; y < s.height; y++) {
        int32_t ty = y + moveY;
        if (ty < 0 || ty >= o.height)
            continue;
        const uint8_t *p = OffscreenPixel(s, 0, y);
        for (int32_t x = 0; x < s.width; x++, p += 4) {
            uint32_t a = s.plane ? p[kOffOpacity] : 255;
            int32_t tx = x + moveX;
            if (!a || tx < 0 || tx >= o.width)
                continue;
            // Strengths above 100 % saturate instead of wrapping.
            uint32_t shadow = a * percent / 100;
            OffscreenPixel(o, tx, ty)[kOffOpacity] = (uint8_t)(shadow > 255 ? 255 : shadow);
        }
    }
    if (radius > 0) {
        OffscreenBlurOpacityH(out, radius, 0, 0);
        OffscreenBlurOpacityV(out, radius, 0, 0);
    }
    OffscreenEmbed(src, out, (int16_t)offX, (int16_t)offY, kOffscreenEmbedOver);
    if (outX)
        *outX = (uint16_t)offX;
    if (outY)
        *outY = (uint16_t)offY;
    return out;
}

void OffscreenDropInnerShadow(Offscreen *off, int16_t dx, int16_t dy, uint8_t red, uint8_t green, uint8_t blue,
                              int16_t radius, int16_t percent)
{
    OffscreenView v, t;
    if (!OffscreenLook(off, &v))
        return;
    Offscreen *tmp = OffscreenNew(v.bounds.right - v.bounds.left, v.bounds.bottom - v.bounds.top, v.scale, true);
    if (!OffscreenLook(tmp, &t)) {
        TeloClosePortOffscreen(tmp);
        return;
    }
    OffscreenSetOpacity(tmp, 0);
    int32_t moveX = dx * v.scale, moveY = dy * v.scale;
    for (int32_t y = 0; y < v.height; y++) {
        int32_t ty = y + moveY;
        if (ty < 0 || ty >= t.height)
            continue;
        for (int32_t x = 0; x < v.width; x++) {
            int32_t tx = x + moveX;
            if (tx >= 0 && tx < t.width)
                OffscreenPixel(t, tx, ty)[kOffOpacity] = v.plane ? OffscreenPixel(v, x, y)[kOffOpacity] : 255;
        }
    }
    if (radius > 0) {
        OffscreenBlurOpacityH(tmp, radius, 0, 0);
        OffscreenBlurOpacityV(tmp, radius, 0, 0);
    }
    const uint8_t shade[3] = {blue, green, red};
    int32_t w = v.width < t.width ? v.width : t.width, h = v.height < t.height ? v.height : t.height;
    for (int32_t y = 0; y < h; y++) {
        uint8_t *p = OffscreenPixel(v, 0, y);
        const uint8_t *q = OffscreenPixel(t, 0, y);
        for (int32_t x = 0; x < w; x++, p += 4, q += 4) {
            int32_t o = v.plane ? p[kOffOpacity] : 255;
            // A strength outside 0..100 % is held to a weight a byte can carry.
            int32_t m = OffscreenClamp((255 - q[kOffOpacity]) * o * percent / 25500, 0, 255);
            for (int c = 0; c < 3; c++)
                p[c] = OffscreenBlend(p[c], shade[c], (uint32_t)m);
        }
    }
    TeloClosePortOffscreen(tmp);
}

} // extern "C"
