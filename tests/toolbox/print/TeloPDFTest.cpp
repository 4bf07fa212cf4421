// The PDF document writer: a page's straight edges go out as lines, its
// curves as curves, shapes of one colour that stand apart are filled at
// once, and Ghostscript renders the page where it renders the same
// picture written as EPS.
#include "TeloEPS.h"
#include "TeloPDF.h"

#include "ChildProcess.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "PgmTestSupport.h"
#include "PixelTestSupport.h"
#include "Regions.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"
#include "TextState.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace telo_pdf_test {

namespace {

size_t Count(const std::string &s, const std::string &what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        n++;
    return n;
}

std::string Read(const std::string &path)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Every deflated stream of a PDF file, inflated, one after the other.
std::string InflatedStreams(const std::string &pdf)
{
    std::string all;
    for (size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 6)) {
        size_t start = at + 6;
        if (pdf.compare(start, 2, "\r\n") == 0)
            start += 2;
        else if (pdf[start] == '\n')
            start += 1;
        else
            continue;
        const size_t end = pdf.find("endstream", start);
        if (end == std::string::npos)
            break;
        z_stream z = {};
        if (inflateInit(&z) != Z_OK)
            break;
        z.next_in = (Bytef *)pdf.data() + start;
        z.avail_in = (uInt)(end - start);
        char chunk[16384];
        int r = Z_OK;
        while (r == Z_OK) {
            z.next_out = (Bytef *)chunk;
            z.avail_out = sizeof chunk;
            r = inflate(&z, Z_NO_FLUSH);
            all.append(chunk, sizeof chunk - z.avail_out);
        }
        inflateEnd(&z);
        all += "\n";
        at = end;
    }
    return all;
}

// Ghostscript's grey page of a document at 144 dpi; empty on failure.
std::string Rendered(const std::string &path, const std::string &pgm)
{
    int status = -1;
    RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r144", "-g400x400",
                "-sOutputFile=" + pgm, path},
               &status, 60000);
    return status == 0 ? Read(pgm) : "";
}

// The picture's page written as PDF and as EPS, the PDF's page content
// inflated; false when either could not be written.
bool WriteBoth(Handle pic, const Rect &frame, const std::string &pdf, const std::string &eps, std::string *content)
{
    Handle pages = TeloOpenPDF();
    if (TeloAddPagePDF(pages, pic, &frame, &frame, 72, 1) != 1)
        return false;
    FILE *f = fopen(pdf.c_str(), "wb");
    if (!f || !TeloClosePDF(pages, f, nullptr) || fclose(f) != 0)
        return false;
    Handle epsPages = TeloOpenEPS();
    if (TeloAddPageEPS(epsPages, pic, &frame, &frame, 72, 1) != 1)
        return false;
    const std::string prolog = std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/Setup.ps";
    Handle document = TeloCloseEPS(epsPages, prolog.c_str());
    if (!document)
        return false;
    const bool ok = WriteFileBytes(eps, *document, (size_t)GetTailleHandle(document));
    DisposeHandleMem(document);
    *content = InflatedStreams(Read(pdf));
    return ok;
}

// The pixels of page a that no pixel of page b within one pixel matches
// (an edge that falls on a pixel's boundary may land on either side), and
// a's ink; both renders are of one size.
size_t PixelsApart(const std::string &a, const std::string &b, size_t *ink)
{
    int wa = 0, ha = 0, wb = 0, hb = 0;
    const unsigned char *pa = PixelsPgm(a, &wa, &ha), *pb = PixelsPgm(b, &wb, &hb);
    *ink = 0;
    if (!pa || !pb || wa != wb || ha != hb)
        return (size_t)-1;
    size_t apart = 0;
    for (int y = 0; y < ha; y++)
        for (int x = 0; x < wa; x++) {
            const int v = pa[(size_t)y * wa + x];
            *ink += v < 128;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; dy++)
                for (int dx = -1; dx <= 1 && !near; dx++) {
                    const int yy = y + dy, xx = x + dx;
                    near = yy >= 0 && yy < ha && xx >= 0 && xx < wa && pb[(size_t)yy * wa + xx] == v;
                }
            apart += !near;
        }
    return apart;
}

void Say(float x, float y, int16_t size, const char *text)
{
    TextFont((int16_t)TeloGetFontIDFromName("DejaVu Sans"));
    TextFace(0);
    TextSize(size);
    FMoveTo(x, y);
    FDrawText(text, 0, (int32_t)strlen(text), false);
}

} // namespace

