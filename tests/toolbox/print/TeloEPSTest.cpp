// The EPS writer: the document's structure and bounding box, pages that
// Ghostscript renders as our player drew them (a staff of 1-point lines,
// an image with transparent pixels), the drawing operators' text (colour,
// pen, clip, lines, images) and text in embedded fonts: converted TrueType,
// a PFB file, simulated styles and one font program for a shared file.
#include "Shapes.h"
#include "TeloEPS.h"
#include "TeloEPSDraw.h"
#include "TeloEPSText.h"

#include "ChildProcess.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "FontTestSupport.h"
#include "FPictPlay.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "PgmTestSupport.h"
#include "PixelTestSupport.h"
#include "Regions.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"
#include "TextState.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>

#include <stdlib.h>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace telo_eps_test {

namespace {

const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');

std::string Text(Handle h) { return h ? std::string(*h, (size_t)GetTailleHandle(h)) : std::string(); }

size_t Count(const std::string &s, const std::string &what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        n++;
    return n;
}

std::string Prolog() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/Setup.ps"; }

std::string WriteFile(const std::string &name, const std::string &bytes)
{
    std::string path = TestPath(name);
    EXPECT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
    return path;
}

// Ghostscript's grey rendering of a document at 72 dpi; empty on failure.
std::string Rendered(const std::string &document, const std::string &name, std::string *log = nullptr)
{
    std::string eps = WriteFile(name + ".eps", document), pgm = TestPath(name + ".pgm");
    int status = -1;
    std::string out = RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                                  "-g595x842", "-sOutputFile=" + pgm, eps},
                                 &status, 60000);
    if (log)
        *log = out;
    if (status != 0)
        return "";
    std::vector<unsigned char> bytes = ReadFileBytes(pgm);
    return std::string(bytes.begin(), bytes.end());
}

class EPSWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(200, 200);
        _SetPort(port);
        port->legacyQD = 0; // records float pictures
    }
    void TearDown() override
    {
        for (Handle h : handles)
            DisposeHandleMem(h);
        EPSSetCurrentOutput(nullptr);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    Handle Keep(Handle h)
    {
        if (h)
            handles.push_back(h);
        return h;
    }
    template <typename Draw> Handle Record(Rect frame, Draw draw)
    {
        _SetPort(port);
        FPenNormal(true);
        FForeColor(0, 0, 0, 255);
        Handle pic = OpenPicture(&frame);
        draw();
        ClosePicture();
        return Keep(pic);
    }
    // A one-page document of the picture on an upright page at 72 dpi.
    std::string Document(Handle pic, Rect page, const char *prolog = nullptr)
    {
        Handle pages = TeloOpenEPS();
        EXPECT_EQ(TeloAddPageEPS(pages, pic, &page, &page, 72, 1), 1);
        std::string path = Prolog();
        return Text(Keep(TeloCloseEPS(pages, prolog ? prolog : path.c_str())));
    }
    // The text the callbacks write on a page of height h.
    template <typename Write> std::string Written(float h, Write write)
    {
        Handle out = Keep(NewHandleMem(0, kTag));
        EPSSetCurrentOutput(out);
        EPSSetFrameBottom(h);
        EPSSetClipOpen(false);
        EPSPageState state;
        EPSResetPageState(&state);
        write(&state);
        EPSSetCurrentOutput(nullptr);
        if (state.clip)
            DisposePtrMem(state.clip);
        return Text(out);
    }
    GrafPort *port = nullptr;
    std::vector<Handle> handles;
};

