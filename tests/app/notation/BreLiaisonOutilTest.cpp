// Links made and edited in a score window under Xvfb, with the X mouse
// driven by xdotool: two clicks of the link tool make a tie, a chord line
// or nothing, saved and read back and drawn; the hit test's handles; arc
// and beam drags and the arc menu.
#include "PopupTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreClicPartition.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreEvenements.h"
#include "BreFenetre.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "BrePaletteDivers.h"
#include "BrePaletteEdite.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "Events.h"
#include "FenetresDocumentTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MiseAJourPartition.h"
#include "DessinTestSupport.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SourisXvfbTestSupport.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bre_liaison_outil_test {

namespace {

enum : uint32_t { kNoire = 40320, kCroche = 20160 };

struct FenetreLiens : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    uint8_t pref = Prefs.AjusteCouleAutomatiques;
    void SetUp() override
    {
        Prefs.EchoNoteDeplacee = 0;
        Prefs.EchoNotePosee = 0;
        Prefs.AjusteCouleAutomatiques = 1;
        ASSERT_TRUE(x.Start(1600, 1200));
        PrepareMusique();
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        // Two stem-up quarters of one pitch, a chord, eighths to beam.
        AjouteElements(Portee(), {{67, kNoire, 0}, {67, kNoire, 0}, {60, kNoire, kDrapeauAccord}, {64, kNoire, 0},
                                  {72, kCroche, 4}, {74, kCroche, 4}, {72, kCroche, 4}, {71, kCroche, 4},
                                  {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}});
        (*Portee())->procs.InitMetriques(Portee());
        MarqueMiseAJourPartition(partition, 7);
        MontreFenetreDocument(doc, true);
        Dessine();
        doc->modifie = 0;
    }
    void TearDown() override
    {
        AnnuleLienEnCours();
        SetOutilDivers(0);
        SetOutilEdite(kModeInsertion);
        Prefs.AjusteCouleAutomatiques = pref;
        FermeToutesFenetres();
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    void Dessine() { DessineFenetrePartition(doc); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
    Point PointElement(int32_t i)
    {
        Point p = {0, 0};
        EXPECT_TRUE(GetPointElementFenetre(doc, Portee(), i, false, &p));
        return p;
    }
    Point Fen(LongPoint layout)
    {
        Point p = {0, 0};
        EXPECT_TRUE(PositionPorteeVersPointFenetre(doc, Portee(), layout, &p, nullptr));
        return p;
    }
    // An X click at window point p, handed to the application's event
    // dispatch like any click.
    void Clic(Point p)
    {
        FlushEvents(mDownMask | mUpMask, 0);
        const Point g = PointGlobalDocument(doc, p);
        LanceXdotool({"mousemove", "--window", Fenetre(), std::to_string(g.h), std::to_string(g.v), "click", "1"});
        EventRecord e = {};
        ASSERT_TRUE(PumpUntil([&] { return GetNextEvent(mDownMask, &e, 0) != 0; }));
        int16_t item = 0;
        Boolean fin = false;
        TraiteEvenement(&e, &item, &fin);
        PumpUntil([&] {
            EventRecord r;
            return GetNextEvent(mUpMask, &r, 0) != 0;
        });
    }
    // Presses at a, and while `drag` runs moves to b and releases.
    // The drag runs in the window's port, as the click dispatcher sets it.
    template <typename F> void Glisse(Point a, Point b, F drag)
    {
        GlisseSourisX(Fenetre(), PointGlobalDocument(doc, a), PointGlobalDocument(doc, b), [&] {
            GrafPtr avant = qd.thePort;
            SetPortDocument(doc);
            drag();
            _SetPort(avant);
        }, "0.4");
    }
    LiaisonCoulee Bloc(int32_t i)
    {
        LiaisonCoulee c = {};
        EXPECT_TRUE(GetLiaisonCoulee(Portee(), i, &c));
        return c;
    }
    // The arc starting at element i drawn alone where the pane places the
    // staff, from its bar's window x as the staff drawing gives it (right of
    // the ruler and the header column): its dark pixels in r.
    int Encre(int32_t i, const Rect &r, const char *artefact)
    {
        Offscreen32 o(1000, 700);
        const Rect pane = {(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left,
                           (int16_t)doc->rectContenu.bottom, (int16_t)doc->rectContenu.right};
        DessineContenuPaneDansPort(doc, o.port, &pane);
        EraseRect(&o.port->portRect);
        EltPortee *e = &((EltPortee *)*(*Portee())->elements)[i];
        const int32_t mesure = GetMesureAuTemps(partition, GetTempsElement(Portee(), i));
        DessineLiaisonCoulee(Portee(), GetXDebutMesureFenetre(doc, mesure), i, e, 0, 0xFFFF, kLienArc);
        WritePortArtifact(artefact, o.port, 300, 120);
        int n = 0;
        for (int x = r.left; x < r.right; x++)
            for (int y = r.top; y < r.bottom; y++)
                n += ::Encre(o.port, x, y) > 300;
        return n;
    }
};

std::vector<int> Forme(const LiaisonCoulee &c)
{
    return {c.dxDebut, c.dyDebut, c.dxFin, c.dyFin, c.positionSommet, c.hauteurSommet};
}

} // namespace

// Two clicks of the link tool on two adjacent stem-up notes of one pitch
// make a tie below them, drawn, and saved with the document.
TEST_F(FenetreLiens, TwoClicksMakeASavedDrawnTie)
{
    const Point a = PointElement(0), b = PointElement(1);
    const int16_t pas = (int16_t)(*Portee())->interligneFenetre;
    const Rect sous = {(int16_t)(a.v + 1), (int16_t)(a.h - 2), (int16_t)(a.v + 3 * pas), (int16_t)(b.h + 12)};
    const Rect dessus = {(int16_t)(a.v - 3 * pas), (int16_t)(a.h - 2), (int16_t)(a.v - 1), (int16_t)(b.h + 12)};
    SetOutilEdite(kModeDivers);
    SetOutilDivers(1);
    Clic(a);
    EXPECT_EQ(GetOutilDivers(), 2);
    Clic(b);
    EXPECT_EQ(GetOutilDivers(), 1);
    LiaisonCoulee c = Bloc(0);
    EXPECT_EQ(c.type, (uint32_t)kTypeLiaisonTenue);
    EXPECT_EQ(Forme(c), (std::vector<int>{4, 5, 3, 5, 500, 490}));
    EXPECT_EQ(ChercheFinLien(Portee(), c.debut.numero, Portee(), kLienArc), 1);
    EXPECT_TRUE(doc->modifie);

    EXPECT_GT(Encre(0, sous, "BreLiaisonOutil_tie.png"), 10) << "the tie is drawn under the notes";
    EXPECT_EQ(Encre(0, dessus, "BreLiaisonOutil_tie.png"), 0);

    const std::string chemin = CheminTemporaire("tie.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl p = (*relu->partitionCourante)->portees[0];
    LiaisonCoulee r = {};
    ASSERT_TRUE(GetLiaisonCoulee(p, 0, &r));
    EXPECT_EQ(r.type, (uint32_t)kTypeLiaisonTenue);
    EXPECT_EQ(Forme(r), Forme(c));
    EXPECT_EQ(ChercheFinLien(p, r.debut.numero, p, kLienArc), 1);
    LibereDocumentNatif(relu);
}

TEST_F(FenetreLiens, ChordNotesMakeALockedLineAndOneElementNothing)
{
    SetOutilEdite(kModeDivers);
    SetOutilDivers(1);
    ClicOutilLiaison(doc, 2, Portee(), Point{0, 0}, LongPoint{0, 0}, kLienArc);
    ClicOutilLiaison(doc, 3, Portee(), Point{0, 0}, LongPoint{0, 0}, kLienArc);
    LiaisonCoulee c = Bloc(2);
    EXPECT_EQ(c.type, 3u);
    EXPECT_EQ(c.styleTrait, 5u);
    EXPECT_EQ(c.epaisseur, 30);
    EXPECT_EQ(c.formeFixee, 1);

    doc->modifie = 0;
    const Point a = PointElement(0);
    Clic(a);
    Clic(a);
    EXPECT_EQ(GetNumeroLienDebut(Portee(), 0, nullptr, kLienArc), 0u);
    EXPECT_EQ(GetOutilDivers(), 1);
    EXPECT_FALSE(doc->modifie);
}

// The hit test: 5 units from the start anchor on both axes takes the start
// handle, 6 misses it; a beam answers only for its middle.
TEST_F(FenetreLiens, HandlesLieWithinFiveUnitsAndBeamsHaveOnlyTheirMiddle)
{
    ASSERT_EQ(LieElements(Portee(), 0, Portee(), 3, kLienArc), 1);
    LongPoint s, k, e;
    ASSERT_TRUE(CalculePointsLiaison(0, Portee(), 0, 0, 0xFFFF, &s, &k, &e, nullptr, kLienArc, nullptr, nullptr));
    // A window point at exactly (dx, dy) layout units from the start.
    auto vers = [&](int32_t dx, int32_t dy) {
        const Point p0 = Fen(LongPoint{s.h + dx, s.v + dy});
        for (int16_t u = -2; u <= 2; u++)
            for (int16_t v = -2; v <= 2; v++) {
                const Point p = {(int16_t)(p0.v + v), (int16_t)(p0.h + u)};
                LongPoint l;
                PointFenetreVersPositionPortee(doc, Portee(), p, &l, 0);
                if (l.h == s.h + dx && l.v == s.v + dy)
                    return p;
            }
        ADD_FAILURE() << "no window point at " << dx << "," << dy;
        return p0;
    };
    uint16_t partie = 99;
    LongPoint poignee;
    uint8_t genre = 9;
    EXPECT_EQ(TesteClicLiaison(doc, Portee(), vers(5, 5), &partie, &poignee, &genre), 0);
    EXPECT_EQ(partie, 1);
    EXPECT_EQ(genre, 0);
    EXPECT_EQ(poignee.h, s.h);
    partie = 99;
    const int32_t r = TesteClicLiaison(doc, Portee(), vers(6, 6), &partie, &poignee, &genre);
    EXPECT_TRUE(r == -1 || partie != 1) << "6 units off is not the start handle";

    ASSERT_EQ(LieElements(Portee(), 4, Portee(), 5, kLienLigature), 1);
    LongPoint bs, bk, be;
    ASSERT_TRUE(CalculePointsLiaison(0, Portee(), 4, 0, 0xFFFF, &bs, &bk, &be, nullptr, kLienLigature, nullptr,
                                     nullptr));
    partie = 99;
    const int32_t rs = TesteClicLiaison(doc, Portee(), Fen(bs), &partie, &poignee, &genre);
    EXPECT_TRUE(rs != 4 || partie != 1) << "a beam has no start handle";
    EXPECT_EQ(TesteClicLiaison(doc, Portee(), Fen(bk), &partie, &poignee, &genre), 4);
    EXPECT_EQ(partie, 2);
    EXPECT_EQ(genre, 1);
}

TEST_F(FenetreLiens, DraggingTheApexLocksItWithinTheEnds)
{
    ASSERT_EQ(LieElements(Portee(), 0, Portee(), 3, kLienArc), 1);
    LongPoint s, k, e;
    ASSERT_TRUE(CalculePointsLiaison(0, Portee(), 0, 0, 0xFFFF, &s, &k, &e, nullptr, kLienArc, nullptr, nullptr));
    const Point apex = Fen(k);
    const Point gauche = {apex.v, (int16_t)(Fen(s).h - 40)}, droite = {apex.v, (int16_t)(Fen(e).h + 40)};
    Glisse(apex, gauche, [&] { DeplaceLienPoignee(doc, Portee(), k, 0, 2, 0, kLienArc, false); });
    LiaisonCoulee c = Bloc(0);
    EXPECT_EQ(c.positionSommet, 10);
    EXPECT_EQ(c.formeFixee, 1);
    ASSERT_TRUE(CalculePointsLiaison(0, Portee(), 0, 0, 0xFFFF, &s, &k, &e, nullptr, kLienArc, nullptr, nullptr));
    Glisse(Fen(k), droite, [&] { DeplaceLienPoignee(doc, Portee(), k, 0, 2, 0, kLienArc, false); });
    EXPECT_EQ(Bloc(0).positionSommet, 990);
    EXPECT_TRUE(doc->modifie);

    // A locked arc survives later edits of its notes.
    const std::vector<int> forme = Forme(Bloc(0));
    ((EltPortee *)*(*Portee())->elements)[1].hauteur = 40;
    ActualiseLiaisonsCouleesElement(Portee(), 1);
    EXPECT_EQ(Forme(Bloc(0)), forme);

    // The menu's item 8 turns an arc below its notes over (the preference
    // off, so that no reshaping follows).
    Prefs.AjusteCouleAutomatiques = 0;
    SetFormeLiaison(Portee(), 0, 6, 8, 500, 1000, 0, 8);
    RepondPopups(8);
    // The drags above leave their button releases behind; a release over
    // the menu would choose the item under the pointer.
    for (int i = 0; i < 25; i++) {
        EventRecord ignore;
        while (GetNextEvent(mDownMask | mUpMask, &ignore, 0)) {
        }
        usleep(20000);
    }
    FlushEvents(mDownMask | mUpMask, 0);
    DeplaceLienPoignee(doc, Portee(), k, 0, 0, 0, kLienArc, true);
    RepondPopups(0);
    c = Bloc(0);
    EXPECT_EQ(c.dyDebut, -8);
    EXPECT_EQ(c.dyFin, -8);
    EXPECT_EQ(c.hauteurSommet, -1000);
}

TEST_F(FenetreLiens, BeamMiddleAndStemsFollowTheMouse)
{
    ASSERT_EQ(LieElements(Portee(), 4, Portee(), 5, kLienLigature), 1);
    ASSERT_EQ(LieElements(Portee(), 5, Portee(), 6, kLienLigature), 1);
    LongPoint s, k, e;
    ASSERT_TRUE(
        CalculePointsLiaison(0, Portee(), 4, 0, 0xFFFF, &s, &k, &e, nullptr, kLienLigature, nullptr, nullptr));
    const Point milieu = Fen(k);
    Glisse(milieu, Point{milieu.v, (int16_t)(Fen(e).h + 60)},
           [&] { DeplaceLienPoignee(doc, Portee(), k, 4, 2, 0, kLienLigature, false); });
    Ligature l;
    ASSERT_TRUE(GetLigature(Portee(), 4, &l));
    EXPECT_EQ(l.position, 100);

    // The chain's stems go down; dragged up by more than their length
    // they turn round, first and last together.
    EltPortee *el = (EltPortee *)*(*Portee())->elements;
    ASSERT_TRUE(el[4].drapeaux & 4);
    const float interligne = (*Portee())->interligneFenetre;
    Glisse(milieu, Point{(int16_t)(milieu.v - (int16_t)(8 * interligne)), milieu.h},
           [&] { DeplaceLienPoignee(doc, Portee(), k, 4, 0, 0, kLienLigature, false); });
    el = (EltPortee *)*(*Portee())->elements;
    EXPECT_FALSE(el[4].drapeaux & 4);
    EXPECT_FALSE(el[6].drapeaux & 4);
    EXPECT_TRUE(el[5].drapeaux & 4) << "the inner stem is not dragged";
}

// The handles of a link under the resting mouse are inverted squares: a
// second pass takes them off again, and a place without link shows none.
TEST_F(FenetreLiens, HoverHandlesComeAndGoWithTheSameCall)
{
    ASSERT_EQ(LieElements(Portee(), 0, Portee(), 3, kLienArc), 1);
    Dessine();
    LongPoint s, k, e;
    ASSERT_TRUE(CalculePointsLiaison(0, Portee(), 0, 0, 0xFFFF, &s, &k, &e, nullptr, kLienArc, nullptr, nullptr));
    const Point apex = Fen(k);
    const Rect carre = {(int16_t)(apex.v - 3), (int16_t)(apex.h - 3), (int16_t)(apex.v + 3), (int16_t)(apex.h + 3)};
    auto noirs = [&] {
        return ComptePixelsDocument(doc, carre, [](const RGBColor &c) { return c.red < 0x8000; });
    };
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    const int blanc = noirs();
    EXPECT_EQ(AffichePoigneesLiaisons(doc, LongPoint{k.h, k.v}, 1), 1);
    const int montre = noirs();
    EXPECT_GT(montre, blanc + 20) << "the apex handle is inverted";
    EXPECT_EQ(AffichePoigneesLiaisons(doc, LongPoint{k.h, k.v}, 0), 1);
    EXPECT_EQ(noirs(), blanc);
    EXPECT_EQ(AffichePoigneesLiaisons(doc, LongPoint{k.h, k.v + 400}, 1), 0);
    _SetPort(avant);
}

}  // namespace bre_liaison_outil_test