TEST(PDFWriter, StraightEdgesAreLinesShapesApartOneFillAndThePageRendersAsTheEPSPage)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(200, 200);
    _SetPort(port);
    port->legacyQD = 0;
    Rect frame = R(0, 0, 200, 200);
    FPenNormal(true);
    FForeColor(0, 0, 0, 255);
    Handle pic = OpenPicture(&frame);
    FRect stem = {20.25f, 30.5f, 21.0f, 150.125f}, box = {40.5f, 40.25f, 120.75f, 60.375f};
    FPaintRect(&stem);
    FPaintRect(&box);
    FPenSize(1.5f, 1.5f);
    FFrameRect(&box);
    FRect oval = {130.1f, 100.2f, 180.3f, 170.4f};
    FPaintOval(&oval);
    ClosePicture();
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
    ASSERT_NE(pic, nullptr);

    const std::string pdf = TestPath("page.pdf"), eps = TestPath("page.eps");
    Handle pages = TeloOpenPDF();
    ASSERT_EQ(TeloAddPagePDF(pages, pic, &frame, &frame, 72, 1), 1);
    FILE *f = fopen(pdf.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(TeloClosePDF(pages, f, nullptr));
    fclose(f);
    Handle epsPages = TeloOpenEPS();
    ASSERT_EQ(TeloAddPageEPS(epsPages, pic, &frame, &frame, 72, 1), 1);
    const std::string prolog = std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/Setup.ps";
    Handle document = TeloCloseEPS(epsPages, prolog.c_str());
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(WriteFileBytes(eps, *document, (size_t)GetTailleHandle(document)));
    DisposeHandleMem(document);
    KillPicture(pic);

    // The page's content, its streams inflated.
    const std::string content = InflatedStreams(Read(pdf));
    ASSERT_NE(content.find(" f"), std::string::npos) << content;
    // Straight edges are lines: the only curves are the oval's four.
    EXPECT_EQ(Count(content, " c\n") + Count(content, " c "), 4u) << content;
    // The stem and the box, of one colour and apart, are filled at once.
    const size_t atStem = content.find("20.25 30.5 m"), atBox = content.find("40.5 40.25 m");
    ASSERT_NE(atStem, std::string::npos) << content;
    ASSERT_NE(atBox, std::string::npos) << content;
    EXPECT_EQ(content.find(" f", atStem), content.find(" f", atBox)) << content;

    const std::string a = Rendered(eps, TestPath("eps.pgm")), b = Rendered(pdf, TestPath("pdf.pgm"));
    int wa = 0, ha = 0, wb = 0, hb = 0;
    const unsigned char *pa = PixelsPgm(a, &wa, &ha), *pb = PixelsPgm(b, &wb, &hb);
    ASSERT_TRUE(pa && pb);
    ASSERT_EQ(wa, wb);
    ASSERT_EQ(ha, hb);
    // The EPS page sits at the sheet's bottom left, the PDF page is the
    // sheet: both are 400 pixels high here. A pixel differs only where an
    // edge falls on a pixel's boundary: a neighbour then has its value.
    size_t ink = 0, apart = 0;
    for (int y = 0; y < ha; y++)
        for (int x = 0; x < wa; x++) {
            const int v = pa[(size_t)y * wa + x];
            ink += v < 128;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; dy++)
                for (int dx = -1; dx <= 1 && !near; dx++) {
                    const int yy = y + dy, xx = x + dx;
                    near = yy >= 0 && yy < ha && xx >= 0 && xx < wa && pb[(size_t)yy * wa + xx] == v;
                }
            apart += !near;
        }
    EXPECT_GT(ink, 10000u);
    EXPECT_EQ(apart, 0u);
}

// A fill closes its outlines itself: the outlines gathered after a fill's
// first go without straight closing edges and closing operators, so that
// no move back to an outline's start ends the path (cairo writes one after
// a closing operator). A lone rectangle is still one rectangle operator,
// a framed one is stroked closed, and the page renders as the EPS page
// does.
TEST(PDFWriter, FilledOutlinesAreClosedByTheFillAlone)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(200, 200);
    _SetPort(port);
    port->legacyQD = 0;
    Rect frame = R(0, 0, 200, 200);
    FPenNormal(true);
    FForeColor(0, 0, 0, 255);
    Handle pic = OpenPicture(&frame);
    const FRect stem = {20.25f, 30.5f, 21.0f, 150.125f}, box = {40.5f, 40.25f, 120.75f, 60.375f},
                oval = {130.1f, 100.2f, 180.3f, 170.4f}, round = {40.5f, 120.5f, 110.25f, 180.75f},
                wedge = {130.5f, 20.5f, 190.5f, 80.5f}, framed = {10.5f, 170.5f, 30.5f, 190.5f};
    FPaintRect(&stem);
    FPaintRect(&box);
    FPaintOval(&oval);
    FPaintRoundRect(&round, 8.0f, 6.0f);
    FPaintArc(&wedge, 30, 120);
    FPenSize(1.5f, 1.5f);
    FFrameRect(&framed);
    FForeColor(200, 0, 0, 255);
    const FRect lone = {150.5f, 150.5f, 190.25f, 160.75f};
    FPaintRect(&lone);
    ClosePicture();
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
    ASSERT_NE(pic, nullptr);
    const std::string pdf = TestPath("fills.pdf"), eps = TestPath("fills.eps");
    std::string content;
    ASSERT_TRUE(WriteBoth(pic, frame, pdf, eps, &content));
    KillPicture(pic);

    ASSERT_NE(content.find(" f"), std::string::npos) << content;
    // The black fill's first outline is the one closed; the framed square
    // and the lone red one are rectangles.
    EXPECT_EQ(Count(content, " h"), 1u) << content;
    EXPECT_EQ(Count(content, " re"), 2u) << content;
    for (const char *fill : {" m f\n", " m f*\n", " m f ", " m f* "})
        EXPECT_EQ(Count(content, fill), 0u) << fill << "\n" << content;
    const std::string a = Rendered(eps, TestPath("eps.pgm")), b = Rendered(pdf, TestPath("pdf.pgm"));
    size_t ink = 0;
    EXPECT_EQ(PixelsApart(a, b, &ink), 0u);
    EXPECT_GT(ink, 10000u);
}

