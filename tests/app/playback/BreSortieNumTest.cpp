// Opening and closing the digital output, its derived format fields, the
// voice pool and the sample editor's audition.
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreFormatsNum.h"
#include "BrePlayKit.h"
#include "BreSortieNum.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "EchantillonTestSupport.h"
#include "ServicesLecture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace bre_sortie_num_test {

namespace {

// Every test starts from a freshly initialised gConfigNumerique and the dummy PCM. The open
// output, the voice pool and this configuration are global, so whatever a test leaves behind must
// be undone in TearDown.
struct SortieNumTest : ::testing::Test {
    void SetUp() override
    {
        InitConfigNumerique(&gConfigNumerique);
        FixeSortiePCMFactice(true); // no device: the layer above is what is tested
    }
    void TearDown() override
    {
        // Some tests end with the output still open. It is closed while the dummy PCM is still
        // selected, so that no close reaches the real device layer.
        FermeSortieNumerique(true);
        SetEchecSortiePCM(false);
        FixeSortiePCMFactice(false);
        // The configuration is restored before the pool is resized because RetaillePoolVoix takes
        // its count from NbVoix. In the other order, a test that set 8 or 0 voices would size the
        // pool for the next one.
        InitConfigNumerique(&gConfigNumerique);
        RetaillePoolVoix(&gConfigNumerique);
    }
    // Works on a copy, so the fields derived by opening land in the caller's structure and the
    // global stays as initialised. The mask is set before CompteCanauxMasque, which is handed the
    // whole structure.
    ConfigNumerique Config(uint32_t hz, int16_t bits, uint32_t masque)
    {
        ConfigNumerique c = gConfigNumerique;
        c.SampleRate = PackSampleRate(hz);
        c.NbBits = bits;
        c.SpeakerMask = masque;
        CompteCanauxMasque(&c);
        return c;
    }
};

} // namespace

// For the listed rates a block is rate / 200 frames, rounded down: 44100 gives 220 and 11025 gives
// 55. Bytes are frames * channels * bytes per sample, so 220 * 2 * 2 = 880. The 8-bit case alone
// has a non-zero offset.
TEST_F(SortieNumTest, OpeningDerivesBlockAndPeriodFields)
{
    struct Cas {
        uint32_t hz;
        int16_t bits;
        uint32_t masque;
        // The two inputs give blocs = taille / (5 * tampons), never below 2: 1000 / (5 * 4) = 50,
        // while 5 / (5 * 1) = 1 is raised to 2.
        int16_t tampons, taille;
        int16_t frames, octets, decalage;
        int32_t blocs;
    };
    const Cas cas[] = {
        {44100, 16, 3, 2, 1000, 220, 880, 0, 100},
        {22050, 8, 4, 2, 1000, 110, 110, 128, 100},
        {96000, 16, 3, 10, 100, 480, 1920, 0, 2},  // 100 / 50 = 2
        {48000, 16, 4, 4, 1000, 240, 480, 0, 50},
        {32000, 16, 3, 1, 5, 220, 880, 0, 2},      // unlisted rate; raised to 2 blocks
        {11025, 16, 63, 2, 1000, 55, 220, 0, 100}, // 5.1 plays in two channels
    };
    for (const Cas &c : cas) {
        ConfigNumerique config = Config(c.hz, c.bits, c.masque);
        config.NbTampons = c.tampons;
        config.TailleTampons = c.taille;
        ASSERT_TRUE(OuvreSortieNumerique(nullptr, &config)) << c.hz;
        EXPECT_EQ(config.FramesParBloc, c.frames) << c.hz;
        EXPECT_EQ(config.OctetsParBloc, c.octets) << c.hz;
        EXPECT_EQ(config.DecalageHuitBits, c.decalage) << c.hz;
        EXPECT_EQ(config.BlocsParPeriode, c.blocs) << c.hz;
        EXPECT_EQ(config.FramesParPeriode, c.frames * c.blocs);
        // 880 * 100 = 88000 does not fit in int16_t; blocs is int32_t, which keeps the product in
        // 32 bits.
        EXPECT_EQ(config.OctetsParPeriode, c.octets * c.blocs);
        // Opening an output that is already open also returns true, so without this close the
        // ASSERT could not tell a fresh opening for the next case.
        FermeSortieNumerique(true);
    }
}

