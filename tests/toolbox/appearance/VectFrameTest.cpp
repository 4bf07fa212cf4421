// Window frames as pixels: the vector look's title bar, round widgets,
// outline and title drawn around the content of a port whose buffer holds
// the margins, as a window's does, the widget regions the window definition hit-tests,
// and the least frame of the skinned look, whose title shows in the bar.
#include "Appearance.h"
#include "Collections.h"
#include "FontRegistry.h"
#include "Offscreen.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Regions.h"
#include "ResourceFileFixtures.h"
#include "TestSupport.h"
#include "TextState.h"
#include "ThemeState.h"
#include "VectFrame.h"
#include "WindowProc.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>
#include <string>

namespace vect_frame_test {

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
// Close, collapse, zoom, title, proxy icon.
const uint32_t kDocumentAttrs = 0x20 | 0x40 | 0x18 | 0x80;
const int16_t kWidth = 300, kHeight = 125; // a 100-high content under a 24-pixel bar

struct TitleArgs {
    WindowRecord *window;
    const char *title;
};

class VectFrameTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    Rect content = {0, 0, 0, 0};
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        TeloGetFontList();
        port = NewOffscreen(kWidth - 2, kHeight - 25);
        _SetPort(port);
        SetMargins(Rect{24, 1, 1, 1});
    }
    // The buffer grows by the margins around the content, as a window's.
    void SetMargins(const Rect &m)
    {
        TeloSetSystemMargins(port, &m);
        content = port->portRect;
    }
    // Pixels of the frame, from its top-left corner.
    Px At(int x, int y)
    {
        const uint8_t was = TeloSetSystemDrawFlag(port, 1);
        const Px p = Get(port, x, y);
        TeloSetSystemDrawFlag(port, was);
        return p;
    }
    void TearDown() override
    {
        // The last frame drawn is kept as a PNG under the test's name.
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        TeloSetSystemDrawFlag(port, 1);
        WritePortArtifact(std::string("vectframe-") + info->name(), port, TeloGetPortPhysicalWidth(port),
                          TeloGetPortPhysicalHeight(port));
        TeloSetSystemDrawFlag(port, 0);
        RemoveCollectionItem(TeloCurrentTheme(), kValue, 5);
        RemoveCollectionItem(TeloCurrentTheme(), kValue, 9);
        TeloSetDarkMode(false);
        TeloClosePortOffscreen(port);
    }
    static void DrawByHand(int16_t style)
    {
        uint8_t on = 1;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &on);
        AddCollectionItem(TeloCurrentTheme(), kValue, 9, 2, &style);
        TeloThemeDrawByHand();
        TeloInitDarkMode(); // a theme drawn by hand allows dark mode
    }
    void DrawFrame(uint32_t state, uint32_t attributes, const char *title)
    {
        const uint8_t was = TeloSetSystemDrawFlag(port, 1);
        Fill(port, Grey(255));
        TeloSetSystemDrawFlag(port, was);
        TitleArgs args = {nullptr, title};
        DrawThemeWindowFrame(0, &content, state, nullptr, attributes, TeloDrawWindowTitle, (uintptr_t)&args, title);
    }
    // Columns of the title bar (rows 5 to 20) holding dark ink.
    int InkColumns(int from, int to, int level = 110)
    {
        int n = 0;
        for (int x = from; x < to; x++)
            for (int y = 5; y < 21; y++)
                if (At(x, y).r < level && At(x, y).g < level) {
                    n++;
                    break;
                }
        return n;
    }
};

void ExpectColour(const Px &p, uint32_t rgb, const char *what, int slack = 3)
{
    EXPECT_NEAR(p.r, (int)(rgb >> 16 & 0xFF), slack) << what;
    EXPECT_NEAR(p.g, (int)(rgb >> 8 & 0xFF), slack) << what;
    EXPECT_NEAR(p.b, (int)(rgb & 0xFF), slack) << what;
}

} // namespace

// The flat style's document window: the bar in its grey, the close,
// collapse and zoom discs at x = 9, 29 and 49 (13 pixels, 4 below the
// top), the body outline, and the title centred in the bar, in each
// state and mode.
TEST_F(VectFrameTest, FlatDocumentFrame)
{
    DrawByHand(11);
    struct Case {
        bool dark;
        uint32_t state;
        uint32_t bar, close, collapse, zoom, outline;
    } cases[] = {
        {false, 1, 0xE8E8E8, 0xFF544D, 0xFFBD2E, 0x28CA41, 0x9D9D9D},
        {false, 0, 0xE6E6E6, 0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 0x9D9D9D},
        {false, 4, 0xE6E6E6, 0xFF847D, 0xFFEF2E, 0x28CA41, 0x9D9D9D},
        {true, 1, 0x2C2A2F, 0xFF544D, 0xFFBD2E, 0x28CA41, 0x646265},
        {true, 0, 0x000000, 0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 0x646265},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.dark ? " dark" : " light"));
        TeloSetDarkMode(c.dark);
        DrawFrame(c.state, kDocumentAttrs, "Score");
        ExpectColour(At(150, 2), c.bar, "bar");
        ExpectColour(At(9 + 6, 4 + 6), c.close, "close");
        ExpectColour(At(29 + 6, 4 + 6), c.collapse, "collapse");
        ExpectColour(At(49 + 6, 4 + 6), c.zoom, "zoom");
        ExpectColour(At(0, 80), c.outline, "outline");
        EXPECT_EQ(At(150, 80), Grey(255)) << "the content is left alone";
    }
    TeloSetDarkMode(false);
    // Active, light: the title's ink lies round the middle of the bar.
    DrawFrame(1, kDocumentAttrs, "Score");
    EXPECT_GT(InkColumns(130, 170), 5);
    EXPECT_EQ(InkColumns(70, 110), 0);
    EXPECT_EQ(InkColumns(190, kWidth), 0);
    // Without the title attribute no text is drawn.
    DrawFrame(1, kDocumentAttrs & ~0x80u, "Score");
    EXPECT_EQ(InkColumns(70, kWidth), 0);
}

