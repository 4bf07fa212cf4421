// The staff effect chain on channel 0 of an engine with no score: fold
// overdrive, pan at position 64, a flanger shorter than the block, which
// channels run, and a rebuild that waits for a block in progress.
#include "BreAutomation.h"
#include "BreCanalEffets.h"
#include "BreEffetsAudio.h"
#include "BreVerrous.h"
#include "RenduTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace bre_canal_effets_test {

namespace {

struct Chaine : ::testing::Test {
    CanalEffets *c = nullptr;
    void SetUp() override
    {
        PrepareMoteurTest(1);
        c = &GetMoteurRendu()->canaux[0];
        ASSERT_NE(c->tampon, nullptr);
        c->voixEcrites = 1;
    }
    void TearDown() override { FermeMoteurTest(); }
    void Remplit(std::initializer_list<std::pair<int32_t, int32_t>> trames)
    {
        memset(c->tampon, 0, 220 * 2 * sizeof(int32_t));
        int32_t i = 0;
        for (auto [g, d] : trames) {
            c->tampon[2 * i] = g;
            c->tampon[2 * i + 1] = d;
            i++;
        }
    }
};

TEST_F(Chaine, PanSixtyFourLeavesAlmostTheCentre)
{
    // The audition's centre (pan 64): X = 16512, right gain 1, left gain
    // 0.9921875, and 0.0078125 of the left added to the right.
    Remplit({{16384, 0}, {0, 16384}});
    ExecuteChaineCanal(c, 220, 1);
    EXPECT_EQ(c->tampon[0], 16256);
    EXPECT_EQ(c->tampon[1], 128);
    EXPECT_EQ(c->tampon[2], 0);
    EXPECT_EQ(c->tampon[3], 16384);
}

TEST_F(Chaine, FoldOverdriveReflectsOnceAtTheThreshold)
{
    const int32_t T = 10000;
    c->saturationActive = 1;
    c->repli = 1;
    c->seuil = T;
    c->gainSaturation = 256;
    c->lissage = 256;
    c->panBalayage = 1; // a hard centre, so that only the overdrive acts
    c->panDebut = c->panFin = 16384 - 128;
    Remplit({{3 * T, -3 * T}, {4 * T, -4 * T}, {T / 2, -T / 2}});
    ExecuteChaineCanal(c, 220, 1);
    EXPECT_EQ(c->tampon[0], -T);
    EXPECT_EQ(c->tampon[1], T);
    EXPECT_EQ(c->tampon[2], -2 * T);
    EXPECT_EQ(c->tampon[3], 2 * T);
    EXPECT_EQ(c->tampon[4], T / 2);
}

TEST_F(Chaine, FlangerShorterThanTheBlockReadsTheBlockItself)
{
    c->flangerActif = 1;
    c->mixFlanger = 128; // half
    c->retardFlanger = c->cibleRetardFlanger = 10 * 65536;
    c->panBalayage = 1;
    c->panDebut = c->panFin = 16384 - 128;
    Remplit({{20000, 20000}});
    ExecuteChaineCanal(c, 220, 1);
    EXPECT_EQ(c->tampon[0], 20000);
    EXPECT_EQ(c->tampon[2 * 10], 10000);
    EXPECT_EQ(c->tampon[2 * 11], 0);

    // With no voice written the flanger's tail still runs on silence.
    c->voixEcrites = 0;
    c->retardFlanger = c->cibleRetardFlanger = 300 * 65536;
    ExecuteChainesEffets(220, 1);
    EXPECT_EQ(c->actif, 1);
    EXPECT_EQ(c->tampon[2 * 80], 10000); // frame 0 of the last block, 300 frames on
}

TEST_F(Chaine, AnEffectTailKeepsAChannelInTheMixWithoutRunningIt)
{
    c->voixEcrites = 0;
    c->effetMarque = CreeEffetAudio(kEffetEcho, 100, 50, 0);
    std::vector<int32_t> un(440, 1000);
    EnvoiEffetAudio((int16_t)c->effetMarque, un.data(), 256, 220);
    c->tampon[0] = 777;
    ExecuteChainesEffets(220, 1);
    EXPECT_EQ(c->actif, 1);
    EXPECT_EQ(c->tampon[0], 0);
    c->effetMarque = -1;
    ExecuteChainesEffets(220, 1);
    EXPECT_EQ(c->actif, 0);
}

TEST_F(Chaine, RebuildWaitsForABlockInProgress)
{
    std::atomic<int> etape{0};
    std::thread bloc([&] {
        EntreSectionLecteur();
        etape = 1;
        while (etape.load() < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SortSectionLecteur();
    });
    while (etape.load() < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<bool> fini{false};
    std::thread reconstruit([&] {
        ReinitCanalEffets(nullptr);
        fini = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fini.load());
    EXPECT_NE(c->tampon, nullptr);
    etape = 2;
    bloc.join();
    reconstruit.join();
    EXPECT_TRUE(fini.load());
    EXPECT_NE(c->tampon, nullptr);
    EXPECT_EQ(GetMoteurRendu()->suspension.load(), 0);
}

} // namespace

}  // namespace bre_canal_effets_test
