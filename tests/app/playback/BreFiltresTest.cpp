// The filters of the sample engine: equaliser design and stage response,
// the drain of a bypassed stage, the cut of the last stage run, the tone
// control's gain and limit, decimation, and the velocity-variant filters.
#include "BreFiltres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace bre_filtres_test {

namespace {

const int32_t kFrames = 220;

// Level in dB of a steady sine through the equaliser after it settles.
double NiveauSinusEgalise(EtageEgaliseur *etages, int16_t n, double hz, int32_t rate = 44100)
{
    std::vector<int32_t> bloc(2 * kFrames);
    double somme = 0;
    int64_t t = 0;
    const int blocs = 200;
    for (int b = 0; b < blocs; b++) {
        for (int32_t i = 0; i < kFrames; i++, t++)
            bloc[2 * i] = bloc[2 * i + 1] = (int32_t)std::lround(20000.0 * std::sin(2 * M_PI * hz * t / rate));
        AppliqueEgaliseur(etages, n, 0.0f, bloc.data(), kFrames);
        if (b >= blocs / 2)
            for (int32_t i = 0; i < kFrames; i++)
                somme += (double)bloc[2 * i] * bloc[2 * i];
    }
    const double rms = std::sqrt(somme / (kFrames * blocs / 2));
    return 20 * std::log10(rms / (20000.0 / std::sqrt(2.0)));
}

TEST(Egaliseur, StagesDesignedAndRunFollowTheRate)
{
    struct Cas { int32_t rate; int16_t concus, joues; };
    const Cas cas[] = {{44100, 10, 9}, {48000, 10, 9}, {22050, 9, 8}, {11025, 8, 7}};
    for (const Cas &c : cas) {
        EtageEgaliseur e[kNbEtagesEgaliseur] = {};
        EXPECT_EQ(ConstruitEgaliseur(e, c.rate), c.concus) << c.rate;
        EXPECT_EQ(NbEtagesEgaliseurJoues(c.rate), c.joues) << c.rate;
    }
}

TEST(Egaliseur, AStageAtZeroDecibelsDrainsItsStatesAndLeavesTheSignal)
{
    EtageEgaliseur e[kNbEtagesEgaliseur] = {};
    ConstruitEgaliseur(e, 44100);
    e[3].etat1[0] = 123.0f;
    e[3].etat2[0] = 45.0f;
    e[3].etat1[1] = -7.0f;
    std::vector<int32_t> bloc(2 * kFrames);
    for (int32_t i = 0; i < 2 * kFrames; i++)
        bloc[i] = i * 1000 - 100000;
    const std::vector<int32_t> avant = bloc;
    AppliqueEgaliseur(e, 9, 0.0f, bloc.data(), kFrames);
    EXPECT_EQ(bloc, avant);
    EXPECT_EQ(e[3].mode, 0);
    EXPECT_EQ(e[3].etat1[0], 0.0f);
    EXPECT_EQ(e[3].etat2[0], 0.0f);
    EXPECT_EQ(e[3].etat1[1], 0.0f);
}

TEST(Egaliseur, FullBoostRaisesItsBandByThirtyDecibelsOnly)
{
    EtageEgaliseur e[kNbEtagesEgaliseur] = {};
    ConstruitEgaliseur(e, 44100);
    e[5].gain = 24.0f; // 1024 Hz: the amount is exactly 1
    EXPECT_NEAR(NiveauSinusEgalise(e, 9, 1024), 30.0, 0.5);
    EXPECT_FLOAT_EQ(e[5].montant, 1.0f);
    ConstruitEgaliseur(e, 44100);
    e[5].gain = 24.0f;
    EXPECT_NEAR(NiveauSinusEgalise(e, 9, 64), 0.0, 1.0);
}

TEST(Egaliseur, TheLastStageRunCutsItsBandLikeTheOthers)
{
    // At 44100 Hz the ninth stage (8192 Hz) is the last one run; a full cut
    // there must take its band down by the stage's 30 dB and leave the low
    // band.
    EtageEgaliseur e[kNbEtagesEgaliseur] = {};
    ConstruitEgaliseur(e, 44100);
    e[8].gain = -24.0f;
    EXPECT_NEAR(NiveauSinusEgalise(e, 9, 8192), -30.0, 0.5);
    ConstruitEgaliseur(e, 44100);
    e[8].gain = -24.0f;
    EXPECT_NEAR(NiveauSinusEgalise(e, 9, 250), 0.0, 1.0);
    // The same cut on an inner stage, for comparison.
    ConstruitEgaliseur(e, 44100);
    e[7].gain = -24.0f;
    EXPECT_NEAR(NiveauSinusEgalise(e, 9, 4096), -30.0, 0.5);
}

TEST(Egaliseur, MasterGainScalesTheBlock)
{
    EtageEgaliseur e[kNbEtagesEgaliseur] = {};
    ConstruitEgaliseur(e, 44100);
    std::vector<int32_t> bloc(2 * kFrames, 10000);
    AppliqueEgaliseur(e, 9, -6.0f, bloc.data(), kFrames);
    // 10^(-600/2000) = 0.501187...
    EXPECT_EQ(bloc[0], 5011);
    EXPECT_EQ(bloc[2 * kFrames - 1], 5011);
}

TEST(ControleTonalite, PlainGainIsLimited)
{
    EtatTonalite etat = {};
    std::vector<int32_t> bloc = {1000, -1000, 50000, -50000};
    ControleTonalite(bloc.data(), 2, 0, 0, 0, 0, 512, 512, 60000, &etat);
    EXPECT_EQ(bloc, (std::vector<int32_t>{2000, -2000, 60000, -60000}));
}

TEST(ControleTonalite, TrebleBoostRaisesHighsMoreThanLows)
{
    auto niveau = [](double hz) {
        EtatTonalite etat = {};
        double crete = 0;
        for (int b = 0; b < 40; b++) {
            std::vector<int32_t> bloc(2 * kFrames);
            for (int32_t i = 0; i < kFrames; i++)
                bloc[2 * i] = bloc[2 * i + 1] = (int32_t)(10000 * std::sin(2 * M_PI * hz * (b * kFrames + i) / 44100));
            ControleTonalite(bloc.data(), kFrames, 0, 0, 64, 64, 256, 256, 1 << 20, &etat);
            if (b > 20)
                for (int32_t i = 0; i < kFrames; i++)
                    crete = std::max(crete, std::fabs((double)bloc[2 * i]));
        }
        return crete;
    };
    EXPECT_GT(niveau(10000), 1.5 * niveau(100));
}

TEST(Decimation, KeepsTheLowBandAndRemovesTheTopOfTheDoubledRate)
{
    EtatDecimation etat = {};
    std::vector<int32_t> bloc(4 * kFrames);
    for (int b = 0; b < 4; b++) {
        for (int32_t i = 0; i < 2 * kFrames; i++)
            bloc[2 * i] = bloc[2 * i + 1] = 30000 + ((i & 1) ? 20000 : -20000);
        DecimeBloc(bloc.data(), kFrames, &etat);
    }
    // The alternation at the doubled rate's Nyquist frequency is gone; the
    // constant part passes.
    for (int32_t i = kFrames - 10; i < kFrames; i++)
        EXPECT_NEAR(bloc[2 * i], 30000, 30) << i;
}

TEST(FiltreVariante, ResonanceOfOneHundredStillDecays)
{
    // An impulse through a low-pass at the top resonance: the ringing has
    // to die away instead of running on undamped.
    CalculeFiltresVariante(0, 0, 440.0f, 44100.0f, 2.0f, 100.0f, 100.0f, 1.0f, 0.0f, 0.0f);
    std::vector<int16_t> source(44100, 0), sortie(44100);
    source[0] = 30000;
    source[1] = -30000;
    ASSERT_EQ(FiltreVariante(source.data(), (int32_t)source.size(), sortie.data()), 1);
    double debut = 0, fin = 0;
    for (int i = 0; i < 2000; i++) {
        debut += (double)sortie[i] * sortie[i];
        fin += (double)sortie[source.size() - 2000 + i] * sortie[source.size() - 2000 + i];
    }
    EXPECT_GT(debut, 0);
    EXPECT_LT(fin, debut * 1e-4);
}

TEST(FiltreVariante, ConstantSampleGivesSilenceAndSpanIsKept)
{
    CalculeFiltresVariante(1, 0, 440.0f, 44100.0f, 1.0f, 50.0f, 100.0f, 4.0f, 20.0f, 50.0f);
    std::vector<int16_t> constant(1000, 1234), sortie(1000, 7);
    ASSERT_EQ(FiltreVariante(constant.data(), 1000, sortie.data()), 1);
    EXPECT_EQ(sortie, std::vector<int16_t>(1000, 0));

    // A filter cut off above half the rate is switched off: with it alone
    // in use the output is the input, rescaled to the input's span.
    CalculeFiltresVariante(0, 0, 440.0f, 44100.0f, 100.0f, 0.0f, 100.0f, 1.0f, 0.0f, 0.0f);
    std::vector<int16_t> rampe(1000);
    for (int i = 0; i < 1000; i++)
        rampe[i] = (int16_t)(i * 20 - 10000);
    ASSERT_EQ(FiltreVariante(rampe.data(), 1000, sortie.data()), 1);
    EXPECT_EQ(sortie, rampe);
}

} // namespace