// A staff of five 1-point lines from y = 100, 8 apart, on an A4 page at
// 72 dpi: Ghostscript draws rows 100, 108 ... 132 dark and those between
// white, and finds the ink inside the document's bounding box.
TEST_F(EPSWriter, AStaffPageRendersAsThePictureDrew)
{
    Rect page = R(0, 0, 595, 842);
    Handle pic = Record(page, [] {
        for (int k = 0; k < 5; k++) {
            FMoveTo(50, 100 + 8 * k);
            FLineTo(545, 100 + 8 * k);
        }
    });
    Handle pages = TeloOpenEPS();
    ASSERT_EQ(TeloAddPageEPS(pages, pic, &page, &page, 72, 1), 1);
    // Without a path the prolog is the one of the toolbox's resource folder.
    std::string doc = Text(Keep(TeloCloseEPS(pages, nullptr)));
    ASSERT_EQ(doc.compare(0, 15, "%!PS-Adobe-3.0\n"), 0) << doc.substr(0, 200);
    EXPECT_NE(doc.find("\n%%Creator: (Zelvor TELO EPS File)\n%%CreationDate: ("), std::string::npos);
    EXPECT_NE(doc.find(")\n%%Pages: 1\n%%BoundingBox:0 0 595 842\n%%EndComments\n%%BeginSetup\n% Brevano EPS prolog"),
              std::string::npos);
    EXPECT_NE(doc.find("\n%%EndSetup\n\n%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\ngsave\n0 0 translate\n"
                       "1.000000 1.000000 scale\n"),
              std::string::npos);
    // y = 100 is 842 - 100 = 742 from the bottom, half the pen lower.
    EXPECT_NE(doc.find("50.00 741.50 545.00 741.50 line\n"), std::string::npos);
    EXPECT_EQ(Count(doc, " line\n"), 5u);
    EXPECT_EQ(doc.substr(doc.size() - 34), "grestore\nshowpage\n%%Trailer\n%%EOF\n");

    std::string log, pgm = Rendered(doc, "staff", &log);
    int w = 0, h = 0;
    const unsigned char *px = PixelsPgm(pgm, &w, &h);
    ASSERT_NE(px, nullptr) << log;
    ASSERT_EQ(w, 595);
    ASSERT_EQ(h, 842);
    for (int y = 92; y < 142; y++) {
        bool line = y >= 100 && y <= 132 && (y - 100) % 8 == 0;
        if (line)
            EXPECT_LT(px[y * w + 300], 64) << "row " << y;
        else
            EXPECT_GT(px[y * w + 300], 191) << "row " << y;
    }
    int status = -1;
    // The bbox device reports on its error output.
    std::string box = RunProgram({"sh", "-c", "exec gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox \"$0\" 2>&1",
                                  WriteFile("staff-box.eps", doc)},
                                 &status, 60000);
    ASSERT_EQ(status, 0) << box;
    int l = -1, b = -1, r = -1, t = -1;
    size_t at = box.find("%%BoundingBox:");
    ASSERT_NE(at, std::string::npos) << box;
    ASSERT_EQ(sscanf(box.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &l, &b, &r, &t), 4) << box;
    EXPECT_GE(l, 0);
    EXPECT_GE(b, 0);
    EXPECT_LE(r, 595);
    EXPECT_LE(t, 842);
    EXPECT_GE(t, 742 - 1) << box;
}

// Rectangles at 300 dpi become points with truncation; a turned page is
// rotated and moved by its paper's right edge, so that its printable left
// lies the paper's margin inside the sheet; an empty list is no document.
TEST_F(EPSWriter, PagesArePlacedInPoints)
{
    Handle pic = Record(R(0, 0, 100, 100), [] {
        FRect r = {10, 10, 20, 20};
        FPaintRect(&r);
    });
    Rect page = R(0, 0, 2480, 3508), bounds = R(299, -299, 2000, 3000);
    Handle pages = TeloOpenEPS();
    ASSERT_EQ(TeloAddPageEPS(pages, pic, &page, &bounds, 300, 1), 1);
    Rect turned = R(-299, 0, 2480, 3508);
    ASSERT_EQ(TeloAddPageEPS(pages, pic, &turned, &bounds, 300, 0), 1);
    std::string doc = Text(Keep(TeloCloseEPS(pages, Prolog().c_str())));
    EXPECT_NE(doc.find("%%Pages: 2\n%%BoundingBox:71 -71 480 720\n"), std::string::npos) << doc.substr(0, 300);
    EXPECT_NE(doc.find("\n%%Page: 2 2\n%%BeginPageSetup\n%%EndPageSetup\ngsave\n-90 rotate\n-595 0 translate\n"),
              std::string::npos);
    EXPECT_EQ(Count(doc, "showpage\n"), 2u);
    EXPECT_FALSE(TeloEPSPrologMissing());
    // Without its prolog the pages would call procedures nobody defined:
    // no document, and the reason is known.
    Handle again = TeloOpenEPS();
    ASSERT_EQ(TeloAddPageEPS(again, pic, &page, &bounds, 300, 1), 1);
    EXPECT_EQ(TeloCloseEPS(again, TestPath("none.ps").c_str()), nullptr);
    EXPECT_TRUE(TeloEPSPrologMissing());
    EXPECT_EQ(TeloCloseEPS(TeloOpenEPS(), nullptr), nullptr);
    EXPECT_FALSE(TeloEPSPrologMissing());
    Handle list = Keep(TeloOpenEPS());
    EXPECT_EQ(TeloAddPageEPS(list, pic, &page, &bounds, 0, 1), 0);
}