// Runs of text in one face, size and colour go out as one text object,
// across shapes of their colour drawn between them; a shape of another
// colour, another colour or size of text ends the object, and what is
// painted over text still hides it. The reference is the same page with
// the clip set again before each drawing, which shows every run alone.
TEST(PDFWriter, TextRunsOfOneFaceSizeAndColourAreShownAtOnceInTheirOrder)
{
    StartPixelTests();
    TeloGetFontList();
    ASSERT_GT(TeloGetFontIDFromName("DejaVu Sans"), 0);
    Rect frame = R(0, 0, 200, 200);
    auto record = [&](bool alone) {
        GrafPort *port = NewOffscreen(200, 200);
        _SetPort(port);
        port->legacyQD = 0;
        FPenNormal(true);
        Handle pic = OpenPicture(&frame);
        // Two clips that both hold the page, set in turn.
        RgnHandle whole = NewRgn(), wider = NewRgn();
        _SetRectRgn(whole, 0, 0, 200, 200);
        _SetRectRgn(wider, -10, -10, 210, 210);
        int cuts = 0;
        auto next = [&]() {
            if (alone)
                SetClip(cuts++ % 2 ? whole : wider);
        };
        FForeColor(0, 0, 0, 65535);
        next();
        Say(10.25f, 40.5f, 24, "Ab");
        FRect stem = {80.25f, 10.5f, 81.0f, 60.125f};
        next();
        FPaintRect(&stem);
        next();
        Say(90.5f, 52.75f, 24, "cd");
        next();
        Say(20.0f, 90.0f, 24, "ef");
        // A white box over part of the last black run.
        FForeColor(65535, 65535, 65535, 65535);
        FRect hide = {20.0f, 70.0f, 32.0f, 95.0f};
        next();
        FPaintRect(&hide);
        FForeColor(0, 0, 0, 65535);
        next();
        Say(60.0f, 120.0f, 24, "gh");
        FForeColor(52000, 0, 0, 65535);
        next();
        Say(10.0f, 150.0f, 24, "ij");
        FForeColor(0, 0, 0, 65535);
        next();
        Say(10.0f, 180.0f, 12, "kl");
        next();
        Say(60.0f, 180.0f, 12, "mn");
        DisposeRgn(whole);
        DisposeRgn(wider);
        ClosePicture();
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        return pic;
    };
    Handle gathered = record(false), alone = record(true);
    ASSERT_NE(gathered, nullptr);
    ASSERT_NE(alone, nullptr);

    const std::string pdf = TestPath("text.pdf"), eps = TestPath("text.eps");
    const std::string pdfAlone = TestPath("alone.pdf"), epsAlone = TestPath("alone.eps");
    std::string content, contentAlone;
    ASSERT_TRUE(WriteBoth(gathered, frame, pdf, eps, &content));
    ASSERT_TRUE(WriteBoth(alone, frame, pdfAlone, epsAlone, &contentAlone));
    KillPicture(gathered);
    KillPicture(alone);
    // "Ab" "cd" "ef" over the stem; then "gh" after the white box; "ij"
    // in red; "kl" "mn" smaller. Alone, the stem parts "Ab" from "cd".
    EXPECT_EQ(Count(content, "BT\n"), 4u) << content;
    EXPECT_EQ(Count(content, "ET\n"), 4u) << content;
    EXPECT_EQ(Count(contentAlone, "BT\n"), 5u) << contentAlone;

    size_t ink = 0;
    const std::string a = Rendered(pdfAlone, TestPath("alone.pgm")), b = Rendered(pdf, TestPath("pdf.pgm"));
    EXPECT_EQ(PixelsApart(a, b, &ink), 0u);
    EXPECT_GT(ink, 2000u);
    // The white box hides the start of "ef".
    int w = 0, h = 0;
    const unsigned char *px = PixelsPgm(b, &w, &h);
    ASSERT_TRUE(px);
    size_t hidden = 0;
    for (int y = 2 * 72; y < 2 * 93; y++)
        for (int x = 2 * 21; x < 2 * 31; x++)
            hidden += px[(size_t)y * w + x] < 128;
    EXPECT_EQ(hidden, 0u);
}

}  // namespace telo_pdf_test
