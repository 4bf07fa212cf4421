// Pen, lines and shapes drawn into 8-bit offscreen ports: the verbs and
// their transfer modes, clipping by non-rectangular regions, the dirty
// rectangles they leave, and the picture actions they record.
#include "PictureBytes.h"
#include "CopyBits.h"
#include "DirtyRects.h"
#include "LegacyPort.h"
#include "Pictures.h"
#include "PngArtifacts.h"
#include "Polygons.h"
#include "Rasteriser.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace shapes_test {

namespace {

class Shapes : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    uint8_t white = 0, black = 0;

    void Open(int w, int h, int scale = 1)
    {
        port = OpenLegacyPort(w, h, scale);
        ASSERT_NE(port, nullptr);
        memset(port->dirtyRects, 0, sizeof port->dirtyRects);
        white = (uint8_t)port->bkColorIndex;
        black = (uint8_t)port->fgColorIndex;
    }
    void TearDown() override { CloseLegacyPort(port); }
    std::string Art()
    {
        return PortArt(port, port->portRect.right - port->portRect.left, port->portRect.bottom - port->portRect.top);
    }
    uint8_t Pixel(int x, int y) { return PortPixel(port, x, y); }
};

Rect R(int left, int top, int right, int bottom)
{
    Rect r;
    _SetRect(&r, (int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom);
    return r;
}

RgnHandle UnionOf(std::initializer_list<Rect> rects)
{
    RgnHandle all = NewRgn(), one = NewRgn();
    for (const Rect &r : rects) {
        RectRgn(one, &r);
        _UnionRgn(all, one, all);
    }
    DisposeRgn(one);
    return all;
}

// The recorded bytes after the picture's opening, as opcodes and data.
std::vector<uint8_t> Actions(Handle pic)
{
    return RecordedActionBytes(pic);
}

} // namespace

TEST_F(Shapes, ThickPenLineAndLinesInAPort)
{
    Open(10, 4);
    PenSize(3, 3);
    LineH(0, 0, 5);
    EXPECT_EQ(Art(), ArtOf({"########..", "########..", "########..", ".........."}));
    PenNormal();
    _MoveTo(0, 3);
    _LineTo(9, 3);
    EXPECT_EQ(port->pnLoc.h, 9);
    EXPECT_EQ(port->fPnLocH, 9.0f);
    EXPECT_EQ(Art(), ArtOf({"########..", "########..", "########..", "##########"}));
}

TEST_F(Shapes, NonRectangularClipLeavesEveryPixelOutsideUntouched)
{
    Open(12, 6);
    // An L: full width on rows 0-1, left part below, and a separate block.
    RgnHandle clip = UnionOf({R(0, 0, 12, 2), R(0, 2, 4, 6), R(7, 3, 10, 5)});
    SetClip(clip);
    Rect bar = R(1, 1, 11, 6);
    PaintRect(&bar);
    EXPECT_EQ(Art(), ArtOf({"............",
                            ".##########.",
                            ".###........",
                            ".###...###..",
                            ".###...###..",
                            ".###........"}));
    // The dirty list holds what was drawn (exclusive edges).
    EXPECT_EQ(port->dirtyRects[0].left, 1);
    EXPECT_EQ(port->dirtyRects[0].top, 1);
    EXPECT_EQ(port->dirtyRects[0].right, 11);
    EXPECT_EQ(port->dirtyRects[0].bottom, 6);
    DisposeRgn(clip);
}

