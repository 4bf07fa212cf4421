// The SVG writer: number formatting, document layout and ids, the drawing
// operations' elements, clip paths, gradients and images, recorded pages
// written byte for byte, and documents that xmllint accepts and that
// rsvg-convert and our own reader draw as our picture player does.
#include "TeloSVG.h"
#include "TeloSVGDefs.h"
#include "TeloSVGDraw.h"
#include "TeloSVGRead.h"
#include "TeloSVGText.h"

#include "ChildProcess.h"
#include "CopyBits.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PngCodec.h"
#include "DrawText.h"
#include "Shapes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>
#include <vector>

namespace telo_svg_test {

namespace {

const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');

std::string Text(Handle h) { return std::string(*h, (size_t)GetTailleHandle(h)); }

// The search resumes one character after the start of a match, so overlapping matches count too:
// "aa" is found twice in "aaa".
size_t Count(const std::string &s, const std::string &what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        n++;
    return n;
}

// The prolog of a document of w x h.
std::string Prolog(int w, int h)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<svg xml:space=\"preserve\" "
           "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
           "width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0,0," + std::to_string(w) + "," +
           std::to_string(h) + "\">\n";
}

// Gives each test a fresh 400 by 300 port as the current one, and a list of handles to free
// afterwards. Tests reach the writer in two ways: Direct opens a document and calls the drawing
// operations itself, while Record makes a picture that OnePicture then converts.
class SVGWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(400, 300);
        _SetPort(port);
        port->legacyQD = 0; // records float pictures
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT has left the test early, so kept handles are
        // freed in that case too.
        for (Handle h : handles)
            DisposeHandleMem(h);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    // Hands the handle over to TearDown. A test must not dispose of a kept handle itself, or it
    // would be freed twice.
    Handle Keep(Handle h)
    {
        handles.push_back(h);
        return h;
    }
    // A picture of the port's drawing in frame.
    template <typename Draw> Handle Record(Rect frame, Draw draw)
    {
        // Port, pen and colour are reset first, so a picture does not depend on what an earlier
        // recording or a change of port left behind.
        _SetPort(port);
        FPenNormal(true);
        FForeColor(0, 0, 0, 255);
        Handle pic = OpenPicture(&frame);
        draw();
        ClosePicture();
        return Keep(pic);
    }
    // A whole document of direct drawing; the page buffer's part between
    // the definitions and the closing tag goes to *body.
    template <typename Draw> std::string Direct(Draw draw, std::string *body = nullptr, std::string *prefix = nullptr)
    {
        Handle h = Keep(NewHandleMem(0, kTag));
        TeloOpenSVG(h);
        // The prefix is copied while the document is open, since TeloSVGDocument gives the current
        // one.
        if (prefix)
            *prefix = TeloSVGDocument()->idPrefix;
        draw();
        TeloCloseSVG();
        // The text is read only after closing. The prolog holds the total size and the definitions
        // stand before the page, and both depend on everything that was drawn.
        std::string all = Text(h);
        if (body) {
            // The 8 is the length of "</defs>\r". The end is searched from the back, so the body
            // stops at the document's own closing tag.
            size_t start = all.find("</defs>\r") + 8, end = all.rfind("</svg>");
            *body = all.substr(start, end - start);
        }
        return all;
    }
    // Unlike Direct, this needs no opening and closing around it: the one call writes a finished
    // document into the empty handle.
    std::string OnePicture(Handle pic, Rect bounds)
    {
        Handle out = Keep(NewHandleMem(0, kTag));
        EXPECT_EQ(TeloConvertOnePictureToSVG(pic, &bounds, out), 1);
        return Text(out);
    }
    GrafPort *port = nullptr;
    std::vector<Handle> handles;
};

