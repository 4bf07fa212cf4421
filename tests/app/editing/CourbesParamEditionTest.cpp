// The curve band: height and value mapping, hit tests, mouse edits, the
// two curve dialogs run through the dialog kit, the transformations, and
// the band drawn into a 32-bit offscreen.
#include "CourbesParamEdition.h"
#include "EtapesDialogueTestSupport.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "ColorManager.h"
#include "FontTestSupport.h"
#include "ModeleTestSupport.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SVUEPAGE.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const uint32_t kVolu = TELO_FOURCC('V', 'o', 'l', 'u');
const uint32_t kResf = TELO_FOURCC('R', 'e', 's', 'f');

struct Bande : ::testing::Test {
    PartitionHdl partition = PartitionDocumentQuatreQuatre(nullptr, 8, 1);
    PorteeHdl portee = (*partition)->portees[0];
    int16_t i = -1;
    void SetUp() override
    {
        (*portee)->rectBandeCourbe = {0, 2000, 100, 200};
        (*portee)->codeCourbeAffichee = kVolu;
        i = ChercheCourbeParam(portee, kVolu);
    }
    void TearDown() override
    {
        SetReponseQuestions(true);
        DisposePartition(partition);
    }
    void Points(const std::vector<std::pair<uint32_t, int16_t>> &p)
    {
        for (auto q : p)
            InserePointCourbe(portee, i, q.first, q.second, 0);
    }
    std::vector<std::pair<uint32_t, int16_t>> Lus()
    {
        std::vector<std::pair<uint32_t, int16_t>> r;
        const CourbeParam *c = GetCourbeParam(portee, i);
        for (int32_t k = 0; k < c->nbPoints; k++) {
            const PointCourbe p = ((const PointCourbe *)*c->points)[k];
            r.push_back({p.temps, p.valeur});
        }
        return r;
    }
    uint8_t Coupure(int32_t k) { return ((const PointCourbe *)*GetCourbeParam(portee, i)->points)[k].coupure; }
    LongPoint Ecran(uint32_t t, int16_t v)
    {
        return {GetPositionTemps(partition, t), HauteurValeurCourbe(100, 200, GetCourbeParam(portee, i), v)};
    }
};

TEST_F(Bande, HeightsAndValuesMapWithinTheMargins)
{
    const CourbeParam *c = GetCourbeParam(portee, i);
    // 92 pixels between the margins for 200 units.
    struct {
        int32_t v, y;
    } cas[] = {{0, 196}, {100, 150}, {200, 104}, {50, 173}};
    for (auto k : cas) {
        EXPECT_EQ(HauteurValeurCourbe(100, 200, c, k.v), k.y) << k.v;
        EXPECT_EQ(ValeurHauteurCourbe(100, 200, c, k.y), k.v) << k.y;
    }
}

TEST_F(Bande, PointsAreHitWithinThreePixelsAndLinesWithinTen)
{
    EXPECT_EQ(TesteSegmentCourbe(portee, i, {0, 0}), -2);
    Points({{0, 100}, {80640, 100}});
    const LongPoint p = Ecran(80640, 100);
    struct {
        int32_t dh, dv;
        bool touche;
    } cas[] = {{3, 0, true}, {-3, 3, true}, {4, 0, false}, {0, -4, false}};
    for (auto c : cas) {
        int32_t k = -1;
        EXPECT_EQ(TestePointCourbe(portee, i, {p.h + c.dh, p.v + c.dv}, &k), c.touche) << c.dh << "," << c.dv;
        if (c.touche) {
            EXPECT_EQ(k, 1);
        }
    }
    const LongPoint m = Ecran(40320, 100);
    EXPECT_EQ(TesteSegmentCourbe(portee, i, {m.h, m.v + 10}), 0);
    EXPECT_EQ(TesteSegmentCourbe(portee, i, {m.h, m.v - 11}), -1);
    SDoc doc = {};
    doc.partitionCourante = partition;
    EXPECT_EQ(TesteClicCourbe(&doc, {p.h + 1, p.v}), 1);
    EXPECT_EQ(TesteClicCourbe(&doc, {m.h, m.v}), 2);
    EXPECT_EQ(TesteClicCourbe(&doc, {m.h, m.v + 30}), 0);
}

