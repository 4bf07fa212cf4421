// Played length by slurs: under a three-note slur the first two notes take
// the first percentage and the last the second; without the first value
// the slurred notes keep theirs; the typed values are bounded; the dialog
// stores what OK confirms.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreCommandes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreItems.h"
#include "BreLegato.h"
#include "BreLiaison.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "ModeleTestSupport.h"
#include "OuvreSauveTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_legato_test {

namespace {

using namespace etapes_dialogue;

enum { kNoire = 40320 };

// One staff: five quarters, a slur over the second to the fourth; the
// selection over all five.
struct Legato : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        doc->partitionCourante = partition;
        AjouteElements(Portee(), std::vector<ElementTest>(5, ElementTest{60, kNoire, 0}));
        for (int32_t i = 0; i < 5; i++)
            ((EltPortee *)*(*Portee())->elements)[i].longueurJouee = 100.0f;
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        ASSERT_EQ(LieElements(Portee(), 1, Portee(), 3, 0), 1);
        (*partition)->selection = LongRect{0, 5 * kNoire, 0, 0};
    }
    void TearDown() override
    {
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    std::vector<int> Longueurs() const
    {
        std::vector<int> v;
        for (int32_t i = 0; i < 5; i++)
            v.push_back((int)((const EltPortee *)*(*Portee())->elements)[i].longueurJouee);
        return v;
    }
};

} // namespace

TEST_F(Legato, SlurredNotesTakeTheFirstValueAndTheSlursEndAndTheRestTheSecond)
{
    const struct {
        ReglagesLegato r;
        std::vector<int> attendu;
    } cas[] = {
        {{1, 110, 1, 40}, {40, 110, 110, 40, 40}},
        {{0, 110, 1, 40}, {40, 100, 100, 40, 40}},
        {{1, 120, 0, 40}, {100, 120, 120, 100, 100}},
    };
    for (const auto &c : cas) {
        for (int32_t i = 0; i < 5; i++)
            ((EltPortee *)*(*Portee())->elements)[i].longueurJouee = 100.0f;
        LegatoSelection(doc, &c.r);
        EXPECT_EQ(Longueurs(), c.attendu) << (int)c.r.sousLiaison << (int)c.r.ailleurs;
    }
}

// A selection starting inside the slur still knows the notes are slurred.
TEST_F(Legato, ASelectionInsideTheSlurKnowsTheSlurStartedBefore)
{
    (*partition)->selection = LongRect{2 * kNoire, 5 * kNoire, 0, 0};
    const ReglagesLegato r = {1, 110, 1, 40};
    LegatoSelection(doc, &r);
    EXPECT_EQ(Longueurs(), (std::vector<int>{100, 100, 110, 40, 40}));
}

TEST(BorneLegato, TypedValuesStayWithin0And500)
{
    EXPECT_EQ(BornePourcentLegato(900), 500);
    EXPECT_EQ(BornePourcentLegato(-5), 0);
    EXPECT_EQ(BornePourcentLegato(250), 250);
}

struct DialogueLegato : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        *GetReglagesLegato() = {1, 110, 1, 40};
    }
};

TEST_F(DialogueLegato, OKStoresTheBoundedValuesAndCancelKeepsThem)
{
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 4, "900");
                   SetTexteItem(d, 6, "-5");
                   return Choisit(3);
               },
               [](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(DialogueLegatoLiaisons());
    EXPECT_EQ(GetReglagesLegato()->pourcentSous, 500);
    EXPECT_EQ(GetReglagesLegato()->pourcentAilleurs, 0);
    EXPECT_EQ(GetReglagesLegato()->sousLiaison, 0) << "box 3 toggled off";

    gEtape = 0;
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 4, "7");
                   return Choisit(2);
               }};
    EXPECT_FALSE(DialogueLegatoLiaisons());
    EXPECT_EQ(GetReglagesLegato()->pourcentSous, 500);
}

// Selection > Slur Options... opens the dialog on the front score: Cancel
// changes nothing and leaves the score unmodified; OK gives the selected
// notes (none under a slur) the second value in one undo step.
TEST_F(DialogueLegato, TheSelectionMenusSlurOptionsRunsTheDialogOnTheFrontScore)
{
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->modePlage = 1;
    (*s)->selection = LongRect{0, 2 * kNoire, 0, 0};
    PorteeHdl portee = (*s)->portees[0];
    auto longueur = [portee](int32_t i) { return (int)((const EltPortee *)*(*portee)->elements)[i].longueurJouee; };
    const int avant = longueur(0);
    const int16_t undoAvant = GetActionDerniereUnit(doc);

    gEtapes = {[](DialogPtr) { return Choisit(2); }};
    DoMenuCommand(132, 10);
    EXPECT_EQ(gEtape, 1u) << "the dialog ran";
    EXPECT_EQ(longueur(0), avant);
    EXPECT_EQ(GetActionDerniereUnit(doc), undoAvant);
    EXPECT_EQ(doc->modifie, 0);

    gEtape = 0;
    gEtapes = {[](DialogPtr) { return Choisit(1); }};
    DoMenuCommand(132, 10);
    EXPECT_EQ(longueur(0), 40);
    EXPECT_EQ(longueur(1), 40);
    EXPECT_EQ(longueur(2), avant) << "outside the selection";
    EXPECT_EQ(GetActionDerniereUnit(doc), 150);
    EXPECT_NE(doc->modifie, 0);
    FermeToutesFenetres();
}

}  // namespace bre_legato_test
