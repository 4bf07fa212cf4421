// FFT and analysis windows. The work buffer (interleaved real/imaginary),
// the bit-reversal table and the half-period cosine table are cached until
// TeloDisposeFFT; a transform of another size rebuilds the first two.
#include "FFT.h"

#include <math.h>

#include "Memory.h"

namespace {

// Transforms split real and imaginary arrays in place and applies symmetric analysis windows.
// TeloFFT has PrepareTransform supply buffers for its size, scatters the input into the work
// buffer in bit-reversed order, runs the butterfly stages there and copies the scaled result back.
// TeloFFTWindowing uses the separate cosine table when the length allows it and computes cosines
// directly otherwise. The buffers are shared state, so transforms must not overlap, and after
// TeloDisposeFFT the next call builds them again.
const OSType kTagWork = TELO_FOURCC('f', 'f', 't', 'b');
const OSType kTagBitRev = TELO_FOURCC('l', 'b', 'r', '1');
const OSType kTagCosine = TELO_FOURCC('c', 'o', 's', 'w');

const int32_t kCosineEntries = 4096;  // half a period of 8192 steps
const int16_t kMaxLog2 = 30;

int32_t gSize;          // n the buffers were built for, 0 when none
float *gWork;           // 2n floats
uint32_t *gBitReverse;  // n entries: 2 × bit-reversed index
float *gCosine;         // cos(k × 2π / 8192), k = 0 .. 4095

void FreeTransformBuffers()
{
    if (gWork)
        DisposePtrMem((Ptr)gWork);
    if (gBitReverse)
        DisposePtrMem((Ptr)gBitReverse);
    gWork = nullptr;
    gBitReverse = nullptr;
    gSize = 0;
}

bool PrepareTransform(int32_t n, int16_t log2n)
{
    // Both pointers are tested besides the size, and gSize is set only once both buffers are
    // filled, so a failed build is never taken for a ready one.
    if (n == gSize && gWork && gBitReverse)
        return true;
    FreeTransformBuffers();
    gWork = (float *)NewPtrMem((Size)(2 * (int64_t)n * sizeof(float)), kTagWork);
    gBitReverse = (uint32_t *)NewPtrMem((Size)((int64_t)n * sizeof(uint32_t)), kTagBitRev);
    if (!gWork || !gBitReverse) {
        FreeTransformBuffers();
        return false;
    }
    for (int32_t i = 0; i < n; i++) {
        uint32_t r = 0;
        // Mirrors the low log2n bits of i. For n = 8, i = 3 (011) gives r = 6 (110) and a stored
        // value of 12, the place of the real part in the interleaved buffer; the imaginary part
        // follows at 13.
        for (int16_t b = 0; b < log2n; b++)
            r |= (((uint32_t)i >> b) & 1u) << (log2n - 1 - b);
        gBitReverse[i] = 2 * r;
    }
    gSize = n;
    return true;
}

const float *CosineTable()
{
    if (!gCosine) {
        gCosine = (float *)NewPtrMem((Size)(kCosineEntries * sizeof(float)), kTagCosine);
        if (gCosine)
            for (int32_t k = 0; k < kCosineEntries; k++)
                gCosine[k] = (float)cos(k * 2.0 * M_PI / 8192.0);
    }
    return gCosine;
}

} // namespace

extern "C" {

void TeloFFT(float *real, float *imag, int16_t log2n, uint8_t inverse)
{
    if (!real || !imag || log2n < 0 || log2n > kMaxLog2)
        return;
    int32_t n = (int32_t)1 << log2n;
    if (!PrepareTransform(n, log2n))
        return;
    float *x = gWork;
    for (int32_t i = 0; i < n; i++) {
        x[gBitReverse[i]] = real[i];
        x[gBitReverse[i] + 1] = imag[i];
    }
    float sign = inverse ? 1.0f : -1.0f;
    // Twiddle step for span m: cos(π/m) + i·s·sin(π/m), by recurrence in
    // single precision; the first stage uses the float value of sin π.
    float wpr = -1.0f;
    float wpi = sign * sinf((float)M_PI);
    // Each stage joins pairs of blocks of m points into blocks of 2m. With n = 2, the real input
    // 1, 2 becomes 3, -1, and the inverse gives 4, -2, halved to 1, 2.
    for (int32_t m = 1; m < n; m *= 2) {
        float wr = 1.0f, wi = 0.0f;
        for (int32_t j = 0; j < m; j++) {
            for (int32_t k = j; k < n; k += 2 * m) {
                float *a = x + 2 * k;
                float *b = x + 2 * (k + m);
                float tr = wr * b[0] - wi * b[1];
                float ti = wr * b[1] + wi * b[0];
                // b is written before a changes, since both results need the old a.
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
            // The old wr is kept because the line for wi still needs it after wr is overwritten.
            float t = wr;
            wr = wr * wpr - wi * wpi;
            wi = wi * wpr + t * wpi;
        }
        // Prepares the step for the next stage, whose span is 2m.
        float theta = (float)M_PI / (float)(2 * m);
        wpr = cosf(theta);
        wpi = sign * sinf(theta);
    }
    float scale = inverse ? 1.0f / (float)n : 1.0f;
    for (int32_t i = 0; i < n; i++) {
        real[i] = x[2 * i] * scale;
        imag[i] = x[2 * i + 1] * scale;
    }
}

void TeloFFTWindowing(float *samples, int32_t n, uint16_t windowType)
{
    if (!samples || n < 1 || windowType < kTeloWindowTriangular || windowType > kTeloWindowHamming)
        return;
    int32_t half = n / 2;
    // With n = 1 there is no pair to weight, and the modulo below would divide by zero.
    if (half == 0)
        return;
    const float *table = nullptr;
    int32_t step = 0;
    // The table fits only when half divides 4096. For n = 1024, half is 512 and step is 8, so i =
    // 256 reads entry 2048, the cosine of π/2. If the table cannot be allocated, the loop computes
    // each cosine itself.
    if ((windowType == kTeloWindowHann || windowType == kTeloWindowHamming) &&
        kCosineEntries % half == 0) {
        table = CosineTable();
        step = kCosineEntries / half;
    }
    for (int32_t i = 0; i < half; i++) {
        float w;
        float c = 0.0f;
        if (windowType == kTeloWindowHann || windowType == kTeloWindowHamming)
            c = table ? table[i * step] : (float)cos(2.0 * M_PI * i / n);
        switch (windowType) {
        case kTeloWindowTriangular:
            w = (float)i / (float)half;
            break;
        case kTeloWindowWelch: {
            float d = (float)(i - half) / (float)half;
            w = 1.0f - d * d;
            break;
        }
        case kTeloWindowHann:
            w = 0.5f * (1.0f - c);
            break;
        default:
            w = 0.54f - 0.46f * c;
            break;
        }
        samples[i] *= w;
        // Both ends get the same weight: a triangular window over 8 samples is 0, 0.25, 0.5, 0.75,
        // 0.75, 0.5, 0.25, 0. With an odd n the middle sample is left as it is.
        samples[n - 1 - i] *= w;
    }
}

void TeloDisposeFFT(void)
{
    FreeTransformBuffers();
    if (gCosine)
        DisposePtrMem((Ptr)gCosine);
    gCosine = nullptr;
}

} // extern "C"
