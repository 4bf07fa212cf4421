// SVG text: TrueType fonts converted to SVG fonts (checked against
// fontTools' reading of DejaVu Sans), the font and glyph tables, glyph,
// plain and image text, and exported text that rsvg-convert draws with the
// font's own shapes on a machine without the font, as our player draws it.
#include "TTFtoSVG.h"
#include "TeloSVG.h"
#include "TeloSVGFonts.h"
#include "TeloSVGText.h"

#include "ChildProcess.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "Shapes.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PngCodec.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"
#include "TextState.h"
#include "WinterSysFonts.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace telo_svg_text_test {

namespace {

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kDejaVuSerif[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');
// A family with a regular face only, 1000 units per em.
const char kRegularOnly[] = "DejaVu Math TeX Gyre";

std::string Text(Handle h) { return std::string(*h, (size_t)GetTailleHandle(h)); }

size_t Count(const std::string &s, const std::string &what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        n++;
    return n;
}

bool HaveProgram(const char *name)
{
    int status = -1;
    RunProgram({"sh", "-c", std::string("command -v ") + name}, &status);
    return status == 0;
}

std::string Convert(const std::string &path, uint32_t *result = nullptr)
{
    Handle h = NewHandleMem(0, kTag);
    uint32_t r = TTFtoSVG(path.c_str(), h);
    if (result)
        *result = r;
    std::string s = Text(h);
    DisposeHandleMem(h);
    return s;
}

// The glyph element of one code.
std::string GlyphElement(const std::string &svg, const std::string &unicode)
{
    size_t at = svg.find("unicode=\"" + unicode + "\"");
    if (at == std::string::npos)
        return "";
    size_t start = svg.rfind("<glyph", at), end = svg.find("/>", at);
    return svg.substr(start, end + 2 - start);
}

TEST(TTFtoSVG, DejaVuSansHasOneGlyphPerMappedCodeAndIsCachedForTheRun)
{
    uint32_t result = 1;
    std::string svg = Convert(kDejaVu, &result);
    ASSERT_EQ(result, 0u);
    // fontTools' codes from 32 to 65534, surrogates left out, whose glyph
    // is not .notdef.
    std::string script = TestPath("count.py");
    std::string code = "from fontTools.ttLib import TTFont\n"
                       "f = TTFont('" + std::string(kDejaVu) + "')\n"
                       "m = f['cmap'].getcmap(3, 1).cmap\n"
                       "print(sum(1 for c, g in m.items() if 32 <= c <= 65534 and not 0xD800 <= c <= 0xDFFF "
                       "and g != '.notdef'))\n";
    ASSERT_TRUE(WriteFileBytes(script, code.data(), code.size()));
    int status = -1;
    std::string out = RunProgram({"/usr/bin/python3", script}, &status, 120000);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Count(svg, "<glyph "), (size_t)atoi(out.c_str()));

    EXPECT_NE(svg.find("<glyph  glyph-name=\"less\" unicode=\"&#x3C;\""), std::string::npos);
    // "o": an outer contour and its hole.
    std::string o = GlyphElement(svg, "&#x6F;");
    ASSERT_FALSE(o.empty());
    size_t d = o.find("d=\"");
    std::string path = o.substr(d + 3, o.find('"', d + 3) - d - 3);
    EXPECT_EQ(Count(path, "M"), 2u) << path;
    EXPECT_NE(path.find(" z M"), std::string::npos) << path;
    EXPECT_EQ(path.substr(path.size() - 2), " z") << path;
    // The space has an advance and no outline.
    EXPECT_EQ(GlyphElement(svg, "&#x20;").find("d="), std::string::npos);
    EXPECT_NE(svg.find("units-per-em=\"2048\""), std::string::npos);

    if (HaveProgram("xmllint")) {
        std::string file = TestPath("DejaVuSans.svg");
        ASSERT_TRUE(WriteFileBytes(file, svg.data(), svg.size()));
        RunProgram({"xmllint", "--noout", "--nonet", file}, &status, 60000);
        EXPECT_EQ(status, 0);
    }

    // The second conversion of the run reads the cache file: one marked by
    // hand comes back as it is.
    std::string tmp = getenv("TMPDIR");
    std::string list = RunProgram({"find", tmp, "-name", "DejaVuSans-*_1.1.svg"}, &status);
    ASSERT_EQ(status, 0) << list;
    ASSERT_FALSE(list.empty());
    std::string cache = list.substr(0, list.find('\n'));
    std::string marked = svg + "<!-- cached -->\n";
    ASSERT_TRUE(WriteFileBytes(cache, marked.data(), marked.size()));
    EXPECT_EQ(Convert(kDejaVu), marked);
    TTFtoSVGCleanup();
    EXPECT_FALSE(FichierExiste(cache.c_str()));
}

// Two fonts of one file name in different folders are two fonts.
TEST(TTFtoSVG, TheCacheIsKeptPerFontFileNotPerName)
{
    std::string a = TestPath("a"), b = TestPath("b");
    ASSERT_EQ(system(("mkdir -p '" + a + "' '" + b + "' && cp " + kDejaVu + " '" + a + "/Foo.ttf' && cp " +
                      kDejaVuSerif + " '" + b + "/Foo.ttf'")
                         .c_str()),
              0);
    std::string first = Convert(a + "/Foo.ttf"), second = Convert(b + "/Foo.ttf");
    EXPECT_NE(first.find("font-family=\"DejaVu Sans\""), std::string::npos);
    EXPECT_NE(second.find("font-family=\"DejaVu Serif\""), std::string::npos);
    uint32_t result = 0;
    Convert(TestPath("missing.ttf"), &result);
    EXPECT_EQ(result, (uint32_t)kTTFtoSVGOpenFailed);
    std::string broken = TestPath("Broken.ttf");
    ASSERT_TRUE(WriteFileBytes(broken, "not a font at all, not a font at all", 36));
    Convert(broken, &result);
    EXPECT_EQ(result, (uint32_t)kTTFtoSVGOpenFailed);
    TTFtoSVGCleanup();
}

// The writer's tables and text over the test's fonts: the installed
// families through fontconfig, and an SVG-font folder of the test's own.
class SVGText : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        UsePrivateFontConfig();
        TeloGetFontList();
        TeloSVGDisposeFonts();
        folder = TestPath("svgfonts");
        ASSERT_EQ(system(("mkdir -p '" + folder + "/SVGFailSafe'").c_str()), 0);
    }
    void TearDown() override
    {
        TeloSVGDisposeFonts();
        TTFtoSVGCleanup();
        for (Handle h : handles)
            DisposeHandleMem(h);
    }
    void WriteFolderFile(const std::string &name, const std::string &text)
    {
        ASSERT_TRUE(WriteFileBytes(folder + "/" + name, text.data(), text.size()));
    }
    // Reads the folder as the run's SVG-font folder.
    void InitFonts()
    {
        char saved[kTeloMaxFolderPath + 64] = "";
        GetNomCheminCourant(saved);
        ASSERT_EQ(TeloSetCurrentDir(folder.c_str()), 0);
        TeloSVGInitPathFonts();
        TeloSetCurrentDir(saved);
    }
    // One document of direct drawing; its page part between the
    // definitions and the closing tag goes to *body.
    template <typename Draw> std::string Document(Draw draw, std::string *body = nullptr)
    {
        Handle h = NewHandleMem(0, kTag);
        handles.push_back(h);
        TeloOpenSVG(h);
        draw();
        TeloCloseSVG();
        std::string all = Text(h);
        if (body) {
            size_t start = all.find("</defs>\r") + 8, end = all.rfind("</svg>");
            *body = all.substr(start, end - start);
        }
        return all;
    }
    void At(const char *family, float size, int16_t face, float h = 10, float v = 50)
    {
        TeloSVGTextFontStr(family, 0);
        TeloSVGTextSize(size);
        TeloSVGTextFace(face);
        SVGDocument *d = TeloSVGDocument();
        d->textH = h;
        d->textV = v;
    }
    std::string folder;
    std::vector<Handle> handles;
};

