// The viewer's mixer panel over real staves: its size for few and many
// staves and in a low area; pan and volume from the mouse, a bar too
// narrow to divide by leaving the value as it was; a mute drag painting
// several rows; the first resize taking over the size and the minimum
// size; the OK button closing it; a level above 200 drawn full in red.
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreIdentifiantsPortees.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "CursorMouse.h"
#include "ModeleTestSupport.h"
#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "PlugInMixerPanneau.h"
#include "Portees.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace plug_in_mixer_panneau_test {

namespace {

// Drives the mixer panel as a user would, over an offscreen port 400 pixels wide. Staves builds a
// document, its mixer entries and the placed panel; a click through PlugClickMixer then leaves a
// tracking function in etat->suivi, which the tests check and call themselves after moving the
// mouse. The viewer state and the panel are global, so SetUp resets the panel and TearDown clears
// the tracker, the document and the port before the document is freed.
struct MixerPanneauTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    SDoc *doc = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        PlugInCreeInstance(nullptr);
        etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 0;
        Fenetre(300);
        *PlugInGetPanneauMixer() = PanneauMixer{};
    }
    void TearDown() override
    {
        PlugInDisposeMixer(etat);
        etat->document = nullptr;
        etat->suivi = nullptr;
        // The port is deselected before it is closed, so that the current port never points at
        // freed memory.
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        PlugInDisposeFenetre();
        if (doc)
            LibereDocumentNatif(doc);
    }
    // Sets the viewer's area and a port of the same height; a second call replaces the port. Rect
    // is ordered top, left, bottom, right, so the height is the third value.
    void Fenetre(int16_t hauteur)
    {
        Rect r = {0, 0, hauteur, 400};
        PlugInSetRect(&r);
        if (port) {
            _SetPort(nullptr);
            TeloClosePortOffscreen(port);
        }
        port = NewOffscreen(400, hauteur);
        _SetPort(port);
    }
    // A document of n sounding staves with their mixer entries.
    void Staves(int16_t n)
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, n);
        doc->partitionCourante = partition;
        AttribueIdentifiantsPortees(doc);
        for (int16_t i = 0; i < n; i++) {
            PorteeHdl p = GetPortee(partition, i);
            (*p)->indexInstrument = -1;
            (*p)->lectureActive = 1;
            snprintf((*p)->nom, sizeof (*p)->nom, "Staff %d", i);
        }
        etat->document = doc;
        etat->garderDocument = 1;
        PlugInConstruitMixer(etat);
        ASSERT_EQ(n, NbEntreesMixer(etat->mixer));
        etat->mixerOuvert = 1;
        PlugInPlaceMixer(etat);
    }
    // The entries are an array inside the handle's block, so a reference from here ends with the
    // mixer it was taken from.
    EntreeMixer &Entree(int i) { return ((EntreeMixer *)*etat->mixer)[i]; }
    const Rect &P() { return PlugInGetPanneauMixer()->panneau; }
    // A point 4 pixels below the top of row i and dh pixels right of its left edge. Point takes v
    // first, then h.
    Point Ligne(int i, int16_t dh)
    {
        Rect r;
        PlugInRectLigneMixer(i, &r);
        return Point{(int16_t)(r.top + 4), (int16_t)(r.left + dh)};
    }
};

