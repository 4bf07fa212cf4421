// The float picture player: mapping and scaling onto the destination,
// rotation, the pending gradient, lines without a line callback, text
// defaults, clip handling, images and damaged streams; and drawing a
// picture, which must give the pixels of direct drawing and record again
// at the new scale.
#include "FPictPlay.h"

#include "Base64.h"
#include "CopyBits.h"
#include "FPictRecord.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string>
#include <vector>

namespace f_pict_play_test {

namespace {

// One call to OnShape, with its geometry copied out so that it can be examined after playback.
// OnShape fills it by position, so a change in the order of the fields has to be made there too.
// For a rectangle call cap stays -1, count stays 0 and points stays empty; for the other kind rect
// stays zero.
struct ShapeCall {
    int32_t kind, verb, cap, count;
    std::vector<BzPoint> points;
    FRect rect;
    bool gradient;
    uint16_t stopCount;
    float pen[2];
};

struct TextCall {
    std::string text;
    int16_t font, style;
    float x, y, size;
};

struct ClipCall {
    std::vector<FRect> rects;
    bool region;
    float angle;
};

// Everything the callbacks receive, passed to them as their user pointer. Nothing clears it
// between two plays in one test, so the expected sizes count earlier plays unless the test empties
// a list itself.
struct Log {
    std::vector<std::vector<float>> lines;
    std::vector<std::vector<float>> lineSizes;
    std::vector<ShapeCall> shapes;
    std::vector<TextCall> texts;
    std::vector<ClipCall> clips;
    std::vector<std::vector<uint8_t>> images; // r g b a per pixel
    std::vector<FRect> imageDst;
    std::vector<int32_t> commands;
    bool clipRotates = false;
};

Boolean OnLine(void *user, const float *line, const float *, const Pattern *, int16_t, const float *pen)
{
    Log *log = (Log *)user;
    log->lines.push_back({line[0], line[1], line[2], line[3]});
    log->lineSizes.push_back({pen[0], pen[1]});
    return true;
}

// The type behind geometry depends on kind: an FRect for kTeloShapeRect, otherwise an FPictShape.
// The return value steers the player, since false for a rectangle makes it offer the same shape
// again as a Bezier path.
Boolean OnShape(void *user, int32_t kind, int32_t verb, const void *geometry, const float *, const float *,
                const Pattern *, int16_t, const float *pen, const void *gradient)
{
    Log *log = (Log *)user;
    ShapeCall c = {kind, verb, -1, 0, {}, {}, gradient != nullptr, 0, {pen[0], pen[1]}};
    if (gradient)
        c.stopCount = ((const FPictGradient *)gradient)->stopCount;
    if (kind == kTeloShapeRect) {
        c.rect = *(const FRect *)geometry;
        log->shapes.push_back(c);
        return false; // ask for the Bezier form too
    }
    const FPictShape *s = (const FPictShape *)geometry;
    c.cap = s->cap;
    c.count = s->count;
    // The points lie behind a handle, so it is dereferenced once and the points are copied at
    // once; the log keeps no pointer into the player's data.
    const BzPoint *pts = (const BzPoint *)*s->points;
    c.points.assign(pts, pts + s->count);
    log->shapes.push_back(c);
    return true;
}

void OnText(void *user, const char *text, int32_t length, int16_t font, int16_t style, int16_t, const float *,
            const float *, Boolean, float x, float y, float size, float, float, float)
{
    ((Log *)user)->texts.push_back({std::string(text, (size_t)length), font, style, x, y, size});
}

Boolean OnClip(void *user, Handle rects, const FRect *, const Region *rgn, float angle)
{
    // This must come before the cast below is used, as the log is written through that pointer.
    if (!user)
        return false;
    Log *log = (Log *)user;
    // Of the region only its presence is kept, which is enough to tell a clip turned by the player
    // from one handed over with its angle.
    ClipCall c = {{}, rgn != nullptr, angle};
    // The number of rectangles comes from the size of the handle: one that holds two FRects gives
    // n = 2, and a null handle gives 0 and an empty list.
    int32_t n = rects ? (int32_t)(GetTailleHandle(rects) / (Size)sizeof(FRect)) : 0;
    for (int32_t i = 0; i < n; i++)
        c.rects.push_back(((const FRect *)*rects)[i]);
    log->clips.push_back(c);
    return true;
}

// Reads the image while the callback runs and keeps bytes, not the port. The loops start at 0, 0
// and take the right and bottom of src as width and height, so src has to begin at the origin. A 2
// x 1 image gives 8 bytes, row by row.
void OnBits(void *user, GrafPort *image, const FRect *src, const FRect *dst, float, float)
{
    Log *log = (Log *)user;
    std::vector<uint8_t> px;
    for (int y = 0; y < (int)src->bottom; y++)
        for (int x = 0; x < (int)src->right; x++) {
            uint8_t r, g, b, a;
            OffscreenGetPixel(image, (int16_t)x, (int16_t)y, &r, &g, &b, &a);
            px.insert(px.end(), {r, g, b, a});
        }
    log->images.push_back(px);
    log->imageDst.push_back(*dst);
}

void OnCommand(void *user, int16_t command, int32_t, int32_t, int32_t, FPictCommandRec *rec, int32_t)
{
    ((Log *)user)->commands.push_back(command);
    // Checked for each command in the plays that pass this callback, so the damaged streams are
    // covered as well.
    EXPECT_LE(rec->start, rec->end);
}

// Puts the signature before the body and copies the bytes without a terminating zero, so the
// player has to find the end from the size of the handle. The caller owns the result.
Handle Picture(const std::string &body)
{
    std::string all = "FPCTA\n" + body;
    Handle h = NewHandleMem((Size)all.size(), TELO_FOURCC('f', 'p', 'c', 't'));
    memcpy(*h, all.data(), all.size());
    return h;
}

class Player : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(220, 120);
        _SetPort(port);
        port->legacyQD = 0;
    }
    // Pictures are disposed of here and not in the tests, because a failed ASSERT leaves a test
    // early. The port is deselected before it is closed, so the current port does not point at a
    // closed one.
    void TearDown() override
    {
        for (Handle h : pictures)
            DisposeHandleMem(h);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    // Plays body onto a destination of 200 x 100 at 10, 10. A BBOX of 0 0 100 50 therefore doubles
    // everything: x becomes 10 + 2x and y becomes 10 + 2y, with the centre at 110, 60. Without a
    // BBOX the coordinates arrive unchanged.
    void Play(const std::string &body, float angle = 0, bool lineProc = true)
    {
        Handle h = Picture(body);
        pictures.push_back(h);
        FRect dst = {10, 10, 210, 110};
        TeloBrowsePicture(h, &dst, &log, OnCommand, nullptr, lineProc ? OnLine : nullptr, OnClip, OnShape, OnText,
                          OnBits, angle);
    }
    GrafPort *port = nullptr;
    Log log;
    std::vector<Handle> pictures;
};

// The expected place of a point turned about 110, 60, the centre of the destination in Play. The
// angle is negated because y grows downwards, so a positive angle turns anticlockwise on the
// screen: at 90 degrees the point 210, 60 goes to 110, -40.
void Rotated(float x, float y, float angle, float *ox, float *oy)
{
    double a = -angle * M_PI / 180, s = sin(a), c = cos(a);
    *ox = (float)(110 + (x - 110) * c - (y - 60) * s);
    *oy = (float)(60 + (x - 110) * s + (y - 60) * c);
}

} // namespace

