// The time selection in the layout and in a pane, the invalidation of what
// a change shows in every pane, scroll-bar steps, and scrolling a pane to
// a time.
#include "SSELECT.h"

#include "ArithmetiqueMesures.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

namespace {

enum : uint32_t { kMesure = 161280, kNoire = 40320 };

void Selection(PartitionHdl partition, int32_t debut, int32_t fin, int32_t premiere, int32_t derniere)
{
    (*partition)->selection = LongRect{debut, fin, premiere, derniere};
}

bool MemeRect(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

TEST(SSELECT, ScrollBarStepStopsAtItsRange)
{
    PaneTest f;
    f.AscenseurV(0, 100, 10);
    struct {
        int32_t avant, delta, apres, retour;
    } cas[] = {{10, -30, 0, -10}, {10, 25, 35, 25}, {90, 200, 100, 10}, {0, 0, 0, 0}};
    for (auto c : cas) {
        (*f.doc->ascenseurV)->contrlValue = c.avant;
        EXPECT_EQ(SetValeurAscenseur(f.doc->ascenseurV, c.delta), c.retour) << c.avant << " " << c.delta;
        EXPECT_EQ(GetControl32BitValue(f.doc->ascenseurV), c.apres);
    }
    SetMaxAscenseur(f.doc->ascenseurV, -5);
    EXPECT_EQ(GetControl32BitMaximum(f.doc->ascenseurV), 0);
    EXPECT_EQ(SetValeurAscenseur(nullptr, 5), 0);
}

TEST(SSELECT, LayoutRectangleOfTheSelection)
{
    PaneTest f(2, 4);
    LongRect ordonne, inverse, curseur, debutMesure;
    Selection(f.partition, kMesure + kNoire, 2 * kMesure + kNoire, 0, 1);
    ASSERT_TRUE(CalculeRectSelection(f.doc, &ordonne));
    Selection(f.partition, 2 * kMesure + kNoire, kMesure + kNoire, 1, 0);
    ASSERT_TRUE(CalculeRectSelection(f.doc, &inverse));
    EXPECT_EQ(inverse.left, ordonne.left);
    EXPECT_EQ(inverse.right, ordonne.right);
    EXPECT_EQ(inverse.top, ordonne.top);
    EXPECT_EQ(inverse.bottom, ordonne.bottom);
    EXPECT_EQ(ordonne.left, TempsVersPositionX(f.partition, kMesure + kNoire));
    // Two staves: from the first staff's top to the second's bottom - 1.
    EXPECT_EQ(ordonne.top, (*f.Portee(0))->rectLayout.top);
    EXPECT_EQ(ordonne.bottom, (*f.Portee(1))->rectLayout.bottom - 1);

    Selection(f.partition, kMesure + kNoire, kMesure + kNoire + 1, 0, 0);
    ASSERT_TRUE(CalculeRectSelection(f.doc, &curseur));
    EXPECT_EQ(curseur.right - curseur.left, 1);

    // On a bar's start the highlight takes in the bar's header.
    Selection(f.partition, kMesure, 2 * kMesure, 0, 0);
    ASSERT_TRUE(CalculeRectSelection(f.doc, &debutMesure));
    EXPECT_EQ(debutMesure.left, DebutMesureX(f.partition, 1));
    EXPECT_LT(debutMesure.left, TempsVersPositionX(f.partition, kMesure));
    EXPECT_EQ(debutMesure.right, DebutMesureX(f.partition, 2));
}

TEST(SSELECT, WindowRectangleOfTheSelection)
{
    PaneTest f(3, 4, LongRect{0, 1000, 0, 400});
    CalculeRectsPortees(f.doc);
    Rect ordonne, inverse, curseur;
    LongRect s = {(int32_t)(kMesure + kNoire), (int32_t)(2 * kMesure), 0, 1};
    ASSERT_TRUE(GetRectSelectionFenetre(f.doc, 0, &s, &ordonne));
    LongRect r = {(int32_t)(2 * kMesure), (int32_t)(kMesure + kNoire), 1, 0};
    ASSERT_TRUE(GetRectSelectionFenetre(f.doc, 0, &r, &inverse));
    EXPECT_TRUE(MemeRect(ordonne, inverse));
    EXPECT_EQ(ordonne.left, GetXTempsFenetreNormale(f.doc, kMesure + kNoire));
    EXPECT_EQ(ordonne.top, (*f.Portee(0))->bornes.top);
    EXPECT_EQ(ordonne.bottom, (*f.Portee(1))->bornes.bottom - 1);
    LongRect c = {(int32_t)kNoire, (int32_t)kNoire + 1, 2, 2};
    ASSERT_TRUE(GetRectSelectionFenetre(f.doc, 0, &c, &curseur));
    EXPECT_EQ(curseur.right - curseur.left, 1);
    // A last staff past the score is written back clamped; whole staves
    // run from the top of the content.
    LongRect loin = {0, (int32_t)kMesure, 0, 40};
    Rect tout;
    ASSERT_TRUE(GetRectSelectionFenetre(f.doc, 1, &loin, &tout));
    EXPECT_EQ(loin.bottom, 2);
    EXPECT_EQ(tout.top, 0);
    EXPECT_EQ(tout.bottom, (*f.Portee(2))->bornes.bottom - 1);
    LongRect aucune = {0, (int32_t)kMesure, 0, -1};
    EXPECT_FALSE(GetRectSelectionFenetre(f.doc, 0, &aucune, &tout));
}

TEST(SSELECT, CaretIsOnlyAnEndOneTickAfterTheStart)
{
    PaneTest f;
    struct {
        int32_t debut, fin;
        bool unitaire;
    } cas[] = {{100, 101, true}, {101, 100, false}, {100, 100, false}, {100, 102, false}};
    for (auto c : cas) {
        Selection(f.partition, c.debut, c.fin, 0, 0);
        EXPECT_EQ(SpanPartitionUnitaire(f.doc), c.unitaire) << c.debut << ".." << c.fin;
    }
}

TEST(SSELECT, SelectionChangeInvalidatesTheDifferenceInEveryPane)
{
    PaneTest f(2, 4, LongRect{0, 1000, 0, 300});
    // A second pane of the same window over the same score, lower down.
    SDoc *second = AlloueDocument();
    second->partitionCourante = f.partition;
    second->rectContenu = LongRect{0, 1000, 300, 600};
    f.doc->paneSuivante = second;
    CalculeRectsPortees(f.doc);

    RedessineZone(f.doc, 0, kMesure, 0, kMesure + kNoire, 0, false);
    EXPECT_EQ((*f.partition)->selectionAffichee, 1);
    EXPECT_EQ((*f.partition)->selection.left, (int32_t)kMesure);
    EXPECT_EQ((*f.partition)->selection.right, (int32_t)(kMesure + kNoire));
    ASSERT_EQ(GetNbInvalidationsDocument(), 2);
    EXPECT_EQ(GetInvalidationDocument(0).doc, f.doc);
    EXPECT_EQ(GetInvalidationDocument(1).doc, second);

    // The same selection again changes nothing on the screen.
    RemetAZeroInvalidationsDocument();
    RedessineZone(f.doc, 0, kMesure, 0, kMesure + kNoire, 0, false);
    EXPECT_EQ(GetNbInvalidationsDocument(), 0);

    // A longer one invalidates the union of the old and new highlights.
    Rect ancien;
    LongRect s = (*f.partition)->selection;
    ASSERT_TRUE(GetRectSelectionFenetre(f.doc, 0, &s, &ancien));
    RemetAZeroInvalidationsDocument();
    RedessineZone(f.doc, 0, kMesure, 0, 2 * kMesure + kNoire, 1, false);
    ASSERT_EQ(GetNbInvalidationsDocument(), 2);
    const Rect u = GetInvalidationDocument(0).rect;
    EXPECT_EQ(u.left, ancien.left);
    EXPECT_EQ(u.top, ancien.top);
    EXPECT_GT(u.right, ancien.right);
    EXPECT_GT(u.bottom, ancien.bottom);
    f.doc->paneSuivante = nullptr;
    DisposePtrMem((Ptr)second);
}

TEST(SSELECT, ScrollingToATimeMovesOnlyWhenItIsNearTheEdges)
{
    PaneTest f(1, 12, LongRect{0, 1000, 0, 300});
    CalculeRectsPortees(f.doc);
    uint32_t t1 = 0, t2 = 0;
    GetTempsVisiblesFenetre(f.doc, &t1, &t2);
    ASSERT_GT(t2, 4 * kMesure); // wide enough for the full margins
    // Well inside: nothing moves.
    EXPECT_FALSE(DefileVersObjet(f.doc, 0, 2 * kMesure));
    EXPECT_EQ(f.doc->valeurAscenseurH, 0);
    // Past the right edge: the time ends up two margins (no element: 80640
    // ticks each) plus one tick left of the new right edge.
    const uint32_t t = t2 + kMesure;
    EXPECT_TRUE(DefileVersObjet(f.doc, 0, t));
    EXPECT_EQ(f.doc->valeurAscenseurH, (int32_t)(t + 2 * 80640 + 1 - t2));
    // An invalid staff does nothing.
    EXPECT_FALSE(DefileVersObjet(f.doc, 5, 0));
}
