// Bar positions over a bar table filled by hand: time to x and back, the
// bar at an x, and the virtual bars past the end.
#include "SPOSITIO.h"

#include "BreClicNotes.h"
#include "ModeleTestSupport.h"
#include "SRESOLUT.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstring>

namespace spositio_test {

namespace {

// Bars of 4/4 (161280 ticks, 160 units of notes at size 72 and stretch
// 1000), each with an opening of 4, a change part of 10 and 6 before the
// notes: header width 20, end space 8, bar width 188.
class PositionsMesures : public ::testing::Test {
protected:
    void Remplit(int16_t n)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)n, {4, 4}));
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (int16_t i = 0; i < n; i++) {
            t[i].debut = (uint32_t)i * 161280u;
            t[i].x = i * 188;
            t[i].facteurNotes = 1000.0f;
            t[i].largeurRenvois = 4;
            t[i].largeurEntete = 10;
            t[i].debutNotes = 20;
            t[i].largeurNotes = 160;
            t[i].espaceFinEchelle = 8;
            t[i].largeurTotale = 188;
            t[i].espacement = 1000;
        }
        (*partition)->miseAJourEnAttente = 0;
    }
    void TearDown() override
    {
        if (partition)
            DisposePartition(partition);
    }
    PartitionHdl partition = nullptr;
};

TEST_F(PositionsMesures, TimesMapToTheNoteAreaAndBack)
{
    Remplit(3);
    EXPECT_EQ(TempsVersPositionX(partition, 161280), 188 + 20); // a bar's start lands after its header
    EXPECT_EQ(TempsVersPositionX(partition, 161279), 20 + 160);  // one tick before: the previous bar
    EXPECT_EQ(TempsVersPositionX(partition, 161280 + 40320), 188 + 20 + 40);
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 20 + 40), 161280 + 40320);
    // The left half of a header falls just before the bar; bar 0 gives -2.
    EXPECT_EQ(PositionXVersTemps(partition, 5), -2);
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 9), 161280 - 2);
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 10), 161280);
    // Past the notes: the time of content width - 1, never the next bar.
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 185), 161280 + 159 * 1008);
    EXPECT_EQ(LargeurMesure(partition, 1), 10);
    EXPECT_EQ(LargeurMesure(partition, 9), 16);
    EXPECT_EQ(GetLargeurEnteteMesure(partition, 1), 20);
    EXPECT_EQ(GetLargeurChangementsMesure(partition, 1), 10);
    EXPECT_EQ(GetEspaceFinMesurePosition(partition, 2), 8);
    EXPECT_EQ(LargeurNotesMesure(partition, 7), 160);
    EXPECT_EQ(LargeurNotesMesure(partition, -1), 0);
    EXPECT_EQ(GetLargeurRegleeMesure(partition, -1), 1000);
}

TEST_F(PositionsMesures, BarsAtAnXIncludingBeforeTheFirst)
{
    Remplit(3);
    struct {
        int32_t x;
        int16_t mesure;
    } cas[] = {{-50, 0}, {0, 0}, {187, 0}, {188, 1}, {375, 1}, {376, 2}, {563, 2}};
    for (auto c : cas)
        EXPECT_EQ(PositionXVersMesure(partition, c.x), c.mesure) << c.x;
}

TEST_F(PositionsMesures, OneBarScoreGoesOnWithVirtualBars)
{
    Remplit(1);
    // Virtual bar width: 160 (duration length of the last bar) + 10 (its
    // header part); the score ends at 188.
    const int32_t largeur = 170;
    for (int16_t b = 1; b <= 4; b++) {
        int32_t debut = DebutMesureX(partition, b);
        EXPECT_EQ(debut, 188 + (b - 1) * largeur);
        EXPECT_EQ(PositionXVersMesure(partition, debut), b);
        EXPECT_EQ(PositionXVersMesure(partition, debut + largeur - 1), b);
        EXPECT_EQ(DebutContenuMesureX(partition, b), debut + 16);
    }
    EXPECT_EQ(DebutMesureX(partition, -3), 0);
    // Time past the end: the end of the notes plus 16 a virtual bar.
    EXPECT_EQ(TempsVersPositionX(partition, 161280), 180 + 16);
    EXPECT_EQ(GetLargeurTotaleMesure(partition, 5), 160 + 16);
}

TEST(Positions, NoScoreGivesZero)
{
    EXPECT_EQ(TempsVersPositionX(nullptr, 5000), 0);
    EXPECT_EQ(PositionXVersTemps(nullptr, 50), 0);
    EXPECT_EQ(DebutMesureX(nullptr, 2), 0);
    EXPECT_EQ(PositionXVersMesure(nullptr, 2), 0);
}

} // namespace