TEST_F(EPSWriter, ColourAndPenAreWrittenWhenTheyChange)
{
    std::string out = Written(100, [](EPSPageState *s) {
        float line[4] = {10, 20, 90, 20}, pen[2] = {1, 1}, grey[3] = {0.995f, 0.5f, 0};
        EXPECT_TRUE(EPSLineProc(s, line, grey, nullptr, 0, pen));
        EXPECT_TRUE(EPSLineProc(s, line, grey, nullptr, 0, pen));
        float thick[2] = {5, 1};
        EXPECT_FALSE(EPSLineProc(s, line, grey, nullptr, 0, thick));
    });
    EXPECT_EQ(out, "1.000 0.500 0.000 setrgbcolor\n1.0 1.0 lineWidth\n10.00 79.50 90.00 79.50 line\n"
                   "10.00 79.50 90.00 79.50 line\n");
}

TEST_F(EPSWriter, PathsAreCurvesClosedByTheirVerb)
{
    BzPoint p[3];
    TeloBezierSetPoint(&p[0], 0, 0, 0, 0, 0, 0);
    TeloBezierSetPoint(&p[1], 10, 0, 10, 0, 10, 0);
    TeloBezierSetPoint(&p[2], 10, 10, 10, 10, 10, 10);
    Handle points = Keep(NewHandleMem(sizeof p, kTag));
    memcpy(*points, p, sizeof p);
    FPictShape shape = {0, 0, 0, 1, 2, 3, points};
    float black[3] = {0, 0, 0}, pen[2] = {1, 1};
    struct Case {
        int32_t verb;
        const char *end;
        size_t curves;
    } cases[] = {{0, "stroke\n", 2}, {5, "closepath stroke\n", 3}, {1, "closepath eofill\n", 3},
                 {4, "closepath fill\n", 3}};
    for (const Case &c : cases) {
        std::string out = Written(20, [&](EPSPageState *s) {
            EXPECT_FALSE(EPSPathProc(s, kTeloShapeRect, c.verb, &shape, black, black, nullptr, 0, pen, nullptr));
            EXPECT_TRUE(EPSPathProc(s, kTeloShapeBezier, c.verb, &shape, black, black, nullptr, 0, pen, nullptr));
        });
        EXPECT_EQ(out.find("newpath 0.00 20.00 moveto\n0.00 20.00 10.00 20.00 10.00 20.00 curveto\n"),
                  out.find("newpath")) << out;
        EXPECT_EQ(Count(out, "curveto"), c.curves) << c.verb;
        EXPECT_EQ(out.substr(out.size() - strlen(c.end)), c.end);
        // A stroke is as wide as the shape.
        EXPECT_EQ(out.find("2.0 2.0 lineWidth") != std::string::npos, c.verb == 0 || c.verb == 5) << out;
    }
}

TEST_F(EPSWriter, AClipIsWrittenOnceAndClosedByTheNext)
{
    FRect one = {0, 0, 100, 50}, other = {0, 0, 60, 40};
    Handle a = Keep(NewHandleMem(sizeof one, kTag)), b = Keep(NewHandleMem(sizeof other, kTag));
    memcpy(*a, &one, sizeof one);
    memcpy(*b, &other, sizeof other);
    std::string out = Written(50, [&](EPSPageState *s) {
        EXPECT_TRUE(EPSClipProc(s, nullptr, nullptr, nullptr, 0)); // rotated clips are handled
        EXPECT_TRUE(EPSClipProc(s, a, nullptr, nullptr, 0));
        float line[4] = {0, 10, 50, 10}, pen[2] = {1, 1}, black[3] = {0, 0, 0};
        EPSLineProc(s, line, black, nullptr, 0, pen);
        EXPECT_TRUE(EPSClipProc(s, a, nullptr, nullptr, 0));
        EXPECT_TRUE(EPSClipProc(s, b, nullptr, nullptr, 0));
        EPSLineProc(s, line, black, nullptr, 0, pen);
    });
    EXPECT_EQ(out.find("gsave newpath\n0.00 50.00 moveto\n99.01 50.00 lineto\n99.01 -0.99 lineto\n"
                       "0.00 -0.99 lineto\n0.00 50.00 lineto\nclosepath clip\n"),
              0u)
        << out;
    EXPECT_EQ(Count(out, "clip\n"), 2u);
    // The restore forgets colour and pen: both come again.
    EXPECT_EQ(Count(out, "grestore\ngsave newpath\n"), 1u);
    EXPECT_EQ(Count(out, "setrgbcolor"), 2u);
    EXPECT_EQ(Count(out, "lineWidth"), 2u);
}

