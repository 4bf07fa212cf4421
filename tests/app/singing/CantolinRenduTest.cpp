// Sung staves rendered on the way into playback, with the installed
// languages, voice and fragments: "la la la" on three A4 quarters and a
// rest at 60 bpm fills a stream "Chant" as long as the song, each note at
// 440 Hz and the rest silent; the singing switch, the play-order bound and
// the re-rendering of a stale staff only; the chord singers and the steps
// of the synthesis.
#include "BreChantLecture.h"

#include "BREPOBJ.h"
#include "BreChantPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreEvenements.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreParoles.h"
#include "BrePlayKit.h"
#include "BreTexteMesure.h"
#include "CourbesParam.h"
#include "CantolinRendu.h"
#include "CantolinTaches.h"
#include "FFT.h"
#include "Flux.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ModeleLangues.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TempoMaps.h"
#include "TestSupport.h"
#include "TranspositionTonalite.h"

#include <gtest/gtest.h>

#include <math.h>

#include <cstring>
#include <string>
#include <vector>

namespace cantolin_rendu_test {

namespace {

const uint32_t kNoire = 40320;
const int kLog2 = 16, kTaille = 1 << kLog2;
const double kHzParCase = 44100.0 / kTaille;

class RenduChant : public ::testing::Test {
protected:
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;

    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ChargeLanguesInstallees();
        Prefs.CantolinActivate = 1;
        Prefs.CantolinDeffered = 0;
        InitChantDefaut();
        ASSERT_TRUE(IsVoixDefautChargee());
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 1, 2);
    }
    void TearDown() override
    {
        TermineSyntheseChant();
        if (doc)
            LibereDocumentNatif(doc);
        LibereModeleLangues();
        LibereLangues();
    }
    PorteeHdl Chantee(int16_t n, const std::vector<ElementTest> &elements, const char *paroles)
    {
        PorteeHdl portee = (*partition)->portees[n];
        if (n == 0) {
            EXPECT_GE(AjouteMarqueTempo(portee, 0, 60.0f), 0);
        }
        AjouteElements(portee, elements);
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            ((EltPortee *)*(*portee)->elements)[i].longueurJouee = 100.0f;
            ((EltPortee *)*(*portee)->elements)[i].velocite = 90;
        }
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        RemplitLigneTextePortee(portee, 1, paroles, (int32_t)strlen(paroles));
        (*portee)->champVoix = 1;
        EnsureParamVoixPortee(portee);
        ((ParamVoix *)*(*portee)->reglagesVoix)->timeShiftMax = 0.0f;
        return portee;
    }
    static std::vector<int16_t> Flux(PorteeHdl portee)
    {
        const int16_t f = (*portee)->fluxChant;
        std::vector<int16_t> e(GetTailleFlux(f));
        if (!e.empty())
            ReadFluxNatifPosition(f, 0, e.data(), (int32_t)e.size());
        return e;
    }
    int32_t DureeMs() { return TicksToMs(partition, (uint32_t)GetDernierTempsSequence(partition), true); }
};

double Dbfs(const std::vector<int16_t> &e, size_t debut, size_t n)
{
    double carre = 0;
    for (size_t i = debut; i < debut + n && i < e.size(); i++)
        carre += (double)e[i] * e[i];
    const double rms = sqrt(carre / (double)n) / 32768.0;
    return rms > 0 ? 20 * log10(rms) : -200;
}

// The strongest frequency between 80 and 1200 Hz of 500 ms from `debut`.
double Pic(const std::vector<int16_t> &e, size_t debut)
{
    std::vector<float> re(kTaille, 0.0f), im(kTaille, 0.0f);
    const int n = 22050;
    for (int i = 0; i < n; i++)
        re[i] = (float)(e[debut + i] * (0.5 - 0.5 * cos(2 * M_PI * i / (n - 1))));
    TeloFFT(re.data(), im.data(), kLog2, 0);
    double meilleur = -1, f = 0;
    for (int k = (int)(80 / kHzParCase); k < (int)(1200 / kHzParCase); k++) {
        const double p = (double)re[k] * re[k] + (double)im[k] * im[k];
        if (p > meilleur) {
            meilleur = p;
            f = k * kHzParCase;
        }
    }
    return f;
}

// The fundamental: the harmonic-product peak between 80 and 600 Hz.
double Fondamentale(const std::vector<int16_t> &e, size_t debut)
{
    std::vector<float> re(kTaille, 0.0f), im(kTaille, 0.0f);
    const int n = 22050;
    for (int i = 0; i < n; i++)
        re[i] = (float)(e[debut + i] * (0.5 - 0.5 * cos(2 * M_PI * i / (n - 1))));
    TeloFFT(re.data(), im.data(), kLog2, 0);
    double meilleur = -1e300, f = 0;
    for (int k = (int)(80 / kHzParCase); k < (int)(600 / kHzParCase); k++) {
        double produit = 0;
        for (int r = 1; r <= 3; r++)
            produit += log((double)re[k * r] * re[k * r] + (double)im[k * r] * im[k * r] + 1e-9);
        if (produit > meilleur) {
            meilleur = produit;
            f = k * kHzParCase;
        }
    }
    return f;
}

} // namespace