// The view table of a layout view: every part of every bar twice as wide.
TEST_F(PositionsMesures, ViewTableMapsEachPartOfABarAndBack)
{
    Remplit(3);
    const Size taille = GetHandleSize((*partition)->tablesMesures[0]);
    Handle vue = NewHandle(taille);
    ASSERT_NE(vue, nullptr);
    memcpy(*vue, *(*partition)->tablesMesures[0], (size_t)taille);
    EltMesure *t = (EltMesure *)*vue;
    for (int16_t i = 0; i < 3; i++) {
        t[i].x *= 2;
        t[i].largeurRenvois *= 2;
        t[i].largeurEntete *= 2;
        t[i].debutNotes *= 2;
        t[i].largeurNotes *= 2;
        t[i].largeurTotale *= 2;
    }
    if ((*partition)->tablesMesures[2])
        DisposeHandle((*partition)->tablesMesures[2]);
    (*partition)->tablesMesures[2] = vue;
    (*partition)->modeAffichage = kVueMiseEnPage;
    // Opening 0..4, change part 4..14, rest of header 14..20, notes
    // 20..180, end space 180..188 of bar 1 (at 188).
    for (int32_t d : {0, 3, 4, 9, 14, 17, 20, 100, 179, 180, 187}) {
        EXPECT_EQ(PositionXVersPositionVue(partition, 188 + d), 376 + 2 * d) << d;
        EXPECT_EQ(PositionVueVersPositionX(partition, 376 + 2 * d), 188 + d) << d;
    }
    (*partition)->modeAffichage = kVueNormale;
    EXPECT_EQ(PositionXVersPositionVue(partition, 300), 300); // the normal view is its own table
}

namespace {

// Two standard staves placed in a pane at (20, 10), header column 30.
struct Coordonnees : PaneTest {
    Coordonnees() : PaneTest(2, 4, LongRect{20, 420, 10, 300})
    {
        (*partition)->largeurEnteteGauche = 30;
        CalculeRectsPortees(doc);
    }
};

} // namespace

TEST(Coordonnees, StaffPositionsMapByOffsetsInTheNormalView)
{
    Coordonnees f;
    const Portee *p = *f.Portee(1);
    Point w;
    uint16_t page = 0;
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, LongPoint{100, p->rectLayout.top + 5}, &w, &page));
    EXPECT_EQ(page, 0xFFFF);
    EXPECT_EQ(w.h, 20 + 12 + 30 + 100); // pane, ruler, header column
    EXPECT_EQ(w.v, p->bornes.top + 5);
    // A position on no staff gives (-1, -1).
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, LongPoint{100, -50}, &w, nullptr));
    EXPECT_EQ(w.h, -1);
    EXPECT_EQ(w.v, -1);
}

TEST(Coordonnees, FarPositionsClampInsteadOfWrapping)
{
    Coordonnees f;
    Point w;
    const int32_t y = (*f.Portee(0))->rectLayout.top;
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, LongPoint{10000000, y}, &w, nullptr));
    EXPECT_EQ(w.h, 32000);
    f.doc->positionAscenseurH = 10000000;
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, LongPoint{0, y}, &w, nullptr));
    EXPECT_EQ(w.h, -32000);
    // A staff placed far down the window.
    (*f.Portee(0))->bornes.top = 31990;
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, LongPoint{0, y + 40}, &w, nullptr));
    EXPECT_EQ(w.v, 32000);
}

TEST(Coordonnees, WindowAndScoreRoundTrip)
{
    Coordonnees f;
    // Scrolled both ways, under a title band.
    f.doc->bandeauEtat = 1;
    f.doc->positionAscenseurH = 57;
    f.AscenseurV(0, 500, 9);
    CalculeRectsPortees(f.doc);
    for (int16_t k = 0; k < 2; k++) {
        const Portee *p = *f.Portee(k);
        for (int32_t dy : {10, 23, p->hauteurLayout - 1})
            for (int32_t x : {60, 200, 333}) {
                const LongPoint position = {x, p->rectLayout.top + dy};
                Point w;
                ASSERT_TRUE(PositionVersPointFenetre(f.doc, position, &w, nullptr));
                LongPoint retour;
                EXPECT_EQ(PointFenetreVersPosition(f.doc, w, &retour, false), 1);
                EXPECT_EQ(retour.h, position.h) << k << " " << x << " " << dy;
                EXPECT_EQ(retour.v, position.v) << k << " " << x << " " << dy;
            }
    }
    // The rows scrolled off above the content read as its first row.
    LongPoint haut;
    EXPECT_EQ(PointFenetreVersPosition(f.doc, Point{(int16_t)(10 + 19 - 5), 100}, &haut, false), 1);
    EXPECT_EQ(haut.v, 9);
}

