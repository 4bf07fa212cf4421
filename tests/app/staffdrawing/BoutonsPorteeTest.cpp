// The staff control column: button numbers per kind, the play switch with
// its linked staves, the control levels, and the control menu's entries
// with their states and actions.
#include "Accessors.h"
#include "BreMenuDiagrammes.h"
#include "BoutonsPortee.h"
#include "BreInterpretation.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SSELINST.h"
#include "BrePalettes.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PopupTestSupport.h"
#include "TablatureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "BreAlertes.h"
#include "CourbesParam.h"
#include "BreClavierEtat.h"
#include "BreDriverSortie.h"
#include "BrePlayKit.h"
#include "BreTablature.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "KitAnglaisTestSupport.h"

namespace boutons_portee_test {

TEST(BoutonsPortee, ButtonNumbersGiveCodesPerKind)
{
    PartitionPortees s({kPorteeStandard, kPorteeBatterie, kPorteeParoles, kPortePisteAudio});
    struct {
        int kind;
        int16_t bouton, code;
    } cas[] = {{0, 0, kBoutonPliage}, {0, 1, kBoutonMenu}, {0, 4, kBoutonInstrument}, {1, 0, kBoutonMenu},
               {1, 1, kBoutonLecture},  {2, 0, kBoutonMenu}, {2, 1, kBoutonLecture},  {2, 4, kBoutonMenu},
               {3, 2, kBoutonCourbes},  {3, 3, kBoutonMenu}};
    for (auto &c : cas)
        EXPECT_EQ(CodeBoutonPortee(s[c.kind], c.bouton), c.code) << "staff " << c.kind << " button " << c.bouton;
}

TEST(BoutonsPortee, PlayButtonTogglesTheStaffAndItsLinkedStaves)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard}, true);
    (*s[1])->dependance = 4;
    (*s[1])->porteeReference = 0;
    (*s[2])->dependance = 2; // generated, but not a playing link
    (*s[2])->porteeReference = 0;
    for (int i = 0; i < 3; i++)
        (*s[i])->lectureActive = 1;
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 2);
    EXPECT_EQ((*s[0])->lectureActive, 0);
    EXPECT_EQ((*s[1])->lectureActive, 0);
    EXPECT_EQ((*s[2])->lectureActive, 1);
    // The top button of a standard staff folds it.
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 0);
    EXPECT_NE((*s[0])->etatPliage, 0);
}

// The instrument button opens the instrument dialog from control level 2
// on, on the staff's own instrument; OK there marks the document.
int gOuvertures = 0;
int16_t gSlotEdite = -1;

void CompteEtValide(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->dialogue != GetFenetreDialogueInstrument())
        return;
    gOuvertures++;
    gSlotEdite = GetPorteeDialogueInstrument() ? (*GetPorteeDialogueInstrument())->indexInstrument : -1;
    SetTexteItem(c->dialogue, kItemInstrTransposition, "2");
    SetChoixDialogueForce(kItemInstrOK, 0);
}

TEST(BoutonsPortee, LevelButtonsNeedTheirControlLevel)
{
    XvfbDisplay x;
    ASSERT_NO_FATAL_FAILURE(OuvreFenetresDocuments(x));
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ASSERT_NO_FATAL_FAILURE(CreeFenetrePartition(&doc, &partition, 2, 1));
    PorteeHdl portee = (*partition)->portees[0];
    gOuvertures = 0;
    ProcIdleDialogue = CompteEtValide;
    doc->modifie = 0;
    (*portee)->NiveauControles = 1;
    ExecuteBoutonPortee(doc, Point{0, 0}, 0, 4);
    EXPECT_EQ(gOuvertures, 0);
    EXPECT_FALSE(doc->modifie);
    (*portee)->NiveauControles = 2;
    ExecuteBoutonPortee(doc, Point{0, 0}, 0, 4);
    EXPECT_EQ(gOuvertures, 1);
    EXPECT_EQ(gSlotEdite, (*portee)->indexInstrument);
    EXPECT_EQ((*partition)->instruments[(*portee)->indexInstrument].transposition, 2);
    EXPECT_TRUE(doc->modifie);
    ProcIdleDialogue = nullptr;
    FermeToutesFenetres();
}

TEST(BoutonsPortee, LayersEntryShowsAllThenHidesAll)
{
    PartitionPortees s({kPorteeStandard}, true);
    memset((*s[0])->couchesDessinees, 1, 7);
    (*s[0])->couchesDessinees[3] = 0;
    ExecuteEntreeControlePortee(s.doc, s[0], 14, 0);
    for (uint8_t c : (*s[0])->couchesDessinees)
        EXPECT_EQ(c, 1);
    ExecuteEntreeControlePortee(s.doc, s[0], 14, 0);
    for (uint8_t c : (*s[0])->couchesDessinees)
        EXPECT_EQ(c, 0);
}

