// The master stage at 44100 Hz: echo reverb timing and feedback, the
// limiter's one-block delay, master volume scaling and the mono mix.
#include "RenduTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct MixMaitre : ::testing::Test {
    ReglagesPostTraitement r{};
    void SetUp() override
    {
        InitPostTraitement(&r);
        r.IsAgc = 0;
        r.Volume = 128;
    }
    void TearDown() override { FermeMoteurTest(); }

    void Prepare(uint8_t stereo = 1)
    {
        FixePostTraitementJoue(&r);
        PrepareMoteurTest(1, 16, stereo);
    }
    // One master block with the given frames of channel 0 (stereo pairs).
    std::vector<uint8_t> Bloc(const std::vector<std::pair<int32_t, int32_t>> &impulsions = {})
    {
        MoteurRendu *m = GetMoteurRendu();
        CanalEffets &c = m->canaux[0];
        memset(c.tampon, 0, (size_t)m->framesBloc * 2 * sizeof(int32_t));
        for (auto [i, v] : impulsions) {
            c.tampon[2 * i] = v;
            c.tampon[2 * i + 1] = v;
        }
        c.voixEcrites = 1;
        std::vector<uint8_t> o((size_t)m->framesBloc * (gConfigNumerique.Stereo + 1) * 2);
        MixeBlocMaitre(m->framesBloc, &gConfigNumerique, o.data());
        return o;
    }
};

TEST_F(MixMaitre, ReverbEchoesAfterTheDelayAndFeedsItsEchoBack)
{
    r.IsReverb = 1;
    r.DelayReverb = 100;
    r.DepthReverb = 10000; // gain 16383/32768
    Prepare();
    std::vector<int16_t> gauche;
    for (int b = 0; b < 45; b++) {
        const std::vector<uint8_t> o = Bloc(b == 0 ? std::vector<std::pair<int32_t, int32_t>>{{0, 40000}}
                                                   : std::vector<std::pair<int32_t, int32_t>>{});
        for (size_t i = 0; i < o.size() / 4; i++)
            gauche.push_back(Mot(o, 2 * i));
    }
    // 40000 x 32767/32768 = 39998 (truncated) >> 2.
    EXPECT_EQ(gauche[0], 9999);
    // 4400 frames (100 ms x 44) later: 40000 x 16383/32768 = 19998, then the
    // volume: 19997 >> 2; again 4400 later at the square of the gain.
    EXPECT_EQ(gauche[4400], 4999);
    EXPECT_EQ(gauche[8800], 2499);
    for (size_t i = 1; i < gauche.size(); i++)
        if (i != 4400 && i != 8800) {
            ASSERT_EQ(gauche[i], 0) << i;
        }
}

TEST_F(MixMaitre, LongReverbDelayStaysInsideTheLine)
{
    r.IsReverb = 1;
    r.DelayReverb = 2000; // 88000 frames: longer than the 11025-frame line
    Prepare();
    for (int b = 0; b < 120; b++)
        Bloc(b == 0 ? std::vector<std::pair<int32_t, int32_t>>{{0, 40000}} : std::vector<std::pair<int32_t, int32_t>>{});
    SUCCEED();
}

TEST_F(MixMaitre, ReverbSumSaturatesInsteadOfWrapping)
{
    Prepare();
    int32_t src[2] = {INT32_MAX - 10, INT32_MAX - 10};
    int32_t bloc[2] = {INT32_MAX - 5, INT32_MAX - 5};
    int32_t dest[2] = {0, 0};
    r.DepthReverb = 20000;
    FixePostTraitementJoue(&r);
    MajEffetsMaitre(PackSampleRate(44100));
    AppliqueReverb(src, 1, 2, bloc, dest);
    EXPECT_EQ(bloc[0], INT32_MAX);
    EXPECT_EQ(dest[1], INT32_MAX);
}

TEST_F(MixMaitre, LimiterOutputsEachBlockOneBlockLate)
{
    r.IsAgc = 1;
    Prepare();
    const std::vector<uint8_t> premier = Bloc({{10, 40000}});
    const std::vector<uint8_t> second = Bloc();
    EXPECT_EQ(premier, std::vector<uint8_t>(880, 0));
    // Peak 39998 is under 131068: passed at 32767/32768 of the volume's value.
    EXPECT_EQ(Mot(second, 20), (int16_t)((int32_t)(39998 * (32767.0 / 32768.0)) >> 2));
}

struct CasVolume {
    int16_t volume;
    int16_t attendu;
};

TEST_F(MixMaitre, MasterVolumeScalesAndClampsItsRange)
{
    // 40000 x (v x 256 - 1) / 32768, truncated, >> 2. 256 and above clamp
    // to 255 (65279/32768) instead of wrapping to silence.
    for (const CasVolume &c : {CasVolume{128, 9999}, CasVolume{64, 4999}, CasVolume{0, 0},
                               CasVolume{256, (int16_t)((int32_t)(40000 * 65279.0 / 32768.0) >> 2)}}) {
        r.Volume = c.volume;
        Prepare();
        EXPECT_EQ(Mot(Bloc({{0, 40000}}), 0), c.attendu) << c.volume;
        FermeMoteurTest();
    }
}

TEST_F(MixMaitre, MonoOutputIsSixTenthsOfTheSum)
{
    Prepare(0);
    MoteurRendu *m = GetMoteurRendu();
    CanalEffets &c = m->canaux[0];
    memset(c.tampon, 0, (size_t)m->framesBloc * 2 * sizeof(int32_t));
    c.tampon[0] = 40000; // left only
    c.voixEcrites = 1;
    std::vector<uint8_t> o((size_t)m->framesBloc * 2);
    MixeBlocMaitre(m->framesBloc, &gConfigNumerique, o.data());
    // 40000 x 0.6 = 24000, x 32767/32768 = 23999, >> 2.
    EXPECT_EQ(Mot(o, 0), 5999);
}

} // namespace
