// The staff control column: button numbers per kind, the play switch with
// its linked staves, the control levels, and the control menu's entries
// with their states and actions.
#include "Accessors.h"
#include "BoutonsPortee.h"
#include "BreCommandesProvisoire.h"
#include "BreSourisProvisoire.h"
#include "MenuItems.h"
#include "Menus.h"
#include "TablatureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(BoutonsPortee, LevelButtonsNeedTheirControlLevel)
{
    PartitionPortees s({kPorteeStandard}, true);
    (*s[0])->NiveauControles = 1;
    RemetAZeroAppelsCommandes();
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 4);
    EXPECT_EQ(GetNbAppelsCommandes("DialogueChoixInstrument"), 0);
    (*s[0])->NiveauControles = 2;
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 4);
    EXPECT_EQ(GetNbAppelsCommandes("DialogueChoixInstrument"), 1);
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
    } cas[] = {{0, {5, 10, 13, 15}}, {1, {5, 10, 11, 12, 13, 15}}, {2, {4, 5, 8, 9, 10, 11, 12, 13, 15}}};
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
    // kind's second item, the singing language and voice.
    SetChoixMenusProvisoire(17);
    const int32_t avant = GetAppelsMenusProvisoire()->nbPopups;
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 4);
    EXPECT_EQ(GetAppelsMenusProvisoire()->nbPopups, avant + 1);
    EXPECT_EQ(GetAppelsMenusProvisoire()->derniereListe, 301);
    EXPECT_EQ(GetAppelsMenusProvisoire()->nbItems, 15 + 2);
    SetChoixMenusProvisoire(0);

    int16_t liste = 0, item = 17;
    AideItemMenuPortee(&liste, &item);
    EXPECT_EQ(liste, 0) << "no help mapping while no menu is up";
}

#include "BreAlertes.h"
#include "CourbesParam.h"

// The curve pop-up: display choices, one item per effect curve type, then
// the commands; choosing a type shows that curve, a display choice sets
// the band's mode; deleting needs a shown curve.
TEST(BoutonsPortee, CurveMenuShowsAndChoosesCurves)
{
    PartitionPortees s({kPorteeStandard, kPortePisteAudio}, true);
    const int16_t nbTypes = GetNbChainesSTR(1140);
    ASSERT_GT(nbTypes, 3);
    const int16_t premierType = 5, premiereCommande = (int16_t)(premierType + nbTypes + 1);

    SetChoixMenusProvisoire(2);
    (*s[0])->codeCourbeAffichee = GetCodeTypeCourbe(0);
    EXPECT_TRUE(MenuCourbesPortee(s[0], Point{0, 0}));
    EXPECT_EQ((*s[0])->ModeCourbes, 1);
    EXPECT_EQ((*s[0])->codeCourbeAffichee, 0u);
    EXPECT_EQ(GetAppelsMenusProvisoire()->nbItems, premiereCommande + 4);

    // The first curve item shows the curve that string 1 names.
    SetChoixMenusProvisoire(premierType);
    EXPECT_TRUE(MenuCourbesPortee(s[0], Point{0, 0}));
    EXPECT_EQ((*s[0])->ModeCourbes, 0);
    EXPECT_NE((*s[0])->codeCourbeAffichee, 0u);
    char nom[256];
    GetNomTypeCourbe((*s[0])->codeCourbeAffichee, nom, sizeof nom);
    EXPECT_STREQ(nom, GetIndChaineUTF(1140, 1));

    SetChoixMenusProvisoire(0);
    EXPECT_FALSE(MenuCourbesPortee(s[0], Point{0, 0})) << "nothing chosen";

    // The curves button of a standard staff (button 3) runs the pop-up.
    SetChoixMenusProvisoire(3);
    ExecuteBoutonPortee(s.doc, Point{0, 0}, 0, 3);
    EXPECT_EQ((*s[0])->ModeCourbes, 2);
    SetChoixMenusProvisoire(0);

    // Entry 9 of the control menu toggles the dynamics curves.
    ExecuteEntreeControlePortee(s.doc, s[0], 9, 0);
    EXPECT_EQ((*s[0])->ModeCourbes, 1);
    ExecuteEntreeControlePortee(s.doc, s[0], 9, 0);
    EXPECT_EQ((*s[0])->ModeCourbes, 0);
}
