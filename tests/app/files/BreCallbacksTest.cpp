// The chord code's pitch shift and 16-bit comparison, the sample size of
// a stream, and the zip list's draw procedure without a list.
#include "BreCallbacks.h"
#include "BreDialogueChoixZip.h"

#include "BREPOBJ.h"
#include "Flux.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace bre_callbacks_test {

TEST(Callbacks, PitchShiftsClampToTheMidiRange)
{
    // Rows give the start pitch, the direction (1 is up), the step and the expected pitch. The
    // 65535 steps need a sum wider than 16 bits before clamping: cut to 16 bits, 100 + 65535 would
    // be 99 and pass as a valid pitch.
    const struct {
        int8_t avant;
        uint8_t monte;
        uint16_t pas;
        int8_t apres;
    } kCas[] = {{60, 1, 7, 67}, {120, 1, 12, 127}, {5, 0, 12, 0}, {64, 0, 5, 59},
                {100, 1, 65535, 127}, {100, 0, 65535, 0}, {0, 1, 0, 0}, {127, 0, 0, 127}};
    for (const auto &c : kCas) {
        EltPortee e = {};
        e.hauteur = c.avant;
        // Nonzero values here show that the shift changes the pitch alone.
        e.velocite = 77;
        e.duree = 1234;
        DecaleHauteurChromatique(&e, nullptr, c.monte, c.pas);
        EXPECT_EQ(e.hauteur, c.apres) << (int)c.avant << (c.monte ? " + " : " - ") << c.pas;
        EXPECT_EQ(e.velocite, 77);
        const uint32_t duree = e.duree; // a packed field: read by value
        EXPECT_EQ(duree, 1234u);
    }
}

TEST(Callbacks, CompareShortNeverOverflowsAndSortsAscending)
{
    const int16_t a = 32767, b = -32768, m = -1, z = 0;
    // The difference 32767 - (-32768) is 65535; held in an int16_t it would become -1 and reverse
    // the order.
    EXPECT_EQ(CompareShort(&a, &b), 65535);
    EXPECT_EQ(CompareShort(&b, &a), -65535);
    EXPECT_LT(CompareShort(&m, &z), 0);
    EXPECT_EQ(CompareShort(&a, &a), 0);
    std::vector<int16_t> v = {64, (int16_t)0xFFFF, 60, 67, 60};
    // Results stay within ±65535, so the cast to the int that qsort expects keeps their sign.
    qsort(v.data(), v.size(), sizeof v[0], [](const void *x, const void *y) { return (int)CompareShort(x, y); });
    EXPECT_EQ(v, (std::vector<int16_t>{-1, 60, 60, 64, 67})) << "the end mark sorts first";
}

TEST(Callbacks, BytesPerSampleOfAStream)
{
    // 12 bits give 1 byte: the division by 8 rounds down.
    for (const auto &c : std::vector<std::pair<int16_t, int16_t>>{{8, 1}, {12, 1}, {16, 2}, {24, 3}, {32, 4}}) {
        const int16_t flux = NewFlux("Cb", 0, kStockageMemoire, 44100, c.first);
        ASSERT_GT(flux, 0) << c.first;
        EXPECT_EQ(GetNbOctetsFlux(flux), c.second) << c.first;
        DisposeFlux(flux);
    }
}

TEST(Callbacks, TheZipListIsNotDrawnBeforeItExists)
{
    // Nothing is asserted; the test passes if the call returns with a null first argument.
    DessineListeZip(nullptr, 3);
}

}  // namespace bre_callbacks_test
