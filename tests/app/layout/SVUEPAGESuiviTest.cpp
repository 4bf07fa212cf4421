// Following the play position: the inverted marker in both views, the
// follow steps of the normal and page views, the marker kept right across
// redraws, and the played-note highlight seen through a staff kind's
// element-drawing slot.
#include "SVUEPAGESuivi.h"

#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BrePlayKit.h"
#include "BreEnTete.h"
#include "BreEvenements.h"
#include "DessinTestSupport.h"
#include "SDESSIN.h"
#include "ColorManager.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SSELECT.h"
#include "VueDocumentTestSupport.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace svuepage_suivi_test {

namespace {

enum : uint32_t { kMesure = 161280, kNoire = 40320 };

int32_t gTempsInjecte = -1;
int32_t TempsInjecte(void) { return gTempsInjecte; }

// The pane plays (as far as the display asks) at the injected time; the
// player's state is put back after.
struct Lecture {
    SDoc *documentAvant = DocumentPane(gLecteur.document);
    uint8_t enLectureAvant = gLecteur.enLecture;
    explicit Lecture(SDoc *doc, int32_t t = -1)
    {
        gLecteur.document = doc;
        gLecteur.enLecture = 1;
        gTempsInjecte = t;
        SetProcTempsLecture(TempsInjecte);
        OublieCurseurLecture(doc);
    }
    ~Lecture()
    {
        OublieCurseurLecture(DocumentPane(gLecteur.document));
        BasculeSuiviSiActif();
        gLecteur.document = documentAvant;
        gLecteur.enLecture = enLectureAvant;
        SetProcTempsLecture(nullptr);
        LibereOffscreenSuivi();
        SetCouleurNoteJouee(-1);
    }
    static void BasculeSuiviSiActif()
    {
        if (GetSuiviLecture(nullptr))
            SetSuiviLecture(GetMasterPane(DocumentPane(gLecteur.document)), false);
    }
};

std::vector<uint32_t> Image(GrafPtr port, int w, int h)
{
    std::vector<uint32_t> v;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            v.push_back(Encre(port, x, y));
    return v;
}

// A normal-view pane of 40 bars drawn into a 400 x 200 offscreen.
struct PaneNormale {
    PaneTest f{1, 40, LongRect{0, 400, 0, 200}};
    Offscreen32 o{400, 200};
    PaneNormale()
    {
        Prefs.MontrePosMusique = 1;
        Prefs.LargeurCurseur = 2;
        Prefs.CentrePosMusique = 0;
        f.doc->offscreenDocument = o.port;
    }
    ~PaneNormale() { f.doc->offscreenDocument = nullptr; }
};

} // namespace

TEST(SuiviLecture, MarkerIsDrawnAtTheTimesXAndRemovedByASecondInversion)
{
    PaneNormale p;
    Lecture l(p.f.doc);
    _SetPort(p.o.port);
    const auto vide = Image(p.o.port, 400, 200);
    const uint32_t t = kMesure + kNoire;
    const int32_t x = GetXTempsFenetreNormale(p.f.doc, t);
    ASSERT_GT(x, 20);
    ASSERT_LT(x, 380);
    EXPECT_EQ(InverseCurseurLectureA(p.f.doc, (int32_t)t, 0, nullptr), (int32_t)t);
    EXPECT_EQ(GetDernierTempsCurseur(), (int32_t)t);
    EXPECT_EQ(Encre(p.o.port, x, 100), 765u);
    EXPECT_EQ(Encre(p.o.port, x + 1, 100), 765u);
    EXPECT_EQ(Encre(p.o.port, x + 2, 100), 0u);
    // The erase step is the same inversion: the picture is back.
    EXPECT_TRUE(EffaceCurseurLecture(p.f.doc));
    EXPECT_EQ(GetDernierTempsCurseur(), -1);
    EXPECT_EQ(Image(p.o.port, 400, 200), vide);

    // A time whose x falls outside the content, and placement 3: nothing.
    EXPECT_EQ(InverseCurseurLectureA(p.f.doc, (int32_t)(39 * kMesure), 0, nullptr), -1);
    Prefs.CentrePosMusique = 3;
    EXPECT_EQ(InverseCurseurLectureA(p.f.doc, (int32_t)t, 0, nullptr), -1);
    EXPECT_EQ(Image(p.o.port, 400, 200), vide);
    // Another pane than the playing one is not erased.
    SDoc autre = *p.f.doc;
    EXPECT_FALSE(EffaceCurseurLecture(&autre));
}

