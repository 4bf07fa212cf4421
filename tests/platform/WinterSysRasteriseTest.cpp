// The anti-aliased rasteriser drawn black on white into 32-bit offscreen
// ports: coverage of fills and strokes, caps, backing scale, alpha and
// clipping, and coordinates far outside the port.
#include "WinterSysRasterise.h"

#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "TeloAntiAlaisDraw.h"
#include "WinterSysPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace winter_sys_rasterise_test {

namespace {

class Rasterise : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    int scale = 1;
    void SetUp() override { StartPixelTests(); }
    void Open(int w, int h, int s = 1)
    {
        scale = s;
        port = NewOffscreen((int16_t)w, (int16_t)h, 32, (int16_t)s);
        ASSERT_NE(port, nullptr);
        Fill(port, Grey(255));
    }
    void TearDown() override
    {
        if (port) {
            Save();
            _SetPort(nullptr);
            TeloClosePortOffscreen(port);
        }
    }
    // Every drawing is kept as a PNG under the test's name.
    void Save()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        WritePortArtifact(std::string("rasterise-") + info->name(), port,
                          (port->portRect.right - port->portRect.left) * scale,
                          (port->portRect.bottom - port->portRect.top) * scale);
    }
    int At(int x, int y) { return Get(port, x, y).g; }
    void Shape(std::vector<BzPoint> pts, int mode, int cap = kBzCapRound, float width = 1, int alpha = 255)
    {
        SystemDependantBezierShape(port, 0, pts.data(), (int32_t)pts.size(), 0, 0, 0, (int16_t)alpha, 0, mode, 1,
                                   cap, kBzJoinRound, 1, width, 1.0f);
    }
    void Box(float l, float t, float r, float b, int alpha = 255)
    {
        Shape({C(l, t), C(r, t), C(r, b), C(l, b)}, kBzModeFill, kBzCapRound, 1, alpha);
    }
    void Line(float x0, float y0, float x1, float y1, float width, int cap = kBzCapButt)
    {
        SystemDependantLineDraw(port, 0, 0, 0, 0, 255, 0, cap, 1, x0, y0, x1, y1, width);
    }
    static BzPoint C(float x, float y) { return BzPoint{x, y, x, y, x, y}; }
};

TEST_F(Rasterise, FilledRectangleCoversWholePixelsExactly)
{
    Open(32, 32);
    Box(10, 10, 20, 20);
    for (int y = 8; y < 22; y++)
        for (int x = 8; x < 22; x++) {
            bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            ASSERT_EQ(At(x, y), inside ? 0 : 255) << x << "," << y;
        }
}

TEST_F(Rasterise, FractionalLeftEdgeGivesPartialOrFullColumn)
{
    Open(32, 32);
    Box(10.75f, 10, 20, 20);
    for (int y = 10; y < 20; y++) {
        EXPECT_EQ(At(10, y), 191) << y; // 255 x 0.75 uncovered
        EXPECT_EQ(At(11, y), 0);
        EXPECT_EQ(At(9, y), 255);
    }
    Fill(port, Grey(255));
    Box(10.25f, 10, 20, 20);
    for (int y = 10; y < 20; y++)
        EXPECT_EQ(At(10, y), 0) << y; // the column pass fills the centre
}

TEST_F(Rasterise, ThinStrokesOnAndBetweenPixelCentres)
{
    Open(40, 40);
    Line(5, 10.5f, 30, 10.5f, 1);
    EXPECT_EQ(At(15, 10), 0);
    EXPECT_EQ(At(15, 9), 255);
    EXPECT_EQ(At(15, 11), 255);
    Line(5, 20.0f, 30, 20.0f, 1);
    EXPECT_EQ(At(15, 19), 127);
    EXPECT_EQ(At(15, 20), 127);
    EXPECT_EQ(At(15, 18), 255);
    EXPECT_EQ(At(15, 21), 255);
}

