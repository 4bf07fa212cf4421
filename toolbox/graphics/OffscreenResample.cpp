// Resampling. The box stage averages whole blocks of physical pixels in one
// pass over the source, row by row, with one accumulator per block column;
// the bilinear stage samples in 16.16 fixed point with 8-bit weights that
// sum to 255. All pixel arithmetic is integer.
#include "OffscreenResample.h"

#include "Memory.h"
#include "OffscreenPrivate.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

const OSType kTagResample = TELO_FOURCC('o', 'f', 'r', 's');

// A float size as a whole number of pixels, or -1 when it does not fit.
int32_t Whole(float v)
{
    if (!(v > -1.0f))
        return 0;
    if (v >= 32768.0f)
        return -1;
    return (int32_t)v;
}

int32_t LogicalWidth(const OffscreenView &v) { return v.bounds.right - v.bounds.left; }
int32_t LogicalHeight(const OffscreenView &v) { return v.bounds.bottom - v.bounds.top; }

// Pixels of the intermediate past the last whole block repeat the block
// next to them: left as created they would be opaque white and bleed into
// the bilinear stage's last row and column.
void RepeatEdges(const OffscreenView &d, int32_t filledW, int32_t filledH)
{
    if (filledW < 1 || filledH < 1)
        return;
    for (int32_t y = 0; y < filledH; y++)
        for (int32_t x = filledW; x < d.width; x++)
            memcpy(OffscreenPixel(d, x, y), OffscreenPixel(d, filledW - 1, y), 4);
    for (int32_t y = filledH; y < d.height; y++)
        memcpy(OffscreenPixel(d, 0, y), OffscreenPixel(d, 0, filledH - 1), (size_t)d.width * 4);
}

// A result pixel; without a plane its fourth byte stays as it was.
inline void PutPixel(uint8_t *q, const uint8_t px[4], bool plane)
{
    q[0] = px[0];
    q[1] = px[1];
    q[2] = px[2];
    if (plane)
        q[3] = px[3];
}

// The colour bytes of a packed pixel, the fourth byte of q left as it is.
inline void StoreColour(uint8_t *q, uint32_t px) { memcpy(q, &px, 3); }

// num / den truncated, from a reciprocal computed once for several
// numerators; the estimate is off by at most one and is corrected.
inline uint64_t Quotient(uint64_t num, uint64_t den, double inv)
{
    uint64_t q = (uint64_t)((double)num * inv);
    if (q * den > num)
        q--;
    else if ((q + 1) * den <= num)
        q++;
    return q;
}

// Exact division by every divisor up to a bound, for numerators below
// 2^bits: floor(n * m / 2^k) with m = ceil(2^k / d) and k = bits +
// ceil(log2 d), all in 64 bits while bits stays below 32 - 8.
struct DividerTable {
    uint64_t *magic; // per divisor: m in the high bits, k in the low 8
    uint32_t most;
    int bits;
    DividerTable(uint32_t largest, uint64_t numerators) : magic(nullptr), most(largest), bits(0)
    {
        while (bits < 40 && ((uint64_t)1 << bits) <= numerators)
            bits++;
        if (bits > 24 || largest > 65536)
            return;
        magic = (uint64_t *)NewPtrMem((Size)((largest + 1) * sizeof(uint64_t)), kTagResample);
        if (magic)
            magic[0] = 0; // n / 0 as 0
        for (uint32_t d = 1; magic && d <= largest; d++) {
            int l = 0;
            while (((uint64_t)1 << l) < d)
                l++;
            int k = bits + l;
            magic[d] = ((((uint64_t)1 << k) + d - 1) / d) << 8 | (uint64_t)k;
        }
    }
    ~DividerTable() { DisposePtrMem((Ptr)magic); }
    uint64_t Divide(uint64_t n, uint32_t d) const
    {
        uint64_t e = magic[d];
        return (n * (e >> 8)) >> (e & 255);
    }
};

// Adds one source row into per-column sums: for each pixel its colour
// bytes times its opacity and the opacity itself, in the pixel's byte order
// (without a plane the plain bytes, weight 1). The first row of a block row
// stores its terms instead, so the sums need no clearing.
void AccumulateRowPlain(const uint8_t *__restrict p, uint32_t *__restrict col, int32_t from, int32_t width,
                        bool plane, bool first)
{
    p += 4 * from;
    col += 4 * from;
    for (int32_t x = from; x < width; x++, p += 4, col += 4) {
        const uint32_t a = plane ? p[kOffOpacity] : 1;
        for (int c = 0; c < 4; c++) {
            const uint32_t term = c == kOffOpacity && plane ? a : p[c] * a;
            col[c] = first ? term : col[c] + term;
        }
    }
}