TEST_F(MixerPanneauTest, ThePanelHoldsItsRowsOrTheAreasHeightAndNeverLessThan116)
{
    Staves(3);
    EXPECT_EQ(3, PlugInGetPanneauMixer()->nbLignes);
    EXPECT_EQ(200, P().right - P().left);
    // 28 pixels a row and 60 for the rest: 3 rows give 144.
    EXPECT_EQ(3 * 28 + 60, P().bottom - P().top);
    PlugInDisposeMixer(etat);
    LibereDocumentNatif(doc);
    // Staves overwrites doc, so the first document is freed here; the null keeps TearDown from
    // freeing it again if the second one cannot be made.
    doc = nullptr;

    // More staves than fit: the area's height, and the sign of rows below.
    Staves(20);
    EXPECT_EQ(0, P().top);
    EXPECT_EQ(300, P().bottom);
    // (300 - 60) / 28 is 8 whole rows for the 20 staves.
    EXPECT_EQ((300 - 60) / 28, PlugInGetPanneauMixer()->nbLignes);
    // A plain spot of the panel gives the background colour; one differing pixel in the bottom
    // right corner is enough to prove that the icon was drawn.
    const Px fond = Get(port, P().left + 2, P().bottom - 40);
    bool signe = false;
    for (int y = P().bottom - 22; y < P().bottom - 6; y++)
        for (int x = P().right - 16; x < P().right; x++)
            signe = signe || !(Get(port, x, y) == fond);
    EXPECT_TRUE(signe) << "rows below are shown by their icon";

    // An area 80 pixels high: the panel rises above it to be 116 high.
    Fenetre(80);
    PlugInPlaceMixer(etat);
    // A bottom at 80 with a height of 116 puts the top at -36.
    EXPECT_EQ(80, P().bottom);
    EXPECT_EQ(116, P().bottom - P().top);
}

TEST_F(MixerPanneauTest, PanAndVolumeFollowTheMouseWithinTheirRanges)
{
    // The volumes fit (h - gauche) * 127 / width: 100 * 127 / 200 = 63. The pans fit a width 8
    // pixels shorter: 100 * 128 / 192 = 66, and 128 is already reached at 292. Points outside are
    // held to 0 and to 128 or 127. From a width of 8 downwards, both return the value passed in,
    // here 77.
    const struct {
        int16_t h, gauche, droite;
        uint16_t pan, volume;
    } cas[] = {
        {200, 100, 300, 66, 63},  {1000, 100, 300, 128, 127}, {0, 100, 300, 0, 0},   {100, 100, 300, 0, 0},
        {292, 100, 300, 128, 121}, {50, 40, 48, 77, 77},      {50, 40, 40, 77, 77}, {50, 40, 30, 77, 77},
    };
    for (const auto &c : cas) {
        const uint16_t pan = PlugInPanDuPoint(c.h, c.gauche, c.droite, 77);
        const uint16_t volume = PlugInVolumeDuPoint(c.h, c.gauche, c.droite, 77);
        EXPECT_EQ(c.pan, pan) << c.h << " over " << c.gauche << ".." << c.droite;
        EXPECT_EQ(c.volume, volume) << c.h << " over " << c.gauche << ".." << c.droite;
    }

    // Over a row: the bar tracks the volume, the name area the pan.
    Staves(2);
    Rect r, barre;
    PlugInRectLigneMixer(1, &r);
    PlugInRectBarreMixer(&r, &barre);
    Entree(0).volume = Entree(1).volume = 50;
    ASSERT_TRUE(PlugClickMixer(etat, Point{(int16_t)(barre.top + 3), (int16_t)(barre.left + 10)}));
    EXPECT_EQ(PlugInSuitVolume, etat->suivi);
    // TeloSetMousePosHV takes h first, the reverse of Point. The mouse is now right of the bar, so
    // the volume stops at 127.
    TeloSetMousePosHV((int16_t)(r.right - 2), (int16_t)(barre.top + 3));
    PlugInSuitVolume(etat, true);
    EXPECT_EQ(127, Entree(1).volume);
    EXPECT_EQ(50, Entree(0).volume) << "the other row keeps its volume";
    // Same h as the first click but higher in the row, above the bar, so that the height alone
    // selects pan instead of volume.
    ASSERT_TRUE(PlugClickMixer(etat, Point{(int16_t)(r.top + 4), (int16_t)(barre.left + 10)}));
    EXPECT_EQ(PlugInSuitPanoramique, etat->suivi);
    TeloSetMousePosHV(r.left, (int16_t)(r.top + 4));
    PlugInSuitPanoramique(etat, true);
    EXPECT_EQ(0, Entree(1).pan);
    EXPECT_TRUE(PlugInMixerModifie(etat));
}