TEST_F(Bande, DeletingASegmentRemovesItsLonelyEndsOrBreaksTheLine)
{
    Points({{0, 10}, {40320, 20}});
    SupprimeSegmentCourbe(portee, i, 0);
    EXPECT_EQ(GetCourbeParam(portee, i)->nbPoints, 0);

    Points({{0, 10}, {40320, 20}, {80640, 30}, {120960, 40}});
    SupprimeSegmentCourbe(portee, i, 1);
    EXPECT_EQ(Lus().size(), 4u);
    EXPECT_EQ(Coupure(1), 1);
    // The first segment now ends on a break: both its points go.
    SupprimeSegmentCourbe(portee, i, 0);
    EXPECT_EQ(Lus(), (std::vector<std::pair<uint32_t, int16_t>>{{80640, 30}, {120960, 40}}));
}

TEST_F(Bande, DraggingKeepsPointsApartAndMovesTheSelectedGroup)
{
    Points({{0, 100}, {40320, 100}, {80640, 100}});
    DeplacementCourbe d;
    ASSERT_TRUE(DebuteDeplacementCourbe(partition, portee, i, 1, &d));
    DeplacePointCourbe(&d, 100, 150, false);
    EXPECT_EQ(Lus()[1], (std::pair<uint32_t, int16_t>{1260, 150}));
    DeplacePointCourbe(&d, 80000, 300, false);
    EXPECT_EQ(Lus()[1], (std::pair<uint32_t, int16_t>{80640 - 2520, 200}));
    TermineDeplacementCourbe(&d);

    // Inside the selection the other selected points follow in value; with
    // Shift the later points follow in time, and points overtaken go.
    (*partition)->selection = {1000, 90000, 0, 0};
    ASSERT_TRUE(DebuteDeplacementCourbe(partition, portee, i, 2, &d));
    DeplacePointCourbe(&d, 20000, 50, true);
    TermineDeplacementCourbe(&d);
    EXPECT_EQ(Lus(), (std::vector<std::pair<uint32_t, int16_t>>{{0, 100}, {20000, 50}}));
    EXPECT_EQ(d.copie, nullptr);
}

TEST_F(Bande, TypeDialogRefusesBadLimitsWithItsWarnings)
{
    EtatDialogueTypesCourbes e = {};
    e.portee = portee;
    struct {
        int16_t rang;
        int32_t mn, mx;
        int16_t item;
        const char *texte;
    } cas[] = {
        {0, 10, 10, 5, "Minimal value can't be greater or equal to the maximal"},
        {6, 20, 400, 5, "The minimal value is out of range. Enabled range is 50 to 4000"},
        {0, 0, 300, 6, "The maximal value is out of range. Enabled range is 0 to 200"},
    };
    for (auto c : cas) {
        AfficheTypeCourbeDialogue(&e, c.rang);
        e.champs.minimum = c.mn;
        e.champs.maximum = c.mx;
        EXPECT_EQ(ValideDialogueTypeCourbe(&e), c.item) << c.texte;
        EXPECT_STREQ(GetDernierRapportErreur(), c.texte);
    }
    EXPECT_LT(GetIndexCourbeParam(portee, kResf), 0);
    // A valid change creates the curve with the new settings.
    AfficheTypeCourbeDialogue(&e, 6);
    e.champs.minimum = 100;
    e.champs.active = false;
    EXPECT_EQ(ValideDialogueTypeCourbe(&e), 0);
    const int16_t r = GetIndexCourbeParam(portee, kResf);
    ASSERT_GE(r, 0);
    EXPECT_EQ(GetCourbeParam(portee, r)->minimum, 100);
    EXPECT_EQ(GetCourbeParam(portee, r)->eteinte, 1);
}

