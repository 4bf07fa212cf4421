// The skinned look's menu panes as pixels: item backgrounds by state (the
// pane's brush, the theme's highlight piece or the built-in colours), item
// text in the menu colours or the theme's text effect, separators as
// grooves, the metrics, and the list of installed theme folders.
#include "Appearance.h"
#include "Collections.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "SkinMenus.h"
#include "TestSupport.h"
#include "ThemeFile.h"
#include "ThemeLoad.h"
#include "ThemeSelect.h"
#include "ThemeState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace skin_menus_test {

namespace fs = std::filesystem;

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kPieceTag = TELO_FOURCC('t', 'i', 'c', 'o');
const CollectionTag kTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');

void AddPiece(int32_t element, int32_t piece, int16_t w, int16_t h, Px colour)
{
    std::vector<uint8_t> b(kAppearanceCicnHeader + (size_t)w * h * 8, 255);
    const int16_t head[3] = {w, h, 1};
    memcpy(b.data(), head, sizeof head);
    for (size_t i = 0; i < (size_t)w * h; i++) {
        uint8_t *p = b.data() + kAppearanceCicnHeader + i * 4;
        p[0] = colour.b, p[1] = colour.g, p[2] = colour.r, p[3] = 0;
    }
    AddCollectionItem(TeloCurrentTheme(), kPieceTag, element * 256 + piece, (int32_t)b.size(), b.data());
}

// Paints the item's left half in the current colour.
void PaintText(const Rect *r, int16_t, Boolean, uintptr_t)
{
    Rect half = *r;
    half.right = (int16_t)((r->left + r->right) / 2);
    PaintRect(&half);
}

class SkinMenusTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        port = NewOffscreen(120, 60);
        _SetPort(port);
        const uint8_t skinned = 0;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &skinned);
    }
    void TearDown() override
    {
        TeloSetDarkMode(false);
        TeloClosePortOffscreen(port);
        TeloSetCurrentTheme(nullptr, "");
    }
    Px Pane()
    {
        // What the menu background brush leaves in a pane.
        Fill(port, Grey(0x40));
        const Rect all = {0, 0, 60, 120};
        TeloDrawThemeMenuBackground(&all);
        return Get(port, 60, 30);
    }
};

} // namespace

// Active and disabled items lie on the pane's brush, one pixel further
// down; selected and hovered items are highlighted in the built-in colours
// until the theme has a highlight piece, which is stretched over them.
TEST_F(SkinMenusTest, ItemBackgrounds)
{
    const Px pane = Pane();
    ASSERT_FALSE(pane == Grey(0x40)) << "the brush paints";
    const Rect item = {10, 10, 30, 110};
    const Px blue = {0xFF, 0, 0, 255}, hover = {0xFF, 0xC0, 0xC0, 255}, piece = {0x10, 0x80, 0x20, 255};
    struct Case {
        uint16_t state;
        bool withPiece;
        Px inside;
        bool lowerRow; // the row under the item painted too
    } cases[] = {
        {0, false, pane, true},  {3, false, pane, true},   {1, false, blue, false},
        {4, false, hover, false}, {1, true, piece, false}, {3, true, pane, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.withPiece ? " with the piece" : ""));
        if (c.withPiece)
            AddPiece(40, 1, 12, 12, piece);
        Fill(port, Grey(0x40));
        const Rect menu = {0, 0, 60, 120};
        DrawThemeMenuItem(&menu, &item, 0, 0, c.state, 0, nullptr, 0);
        EXPECT_EQ(Get(port, 60, 20), c.inside);
        EXPECT_EQ(Get(port, 60, 30) == c.inside, c.lowerRow);
        EXPECT_EQ(Get(port, 60, 31), Grey(0x40));
    }
}

// Item text in the menu colours: white on a selected item, grey on a
// disabled one, black otherwise; the theme's effect for the state wins.
TEST_F(SkinMenusTest, ItemText)
{
    const Rect menu = {0, 0, 60, 120}, item = {10, 10, 30, 110};
    const Px effect = {0x30, 0x20, 0x10, 255};
    struct Case {
        uint16_t state;
        bool withEffect;
        Px ink;
    } cases[] = {
        {0, false, Grey(0)}, {1, false, Grey(255)}, {3, false, Grey(0xB0)}, {0, true, effect},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.withEffect ? " with the effect" : ""));
        if (c.withEffect) {
            ThemeTextEffect e = {};
            e.count = 1;
            e.entries[0].colour = RGBColor{0x1010, 0x2020, 0x3030};
            AddCollectionItem(TeloCurrentTheme(), kTextEffectTag, 1004 * 256 + 0, sizeof e, &e);
        }
        DrawThemeMenuItem(&menu, &item, 0, 0, c.state, 0, PaintText, 0);
        const Px got = Get(port, 20, 20);
        EXPECT_NEAR(got.r, c.ink.r, 0x10);
        EXPECT_NEAR(got.g, c.ink.g, 0x10);
        EXPECT_NEAR(got.b, c.ink.b, 0x10);
    }
}