TEST_F(SVGText, GlyphsAreDefinedOnceAndPlacedWithUse)
{
    InitFonts();
    std::string body;
    std::string doc = Document(
        [&] {
            At("DejaVu Sans", 20, 0);
            TeloSVGDrawUTFString("Hello", 1);
            // A space writes no use, but the next glyph moves on.
            TeloSVGDrawUTFString("l l", 1);
        },
        &body);
    std::string prefix = doc.substr(doc.find("<path id=\"") + 10, 6);
    EXPECT_EQ(Count(body, "<use "), 5u + 2u) << body;
    EXPECT_EQ(Count(doc, "<path id="), 4u) << doc; // H, e, l, o
    EXPECT_EQ(Count(doc, "-6C\" d=\""), 1u);       // "l" once
    // "l l": the second l one space and one l further on (DejaVu Sans:
    // l advances 569 units, the space 651).
    EXPECT_NE(body.find("<use x=\"0\" xlink:href=\"#" + prefix), std::string::npos) << body;
    EXPECT_NE(body.find("<use x=\"1220\" xlink:href=\"#"), std::string::npos) << body;
    EXPECT_NE(body.find("scale(0.009766,-0.009766)"), std::string::npos) << body; // 20 / 2048
    if (HaveProgram("xmllint")) {
        std::string file = TestPath("hello.svg");
        ASSERT_TRUE(WriteFileBytes(file, doc.data(), doc.size()));
        int status = -1;
        RunProgram({"xmllint", "--noout", file}, &status);
        EXPECT_EQ(status, 0);
    }
}

