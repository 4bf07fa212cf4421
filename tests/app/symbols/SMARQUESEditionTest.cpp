// Mouse editing of note marks in a real score window under the test's own
// X server: xdotool presses, moves and releases the real mouse while the
// mark tool tracks it.
#include "SMARQUES.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreEvenements.h"
#include "BreFenetre.h"
#include "ChildProcess.h"
#include "Dialogs.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "MouseKeys.h"
#include "SourisXvfbTestSupport.h"
#include "Offscreen.h"
#include "PositionsElements.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"

#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace smarques_edition_test {

namespace {

// Every test starts from a fresh window whose staff holds three elements, so the indices 0, 1 and
// 2 used below are valid. TearDown closes the windows again.
struct FenetreMarques : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1600, 1200);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        portee = (*partition)->portees[0];
        AjouteElements(portee, {{72, 40320, 0}, {74, 40320, 0}, {76, 40320, 0}});
        MontreFenetreDocument(doc, true);
        Dessine();
    }
    void TearDown() override { FermeToutesFenetres(); }
    void Dessine() { DessineFenetrePartition(doc); }
    // The pointer goes through a dereferenced handle, so callers ask for it again at each use and
    // don't keep it across calls that may edit or move the marks. Neither index is checked.
    MarqueElement *Marque(int32_t i, int16_t j)
    {
        return &((MarqueElement *)*GetAttributsElementIndex(portee, i)->marques)[j];
    }
    // The layout rectangle of mark j of element i.
    LongRect Rectangle(int32_t i, int16_t j)
    {
        EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
        // x and y start at the element's own position, and CalculePositionMarque then moves them
        // in place to the mark's. GetRectMarque needs the moved values, so the order matters. This
        // local x hides the fixture's display.
        int32_t x = GetPositionElementCentree(portee, i), y = AppelleCallbackTempsElement(portee, i);
        CalculePositionMarque(false, portee, &e, i, Marque(i, j), &x, &y);
        LongRect r;
        GetRectMarque(portee, Marque(i, j), x, y, &r, GetAttributsElementIndex(portee, i));
        return r;
    }
    Point Global(Point p) const { return PointGlobalDocument(doc, p); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
    // Presses at the layout point, moves the mouse by (dh, dv) window pixels
    // and releases while the mark tool runs.
    void Glisse(int32_t i, int16_t j, LongPoint depart, int16_t dh, int16_t dv)
    {
        Point a;
        ASSERT_TRUE(PositionPorteeVersPointFenetre(doc, portee, depart, &a, nullptr));
        const Point ga = Global(a);
        // Point lists v before h, so a drag of dh 500 and dv 0 gives {ga.v, ga.h + 500}.
        const Point gb = {(int16_t)(ga.v + dv), (int16_t)(ga.h + dh)};
        GlisseSourisX(Fenetre(), ga, gb, [&] {
            LongPoint position;
            // The window point is turned back into layout units, so the tool gets the position of
            // the whole pixel pressed and not the unrounded depart.
            ASSERT_TRUE(PointFenetreVersPositionPortee(doc, portee, a, &position, -1));
            int16_t poignee = 0;
            LongRect r;
            Boolean option;
            EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
            int32_t x = GetPositionElementCentree(portee, i), y = AppelleCallbackTempsElement(portee, i);
            CalculePositionMarque(false, portee, &e, i, Marque(i, j), &x, &y);
            // The hit test fills poignee for EditeMarque. A test therefore picks a handle or the
            // body of the mark only by where depart lies.
            TestClicMarque(doc, portee, i, 0, position, GetAttributsElementIndex(portee, i), Marque(i, j), x, y, &r,
                           &option, &poignee);
            // The click dispatcher hands the tool the document's port.
            GrafPtr avant = qd.thePort;
            SetPortDocument(doc);
            EditeMarque(doc, portee, i, j, position, poignee, 0);
            _SetPort(avant);
        });
    }
};