// A wide separator is a grey line from 4 pixels in at its middle with a
// white line under it, a tall one a grey line down its left with a white
// one beside it; dark mode keeps only the second line, in dark grey. The
// metrics are 2 high and 2 extra each way.
TEST_F(SkinMenusTest, SeparatorsAndMetrics)
{
    struct Case {
        Rect r;
        bool dark;
        int x1, y1, x2, y2; // the grey line's pixel and the second line's
        Px first, second;
    } cases[] = {
        {{10, 10, 20, 110}, false, 14, 15, 14, 16, Grey(0xA0), Grey(255)},
        {{10, 50, 50, 60}, false, 50, 30, 51, 30, Grey(0xA0), Grey(255)},
        {{10, 10, 20, 110}, true, 14, 15, 14, 16, Grey(0x40), Grey(0x80)},
    };
    const uint8_t darkAllowed = 1; // the theme's DARKMODE 1
    AddCollectionItem(TeloCurrentTheme(), kValue, 8, 1, &darkAllowed);
    TeloInitDarkMode();
    for (const Case &c : cases) {
        Fill(port, Grey(0x40));
        TeloSetDarkMode(c.dark);
        ASSERT_EQ(TeloIsDarkMode() != 0, c.dark);
        DrawThemeMenuSeparator(&c.r);
        EXPECT_EQ(Get(port, c.x1, c.y1), c.first) << c.r.left;
        EXPECT_EQ(Get(port, c.x2, c.y2), c.second) << c.r.left;
        if (c.r.right - c.r.left > 20) {
            EXPECT_EQ(Get(port, c.r.left + 3, c.y2), Grey(0x40)) << "4 pixels in from the ends";
        }
    }
    int16_t height = 0, extraH = 0, extraW = 0;
    GetThemeMenuSeparatorHeight(&height);
    GetThemeMenuItemExtra(0, &extraH, &extraW);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(extraH, 2);
    EXPECT_EQ(extraW, 2);
}

// Only folders holding a command file (in any letter case) are listed,
// each with the theme read from it; false from the callback stops; the
// current folder is kept.
TEST_F(SkinMenusTest, InstalledThemesAreListed)
{
    char saved[2048], themes[2048];
    ASSERT_NE(TeloGetCurrentDir(saved, sizeof saved), nullptr);
    ASSERT_TRUE(SetThemeDir());
    ASSERT_NE(TeloGetCurrentDir(themes, sizeof themes), nullptr);
    TeloSetCurrentDir(saved);
    const std::string root = themes;
    fs::create_directories(root + "/Notes");
    ASSERT_TRUE(WriteFileBytes(root + "/Notes/readme.txt", "x", 1));
    fs::create_directories(root + "/Slate");
    ASSERT_TRUE(WriteFileBytes(root + "/Slate/SETUP.TXT", "DRAWBYHAND 1\n", 13));
    fs::create_directories(root + "/Paper");
    ASSERT_TRUE(WriteFileBytes(root + "/Paper/setup.txt", "DRAWBYHAND 0\n", 13));

    struct Seen {
        std::vector<std::string> names;
        std::vector<bool> byHand;
        size_t stopAfter;
    } seen = {{}, {}, 100};
    auto record = [](const char *name, int16_t zero, Collection theme, void *data) -> Boolean {
        Seen *s = (Seen *)data;
        EXPECT_EQ(zero, 0);
        uint8_t byHand = 9;
        int32_t size = 1;
        EXPECT_EQ(GetCollectionItem(theme, kValue, 5, &size, &byHand), noErr) << name;
        s->names.push_back(name);
        s->byHand.push_back(byHand == 1);
        return s->names.size() < s->stopAfter;
    };
    TeloIterateThemes(record, &seen);
    char after[2048];
    ASSERT_NE(TeloGetCurrentDir(after, sizeof after), nullptr);
    EXPECT_STREQ(after, saved);
    auto find = [&](const char *name) {
        for (size_t i = 0; i < seen.names.size(); i++)
            if (seen.names[i] == name)
                return (int)i;
        return -1;
    };
    ASSERT_GE(find("Slate"), 0);
    ASSERT_GE(find("Paper"), 0);
    EXPECT_EQ(find("Notes"), -1) << "no command file, no theme";
    EXPECT_TRUE(seen.byHand[(size_t)find("Slate")]);
    EXPECT_FALSE(seen.byHand[(size_t)find("Paper")]);

    Seen one = {{}, {}, 1};
    TeloIterateThemes(record, &one);
    EXPECT_EQ(one.names.size(), 1u) << "false stops the listing";

    // The application's entry point hands on the names alone.
    std::vector<std::string> names;
    IterateThemes(
        [](const char *name, void *data) -> Boolean {
            ((std::vector<std::string> *)data)->push_back(name);
            return true;
        },
        &names);
    EXPECT_EQ(names.size(), seen.names.size());
}

}  // namespace skin_menus_test