// Lines of other colours, and a line over a ground it has already
// darkened, each blend for themselves: a red and then a blue half-covered
// row on white, and a black one drawn twice over the same row.
TEST_F(Rasterise, EachStrokeBlendsItsOwnColourIntoItsOwnGround)
{
    Open(40, 40);
    SystemDependantLineDraw(port, 0, 0xFFFF, 0, 0, 255, 0, kBzCapButt, 1, 5, 10.0f, 30, 10.0f, 1);
    SystemDependantLineDraw(port, 0, 0, 0, 0xFFFF, 255, 0, kBzCapButt, 1, 5, 20.0f, 30, 20.0f, 1);
    for (int x : {8, 15, 27}) {
        EXPECT_EQ(Get(port, x, 9), (Px{127, 127, 255, 255})) << x;
        EXPECT_EQ(Get(port, x, 19), (Px{255, 127, 127, 255})) << x;
    }
    Line(5, 30.0f, 30, 30.0f, 1);
    Line(5, 30.0f, 30, 30.0f, 1);
    for (int x : {8, 15, 27})
        EXPECT_EQ(At(x, 29), 63) << x;
}

TEST_F(Rasterise, WideStrokeIsFullWithinOneAndFadesToTwo)
{
    Open(40, 40);
    Line(5, 20.5f, 30, 20.5f, 3); // h = 2
    for (int y : {19, 20, 21})
        EXPECT_EQ(At(15, y), 0) << y;
    EXPECT_EQ(At(15, 18), 255);
    EXPECT_EQ(At(15, 22), 255);
    Line(5, 10.0f, 30, 10.0f, 3);
    EXPECT_EQ(At(15, 8), 127); // 1.5 from the centre line
    EXPECT_EQ(At(15, 9), 0);
    EXPECT_EQ(At(15, 11), 127);
}

TEST_F(Rasterise, CapsEndAsTheirKindSays)
{
    // Width 3 (h = 2) from x 10 to 30 on the centre of row 20.
    struct Case {
        int cap;
        int col7, col8, col9, col29, col30, col31, row18col9;
    } cases[] = {
        {kBzCapButt, 255, 255, 255, 0, 255, 255, 255},
        {kBzCapSquare, 255, 255, 0, 0, 0, 255, 255}, // (w + 1) / 4 = 1 beyond each end
        {kBzCapRound, 255, 127, 0, 0, 0, 127, 255},  // half discs of radius 2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cap);
        Open(40, 40);
        Line(10, 20.5f, 30, 20.5f, 3, c.cap);
        EXPECT_EQ(At(7, 20), c.col7);
        EXPECT_EQ(At(8, 20), c.col8);
        EXPECT_EQ(At(9, 20), c.col9);
        EXPECT_EQ(At(29, 20), c.col29);
        EXPECT_EQ(At(30, 20), c.col30);
        EXPECT_EQ(At(31, 20), c.col31);
        EXPECT_EQ(At(9, 18), c.row18col9);
        Save();
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        port = nullptr;
    }
}

TEST_F(Rasterise, TwoEqualPointsMakeADotOnlyWithRoundCaps)
{
    Open(20, 20);
    Line(10.5f, 10.5f, 10.5f, 10.5f, 3, kBzCapSquare);
    Line(10.5f, 10.5f, 10.5f, 10.5f, 3, kBzCapButt);
    EXPECT_EQ(At(10, 10), 255);
    Line(10.5f, 10.5f, 10.5f, 10.5f, 3, kBzCapRound);
    EXPECT_EQ(At(10, 10), 0);
    EXPECT_EQ(At(11, 10), 0);
    EXPECT_EQ(At(13, 10), 255);
}

TEST_F(Rasterise, BackingScaleTwoDoublesEveryCoordinate)
{
    Open(32, 32, 2);
    Box(10, 10, 20, 20);
    for (int i = 20; i < 40; i++) {
        EXPECT_EQ(At(i, 30), 0) << i;
        EXPECT_EQ(At(30, i), 0) << i;
    }
    EXPECT_EQ(At(19, 30), 255);
    EXPECT_EQ(At(40, 30), 255);
    EXPECT_EQ(At(30, 19), 255);
    EXPECT_EQ(At(30, 40), 255);
}

