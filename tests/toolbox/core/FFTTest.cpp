// FFT against a direct DFT computed in double precision, and the analysis
// windows against their formulas.
#include "FFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace fft_test {

namespace {

// Sums every input sample for every bin, without scaling, with the negative exponent of a forward
// transform. The cost grows with n squared, which is acceptable at the sizes tested. The outputs
// are resized here, so callers pass empty vectors.
void DirectDft(const std::vector<float> &re, const std::vector<float> &im, std::vector<double> &outRe,
               std::vector<double> &outIm)
{
    size_t n = re.size();
    outRe.assign(n, 0);
    outIm.assign(n, 0);
    for (size_t k = 0; k < n; k++)
        for (size_t j = 0; j < n; j++) {
            // The product is reduced modulo n because the exponential repeats every n steps. With
            // n = 8, j = 3 and k = 5, 15 becomes 7, so the angle stays under one turn and keeps
            // its precision.
            double a = -2 * M_PI * (double)((j * k) % n) / n;
            outRe[k] += re[j] * cos(a) - im[j] * sin(a);
            outIm[k] += re[j] * sin(a) + im[j] * cos(a);
        }
}

// Runs the forward transform on copies, compares each bin with DirectDft, then inverts the same
// buffers and expects the original samples back.
void ExpectMatchesDft(int log2n, unsigned seed)
{
    int n = 1 << log2n;
    // A fixed seed makes a failure repeatable.
    srand(seed);
    std::vector<float> re(n), im(n);
    for (int i = 0; i < n; i++) {
        // Two tones plus noise between -0.5 and 0.499. At small sizes the tones alias, for example
        // 17 falls on bin 1 when n = 8, which does no harm since DirectDft sees the same samples.
        re[i] = (float)(sin(2 * M_PI * 5 * i / n) + 0.5 * cos(2 * M_PI * 17 * i / n) + (rand() % 1000) / 1000.0 - 0.5);
        im[i] = (float)((rand() % 1000) / 1000.0 - 0.5);
    }
    std::vector<double> wantRe, wantIm;
    DirectDft(re, im, wantRe, wantIm);
    std::vector<float> r = re, i = im;
    TeloFFT(r.data(), i.data(), (int16_t)log2n, 0);
    // A bin adds up n terms, so the allowed error grows with n: about 0.1 for 1024 points. The
    // round trip below uses a fixed tolerance because its values are back at input scale.
    double tolerance = 1e-4 * n;
    for (int k = 0; k < n; k++) {
        ASSERT_NEAR(r[k], wantRe[k], tolerance) << "bin " << k << " of " << n;
        ASSERT_NEAR(i[k], wantIm[k], tolerance) << "bin " << k << " of " << n;
    }
    // A last argument of 1 selects the inverse, which includes the division by n.
    TeloFFT(r.data(), i.data(), (int16_t)log2n, 1);
    for (int k = 0; k < n; k++) {
        ASSERT_NEAR(r[k], re[k], 1e-4);
        ASSERT_NEAR(i[k], im[k], 1e-4);
    }
}

} // namespace

TEST(FFT, ImpulseAndConstant)
{
    std::vector<float> re(16, 0), im(16, 0);
    // A single 1 at index 0 contributes 1 to every bin, with no imaginary part.
    re[0] = 1;
    TeloFFT(re.data(), im.data(), 4, 0);
    for (int k = 0; k < 16; k++) {
        EXPECT_NEAR(re[k], 1, 1e-6);
        EXPECT_NEAR(im[k], 0, 1e-6);
    }
    TeloFFT(re.data(), im.data(), 4, 1);
    for (int k = 0; k < 16; k++)
        EXPECT_NEAR(re[k], k == 0 ? 1 : 0, 1e-6);

    // A constant gathers in bin 0 as the plain sum, 8 x 1 = 8, which shows that the forward
    // transform is not scaled.
    std::vector<float> c(8, 1), ci(8, 0);
    TeloFFT(c.data(), ci.data(), 3, 0);
    for (int k = 0; k < 8; k++) {
        EXPECT_NEAR(c[k], k == 0 ? 8 : 0, 1e-5);
        EXPECT_NEAR(ci[k], 0, 1e-5);
    }
    TeloDisposeFFT();
}

