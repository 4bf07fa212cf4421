// The current theme's state: dark mode follows the platform's request and
// the theme's leave, colours and style runs invert in it; the interface
// language comes from the platform's setting and opens its resource file;
// a missing system file ends the program with a failure status. This
// program counts the look's brush cache drops with a double of its own.
#include "Appearance.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "TestSupport.h"
#include "ThemeState.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
int gBrushDrops = 0;
std::vector<std::string> gBoxes;
} // namespace

extern "C" void TeloFreeThemeBrushes(void) { gBrushDrops++; }

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');

// A theme with the given DRAWBYHAND and DARKMODE bytes (-1: no item).
Collection Theme(int drawByHand, int darkMode)
{
    Collection theme = NewCollection();
    uint8_t b;
    if (drawByHand >= 0) {
        b = (uint8_t)drawByHand;
        AddCollectionItem(theme, kValue, 5, 1, &b);
    }
    if (darkMode >= 0) {
        b = (uint8_t)darkMode;
        AddCollectionItem(theme, kValue, 8, 1, &b);
    }
    return theme;
}

// The text of 'STR ' 0 of the resource chain.
std::string Identification()
{
    Handle h = GetResource(TELO_FOURCC('S', 'T', 'R', ' '), 0);
    if (!h || !*h)
        return "";
    return std::string(*h, (size_t)GetHandleSize(h));
}

void UseBuiltSystemFiles()
{
    setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
}

} // namespace

TEST(ThemeState, DarkModeNeedsTheThemesLeave)
{
    struct Case {
        int drawByHand, darkMode;
        bool dark;
    };
    const Case cases[] = {
        {1, -1, true},  // drawn by hand: always allowed
        {-1, 1, true},  // a skinned theme that allows it
        {-1, 0, false}, // a skinned theme that does not
        {0, -1, false}, // no DARKMODE line
    };
    for (const Case &c : cases) {
        TeloSetCurrentTheme(Theme(c.drawByHand, c.darkMode), "Test");
        TeloSetDarkMode(true);
        EXPECT_EQ(TeloIsDarkMode() != 0, c.dark) << c.drawByHand << " " << c.darkMode;
        EXPECT_EQ(TeloIsDarkModeAllowed() != 0, c.dark);
        RGBColor colour = {0, 0x8000, 65535};
        TeloCvtColorToDarkMode(&colour);
        if (c.dark) {
            EXPECT_EQ(colour.red, 65535);
            EXPECT_EQ(colour.green, 0x7FFF);
            EXPECT_EQ(colour.blue, 0);
        } else {
            EXPECT_EQ(colour.red, 0);
            EXPECT_EQ(colour.blue, 65535);
        }
    }
    TeloSetCurrentTheme(nullptr, "");
}

TEST(ThemeState, ARepeatedRequestChangesNothing)
{
    TeloSetCurrentTheme(Theme(1, -1), "Vector");
    gBrushDrops = 0;
    TeloSetDarkMode(true);
    EXPECT_EQ(gBrushDrops, 1);
    EXPECT_EQ(TeloSetDarkMode(true), 1);
    EXPECT_EQ(gBrushDrops, 1);
    EXPECT_EQ(TeloSetDarkMode(false), 1);
    EXPECT_EQ(gBrushDrops, 2);
    EXPECT_FALSE(TeloIsDarkMode());
    TeloSetCurrentTheme(nullptr, "");
}

TEST(ThemeState, StyleRunsInvertInDarkMode)
{
    TeloSetCurrentTheme(Theme(1, -1), "Vector");
    TeloSetDarkMode(true);
    // Two 22-byte runs, the colour at offset 14 of each; a third run is
    // counted but missing from the handle and must be left alone.
    Handle styles = NewHandleMemClear(2 + 2 * 22, TELO_FOURCC('T', 's', 't', '1'));
    ASSERT_TRUE(styles);
    int16_t runs = 3;
    memcpy(*styles, &runs, 2);
    RGBColor red = {65535, 0, 0};
    memcpy(*styles + 2 + 14, &red, sizeof red);
    TeloCvtStScrpHandleToDarkMode(styles);
    RGBColor first, second;
    memcpy(&first, *styles + 2 + 14, sizeof first);
    memcpy(&second, *styles + 2 + 22 + 14, sizeof second);
    EXPECT_EQ(first.red, 0);
    EXPECT_EQ(first.green, 65535);
    EXPECT_EQ(second.red, 65535);
    DisposeHandleMem(styles);
    TeloSetCurrentTheme(nullptr, "");
}

TEST(ThemeState, ThumbStyleFollowsTheThemesName)
{
    uint16_t style = 9;
    TeloSetCurrentTheme(NewCollection(), "classic");
    GetThemeScrollBarThumbStyle(&style);
    EXPECT_EQ(style, 0);
    TeloSetCurrentTheme(NewCollection(), "Aqua");
    GetThemeScrollBarThumbStyle(&style);
    EXPECT_EQ(style, 1);
    EXPECT_STREQ(TeloGetCurrentThemeName(), "Aqua");
    char before[1024], after[1024];
    ASSERT_NE(TeloGetCurrentDir(before, sizeof before), nullptr);
    const std::string path = TeloGetCurrentThemePath();
    ASSERT_NE(TeloGetCurrentDir(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before) << "the current folder stays";
    ASSERT_GT(path.size(), 13u);
    EXPECT_EQ(path.substr(path.size() - 13), "/Themes/Aqua/");
    TeloSetCurrentTheme(nullptr, "");
}

TEST(ThemeState, LanguagesFromThePlatformsSetting)
{
    struct Case {
        const char *lang;
        int16_t want;
    };
    const Case cases[] = {{"fr_FR.UTF-8", 0}, {"pt_BR", 6}, {"en_US", 1}, {"ja_JP", 5}, {"nl", 7},
                          {"sv_SE", 1},       {"C", 1}};
    for (const Case &c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(TeloGetSystemLanguage(), c.want) << c.lang;
    }
    EXPECT_EQ(CvtStringToLanguage("fr"), 1);
    EXPECT_EQ(CvtStringToLanguage("JP"), 5);
    EXPECT_EQ(CvtStringToLanguage("XX"), 0);
}

// French opens the French file, any other language the English one; the
// language is then current, and Japanese is told apart.
TEST(ThemeState, TheLanguageOpensItsResourceFile)
{
    UseBuiltSystemFiles();
    WinterSysSetErrorBoxProc([](const char *text) { gBoxes.push_back(text); });
    TeloFixeLangue(kTeloLangueFrancais);
    EXPECT_EQ(TeloGetLangue(), kTeloLangueFrancais);
    EXPECT_NE(Identification().find("francaises"), std::string::npos) << Identification();
    TeloFixeLangue(kTeloLangueJaponais);
    EXPECT_TRUE(TeloIsCurrentLanguageJaponais());
    EXPECT_NE(Identification().find("English"), std::string::npos) << Identification();
    EXPECT_TRUE(gBoxes.empty());

}

// Without "WInit.rsr" the toolbox cannot start: the report, then a
// failure status.
TEST(ThemeState, AMissingSystemFileEndsWithAFailure)
{
    setenv("WTELO", TestPath("nowhere/").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WinterSysSetErrorBoxProc([](const char *) {});
        telo_ouvreFichierRessSys();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
}