// The curve dialogs of the application's resources on the test's own X
// server, played from a script.
using namespace etapes_dialogue;

// A click on the row of the type list that holds a type.
void CliqueLigne(DialogPtr d, int16_t rang)
{
    Rect liste;
    GetRectItem(d, 3, &liste);
    Point p = {(int16_t)(liste.top + rang * 12 + 6), (int16_t)(liste.left + 10)};
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&p);
    _SetPort(avant);
    TeloPostPseudoEvent(mouseDown, 0, 0, TickCount(), &p);
}

std::string Texte(DialogPtr d, int16_t item)
{
    char t[256];
    GetTexteItem(d, item, t);
    return t;
}

int16_t gCouleurGrille = -1;

} // namespace

// The colour grid, answered by the test.
Boolean SuitSourisCadreGris(int16_t grille, int16_t *couleur)
{
    EXPECT_EQ(grille, 128);
    if (gCouleurGrille < 0)
        return false;
    *couleur = gCouleurGrille;
    return true;
}

namespace {

struct DialoguesCourbes : Bande {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        SysEvtMask = everyEvent;
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        FlushEvents(everyEvent, 0);
        UsePrivateFontConfig();
        TeloGetFontList();
        Bande::SetUp();
        automatiques = SetAlertesAutomatiques(true);
        ProcIdleDialogue = JoueEtape;
        gEtape = 0;
        gTours = 0;
        gCouleurGrille = -1;
    }
    Boolean automatiques = false;
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        ProcIdleDialogue = nullptr;
        gEtapes.clear();
        Bande::TearDown();
    }
};

// The dialog opens on the shown type; a refused range keeps the list where
// it is; a click on a row stores the type and loads the one clicked, with
// the template items for MIDI controllers instead of the whole-score box.
TEST_F(DialoguesCourbes, TypeListLoadsTheClickedTypeOnlyAfterAValidRange)
{
    Points({{0, 50}});
    gEtapes = {
        [](DialogPtr d) {
            EXPECT_EQ(Texte(d, 5), "0");
            EXPECT_EQ(Texte(d, 6), "200");
            EXPECT_EQ(GetValeurItem(d, 4), 1);
            EXPECT_TRUE(EstItemVisible(d, 8));
            EXPECT_FALSE(EstItemVisible(d, 9));
            SetTexteItem(d, 5, "10");
            SetTexteItem(d, 6, "10");
            CliqueLigne(d, 11);
            return true;
        },
        [](DialogPtr d) {
            if (GetNbRapportsErreurs() == 0)
                return false;
            EXPECT_STREQ(GetDernierRapportErreur(), kTexteMinimumSuperieur);
            EXPECT_EQ(Texte(d, 6), "10") << "still the volume";
            SetTexteItem(d, 5, "0");
            SetTexteItem(d, 6, "200");
            CliqueLigne(d, 11);
            return true;
        },
        [](DialogPtr d) {
            if (Texte(d, 6) != "16383") // the first MIDI controller
                return false;
            EXPECT_FALSE(EstItemVisible(d, 8));
            EXPECT_TRUE(EstItemVisible(d, 9));
            SetTexteItem(d, 9, "Bn07mm");
            return Choisit(12); // steps
        },
        [](DialogPtr) { return Choisit(1); },
    };
    RemetAZeroRapportsErreurs();
    EXPECT_TRUE(DialogueTypesCourbes(portee));
    EXPECT_EQ(gEtape, gEtapes.size());
    const int16_t m = GetIndexCourbeParam(portee, TELO_FOURCC('M', 'i', 'd', '1'));
    ASSERT_GE(m, 0);
    EXPECT_STREQ(GetCourbeParam(portee, m)->nom, "Bn07mm");
    EXPECT_EQ(GetCourbeParam(portee, m)->marches, 1);
    EXPECT_EQ(GetCourbeParam(portee, i)->maximum, 200);
}