TEST_F(SVGText, FacesFallBackAndMissingFontsAreRememberedAsMissing)
{
    InitFonts();
    Document([&] {
        // DejaVu Math TeX Gyre has a regular face only: bold gives the
        // regular font, however often it is asked.
        int32_t regular = NumSVGFont(kRegularOnly, 0);
        ASSERT_GE(regular, 0);
        EXPECT_EQ(NumSVGFont(kRegularOnly, 1), regular);
        EXPECT_EQ(NumSVGFont(kRegularOnly, 1), regular);
        EXPECT_EQ(NumSVGFont(kRegularOnly, 3), regular);
        // DejaVu Sans has its own bold.
        int32_t bold = NumSVGFont("DejaVu Sans", 1);
        EXPECT_GE(bold, 0);
        EXPECT_NE(bold, NumSVGFont("DejaVu Sans", 0));
        EXPECT_EQ(TeloSVGGetFont(bold)->face, 1);
        // No file and no fail-safe: -1, and not looked up again.
        EXPECT_EQ(NumSVGFont("No Such Family", 0), -1);
        int32_t fonts = TeloSVGCountFonts();
        EXPECT_EQ(NumSVGFont("No Such Family", 0), -1);
        EXPECT_EQ(NumSVGFont("No Such Family", 1), -1);
        EXPECT_EQ(TeloSVGCountFonts(), fonts);
    });
    // Converted fonts last one document.
    EXPECT_EQ(TeloSVGCountFonts(), 0);
}

// Bold asked of a font without a bold face: four copies of each glyph,
// d = 300 s + 12 font units apart.
TEST_F(SVGText, SynthesisedBoldWritesFourCopies)
{
    InitFonts();
    std::string body;
    Document(
        [&] {
            At(kRegularOnly, 10, 1); // s = 10 / 1000 = 0.01
            TeloSVGDrawUTFString("A", 1);
        },
        &body);
    EXPECT_EQ(Count(body, "<use "), 4u) << body;
    for (const char *x : {"0", "15", "30", "45"}) // d = 3 + 12
        EXPECT_NE(body.find(std::string("<use x=\"") + x + "\" xlink:href="), std::string::npos) << x << body;
}

