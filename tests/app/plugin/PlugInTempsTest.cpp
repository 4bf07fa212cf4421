// The viewer's time conversions on its own copies of the bar table, the
// playing order and the tempo maps: durations without a table, with one,
// along a playing order with repeats, walks that end on bars of no length,
// milliseconds and ticks on both sides of the first tempo record, and bar
// numbers over runs of unnumbered bars.
#include "BreOrdreJeu.h"
#include "Memory.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "PlugInTemps.h"
#include "TablesMesures.h"
#include "TempoMaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace plug_in_temps_test {

namespace {

struct TempsPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    void SetUp() override { PlugInEffaceEtat(etat, nullptr); }
    void TearDown() override
    {
        for (Handle *h : {&etat->mesures, &etat->ordreJeu, &etat->tempoJoue, &etat->tempoNote})
            if (*h)
                DisposeHandleMem(*h);
        PlugInEffaceEtat(etat, nullptr);
    }
    // Bars starting at the given ticks, with their numbers and no-number flags.
    void Mesures(const std::vector<uint32_t> &debuts, const std::vector<uint16_t> &numeros = {},
                 const std::vector<uint8_t> &sansNumero = {})
    {
        etat->mesures = NewHandleMemClear((Size)(debuts.size() * sizeof(EltMesure)), TELO_FOURCC('t', 'e', 's', 't'));
        EltMesure *m = (EltMesure *)*etat->mesures;
        for (size_t i = 0; i < debuts.size(); i++) {
            m[i].debut = debuts[i];
            m[i].numeroAffiche = i < numeros.size() ? numeros[i] : (uint16_t)(i + 1);
            m[i].nonComptee = i < sansNumero.size() ? sansNumero[i] : 0;
        }
        etat->nbMesures = (int16_t)debuts.size();
    }
    void Ordre(const std::vector<int32_t> &mesures)
    {
        etat->ordreJeu = NewHandleMemClear((Size)(mesures.size() * sizeof(EntreeOrdreJeu)), TELO_FOURCC('t', 'e', 's', 't'));
        for (size_t i = 0; i < mesures.size(); i++)
            ((EntreeOrdreJeu *)*etat->ordreJeu)[i].mesure = mesures[i];
        etat->nbEtapes = (int16_t)mesures.size();
    }
};

TEST_F(TempsPlugInTest, WithoutABarTableEveryStepLastsAWholeNote)
{
    int32_t reste = -1;
    EXPECT_EQ(PlugInGetEtapeAuTemps(etat, 400000, &reste), 2);
    EXPECT_EQ(reste, 77440);
    EXPECT_EQ(PlugInGetDureeMesure(etat, 9), 161280);
    EXPECT_EQ(PlugInGetMesureEtape(etat, 7), 7);
    EXPECT_EQ(PlugInGetTempsEtape(etat, 3), 3 * 161280);
    EXPECT_EQ(PlugInGetNumeroMesure(etat, 4), 1);
    EXPECT_EQ(PlugInGetFinSuiteMesures(etat, 4), 4);
    EXPECT_EQ(PlugInGetMesureEtape(nullptr, 0), -1);
}

TEST_F(TempsPlugInTest, BarsPastTheTableLastAsLongAsTheLastOne)
{
    Mesures({0, 120960, 282240});
    struct Cas {
        int32_t mesure;
        int32_t duree;
    };
    for (const Cas &c : {Cas{0, 120960}, Cas{1, 161280}, Cas{2, 161280}, Cas{9, 161280}, Cas{-1, 120960}})
        EXPECT_EQ(PlugInGetDureeMesure(etat, c.mesure), c.duree) << c.mesure;
    EXPECT_EQ(PlugInGetTempsEtape(etat, 5), 766080);
    EXPECT_EQ(PlugInGetTempsEtape(etat, 0), 0);
    int32_t reste = 0;
    EXPECT_EQ(PlugInGetEtapeAuTemps(etat, 766080 + 5, &reste), 5);
    EXPECT_EQ(reste, 5);
    EXPECT_EQ(PlugInGetMesureAuTemps(etat, 120960, &reste), 1);
    EXPECT_EQ(reste, 0);
}

TEST_F(TempsPlugInTest, APlayingOrderWithRepeatsUnfoldsItsBars)
{
    Mesures({0, 120960, 282240, 403200});
    Ordre({0, 1, 0, 1, 2});
    const int32_t d0 = 120960, d1 = 161280, d2 = 120960;
    const int32_t attendus[] = {d0, d1, d0, d1, d2};
    int32_t t = 0;
    for (int k = 0; k < 5; k++) {
        int32_t reste = -1;
        EXPECT_EQ(PlugInGetEtapeAuTemps(etat, t, &reste), k);
        EXPECT_EQ(reste, 0);
        EXPECT_EQ(PlugInGetTempsEtape(etat, k), t);
        t += attendus[k];
    }
    EXPECT_EQ(PlugInGetMesureAuTemps(etat, d0 + d1 + 10, nullptr), 0);
    // Past the order's end, steps last d(-1) and name no bar.
    EXPECT_EQ(PlugInGetTempsEtape(etat, 7), t + 2 * d0);
    EXPECT_EQ(PlugInGetMesureAuTemps(etat, t + 1, nullptr), -1);
    EXPECT_EQ(PlugInGetMesureEtape(etat, 5), -1);
}