// The swatch opens the colour grid; the colour chosen there is stored on
// OK, and a grid closed without a choice changes nothing.
TEST_F(DialoguesCourbes, SwatchTakesTheColourChosenInTheGrid)
{
    const int16_t avant = GetCourbeParam(portee, i)->couleur;
    gEtapes = {[](DialogPtr) { return Choisit(7); }, [](DialogPtr) { return Choisit(1); }};
    EXPECT_TRUE(DialogueTypesCourbes(portee));
    EXPECT_EQ(GetCourbeParam(portee, i)->couleur, avant);
    gCouleurGrille = 77;
    gEtape = 0;
    gTours = 0;
    EXPECT_TRUE(DialogueTypesCourbes(portee));
    EXPECT_EQ(GetCourbeParam(portee, i)->couleur, 77);
}

TEST_F(DialoguesCourbes, LoweringTheMaximumScalesOrClampsThePointsAsAnswered)
{
    struct {
        bool oui;
        std::vector<int16_t> valeurs;
    } cas[] = {{true, {25, 50, 100}}, {false, {50, 100, 100}}};
    for (auto c : cas) {
        DisposeCourbesParam(portee);
        i = ChercheCourbeParam(portee, kVolu);
        Points({{0, 50}, {100, 100}, {200, 200}});
        SetReponseQuestions(c.oui);
        gEtapes = {[](DialogPtr d) {
            SetTexteItem(d, 6, "100");
            return Choisit(1);
        }};
        gEtape = 0;
        gTours = 0;
        const int32_t questions = GetNbQuestions();
        EXPECT_TRUE(DialogueTypesCourbes(portee));
        EXPECT_EQ(GetNbQuestions(), questions + 1);
        EXPECT_EQ(GetCourbeParam(portee, i)->maximum, 100);
        std::vector<int16_t> v;
        for (auto p : Lus())
            v.push_back(p.second);
        EXPECT_EQ(v, c.valeurs) << c.oui;
    }
    // Cancel puts the curves back as they were, even after a change was
    // stored by moving to another type.
    Handle avant = DupliqueCourbesParam(portee);
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 6, "50");
                   CliqueLigne(d, 1);
                   return true;
               },
               // Stereo loaded: the volume's new maximum was stored.
               [](DialogPtr d) { return Texte(d, 5) == "-200" && Choisit(2); }};
    gEtape = 0;
    gTours = 0;
    EXPECT_FALSE(DialogueTypesCourbes(portee));
    EXPECT_TRUE(CompareCourbesParam(avant, (*portee)->courbes));
    DisposeListeCourbes(avant);
}

// A click on a field chooses its operation; OK applies it to the whole
// score when nothing is selected.
TEST_F(DialoguesCourbes, TransformationDialogAppliesTheFieldClicked)
{
    Points({{40320, 60}, {80640, 100}});
    (*partition)->selection = {5000, 5001, 0, 0};
    gEtapes = {
        [](DialogPtr d) {
            EXPECT_EQ(GetValeurItem(d, 3), 1);
            EXPECT_EQ(Texte(d, 11), "100");
            SetTexteItem(d, 11, "50");
            return Choisit(11);
        },
        [](DialogPtr d) {
            EXPECT_EQ(GetValeurItem(d, 6), 1);
            EXPECT_EQ(GetValeurItem(d, 3), 0);
            return Choisit(1);
        },
    };
    EXPECT_TRUE(DialogueTransformeCourbe(portee, kVolu));
    EXPECT_EQ(Lus(), (std::vector<std::pair<uint32_t, int16_t>>{{40320, 30}, {80640, 50}}));

    gEtapes = {[](DialogPtr) { return Choisit(2); }};
    gEtape = 0;
    gTours = 0;
    EXPECT_FALSE(DialogueTransformeCourbe(portee, kVolu));
    EXPECT_EQ(Lus(), (std::vector<std::pair<uint32_t, int16_t>>{{40320, 30}, {80640, 50}}));
}

