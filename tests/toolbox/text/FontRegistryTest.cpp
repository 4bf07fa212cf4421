// The font registry over records added by hand: id assignment, lookups
// with the default font and strict mode, the default-font table, and the
// menu-name helpers; the glyph maps of installed families.
#include "FontRegistry.h"

#include "FontTestSupport.h"
#include "TTFtoPS.h"
#include "WinterSysPrefs.h"
#include "WinterSysText.h"

#include <vector>

#include <gtest/gtest.h>

#include <memory>
#include <string.h>

namespace font_registry_test {

namespace {

void Add(const char *name, uint16_t id = 0xFFFF, uint8_t charset = 0)
{
    auto rec = std::make_unique<TeloFontRec>();
    memset(rec.get(), 0, sizeof *rec);
    rec->id = id;
    strcpy(rec->name, name);
    strcpy(rec->familyName, name);
    rec->transcoding = 1;
    rec->charset = charset;
    TeloAddFont(rec.get());
}

class FontRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemDependantInitPref();
        TeloDisposeFontList();
    }
    void TearDown() override { TeloDisposeFontList(); }
};

TEST_F(FontRegistry, EmptyRegistryFindsNothing)
{
    EXPECT_EQ(TeloGetNbFonts(), 0);
    EXPECT_EQ(TeloGetFontStructFromID(0), nullptr);
    EXPECT_EQ(TeloGetFontNameFromID(3), nullptr);
    EXPECT_EQ(TeloGetFontIDFromName("x"), 0);
    EXPECT_EQ(TeloGetFontIndexFromName("x"), -1);
    EXPECT_EQ(TeloGetFontStructFromIndex(0), nullptr);
    EXPECT_EQ(GetDefaultFontIndex(), -1);
    EXPECT_EQ(GetLutFontIndex(0), -1);
}

TEST_F(FontRegistry, AssignsIdsByOrderByMyRuleAndByPreference)
{
    ASSERT_EQ(SystemDependantSetPrefString("Fontes", "Fontes Music", "F5FF"), 1);
    ASSERT_EQ(SystemDependantSetPrefString("Fontes", "My AB", "E000"), 1);
    ASSERT_EQ(SystemDependantSetPrefString("Fontes", "Garbled", "zz"), 1);
    const struct {
        const char *name;
        uint16_t id;
    } cases[] = {
        {"First", 1000},          {"Second", 1001},         {"My AB", 0xEA01}, // the preference is not read
        {"My ZZ", 0xECA3},        {"My A", 0xEA05},         {"My", 1005},
        {"Fontes Music", 0xF5FF}, {"Garbled", 1007},
    };
    for (const auto &c : cases)
        Add(c.name);
    for (const auto &c : cases)
        EXPECT_EQ(TeloGetFontIDFromName(c.name), c.id) << c.name;
    EXPECT_EQ(TeloGetFontStructFromName("Fontes Music")->transcoding, 0);
    EXPECT_EQ(TeloGetFontStructFromName("Second")->transcoding, 1);
}

TEST_F(FontRegistry, NameDifferingOnlyInCaseAddsNothing)
{
    Add("DejaVu Sans");
    Add("dejavu sans");
    EXPECT_EQ(TeloGetNbFonts(), 1);
    EXPECT_STREQ(TeloGetFontNameFromIndex(0), "DejaVu Sans");
    // A record of id 0 with the same name does not block a second one.
    TeloDisposeFontList();
    Add("Zero", 0);
    Add("ZERO");
    EXPECT_EQ(TeloGetNbFonts(), 2);
}

TEST_F(FontRegistry, LookupsFallBackToTheDefaultFontOrNothingWhenStrict)
{
    Add("Alpha");
    Add("Beta");
    Add("Gamma");
    ASSERT_TRUE(TeloAddDefaultFont(0, "beta"));
    EXPECT_FALSE(TeloAddDefaultFont(13, "Missing"));
    TeloUpdateSystemFontIDLut();
    EXPECT_EQ(GetDefaultFontIndex(), 1);
    EXPECT_STREQ(TeloGetFontNameFromID(4242), "Beta");
    EXPECT_EQ(TeloGetFontIDFromName("nope"), 1001);
    EXPECT_EQ(TeloGetFontIndexFromID(1002), 2);
    EXPECT_EQ(TeloGetFontIDFromIndex(17), 1001);
    TeloSetFontSearchStrict(1);
    EXPECT_EQ(TeloGetFontStructFromID(4242), nullptr);
    EXPECT_EQ(TeloGetFontNameFromID(4242), nullptr);
    EXPECT_EQ(TeloGetFontIDFromName("nope"), 0);
    EXPECT_EQ(TeloGetFontIndexFromName("nope"), -1);
    EXPECT_EQ(TeloGetFontIndexFromID(1002), 2);
    // An addition leaves strict mode off.
    Add("Delta");
    EXPECT_STREQ(TeloGetFontNameFromID(4242), "Beta");
}

