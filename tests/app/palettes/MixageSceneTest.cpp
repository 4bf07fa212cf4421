// The full mixer's scene view: the stage's geometry and where pan and
// volume put a bubble, bubble sizes from the output level, the ring the
// labels of coinciding bubbles go round, the selected bubbles' drag
// writing pan and volume, one numbering of bubbles with a generated staff
// in live mode, and a real xdotool drag under Xvfb of the flute's bubble to
// the stage's left edge, drawn where it was dropped; live mode's axis
// menus and labels, the family legend behind the view switch button, the
// family button on the stage and the help under the mouse.
#include "BreMixageScene.h"

#include "BreMixage.h"
#include "BreMixageComplet.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "CourbesParam.h"
#include "FenetresDocumentTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "MixageTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PopupTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "SourisXvfbTestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace mixage_scene_test {

namespace {

// A 500 x 500 stage: the area is 625 pixels square.
SceneMixage Scene500()
{
    SceneMixage s = {};
    s.zone = Rect{0, 0, 625, 625};
    CalculeSceneMixage(&s.zone, &s.scene, &s.sx, &s.sy);
    return s;
}

} // namespace

TEST(MixageSceneCalculs, TheStageAndWhereValuesPutABubble)
{
    const SceneMixage s = Scene500();
    EXPECT_EQ(s.scene.right - s.scene.left, 500);
    EXPECT_EQ(s.scene.bottom - s.scene.top, 500);
    EXPECT_EQ(s.scene.left, 62);
    struct Cas {
        int32_t X, Y;
        int16_t h, v;
    } cas[] = {
        {64 * 1000 / 127, 127 * 1000 / 127, (int16_t)(62 + 251), (int16_t)(62 + 500)}, // centre, bottom edge
        {0, 0, 62, 62},                                                                 // pan 0: the left edge
        {1000, 500, (int16_t)(62 + 500), (int16_t)(62 + 250)},
    };
    for (const Cas &c : cas) {
        const Point p = PointSceneMixage(&s, c.X, c.Y);
        EXPECT_EQ(p.h, c.h) << c.X;
        EXPECT_EQ(p.v, c.v) << c.Y;
    }
    // Back from points, limited to 0..1000.
    int32_t X, Y;
    ValeursPointSceneMixage(&s, Point{(int16_t)(62 - 40), (int16_t)(62 + 600)}, &X, &Y);
    EXPECT_EQ(X, 1000);
    EXPECT_EQ(Y, 0);
}

// Labels of bubbles at one place: the second is tried at (10, 0), (0, -5),
// (0, -5), (10, 0), (0, 0), (0, -10), ... and keeps the first place where
// it meets no label; a narrow label is free at once at (10, 0), a wide one
// only two rows up (12 pixels high, it must clear the first whole).
TEST(MixageSceneCalculs, CoincidingLabelsGoRoundTheRingOfOffsets)
{
    struct Cas {
        int16_t largeur;
        int16_t dh, dv;
    } cas[] = {{6, 10, 0}, {40, 0, -15}};
    for (const Cas &c : cas) {
        Bulle b[2] = {};
        for (Bulle &x : b) {
            x.etiquette = Rect{100, 200, 112, (int16_t)(200 + c.largeur)};
            x.etiquettePlacee = x.etiquette;
        }
        ResoutEtiquettesBulles(b, 2);
        EXPECT_EQ(b[0].etiquettePlacee.left, 200);
        EXPECT_EQ(b[1].etiquettePlacee.left - 200, c.dh) << c.largeur;
        EXPECT_EQ(b[1].etiquettePlacee.top - 100, c.dv) << c.largeur;
    }
    // Three at one place: the third goes on until it meets neither.
    Bulle t[3] = {};
    for (Bulle &x : t) {
        x.etiquette = Rect{100, 200, 112, 240};
        x.etiquettePlacee = x.etiquette;
    }
    ResoutEtiquettesBulles(t, 3);
    Rect a = t[2].etiquettePlacee, b = t[1].etiquettePlacee, z = t[0].etiquettePlacee, r;
    EXPECT_FALSE(SectRect(&a, &b, &r));
    EXPECT_FALSE(SectRect(&a, &z, &r));

    // Twelve labels at one place, wider than the rings reach: every one
    // clear of every other.
    Bulle d[12] = {};
    for (Bulle &x : d) {
        x.etiquette = Rect{100, 200, 112, 400};
        x.etiquettePlacee = x.etiquette;
    }
    ResoutEtiquettesBulles(d, 12);
    for (int i = 0; i < 12; i++)
        for (int j = i + 1; j < 12; j++)
            EXPECT_FALSE(SectRect(&d[i].etiquettePlacee, &d[j].etiquettePlacee, &r)) << i << " and " << j;
}