#if defined(__x86_64__)
// Four pixels at a time in 16-bit lanes: a colour byte times an opacity
// fits 16 bits; the terms widen to 32 bits for the sums.
__attribute__((target("avx2"))) void AccumulateRowAvx2(const uint8_t *__restrict p, uint32_t *__restrict col,
                                                       int32_t width, bool plane, bool first)
{
    static_assert(kOffOpacity == 3, "the opacity is each pixel's last byte");
    const __m256i one = _mm256_set1_epi16(1);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        __m256i bytes = _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i *)(p + 4 * x)));
        if (plane) {
            __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(bytes, 0xFF), 0xFF);
            bytes = _mm256_mullo_epi16(bytes, _mm256_blend_epi16(a, one, 0x88));
        }
        __m256i lo = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(bytes));
        __m256i hi = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(bytes, 1));
        __m256i *out = (__m256i *)(col + 4 * x);
        if (!first) {
            lo = _mm256_add_epi32(lo, _mm256_loadu_si256(out));
            hi = _mm256_add_epi32(hi, _mm256_loadu_si256(out + 1));
        }
        _mm256_storeu_si256(out, lo);
        _mm256_storeu_si256(out + 1, hi);
    }
    AccumulateRowPlain(p, col, x, width, plane, first);
}

#endif

void AccumulateRow(const uint8_t *p, uint32_t *col, int32_t width, bool plane, bool first)
{
#if defined(__x86_64__)
    if (OffscreenVectorKernels()) {
        AccumulateRowAvx2(p, col, width, plane, first);
        return;
    }
#endif
    AccumulateRowPlain(p, col, 0, width, plane, first);
}

#if defined(__x86_64__)
// What every block of a row shares. recip, when given, holds 1.0 / d for
// every divisor the blocks can have, computed as below (1.0 / 0 as
// 1.0 / 1), so that no block divides.
struct BlockConstants {
    __m128i keep;
    const double *recip;
    bool plane;
};

// The column sums of one block of count columns (FX when not 0).
template <int FX> __attribute__((target("avx2"))) inline __m128i BlockSum(const uint32_t *c, int32_t count)
{
    __m128i sum = _mm_loadu_si128((const __m128i *)c);
    for (int32_t x = 1; x < (FX ? FX : count); x++)
        sum = _mm_add_epi32(sum, _mm_loadu_si128((const __m128i *)(c + 4 * x)));
    return sum;
}

// The pixel of a block of n pixels, as four 32-bit lanes.
__attribute__((target("avx2"))) inline __m128i BlockMean(__m128i sum, uint32_t n, __m256d invN,
                                                         const BlockConstants &k)
{
    const uint32_t sumA = k.plane ? (uint32_t)_mm_extract_epi32(sum, 3) : 255 * n, den = k.plane ? sumA : n;
    sum = _mm_insert_epi32(sum, (int)sumA, 3);
    const __m256d inv =
        k.recip ? _mm256_broadcast_sd(k.recip + den) : _mm256_set1_pd(1.0 / (double)(den + (den == 0)));
    const __m256d quotient = _mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(sum), _mm256_blend_pd(inv, invN, 8)),
                                           _mm256_set1_pd(0x1p-32));
    return _mm_and_si128(_mm256_cvttpd_epi32(quotient), k.keep);
}

__attribute__((target("avx2"))) inline void StoreBlocks(uint8_t *q, __m128i px, int count, bool outPlane)
{
    if (outPlane && count == 2)
        _mm_storel_epi64((__m128i *)q, px);
    else if (outPlane)
        _mm_storeu_si32(q, px);
    else {
        StoreColour(q, (uint32_t)_mm_cvtsi128_si32(px));
        if (count == 2)
            StoreColour(q + 4, (uint32_t)_mm_extract_epi32(px, 1));
    }
}

