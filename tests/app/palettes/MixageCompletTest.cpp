// The full mixer: its layout for a window size, the meter colours, a
// meter's rise, fall and held peak by injected ticks, and the window on a
// document under Xvfb: a strip per staff, the knobs drawn, the wheel over
// a knob writing the staff's instrument, and a document that closes.
#include "BreMixageComplet.h"

#include "BreAccesPortee.h"
#include "BreItems.h"
#include "BreMixage.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "FenetresDocumentTestSupport.h"
#include "MixageTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SINSTRUM.h"
#include "Windows.h"

#include <gtest/gtest.h>

namespace mixage_complet_test {

TEST(MixageCompletCalculs, TheLayoutFollowsTheWindowSize)
{
    struct Cas {
        int16_t largeur, hauteur, legende, h1, tranches;
        Boolean surround;
        int16_t W, H, rangees, max, segments;
    } cas[] = {
        // Too small: the minimum size.
        {100, 100, 46, 0, 3, false, 130, 160, 1, 2, 4},
        // 30 staves in 600 pixels with a 90-pixel legend: one row, scrolled.
        {600, 400, 90, 0, 31, false, 600, 400, 1, 20, 52},
        // Room for every strip: nothing to scroll.
        {600, 400, 90, 0, 3, false, 600, 400, 1, 0, 52},
        // Taller than 468 + 16 + h1: two rows of 16 strips.
        {600, 495, 90, 10, 31, false, 600, 495, 2, 4, 22},
        {600, 494, 90, 10, 31, false, 600, 494, 1, 20, 63},
        // Taller than 702 + 16 + h1 and still too narrow: three rows.
        {600, 730, 90, 10, 31, false, 600, 730, 3, 0, 22},
        // A very tall single row stops at 63 segments.
        {2000, 1000, 90, 0, 3, false, 2000, 1000, 1, 0, 63},
        // Surround: a taller panel and half the segments.
        {600, 400, 90, 0, 3, true, 600, 400, 1, 0, 20},
    };
    for (const Cas &c : cas) {
        AgencementMixageComplet a;
        CalculeAgencementMixageComplet(c.largeur, c.hauteur, c.legende, c.h1, c.tranches, c.surround, &a);
        const std::string quoi = std::to_string(c.largeur) + "x" + std::to_string(c.hauteur) + " n=" +
                                 std::to_string(c.tranches);
        EXPECT_EQ(a.largeur, c.W) << quoi;
        EXPECT_EQ(a.hauteur, c.H) << quoi;
        EXPECT_EQ(a.rangees, c.rangees) << quoi;
        EXPECT_EQ(a.maxDefilement, c.max) << quoi;
        EXPECT_EQ(a.segments, c.segments) << quoi;
    }
}

TEST(MixageCompletCalculs, TheMeterColoursRunFromGreenThroughYellowToRed)
{
    RGBColor c[kMaxSegmentsTranche];
    CouleursVuMetreMixage(52, c);
    EXPECT_EQ(c[0].red, 0);
    EXPECT_EQ(c[0].green, 20000 + 90000 / 52);
    for (int j = 1; j < 26; j++)
        EXPECT_GT(c[j].green, c[j - 1].green) << j;
    EXPECT_EQ(c[26].red, 10000) << "where the green passes its top";
    EXPECT_EQ(c[26].green, 65535);
    EXPECT_EQ(c[46].red, 65535) << "where the red passes its top";
    EXPECT_EQ(c[46].green, 50000);
    // Yellow in the middle, then orange, then red at the top.
    EXPECT_GT(c[40].red, 50000);
    EXPECT_EQ(c[40].green, 65535);
    EXPECT_EQ(c[51].red, 65535);
    EXPECT_EQ(c[51].green, 0);
    EXPECT_EQ(c[51].blue, 0);
}

TEST(MixageCompletCalculs, AMeterRisesAtOnceFallsASegmentARefreshAndHoldsItsPeak)
{
    EtatVuMetre m = {};
    m.crete = -1;
    m.expiration = -1;
    const uint32_t t0 = 5000;
    ASSERT_TRUE(AvanceVuMetre(&m, -1, 52, t0));
    EXPECT_EQ(m.allumes, 0);
    ASSERT_TRUE(AvanceVuMetre(&m, 120, 52, t0));
    EXPECT_EQ(m.allumes, 25);
    EXPECT_EQ(m.crete, 25);
    for (int k = 1; k <= 10; k++) {
        ASSERT_TRUE(AvanceVuMetre(&m, 0, 52, t0 + (uint32_t)k));
        EXPECT_EQ(m.allumes, 25 - k) << k;
        EXPECT_EQ(m.crete, 25) << "the peak stays for two seconds";
    }
    AvanceVuMetre(&m, 0, 52, t0 + 120);
    EXPECT_EQ(m.crete, 25);
    AvanceVuMetre(&m, 0, 52, t0 + 121);
    EXPECT_EQ(m.crete, -1) << "and goes after them";
    while (m.allumes > 0)
        AvanceVuMetre(&m, 0, 52, t0 + 200);
    EXPECT_FALSE(AvanceVuMetre(&m, 0, 52, t0 + 201)) << "a dark meter fed silence draws nothing";

    // 241 and above light every segment, the top one as the peak.
    for (int16_t niveau : {241, 255}) {
        EtatVuMetre e = {};
        e.crete = -1;
        e.expiration = -1;
        AvanceVuMetre(&e, niveau, 52, t0);
        EXPECT_EQ(e.allumes, 51) << niveau;
        EXPECT_EQ(e.crete, 51) << niveau;
    }
}

struct MixageComplet : PaletteMixageTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteMixageComplete, kPaletteMixageComplete, Rect{0, 0, 0, 0}));
        Dessine();
    }
    // The global point of the centre of a knob of strip i.
    Point CentreBouton(int16_t i, int16_t genre)
    {
        const Rect t = GetRectTranche(p->dialogue, i);
        const Rect b = GetRectBoutonTranche(genre, &t);
        Point q = {(int16_t)((b.top + b.bottom) / 2), (int16_t)((b.left + b.right) / 2)};
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        LocalToGlobal(&q);
        _SetPort(avant);
        return q;
    }
    // Pixels of a knob that differ from its panel.
    std::vector<bool> Bouton(int16_t i, int16_t genre)
    {
        const Rect t = GetRectTranche(p->dialogue, i);
        const Rect b = GetRectBoutonTranche(genre, &t);
        const RGBColor fond = Pixel((int16_t)(b.left + 1), (int16_t)(b.top + 1));
        std::vector<bool> v;
        for (int16_t y = b.top; y < b.bottom; y++)
            for (int16_t x = b.left; x < b.right; x++) {
                const RGBColor c = Pixel(x, y);
                v.push_back(c.red != fond.red || c.green != fond.green || c.blue != fond.blue);
            }
        return v;
    }
};

