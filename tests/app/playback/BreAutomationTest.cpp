// Staff effect automation: the conversions of mark and curve values, marks
// compiled once per pass of a repeated bar, glides between two marks, the
// block peak meter and the level-following cutoff.
#include "BreAutomation.h"
#include "BreCanalEffets.h"
#include "BreMarquesEffets.h"
#include "BreOrdreJeu.h"
#include "LectureTestSupport.h"
#include "Memory.h"
#include "RenduTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_automation_test {

namespace {

// Times are in ticks, 40320 to a quarter note, so a bar of four quarters is 161280.
const int32_t kNoire = 40320, kMesure = 4 * kNoire;

TEST(Automation, Conversions)
{
    // The quotients, 84.6 and 338.5, are truncated. Halving the sample rate counts as doubling the
    // frequency, which makes the coefficient about four times larger.
    EXPECT_EQ(CoefficientFrequence(1000, 44100), 84u);  // 1000^2 / 11816
    EXPECT_EQ(CoefficientFrequence(1000, 22050), 338u); // 2000^2 / 11816
    EXPECT_EQ(PositionPan(-100), 0);
    EXPECT_EQ(PositionPan(0), 16384);
    // The right end stops at 32767, one short of twice the centre value, which keeps it within a
    // signed 16-bit integer.
    EXPECT_EQ(PositionPan(100), 32767);
    EXPECT_EQ(CoefficientResonance(50, 44100), 56192); // 0.857421875 x 65536
    // The delay is 16.16 fixed point: 1000 microseconds at 44100 Hz is 44.1 samples, and the
    // fraction 0.1 * 65536 = 6553.6 rounds to 6554.
    EXPECT_EQ(RetardEchantillons(1000, 44100), 44 * 65536 + 6554); // 44.1 samples
}

TEST(Automation, BlockPeaksReadEveryFourthFrame)
{
    // Samples are interleaved, so frame f has its left sample at 2 * f and its right one at 2 * f
    // + 1.
    std::vector<int32_t> bloc(2 * 220, 0);
    bloc[2 * 8] = -131071;     // frame 8, left
    bloc[2 * 9 + 1] = 1000000; // frame 9 is not read
    bloc[2 * 12 + 1] = 512;
    // The nonzero start values show that silent channels are really written as 0. The expected
    // peaks fit one step per 512: 131071 gives 255 and 512 gives 1.
    int16_t g = 9, d = 9, x1 = 9, x2 = 9;
    NiveauxCreteBloc(bloc.data(), 220, &g, &d, &x1, &x2);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(x1 + x2, 0);
    // An empty block still resets the left and right peaks to 0, and the second pair of outputs
    // may be null.
    NiveauxCreteBloc(bloc.data(), 0, &g, &d, nullptr, nullptr);
    EXPECT_EQ(g + d, 0);
}

struct AutomationPartition : ::testing::Test {
    DocumentLecture doc{3, 1};
    void SetUp() override { PrepareMoteurTest(1); }
    void TearDown() override { FermeMoteurTest(); }
    PorteeHdl Portee() { return doc.Portee(0); }
    // Marks are stored in the order of the calls, so the tests add them by increasing time.
    void AjouteMarque(int32_t temps, const ParamEffet &b)
    {
        ObjetFX m;
        InitMarqueEffet(&m);
        m.etendue.left = temps;
        m.parametres = b;
        PorteeHdl p = Portee();
        // The first mark needs an empty handle to append to; later ones grow the same handle, and
        // the count must rise with it.
        if (!(*p)->marquesEffets)
            (*p)->marquesEffets = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
        PtrAndHandMem(&m, (*p)->marquesEffets, sizeof m);
        (*p)->nbMarquesEffets++;
    }
    // Plays bar 0 twice, then bar 1.
    void RepeteMesureZero()
    {
        PartitionHdl p = doc.partition;
        // Each row gives the playing time, the pass, the bar and the bar's time in the score. Bar
        // 1 is therefore played from 2 * kMesure although it is written at kMesure.
        EntreeOrdreJeu e[3] = {{0, 1, 0, 0}, {kMesure, 2, 0, 0}, {2 * kMesure, 1, 1, (uint32_t)kMesure}};
        (*p)->ordreJeu = NewHandleMem(sizeof e, TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*(*p)->ordreJeu, e, sizeof e);
        (*p)->nbOrdreJeu = 3;
    }
    // Targets are identified by the byte offset of a field in CanalEffets, hence the offsetof
    // passed by the caller.
    std::vector<uint32_t> TempsChangements(const CanalEffets &c, size_t cible)
    {
        std::vector<uint32_t> t;
        const ChangementEffet *l = (const ChangementEffet *)*c.changements;
        for (uint32_t i = 0; i < c.nbChangements; i++) {
            const ChangementEffet ch = l[i]; // packed: copied out before use
            if (ch.cible == cible)
                t.push_back(ch.temps);
        }
        return t;
    }
};

TEST_F(AutomationPartition, AMarkInARepeatedBarIsCompiledAtBothPasses)
{
    // The playing order has to be in place before the render is prepared, since the marks are
    // compiled against it.
    RepeteMesureZero();
    ParamEffet b;
    InitPresetEffet(&b);
    b.activiteFlanger = 2;
    b.activiteResonateur = 2;
    AjouteMarque(kNoire, b);
    ASSERT_TRUE(PrepareRenduNumerique(doc.partition, &gConfigNumerique));
    // The changes of staff 0 are found in channel 1, not channel 0.
    const CanalEffets &c = GetMoteurRendu()->canaux[1];
    ASSERT_NE(c.changements, nullptr);
    EXPECT_EQ(TempsChangements(c, offsetof(CanalEffets, flangerActif)),
              (std::vector<uint32_t>{(uint32_t)kNoire, (uint32_t)(kMesure + kNoire)}));
    // The next mark is found in playing order: from the first pass, the
    // second pass of the same bar.
    int32_t v = 0;
    // Starting one tick after the mark excludes the first pass, so the answer is 161280 + 40320 =
    // 201600.
    EXPECT_EQ(ChercheMarqueEffetSuivante(doc.partition, Portee(), kNoire + 1, kTestFrequence, &v),
              kMesure + kNoire);
    // The test sets no frequency, so this value comes from the preset.
    EXPECT_EQ(v, 1000);
    EXPECT_EQ(ChercheMarqueEffetSuivante(doc.partition, Portee(), kMesure + kNoire + 1, kTestFrequence, &v), -1);
    // The search goes by kind of effect: the same mark is passed over for pan, and -1 means that
    // nothing follows.
    EXPECT_EQ(ChercheMarqueEffetSuivante(doc.partition, Portee(), 0, kTestPan, &v), -1);
}

TEST_F(AutomationPartition, CutoffGlidesLinearlyToTheNextFilterMark)
{
    ParamEffet a, b;
    InitPresetEffet(&a);
    InitPresetEffet(&b);
    a.activiteResonateur = b.activiteResonateur = 2;
    a.fixeFrequence = 1000;
    // Only the first mark asks for a glide, and the second supplies the value it moves towards.
    a.fixeFrequenceLisse = 1;
    b.fixeFrequence = 3000;
    AjouteMarque(0, a);
    AjouteMarque(kMesure, b);
    ASSERT_TRUE(PrepareRenduNumerique(doc.partition, &gConfigNumerique));
    CanalEffets *c = &GetMoteurRendu()->canaux[1];
    // The glide is linear in coefficients, not in hertz. They are 84 and 761 here, so the midpoint
    // is 422.5, whereas 2000 Hz would give 338.
    const int32_t c1 = (int32_t)CoefficientFrequence(1000, 44100), c3 = (int32_t)CoefficientFrequence(3000, 44100);
    AvanceAutomationCanal(0, c);
    EXPECT_EQ(c->filtreActif, 1);
    EXPECT_EQ(c->cibleFrequence, c1);
    AvanceAutomationCanal(kMesure / 2, c);
    // Half way: 84 + 677 / 2, rounded half away from zero.
    EXPECT_EQ(c->cibleFrequence, 423);
    // This time lies before the previous one; the step after it must still reach the second mark's
    // value.
    AvanceAutomationCanal(kMesure / 4, c); // no going back without a restart
    AvanceAutomationCanal(kMesure, c);
    EXPECT_EQ(c->cibleFrequence, c3);
    // The current cutoff is brought to its target, so the last step starts with no movement
    // pending.
    c->frequence = c3;
    // Without a later filter mark the cutoff stays.
    AvanceAutomationCanal(3 * kMesure - 1, c);
    EXPECT_EQ(c->cibleFrequence, c3);
}

TEST_F(AutomationPartition, LevelFollowingCutoffRisesWithTheLevel)
{
    ParamEffet b;
    InitPresetEffet(&b);
    b.activiteResonateur = 4; // 500..2000 Hz over 20..80 % of full scale
    AjouteMarque(0, b);
    ASSERT_TRUE(PrepareRenduNumerique(doc.partition, &gConfigNumerique));
    CanalEffets *c = &GetMoteurRendu()->canaux[1];
    AvanceAutomationCanal(0, c);
    // With no level set yet the cutoff rests at the low end of its range.
    EXPECT_EQ(c->cibleFrequence, (int32_t)CoefficientFrequence(500, 44100));
    // Every stored level is filled on both sides, so the result does not depend on which entries
    // are read. Full scale is 131072.
    for (auto &n : c->niveaux)
        n[0] = n[1] = 131072 / 2; // 50 %: half way
    AvanceAutomationCanal(10, c);
    // 50 % lies midway between 20 and 80 %. The ends are 21 and 338, so the expected coefficient
    // is 21 + 317 / 2 = 179, with a tolerance of 1 for rounding.
    const int32_t bas = (int32_t)CoefficientFrequence(500, 44100), haut = (int32_t)CoefficientFrequence(2000, 44100);
    EXPECT_NEAR(c->cibleFrequence, bas + (haut - bas) / 2, 1);
}

} // namespace

}  // namespace bre_automation_test