// The whole blocks of a row, fx columns and n pixels each, two a step.
template <int FX>
__attribute__((target("avx2"))) void WholeBlocksAvx2(const uint32_t *col, uint8_t *q, int32_t blocks, int32_t fx,
                                                     uint32_t n, bool outPlane, const BlockConstants &k)
{
    const __m256d invN = _mm256_set1_pd(1.0 / (double)n);
    int32_t bx = 0;
    for (; bx + 2 <= blocks; bx += 2, q += 8) {
        const __m128i w0 = BlockMean(BlockSum<FX>(col + 4 * fx * bx, fx), n, invN, k);
        const __m128i w1 = BlockMean(BlockSum<FX>(col + 4 * fx * (bx + 1), fx), n, invN, k);
        StoreBlocks(q, _mm_packus_epi16(_mm_packus_epi32(w0, w1), w1), 2, outPlane);
    }
    if (bx < blocks) {
        const __m128i w = BlockMean(BlockSum<FX>(col + 4 * fx * bx, fx), n, invN, k);
        StoreBlocks(q, _mm_packus_epi16(_mm_packus_epi32(w, w), w), 1, outPlane);
    }
}

// The block means of one block row from its column sums, for sums below
// 2^24 (as the divider table needs): each quotient from a double
// reciprocal, exact as argued at BilinearRow since every mean is at most
// 255 and every divisor below 2^24.
__attribute__((target("avx2"))) void BlockRowAvx2(const uint32_t *col, uint8_t *q, int32_t blocksX, int32_t fx,
                                                  int32_t width, int32_t rows, bool plane, bool outPlane,
                                                  bool opacityOnly, const double *recip)
{
    const BlockConstants k = {opacityOnly ? _mm_setr_epi32(0, 0, 0, -1) : _mm_set1_epi32(-1), recip, plane};
    const int32_t whole = width / fx < blocksX ? width / fx : blocksX;
    const uint32_t n = (uint32_t)(fx * rows);
    switch (fx) {
    case 2:
        WholeBlocksAvx2<2>(col, q, whole, fx, n, outPlane, k);
        break;
    case 3:
        WholeBlocksAvx2<3>(col, q, whole, fx, n, outPlane, k);
        break;
    case 4:
        WholeBlocksAvx2<4>(col, q, whole, fx, n, outPlane, k);
        break;
    default:
        WholeBlocksAvx2<0>(col, q, whole, fx, n, outPlane, k);
        break;
    }
    // The last block, cut at the image's edge.
    if (whole < blocksX) {
        const int32_t x0 = whole * fx, count = width - x0;
        const uint32_t cut = (uint32_t)(count * rows);
        const __m128i w = BlockMean(BlockSum<0>(col + 4 * x0, count), cut, _mm256_set1_pd(1.0 / (double)cut), k);
        StoreBlocks(q + 4 * whole, _mm_packus_epi16(_mm_packus_epi32(w, w), w), 1, outPlane);
    }
}
#endif