TEST_F(MixageComplet, AFirstOpenShowsAStripPerStaffInItsDefaultWindow)
{
    EXPECT_EQ(GetDocumentMixageComplet(), doc);
    EXPECT_EQ(GetNbTranchesMixageComplet(), 4) << "three staves and the master strip";
    const Rect port = ((WindowPtr)p->dialogue)->port.portRect;
    EXPECT_EQ(port.right - port.left, 466);
    EXPECT_EQ(port.bottom - port.top, 310);
    EXPECT_EQ(p->rectFenetre.top, 32);

    // Master strip first, then the staves in their order, 44 pixels apart.
    const Rect m = GetRectTranche(p->dialogue, 0), s1 = GetRectTranche(p->dialogue, 1);
    EXPECT_EQ(s1.left - m.left, 44);
    PorteeHdl s = nullptr;
    const Rect s3 = GetRectTranche(p->dialogue, 3);
    EXPECT_EQ(TrancheSousPoint(p->dialogue, Point{(int16_t)(s3.top + 5), (int16_t)(s3.left + 5)}, &s), 3);
    EXPECT_EQ(s, GetPortee(partition, 2));
    EXPECT_EQ(TrancheSousPoint(p->dialogue, Point{(int16_t)(m.top + 5), (int16_t)(m.left + 5)}, &s), 0);
    EXPECT_EQ(s, nullptr);

    // The meters start dark: the bottom segment in the unlit blue.
    const EtatVuMetre *e = GetEtatVuMetreTranche(1, 0);
    ASSERT_NE(e, nullptr);
    const RGBColor c = Pixel((int16_t)(e->bas.left + 5), (int16_t)(e->bas.top + 1));
    EXPECT_EQ(c.red >> 8, 0);
    EXPECT_EQ(c.green >> 8, 0);
    EXPECT_NEAR(c.blue >> 8, 30000 >> 8, 2);
    // Both knobs are drawn on the panel.
    std::vector<bool> pan = Bouton(1, kMixagePan);
    EXPECT_GT(std::count(pan.begin(), pan.end(), true), 100);
}

