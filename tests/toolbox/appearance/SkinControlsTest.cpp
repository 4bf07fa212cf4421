// The skinned look's controls as pixels and rectangles: indicators from
// the theme's pieces or the built-in pictures, labels moved only on a
// pressed push button, the content and background bounds from the
// theme's extra margins, tabs, the tab pane and separators.
#include "Appearance.h"
#include "Collections.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "Shapes.h"
#include "SkinControls.h"
#include "TestSupport.h"
#include "ThemeLoad.h"
#include "ThemeState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace skin_controls_test {

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kPieceTag = TELO_FOURCC('t', 'i', 'c', 'o');
const CollectionTag kExtraMargin = TELO_FOURCC('t', 'r', 'c', 't');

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

std::vector<Rect> gLabels;
void RecordLabel(const Rect *r, uint16_t, const ThemeButtonDrawInfo *, void *, int16_t, Boolean)
{
    gLabels.push_back(*r);
}

class SkinControlsTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(200, 120);
        _SetPort(port);
        Fill(port, Grey(255));
        const uint8_t skinned = 0;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &skinned);
        gLabels.clear();
    }
    void TearDown() override
    {
        TeloSetCurrentTheme(nullptr, "");
        TeloClosePortOffscreen(port);
    }
    int Ink(const Rect &r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                n += Get(port, x, y).g < 128;
        return n;
    }
};

} // namespace