// The box stage: blocks of fx x fy physical pixels, each one pixel of a new
// offscreen of logical size ceil(w / fx) x ceil(h / fy). Rows of a block
// row are summed per column first, then the columns of each block.
Offscreen *BoxReduce(const OffscreenView &s, int32_t fx, int32_t fy, bool opacityOnly)
{
    int32_t w = LogicalWidth(s), h = LogicalHeight(s);
    // Per-column sums of a block row must fit 32 bits: fy x 255 x 255.
    if ((uint64_t)fy * 65025 > UINT32_MAX)
        return nullptr;
    Offscreen *out = OffscreenNew((w + fx - 1) / fx, (h + fy - 1) / fy, s.scale, s.plane);
    OffscreenView d;
    if (!OffscreenLook(out, &d)) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    int32_t blocksX = (s.width + fx - 1) / fx, blocksY = (s.height + fy - 1) / fy;
    if (blocksX > d.width)
        blocksX = d.width;
    if (blocksY > d.height)
        blocksY = d.height;
    uint32_t *col = (uint32_t *)NewPtrMem((Size)((size_t)s.width * 4 * sizeof(uint32_t) + 4), kTagResample);
    if (!col) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    // Block sums stay below n x 65025; opacity sums (the colours' divisors)
    // at most 255 n.
    const uint64_t most = (uint64_t)fx * fy;
    // The vector kernel takes sums below 2^24, as the divider table does,
    // and needs no table.
    const bool vector = most * 65025 < ((uint64_t)1 << 24) && OffscreenVectorKernels();
    const DividerTable table((uint32_t)(vector ? 0 : most * 255 < UINT32_MAX ? most * 255 : UINT32_MAX),
                             vector ? 0 : most * 65025);
    // The reciprocals of every divisor, when there are fewer of them than
    // blocks: a look-up then costs less than a division per block.
    double *recip = nullptr;
    const uint64_t divisors = most * 255 + 1;
#if defined(__x86_64__)
    if (vector && divisors <= (uint64_t)blocksX * blocksY)
        recip = (double *)NewPtrMem((Size)(divisors * sizeof(double)), kTagResample);
    for (uint64_t den = 0; recip && den < divisors; den++)
        recip[den] = 1.0 / (double)(den + (den == 0));
#endif
    for (int32_t by = 0; by < blocksY; by++) {
        int32_t y0 = by * fy, y1 = y0 + fy < s.height ? y0 + fy : s.height;
        for (int32_t y = y0; y < y1; y++)
            AccumulateRow(OffscreenPixel(s, 0, y), col, blocksX * fx < s.width ? blocksX * fx : s.width, s.plane,
                          y == y0);
        uint8_t *q = OffscreenPixel(d, 0, by);
#if defined(__x86_64__)
        if (vector) {
            BlockRowAvx2(col, q, blocksX, fx, s.width, y1 - y0, s.plane, d.plane, opacityOnly, recip);
            continue;
        }
#endif
        if (table.magic) {
            // Sums stay below 2^24 here; a divisor of 0 (a transparent
            // block) has every colour sum 0 and the table gives 0.
            for (int32_t bx = 0; bx < blocksX; bx++, q += 4) {
                int32_t x0 = bx * fx, x1 = x0 + fx < s.width ? x0 + fx : s.width;
                const uint32_t *c = col + 4 * x0;
                uint32_t sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
                for (int32_t x = x0; x < x1; x++, c += 4) {
                    sum0 += c[0];
                    sum1 += c[1];
                    sum2 += c[2];
                    sum3 += c[3];
                }
                const uint32_t n = (uint32_t)((x1 - x0) * (y1 - y0));
                const uint32_t sumA = s.plane ? sum3 : 255 * n, den = s.plane ? sumA : n;
                uint8_t px[4] = {0, 0, 0, (uint8_t)table.Divide(sumA, n)};
                if (!opacityOnly) {
                    px[0] = (uint8_t)table.Divide(sum0, den);
                    px[1] = (uint8_t)table.Divide(sum1, den);
                    px[2] = (uint8_t)table.Divide(sum2, den);
                }
                PutPixel(q, px, d.plane);
            }
            continue;
        }
        uint64_t lastN = 0;
        double invN = 0;
        for (int32_t bx = 0; bx < blocksX; bx++, q += 4) {
            int32_t x0 = bx * fx, x1 = x0 + fx < s.width ? x0 + fx : s.width;
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int32_t x = x0; x < x1; x++)
                for (int c = 0; c < 4; c++)
                    sum[c] += col[4 * x + c];
            const uint64_t n = (uint64_t)(x1 - x0) * (y1 - y0);
            if (n != lastN) {
                lastN = n;
                invN = 1.0 / (double)n;
            }
            // Without a plane the fourth sums count nothing: every pixel weighs 255.
            const uint64_t sumA = s.plane ? sum[3] : 255 * n;
            uint8_t px[4] = {0, 0, 0, 0};
            px[kOffOpacity] = (uint8_t)Quotient(sumA, n, invN);
            if (!opacityOnly && !s.plane) {
                for (int c = 0; c < 3; c++)
                    px[c] = (uint8_t)Quotient(sum[c], n, invN);
            } else if (!opacityOnly && sumA) {
                const double invA = 1.0 / (double)sumA;
                for (int c = 0; c < 3; c++)
                    px[c] = (uint8_t)Quotient(sum[c], sumA, invA);
            }
            PutPixel(q, px, d.plane);
        }
    }
    DisposePtrMem((Ptr)col);
    DisposePtrMem((Ptr)recip);
    RepeatEdges(d, blocksX, blocksY);
    return out;
}