TEST_F(MixageComplet, TheWheelOverAKnobTurnsItAndWritesTheInstrument)
{
    PorteeHdl flute = GetPortee(partition, 2), piano = GetPortee(partition, 1);
    ASSERT_EQ(GetPanoramiqueMixage(flute), 64);
    const std::vector<bool> avant = Bouton(3, kMixagePan);
    EXPECT_EQ(MoletteMixageComplet(-3, CentreBouton(3, kMixagePan), p->dialogue), 0);
    EXPECT_EQ(GetPanoramiqueMixage(flute), 61);
    EXPECT_EQ(GetPanoramiqueMixage(piano), 64) << "another instrument keeps its pan";
    EXPECT_NE(Bouton(3, kMixagePan), avant) << "the knob is drawn at its new value";
    EXPECT_EQ(MoletteMixageComplet(-100, CentreBouton(3, kMixagePan), p->dialogue), 0);
    EXPECT_EQ(GetPanoramiqueMixage(flute), 0) << "limited to 0";
    EXPECT_EQ(MoletteMixageComplet(5, CentreBouton(2, kMixageVolume), p->dialogue), 0);
    EXPECT_EQ(GetVolumeMixage(piano), 127);
    EXPECT_EQ(MoletteMixageComplet(-7, CentreBouton(2, kMixageVolume), p->dialogue), 0);
    EXPECT_EQ(GetVolumeMixage(GetPortee(partition, 0)), 120) << "the staves sharing the piano follow";

    // The master volume knob: 2 and three notches down give 0.
    SetVolumeSortieDocument(doc, 2);
    EXPECT_EQ(MoletteMixageComplet(-3, CentreBouton(0, kMixageVolume), p->dialogue), 0);
    EXPECT_EQ(GetVolumeSortieDocument(doc), 0);

    // Off a knob, or no turn at all: left to the dialog.
    const Rect t = GetRectTranche(p->dialogue, 3);
    Point nom = {(int16_t)(t.bottom - 20), (int16_t)(t.left + 20)};
    GrafPtr port = qd.thePort;
    SetPortPalette(p);
    LocalToGlobal(&nom);
    _SetPort(port);
    EXPECT_NE(MoletteMixageComplet(-3, nom, p->dialogue), 0);
    EXPECT_NE(MoletteMixageComplet(0, CentreBouton(3, kMixagePan), p->dialogue), 0);
}

