// The compact mixer: its size for the staves of the document in front, the
// knob images and meter segments, the meter's fall by elapsed ticks, the
// master bar drawn to the document's volume, knob redraws in the rows that
// share an instrument, and forgetting a document that closes.
#include "BreMixage.h"

#include "BreItems.h"
#include "BreMixageComplet.h"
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

namespace mixage_compact_test {

TEST(MixageCompactCalculs, KnobImagesSegmentsAndWindowSize)
{
    // The images fit valeur * 35 / 127 cut to a whole number: 64 gives 17.6, hence image 17.
    // Values outside 0 to 127 are limited first.
    struct Image {
        int16_t valeur, image;
    } images[] = {{127, 35}, {64, 17}, {0, 0}, {200, 35}, {-5, 0}};
    for (const Image &c : images)
        EXPECT_EQ(ImageBoutonMixage(c.valeur), c.image) << c.valeur;
    // A segment stands for 16 units, cut down: 15 lights none, 16 one, 120 seven. The top is an
    // exception, since 241 and 255 light all 16 where the division would give 15.
    struct Segments {
        int16_t niveau, lit;
    } segments[] = {{241, 16}, {255, 16}, {120, 7}, {15, 0}, {16, 1}, {0, 0}, {-1, 0}};
    for (const Segments &c : segments)
        EXPECT_EQ(SegmentsVuMetreMixage(c.niveau), c.lit) << c.niveau;

    int16_t w = 0, h = 0;
    TailleMixage(10, 16, 0, false, &w, &h);
    EXPECT_EQ(w, 178);
    // Ten rows of 13 pixels, 16 for the master bar and 16 more make 162.
    EXPECT_EQ(h, 162);
    TailleMixage(0, 16, 10, true, &w, &h);
    // The last flag widens the window by 13 pixels. Without rows the height is 16 + 16 plus the 10
    // passed as third argument.
    EXPECT_EQ(w, 191);
    EXPECT_EQ(h, 42);

    // The bar runs from 4 to 174, and points beyond its ends are limited. At 89 the result is 85 /
    // 170 * 127 = 63.5, rounded up to 64.
    struct Barre {
        int16_t h, valeur;
    } barre[] = {{4, 0}, {-20, 0}, {174, 127}, {400, 127}, {89, 64}};
    for (const Barre &c : barre)
        EXPECT_EQ(ValeurBarreMixage(4, 174, c.h), c.valeur) << c.h;
}

TEST(MixageCompactCalculs, AMeterRisesAtOnceAndFallsFourUnitsATick)
{
    EtatLigneMixage e = {1000, 0, 0, 0, 0};
    // The tick equals the one stored in the state, so no time has passed; a rise does not wait for
    // any.
    EXPECT_TRUE(AvanceVuMetreMixage(&e, 1000, 200, 100, 0, 0));
    EXPECT_EQ(e.a, 200);
    EXPECT_EQ(e.b, 100);
    for (uint32_t t = 1; t <= 10; t++) {
        // Each round starts from a fresh copy of the state at tick 1000, so it tests one single
        // fall of t ticks: at t = 10, 200 becomes 160 and 100 becomes 60.
        EtatLigneMixage f = e;
        AvanceVuMetreMixage(&f, 1000 + t, 0, 0, 0, 0);
        EXPECT_EQ(f.a, 200 - 4 * (int)t) << t;
        EXPECT_EQ(f.b, 100 - 4 * (int)t) << t;
    }
    // Refreshed every tick or once after 10 ticks: the same fall.
    EtatLigneMixage f = e;
    for (uint32_t t = 1; t <= 10; t++)
        AvanceVuMetreMixage(&f, 1000 + t, 0, 0, 0, 0);
    EXPECT_EQ(f.a, 160);
    // 90 ticks would take off 360 units, far more than the 160 left.
    AvanceVuMetreMixage(&f, 1100, 0, 0, 0, 0);
    EXPECT_EQ(f.a, 0) << "never below the level";
    EXPECT_FALSE(AvanceVuMetreMixage(&f, 1200, 0, 0, 0, 0)) << "nothing to draw when nothing moved";
    // The tick is stored even when nothing moved. Otherwise the idle time would count as elapsed
    // in the next fall and drop a new level at once.
    EXPECT_EQ(f.dernierTick, 1200u);
    // A tick count that went back does not make the meter jump.
    EtatLigneMixage g = {5000, 100, 0, 0, 0};
    // Going from 5000 back to 10 counts as a single tick, so 100 falls by 4. A plain unsigned
    // difference would be huge and empty the meter.
    AvanceVuMetreMixage(&g, 10, 0, 0, 0, 0);
    EXPECT_EQ(g.a, 96);
}

struct MixageCompact : PaletteMixageTest {
    void SetUp() override
    {
        // A failed ASSERT inside Ouvre only leaves Ouvre; the wrapper makes SetUp stop too, before
        // Dessine uses the palette. The rectangle is only 42 pixels high, so the height tested
        // later comes from the palette fitting itself to the staves.
        ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteMixage, kPaletteMixage, Rect{300, 600, 342, 778}));
        Dessine();
    }
    void Dessine()
    {
        RedessinePaletteId(kPaletteMixage);
        // The current port is kept and put back, here and in Rafraichit, so that drawing in the
        // palette does not redirect later drawing.
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        DrawDialog(p->dialogue);
        _SetPort(avant);
    }
    // Calls the palette's refresh procedure straight from its slot, so a test decides when a
    // refresh happens and can tell its effect from that of a full redraw.
    void Rafraichit()
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        ((ProcDialoguePalette)p->slots[kSlotRefresh])(p->dialogue);
        _SetPort(avant);
    }
    Rect Item(int16_t item)
    {
        Rect r;
        GetRectItem(p->dialogue, item, &r);
        return r;
    }
    // White pixels inside a knob: the pointer is black on a white disc, so
    // their count barely moves, but their places do.
    std::vector<bool> Bouton(int16_t ligne, int16_t genre)
    {
        const Rect g = Item(kItemMixageLignes);
        // Filled row by row, always 169 entries, so two pictures of a knob can be compared with
        // ==.
        std::vector<bool> blancs;
        for (int16_t y = 0; y < 13; y++)
            for (int16_t x = 0; x < 13; x++) {
                // Knobs are 13 pixel squares: the columns start 48 pixels from the left of the
                // rows and genre picks one of them, ligne the row.
                const RGBColor c = Pixel((int16_t)(g.left + 48 + 13 * genre + x), (int16_t)(g.top + 13 * ligne + y));
                blancs.push_back(c.red > 0xF000 && c.green > 0xF000 && c.blue > 0xF000);
            }
        return blancs;
    }
};