std::string WriteFile(const std::string &name, const std::string &bytes)
{
    // TMPDIR has to be set in the environment.
    std::string path = std::string(getenv("TMPDIR")) + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    // An EXPECT and not an ASSERT, because ASSERT can only be used in functions that return
    // nothing. The path is returned even when the file could not be opened.
    EXPECT_NE(f, nullptr);
    if (f) {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    return path;
}

// "command -v" is built into the shell, so it is run through sh. The name is pasted into the
// command line as it stands and should be a plain program name. The status starts at -1, so a run
// that never sets it counts as not found.
bool HaveProgram(const char *name)
{
    int status = -1;
    RunProgram({"sh", "-c", std::string("command -v ") + name}, &status);
    return status == 0;
}

// rsvg-convert's drawing of a document on white, as an offscreen.
Offscreen *DrawnByRsvg(const std::string &document, const std::string &name)
{
    // The name becomes part of both paths, so each document in a test needs its own, or a later
    // one overwrites the files of an earlier one.
    std::string svg = WriteFile(name + ".svg", document), png = svg + ".png";
    int status = -1;
    RunProgram({"rsvg-convert", "-b", "white", "-o", png, svg}, &status);
    EXPECT_EQ(status, 0);
    // A missing PNG gives null, which callers must check before reading pixels. Otherwise the
    // caller owns the offscreen and closes it.
    Handle data = TeloReadFileDansHandle(png.c_str());
    if (!data)
        return nullptr;
    Offscreen *off = ConvertPNGToOffscreen(data);
    DisposeHandleMem(data);
    return off;
}

TEST(SVGFormat, NumbersLoseTrailingZerosExceptAtTheEnd)
{
    // Zeros go only when they follow a decimal point and something comes after the number: "12.50
    // 30.00" becomes "12.5 30.00", its last number untouched at the end of the string. Whole
    // numbers and hex colours keep their zeros, and so does the 1.0 of the XML version.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"x=\"12.50\"", "x=\"12.5\""},     {"w=\"3.00\"", "w=\"3\""},         {"o:0.500;", "o:0.5;"},
        {"w=\"100\"", "w=\"100\""},        {"c:#F0F000;", "c:#F0F000;"},      {"M12.50 30.00", "M12.5 30.00"},
        {"s:20.00;", "s:20;"},             {"r(1.05,0.00)", "r(1.05,0)"},     {"x=\"-0.50\"", "x=\"-0.5\""},
        {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>"},
    };
    for (const auto &c : cases) {
        // The zeros are stripped in place, so each literal is first copied into a buffer that can
        // be written.
        char text[64];
        snprintf(text, sizeof text, "%s", c.in);
        TeloSVGStripZeros(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

// Fragments are formatted as the C library formats them, halves and
// negative zeros included, then lose their trailing zeros.
TEST(SVGFormat, FragmentsAreFormattedAsPrintfFormatsThem)
{
    // 0.125 is exact in binary, so two decimals is a true tie, while 2.675 is stored slightly low
    // and prints as 2.67. -0.004 rounds to -0.00 and keeps its sign, and 1e12 has zeros before the
    // point that must stay.
    const double values[] = {0, -0.0, 0.125, 0.375, 2.675, -1.005, 12.5, 1e-7, -0.004, 123456.789, 0.995, 1e12, 7.0 / 3};
    // A character follows the number in each format, so each one is stripped of its trailing
    // zeros.
    const char *formats[] = {"x=\"%.2f\"", "o:%.3f;", "s(%.6f)", "v %.02f,", "t=%.4f/", "r %.0f;"};
    for (const char *format : formats)
        for (double v : values) {
            Handle h = NewHandleMem(0, kTag);
            TeloOpenSVG(h);
            SVGDocument *d = TeloSVGDocument();
            // Opening a document may already have written to the page, so the fragment is what
            // lies between this mark and the used length after the call. The bytes are read
            // through the handle after the write, not through a pointer taken before it.
            int32_t before = d->page.used;
            TeloSVGWrite(format, v);
            std::string written(*d->page.handle + before, (size_t)(d->page.used - before));
            TeloCloseSVG();
            DisposeHandleMem(h);
            char expected[128];
            snprintf(expected, sizeof expected, format, v);
            TeloSVGStripZeros(expected);
            EXPECT_EQ(written, expected) << format << " " << v;
        }
    Handle h = NewHandleMem(0, kTag);
    TeloOpenSVG(h);
    SVGDocument *d = TeloSVGDocument();
    int32_t before = d->page.used;
    // The suffixes UL, L and u give each argument the type its conversion reads, as printf
    // requires. 0xAB12 padded to six digits becomes 00AB12.
    TeloSVGWrite("<a b=\"%s\" c=\"#%06lX\" d=\"%ld\" e=\"%d\" f=\"%x\" g=\"%04x\" %%/>", "name", 0xAB12UL, -42L,
                 7, 255u, 0x3Cu);
    EXPECT_EQ(std::string(*d->page.handle + before, (size_t)(d->page.used - before)),
              "<a b=\"name\" c=\"#00AB12\" d=\"-42\" e=\"7\" f=\"ff\" g=\"003c\" %/>");
    TeloCloseSVG();
    DisposeHandleMem(h);
}

// Path data written number by number reads as the same fragment formatted
// whole: every number stripped but a last one with nothing after it.
TEST(SVGFormat, PathNumbersAreTheirFragmentFormatted)
{
    // -3e20 lies outside the range of a 64-bit integer, so numbers cannot all be written by
    // scaling them to one. The small values of both signs check rounding to zero.
    const float values[][6] = {
        {402, 116, 408, 116, 411, 120}, {0.125f, -0.0f, 2.675f, -1.005f, 12.5f, 0.995f},
        {1e12f, -3e20f, 0.004f, -0.004f, 100, 7.0f / 3}, {0.5f, 1.5f, 2.5f, -0.5f, 10.1f, 99.999f},
    };
    // The tail decides what happens to the last number. The first row ends in "120.00" with an
    // empty tail, as nothing follows it, and in "120Z" with the other.
    for (const auto &v : values)
        for (const char *tail : {"", "Z"}) {
            Handle h = NewHandleMem(0, kTag);
            TeloOpenSVG(h);
            SVGDocument *d = TeloSVGDocument();
            int32_t before = d->page.used;
            TeloSVGWriteNumbers("C", v, 6, tail);
            std::string written(*d->page.handle + before, (size_t)(d->page.used - before));
            // The mark moves up before each write, so three fragments can be measured in one
            // document.
            before = d->page.used;
            TeloSVGWrite("C%.2f %.2f %.2f %.2f %.2f %.2f%s", v[0], v[1], v[2], v[3], v[4], v[5], tail);
            std::string whole(*d->page.handle + before, (size_t)(d->page.used - before));
            before = d->page.used;
            // With a count of 2 only the first two values are used: the first row gives "M402
            // 116.00".
            TeloSVGWriteNumbers("M", v, 2, "");
            std::string two(*d->page.handle + before, (size_t)(d->page.used - before));
            TeloCloseSVG();
            DisposeHandleMem(h);
            char expected[400];
            snprintf(expected, sizeof expected, "C%.2f %.2f %.2f %.2f %.2f %.2f%s", v[0], v[1], v[2], v[3], v[4],
                     v[5], tail);
            TeloSVGStripZeros(expected);
            EXPECT_EQ(written, expected) << v[0] << " " << tail;
            EXPECT_EQ(written, whole);
            snprintf(expected, sizeof expected, "M%.2f %.2f", v[0], v[1]);
            TeloSVGStripZeros(expected);
            EXPECT_EQ(two, expected);
        }
}

// Styles follow every change of colour, opacity and pen from one element
// to the next, and come back when the state does.
TEST_F(SVGWriter, EachElementHasTheStyleOfTheStateItWasDrawnIn)
{
    std::string body;
    Direct(
        [] {
            // One rectangle is used throughout, so the expected elements differ in nothing but
            // their style.
            float r[4] = {0, 0, 10, 10};
            RGBColor red = {65535, 0, 0}, black = {0, 0, 0};
            TeloSVGPaintRect(r);
            TeloSVGSetForeColorRGB(&red);
            TeloSVGPaintRect(r);
            TeloSVGSetAlpha(0.5f);
            TeloSVGPaintRect(r);
            // Going back to black and full opacity must give the first style again, not one left
            // over from the red elements.
            TeloSVGSetForeColorRGB(&black);
            TeloSVGSetAlpha(1);
            TeloSVGPaintRect(r);
            TeloSVGFrameRect(r);
            // A pen of 3 changes only the stroke width here. The rectangle stays at 0, 0, 10, 10,
            // because the frame is moved inward only while a picture is being converted.
            TeloSVGPenSize(3, 3);
            TeloSVGFrameRect(r);
            TeloSVGPenSize(1, 1);
            TeloSVGFrameRect(r);
        },
        &body);
    const std::string rect = "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" style=\"";
    auto fill = [&](const char *colour, const char *opacity) {
        return rect + "fill:#" + colour + "; fill-rule:nonzero; stroke:none; opacity:" + opacity + ";\"/>\r\n";
    };
    auto frame = [&](const char *width) {
        return rect + "fill:none; stroke:#000000; stroke-linecap:butt; stroke-width:" + width + "; opacity:1;\"/>\r\n";
    };
    EXPECT_EQ(body, fill("000000", "1") + fill("FF0000", "1") + fill("FF0000", "0.5") + fill("000000", "1") +
                        frame("1") + frame("3") + frame("1"));
}

TEST_F(SVGWriter, AnEmptyDocumentIsTheProlog)
{
    // With no page added the size stays 0 by 0, but the definitions block and its font list line
    // are written all the same. The mix of \r and \r\n line ends is part of the expected bytes.
    std::string doc = Direct([] {});
    EXPECT_EQ(doc, Prolog(0, 0) + "<defs>\r\r\n<!-- Font list -->\r</defs>\r</svg>\r\n");
}

TEST_F(SVGWriter, PagesStandSideBySide)
{
    Handle empty = Record(R(0, 0, 1000, 1400), [] {});
    std::string doc = Direct([&] {
        // Each call gives the same bounds, and the writer moves the page right by the width of
        // those before it: the second runs from 1000 to 2000, and three make a document 3000 wide
        // and still 1400 high.
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(TeloAddPageSVG(empty, 0, 0, 1000, 1400), 1);
    });
    // A backward search limited to position 0 succeeds only if the document begins with this
    // prolog.
    EXPECT_EQ(doc.rfind(Prolog(3000, 1400), 0), 0u) << doc;
    // An empty page is its two markers.
    EXPECT_NE(doc.find("</defs>\r<!-- ZelvorPageStart 0 0 1000 1400 -->\r\n<!-- ZelvorPageEnd -->\r\n"
                       "<!-- ZelvorPageStart 1000 0 2000 1400 -->\r\n<!-- ZelvorPageEnd -->\r\n"
                       "<!-- ZelvorPageStart 2000 0 3000 1400 -->\r\n<!-- ZelvorPageEnd -->\r\n</svg>\r\n"),
              std::string::npos)
        << doc;
}

TEST_F(SVGWriter, EachDocumentHasItsOwnIds)
{
    auto clipOnce = [] {
        Handle rects = NewHandleMem(sizeof(FRect), kTag);
        *(FRect *)*rects = {0, 0, 50, 50};
        TeloSVGClipToRects(nullptr, rects, nullptr, nullptr, 0);
        // The list is freed right after the call, while the definition is looked for in the closed
        // document, so the writer has to take what it needs during the call.
        DisposeHandleMem(rects);
    };
    std::string first, second;
    std::string a = Direct(clipOnce, nullptr, &first), b = Direct(clipOnce, nullptr, &second);
    // An id is a letter, these six characters and a number. The differing prefixes keep ids apart
    // when two documents end up in the same page.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_NE(first, second);
    EXPECT_NE(a.find("<clipPath id=\"c" + first + "0\">"), std::string::npos) << a;
    EXPECT_NE(b.find("<clipPath id=\"c" + second + "0\">"), std::string::npos) << b;
    // Numbering starts again at 0 in each document, so a second definition number here would mean
    // that the count was carried over.
    EXPECT_EQ(b.find("c" + second + "1"), std::string::npos) << b;
}

TEST_F(SVGWriter, DrawingOperationsWriteTheirElements)
{
    const char *black = "opacity:1;\"/>\r\n";
    // These float arrays run top, left, bottom, right: {10, 20, 40, 80} is written as x 20, y 10,
    // width 60, height 30.
    const struct {
        const char *name;
        std::function<void()> draw;
        std::string expected;
    } cases[] = {
        {"paint", [] { float r[4] = {10, 20, 40, 80}; TeloSVGPaintRect(r); },
         std::string("<rect x=\"20\" y=\"10\" width=\"60\" height=\"30\" style=\"fill:#000000; fill-rule:nonzero; "
                     "stroke:none; ") + black},
        {"converted frame",
         [] {
             // While converting, a frame is drawn inside its rectangle, as a stroke would
             // otherwise straddle the edge. A pen of 2 moves each side in by 1: x goes from 20 to
             // 21 and the width from 60 to 58.
             TeloSVGDocument()->converting = 1;
             TeloSVGPenSize(2, 2);
             float r[4] = {10, 20, 40, 80};
             TeloSVGFrameRect(r);
             TeloSVGDocument()->converting = 0;
         },
         std::string("<rect x=\"21\" y=\"11\" width=\"58\" height=\"28\" style=\"fill:none; stroke:#000000; "
                     "stroke-linecap:butt; stroke-width:2; ") + black},
        {"converted line",
         [] {
             // The pen hangs to the right of and below its point. With a pen 1 wide and 3 high,
             // the line's middle is at 5 + 3/2 = 6.5 and its end at 50 + 1 = 51.
             TeloSVGDocument()->converting = 1;
             TeloSVGPenSize(1, 3);
             TeloSVGMoveTo(10, 5);
             TeloSVGLineTo(50, 5);
             TeloSVGDocument()->converting = 0;
         },
         std::string("<line x1=\"10\" y1=\"6.5\" x2=\"51\" y2=\"6.5\" style=\"stroke:#000000; stroke-width:3; "
                     "stroke-linecap:butt; ") + black},
        {"round rect radius halved",
         [] {
             float r[4] = {0, 0, 20, 10};
             // The rectangle is 10 wide and 20 high. A horizontal radius of 8 is cut to half the
             // width, 5, which leaves no straight part across; the vertical radius of 4 fits and
             // leaves 20 - 2 * 4 = 12.
             TeloSVGPaintRoundRect(r, 8, 4);
         },
         std::string("<path d=\"M 5 0.00 l 0 0 q 5 0 5 4.00 l 0 12.00 q 0 4 -5 4.00 l 0 0 q -5 0 -5 -4.00 l 0 "
                     "-12.00 q 0 -4 5 -4 z\" style=\"fill:#000000; fill-rule:nonzero; stroke:none; ") + black},
        {"one-point polygon",
         [] {
             float pts[2] = {5, 5};
             // A single point encloses nothing, so no element is expected, not even an empty path.
             FloatPolygonRecord poly = {0, 1, 1, 1, pts};
             TeloSVGPaintPoly(&poly);
         },
         ""},
        {"erase in the back colour",
         [] {
             // Colours have 16 bits per component and the document has 8, so the high bytes 12, 34
             // and 56 are what is written.
             RGBColor back = {0x1200, 0x3400, 0x5600};
             TeloSVGSetBackColorRGB(&back);
             float r[4] = {0, 0, 1, 1};
             TeloSVGEraseOval(r);
         },
         std::string("<ellipse cx=\"0.5\" cy=\"0.5\" rx=\"0.5\" ry=\"0.5\" style=\"fill:#123456; "
                     "fill-rule:nonzero; stroke:none; ") + black},
    };
    for (const auto &c : cases) {
        std::string body;
        Direct(c.draw, &body);
        // The whole body is compared, so an extra group or element fails as much as a wrong one.
        EXPECT_EQ(body, c.expected) << c.name;
    }
}

TEST_F(SVGWriter, ArcsAndRegionsAreDrawnNotLabelled)
{
    std::string body;
    Direct(
        [] {
            // An oval 40 wide and 20 high. Angles start at 12 o'clock and run clockwise, and a
            // negative one sweeps the other way, which shows as a 0 in the arc's direction flag. A
            // framed arc is the curve alone, while a painted one starts at the centre and is
            // closed.
            float r[4] = {0, 0, 20, 40};
            TeloSVGFrameArc(r, 0, 90);
            TeloSVGPaintArc(r, 90, -180);
            // Two rectangles, each as top, left, bottom, right. The second one, 10, 5, 20, 15, is
            // therefore written at x 5, y 10.
            float rects[8] = {0, 0, 10, 10, 10, 5, 20, 15};
            FloatRegionRecord rgn = {40, {0, 0, 20, 15}, 2, rects};
            TeloSVGPaintRgn(&rgn);
        },
        &body);
    EXPECT_EQ(body.find("TELO SVG"), std::string::npos) << body;
    // A quarter from 12 to 3 o'clock of the oval centred on (20, 10).
    EXPECT_NE(body.find("<path d=\"M 20 0 A 20 10 0 0 1 40 10\""), std::string::npos) << body;
    // The half wedge from 3 o'clock anticlockwise to 9 o'clock.
    EXPECT_NE(body.find("M 20 10 L 40 10 A 20 10 0 0 0 0 10 z\""), std::string::npos) << body;
    EXPECT_NE(body.find("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\""), std::string::npos) << body;
    EXPECT_NE(body.find("<rect x=\"5\" y=\"10\" width=\"10\" height=\"10\""), std::string::npos) << body;
}

TEST_F(SVGWriter, AClipListIsDefinedOnceAndCloseMatchesReuseIt)
{
    // An FRect runs left, top, right, bottom, unlike the float arrays given to the drawing
    // operations: {10, 20, 40, 60} is written as x 10, y 20, width 30, height 40.
    auto clip = [](std::vector<FRect> list) {
        Handle rects = NewHandleMem((Size)(list.size() * sizeof(FRect)), kTag);
        memcpy(*rects, list.data(), list.size() * sizeof(FRect));
        TeloSVGClipToRects(nullptr, rects, nullptr, nullptr, 0);
        DisposeHandleMem(rects);
    };
    std::string prefix, body;
    std::string doc = Direct(
        [&] {
            std::vector<FRect> two = {{0, 0, 50, 20}, {10, 20, 40, 60}};
            clip(two);
            // The same list again gets a new group but no new definition.
            clip(two);
            clip({{0, 0, 100, 100}});
            // 0.004 would be written as 0 with two decimals, so this list shares the id of the one
            // before. The 0.006 of the next one is written as 0.01, with a width of 99.99, and
            // needs its own.
            clip({{0.004f, 0, 100, 100}});
            clip({{0.006f, 0, 100, 100}});
        },
        &body, &prefix);
    std::string c0 = "c" + prefix + "0", c1 = "c" + prefix + "1", c2 = "c" + prefix + "2";
    EXPECT_NE(doc.find("<defs>\r<clipPath id=\"" + c0 +
                       "\">\r<rect x=\"0\" y=\"0\" width=\"50\" height=\"20\"/>\r<rect x=\"10\" y=\"20\" "
                       "width=\"30\" height=\"40\"/>\r</clipPath>\r<clipPath id=\"" + c1 +
                       "\">\r<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\"/>\r</clipPath>\r<clipPath id=\"" +
                       c2 + "\">"),
              std::string::npos)
        << doc;
    EXPECT_NE(doc.find("<clipPath id=\"" + c2 + "\">\r<rect x=\"0.01\" y=\"0\" width=\"99.99\" height=\"100\"/>"),
              std::string::npos)
        << doc;
    // Five clips, three definitions: the repeated list and the close match add none.
    EXPECT_EQ(Count(doc, "<clipPath"), 3u);
    auto group = [](const std::string &id) { return "<g style=\"clip-path: url(#" + id + ");\">\r\n"; };
    // Each new clip closes the group of the one before it, and closing the document closes the
    // last, so groups follow one another and are never nested.
    EXPECT_EQ(body, group(c0) + "</g>\r\n" + group(c0) + "</g>\r\n" + group(c1) + "</g>\r\n" + group(c1) +
                        "</g>\r\n" + group(c2) + "</g>\r\n");
}

TEST_F(SVGWriter, AGradientIsDefinedOnce)
{
    std::string prefix, body;
    std::string doc = Direct(
        [] {
            RGBColor red = {65535, 0, 0}, blue = {0, 0, 65535};
            // The last two arguments are the opacities of the two colours: 255 is written as 1,
            // and 0 stays 0.
            TeloSVGSetGradientColors(&red, &blue, 1, 255, 0);
            float r[4] = {0, 0, 10, 10};
            TeloSVGPaintGradientRect(r);
            TeloSVGPaintGradientRect(r);
        },
        &body, &prefix);
    std::string id = "g" + prefix + "0";
    EXPECT_NE(doc.find("<defs>\r<linearGradient id=\"" + id +
                       "\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">\r"
                       "<stop offset=\"0%\" style=\"stop-color:rgb(255,0,0);stop-opacity:1\"/>\r"
                       "<stop offset=\"100%\" style=\"stop-color:rgb(0,0,255);stop-opacity:0\"/>\r"
                       "</linearGradient>\r\r\n"),
              std::string::npos)
        << doc;
    EXPECT_EQ(Count(doc, "<linearGradient"), 1u);
    // Both rectangles refer to the one definition by its id.
    EXPECT_EQ(Count(body, "fill=\"url(#" + id + ")\" stroke=\"none\"/>\r\n"), 2u) << body;
}

TEST_F(SVGWriter, ImageDataIsBase64InLinesOf76)
{
    // 57 bytes make exactly one line, so an empty line follows them.
    std::string line;
    // Three bytes make four characters, so 57 bytes make 19 groups, or 76 characters.
    for (int i = 0; i < 19; i++)
        line += "TWFu"; // "Man"
    for (int n : {57, 58}) {
        std::string body;
        Direct(
            [n] {
                Handle data = NewHandleMem(n, kTag);
                // Any bytes will do, since the image is only encoded and not decoded. Byte 58 is
                // an "M" again, left alone in its group, which gives "TQ==" on a line of its own.
                for (int i = 0; i < n; i++)
                    (*data)[i] = "Man"[i % 3];
                float r[4] = {0, 0, 10, 20};
                TeloSVGDrawImage("png", nullptr, r, data);
                DisposeHandleMem(data);
            },
            &body);
        std::string head = "<image x='0' y='0' width='20' height='10' opacity='1' "
                           "xlink:href='data:image/png;base64,\r\n";
        EXPECT_EQ(body, head + line + "\r\n" + (n == 57 ? "" : "TQ==") + "\r\n'/>\r\n") << n;
    }
}

TEST_F(SVGWriter, ARecordedPageIsWrittenElementByElement)
{
    // The picture is converted with the same pen rules as direct drawing in converting mode, so
    // the line and the frame land on the half pixels and inner edges checked for those operations.
    Handle pic = Record(R(0, 0, 100, 60), [] {
        FRect box = {20, 10, 80, 40};
        FPaintRect(&box);
        FPenSize(1, 3);
        FMoveTo(10, 5);
        FLineTo(50, 5);
        FPenSize(2, 2);
        FForeColor(65535, 0, 0, 255);
        FFrameRect(&box);
    });
    std::string doc = OnePicture(pic, R(0, 0, 100, 60));
    std::string page = doc.substr(doc.find("</defs>\r") + 8);
    // The page's own clip, the whole plane, is the document's first.
    size_t id = doc.find("<clipPath id=\"c");
    ASSERT_NE(id, std::string::npos) << doc;
    // The prefix changes from document to document, so the id is read from the text: 14 characters
    // lead up to it, and it is 8 long, the letter, six for the prefix and one digit.
    std::string clip = doc.substr(id + 14, 8);
    EXPECT_NE(doc.find("<clipPath id=\"" + clip + "\">\r<rect x=\"-32767\" y=\"-32767\" width=\"65534\" "
                       "height=\"65534\"/>\r</clipPath>\r"),
              std::string::npos)
        << doc;
    // Elements come in the order they were recorded. The red set after the line shows only in the
    // frame, as the earlier elements carry their own colours.
    EXPECT_EQ(page, "<!-- ZelvorPageStart 0 0 100 60 -->\r\n<g style=\"clip-path: url(#" + clip + ");\">\r\n"
                    "<rect x=\"20\" y=\"10\" width=\"60\" height=\"30\" style=\"fill:#000000; fill-rule:nonzero; "
                    "stroke:none; opacity:1;\"/>\r\n"
                    "<line x1=\"10\" y1=\"6.5\" x2=\"51\" y2=\"6.5\" style=\"stroke:#000000; stroke-width:3; "
                    "stroke-linecap:butt; opacity:1;\"/>\r\n"
                    "<rect x=\"21\" y=\"11\" width=\"58\" height=\"28\" style=\"fill:none; stroke:#FF0000; "
                    "stroke-linecap:butt; stroke-width:2; opacity:1;\"/>\r\n"
                    "</g>\r\n<!-- ZelvorPageEnd -->\r\n</svg>\r\n");
    // The prolog comes before the definitions in a one-picture document.
    EXPECT_EQ(doc.rfind(Prolog(100, 60) + "<defs>\r\r\n", 0), 0u) << doc;
}

TEST_F(SVGWriter, TextIsWellFormedWhateverItHolds)
{
    Handle pic = Record(R(0, 0, 200, 60), [] {
        FMoveTo(10, 30);
        // XML 1.0 does not allow the character 1 even as a numeric reference, so it has to be left
        // out. The signs that are special in markup are written as references instead.
        const char text[] = "a<b & \"c\"\x01 d";
        FDrawText(text, 0, (int32_t)strlen(text), false);
    });
    std::string doc = OnePicture(pic, R(0, 0, 200, 60));
    // The control character ends the first run of text.
    EXPECT_NE(doc.find(">a&#x3c;b &#x26; &#x22;c&#x22;</text>\r\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("> d</text>\r\n"), std::string::npos) << doc;
    // The checks on the text itself come before this, so they are still made where xmllint is
    // missing.
    if (!HaveProgram("xmllint"))
        GTEST_SKIP() << "xmllint is not installed";
    int status = -1;
    RunProgram({"xmllint", "--noout", WriteFile("text.svg", doc)}, &status);
    EXPECT_EQ(status, 0);
}

// A family name of 2047 characters is written whole, however long the
// element gets.
TEST_F(SVGWriter, LongFamilyNamesAreWrittenWhole)
{
    // One less than the room leaves space for the terminating zero, which the copy below includes:
    // the name fills its field exactly.
    std::string family(kSVGFamilyRoom - 1, 'F'), body;
    Direct(
        [&] {
            memcpy(TeloSVGDocument()->textFamily, family.c_str(), family.size() + 1);
            TeloSVGWriteText("x", true, nullptr);
        },
        &body);
    // A failure prints only the length of the body, as the text would fill the log.
    EXPECT_NE(body.find("font-family:" + family + "; font-size:12px;"), std::string::npos) << body.size();
    EXPECT_NE(body.find(">x</text>\r\n"), std::string::npos);
}

// A staff of 1-pixel lines from y = 100, 8 apart, and a page of shapes:
// rsvg-convert draws the written documents as our player draws the
// pictures, and our reader draws them back.
TEST_F(SVGWriter, RsvgDrawsTheDocumentAsOurPlayerDoes)
{
    if (!HaveProgram("rsvg-convert") || !HaveProgram("xmllint"))
        GTEST_SKIP() << "rsvg-convert or xmllint is not installed";
    Handle staff = Record(R(0, 0, 300, 200), [] {
        // With a pen of 1 each line covers exactly one pixel row: 100, 108, 116, 124 and 132.
        for (int k = 0; k < 5; k++) {
            FMoveTo(20, 100 + 8 * k);
            FLineTo(280, 100 + 8 * k);
        }
    });
    std::string doc = OnePicture(staff, R(0, 0, 300, 200));
    int status = -1;
    RunProgram({"xmllint", "--noout", WriteFile("staff.svg", doc)}, &status);
    EXPECT_EQ(status, 0);
    Offscreen *drawn = DrawnByRsvg(doc, "staff");
    ASSERT_NE(drawn, nullptr);
    // Column 150 crosses the middle of the staff. The rows run a little past both ends, so a
    // shifted or extra line is caught, and the limits of 64 and 191 leave room for slight greys
    // but not for a line spread evenly over two rows.
    for (int y = 96; y < 140; y++) {
        uint8_t r, g, b, a;
        OffscreenGetPixel(drawn, 150, (int16_t)y, &r, &g, &b, &a);
        bool line = y >= 100 && y <= 132 && (y - 100) % 8 == 0;
        if (line)
            EXPECT_LT(r, 64) << "row " << y;
        else
            EXPECT_GT(r, 191) << "row " << y;
    }
    TeloClosePortOffscreen(drawn);

    Rect page = R(0, 0, 200, 150);
    auto shapes = [] {
        FRect a = {10, 10, 90, 60}, b = {110, 10, 190, 70}, c = {20, 80, 100, 140};
        FPaintRect(&a);
        FPenSize(3, 3);
        FFrameRect(&b);
        FForeColor(0, 0, 65535, 255);
        FPaintOval(&c);
        FPenSize(2, 2);
        FForeColor(0, 0, 0, 255);
        FMoveTo(120, 90);
        FLineTo(190, 140);
    };
    Handle pic = Record(page, shapes);
    doc = OnePicture(pic, page);
    Offscreen *theirs = DrawnByRsvg(doc, "shapes");
    ASSERT_NE(theirs, nullptr);
    Offscreen *ours = NewOffscreen(200, 150);
    // The picture is played straight into a white port, to match the white background that
    // rsvg-convert is given.
    _SetPort(ours);
    EraseRect(&page);
    DrawPicture(pic, &page);
    _SetPort(port);
    // Our own reader's drawing of the document, on white.
    Offscreen *read = TeloConvertSVGToOffscreen(doc.data(), (Size)doc.size(), 0, 0, false);
    ASSERT_NE(read, nullptr);
    // The reader leaves undrawn pixels transparent, so its drawing is copied onto an erased port
    // before it is compared with the two that are already on white.
    Offscreen *readOnWhite = NewOffscreen(200, 150);
    _SetPort(readOnWhite);
    EraseRect(&page);
    CopyBits(&read->portBits, &readOnWhite->portBits, &page, &page, srcCopy, nullptr);
    _SetPort(port);
    WritePortArtifact("svg-shapes-player", ours, 200, 150);
    WritePortArtifact("svg-shapes-rsvg", theirs, 200, 150);
    WritePortArtifact("svg-shapes-read", readOnWhite, 200, 150);
    int differRsvg = 0, differRead = 0;
    for (int y = 0; y < 150; y++)
        for (int x = 0; x < 200; x++) {
            Px o = Get(ours, x, y), t = Get(theirs, x, y), r = Get(readOnWhite, x, y);
            // Each comparison adds 0 or 1, so the sums count pixels in which at least one colour
            // is off by more than 64.
            differRsvg += abs(o.r - t.r) > 64 || abs(o.g - t.g) > 64 || abs(o.b - t.b) > 64;
            differRead += abs(o.r - r.r) > 64 || abs(o.g - r.g) > 64 || abs(o.b - r.b) > 64;
        }
    // One pixel in a hundred, 300 of 30000, may differ, since the drawings need not smooth the
    // oval and the slanted line in the same way.
    EXPECT_LE(differRsvg, 200 * 150 / 100);
    EXPECT_LE(differRead, 200 * 150 / 100);
    // Chosen pixels: inside the black rectangle, the blue oval, the frame's
    // band and the empty middle of the frame.
    EXPECT_EQ(Get(readOnWhite, 50, 35), Grey(0));
    // The blue component comes first in a Px, so this is opaque blue, not red.
    EXPECT_EQ(Get(readOnWhite, 60, 110), (Px{255, 0, 0, 255}));
    // The frame starts at x = 110 with a pen of 3, so its left band covers columns 110 to 112 and
    // this is the middle one.
    EXPECT_EQ(Get(readOnWhite, 111, 40), Grey(0));
    EXPECT_EQ(Get(readOnWhite, 150, 40), Grey(255));
    TeloClosePortOffscreen(theirs);
    TeloClosePortOffscreen(ours);
    TeloClosePortOffscreen(read);
    TeloClosePortOffscreen(readOnWhite);
}

} // namespace

}  // namespace telo_svg_test