TEST(SuiviLecture, MarkerNeverStaysBehindARedraw)
{
    PaneNormale p;
    Lecture l(p.f.doc, (int32_t)(kMesure + kNoire));
    RedessineFenetre(p.f.doc, 15);
    const auto sans = Image(p.o.port, 400, 200);
    MetAJourCurseurLecture(p.f.doc);
    ASSERT_EQ(GetDernierTempsCurseur(), (int32_t)(kMesure + kNoire));
    const auto avec = Image(p.o.port, 400, 200);
    ASSERT_NE(avec, sans);
    // A full and a partial redraw: the marker is on the new picture once.
    RedessineFenetre(p.f.doc, 15);
    EXPECT_EQ(Image(p.o.port, 400, 200), avec);
    Rect partie = {50, 0, 150, 400};
    RedessineRect(p.f.doc, &partie);
    EXPECT_EQ(Image(p.o.port, 400, 200), avec);
    // A recomputation of the window, then its update.
    MetAJourFenetreDocument(p.f.doc, 15);
    RedessineFenetre(p.f.doc, 15);
    EXPECT_EQ(Image(p.o.port, 400, 200), avec);
    // The play time moves: one marker, at the new place.
    gTempsInjecte = (int32_t)(kMesure + 2 * kNoire);
    ASSERT_LT(GetXTempsFenetreNormale(p.f.doc, kMesure + 2 * kNoire), 390);
    MetAJourCurseurLecture(p.f.doc);
    EXPECT_EQ(GetDernierTempsCurseur(), (int32_t)(kMesure + 2 * kNoire));
    EffaceCurseurLecture(p.f.doc);
    EXPECT_EQ(Image(p.o.port, 400, 200), sans);
}

TEST(SuiviLecture, PageByPageKeepsTheOffsetOfTheThreeQuarterPoint)
{
    PaneNormale p;
    Lecture l(p.f.doc);
    PartitionHdl s = p.f.partition;
    LongRect c;
    GetRectContenuFenetre(p.f.doc, 0, &c);
    const int32_t w = c.right - c.left - 16;
    const uint32_t t34 = GetTempsPosition(s, GetPositionAscenseurH(p.f.doc) + w - w / 4);
    const uint32_t debut34 = GetDebutMesure(s, GetMesureAuTemps(s, t34));
    const uint32_t t = t34 + kMesure + kNoire;
    DefilePageParPage(p.f.doc, (int32_t)t);
    const int32_t attendu = (int32_t)GetDebutMesure(s, GetMesureAuTemps(s, t)) - (int32_t)(t34 - debut34);
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), attendu);
    // A time left of the window goes to its bar's start; one inside stays.
    DefilePageParPage(p.f.doc, (int32_t)(kMesure + kNoire));
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), (int32_t)kMesure);
    DefilePageParPage(p.f.doc, (int32_t)(kMesure + 2 * kNoire));
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), (int32_t)kMesure);
    DefilePageParPage(p.f.doc, -1);
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), (int32_t)kMesure);
}

TEST(SuiviLecture, SmoothFollowKeepsTheTimeAtItsFraction)
{
    PaneNormale p;
    Lecture l(p.f.doc);
    PartitionHdl s = p.f.partition;
    Rect R;
    GetRectContenuFenetreRect(p.f.doc, 5, &R);
    const int32_t largeur = R.right - R.left;
    struct {
        int16_t placement;
        int32_t decalage;
    } cas[] = {{1, largeur / 2}, {2, largeur / 3}, {3, 0}};
    const uint32_t t = 6 * kMesure + kNoire;
    for (auto c : cas) {
        Prefs.CentrePosMusique = c.placement;
        SetValeurAscenseurH(p.f.doc, 0);
        OublieCurseurLecture(p.f.doc);
        SuitLectureLisse(p.f.doc, false, (int32_t)t);
        const int32_t x = GetPositionTemps(s, t) - c.decalage;
        EXPECT_EQ(GetValeurAscenseurH(p.f.doc), (int32_t)GetTempsPosition(s, x) - 2) << c.placement;
        EXPECT_NE(GetOffscreenSuivi(), nullptr);
    }
    // Placement 3: the picture scrolled, no marker in it.
    const auto image3 = Image(p.o.port, 400, 200);
    Prefs.CentrePosMusique = 1;
    SetValeurAscenseurH(p.f.doc, 0);
    SuitLectureLisse(p.f.doc, false, (int32_t)t);
    const int32_t xm = R.left + largeur / 2 + (GetPositionTemps(s, t) - GetPositionAscenseurH(p.f.doc) - largeur / 2);
    EXPECT_EQ(Encre(p.o.port, xm, 100), 765u);
    (void)image3;

    // A selection of more than 10080 ticks wholly visible: no scrolling,
    // the marker moves.
    SetValeurAscenseurH(p.f.doc, 0);
    (*s)->selection = LongRect{(int32_t)kNoire, (int32_t)(2 * kNoire), 0, 0};
    OublieCurseurLecture(p.f.doc);
    const uint32_t u = kMesure + 2 * kNoire;
    ASSERT_GT(GetPositionTemps(s, u) - largeur / 2, 0);
    SuitLectureLisse(p.f.doc, false, (int32_t)u);
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), 0);
    EXPECT_EQ(GetDernierTempsCurseur(), (int32_t)u);
    // A selection of 10080 ticks does not hold the view.
    (*s)->selection = LongRect{(int32_t)kNoire, (int32_t)(kNoire + 10080), 0, 0};
    SuitLectureLisse(p.f.doc, false, (int32_t)u);
    EXPECT_GT(GetValeurAscenseurH(p.f.doc), 0);
}

namespace {

class SuiviPage : public VuePage {
protected:
    Offscreen32 *o = nullptr;
    void SetUp() override
    {
        VuePage::SetUp();
        Prefs.MontrePosMusique = 1;
        Prefs.LargeurCurseur = 2;
        Prefs.CentrePosMusique = 0;
        DeuxPages();
    }
    void TearDown() override
    {
        doc->offscreenDocument = nullptr;
        delete o;
        VuePage::TearDown();
    }
    void Offscreen(int16_t l, int16_t h)
    {
        o = new Offscreen32(l, h);
        doc->offscreenDocument = o->port;
    }
};

} // namespace

