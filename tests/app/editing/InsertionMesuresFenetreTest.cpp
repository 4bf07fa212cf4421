// The bar insertion commands of a window: each is an undo unit of its own,
// and appending a bar scrolls the view to it.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "InsertionMesuresFenetre.h"
#include "ModeleTestSupport.h"
#include "SCONTENU.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

namespace insertion_mesures_fenetre_test {

TEST(InsertionMesuresFenetre, CommandsOpenAnUndoUnitAndAppendAtTheEnd)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    AjouteMesureFin(doc);
    EXPECT_EQ((*partition)->nbMesures, 5);
    EXPECT_EQ(GetActionDerniereUnit(doc), 29);
    InsereUneMesure(doc, 0);
    EXPECT_EQ((*partition)->nbMesures, 6);
    EXPECT_EQ(doc->modifie, 1);
    EffaceUnitsDocument(doc);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// Appending a bar past the right edge of the view scrolls it to show the
// new last bar.
TEST(InsertionMesuresFenetre, AppendingABarScrollsTheViewToIt)
{
    PaneTest f(1, 12, LongRect{0, 400, 0, 300});
    CalculeRectsPortees(f.doc);
    ASSERT_EQ(f.doc->valeurAscenseurH, 0);
    AjouteMesureFin(f.doc);
    EXPECT_EQ((*f.partition)->nbMesures, 13);
    EXPECT_GT(f.doc->valeurAscenseurH, 0);
    EffaceUnitsDocument(f.doc);
}

}  // namespace insertion_mesures_fenetre_test
