// Envelope programs, their per-block step and the triangle oscillators.
#include "BreRampes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_rampes_test {

namespace {

std::vector<uint32_t> Mots(const EtatRampe &r) { return std::vector<uint32_t>(r.programme, r.programme + r.nombre); }

int16_t Pas(EtatRampe &r, Boolean relache = false)
{
    Boolean change;
    return AvanceRampe(&r, relache, &change);
}

JeuAttributs FormeLongue()
{
    JeuAttributs a = {};
    a.forme = 1;
    a.premiereRampe = 10;
    a.derniereRampe = 10;
    a.pourcentDebut = 20;
    a.pourcentMilieu = 80;
    a.pourcentFin = 50;
    return a;
}

} // namespace

TEST(BreRampes, AmplitudeProgramOfPlainRates)
{
    EtatRampe r;
    uint16_t declin = 0;
    int16_t relache = 0;
    // a = 32767 / 400 = 81, d = 32767 / 10 = 3276, r = 32767 / 100 = 327.
    EXPECT_EQ(ConstruitEnveloppeAmplitude(&r, 100, 10, 100, 0, 0, nullptr, 1000, &declin, &relache), 0);
    EXPECT_EQ(Mots(r), (std::vector<uint32_t>{0, 0x01000051, 32767, 0x01000CCC, 0, 0x03000147, 0, 0}));
    EXPECT_EQ(declin, 3276);
    EXPECT_EQ(relache, 327);
}

TEST(BreRampes, ProgramShapesByRates)
{
    struct Cas {
        int16_t a, d, r;
        uint8_t h;
        size_t mots;
        int16_t initial;
        uint16_t declin;
        int16_t relache;
    };
    const Cas cas[] = {
        {100, 0, 100, 0, 26, 0, 16383, 327},     // no decay: ten holds of 16383
        {-1, 10, 100, 0, 6, 32767, 3276, 327},   // no attack: starts at full level
        {100, 10, 100, 1, 10, 0, 3276, 327},     // hold until the sample loops
        {100, 10, 1, 0, 8, 0, 3276, 16383},      // release capped
        {100, 10, 0, 0, 8, 0, 3276, 16383},
    };
    for (const Cas &c : cas) {
        EtatRampe r;
        uint16_t declin = 0;
        int16_t relache = 0;
        EXPECT_EQ(ConstruitEnveloppeAmplitude(&r, c.a, c.d, c.r, 0, c.h, nullptr, 100, &declin, &relache), c.initial);
        EXPECT_EQ(r.nombre, c.mots) << c.a << " " << c.d << " " << c.r;
        EXPECT_EQ(declin, c.declin);
        EXPECT_EQ(relache, c.relache);
    }
}

TEST(BreRampes, ShortReleaseAndShorterDecayOfTheAttachment)
{
    JeuAttributs a = {};
    a.relacheCourte = 1;
    a.declinCourt = 1;
    EtatRampe r;
    uint16_t declin = 0;
    int16_t relache = 0;
    ConstruitEnveloppeAmplitude(&r, 100, 10, 100, 0, 0, &a, 100, &declin, &relache);
    EXPECT_EQ(relache, 13);   // 32767 / 2500
    EXPECT_EQ(declin, 6553);  // 32767 / 5
}

TEST(BreRampes, LinearRampRisesSustainsAndReleases)
{
    EtatRampe r;
    ConstruitEnveloppeAmplitude(&r, 100, 10, 100, 0, 0, nullptr, 100, nullptr, nullptr);
    // The first block takes up the attack at its stored level.
    EXPECT_EQ(Pas(r), 0);
    int16_t niveau = 0;
    for (int i = 0; i < 81; i++)
        niveau = Pas(r);
    // 81 increments of 32767 / 80 end one increment past the target.
    EXPECT_GE(niveau, 32767 - 1);
    // The decay pair then takes up its exact level, and falls.
    EXPECT_EQ(Pas(r), 32767);
    for (int i = 0; i < 3276; i++)
        niveau = Pas(r);
    EXPECT_LE(niveau, 10);
    // Sustain point at 0 before the release.
    Pas(r);
    EXPECT_TRUE(r.sustainTenu);
    EXPECT_EQ(r.index, 4);
}