TEST_F(Shapes, VerbsUseTheirPensAndRestoreTheCallers)
{
    Open(8, 4);
    Rect r = R(0, 0, 8, 4);
    _FillRect(&r, &qd.gray);
    EXPECT_EQ(Art(), ArtOf({".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#."}));
    EXPECT_TRUE(telo_EqualPattern(&port->fillPat, &qd.gray));
    EXPECT_TRUE(telo_EqualPattern(&port->pnPat, &qd.black)); // pen restored
    EXPECT_EQ(port->pnMode, kTeloPatCopy);

    Rect left = R(0, 0, 4, 4);
    EraseRect(&left);
    EXPECT_EQ(Art(), ArtOf({".....#.#", "....#.#.", ".....#.#", "....#.#."}));

    // Invert: xor with black maps each index to its complement's index.
    Rect mid = R(2, 1, 6, 3);
    _InvertRect(&mid);
    EXPECT_EQ(Pixel(2, 1), TeloIndexXorCouleur[white]);
    EXPECT_EQ(Pixel(5, 1), TeloIndexXorCouleur[white]);
    EXPECT_EQ(Pixel(4, 1), TeloIndexXorCouleur[black]);
    _InvertRect(&mid);
    EXPECT_EQ(Art(), ArtOf({".....#.#", "....#.#.", ".....#.#", "....#.#."}));

    // Or-pattern painting keeps what the pattern leaves clear.
    PenPat(&qd.gray);
    PenMode(9);
    PaintRect(&left);
    EXPECT_EQ(Art(), ArtOf({".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#."}));

    // BicRect clears the grey's set bits of the rectangle to the background.
    PenNormal();
    Rect all = R(0, 0, 8, 4);
    PaintRect(&all);
    BicRect(&all);
    EXPECT_EQ(Art(), ArtOf({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}));
    EXPECT_EQ(port->pnMode, kTeloPatCopy);
}

TEST_F(Shapes, HiddenPenRecordsWithoutDrawing)
{
    Open(10, 10);
    Rect frame = R(0, 0, 10, 10);
    Handle pic = OpenPicture(&frame);
    ASSERT_NE(pic, nullptr);
    HidePen();
    _MoveTo(1, 1);
    _LineTo(8, 1);
    _LineTo(8, 4);
    Rect r = R(2, 2, 6, 6);
    PaintRect(&r);
    Move(0, 0); // records nothing
    ShowPen();
    Rect thin = R(2, 2, 3, 9);
    FrameOval(&thin); // one pixel wide: nothing drawn, still recorded
    _FillRect(&r, &qd.gray);
    ClosePicture();
    EXPECT_EQ(port->pnLoc.h, 8);
    // A recording port hides its pen: nothing drew, not even after ShowPen.
    EXPECT_EQ(Art().find('#'), std::string::npos);
    // Opcodes big-endian at even offsets, data in host order. The move writes
    // nothing: the line after it is a full line (32) from the pen location,
    // the next one a line from (33). Then paint rect (49), frame oval (80),
    // fill pattern (10), fill rect (52).
    std::vector<uint8_t> a = Actions(pic);
    std::vector<uint8_t> expected;
    auto op = [&](int code, const void *data, size_t n) {
        if (expected.size() % 2)
            expected.push_back(0);
        expected.push_back((uint8_t)(code >> 8));
        expected.push_back((uint8_t)code);
        expected.insert(expected.end(), (const uint8_t *)data, (const uint8_t *)data + n);
    };
    Point line[2] = {{1, 1}, {1, 8}}, p3 = {4, 8};
    op(32, line, 8);
    op(33, &p3, 4);
    op(49, &r, 8);
    op(80, &thin, 8);
    op(10, &qd.gray, 8);
    op(52, &r, 8);
    EXPECT_EQ(a, expected);
    KillPicture(pic);
}

// A picture that cannot grow stops recording: a later action that would fit
// is not written after the one that was lost.
TEST_F(Shapes, PictureThatCannotGrowStopsRecording)
{
    Open(10, 10);
    Rect frame = R(0, 0, 10, 10);
    WinterSysFailAllocations(1, 1000); // the header is made, then nothing grows
    Handle pic = OpenPicture(&frame);
    WinterSysFailAllocations(0, 0);
    ASSERT_NE(pic, nullptr);
    Rect r = R(2, 2, 6, 6);
    PaintRect(&r);
    ClosePicture();
    // The header and the end opcode alone.
    ASSERT_EQ(GetTailleHandle(pic), (Size)kTeloPicHeaderBytes);
    EXPECT_EQ((uint8_t)(*pic)[40], 0x00);
    EXPECT_EQ((uint8_t)(*pic)[41], 0xFF);
    KillPicture(pic);
}