TEST(BoutonsPortee, MenuEntriesFollowTheKind)
{
    PartitionPortees s({kPorteeStandard, kPorteeBatterie, kPorteeParoles});
    struct {
        int staff;
        std::vector<int16_t> grises;
    } cas[] = {{0, {5, 10, 13}}, {1, {5, 10, 11, 12, 13}}, {2, {4, 5, 8, 9, 10, 11, 12, 13}}};
    for (auto &c : cas) {
        MenuHandle menu = NewMenu(301, "");
        RemplitMenuControlePortee(s[c.staff], menu);
        ASSERT_EQ(CountMItems(menu), 15);
        for (int16_t i = 1; i <= 15; i++) {
            const bool grise = std::find(c.grises.begin(), c.grises.end(), i) != c.grises.end();
            EXPECT_EQ(IsMenuItemEnabled(menu, i), !grise) << "staff " << c.staff << " entry " << i;
        }
        DisposeMenu(menu);
    }
}

TEST(BoutonsPortee, MenuButtonRunsTheChosenKindEntry)
{
    PartitionPortees s({kPorteeParoles}, true);
    // The fifth button of a lyrics staff opens the menu; entry 17 is the
    // kind's second item, the singing language and voice, before the
    // nineteen shared lyrics and second-line items (the second line's own
    // "Staff Display..." is left out: the kind's menu has it).
    RepondPopups(17);
    const int32_t avant = NbPopupsVus();
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 4);
    EXPECT_EQ(NbPopupsVus(), avant + 1);
    EXPECT_EQ(IdDernierPopup(), 301);
    EXPECT_EQ(NbItemsDernierPopup(), 15 + 2 + 19 + kNbItemsMenuDiagramme);
    RepondPopups(0);

    int16_t liste = 0, item = 17;
    AideItemMenuPortee(&liste, &item);
    EXPECT_EQ(liste, 0) << "no help mapping while no menu is up";
}

// The curve pop-up: display choices, one item per effect curve type, then
// the commands; choosing a type shows that curve, a display choice sets
// the band's mode; deleting needs a shown curve.
TEST(BoutonsPortee, CurveMenuShowsAndChoosesCurves)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PartitionPortees s({kPorteeStandard, kPortePisteAudio}, true);
    const int16_t nbTypes = GetNbChainesSTR(1140);
    ASSERT_GT(nbTypes, 3);
    const int16_t premierType = 5, premiereCommande = (int16_t)(premierType + nbTypes + 1);

    RepondPopups(2);
    (*s[0])->codeCourbeAffichee = GetCodeTypeCourbe(0);
    EXPECT_TRUE(MenuCourbesPortee(s[0], Point{0, 0}));
    EXPECT_EQ((*s[0])->ModeCourbes, 1);
    EXPECT_EQ((*s[0])->codeCourbeAffichee, 0u);
    // The 5 commands end at premiereCommande + 4; a line and the two
    // interpretation strips follow.
    EXPECT_EQ(NbItemsDernierPopup(), premiereCommande + 7);

    // The first curve item shows the curve that string 1 names.
    RepondPopups(premierType);
    EXPECT_TRUE(MenuCourbesPortee(s[0], Point{0, 0}));
    EXPECT_EQ((*s[0])->ModeCourbes, 0);
    EXPECT_NE((*s[0])->codeCourbeAffichee, 0u);
    char nom[256];
    GetNomTypeCourbe((*s[0])->codeCourbeAffichee, nom, sizeof nom);
    EXPECT_STREQ(nom, GetIndChaineUTF(1140, 1));

    RepondPopups(0);
    EXPECT_FALSE(MenuCourbesPortee(s[0], Point{0, 0})) << "nothing chosen";

    // The velocity strip replaces the shown curve; chosen again it goes.
    RepondPopups((int16_t)(premiereCommande + 6));
    EXPECT_TRUE(MenuCourbesPortee(s[0], Point{0, 0}));
    EXPECT_EQ(GetCalqueEditionPortee(s[0]), kInterpretationVelocites);
    EXPECT_EQ((*s[0])->codeCourbeAffichee, 0u);
    RepondPopups((int16_t)(premiereCommande + 7));
    EXPECT_TRUE(MenuCourbesPortee(s[0], Point{0, 0}));
    EXPECT_EQ(GetCalqueEditionPortee(s[0]), kInterpretationDurees);
    EXPECT_TRUE(MenuCourbesPortee(s[0], Point{0, 0}));
    EXPECT_EQ(GetCalqueEditionPortee(s[0]), kInterpretationAucune);
    RepondPopups(0);

    // The curves button of a standard staff (button 3) runs the pop-up.
    RepondPopups(3);
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 3);
    EXPECT_EQ((*s[0])->ModeCourbes, 2);
    RepondPopups(0);

    // Entry 9 of the control menu toggles the dynamics curves.
    ExecuteEntreeControlePortee(s.doc, s[0], 9, 0);
    EXPECT_EQ((*s[0])->ModeCourbes, 1);
    ExecuteEntreeControlePortee(s.doc, s[0], 9, 0);
    EXPECT_EQ((*s[0])->ModeCourbes, 0);
}