TEST_F(MixerPanneauTest, AMuteDragOverThreeRowsMutesFour)
{
    Staves(5);
    const int16_t muet = (int16_t)(P().right - 10);
    const Point depart = Ligne(0, 0);
    ASSERT_TRUE(PlugClickMixer(etat, Point{depart.v, muet}));
    ASSERT_EQ(PlugInSuitMuet, etat->suivi);
    for (int i = 0; i < 4; i++) {
        const Point p = Ligne(i, 0);
        TeloSetMousePosHV(muet, p.v);
        // The tracker runs once for each row the mouse reaches. Its first call is over the row
        // just clicked and leaves that row muted; the row below the last one reached stays as it
        // was.
        PlugInSuitMuet(etat, true);
    }
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(i < 4, Entree(i).muted != 0) << "row " << i;
}

TEST_F(MixerPanneauTest, AFirstResizeTakesOverTheSizeAndThePanelKeepsItsMinimum)
{
    Staves(3);
    const Rect avant = P();
    const Point prise = {(int16_t)(P().bottom - 4), (int16_t)(P().right - 4)};
    ASSERT_TRUE(PlugClickMixer(etat, prise));
    ASSERT_EQ(PlugInSuitTailleMixer, etat->suivi);
    PanneauMixer *m = PlugInGetPanneauMixer();
    // The first call only records the size the panel already has, 200 by 144, although the mouse
    // has moved by 30 and 10.
    TeloSetMousePosHV((int16_t)(prise.h + 30), (int16_t)(prise.v + 10));
    PlugInSuitTailleMixer(etat, true);
    EXPECT_EQ(avant.right - avant.left, m->largeurUtilisateur);
    EXPECT_EQ(avant.bottom - avant.top, m->hauteurUtilisateur);
    // From then on a move counts from the previous mouse position: 40 - 30 adds 10 to the width
    // and 15 - 10 adds 5 to the height.
    TeloSetMousePosHV((int16_t)(prise.h + 40), (int16_t)(prise.v + 15));
    PlugInSuitTailleMixer(etat, true);
    EXPECT_EQ(avant.right - avant.left + 10, m->largeurUtilisateur);
    EXPECT_EQ(avant.bottom - avant.top + 5, m->hauteurUtilisateur);
    // A drag far up and left would give a negative size, so the limits of 112 and 116 take over.
    TeloSetMousePosHV(0, 0);
    PlugInSuitTailleMixer(etat, true);
    EXPECT_EQ(112, m->largeurUtilisateur);
    EXPECT_EQ(116, m->hauteurUtilisateur);
    EXPECT_EQ(112, P().right - P().left);
    EXPECT_EQ(116, P().bottom - P().top);

    // OK closes the panel.
    const Rect ok = m->ok;
    ASSERT_TRUE(PlugClickMixer(etat, Point{(int16_t)(ok.top + 4), (int16_t)(ok.left + 4)}));
    EXPECT_EQ(0, etat->mixerOuvert);
    EXPECT_FALSE(PlugClickMixer(etat, Point{2, 2})) << "outside the panel";
}

TEST_F(MixerPanneauTest, AMeterAbove200IsFullAndRed)
{
    // The meter is 40 pixels high and full at 200, so level 100 fills the lower 20, from y 30
    // down. The samples at y 12 and y 48 lie on either side of that edge.
    const Rect M = {10, 10, 50, 14};
    PlugInDessineNiveauMetre(&M, 250);
    for (int y = M.top; y < M.bottom; y++) {
        const Px p = Get(port, 11, y);
        EXPECT_GT(p.r, 150) << y;
        EXPECT_LT(p.g, 60) << y;
    }
    PlugInDessineNiveauMetre(&M, 100);
    const Px haut = Get(port, 11, M.top + 2), bas = Get(port, 11, M.bottom - 2);
    EXPECT_EQ(Grey(0xC0), haut) << "the upper half is empty at half level";
    EXPECT_GT(bas.g, 150);
    EXPECT_LT(bas.r, 60);
}

} // namespace

}  // namespace plug_in_mixer_panneau_test
