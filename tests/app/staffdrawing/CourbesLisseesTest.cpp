// Smooth curves: the outline's width from the points' thicknesses, the
// flattening of a cubic, filled curves in pixels, and dashed and dotted
// curves read back as the lines and discs a legacy picture recorded.
#include "CourbesLissees.h"

#include "ActionsPictureTestSupport.h"
#include "Memory.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace courbes_lissees_test {

namespace {

PointCourbeLissee P(float x, float y, float epaisseur)
{
    PointCourbeLissee p;
    memset(&p, 0, sizeof p);
    p.x = x;
    p.y = y;
    p.epaisseur = epaisseur;
    return p;
}

struct Trait {
    Point debut, fin;
};

// Integer lines and painted ovals recorded while dessin ran.
struct Traces {
    std::vector<Trait> traits;
    int32_t ovales = 0;
};

template <typename F> Traces Enregistre(F dessin)
{
    Traces r;
    EnregistreActions(dessin, [&](uint16_t op, const uint8_t *data, int32_t size) {
        if (op == 0x20 && size >= 8) { // a line from a point to a point
            Trait t;
            memcpy(&t.debut, data, sizeof t.debut);
            memcpy(&t.fin, data + 4, sizeof t.fin);
            r.traits.push_back(t);
        } else if (op == kTeloPicFrameOval + kTeloPicPaint) {
            r.ovales++;
        }
    });
    return r;
}

} // namespace

TEST(CourbesLissees, OutlineLiesATwentiethOfTheThicknessEachSide)
{
    const PointCourbeLissee points[2] = {P(10, 50, 20), P(110, 50, 20)};
    int32_t nb = 0;
    BzPoint *contour = ContourCourbeLissee(points, 2, true, &nb, 6.0f);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(nb, 4);
    // One pixel each side: the first side forward, the other side back.
    EXPECT_FLOAT_EQ(fabsf(contour[0].y - 50), 1.0f);
    EXPECT_FLOAT_EQ(contour[0].x, 10);
    EXPECT_FLOAT_EQ(contour[1].x, 110);
    EXPECT_FLOAT_EQ(contour[2].x, 110);
    EXPECT_FLOAT_EQ(contour[3].x, 10);
    EXPECT_FLOAT_EQ(fabsf(contour[0].y - contour[3].y), 2.0f);
    EXPECT_FLOAT_EQ(fabsf(contour[1].y - contour[2].y), 2.0f);
    DisposePtrMem((Ptr)contour);

    contour = ContourCourbeLissee(points, 2, false, &nb, 6.0f);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(nb, 2);
    DisposePtrMem((Ptr)contour);
    EXPECT_EQ(ContourCourbeLissee(points, 1, true, &nb, 6.0f), nullptr);
    EXPECT_EQ(nb, 0);
}

TEST(CourbesLissees, FlatteningKeepsFlatPiecesAndHalvesCurvedOnes)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(h, nullptr);
    // Ends less than 2 pixels apart: one piece, its start and controls.
    const FPoint a = {0, 0}, b = {5, 5}, c = {-5, 5}, d = {1, 1};
    AplatitSegmentBezier(h, &a, &b, &c, &d, 0);
    ASSERT_EQ(GetTailleHandle(h), (Size)(6 * sizeof(float)));
    const float attendu[6] = {0, 0, 5, 5, -5, 5};
    EXPECT_EQ(memcmp(*h, attendu, sizeof attendu), 0);

    // A deep arch is cut: every piece starts where the previous one's
    // halves met, the first at the start.
    RetailleHandle(h, 0);
    const FPoint e = {0, 0}, f = {0, -100}, g = {100, -100}, k = {100, 0};
    AplatitSegmentBezier(h, &e, &f, &g, &k, 0);
    const Size pieces = GetTailleHandle(h) / (Size)(6 * sizeof(float));
    EXPECT_GT(pieces, 4);
    EXPECT_LE(pieces, 128); // depth 7 at most
    const float *v = (const float *)*h;
    EXPECT_FLOAT_EQ(v[0], 0);
    EXPECT_FLOAT_EQ(v[1], 0);

    // At depth 7 anything is flat.
    RetailleHandle(h, 0);
    AplatitSegmentBezier(h, &e, &f, &g, &k, 7);
    EXPECT_EQ(GetTailleHandle(h), (Size)(6 * sizeof(float)));
    DisposeHandleMem(h);
}