TEST_F(Bande, TransformationsReshapeTheRangeOrTheWholeScore)
{
    Points({{40320, 60}, {80640, 100}});
    uint32_t debut = 1, fin = 1;
    (*partition)->selection = {5000, 5001, 0, 0};
    GetIntervalleTransformation(partition, &debut, &fin);
    EXPECT_EQ(debut, 0u);
    EXPECT_EQ(fin, 8u * 161280u);

    ChampsTransformeCourbe t = {};
    t.operation = kTransformeEchelle;
    t.pourcentage = 50;
    TransformeCourbe(portee, kVolu, &t, debut, fin);
    EXPECT_EQ(Lus(), (std::vector<std::pair<uint32_t, int16_t>>{{40320, 30}, {80640, 50}}));

    t.operation = kTransformeConstante;
    t.valeur = 120;
    TransformeCourbe(portee, kVolu, &t, debut, fin);
    EXPECT_EQ(Lus(), (std::vector<std::pair<uint32_t, int16_t>>{{0, 120}, {fin, 120}}));

    // One period of 2520 ticks from 100 upwards: half periods alternate
    // 150 and 50, each held 630 ticks short of the next in the stepped form.
    DisposeCourbesParam(portee);
    i = ChercheCourbeParam(portee, kVolu);
    t.operation = kTransformeOscillationMarches;
    t.amplitude = 100;
    t.periode = 1;
    t.montante = true;
    TransformeCourbe(portee, kVolu, &t, 0, 2520);
    EXPECT_EQ(Lus(), (std::vector<std::pair<uint32_t, int16_t>>{{0, 150}, {630, 150}, {1260, 50}, {1890, 50}}));
}

TEST_F(Bande, TheBandDrawsGuidesAndTheCurveInItsColour)
{
    UsePrivateFontConfig();
    Points({{0, 50}, {8 * 161280, 50}});
    const int32_t droite = GetPositionTemps(partition, 8 * 161280);
    ASSERT_GT(droite, 400);
    (*portee)->rectBandeCourbe = {0, droite + 20, 100, 200};
    GrafPtr port = CreeOffscreenProfondeur((int16_t)(droite + 40), 240, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    EraseRect(&port->portRect);
    // Reference swatches of the two colours, outside the band.
    const Rect guide = {210, 0, 220, 10}, courbe = {210, 20, 220, 30};
    SetForeColor(254);
    PaintRect(&guide);
    SetForeColor(35);
    PaintRect(&courbe);
    SDoc doc = {};
    doc.partitionCourante = partition;
    const LongRect rect = {0, droite + 20, 40, 100};
    DessineCourbePortee(&doc, portee, &rect, 0, 0, 8 * 161280);
    _SetPort(avant);
    WritePortArtifact("CourbesParam_bande.png", port, droite + 40, 240);

    Rect r;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &r, &ligne, &profondeur);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
        return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
    };
    const int32_t x = droite / 2;
    EXPECT_EQ(pixel(x, 150), pixel(5, 215));       // the middle guide
    EXPECT_EQ(pixel(x, 100), pixel(5, 215));       // the top guide
    EXPECT_EQ(pixel(x, 173), pixel(25, 215));      // the curve at 50
    EXPECT_EQ(pixel(x, 230), 0xFFFFFFu);           // nothing outside the band
    EXPECT_NE(pixel(5, 215), pixel(25, 215));
    LibereOffscreen(&port);
}