// An inactive radio button erases its indicator and draws nothing, even
// with the theme's piece; an active one and an inactive check box draw
// their pieces; a mixed check box is drawn as off.
TEST_F(SkinControlsTest, IndicatorsComeFromTheirPieces)
{
    const Px red = {0, 0, 255, 255}, green = {0, 200, 0, 255}, blue = {255, 0, 0, 255};
    for (int32_t state : {0, 1, 2, 4}) {
        AddPiece(36, state, 12, 12, red);
        AddPiece(33, state, 12, 12, green);
        AddPiece(34, state, 12, 12, blue);
    }
    const Rect bounds = {10, 10, 30, 120};
    struct Case {
        const char *what;
        uint16_t kind;
        ThemeButtonDrawInfo info;
        Px at; // the indicator's middle, 4 down from the bounds' top
    } cases[] = {
        {"inactive radio", kThemeRadioButton, {kThemeStateInactive, kThemeButtonOff, 0}, Grey(255)},
        {"active radio", kThemeRadioButton, {kThemeStateActive, kThemeButtonOff, 0}, red},
        {"inactive check box", kThemeCheckBox, {kThemeStateInactive, kThemeButtonOff, 0}, green},
        {"mixed check box", kThemeCheckBox, {kThemeStateActive, kThemeButtonMixed, 0}, green},
        {"checked box", kThemeCheckBox, {kThemeStateActive, kThemeButtonOn, 0}, blue},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Fill(port, Grey(0x40));
        DrawThemeButton(&bounds, k.kind, &k.info, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(Get(port, 16, 20), k.at);
        EXPECT_EQ(Get(port, 60, 20), Grey(0x40)) << "the label's place is left alone";
    }
}

// Without the theme's check-box pieces the built-in pictures are drawn
// black on white: an empty box, and a box with its mark.
TEST_F(SkinControlsTest, AThemeWithoutPiecesDrawsTheBuiltInPictures)
{
    const std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/WInit.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
    const Rect bounds = {10, 10, 22, 120};
    const Rect box = {10, 10, 22, 22};
    const ThemeButtonDrawInfo off = {kThemeStateActive, kThemeButtonOff, 0}, on = {kThemeStateActive, kThemeButtonOn, 0};
    DrawThemeButton(&bounds, kThemeCheckBox, &off, nullptr, nullptr, nullptr, nullptr);
    const int empty = Ink(box);
    EXPECT_GT(empty, 20) << "the box's outline";
    EXPECT_EQ(Get(port, 16, 16), Grey(255)) << "white inside";
    DrawThemeButton(&bounds, kThemeCheckBox, &on, nullptr, nullptr, nullptr, nullptr);
    EXPECT_GT(Ink(box), empty + 6) << "the check mark";
    Fill(port, Grey(255));
    const ThemeButtonDrawInfo radio = {kThemeStateActive, kThemeButtonOn, 0};
    DrawThemeButton(&bounds, kThemeRadioButton, &radio, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Get(port, 16, 16), Grey(0)) << "the radio's dot";
}

// A pressed push button's plain label moves by (1, 1); a bevel button's
// stays. Without PUSHBUTTONCAPTION a push button's content reaches 4
// pixels beyond it; with it, the margin's values are used. An inactive
// default button's background ignores the default ring.
TEST_F(SkinControlsTest, LabelsAndBounds)
{
    const Rect bounds = {20, 20, 40, 100};
    const ThemeButtonDrawInfo up = {kThemeStateActive, kThemeButtonOff, 0},
                              down = {kThemeStatePressed, kThemeButtonOff, 0};
    for (uint16_t kind : {kThemePushButton, kThemeBevelButton}) {
        gLabels.clear();
        DrawThemeButton(&bounds, kind, &up, nullptr, nullptr, RecordLabel, nullptr);
        DrawThemeButton(&bounds, kind, &down, nullptr, nullptr, RecordLabel, nullptr);
        ASSERT_EQ(gLabels.size(), 2u);
        const int moved = kind == kThemePushButton ? 1 : 0;
        EXPECT_EQ(gLabels[1].left - gLabels[0].left, moved) << kind;
        EXPECT_EQ(gLabels[1].top - gLabels[0].top, moved) << kind;
    }
    Rect content;
    GetThemeButtonContentBounds(&bounds, kThemePushButton, &up, &content);
    EXPECT_EQ(content.left, 16);
    EXPECT_EQ(content.top, 16);
    EXPECT_EQ(content.right, 104);
    EXPECT_EQ(content.bottom, 44);
    const Rect caption = {-2, -3, -2, -3}; // top, left, bottom, right
    AddCollectionItem(TeloCurrentTheme(), kExtraMargin, 2, sizeof caption, &caption);
    GetThemeButtonContentBounds(&bounds, kThemePushButton, &up, &content);
    EXPECT_EQ(content.left, 23);
    EXPECT_EQ(content.right, 97);
    GetThemeButtonContentBounds(&bounds, kThemeCheckBox, &up, &content);
    EXPECT_EQ(content.left, 36) << "beside the indicator";

    const ThemeButtonDrawInfo defaultOn = {kThemeStateActive, 0, kThemeAdornmentDefault},
                              defaultOff = {kThemeStateInactive, 0, kThemeAdornmentDefault};
    Rect bg;
    TeloGetThemeButtonBackgroundBounds(&bounds, kThemePushButton, &defaultOn, &bg);
    EXPECT_EQ(bg.left, 19) << "the default ring";
    EXPECT_EQ(bg.bottom, 41);
    TeloGetThemeButtonBackgroundBounds(&bounds, kThemePushButton, &defaultOff, &bg);
    EXPECT_EQ(bg.left, 20);
}

// The tab pane: a frame over its background, nothing when 4 pixels wide;
// a separator is a line across the middle of its rectangle.
TEST_F(SkinControlsTest, TabPaneAndSeparator)
{
    const Rect pane = {20, 20, 80, 120};
    DrawThemeTabPane(&pane, 1);
    EXPECT_EQ(Get(port, 20, 50), Grey(0x90)) << "the frame";
    EXPECT_EQ(Get(port, 60, 50), Grey(0xC0)) << "the pane without its piece";
    EXPECT_EQ(Get(port, 118, 50), Grey(0xB0)) << "the first shadow line";
    Fill(port, Grey(255));
    const Rect narrow = {20, 20, 80, 26};
    DrawThemeTabPane(&narrow, 1);
    for (int x = 18; x < 30; x++)
        EXPECT_EQ(Get(port, x, 50), Grey(255)) << x;
    const Rect line = {90, 20, 100, 120};
    DrawThemeSeparator(&line, 1);
    EXPECT_EQ(Get(port, 60, 96), Grey(0xA0));
    EXPECT_EQ(Get(port, 60, 95), Grey(255));
}

}  // namespace skin_controls_test
