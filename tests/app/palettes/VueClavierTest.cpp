// The piano keyboard view: the key regions built for a rectangle, the key
// under a point, and the colours of a lit key through its states, drawn
// into an offscreen and read back.
#include "BreVueClavier.h"

#include "BreClavierMap.h"
#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "MainWindowTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "TimeManager.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vue_clavier_test {

namespace {

struct Vue {
    VueClavier v;
    Vue(uint16_t premiere, uint16_t nb, uint16_t noms = 0)
    {
        memset(&v, 0, sizeof v);
        v.instrument = -1;
        v.premiereOctave = premiere;
        v.nbOctaves = nb;
        v.nomsTouches = noms;
        for (NoteClavier &n : v.notes)
            n.touche = kToucheLibre;
    }
    ~Vue() { LibereRegionsClavier(&v); }
    Rect Boite(int16_t k) const
    {
        Rect r;
        GetRegionBounds(v.regions[k], &r);
        return r;
    }
};

struct Pixel {
    uint8_t r, g, b;
    bool operator==(const Pixel &o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream &operator<<(std::ostream &os, const Pixel &p)
{
    return os << "(" << (int)p.r << ", " << (int)p.g << ", " << (int)p.b << ")";
}

Pixel Lit(GrafPort *port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return Pixel{p[2], p[1], p[0]};
}

} // namespace

TEST(VueClavier, KeyCountFollowsTheOctavesAndStopsAtTheTopNote)
{
    const struct {
        uint16_t premiere, nb;
        int16_t touches;
    } cas[] = {
        {3, 5, 60},  // the palette's defaults: notes 36 to 95
        {0, 10, 109}, // ten octaves are capped at 109 keys
        {2, 9, 91},  // 115 - 24: nothing above note 115
        {9, 1, 7},   // 115 - 108
        // Fields no keyboard can have fall back on 3 and 5.
        {3, 0, 60},
        {10, 1, 60},
        {12, 5, 60},
        {3, 11, 60},
    };
    const Rect r = {0, 0, 100, 700};
    for (const auto &c : cas) {
        Vue v(c.premiere, c.nb);
        ASSERT_EQ(CalculeRegionsClavier(&r, 0, &v.v), 1);
        EXPECT_EQ(v.v.nbTouches, c.touches) << "first octave " << c.premiere << ", " << c.nb << " octaves";
        EXPECT_GE(v.v.premiereOctave * 12 + v.v.nbTouches, 0);
    }
}

TEST(VueClavier, KeysAreCentredAndBlackKeysLeanAwayFromTheirNeighbour)
{
    // 500 pixels for 35 white keys: 14 each, 10 left over, 5 on each side.
    Vue v(3, 5);
    const Rect r = {20, 100, 120, 600};
    ASSERT_EQ(CalculeRegionsClavier(&r, 0, &v.v), 1);
    const int16_t x0 = 105;
    EXPECT_EQ(v.Boite(0).left, x0);
    EXPECT_EQ(v.Boite(0).right, x0 + 14);
    // Black keys are 8 wide (2 x 14 / 3 made even), 2 / 3 of the key height
    // plus one, and lean one pixel: C sharp left, D sharp right, G sharp
    // not at all.
    const Rect cd = v.Boite(1);
    EXPECT_EQ(cd.left, x0 + 9);
    EXPECT_EQ(cd.right, x0 + 17);
    EXPECT_EQ(cd.top, 20);
    EXPECT_EQ(cd.bottom, 20 + 2 * 90 / 3 + 1);
    EXPECT_EQ(v.Boite(3).left, x0 + 2 * 14 - 4 + 1);
    EXPECT_EQ(v.Boite(8).left, x0 + 5 * 14 - 4);
    // The label band: a tenth of the height.
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{109, (int16_t)(x0 + 4)}), 0);
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{110, (int16_t)(x0 + 4)}), -1);
    // The white key's region goes round the black keys.
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{25, (int16_t)(x0 + 12)}), 1);
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{105, (int16_t)(x0 + 12)}), 0);
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{25, (int16_t)(x0 + 4)}), 0);
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{25, (int16_t)(x0 + 34 * 14 + 7)}), 59);
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{25, (int16_t)(x0 - 1)}), -1);
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{115, (int16_t)(x0 + 4)}), -1) << "the label band is no key";
}

TEST(VueClavier, NarrowKeysDoNotLeanNorPrintKeyNames)
{
    XvfbDisplay x; // key names come from the display's key map
    ASSERT_TRUE(x.Start(320, 200));
    OpenFocusedMainWindow();
    // Note 60 entered by the A key: key 24 of a keyboard from octave 3.
    LieToucheCommande(0, 60);
    const struct {
        int16_t largeur;   // of the rectangle, for 35 white keys
        int16_t blanche;   // the white key width that gives
        bool penche, noms;
        int16_t bande;
    } cas[] = {
        {35 * 8, 8, false, false, 10},
        {35 * 9, 9, true, false, 10},
        {35 * 11, 11, true, false, 10},
        {35 * 12, 12, true, true, 14}, // with names the band is at least 14 high
    };
    for (const auto &c : cas) {
        Vue v(3, 5, 1);
        const Rect r = {0, 0, 100, c.largeur};
        ASSERT_EQ(CalculeRegionsClavier(&r, 0, &v.v), 1);
        const int16_t t = (int16_t)(2 * c.blanche / 3), b = (int16_t)(t & ~1);
        const int16_t droite = (int16_t)(c.blanche - b / 2);
        EXPECT_EQ(v.Boite(1).left, c.penche ? droite - (t - 2) / 4 : droite) << c.blanche;
        EXPECT_EQ(v.v.etiquettes[24] != 0, c.noms) << c.blanche;
        EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{(int16_t)(99 - c.bande), 2}), 0) << c.blanche;
        EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{(int16_t)(100 - c.bande), 2}), -1) << c.blanche;
    }
}