// Three staves 60 high, scrolled down by 70: the first lies above the
// pane, the second straddles its top edge. A window height and the score
// position it maps to find the same staff, each inside its own band.
TEST(Coordonnees, AWindowHeightAndItsScorePositionFindTheSameStaff)
{
    PaneTest f(3, 4, LongRect{20, 420, 10, 300});
    f.AscenseurV(0, 500, 70);
    CalculeRectsPortees(f.doc);
    const struct {
        int16_t v;
        int16_t portee;
    } cas[] = {
        {-30, 0}, {-1, 0},           // above the pane, as a drag reaches it
        {10, 1},  {59, 1},           // the band's part still shown
        {60, 2},  {119, 2},
        {120, 2}, {290, 2},          // below the last band: the last staff
    };
    for (const auto &c : cas) {
        EXPECT_EQ(GetPorteeSousPointFenetre(f.doc, Point{c.v, 200}), c.portee) << "v " << c.v;
        LongPoint position;
        if (c.v < 10)
            continue; // above the content the score position stops at its top row
        ASSERT_EQ(PointFenetreVersPosition(f.doc, Point{c.v, 200}, &position, false), 1);
        EXPECT_EQ(GetPorteeAuPointV(f.partition, position.v), c.portee) << "v " << c.v;
    }
}

TEST(Coordonnees, ScoreRectanglesKeepTheirSizeWithinTheWindowRange)
{
    Coordonnees f;
    Rect r;
    const LongRect petit = {10, 110, 5, 45};
    ASSERT_TRUE(RectPartitionVersFenetre(f.doc, &petit, &r));
    EXPECT_EQ(r.left, 20 + 12 + 30 + 10);
    EXPECT_EQ(r.top, 10 + 5);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 40);
    // Wider and taller than the 16-bit range: the sides stop at its edge
    // instead of wrapping to negative values.
    const LongRect large = {0, 40000, 0, 50000};
    ASSERT_TRUE(RectPartitionVersFenetre(f.doc, &large, &r));
    EXPECT_EQ(r.right, 32767);
    EXPECT_EQ(r.bottom, 32767);
    EXPECT_EQ(r.left, 20 + 12 + 30);
}

TEST(Coordonnees, BandFromAPositionIsOneRectangleInTheNormalView)
{
    Coordonnees f;
    Handle liste = NewHandle(0);
    const LongRect depart = {40, 0, 12, 30};
    RectsFenetreDepuisPosition(f.doc, &depart, 150, liste);
    ASSERT_EQ(GetHandleSize(liste), (Size)sizeof(Rect));
    const Rect r = *(const Rect *)*liste;
    EXPECT_EQ(r.left, 20 + 12 + 30 + 40);
    EXPECT_EQ(r.right, r.left + 150);
    EXPECT_EQ(r.top, 10 + 12);
    EXPECT_EQ(r.bottom, 10 + 30);
    // A second call appends.
    RectsFenetreDepuisPosition(f.doc, &depart, 10, liste);
    EXPECT_EQ(GetHandleSize(liste), (Size)(2 * sizeof(Rect)));
    DisposeHandle(liste);
}

TEST(Coordonnees, SystemViewsWithoutLaidOutSystemsShowNothing)
{
    Coordonnees f;
    (*f.partition)->modeAffichage = kVuePage;
    Point w;
    EXPECT_FALSE(PositionVersPointFenetre(f.doc, LongPoint{10, 10}, &w, nullptr));
    EXPECT_EQ(w.h, -1);
    EXPECT_EQ(w.v, -1);
    LongPoint p;
    EXPECT_LE(PointFenetreVersPosition(f.doc, Point{50, 50}, &p, false), 0);
    EXPECT_EQ(p.h, -1);
    (*f.partition)->modeAffichage = kVueNormale;
}

TEST(Coordonnees, StavesAroundAWindowPoint)
{
    Coordonnees f;
    int16_t dessus = -2, dessous = -2;
    const Portee *p1 = *f.Portee(1);
    // Between the top of the second staff and its bottom: the first staff is
    // above, nothing below.
    PorteesAutourPointFenetre(f.doc, Point{(int16_t)(p1->bornes.top + 3), 100}, &dessus, &dessous);
    EXPECT_EQ(dessus, 0);
    EXPECT_EQ(dessous, -1);
    PorteesAutourPointFenetre(f.doc, Point{(int16_t)((*f.Portee(0))->bornes.top + 1), 100}, &dessus, &dessous);
    EXPECT_EQ(dessus, -1);
    EXPECT_EQ(dessous, 1);
}