TEST_F(SuiviPage, MarkerAtASystemsFirstBarStartIsOnThatSystem)
{
    Offscreen(1400, 400);
    Lecture l(doc);
    _SetPort(o->port);
    const Rect s0 = Systeme(0, 0)->rectEcran, s1 = Systeme(0, 1)->rectEcran;
    const uint32_t t = GetDebutMesure(partition, 2);
    InverseCurseurPage(doc, (int32_t)t);
    const int32_t x = s1.left + GetPositionTemps(partition, t) - GetPositionMesure(partition, 2);
    EXPECT_EQ(Encre(o->port, x, (s1.top + s1.bottom) / 2), 765u);
    EXPECT_EQ(Encre(o->port, x + 1, s1.bottom - 1), 765u);
    EXPECT_EQ(Encre(o->port, x + 2, s1.top + 1), 0u);
    // Not on the system that ends there, nor above or below the system.
    for (int32_t h = s0.left; h < s0.right; h += 7)
        EXPECT_EQ(Encre(o->port, h, (s0.top + s0.bottom) / 2), 0u) << h;
    EXPECT_EQ(Encre(o->port, x, s1.bottom + 1), 0u);
    InverseCurseurPage(doc, (int32_t)t);
    EXPECT_EQ(Encre(o->port, x, (s1.top + s1.bottom) / 2), 0u);
    // Inside a bar: moved by the time elapsed.
    const uint32_t u = GetDebutMesure(partition, 3) + kNoire;
    InverseCurseurPage(doc, (int32_t)u);
    EXPECT_EQ(Encre(o->port, s1.left + GetPositionTemps(partition, u) - GetPositionMesure(partition, 2), s1.top + 5),
              765u);
}

TEST_F(SuiviPage, MarkerInCollapsedBarsMovesInsideTheHeadBar)
{
    Offscreen(1400, 400);
    Lecture l(doc);
    _SetPort(o->port);
    // Bar 3 of the page table follows bar 2, which heads the group.
    EltMesure *vue = (EltMesure *)*(*partition)->tablesMesures[1];
    vue[3].horsLayout = 1;
    ASSERT_EQ(GetGroupementMesureVue(partition, 3), 1);
    const Rect s1 = Systeme(0, 1)->rectEcran;
    const uint32_t t = GetDebutMesure(partition, 3) + kNoire;
    InverseCurseurPage(doc, (int32_t)t);
    // Drawn inside the head bar, by the time elapsed in bar 3.
    const int32_t x =
        s1.left + GetPositionTemps(partition, GetDebutMesure(partition, 2) + kNoire) - GetPositionMesure(partition, 2);
    ASSERT_NE(x, s1.left + GetPositionTemps(partition, t) - GetPositionMesure(partition, 2));
    EXPECT_EQ(Encre(o->port, x, s1.top + 5), 765u);
}

TEST_F(SuiviPage, ATimePastTheLastSystemBringsItIntoView)
{
    // A window narrower than one page: page 1 is out of view.
    LongSetRect(&doc->rectContenu, 0, 0, 200, 150);
    Place();
    MetAJourAscenseursModePage(doc);
    EtatVuePage *etat = GetEtatVuePage(doc);
    ASSERT_EQ(etat->valeurH, 0);
    Lecture l(doc);
    SuitLecturePage(doc, (int32_t)(GetDebutMesure(partition, 7) + 20 * kMesure));
    PlacePagesFenetre(doc, true);
    EXPECT_GT(etat->valeurH, 0);
    // The last system (page 1, item 1) is in the content now.
    Rect contenu, s = Systeme(1, 1)->rectEcran, vu;
    GetRectContenuFenetreRect(doc, 0, &contenu);
    EXPECT_TRUE(Page(1)->montree);
    EXPECT_TRUE(SectRect(&s, &contenu, &vu));
    EXPECT_EQ(vu.top, s.top);
    EXPECT_EQ(vu.bottom, s.bottom);
}

// Bringing an element's time into view in page view goes through the
// page-view scrolling: the system showing it comes into the content once.
TEST_F(SuiviPage, BringingAnObjectIntoViewInPageViewScrollsToItsSystem)
{
    LongSetRect(&doc->rectContenu, 0, 0, 200, 150);
    Place();
    MetAJourAscenseursModePage(doc);
    EtatVuePage *etat = GetEtatVuePage(doc);
    ASSERT_EQ(etat->valeurH, 0);
    const uint32_t t = GetDebutMesure(partition, 7);
    EXPECT_TRUE(DefileVersObjet(doc, 1, t));
    PlacePagesFenetre(doc, true);
    EXPECT_GT(etat->valeurH, 0);
    EXPECT_TRUE(Page(1)->montree);
    const int32_t valeur = etat->valeurH;
    EXPECT_FALSE(DefileVersObjet(doc, 1, t));
    EXPECT_EQ(etat->valeurH, valeur);
    EXPECT_FALSE(DefileVersObjet(doc, 99, t)); // no such staff
}

// --- Highlight -----------------------------------------------------------------------