// Outside page view the band begins past the ruler column, 12 or 24 pixels
// as the ruler is drawn; in page view it begins with the staff.
TEST_F(Bande, OutsidePageViewTheBandStartsPastTheRuler)
{
    UsePrivateFontConfig();
    Points({{0, 50}, {8 * 161280, 50}});
    (*portee)->rectBandeCourbe = {0, 200, 100, 200};
    struct Cas {
        uint32_t vue;
        uint8_t grandeRegle;
        int32_t premierX; // first column of the middle guide
    };
    for (const Cas &c : {Cas{kVueNormale, 0, 12}, Cas{kVueNormale, 1, 24}, Cas{kVuePage, 1, 0}}) {
        // Page view is a stored state: no command switches to it.
        (*partition)->modeAffichage = c.vue;
        Prefs.IsIconeZoomPortee = c.grandeRegle;
        GrafPtr port = CreeOffscreenProfondeur(220, 240, 32);
        ASSERT_NE(port, nullptr);
        GrafPtr avant = qd.thePort;
        _SetPort(port);
        EraseRect(&port->portRect);
        SDoc doc = {};
        doc.partitionCourante = partition;
        const LongRect rect = {0, 200, 40, 100};
        DessineCourbePortee(&doc, portee, &rect, 0, 0, 8 * 161280);
        _SetPort(avant);
        Rect r;
        uint32_t ligne;
        uint16_t profondeur;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &r, &ligne, &profondeur);
        auto blanc = [&](int32_t x, int32_t y) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            return ((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16) == 0xFFFFFFu;
        };
        if (c.premierX > 0) {
            EXPECT_TRUE(blanc(c.premierX - 1, 150)) << c.vue << " " << (int)c.grandeRegle;
        }
        EXPECT_FALSE(blanc(c.premierX, 150)) << c.vue << " " << (int)c.grandeRegle;
        LibereOffscreen(&port);
    }
    Prefs.IsIconeZoomPortee = 0;
}

// The dragged value's label sits up and to the right of the mouse on
// colour 3, framed, and is pushed back inside the content at the edges.
TEST(EtiquetteDeplacement, FollowsTheMouseInsideTheContent)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    GrafPtr port = CreeOffscreenProfondeur(200, 100, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    const Rect contenu = port->portRect;
    const Rect reference = {90, 0, 100, 10};
    SetForeColor(3);
    PaintRect(&reference);
    Rect r;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &r, &ligne, &profondeur);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
        return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
    };
    // The first column of the frame on a row through the label.
    auto gauche = [&](int32_t y) {
        for (int32_t x = 0; x < 200; x++)
            if (pixel(x, y) == 0)
                return x;
        return -1;
    };
    struct {
        Point souris;
        int32_t gauche, haut;
    } cas[] = {
        {{60, 40}, 64, 22},  // 24 right, 38 up
        {{20, 40}, 64, 0},   // too high: down to the top
        {{60, 195}, -1, 22}, // too far right: back inside, checked below
    };
    for (auto c : cas) {
        const Rect fond = {0, 0, 90, 200};
        EraseRect(&fond);
        DessineEtiquetteDeplacement(c.souris, 150, &contenu);
        if (c.gauche >= 0)
            EXPECT_EQ(gauche(c.haut + 7), c.gauche) << c.souris.h << "," << c.souris.v;
        else
            EXPECT_EQ(pixel(199, c.haut + 7), 0u) << "the right edge of the frame on the content's edge";
        EXPECT_EQ(pixel(c.souris.h == 195 ? 198 : c.gauche + 1, c.haut + 1), pixel(5, 95)) << "colour 3 inside, mouse " << c.souris.h << "," << c.souris.v;
        EXPECT_EQ(pixel(c.souris.h == 195 ? 199 : c.gauche, c.haut), 0u) << "framed";
    }
    _SetPort(avant);
    WritePortArtifact("CourbesParam_etiquette.png", port, 200, 100);
    LibereOffscreen(&port);
}

} // namespace
