// The mark drag tool in a score window on the test's display, the X mouse
// moved by xdotool while the tool tracks it: a volta text dragged with
// Shift takes the other voltas along, a volta end dropped on another gives
// way, a click without a move leaves the mark, and a text dragged past the
// last bar stays where the last bar put it.
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "TempsElementsFenetre.h"
#include "BREPOBJ.h"
#include "BreDessinRenvois.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreFenetre.h"
#include "ChildProcess.h"
#include "Events.h"
#include "FenetresDocumentTestSupport.h"
#include "ModeleTestSupport.h"
#include "MouseKeys.h"
#include "MusiqueTestSupport.h"
#include "PlacementPortee.h"
#include "Renvois.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace bre_glisse_renvois_test {

namespace {

struct FenetreRenvois : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1600, 1200);
        PrepareMusique();
        CreeFenetrePartition(&doc, &partition, 4, 1);
        MontreFenetreDocument(doc, true);
    }
    void TearDown() override { FermeToutesFenetres(); }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    const Renvoi &R(int16_t i) const { return *GetRenvoi(partition, i); }
    int16_t Ajoute(int16_t modele, int16_t mesure, Boolean auDebut)
    {
        const int16_t i = PlaceRenvoi(partition, modele, mesure, auDebut, false);
        EXPECT_GE(i, 0);
        return i;
    }
    void Affiche()
    {
        RecalculeSequenceMesures(partition, false);
        DessineFenetrePartition(doc);
        doc->modifie = 0;
    }
    // Window rectangles of a mark: its line and its text.
    LongRect Texte(int16_t i)
    {
        LongRect l, t;
        GetRectsRenvoiMesure(doc, Portee(), i, &l, &t);
        return t;
    }
    Point Centre(const LongRect &r) { return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)}; }
    LongPoint Position(Point p)
    {
        LongPoint l = {0, 0};
        PointFenetreVersPosition(doc, p, &l, false);
        return l;
    }
    // Presses at a (window point), moves through the points and releases
    // while the tool tracks the mouse.
    void Glisse(int16_t index, Point a, const std::vector<Point> &chemin, uint8_t ligne, int16_t modifieurs)
    {
        const Point ga = PointGlobalDocument(doc, a);
        const std::string f = std::to_string(MainWindowId());
        FlushEvents(mDownMask | mUpMask, 0);
        int status = -1;
        RunProgram({"xdotool", "mousemove", "--window", f, std::to_string(ga.h), std::to_string(ga.v), "mousedown",
                    "1"},
                   &status);
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(PumpUntil([] { return StillDown() != 0; }));
        std::vector<std::string> suite = {"xdotool"};
        for (const Point &p : chemin) {
            const Point g = PointGlobalDocument(doc, p);
            for (const std::string &s : {std::string("sleep"), std::string("0.4"), std::string("mousemove"),
                                         std::string("--window"), f, std::to_string(g.h), std::to_string(g.v)})
                suite.push_back(s);
        }
        for (const char *s : {"sleep", "0.4", "mouseup", "1"})
            suite.push_back(s);
        ChildProcess p;
        ASSERT_TRUE(p.Start("xdotool", suite));
        const LongRect rect = {0, 0, 0, 0};
        EXPECT_EQ(DeplaceRenvoiSouris(doc, Portee(), index, Position(a), ligne, &rect, modifieurs), 1);
        EXPECT_EQ(p.Wait(10000), 0);
    }
};

} // namespace

TEST_F(FenetreRenvois, ShiftGivesTheDraggedVoltaHeightToEveryVoltaStart)
{
    Ajoute(9, 1, true);
    Ajoute(9, 3, true);
    Ajoute(12, 2, true); // a coda sign keeps its place
    Affiche();
    int16_t premiere = ChercheRenvoiGenre(partition, 0, 1, kRenvoiDebutVolta, -1);
    ASSERT_GE(premiere, 0);
    const int16_t signe = ChercheRenvoiGenre(partition, 0, -1, kRenvoiCoda, -1);
    const int16_t hauteurSigne = R(signe).decalageV;
    const Point a = Centre(Texte(premiere));
    Glisse(premiere, a, {Point{(int16_t)(a.v - 20), a.h}}, 0, 2);
    premiere = ChercheRenvoiGenre(partition, 0, -1, kRenvoiDebutVolta, -1);
    const int16_t seconde = ChercheRenvoiGenre(partition, (int16_t)(premiere + 1), -1, kRenvoiDebutVolta, -1);
    ASSERT_GE(seconde, 0);
    EXPECT_LT(R(premiere).decalageV, 0) << "raised";
    EXPECT_EQ(R(seconde).decalageV, R(premiere).decalageV);
    EXPECT_EQ(R(signe).decalageV, hauteurSigne);
    EXPECT_EQ(R(premiere).mesure, 1);
    EXPECT_TRUE(doc->modifie);
}