TEST_F(Rasterise, HalfTransparentColourIsDrawnAtHalfOpacity)
{
    Open(32, 32);
    Box(10, 10, 20, 20, 128); // 128 x 100 / 255 = 50 %
    EXPECT_NEAR(At(15, 15), 128, 2);
    EXPECT_EQ(At(5, 5), 255);
}

TEST_F(Rasterise, ClippedShapeLeavesPixelsOutsideTheClipAlone)
{
    Open(40, 40);
    _SetPort(port);
    // An L: the left column and the bottom band.
    RgnHandle l = NewRgn(), band = NewRgn();
    Rect a = R(0, 0, 15, 40), b = R(0, 25, 40, 40);
    RectRgn(l, &a);
    RectRgn(band, &b);
    _UnionRgn(l, band, l);
    SetClip(l);
    Box(5, 5, 35, 35);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) {
            bool drawn = x >= 5 && x < 35 && y >= 5 && y < 35 && (x < 15 || y >= 25);
            ASSERT_EQ(At(x, y), drawn ? 0 : 255) << x << "," << y;
        }
    DisposeRgn(l);
    DisposeRgn(band);
}

// Shapes cut by a rectangular clip are drawn in place; the pixels must be
// those of the temporary port and CopyBits, alpha bytes included, over a
// background whose alpha is not everywhere opaque.
TEST_F(Rasterise, ClippedShapesInPlaceMatchTheCopyByteForByte)
{
    struct Cas {
        const char *nom;
        std::function<void()> dessine;
    };
    const std::vector<Cas> cas = {
        {"hairline", [this] { Line(0, 12.3f, 60, 12.3f, 0.6f); }},
        {"thick butt", [this] { Line(-5, 20.5f, 70, 21.7f, 2.4f); }},
        {"square cap", [this] { Line(10, 5, 50, 30, 1.5f, kBzCapSquare); }},
        {"round cap", [this] { Line(3, 35, 57, 2, 3.0f, kBzCapRound); }},
        {"box", [this] { Box(4.25f, 8.5f, 55.75f, 30.2f); }},
        {"curve", [this] {
             Shape({BzPoint{5, 20, 5, 20, 5, 0}, BzPoint{55, 20, 55, 0, 55, 40}, BzPoint{30, 38, 50, 38, 10, 38}},
                     kBzModeFill);
         }},
    };
    const Rect clip = R(8, 6, 47, 33);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<uint8_t> resultats[2];
        for (int copie = 0; copie < 2; copie++) {
            if (port) {
                _SetPort(nullptr);
                TeloClosePortOffscreen(port);
            }
            Open(60, 40);
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 60; x++)
                    Set(port, x, y, Px{(uint8_t)(4 * x), (uint8_t)(6 * y), (uint8_t)(x * y), (uint8_t)(x % 7 ? 255 : 180)});
            _SetPort(port);
            ClipRect(&clip);
            WinterSysRasteriseThroughCopy(copie);
            c.dessine();
            WinterSysRasteriseThroughCopy(0);
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 60; x++) {
                    const uint8_t *p = PixelAt(port, x, y);
                    resultats[copie].insert(resultats[copie].end(), p, p + 4);
                }
        }
        EXPECT_EQ(resultats[0], resultats[1]);
        // Outside the clip nothing moved.
        EXPECT_EQ(Get(port, 3, 12), (Px{12, 72, 36, 255}));
    }
}