TEST_F(Shapes, RoundRectOvalAndArcOutlines)
{
    Open(12, 10);
    Rect r = R(0, 0, 12, 10);
    FrameRoundRect(&r, 0, 0); // square corners: sides meet at single corner pixels
    EXPECT_EQ(Art(), ArtOf({"############",
                            "#..........#",
                            "#..........#",
                            "#..........#",
                            "#..........#",
                            "#..........#",
                            "#..........#",
                            "#..........#",
                            "#..........#",
                            "############"}));
    EraseRect(&r);
    PaintRoundRect(&r, 8, 8);
    std::string art = Art();
    EXPECT_EQ(art[0], '.');            // corner cut
    EXPECT_EQ(art[13 * 5 + 0], '#');   // left edge mid-height
    EXPECT_EQ(art[13 * 0 + 6], '#');   // top edge middle
    EraseRect(&r);
    PaintArc(&r, 0, 90); // the upper right quarter
    EXPECT_EQ(Pixel(9, 2), black);
    EXPECT_EQ(Pixel(2, 2), white);
    EXPECT_EQ(Pixel(9, 7), white);
}

TEST_F(Shapes, BackingScaleFillsWholePointsWithThePatternPerPixel)
{
    Open(8, 2, 2);
    Rect one = R(0, 0, 1, 1);
    PaintRect(&one); // one point: 2 x 2 pixels
    EXPECT_EQ(PortArt(port, 16, 4),
              ArtOf({"##..............", "##..............", "................", "................"}));
    // A pattern of one column in eight repeats every 8 pixels, every 4 points.
    Pattern bar = {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}};
    Rect all = R(0, 0, 8, 2);
    _FillRect(&all, &bar);
    EXPECT_EQ(PortArt(port, 16, 4),
              ArtOf({"#.......#.......", "#.......#.......", "#.......#.......", "#.......#......."}));
}

TEST_F(Shapes, HugeShapesAndPensStayInsideThePort)
{
    Open(16, 16);
    Rect huge = R(-32000, -32000, 32000, 32000);
    PaintOval(&huge);
    EXPECT_EQ(Pixel(8, 8), black);
    EraseRect(&huge);
    EXPECT_EQ(Pixel(8, 8), white);
    PenSize(32767, 32767);
    _MoveTo(-32768, -32768);
    _LineTo(32767, 32767);
    _FrameRect(&huge);
    PenNormal();
    Rect outside = R(100, 100, 200, 200);
    PaintRect(&outside); // nothing to draw, nothing to mark
    FillRoundRect(&huge, 30000, 30000, &qd.gray);
    FrameArc(&huge, -720, 1000);
    SUCCEED(); // the sanitizers would catch a write outside the buffer
}