// The two maps are inverses: CarteHautParleurs goes from speaker bit to channel, with 0xFF for a
// silent speaker, and CarteCanaux from channel to speaker bit, with -1 for an unused channel. Mask
// 4 is bit 2 alone, so speaker 2 takes channel 0 and channel 0 names speaker 2.
TEST_F(SortieNumTest, SpeakerMapsOfMonoAndStereo)
{
    ConfigNumerique stereo = Config(44100, 16, 3);
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &stereo));
    EXPECT_EQ(stereo.CarteHautParleurs[0], 0);
    EXPECT_EQ(stereo.CarteHautParleurs[1], 1);
    EXPECT_EQ(stereo.CarteHautParleurs[2], 0xFF);
    EXPECT_EQ(stereo.CarteCanaux[0], 0);
    EXPECT_EQ(stereo.CarteCanaux[1], 1);
    EXPECT_EQ(stereo.CarteCanaux[2], -1);
    FermeSortieNumerique(true);
    ConfigNumerique mono = Config(44100, 16, 4);
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &mono));
    EXPECT_EQ(mono.CarteHautParleurs[0], 0xFF);
    EXPECT_EQ(mono.CarteHautParleurs[2], 0);
    EXPECT_EQ(mono.CarteCanaux[0], 2);
    EXPECT_EQ(mono.CarteCanaux[1], -1);
}

TEST_F(SortieNumTest, PoolFollowsTheVoiceCountAndCloseFreesIt)
{
    gConfigNumerique.NbVoix = 8;
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
    EXPECT_TRUE(EstSortieNumeriqueOuverte());
    EXPECT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)); // already open
    VoixNumerique *pool = GetPoolVoix();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(GetNbVoixPool(), 8);
    EXPECT_EQ(gConfigNumerique.NbVoixAllouees, 8);
    ASSERT_NE(GetTableAccord(), nullptr);
    // The same count keeps the pool and its voices.
    pool[3].EtatVoix = kVoixJoue;
    RetaillePoolVoix(&gConfigNumerique);
    EXPECT_EQ(GetPoolVoix(), pool);
    EXPECT_EQ(pool[3].EtatVoix, kVoixJoue);
    // Raised before the count changes, to show that a real resize clears the overflow flag as well
    // as the voices.
    SetDebordementVoix();
    gConfigNumerique.NbVoix = 4;
    RetaillePoolVoix(&gConfigNumerique);
    EXPECT_EQ(GetNbVoixPool(), 4);
    // The pool is fetched again, since a changed count need not keep the old block. Voice 3, the
    // last of the four, was playing before and must now be free.
    EXPECT_EQ(GetPoolVoix()[3].EtatVoix, kVoixLibre);
    EXPECT_FALSE(LitDebordementVoix(true));
    FermeSortieNumerique(true);
    EXPECT_FALSE(EstSortieNumeriqueOuverte());
    EXPECT_EQ(GetPoolVoix(), nullptr);
    EXPECT_EQ(GetTableAccord(), nullptr);
    FermeSortieNumerique(true); // closing a closed output does nothing
}

TEST_F(SortieNumTest, FailedPcmOpenWarnsAndLeavesTheOutputClosed)
{
    SetEchecSortiePCM(true);
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
    EXPECT_FALSE(EstSortieNumeriqueOuverte());
    // The count is exact, which is why the reports are reset just before the opening.
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    // The match stops at ERR, so the error code that follows is left open.
    EXPECT_NE(strstr(GetDernierRapportErreur(), "Can't initialise digital output (default - ERR"), nullptr);
    // The installer then gives up and frees the tuning table.
    LecteurPortee lecteur = {};
    EXPECT_FALSE(InstalleDriverNumerique(&lecteur));
    EXPECT_EQ(GetTableAccord(), nullptr);
    SetEchecSortiePCM(false);
    EXPECT_TRUE(InstalleDriverNumerique(&lecteur));
    EXPECT_TRUE(EstSortieNumeriqueOuverte());
    EXPECT_EQ(lecteur.driver.HorlogeSortie, nullptr);
    EXPECT_NE(lecteur.driver.JoueNote, nullptr);
}

