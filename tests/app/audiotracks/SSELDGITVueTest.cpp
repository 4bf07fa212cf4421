// The waveform view of the sample-set page: its frame/pixel mapping, scroll
// unit and fitting worked out from the view's rules, and its colours read
// back from an offscreen it drew into.
#include "SSELDGITVue.h"

#include "DessinTestSupport.h"
#include "EchantillonTestSupport.h"
#include "PngArtifacts.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "SSELDGIT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace sseldgit_vue_test {

namespace {

// An own set of one sample under edition, the view 400 x 100 at the origin.
struct Vue : ::testing::Test {
    std::unique_ptr<Instrument> ins{new Instrument()};
    // Puts one sample with top key 127 in the instrument, opens the edition on it and resets the
    // view. Rect, scroll and zoom live in shared state behind GetVueSample and SetZoomVue, so
    // without the reset a test would inherit those of the one before.
    void Charge(const std::vector<int16_t> &frames)
    {
        Handle h = FaitEchantillon16(frames);
        EchantillonDgit e = EnteteDe(h);
        e.noteHaute = 127;
        memcpy(*h, &e, sizeof e);
        ins->modele.echantillons[kTableJouable][0] = h;
        ins->modele.nbZones = 1;
        ins->echantillonsCharges = 1;
        ASSERT_TRUE(DebutEditionSamples(nullptr, ins.get()));
        VueSample *v = GetVueSample();
        v->rect = {0, 0, 100, 400};
        v->ascenseur = 0;
        SetZoomVue(1);
    }
    // Runs after a failed assertion too. The edition is shared state and refuses a second opening,
    // so it has to be finished here for the next test to start, and before the handles are freed,
    // since the finish works on the instrument.
    void TearDown() override
    {
        if (GetEtatEditionSamples()->ensemble)
            FinEditionSamples(nullptr, ins.get());
        for (int t = 0; t < 4; t++)
            for (int k = 0; k < kNbZonesInstrument; k++)
                DisposeHandleMem(ins->modele.echantillons[t][k]);
    }
};

// The 8-bit channels a 16-bit colour shows as.
void AttendCouleur(GrafPtr port, int x, int y, uint16_t r, uint16_t g, uint16_t b)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    // Four bytes a pixel, stored blue, green, red. Dividing by 257 maps 65535 to 255 and 20000 to
    // 77; the margin of 1 allows for another rounding.
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    EXPECT_NEAR(p[2], r / 257, 1) << x << "," << y;
    EXPECT_NEAR(p[1], g / 257, 1) << x << "," << y;
    EXPECT_NEAR(p[0], b / 257, 1) << x << "," << y;
}

} // namespace

TEST(UniteAscenseurVue, AtLeastEightFramesAStepAndAtMostAbout32000Steps)
{
    const struct {
        int32_t frames, unite;
    } cas[] = {{0, 8}, {64000, 8}, {256000, 9}, {1000000, 32}};
    // The values fit frames / 32000 + 1 with a floor of 8: 256000 gives 9, and 1000000 gives 32, a
    // bar of 31250 steps.
    for (const auto &c : cas)
        EXPECT_EQ(UniteAscenseurVue(c.frames), c.unite) << c.frames;
}

TEST_F(Vue, ScrollAndZoomMapFramesToPixels)
{
    Charge(std::vector<int16_t>(64000, 0));
    GetVueSample()->ascenseur = 10;
    EXPECT_EQ(PositionVersX(80), 0) << "scroll 10 in units of 8";
    EXPECT_EQ(XVersPosition(0), 80);
    EXPECT_EQ(XVersPosition(5), 85);
    // A pixel now spans four frames, so frame 480 falls at (480 - 80) / 4 = 100, and the furthest
    // scroll is (64000 - 1600) / 8 + 10 = 7810.
    SetZoomVue(4);
    EXPECT_EQ(PositionVersX(80 + 400), 100);
    EXPECT_EQ(MaxAscenseurVue(), (64000 - 400 * 4) / 8 + 10);
}