namespace {

bool Denormal(float v) { return std::fpclassify(v) == FP_SUBNORMAL; }

} // namespace

// Sixteen staves' equalisers (ten stages each, boosts and cuts), resonant
// filters, tone controls and decimators after a loud block and then a
// second of silence: no state is left denormal, so silence costs what
// sound costs.
TEST(Filtres, SilenceAfterALoudBlockLeavesNoDenormalState)
{
    const int kPortees = 16;
    std::vector<std::vector<EtageEgaliseur>> eq(kPortees, std::vector<EtageEgaliseur>(kNbEtagesEgaliseur));
    std::vector<EtatFiltreResonant> res(kPortees);
    std::vector<EtatTonalite> ton(kPortees);
    std::vector<EtatDecimation> dec(kPortees);
    for (int p = 0; p < kPortees; p++) {
        std::memset(eq[p].data(), 0, sizeof(EtageEgaliseur) * kNbEtagesEgaliseur);
        ConstruitEgaliseur(eq[p].data(), 44100);
        for (int s = 0; s < 10; s++)
            eq[p][s].gain = (s + p) % 2 ? 12.0f : -12.0f;
        res[p] = {};
        ton[p] = {};
        dec[p] = {};
    }
    std::vector<int32_t> bloc(4 * kFrames);
    for (int b = 0; b <= 200; b++) { // one loud block, then 200 blocks (1 s) of silence
        for (int p = 0; p < kPortees; p++) {
            for (int32_t i = 0; i < 4 * kFrames; i++)
                bloc[i] = b == 0 ? (int32_t)(1.0e8 * std::sin(0.05 * (i + p))) : 0;
            DecimeBloc(bloc.data(), kFrames, &dec[p]);
            AppliqueEgaliseur(eq[p].data(), 10, 0.0f, bloc.data(), kFrames);
            FiltreResonant(bloc.data(), kFrames, 20000, 20000, 60000, 60000, 0, &res[p]);
            ControleTonalite(bloc.data(), kFrames, 200, 200, 40, 40, 256, 256, 0x7FFFFFFF, &ton[p]);
        }
    }
    int denormaux = 0;
    for (int p = 0; p < kPortees; p++) {
        for (int s = 0; s < 10; s++)
            for (int c = 0; c < 2; c++)
                denormaux += Denormal(eq[p][s].etat1[c]) + Denormal(eq[p][s].etat2[c]);
        for (int c = 0; c < 2; c++)
            denormaux += Denormal(res[p].precedente[c]) + Denormal(res[p].accumulateur[c]) +
                         Denormal(res[p].sortie[c]) + Denormal(ton[p].passeBas[c]) + Denormal(ton[p].moyenne[c]) +
                         Denormal(ton[p].passeHaut[c]) + Denormal(dec[p].s1[c]) + Denormal(dec[p].s2[c]);
    }
    EXPECT_EQ(denormaux, 0);
}

}  // namespace bre_filtres_test