// One output row of the bilinear stage from source rows row0 and row1 at
// fraction fy. The colour quotients num / A (num at most 255 A, A below
// 2^24) come from a double reciprocal: its error stays below 2^-44 while a
// quotient that is not whole lies at least 1 / A >= 2^-24 below the next
// whole number, so adding 2^-32 before truncating gives the exact quotient,
// whole ones included. A of 0 has every numerator 0.
void BilinearRow(const uint8_t *row0, const uint8_t *row1, uint8_t *q, const uint32_t *columns, int32_t width,
                 uint32_t fy, bool plane, bool outPlane, bool opacityOnly)
{
    const uint32_t wy0 = 255 - fy, wy1 = fy;
    for (int32_t i = 0; i < width; i++, q += 4) {
        const uint32_t fx = columns[2 * i + 1];
        const uint8_t *p00 = row0 + columns[2 * i], *p01 = p00 + 4, *p10 = row1 + columns[2 * i], *p11 = p10 + 4;
        uint32_t a00 = 255, a01 = 255, a10 = 255, a11 = 255;
        if (plane) {
            a00 = p00[kOffOpacity];
            a01 = p01[kOffOpacity];
            a10 = p10[kOffOpacity];
            a11 = p11[kOffOpacity];
        }
        const uint32_t w00 = (255 - fx) * a00, w01 = fx * a01, w10 = (255 - fx) * a10, w11 = fx * a11;
        const uint32_t A = (w00 + w01) * wy0 + (w10 + w11) * wy1;
        uint8_t px[4] = {0, 0, 0, 0};
        if (opacityOnly) {
            px[kOffOpacity] = (uint8_t)(A >> 16);
        } else {
            const double inv = 1.0 / (double)(A + (A == 0));
            for (int c = 0; c < 3; c++) {
                const uint32_t num = (w00 * p00[c] + w01 * p01[c]) * wy0 + (w10 * p10[c] + w11 * p11[c]) * wy1;
                px[c] = (uint8_t)(uint32_t)((double)num * inv + 0x1p-32);
            }
            px[kOffOpacity] = (uint8_t)(A / 65025);
        }
        PutPixel(q, px, outPlane);
    }
}

#if defined(__x86_64__)
// Two source pixels, each in one 128-bit half, as a c for the colours and
// a for the opacity.
__attribute__((target("avx2"))) inline __m256i WeighTwo(const uint8_t *p, bool plane, __m256i colours,
                                                        __m256i ones, __m256i opaque)
{
    const __m256i px = _mm256_cvtepu8_epi32(_mm_loadl_epi64((const __m128i *)p));
    const __m256i a = plane ? _mm256_shuffle_epi32(px, 0xFF) : opaque;
    return _mm256_mullo_epi32(a, _mm256_or_si256(_mm256_and_si256(px, colours), ones));
}

// [num0, num1, num2, A] of an output pixel: its two blended source columns
// (eight lanes from V) by its weights.
__attribute__((target("avx2"))) inline __m128i BlendColumns(const uint32_t *v, const uint32_t *w)
{
    const __m256i both =
        _mm256_mullo_epi32(_mm256_loadu_si256((const __m256i *)v), _mm256_loadu_si256((const __m256i *)w));
    return _mm_add_epi32(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
}

// The colours num / A (num taken as unsigned) and the opacity A / 65025 as
// four 32-bit lanes, from inv = 1.0 / A in every lane.
__attribute__((target("avx2"))) inline __m128i QuotientsOf(__m128i num, __m256d inv)
{
    const __m256d value = _mm256_add_pd(_mm256_cvtepi32_pd(_mm_xor_si128(num, _mm_set1_epi32(INT32_MIN))),
                                        _mm256_set1_pd(2147483648.0));
    const __m256d by = _mm256_blend_pd(inv, _mm256_set1_pd(1.0 / 65025.0), 8);
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(value, by), _mm256_set1_pd(0x1p-32)));
}