// ---------------------------------------------------------------------------
// System views: one shown page with two systems of the two staves, bars
// 0-1 at window rows 100..300 and bars 2-3 at rows 400..600, each system
// starting at window x 50 and as wide as its bars. The view table is the
// notated one.
namespace {

struct SystemesVue : Coordonnees {
    int32_t x[5] = {};
    SystemesVue()
    {
        const EltMesure *t = (const EltMesure *)*(*partition)->tablesMesures[0];
        for (int i = 0; i < 4; i++)
            x[i] = t[i].x;
        x[4] = t[3].x + t[3].largeurTotale;
        Handle vue = NewHandle(GetHandleSize((*partition)->tablesMesures[0]));
        memcpy(*vue, *(*partition)->tablesMesures[0], (size_t)GetHandleSize(vue));
        if ((*partition)->tablesMesures[kVuePage])
            DisposeHandle((*partition)->tablesMesures[kVuePage]);
        (*partition)->tablesMesures[kVuePage] = vue;
        (*partition)->modeAffichage = kVuePage;
        (*partition)->miseAJourEnAttente = 0;
        LongRect contenu = {0, 1000, 0, 1000};
        const int16_t page = AjoutePageVide(partition, nullptr, &contenu);
        PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
        p->montree = 1;
        p->pageEcran = Rect{0, 0, 1000, 1000};
        Systeme(page, 0, 2, 100);
        Systeme(page, 2, 4, 400);
    }
    ~SystemesVue()
    {
        (*partition)->modeAffichage = kVueNormale;
        LibereMiseEnPage(partition);
    }
    void Systeme(int16_t page, int16_t premiere, int16_t fin, int16_t haut)
    {
        ElementPageMep e = {};
        e.genre = kElementSysteme;
        e.premiereMesure = premiere;
        e.finMesure = fin;
        e.rectEcran = Rect{haut, 50, (int16_t)(haut + 200), (int16_t)(50 + x[fin] - x[premiere])};
        e.portees = NewHandle(0);
        for (int16_t k = 0; k < 2; k++) {
            PorteeSysteme s = {};
            s.portee = k;
            s.ligneBase = 44;
            s.rectEcran = Rect{(int16_t)(haut + 100 * k), 50, (int16_t)(haut + 100 * k + 100), e.rectEcran.right};
            PtrAndHand(&s, e.portees, sizeof s);
        }
        AjouteElementPage(partition, page, &e, 0, false);
        DisposeHandle(e.portees);
    }
    // The score y of a staff's base line.
    int32_t Base(int16_t k) const { return (*Portee(k))->rectLayout.top + (*Portee(k))->ligneBaseLayout; }
};

} // namespace

TEST(SystemesVue, PositionsGoThroughTheSystemShowingTheirBar)
{
    SystemesVue f;
    Point w;
    uint16_t page = 9;
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, LongPoint{f.x[1] + 5, f.Base(0)}, &w, &page));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(w.h, 50 + f.x[1] + 5);
    EXPECT_EQ(w.v, 100 + 44);
    // The first note of a system's first bar belongs to that system.
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, LongPoint{f.x[2], f.Base(1) - 10}, &w, nullptr));
    EXPECT_EQ(w.h, 50);
    EXPECT_EQ(w.v, 500 + 44 - 10);
    ASSERT_TRUE(PositionPorteeVersPointFenetre(f.doc, f.Portee(0), LongPoint{f.x[3] + 30, f.Base(0)}, &w, nullptr));
    EXPECT_EQ(w.h, 50 + f.x[3] + 30 - f.x[2]);
    EXPECT_EQ(w.v, 444);
    // Window to score and back.
    for (const LongPoint &p : {LongPoint{f.x[0] + 7, f.Base(0) + 3}, LongPoint{f.x[3] + 11, f.Base(1) - 20}}) {
        ASSERT_TRUE(PositionVersPointFenetre(f.doc, p, &w, nullptr));
        LongPoint retour;
        EXPECT_EQ(PointFenetreVersPosition(f.doc, w, &retour, false), 1);
        EXPECT_EQ(retour.h, p.h);
        EXPECT_EQ(retour.v, p.v);
    }
    // A page that is not shown shows nothing.
    GetPageMiseEnPage(f.partition, 0)->montree = 0;
    EXPECT_FALSE(PositionVersPointFenetre(f.doc, LongPoint{f.x[1], f.Base(0)}, &w, nullptr));
    EXPECT_EQ(w.h, -1);
    LongPoint p;
    EXPECT_EQ(PointFenetreVersPosition(f.doc, Point{144, 60}, &p, false), 0);
    EXPECT_EQ(p.h, -1);
}