TEST_F(Shapes, DirtyRectanglesMoveByTheFrameMarginsAndPixelsReadBack)
{
    Open(20, 20);
    port->systemDrawFlag = 0;
    _SetRect(&port->frameMargins, 3, 2, 0, 0); // widths: top 2, left 3
    TeloAddDirtyRectPort(port, 0, 0, 4, 4);
    EXPECT_EQ(port->dirtyRects[0].left, 3);
    EXPECT_EQ(port->dirtyRects[0].top, 2);
    EXPECT_EQ(port->dirtyRects[0].right, 8);
    EXPECT_EQ(port->dirtyRects[0].bottom, 7);
    TeloAddDirtyRect(0, 0, 0, 0); // nothing
    EXPECT_EQ(port->dirtyRects[1].right, 0);

    Rect dot = R(5, 6, 6, 7);
    PaintRect(&dot);
    RGBColor c;
    GetCPixel(5, 6, &c);
    EXPECT_EQ(c.red, 0);
    GetCPixel(4, 6, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    GetCPixel(500, 6, &c); // outside the clip's box: white
    EXPECT_EQ(c.red, 0xFFFF);
}

TEST_F(Shapes, DirectPixelPortsTakeTheRGBColoursAndBlend)
{
    ASSERT_TRUE(TeloInitColorManager());
    port = TeloCreatePortOffscreen(4, 1, 32);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    Rect all = R(0, 0, 4, 1);
    EraseRect(&all);
    RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect left = R(0, 0, 2, 1);
    PaintRect(&left);
    // Blend white into the right half with half weight on every channel.
    RGBColor grey = {0x8000, 0x8000, 0x8000};
    Rect right = R(2, 0, 4, 1);
    RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    TeloPaintRectBlend(&right, &grey); // weights: 65535 - 0x8000 = 0x7FFF, high byte 127
    uint8_t *px = (uint8_t *)TeloGetInfoOffscreen(port, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(px, px + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    // Grey 0x80 over white with weight 127: (255 * 128 + 128 * 127) / 255 = 191.
    EXPECT_EQ(px[8], 191);
    EXPECT_EQ(px[10], 191);
    EXPECT_EQ(port->pnMode, kTeloPatCopy);
    EXPECT_EQ(port->rgbFgColor.red, 0); // the caller's colour is back
}

// Grey offscreens take black and white from their own ramp: index 255 is
// black in the descending ramp of depth 1, index 0 in the ascending ramp of
// depth 2. Read back through CopyBits, each draws black on white.
TEST(Offscreens, GreyOnesEraseToWhiteAndPaintBlack)
{
    ASSERT_TRUE(TeloInitColorManager());
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 640, 480);
    TeloFrameGrafPort.legacyQD = 1;
    struct Case {
        uint16_t depth;
        uint8_t black, white;
    } cases[] = {{1, 255, 0}, {2, 0, 255}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        GrafPort *grey = TeloCreatePortOffscreen(20, 20, c.depth);
        ASSERT_NE(grey, nullptr);
        EXPECT_EQ(grey->fgColorIndex, c.black);
        EXPECT_EQ(grey->bkColorIndex, c.white);
        _SetPort(grey);
        Rect all = R(0, 0, 20, 20), inner = R(5, 5, 15, 15);
        EraseRect(&all);
        PaintRect(&inner);
        GrafPort *rgb = TeloCreatePortOffscreen(20, 20, 32);
        _SetPort(rgb);
        CopyBits(&grey->portBits, &rgb->portBits, &all, &all, 0, nullptr);
        uint32_t rowBytes;
        const uint8_t *px = (const uint8_t *)TeloGetInfoOffscreen(rgb, nullptr, &rowBytes, nullptr);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++) {
                bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
                EXPECT_EQ(PortPixel(grey, x, y), inside ? c.black : c.white) << x << "," << y;
                EXPECT_EQ(px[(size_t)y * rowBytes + 4 * x + 1], inside ? 0 : 255) << x << "," << y;
            }
        _SetPort(nullptr);
        TeloClosePortOffscreen(rgb);
        TeloClosePortOffscreen(grey);
    }
}

// 6553 x 26218 points at scale 5 and one byte a pixel need 4295163850
// bytes, which wraps 32 bits to 196554: such a port must get no pixels at
// all rather than a small buffer it would draw past.
TEST(Offscreens, BufferThatWouldWrapIsRefused)
{
    ASSERT_TRUE(TeloInitColorManager());
    TeloFrameGrafPort.legacyQD = 1;
    GrafPort *huge = TeloCreatePortOffscreenScaled(6553, 26218, 8, 5);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->pixelBuffer, nullptr);
    _SetPort(huge);
    Rect r = R(0, 0, 6553, 26218);
    PaintRect(&r); // nothing to draw into, nothing overrun
    _SetPort(nullptr);
    TeloClosePortOffscreen(huge);
}