TEST_F(Player, FrameMapsOntoTheDestinationAndScalesThePen)
{
    // The line runs from 50, 25 to 0, 50, which maps to 110, 60 and 10, 110; the pen of 1 x 1
    // becomes 2 x 2.
    Play("BBOX 4 \t0 0 100 50 \r\nPNSIZE 2 \t1 1 \r\nLINE 4 \t50 25 0 50 \r\nEND 0 \t\r\n");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], (std::vector<float>{110, 60, 10, 110}));
    EXPECT_EQ(log.lineSizes[0], (std::vector<float>{2, 2}));
    EXPECT_EQ(log.commands, (std::vector<int32_t>{kFPictBBox, kFPictPnSize, kFPictLine, kFPictEnd}));
    EXPECT_EQ(port->fPnSizeH, 1.0f); // the pen is put back
}

TEST_F(Player, PendingGradientReachesOnlyTheNextShape)
{
    // Ten values: verb, line width, join and miter limit, then the six coordinates of one Bezier
    // point. Both shapes use the same text, so a difference between the two calls can come only
    // from the gradient.
    std::string shape = "SHAPE 10 \tPAINT 0 JOIN_ROUND 1 0 0 0 0 0 0 \r\n";
    // The 18 values are the direction, the stop count and four stops of red, green, blue and
    // alpha, of which two are in use. The BRUSH between gradient and shape shows that a state
    // command does not use the gradient up.
    Play("BBOX 4 \t0 0 100 50 \r\nGRADIENT 18 \t0 2 0 0 0 255 65535 65535 65535 255 0 0 0 0 0 0 0 0 \r\n"
         "BRUSH 5 \t1 2 3 255 \"\" \r\n" +
         shape + shape + "END 0 \t\r\n");
    ASSERT_EQ(log.shapes.size(), 2u);
    EXPECT_TRUE(log.shapes[0].gradient);
    EXPECT_EQ(log.shapes[0].stopCount, 2);
    EXPECT_FALSE(log.shapes[1].gradient);
}