TEST_F(Vue, ArrowsStepByTheZoomAndPagesByTheViewWithinTheBar)
{
    Charge(std::vector<int16_t>(100000, 0)); // unit 8
    // An arrow moves by one pixel's worth of frames, 40 / 8 = 5 steps, and a page by the width of
    // the view, 400 x 40 / 8 = 2000. The other part codes tried give no movement.
    SetZoomVue(40);
    const struct {
        int16_t partie;
        int32_t pas;
    } cas[] = {{20, -5}, {21, 5}, {22, -2000}, {23, 2000}, {129, 0}, {0, 0}};
    for (const auto &c : cas)
        EXPECT_EQ(PasAscenseurVue(c.partie), c.pas) << c.partie;
    // 3 / 8 is 0 in whole steps, which would leave the arrows dead, so the step is held at 1.
    SetZoomVue(3);
    EXPECT_EQ(PasAscenseurVue(21), 1) << "at least one step";
    DefileVueSample(true);
    EXPECT_EQ(GetVueSample()->ascenseur, 0) << "not before the start";
    DefileVueSample(false);
    EXPECT_EQ(GetVueSample()->ascenseur, 1);
    char texte[256];
    TexteValeurAscenseur(nullptr, texte);
    EXPECT_STREQ(texte, "8");
    GetVueSample()->ascenseur = MaxAscenseurVue();
    DefileVueSample(false);
    EXPECT_EQ(GetVueSample()->ascenseur, (100000 - 400 * 3) / 8 + 10) << "not past the end";
}

TEST_F(Vue, FittingARangeSetsAWholeZoomAndCentres)
{
    Charge(std::vector<int16_t>(1000, 0));
    GetVueSample()->ascenseur = 5;
    // Zoom 3 shows 1200 frames in 400 pixels. Centred on frame 500 they would begin at -100, so
    // the first frame is held at 0.
    CadreVueSample(0, 1000);
    EXPECT_EQ(GetZoomVue(), 3.0f) << "1000 / 400 + 1, a whole number on the slider";
    EXPECT_EQ(PremiereFrameVue(), 0);
    CadreVueSample(10, 10);
    EXPECT_EQ(GetZoomVue(), 3.0f) << "an empty range changes nothing";
}

TEST_F(Vue, DrawsBackgroundCentreLineAndWaveInTheirColours)
{
    // A level wave a quarter up: y = 50 - 8192 x 100 / 65536 = 37.5, 37.
    Charge(std::vector<int16_t>(2000, 8192));
    Offscreen32 o(400, 100);
    ASSERT_NE(o.port, nullptr);
    DessineVueSample(nullptr, 0);
    AttendCouleur(o.port, 5, 20, 0, 0, 20000);    // background
    AttendCouleur(o.port, 5, 50, 0, 0, 50000);    // centre line
    AttendCouleur(o.port, 5, 37, 0, 65535, 0);    // the wave
    AttendCouleur(o.port, 16, 20, 0, 0, 30000);   // a grid line
    AttendCouleur(o.port, 200, 37, 0, 65535, 0);  // the wave across
}