// BilinearRow for the full mode in two steps that give the same integers:
// A and the colour numerators are (255 - fx) V[ix] + fx V[ix + 1], V[x]
// being the source column x blended down the rows, a0 c0 (255 - fy) +
// a1 c1 fy for each colour and a0 (255 - fy) + a1 fy for the opacity (below
// 255 x 65025, and the sum with the weights below 2^32 as before). First
// V for the whole row, two source pixels a step, then each output pixel
// from its two columns and weights ([255 - fx] x 4, [fx] x 4 in weights).
// The quotients are those of BilinearRow, the opacity A / 65025 by the
// same reciprocal argument.
__attribute__((target("avx2"))) void BilinearRowAvx2(const uint8_t *row0, const uint8_t *row1, uint8_t *q,
                                                     const uint32_t *columns, const uint32_t *weights,
                                                     uint32_t *V, int32_t sw, int32_t width, uint32_t fy,
                                                     bool plane, bool outPlane)
{
    static_assert(kOffOpacity == 3, "the opacity is each pixel's last byte");
    const __m256i colours = _mm256_setr_epi32(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i ones = _mm256_setr_epi32(0, 0, 0, 1, 0, 0, 0, 1);
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i wy0 = _mm256_set1_epi32((int)(255 - fy)), wy1 = _mm256_set1_epi32((int)fy);
    int32_t x = 0;
    for (; x + 2 <= sw; x += 2) {
        const __m256i top = WeighTwo(row0 + 4 * x, plane, colours, ones, opaque);
        const __m256i bottom = WeighTwo(row1 + 4 * x, plane, colours, ones, opaque);
        _mm256_storeu_si256((__m256i *)(V + 4 * x),
                            _mm256_add_epi32(_mm256_mullo_epi32(top, wy0), _mm256_mullo_epi32(bottom, wy1)));
    }
    if (x < sw) {
        // The last odd column, through a copy so that no read passes the row.
        uint8_t last[2][8] = {};
        memcpy(last[0], row0 + 4 * x, 4);
        memcpy(last[1], row1 + 4 * x, 4);
        const __m256i top = WeighTwo(last[0], plane, colours, ones, opaque);
        const __m256i bottom = WeighTwo(last[1], plane, colours, ones, opaque);
        const __m256i v = _mm256_add_epi32(_mm256_mullo_epi32(top, wy0), _mm256_mullo_epi32(bottom, wy1));
        _mm_storeu_si128((__m128i *)(V + 4 * x), _mm256_castsi256_si128(v));
    }
    int32_t i = 0;
    // Four pixels a step: one vector division gives their reciprocals.
    for (; i + 4 <= width; i += 4, q += 16) {
        __m128i n[4];
        for (int k = 0; k < 4; k++)
            n[k] = BlendColumns(V + columns[2 * (i + k)], weights + 8 * (i + k));
        __m128i A = _mm_unpackhi_epi64(_mm_unpackhi_epi32(n[0], n[1]), _mm_unpackhi_epi32(n[2], n[3]));
        A = _mm_sub_epi32(A, _mm_cmpeq_epi32(A, _mm_setzero_si128())); // below 2^24, 0 as 1
        const __m256d inv = _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_cvtepi32_pd(A));
        const __m128i w0 = QuotientsOf(n[0], _mm256_permute4x64_pd(inv, 0x00));
        const __m128i w1 = QuotientsOf(n[1], _mm256_permute4x64_pd(inv, 0x55));
        const __m128i w2 = QuotientsOf(n[2], _mm256_permute4x64_pd(inv, 0xAA));
        const __m128i w3 = QuotientsOf(n[3], _mm256_permute4x64_pd(inv, 0xFF));
        const __m128i px = _mm_packus_epi16(_mm_packus_epi32(w0, w1), _mm_packus_epi32(w2, w3));
        if (outPlane)
            _mm_storeu_si128((__m128i *)q, px);
        else
            for (int k = 0; k < 4; k++) {
                uint32_t one4;
                memcpy(&one4, (const uint8_t *)&px + 4 * k, 4);
                StoreColour(q + 4 * k, one4);
            }
    }
    for (; i < width; i++, q += 4) {
        const __m128i num = BlendColumns(V + columns[2 * i], weights + 8 * i);
        const uint32_t A = (uint32_t)_mm_extract_epi32(num, 3);
        const __m128i w = QuotientsOf(num, _mm256_set1_pd(1.0 / (double)(A + (A == 0))));
        const __m128i px = _mm_packus_epi16(_mm_packus_epi32(w, w), w);
        if (outPlane)
            _mm_storeu_si32(q, px);
        else
            StoreColour(q, (uint32_t)_mm_cvtsi128_si32(px));
    }
}
#endif

// The bilinear stage into a new offscreen of W x H.
Offscreen *Bilinear(Offscreen *src, int32_t W, int32_t H, bool opacityOnly)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    if (LogicalWidth(s) == W && LogicalHeight(s) == H)
        return nullptr;
    Offscreen *out = OffscreenNew(W, H, s.scale, s.plane);
    OffscreenView d;
    if (!OffscreenLook(out, &d)) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    if (LogicalWidth(s) < 2 || LogicalHeight(s) < 2 || W < 1 || H < 1 || s.width < 2 || s.height < 2) {
        OffscreenCopy(src, out, 0, 0, 0, 0);
        return out;
    }
    // A single output column or row samples the first source column or row.
    const uint64_t stepX = d.width > 1 ? ((uint64_t)(s.width - 2) * 65536 + 65535) / (uint64_t)(d.width - 1) : 0;
    const uint64_t stepY = d.height > 1 ? ((uint64_t)(s.height - 2) * 65536 + 65535) / (uint64_t)(d.height - 1) : 0;
    // Every row samples the same columns: their byte offsets and fractions.
    uint32_t *columns = (uint32_t *)NewPtrMem((Size)(((size_t)d.width + 1) * 2 * sizeof(uint32_t)), kTagResample);
    if (!columns) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    for (int32_t i = 0; i < d.width; i++) {
        uint64_t x = (uint64_t)i * stepX;
        columns[2 * i] = (uint32_t)(x >> 16) * 4;
        columns[2 * i + 1] = (uint32_t)(x >> 8) & 255;
    }
    // The vector kernel's column weights and blended source row.
    uint32_t *weights = nullptr, *V = nullptr;
