// The chord diagram items of the staff pop-up menus: the show switch, and
// the deletion and colour of the staff's selected diagrams, each one undo
// unit; a number past the group is handed back reduced.
#include "BreMenuDiagrammes.h"

#include "Accessors.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDiagramme.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreRessources.h"
#include "DialogueAffichagePortee.h"
#include "KitAnglaisTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

namespace bre_menu_diagrammes_test {

namespace {

// Each test starts with one staff holding three unselected diagrams, C, D and E at indexes 0, 1
// and 2. The tests find them by index, so the order of addition matters.
class MenuDiagrammes_ : public AvecKitAnglais {
  protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        portee = (*partition)->portees[0];
        for (int k = 0; k < 3; k++) {
            const int16_t i = AjouteDiagramme(portee);
            // An assertion rather than an expectation, because the record at this index is written
            // to just below.
            ASSERT_EQ(i, k);
            DiagrammeAccord *d = GetDiagramme(portee, i);
            d->debut = 1000 * k;
            // 52 * 32 is 1664, so the first diagram runs from 0 to 1664 and reaches past the start
            // of the second at 1000.
            d->fin = d->debut + 52 * 32;
            d->bas = 52;
            // 3 is the reference colour: the later checks look for 9 where the colour was changed
            // and for 3 where it was left or restored.
            d->couleurGrille = 3;
            snprintf(d->def.nom, sizeof d->def.nom, "%c", "CDE"[k]);
        }
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    bool Actif(MenuHandle m, int16_t k) { return IsMenuItemEnabled(m, k); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST_F(MenuDiagrammes_, TheItemsFollowTheStaffAndActOnItsSelectedDiagrams)
{
    MenuHandle m = NewMenu(300, "Staff");
    AjouteItemsMenuDiagramme(portee, (Handle)m);
    ASSERT_EQ(CountMItems(m), kNbItemsMenuDiagramme);
    char texte[256];
    GetItemUTF(m, 2, texte);
    EXPECT_STREQ(texte, GetChaineApp(kChaineAfficheDiagrammes));
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int16_t marque = -1;
    GetItemMark(m, 2, &marque);
    EXPECT_EQ(marque, 0) << "the staff does not show its diagrams yet";
    EXPECT_FALSE(Actif(m, 1)) << "the separator";
    EXPECT_FALSE(Actif(m, 3)) << "nothing selected to delete";
    EXPECT_FALSE(Actif(m, 4)) << "nothing selected to colour";
    DisposeMenu(m);

    // The show switch.
    int16_t item = 2;
    EXPECT_TRUE(ExecuteItemMenuDiagramme(portee, &item));
    EXPECT_TRUE((*portee)->diagrammes1 & kBitAfficheDiagrammes);
    m = NewMenu(300, "Staff");
    // The first and last are selected and the middle one is not, so an action that ran over a
    // continuous range would be caught.
    GetDiagramme(portee, 0)->selectionne = 1;
    GetDiagramme(portee, 2)->selectionne = 1;
    AjouteItemsMenuDiagramme(portee, (Handle)m);
    GetItemMark(m, 2, &marque);
    EXPECT_NE(marque, 0) << "checked once shown";
    EXPECT_TRUE(Actif(m, 3));
    EXPECT_TRUE(Actif(m, 4));
    DisposeMenu(m);

    // The colour of the selected ones only, one undo unit.
    EXPECT_EQ(SetCouleurDiagrammesSelectionnesPortee(portee, 9), 2);
    // One call sets several colours of a diagram. The dots are checked on the first and the text
    // on the last, against an unchanged grid on the middle one.
    EXPECT_EQ(GetDiagramme(portee, 0)->couleurPoints, 9);
    EXPECT_EQ(GetDiagramme(portee, 1)->couleurGrille, 3) << "an unselected diagram keeps its colour";
    EXPECT_EQ(GetDiagramme(portee, 2)->couleurTexte, 9);
    AnnuleDerniereAction(doc);
    // The staff handle is read again from the score after an undo, so nothing below depends on the
    // old handle still being the staff's.
    portee = (*partition)->portees[0];
    EXPECT_EQ(GetDiagramme(portee, 0)->couleurGrille, 3) << "undone";

    // Deleting the selected ones, one undo unit.
    GetDiagramme(portee, 0)->selectionne = 1;
    // The selection is set again, so the deletion does not depend on what the undo did to it.
    GetDiagramme(portee, 2)->selectionne = 1;
    item = 3;
    EXPECT_TRUE(ExecuteItemMenuDiagramme(portee, &item));
    ASSERT_EQ(GetNbDiagrammes(portee), 1);
    // With C and E gone, D moves from index 1 to index 0.
    EXPECT_STREQ(GetDiagramme(portee, 0)->def.nom, "D");
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoSupprimeDiagrammes);
    AnnuleDerniereAction(doc);
    portee = (*partition)->portees[0];
    EXPECT_EQ(GetNbDiagrammes(portee), 3) << "one undo brings both back";

    // Past the group: the number comes back reduced, nothing runs.
    item = kNbItemsMenuDiagramme + 2;
    // The count is taken off the number through the pointer: kNbItemsMenuDiagramme + 2 comes back
    // as 2. The false result tells the caller that this 2 counts from after the group and is not
    // the show switch.
    EXPECT_FALSE(ExecuteItemMenuDiagramme(portee, &item));
    EXPECT_EQ(item, 2);
    EXPECT_EQ(GetNbDiagrammes(portee), 3);
}

}  // namespace bre_menu_diagrammes_test
