// The font system against a private fontconfig set-up: the registry holds
// fontconfig's families, the standard numbers reach the expected packages,
// metrics come from FreeType, the Japanese and music classes are found,
// and a port gets the face its style asks for.
#include "WinterSysFonts.h"

#include "ChildProcess.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PixelBlocks.h"
#include "PortText.h"
#include "TestSupport.h"
#include "WinterSysText.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace winter_sys_fonts_test {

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
    WinterSysMeasureFontFaces(sans);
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
    WinterSysMeasureFontFaces(latin);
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

// A family's metrics are read when text first asks for them, and a face
// the family gains afterwards counts at the next request: Fixture Latin
// alone, then its Bold face (40 units wider) added as a local font.
TEST(WinterSysFontMetrics, AskedForWhenTextNeedsThemAndRaisedByALaterFace)
{
    const std::string dir = TestPath("latin-only");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    const std::vector<unsigned char> regular = ReadFileBytes(FontFixtureDir() + "/FixtureLatin.ttf");
    const std::vector<unsigned char> bold = ReadFileBytes(FontFixtureDir() + "/FixtureLatinBold.ttf");
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(bold.empty());
    ASSERT_TRUE(WriteFileBytes(dir + "/FixtureLatin.ttf", regular.data(), regular.size()));
    const std::string boldPath = TestPath("FixtureLatinBold.ttf");
    ASSERT_TRUE(WriteFileBytes(boldPath, bold.data(), bold.size()));
    const std::string conf = TestPath("latin-only.conf");
    const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                             "  <dir>" + dir + "</dir>\n  <cachedir>" + TestPath("fccache") +
                             "</cachedir>\n</fontconfig>\n";
    ASSERT_TRUE(WriteFileBytes(conf, text.data(), text.size()));
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    TeloGetFontList();

    const uint16_t id = TeloGetFontIDFromName("Fixture Latin");
    ASSERT_NE(TeloGetFontStructFromID(id), nullptr);
    // At 1000 points the metrics come out in thousandths of the em, the
    // ascent and descent biased by 0.9: ascent 1600, descent 400 and the
    // widest advance 500 + 10 x (126 - 32) = 1440 of 2048 units.
    TeloFontInfo info = {};
    ASSERT_NE(TeloGetFontInfo(id, &info, 1000), nullptr);
    EXPECT_FLOAT_EQ(info.ascent, 781.9f);
    EXPECT_FLOAT_EQ(info.descent, 195.9f);
    EXPECT_FLOAT_EQ(info.widMax, 703.0f);
    EXPECT_FLOAT_EQ(info.leading, 49.0f);

    ASSERT_TRUE(WinterSysInstallLocalFont("FixtureLatinBold.ttf", boldPath.c_str()));
    ASSERT_NE(TeloGetFontInfo(id, &info, 1000), nullptr);
    EXPECT_FLOAT_EQ(info.widMax, 723.0f); // 1480 units
    EXPECT_FLOAT_EQ(info.ascent, 781.9f);
    EXPECT_EQ(TeloGetFontStructFromID(id)->widMax, 723);
}

} // namespace

namespace {

// A .dfont (a resource fork kept as a plain file) of 'sfnt' resources
// 128, 129 ...: 256-byte header, the data blocks (length then bytes), then
// the map: 16 copied header bytes, 12 reserved, list offsets 28 and the
// end, one type whose references start at 10 from the type list.
std::vector<unsigned char> DFontOf(const std::vector<std::string> &fonts)
{
    auto put = [](std::vector<unsigned char> &b, size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++)
            b[at + i] = (unsigned char)(v >> (8 * (bytes - 1 - i)));
    };
    std::vector<unsigned char> file(256, 0);
    std::vector<size_t> offsets;
    for (const std::string &path : fonts) {
        std::vector<unsigned char> data = ReadFileBytes(path);
        offsets.push_back(file.size() - 256);
        size_t at = file.size();
        file.resize(at + 4 + data.size());
        put(file, at, (uint32_t)data.size(), 4);
        memcpy(&file[at + 4], data.data(), data.size());
    }
    size_t mapLength = 28 + 2 + 8 + 12 * fonts.size() + 2;
    std::vector<unsigned char> map(mapLength, 0);
    put(map, 24, 28, 2);
    put(map, 26, (uint32_t)(mapLength - 2), 2);
    put(map, 28, 0, 2); // one type
    memcpy(&map[30], "sfnt", 4);
    put(map, 34, (uint32_t)(fonts.size() - 1), 2);
    put(map, 36, 10, 2);
    for (size_t i = 0; i < fonts.size(); i++) {
        size_t ref = 38 + 12 * i;
        put(map, ref, (uint32_t)(128 + i), 2);
        put(map, ref + 2, 0xFFFF, 2);
        put(map, ref + 5, (uint32_t)offsets[i], 3);
    }
    put(file, 0, 256, 4);
    put(file, 4, (uint32_t)file.size(), 4);
    put(file, 8, (uint32_t)(file.size() - 256), 4);
    put(file, 12, (uint32_t)mapLength, 4);
    file.insert(file.end(), map.begin(), map.end());
    return file;
}

bool Has(const std::vector<uint8_t> &map, uint32_t c) { return map[c >> 3] & (1 << (c & 7)); }

} // namespace

// The glyph map reads the font's character map; "-OUTLINE" names the same
// file; in a .dfont the face of the asked style is the one read: DejaVu
// Sans (regular) has the white chess king U+2654, Liberation Sans Bold
// (style 1) has not.
TEST(WinterSysGlyphMap, CharacterMapOfTheFileOrOfTheDFontFaceOfTheStyle)
{
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string liberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
    std::vector<uint8_t> map(8192, 0xAA);
    ASSERT_TRUE(WinterSysReadGlyphMap(dejavu.c_str(), 0, map.data()));
    EXPECT_TRUE(Has(map, 'A'));
    EXPECT_TRUE(Has(map, 0x2654));
    EXPECT_FALSE(Has(map, 0x4E00)); // no ideographs
    EXPECT_FALSE(Has(map, 0xD800));
    std::vector<uint8_t> outline(8192, 0);
    ASSERT_TRUE(WinterSysReadGlyphMap((dejavu + "-OUTLINE").c_str(), 0, outline.data()));
    EXPECT_EQ(map, outline);

    std::vector<unsigned char> dfont = DFontOf({dejavu, liberation});
    std::string path = TestPath("Pair.dfont");
    ASSERT_TRUE(WriteFileBytes(path, dfont.data(), dfont.size()));
    ASSERT_TRUE(WinterSysReadGlyphMap(path.c_str(), 1, map.data()));
    EXPECT_TRUE(Has(map, 'A'));
    EXPECT_FALSE(Has(map, 0x2654));
    ASSERT_TRUE(WinterSysReadGlyphMap(path.c_str(), 0, map.data()));
    EXPECT_TRUE(Has(map, 0x2654));

    EXPECT_FALSE(WinterSysReadGlyphMap(TestPath("missing.ttf").c_str(), 0, map.data()));
}

}  // namespace winter_sys_fonts_test