namespace {

struct AppelDessin {
    PorteeHdl portee;
    int16_t x;
    uint32_t duree;
    uint8_t couleur;
    int8_t hauteur;
    int32_t y;
};
std::vector<AppelDessin> gDessins;

int32_t Dessine(PorteeHdl portee, int16_t x, int16_t, EltPortee *e, uint32_t t, int32_t, int32_t, int16_t, int16_t,
                uint8_t, uint8_t)
{
    uint8_t aff = 0;
    const int32_t y = (*portee)->procs.GetYNote(portee, t, 0, e, &aff);
    gDessins.push_back({portee, x, e->duree, e->octets1[1], e->hauteur, y});
    return 0;
}

int32_t YNote(PorteeHdl, uint32_t, int32_t, EltPortee *e, uint8_t *aff)
{
    *aff = 0;
    return 100 - e->hauteur;
}

struct Surlignage {
    PaneNormale p;
    Lecture l{p.f.doc};
    Surlignage()
    {
        gDessins.clear();
        SetCouleurNoteJouee(5);
        for (int16_t i = 0; i < (*p.f.partition)->nbPortees; i++) {
            PorteeHdl s = p.f.Portee(i);
            (*s)->procs.DessineObjet = Dessine;
            (*s)->procs.GetYNote = YNote;
        }
        CalculeRectsPortees(p.f.doc);
    }
};

} // namespace

TEST(NotesJouees, ChordUnderThePlayTimeIsRedrawnInThePlayedColour)
{
    Surlignage s;
    PorteeHdl portee = s.p.f.Portee(0);
    // A chord of two quarters (the first chained), a quarter, a half.
    AjouteElements(portee, {{60, kNoire, kDrapeauAccord}, {64, kNoire, 0}, {67, kNoire, 0}, {65, 2 * kNoire, 0}});
    MetAJourNotesJouees(s.p.f.doc, nullptr, (int32_t)(kNoire / 2), true);
    ASSERT_EQ(gDessins.size(), 2u);
    EXPECT_EQ(gDessins[0].hauteur, 60);
    EXPECT_EQ(gDessins[1].hauteur, 64);
    EXPECT_EQ(gDessins[0].couleur, 5);
    // The staff's own position routine answered, through the saved slot.
    EXPECT_EQ(gDessins[0].y, 40);
    EXPECT_EQ((*portee)->procs.GetYNote, YNote);
    const int32_t chord = GetElementJouePortee(portee);
    EXPECT_TRUE(chord == 0 || chord == 1);
    // Same chord: nothing redrawn.
    gDessins.clear();
    MetAJourNotesJouees(s.p.f.doc, nullptr, (int32_t)(kNoire - 10), true);
    EXPECT_TRUE(gDessins.empty());
    // Next note: the chord in its own colour, then the note highlighted.
    MetAJourNotesJouees(s.p.f.doc, nullptr, (int32_t)(kNoire + 5), true);
    ASSERT_EQ(gDessins.size(), 3u);
    EXPECT_EQ(gDessins[0].couleur, 0);
    EXPECT_EQ(gDessins[1].couleur, 0);
    EXPECT_EQ(gDessins[2].hauteur, 67);
    EXPECT_EQ(gDessins[2].couleur, 5);
    EXPECT_EQ(GetElementJouePortee(portee), 2);
    // Time -1: the last chord once in its own colour, and -1 remembered.
    gDessins.clear();
    MetAJourNotesJouees(s.p.f.doc, nullptr, -1, true);
    ASSERT_EQ(gDessins.size(), 1u);
    EXPECT_EQ(gDessins[0].couleur, 0);
    EXPECT_EQ(GetElementJouePortee(portee), -1);
    gDessins.clear();
    MetAJourNotesJouees(s.p.f.doc, nullptr, -1, true);
    EXPECT_TRUE(gDessins.empty());
}

TEST(NotesJouees, ColourZeroAndTheElementsOwnColour)
{
    Surlignage s;
    PorteeHdl portee = s.p.f.Portee(0);
    AjouteElements(portee, {{60, kNoire, 0}, {62, kNoire, 0}});
    ((EltPortee *)*(*portee)->elements)[1].octets1[1] = 5;
    SetCouleurNoteJouee(0);
    MetAJourNotesJouees(s.p.f.doc, nullptr, 10, true);
    EXPECT_TRUE(gDessins.empty());
    EXPECT_EQ(GetElementJouePortee(portee), -1);
    SetCouleurNoteJouee(5);
    MetAJourNotesJouees(s.p.f.doc, nullptr, (int32_t)(kNoire + 10), true);
    ASSERT_EQ(gDessins.size(), 1u);
    EXPECT_EQ(gDessins[0].couleur, 1);
    // Without remembering (the follow offscreen) the staff keeps nothing.
    OublieNotesJouees(s.p.f.doc);
    gDessins.clear();
    MetAJourNotesJouees(s.p.f.doc, nullptr, 10, false);
    EXPECT_EQ(gDessins.size(), 1u);
    EXPECT_EQ(GetElementJouePortee(portee), -1);
    // A full recomputation of the window forgets the highlight.
    MetAJourNotesJouees(s.p.f.doc, nullptr, 10, true);
    ASSERT_EQ(GetElementJouePortee(portee), 0);
    MetAJourFenetreDocument(s.p.f.doc, 15);
    EXPECT_EQ(GetElementJouePortee(portee), -1);
}