TEST_F(TempsPlugInTest, WalksEndOnBarsOfNoLength)
{
    // Three bars all starting at 0: every duration is 0, with and without
    // a playing order; the walks stop at the end of the table or order.
    Mesures({0, 0, 0});
    int32_t reste = 0;
    EXPECT_EQ(PlugInGetEtapeAuTemps(etat, 1000, &reste), 3);
    EXPECT_EQ(reste, 1000);
    Ordre({0, 1, 2, 2});
    EXPECT_EQ(PlugInGetEtapeAuTemps(etat, 1000, &reste), 4);
    EXPECT_EQ(PlugInGetMesureAuTemps(etat, 1000, &reste), -1);
    EXPECT_EQ(PlugInGetTempsEtape(etat, 30000), 0);
}

TEST_F(TempsPlugInTest, TicksAndMillisecondsThroughTheChosenMap)
{
    EXPECT_EQ(PlugInMsEnTicks(etat, 1000, true), 0);
    EXPECT_EQ(PlugInTicksEnMs(etat, 1000, true), 0);
    const EntreeTempoMap joue[] = {{1000, 500.0f, 0.5}, {3000, 1500.0f, 0.25}};
    etat->tempoJoue = NewHandleMem(sizeof joue, TELO_FOURCC('t', 'v', 's', '1'));
    memcpy(*etat->tempoJoue, joue, sizeof joue);
    const EntreeTempoMap note[] = {{0, 0.0f, 1.0}};
    etat->tempoNote = NewHandleMem(sizeof note, TELO_FOURCC('t', 'v', 's', '2'));
    memcpy(*etat->tempoNote, note, sizeof note);
    struct Cas {
        int32_t ms, ticks;
    };
    for (const Cas &c : {Cas{100, 0}, Cas{499, 0}, Cas{500, 1000}, Cas{600, 1200}, Cas{1500, 3000}, Cas{1600, 3400}})
        EXPECT_EQ(PlugInMsEnTicks(etat, c.ms, true), c.ticks) << c.ms;
    // Before the first record, ticks extrapolate it backwards.
    for (const Cas &c : {Cas{0, 0}, Cas{250, 500}, Cas{600, 1200}, Cas{1600, 3400}})
        EXPECT_EQ(PlugInTicksEnMs(etat, c.ticks, true), c.ms) << c.ticks;
    EXPECT_EQ(PlugInMsEnTicks(etat, 600, false), 600);
    EXPECT_EQ(PlugInTicksEnMs(etat, 1201, false), 1201);
    Mesures({0, 1000, 3000});
    EXPECT_EQ(PlugInGetMsEtape(etat, 2), 1500);
    EXPECT_EQ(PlugInGetMsEtape(etat, 0), 0);
}

TEST_F(TempsPlugInTest, UnnumberedBarsContinueTheNumberBeforeThem)
{
    Mesures({0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 0, 0, 6}, {0, 0, 0, 0, 0, 1, 1, 0});
    EXPECT_EQ(PlugInGetFinSuiteMesures(etat, 4), 6);
    EXPECT_EQ(PlugInGetFinSuiteMesures(etat, 7), 7);
    EXPECT_EQ(PlugInGetNumeroMesure(etat, 6), 5);
    EXPECT_EQ(PlugInGetNumeroMesure(etat, 40), 6);
    EXPECT_EQ(PlugInGetNumeroMesure(etat, -1), 1);
    EXPECT_EQ(PlugInGetNbMesuresNumerotees(etat), 6);
}

TEST_F(TempsPlugInTest, ANewViewerStateAnswersZero)
{
    EXPECT_EQ(etat->marque, (uint32_t)kMarqueEtatPlugIn);
    EXPECT_EQ(PlugInGetNbPistesMixer(etat), 0);
    EXPECT_EQ(PlugInGetNbPistesVisibles(etat), 0);
    EXPECT_EQ(PlugInGetNbMesuresNumerotees(etat), 0);
    EXPECT_EQ(PlugInGetTempsEtape(etat, 0), 0);
    EXPECT_EQ(PlugInGetMsEtape(etat, 3), 0);
    EXPECT_EQ(PlugInMsEnTicks(etat, 5000, true), 0);
    EXPECT_EQ(PlugInTicksEnMs(etat, 5000, false), 0);
    EXPECT_EQ(PlugInCopieMixer(etat), nullptr);
    EXPECT_FALSE(PlugInMixerModifie(etat));
    EXPECT_EQ(PlugInConstruitMixer(etat), 1); // no document: nothing built
    EXPECT_EQ(etat->mixer, nullptr);
    // A few defaults a viewer relies on.
    EXPECT_EQ(etat->page, 1);
    EXPECT_FLOAT_EQ(etat->zoom, 1.0f);
    EXPECT_FLOAT_EQ(etat->echelleParoles, 1.2f);
    EXPECT_STREQ(etat->nomFichier, "src=");
    EXPECT_EQ(etat->modeSequence, 2);
    EXPECT_EQ(etat->vueReglee, -1);
    EXPECT_EQ(etat->clavier.filtrePortees, 0xFFFF);
    // Colour text puts each 8-bit value in the high byte: FFFFEE, 808080.
    EXPECT_EQ(etat->couleurs[0].red, 0xFF00);
    EXPECT_EQ(etat->couleurs[0].blue, 0xEE00);
    EXPECT_EQ(etat->couleurs[11].green, 0x8000);
}

} // namespace

}  // namespace plug_in_temps_test