TEST_F(Player, RectanglesTurnAboutTheDestinationCentre)
{
    Play("BBOX 4 \t0 0 100 50 \r\nRECT 5 \tFRAME 0 0 100 50 \r\nEND 0 \t\r\n", 30);
    ASSERT_EQ(log.shapes.size(), 1u);
    const ShapeCall &s = log.shapes[0];
    // A turned rectangle no longer fits an FRect, so the one call is a Bezier path of four points,
    // and its FRAME verb arrives as the closed frame.
    EXPECT_EQ(s.kind, kTeloShapeBezier);
    EXPECT_EQ(s.verb, kFVerbClosedFrame);
    ASSERT_EQ(s.count, 4);
    const float corners[4][2] = {{10, 10}, {210, 10}, {210, 110}, {10, 110}};
    for (int i = 0; i < 4; i++) {
        float x, y;
        // For the first corner, 10, 10, a turn of 30 degrees gives about -1.6, 66.7. The order of
        // the corners matters too, since point i is compared with corner i.
        Rotated(corners[i][0], corners[i][1], 30, &x, &y);
        EXPECT_NEAR(s.points[i].x, x, 1e-3);
        EXPECT_NEAR(s.points[i].y, y, 1e-3);
    }
    // Unturned, the rectangle is offered as such first.
    log.shapes.clear();
    Play("BBOX 4 \t0 0 100 50 \r\nRECT 5 \tFRAME 0 0 100 50 \r\nEND 0 \t\r\n");
    // Two calls for one RECT, because OnShape answers false to the rectangle and is then given the
    // path.
    ASSERT_EQ(log.shapes.size(), 2u);
    EXPECT_EQ(log.shapes[0].kind, kTeloShapeRect);
    EXPECT_EQ(log.shapes[0].rect.right, 210.0f);
}

