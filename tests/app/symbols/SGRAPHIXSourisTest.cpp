// Handle drags of line objects with the real mouse on the test's own X
// server: the loop follows the pointer while the button is held.
#include "SGRAPHIX.h"
#include "SGRAPHIXEdition.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreSouris.h"
#include "ChildProcess.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "ModeleTestSupport.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SourisXvfbTestSupport.h"

#include <gtest/gtest.h>

namespace sgraphix_souris_test {

namespace {

struct GraphiquesSouris : FenetreSourisX {
    bool Enfonce()
    {
        return PumpUntil([&] {
            EventRecord e;
            while (GetNextEvent(mDownMask, &e, 0))
                ;
            return WinterSysGetMouseButton() == 1;
        });
    }
};

} // namespace

TEST_F(GraphiquesSouris, AnEndHandleDraggedLeftOfTheStartBecomesTheStartAndSwapsTheOffsets)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl p = (*partition)->portees[0];
    (*p)->rectLayout = {-100000, 100000, -100000, 100000};

    Xdotool({"mousemove", "--window", Fenetre(), "400", "200", "mousedown", "1"});
    ASSERT_TRUE(Enfonce());
    Point depart;
    GetMouse(&depart);
    LongPoint position;
    PointFenetreVersPosition(doc, depart, &position, false);
    ASSERT_GE(position.h, 250);

    // A line whose right end lies under the mouse.
    const int16_t i = AjouteGraphiqueVide(p);
    GetGraphique(p, i)->idImage = kIdImageLigne;
    GetGraphique(p, i)->ancreX = 1;
    GetGraphique(p, i)->decalagesY[0] = 3;
    GetGraphique(p, i)->decalagesY[1] = -5;
    const LongRect r0 = {position.h - 200, position.h + 1, position.v - 10, position.v + 10};
    SetRectGraphique(p, i, &r0);
    LongRect avant;
    GetRectGraphiqueAncre(p, i, &avant);

    ChildProcess xdotool; // 300 pixels left while the loop runs, then release
    ASSERT_TRUE(xdotool.Start("xdotool", {"xdotool", "sleep", "0.3", "mousemove_relative", "--", "-300", "0",
                                          "sleep", "0.3", "mouseup", "1"}));
    EXPECT_EQ(TraquePoigneeGraphique(doc, p, depart, position, 1), 1);
    EXPECT_EQ(xdotool.Wait(5000), 0);

    LongRect apres;
    GetRectGraphiqueAncre(p, i, &apres);
    EXPECT_LT(apres.left, avant.left) << "the dragged end is now the start";
    EXPECT_LE(apres.right, avant.left + 2);
    // The offsets swapped: the start is now 8 above the end (the line is
    // then normalised around its middle).
    EXPECT_EQ(GetGraphique(p, i)->decalagesY[1] - GetGraphique(p, i)->decalagesY[0], 8);

    DisposeGraphiquesPortee(p);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// A picture clicked in its body moves with the mouse; clicked on its right
// edge, only that edge follows. Both go through the shared drag loop.
TEST_F(GraphiquesSouris, APictureDraggedByItsBodyMovesAndByItsRightEdgeResizes)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl p = (*partition)->portees[0];
    (*p)->rectLayout = {-100000, 100000, -100000, 100000};
    // The staff measured as a shown window measures it: the header column
    // takes its width before the first click, not from the drag's redraw.
    (*p)->procs.InitMetriques(p);
    MetAJourLargeurEntetePartition(partition);
    ASSERT_GT((*partition)->largeurEnteteGauche, 0);

    struct Cas {
        const char *nom;
        int32_t decalage; // where the click falls from the picture's right edge
        bool redimensionne;
    };
    for (const Cas &c : {Cas{"body", 60, false}, Cas{"right edge", 1, true}}) {
        SCOPED_TRACE(c.nom);
        FlushEvents(mDownMask | mUpMask, 0); // the release of the case before
        Xdotool({"mousemove", "--window", Fenetre(), "400", "200", "mousedown", "1"});
        ASSERT_TRUE(Enfonce());
        Point depart;
        GetMouse(&depart);
        LongPoint position;
        PointFenetreVersPosition(doc, depart, &position, false);
        ASSERT_GE(position.h, 250);

        const int16_t i = AjouteGraphiqueVide(p);
        ObjetGraphique *o = GetGraphique(p, i);
        o->ancreX = 1;
        o->selectionne = 0;
        const LongRect r0 = {position.h - 120, position.h + c.decalage, position.v - 20, position.v + 20};
        SetRectGraphique(p, i, &r0);
        LongRect avant;
        GetRectGraphiqueAncre(p, i, &avant);

        ChildProcess xdotool; // 80 pixels right while the loop runs, then release
        ASSERT_TRUE(xdotool.Start("xdotool", {"xdotool", "sleep", "0.3", "mousemove_relative", "--", "80", "0",
                                              "sleep", "0.3", "mouseup", "1"}));
        EXPECT_TRUE(ClicGraphique(doc, 0, position, depart, false));
        EXPECT_EQ(xdotool.Wait(5000), 0);

        ASSERT_EQ(GetNbGraphiques(p), 1);
        LongRect apres;
        GetRectGraphiqueAncre(p, 0, &apres);
        EXPECT_EQ(GetGraphique(p, 0)->selectionne, 1);
        EXPECT_GT(apres.right, avant.right + 40);
        if (c.redimensionne) {
            EXPECT_NEAR(apres.left, avant.left, 2) << "only the right edge follows";
        } else {
            EXPECT_GT(apres.left, avant.left + 40);
            EXPECT_NEAR(apres.right - apres.left, avant.right - avant.left, 2) << "a move keeps the size";
        }
        DisposeGraphiquesPortee(p);
    }
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

}  // namespace sgraphix_souris_test