// A count of zero voices is treated as a failed allocation: the opening is refused and
// NbVoixAllouees stays 0.
TEST_F(SortieNumTest, NoPoolMemoryWarnsAndFails)
{
    gConfigNumerique.NbVoix = 0;
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
    EXPECT_NE(strstr(GetDernierRapportErreur(), "Not any memory to allocate voices"), nullptr);
    EXPECT_EQ(gConfigNumerique.NbVoixAllouees, 0);
}

TEST_F(SortieNumTest, PauseWaitsForTheStream)
{
    // The counters outlive a single test, so they are cleared before counting. The output is never
    // opened here; the pause is counted all the same.
    RazCompteursSortie();
    PauseSortieNumerique();
    EXPECT_EQ(GetNbPausesSortie(), 1);
}

TEST_F(SortieNumTest, AuditionPlaysTheSelectionInByteOffsets)
{
    // 8-bit output: the samples are 16-bit all the same, so the range is
    // still doubled into byte offsets.
    gConfigNumerique.NbBits = 8;
    Handle h = FaitEchantillon16(std::vector<int16_t>(1000, 100));
    PreEcoute e = {0, h, 100, 300};
    ASSERT_TRUE(DemarrePreEcoute(&e));
    EXPECT_TRUE(EstSortieNumeriqueOuverte());
    VoixNumerique *v = &GetPoolVoix()[0];
    EXPECT_EQ(v->EtatVoix, kVoixJoue);
    EXPECT_EQ(v->IndexInstrument, -1);
    EXPECT_EQ(v->IdentInstrument, 0xFFFF);
    // Frames 100 to 300 at two bytes each give offsets 200 to 600; PositionPreEcoute divides back,
    // 200 / 2 = 100.
    EXPECT_EQ(v->Position, 200);
    EXPECT_EQ(v->FinBoucle, 600);
    EXPECT_EQ(v->LongueurBoucle, 0);
    // 0x10000 is one whole frame per step in 16.16 fixed point.
    EXPECT_EQ(v->PasBase, 0x10000u);
    EXPECT_EQ(PositionPreEcoute(&e), 100);
    EXPECT_TRUE(e.enCours);
    // An empty selection plays the whole sample.
    ChangeSelectionPreEcoute(&e, 50, 50);
    EXPECT_EQ(v->Position, 0);
    EXPECT_EQ(v->FinBoucle, 2000);
    EXPECT_TRUE(StopPreEcoute(&e));
    EXPECT_FALSE(e.enCours);
    // From here v must not be used: stopping closed the output, and closing frees the pool it
    // points into.
    EXPECT_EQ(PositionPreEcoute(&e), -1);
    EXPECT_FALSE(EstSortieNumeriqueOuverte()); // it had opened the output itself
    DisposeHandleMem(h);
}

TEST_F(SortieNumTest, LoopingAuditionKeepsItsPlaceInsideANewRange)
{
    gConfigNumerique.BoucleSample = 1;
    gConfigNumerique.Qualite = 2;
    Handle h = FaitEchantillon16(std::vector<int16_t>(1000, 100));
    PreEcoute e = {0, h, 100, 300};
    ASSERT_TRUE(DemarrePreEcoute(&e));
    VoixNumerique *v = &GetPoolVoix()[0];
    // With looping on, the loop length is the selection in bytes: (300 - 100) * 2 = 400. Qualite 2
    // halves the base step to 0x8000.
    EXPECT_EQ(v->LongueurBoucle, 400);
    EXPECT_EQ(v->PasBase, 0x8000u);
    v->Position = 500;
    ChangeSelectionPreEcoute(&e, 200, 400);
    // The new range covers bytes 400 to 800, and 500 lies inside, so playback carries on from
    // there.
    EXPECT_EQ(v->Position, 500);
    EXPECT_EQ(v->LongueurBoucle, 400);
    ChangeSelectionPreEcoute(&e, 600, 700);
    // Bytes 1200 to 1400 no longer contain 500, so the voice jumps to the start of the new range.
    EXPECT_EQ(v->Position, 1200);
    EXPECT_EQ(e.debutSelection, 600);
    StopPreEcoute(&e);
    DisposeHandleMem(h);
}