struct MixageScene : PaletteMixageTest {
    void SetUp() override
    {
        // The interface's strings: the axis menu's "None", the button's
        // and the legend's names.
        ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
        ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteMixageComplete, kPaletteMixageComplete, Rect{0, 0, 0, 0}));
        Clic(kItemVueScene);
        Dessine();
    }
    void TearDown() override
    {
        Clic(kItemVueTranches);
        SetModesVueSceneMixage(false, false);
        PaletteMixageTest::TearDown();
    }
    void Clic(int16_t item)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        ((ProcItemPalette)p->slots[kSlotItemHit])(p->dialogue, item);
        _SetPort(avant);
    }
    static Point Centre(const Rect &r) { return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)}; }
};

// Every mixer staff has its bubble where its pan and volume put it.
TEST_F(MixageScene, EachStaffIsABubbleWherePanAndVolumePutIt)
{
    SceneMixage *s = GetSceneMixage();
    ASSERT_EQ(s->nbBulles, 3);
    PorteeHdl flute = GetPortee(partition, 2);
    SetValeurMixage(p->dialogue, kMixagePan, flute, 0, false);
    SetValeurMixage(p->dialogue, kMixageVolume, flute, 127, false);
    Dessine();
    ASSERT_EQ(s->bulles[2].portee, flute);
    const Point c = Centre(s->bulles[2].bulle);
    EXPECT_EQ(c.h, s->scene.left);
    EXPECT_EQ(c.v, s->scene.bottom);
    // Silent level, not selected, plays: a white disc.
    const RGBColor w = Pixel((int16_t)(c.h - 1), (int16_t)(c.v - 1));
    EXPECT_EQ(w.red >> 8, 255);
    EXPECT_EQ(w.blue >> 8, 255);
    EXPECT_STREQ(s->bulles[2].nom[0] ? "named" : "", "named");
}

// Level 200 gives radius 32, shrinking by 8 a refresh after the music;
// a silent staff and the fixed size give radius 12 whatever the level, the
// smallest singer's width of the singing stage.
TEST_F(MixageScene, TheBubbleSizeFollowsTheLevelAndTheFixedSizeKeepsTwelve)
{
    SceneMixage *s = GetSceneMixage();
    PorteeHdl flute = GetPortee(partition, 2);
    const int16_t forts[4] = {200, 10, 0, 0};
    MetAJourBulleNiveaux(true, flute, 2, false, forts);
    EXPECT_EQ(s->bulles[2].niveau, 200);
    EXPECT_EQ(s->bulles[2].bulle.right - s->bulles[2].bulle.left, 64);
    std::vector<int16_t> niveaux, rayons;
    for (int i = 0; i < 3; i++) {
        MetAJourBulleNiveaux(false, flute, 2, false, nullptr);
        niveaux.push_back(s->bulles[2].niveau);
        rayons.push_back((int16_t)((s->bulles[2].bulle.right - s->bulles[2].bulle.left) / 2));
    }
    EXPECT_EQ(niveaux, (std::vector<int16_t>{192, 184, 176}));
    EXPECT_EQ(rayons, (std::vector<int16_t>{30, 29, 28}));
    for (int i = 0; i < 30; i++)
        MetAJourBulleNiveaux(false, flute, 2, false, nullptr);
    EXPECT_EQ(s->bulles[2].niveau, 0);
    EXPECT_EQ(s->bulles[2].bulle.right - s->bulles[2].bulle.left, 24);

    SetModesVueSceneMixage(true, false);
    MetAJourBulleNiveaux(true, flute, 2, false, forts);
    EXPECT_EQ(s->bulles[2].bulle.right - s->bulles[2].bulle.left, 24);
    SetModesVueSceneMixage(false, false);
}

