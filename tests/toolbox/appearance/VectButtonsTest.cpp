// The vector look's buttons as pixels: the default button's pulse between
// its darker and lighter gradient stops, the flat style's solid face and
// white label, the pop-up chevrons, the button bounds, and the box painter
// drawing the button-shaped boxes with the same faces.
#include "Appearance.h"
#include "Collections.h"
#include "ColorManager.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "TestSupport.h"
#include "ThemeState.h"
#include "VectBox.h"
#include "VectButtons.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vect_buttons_test {

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const int16_t kClassic = 10, kFlat = 11;

RGBColor gLabelColour;
int gLabels = 0;

void RecordLabel(const Rect *, uint16_t, const ThemeButtonDrawInfo *, void *, int16_t, Boolean)
{
    GetForeColor(&gLabelColour);
    gLabels++;
}

class VectButtonsTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(200, 100);
        _SetPort(port);
        Fill(port, Grey(255));
        DrawByHand(kClassic);
        gLabels = 0;
    }
    void TearDown() override
    {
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
        TeloInitDarkMode();
    }
    // An active default push button at a phase of its pulse, 80 high.
    void DrawDefault(int32_t phase)
    {
        Fill(port, Grey(255));
        const Rect bounds = R(20, 10, 120, 90);
        const ThemeButtonDrawInfo info = {kThemeStateActive, (uint16_t)phase, kThemeAdornmentDefault};
        DrawThemeButton(&bounds, kThemePushButton, &info, nullptr, nullptr, RecordLabel, nullptr);
    }
};

void ExpectColour(const Px &p, uint32_t rgb, int slack, const char *what)
{
    EXPECT_NEAR(p.r, (int)(rgb >> 16 & 0xFF), slack) << what;
    EXPECT_NEAR(p.g, (int)(rgb >> 8 & 0xFF), slack) << what;
    EXPECT_NEAR(p.b, (int)(rgb & 0xFF), slack) << what;
}

bool Dark(const Px &p) { return p.r < 128 && p.g < 128 && p.b < 128; }

} // namespace

// The pulse runs from the darker stops at phase 0 to the lighter at 40
// and back at 80 (a period of 80), half-way at 20: top, middle and bottom
// of the face carry the three stops.
TEST_F(VectButtonsTest, TheDefaultButtonPulsesBetweenItsStops)
{
    struct Case {
        int32_t phase;
        uint32_t top, middle, bottom;
    } cases[] = {{0, 0xCBE1F3, 0x70ADEF, 0xBCE0F3},
                 {80, 0xCBE1F3, 0x70ADEF, 0xBCE0F3},
                 {40, 0xE1F7FF, 0x88C6FB, 0xCEF5FE},
                 {20, 0xD6ECF9, 0x7CB9F5, 0xC5EAF8}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.phase);
        DrawDefault(k.phase);
        ExpectColour(Get(port, 50, 11), k.top, 6, "top");
        ExpectColour(Get(port, 50, 50), k.middle, 4, "middle");
        ExpectColour(Get(port, 50, 88), k.bottom, 6, "bottom");
    }
    EXPECT_EQ(gLabels, 4);
    EXPECT_EQ(gLabelColour.red, 0) << "a classic label is black";
}

// The flat style shows one solid accent at every phase, and its default
// button's label is white.
TEST_F(VectButtonsTest, TheFlatDefaultButtonIsSolid)
{
    DrawByHand(kFlat);
    for (int32_t phase : {0, 40}) {
        DrawDefault(phase);
        for (int y : {12, 50, 88})
            ExpectColour(Get(port, 50, y), 0x7CB3F6, 1, "solid accent");
    }
    EXPECT_GE(gLabelColour.red, 0xFF00);
    EXPECT_GE(gLabelColour.green, 0xFF00);
    EXPECT_GE(gLabelColour.blue, 0xFF00);
}

// A pressed push button takes the accent fill: darker than the active
// face, which is nearly white at its top.
TEST_F(VectButtonsTest, APressedButtonDarkens)
{
    const Rect bounds = R(20, 10, 120, 40);
    ThemeButtonDrawInfo info = {kThemeStateActive, 0, 0};
    DrawThemeButton(&bounds, kThemePushButton, &info, nullptr, nullptr, nullptr, nullptr);
    const Px active = Get(port, 60, 25);
    info.state = kThemeStatePressed;
    DrawThemeButton(&bounds, kThemePushButton, &info, nullptr, nullptr, nullptr, nullptr);
    const Px pressed = Get(port, 60, 25);
    EXPECT_GT(active.r, 220);
    EXPECT_LT(pressed.r, active.r - 40) << "the accent is blue";
    ExpectColour(pressed, 0x8CBAEF, 12, "the accent's middle stop");
}