#if defined(__x86_64__)
    if (!opacityOnly && OffscreenVectorKernels()) {
        weights = (uint32_t *)NewPtrMem((Size)((size_t)d.width * 8 * sizeof(uint32_t)), kTagResample);
        V = (uint32_t *)NewPtrMem((Size)((size_t)s.width * 4 * sizeof(uint32_t)), kTagResample);
        if (!weights || !V) {
            DisposePtrMem((Ptr)weights);
            DisposePtrMem((Ptr)V);
            weights = V = nullptr;
        }
        for (int32_t i = 0; weights && i < d.width; i++)
            for (int k = 0; k < 8; k++)
                weights[8 * i + k] = k < 4 ? 255 - columns[2 * i + 1] : columns[2 * i + 1];
    }
#endif
    for (int32_t j = 0; j < d.height; j++) {
        uint64_t y = (uint64_t)j * stepY;
        int32_t iy = (int32_t)(y >> 16);
        uint32_t fy = (uint32_t)(y >> 8) & 255;
        const uint8_t *row0 = OffscreenPixel(s, 0, iy), *row1 = OffscreenPixel(s, 0, iy + 1);
#if defined(__x86_64__)
        if (weights) {
            BilinearRowAvx2(row0, row1, OffscreenPixel(d, 0, j), columns, weights, V, s.width, d.width, fy,
                            s.plane, d.plane);
            continue;
        }
#endif
        BilinearRow(row0, row1, OffscreenPixel(d, 0, j), columns, d.width, fy, s.plane, d.plane, opacityOnly);
    }
    DisposePtrMem((Ptr)weights);
    DisposePtrMem((Ptr)V);
    DisposePtrMem((Ptr)columns);
    return out;
}

bool gPlainKernels = false;

} // namespace

bool OffscreenVectorKernels()
{
#if defined(__x86_64__)
    static const bool have = __builtin_cpu_supports("avx2");
    return have && !gPlainKernels;
#else
    return false;
#endif
}

void OffscreenUsePlainKernels(bool plain) { gPlainKernels = plain; }

extern "C" {

Offscreen *OffscreenSmoothResize(Offscreen *src, uint8_t opacityOnly, float width, float height)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    int32_t W = Whole(floorf(width + 0.999f)), H = Whole(floorf(height + 0.999f));
    if (W < 0 || H < 0)
        return nullptr;
    if (W <= 1 || H <= 1)
        return OffscreenNew(0, 0, s.scale, s.plane);
    int32_t fx = LogicalWidth(s) / W, fy = LogicalHeight(s) / H;
    Offscreen *result;
    if (fx <= 1 && fy <= 1) {
        result = Bilinear(src, W, H, opacityOnly != 0);
        if (!result && LogicalWidth(s) == W && LogicalHeight(s) == H)
            result = OffscreenDuplicate(src);
        return result;
    }
    Offscreen *reduced = BoxReduce(s, fx < 1 ? 1 : fx, fy < 1 ? 1 : fy, opacityOnly != 0);
    OffscreenView r;
    if (!OffscreenLook(reduced, &r))
        return nullptr;
    if (LogicalWidth(r) == W && LogicalHeight(r) == H)
        return reduced;
    result = Bilinear(reduced, W, H, opacityOnly != 0);
    TeloClosePortOffscreen(reduced);
    return result;
}

Offscreen *OffscreenResize(Offscreen *src, const Rect *r)
{
    if (!src || !r)
        return nullptr;
    OffscreenGivePlane(src);
    return OffscreenSmoothResize(src, 0, (float)(r->right - r->left), (float)(r->bottom - r->top));
}

