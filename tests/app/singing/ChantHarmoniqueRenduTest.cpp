// A sung staff rendered with spectral fragments, as playback renders it
// with the installed languages and voice, the staff's record holding
// recorded "a", "i" and breath: three half notes at 120 bpm sung "la li
// la" are heard at their pitches, loud enough, and the "i" brighter than
// the "a"; the samples are kept as a WAV file for a person to hear.
#include "BreChantLecture.h"

#include "BREPOBJ.h"
#include "BreChantPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreParoles.h"
#include "BreTexteMesure.h"
#include "CantolinRendu.h"
#include "Flux.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "ModeleLangues.h"
#include "Preferences.h"
#include "FFT.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "FragmentsSpectrauxTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace chant_harmonique_rendu_test {

namespace {

const uint32_t kBlanche = 80640;
const int kLog2 = 16, kTaille = 1 << kLog2;
const double kHzParCase = 44100.0 / kTaille;

void Le16(std::string &s, uint32_t v) { s.append({(char)v, (char)(v >> 8)}); }
void Le32(std::string &s, uint32_t v) { s.append({(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)}); }

void EcritWav(const std::string &nom, const std::vector<int16_t> &e)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = (dossier ? std::string(dossier) + "/artifacts" : TestPath("artifacts"));
    mkdir(chemin.c_str(), 0755);
    std::string s = "RIFF";
    const uint32_t octets = (uint32_t)(e.size() * 2);
    Le32(s, 36 + octets);
    s += "WAVEfmt ";
    Le32(s, 16);
    Le16(s, 1);
    Le16(s, 1);
    Le32(s, 44100);
    Le32(s, 88200);
    Le16(s, 2);
    Le16(s, 16);
    s += "data";
    Le32(s, octets);
    for (int16_t x : e)
        Le16(s, (uint16_t)x);
    FILE *f = fopen((chemin + "/" + nom).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fwrite(s.data(), 1, s.size(), f), s.size());
    EXPECT_EQ(fclose(f), 0);
}

// The power spectrum of 8192 samples from `debut`, Hann-windowed and
// zero-padded to 65536.
std::vector<double> Spectre(const std::vector<int16_t> &e, size_t debut)
{
    std::vector<float> re(kTaille, 0.0f), im(kTaille, 0.0f);
    for (int i = 0; i < 8192; i++)
        re[i] = (float)(e[debut + i] * (0.5 - 0.5 * cos(2 * M_PI * i / 8191)));
    TeloFFT(re.data(), im.data(), kLog2, 0);
    std::vector<double> p(kTaille / 2);
    for (int k = 0; k < kTaille / 2; k++)
        p[k] = (double)re[k] * re[k] + (double)im[k] * im[k];
    return p;
}

// The harmonic-product spectrum's peak between 80 and 600 Hz.
double Fondamentale(const std::vector<double> &p)
{
    double meilleur = -1e300, f = 0;
    for (int k = (int)(80 / kHzParCase); k < (int)(600 / kHzParCase); k++) {
        double produit = 0;
        for (int r = 1; r <= 4; r++)
            produit += log(p[(size_t)k * r] + 1e-9);
        if (produit > meilleur) {
            meilleur = produit;
            f = k * kHzParCase;
        }
    }
    return f;
}

double Bande(const std::vector<double> &p, double bas, double haut)
{
    double e = 0;
    for (int k = (int)(bas / kHzParCase); k <= (int)(haut / kHzParCase); k++)
        e += p[k];
    return e;
}

// A staff of one 4/4 score at 120 bpm with the test voice in its record,
// sung from `paroles` on the given elements.
PorteeHdl PorteeChantee(SDoc *doc, const std::vector<ElementTest> &elements, const char *paroles)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    PorteeHdl portee = (*partition)->portees[0];
    EXPECT_GE(AjouteMarqueTempo(portee, 0, 120.0f), 0);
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
    ParamVoix *v = (ParamVoix *)*(*portee)->reglagesVoix;
    LibereFragmentsParamVoix(v);
    v->fragments = fragments_spectraux::ListeVoixEssai();
    // Vowels, as the singer's voice file kinds them.
    for (int32_t k = 0; k < GetNbFragmentsListe(v->fragments); k++) {
        FragmentVoix &f = ((FragmentVoix *)*v->fragments)[k];
        if (strcmp(f.ID, "a") == 0 || strcmp(f.ID, "i") == 0)
            f.TypeFrag = 0;
    }
    v->timeShiftMax = 0.0f;
    return portee;
}