// Two selected bubbles dragged 50 pixels right on a 500-pixel stage: both
// pans go from 64 to 76; the unselected staff keeps its pan.
TEST_F(MixageScene, DraggingSelectedBubblesMovesTheirPans)
{
    SceneMixage *s = GetSceneMixage();
    const Rect zone = Rect{0, 0, 625, 625};
    ASSERT_TRUE(PrepareBullesScene(&zone, 3));
    for (int16_t k = 0; k < 3; k++)
        MetAJourBulle(p->dialogue, false, GetPorteeBulle(p->dialogue, k), k, true);
    PorteeHdl piano = GetPortee(partition, 0), flute = GetPortee(partition, 2);
    // The two pianos share their instrument: select one piano and the flute.
    (*piano)->selectionMixage = 1;
    (*flute)->selectionMixage = 1;
    std::vector<Bulle> copie(s->bulles, s->bulles + 3);
    DeplaceBullesScene(p->dialogue, copie.data(), 50, 0, 0, -1, false);
    EXPECT_EQ(GetPanoramiqueMixage(piano), 76);
    EXPECT_EQ(GetPanoramiqueMixage(flute), 76);
    EXPECT_EQ(GetVolumeMixage(flute), 127) << "no vertical move, the volume stays";
    (*piano)->selectionMixage = 0;
    (*flute)->selectionMixage = 0;
}

// In live mode a generated staff has no bubble, and the numbering the
// drawing uses is the one the clicks use: bubble 1 is the staff after it.
TEST_F(MixageScene, AGeneratedStaffLeavesOneNumberingForDrawingAndClicks)
{
    PorteeHdl genere = GetPortee(partition, 1), flute = GetPortee(partition, 2);
    (*genere)->dependance = 3;
    SetModesVueSceneMixage(false, true);
    Dessine();
    SceneMixage *s = GetSceneMixage();
    ASSERT_EQ(s->nbBulles, 2);
    EXPECT_EQ(s->bulles[1].portee, flute);
    EXPECT_EQ(GetPorteeBulle(p->dialogue, 1), flute);
    // A drag of bubble 1 on the pan axis writes the flute, not the staff
    // that lies between.
    const int16_t avant = GetPanoramiqueMixage(genere);
    AppliquePositionBulle(p->dialogue, GetPorteeBulle(p->dialogue, 1), 0, -1, false, TELO_FOURCC('S', 't', 'e', 'r'), 0);
    EXPECT_EQ(GetPanoramiqueMixage(flute), 0);
    (void)avant;
    // Axis code none: nothing changes.
    AppliquePositionBulle(p->dialogue, flute, 0, -1, false, 0, 1000);
    EXPECT_EQ(GetPanoramiqueMixage(flute), 0);
    (*genere)->dependance = 0;
    SetModesVueSceneMixage(false, false);
}

// The flute's bubble dragged with the mouse to the stage's left edge: its
// pan becomes 0, it is selected and drawn there in the selected colour.
TEST_F(MixageScene, AMouseDragOfTheFlutesBubbleSetsItsPan)
{
    SceneMixage *s = GetSceneMixage();
    PorteeHdl flute = GetPortee(partition, 2);
    // The pianos' bubbles away from the flute's: the first bubble under
    // the mouse is the one dragged.
    SetValeurMixage(p->dialogue, kMixagePan, GetPortee(partition, 0), 100, false);
    Dessine();
    ASSERT_EQ(s->bulles[2].portee, flute);
    const Point depart = Centre(s->bulles[2].bulle);
    const Point arrivee = {depart.v, (int16_t)(s->scene.left - 30)};
    const Point g0 = Global(depart), g1 = Global(arrivee);
    GlisseSourisX(std::to_string(MainWindowId()), g0, g1, [&] { Clic(kItemMixageCompletZone); });
    EXPECT_EQ(GetPanoramiqueMixage(flute), 0);
    EXPECT_NE((*flute)->selectionMixage, 0);
    const Point c = Centre(s->bulles[2].bulle);
    EXPECT_EQ(c.h, s->scene.left);
    const RGBColor b = Pixel((int16_t)(c.h - 1), (int16_t)(c.v - 1));
    EXPECT_EQ(b.red >> 8, 0);
    EXPECT_EQ(b.green >> 8, 53248 >> 8);
    EXPECT_EQ(b.blue >> 8, 255);
}