// The page's numbers are written without printf, byte for byte as printf
// writes them: rounded to nearest with ties to even (0.125 is "0.12"), a
// small negative value as "-0.00", huge values and non-numbers as printf
// has them; and so for floats of every size.
TEST(EPSNumbers, AreWrittenAsPrintfWritesThem)
{
    const float cases[] = {0.0f,     -0.0f,      0.125f,   0.375f,     2.5f,      -2.5f,   0.005f, -0.001f,
                           -0.0049f, 1.0f / 3,   99.995f,  841.89f,    -595.28f,  1e7f,    1e14f,  1e20f,
                           -3.4e38f, 1e-30f,     0.0005f,  0.00049f,   123.4565f, 65535.0f, 0.95f, 0.05f};
    const float specials[] = {__builtin_nanf(""), __builtin_inff(), -__builtin_inff()};
    char mine[kEPSNumberRoom], theirs[kEPSNumberRoom];
    auto same = [&](float v, int d) {
        const int32_t n = EPSFormatFixed(mine, v, d);
        snprintf(theirs, sizeof theirs, "%.*f", d, (double)v);
        EXPECT_STREQ(mine, theirs) << "value " << v << " with " << d << " decimals";
        EXPECT_EQ(n, (int32_t)strlen(theirs));
        return strcmp(mine, theirs) == 0;
    };
    for (int d = 0; d <= 3; d++) {
        for (float v : cases)
            same(v, d);
        for (float v : specials)
            same(v, d);
    }
    // Floats of every exponent the pages meet and beyond, ties included
    // (multiples of 1/8 and 1/1024 fall on them).
    uint32_t x = 12345;
    int wrong = 0;
    for (int i = 0; i < 200000 && wrong < 5; i++) {
        x = x * 1664525u + 1013904223u;
        float v;
        if (i % 4 == 0)
            v = (float)(int32_t)(x >> 8) / 1024.0f;
        else if (i % 4 == 1)
            v = (float)(int32_t)x / 8.0f;
        else {
            uint32_t bits = (x & 0x807FFFFFu) | ((0x50u + (x >> 24) % 0x60u) << 23); // 2^-47 .. 2^48
            memcpy(&v, &bits, sizeof v);
        }
        if (!same(v, 1 + i % 3))
            wrong++;
    }
}