TEST_F(FontRegistry, StandardIdsReachTheirFamilyThroughTheTable)
{
    Add("Other");
    Add("DejaVu Sans");
    Add("FreeSerif");
    TeloAddDefaultMultipleFont(3, "Ubuntu", "DejaVu Sans", "FreeSans", (const char *)nullptr);
    TeloAddDefaultMultipleFont(20, "Luxi", "FreeSerif", (const char *)nullptr);
    TeloAddDefaultMultipleFont(14, "None", (const char *)nullptr);
    TeloAddDefaultMultipleFont(1000, "FreeSerif", (const char *)nullptr); // 1000 is Other's own id
    TeloUpdateSystemFontIDLut();
    EXPECT_STREQ(TeloGetFontNameFromID(3), "DejaVu Sans");
    EXPECT_STREQ(TeloGetFontNameFromID(20), "FreeSerif");
    EXPECT_STREQ(TeloGetFontNameFromID(1000), "Other");
    EXPECT_EQ(GetLutFontIndex(3), 1);
    EXPECT_EQ(GetLutFontIndex(14), -1);
    EXPECT_STREQ(TeloGetFontNameFromID(14), "Other"); // unmapped: the default font
    // The table survives a later addition (the id cache is cleared).
    Add("Later");
    EXPECT_STREQ(TeloGetFontNameFromID(3), "DejaVu Sans");
}

TEST_F(FontRegistry, MenuNamesAndCharsetNames)
{
    char name[256] = "Helvetica-Narrow (Bold)";
    TeloStrippeNomFonte(name);
    EXPECT_STREQ(name, "HelveticaNarrow Bold)");
    char all[] = "\r!(-/;<^a\xe9";
    TeloStrippeNomFonte(all);
    EXPECT_STREQ(all, "a\xe9");

    Add("Times CE Long", 0xFFFF, 238);
    Add("Times CE", 0xFFFF, 238);
    Add("Times", 0xFFFF, 0);
    char wanted[256] = "Tim";
    TeloAdapteNomFonteCharset(wanted, 238);
    EXPECT_STREQ(wanted, "Times CE");
    char none[256] = "Courier";
    TeloAdapteNomFonteCharset(none, 238);
    EXPECT_STREQ(none, "Courier");
}

// A family's glyph map is the coverage the TrueType converter finds in its
// font file: asking for a character no font has fills every family's map.
TEST_F(FontRegistry, GlyphMapsAreTheConvertersCoverage)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    ASSERT_GT(TeloGetNbFonts(), 0);
    char name[256] = "";
    EXPECT_FALSE(TeloFindFontForChar(0xFFFF, 0, name, sizeof name));
    TeloFontRec *rec = TeloGetFontStructFromName("DejaVu Sans");
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->glyphMapReady);
    char path[4096];
    ASSERT_TRUE(SystemDependantGetFontFileName("DejaVu Sans", 12, 0, path));
    std::vector<uint8_t> coverage(kTTFCoverageBytes);
    ASSERT_EQ(TTFtoPs(path, nullptr, nullptr, coverage.data()), 0);
    EXPECT_EQ(memcmp(rec->glyphMap, coverage.data(), coverage.size()), 0);
    EXPECT_TRUE(rec->glyphMap['A' >> 3] & (1 << ('A' & 7)));
    EXPECT_TRUE(rec->glyphMap[0x0416 >> 3] & (1 << (0x0416 & 7))); // Cyrillic Zhe
    EXPECT_FALSE(rec->glyphMap[0xE000 >> 3] & 1);
    // A character of DejaVu Sans is found in the first family that has it.
    ASSERT_TRUE(TeloFindFontForChar(0x0416, 0, name, sizeof name));
    TeloFontRec *found = TeloGetFontStructFromName(name);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->glyphMap[0x0416 >> 3] & (1 << (0x0416 & 7)));
}


// Names asked again and again (a picture's text runs) find what a first
// look finds, in any case, and follow the list: a font added after a name
// was missed, a list disposed and built again, strict mode switched.
TEST_F(FontRegistry, RepeatedNameLookupsFollowTheListAsItChanges)
{
    Add("Alpha", 0x0101);
    Add("Beta", 0x0102);
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(TeloGetFontIDFromName("beta"), 0x0102);
        EXPECT_EQ(TeloGetFontIDFromName("BETA"), 0x0102);
        EXPECT_EQ(TeloGetFontIndexFromName("Beta"), 1);
    }
    // Missed, then added: found at once.
    EXPECT_EQ(TeloGetFontIndexFromName("Gamma"), GetDefaultFontIndex());
    EXPECT_EQ(TeloGetFontIDFromName("Gamma"), TeloGetFontIDFromIndex(GetDefaultFontIndex()));
    Add("Gamma", 0x0103);
    EXPECT_EQ(TeloGetFontIDFromName("Gamma"), 0x0103);
    EXPECT_EQ(TeloGetFontIDFromName("gamma"), 0x0103);
    // Strict mode: the same missed name now finds nothing.
    TeloSetFontSearchStrict(1);
    EXPECT_EQ(TeloGetFontIDFromName("Delta"), 0);
    EXPECT_EQ(TeloGetFontIDFromName("Delta"), 0);
    EXPECT_EQ(TeloGetFontIDFromName("Gamma"), 0x0103);
    TeloSetFontSearchStrict(0);
    // A list built again in another order: the name finds its new place.
    TeloDisposeFontList();
    EXPECT_EQ(TeloGetFontIDFromName("Gamma"), 0);
    Add("Gamma", 0x0203);
    Add("Beta", 0x0202);
    EXPECT_EQ(TeloGetFontIDFromName("GAMMA"), 0x0203);
    EXPECT_EQ(TeloGetFontIndexFromName("Gamma"), 0);
    EXPECT_EQ(TeloGetFontIDFromName("beta"), 0x0202);
    EXPECT_EQ(TeloGetFontIndexFromName("beta"), 1);
}

} // namespace

}  // namespace font_registry_test