// Vert and Noir leave a margin for the screen's colour depth and do not cover all colours: the
// face of a row is neither, and the meter test relies on that.
bool Vert(const RGBColor &c) { return c.red < 0x1000 && c.green > 0xD000 && c.blue < 0x1000; }
bool Noir(const RGBColor &c) { return c.red < 0x1000 && c.green < 0x1000 && c.blue < 0x1000; }

TEST_F(MixageCompact, TheWindowHoldsARowPerStaffAndTheMasterBarFollowsTheVolume)
{
    EXPECT_EQ(GetDocumentMixage(), doc);
    WindowPtr w = (WindowPtr)p->dialogue;
    const Rect port = w->port.portRect;
    EXPECT_EQ(port.right - port.left, 178);
    // The title takes 10 pixels only when shown, so the three staves need 39 + 16 + 16 = 71 pixels
    // without it and 81 with it.
    const int h1 = EstItemVisible(p->dialogue, kItemMixageTitre) ? 10 : 0;
    EXPECT_EQ(port.bottom - port.top, 3 * 13 + 16 + h1 + 16);
    const Rect g = Item(kItemMixageLignes);
    EXPECT_EQ(g.bottom - g.top, 3 * 13 + 16);

    // The volume is set on the document, not through the mixer, so the bar can only follow if the
    // refresh reads it again.
    SetVolumeSortieDocument(doc, 64);
    Rafraichit();
    const int16_t y = (int16_t)(g.bottom - 6);
    const int16_t largeur = (int16_t)(g.right - g.left - 8);
    // 64 of 127 fills about half the bar: a quarter of the way along is green, three quarters
    // along still black.
    EXPECT_TRUE(Vert(Pixel((int16_t)(g.left + 4 + largeur / 4), y)));
    EXPECT_TRUE(Noir(Pixel((int16_t)(g.left + 4 + 3 * largeur / 4), y)));
    SetVolumeSortieDocument(doc, 127);
    Rafraichit();
    EXPECT_TRUE(Vert(Pixel((int16_t)(g.left + 4 + 3 * largeur / 4), y))) << "the bar follows a volume set elsewhere";
    SetVolumeSortieDocument(doc, 0);
    Rafraichit();
    EXPECT_TRUE(Noir(Pixel((int16_t)(g.left + 6), y)));

    PorteeHdl s0 = nullptr;
    // 31 pixels below the top of the rows, 31 / 13 gives row 2.
    EXPECT_EQ(LigneMixageSousPoint(Point{(int16_t)(g.top + 13 * 2 + 5), (int16_t)(g.left + 5)}, &s0), 2);
    EXPECT_EQ(s0, GetPortee(partition, 2));
    EXPECT_EQ(LigneMixageSousPoint(Point{(int16_t)(g.bottom - 6), (int16_t)(g.left + 5)}, &s0), -1)
        << "the master bar is no row";
}