// A 3 x 2 image: opaque red, half-transparent blue, transparent; the mask
// sets the bits of pixels below 60 of opacity.
TEST_F(EPSWriter, ImagesCarryTheirColoursAndMask)
{
    Rect box = {0, 0, 2, 3};
    Offscreen *image = OffscreenCreate(&box);
    ASSERT_NE(image, nullptr);
    OffscreenCreateAlpha(image);
    const uint8_t colours[2][3][4] = {{{255, 0, 0, 255}, {0, 0, 255, 128}, {0, 255, 0, 0}},
                                      {{0, 0, 0, 255}, {0, 0, 0, 59}, {255, 255, 255, 60}}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) {
            const uint8_t *c = colours[y][x];
            OffscreenSetPixel(image, (int16_t)x, (int16_t)y, c[0], c[1], c[2], c[3]);
        }
    FRect src = {0, 0, 3, 2}, dst = {10, 20, 40, 40};
    std::string out = Written(100, [&](EPSPageState *s) { EPSImageProc(s, image, &src, &dst, 72, 72); });
    // The pixels follow the call in the file, deflated, in lines of
    // hexadecimal digits, up to ">": each pixel its mask byte, then red,
    // green and blue. Blue at 128: (0 - 255) * 128/255 + 255 = 127
    // (truncated) for red and green.
    const std::string tete = "10.00 80.00  % target pos\n30.00 20.00 % target size\n3 2  % source size\n1 _pict\n";
    ASSERT_EQ(out.substr(0, tete.size()), tete);
    ASSERT_EQ(out.substr(out.size() - 2), ">\n");
    std::vector<unsigned char> deflated;
    for (size_t i = tete.size(); i + 1 < out.size() - 2; i++) {
        if (out[i] == '\n')
            continue;
        ASSERT_TRUE(isxdigit((unsigned char)out[i]) && isxdigit((unsigned char)out[i + 1])) << out;
        deflated.push_back((unsigned char)std::stoi(out.substr(i, 2), nullptr, 16));
        i++;
    }
    unsigned char pixels[64];
    uLongf n = sizeof pixels;
    ASSERT_EQ(uncompress(pixels, &n, deflated.data(), (uLong)deflated.size()), Z_OK);
    const unsigned char attendus[24] = {0, 0xFF, 0,    0,    0,    0x7F, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0, 0,    0,    0,    0xFF, 0xC4, 0xC4, 0xC4, 0,    0xFF, 0xFF, 0xFF};
    ASSERT_EQ(n, sizeof attendus);
    EXPECT_EQ(memcmp(pixels, attendus, sizeof attendus), 0);
    FRect none = {0, 0, 3, 0};
    out = Written(100, [&](EPSPageState *s) { EPSImageProc(s, image, &none, &dst, 72, 72); });
    EXPECT_EQ(out.substr(out.find("source size\n") + 12), "0 _pict\n>\n");

    // Ghostscript leaves the transparent pixels' page as it was: the 2 x 1
    // image of the second row's black then transparent over a red square.
    Handle pic = Record(R(0, 0, 595, 842), [] {});
    std::string doc = Document(pic, R(0, 0, 595, 842));
    std::string body = Written(842, [&](EPSPageState *s) {
        float red[3] = {1, 0, 0};
        BzPoint p[4];
        TeloBezierSetPoint(&p[0], 100, 100, 100, 100, 100, 100);
        TeloBezierSetPoint(&p[1], 300, 100, 300, 100, 300, 100);
        TeloBezierSetPoint(&p[2], 300, 300, 300, 300, 300, 300);
        TeloBezierSetPoint(&p[3], 100, 300, 100, 300, 100, 300);
        Handle points = NewHandleMem(sizeof p, kTag);
        memcpy(*points, p, sizeof p);
        FPictShape square = {1, 0, 0, 1, 1, 4, points};
        EPSPathProc(s, kTeloShapeBezier, 1, &square, red, red, nullptr, 0, nullptr, nullptr);
        DisposeHandleMem(points);
        FRect whole = {0, 1, 2, 2}, target = {100, 100, 300, 300};
        EPSImageProc(s, image, &whole, &target, 72, 72);
    });
    size_t page = doc.find("1.000000 1.000000 scale\n") + 24;
    doc.insert(page, body);
    std::string log, pgm = Rendered(doc, "image", &log);
    int w = 0, h = 0;
    const unsigned char *px = PixelsPgm(pgm, &w, &h);
    ASSERT_NE(px, nullptr) << log;
    EXPECT_LT(px[200 * w + 150], 40) << "the opaque pixel is drawn";
    // Ghostscript's grey of red is 129: neither white nor black.
    EXPECT_GT(px[200 * w + 250], 100);
    EXPECT_LT(px[200 * w + 250], 160) << "the transparent pixel shows the square";
    TeloClosePortOffscreen(image);
}

// An opaque image larger than one PostScript string can hold (a printed
// page's image is millions of pixels) goes to Ghostscript whole: a
// 400 x 300 image, black on its left half, drawn over a 200-point square.
TEST_F(EPSWriter, AnImageOfManyPixelsRenders)
{
    Rect box = {0, 0, 300, 400};
    Offscreen *image = OffscreenCreate(&box);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 200; x++)
            OffscreenSetPixel(image, (int16_t)x, (int16_t)y, 0, 0, 0, 255);
    Handle pic = Record(R(0, 0, 595, 842), [] {});
    std::string doc = Document(pic, R(0, 0, 595, 842));
    std::string body = Written(842, [&](EPSPageState *s) {
        FRect whole = {0, 0, 400, 300}, target = {100, 100, 300, 250};
        EPSImageProc(s, image, &whole, &target, 72, 72);
    });
    EXPECT_NE(body.find("0 _pict\n"), std::string::npos) << "an opaque image comes without a mask";
    size_t page = doc.find("1.000000 1.000000 scale\n") + 24;
    doc.insert(page, body);
    std::string log, pgm = Rendered(doc, "big-image", &log);
    int w = 0, h = 0;
    const unsigned char *px = PixelsPgm(pgm, &w, &h);
    ASSERT_NE(px, nullptr) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_LT(px[175 * w + 150], 40) << "the black half";
    EXPECT_GT(px[175 * w + 250], 215) << "the white half";
    EXPECT_GT(px[175 * w + 80], 215) << "the page left of the image";
    EXPECT_GT(px[270 * w + 150], 215) << "the page below the image";
    TeloClosePortOffscreen(image);
}

// Whether a program is on the path.
bool Have(const char *name)
{
    int status = -1;
    RunProgram({"sh", "-c", std::string("command -v ") + name}, &status);
    return status == 0;
}