// A staff freed while one of its notes is highlighted, by removing it or
// by closing its document, takes its highlight with it: the staff made
// after it (often at the same address) has none, and its first note is
// drawn highlighted when the play time reaches it.
TEST(NotesJouees, AFreedStaffLeavesNoHighlightToTheStaffMadeAfterIt)
{
    for (const bool fermeDocument : {false, true}) {
        SCOPED_TRACE(fermeDocument ? "document closed" : "staff removed");
        auto s = std::make_unique<Surlignage>();
        PorteeHdl ancienne = s->p.f.Portee(0);
        AjouteElements(ancienne, {{60, kNoire, 0}, {62, kNoire, 0}});
        MetAJourNotesJouees(s->p.f.doc, nullptr, 10, true);
        ASSERT_EQ(GetElementJouePortee(ancienne), 0);
        PorteeHdl nouvelle;
        if (fermeDocument) {
            s.reset();
            EXPECT_EQ(GetElementJouePortee(ancienne), -1);
            s = std::make_unique<Surlignage>();
            nouvelle = s->p.f.Portee(0);
        } else {
            SupprimePortee(s->p.f.partition, 0, 0);
            EXPECT_EQ(GetElementJouePortee(ancienne), -1);
            nouvelle = NouvellePortee(s->p.f.partition, kPorteeStandard);
            ASSERT_NE(nouvelle, nullptr);
            (*nouvelle)->hauteur = 60;
            (*nouvelle)->ligneBase = 44;
            s->p.f.Metriques();
            (*nouvelle)->procs.DessineObjet = Dessine;
            (*nouvelle)->procs.GetYNote = YNote;
            CalculeRectsPortees(s->p.f.doc);
        }
        EXPECT_EQ(GetElementJouePortee(nouvelle), -1);
        AjouteElements(nouvelle, {{60, kNoire, 0}, {62, kNoire, 0}});
        gDessins.clear();
        MetAJourNotesJouees(s->p.f.doc, nullptr, 10, true);
        ASSERT_EQ(gDessins.size(), 1u);
        EXPECT_EQ(gDessins[0].portee, nouvelle);
        EXPECT_EQ(gDessins[0].hauteur, 60);
        EXPECT_EQ(gDessins[0].couleur, 5);
    }
}

TEST(NotesJouees, DurationsAreSimplifiedToAHeadShape)
{
    Surlignage s;
    PorteeHdl portee = s.p.f.Portee(0);
    // One bar each: a sixteenth, a dotted half, a quarter triplet (3 in
    // the time of 2), a tuplet byte without denominator, and rests.
    struct {
        int8_t hauteur;
        uint32_t duree;
        uint8_t nolet;
        uint32_t attendu;
    } cas[] = {
        {60, kNoire / 4, 0x11, 40320},        // sixteenth: filled head
        {60, 120960, 0x11, 80640},            // dotted half: a half's head
        {60, 4 * kNoire + 10, 0x11, 161280},  // longer than a half
        {60, kNoire, 0x23, 40320},            // tuplet ratio applied, then shaped
        {60, kNoire * 3, 0x02, 80640},        // high nibble 0: left unchanged
        {-1, kNoire / 2, 0x11, 20160},        // eighth rest
        {-1, 3000, 0x11, 2520},               // short rest
        {-1, 2 * kNoire, 0x11, 80640},        // half rest
    };
    for (auto c : cas) {
        EltPortee e = {};
        e.hauteur = c.hauteur;
        e.duree = c.duree;
        e.nolet[0] = c.nolet;
        Boolean entiere = true;
        EXPECT_EQ(DureeDessinIsole(portee, &e, 0, 0, &entiere), c.attendu) << c.duree << " " << (int)c.nolet;
        EXPECT_FALSE(entiere);
    }
    // A sixteenth drawn alone: the stored element keeps its value.
    AjouteElements(portee, {{60, kNoire / 4, 0}});
    MetAJourNotesJouees(s.p.f.doc, nullptr, 5, true);
    ASSERT_EQ(gDessins.size(), 1u);
    EXPECT_EQ(gDessins[0].duree, 40320u);
    const uint32_t stockee = ((EltPortee *)*(*portee)->elements)[0].duree;
    EXPECT_EQ(stockee, kNoire / 4);
}

namespace {

// Bars 0 and 1 in 3/4, bar 1 optionally continued by bar 2 (a multi-bar
// rest), and the staff's whole-bar-rest option.
void TroisQuatre(PartitionHdl partition, PorteeHdl portee, Boolean option, Boolean jointe)
{
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int i = 0; i < 3; i++)
        InitSignatureMesure(&t[i].signature, 3, 4);
    t[1].optionsBarre[1] = jointe ? 1 : 0;
    RenumeroteMesures(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    (*portee)->pauseMesureEntiere = option;
}

} // namespace