TEST_F(Vue, ShadesBeforeTheStartAndMarksTheLoop)
{
    std::vector<int16_t> v(4000);
    for (size_t k = 0; k < v.size(); k++)
        v[k] = (int16_t)(20000 * std::sin(2 * M_PI * 220 * (double)k / 44100));
    Charge(v);
    // With no scroll, x is the frame divided by 5 and the view covers frames 0 to 1999, so the
    // three markers are in sight.
    SetZoomVue(5);
    EtatEditionSamples *e = GetEtatEditionSamples();
    e->positionDepart = 200; // x 40
    e->debutBoucle = 1000;   // x 200
    e->finBoucle = 1500;     // x 300
    Offscreen32 o(400, 100);
    ASSERT_NE(o.port, nullptr);
    DessineVueSample(nullptr, 0);
    WritePortArtifact("vue-sample-boucle.png", o.port, 400, 100);
    AttendCouleur(o.port, 10, 20, 0, 0, 49152);   // the zone before the start
    AttendCouleur(o.port, 60, 20, 0, 0, 20000);   // background after it
    AttendCouleur(o.port, 40, 2, 65535, 0, 0);    // the start marker's triangle
    AttendCouleur(o.port, 200, 20, 61440, 0, 0);  // the loop start's line
    AttendCouleur(o.port, 300, 20, 61440, 0, 0);  // the loop end's line
}

TEST_F(Vue, TheSelectionRectangleIsClampedAndEmptyWithoutASelection)
{
    Charge(std::vector<int16_t>(8000, 0));
    SetZoomVue(10);
    // The rectangle stays one pixel inside the view at top and bottom. An insertion point returns
    // false but still has a place, left equal to right; an end before the start means no selection
    // and gives a zero rectangle.
    const struct {
        int32_t debut, fin;
        Boolean plein;
        Rect r;
    } cas[] = {
        {100, 600, true, {1, 10, 99, 60}},
        {2000, 7000, true, {1, 200, 99, 400}}, // past the right edge: held at it
        {300, 300, false, {1, 30, 99, 30}},    // an insertion point
        {0, -1, false, {0, 0, 0, 0}},
    };
    for (const auto &c : cas) {
        FixeSelectionSample(c.debut, c.fin);
        Rect r;
        EXPECT_EQ(RectSelectionSample(&r), c.plein) << c.debut;
        EXPECT_EQ(r.left, c.r.left) << c.debut;
        EXPECT_EQ(r.right, c.r.right) << c.debut;
        EXPECT_EQ(r.top, c.r.top) << c.debut;
        EXPECT_EQ(r.bottom, c.r.bottom) << c.debut;
    }
}

TEST_F(Vue, TheSelectionIsInvertedInsideTheViewOnly)
{
    // The view 300 wide from x 100 of the port, scrolled past the start of
    // the selection: its inversion begins at the view's left edge.
    Charge(std::vector<int16_t>(8000, 0));
    GetVueSample()->rect = {0, 100, 100, 400};
    GetVueSample()->ascenseur = 10; // frame 80 at x 100
    Offscreen32 o(400, 100);
    ASSERT_NE(o.port, nullptr);
    DessineVueSample(nullptr, 0);
    // Unclipped, the selection would run from x 100 - 80 = 20 to 220. Inverting only from 100
    // leaves the white at x 50 alone, while at x 150 blue 20000 becomes 45535.
    FixeSelectionSample(0, 200);
    InverseSelectionSample(nullptr);
    AttendCouleur(o.port, 50, 50, 65535, 65535, 65535); // the port's white left of the view
    AttendCouleur(o.port, 150, 20, 65535, 65535, 65535 - 20000); // the background inverted
}

TEST_F(Vue, ALoopMarkerDraggedPastTheOtherSwapsWithIt)
{
    Charge(std::vector<int16_t>(4000, 0));
    EtatEditionSamples *e = GetEtatEditionSamples();
    e->debutBoucle = 1000;
    e->finBoucle = 2000;
    // The return value names the marker now held, so a drag must pass it on to its next move. The
    // end taken to 400 crosses the start at 1000: the two swap, and the start is in hand.
    EXPECT_EQ(DeplaceMarqueBoucle(kPriseFinBoucle, 1500), kPriseFinBoucle);
    EXPECT_EQ(DeplaceMarqueBoucle(kPriseFinBoucle, 400), kPriseDebutBoucle) << "the end dragged left of the start";
    EXPECT_EQ(e->debutBoucle, 400u);
    EXPECT_EQ(e->finBoucle, 1000u);
    EXPECT_EQ(DeplaceMarqueBoucle(kPriseDebutBoucle, 99999), kPriseFinBoucle);
    EXPECT_EQ(e->debutBoucle, 1000u);
    EXPECT_EQ(e->finBoucle, 4000u) << "held at the frame count";
}

