// The time selection in the layout and in a pane, the invalidation of what
// a change shows in every pane, scroll-bar steps, and scrolling a pane to
// a time.
#include "SSELECT.h"
#include "Preferences.h"

#include "ArithmetiqueMesures.h"
#include "DessinTestSupport.h"
#include "PngArtifacts.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "VueDocumentTestSupport.h"
#include "Regions.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace sselect_test {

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

// What a pane invalidated: its window's pending update, in window
// coordinates; empty when nothing was.
static Rect Invalide(SDoc *pane)
{
    Rect r = (*GetFenetreDocument(pane)->updateRgn)->rgnBBox;
    const Rect &b = GetFenetreDocument(pane)->port.portBits.bounds;
    _OffsetRect(&r, b.left, b.top);
    return r;
}

TEST(SSELECT, SelectionChangeInvalidatesTheDifferenceInEveryPane)
{
    PaneTest f(2, 4, LongRect{0, 1000, 0, 300});
    // A second pane of the same window over the same score, lower down.
    SDoc *second = AlloueDocument();
    second->partitionCourante = f.partition;
    second->rectContenu = LongRect{0, 1000, 300, 600};
    f.doc->paneSuivante = second;
    // Each pane invalidates in a window of its own, so that both show.
    const Rect cadre = {40, 0, 640, 1000};
    for (SDoc *pane : {f.doc, second}) {
        pane->dialogue = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, false, 0);
        ASSERT_NE(pane->dialogue, nullptr);
    }
    CalculeRectsPortees(f.doc);

    RedessineZone(f.doc, 0, kMesure, 0, kMesure + kNoire, 0, false);
    EXPECT_EQ((*f.partition)->selectionAffichee, 1);
    EXPECT_EQ((*f.partition)->selection.left, (int32_t)kMesure);
    EXPECT_EQ((*f.partition)->selection.right, (int32_t)(kMesure + kNoire));
    const Rect premier = Invalide(f.doc);
    EXPECT_FALSE(EmptyRect(&premier));
    const Rect dessous = Invalide(second);
    EXPECT_FALSE(EmptyRect(&dessous));

    // The same selection again changes nothing on the screen.
    for (SDoc *pane : {f.doc, second})
        SetEmptyRgn(GetFenetreDocument(pane)->updateRgn);
    RedessineZone(f.doc, 0, kMesure, 0, kMesure + kNoire, 0, false);
    for (SDoc *pane : {f.doc, second})
        EXPECT_TRUE(EmptyRgn(GetFenetreDocument(pane)->updateRgn));

    // A longer one invalidates the union of the old and new highlights.
    Rect ancien;
    LongRect s = (*f.partition)->selection;
    ASSERT_TRUE(GetRectSelectionFenetre(f.doc, 0, &s, &ancien));
    RedessineZone(f.doc, 0, kMesure, 0, 2 * kMesure + kNoire, 1, false);
    const Rect u = Invalide(f.doc);
    EXPECT_EQ(u.left, ancien.left);
    EXPECT_EQ(u.top, ancien.top);
    EXPECT_GT(u.right, ancien.right);
    EXPECT_GT(u.bottom, ancien.bottom);
    EXPECT_FALSE(EmptyRgn(GetFenetreDocument(second)->updateRgn));
    f.doc->paneSuivante = nullptr;
    for (SDoc *pane : {f.doc, second}) {
        DisposeWindow(GetFenetreDocument(pane));
        pane->dialogue = nullptr;
    }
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

TEST(SSELECT, ShownSelectionIsTintedInsideTheContentOnly)
{
    PaneTest f(2, 4, LongRect{0, 400, 0, 200});
    Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    (*f.partition)->selection = LongRect{0, (int32_t)(kMesure + kNoire), 0, 1};
    (*f.partition)->selectionAffichee = 1;
    Offscreen32 o(400, 200);
    ASSERT_NE(o.port, nullptr);
    const Rect pane = {0, 0, 200, 400};
    DessineContenuPaneDansPort(f.doc, o.port, &pane);
    WritePortArtifact("SSELECT_selection.png", o.port, 400, 200);
    Rect r;
    LongRect s = (*f.partition)->selection;
    ASSERT_TRUE(GetRectSelectionFenetre(f.doc, 0, &s, &r));
    // A row between the staff lines: tinted inside, white past its end; the
    // ruler column, which the selection never covers, shows its buttons
    // alike with the selection shown and hidden.
    const int y = (*f.Portee(0))->bornes.top + 5;
    EXPECT_GT(Encre(o.port, r.left + 20, y), 0u);
    EXPECT_EQ(Encre(o.port, r.right + 5, y), 0u);
    const uint32_t regle = Encre(o.port, 5, y);
    // Hidden, it is not drawn.
    (*f.partition)->selectionAffichee = 0;
    DessineContenuPaneDansPort(f.doc, o.port, &pane);
    EXPECT_EQ(Encre(o.port, r.left + 20, y), 0u);
    EXPECT_EQ(Encre(o.port, 5, y), regle) << "the selection tints the ruler column";
}