Offscreen *OffscreenZoom(Offscreen *src, uint8_t roundUp, float xPercent, float yPercent)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    float w = (float)s.bounds.right * (float)((double)xPercent * 0.01);
    float h = (float)s.bounds.bottom * (float)((double)yPercent * 0.01);
    if (roundUp)
        return OffscreenSmoothResize(src, 0, w, h);
    OffscreenGivePlane(src);
    int32_t tw = Whole(w), th = Whole(h);
    if (tw < 0 || th < 0)
        return nullptr;
    return OffscreenSmoothResize(src, 0, (float)(tw - s.bounds.left), (float)(th - s.bounds.top));
}

Offscreen *OffscreenBilinearResize(Offscreen *src, int16_t width, int16_t height, uint8_t opacityOnly)
{
    return Bilinear(src, width, height, opacityOnly != 0);
}

Offscreen *OffscreenResampleBackingScale(Offscreen *src, uint16_t scale)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    int16_t to = (int16_t)(scale < 1 ? 1 : scale > INT16_MAX ? INT16_MAX : scale);
    if (to == s.scale)
        return OffscreenDuplicate(src);
    int32_t w = LogicalWidth(s), h = LogicalHeight(s);
    // For a moment the source is a scale-1 image of its physical size.
    const uint16_t oldScale = src->portBits.backingScale;
    const Rect oldBounds = src->portBits.bounds, oldPortRect = src->portRect;
    src->portBits.backingScale = 1;
    _SetRect(&src->portBits.bounds, (int16_t)(oldBounds.left * s.scale), (int16_t)(oldBounds.top * s.scale),
             (int16_t)(oldBounds.right * s.scale), (int16_t)(oldBounds.bottom * s.scale));
    _SetRect(&src->portRect, (int16_t)(oldPortRect.left * s.scale), (int16_t)(oldPortRect.top * s.scale),
             (int16_t)(oldPortRect.right * s.scale), (int16_t)(oldPortRect.bottom * s.scale));
    OffscreenGivePlane(src);
    Offscreen *out = OffscreenSmoothResize(src, 0, (float)(w * to), (float)(h * to));
    src->portBits.backingScale = oldScale;
    src->portBits.bounds = oldBounds;
    src->portRect = oldPortRect;
    if (!out)
        return nullptr;
    if (out->pixelWidth != w * to || out->pixelHeight != h * to) {
        // Too small to resample (a side of one pixel): the centre, unscaled.
        TeloClosePortOffscreen(out);
        out = OffscreenNew(w, h, to, true);
        OffscreenCopy(src, out, 0, 0, 0, 0);
        return out;
    }
    OffscreenRelabel(out, to, (int16_t)w, (int16_t)h);
    return out;
}

Offscreen *OffscreenRelabelBackingScale(Offscreen *src, int16_t scale)
{
    OffscreenView s;
    Offscreen *dup = OffscreenLook(src, &s) ? OffscreenDuplicate(src) : nullptr;
    if (!dup)
        return nullptr;
    if (scale < 1)
        scale = 1;
    float k = (float)s.scale / (float)scale;
    OffscreenRelabel(dup, scale, (int16_t)(int32_t)((float)(s.bounds.right - s.bounds.left) * k),
                      (int16_t)(int32_t)((float)(s.bounds.bottom - s.bounds.top) * k));
    return dup;
}

Offscreen *OffscreenDuplicateAtScale(Offscreen *off, int16_t n)
{
    OffscreenView s;
    if (n < 1 || !OffscreenLook(off, &s) || (int32_t)s.scale * n > INT16_MAX)
        return nullptr;
    const int16_t scale = (int16_t)(s.scale * n);
    // Sides rounded up: no pixel of the source is lost.
    Offscreen *dup = OffscreenNew((s.width + scale - 1) / scale, (s.height + scale - 1) / scale, scale, s.plane);
    OffscreenView d;
    if (!dup || !OffscreenLook(dup, &d)) {
        TeloClosePortOffscreen(dup);
        return nullptr;
    }
    // What the rounding adds is clear where the copy has a plane.
    if (s.plane)
        for (int32_t y = 0; y < d.height; y++)
            memset(d.pixels + (size_t)y * d.rowBytes, 0, (size_t)d.width * 4);
    int32_t rows = s.height < d.height ? s.height : d.height;
    size_t bytes = (size_t)(s.width < d.width ? s.width : d.width) * 4;
    for (int32_t y = 0; y < rows; y++)
        memcpy(d.pixels + (size_t)y * d.rowBytes, s.pixels + (size_t)y * s.rowBytes, bytes);
    return dup;
}

} // extern "C"