TEST_F(Vue, APressTakesTheMarkerUnderItAndShiftExtendsTheSelection)
{
    Charge(std::vector<int16_t>(4000, 0));
    SetZoomVue(10);
    EtatEditionSamples *e = GetEtatEditionSamples();
    e->positionDepart = 500; // x 50
    e->debutBoucle = 1000;   // x 100
    e->finBoucle = 1100;     // x 110
    // x 106 lies nearer the loop end at 110 than the loop start at 100, yet takes the start: where
    // both are in reach, the start wins.
    const struct {
        int16_t h, v, prise;
    } cas[] = {{51, 3, kPriseDepart}, {96, 95, kPriseDebutBoucle}, {106, 95, kPriseDebutBoucle},
               {116, 95, kPriseFinBoucle}, {300, 95, kPriseBande}, {300, 50, kPriseOnde}};
    for (const auto &c : cas)
        EXPECT_EQ(PriseVueSample(Point{c.v, c.h}), c.prise) << c.h << "," << c.v;
    // Returns the anchor, the side of the selection that stays put while the mouse moves, to be
    // passed to EtendSelectionSample. Without shift it is the clicked frame.
    EXPECT_EQ(DebutSelectionClic(300, false), 300);
    EtendSelectionSample(300, 800);
    EXPECT_EQ(e->selectionDebut, 300);
    EXPECT_EQ(e->selectionFin, 800);
    // Shift before the selection: from the click to its end, anchored there.
    EXPECT_EQ(DebutSelectionClic(100, true), 800);
    EXPECT_EQ(e->selectionDebut, 100);
    EXPECT_EQ(e->selectionFin, 800);
    // Shift after its start: from its start to the click.
    EXPECT_EQ(DebutSelectionClic(600, true), 100);
    EXPECT_EQ(e->selectionFin, 600);
    EtendSelectionSample(100, 50);
    EXPECT_EQ(e->selectionDebut, 50) << "a drag back past the anchor keeps the order";
    EXPECT_EQ(e->selectionFin, 100);
}

TEST_F(Vue, TheInsertionLineBlinksAndErasingPutsThePixelsBack)
{
    Charge(std::vector<int16_t>(4000, 0));
    SetZoomVue(10);
    Offscreen32 o(400, 100);
    ASSERT_NE(o.port, nullptr);
    DessineVueSample(nullptr, 0);
    FixeSelectionSample(1000, 1000); // x 100
    // Holds the pixel under the insertion line before the first blink. Three bytes of it are
    // compared below, the colour channels. base points at the live pixels, so it need not be
    // fetched again after a draw.
    std::vector<uint8_t> avant(4);
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
    memcpy(avant.data(), base + 20 * ligne + 100 * 4, 4);
    // A due time of 0 has already passed, so the first call shows the line at once; the second
    // follows too soon to hide it.
    GetVueSample()->prochainClignotement = 0;
    ClignoteCurseurInsertion(nullptr);
    EXPECT_TRUE(GetVueSample()->insertionVisible);
    EXPECT_NE(memcmp(avant.data(), base + 20 * ligne + 100 * 4, 3), 0) << "the line shows";
    ClignoteCurseurInsertion(nullptr);
    EXPECT_TRUE(GetVueSample()->insertionVisible) << "not before 20 ticks";
    EffaceCurseurInsertion(nullptr);
    EXPECT_FALSE(GetVueSample()->insertionVisible);
    EXPECT_EQ(memcmp(avant.data(), base + 20 * ligne + 100 * 4, 3), 0) << "erased, the view is back";
}

}  // namespace sseldgit_vue_test