namespace {

// The ink of a w x h port as a grid of booleans.
std::vector<std::vector<bool>> Ink(GrafPort *port, int w, int h)
{
    std::vector<std::vector<bool>> ink((size_t)h, std::vector<bool>((size_t)w));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            ink[(size_t)y][(size_t)x] = PortPixel(port, x, y) == (uint8_t)port->fgColorIndex;
    return ink;
}

// Number of 8-connected groups of ink.
int InkGroups(std::vector<std::vector<bool>> ink)
{
    int groups = 0, h = (int)ink.size(), w = (int)ink[0].size();
    for (int y0 = 0; y0 < h; y0++)
        for (int x0 = 0; x0 < w; x0++) {
            if (!ink[(size_t)y0][(size_t)x0])
                continue;
            groups++;
            std::vector<std::pair<int, int>> todo = {{x0, y0}};
            ink[(size_t)y0][(size_t)x0] = false;
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && ink[(size_t)ny][(size_t)nx]) {
                            ink[(size_t)ny][(size_t)nx] = false;
                            todo.push_back({nx, ny});
                        }
                    }
            }
        }
    return groups;
}

} // namespace

// Oval outlines of even and odd sizes: mirror-symmetric both ways, one
// 8-connected ring touching all four sides of the rectangle, empty inside.
TEST_F(Shapes, OvalOutlinesAreSymmetricClosedAndFillTheirBox)
{
    Open(24, 16);
    for (auto size : {std::pair<int, int>{10, 10}, std::pair<int, int>{11, 7}, std::pair<int, int>{20, 13}}) {
        int w = size.first, h = size.second;
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Rect all = port->portRect, r = R(0, 0, w, h);
        EraseRect(&all);
        FrameOval(&r);
        WritePortArtifact("oval-" + std::to_string(w) + "x" + std::to_string(h) + ".png", port, 24, 16);
        auto ink = Ink(port, 24, 16);
        bool top = false, bottom = false, left = false, right = false;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 24; x++) {
                if (!ink[(size_t)y][(size_t)x])
                    continue;
                ASSERT_TRUE(x < w && y < h) << x << "," << y;
                EXPECT_TRUE(ink[(size_t)y][(size_t)(w - 1 - x)]) << x << "," << y;
                EXPECT_TRUE(ink[(size_t)(h - 1 - y)][(size_t)x]) << x << "," << y;
                top |= y == 0;
                bottom |= y == h - 1;
                left |= x == 0;
                right |= x == w - 1;
            }
        EXPECT_TRUE(top && bottom && left && right);
        EXPECT_EQ(InkGroups(ink), 1);
        EXPECT_FALSE(ink[(size_t)(h / 2)][(size_t)(w / 2)]);
    }
}

// A rectangle one pixel wide has no oval to frame, but the call is still
// recorded; inverting an oval twice gives the pixels back, and records the
// inversion of its region.
TEST_F(Shapes, ThinOvalsRecordAndInvertedOvalsRestore)
{
    Open(20, 20);
    Rect all = port->portRect;
    Handle pic = OpenPicture(&all);
    Rect thin = R(5, 2, 6, 18);
    FrameOval(&thin);
    EXPECT_EQ(Art().find('#'), std::string::npos);
    std::vector<uint8_t> rec = Actions(pic);
    ASSERT_EQ(rec.size(), 10u);
    EXPECT_EQ(rec[1], 80);
    EXPECT_EQ(memcmp(&rec[2], &thin, 8), 0);

    Rect tick = R(0, 0, 4, 20), r = R(2, 3, 17, 15);
    PaintRect(&tick);
    InvertOval(&r);
    ClosePicture();
    rec = Actions(pic);
    size_t at = 10 + 2 + 8; // after the frame oval and the paint
    ASSERT_GT(rec.size(), at + 4);
    EXPECT_EQ(rec[at + 1], 131);
    KillPicture(pic);

    PaintRect(&tick); // some ink under the oval
    std::string before = Art();
    InvertOval(&r);
    std::string once = Art();
    EXPECT_NE(once, before);
    EXPECT_EQ(once[(size_t)(21 * 9 + 9)], '#'); // the centre turned
    EXPECT_EQ(once[(size_t)(21 * 9 + 1)], '#'); // left of the oval: untouched ink
    InvertOval(&r);
    EXPECT_EQ(Art(), before);
}

}  // namespace shapes_test