// Live mode while playing: each sample of a drag erases the curve's points
// from the previous sample + 1 to its time and writes (t, value); the pan
// axis gets 'Ster' points, the volume axis 'Volu' points; the end of the
// recording leaves no forced value behind.
TEST_F(MixageScene, ALiveDragWritesCurvePointsAtThePlayTimes)
{
    PorteeHdl flute = GetPortee(partition, 2);
    const uint32_t ster = TELO_FOURCC('S', 't', 'e', 'r'), volu = TELO_FOURCC('V', 'o', 'l', 'u');
    // A point of an earlier take lies inside the second sample's span.
    const int16_t i = ChercheCourbeParam(flute, ster);
    ASSERT_GE(i, 0);
    InserePointCourbe(flute, i, 300, 50, 0);
    struct Echantillon {
        int32_t t, precedent, X, Y;
    } echantillons[] = {{240, -1, 0, 1000}, {480, 240, 1000, 500}};
    for (const Echantillon &e : echantillons) {
        AppliquePositionBulle(p->dialogue, flute, e.t, e.precedent, true, ster, e.X);
        AppliquePositionBulle(p->dialogue, flute, e.t, e.precedent, true, volu, e.Y);
    }
    auto temps = [&](uint32_t code) {
        std::vector<uint32_t> t;
        const int16_t n = GetIndexCourbeParam(flute, code);
        if (n < 0)
            return t;
        const CourbeParam *c = GetCourbeParam(flute, n);
        for (int32_t k = 0; k < c->nbPoints; k++)
            t.push_back(((PointCourbe *)*c->points)[k].temps);
        return t;
    };
    EXPECT_EQ(temps(ster), (std::vector<uint32_t>{240, 480})) << "the point at 300 is erased";
    EXPECT_EQ(temps(volu), (std::vector<uint32_t>{240, 480}));
    const CourbeParam *c = GetCourbeParam(flute, GetIndexCourbeParam(flute, ster));
    const PointCourbe *pts = (const PointCourbe *)*c->points;
    EXPECT_LT(pts[0].valeur, pts[1].valeur) << "left then right";
    EXPECT_NE(c->valeurForcee, kValeurCourbeAucune);
    FinEnregistrementCourbes(partition);
    EXPECT_EQ(GetCourbeParam(flute, GetIndexCourbeParam(flute, ster))->valeurForcee, kValeurCourbeAucune);
    EXPECT_EQ(GetCourbeParam(flute, GetIndexCourbeParam(flute, volu))->valeurForcee, kValeurCourbeAucune);
    DisposeCourbesParam(flute);
}

// The rubber band, dragged with the mouse over the two pianos' bubbles
// from an empty place of the stage, selects both and leaves the flute;
// both are drawn in the selected colour.
TEST_F(MixageScene, ARubberBandSelectsTheBubblesItMeets)
{
    SceneMixage *s = GetSceneMixage();
    PorteeHdl piano = GetPortee(partition, 0), piano2 = GetPortee(partition, 1), flute = GetPortee(partition, 2);
    SetValeurMixage(p->dialogue, kMixagePan, piano, 20, false);
    SetValeurMixage(p->dialogue, kMixageVolume, piano, 64, false);
    (*flute)->selectionMixage = 1;
    Dessine();
    ASSERT_EQ(s->bulles[0].portee, piano);
    const Rect b0 = s->bulles[0].bulle, b1 = s->bulles[1].bulle;
    const Point depart = {(int16_t)(b0.top - 30), (int16_t)(s->scene.left + 2)};
    const Point arrivee = {(int16_t)(b1.bottom + 10), (int16_t)(b1.right + 10)};
    GlisseSourisX(std::to_string(MainWindowId()), Global(depart), Global(arrivee),
                  [&] { Clic(kItemMixageCompletZone); });
    EXPECT_NE((*piano)->selectionMixage, 0);
    EXPECT_NE((*piano2)->selectionMixage, 0);
    EXPECT_EQ((*flute)->selectionMixage, 0) << "without Shift the band starts a new selection";
    const Point c = Centre(s->bulles[0].bulle);
    const RGBColor b = Pixel((int16_t)(c.h - 1), (int16_t)(c.v - 1));
    EXPECT_EQ(b.red >> 8, 0);
    EXPECT_EQ(b.blue >> 8, 255);
    (*piano)->selectionMixage = (*piano2)->selectionMixage = 0;
}

