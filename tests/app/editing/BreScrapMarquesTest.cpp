// Jump marks and parameter curves travel with a copied range: the Edit
// commands' copy, cut and paste carry a Fine and the volume curve, and a
// bar inserted before a mark moves the mark with its bar.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreEditSelection.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "CourbesParam.h"
#include "ElementsTestSupport.h"
#include "InsertionMesures.h"
#include "ModeleTestSupport.h"
#include "Preferences.h"
#include "Renvois.h"
#include "ScrapTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bre_scrap_marques_test {

namespace {

enum { kModeleFine = 13, kMesure = 161280, kNoire = 40320 };
const uint32_t kVolu = TELO_FOURCC('V', 'o', 'l', 'u');

struct MarquesCopiees : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    int16_t courbe = -1;

    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 8, 1);
        doc->partitionCourante = partition;
        portee = (*partition)->portees[0];
        std::vector<ElementTest> noires;
        for (int i = 0; i < 32; i++)
            noires.push_back({(int8_t)(60 + i % 12), (uint32_t)kNoire, 0});
        AjouteElements(portee, noires);
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        (*partition)->modePlage = 1;
        Prefs.ModeCopierColler = 0xFFFF;
        ZeroScrap();
        // A Fine at the end of bar 1 and a volume curve shown on the staff
        // that rises through bar 1.
        PlaceRenvoi(partition, kModeleFine, 1, false, false);
        (*portee)->visible = 1;
        (*portee)->codeCourbeAffichee = kVolu;
        courbe = ChercheCourbeParam(portee, kVolu);
        InserePointCourbe(portee, courbe, kMesure + kNoire, 40, 0);
        InserePointCourbe(portee, courbe, kMesure + 2 * kNoire, 90, 0);
    }
    void TearDown() override
    {
        Prefs.ModeCopierColler = 255;
        LibereDocumentNatif(doc);
    }
    void Selection(int32_t debut, int32_t fin) { (*partition)->selection = {debut, fin, 0, 0}; }
    // (bar, kind) of every mark in table order.
    std::vector<std::pair<int, int>> Marques()
    {
        std::vector<std::pair<int, int>> m;
        for (int16_t i = 0; i < GetNbRenvois(partition); i++)
            m.push_back({(int)GetRenvoi(partition, i)->mesure, (int)GetRenvoi(partition, i)->genre});
        return m;
    }
    // The curve's value at a time, by its points (the last point at or before t).
    int ValeurAvant(uint32_t t)
    {
        const CourbeParam *c = GetCourbeParam(portee, courbe);
        int v = -1;
        for (int32_t k = 0; k < c->nbPoints; k++)
            if (((const PointCourbe *)*c->points)[k].temps <= t)
                v = ((const PointCourbe *)*c->points)[k].valeur;
        return v;
    }
    // Edit > Paste at an insertion point.
    void Colle(int32_t t)
    {
        Selection(t, t + 1);
        AjusteDebutSelection(partition);
        EffaceSelectionEtAligne(partition, 1);
        ColleSelection(partition, 1);
    }
};

} // namespace

TEST_F(MarquesCopiees, ACopiedBarBringsItsFineAndItsCurveBackWherePasted)
{
    Selection(kMesure, 2 * kMesure);
    CopieSelection(partition);
    EXPECT_FALSE(ScrapEntry(TELO_FOURCC('R', 'u', 'p', 't')).empty()) << "the Fine is on the clipboard";
    EXPECT_FALSE(ScrapEntry(TELO_FOURCC('C', 'u', 'r', 'v')).empty()) << "the curve is on the clipboard";

    // Pasted at bar 5: one bar is inserted there and takes the copy, so the
    // pasted bar ends with a Fine and its curve rises as bar 1's does.
    Colle(5 * kMesure);
    EXPECT_EQ((*partition)->nbMesures, 9);
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{{1, kRenvoiFine}, {5, kRenvoiFine}}));
    EXPECT_EQ(ValeurAvant(5 * kMesure + kNoire), 40);
    EXPECT_EQ(ValeurAvant(5 * kMesure + 2 * kNoire), 90);
}

TEST_F(MarquesCopiees, CutTakesTheFineOfTheCutBarAway)
{
    Selection(kMesure, 2 * kMesure);
    CoupeSelection(partition);
    for (const auto &m : Marques())
        EXPECT_NE(m.second, kRenvoiFine) << "a Fine is left on bar " << m.first;
    // Pasted back at bar 3, the Fine returns with its bar.
    Colle(3 * kMesure);
    int fines = 0;
    for (const auto &m : Marques())
        fines += m.second == kRenvoiFine;
    EXPECT_EQ(fines, 1);
}

TEST_F(MarquesCopiees, ABarInsertedBeforeAMarkMovesItOneBarLater)
{
    PlaceRenvoi(partition, kModeleFine, 4, false, false);
    ASSERT_EQ(InsereMesures(partition, 2, 1, false, nullptr, true, true, 0xFFFF, true), 1);
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{{1, kRenvoiFine}, {5, kRenvoiFine}}));
    EXPECT_EQ((*partition)->derniereMesureRenvoi, 5);
    // Inserted after every mark, nothing moves.
    ASSERT_EQ(InsereMesures(partition, 7, 2, false, nullptr, true, true, 0xFFFF, true), 1);
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{{1, kRenvoiFine}, {5, kRenvoiFine}}));
}

}  // namespace bre_scrap_marques_test