// A rest filling a bar of its own is redrawn as a whole rest when the
// staff has the whole-bar-rest option; otherwise, from another start, when
// it refuses the form or when the bar continues the one before, it keeps
// a shape of its own value.
TEST(NotesJouees, AWholeBarRestInThreeFourIsRedrawnAsAWholeRest)
{
    struct {
        const char *nom;
        Boolean option, jointe;
        uint8_t drapeaux;
        int16_t mesure;
        uint32_t decalage, duree, attendu;
        Boolean entiere;
    } cas[] = {
        {"option", true, false, 0, 0, 0, 3 * kNoire, 161280, true},
        {"no option", false, false, 0, 0, 0, 3 * kNoire, 80640, false},
        {"refused", true, false, 0x10, 0, 0, 3 * kNoire, 80640, false},
        {"not at the bar start", true, false, 0, 0, kNoire, 3 * kNoire, 80640, false},
        {"first of two joined bars", true, true, 0, 1, 0, 3 * kNoire, 80640, false},
        {"joined bars filled", true, true, 0, 1, 0, 6 * kNoire, 161280, false},
        {"continuing bar", true, true, 0, 2, 0, 3 * kNoire, 80640, false},
    };
    for (auto c : cas) {
        SCOPED_TRACE(c.nom);
        Surlignage s;
        PartitionHdl partition = s.p.f.partition;
        PorteeHdl portee = s.p.f.Portee(0);
        TroisQuatre(partition, portee, c.option, c.jointe);
        ASSERT_EQ(GetDureeMesure(partition, 0), (int32_t)(3 * kNoire));
        EltPortee e = {};
        e.hauteur = -1;
        e.drapeaux = c.drapeaux;
        e.duree = c.duree;
        e.nolet[0] = 0x11;
        Boolean entiere = !c.entiere;
        const uint32_t debut = GetDebutMesure(partition, c.mesure) + c.decalage;
        EXPECT_EQ(DureeDessinIsole(portee, &e, debut, c.mesure, &entiere), c.attendu);
        EXPECT_EQ(entiere, c.entiere);
    }
}

// What a person sees: the highlighted rest filling a 3/4 bar is one glyph
// hanging from the fourth line (a whole rest, nothing cut off into the
// next bar) with the option, and a half rest sitting on the middle line
// without it.
TEST(NotesJouees, TheHighlightedWholeBarRestIsDrawnAsAWholeRest)
{
    PrepareMusique();
    for (const Boolean option : {true, false}) {
        SCOPED_TRACE(option);
        PaneNormale p;
        Lecture l{p.f.doc};
        SetCouleurNoteJouee(5);
        PartitionHdl partition = p.f.partition;
        PorteeHdl portee = p.f.Portee(0);
        EXPECT_EQ((*portee)->pauseMesureEntiere, 1); // a new staff's choice
        TroisQuatre(partition, portee, option, false);
        EltPortee e;
        InitElement(&e, kHauteurSilence, 3 * kNoire);
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
        InvalideTempsElements(portee, 0);
        // The content drawing places the staff and shows where its lines
        // are; then only the redraw is kept.
        const Rect tout = {0, 0, 200, 400};
        DessineContenuPaneDansPort(p.f.doc, p.o.port, &tout);
        std::vector<int> lignes;
        for (int y = 0, debut = -1; y <= 200; y++) {
            const bool encre = y < 200 && Encre(p.o.port, 390, y) > 300;
            if (encre && debut < 0)
                debut = y;
            if (!encre && debut >= 0) {
                lignes.push_back((debut + y - 1) / 2);
                debut = -1;
            }
        }
        ASSERT_EQ(lignes.size(), 5u);
        GrafPtr avant = qd.thePort;
        _SetPort(p.o.port);
        const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&blanc);
        PaintRect(&tout);
        _SetPort(avant);
        MetAJourNotesJouees(p.f.doc, nullptr, 10, true);
        WritePortArtifact(option ? "NotesJouees_pause_entiere.png" : "NotesJouees_demi_pause.png", p.o.port, 400,
                          200);
        // Ink in the two halves of the space over the middle line, where
        // the rest stands: the upper half under the fourth line (a whole
        // rest hangs from it), the lower half over the middle line (a half
        // rest sits on it).
        const int milieu = lignes[2], demi = std::max(1, (lignes[3] - lignes[2]) / 2);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(p.o.port, nullptr, &ligne, nullptr);
        auto encreEntre = [&](int y0, int y1, int x0 = 0) {
            uint32_t n = 0;
            for (int x = x0; x < 400; x++)
                for (int y = y0; y <= y1; y++) {
                    const uint8_t *px = base + (size_t)y * ligne + (size_t)x * 4;
                    n += px[0] != 0xFF || px[1] != 0xFF || px[2] != 0xFF;
                }
            return n;
        };
        const uint32_t dessous = encreEntre(lignes[1] + 1, lignes[1] + demi - 1);
        const uint32_t dessus = encreEntre(milieu - demi + 2, milieu - 1);
        EXPECT_EQ(dessous > 0, option) << dessous;
        EXPECT_EQ(dessus > 0, !option) << dessus;
        // Nothing of it reaches the next bar.
        const int x1 = (int)GetXDebutMesureFenetre(p.f.doc, 1);
        EXPECT_EQ(encreEntre(0, 199, x1), 0u) << x1;
        OublieNotesJouees(p.f.doc); // the next staff may take this one's place
    }
}

namespace {

struct AppelPage {
    int16_t x;
    int16_t mesure;
    LongRect rect;
    int16_t bas;
};
std::vector<AppelPage> gAppelsPage;

int32_t DessinePage(PorteeHdl portee, int16_t x, int16_t, EltPortee *, uint32_t, int32_t, int32_t, int16_t mesure,
                    int16_t, uint8_t, uint8_t)
{
    gAppelsPage.push_back({x, mesure, (*portee)->rectPortee, (*portee)->decalageBasFenetre});
    return 0;
}

} // namespace