TEST_F(FenetreRenvois, AVoltaEndDroppedOnAnotherReplacesIt)
{
    Ajoute(10, 1, false);
    Ajoute(10, 3, false);
    Affiche();
    ASSERT_EQ(GetNbRenvois(partition), 2);
    ASSERT_EQ(R(0).mesure, 1);
    // Dropped near the end of bar 3: the bar half a bar to the left.
    const Point a = Centre(Texte(0));
    const LongRect fin = Texte(1);
    Glisse(0, a, {Point{a.v, (int16_t)(fin.right - 2)}}, 1, 0);
    ASSERT_EQ(GetNbRenvois(partition), 1);
    EXPECT_EQ(R(0).mesure, 3);
    EXPECT_EQ(R(0).genre, kRenvoiFinVolta);
}

TEST_F(FenetreRenvois, AMarkWithoutBarLineDroppedFarBelowStaysWithinTheStaff)
{
    Ajoute(11, 1, true); // a segno: a text without a bar line
    Affiche();
    const int16_t avant = R(0).decalageV;
    const Point a = Centre(Texte(0));
    const int16_t bas = (*Portee())->bornes.bottom;
    ASSERT_LT(bas + 150, doc->rectContenu.bottom) << "the drop lies inside the window";
    Glisse(0, a, {Point{(int16_t)(bas + 150), a.h}}, 1, 0);
    EXPECT_GT(R(0).decalageV, avant) << "lowered";
    EXPECT_LE(R(0).decalageV, avant + EchelleResolutionInverse(bas - a.v) + 1) << "no lower than the staff's bottom";
}

TEST_F(FenetreRenvois, AReleaseWithoutMovingLeavesTheMark)
{
    Ajoute(11, 1, true);
    Affiche();
    const Renvoi avant = R(0);
    const Point a = Centre(Texte(0));
    Glisse(0, a, {}, 0, 0);
    EXPECT_EQ(memcmp(&avant, &R(0), sizeof avant), 0);
    EXPECT_FALSE(doc->modifie);
}

TEST_F(FenetreRenvois, ATextDraggedPastTheLastBarStaysAtTheLastBar)
{
    Ajoute(11, 0, true); // a segno at the first note of bar 0
    // A window wide enough for the staff names' column and the four bars:
    // the step into bar 3 must not make it scroll under the held mouse.
    RetailleFenetreDocument(doc->dialogue, 1200, 400);
    Affiche();
    const Point a = Centre(Texte(0));
    const int32_t prise = a.h - Texte(0).left; // where the text was held
    // Into the start of bar 3's notes, then out past the score's end.
    const int32_t barre3 = GetXDebutMesureFenetre(doc, 3);
    const int32_t x3 = barre3 + GetDebutNotesMesure(partition, 3) + 4;
    const int32_t dehors = GetXDebutMesureFenetre(doc, 4) + 60;
    ASSERT_LT(x3, doc->rectContenu.right - 40) << "bar 3's notes lie inside the window";
    Glisse(0, a, {Point{a.v, (int16_t)x3}, Point{a.v, (int16_t)dehors}}, 0, 0);
    EXPECT_EQ(R(0).mesure, 3);
    const LongRect t = Texte(0);
    // The window may have scrolled at its edge: measured from bar 3.
    EXPECT_LT(t.left, GetXDebutMesureFenetre(doc, 4));
    EXPECT_NEAR((double)(t.left - GetXDebutMesureFenetre(doc, 3)), (double)(x3 - prise - barre3), 1.0)
        << "where the step in bar 3 put it";
}

