// Output formats, the voice budget and the tuning tables.
#include "BreDriverSortie.h"
#include "BreFormatsNum.h"
#include "ConfigNumerique.h"
#include "ServicesLecture.h"

#include <gtest/gtest.h>

namespace bre_formats_num_test {

namespace {

// Used as an availability filter: a format stays on offer only when its code has the 16-bit flag
// clear.
Boolean SansSeizeBits(int32_t code) { return (code & kFormatSeizeBits) == 0; }
Boolean Aucun(int32_t) { return false; }

// The configuration, the tuning table and the format filter are global, so each test starts from a
// freshly initialised configuration and puts all three back at the end.
struct TableAccordTest : ::testing::Test {
    void SetUp() override { InitConfigNumerique(&gConfigNumerique); }
    void TearDown() override
    {
        LibereTableAccord();
        // A null filter lifts the restriction; otherwise one set by a test would still refuse
        // formats in the next.
        FixeFiltreFonctionsAudio(nullptr);
        InitConfigNumerique(&gConfigNumerique);
    }
};

} // namespace

TEST_F(TableAccordTest, EqualTemperamentStepsAroundTheReference)
{
    ASSERT_TRUE(ConstruitTableAccord(4400));
    const uint32_t *t = GetTableAccord();
    ASSERT_NE(t, nullptr);
    // 65536 x 2^((i - 128) / 12), truncated.
    EXPECT_EQ(t[0], 40u);
    // Twelve entries make an octave around the unit entry 128, so 116 holds half of 65536 and 140
    // holds double.
    EXPECT_EQ(t[116], 32768u);
    EXPECT_EQ(t[127], 61857u);
    EXPECT_EQ(t[128], 65536u);
    EXPECT_EQ(t[129], 69432u);
    EXPECT_EQ(t[140], 131072u);
    EXPECT_EQ(t[256], 106528681u);
    for (int i = 1; i < kTailleTableAccord; i++)
        EXPECT_LT(t[i - 1], t[i]);
    // The same tuning keeps the table; another rebuilds it in place.
    EXPECT_TRUE(ConstruitTableAccord(4400));
    EXPECT_EQ(GetTableAccord(), t);
    ASSERT_TRUE(ConstruitTableAccord(4420));
    // The reference scales the table linearly: 65536 x 4420 / 4400 = 65833.89, truncated to 65833.
    EXPECT_EQ(GetTableAccord()[128], 65833u);
    const float *f = GetTableFine();
    EXPECT_FLOAT_EQ(f[0], 1.0f);
    // The fine table covers one semitone in 256 steps with both ends included, so entry 256 is
    // 2^(1/12), the same ratio as one step of the main table.
    EXPECT_FLOAT_EQ(f[256], 1.0594631f);
    for (int i = 1; i <= 256; i++)
        EXPECT_LT(f[i - 1], f[i]);
    LibereTableAccord();
    EXPECT_EQ(GetTableAccord(), nullptr);
}

TEST_F(TableAccordTest, SampleStepsAtTheOutputRate)
{
    ASSERT_TRUE(ConstruitTableAccord(4400));
    const uint32_t r = PackSampleRate(44100);
    // Steps are 16.16 fixed point: 0x10000 advances one source frame per output frame. Twelve
    // semitones up doubles it, and a source at half the output rate halves it.
    EXPECT_EQ(PasEchantillon(r, 0, 0), 0x10000u);
    EXPECT_EQ(PasEchantillon(r, 12, 0), 0x20000u);
    EXPECT_EQ(PasEchantillon(PackSampleRate(22050), 0, 0), 0x8000u);
    // With a fine part the step must still be a multiple of four, and half a semitone up must
    // exceed the unit step.
    EXPECT_EQ(PasEchantillon(r, 0, 128) % 4, 0u);
    EXPECT_GT(PasEchantillon(r, 0, 128), 0x10000u);
    // At quality 2 each step is half of what it was above: 0x10000 becomes 0x8000, and the
    // octave's 0x20000 becomes 0x10000.
    gConfigNumerique.Qualite = 2;
    EXPECT_EQ(PasEchantillon(r, 0, 0), 0x8000u);
    EXPECT_EQ(PasEchantillon(r, 12, 0), 0x10000u);
}

TEST_F(TableAccordTest, VoiceBudgetLowersTheFormatUntilItIsEnough)
{
    struct Cas {
        uint32_t hz;
        int16_t voulues;
        Boolean resultat;
        int16_t voix;
        uint8_t stereo;
        int32_t qualite;
        uint32_t hzFinal;
    };
    // The format gives way in order: stereo first, then quality, then the rate. The voice count is
    // 64 in every row, whether 8 or 3000 were asked for, and the call succeeds even when the
    // lowest format cannot reach the request.
    const Cas cas[] = {
        {44100, 32, true, 64, 1, 1, 44100},    // 1152 / 6 = 192, two thirds 128
        {96000, 64, true, 64, 0, 1, 96000},    // 48 stereo, 96 mono
        {96000, 200, true, 64, 0, 0, 22050},   // mono, no quality, then 22050: 768
        {44100, 3000, true, 64, 0, 0, 11025},  // lowest format: 2304, still above 64
        {32000, 8, true, 64, 1, 1, 32000},     // other rates keep 1152, 768 with quality
    };
    // The configuration is not reset between rows. The row before the last leaves mono without
    // quality at 11025, so the last one passes only if the call restores stereo and quality
    // itself.
    for (const Cas &c : cas) {
        EXPECT_EQ(ConfigureSortieNumerique(PackSampleRate(c.hz), 16, c.voulues), c.resultat) << c.hz << " " << c.voulues;
        EXPECT_EQ(gConfigNumerique.NbVoix, c.voix);
        EXPECT_EQ(gConfigNumerique.Stereo, c.stereo);
        EXPECT_EQ(gConfigNumerique.Qualite, c.qualite);
        EXPECT_EQ(UnpackSampleRate(gConfigNumerique.SampleRate), c.hzFinal);
    }
}

TEST_F(TableAccordTest, FormatCheckFallsBackToTheFirstAvailableEntry)
{
    uint32_t r = PackSampleRate(22050);
    int16_t bits = 16;
    uint8_t stereo = 0;
    EXPECT_TRUE(VerifieFormatSortie(&r, &bits, &stereo));
    EXPECT_EQ(r, PackSampleRate(22050));
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(CompteFormatsSortie(), kNbFormatsSortie);

    // The 22050 Hz, 16-bit mono request is now refused, and all three arguments are overwritten
    // with the replacement, including the rate and the stereo flag.
    FixeFiltreFonctionsAudio(SansSeizeBits);
    EXPECT_TRUE(VerifieFormatSortie(&r, &bits, &stereo));
    EXPECT_EQ(r, PackSampleRate(44100));
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(stereo, 1);
    EXPECT_FALSE(GetFormatDisponible(0));
    EXPECT_TRUE(GetFormatDisponible(6));
    EXPECT_EQ(CompteFormatsSortie(), 6);

    // With every entry refused there is nothing to fall back to, so both the check and the
    // configuration must report failure.
    FixeFiltreFonctionsAudio(Aucun);
    EXPECT_FALSE(VerifieFormatSortie(&r, &bits, &stereo));
    EXPECT_FALSE(ConfigureSortieNumerique(PackSampleRate(44100), 16, 8));
}

TEST(BreFormatsNum, FormatCodesAndSoundCodes)
{
    EXPECT_EQ(CodeFormatSortie(PackSampleRate(44100), 16, true), 0x6400);
    EXPECT_EQ(CodeFormatSortie(PackSampleRate(11025), 8, false), 0x0A00);
    EXPECT_EQ(CodeFormatSortie(PackSampleRate(96000), 16, true), 0x84400);
    // 32000 adds no rate bit of its own: only 0x400 is left, a bit the two 16-bit stereo codes
    // above also carry.
    EXPECT_EQ(CodeFormatSortie(PackSampleRate(32000), 16, false), 0x400);
    // Each table entry must carry the code computed from its own rate, depth and stereo flag, so
    // the two cannot drift apart.
    for (int16_t i = 0; i < kNbFormatsSortie; i++) {
        const FormatSortie *f = GetFormatSortie(i);
        EXPECT_EQ(CodeFormatSortie(f->frequence, (int16_t)f->nbBits, f->stereo), f->code);
    }
    EXPECT_EQ(GetFormatSortie(12), nullptr);
    int32_t a, b;
    SepareCodeSon(1234, &a, &b);
    EXPECT_EQ(a, 13);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(GetNomSortieConfig(&gConfigNumerique), nullptr);
}

}  // namespace bre_formats_num_test