TEST_F(SuiviPage, AnElementIsDrawnOnTheSystemShowingItsBar)
{
    PorteeHdl portee = GetPortee(partition, 1);
    (*portee)->procs.DessineObjet = DessinePage;
    (*portee)->largeurTeteFenetre = 9.0f;
    const LongRect avant = (*portee)->rectPortee;
    EltPortee e = {};
    e.hauteur = 60;
    e.duree = kNoire;
    gAppelsPage.clear();
    // Bar 6 is on page 1's second system, which shows staff 1 alone.
    const Point pt = {100, 300};
    DessineElementPageALaPosition(doc, portee, pt, GetDebutMesure(partition, 6), 6, &e, -1);
    ASSERT_EQ(gAppelsPage.size(), 1u);
    EXPECT_EQ(gAppelsPage[0].x, 295); // less half a head, truncated
    EXPECT_EQ(gAppelsPage[0].mesure, 6);
    const Rect &entree = Entree(1, 1, 0);
    EXPECT_EQ(gAppelsPage[0].rect.top, entree.top);
    EXPECT_EQ(gAppelsPage[0].rect.left, entree.left);
    EXPECT_EQ(gAppelsPage[0].bas, 34);
    EXPECT_EQ(memcmp(&(*portee)->rectPortee, &avant, sizeof avant), 0);
    // A drum staff stands 2 units left of the point.
    (*portee)->type = kPorteeBatterie;
    DessineElementPageALaPosition(doc, portee, pt, GetDebutMesure(partition, 6), 6, &e, -1);
    (*portee)->type = kPorteeStandard;
    ASSERT_EQ(gAppelsPage.size(), 2u);
    EXPECT_EQ(gAppelsPage[1].x, 298);
}

TEST_F(SuiviPage, ScrollingToTheNextSystemLeavesOneMarker)
{
    LongSetRect(&doc->rectContenu, 0, 0, 300, 200);
    Offscreen(300, 200);
    Place();
    MetAJourAscenseursModePage(doc);
    Lecture l(doc, (int32_t)(GetDebutMesure(partition, 1) + kNoire));
    MetAJourCurseurLecture(doc);
    ASSERT_GE(GetDernierTempsCurseur(), 0);
    // Page 1's last system is out of view: following scrolls to it.
    const int32_t t = (int32_t)(GetDebutMesure(partition, 7) + kNoire);
    gTempsInjecte = t;
    SuitLecturePage(doc, t);
    EXPECT_GT(GetEtatVuePage(doc)->valeurH, 0);
    EXPECT_EQ(GetDernierTempsCurseur(), t);
    // The update the scroll asked for: the page drawn where it now stands,
    // the marker taken off and put back over it.
    RedessineFenetre(doc, 15);
    EXPECT_EQ(GetDernierTempsCurseur(), t);
    const auto avec = Image(o->port, 300, 200);
    // Erased, the picture is the scrolled page without any marker.
    EffaceCurseurLecture(doc);
    const auto sans = Image(o->port, 300, 200);
    EXPECT_NE(avec, sans);
    OublieCurseurLecture(doc);
    RedessineFenetre(doc, 15);
    EXPECT_EQ(Image(o->port, 300, 200), sans);
}

namespace {

// A play time that moves a bar per call and ends playback after the
// fourth; what the window's scroll was at each call.
int32_t gAppelsTemps;
std::vector<int32_t> gDefilements;
SDoc *gPaneModale;
int32_t TempsQuiAvance(void)
{
    gDefilements.push_back(GetValeurAscenseurH(gPaneModale));
    if (++gAppelsTemps >= 4)
        gLecteur.enLecture = 0;
    return (int32_t)(gAppelsTemps * 3 * kMesure + kNoire);
}

} // namespace

TEST(SuiviLecture, ModalFollowScrollsWhilePlayingAndPutsTheViewBack)
{
    PaneNormale p;
    Lecture l(p.f.doc);
    gPaneModale = p.f.doc;
    gAppelsTemps = 0;
    gDefilements.clear();
    SetProcTempsLecture(TempsQuiAvance);
    SuiviLectureModal();
    // Each time past the three-quarter point put the play time at the left.
    ASSERT_GE(gDefilements.size(), 4u);
    EXPECT_EQ(gDefilements[0], 0);
    int32_t plusLoin = 0;
    for (int32_t v : gDefilements) {
        EXPECT_TRUE(v == 0 || (v - (int32_t)kNoire) % (int32_t)(3 * kMesure) == 0) << v;
        plusLoin = std::max(plusLoin, v);
    }
    EXPECT_GE(plusLoin, (int32_t)(6 * kMesure + kNoire));
    // Playback stopped by itself: the view is back where it was.
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), 0);
    EXPECT_EQ(GetDernierTempsCurseur(), -1);
}

TEST(SuiviLecture, ModalFollowWithNothingToPlayReturns)
{
    PaneNormale p;
    SDoc *avant = DocumentPane(gLecteur.document);
    gLecteur.document = nullptr;
    SuiviLectureModal();
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), 0);
    gLecteur.document = avant;
}