// The staff's stream once playback has rendered it.
std::vector<int16_t> Chante(PorteeHdl portee)
{
    EXPECT_EQ(PrepareChantLecture((*portee)->partition, false), 1);
    const int16_t f = (*portee)->fluxChant;
    EXPECT_NE(f, 0);
    std::vector<int16_t> e(f ? GetTailleFlux(f) : 0);
    if (!e.empty())
        ReadFluxNatifPosition(f, 0, e.data(), (int32_t)e.size());
    return e;
}

class ChantHarmonique : public ::testing::Test {
protected:
    SDoc *doc = nullptr;
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ASSERT_NO_FATAL_FAILURE(ChargeLanguesInstallees());
        Prefs.CantolinActivate = 1;
        Prefs.CantolinDeffered = 0;
        InitChantDefaut();
        ASSERT_TRUE(IsVoixDefautChargee());
        srand(12);
        doc = AlloueDocument();
    }
    void TearDown() override
    {
        TermineSyntheseChant();
        if (doc)
            LibereDocumentNatif(doc);
        LibereModeleLangues();
        LibereLangues();
    }
};

TEST_F(ChantHarmonique, LaLiLaIsSungAtItsPitchesWithItsVowels)
{
    PorteeHdl portee = PorteeChantee(doc, {{57, kBlanche, 0}, {57, kBlanche, 0}, {64, kBlanche, 0}}, "la li la");
    const std::vector<int16_t> e = Chante(portee);
    EcritWav("sing-la-li-la.wav", e);
    ASSERT_GE(e.size(), 3u * 44100);

    const double attendues[3] = {220.0, 220.0, 329.63};
    double rapports[3];
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const size_t debut = (size_t)n * 44100 + 22050 - 4096;
        const std::vector<double> p = Spectre(e, debut);
        // Within the voice's vibrato over the 186 ms measured.
        EXPECT_NEAR(Fondamentale(p), attendues[n], attendues[n] * 0.015);
        double carre = 0;
        for (size_t i = debut; i < debut + 8192; i++)
            carre += (double)e[i] * e[i];
        const double rms = sqrt(carre / 8192) / 32768.0;
        EXPECT_GT(20 * log10(rms), -40.0);
        EXPECT_LT(rms, 0.7) << "not clipped";
        rapports[n] = Bande(p, 1900, 2700) / Bande(p, 550, 900);
    }
    EXPECT_GE(rapports[1], 4 * rapports[0]) << rapports[0] << " " << rapports[1];
    EXPECT_LT(rapports[2], rapports[1]);
}

// A phrase after a rest breathes in at the end of the gap with the voice's
// recorded breath: silence, then the breath (weak, the first one of the
// staff), then the note.
TEST_F(ChantHarmonique, APhraseAfterARestBreathesInFirst)
{
    PorteeHdl portee = PorteeChantee(doc, {{-1, kBlanche, 0}, {57, kBlanche, 0}}, "la");
    const std::vector<int16_t> e = Chante(portee);
    ASSERT_GE(e.size(), 2u * 44100);
    // The gap of 1000 ms: silence, then the breath (some 230 blocks at
    // most 1.5 times its length) ending before the note's first consonant
    // moves into the gap.
    size_t debut = 0;
    while (debut < 44100 && e[debut] == 0)
        debut++;
    EXPECT_GT(debut, 44100u * 4 / 10) << "no silence before the breath";
    EXPECT_LT(debut, 44100u * 8 / 10) << "no breath";
    auto Moyenne = [&](size_t de, size_t a) {
        double c = 0;
        for (size_t i = de; i < a; i++)
            c += (double)e[i] * e[i];
        return a > de ? c / (double)(a - de) : 0.0;
    };
    const double souffle = Moyenne(debut, 44100 * 85 / 100), note = Moyenne(44100 * 12 / 10, 44100 * 17 / 10);
    EXPECT_GT(souffle, 0.0);
    EXPECT_GT(note, 100 * souffle) << "the breath is not far below the voice";
}

} // namespace

}  // namespace chant_harmonique_rendu_test