// The toggles at the stage's right: a click on the first sets the fixed
// size (every bubble radius 10), on the second the live mode; the master
// gauge in the left margin sets the output volume from where it is held.
TEST_F(MixageScene, TheTogglesSetTheModesAndTheGaugeTheMasterVolume)
{
    SceneMixage *s = GetSceneMixage();
    const Rect zone = s->zone;
    ASSERT_FALSE(EmptyRect(&s->jauge)) << "the left margin holds the gauge";
    const Rect fixe = RectToggleScene(0), live = RectToggleScene(1);
    ASSERT_FALSE(EmptyRect(&fixe));
    EXPECT_EQ(live.top - fixe.top, 48);
    EXPECT_GT(fixe.left, s->scene.right);
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    ClicScene(p->dialogue, &zone, doc, Centre(fixe));
    _SetPort(avant);
    EXPECT_EQ(s->bulles[2].bulle.right - s->bulles[2].bulle.left, 24) << "the fixed size";
    SetPortPalette(p);
    ClicScene(p->dialogue, &zone, doc, Centre(live));
    ClicScene(p->dialogue, &zone, doc, Centre(fixe));
    _SetPort(avant);
    EXPECT_NE(GetSceneMixage()->codeX, 0u);
    // Live mode: the stage's letters give way to the axes, the size is free.
    EXPECT_NE(s->bulles[2].bulle.right - s->bulles[2].bulle.left, 20);
    SetPortPalette(p);
    ClicScene(p->dialogue, &zone, doc, Centre(live));
    _SetPort(avant);

    const Rect &j = s->jauge;
    const int16_t h = (int16_t)(j.bottom - j.top);
    struct Cas {
        int16_t dessus;
        int16_t volume;
    } cas[] = {{0, 0}, {(int16_t)(h / 4), 32}, {(int16_t)(h + 20), 127}};
    for (const Cas &c : cas)
        EXPECT_EQ(VolumeJaugeScene(Point{(int16_t)(j.bottom - c.dessus), j.left}), c.volume) << c.dessus;
    const Point milieu = {(int16_t)(j.bottom - h / 4), (int16_t)((j.left + j.right) / 2)};
    const Point haut = {(int16_t)(j.bottom - h / 2), milieu.h};
    GlisseSourisX(std::to_string(MainWindowId()), Global(milieu), Global(haut), [&] { Clic(kItemMixageCompletZone); });
    EXPECT_EQ(GetVolumeSortieDocument(doc), 64);
    // The gauge's lower half is filled, its upper half black.
    SetPortPalette(p);
    RGBColor bas, dessus;
    GetCPixel(milieu.h, (int16_t)(j.bottom - 3), &bas);
    GetCPixel(milieu.h, (int16_t)(j.top + 3), &dessus);
    _SetPort(avant);
    EXPECT_GT(bas.green >> 8, 100);
    EXPECT_EQ(dessus.red | dessus.green | dessus.blue, 0);
}

