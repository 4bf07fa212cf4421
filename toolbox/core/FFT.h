// Radix-2 complex FFT over single-precision arrays and four analysis
// windows. Scratch buffers are process-wide and kept between calls of one
// size; callers do not run transforms concurrently (no lock).
#pragma once

#include "TeloTypes.h"

extern "C" {

enum {
    kTeloWindowTriangular = 1,
    kTeloWindowWelch = 2,
    kTeloWindowHann = 3,
    kTeloWindowHamming = 4
};

// In place, n = 2^log2n. Forward: X_k = sum x_j e^(-2 pi i jk/n), unscaled;
// inverse (inverse != 0) scales by 1/n.
void TeloFFT(float *real, float *imag, int16_t log2n, uint8_t inverse);
void TeloFFTWindowing(float *samples, int32_t n, uint16_t windowType);
void TeloDisposeFFT(void);

} // extern "C"
