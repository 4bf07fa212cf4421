// Reading SVG pictures: what counts as SVG, the size of the root element,
// the drawing's pixels (ratio, straight colours, rotation), drawing into a
// port and through the picture calls, and hostile documents refused with a
// reason.
#include "TeloSVGRead.h"

#include "ConvertImage.h"
#include "PictureBits.h"
#include "DrawPicture.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "PixelTestSupport.h"
#include "Shapes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>

namespace telo_svg_read_test {

namespace {

const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');

// The string's terminating zero is left out, so the handle is exactly as long as the document. The
// caller owns the handle and disposes of it.
Handle MakeHandle(const std::string &s)
{
    Handle h = NewHandleMem((Size)s.size(), kTag);
    memcpy(*h, s.data(), s.size());
    return h;
}

struct Rgba {
    uint8_t r, g, b, a;
};

// Reads one pixel with its alpha, which is how these tests tell drawn pixels from the transparent
// ones around them.
Rgba At(GrafPort *off, int x, int y)
{
    Rgba p;
    OffscreenGetPixel(off, (int16_t)x, (int16_t)y, &p.r, &p.g, &p.b, &p.a);
    return p;
}

Rect Bounds(GrafPort *off)
{
    Rect b;
    OffscreenGetInfo(off, &b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return b;
}

// The square fills its whole canvas and there is no background, so in the tests alpha 255 means
// inside the square and alpha 0 means outside it.
const std::string kSquare = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"50\">"
                            "<rect width=\"50\" height=\"50\" fill=\"#000\"/></svg>";

TEST(SVGRecognition, DecidesOnTheFirstBytes)
{
    const std::string pad(40, ' ');
    const std::string bom = "\xEF\xBB\xBF";
    // The padding sets exact lengths. "<svg" with six spaces is 10 bytes and is refused, and with
    // seven it is 11 and accepted. After a byte order mark, 23 bytes are refused and 24 accepted.
    // A tag that follows other text does not count. The two pictures hold zero bytes, so their
    // strings are built with an explicit length of 14; the second one starts with two bytes that
    // are also the code for a space, which must not pass for leading blanks.
    const struct {
        std::string bytes;
        bool svg;
    } cases[] = {
        {"<svg" + std::string(6, ' '), false},
        {"<svg" + std::string(7, ' '), true},
        {"<?xml" + std::string(6, ' '), true},
        {bom + "<svg" + std::string(16, ' '), false}, // 23 bytes
        {bom + "<svg" + std::string(17, ' '), true},  // 24 bytes
        {"<!-- made by hand -->\n<!DOCTYPE svg [<!ENTITY a \"b\">]>\n  <svg>" + pad, true},
        {"\n\t <svg width=\"1\"" + pad, true},
        {"Some text, then <svg width=\"1\">" + pad, false},
        {"FPCTA\nTEXT 9 \t<svg width=\"1\"> " + pad, false},
        // A QuickDraw picture: size, frame, then the PICT 2 version opcodes.
        {std::string("\0\0\0\0\0\0\0\x64\0\x64\0\x11\x02\xFF", 14) + "  <svg" + pad, false},
        {std::string("\x20\x20\0\0\0\0\0\x64\0\x64\0\x11\x02\xFF", 14) + "  <svg" + pad, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TeloIsSVGData(c.bytes.data(), (Size)c.bytes.size()), c.svg) << c.bytes;
    // A null pointer with a plausible length has to be refused before any byte is read.
    EXPECT_FALSE(TeloIsSVGData(nullptr, 40));
}

// The test is on the ending with its dot, in either case: a bare "svg" and the longer "svgz" both
// fail.
TEST(SVGRecognition, FileNamesEndInSvg)
{
    EXPECT_TRUE(TeloIsSVGFileName("/a/b.SVG"));
    EXPECT_TRUE(TeloIsSVGFileName("c.svg"));
    EXPECT_FALSE(TeloIsSVGFileName("svg"));
    EXPECT_FALSE(TeloIsSVGFileName("d.svgz"));
    EXPECT_EQ(TeloLoadSVGFileToOffscreen("/nowhere/a.png", 10, 10, true), nullptr);
}

TEST(SVGSize, ComesFromTheRootElement)
{
    // Units are dropped, so 210mm gives 210, and fractions are cut, not rounded: 841.9 gives 841.
    // The viewBox fills in each missing side on its own, which is how a width of 40 goes with a
    // height of 841. A width that is not a number gives 0 when there is no viewBox, stroke-width
    // is not taken for width, and a root inside a comment is skipped.
    const struct {
        const char *text;
        int32_t w, h;
    } cases[] = {
        {"<svg xmlns=\"x\" width=\"210mm\" height=\"297mm\"></svg>", 210, 297},
        {"<svg xmlns=\"x\" viewBox=\"0 0 595.3 841.9\"></svg>", 595, 841},
        {"<svg xmlns=\"x\" width='40' viewBox=\"0,0,595,841\"></svg>", 40, 841},
        {"<svg stroke-width=\"9\" xmlns=\"x\" width=\"auto\" height=\"7\"></svg>", 0, 7},
        {"<!-- <svg width=\"1\" height=\"1\"> --><svg width=\"12\" height=\"34\"></svg>", 12, 34},
    };
    for (const auto &c : cases) {
        // Starting at -1 makes an expected 0 prove that the call wrote it.
        int32_t w = -1, h = -1;
        EXPECT_EQ(TeloGetSVGSize(c.text, (Size)strlen(c.text), &w, &h), 1) << c.text;
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
    int32_t w = -1, h = -1;
    const char none[] = "<?xml version=\"1.0\"?><html></html>";
    // The size leaves out the array's terminating zero. On failure both results are still set, to
    // 0.
    EXPECT_EQ(TeloGetSVGSize(none, sizeof none - 1, &w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(SVGRaster, KeepingTheRatioCentresTheDrawing)
{
    StartPixelTests();
    // The scale is the smaller of 200/50 and 100/50, so 2. The drawing becomes 100 by 100 and
    // covers columns 50 to 149, which leaves columns 10 and 160 transparent.
    GrafPort *off = TeloConvertSVGToOffscreen(kSquare.data(), (Size)kSquare.size(), 200, 100, true);
    ASSERT_NE(off, nullptr);
    Rect b = Bounds(off);
    EXPECT_EQ(b.right - b.left, 200);
    EXPECT_EQ(b.bottom - b.top, 100);
    EXPECT_EQ(At(off, 10, 50).a, 0);
    EXPECT_EQ(At(off, 100, 50).a, 255);
    EXPECT_EQ(At(off, 160, 50).a, 0);
    TeloClosePortOffscreen(off);
    // Without the ratio the square fills the whole width.
    off = TeloConvertSVGToOffscreen(kSquare.data(), (Size)kSquare.size(), 200, 100, false);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(At(off, 10, 50).a, 255);
    TeloClosePortOffscreen(off);
}

TEST(SVGRaster, ColoursComeBackStraight)
{
    StartPixelTests();
    const std::string doc = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                            "<rect width=\"4\" height=\"4\" fill=\"#FF0000\" fill-opacity=\"0.5\"/></svg>";
    // Asking for 0 by 0 gives the document's own size, here 4 by 4.
    GrafPort *off = TeloConvertSVGToOffscreen(doc.data(), (Size)doc.size(), 0, 0, false);
    ASSERT_NE(off, nullptr);
    Rgba p = At(off, 2, 2);
    // With colours still multiplied by alpha, red would come back near 128. Half of 255 is 127.5,
    // hence the margin of 1 on the alpha below.
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
    EXPECT_NEAR(p.a, 128, 1);
    TeloClosePortOffscreen(off);
}

TEST(SVGRaster, ATurnedDrawingGrowsEvenly)
{
    StartPixelTests();
    const std::string doc = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                            "<rect width=\"100\" height=\"50\" fill=\"#000\"/></svg>";
    int16_t dh = -1, dv = -1;
    GrafPort *off = TeloSVGRasterize(doc.data(), (Size)doc.size(), 0, 0, 1, 90, false, &dh, &dv);
    ASSERT_NE(off, nullptr);
    Rect b = Bounds(off);
    int w = b.right - b.left, h = b.bottom - b.top;
    EXPECT_NEAR(w, 50, 2);
    EXPECT_NEAR(h, 100, 2);
    // The change of each side must be even so that half of it is a whole offset and the centre
    // stays put. A result of exactly 50 by 100 gives dh = (50 - 100) / 2 = -25 and dv = (100 - 50)
    // / 2 = 25.
    EXPECT_EQ((w - 100) % 2, 0);
    EXPECT_EQ((h - 50) % 2, 0);
    EXPECT_EQ(dh, (w - 100) / 2);
    EXPECT_EQ(dv, (h - 50) / 2);
    // Upright now: the middle column is drawn from top to bottom.
    EXPECT_EQ(At(off, w / 2, 3).a, 255);
    EXPECT_EQ(At(off, w / 2, h - 4).a, 255);
    TeloClosePortOffscreen(off);
}

// Groups r1 .. rN, each of ten uses of the group before, r0 a square; the
// document uses rN once.
std::string UseFan(int niveaux)
{
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                    "width=\"10\" height=\"10\"><rect id=\"r0\" width=\"1\" height=\"1\"/>";
    // Each level adds ten elements to the text but multiplies the squares by ten: two levels draw
    // 100 squares, all at the same place because no use has an offset.
    for (int k = 1; k <= niveaux; k++) {
        s += "<g id=\"r" + std::to_string(k) + "\">";
        for (int i = 0; i < 10; i++)
            s += "<use xlink:href=\"#r" + std::to_string(k - 1) + "\"/>";
        s += "</g>";
    }
    return s + "<use xlink:href=\"#r" + std::to_string(niveaux) + "\"/></svg>";
}

// A picture of a few hundred uses of one square, as our own pages hold
// glyphs, still draws.
TEST(SVGRaster, ModestUsesStillDraw)
{
    StartPixelTests();
    const std::string fan = UseFan(2);
    GrafPort *off = TeloConvertSVGToOffscreen(fan.data(), (Size)fan.size(), 0, 0, false);
    ASSERT_NE(off, nullptr) << TeloGetLastSVGError();
    // The square is 1 by 1 at the origin, so pixel (0, 0) is the one it covers.
    EXPECT_EQ(At(off, 0, 0).a, 255);
    TeloClosePortOffscreen(off);
}

TEST(SVGRaster, HostileDocumentsAreRefusedWithAReason)
{
    StartPixelTests();
    // The 30000 by 30000 document has sides that fit in 16 bits, but it would need 900 million
    // pixels. A width of 900000 does not even fit in a 16-bit coordinate. The one without a size
    // has no viewBox either, and the call below asks for 0 by 0, so nothing supplies one.
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"truncated", kSquare.substr(0, kSquare.size() / 2)},
        {"huge", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" height=\"30000\"><rect width=\"9\" "
                 "height=\"9\"/></svg>"},
        {"too wide", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900000\" height=\"9\"></svg>"},
        {"no size", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"9\" height=\"9\"/></svg>"},
        {"not xml", "<svg width=\"9\" height=\"9\"><rect <<<<</svg></g>"},
    };
    for (const auto &c : cases) {
        GrafPort *off = TeloConvertSVGToOffscreen(c.bytes.data(), (Size)c.bytes.size(), 0, 0, false);
        EXPECT_EQ(off, nullptr) << c.name;
        // Frees a port that came back against expectation; when the refusal works, this passes
        // null.
        TeloClosePortOffscreen(off);
        EXPECT_STRNE(TeloGetLastSVGError(), "") << c.name;
    }
    // Each level uses the one before ten times: 10^11 squares, refused
    // before librsvg starts drawing them.
    const std::string fan = UseFan(11);
    // The text itself holds only 111 use elements, so its length gives no hint of the work it asks
    // for.
    EXPECT_EQ(TeloConvertSVGToOffscreen(fan.data(), (Size)fan.size(), 0, 0, false), nullptr);
    // The reason is matched by its words, so rewording that message means changing this test as
    // well.
    EXPECT_NE(strstr(TeloGetLastSVGError(), "too complex"), nullptr) << TeloGetLastSVGError();
}

TEST(SVGDraw, PicturesAndFilesDrawIntoThePort)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(120, 60);
    _SetPort(port);
    Rect all = R(0, 0, 120, 60);
    // The erase gives the white that the check at (5, 30), outside the drawing, relies on.
    EraseRect(&all);
    Handle pic = MakeHandle(kSquare);
    Rect left = R(10, 10, 50, 50);
    // The ordinary picture call gets a handle holding SVG text, and scales the 50 by 50 square
    // into 40 by 40.
    TeloDrawPicture(pic, &left, 0);
    EXPECT_EQ(Get(port, 30, 30), Grey(0));
    EXPECT_EQ(Get(port, 5, 30), Grey(255));
    Rect frame;
    TeloGetPicFrame(pic, &frame);
    EXPECT_EQ(frame.right, 50);
    EXPECT_EQ(frame.bottom, 50);
    // The picture conversion and the image decoder read SVG too.
    GrafPort *converted = TeloConvertImageToOffscreen(pic);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(Bounds(converted).right, 50);
    EXPECT_EQ(At(converted, 25, 25).a, 255);
    TeloClosePortOffscreen(converted);

    std::string path = std::string(getenv("TMPDIR")) + "/square.svg";
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(kSquare.data(), 1, kSquare.size(), f);
    fclose(f);
    Rect right = R(70, 10, 110, 50);
    EXPECT_EQ(TeloDrawSVGFile(path.c_str(), &right, true, 0), 1);
    EXPECT_EQ(Get(port, 90, 30), Grey(0));
    // The name still ends in .svg, so the ending cannot be what makes this fail.
    EXPECT_EQ(TeloDrawSVGFile((path + ".missing.svg").c_str(), &right, true, 0), 0);
    // Zero wide and 10 high: one empty side is enough for the drawing to be refused.
    Rect empty = R(0, 0, 0, 10);
    EXPECT_FALSE(TeloDrawSVGPicture(kSquare.data(), (Size)kSquare.size(), &empty, 0, 0));
    DisposeHandleMem(pic);
    // The port stops being the current one before it is closed.
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}

} // namespace

}  // namespace telo_svg_read_test
