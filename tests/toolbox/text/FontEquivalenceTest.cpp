// Font equivalence: the table built from a font-replacement text with a
// few installed fonts (records added to the registry), its lookups, the
// font chosen for a name and the conversion callback.
#include "FontEquivalence.h"

#include "FontRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>
#include <vector>

namespace font_equivalence_test {

namespace {

// Installs a few fonts, feeds a small preference text to FontEQProcessPreferenceFile and checks
// the table, the name lookups and the chosen ids. The conversion callback appends each report to
// gCalls, which SetUp empties and the tests read back. The callback, the table and the font list
// outlive a test, so TearDown resets all three.
struct Call {
    std::string requested, chosen;
    int16_t id;
    bool substituted;
};
std::vector<Call> gCalls;

// Call holds strings of its own, so an entry stays readable after the caller's buffers are gone.
void Record(const char *requested, const char *chosen, int16_t id, Boolean substituted)
{
    gCalls.push_back({requested, chosen, id, substituted != 0});
}

class FontEQ : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCalls.clear();
        ExtendedSetFontConversionCallback(Record);
    }
    void TearDown() override
    {
        ExtendedSetFontConversionCallback(nullptr);
        FontEQProcessPreferenceFile("");
        TeloDisposeFontList();
    }
    // 0xFFFF leaves the choice of id to the registry, so the id is looked up by name afterwards.
    static uint16_t Install(const char *name)
    {
        auto rec = std::make_unique<TeloFontRec>();
        memset(rec.get(), 0, sizeof *rec);
        rec->id = 0xFFFF;
        strcpy(rec->name, name);
        TeloAddFont(rec.get());
        return TeloGetFontIDFromName(name);
    }
    // Lists name and substitute in table order, which lets a test compare the whole table at once.
    static std::vector<std::pair<std::string, std::string>> Entries()
    {
        std::vector<std::pair<std::string, std::string>> v;
        for (int16_t i = 0; i < TeloFontEQCount(); i++)
            v.emplace_back(TeloFontEQGetEntry(i)->name, TeloFontEQGetEntry(i)->substitute);
        return v;
    }
};

// Each line is a group. The text mixes the separators: a space after a comma, none, a space before
// one, and both line endings.
const char kText[] = "Alpha Sans, Beta Sans,Gamma Sans\r\n# monospaced\nMono One ,Mono Two\n";

} // namespace

TEST_F(FontEQ, GroupsMapToTheirFirstInstalledFont)
{
    Install("Gamma Sans");
    Install("Mono Two");
    EXPECT_EQ(FontEQProcessPreferenceFile(kText), 1);
    // The # line adds no entry. A space after a comma is dropped, but the one before a comma stays
    // in the name, as in "Mono One ".
    std::vector<std::pair<std::string, std::string>> want = {{"Alpha Sans", "Gamma Sans"},
                                                             {"Beta Sans", "Gamma Sans"},
                                                             {"Gamma Sans", "Gamma Sans"},
                                                             {"Mono One ", "Mono Two"},
                                                             {"Mono Two", "Mono Two"}};
    EXPECT_EQ(Entries(), want);

    char buffer[256] = "";
    // Case is ignored. The result is 2 when the name is its own substitute, 1 when another font
    // stands in and -1 when the name is not in the table.
    EXPECT_EQ(FontEQName("gamma sans", buffer), 2);
    EXPECT_STREQ(buffer, "Gamma Sans");
    strcpy(buffer, "");
    EXPECT_EQ(FontEQName("Alpha Sans", buffer), 1);
    EXPECT_STREQ(buffer, "Gamma Sans");
    EXPECT_EQ(FontEQName("Unknown", nullptr), -1);
}

TEST_F(FontEQ, ChosenFontsAndTheCallback)
{
    uint16_t gamma = Install("Gamma Sans");
    Install("Mono Two");
    FontEQProcessPreferenceFile(kText);

    int16_t id = 0;
    char chosen[256];
    // 0 means the name itself is installed, 1 that a substitute was found.
    EXPECT_EQ(GetClosestIDFontFromName("Gamma Sans", &id, chosen), 0);
    EXPECT_EQ(id, (int16_t)gamma);
    EXPECT_TRUE(gCalls.empty()); // an installed name is not a conversion

    EXPECT_EQ(GetClosestIDFontFromName("Alpha Sans", &id, chosen), 1);
    EXPECT_EQ(id, (int16_t)gamma);
    EXPECT_STREQ(chosen, "Gamma Sans");
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].requested, "Alpha Sans");
    EXPECT_EQ(gCalls[0].chosen, "Gamma Sans");
    EXPECT_TRUE(gCalls[0].substituted);

    // No entry and no "Times New Roman" entry: font 1, nothing chosen.
    EXPECT_EQ(GetClosestIDFontFromName("Nowhere", &id, chosen), 2);
    EXPECT_EQ(id, 1);
    EXPECT_STREQ(chosen, "");
    // The failed search is reported too, with the substituted flag off.
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_FALSE(gCalls[1].substituted);
}

TEST_F(FontEQ, ChainsOfGroupsAndTheDefaultFont)
{
    Install("C Font");
    Install("Serif Real");
    FontEQProcessPreferenceFile("A Font, B Font\nB Font, C Font\nLonely\nTimes New Roman, Serif Real\n");
    char buffer[256] = "";
    // No font of the first group is installed, but B Font leads on to C Font through the second
    // group, so A Font ends there as well.
    EXPECT_EQ(FontEQName("A Font", buffer), 1);
    EXPECT_STREQ(buffer, "C Font");
    // A name in no group with an installed font: "Default", and the buffer
    // gets the substitute of Times New Roman.
    strcpy(buffer, "");
    EXPECT_EQ(FontEQName("Lonely", buffer), 0);
    EXPECT_STREQ(buffer, "Serif Real");
    // "Default" can be looked up like an entry, although no group names it.
    EXPECT_EQ(FontEQName("Default", buffer), 1);
    int16_t id = 0;
    char chosen[256];
    // 2 marks the fallback. Here the Times New Roman entry supplies a font; without such an entry
    // the id would be 1, as for "Nowhere" above.
    EXPECT_EQ(GetClosestIDFontFromName("Lonely", &id, chosen), 2);
    EXPECT_STREQ(chosen, "Serif Real");
    EXPECT_EQ(id, (int16_t)TeloGetFontIDFromName("Serif Real"));
}

TEST_F(FontEQ, EmptyTextGivesAnEmptyTable)
{
    // An indented comment, a blank line and a lone comma all yield no entry.
    FontEQProcessPreferenceFile("  # nothing\n\n,\n");
    EXPECT_EQ(TeloFontEQCount(), 0);
    int16_t id = 0;
    // The name buffer is optional: null is accepted and the id is still set.
    EXPECT_EQ(GetClosestIDFontFromName("Anything", &id, nullptr), 2);
    EXPECT_EQ(id, 1);
}

}  // namespace font_equivalence_test