// In page view the marks are hit and dragged on the system that shows
// their bar: a "Fine" ending bar 0, its text taken past the middle of bar
// 2's notes, ends bar 2.
TEST_F(FenetreRenvois, InPageViewATextIsHitAndDraggedOnItsSystem)
{
    Ajoute(13, 0, false);
    RetailleFenetreDocument(doc->dialogue, 1200, 900);
    BasculeModeAffichage(doc);
    ASSERT_TRUE(FenetreEnModePage(doc));
    Affiche();
    // Where the page draws the text: on bar 0's system, at the scale of
    // the page's content.
    int32_t x1 = 0, x2 = 0;
    Handle echelle = PrendEchelleContenuPage(doc);
    const Boolean systeme = GetRectSystemePortee(Portee(), 0, false, &x1, &x2);
    Rect dessin = {0, 0, 0, 0};
    const Renvoi fine = R(0);
    if (systeme)
        GetRectTexteRenvoiPortee(partition, Portee(), x1, &fine, fine.mesure, &dessin);
    QuitteEchelleContenuPage(doc, echelle);
    ASSERT_TRUE(systeme);
    ASSERT_LT(dessin.left, dessin.right);
    const LongRect t = Texte(0);
    EXPECT_EQ(t.left, dessin.left);
    EXPECT_EQ(t.top, dessin.top);
    const Point a = Centre(t);
    ASSERT_GT(a.v, doc->rectContenu.top) << "the text lies inside the window";
    int16_t portee = -1, partie = -1;
    LongRect trouve;
    EXPECT_EQ(GetMarqueMesureAuPoint(doc, &portee, a.h, a.v, &partie, &trouve), 0) << "the click finds the mark";
    EXPECT_EQ(partie, 0);
    ASSERT_TRUE(GetRectSystemePortee(Portee(), 2, false, &x1, &x2));
    const int32_t x = x1 + GetPositionMesure(partition, 2) + GetDebutNotesMesure(partition, 2) +
                      3 * GetLargeurNotesMesure(partition, 2) / 4;
    ASSERT_LT(x, doc->rectContenu.right - 40) << "bar 2 lies inside the window";
    Glisse(0, a, {Point{a.v, (int16_t)(a.h + 10)}, Point{a.v, (int16_t)x}}, 0, 0);
    EXPECT_EQ(R(0).mesure, 2);
    EXPECT_TRUE(doc->modifie);
}

// In page view a segno is small: its hit area covers every pixel of its
// ink, so that a click anywhere on the sign takes it.
TEST_F(FenetreRenvois, InPageViewASegnoIsHitWhereverItIsDrawn)
{
    const int16_t i = Ajoute(11, 1, true);
    RetailleFenetreDocument(doc->dialogue, 1200, 900);
    BasculeModeAffichage(doc);
    ASSERT_TRUE(FenetreEnModePage(doc));
    Affiche();
    const LongRect t = Texte(i);
    ASSERT_LT(t.left, t.right);
    // The sign's ink near its text rectangle.
    const Rect zone = {(int16_t)(t.top - 30), (int16_t)(t.left - 30), (int16_t)(t.bottom + 30), (int16_t)(t.right + 30)};
    int32_t gauche = 32767, droite = -1, haut = 32767, bas = -1, encre = 0, manquee = 0;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    std::vector<Point> points;
    for (int16_t y = zone.top; y < zone.bottom; y++)
        for (int16_t x = zone.left; x < zone.right; x++) {
            RGBColor c;
            GetCPixel(x, y, &c);
            if (c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000)
                points.push_back(Point{y, x});
        }
    _SetPort(avant);
    for (const Point &p : points) {
        // Only the sign: the staff's lines and the bar line lie below it.
        if (p.v >= t.bottom + 2)
            continue;
        encre++;
        gauche = std::min<int32_t>(gauche, p.h);
        droite = std::max<int32_t>(droite, p.h);
        haut = std::min<int32_t>(haut, p.v);
        bas = std::max<int32_t>(bas, p.v);
        int16_t portee = -1, partie = -1;
        LongRect trouve;
        if (GetMarqueMesureAuPoint(doc, &portee, p.h, p.v, &partie, &trouve) != i)
            manquee++;
    }
    ASSERT_GT(encre, 5) << "the segno is drawn";
    EXPECT_EQ(manquee, 0) << "ink " << gauche << "," << haut << " " << droite << "," << bas << " rect " << t.left
                          << "," << t.top << " " << t.right << "," << t.bottom;
}

}  // namespace bre_glisse_renvois_test
