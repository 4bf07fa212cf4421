// The singer's formant synthesiser: the period and phase step a pitch gives,
// the glottal table's open and closed phases, the pitch heard over a second
// of a vowel, silence without a pitch or below the voicing threshold, the
// longest period, saturation when adding, and the chorus's voice counts.
#include "CantolinFormants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cantolin_formants_test {

namespace {

void Prepare(float gainMaitre = 1.0f)
{
    gSynthetiseur = EtatSynthetiseur();
    gSynthetiseur.frequence = 44100;
    gSynthetiseur.N = 44;
    gSynthetiseur.gainMaitre = gainMaitre;
    gSynthetiseur.ecretage = 0.0f;
    gSynthetiseur.rapportOuverture = 60.0f;
    InitSynthetiseur(1, 0);
}

// An "ah" at 220 Hz through the cascade alone.
ParamFormants Voyelle(int32_t f0 = 22000)
{
    ParamFormants t = {};
    t.F0 = f0;
    t.AV = 60;
    const int32_t f[6] = {700, 1220, 2600, 3250, 3700, 4990}, b[6] = {60, 90, 150, 200, 200, 500};
    t.F1 = f[0], t.B1 = b[0], t.F2 = f[1], t.B2 = b[1], t.F3 = f[2], t.B3 = b[2];
    t.F4 = f[3], t.B4 = b[3], t.F5 = f[4], t.B5 = b[4], t.F6 = f[5], t.B6 = b[5];
    t.B1p = 60, t.B2p = 90, t.B3p = 150, t.B4p = 200, t.B5p = 200, t.B6p = 500;
    t.gainDebut = t.gainFin = 62.0f;
    return t;
}

std::vector<int16_t> Rend(const ParamFormants &t, int trames, uint8_t remplace = 1, int16_t valeur = 0)
{
    std::vector<int16_t> s((size_t)trames * 44, valeur);
    for (int k = 0; k < trames; k++)
        SynthetiseurFormants(&t, s.data() + (size_t)k * 44, remplace);
    return s;
}

// The lag in [debut, fin] where the signal best matches itself.
int MeilleurDecalage(const std::vector<int16_t> &s, int debut, int fin)
{
    int meilleur = debut;
    double max = -1e300;
    for (int d = debut; d <= fin; d++) {
        double somme = 0;
        for (size_t i = 0; i + (size_t)d < s.size(); i++)
            somme += (double)s[i] * s[i + (size_t)d];
        somme /= (double)(s.size() - (size_t)d);
        if (somme > max) {
            max = somme;
            meilleur = d;
        }
    }
    return meilleur;
}

} // namespace

TEST(Formants, APitchGivesItsPeriodPhaseStepAndGlottalTable)
{
    Prepare();
    const ParamFormants t = Voyelle();
    Rend(t, 1);
    EXPECT_EQ(gSynthetiseur.T0, 200);
    EXPECT_EQ(gSynthetiseur.pas, 65387) << "200.45 samples a period, counted in 16.16 steps";
    // Open phase 60 % of 200: the flow rises for 120 samples, then holds.
    EXPECT_NE(TableOndeGlottale[119], TableOndeGlottale[118]);
    for (int k = 120; k < 200; k++)
        ASSERT_EQ(TableOndeGlottale[k], TableOndeGlottale[119]) << k;

    // A pitch below 10 Hz takes the longest period.
    Prepare();
    Rend(Voyelle(999), 1);
    EXPECT_EQ(gSynthetiseur.T0, 4410);
}

TEST(Formants, ASecondOfAVowelSoundsAtItsPitch)
{
    Prepare();
    const std::vector<int16_t> s = Rend(Voyelle(), 1000);
    int16_t crete = 0;
    for (int16_t v : s)
        crete = std::max<int16_t>(crete, (int16_t)std::abs(v));
    EXPECT_GT(crete, 1000) << "audible";
    EXPECT_LT(crete, 32767) << "not clipped";
    // Eleven periods of 220 Hz are 2205 samples exactly.
    const int decalage = MeilleurDecalage(s, 2150, 2260);
    EXPECT_NEAR(11.0 * 44100.0 / decalage, 220.0, 0.1) << decalage;
}

TEST(Formants, NoPitchOrAVoicingAtTheThresholdIsSilent)
{
    // No period running and no pitch: zeros, also over what the block held
    // when adding.
    for (uint8_t remplace : {1, 0}) {
        Prepare();
        const std::vector<int16_t> s = Rend(Voyelle(0), 3, remplace, 1234);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; })) << (int)remplace;
    }
    // The cascade's voicing is 7 dB under AV: 7 dB is none at all.
    for (int32_t av : {7, 8}) {
        Prepare();
        ParamFormants t = Voyelle();
        t.AV = av;
        const std::vector<int16_t> s = Rend(t, 50);
        const bool silence = std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; });
        EXPECT_EQ(silence, av == 7) << av;
        EXPECT_EQ(gSynthetiseur.voisement == 0.0f, av == 7) << av;
    }
    // A pitch that stops finishes its period, then stays silent.
    Prepare();
    Rend(Voyelle(), 10);
    Rend(Voyelle(0), 10);
    const std::vector<int16_t> fin = Rend(Voyelle(0), 2, 1, 99);
    EXPECT_TRUE(std::all_of(fin.begin(), fin.end(), [](int16_t v) { return v == 0; }));
}

TEST(Formants, AddingSaturatesEverySum)
{
    Prepare();
    const EtatSynthetiseur depart = gSynthetiseur;
    const std::vector<int16_t> seul = Rend(Voyelle(), 40);
    ASSERT_TRUE(std::all_of(seul.begin(), seul.end(), [](int16_t v) { return v > -32768 && v < 32767; }));
    gSynthetiseur = depart;
    std::vector<int16_t> somme(seul.size());
    for (size_t i = 0; i < somme.size(); i++)
        somme[i] = (int16_t)(i % 2 ? 31000 : -31000);
    const std::vector<int16_t> avant = somme;
    const ParamFormants t = Voyelle();
    for (int k = 0; k < 40; k++)
        SynthetiseurFormants(&t, somme.data() + k * 44, 0);
    int saturees = 0;
    for (size_t i = 0; i < somme.size(); i++) {
        const int32_t attendu = std::clamp<int32_t>(avant[i] + seul[i], -32768, 32767);
        ASSERT_EQ(somme[i], attendu) << i;
        saturees += attendu == 32767 || attendu == -32768;
    }
    EXPECT_GT(saturees, 10);
}

TEST(Formants, TheChorusKeepsBetweenOneAndNineteenVoicesAndStaysInTune)
{
    struct Cas {
        int16_t demande, voix;
    } cas[] = {{0, 1}, {1, 1}, {2, 2}, {19, 19}, {25, 19}};
    for (const Cas &c : cas) {
        Prepare();
        FixeChoeur(c.demande);
        EXPECT_EQ(gSynthetiseur.nbVoixChoeur, c.voix) << c.demande;
    }
    Prepare();
    FixeChoeur(5);
    EXPECT_LT(gSynthetiseur.derivesChoeur[0], 0.0f);
    EXPECT_GT(gSynthetiseur.derivesChoeur[1], 0.0f);
    const std::vector<int16_t> s = Rend(Voyelle(), 1000);
    int16_t crete = 0;
    for (int16_t v : s)
        crete = std::max<int16_t>(crete, (int16_t)std::abs(v));
    EXPECT_GT(crete, 200) << "the chorus sounds";
    EXPECT_NEAR(11.0 * 44100.0 / MeilleurDecalage(s, 2150, 2260), 220.0, 0.2);
}

}  // namespace cantolin_formants_test