// Live mode: each axis label pops up menu 323, "None" then every curve
// type, the axis's type checked; the choice becomes the axis's type and the
// label shows it; Escape keeps it. With no type on either axis a drag
// changes nothing.
TEST_F(MixageScene, TheAxisMenusChooseTheCurveEachAxisWrites)
{
    SceneMixage *s = GetSceneMixage();
    const uint32_t ster = TELO_FOURCC('S', 't', 'e', 'r'), volu = TELO_FOURCC('V', 'o', 'l', 'u');
    // A type of the table other than pan and volume.
    uint32_t autre = 0;
    for (int16_t r = 0; r < kNbTypesCourbes && !autre; r++)
        if (kTypesCourbes[r].code != ster && kTypesCourbes[r].code != volu)
            autre = kTypesCourbes[r].code;
    ASSERT_NE(ItemMenuCourbeAxe(autre), 0);
    const Rect zone = s->zone;
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    ClicScene(p->dialogue, &zone, doc, Centre(RectToggleScene(1)));
    _SetPort(avant);
    ASSERT_EQ(s->codeX, ster);
    // The letters gave way to the labels: light text across the x label.
    auto clairs = [&](const Rect &r) {
        int n = 0;
        for (int16_t y = r.top; y < r.bottom; y++)
            for (int16_t x = r.left; x < r.right; x++) {
                const RGBColor c = Pixel(x, y);
                n += (c.red >> 8) > 180 && (c.green >> 8) > 180 && (c.blue >> 8) > 180;
            }
        return n;
    };
    Rect rx, ry;
    SetPortPalette(p);
    GetRectAxeScene(p->dialogue, 1, &rx);
    GetRectAxeScene(p->dialogue, 0, &ry);
    _SetPort(avant);
    ASSERT_FALSE(EmptyRect(&rx));
    EXPECT_EQ(rx.right, s->scene.right);
    EXPECT_EQ(ry.left, s->scene.left);
    const Rect gaucheX = {rx.top, rx.left, rx.bottom, (int16_t)((rx.left + rx.right) / 2)};
    EXPECT_GT(clairs(gaucheX), 15) << "no x-axis label in live mode";

    struct Cas {
        int16_t axe;
        int16_t reponse;
        uint32_t avant, apres;
    } cas[] = {
        {1, ItemMenuCourbeAxe(autre), ster, autre},
        {1, 0, autre, autre}, // Escape
        {0, 1, volu, 0},
        {1, 1, autre, 0},
    };
    for (const Cas &c : cas) {
        OubliePopupsVus();
        RepondPopups(c.reponse);
        Rect r;
        SetPortPalette(p);
        GetRectAxeScene(p->dialogue, c.axe, &r);
        ClicScene(p->dialogue, &zone, doc, Centre(r));
        _SetPort(avant);
        ASSERT_EQ(NbPopupsVus(), 1) << c.axe << " " << c.reponse;
        const PopupVu &vu = PopupsVus().back();
        EXPECT_EQ(vu.idMenu, 323);
        ASSERT_EQ(vu.textes.size(), (size_t)kNbTypesCourbes + 1);
        EXPECT_EQ(vu.textes[0], "None");
        EXPECT_EQ(vu.coches, std::vector<int16_t>{ItemMenuCourbeAxe(c.avant)});
        EXPECT_EQ(c.axe == 1 ? s->codeX : s->codeY, c.apres);
    }
    RepondPopups(0);
    EXPECT_EQ(CodeItemMenuCourbeAxe(ItemMenuCourbeAxe(volu), 0), volu);
    EXPECT_EQ(CodeItemMenuCourbeAxe(kNbTypesCourbes + 2, autre), autre) << "past the table: the code stays";
    // The x label now reads "X: None", of another width than "X: Stereo".
    Rect aucune;
    SetPortPalette(p);
    GetRectAxeScene(p->dialogue, 1, &aucune);
    _SetPort(avant);
    EXPECT_NE(aucune.left, rx.left);

    // No type on either axis: a drag of the selected flute changes nothing.
    PorteeHdl flute = GetPortee(partition, 2);
    const int16_t pan = GetPanoramiqueMixage(flute), volume = GetVolumeMixage(flute);
    (*flute)->selectionMixage = 1;
    std::vector<Bulle> copie(s->bulles, s->bulles + s->nbBulles);
    DeplaceBullesScene(p->dialogue, copie.data(), 50, 40, 0, -1, false);
    EXPECT_EQ(GetPanoramiqueMixage(flute), pan);
    EXPECT_EQ(GetVolumeMixage(flute), volume);
    (*flute)->selectionMixage = 0;
    s->codeX = ster;
    s->codeY = volu;
    SetPortPalette(p);
    ClicScene(p->dialogue, &zone, doc, Centre(RectToggleScene(1)));
    _SetPort(avant);
}