TEST_F(SortieNumTest, AuditionEndsDeltaTimeAfterTheVoiceStops)
{
    gConfigNumerique.DeltaTime = 0;
    Handle h = FaitEchantillon16(std::vector<int16_t>(100, 100));
    PreEcoute e = {0, h, 0, 0};
    ASSERT_TRUE(DemarrePreEcoute(&e));
    EXPECT_FALSE(PreEcouteFinie());
    // Freeing the voice by hand stands in for the sample running out. The first poll that sees it
    // free only sets the end time and still answers false; a later poll, once that time has
    // passed, answers true.
    GetPoolVoix()[0].EtatVoix = kVoixLibre;
    EXPECT_FALSE(PreEcouteFinie()); // fixes the end
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_TRUE(PreEcouteFinie());
    StopPreEcoute(&e);
    DisposeHandleMem(h);
}

TEST_F(SortieNumTest, ThePreviewChannelLoopsByItsOwnOptionAndStepsByTheSampleRate)
{
    gConfigNumerique.BoucleSample = 1; // the sample editor's option is not the page's
    Handle h = FaitEchantillon16(std::vector<int16_t>(1000, 100));
    PreEcoute canal = {0, h, 0, 0};
    EXPECT_FALSE(LanceEcoute(&canal, PackSampleRate(44100), 8)) << "16-bit samples only";
    SetBoucleEcouteSample(0);
    // The range is set before the start here, and while playing further down; both go through the
    // same call.
    FixeZoneEcoute(&canal, 100, 300);
    ASSERT_TRUE(LanceEcoute(&canal, PackSampleRate(44100), 16));
    VoixNumerique *v = &GetPoolVoix()[0];
    EXPECT_EQ(v->LongueurBoucle, 0) << "plays its range once";
    EXPECT_EQ(v->Position, 200);
    EXPECT_EQ(v->FinBoucle, 600);
    EXPECT_EQ(PositionEcoute(&canal), 100);
    ArreteEcoute(&canal);
    EXPECT_EQ(canal.enCours, 0);
    EXPECT_EQ(PositionEcoute(&canal), -1);
    EXPECT_TRUE(EcouteFinie(&canal));

    SetBoucleEcouteSample(1);
    ASSERT_TRUE(LanceEcoute(&canal, PackSampleRate(22050), 16));
    // Fetched again because the channel was stopped and restarted, and the pool may have been
    // rebuilt in between.
    v = &GetPoolVoix()[0];
    EXPECT_EQ(v->LongueurBoucle, 400) << "the range repeats";
    EXPECT_EQ(v->Pas, 0x8000u) << "a 22050 Hz sample steps half a frame at 44100 Hz";
    // A new range while it plays: a position outside it starts it again.
    v->Position = 500;
    FixeZoneEcoute(&canal, 400, 500);
    // Frames 400 to 500 are bytes 800 to 1000; 500 is outside, so the voice restarts at 800.
    EXPECT_EQ(v->Position, 800);
    EXPECT_EQ(canal.debutSelection, 400);
    ArreteEcoute(&canal);
    // This option is set apart from gConfigNumerique, so the fixture's reset does not cover it and
    // the test puts it back itself.
    SetBoucleEcouteSample(0);
    DisposeHandleMem(h);
}

// The result is position * vers / de, rounded down: 1001 * 22050 / 44100 = 500.5 gives 500. In the
// third case the product 44100 * 96000 exceeds a signed 32-bit integer, so the scaling needs a
// wider type. A source rate of 0 yields 0 instead of a division by zero.
TEST(ConvertitPositionFrequence, ScalesAFrameToTheOtherRate)
{
    const struct {
        int32_t position;
        uint32_t de, vers;
        int32_t attendu;
    } cas[] = {{1000, 22050, 44100, 2000}, {1001, 44100, 22050, 500}, {44100, 44100, 96000, 96000}, {7, 0, 44100, 0}};
    for (const auto &c : cas)
        EXPECT_EQ(ConvertitPositionFrequence(c.position, PackSampleRate(c.de), PackSampleRate(c.vers)), c.attendu)
            << c.position << " " << c.de;
}

}  // namespace bre_sortie_num_test