// Shift on the play button gives the new value to every staff that plays,
// each with its linked staves; the tempo staff and the staves that follow
// another staff's switch keep theirs.
TEST(BoutonsPortee, ShiftPlaySpreadsTheValueToEveryPlayingStaff)
{
    PartitionPortees s({kPorteeStandard, kPorteeBatterie, kPorteeAccords, kPorteeStandard, kPorteeGregorienne}, true);
    (*s[3])->dependance = 6; // follows staff 4's switch
    (*s[3])->porteeReference = 4;
    for (int i = 0; i < 5; i++)
        (*s[i])->lectureActive = 1;
    ForceEtatShift(1);
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 2);
    LibereEtatShift();
    const uint8_t attendu[] = {0, 0, 1, 0, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ((*s[i])->lectureActive, attendu[i]) << "staff " << i;

    // Without Shift only the staff and its linked staves change.
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 4, 2);
    EXPECT_EQ((*s[4])->lectureActive, 1);
    EXPECT_EQ((*s[3])->lectureActive, 1) << "a follower takes its staff's switch";
    EXPECT_EQ((*s[0])->lectureActive, 0);
    RepondPopups(0);
}

// Shift on the curves button copies the band settings to the staves of the
// selected staff range that show their curves controls.
TEST(BoutonsPortee, ShiftCurvesCopiesTheBandToTheSelectedStaves)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard}, true);
    (*s[2])->NiveauControles = 1;
    (*s.partition)->selection.top = 0;
    (*s.partition)->selection.bottom = 2;
    RepondPopups(3); // display item 3: all curves
    ForceEtatShift(1);
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 3);
    LibereEtatShift();
    RepondPopups(0);
    EXPECT_EQ((*s[0])->ModeCourbes, 2);
    EXPECT_EQ((*s[1])->ModeCourbes, 2);
    EXPECT_EQ((*s[2])->ModeCourbes, 0) << "its level shows no curves button";
    EXPECT_EQ((*s[3])->ModeCourbes, 0) << "outside the selected staves";

    // No range selected: every staff with the controls.
    (*s.partition)->selection.top = -1;
    (*s.partition)->selection.bottom = -1;
    RepondPopups(2);
    ForceEtatShift(1);
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 1, 3);
    LibereEtatShift();
    RepondPopups(0);
    EXPECT_EQ((*s[0])->ModeCourbes, 1);
    EXPECT_EQ((*s[2])->ModeCourbes, 0);
    EXPECT_EQ((*s[3])->ModeCourbes, 1);
}

// Entry 6 selects the whole staff; entry 13 switches a staff with a
// notation record to tablature and back; entry 12 is greyed for a
// tablature staff that shows neither numbers nor notation.
TEST(BoutonsPortee, SelectionAndTablatureEntries)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard}, true);
    ExecuteEntreeControlePortee(s.doc, s[1], 6, 0);
    EXPECT_EQ((*s.partition)->selection.top, 1);
    EXPECT_EQ((*s.partition)->selection.bottom, 1);

    MenuHandle menu = NewMenu(301, "");
    RemplitMenuControlePortee(s[0], menu);
    EXPECT_FALSE(IsMenuItemEnabled(menu, 13)) << "no notation record";
    DisposeMenu(menu);

    ASSERT_NE(CreeTablaturePortee(s[0], 0), nullptr);
    ExecuteEntreeControlePortee(s.doc, s[0], 13, 0);
    EXPECT_EQ((*s[0])->type, kPorteeTablature);
    EXPECT_EQ(s.doc->modifie, 1);

    TablaturePorteeHdl tab = GetTablaturePortee(s[0]);
    ASSERT_NE(tab, nullptr);
    struct {
        uint8_t options;
        bool hampes;
    } cas[] = {{0, false}, {1, true}, {2, true}, {64, false}};
    for (auto &c : cas) {
        (*tab)->options = c.options;
        menu = NewMenu(301, "");
        RemplitMenuControlePortee(s[0], menu);
        EXPECT_EQ(IsMenuItemEnabled(menu, 12), c.hampes) << "options " << (int)c.options;
        EXPECT_TRUE(IsMenuItemEnabled(menu, 13));
        int16_t marque = 0;
        GetItemMark(menu, 13, &marque);
        EXPECT_EQ(marque, kMenuCheckMark);
        DisposeMenu(menu);
    }
}