// Rows that meet a single edge of a stroke take a shorter loop; every pixel
// must come out as the loop over all edges makes it, at any slope, width and
// end, on a scaled port too, and where edges of an open or closed outline
// meet or cross.
TEST_F(Rasterise, OneEdgeRowsMatchTheGeneralLoopByteForByte)
{
    struct Cas {
        const char *nom;
        int echelle;
        std::function<void()> dessine;
    };
    const std::vector<Cas> cas = {
        {"long staff line", 1, [this] { Line(1.3f, 12.27f, 78.6f, 12.27f, 0.9f); }},
        {"hairline", 1, [this] { Line(0, 7.5f, 80, 7.5f, 0.25f); }},
        {"stem", 1, [this] { Line(40.4f, 2.2f, 40.4f, 36.9f, 1.1f); }},
        {"slope butt", 1, [this] { Line(-5, 20.5f, 70, 27.7f, 2.4f); }},
        {"square cap", 1, [this] { Line(10, 5, 50, 30, 1.5f, kBzCapSquare); }},
        {"round cap", 1, [this] { Line(3, 35, 57, 2, 3.0f, kBzCapRound); }},
        {"dot", 1, [this] { Line(20.5f, 20.5f, 20.5f, 20.5f, 4.0f, kBzCapRound); }},
        {"scaled", 2, [this] { Line(2.1f, 9.6f, 37.3f, 11.2f, 0.7f, kBzCapSquare); }},
        {"open zigzag", 1, [this] {
             Shape({C(4, 30), C(20, 6), C(36, 30), C(52, 6), C(70, 33)}, kBzModeOpen, kBzCapButt, 1.7f);
         }},
        {"closed frame", 1, [this] {
             Shape({C(6.5f, 4.5f), C(66.25f, 4.5f), C(66.25f, 34.75f), C(6.5f, 34.75f)}, kBzModeClosed,
                   kBzCapButt, 1.3f);
         }},
        {"curve", 1, [this] {
             Shape({BzPoint{5, 20, 5, 20, 5, 0}, BzPoint{55, 20, 55, 0, 55, 40}, BzPoint{30, 38, 50, 38, 10, 38}},
                   kBzModeOpen, kBzCapRound, 2.2f);
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<uint8_t> resultats[2], fond;
        for (int general = 0; general < 2; general++) {
            if (port) {
                _SetPort(nullptr);
                TeloClosePortOffscreen(port);
            }
            Open(80, 40, c.echelle);
            const int w = 80 * c.echelle, h = 40 * c.echelle;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    Set(port, x, y, Px{(uint8_t)(3 * x), (uint8_t)(6 * y), (uint8_t)(x * y), (uint8_t)(x % 7 ? 255 : 180)});
            _SetPort(port);
            if (general == 0)
                for (int y = 0; y < h; y++)
                    for (int x = 0; x < w; x++) {
                        const uint8_t *p = PixelAt(port, x, y);
                        fond.insert(fond.end(), p, p + 4);
                    }
            WinterSysStrokeGeneralLoop(general);
            c.dessine();
            WinterSysStrokeGeneralLoop(0);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    const uint8_t *p = PixelAt(port, x, y);
                    resultats[general].insert(resultats[general].end(), p, p + 4);
                }
        }
        EXPECT_EQ(resultats[0], resultats[1]);
        // The stroke drew something.
        EXPECT_NE(resultats[0], fond);
    }
}

// Lines along the rows or the columns are drawn in runs that share one
// measure; pixel for pixel they must be what the loop over all edges
// makes: widths that put an edge of the line on a pixel's centre or its
// border, fractional and whole ends, both directions, every cap, lines
// reaching past the port, lines crossing others already drawn, on a plain
// and a scaled port.
TEST_F(Rasterise, LinesAlongRowsAndColumnsMatchTheGeneralLoopByteForByte)
{
    const float largeurs[] = {0.25f, 0.9f, 1.0f, 1.56f, 2.0f, 3.3f, 6.0f};
    const float fractions[] = {0.0f, 0.5f, 0.25f, 0.78f, 0.22f, 0.001f, 0.999f};
    const int caps[] = {kBzCapButt, kBzCapSquare, kBzCapRound};
    struct Trait {
        float x0, y0, x1, y1, largeur;
        int cap;
    };
    // A fixed sequence, the same on every run.
    uint32_t graine = 12345;
    auto tire = [&graine](int n) {
        graine = graine * 1103515245u + 12345u;
        return (int)((graine >> 8) % (uint32_t)n);
    };
    std::vector<Trait> traits = {
        {123.78f - 100, 2.08f, 123.78f - 100, 35.35f, 1.56f, kBzCapButt}, // a stem of the staff benchmark
        {1.0f, 12.42f, 79.0f, 12.42f, 1.56f, kBzCapButt},                 // a staff line
        {30.5f, 4.0f, 30.5f, 4.0f, 3.0f, kBzCapSquare},                   // no length
    };
    for (int i = 0; i < 240; i++) {
        const bool horizontal = tire(2) == 0;
        const float a = (float)(tire(100) - 10) + fractions[tire(7)];
        const float b = (float)(tire(100) - 10) + fractions[tire(7)];
        const float c = (float)(tire(50) - 5) + fractions[tire(7)];
        Trait t = horizontal ? Trait{a, c, b, c, 0, 0} : Trait{c, a * 0.5f, c, b * 0.5f, 0, 0};
        t.largeur = largeurs[tire(7)];
        t.cap = caps[tire(3)];
        traits.push_back(t);
    }
    for (int echelle = 1; echelle <= 2; echelle++) {
        SCOPED_TRACE(echelle);
        std::vector<uint8_t> resultats[2];
        for (int general = 0; general < 2; general++) {
            if (port) {
                _SetPort(nullptr);
                TeloClosePortOffscreen(port);
            }
            Open(80, 40, echelle);
            const int w = 80 * echelle, h = 40 * echelle;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    Set(port, x, y, Px{(uint8_t)(3 * x), (uint8_t)(6 * y), (uint8_t)(x * y), (uint8_t)(x % 7 ? 255 : 180)});
            _SetPort(port);
            WinterSysStrokeGeneralLoop(general);
            for (size_t i = 0; i < traits.size(); i++) {
                const Trait &t = traits[i];
                SystemDependantLineDraw(port, 0, (uint16_t)(i * 997), (uint16_t)(i * 331), (uint16_t)(i * 7919), 255, 0,
                                        t.cap, 1, t.x0, t.y0, t.x1, t.y1, t.largeur);
            }
            WinterSysStrokeGeneralLoop(0);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    const uint8_t *p = PixelAt(port, x, y);
                    resultats[general].insert(resultats[general].end(), p, p + 4);
                }
        }
        ASSERT_EQ(resultats[0].size(), resultats[1].size());
        size_t differents = 0;
        for (size_t i = 0; i < resultats[0].size(); i++)
            differents += resultats[0][i] != resultats[1][i];
        EXPECT_EQ(differents, 0u);
    }
}

