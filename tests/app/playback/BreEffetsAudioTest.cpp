// The audio-effect table: record sharing, reverb time rounding, tail
// lengths, cross-channel echoes, and an echo mark heard on a rendered note
// (timing and the 8 dB per repeat of a 40 % echo).
#include "BreAutomation.h"
#include "BreCanalEffets.h"
#include "BreEffetsAudio.h"
#include "BreMarquesEffets.h"
#include "RenduTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bre_effets_audio_test {

namespace {

struct EffetsAudio : ::testing::Test {
    void SetUp() override { PrepareMoteurTest(1); }
    void TearDown() override { FermeMoteurTest(); }
};

TEST_F(EffetsAudio, ReverbTimesAreRoundedAndEqualRequestsShareARecord)
{
    struct Cas { uint32_t demande, arrondi; };
    for (const Cas c : {Cas{740, 500}, Cas{760, 1000}, Cas{449, 400}, Cas{40, 100}, Cas{0, 100}}) {
        const int16_t i = CreeEffetAudio(kEffetReverb, c.demande, 40, 0);
        uint32_t temps = 0;
        ASSERT_TRUE(GetParamsEffet(i, nullptr, &temps, nullptr, nullptr));
        EXPECT_EQ(temps, c.arrondi) << c.demande;
    }
    EXPECT_EQ(GetNbEffetsAudio(), 4); // 40 and 0 both round to 100
    // A delay's level is applied by the send, so levels share a record;
    // an echo's level is its feedback, so they do not.
    EXPECT_EQ(CreeEffetAudio(kEffetDelai, 300, 10, 1), CreeEffetAudio(kEffetDelai, 300, 90, 1));
    EXPECT_NE(CreeEffetAudio(kEffetDelai, 300, 10, 1), CreeEffetAudio(kEffetDelai, 300, 10, 0));
    EXPECT_NE(CreeEffetAudio(kEffetEcho, 300, 10, 0), CreeEffetAudio(kEffetEcho, 300, 90, 0));
    EXPECT_FALSE(GetParamsEffet(-1, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(EffetActif(GetNbEffetsAudio()));
}

TEST_F(EffetsAudio, TailLengthsAndSendGains)
{
    // Echo tails: blocks until the repeats fall to 1 %:
    // 400 x 0.0046052 / -ln(0.4) x 200 = 402.06, plus one.
    EXPECT_EQ(GetQueueEffet(CreeEffetAudio(kEffetEcho, 400, 40, 0)), 403u);
    EXPECT_EQ(GetQueueEffet(CreeEffetAudio(kEffetEcho, 400, 100, 0)), 32767u);
    EXPECT_EQ(GetQueueEffet(CreeEffetAudio(kEffetEcho, 400, 0, 0)), 0u);
    EXPECT_EQ(GetQueueEffet(CreeEffetAudio(kEffetDelai, 400, 40, 0)), 80u);
    EXPECT_EQ(GainEnvoiEffet(kEffetEcho, 400, 40), 102);
    // trunc(trunc(40 x 256 / (100 x sqrt(3))) x 2 / 3) = trunc(59 x 2 / 3)
    EXPECT_EQ(GainEnvoiEffet(kEffetReverb, 3000, 40), 39);
    EXPECT_EQ(GainEnvoiEffet(7, 3000, 40), 0);
}

TEST_F(EffetsAudio, CrossedEchoComesBackOnTheOtherSide)
{
    const int16_t e = CreeEffetAudio(kEffetEcho, 10, 50, 1); // 441 frames
    std::vector<int32_t> envoi(2 * 220, 0), bloc(2 * 220);
    envoi[0] = 100000; // left only
    std::vector<int32_t> gauche, droite;
    for (int b = 0; b < 6; b++) {
        std::fill(bloc.begin(), bloc.end(), 0);
        if (b == 0)
            EnvoiEffetAudio(e, envoi.data(), 256, 220);
        TraiteEffetsAudio(bloc.data(), 220);
        for (int i = 0; i < 220; i++) {
            gauche.push_back(bloc[2 * i]);
            droite.push_back(bloc[2 * i + 1]);
        }
    }
    EXPECT_EQ(droite[441], 100000);
    EXPECT_EQ(gauche[441], 0);
    // The feedback crosses again: the second repeat is on the left at half.
    EXPECT_EQ(gauche[882], 50000);
    EXPECT_EQ(droite[882], 0);
}

// A short note on channel 0 with an echo mark of 400 ms at 40 %.
TEST_F(EffetsAudio, EchoMarkRepeatsANoteEveryDelayEightDecibelsDown)
{
    ParamEffet b;
    InitPresetEffet(&b);
    b.activiteReverb = 3; // echo
    b.delaiMultTemps = 400;
    b.delaiMultPuissance = 40;
    CompileMarqueEffet(nullptr, nullptr, 0, &b);

    std::vector<int16_t> bref(300);
    for (size_t i = 0; i < bref.size(); i++)
        bref[i] = (int16_t)std::lround(12000.0 * std::sin(2 * M_PI * 441.0 * i / 44100.0));
    Handle note = FaitEchantillon16(bref);
    VoixTenue(0, note, 65536, 300, 300);
    const std::vector<uint8_t> o = RendBlocs(500);
    auto crete = [&](size_t debut) {
        int32_t m = 0;
        for (size_t i = debut; i < debut + 400; i++)
            m = std::max(m, (int32_t)std::abs(Mot(o, 2 * i)));
        return m;
    };
    const double sec = crete(0), e1 = crete(17640), e2 = crete(2 * 17640), e3 = crete(3 * 17640);
    ASSERT_GT(sec, 2000);
    EXPECT_NEAR(20 * std::log10(e1 / sec), -8.0, 0.2);
    EXPECT_NEAR(20 * std::log10(e2 / e1), -8.0, 0.2);
    EXPECT_NEAR(20 * std::log10(e3 / e2), -8.0, 0.2);
    // Nothing between the repeats: the first echo starts on its frame.
    EXPECT_LE(crete(17640 - 500), 1);
    EXPECT_NE(Mot(o, 2 * (17640 + 5)), 0);
    DisposeHandleMem(note);
}

} // namespace

}  // namespace bre_effets_audio_test