TEST_F(MixageCompact, AMeterLightsItsSegmentsOutwardFromTheCentre)
{
    const Rect g = Item(kItemMixageLignes);
    const int16_t x0 = (int16_t)(g.left + 122), y = (int16_t)(g.top + 13 + 6);
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    // The levels differ on purpose, 120 for bar A and 241 for bar B, so that swapped bars would be
    // noticed.
    DessineVuMetreMixage(1, 120, 241, 0, 0);
    _SetPort(avant);
    // Bar A grows leftward from x0, segment k at x0 - 3k - 2; bar B
    // rightward from x0 + 6.
    auto gauche = [&](int k) { return Pixel((int16_t)(x0 - 3 * k - 2), y); };
    auto droite = [&](int k) { return Pixel((int16_t)(x0 + 6 + 3 * k), y); };
    EXPECT_TRUE(Vert(gauche(0)));
    EXPECT_FALSE(Noir(gauche(6))) << "120 lights 7 segments";
    EXPECT_TRUE(Noir(gauche(7)));
    EXPECT_TRUE(Noir(gauche(15)));
    EXPECT_FALSE(Noir(droite(15))) << "241 lights all 16";
    const RGBColor dernier = droite(15);
    EXPECT_GT(dernier.red, 0xE000) << "the last segments turn red";
    EXPECT_LT(dernier.green, 0x6000);
    // Segment 0 is read at x0 - 2 and segment 1 at x0 - 5; x0 - 3 falls in the gap between them.
    const RGBColor fente = Pixel((int16_t)(x0 - 3), y);
    EXPECT_FALSE(Vert(fente) || Noir(fente)) << "the row's face between segments";
    // The other rows stay dark.
    EXPECT_TRUE(Noir(Pixel((int16_t)(x0 - 2), (int16_t)(g.top + 6))));
    const EtatLigneMixage *e = GetEtatLigneMixage(1);
    ASSERT_NE(e, nullptr);
    // Drawing also stores the levels in the row's state, in units and not in segments.
    EXPECT_EQ(e->a, 120);
    EXPECT_EQ(e->b, 241);
}

TEST_F(MixageCompact, AKnobWriteRedrawsEveryRowOfTheInstrumentAndOnlyThose)
{
    // Pictures from before the write, for all three rows, since the test must show both which
    // knobs change and which does not.
    const std::vector<bool> avant0 = Bouton(0, kMixagePan), avant1 = Bouton(1, kMixagePan),
                            avant2 = Bouton(2, kMixagePan);
    SetValeurMixagePortee(partition, GetPortee(partition, 0), kMixagePan, 0, false);
    // The write changes the record and this call the picture. It is given staff 0 only and has to
    // find the other rows of the instrument itself.
    RedessineBoutonMixage(partition, GetPortee(partition, 0), kMixagePan, 0);
    EXPECT_NE(Bouton(0, kMixagePan), avant0);
    EXPECT_NE(Bouton(1, kMixagePan), avant1) << "the second piano staff shares the instrument";
    EXPECT_EQ(Bouton(2, kMixagePan), avant2) << "the flute keeps its knob";
    EXPECT_EQ(GetPanoramiqueMixage(GetPortee(partition, 1)), 0);
    // A full redraw draws the same knob from the records.
    const std::vector<bool> tourne = Bouton(0, kMixagePan);
    // The single redraw was handed its value, the full one reads it from the instrument; equal
    // pictures mean that the two agree.
    Dessine();
    EXPECT_EQ(Bouton(0, kMixagePan), tourne);
}

TEST_F(MixageCompact, ADocumentThatClosesIsForgotten)
{
    ASSERT_EQ(GetDocumentMixage(), doc);
    FermeFenetreDocument(doc);
    // The document went with its window, so the fixture must not keep pointing to it.
    doc = nullptr;
    EXPECT_EQ(GetDocumentMixage(), nullptr);
    EXPECT_EQ(GetEtatLigneMixage(0), nullptr);
    Rafraichit(); // reads nothing of the closed score (the sanitizer would tell)
    Dessine();
}

}  // namespace mixage_compact_test