TEST_F(RenduChant, LaLaLaOnThreeA4QuartersIsSungAtItsPitchAndTheRestIsSilent)
{
    PorteeHdl portee = Chantee(0, {{69, kNoire, 0}, {69, kNoire, 0}, {69, kNoire, 0}, {-1, kNoire, 0}}, "la la la");
    ASSERT_EQ(PrepareChantLecture(partition, false), 1);
    ASSERT_NE((*portee)->fluxChant, 0);
    EXPECT_TRUE((*portee)->chantee);
    const std::vector<int16_t> e = Flux(portee);
    EXPECT_EQ(e.size(), (size_t)(DureeMs() * 44.1));
    ASSERT_GE(e.size(), 4u * 44100);
    EXPECT_FALSE((*portee)->chantPerime);
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const size_t milieu = (size_t)n * 44100 + 11025;
        EXPECT_GT(Dbfs(e, milieu, 22050), -30.0);
        EXPECT_NEAR(Pic(e, milieu), 440.0, 5.0);
    }
    EXPECT_LT(Dbfs(e, 3 * 44100 + 11025, 22050), -60.0);
}

TEST_F(RenduChant, SingingOffOrATooLongPlayOrderChangesNothing)
{
    PorteeHdl portee = Chantee(0, {{69, kNoire, 0}, {69, kNoire, 0}}, "la la");
    Prefs.CantolinActivate = 0;
    EXPECT_EQ(PrepareChantLecture(partition, false), 1);
    EXPECT_EQ((*portee)->fluxChant, 0);
    Prefs.CantolinActivate = 1;
    // More than 2000 played bars with a stale sung staff: refused; silent
    // mode asks nothing.
    PrepareChantPartition(partition, false);
    InvalideChantPortee(portee);
    const int16_t nb = (*partition)->nbOrdreJeu;
    (*partition)->nbOrdreJeu = 2001;
    SetModeSilencieux(true);
    EXPECT_EQ(PrepareChantLecture(partition, false), 0);
    EXPECT_EQ((*portee)->fluxChant, 0);
    (*partition)->nbOrdreJeu = nb;
    SetModeSilencieux(false);
    EXPECT_EQ(PrepareChantLecture(partition, false), 1);
    EXPECT_NE((*portee)->fluxChant, 0);
}

TEST_F(RenduChant, AnEditReRendersOnlyTheStaleStaffAndRenderingIsRepeatable)
{
    PorteeHdl a = Chantee(0, {{69, kNoire, 0}, {69, kNoire, 0}, {69, kNoire, 0}, {-1, kNoire, 0}}, "la la la");
    PorteeHdl b = Chantee(1, {{64, kNoire, 0}, {67, kNoire, 0}}, "lo la");
    ASSERT_EQ(PrepareChantLecture(partition, false), 1);
    const std::vector<int16_t> a1 = Flux(a), b1 = Flux(b);
    ASSERT_FALSE(a1.empty());
    // A second rendering from scratch gives the same samples.
    InvalideChantPartition(partition);
    ASSERT_EQ(PrepareChantLecture(partition, false), 1);
    EXPECT_TRUE(Flux(a) == a1);
    EXPECT_TRUE(Flux(b) == b1);
    // The second staff edited: only it is sung again, before the next play.
    const int16_t fluxA = (*a)->fluxChant;
    InvalideChantPortee(b);
    ASSERT_EQ(PrepareChantLecture(partition, true), 1);
    EXPECT_EQ((*a)->fluxChant, fluxA);
    EXPECT_TRUE(Flux(a) == a1);
    EXPECT_FALSE((*b)->chantPerime);
    const std::vector<int16_t> b2 = Flux(b);
    ASSERT_EQ(b2.size(), b1.size());
    EXPECT_NEAR(Fondamentale(b2, 11025), 329.6, 5.0);
    EXPECT_NEAR(Fondamentale(b2, 44100 + 11025), 392.0, 5.0);
}

// A singer sings at the transposition of the instrument it plays, as the
// instrument's notes are heard; moving the instrument makes it stale.
TEST_F(RenduChant, TheSingerFollowsItsInstrumentsTransposition)
{
    PorteeHdl portee = Chantee(0, {{69, kNoire, 0}, {69, kNoire, 0}}, "la la");
    (*portee)->indexInstrument = AlloueInstrument(partition);
    ASSERT_EQ(PrepareChantLecture(partition, false), 1);
    EXPECT_NEAR(Fondamentale(Flux(portee), 11025), 440.0, 5.0);
    TransposeInstrumentsPartition(doc, 2);
    EXPECT_TRUE((*portee)->chantPerime);
    ASSERT_EQ(PrepareChantLecture(partition, true), 1);
    EXPECT_NEAR(Fondamentale(Flux(portee), 11025), 493.9, 5.0);
    EXPECT_NEAR(Fondamentale(Flux(portee), 44100 + 11025), 493.9, 5.0);
}