// A title "ICON:name,text" shows its text alone, as the plain title does:
// the icon's name is no part of it.
TEST_F(VectFrameTest, AnIconTitleShowsItsText)
{
    DrawByHand(11);
    DrawFrame(1, kDocumentAttrs, "Print");
    std::vector<int> plain;
    for (int x = 60; x < kWidth; x += 4)
        plain.push_back(InkColumns(x, x + 4));
    DrawFrame(1, kDocumentAttrs, "ICON:prt,Print");
    std::vector<int> icon;
    for (int x = 60; x < kWidth; x += 4)
        icon.push_back(InkColumns(x, x + 4));
    EXPECT_EQ(icon, plain);
    EXPECT_GT(InkColumns(60, kWidth), 5);
}

// A modified document's close disc carries a black dot; zoom asked as
// widget 4 draws no zoom disc.
TEST_F(VectFrameTest, ModifiedDotAndRequestedZoom)
{
    DrawByHand(11);
    DrawFrame(1, kDocumentAttrs | 0x400 | 0x200, "Score");
    ExpectColour(At(9 + 6, 4 + 6), 0x000000, "dot");
    ExpectColour(At(9 + 1, 4 + 6), 0xFF544D, "disc round the dot", 40);
    ExpectColour(At(49 + 6, 4 + 6), 0xE8E8E8, "no zoom disc");
}

// A title too long for the room right of the widgets loses its start and
// shows dots first; the bar's right end stays clear of ink past the text.
TEST_F(VectFrameTest, LongTitleLosesItsStart)
{
    DrawByHand(11);
    DrawFrame(1, kDocumentAttrs, "A score whose title runs on far longer than any title bar could hold");
    // The text starts at the left limit: 8 past the zoom disc (62 + 8).
    EXPECT_EQ(InkColumns(63, 70), 0);
    EXPECT_GT(InkColumns(70, 80), 0) << "the dots at the left limit";
    EXPECT_GT(InkColumns(250, kWidth), 3) << "the title's end";
}

// The classic style's active bar is a gradient from 0.9 grey down to 0.7.
TEST_F(VectFrameTest, ClassicBarGradient)
{
    DrawByHand(10);
    DrawFrame(1, kDocumentAttrs, "");
    const Px top = At(150, 2), low = At(150, 20);
    EXPECT_NEAR(top.r, 224, 8);
    EXPECT_NEAR(low.r, 185, 8);
    EXPECT_GT(top.r, low.r);
}

// Widget regions lie in the bar above the content, where the discs are
// drawn; a widget the window lacks has no region.
TEST_F(VectFrameTest, WidgetRegions)
{
    DrawByHand(11);
    const Rect content = {0, 0, 200, 300};
    RgnHandle rgn = NewRgn();
    struct Case {
        uint16_t code;
        uint32_t attributes;
        Rect want;
    } cases[] = {
        {2, kDocumentAttrs, {-20, 8, -7, 21}},
        {7, kDocumentAttrs, {-20, 28, -7, 41}},
        {3, kDocumentAttrs, {-20, 48, -7, 61}},
        {7, kDocumentAttrs & ~0x40u, {0, 0, 0, 0}},
        {2, 0x80, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        GetThemeWindowRegion(0, &content, 1, nullptr, c.attributes, c.code, rgn);
        const Rect got = (*rgn)->rgnBBox;
        EXPECT_EQ(got.top, c.want.top) << c.code;
        EXPECT_EQ(got.left, c.want.left) << c.code;
        EXPECT_EQ(got.bottom, c.want.bottom) << c.code;
        EXPECT_EQ(got.right, c.want.right) << c.code;
    }
    // The hit test of the window definition finds the discs there.
    uint16_t code = 0;
    EXPECT_TRUE(GetThemeWindowRegionHit(0, &content, 1, nullptr, kDocumentAttrs, Point{-14, 14}, &code));
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(GetThemeWindowRegionHit(0, &content, 1, nullptr, kDocumentAttrs, Point{-14, 54}, &code));
    EXPECT_EQ(code, 3);
    // Elsewhere in the bar the title text answers first (the window
    // definition drags by it as by the rest of the bar).
    EXPECT_TRUE(GetThemeWindowRegionHit(0, &content, 1, nullptr, kDocumentAttrs, Point{-14, 150}, &code));
    EXPECT_EQ(code, 1);
    DisposeRgn(rgn);
}

// Without a theme drawn by hand the skinned look's built-in frame shows
// the title (white over a black shadow) in a bar running from dark to
// light above the content.
TEST_F(VectFrameTest, SkinnedFrameShowsTheTitle)
{
    SetMargins(Rect{22, 1, 1, 1});
    DrawFrame(1, kDocumentAttrs, "New Score");
    EXPECT_GT(InkColumns(8, 80), 10) << "the title's shadow, from the bar's left";
    EXPECT_EQ(InkColumns(150, kWidth - 2), 0);
    const Px dark = At(12, 16), light = At(280, 16);
    EXPECT_LT(dark.r + 60, light.r) << "the bar is painted from dark to light";
    EXPECT_LT(light.r, 250);
    EXPECT_EQ(At(150, 80), Grey(255));
}

}  // namespace vect_frame_test