// Between two systems the choice decides which of the staff's entries
// answers: the one above, the one below, or the nearest.
TEST(SystemesVue, WindowPointsOnAStaffFollowTheChoice)
{
    SystemesVue f;
    const struct {
        int16_t choix;
        int32_t x;
    } cas[] = {{0, 10}, {1, f.x[2] + 10}, {2, f.x[2] + 10}};
    for (const auto &c : cas) {
        LongPoint p;
        ASSERT_TRUE(PointFenetreVersPositionPortee(f.doc, f.Portee(0), Point{350, 60}, &p, c.choix)) << c.choix;
        EXPECT_EQ(p.h, c.x) << c.choix;
    }
    LongPoint p;
    EXPECT_FALSE(PointFenetreVersPositionPortee(f.doc, f.Portee(0), Point{350, 2000}, &p, 2));
    EXPECT_EQ(p.h, -1);
}

TEST(SystemesVue, ARectangleOverTwoSystemsGivesOnePerSystemWithinIt)
{
    SystemesVue f;
    Handle liste = NewHandle(0);
    const LongRect r = {f.x[1] + 5, f.x[3] + 5, f.Base(0), f.Base(0) + 1};
    ASSERT_TRUE(RectPartitionVersRectsFenetre(f.doc, &r, liste));
    ASSERT_EQ(GetHandleSize(liste), (Size)(2 * sizeof(Rect)));
    const Rect *rects = (const Rect *)*liste;
    EXPECT_EQ(rects[0].top, 144);
    EXPECT_EQ(rects[0].left, 50 + f.x[1] + 5);
    EXPECT_EQ(rects[0].right, 50 + f.x[2]); // the first system's right edge
    EXPECT_EQ(rects[1].top, 444);
    EXPECT_EQ(rects[1].left, 50); // the second system's left edge
    EXPECT_EQ(rects[1].right, 50 + f.x[3] + 5 - f.x[2]);
    DisposeHandle(liste);
}

// A band of a window width from a position: in the system views it runs
// on over the next system with what the first could not hold, and stops at
// the first system it does not reach.
TEST(SystemesVue, ABandFromAPositionRunsOnOverTheSystemsItReaches)
{
    SystemesVue f;
    const LongRect depart = {f.x[1] + 5, 0, f.Base(0) - 10, f.Base(0) + 10};
    const struct {
        int16_t largeur;
        std::vector<std::pair<int16_t, int16_t>> attendus; // left, right
    } cas[] = {
        {10, {{(int16_t)(50 + f.x[1] + 5), (int16_t)(50 + f.x[1] + 15)}}},
        {(int16_t)(f.x[2] - f.x[1] + 20),
         {{(int16_t)(50 + f.x[1] + 5), (int16_t)(50 + f.x[2])}, {50, 75}}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.largeur);
        Handle liste = NewHandle(0);
        RectsFenetreDepuisPosition(f.doc, &depart, c.largeur, liste);
        ASSERT_EQ(GetHandleSize(liste), (Size)(c.attendus.size() * sizeof(Rect)));
        const Rect *rects = (const Rect *)*liste;
        for (size_t i = 0; i < c.attendus.size(); i++) {
            EXPECT_EQ(rects[i].left, c.attendus[i].first) << i;
            EXPECT_EQ(rects[i].right, c.attendus[i].second) << i;
            EXPECT_EQ(rects[i].top, (i == 0 ? 100 : 400) + 44 - 10) << i;
            EXPECT_EQ(rects[i].bottom, (i == 0 ? 100 : 400) + 44 + 10) << i;
        }
        DisposeHandle(liste);
    }
}

TEST(SystemesVue, StavesAroundAPointComeFromTheNearestSystems)
{
    SystemesVue f;
    int16_t dessus = -2, dessous = -2;
    PorteesAutourPointFenetre(f.doc, Point{250, 60}, &dessus, &dessous);
    EXPECT_EQ(dessus, 0);
    EXPECT_EQ(dessous, -1);
    PorteesAutourPointFenetre(f.doc, Point{150, 60}, &dessus, &dessous);
    EXPECT_EQ(dessus, -1);
    EXPECT_EQ(dessous, 1);
    // Between the systems: the last staff above, the first one below.
    PorteesAutourPointFenetre(f.doc, Point{350, 60}, &dessus, &dessous);
    EXPECT_EQ(dessus, 1);
    EXPECT_EQ(dessous, 0);
}

}  // namespace spositio_test