// NimbusSans-Regular of fonts-urw-base35 renamed "Brevano Tst" and made a
// PFB file by t1binary, in a folder of its own; empty when it cannot be.
std::string MakePFBFolder()
{
    std::vector<unsigned char> t1 = ReadFileBytes("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    std::string text(t1.begin(), t1.end());
    size_t eexec = text.find("eexec");
    if (eexec == std::string::npos || !Have("t1binary"))
        return "";
    // Same length, in the clear part only.
    for (size_t at = text.find("(Nimbus Sans)"); at < eexec; at = text.find("(Nimbus Sans)", at + 1))
        text.replace(at, 13, "(Brevano Tst)");
    // The trailer's zeros end their lines with carriage returns, which
    // t1binary takes for binary data: line feeds make it the last segment.
    size_t mark = text.rfind("cleartomark"), start = mark;
    while (start > eexec && (text[start - 1] == '0' || text[start - 1] == '\r' || text[start - 1] == '\n'))
        start--;
    for (size_t i = start; i < mark; i++)
        if (text[i] == '\r')
            text[i] = '\n';
    std::string folder = TestPath("pfb");
    mkdir(folder.c_str(), 0700);
    std::string t1Path = WriteFile("renamed.t1", text);
    int status = -1;
    RunProgram({"t1binary", t1Path, folder + "/BrevanoTst.pfb"}, &status);
    if (status != 0)
        return "";
    // "Brevano Solo": a regular face only, with every name; S, o and l are
    // boxes.
    std::string script = "from fontTools.fontBuilder import FontBuilder\n"
                         "from fontTools.pens.ttGlyphPen import TTGlyphPen\n"
                         "fb = FontBuilder(1000, isTTF=True)\n"
                         "names = ['.notdef', 'space', 'S', 'o', 'l']\n"
                         "fb.setupGlyphOrder(names)\n"
                         "fb.setupCharacterMap({0x20: 'space', 0x53: 'S', 0x6F: 'o', 0x6C: 'l'})\n"
                         "glyphs = {}\n"
                         "for g in names:\n"
                         "    pen = TTGlyphPen(None)\n"
                         "    if g not in ('.notdef', 'space'):\n"
                         "        pen.moveTo((50, 0)); pen.lineTo((50, 700)); pen.lineTo((550, 700))\n"
                         "        pen.lineTo((550, 0)); pen.closePath()\n"
                         "    glyphs[g] = pen.glyph()\n"
                         "fb.setupGlyf(glyphs)\n"
                         "fb.setupHorizontalMetrics({g: (600, 50) for g in names})\n"
                         "fb.setupHorizontalHeader(ascent=800, descent=-200)\n"
                         "fb.setupNameTable({'familyName': 'Brevano Solo', 'styleName': 'Regular',\n"
                         "                   'psName': 'BrevanoSolo', 'version': 'Version 1.0',\n"
                         "                   'fullName': 'Brevano Solo'})\n"
                         "fb.setupOS2()\n"
                         "fb.setupPost()\n"
                         "fb.save('" + folder + "/BrevanoSolo.ttf')\n";
    std::string py = WriteFile("solo.py", script);
    RunProgram({"/usr/bin/python3", py}, &status, 60000);
    return status == 0 ? folder : "";
}

void Say(const char *family, int16_t face, float x, float y, const char *text)
{
    TextFont((int16_t)TeloGetFontIDFromName(family));
    TextFace(face);
    TextSize(24);
    FMoveTo(x, y);
    FDrawText(text, 0, (int32_t)strlen(text), false);
}

// Rows y0..y1 of columns x0..x1 hold ink.
bool Ink(const unsigned char *px, int w, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (px[y * w + x] < 128)
                return true;
    return false;
}

// "Hello, world." in DejaVu Sans (converted TrueType) and in a PFB font
// (standard strings), a bold italic run of a regular-only family: the
// strings and glyph names written, one font program a file, ink where the
// text is.
TEST_F(EPSWriter, TextIsWrittenInEmbeddedFonts)
{
    std::string pfb = MakePFBFolder();
    if (pfb.empty() || !Have("gs"))
        GTEST_SKIP() << "t1binary, fonts-urw-base35 or Ghostscript is missing";
    UsePrivateFontConfig(pfb);
    TeloGetFontList();
    ASSERT_NE(TeloGetFontIDFromName("Brevano Tst"), 0);
    Rect page = R(0, 0, 595, 842);
    Handle pic = Record(page, [] {
        Say("DejaVu Sans", 0, 50, 100, "Hello, world.");
        Say("Brevano Tst", 0, 50, 200, "Hello, world. \x8E"); // Mac Roman e acute
        Say("Brevano Solo", 1 | 2, 50, 300, "Solo"); // bold italic
        Say("Brevano Solo", 0, 50, 400, "Solo");
    });
    std::string doc = Document(pic, page);
    // A converted font holds the characters drawn in it and nothing else,
    // encoded from 1 in the order of their codes: space , . H d e l o r w.
    EXPECT_NE(doc.find("/DejaVuSans 24.00 0 _ft <040607070802010A0809070503> _pe \n"), std::string::npos);
    EXPECT_EQ(Count(doc, "/CharStrings 31 dict"), 1u) << "ten characters and .notdef";
    EXPECT_NE(doc.find("Encoding 4/uni0048 put\n"), std::string::npos);
    EXPECT_NE(doc.find("/NimbusSans-Regular 24.00 0 _ft (Hello, world\\056 \\351) _prstd \n"), std::string::npos);
    // The family has a regular file only: bold and italic are simulated.
    size_t solo = doc.find(" 24.00 3 _ft <01030203> _pe \n");
    ASSERT_NE(solo, std::string::npos) << doc.substr(doc.find("%%Page: 1 1"));
    size_t name = doc.rfind('/', solo);
    std::string soloName = doc.substr(name + 1, solo - name - 1);
    EXPECT_NE(doc.find("/" + soloName + " 24.00 0 _ft <01030203> _pe \n"), std::string::npos);
    // Each file is embedded once, before the pages.
    EXPECT_EQ(Count(doc, "/FontName /" + soloName + " def"), 1u);
    EXPECT_EQ(Count(doc, "/FontName /DejaVuSans def"), 1u);
    EXPECT_EQ(Count(doc, "/FontName /NimbusSans-Regular def"), 1u);
    EXPECT_LT(doc.find("/FontName /DejaVuSans def"), doc.find("%%EndSetup"));

    std::string log, pgm = Rendered(doc, "text", &log);
    int w = 0, h = 0;
    const unsigned char *px = PixelsPgm(pgm, &w, &h);
    ASSERT_NE(px, nullptr) << log;
    EXPECT_TRUE(Ink(px, w, 50, 80, 200, 100)) << "DejaVu Sans";
    EXPECT_TRUE(Ink(px, w, 50, 180, 200, 200)) << "the PFB font";
    EXPECT_TRUE(Ink(px, w, 50, 280, 150, 300)) << "Brevano Solo";
    EXPECT_FALSE(Ink(px, w, 300, 50, 590, 450));

    // Two styles of one family share its file: one Type 3 font in the PDF.
    if (!Have("ps2pdf") || !Have("pdffonts"))
        GTEST_SKIP() << "ps2pdf or pdffonts is missing";
    Handle solos = Record(page, [] {
        Say("Brevano Solo", 1, 50, 100, "Solo"); // bold
        Say("Brevano Solo", 0, 50, 200, "Solo");
    });
    std::string eps = WriteFile("solo.eps", Document(solos, page)), pdf = TestPath("solo.pdf");
    int status = -1;
    std::string out = RunProgram({"ps2pdf", "-dEPSCrop", eps, pdf}, &status, 60000);
    ASSERT_EQ(status, 0) << out;
    out = RunProgram({"pdffonts", pdf}, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Count(out, "Type 3"), 1u) << out;

    // The text comes back out of the PDF that Ghostscript makes of the
    // document: each glyph is named after its character.
    std::string text = WriteFile("text.eps", doc), textPdf = TestPath("text.pdf");
    out = RunProgram({"ps2pdf", "-dEPSCrop", text, textPdf}, &status, 60000);
    ASSERT_EQ(status, 0) << out;
    out = RunProgram({"pdftotext", textPdf, "-"}, &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(out.find("Hello, world."), std::string::npos) << out;
    EXPECT_NE(out.find("Solo"), std::string::npos) << out;
}

// A page that uses every drawing callback (lines, pens and colours, each
// verb of a path, one clip, a clip of several rectangles and a turned one,
// turned text in a converted font, an image) is written exactly as the
// stored document has it, the date of its header aside.
TEST_F(EPSWriter, APageOfEveryCallbackIsWrittenAsStored)
{
    UsePrivateFontConfig("");
    TeloGetFontList();
    Rect page = R(0, 0, 200, 300);
    Handle pic = Record(page, [] {
        FPenSize(1.5f, 1.5f);
        FForeColor(51, 102, 153, 255);
        FMoveTo(10.25f, 20.125f);
        FLineTo(180.875f, 20.125f);
        FPenSize(0.5f, 0.5f);
        FMoveTo(10.0f, 30.0f);
        FLineTo(110.3333f, 97.6667f);
        FForeColor(0, 0, 0, 255);
        FRect r = {20.5f, 40.25f, 80.75f, 60.005f};
        FPaintRect(&r);
        FFrameRect(&r);
        FRect o = {100.1f, 40.2f, 150.3f, 90.4f};
        FPaintOval(&o);
        FFrameOval(&o);
        RgnHandle rgn = NewRgn();
        _SetRectRgn(rgn, 5, 5, 120, 150);
        RgnHandle deux = NewRgn();
        _SetRectRgn(deux, 130, 160, 190, 290);
        _UnionRgn(rgn, deux, rgn);
        SetClip(rgn);
        Say("DejaVu Sans", 0, 12.5f, 130.75f, "Clip 1/2, (x)");
        DisposeRgn(deux);
        _SetRectRgn(rgn, 0, 0, 200, 300);
        SetClip(rgn);
        DisposeRgn(rgn);
        TextFont((int16_t)TeloGetFontIDFromName("DejaVu Sans"));
        TextFace(1);
        TextSize(11);
        FMoveTo(40.0f, 250.0f);
        TeloSetFontAngle(33.3f);
        FDrawText("Turned", 0, 6, false);
        TeloSetFontAngle(0);
    });
    std::string doc = Document(pic, page);
    ASSERT_FALSE(doc.empty());
    // The header's date is the time of writing.
    const size_t date = doc.find("%%CreationDate:");
    ASSERT_NE(date, std::string::npos);
    doc.erase(date, doc.find('\n', date) + 1 - date);
    const std::string golden = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/fixtures/eps/every-callback.eps";
    if (getenv("BREVANO_WRITE_GOLDEN"))
        WriteFileBytes(golden, doc.data(), doc.size());
    const std::vector<unsigned char> stored = ReadFileBytes(golden);
    ASSERT_FALSE(stored.empty()) << golden;
    const std::string expected(stored.begin(), stored.end());
    EXPECT_EQ(doc.size(), expected.size());
    size_t at = 0;
    while (at < doc.size() && at < expected.size() && doc[at] == expected[at])
        at++;
    EXPECT_TRUE(doc == expected) << "first difference at byte " << at << ":\n"
                                 << doc.substr(at > 80 ? at - 80 : 0, 200) << "\n--- stored:\n"
                                 << expected.substr(at > 80 ? at - 80 : 0, 200);
    EXPECT_GT(Count(doc, "curveto"), 10u);
    EXPECT_GT(Count(doc, " rotate "), 1u);
    EXPECT_GE(Count(doc, "closepath clip"), 2u);
}

// The integer pen calls reach the page as the fractional ones do: a grid
// of lines, a framed rectangle and a painted oval drawn with them.
TEST_F(EPSWriter, IntegerLinesRectanglesAndOvalsReachThePage)
{
    Rect page = R(0, 0, 595, 842);
    Handle pic = Record(page, [] {
        for (int16_t k = 0; k < 6; k++) {
            _MoveTo(20, (int16_t)(20 + 10 * k));
            _LineTo(120, (int16_t)(20 + 10 * k));
        }
        Rect r = R(130, 20, 180, 70);
        _FrameRect(&r);
        Rect o = R(130, 100, 170, 140);
        PaintOval(&o);
    });
    const std::string doc = Document(pic, page);
    EXPECT_GE(Count(doc, " line\n"), 6u);
    std::string log, pgm = Rendered(doc, "integer", &log);
    int w = 0, h = 0;
    const unsigned char *px = PixelsPgm(pgm, &w, &h);
    ASSERT_NE(px, nullptr) << log;
    ASSERT_EQ(w, 595);
    for (int k = 0; k < 6; k++)
        EXPECT_LT(px[(20 + 10 * k) * w + 70], 128) << "grid line " << k;
    EXPECT_GT(px[25 * w + 70], 191) << "between the lines";
    EXPECT_LT(px[45 * w + 130], 128) << "the rectangle's left side";
    EXPECT_GT(px[45 * w + 155], 191) << "a framed rectangle is hollow";
    EXPECT_LT(px[120 * w + 150], 128) << "the painted oval's middle";
    EXPECT_GT(px[101 * w + 131], 191) << "outside the oval's curve";
}

} // namespace

}  // namespace telo_eps_test