// A folder font whose glyphs start at U+F020 finds character 0x41 under
// U+F041; a glyph named by a literal character never matches; a fail-safe
// file stands in for a family without a font file.
TEST_F(SVGText, FolderAndFailSafeFontsAreFound)
{
    auto font = [](const std::string &range, const std::string &glyphs) {
        return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><defs><font>\n"
               "<font-face units-per-em=\"1000\" unicode-range=\"" +
               range + "\" underline-position=\"-100\" underline-thickness=\"50\" />\n" + glyphs +
               "</font></defs></svg>\n";
    };
    WriteFolderFile("Symbols.svg", font("U+F020-F0FF", "<glyph unicode=\"A\" horiz-adv-x=\"100\" d=\"M0 0L1 1 z\" />\n"
                                                       "<glyph unicode=\"&#xF041;\" horiz-adv-x=\"500\" "
                                                       "d=\"M0 0L500 0L500 500 z\" />\n"));
    WriteFolderFile("SVGFailSafe/Nowhere Sans-0.svg",
                    font("U+0020-007E", "<glyph unicode=\"&#x42;\" horiz-adv-x=\"600\" d=\"M0 0L600 0 z\" />\n"));
    InitFonts();
    std::string doc = Document([&] {
        uint32_t id = 0;
        float advance = 0;
        uint8_t hasPath = 0;
        EXPECT_FLOAT_EQ(GetSVGChar("Symbols", 0x41, 0, &id, &advance, &hasPath, 10), 0.01f);
        EXPECT_FLOAT_EQ(advance, 5.0f);
        EXPECT_EQ(hasPath, 1);
        // Asked again: the same record.
        int32_t glyphs = TeloSVGCountGlyphs();
        GetSVGChar("Symbols", 0x41, 0, &id, &advance, &hasPath, 10);
        EXPECT_EQ(TeloSVGCountGlyphs(), glyphs);
        // "A" as a literal is no glyph of 'A' (0x41 is looked up as 0xF041
        // only under the symbol rule, so ask a non-symbol font).
        EXPECT_GE(NumSVGFont("Nowhere Sans", 0), 0);
        EXPECT_GT(GetSVGChar("Nowhere Sans", 0x42, 0, &id, &advance, &hasPath, 10), 0.0f);
        EXPECT_FLOAT_EQ(advance, 6.0f);
    });
    EXPECT_EQ(Count(doc, "d=\"M0 0L500 0L500 500 z\""), 1u) << doc;
    EXPECT_EQ(doc.find("d=\"M0 0L1 1 z\""), std::string::npos);
    // The folder font stays for the next document.
    EXPECT_EQ(TeloSVGCountFonts(), 1);
    EXPECT_STREQ(TeloSVGGetFont(0)->name, "Symbols");
}

