// The font system against a private fontconfig set-up: the registry holds
// fontconfig's families, the standard numbers reach the expected packages,
// metrics come from FreeType, the Japanese and music classes are found,
// and a port gets the face its style asks for.
#include "WinterSysFonts.h"

#include "ChildProcess.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PixelBlocks.h"
#include "WinterSysText.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string.h>
#include <string>

namespace {

class FontSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
    }
};

TEST_F(FontSystem, RegistryHoldsEveryFontconfigFamilyOnce)
{
    int status = -1;
    std::string out = RunProgram({"fc-list", "--format", "%{family[0]}\\n"}, &status);
    ASSERT_EQ(status, 0);
    std::set<std::string> expected, got;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            expected.insert(line);
    for (int32_t i = 0; i < TeloGetNbFonts(); i++)
        EXPECT_TRUE(got.insert(TeloGetFontNameFromIndex(i)).second) << "twice: " << TeloGetFontNameFromIndex(i);
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(expected.count("Fixture Latin"));
    // A second fill adds nothing.
    int32_t n = TeloGetNbFonts();
    TeloGetFontList();
    EXPECT_EQ(TeloGetNbFonts(), n);
}

TEST_F(FontSystem, StandardNumbersReachTheInstalledFamilies)
{
    const struct {
        uint16_t id;
        const char *name;
    } cases[] = {{0, "DejaVu Sans"}, {1, "DejaVu Sans"}, {3, "DejaVu Sans"},   {13, "FreeSans"},
                 {20, "FreeSerif"},  {14, "FreeMono"},   {0xE300, "FreeMono"}, {0xE100, "FreeSerif"}};
    for (const auto &c : cases)
        EXPECT_STREQ(TeloGetFontNameFromID(c.id), c.name) << c.id;
    TeloSetFontSearchStrict(1);
    EXPECT_EQ(TeloGetFontIndexFromName("DejaVu Sans") >= 0, true);
    TeloSetFontSearchStrict(0);
}

TEST_F(FontSystem, MetricsClassesAndFaces)
{
    TeloFontRec *sans = TeloGetFontStructFromName("DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->ascent, 928); // 1901 x 1000 / 2048, rounded
    EXPECT_EQ(sans->descent, 236);
    EXPECT_EQ(sans->leading, 58);
    EXPECT_EQ(sans->isSystemFamily, 1);
    EXPECT_EQ(sans->transcoding, 1);
    EXPECT_TRUE(sans->coverageClasses & kTeloCoverageCyrillic);

    TeloFontRec *music = TeloGetFontStructFromName("Fixture Music");
    TeloFontRec *latin = TeloGetFontStructFromName("Fixture Latin");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(latin, nullptr);
    EXPECT_TRUE(music->coverageClasses & kTeloCoverageMusic);
    EXPECT_EQ(music->musicCharset, 1);
    EXPECT_FALSE(latin->coverageClasses & kTeloCoverageMusic);
    EXPECT_EQ(latin->musicCharset, 0);
    EXPECT_EQ(latin->ascent, 781);  // 1600 x 1000 / 2048
    EXPECT_EQ(latin->widMax, 723);  // 1480 x 1000 / 2048

    Str255 japanese = {};
    ASSERT_TRUE(WinterSysGetBestLocalizedFont(5, (char *)japanese));
    std::string jname((const char *)japanese + 1, japanese[0]);
    TeloFontRec *j = TeloGetFontStructFromName(jname.c_str());
    ASSERT_NE(j, nullptr) << jname;
    // No installed family has the ideograph of the first tier (U+4E06):
    // the first family with Hiragana is chosen.
    EXPECT_TRUE(j->coverageClasses & kTeloCoverageHiragana) << jname;
    for (int32_t i = 0; i < TeloGetFontIndexFromName(jname.c_str()); i++)
        EXPECT_FALSE(TeloGetFontStructFromIndex(i)->coverageClasses & kTeloCoverageHiragana);
    EXPECT_FALSE(WinterSysGetBestLocalizedFont(0, (char *)japanese));

    // Bold picks the Bold face; a family with Regular alone leaves bold to draw.
    int16_t remaining = -1;
    WinterFontPattern *f = WinterSysGetBestFontVariation(latin, 12, kTeloStyleBold, &remaining);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->style, "Bold");
    EXPECT_EQ(remaining, 0);
    f = WinterSysGetBestFontVariation(latin, 12, 0, &remaining);
    EXPECT_STREQ(f->style, "Regular");
    f = WinterSysGetBestFontVariation(TeloGetFontStructFromName("Fixture Solo"), 12,
                                      kTeloStyleBold | kTeloStyleUnderline, &remaining);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(remaining, kTeloStyleBold | kTeloStyleUnderline);
    // Oblique provides italic.
    f = WinterSysGetBestFontVariation(TeloGetFontStructFromName("FreeSans"), 12, kTeloStyleItalic, &remaining);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->slant, 110);
    EXPECT_EQ(remaining, 0);

    char path[4096];
    ASSERT_TRUE(WinterSysGetFontFileName("fixture latin", kTeloStyleBold, path));
    EXPECT_NE(strstr(path, "FixtureLatinBold.ttf"), nullptr);
    EXPECT_FALSE(WinterSysGetFontFileName("No Such Family", 0, path));
}

TEST_F(FontSystem, PortsShareOneFaceAndFindGlyphFamilies)
{
    StartPixelTests();
    GrafPort *a = NewOffscreen(20, 20), *b = NewOffscreen(20, 20);
    ASSERT_TRUE(a && b);
    for (GrafPort *p : {a, b}) {
        p->txFont = TeloGetFontIDFromName("Fixture Latin");
        p->txSize = 14;
        WinterSysSelectPortFace(p, 0, 1);
    }
    WinterFaceRec *face = WinterPortFonts(a)->face;
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(WinterPortFonts(b)->face, face);
    EXPECT_EQ(face->refCount, 2);
    WinterSysDisposeExtraPortData(b);
    EXPECT_EQ(face->refCount, 1);
    EXPECT_EQ(WinterPortFonts(b)->face, nullptr);
    WinterSysDisposeExtraPortData(a);
    WinterSysDisposeExtraPortData(a); // the count never goes below 0
    EXPECT_EQ(face->refCount, 0);
    TeloClosePortOffscreen(a);
    TeloClosePortOffscreen(b);

    char name[256] = "";
    ASSERT_TRUE(TeloFindFontForChar(0x0416, 0, name, sizeof name)); // Cyrillic Zhe
    TeloFontRec *rec = TeloGetFontStructFromName(name);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->coverageClasses & kTeloCoverageCyrillic) << name;
    EXPECT_TRUE(TeloGetFontStructFromName("Fixture Music")->glyphMapReady ||
                TeloGetFontIndexFromName("Fixture Music") > TeloGetFontIndexFromName(name));
}

} // namespace
