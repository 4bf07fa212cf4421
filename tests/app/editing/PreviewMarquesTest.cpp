// The marks editor over a preview copy: changes made in the dialog reach
// the user's score only on confirmation, as exactly one undo unit.
#include "Annulation.h"
#include "OuvreSauveTestSupport.h"
#include "PreviewMarques.h"
#include "BreEditeurElement.h"
#include "Controls.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

int32_t gReponse = 0;
bool gCopieDistincte = false;
int16_t gOngletVu = -1;
int gEspacementCopie = -1, gReglageMesuresCopie = -1;
SDoc *gDocumentReel = nullptr;

int NbUnites(SDoc *doc)
{
    int n = 0;
    for (const UnitPreserve &u : doc->unites)
        n += u.etat != 0;
    return n;
}

uint8_t Velocite(SDoc *doc, int32_t i)
{
    return ((const EltPortee *)*(*(*doc->partitionCourante)->portees[0])->elements)[i].velocite;
}

class PreviewMarques : public AvecDocuments {
  protected:
    SDoc *doc = nullptr;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        doc = DocumentTest();
        gReponse = 0;
        gCopieDistincte = false;
    }
    void TearDown() override
    {
        LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
};

} // namespace

// The dialog edits the preview copy: the first note of the edited staff
// becomes quiet.
int32_t ExecuteDialogueMarques(int16_t *onglet)
{
    gOngletVu = *onglet;
    PorteeHdl p = gEditeurMarques.portee;
    gCopieDistincte = gEditeurMarques.document && p && gEditeurMarques.partition == (*p)->partition;
    if (gEditeurMarques.partition) {
        gEspacementCopie = (*gEditeurMarques.partition)->enteteGraveur.engraveurActif;
        gReglageMesuresCopie = (*gEditeurMarques.partition)->reglageMesures;
    }
    if (p && (*p)->nbElements > 0)
        ((EltPortee *)*(*p)->elements)[0].velocite = 5;
    // Whatever the preview did to the user's window is undone afterwards.
    if (gDocumentReel && gDocumentReel->ascenseurH) {
        (*gDocumentReel->ascenseurH)->contrlValue = 0;
        (*gDocumentReel->ascenseurH)->contrlMax = 1;
    }
    return gReponse;
}

TEST_F(PreviewMarques, CancellingLeavesTheScoreAndItsUndoHistoryUnchanged)
{
    const uint8_t avant = Velocite(doc, 0);
    const int unites = NbUnites(doc);
    PartitionHdl reelle = doc->partitionCourante;
    (*reelle)->enteteGraveur.engraveurActif = 1;
    (*reelle)->reglageMesures = 7;
    gReponse = 0;
    EXPECT_EQ(DialoguePreviewPartition(doc, 0, 0, 0, 3, 1, 0, 0), 0);
    EXPECT_TRUE(gCopieDistincte);
    // The preview spaces nothing by itself; the user's score keeps its settings.
    EXPECT_EQ(gEspacementCopie, 0);
    EXPECT_EQ(gReglageMesuresCopie, 0);
    EXPECT_EQ((*reelle)->enteteGraveur.engraveurActif, 1);
    EXPECT_EQ((*reelle)->reglageMesures, 7);
    EXPECT_EQ(gOngletVu, 3);
    EXPECT_EQ(Velocite(doc, 0), avant);
    EXPECT_EQ(NbUnites(doc), unites);
    EXPECT_FALSE(gEditeurMarques.occupe);
}

TEST_F(PreviewMarques, ConfirmingBringsTheEditedStavesBackAsOneUndoUnit)
{
    const uint8_t avant = Velocite(doc, 0);
    ASSERT_NE(avant, 5);
    const int unites = NbUnites(doc);
    gReponse = 1;
    EXPECT_EQ(DialoguePreviewPartition(doc, 0, 0, 0, -1, 0, 0, 0), 1);
    EXPECT_EQ(Velocite(doc, 0), 5);
    EXPECT_EQ(NbUnites(doc), unites + 1);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Velocite(doc, 0), avant);
}

TEST_F(PreviewMarques, TheWindowKeepsItsScrollPositions)
{
    ControlHandle barres[2];
    for (ControlHandle &c : barres) {
        c = (ControlHandle)NewHandleClear(sizeof(ControlRecord));
        ASSERT_NE(c, nullptr);
    }
    doc->ascenseurV = barres[0];
    doc->ascenseurH = barres[1];
    (*barres[0])->contrlMax = 900;
    (*barres[0])->contrlValue = 120;
    (*barres[1])->contrlMax = 5000;
    (*barres[1])->contrlValue = 4321;
    gDocumentReel = doc;
    for (int32_t reponse : {0, 1}) {
        gReponse = reponse;
        DialoguePreviewPartition(doc, 0, 0, 0, -1, 0, 0, 0);
        EXPECT_EQ(GetControl32BitValue(barres[0]), 120) << reponse;
        EXPECT_EQ(GetControl32BitMaximum(barres[0]), 900) << reponse;
        EXPECT_EQ(GetControl32BitValue(barres[1]), 4321) << reponse;
        EXPECT_EQ(GetControl32BitMaximum(barres[1]), 5000) << reponse;
    }
    gDocumentReel = nullptr;
    doc->ascenseurV = doc->ascenseurH = nullptr;
    for (ControlHandle c : barres)
        DisposeHandle((Handle)c);
}

// The editor's tabbed dialog: every page named by the page list has a title
// and an item list holding the runner's five items (OK, Cancel, previous,
// next, the tab strip) and the dialog opens on the first page's list.
TEST(RessourcesEditeurMarques, EveryPageOfTheListHasATitleAndTheRunnersItems)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
    auto mot = [](Handle h, Size k) {
        const uint8_t *o = (const uint8_t *)*h;
        return (int16_t)((o[k] << 8) | o[k + 1]);
    };
    Handle liste = GetResource(TELO_FOURCC('T', 'o', 'n', 'g'), kOngletsMarques);
    ASSERT_NE(liste, nullptr);
    ASSERT_GE(GetHandleSize(liste), 2);
    const int16_t n = mot(liste, 0);
    ASSERT_EQ(GetHandleSize(liste), 2 + 2 * n);
    ASSERT_GE(n, 5); // marks and grace notes are pages 3 and 4
    int16_t premiereListe = 0;
    for (int16_t k = 0; k < n; k++) {
        Handle page = GetResource(TELO_FOURCC('O', 'n', 'g', 'l'), mot(liste, 2 + 2 * k));
        ASSERT_NE(page, nullptr) << k;
        const Size taille = GetHandleSize(page);
        const char *texte = (const char *)*page;
        const Size l = (Size)strnlen(texte, (size_t)taille);
        ASSERT_GT(l, 0) << k;
        ASSERT_LT(l, 64) << k;
        ASSERT_EQ(taille, l + 1 + 2) << k;
        const int16_t ditl = mot(page, l + 1);
        if (k == 0)
            premiereListe = ditl;
        Handle items = GetResource(TELO_FOURCC('D', 'I', 'T', 'L'), ditl);
        ASSERT_NE(items, nullptr) << k;
        EXPECT_GE(mot(items, 0) + 1, 5) << k;
    }
    Handle dialogue = GetResource(TELO_FOURCC('D', 'L', 'O', 'G'), kDialogueMarques);
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(mot(dialogue, 18), premiereListe);
}
