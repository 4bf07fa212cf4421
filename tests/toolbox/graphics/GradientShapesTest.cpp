// Gradient shapes: path construction and its radius clamp, the gradient
// filler's two halves, the pen opacity route, stroked frames inside their
// rectangle, and the message for an unknown kind.
#include "GradientShapes.h"

#include "Memory.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"

#include <gtest/gtest.h>

#include <stdarg.h>
#include <string>
#include <vector>

namespace {
std::vector<std::string> gConsole;
} // namespace

// The platform's console writes nothing; this one keeps the messages.
extern "C" void SystemDependantLogConsole(const char *format, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    gConsole.push_back(text);
}

namespace {

std::vector<BzPoint> Points(Handle path)
{
    const BzPoint *p = (const BzPoint *)*path;
    return std::vector<BzPoint>(p, p + GetTailleHandle(path) / (Size)sizeof(BzPoint));
}

class Gradients : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(40, 20);
        _SetPort(port);
        port->legacyQD = 0;
        Fill(port, Grey(255));
        gConsole.clear();
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    GrafPort *port = nullptr;
};

} // namespace

TEST_F(Gradients, RoundedCornersAreClampedToTheShape)
{
    for (float radius : {50.0f, -1.0f}) {
        QuartzShapeRect shape = {0, 0, 20, 10, radius};
        Handle path = CreatePathFromShape(kQuartzShapeRoundRect, &shape, 0);
        std::vector<BzPoint> p = Points(path);
        DisposeHandleMem(path);
        ASSERT_EQ(p.size(), 8u);
        // First point: anchor (l + R, t), incoming control (l + 0.4478 R, t).
        EXPECT_FLOAT_EQ(p[0].x, 5.0f) << radius;
        EXPECT_FLOAT_EQ(p[0].inX, 0.44777155f * 5.0f);
        EXPECT_FLOAT_EQ(p[2].y, 5.0f); // (r, t + R)
    }
    // Stroked with width 2: inside the rectangle inset by 1, radius from the inset size.
    QuartzShapeRect shape = {0, 0, 20, 10, 50};
    Handle path = CreatePathFromShape(kQuartzShapeRoundRect, &shape, 2);
    std::vector<BzPoint> p = Points(path);
    DisposeHandleMem(path);
    EXPECT_FLOAT_EQ(p[0].x, 1.0f + 4.0f);
    EXPECT_FLOAT_EQ(p[0].y, 1.0f);
    EXPECT_FLOAT_EQ(p[2].x, 19.0f);
    const struct {
        int16_t kind;
        size_t points;
    } kinds[] = {{0, 4}, {1, 8}, {3, 4}, {4, 2}, {5, 6}};
    for (const auto &k : kinds) {
        Handle h = CreatePathFromShape(k.kind, &shape, 0);
        EXPECT_EQ(Points(h).size(), k.points) << k.kind;
        DisposeHandleMem(h);
    }
}

TEST_F(Gradients, UnknownKindsLogAndDrawNothing)
{
    QuartzShapeRect shape = {0, 0, 20, 10, 0};
    QuartzShapeStyle style = {};
    style.stopCount = 1;
    QuartzDrawShape(2, &shape, kQuartzFill, &style);
    ASSERT_EQ(gConsole.size(), 1u);
    EXPECT_EQ(gConsole[0], "CreatePathFromShape bad shape 2");
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(Get(port, x, y), Grey(255));
    Handle path = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FPathAddPoint(path, 16001, 0, 0, 0, 0, 0);
    EXPECT_EQ(gConsole.back(), "TeloAntiAlaisDraw : AddPoint>16000");
    EXPECT_EQ(Points(path).size(), 1u);
    DisposeHandleMem(path);
}

TEST_F(Gradients, TwoStopVerticalGreyShadesEachHalf)
{
    // A path over the whole box of bounds (0, 0, 9, 9): 10 x 10 pixels.
    QuartzShapeRect shape = {0, 0, 10, 10, 0};
    Handle path = CreatePathFromShape(kQuartzShapeRect, &shape, 0);
    QuartzShapeStyle style = {};
    style.stopCount = 2;
    style.stops[1] = {65535, 65535, 65535, 255};
    FRect bounds = {0, 0, 9, 9};
    FillPathWithGradient(path, &bounds, &style, 255);
    DisposeHandleMem(path);
    uint16_t last = style.stops[3].red, second = style.stops[1].red;
    EXPECT_EQ(last, 65535); // the stops were expanded in place
    EXPECT_EQ(second, 32767);
    WritePortArtifact("gradient-vertical", port, 40, 20);
    // Rows 0-4: black to the mean grey; rows 5-9: the mean grey to white.
    EXPECT_LE(Get(port, 5, 0).r, 2);
    EXPECT_NEAR(Get(port, 5, 4).r, 127, 3);
    EXPECT_NEAR(Get(port, 5, 5).r, 127, 3);
    EXPECT_GE(Get(port, 5, 9).r, 253);
    for (int y = 1; y < 10; y++)
        EXPECT_GE(Get(port, 5, y).r, Get(port, 5, y - 1).r) << y;
    EXPECT_EQ(Get(port, 5, 12), Grey(255)); // nothing outside the shape
}

TEST_F(Gradients, PenOpacityDecidesBetweenPaintAndTheFiller)
{
    Rect r = R(0, 0, 10, 10);
    QuartzPaintRectUniformGrey(&r, 0.0f); // opaque: a plain paint
    EXPECT_EQ(Get(port, 5, 5), Grey(0));
    Rect half = R(20, 0, 30, 10);
    port->fgOpacity = 128;
    QuartzPaintRectUniformGrey(&half, 0.0f);
    EXPECT_NEAR(Get(port, 25, 5).r, 127, 3); // black at half opacity over white
    EXPECT_EQ(port->fgOpacity, 128);
}

TEST_F(Gradients, FramesStrokeInsideTheirRectangle)
{
    FRect r = {2, 2, 18, 12};
    QuartzFrameFRect(&r, 2, 1.0f, 0.0f, 0.0f);
    WritePortArtifact("gradient-frame", port, 40, 20);
    EXPECT_EQ(Get(port, 10, 2), (Px{0, 0, 255, 255}));  // the top edge, red
    EXPECT_EQ(Get(port, 10, 6), Grey(255));             // the inside
    EXPECT_EQ(Get(port, 10, 1), Grey(255));             // nothing outside
    EXPECT_EQ(port->rgbFgColor.red, 0);                 // the pen is put back
}