TEST_F(Player, LinesWithoutALineCallbackBecomeShapes)
{
    // There is no BBOX here, so the expected coordinates are those in the stream. The same line is
    // drawn twice and only the cap differs.
    Play("LINECAP 1 \tCAP_ROUND \r\nLINE 4 \t20 20 40 30 \r\nLINECAP 1 \tCAP_QD \r\nLINE 4 \t20 20 40 30 \r\n"
         "END 0 \t\r\n",
         0, false);
    ASSERT_EQ(log.shapes.size(), 2u);
    EXPECT_EQ(log.shapes[0].verb, kFVerbFrame);
    EXPECT_EQ(log.shapes[0].count, 2);
    EXPECT_EQ(log.shapes[0].cap, kBzCapButt);
    EXPECT_EQ(log.shapes[0].points[1].x, 40.0f);
    // With the QuickDraw cap the line arrives as an area to paint, whose outline takes more than
    // the two points of a stroked line.
    EXPECT_EQ(log.shapes[1].verb, kFVerbPaint); // the swept QuickDraw pen
    EXPECT_GT(log.shapes[1].count, 2);
}

TEST_F(Player, TextBeforeAnyFontUsesTheDefaults)
{
    // After the C++ escapes are resolved the stream holds a backslash before each inner quote. The
    // player must drop these and must not take an inner quote for the end of the text.
    Play("BBOX 4 \t0 0 100 50 \r\nTEXT 4 \t50 25 \"hi \\\"you\\\"\" FALSE \r\n"
         "TXFONT 4 \t\"\" 10 BOLD 0 \r\nTEXT 4 \t0 0 \"x\" FALSE \r\nEND 0 \t\r\n");
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(log.texts[0].text, "hi \"you\"");
    // The default size is used as it stands although the BBOX has already set a scale of 2, while
    // the size 10 from TXFONT below becomes 20.
    EXPECT_EQ(log.texts[0].size, 12.0f);
    EXPECT_EQ(log.texts[0].style, 0);
    EXPECT_EQ(log.texts[0].font, (int16_t)TeloGetFontIDFromName(""));
    EXPECT_EQ(log.texts[0].x, 110.0f);
    EXPECT_EQ(log.texts[1].size, 20.0f); // scaled with the width
    EXPECT_EQ(log.texts[1].style, 1);
}

TEST_F(Player, ClipsPassRectanglesAndTurnThroughARegion)
{
    // The first value of a CLIP is its angle, followed by the bounding box and then by the
    // rectangles. Thirteen values are thus 1 + 4 + 2 * 4, and the second rectangle starts at x =
    // 50, which maps to 110.
    Play("BBOX 4 \t0 0 100 50 \r\nCLIP 13 \t0 0 0 100 50 0 0 50 50 50 0 100 50 \r\n"
         "CLIP 5 \t10 -32000 -32000 32000 32000 \r\nCLIP 5 \t30 25 10 75 40 \r\nEND 0 \t\r\n");
    ASSERT_EQ(log.clips.size(), 3u);
    ASSERT_EQ(log.clips[0].rects.size(), 2u); // the bounding box is left out
    EXPECT_EQ(log.clips[0].rects[1].left, 110.0f);
    EXPECT_EQ(log.clips[1].angle, 10.0f); // the whole plane is passed as it is
    EXPECT_FALSE(log.clips[1].region);
    EXPECT_TRUE(log.clips[2].region); // turned by the player
    // The turn is already in the region, so the angle passed is 0; passing 30 as well would turn
    // the clip twice.
    EXPECT_EQ(log.clips[2].angle, 0.0f);
    EXPECT_FALSE(log.clips[2].rects.empty());
}

