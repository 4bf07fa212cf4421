// The marks editor over a preview copy: changes made in the dialog reach
// the user's score only on confirmation, as exactly one undo unit.
#include "Annulation.h"
#include "OuvreSauveTestSupport.h"
#include "PreviewMarques.h"
#include "PreviewMarquesProvisoire.h"

#include <gtest/gtest.h>

namespace {

// The answer ExecuteDialogueMarques gives back: 0 cancels, 1 confirms. SetUp puts it back to 0, so
// a confirming test must set it before opening the dialog.
int32_t gReponse = 0;
bool gCopieDistincte = false;
int16_t gOngletVu = -1;

int NbUnites(SDoc *doc)
{
    int n = 0;
    // Entries whose etat is 0 are not counted, so the size of the table alone says nothing.
    for (const UnitPreserve &u : doc->unites)
        n += u.etat != 0;
    return n;
}

// Reads the first staff of the current score; i is not checked against the number of elements.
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
    // Defined outside the unnamed namespace so that it has external linkage and
    // DialoguePreviewPartition can reach it.
    gOngletVu = *onglet;
    PorteeHdl p = gEditeurMarques.portee;
    gCopieDistincte = gEditeurMarques.document && p && gEditeurMarques.partition == (*p)->partition;
    // The edit is made whatever the answer, so a cancelled dialog that leaked into the score would
    // show as velocity 5.
    if (p && (*p)->nbElements > 0)
        ((EltPortee *)*(*p)->elements)[0].velocite = 5;
    return gReponse;
}

TEST_F(PreviewMarques, CancellingLeavesTheScoreAndItsUndoHistoryUnchanged)
{
    const uint8_t avant = Velocite(doc, 0);
    const int unites = NbUnites(doc);
    gReponse = 0;
    EXPECT_EQ(DialoguePreviewPartition(doc, 0, 0, 0, 3, 1, 0, 0), 0);
    EXPECT_TRUE(gCopieDistincte);
    EXPECT_EQ(gOngletVu, 3);
    EXPECT_EQ(Velocite(doc, 0), avant);
    EXPECT_EQ(NbUnites(doc), unites);
    EXPECT_FALSE(gEditeurMarques.occupe);
}

TEST_F(PreviewMarques, ConfirmingBringsTheEditedStavesBackAsOneUndoUnit)
{
    const uint8_t avant = Velocite(doc, 0);
    // 5 is what the dialog writes: a note already at 5 would make the later check pass without any
    // copy back.
    ASSERT_NE(avant, 5);
    const int unites = NbUnites(doc);
    gReponse = 1;
    EXPECT_EQ(DialoguePreviewPartition(doc, 0, 0, 0, -1, 0, 0, 0), 1);
    EXPECT_EQ(Velocite(doc, 0), 5);
    EXPECT_EQ(NbUnites(doc), unites + 1);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Velocite(doc, 0), avant);
}
