// The singer's frame expression: the pitch of a note from the tuning, the
// glide coefficients, frames from milliseconds, silence as decibel offsets,
// jitter and tremolo kept inside their tables whatever the voice asks, the
// envelope's attack and release, and the staff's pitch curve.
#include "CantolinExpression.h"

#include "ConfigNumerique.h"
#include "CourbesParam.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace cantolin_expression_test {

namespace {

struct Voix {
    ParamVoix v;
    ExpressionChant e;
    Voix()
    {
        memset(&v, 0, sizeof v);
        // No automatic vibrato unless a test asks for one.
        v.F0_Vibrato_delaiAvantVibrato = 1e9f;
        memset(&e, 0, sizeof e);
        e.voix = &v;
        e.hauteurGlissando = -1.0f;
        gSynthetiseur = EtatSynthetiseur();
        gConfigNumerique.MasterTune = 4400;
    }
};

ParamFormants Trame()
{
    ParamFormants t = {};
    t.F0 = 22000;
    t.AV = t.AVp = 60;
    t.ASP = t.AF = 30;
    t.F1 = 700, t.F2 = 1220, t.F3 = 2600, t.F4 = 3250, t.F5 = 3700, t.F6 = 4990;
    t.gainFin = t.gainDebut = 62.0f;
    return t;
}

} // namespace

TEST(Expression, ANotesPitchComesFromTheTuningAndGlidesFromTheLastOne)
{
    Voix x;
    ParamFormants t = Trame();
    AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, nullptr, 440.0f, 100.0f);
    EXPECT_EQ(t.F0, 44000) << "A = 440 Hz in hundredths, jumped to on the first frame";
    gConfigNumerique.MasterTune = 4420;
    t = Trame();
    x.e.hauteurGlissando = -1.0f;
    AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, nullptr, 440.0f, 100.0f);
    EXPECT_EQ(t.F0, 44200);

    // A glide of 50 % over a 200 ms note: 20 % of the gap left after 100 frames.
    CalculeCoeffsGlissando(&x.e, 200, 50);
    EXPECT_NEAR(x.e.coeffMontee, 0.01597f, 1e-5f);
    EXPECT_EQ(x.e.coeffMontee, x.e.coeffDescente);
    gConfigNumerique.MasterTune = 4400;
    float avant = x.e.hauteurGlissando;
    t = Trame();
    AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, nullptr, 220.0f, 100.0f);
    EXPECT_NEAR(t.F0, avant + (22000 - avant) * 0.01597f, 2) << "one step down toward 220 Hz";
    for (int k = 0; k < 2000; k++) {
        t = Trame();
        AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, nullptr, 220.0f, 100.0f);
    }
    EXPECT_EQ(t.F0, 22000) << "the glide ends on the note";
    EXPECT_EQ(x.e.hauteurGlissando, 22000.0f) << "a step under 0.01 snaps to the target";

    EXPECT_EQ(MsVersTrames(1000), 1002.0f);
    EXPECT_EQ(TramesVersMs(1002), 1000.0f);
}

TEST(Expression, SilenceAndVolumeBecomeDecibelOffsets)
{
    Voix x;
    ParamFormants t = Trame();
    AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, nullptr, -1.0f, 0.0f);
    EXPECT_EQ(t.F0, 22000) << "a negative target keeps the frame's pitch";
    EXPECT_EQ(t.AV, 18);
    EXPECT_EQ(t.AVp, 18);
    EXPECT_EQ(t.ASP, 0) << "30 - 42, floored at 0";
    EXPECT_EQ(t.AF, 0);
    EXPECT_NEAR(t.gainFin, 62.0f - 1.93f, 0.01f);
    EXPECT_EQ(t.volume, 0.0f);

    // Full volume leaves the voicing as it is.
    t = Trame();
    AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, nullptr, -1.0f, 100.0f);
    EXPECT_EQ(t.AV, 60);
    // A negative volume is silence, not an index below the table.
    t = Trame();
    AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, nullptr, -1.0f, -50.0f);
    EXPECT_EQ(t.AV, 18);
}