TEST_F(Player, DamagedStreamsStopWithinTheirBytes)
{
    // Counts far beyond the data read only what the bytes left can hold.
    Play("CLIP 2000000001 \t0 1 2 3 4 \r\n");
    ASSERT_EQ(log.clips.size(), 1u);
    EXPECT_LE(log.clips[0].rects.size(), 4u);
    // Less the four leading values and at six per point, this count claims over 333 million
    // points, but the stream holds the numbers of one.
    Play("SHAPE 2000000000 \tPAINT 1 JOIN_ROUND 1 1 2 3 4 5 6 \r\n");
    ASSERT_EQ(log.shapes.size(), 1u);
    EXPECT_LE(log.shapes[0].count, 2);
    // An image larger than the cap is not unpacked.
    Play("OFFSCREEN 8 \t100000 100000 0 0 10 10 0 \r\n\t\t\"AAAA\" \r\nEND 0 \t\r\n");
    EXPECT_TRUE(log.images.empty());
    // An unknown command skipped by its count, a frame without width (the
    // pen keeps its scale there), and a line cut short.
    Play("MYSTERY 3 \t1 2 3 \r\nBBOX 4 \t5 0 5 50 \r\nPNSIZE 2 \t3 1 \r\nLINE 4 \t7 0 8 25 \r\nLINE 4 \t1 2");
    ASSERT_EQ(log.lines.size(), 2u);
    // The frame has no width, so the horizontal pen size stays 3; its height of 50 goes onto 100,
    // so the vertical size 1 becomes 2.
    EXPECT_EQ(log.lineSizes[0], (std::vector<float>{3, 2}));
    // With no width to scale by, x = 7 and x = 8 both land on the left edge at 10, while y = 25
    // still maps to 60.
    EXPECT_EQ(log.lines[0], (std::vector<float>{10, 10, 10, 60}));
    // The numbers missing from the cut line count as 0: the start 1, 2 maps to 10, 14 and the end
    // 0, 0 to 10, 10.
    EXPECT_EQ(log.lines[1], (std::vector<float>{10, 14, 10, 10}));
}

TEST_F(Player, ShortImageDataLeavesTransparentBlack)
{
    // Two opaque red pixels' planes are cut after the red plane.
    Handle packed = TeloRLEPack("\xff\xff", 2, false);
    Handle text = TeloEncodePtrBase64(*packed, (int32_t)GetTailleHandle(packed));
    // Appending *text reads it as a C string, so this relies on the encoder ending its result with
    // a zero byte.
    Play(std::string("OFFSCREEN 8 \t2 1 0 0 100 50 0 \r\n\t\t\"") + *text + "\" \r\nEND 0 \t\r\n");
    DisposeHandleMem(packed);
    DisposeHandleMem(text);
    ASSERT_EQ(log.images.size(), 1u);
    EXPECT_EQ(log.images[0], (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0}));
}

TEST_F(Player, SvgDataDrawsNothing)
{
    const char kSvg[] = "<svg width=\"10\" height=\"10\"></svg>";
    // Built by hand because Picture would put the float signature in front. The size leaves out
    // the terminating zero of the literal.
    Handle h = NewHandleMem(sizeof kSvg - 1, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, kSvg, sizeof kSvg - 1);
    pictures.push_back(h);
    FRect dst = {0, 0, 10, 10};
    TeloBrowsePicture(h, &dst, &log, OnCommand, nullptr, OnLine, OnClip, OnShape, OnText, OnBits, 0);
    EXPECT_TRUE(log.commands.empty());
}

