// The lyrics-only staff: a staff turned into it loses its notes and shows
// its lyrics line; its menu begins with the display and voice items.
#include <cstring>
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "ElementsTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PorteeTexte.h"

#include <gtest/gtest.h>

#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "KitAnglaisTestSupport.h"

namespace portee_texte_test {

TEST(PorteeTexte, StaffTurnedIntoLyricsLosesItsNotes)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}});
    InstalleTypePortee(portee, kPorteeParoles);
    const Portee *p = *portee;
    EXPECT_EQ(p->type, (TypePortee)kPorteeParoles);
    EXPECT_EQ(p->nbElements, 0);
    EXPECT_EQ(p->indexInstrument, -1);
    EXPECT_EQ(p->ligneParolesPresente, 1);
    EXPECT_EQ(p->nbLignesCouplets, 1);
    for (uint8_t c : p->couchesDessinees)
        EXPECT_EQ(c, 1);
    EltPortee e = {};
    e.hauteur = 60;
    EXPECT_EQ(p->procs.SetHauteurDepuisPoint(portee, 0, 0, &e, 0), -2);
    EXPECT_EQ(e.hauteur, 60) << "nothing is written";
    EXPECT_EQ(p->procs.DessineObjet(portee, 0, 0, &e, 0, 7, 8, 0, -1, 0, 0), 8);
    EXPECT_EQ(p->procs.GetRectObjet, nullptr);
    DisposePartition(partition);
}

TEST(PorteeTexte, MenuBeginsWithDisplayAndVoice)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeParoles);
    MenuHandle menu = NewMenu(300, "Lyrics");
    AjouteItemsMenuTexte(portee, (Handle)menu);
    ASSERT_GE(CountMItems(menu), 2);
    char texte[256];
    GetItem(menu, 1, texte);
    EXPECT_STREQ(texte, GetChaineApp(19));
    GetItem(menu, 2, texte);
    EXPECT_STREQ(texte, GetChaineApp(708));
    // "Staff Display..." once: the second line's items leave theirs out.
    int affichage = 0;
    for (int16_t i = 1; i <= CountMItems(menu); i++) {
        GetItem(menu, i, texte);
        affichage += strcmp(texte, GetChaineApp(19)) == 0;
    }
    EXPECT_EQ(affichage, 1);
    // Item 2 + 12 + 1 is then the second line's "Delete" (426), not the
    // display dialog again.
    GetItem(menu, 2 + 12 + 1, texte);
    EXPECT_STREQ(texte, GetChaineApp(426));
    // Item 2 opens the voice chooser, answered here by Cancel.
    ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(2, 0); };
    EXPECT_TRUE(ExecuteItemMenuTexte(portee, 2));
    ProcIdleDialogue = nullptr;
    DisposeMenu(menu);
    DisposePartition(partition);
}

namespace {

// The red component of a pixel, 0..255.
int Rouge(GrafPtr port, int16_t x, int16_t y)
{
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur) +
                       (size_t)y * ligne + (size_t)x * 4;
    return p[2];
}

} // namespace

// The emphasis byte draws black bar lines; without it the lines are light
// grey (0xD000), and only while the document's display option is on.
TEST(PorteeTexte, BarLinesFollowTheEmphasisByte)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeParoles);
    (*portee)->bornes = Rect{10, 0, 60, 200};
    GrafPtr port = CreeOffscreenProfondeur(100, 80, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    Rect tout = {0, 0, 80, 100};
    EraseRect(&tout);
    EXPECT_EQ(DessineBarreMesureTexte(portee, 1, 20, 10, 0, 0), 20);
    WritePortArtifact("PorteeTexte_Barre.png", port, 100, 80);
    EXPECT_LT(Rouge(port, 20, 35), 40);
    EXPECT_EQ(Rouge(port, 40, 35), 255);

    EraseRect(&tout);
    (*portee)->ligneTexte1.octet4 = 0;
    DessineBarreMesureTexte(portee, 1, 20, 10, 0, 0);
    EXPECT_NEAR(Rouge(port, 20, 35), 0xD0, 8);

    EraseRect(&tout);
    const Boolean option = SetOptionAffichageGlobale(false);
    DessineBarreMesureTexte(portee, 1, 20, 10, 0, 0);
    SetOptionAffichageGlobale(option);
    EXPECT_EQ(Rouge(port, 20, 35), 255);
    _SetPort(avant);
    LibereOffscreen(&port);
    DisposePartition(partition);
}

}  // namespace portee_texte_test