TEST_F(SuiviPage, ScrollingBackLeftStopsAtTheSystemsRightEdge)
{
    LongSetRect(&doc->rectContenu, 0, 0, 300, 200);
    Place();
    MetAJourAscenseursModePage(doc);
    EtatVuePage *etat = GetEtatVuePage(doc);
    ASSERT_EQ(etat->uniteH, 1.0f);
    etat->valeurH = etat->maxH;
    Place();
    // Page 1's first system, left of the view: the view moves left until
    // the system's right edge meets the view's right edge, no further.
    Lecture l(doc);
    DefileVersPosition(doc, nullptr, (int32_t)(GetDebutMesure(partition, 4) + 10), false, true);
    const int32_t droiteSysteme = Systeme(1, 0)->rectLayout.right + Page(1)->pageVue.left;
    EXPECT_EQ(etat->valeurH, droiteSysteme - 300);
}

TEST(SuiviLecture, MarkerSpansAPaneLowerInTheWindow)
{
    // A pane whose content starts 60 down the window: the marker covers
    // its content from top to bottom, and nothing above it.
    PaneTest f{1, 8, LongRect{0, 400, 60, 200}};
    Offscreen32 o{400, 200};
    Prefs.MontrePosMusique = 1;
    Prefs.LargeurCurseur = 2;
    Prefs.CentrePosMusique = 0;
    f.doc->offscreenDocument = o.port;
    Lecture l(f.doc);
    const uint32_t t = kMesure + kNoire;
    const int32_t x = GetXTempsFenetreNormale(f.doc, t);
    Rect c;
    GetRectContenuFenetreRect(f.doc, 0, &c);
    ASSERT_GE(c.top, 60);
    ASSERT_EQ(InverseCurseurLectureA(f.doc, (int32_t)t, 0, nullptr), (int32_t)t);
    EXPECT_EQ(Encre(o.port, x, c.top), 765u);
    EXPECT_EQ(Encre(o.port, x, c.bottom - 1), 765u);
    EXPECT_EQ(Encre(o.port, x, c.top - 1), 0u);
    f.doc->offscreenDocument = nullptr;
}

TEST(SuiviLecture, TheFollowSwitchFreesTheSmoothOffscreenWhenTurnedOff)
{
    PaneNormale p;
    Lecture l(p.f.doc);
    Prefs.CentrePosMusique = 1;
    ASSERT_FALSE(GetSuiviLecture(p.f.doc));
    BasculeSuiviLecture();
    ASSERT_TRUE(GetSuiviLecture(p.f.doc));
    SuitLectureLisse(p.f.doc, false, (int32_t)(6 * kMesure));
    ASSERT_NE(GetOffscreenSuivi(), nullptr);
    EXPECT_EQ(GetSommeilBoucle(), 1) << "the loop waits a tick between moves: no processor kept busy";
    BasculeSuiviLecture();
    EXPECT_FALSE(GetSuiviLecture(p.f.doc));
    EXPECT_EQ(GetOffscreenSuivi(), nullptr);
    // A pane that is not the playing window's master, or a pinned played
    // time, leaves the switch as it is.
    SDoc autre = *p.f.doc;
    EXPECT_FALSE(SetSuiviLecture(&autre, true));
    EXPECT_FALSE(GetSuiviLecture(p.f.doc));
    SetTempsJoueFige(p.f.doc, 5);
    EXPECT_FALSE(SetSuiviLecture(p.f.doc, true));
    EXPECT_FALSE(GetSuiviLecture(p.f.doc));
    SetTempsJoueFige(p.f.doc, 0);
    EXPECT_FALSE(SetSuiviLecture(p.f.doc, true));
    EXPECT_TRUE(GetSuiviLecture(p.f.doc));
}

// The toggle of a playing window (the Play menu while a score plays, the
// D key of a dialog) switches following for the playing score only, and
// never starts one.
TEST(SuiviLecture, TheToggleSwitchesAPlayingScoreAndStartsNone)
{
    PaneNormale p;
    {
        Lecture l(p.f.doc);
        InverseSuiviLecture();
        EXPECT_TRUE(GetSuiviLecture(p.f.doc));
        InverseSuiviLecture();
        EXPECT_FALSE(GetSuiviLecture(p.f.doc));
    }
    InverseSuiviLecture();
    EXPECT_FALSE(GetSuiviLecture(p.f.doc)) << "nothing plays: nothing to follow";
    EXPECT_EQ(gLecteur.enLecture, 0) << "and nothing was started";
}

// The mouse is not tracked over a score that plays with the display
// following it, outside page view; it is again once following stops.
TEST(SuiviLecture, FollowingSuspendsTheMouseTrackingOfThePlayingScoreOnly)
{
    PaneNormale p;
    EXPECT_FALSE(EstSuiviLectureActif(p.f.doc)) << "nothing plays";
    Lecture l(p.f.doc);
    EXPECT_FALSE(EstSuiviLectureActif(p.f.doc)) << "playing without following";
    SetSuiviLecture(GetMasterPane(p.f.doc), true);
    ASSERT_TRUE(GetSuiviLecture(p.f.doc));
    EXPECT_TRUE(EstSuiviLectureActif(p.f.doc));
    PaneNormale autre;
    EXPECT_FALSE(EstSuiviLectureActif(autre.f.doc)) << "another score";
    SetSuiviLecture(GetMasterPane(p.f.doc), false);
    EXPECT_FALSE(EstSuiviLectureActif(p.f.doc));
}

}  // namespace svuepage_suivi_test