// The chevrons of a 20-high pop-up button whose right edge is at 100:
// x 88 to 93, y 5 to 8 and 12 to 15 from its top; nothing between.
TEST_F(VectButtonsTest, PopupChevronsSitAtTheArrowEnd)
{
    const Rect r = R(20, 30, 100, 50);
    TeloMacDrawButtonFace(kVectFacePopup, kThemeStateActive, 0, &r, -1, kVectAdornChevrons, 2);
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                n += Dark(Get(port, x, 30 + y));
        return n;
    };
    EXPECT_GT(inkIn(88, 93, 5, 8), 3) << "the upper chevron";
    EXPECT_GT(inkIn(88, 93, 12, 15), 3) << "the lower chevron";
    EXPECT_EQ(inkIn(88, 93, 10, 10), 0) << "a gap between them";
    EXPECT_EQ(inkIn(60, 85, 3, 17), 0) << "nothing left of them";
    EXPECT_EQ(inkIn(95, 98, 3, 17), 0) << "nor right of them";
}

// Content and background bounds (top, left, bottom, right).
TEST_F(VectButtonsTest, ButtonBounds)
{
    struct Case {
        uint16_t kind;
        ThemeButtonDrawInfo info;
        Rect bounds, content, background;
    } cases[] = {
        {kThemePushButton, {kThemeStateActive, 0, 0}, {10, 10, 30, 90}, {6, 6, 34, 94}, {10, 10, 30, 90}},
        {kThemePushButton, {kThemeStateActive, 0, kThemeAdornmentDefault}, {10, 10, 30, 90}, {6, 6, 34, 94},
         {11, 11, 31, 91}},
        {kThemePushButton, {kThemeStateInactive, 0, kThemeAdornmentDefault}, {10, 10, 30, 90}, {6, 6, 34, 94},
         {10, 10, 30, 90}},
        {kThemePopupButton, {kThemeStateActive, 0, 0}, {10, 10, 30, 110}, {12, 12, 28, 95}, {10, 10, 30, 110}},
        {kThemeCheckBox, {kThemeStateActive, 0, 0}, {10, 10, 30, 110}, {10, 26, 30, 110}, {10, 10, 30, 110}},
        {kThemeSmallRadioButton, {kThemeStateActive, 0, 0}, {10, 10, 30, 110}, {10, 24, 30, 110},
         {10, 10, 30, 110}},
        {kThemeBevelButton, {kThemeStateActive, 0, kThemeAdornmentDefault}, {10, 10, 30, 90}, {10, 10, 30, 90},
         {10, 10, 30, 90}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        Rect content, background;
        GetThemeButtonContentBounds(&k.bounds, k.kind, &k.info, &content);
        GetThemeButtonBackgroundBounds(&k.bounds, k.kind, &k.info, &background);
        EXPECT_EQ(memcmp(&content, &k.content, sizeof content), 0)
            << content.top << "," << content.left << "," << content.bottom << "," << content.right;
        EXPECT_EQ(memcmp(&background, &k.background, sizeof background), 0)
            << background.top << "," << background.left << "," << background.bottom << "," << background.right;
    }
}

// A check box of value 1 shows its selected fill and mark; value 2 draws
// the box of value 0. Kind 6 draws nothing but its label.
TEST_F(VectButtonsTest, CheckBoxValuesAndUnknownKinds)
{
    Px centre[3];
    for (uint16_t value : {0, 1, 2}) {
        Fill(port, Grey(255));
        const Rect bounds = R(10, 10, 110, 30);
        const ThemeButtonDrawInfo info = {kThemeStateActive, value, 0};
        DrawThemeButton(&bounds, kThemeCheckBox, &info, nullptr, nullptr, nullptr, nullptr);
        centre[value] = Get(port, 12, 23);
    }
    EXPECT_EQ(centre[2], centre[0]);
    ExpectColour(centre[1], 0x00A4FF, 2, "the selected fill");

    Fill(port, Grey(255));
    const Rect bounds = R(10, 10, 110, 30);
    const ThemeButtonDrawInfo info = {kThemeStateActive, 0, 0};
    DrawThemeButton(&bounds, 6, &info, nullptr, nullptr, RecordLabel, nullptr);
    EXPECT_EQ(gLabels, 1);
    for (int x = 0; x < 200; x += 5)
        EXPECT_EQ(Get(port, x, 20), Grey(255)) << x;
}

// The box painter draws push, bevel and tab boxes with button faces: the
// front tab in the selected blue, the back tab grey; the pop-up box is not
// one of them and draws nothing.
TEST_F(VectButtonsTest, ButtonShapedBoxesUseTheFaces)
{
    struct Case {
        uint16_t element;
        bool drawn, blue;
    } cases[] = {{1004, true, false}, {1007, true, false}, {1009, true, true}, {1010, true, false},
                 {1005, false, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.element);
        Fill(port, Grey(255));
        const Rect r = R(20, 20, 120, 50);
        EXPECT_FALSE(TeloMacDrawThemeBox(0, 0, &r, 0, k.element, kThemeStateActive, 0));
        const Px p = Get(port, 70, 35);
        EXPECT_EQ(!(p == Grey(255)), k.drawn);
        if (k.blue) {
            ExpectColour(p, 0x00A4FF, 2, "front tab");
        } else if (k.drawn) {
            EXPECT_GT(p.r, 200) << "grey, not blue";
        }
    }
}

}  // namespace vect_buttons_test