// LongPoint takes the horizontal value first, unlike Point. The division drops halves: edges 10
// and 21 give 15.
LongPoint Centre(const LongRect &r) { return LongPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

TEST_F(FenetreMarques, ADragFixesTheMarkAndStopsItsOffsetAt127)
{
    const int16_t j = AjouteMarqueElement(portee, 0, 60, 0, 0, 0, false);
    // A negative index means no mark was added, and Marque must not be called with it.
    ASSERT_GE(j, 0);
    const int8_t y0 = DecalYMarque(Marque(0, j));
    // The offset is read as a signed byte. 500 cut to eight bits would be -12, so the long drag
    // tells a limit at 127 from a wrap.
    Glisse(0, j, Centre(Rectangle(0, j)), 500, 0);
    EXPECT_EQ(DecalXMarque(Marque(0, j)), 127);
    EXPECT_EQ(DecalYMarque(Marque(0, j)), y0);
    EXPECT_EQ(FigeMarque(Marque(0, j)), 1);
    // Placed again after an edit of its note, it stays where it was put.
    PlaceObjetsAccord(portee, 0);
    EXPECT_EQ(DecalXMarque(Marque(0, j)), 127);
    EXPECT_EQ(DecalYMarque(Marque(0, j)), y0);
}

TEST_F(FenetreMarques, TheTrillHandleChangesItsLengthNotItsOffsets)
{
    const int16_t j = AjouteMarqueElement(portee, 1, 31, 0, 0, 0, false);
    ASSERT_GE(j, 0);
    GetAttributsElementIndex(portee, 1)->parametresTrille[0] = 1;
    const LongRect r = Rectangle(1, j);
    const int8_t x0 = DecalXMarque(Marque(1, j)), y0 = DecalYMarque(Marque(1, j));
    // From 2 left of the right end to 65 units past the start of the wave.
    const int32_t depart = r.right - 2;
    // Subtracting depart makes the end point independent of the mark's width. With left 100, right
    // 150 and a scaled 14 of 14, the press is at 148, the target at 179 and dh is 31.
    const int16_t dh = (int16_t)(r.left + EchelleTaillePortee(partition, 14) + 65 - depart);
    Glisse(1, j, LongPoint{depart, (r.top + r.bottom) / 2}, dh, 0);
    EXPECT_NEAR(GetAttributsElementIndex(portee, 1)->parametresTrille[0], 10, 1);
    EXPECT_EQ(DecalXMarque(Marque(1, j)), x0);
    EXPECT_EQ(DecalYMarque(Marque(1, j)), y0);
    // Unlike a drag of the whole mark, pulling the handle must leave the mark unfixed.
    EXPECT_EQ(FigeMarque(Marque(1, j)), 0);
}

TEST_F(FenetreMarques, TheArpeggioHandleDraggedAboveItsTopLeavesNoWaves)
{
    const int16_t j = AjouteMarqueElement(portee, 2, 98, 0, 0, 32, false);
    ASSERT_GE(j, 0);
    // Set before Rectangle is called, so the measured frame belongs to this state.
    GetAttributsElementIndex(portee, 2)->arpegeDernier = 4;
    const LongRect r = Rectangle(2, j);
    // The press is one unit inside the bottom edge and the release 41 above the top: with top 200
    // and bottom 260 it goes from 259 by -100 to 159.
    Glisse(2, j, LongPoint{(r.left + r.right) / 2, r.bottom - 1}, 0, (int16_t)(r.top - r.bottom - 40));
    EXPECT_EQ(GetAttributsElementIndex(portee, 2)->arpegeDernier, 0);
    EXPECT_EQ(FigeMarque(Marque(2, j)), 0);
}

namespace {

// The mouse of a rotation: a list of window points, the button up after
// the last.
std::vector<Point> sSouris;
size_t sIndexSouris;
// A plain query returns the current point, while a wait for movement first steps to the next. With
// two points, a query gives the first, one wait the second, and another wait returns false with
// *point untouched.
Boolean SourisScriptee(Point *point, Boolean attendMouvement)
{
    if (attendMouvement)
        sIndexSouris++;
    if (sIndexSouris >= sSouris.size())
        return false;
    *point = sSouris[sIndexSouris];
    return true;
}

} // namespace

TEST_F(FenetreMarques, TurningATextMarkWritesItsAngleInAnUndoableEdit)
{
    const int16_t j = AjouteMarqueElement(portee, 0, 99, 0, 0, 0, false);
    ASSERT_GE(j, 0);
    // The text goes in before the rectangle is measured, since the centre of the turn is taken
    // from that rectangle.
    strcpy((char *)Marque(0, j)->donnees, "dolce");
    const LongRect r = Rectangle(0, j);
    Rect fenetre;
    ASSERT_TRUE(RectPartitionVersFenetre(doc, &r, &fenetre));
    const int16_t h = (int16_t)((fenetre.left + fenetre.right) / 2), v = (int16_t)((fenetre.top + fenetre.bottom) / 2);
    // From straight above the centre to straight right of it: a quarter
    // turn clockwise.
    sSouris = {{(int16_t)(v - 100), h}, {v, (int16_t)(h + 100)}};
    // The index outlives a test, so it is reset before the script is installed.
    sIndexSouris = 0;
    SetSourisRotation(SourisScriptee);
    TourneMarque(doc, portee, 0, j);
    SetSourisRotation(nullptr);
    // Clockwise turns count as negative angles.
    EXPECT_EQ(AngleMarque(Marque(0, j)), -90);
    char texte[256];
    EXPECT_TRUE(GetTexteMenuAnnuler(doc, texte, sizeof texte));
}

TEST_F(FenetreMarques, TheFocusFrameLineEndsAtTheMiddleOfTheNoteHead)
{
    const int16_t j = AjouteMarqueElement(portee, 1, 60, 0, 0, 0, false);
    ASSERT_GE(j, 0);
    DecalYMarque(Marque(1, j)) = 40; // well above the note, so the line is long
    const LongRect r = Rectangle(1, j);
    EltPortee e = ((EltPortee *)*(*portee)->elements)[1];
    int32_t x = GetPositionElementCentree(portee, 1), y = AppelleCallbackTempsElement(portee, 1);
    CalculePositionMarque(false, portee, &e, 1, Marque(1, j), &x, &y);
    LongRect trouve;
    Boolean option;
    int16_t poignee;
    // DessineCadreGlisseMarque receives only the frame, so the note its line runs to must come
    // from state set earlier. Keep this hit test before the drawing.
    ASSERT_TRUE(TestClicMarque(doc, portee, 1, 0, Centre(r), GetAttributsElementIndex(portee, 1), Marque(1, j), x, y,
                               &trouve, &option, &poignee));
    Point tete;
    ASSERT_TRUE(GetPointElementFenetre(doc, portee, 1, false, &tete));
    Rect cadre;
    ASSERT_TRUE(RectPartitionVersFenetre(doc, &trouve, &cadre));
    // This keeps the row examined below, two pixels above the head, clear of the frame, so ink
    // found there belongs to the line.
    ASSERT_LT(cadre.bottom + 10, tete.v) << "the frame stands above the head";

    GrafPtr avant = qd.thePort;
    // The port has the size given to the display, so window coordinates serve as pixel coordinates
    // without an offset. The depth of 32 gives the four bytes per pixel that encre counts on.
    GrafPtr port = CreeOffscreenProfondeur(1600, 1200, 32);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    Rect tout = port->portRect;
    EffaceRectBlanc(&tout);
    ForeColor(33);
    DessineCadreGlisseMarque(&cadre);
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *pixels = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
    auto encre = [&](int h, int v) {
        // Rows are stepped by the reported row length in bytes, which need not equal the width
        // times four.
        const uint8_t *p = pixels + (size_t)v * ligne + (size_t)h * 4;
        return p[0] < 160 || p[1] < 160 || p[2] < 160;
    };
    // Just above the head the line runs within a pixel of its middle.
    int proche = 0;
    for (int h = tete.h - 1; h <= tete.h + 1; h++)
        proche += encre(h, tete.v - 2);
    EXPECT_GT(proche, 0);
    // The former port is made current again before the offscreen one is freed, so qd.thePort never
    // points at a released port.
    _SetPort(avant);
    LibereOffscreen(&port);
}

}  // namespace smarques_edition_test