static int16_t sChoixDriver;
static void AjouteMenuTest(LecteurPortee *, Handle menu)
{
    AppendMenuItemUTF((MenuHandle)menu, "Port A");
    AppendMenuItemUTF((MenuHandle)menu, "Port B");
}
static void ChoixMenuTest(LecteurPortee *, int16_t item) { sChoixDriver = item; }

// The output driver's entries follow the kind's after a separator, and the
// choice reaches the driver with its own position.
TEST(BoutonsPortee, DriverEntriesFollowTheKindsAndReachTheDriver)
{
    PartitionPortees s({kPorteeParoles}, true);
    (*s[0])->lecteur.driver.AjouteMenuSortie = AjouteMenuTest;
    (*s[0])->lecteur.driver.ChoixMenuSortie = ChoixMenuTest;
    sChoixDriver = 0;
    // 15 fixed entries, the lyrics staff's 2, the 19 shared ones and the
    // diagram group, a
    // separator, the driver's 2. A menu this long is not walked with the
    // arrow keys here: the last entry is given to the menu's handler.
    RepondPopups(0);
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 0);
    EXPECT_EQ(NbItemsDernierPopup(), 15 + 2 + 19 + kNbItemsMenuDiagramme + 1 + 2);
    ExecuteEntreeControlePortee(s.doc, s[0], 15 + 2 + 19 + kNbItemsMenuDiagramme + 1 + 2,
                                2 + 19 + kNbItemsMenuDiagramme);
    EXPECT_EQ(sChoixDriver, 2);

    // A driver that adds nothing leaves no trailing separator.
    (*s[0])->lecteur.driver.AjouteMenuSortie = [](LecteurPortee *, Handle) {};
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 0);
    RepondPopups(0);
    EXPECT_EQ(NbItemsDernierPopup(), 15 + 2 + 19 + kNbItemsMenuDiagramme);
}

// The play button without Shift: the staves drawn in the band of the staff
// before them follow with both the switch and the player's copy, the tempo
// staff keeps its own, and the walk stops at the first staff outside the
// band. A linked staff takes the copy only while the switch is on.
TEST(BoutonsPortee, PlayButtonCarriesBothBytesAlongTheBandButNotToTheTempoStaff)
{
    PartitionPortees s({kPorteeStandard, kPorteeAccords, kPorteeStandard, kPorteeStandard, kPorteeStandard}, true);
    // Staves 1 and 2 are drawn in staff 0's band; staff 3 starts its own.
    (*s[0])->lienGroupe = 1;
    (*s[1])->lienGroupe = 1;
    (*s[4])->dependance = 4;
    (*s[4])->porteeReference = 0;
    for (int i = 0; i < 5; i++)
        (*s[i])->lectureActive = (*s[i])->audible = 0;

    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 2);
    const struct {
        uint8_t lecture, copie;
    } attendu[] = {{1, 1}, {0, 0}, {1, 1}, {0, 0}, {1, 1}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ((*s[i])->lectureActive, attendu[i].lecture) << "staff " << i;
        EXPECT_EQ((*s[i])->audible, attendu[i].copie) << "staff " << i;
    }

    // A staff playing outside the play range: its linked staff follows the
    // switch and keeps the range's silence.
    (*s[0])->audible = 0;
    (*s[4])->audible = 1;
    PropageLectureLiees(s.partition, s[0]);
    EXPECT_EQ((*s[4])->lectureActive, 1);
    EXPECT_EQ((*s[4])->audible, 0);
    // Switched off, the player's copy of a switched-off staff is never left on.
    (*s[0])->audible = 1;
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 2);
    for (int i : {0, 2, 4}) {
        EXPECT_EQ((*s[i])->lectureActive, 0) << "staff " << i;
        EXPECT_EQ((*s[i])->audible, 0) << "staff " << i;
    }
}

// A read-only document's control menu is made and dropped: nothing pops up
// and no entry runs.
TEST(BoutonsPortee, ReadOnlyDocumentRunsNoControlMenu)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PartitionPortees s({kPorteeStandard}, true);
    memset((*s[0])->couchesDessinees, 1, 7);
    s.doc->modeDocument = kModeDocumentLectureSeule;
    RepondPopups(14); // would hide every layer
    const int32_t avant = NbPopupsVus();
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 1);
    EXPECT_EQ(NbPopupsVus(), avant);
    for (uint8_t c : (*s[0])->couchesDessinees)
        EXPECT_EQ(c, 1);

    s.doc->modeDocument = 0;
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 1);
    RepondPopups(0);
    EXPECT_EQ(NbPopupsVus(), avant + 1);
    EXPECT_EQ((*s[0])->couchesDessinees[0], 0);
}

}  // namespace boutons_portee_test