TEST(BreRampes, ReleaseDuringTheAttackFadesFromTheRisenLevel)
{
    EtatRampe r;
    ConstruitEnveloppeAmplitude(&r, 100, 10, 100, 0, 0, nullptr, 100, nullptr, nullptr);
    int16_t niveau = 0;
    for (int i = 0; i < 41; i++)
        niveau = Pas(r);
    ASSERT_GT(niveau, 15000);
    ASSERT_LT(niveau, 18000);
    // The release jumps to the sustain pair and ramps from where it is.
    const int16_t debut = Pas(r, true);
    EXPECT_EQ(debut, niveau);
    EXPECT_EQ(r.index, 6);
    int16_t suivant = Pas(r, true);
    EXPECT_LT(suivant, debut);
    for (int i = 0; i < 330; i++)
        suivant = Pas(r, true);
    EXPECT_LE(suivant, 0);
}

TEST(BreRampes, HoldUntilLoopWaitsForTheSampleLoop)
{
    EtatRampe r;
    ConstruitEnveloppeAmplitude(&r, 0, 10, 100, 0, 1, nullptr, 100, nullptr, nullptr);
    // Attack rate 0: the first step already gives the attack level.
    EXPECT_EQ(Pas(r), 32767);
    for (int i = 0; i < 100; i++)
        EXPECT_EQ(Pas(r), 32767);
    r.BoucleAtteinte = 1;
    EXPECT_EQ(Pas(r), 32767); // the hold ends in this block
    Pas(r);                   // the decay is taken up at its level
    EXPECT_LT(Pas(r), 32767);
}

TEST(BreRampes, LoopPairRepeatsThePairsBeforeIt)
{
    EtatRampe r;
    RazEnveloppe(&r);
    // (1000, hold 2) (3, loop 2) (0, hold 0): the hold plays three times.
    const uint32_t programme[] = {1000, 2, 3, 0x02000002, 0, 0};
    memcpy(r.programme, programme, sizeof programme);
    r.nombre = 6;
    int blocs = 0, hauts = 0;
    while (r.index < r.nombre && blocs < 50) {
        hauts += Pas(r) == 1000;
        blocs++;
    }
    // Each pass shows 1000 for 3 blocks (the take-up and two counted).
    EXPECT_EQ(hauts, 9);
    EXPECT_EQ(blocs, 10);
    EXPECT_EQ(r.programme[2], 1u);
}

TEST(BreRampes, ProgramlessEnvelopeAt32000ReadsSilent)
{
    EtatRampe r;
    RazEnveloppe(&r);
    r.valeur = 32000 << 16;
    EXPECT_EQ(Pas(r), 0);
}

TEST(BreRampes, GeometricSegmentEndsAtItsTarget)
{
    EtatRampe r;
    RazEnveloppe(&r);
    r.courbe = 100;
    const uint32_t programme[] = {0, 0x01000064, 20000, 0x00000010};
    memcpy(r.programme, programme, sizeof programme);
    r.nombre = 4;
    EXPECT_EQ(Pas(r), 0);
    int16_t precedent = 0, niveau = 0;
    for (int i = 0; i < 100; i++) {
        niveau = Pas(r);
        EXPECT_GE(niveau, precedent);
        precedent = niveau;
    }
    EXPECT_NEAR(niveau, 20000, 1);
}

TEST(BreRampes, VeryLongShapedNoteStaysInsideTheProgram)
{
    // 100 minutes of 5 ms blocks.
    const int32_t blocs = 100 * 60 * 200;
    const JeuAttributs a = FormeLongue();
    EtatRampe r;
    uint16_t declin;
    int16_t relache;
    ConstruitEnveloppeAmplitude(&r, 100, 10, 100, 0, 1, &a, blocs, &declin, &relache);
    EXPECT_LE(r.nombre, kMotsRampe);
    // The program still ends with its release and closing pairs.
    EXPECT_EQ(r.programme[r.nombre - 3] >> 24, (uint32_t)kRampeSustain);
    EXPECT_EQ(r.programme[r.nombre - 1], 0u);
    // A shorter shaped note holds its middle level for the rest of its length.
    ConstruitEnveloppeAmplitude(&r, 100, 10, 100, 0, 0, &a, 1000, &declin, &relache);
    EXPECT_EQ(r.programme[4], 26214u); // 80 % of 32767
    EXPECT_EQ(r.programme[5], 960u);   // 1000 blocks less the first and the end ramps of 20
}

