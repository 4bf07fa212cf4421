// Editing a drum grid staff as a person does: a click on an empty step
// enters a hit there, a click on a hit selects it (and undo takes the
// selection back), and two bars copied and pasted further on give the same
// hits.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "BreEditSelection.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "ClicPartitionTestSupport.h"
#include "GrilleTemps.h"
#include "HitTestElements.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCleBat.h"
#include "ScrapTestSupport.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace batterie_edition_test {

namespace {

const uint32_t kNoire = 40320, kMesure = 4 * kNoire;

// The hits of a staff: start, pitch byte, duration.
std::vector<std::tuple<uint32_t, int, uint32_t>> Coups(PorteeHdl p, uint32_t depuis = 0, uint32_t jusqua = ~0u)
{
    std::vector<std::tuple<uint32_t, int, uint32_t>> v;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        const uint32_t t = GetTempsElement(p, i);
        if (e.hauteur >= 0 && t >= depuis && t < jusqua)
            v.emplace_back(t - depuis, e.hauteur, e.duree);
    }
    return v;
}

// A score of four 4/4 bars whose one staff is a drum grid of one step a
// beat, empty (a whole rest a bar), laid out as the click tests lay out
// their staves.
struct Grille {
    DocumentClicPartition d{4, 1};
    PorteeHdl portee;
    Grille()
    {
        portee = d.Portee(0);
        (*portee)->type = kPorteeBatterie;
        InstalleTypePortee(portee, kPorteeBatterie);
        (*portee)->largeurTete = 8.0f;
        SetDivisionDefautPortee(portee, 1);
        AjouteElements(portee, std::vector<ElementTest>(4, ElementTest{-1, kMesure, 0}));
        SetOutilEdite(kModeInsertion);
        ReinitialisePaletteDuree();
        SetDureeChoisie((int32_t)kNoire);
        Prefs.EchoNotePosee = 0;
    }
    LongPoint Point(uint32_t t) const { return d.Position(0, t, 120); }
};

} // namespace

TEST(BatterieEdition, AClickOnAnEmptyStepEntersAHitAndAClickOnAHitSelectsIt)
{
    Grille g;
    // The second beat of bar 1, clicked a little after its start.
    ClicPorteeBatterie(g.d.partition, g.portee, g.Point(kNoire + 2000), false);
    const auto coups = Coups(g.portee);
    ASSERT_EQ(coups.size(), 1u) << "one hit entered";
    EXPECT_EQ(std::get<0>(coups[0]), kNoire) << "on the step's start";
    EXPECT_EQ(std::get<2>(coups[0]), kNoire) << "one step long";
    EXPECT_TRUE(g.d.doc->modifie);

    // A click on the hit selects it and enters nothing.
    int32_t coup = -1;
    for (int32_t i = 0; i < (*g.portee)->nbElements; i++)
        if (g.d.Element(0, i).hauteur >= 0)
            coup = i;
    ASSERT_GE(coup, 0);
    EXPECT_EQ(ChercheElementPoint(g.d.doc, g.portee, -1, g.Point(kNoire + 100), 1, 0), coup);
    EXPECT_EQ(ChercheElementPoint(g.d.doc, g.portee, -1, g.Point(2 * kNoire + 100), 1, 0), -1) << "an empty step";
    ClicPorteeBatterie(g.d.partition, g.portee, g.Point(kNoire + 100), false);
    EXPECT_EQ(Coups(g.portee).size(), 1u);
    EXPECT_NE(g.d.Element(0, coup).drapeaux2 & 0x04, 0) << "the hit is selected";
    EXPECT_TRUE((*g.portee)->elementsSelectionnes);
    EXPECT_TRUE((*g.d.partition)->selectionAlternee);

    // Undo takes the selection back, the hit stays.
    AnnuleDerniereAction(g.d.doc);
    PorteeHdl p = g.d.Portee(0);
    EXPECT_EQ(Coups(p).size(), 1u);
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        EXPECT_EQ(g.d.Element(0, i).drapeaux2 & 0x04, 0);
}

TEST(BatterieEdition, TwoBarsCopiedAndPastedGiveTheSameHits)
{
    Grille g;
    // Hits on beats 1 and 3 of bar 1 and on beats 2 and 4 of bar 2.
    for (uint32_t t : {0u, 2 * kNoire, kMesure + kNoire, kMesure + 3 * kNoire})
        ClicPorteeBatterie(g.d.partition, g.portee, g.Point(t + 100), false);
    const auto source = Coups(g.portee, 0, 2 * kMesure);
    ASSERT_EQ(source.size(), 4u);

    Prefs.ModeCopierColler = 255;
    ZeroScrap();
    (*g.d.partition)->selection = {0, (int32_t)(2 * kMesure), 0, 0};
    ASSERT_EQ(CopieSelection(g.d.partition), 1);
    (*g.d.partition)->selection = {(int32_t)(2 * kMesure), (int32_t)(2 * kMesure) + 1, 0, 0};
    AjusteDebutSelection(g.d.partition);
    EffaceSelectionEtAligne(g.d.partition, 1);
    ColleSelection(g.d.partition, 1);
    FermeScrapNotes(0);

    PorteeHdl p = g.d.Portee(0);
    EXPECT_EQ(Coups(p, 2 * kMesure, 4 * kMesure), source) << "bars 3 and 4 hold the hits of bars 1 and 2";
    EXPECT_EQ(Coups(p, 0, 2 * kMesure), source) << "the copied bars are untouched";
}

}  // namespace batterie_edition_test
