// The master stage at 44100 Hz: echo reverb timing and feedback, the
// limiter's one-block delay, master volume scaling and the mono mix.
#include "BreAutomation.h"
#include "BreLectureDocument.h"
#include "LectureTestSupport.h"
#include "RenduTestSupport.h"
#include "BreRenduPartition.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_mix_maitre_test {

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
        c.voixEcrites = c.actif = 1;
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
    c.voixEcrites = c.actif = 1;
    std::vector<uint8_t> o((size_t)m->framesBloc * 2);
    MixeBlocMaitre(m->framesBloc, &gConfigNumerique, o.data());
    // 40000 x 0.6 = 24000, x 32767/32768 = 23999, >> 2.
    EXPECT_EQ(Mot(o, 0), 5999);
}

TEST_F(MixMaitre, BlockPeaksReadEveryFourthFrame)
{
    std::vector<int32_t> bloc(220 * 2, 0);
    bloc[2 * 1] = 1 << 30;        // frame 1: not read
    bloc[2 * 4] = -(512 * 10);    // frame 4: |left| >> 9
    bloc[2 * 8 + 1] = 1 << 30;    // frame 8: right, limited to 255
    int16_t g = -1, d = -1, x1 = 9, x2 = 9;
    NiveauxCreteBloc(bloc.data(), 220, &g, &d, &x1, &x2);
    EXPECT_EQ(g, 10);
    EXPECT_EQ(d, 255);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 0);
    NiveauxCreteBloc(bloc.data(), 0, &g, &d, nullptr, nullptr);
    EXPECT_EQ(g + d, 0);
}

TEST_F(MixMaitre, MetersOfTheScoreAndOfSampledStaves)
{
    DocumentLecture doc(1, 2);
    r.Volume = 64;
    FixePostTraitementJoue(&r);
    PrepareMoteurTest(1);
    ASSERT_TRUE(PrepareRenduNumerique(doc.partition, &gConfigNumerique));
    MoteurRendu *m = GetMoteurRendu();
    ASSERT_EQ(m->nbCanaux, 3);
    Instrument echantillons{}, midi{};
    echantillons.sortie = kSortieZels;
    midi.sortie = kSortieMidi;
    (*doc.Portee(0))->lecteur.instrument = &echantillons;
    (*doc.Portee(1))->lecteur.instrument = &midi;

    // The whole score: the master block's peaks scaled by Volume / 127.
    memset(m->blocMaitre, 0, (size_t)m->framesBloc * 2 * sizeof(int32_t));
    m->blocMaitre[0] = 512 * 40;
    m->blocMaitre[1] = 512 * 200;
    int16_t g = 0, d = 0, x1 = 7, x2 = 7;
    ASSERT_TRUE(NiveauxSortie(doc.partition, nullptr, &g, &d, &x1, &x2));
    EXPECT_EQ(g, 40 * 64 / 127);
    EXPECT_EQ(d, 200 * 64 / 127);
    EXPECT_EQ(x1 + x2, 0);

    // A sampled staff reads its own channel; a MIDI staff has no level and
    // keeps the value passed in.
    memset(m->canaux[1].tampon, 0, (size_t)m->framesBloc * 2 * sizeof(int32_t));
    m->canaux[1].tampon[8 * 2] = 512 * 30;
    m->canaux[1].voixEcrites = 1;
    x1 = 3;
    ASSERT_TRUE(NiveauxSortie(doc.partition, doc.Portee(0), &g, &d, &x1, &x2));
    EXPECT_EQ(g, 30);
    EXPECT_EQ(d, 0);
    // Once its notes are over, a block renders no voice on the channel and
    // leaves the last one in its buffer: the staff's meter falls to 0.
    std::vector<uint8_t> sortie((size_t)m->framesBloc * 4);
    RenduVoixNumeriques(doc.doc, sortie.data(), (int32_t)sortie.size());
    ASSERT_EQ(m->canaux[1].tampon[8 * 2], 512 * 30);
    ASSERT_TRUE(NiveauxSortie(doc.partition, doc.Portee(0), &g, &d, &x1, &x2));
    EXPECT_EQ(g, 0);
    EXPECT_EQ(d, 0);
    x1 = 3;
    EXPECT_FALSE(NiveauxSortie(doc.partition, doc.Portee(1), &g, &d, &x1, &x2));
    EXPECT_EQ(g, 3);
    EXPECT_EQ(d, 3);

    // While rendering is suspended nothing is measured.
    SuspendRenduNumerique();
    EXPECT_FALSE(NiveauxSortie(doc.partition, doc.Portee(0), &g, &d, &x1, &x2));
    ReprendRenduNumerique();
    (*doc.Portee(0))->lecteur.instrument = nullptr;
    (*doc.Portee(1))->lecteur.instrument = nullptr;
}

} // namespace

}  // namespace bre_mix_maitre_test
