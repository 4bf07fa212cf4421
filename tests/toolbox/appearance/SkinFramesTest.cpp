// How far frames reach outside what they surround, in the vector look, in a
// skinned theme that measured its frames and for elements no theme draws;
// and the resize margin of a window's frame. The platform's border here is
// 3 pixels wide, of which the frames count 2.
#include "Appearance.h"
#include "Collections.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "SkinFrames.h"
#include "TestSupport.h"
#include "ThemeTestSupport.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "WindowSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int16_t SystemDependantGetBorderWidth(void) { return 3; }

namespace skin_frames_test {

namespace {

const CollectionTag kShapeTag = TELO_FOURCC('t', 'w', 's', 'h');

class SkinFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        TeloResetWindowsSystemSettings();
        TeloSetCurrentTheme(nullptr, "");
    }
    void TearDown() override { TeloSetCurrentTheme(nullptr, ""); }
    static void UseTheme(const std::string &text) { UseThemeFromText(text); }
};

std::string Text(const Rect &m)
{
    char s[48];
    snprintf(s, sizeof s, "%d %d %d %d", m.top, m.left, m.bottom, m.right);
    return s;
}

std::string Margins(uint16_t element, bool withBorder)
{
    Rect m = {-1, -1, -1, -1};
    TeloGetBoxMargins(element, withBorder, &m);
    return Text(m);
}

} // namespace

// Without a theme every element takes the built-in margins, shadow
// included; the border widens documents, dialogs and movable dialogs only.
TEST_F(SkinFrames, ElementsNoThemeDrawsTakeTheBuiltInMargins)
{
    const struct {
        uint16_t element;
        const char *plain, *bordered;
    } cases[] = {
        {0, "24 4 4 4", "26 6 6 6"},   {1, "4 4 5 5", "6 6 7 7"},     {2, "24 4 4 4", "26 6 6 6"},
        {3, "4 4 5 5", "4 4 5 5"},     {7, "1 1 2 2", "1 1 2 2"},     {8, "12 1 2 2", "12 1 2 2"},
        {9, "1 10 2 2", "1 10 2 2"},   {1000, "3 3 3 3", "3 3 3 3"},  {1002, "1 1 1 1", "1 1 1 1"},
        {1005, "0 0 0 0", "0 0 0 0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Margins(c.element, false), c.plain) << c.element;
        EXPECT_EQ(Margins(c.element, true), c.bordered) << c.element;
    }
    ThemeWindowShape s;
    TeloGetWindowShape(7, &s);
    EXPECT_EQ(s.shadowH, 1);
    EXPECT_EQ(s.shadowV, 1);
    EXPECT_EQ(s.right, 2) << "the shape record holds the margins with the shadow too";
}

// A skinned theme's measured frame wins, widened by its shadow: a shadow
// to the left and below widens the left and bottom margins.
TEST_F(SkinFrames, TheThemesMeasuredFrameIsWidenedByItsShadow)
{
    UseTheme("VERSION EN 1.0\n");
    ThemeWindowShape measured = {20, 3, 3, 3, 0, 0, 0, 0, -2, 3};
    ASSERT_EQ(AddCollectionItem(TeloCurrentTheme(), kShapeTag, 0, sizeof measured, &measured), noErr);
    EXPECT_EQ(Margins(0, false), "20 5 6 3");
    EXPECT_EQ(Margins(0, true), "22 7 8 5");
    EXPECT_EQ(Margins(2, false), "24 4 4 4") << "an element the theme does not draw";
}

// The vector look's own margins, whatever 'twsh' items the theme holds.
TEST_F(SkinFrames, TheVectorLookGivesItsOwnMargins)
{
    UseTheme("DRAWBYHAND 1\nMACOSVERS 11\n");
    ThemeWindowShape measured = {20, 3, 3, 3, 0, 0, 0, 0, -2, 3};
    AddCollectionItem(TeloCurrentTheme(), kShapeTag, 0, sizeof measured, &measured);
    EXPECT_EQ(Margins(0, false), "24 1 1 1");
    EXPECT_EQ(Margins(7, false), "1 1 1 1");
    ThemeWindowShape s;
    TeloGetWindowShape(0, &s);
    EXPECT_EQ(s.roundTopLeft, 6);
    EXPECT_EQ(s.roundTopRight, 6);
    EXPECT_EQ(s.roundBottomLeft, 0);
}

// The resize margin of a pop-up frame (margins 1, 1, 2, 2 here) around
// content (0, 0)-(100, 200): bands 3 pixels wide lying over the content
// where the margin is narrower, corners giving two edges; nothing for a
// window that cannot be resized or is collapsed, and a 1-pixel band
// around small content.
TEST_F(SkinFrames, TheResizeMarginTellsTheEdgesUnderThePoint)
{
    const Rect content = {0, 0, 100, 200};
    const struct {
        int16_t h, v;
        uint16_t want;
    } cases[] = {
        {-1, 50, 1},  {1, 50, 1},   {2, 50, 0},    {100, -1, 2},  {100, 1, 2},   {100, 2, 0},
        {201, 50, 4}, {199, 50, 4}, {198, 50, 0},  {100, 101, 8}, {100, 99, 8},  {-1, -1, 3},
        {201, 101, 12}, {-2, 50, 0}, {100, 102, 0}, {100, 50, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TeloPtInMargeFenetre(Point{c.v, c.h}, 7, 0x1, &content), c.want) << c.h << "," << c.v;
    EXPECT_EQ(TeloPtInMargeFenetre(Point{50, -1}, 7, 0x80, &content), 0) << "not resizable";
    EXPECT_EQ(TeloPtInMargeFenetre(Point{50, -1}, 7, 0x101, &content), 0) << "collapsed";
    const Rect small = {0, 0, 20, 20};
    EXPECT_EQ(TeloPtInMargeFenetre(Point{10, -1}, 7, 0x1, &small), 1) << "the band is the left margin itself";
    EXPECT_EQ(TeloPtInMargeFenetre(Point{10, 0}, 7, 0x1, &small), 0);
    EXPECT_EQ(TeloPtInMargeFenetre(Point{10, 0}, 7, 0x1, &content), 1);
    // The border widens a document's margins, and so its bands.
    EXPECT_EQ(TeloPtInMargeFenetre(Point{50, 203}, 0, 0x1, &content), 4);
    EXPECT_EQ(TeloPtInMargeFenetre(Point{50, 206}, 0, 0x1, &content), 0);
}

} // namespace skin_frames_test