// Partial blends take the four bytes of a pixel at once, and runs of one
// share compare only the ground with the last blend's: every byte must be
// what the blend byte by byte and pixel by pixel makes, for fills (beams,
// a curve, a shape with flat and upright edges) and strokes along the rows,
// the columns and at a slope, in many colours, over a ground whose every
// byte varies, opaque and half transparent.
TEST_F(Rasterise, PartialBlendsMatchTheOneByOneFormByteForByte)
{
    struct Cas {
        const char *nom;
        std::function<void(uint16_t, uint16_t, uint16_t, int)> dessine;
    };
    auto forme = [this](std::vector<BzPoint> pts, int mode, float largeur) {
        return [this, pts, mode, largeur](uint16_t r, uint16_t g, uint16_t b, int alpha) {
            SystemDependantBezierShape(port, 0, pts.data(), (int32_t)pts.size(), r, g, b, (int16_t)alpha, 0, mode, 1,
                                       kBzCapButt, kBzJoinRound, 1, largeur, 1.0f);
        };
    };
    auto trait = [this](float x0, float y0, float x1, float y1, float largeur, int cap) {
        return [=, this](uint16_t r, uint16_t g, uint16_t b, int alpha) {
            SystemDependantLineDraw(port, 0, r, g, b, (int16_t)alpha, 0, cap, 1, x0, y0, x1, y1, largeur);
        };
    };
    const std::vector<Cas> cas = {
        {"rising beam", forme({C(3.3f, 30.6f), C(31.7f, 12.2f), C(31.7f, 17.1f), C(3.3f, 35.5f)}, kBzModeFill, 0)},
        {"falling beam", forme({C(40.2f, 5.4f), C(76.9f, 33.8f), C(76.9f, 38.3f), C(40.2f, 9.9f)}, kBzModeFill, 0)},
        {"curve", forme({BzPoint{5, 20, 5, 20, 5, 0}, BzPoint{55, 20, 55, 0, 55, 40}}, kBzModeFill, 0)},
        {"flat and upright", forme({C(10.5f, 4.25f), C(60.75f, 4.25f), C(60.75f, 22.6f), C(30.1f, 36.2f)},
                                   kBzModeFill, 0)},
        {"ledger line", trait(22.4f, 17.63f, 41.9f, 17.63f, 1.56f, kBzCapButt)},
        {"hairline row", trait(0, 7.3f, 80, 7.3f, 0.3f, kBzCapButt)},
        {"stem", trait(50.71f, 2.2f, 50.71f, 37.4f, 1.1f, kBzCapButt)},
        {"wide column", trait(12.4f, 3.0f, 12.4f, 30.0f, 3.3f, kBzCapSquare)},
        {"slope", trait(-4, 33.5f, 84, 6.25f, 2.2f, kBzCapRound)},
    };
    const uint16_t couleurs[][3] = {{0, 0, 0}, {0xFFFF, 0x1234, 0x8000}, {0x3300, 0xC8C8, 0xFFFF}};
    for (const Cas &c : cas) {
        for (const auto &couleur : couleurs) {
            for (int alpha : {255, 128}) {
                SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(couleur[0]) + " " + std::to_string(alpha));
                std::vector<uint8_t> resultats[2], fond;
                for (int unParUn = 0; unParUn < 2; unParUn++) {
                    if (port) {
                        _SetPort(nullptr);
                        TeloClosePortOffscreen(port);
                    }
                    Open(80, 40);
                    for (int y = 0; y < 40; y++)
                        for (int x = 0; x < 80; x++)
                            Set(port, x, y,
                                Px{(uint8_t)(7 * x + y), (uint8_t)(5 * y + 3 * x), (uint8_t)(x * y + 11),
                                   (uint8_t)(x % 3 ? 255 : 90 + x)});
                    _SetPort(port);
                    if (unParUn == 0)
                        for (int y = 0; y < 40; y++)
                            for (int x = 0; x < 80; x++) {
                                const uint8_t *p = PixelAt(port, x, y);
                                fond.insert(fond.end(), p, p + 4);
                            }
                    WinterSysRasteriseOneByOne(unParUn);
                    c.dessine(couleur[0], couleur[1], couleur[2], alpha);
                    WinterSysRasteriseOneByOne(0);
                    for (int y = 0; y < 40; y++)
                        for (int x = 0; x < 80; x++) {
                            const uint8_t *p = PixelAt(port, x, y);
                            resultats[unParUn].insert(resultats[unParUn].end(), p, p + 4);
                        }
                }
                EXPECT_EQ(resultats[0], resultats[1]);
                EXPECT_NE(resultats[0], fond);
            }
        }
    }
}

