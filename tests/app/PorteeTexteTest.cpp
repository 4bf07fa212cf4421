// The lyrics-only staff: a staff turned into it loses its notes and shows
// its lyrics line; its menu begins with the display and voice items.
#include "BreAlertes.h"
#include "ElementsTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PorteeTexte.h"

#include <gtest/gtest.h>

// Checks the lyrics staff from both sides: the state and drawing procedures left by converting a
// standard staff, then the menu built for a staff created as lyrics. Each test makes its own score
// and disposes of it at the end.
TEST(PorteeTexte, StaffTurnedIntoLyricsLosesItsNotes)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}});
    InstalleTypePortee(portee, kPorteeParoles);
    // Dereferenced after the conversion, which may move the staff's block.
    const Portee *p = *portee;
    EXPECT_EQ(p->type, (TypePortee)kPorteeParoles);
    EXPECT_EQ(p->nbElements, 0);
    EXPECT_EQ(p->indexInstrument, -1);
    EXPECT_EQ(p->ligneParolesPresente, 1);
    EXPECT_EQ(p->nbLignesCouplets, 1);
    for (uint8_t c : p->couchesDessinees)
        EXPECT_EQ(c, 1);
    EltPortee e = {};
    // 60 is a marker: the call below must return -2 and leave it unchanged.
    e.hauteur = 60;
    EXPECT_EQ(p->procs.SetHauteurDepuisPoint(portee, 0, 0, &e, 0), -2);
    EXPECT_EQ(e.hauteur, 60) << "nothing is written";
    // The result must be the 8 passed in after the 7.
    EXPECT_EQ(p->procs.DessineObjet(portee, 0, 0, &e, 0, 7, 8, 0, -1, 0, 0), 8);
    EXPECT_EQ(p->procs.GetRectObjet, nullptr);
    DisposePartition(partition);
}

TEST(PorteeTexte, MenuBeginsWithDisplayAndVoice)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeParoles);
    MenuHandle menu = NewMenu(300, "Lyrics");
    AjouteItemsMenuTexte(portee, (Handle)menu);
    // Stops here if the two items read below are not there.
    ASSERT_GE(CountMItems(menu), 2);
    char texte[256];
    GetItem(menu, 1, texte);
    EXPECT_STREQ(texte, GetChaineApp(19));
    GetItem(menu, 2, texte);
    EXPECT_STREQ(texte, GetChaineApp(708));
    // Item 2 is the voice item, and true means the call handled it.
    EXPECT_TRUE(ExecuteItemMenuTexte(portee, 2));
    DisposeMenu(menu);
    DisposePartition(partition);
}