TEST_F(MixageComplet, ShiftMovesEveryStaffAndOptionTheSelectedRange)
{
    PorteeHdl s0 = GetPortee(partition, 0), s1 = GetPortee(partition, 1), s2 = GetPortee(partition, 2);
    // Staves 1 and 2 selected in the score.
    (*partition)->selection.top = 1;
    (*partition)->selection.bottom = 2;
    struct Cas {
        PorteeHdl S, T;
        Boolean shift, option, suit;
    } cas[] = {
        {s0, s2, true, false, true},   // Shift: every staff
        {s0, s0, false, false, true},  // a plain drag: S alone
        {s0, s1, false, false, false},
        {s1, s2, false, true, true},   // Option on a selected staff: the range
        {s1, s0, false, true, false},
        {s0, s0, false, true, true},   // Option outside the range: S alone
        {s0, s1, false, true, false},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(EstPorteeSuiviDrag(partition, c.S, c.T, c.shift, c.option), c.suit)
            << (*c.S)->index << "->" << (*c.T)->index << " shift " << (int)c.shift << " option " << (int)c.option;
}

TEST_F(MixageComplet, ADocumentThatClosesIsForgotten)
{
    ASSERT_EQ(GetDocumentMixageComplet(), doc);
    OublieDocumentMixage(doc);
    EXPECT_EQ(GetDocumentMixageComplet(), nullptr);
    EXPECT_EQ(GetNbTranchesMixageComplet(), 0);
    EXPECT_NE(MoletteMixageComplet(-3, Point{100, 100}, p->dialogue), 0);
}

// Staves 0 and 1 share the piano, so that a knob of one moves both: each
// of their strips carries a band of one colour over its name, the flute's
// none. Two staves of one name show their numbers.
TEST_F(MixageComplet, StripsThatShareAnInstrumentShowOneColourAndNamesOfTheirOwn)
{
    RGBColor a, b;
    ASSERT_TRUE(GetCouleurInstrumentPartage(GetPortee(partition, 0), &a));
    ASSERT_TRUE(GetCouleurInstrumentPartage(GetPortee(partition, 1), &b));
    EXPECT_FALSE(GetCouleurInstrumentPartage(GetPortee(partition, 2), nullptr));
    EXPECT_TRUE(a.red == b.red && a.green == b.green && a.blue == b.blue);
    // The band, 34 pixels above a strip's bottom, drawn in that colour.
    auto Bande = [&](int16_t i) {
        const Rect t = GetRectTranche(p->dialogue, i);
        return Pixel((int16_t)((t.left + t.right) / 2), (int16_t)(t.bottom - 34));
    };
    for (int16_t i : {1, 2}) {
        const RGBColor c = Bande(i);
        EXPECT_TRUE(std::abs(c.red - a.red) < 0x800 && std::abs(c.green - a.green) < 0x800 &&
                    std::abs(c.blue - a.blue) < 0x800)
            << "strip " << i << ": " << c.red << "," << c.green << "," << c.blue;
    }
    const RGBColor f = Bande(3);
    EXPECT_FALSE(std::abs(f.red - a.red) < 0x800 && std::abs(f.green - a.green) < 0x800 &&
                 std::abs(f.blue - a.blue) < 0x800)
        << "the flute's strip shares nothing";

    const struct {
        const char *noms[3];
        const char *montres[3];
    } cas[] = {
        {{"Violin", "Violin", "Viola"}, {"1 Violin", "2 Violin", "Viola"}},
        {{"Violin I", "Violin II", ""}, {"Violin I", "Violin II", "3"}},
    };
    for (const auto &c : cas)
        for (int16_t s = 0; s < 3; s++) {
            SetNomPortee(GetPortee(partition, 0), c.noms[0]);
            SetNomPortee(GetPortee(partition, 1), c.noms[1]);
            SetNomPortee(GetPortee(partition, 2), c.noms[2]);
            char nom[512];
            GetNomTrancheMixage(GetPortee(partition, s), nom, sizeof nom);
            EXPECT_STREQ(nom, c.montres[s]) << c.noms[s];
        }
}

}  // namespace mixage_complet_test