namespace {

struct Appel {
    int16_t portee;
    int32_t element;
};
std::vector<Appel> gAppels;

void Note(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    gAppels.push_back({(*portee)->index, i});
    if (i == parametre)
        *change = 2;
}

int32_t gFins;
void Fin(PorteeHdl) { gFins++; }

} // namespace

TEST(SSELECT, WalkVisitsSelectedElementsLastFirstAndSkipsInactiveGroupMembers)
{
    PaneTest f(3, 4);
    for (int16_t k = 0; k < 3; k++)
        AjouteElements(f.Portee(k), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}});
    (*f.Portee(1))->roleGroupe = 1; // an inactive member of a linked group
    (*f.partition)->selection = LongRect{(int32_t)kNoire, (int32_t)(3 * kNoire), 0, 2};
    int32_t premier = 0, fin = 0;
    GetSelectionElementsPortee(f.Portee(0), &premier, &fin);
    ASSERT_EQ(fin - premier, 2); // the second and third quarters
    gAppels.clear();
    gFins = 0;
    EXPECT_EQ(AppliqueSurSelection(f.partition, Note, Fin, fin - 1, 0, nullptr), 2);
    ASSERT_EQ(gAppels.size(), 4u);
    EXPECT_EQ(gAppels[0].portee, 0);
    EXPECT_EQ(gAppels[0].element, fin - 1);
    EXPECT_EQ(gAppels[1].element, premier);
    EXPECT_EQ(gAppels[2].portee, 2);
    EXPECT_EQ(gAppels[3].element, premier);
    EXPECT_EQ(gFins, 2); // each staff whose action reported a change
    // Nothing selected across staves: nothing walked.
    (*f.partition)->selection = LongRect{0, (int32_t)kNoire, 2, 0};
    gAppels.clear();
    EXPECT_EQ(AppliqueSurSelection(f.partition, Note, Fin, 0, 0, nullptr), 0);
    EXPECT_TRUE(gAppels.empty());
}

TEST(SSELECT, PlayPositionColumnDrawnTwiceVanishes)
{
    PaneTest f(1, 8, LongRect{0, 400, 0, 200});
    Offscreen32 o(400, 200);
    ASSERT_NE(o.port, nullptr);
    const int32_t x = GetXTempsFenetreNormale(f.doc, kMesure + kNoire);
    ASSERT_GT(x, 20);
    ASSERT_LT(x, 390);
    EXPECT_EQ(InverseCurseurLecture(f.doc, kMesure + kNoire), (int32_t)(kMesure + kNoire));
    // LargeurCurseur 2: two columns, the content's height.
    EXPECT_EQ(Encre(o.port, x, 0), 765u);
    EXPECT_EQ(Encre(o.port, x + 1, 199), 765u);
    EXPECT_EQ(Encre(o.port, x + 2, 100), 0u);
    InverseCurseurLecture(f.doc, kMesure + kNoire);
    for (int dx : {0, 1})
        for (int y : {0, 100, 199})
            EXPECT_EQ(Encre(o.port, x + dx, y), 0u) << dx << "," << y;
    // Outside the content, or before the score's start: nothing.
    EXPECT_EQ(InverseCurseurLecture(f.doc, 20 * kMesure), -1);
    EXPECT_EQ(InverseCurseurLecture(f.doc, -5), -1);
}

TEST(SSELECT, CaretOnAStaffBelowTheContentScrollsItToTheTop)
{
    PaneTest f(3, 8, LongRect{0, 1000, 0, 100});
    f.AscenseurV(0, 1000, 0);
    CalculeRectsPortees(f.doc);
    ASSERT_GE((*f.Portee(2))->bornes.top, 100);
    SelectionneTempsEtDefile(f.doc, kMesure, 2, true, true);
    EXPECT_EQ((*f.partition)->selection.left, (int32_t)kMesure);
    EXPECT_EQ((*f.partition)->selection.right, (int32_t)kMesure + 1);
    EXPECT_EQ((*f.partition)->selection.top, 2);
    EXPECT_EQ(GetControl32BitValue(f.doc->ascenseurV), 60 + 60); // the two staves above it
    EXPECT_EQ(f.doc->valeurAscenseurH, 0); // the time was already in view
}

}  // namespace sselect_test