TEST(VueClavier, RebuildingReleasesLitNotesAndDropsKeysTheRangeLost)
{
    Vue v(0, 9);
    const Rect r = {0, 0, 100, 700};
    v.v.notes[0].touche = 5;
    v.v.notes[0].etat = kEtatNoteTenue;
    v.v.notes[1].touche = 100;
    v.v.notes[1].etat = kEtatNoteTenue;
    v.v.nbOctaves = 1;
    ASSERT_EQ(CalculeRegionsClavier(&r, 0, &v.v), 1);
    EXPECT_EQ(v.v.notes[0].etat, (uint32_t)kEtatNoteRelache);
    EXPECT_EQ(v.v.notes[0].debut, -9999);
    EXPECT_EQ(v.v.notes[0].fin, -9999);
    EXPECT_EQ(v.v.notes[1].touche, kToucheLibre) << "no region is left for key 100";
    EXPECT_EQ(v.v.notes[2].touche, kToucheLibre);
    LibereRegionsClavier(&v.v);
    EXPECT_EQ(v.v.regions, nullptr);
    EXPECT_EQ(ToucheClavierSousPoint(&v.v, Point{10, 10}), -1);
}

// One key of a 5-octave keyboard drawn in an offscreen, read at a point of
// its lower part clear of frame and text.
struct DessinTouche : ::testing::Test {
    Vue v{3, 5};
    const Rect r = {0, 0, 100, 500};
    Pixel Touche(int16_t touche, uint32_t couleur, uint32_t etat, int32_t depuis, const char *nom,
                 bool perso = false, int16_t pan = 64)
    {
        Offscreen32 off(500, 100);
        EXPECT_NE(off.port, nullptr);
        if (!off.port)
            return Pixel{};
        EXPECT_EQ(CalculeRegionsClavier(&r, 0, &v.v), 1);
        NoteClavier n = {};
        n.touche = touche;
        n.etat = etat;
        n.couleur = couleur;
        n.marque = -1;
        n.debutFondu = TickCount() - (uint32_t)depuis;
        n.dureeFondu = 30;
        DessineToucheClavier(v.v.regions, nullptr, perso, &r, &n, 0x00FF00, 0x0000FF, pan, 0, 0, false, 0);
        WritePortArtifact(nom, off.port, 500, 100);
        Rect b;
        GetRegionBounds(v.v.regions[touche], &b);
        const int y = EstToucheNoire(touche) ? b.bottom - 4 : b.bottom - 6;
        return Lit(off.port, b.left + 3, y);
    }
};

TEST_F(DessinTouche, AWhiteKeyLightsPureAndFadesToItsLightColourThenToIvory)
{
    // Colour 0x00FF00: pure green while pressed, fading over 30 ticks to
    // (191, 255, 191), each lesser component three quarters of the way to
    // the largest; released, to the ivory of idle keys.
    EXPECT_EQ(Touche(24, 0x00FF00, kEtatNoteAppui, 0, "clavier-appui"), (Pixel{0, 255, 0}));
    EXPECT_EQ(Touche(24, 0x00FF00, kEtatNoteTenue, -1000, "clavier-tenue-debut"), (Pixel{0, 255, 0}));
    EXPECT_EQ(Touche(24, 0x00FF00, kEtatNoteTenue, 1000, "clavier-tenue-fin"), (Pixel{191, 255, 191}));
    const Pixel milieu = Touche(24, 0x00FF00, kEtatNoteTenue, 15, "clavier-tenue-milieu");
    EXPECT_NEAR(milieu.r, 95, 8) << "half way through the fade";
    EXPECT_EQ(Touche(24, 0x00FF00, kEtatNoteRelache, 1000, "clavier-relache"), (Pixel{255, 255, 240}));
    EXPECT_EQ(Touche(24, 0, kEtatNoteNouvelle, 0, "clavier-repos"), (Pixel{255, 255, 240}));
}

TEST_F(DessinTouche, ColourZeroUsesTheStandardRedAndBlackKeysTheirHeldColour)
{
    EXPECT_EQ(Touche(24, 0, kEtatNoteAppui, 0, "clavier-rouge"), (Pixel{255, 0, 0}));
    EXPECT_EQ(Touche(24, 0, kEtatNoteTenue, 1000, "clavier-orange"), (Pixel{255, 160, 0}));
    EXPECT_EQ(Touche(25, 0, kEtatNoteAppui, 0, "clavier-noire-rouge"), (Pixel{255, 0, 0}));
    EXPECT_EQ(Touche(25, 0x00FF00, kEtatNoteAppui, 0, "clavier-noire-verte"), (Pixel{128, 255, 128}));
    EXPECT_EQ(Touche(25, 0x00FF00, kEtatNoteRelache, 1000, "clavier-noire-fin"), (Pixel{128, 128, 128}));
    const Pixel repos = Touche(25, 0, kEtatNoteNouvelle, 0, "clavier-noire-repos");
    EXPECT_LT(repos.r + repos.g + repos.b, 3 * 100) << "an idle black key is dark";
}

TEST_F(DessinTouche, CustomColoursGoByPan)
{
    EXPECT_EQ(Touche(24, 0xFF0000, kEtatNoteAppui, 0, "clavier-gauche", true, 63), (Pixel{0, 255, 0}));
    EXPECT_EQ(Touche(24, 0xFF0000, kEtatNoteAppui, 0, "clavier-droite", true, 64), (Pixel{0, 0, 255}));
}

}  // namespace vue_clavier_test