// The view switch button, clicked with xdotool: strips, the stage, the
// legend of the ten families (their images and names in white, no
// bubble), then the strips again.
TEST_F(MixageScene, TheViewSwitchGoesThroughTheLegend)
{
    SceneMixage *s = GetSceneMixage();
    const Rect zone = s->zone;
    PorteeHdl flute = GetPortee(partition, 2);
    const Point c = Centre(s->bulles[2].bulle);
    ASSERT_EQ(s->bulles[2].portee, flute);
    auto clique = [&](Point q) {
        const Point g = Global(q);
        LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h), std::to_string(g.v)});
        PumpUntil([&] {
            Point m;
            GrafPtr avant = qd.thePort;
            SetPortPalette(p);
            GetMouse(&m);
            _SetPort(avant);
            return m.h == q.h && m.v == q.v;
        });
        Clic(kItemMixageCompletZone);
    };
    const Point bouton = Centre(RectBoutonVueScene(&zone));
    clique(bouton);
    ASSERT_TRUE(EstLegendeScene());
    Dessine();
    // Rows of (area height - 32) / 10 pixels from the top + 16: white text
    // right of each image.
    const int16_t pas = (int16_t)((zone.bottom - zone.top - 32) / 10);
    for (int16_t f = 0; f < 10; f++) {
        const int16_t y = (int16_t)(zone.top + 16 + f * pas);
        int blancs = 0;
        for (int16_t v = y; v < y + pas - 4; v++)
            for (int16_t h = (int16_t)(zone.left + pas + 20); h < zone.left + pas + 140; h++) {
                const RGBColor k = Pixel(h, v);
                blancs += (k.red >> 8) > 230 && (k.green >> 8) > 230 && (k.blue >> 8) > 230;
            }
        EXPECT_GT(blancs, 10) << "family " << f << " has no name";
    }
    const RGBColor centre = Pixel(c.h, c.v);
    EXPECT_FALSE((centre.red >> 8) == 255 && (centre.green >> 8) == 255 && (centre.blue >> 8) == 255)
        << "a bubble is drawn over the legend";
    EXPECT_EQ(AideSceneMixage(&zone, c), 264);
    clique(bouton);
    EXPECT_FALSE(EstLegendeScene());
    EXPECT_EQ(s->bulles, nullptr) << "the third click goes back to the strips";
    Clic(kItemVueScene);
    Dessine();
}

// The family button at the area's top left: menu 323 selects the staves of the chosen family (the flute's), drawn in
// the selected colour; then the help under the mouse, part by part.
TEST_F(MixageScene, TheFamilyButtonSelectsAFamilyAndTheHelpFollowsTheMouse)
{
    SceneMixage *s = GetSceneMixage();
    const Rect zone = s->zone;
    PorteeHdl piano = GetPortee(partition, 0), flute = GetPortee(partition, 2);
    const Rect familles = RectBoutonFamillesScene();
    ASSERT_FALSE(EmptyRect(&familles));
    EXPECT_LE(familles.bottom, s->scene.top) << "the button lies above the stage";
    // The button's face: light text on black.
    int clairs = 0;
    for (int16_t h = familles.left; h < familles.right; h++)
        for (int16_t v = familles.top; v < familles.bottom; v++) {
            const RGBColor k = Pixel(h, v);
            clairs += (k.red >> 8) > 180;
        }
    EXPECT_GT(clairs, 20);
    OubliePopupsVus();
    RepondPopups((int16_t)(2 + FamilleSon(flute)));
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    ClicScene(p->dialogue, &zone, doc, Centre(familles));
    _SetPort(avant);
    RepondPopups(0);
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus().back().idMenu, 323);
    EXPECT_NE((*flute)->selectionMixage, 0);
    EXPECT_EQ((*piano)->selectionMixage, 0);
    const Point c = Centre(s->bulles[2].bulle);
    const RGBColor b = Pixel((int16_t)(c.h - 1), (int16_t)(c.v - 1));
    EXPECT_EQ(b.red >> 8, 0);
    EXPECT_EQ(b.blue >> 8, 255);
    (*flute)->selectionMixage = 0;

    struct Cas {
        Point pt;
        int16_t aide;
    } cas[] = {
        {Centre(RectBoutonVueScene(&zone)), 257},
        {Centre(RectToggleScene(0)), 258},
        {Centre(RectToggleScene(1)), 266},
        {Centre(s->jauge), 260},
        {Centre(familles), 263},
        {c, 259},
        {Point{(int16_t)(s->scene.top + 3), (int16_t)(s->scene.left + 3)}, 255},
        {Point{(int16_t)(zone.top + 2), (int16_t)(zone.left + 2)}, 265},
    };
    for (const Cas &k : cas)
        EXPECT_EQ(AideSceneMixage(&zone, k.pt), k.aide) << k.pt.h << "," << k.pt.v;
}

}  // namespace mixage_scene_test