TEST_F(SVGText, PlainTextAndRightToLeftText)
{
    InitFonts();
    std::string body;
    Document(
        [&] {
            // No SVG font: a text element, escaped, control characters left out.
            At("No Such Family", 12, 0);
            TeloSVGDrawUTFString("a<b & c\x01\x1F", 1);
            TeloSVGTextAngle(30);
            TeloSVGDrawUTFString("turned", 1);
            TeloSVGTextAngle(0);
            // A Latin word then an Arabic word: one text element.
            At("DejaVu Sans", 12, 0);
            TeloSVGDrawUTFString("abc \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 1);
            // An Arabic word first: one image.
            TeloSVGDrawUTFString("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 1);
        },
        &body);
    EXPECT_NE(body.find(">a&#x3c;b &#x26; c</text>"), std::string::npos) << body;
    EXPECT_NE(body.find("transform=\"rotate(-30 10 50)\">turned</text>"), std::string::npos) << body;
    EXPECT_NE(body.find("font-family:DejaVu Sans; font-size:12px;"), std::string::npos) << body;
    EXPECT_EQ(Count(body, "<text "), 3u) << body;
    EXPECT_EQ(Count(body, "<image "), 1u) << body;
    EXPECT_EQ(Count(body, "<use "), 0u) << body;
}

TEST_F(SVGText, FamilyListsOfFontNumbers)
{
    SVGDocument *d = TeloSVGDocument();
    TeloSVGTextFontStr("Times", 7);
    TeloSVGTextFontNum(7);
    EXPECT_STREQ(d->textFamily, "Times");
    TeloSVGTextFontNum(7);
    EXPECT_STREQ(d->textFamily, "Helvetica,Arial,sans-serif");
    TeloSVGTextFontNum(14);
    EXPECT_STREQ(d->textFamily, "Courier,Courier New,mono,sans-serif");
}

// The ink box of drawn text: the smallest rectangle of pixels darker than
// mid-grey.
Rect InkBox(GrafPort *port, int w, int h)
{
    Rect r = {32767, 32767, -1, -1};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (Get(port, x, y).r < 128) {
                r.top = std::min<int16_t>(r.top, y);
                r.left = std::min<int16_t>(r.left, x);
                r.bottom = std::max<int16_t>(r.bottom, y + 1);
                r.right = std::max<int16_t>(r.right, x + 1);
            }
    return r;
}

// "Hello, world." at 48 pixels in DejaVu Sans, exported and drawn by
// rsvg-convert under a fontconfig that knows no font at all, keeps the ink
// box of our own drawing of the same picture, and its pixels.
TEST_F(SVGText, RsvgDrawsExportedTextWithTheFontsShapes)
{
    if (!HaveProgram("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert is not installed";
    InitFonts();
    TeloSetTypeAntialias(1);
    const int w = 400, h = 100;
    GrafPort *port = NewOffscreen(w, h);
    _SetPort(port);
    port->legacyQD = 0;
    Rect frame = R(0, 0, w, h);
    Handle pic = OpenPicture(&frame);
    TextFont((int16_t)TeloGetFontIDFromName("DejaVu Sans"));
    TextSize(48);
    FMoveTo(20, 70);
    const char text[] = "Hello, world.";
    FDrawText(text, 0, (int32_t)strlen(text), false);
    ClosePicture();
    ASSERT_NE(pic, nullptr);

    // FreeType's own layout: advances as the font gives them, unrounded.
    GrafPort *ours = NewOffscreen(w, h);
    ours->preciseText = 1;
    _SetPort(ours);
    EraseRect(&frame);
    DrawPicture(pic, &frame);
    _SetPort(port);

    Handle out = NewHandleMem(0, kTag);
    ASSERT_EQ(TeloConvertOnePictureToSVG(pic, &frame, out), 1);
    std::string doc = Text(out);
    DisposeHandleMem(out);
    EXPECT_EQ(Count(doc, "<use "), 12u) << doc; // every character but the space
    EXPECT_EQ(doc.find("<text"), std::string::npos);

    std::string svg = TestPath("hello.svg"), png = svg + ".png", conf = TestPath("nofonts.conf");
    ASSERT_TRUE(WriteFileBytes(svg, doc.data(), doc.size()));
    std::string noFonts = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                          "<cachedir>" + TestPath("nofccache") + "</cachedir>\n</fontconfig>\n";
    ASSERT_TRUE(WriteFileBytes(conf, noFonts.data(), noFonts.size()));
    int status = -1;
    std::string said = RunProgram({"env", "FONTCONFIG_FILE=" + conf, "rsvg-convert", "-b", "white", "-o", png, svg},
                                  &status, 60000);
    ASSERT_EQ(status, 0) << said;
    Handle data = TeloReadFileDansHandle(png.c_str());
    ASSERT_NE(data, nullptr);
    GrafPort *theirs = ConvertPNGToOffscreen(data);
    DisposeHandleMem(data);
    ASSERT_NE(theirs, nullptr);
    WritePortArtifact("svg-text-player", ours, w, h);
    WritePortArtifact("svg-text-rsvg", theirs, w, h);

    Rect a = InkBox(ours, w, h), b = InkBox(theirs, w, h);
    EXPECT_LE(abs(a.left - b.left), 1) << a.left << " " << b.left;
    EXPECT_LE(abs(a.top - b.top), 1) << a.top << " " << b.top;
    EXPECT_LE(abs(a.right - b.right), 1) << a.right << " " << b.right;
    EXPECT_LE(abs(a.bottom - b.bottom), 1) << a.bottom << " " << b.bottom;
    EXPECT_GT(a.right - a.left, 250);
    // FreeType hints the stems of the glyphs it draws, by part of a pixel:
    // pixels count as different when they lie more than half the scale apart.
    int differ = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Px o = Get(ours, x, y), t = Get(theirs, x, y);
            differ += abs(o.r - t.r) > 128 || abs(o.g - t.g) > 128 || abs(o.b - t.b) > 128;
        }
    EXPECT_LE(differ, w * h / 100);
    _SetPort(nullptr);
    WinterSysDisposeExtraPortData(port);
    WinterSysDisposeExtraPortData(ours);
    TeloClosePortOffscreen(port);
    TeloClosePortOffscreen(ours);
    TeloClosePortOffscreen(theirs);
    KillPicture(pic);
}

} // namespace

}  // namespace telo_svg_text_test