TEST(BreRampes, ReleaseLengthRescalesARunningRelease)
{
    EtatRampe r;
    ConstruitEnveloppeAmplitude(&r, -1, 0, 100, 0, 0, nullptr, 100, nullptr, nullptr);
    Pas(r);
    Pas(r, true);
    Pas(r, true);
    ASSERT_EQ(r.index, 22); // inside the release ramp (sustain pair at 20)
    const uint16_t avant = r.restant;
    ChangeRelachementEnveloppe(&r, 100);
    EXPECT_EQ(r.programme[21] & 0xFFFFFF, 100u);
    EXPECT_EQ(r.restant, (uint16_t)(avant * 100 / 327));
    const int n = r.restant;
    int16_t niveau = 1;
    for (int i = 0; i <= n + 1; i++)
        niveau = Pas(r, true);
    EXPECT_LE(niveau, 0);
    // Lengths are clamped; a program without a sustain pair is left alone.
    ChangeRelachementEnveloppe(&r, 20000);
    EXPECT_EQ(r.programme[21] & 0xFFFFFF, 16383u);
    EtatRampe p;
    ConstruitEnveloppeSimple(&p, 4, 4);
    const std::vector<uint32_t> avantP = Mots(p);
    ChangeRelachementEnveloppe(&p, 5);
    EXPECT_EQ(Mots(p), avantP);
}

TEST(BreRampes, DepthProgramAndItsDelayLimit)
{
    EtatRampe r;
    ConstruitEnveloppeSimple(&r, 10, 20);
    EXPECT_EQ(Mots(r), (std::vector<uint32_t>{0, 10, 0, 0x01000014, 32767, 0}));
    ConstruitEnveloppeSimple(&r, 32000, 20);
    EXPECT_EQ(r.nombre, 0);
}

TEST(BreRampes, TriangleOscillatorReflectsAtFullPhase)
{
    EtatLfo l = {};
    l.pas = 0x8000; // a period of 262144 / 32768 = 8 blocks
    l.profondeur = 1000;
    l.montant = 1;
    const int16_t attendu[] = {500, 1000, 500, 0, -500, -1000, -500, 0, 500};
    for (int16_t a : attendu)
        EXPECT_EQ(AvanceLfo(&l), a);
    l.profondeur = 0;
    EXPECT_EQ(AvanceLfo(&l), 0);
}

// The pitch envelope of a note: a microtonal offset in cents is a constant
// level of offset x 256 / 100 (1/256 semitone), limited to a 64-semitone
// swing, from the first block to the end of the release; no attachment
// or no offset gives an empty program.
TEST(BreRampes, PitchEnvelopeHoldsTheMicrotonalOffset)
{
    const struct {
        bool attachement;
        int16_t cents;
        int16_t niveau;
        uint8_t mots;
    } kCas[] = {
        {false, 0, 0, 0}, {true, 0, 0, 0},   {true, 50, 128, 2},        {true, -50, -128, 2},
        {true, 33, 84, 2}, {true, -9000, -16383, 2}, {true, 9000, 16383, 2},
    };
    for (const auto &c : kCas) {
        JeuAttributs a = {};
        a.deviation = c.cents;
        EtatRampe r;
        memset(&r, 0x5A, sizeof r);
        ConstruitRampeHauteur(&r, c.attachement ? &a : nullptr, 960, 1000, 24);
        EXPECT_EQ(r.nombre, c.mots) << c.cents;
        for (int bloc = 0; bloc < 5; bloc++)
            EXPECT_EQ(Pas(r), c.niveau) << c.cents << " block " << bloc;
        EXPECT_EQ(Pas(r, true), c.niveau) << c.cents << " released";
    }
}

}  // namespace bre_rampes_test