// The direct path compares the shape with the clip in the clip's own
// coordinates, not in the port's local ones.
TEST_F(Rasterise, MovedOriginStillClipsTheDirectPath)
{
    Open(50, 50);
    _SetPort(port);
    SetOrigin(-20, 0);
    Rect clip = R(-20, 0, 5, 50); // pixels 0..24
    ClipRect(&clip);
    Box(2, 10, 12, 20); // pixels 22..31
    EXPECT_EQ(At(23, 15), 0);
    EXPECT_EQ(At(24, 15), 0);
    EXPECT_EQ(At(25, 15), 255);
    EXPECT_EQ(At(30, 15), 255);
}

TEST_F(Rasterise, HugeCoordinatesStayWithinThePort)
{
    Open(40, 40);
    auto start = std::chrono::steady_clock::now();
    Shape({C(0, 0), C(1e10f, 0), C(0, 1e10f)}, kBzModeFill);
    Line(-1e10f, 30.5f, 1e10f, 30.5f, 1);
    Shape({C(-1e10f, -1e10f), C(1e10f, 5), C(5, 1e10f)}, kBzModeClosed, kBzCapRound, 2);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(At(5, 5), 0);
    EXPECT_EQ(At(20, 30), 0);
}

TEST_F(Rasterise, ShortPathsAndTheCapability)
{
    Open(20, 20);
    Shape({C(5, 5)}, kBzModeFill);
    SystemDependantBezierShape(port, 0, nullptr, 4, 0, 0, 0, 255, 0, 0, 1, 0, 2, 1, 1, 1);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(At(x, y), 255);
    EXPECT_EQ(SystemDependantCanDrawBezier(), 1);
}