TEST(Expression, JitterTremoloAndFlutterStayInsideTheirTables)
{
    // Settings past the tables' ends: a 400-cent jitter, a 300 % tremolo and
    // a flutter deeper than the note. The sanitizers watch the indexes.
    Voix x;
    x.v.F0_Jitter_max = 400;
    x.v.F0_Jitter_vitesse = 100;
    x.v.F1_Jitter_max = 900;
    x.v.F1_Jitter_vitesse = 100;
    x.v.volume_Jitter_max = 500;
    x.v.volume_Jitter_vitesse = 100;
    const DescripteurVibrato tremolo = {0, 0, 20, 300};
    gSynthetiseur.flutterPrecedent = 250.0f;
    for (int k = 0; k < 400; k++) {
        ParamFormants t = Trame();
        AppliqueExpressionTrame(nullptr, &x.e, &t, 0, nullptr, &tremolo, 440.0f, 100.0f);
        ASSERT_GE(t.AV, 0) << k;
        ASSERT_GE(t.gainFin, 0.0f) << k;
        ASSERT_GE(t.volume, 0.0f) << k;
        ASSERT_GT(t.F0, 44000 / 2) << k;
        ASSERT_LT(t.F0, 44000 * 2) << k;
        ASSERT_LE(std::fabs(x.e.jitterF0), 400.0f) << k;
    }
}

TEST(Expression, TheEnvelopeAttacksAVowelAndReleasesBeforeTheNoteEnds)
{
    Chanteur c;
    memset(&c, 0, sizeof c);
    c.voix.enveloppe_coeff_max = 50;
    c.voix.enveloppe_coeff_sustain = 40;
    c.voix.enveloppe_coeff_weak = 10;
    c.voix.enveloppe_coeff_consonne = 20;
    c.voix.enveloppe_attaque_voyelle = 5;
    c.voix.enveloppe_attaque_consonne = 5;
    c.voix.enveloppe_chute = 5;
    c.voix.enveloppe_relache = 10;
    c.voix.RangeVelociteNotes = 100;
    c.enveloppe.etape = 65535;
    c.enveloppe.etapeFaite = 1;
    c.enveloppe.longueurNoteTrames = 500;
    float amplitude = 0, facteur = 0, crete = 0;
    int atteint = -1;
    for (int k = 0; k < 500; k++) {
        AvanceEnveloppe(&c, 0, 1, 100.0f, &amplitude, &facteur);
        crete = std::max(crete, amplitude);
        if (atteint < 0 && c.enveloppe.etape == 1)
            atteint = k;
    }
    EXPECT_EQ(facteur, 1.0f);
    EXPECT_EQ(crete, 100.0f) << "twice the maximum coefficient, at full velocity";
    EXPECT_EQ(atteint, 20) << "an attack of 5 rises by 5 a frame: 100 after 20 frames";
    EXPECT_EQ(c.enveloppe.etape, 2) << "released before the note's end";
    EXPECT_LT(amplitude, 80.0f);
    EXPECT_EQ(c.enveloppe.trameNote, 500);
    // Velocity 50 with a full range halves it; no velocity, no sound.
    AvanceEnveloppe(&c, 0, 1, 50.0f, &amplitude, &facteur);
    EXPECT_NEAR(amplitude, c.enveloppe.niveau * 0.5f, 1e-4f);
    AvanceEnveloppe(&c, 0, 1, 0.0f, &amplitude, &facteur);
    EXPECT_EQ(amplitude, 0.0f);
}

TEST(Expression, TheStaffsPitchCurveRaisesThePitchByItsCents)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(nullptr, 2, 1);
    PorteeHdl portee = (*partition)->portees[0];
    const int16_t i = ChercheCourbeParam(portee, TELO_FOURCC('F', 'r', 'e', 'q'));
    ASSERT_GE(i, 0);
    InserePointCourbe(portee, i, 0, 100, 0);
    InserePointCourbe(portee, i, 80640, 100, 0);
    TacheChant tache;
    memset(&tache, 0, sizeof tache);
    tache.portee = portee;
    tache.courbeFreqPortee = i;
    tache.courbeFreqPartagee = 0xFFFF;
    tache.courbeHauteur = 1;
    Voix x;
    ParamFormants t = Trame();
    AppliqueExpressionTrame(&tache, &x.e, &t, 4410, nullptr, nullptr, 440.0f, 100.0f);
    EXPECT_EQ(t.F0, (int32_t)(44000 * 1.0594630943592953)) << "100 cents: a semitone up";
    // Switched off, the curve gives nothing.
    GetCourbeParam(portee, i)->eteinte = 1;
    t = Trame();
    x.e.hauteurGlissando = -1.0f;
    AppliqueExpressionTrame(&tache, &x.e, &t, 4410, nullptr, nullptr, 440.0f, 100.0f);
    EXPECT_EQ(t.F0, 44000);
    DisposePartition(partition);
}

}  // namespace cantolin_expression_test