TEST(CourbesLissees, DashedCurvesStartAndEndWithADash)
{
    // Thicknesses 16 and 18 give dash units of 2 and 2.25 pixels; the
    // step counts round to an even and an odd number and are made odd.
    for (int epaisseur : {16, 18, 40}) {
        SCOPED_TRACE(epaisseur);
        const PointCourbeLissee points[3] = {P(20, 60, (float)epaisseur), P(120, 60, (float)epaisseur),
                                             P(220, 60, (float)epaisseur)};
        Traces t = Enregistre([&] { TraceCourbeLisseeStyle(kStyleCourbeTirets, false, points, 3, 6, 0); });
        ASSERT_GE(t.traits.size(), 3u);
        EXPECT_NEAR(t.traits.front().debut.h, 20, 1);
        EXPECT_NEAR(t.traits.back().fin.h, 220, 2);
        // Dashes and gaps of one step each: a dash ends a step before the
        // next one starts.
        const float periode = 4.0f * (float)epaisseur * 0.125f;
        for (size_t i = 0; i + 1 < t.traits.size(); i++) {
            const int tiret = t.traits[i].fin.h - t.traits[i].debut.h;
            const int trou = t.traits[i + 1].debut.h - t.traits[i].fin.h;
            EXPECT_NEAR(tiret, periode, 0.25f * periode + 1) << i;
            EXPECT_NEAR(trou, periode, 0.25f * periode + 1) << i;
        }
    }
}

TEST(CourbesLissees, ThinCurvesStillEndAndCurvesWithoutThicknessDrawNothing)
{
    // Below one pixel the unit would be 0: half a pixel is used instead,
    // so the walk ends with dots every 2 pixels.
    const PointCourbeLissee fins[2] = {P(20, 60, 0.5f), P(60, 60, 0.5f)};
    Traces points = Enregistre([&] { TraceCourbeLisseeStyle(kStyleCourbePointillee, false, fins, 2, 6, 0); });
    EXPECT_NEAR(points.ovales, 21, 1);
    Traces tirets = Enregistre([&] { TraceCourbeLisseeStyle(kStyleCourbeTirets, false, fins, 2, 6, 0); });
    EXPECT_NEAR(tirets.traits.size(), 10u, 1u);

    const PointCourbeLissee nuls[2] = {P(20, 60, 0), P(60, 60, 0)};
    for (int16_t style : {4, 6, 7}) {
        Traces rien = Enregistre([&] { TraceCourbeLisseeStyle(style, false, nuls, 2, 6, 0); });
        EXPECT_TRUE(rien.traits.empty()) << style;
        EXPECT_EQ(rien.ovales, 0) << style;
    }
}

TEST(CourbesLissees, FilledCurveIsOneOutlineAndAnEmptyListDrawsNothing)
{
    TeloFrameGrafPort.legacyQD = 0;
    GrafPtr port = CreeOffscreenProfondeur(240, 100, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    EraseRect(&port->portRect);
    TraceCourbeLisseePoints(true, 0, kFinPointsCourbe, 0, 0);
    // Thickness 40: two pixels each side of the arch through (120, 30).
    TraceCourbeLisseePoints(true, 0, 20, 70, 10, 120, 30, 40, 220, 70, 10, kFinPointsCourbe);
    _SetPort(avant);
    WritePortArtifact("CourbesLissees_pleine.png", port, 240, 100);
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    auto encre = [&](int x, int y) {
        const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
        return 765 - (p[0] + p[1] + p[2]);
    };
    EXPECT_GT(encre(120, 30), 500);
    EXPECT_LT(encre(120, 36), 50);
    EXPECT_LT(encre(120, 24), 50);
    int32_t total = 0;
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 240; x++)
            total += encre(x, y) > 300;
    EXPECT_GT(total, 300);
    EXPECT_LT(total, 1500);
    LibereOffscreen(&port);
}

}  // namespace courbes_lissees_test