TEST_F(Rasterise, CurvedFillIsSymmetricAndSmooth)
{
    Open(40, 40);
    float k = 0.22388577f;
    // A circle of radius 10 round (20, 20).
    std::vector<BzPoint> oval = {
        {20, 10, 10 + k * 20, 10, 30 - k * 20, 10},
        {30, 20, 30, 10 + k * 20, 30, 30 - k * 20},
        {20, 30, 30 - k * 20, 30, 10 + k * 20, 30},
        {10, 20, 10, 30 - k * 20, 10, 10 + k * 20},
    };
    Shape(oval, kBzModeFill);
    EXPECT_EQ(At(20, 20), 0);
    EXPECT_EQ(At(11, 11), 255);
    for (int y = 10; y < 30; y++)
        for (int x = 10; x < 20; x++)
            ASSERT_NEAR(At(x, y), At(39 - x, y), 40) << x << "," << y;
    // Some pixels on the rim are partly covered.
    int partial = 0;
    for (int x = 10; x < 30; x++)
        partial += At(x, 12) > 0 && At(x, 12) < 255;
    EXPECT_GT(partial, 0);
}

// A circle of odd diameter has its four vertices on pixel centres: the
// row and the column through them are filled like their neighbours, not
// cut out of the disc by the two edges meeting at each vertex.
TEST_F(Rasterise, VerticesOnPixelCentresStillFill)
{
    Open(20, 20);
    float k = 0.22388577f;
    // Diameter 13 from (3, 3): the middle is 9.5, a pixel centre.
    std::vector<BzPoint> oval = {
        {9.5f, 3, 3 + k * 13, 3, 16 - k * 13, 3},
        {16, 9.5f, 16, 3 + k * 13, 16, 16 - k * 13},
        {9.5f, 16, 16 - k * 13, 16, 3 + k * 13, 16},
        {3, 9.5f, 3, 16 - k * 13, 3, 3 + k * 13},
    };
    Shape(oval, kBzModeFill);
    for (int i = 5; i < 14; i++) {
        EXPECT_EQ(At(i, 9), 0) << "middle row at " << i;
        EXPECT_EQ(At(9, i), 0) << "middle column at " << i;
    }
    // A diamond whose corners sit on pixel centres.
    Fill(port, Grey(255));
    Shape({C(9.5f, 2.5f), C(16.5f, 9.5f), C(9.5f, 16.5f), C(2.5f, 9.5f)}, kBzModeFill);
    EXPECT_EQ(At(9, 9), 0);
    EXPECT_EQ(At(5, 9), 0);
    EXPECT_EQ(At(9, 14), 0);
}

} // namespace

}  // namespace winter_sys_rasterise_test