// A staff's 'Freq' curve bends its own singer; once it acts on the whole
// score, every singer.
TEST_F(RenduChant, AFreqCurveOfTheWholeScoreBendsEverySinger)
{
    PorteeHdl a = Chantee(0, {{69, kNoire, 0}, {69, kNoire, 0}}, "la la");
    PorteeHdl b = Chantee(1, {{64, kNoire, 0}, {64, kNoire, 0}}, "lo lo");
    const int16_t c = ChercheCourbeParam(b, TELO_FOURCC('F', 'r', 'e', 'q'));
    ASSERT_GE(c, 0);
    ASSERT_GE(InserePointCourbe(b, c, 0, 200, 0), 0);
    ASSERT_GE(InserePointCourbe(b, c, 8 * kNoire, 200, 0), 0);
    ASSERT_EQ(PrepareChantLecture(partition, false), 1);
    EXPECT_EQ(GetNombreCourbesParam(a), 0) << "rendering gave the staff a curve";
    EXPECT_NEAR(Fondamentale(Flux(a), 11025), 440.0, 5.0) << "another staff's curve bends this singer";
    EXPECT_NEAR(Fondamentale(Flux(b), 11025), 370.0, 5.0);
    GetCourbeParam(b, c)->toutePartition = 1;
    InvalideChantPartition(partition);
    ASSERT_EQ(PrepareChantLecture(partition, false), 1);
    EXPECT_NEAR(Fondamentale(Flux(a), 11025), 493.9, 5.0);
    EXPECT_NEAR(Fondamentale(Flux(a), 44100 + 11025), 493.9, 5.0);
    EXPECT_NEAR(Fondamentale(Flux(b), 11025), 370.0, 5.0) << "the shared curve counts twice on its own staff";
}

// Deferred start: before playback only N steps of some 2000 samples of
// job 0 are computed, N = (100 - d) % of the song's 2000-sample blocks +
// 44; the rest is left to the steps during playback.
TEST_F(RenduChant, DeferredStartComputesItsShareOfTheSongBeforePlaying)
{
    std::vector<ElementTest> notes(20, ElementTest{69, kNoire, 0});
    std::string paroles;
    for (int i = 0; i < 20; i++)
        paroles += i % 2 ? "li " : "la ";
    PorteeHdl portee = Chantee(0, notes, paroles.c_str());
    const struct {
        int16_t differe;
        int32_t pas;
    } cas[] = {{100, 44}, {50, 0}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.differe);
        Prefs.CantolinDeffered = c.differe;
        InvalideChantPartition(partition);
        ASSERT_EQ(PrepareChantLecture(partition, false), 1);
        const int32_t B = (int32_t)(DureeMs() * 44.1) / 2000;
        const int32_t N = c.pas ? c.pas : (int32_t)((100 - c.differe) * B * 0.01) + 44;
        ASSERT_GT(B, N) << "the song is not longer than what is computed first";
        const TacheChant *t = GetTacheChant(0);
        ASSERT_NE(t, nullptr);
        EXPECT_GE(t->positionFlux, N * 2000);
        EXPECT_LT(t->positionFlux, N * 4100 + 44100);
        EXPECT_FALSE((*portee)->chantRendu) << "the whole song was computed before playing";
    }
}

// While a played song is still being synthesised the event loop turns
// without sleeping, each turn a step of the singer; once the whole song is
// rendered the sung staff only streams and the loop sleeps a tick.
TEST_F(RenduChant, TheLoopSpinsOnlyWhileSomeOfTheSongIsStillToSynthesise)
{
    std::vector<ElementTest> notes(20, ElementTest{69, kNoire, 0});
    std::string paroles;
    for (int i = 0; i < 20; i++)
        paroles += i % 2 ? "li " : "la ";
    Chantee(0, notes, paroles.c_str());
    Prefs.CantolinDeffered = 100;
    InvalideChantPartition(partition);
    ASSERT_EQ(PrepareChantLecture(partition, false), 1);
    ASSERT_EQ(doc->partitionCourante, partition);
    SDoc *avant = DocumentPane(gLecteur.document);
    gLecteur.document = doc;
    EXPECT_EQ(GetSommeilBoucle(), 0) << "the song is not rendered yet";
    for (int pas = 0; pas < 100000 && AvanceSyntheseChant(false); pas++) {
    }
    EXPECT_EQ(GetSommeilBoucle(), 1) << "rendered: the loop still spins";
    gLecteur.document = avant;
}

}  // namespace cantolin_rendu_test