TEST(FFT, MatchesDirectDftAcrossSizeChanges)
{
    // Changing size rebuilds the cached tables; coming back must still agree.
    for (int log2n : {1, 3, 8, 9, 8, 10})
        ExpectMatchesDft(log2n, 100 + log2n);
    TeloDisposeFFT();
    // The tables were just disposed of, so this size has to build them again from nothing.
    ExpectMatchesDft(6, 3);
    TeloDisposeFFT();
}

TEST(FFT, WindowsFollowTheirFormulas)
{
    std::vector<float> tri(8, 1);
    TeloFFTWindowing(tri.data(), 8, kTeloWindowTriangular);
    // The weight is i / 4 over the first half, mirrored over the second, so both end samples are 0
    // and the two middle ones share 0.75.
    const float triangle[8] = {0, 0.25f, 0.5f, 0.75f, 0.75f, 0.5f, 0.25f, 0};
    for (int i = 0; i < 8; i++)
        EXPECT_FLOAT_EQ(tri[i], triangle[i]);

    std::vector<float> hann(8, 1);
    TeloFFTWindowing(hann.data(), 8, kTeloWindowHann);
    // These are 0.5 x (1 - cos(pi i / 4)); for i = 1 that is 0.5 x (1 - 0.7071) = 0.1464.
    const float hannWant[4] = {0, 0.1464466f, 0.5f, 0.8535534f};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(hann[i], hannWant[i], 1e-6);
        EXPECT_FLOAT_EQ(hann[7 - i], hann[i]);
    }

    // Table (half divides 4096) and direct cosine paths, an odd length
    // whose middle sample is left alone, and Welch.
    for (int n : {16, 8192, 12, 13}) {
        for (uint16_t type : {kTeloWindowWelch, kTeloWindowHann, kTeloWindowHamming}) {
            // Samples of 2 instead of 1 show that the window multiplies the data and does not
            // overwrite it.
            std::vector<float> w(n, 2);
            TeloFFTWindowing(w.data(), n, type);
            int half = n / 2;
            for (int i = 0; i < half; i++) {
                // Powers of two up to 4096 read the half-period table, which
                // equals cos(pi i / half); other halves compute cos(2 pi i / n).
                double c = 4096 % half == 0 ? cos(M_PI * i / half) : cos(2 * M_PI * i / n);
                // Welch's distance from the centre runs from -1 at the first sample towards 0. For
                // n = 16, i = 4 gives -0.5 and a weight of 0.75.
                double d = (double)(i - half) / half;
                double want = type == kTeloWindowWelch  ? 1 - d * d
                              : type == kTeloWindowHann ? 0.5 * (1 - c)
                                                        : 0.54 - 0.46 * c;
                ASSERT_NEAR(w[i], 2 * want, 1e-5) << n << " " << type << " " << i;
                ASSERT_FLOAT_EQ(w[n - 1 - i], w[i]);
            }
            // For n = 13 the halves cover samples 0 to 5 and 7 to 12, leaving sample 6 at its
            // original 2.
            if (n % 2) {
                EXPECT_EQ(w[half], 2);
            }
        }
    }

    // Window types 0 and 9 leave the samples as they are, and null data is accepted and ignored.
    std::vector<float> untouched(8, 3);
    TeloFFTWindowing(untouched.data(), 8, 0);
    TeloFFTWindowing(untouched.data(), 8, 9);
    TeloFFTWindowing(nullptr, 8, kTeloWindowHann);
    EXPECT_EQ(untouched, std::vector<float>(8, 3));
    TeloDisposeFFT();
}

}  // namespace fft_test