TEST_F(Player, RecordedImagesPlayBackTheirPixels)
{
    Rect frame = R(0, 0, 100, 50);
    Handle pic = OpenPicture(&frame);
    Rect r = R(0, 0, 2, 2);
    Offscreen *image = OffscreenCreate(&r);
    OffscreenCreateAlpha(image);
    OffscreenSetPixel(image, 0, 0, 255, 0, 0, 255);
    OffscreenSetPixel(image, 1, 0, 0, 255, 0, 128);
    // Opaque, half, fully transparent and nearly transparent pixels are mixed so that a loss of
    // colour under a low alpha would show; the blue here must survive an alpha of 0.
    OffscreenSetPixel(image, 0, 1, 0, 0, 255, 0);
    OffscreenSetPixel(image, 1, 1, 9, 9, 9, 9);
    Rect dst = R(50, 0, 100, 50);
    CopyBits(&image->portBits, &port->portBits, &r, &dst, srcCopy, nullptr);
    // The image is closed before playback, so the pixels compared below can come only from the
    // recorded stream.
    TeloClosePortOffscreen(image);
    ClosePicture();
    pictures.push_back(pic);
    FRect to = {10, 10, 210, 110};
    // The command, line, clip and text callbacks are null here, and the player has to get through
    // the stream without them.
    TeloBrowsePicture(pic, &to, &log, nullptr, nullptr, nullptr, nullptr, OnShape, nullptr, OnBits, 0);
    ASSERT_EQ(log.images.size(), 1u);
    EXPECT_EQ(log.images[0], (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 9}));
    // The image was copied to 50, 0, 100, 50, so its left edge is 10 + 2 * 50 and its bottom is 10
    // + 2 * 50.
    EXPECT_EQ(log.imageDst[0].left, 110.0f);
    EXPECT_EQ(log.imageDst[0].bottom, 110.0f);
}

// Drawing a recorded picture gives the pixels of drawing directly, and a
// picture drawn twice as large while recording records doubled values.
TEST_F(Player, DrawnPicturesMatchDirectDrawingAndRecordAgainScaled)
{
    // Draws into whichever port is current, so the same calls serve for direct drawing and for
    // recording. The order counts, as the half-opaque red lies over the blue line and under the
    // green oval.
    auto draw = [] {
        FForeColor(0, 0, 65535, 255);
        FPenSize(2, 2);
        FMoveTo(10, 10);
        FLineTo(60, 30);
        FRect r = {20.5f, 5, 80, 40.25f};
        FForeColor(65535, 0, 0, 128);
        FPaintRect(&r);
        FForeColor(0, 40000, 0, 255);
        FFrameOval(&r);
    };
    GrafPort *direct = NewOffscreen(100, 50), *played = NewOffscreen(100, 50);
    _SetPort(direct);
    direct->legacyQD = 0;
    draw();
    _SetPort(port);
    Rect frame = R(0, 0, 100, 50);
    Handle pic = OpenPicture(&frame);
    draw();
    ClosePicture();
    pictures.push_back(pic);
    _SetPort(played);
    played->legacyQD = 0;
    DrawPicture(pic, &frame);
    WritePortArtifact("fpict-direct", direct, 100, 50);
    WritePortArtifact("fpict-played", played, 100, 50);
    int differing = 0;
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 100; x++) {
            Px a = Get(direct, x, y), b = Get(played, x, y);
            // Up to 2 steps of difference per channel are accepted for rounding; alpha is not
            // compared.
            if (abs(a.r - b.r) > 2 || abs(a.g - b.g) > 2 || abs(a.b - b.b) > 2)
                differing++;
        }
    EXPECT_EQ(differing, 0);
    // This pixel lies on the line from 10, 10 to 60, 30 and inside the rectangle, so its blue is
    // the line seen through the half-opaque red. It must match exactly.
    EXPECT_EQ(Get(played, 35, 20).b, Get(direct, 35, 20).b);

    _SetPort(port);
    Rect twice = R(0, 0, 200, 100);
    Handle again = OpenPicture(&twice);
    // Playing into a port that is recording writes commands again, here from a frame of 100 x 50
    // onto 200 x 100. The left edge 20.5 becomes 41 and the bottom 40.25 becomes 80.5, so
    // fractions must not be rounded away before scaling.
    DrawPicture(pic, &twice);
    ClosePicture();
    pictures.push_back(again);
    std::string t(*again, (size_t)GetTailleHandle(again));
    EXPECT_NE(t.find("PNSIZE 2 \t4 4 \r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("LINE 4 \t20 20 120 60 \r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("RECT 5 \tPAINT 41 10 160 80.5 \r\n"), std::string::npos) << t;
    _SetPort(port);
    TeloClosePortOffscreen(direct);
    TeloClosePortOffscreen(played);
}

}  // namespace f_pict_play_test
