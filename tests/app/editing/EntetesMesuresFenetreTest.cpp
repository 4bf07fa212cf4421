// The header part under a click: the clef, key and time zones of a bar.
#include "EntetesMesuresFenetre.h"

#include "ElementsTestSupport.h"
#include "EntetesMesures.h"
#include "MesuresPortee.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

namespace entetes_mesures_fenetre_test {

namespace {

// A 4/4 score at resolution 72 with one shown standard staff, its graphic
// setup made current as the layout update and the staff drawing make it.
struct Score {
    // Keeps the global resolution found at construction, so that the destructor can put it back
    // and later tests don't run at 72.
    int16_t resolution;
    PartitionHdl partition;
    PorteeHdl portee;
    Score()
    {
        resolution = GetResolution();
        SetResolution(72);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->visible = 1;
        CopieReglagesGraphiques(partition);
    }
    ~Score()
    {
        DisposePartition(partition);
        SetResolution(resolution);
    }
    // Writes a bar record straight into the staff, then marks the layout as out of date, because
    // the widths measured below depend on what the header shows.
    void Record(PorteeHdl p, int16_t mesure, int16_t numero, uint32_t style)
    {
        Tonalite t;
        InitTonalite(numero, 1, &t);
        t.optionAffichage = 2;
        EcritMesurePortee(p, mesure, &t, nullptr, style, 0, kPasDAttributs);
        MarqueMiseAJourPartition(partition, kMajLayout);
    }
};

const int16_t kDo = 0, kRe = 2;

// One entry of the header spacing table, before scaling; callers pass it through
// EchelleTaillePortee to compare it with x positions.
int16_t E(int k)
{
    int16_t e[kNbEspacementsEntete];
    GetEspacementsEntete(e);
    return e[k];
}

} // namespace

TEST(EntetesMesuresFenetre, ThePartUnderAnXWalksClefKeyAndTimeZones)
{
    Score s;
    s.Record(s.portee, 0, kDo, kStyleCle | kStyleTonalite);
    s.Record(s.portee, 1, kRe, kStyleCle | kStyleTonalite | kStyleSignature);
    // Scales a distance to the score's current staff size.
    auto S = [&](int32_t v) { return EchelleTaillePortee(s.partition, v); };
    const int16_t taille = (int16_t)(*s.portee)->taillePortee;
    const int32_t x0 = DebutMesureX(s.partition, 1);
    ASSERT_EQ(PositionXVersMesure(s.partition, x0), 1);
    // The clef zone ends half-way into the header: clef glyph width plus the spaces before clef
    // and key. The key zone then adds two accidentals, and there S(taille) is divided by 12 before
    // doubling, so the integer rounding depends on that order.
    const int32_t finCle =
        x0 + LargeurTexteMusique("&", (int16_t)S(taille)) + S(E(kEspaceAvantCle) + E(kEspaceAvantArmure));
    // D major with cancellation: two sharps.
    const int32_t finArmure = finCle + S(E(kEspaceAvantArmure)) + S(taille) / 12 * 2 + S(E(kEspaceEntreAlterations)) +
                              S(E(kEspaceApresArmure));
    EXPECT_EQ(PartieEnteteAuPoint(nullptr, s.portee, x0), kPartieEnteteCle);
    EXPECT_EQ(PartieEnteteAuPoint(nullptr, s.portee, finCle - 1), kPartieEnteteCle);
    // Zones are half-open: finCle - 1 is still the clef, finCle is already the key.
    EXPECT_EQ(PartieEnteteAuPoint(nullptr, s.portee, finCle), kPartieEnteteArmure);
    EXPECT_EQ(PartieEnteteAuPoint(nullptr, s.portee, finArmure - 1), kPartieEnteteArmure);
    EXPECT_EQ(PartieEnteteAuPoint(nullptr, s.portee, finArmure), kPartieEnteteChiffrage);
    EXPECT_TRUE(IsChiffrageAuPoint(nullptr, s.portee, finArmure));
    EXPECT_TRUE(IsCleAuPoint(nullptr, s.portee, x0));
    EXPECT_TRUE(IsArmureAuPoint(nullptr, s.portee, finCle));
    EXPECT_EQ(GetMesurePorteeArmureAuPoint(nullptr, s.portee, finCle), ChercheMesurePortee(s.portee, 1));
    // Bar 1 does have a key, but x0 lies in its clef zone, so no record is returned.
    EXPECT_EQ(GetMesurePorteeArmureAuPoint(nullptr, s.portee, x0), -1);
    // The last x before bar 2 is past bar 1's header.
    EXPECT_EQ(PartieEnteteAuPoint(nullptr, s.portee, DebutMesureX(s.partition, 2) - 1), kPartieEnteteAucune);
}

}  // namespace entetes_mesures_fenetre_test
