// The Appearance interface: which look a theme's values choose (this
// program's versions of both looks' button and track routines record the
// calls), brushes and text colours from the theme, drawing-state
// snapshots, and the plain look's thumb arithmetic.
#include "Appearance.h"
#include "AppearanceProvisional.h"
#include "ColorManager.h"
#include "PixelTestSupport.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowDefinitionProvisional.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
std::vector<std::string> gLooks;
} // namespace

extern "C" {

OSStatus TeloMacDrawThemeButton(const Rect *, uint16_t, const ThemeButtonDrawInfo *, const ThemeButtonDrawInfo *,
                                ThemeEraseProcPtr, ThemeButtonDrawProcPtr, void *)
{
    gLooks.push_back("vector button");
    return noErr;
}

OSStatus TeloDrawThemeButton(const Rect *, uint16_t, const ThemeButtonDrawInfo *, const ThemeButtonDrawInfo *,
                             ThemeEraseProcPtr, ThemeButtonDrawProcPtr, void *)
{
    gLooks.push_back("skinned button");
    return noErr;
}

OSStatus TeloMacDrawThemeTrack(const ThemeTrackDrawInfo *, RgnHandle, ThemeEraseProcPtr, uint32_t)
{
    gLooks.push_back("vector track");
    return noErr;
}

OSStatus TeloDrawThemeTrack(const ThemeTrackDrawInfo *, RgnHandle, ThemeEraseProcPtr, uint32_t)
{
    gLooks.push_back("skinned track");
    return noErr;
}

} // extern "C"

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kBrush = TELO_FOURCC('t', 'b', 'r', 'h');
const CollectionTag kTextColour = TELO_FOURCC('r', 'g', 'b', 'c');

class AppearanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(16, 16);
        _SetPort(port);
        gLooks.clear();
        EmptyCollection(TeloCurrentTheme());
    }
    void TearDown() override
    {
        EmptyCollection(TeloCurrentTheme());
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    void Value(int32_t id, const void *bytes, int32_t size)
    {
        ASSERT_EQ(AddCollectionItem(TeloCurrentTheme(), kValue, id, size, bytes), noErr);
    }
    void DrawBoth()
    {
        Rect r = {0, 0, 10, 10};
        ThemeButtonDrawInfo b = {kThemeStateActive, 0, 0};
        DrawThemeButton(&r, kThemePushButton, &b, nullptr, nullptr, nullptr, nullptr);
        ThemeTrackDrawInfo t;
        memset(&t, 0, sizeof t);
        DrawThemeTrack(&t, nullptr, nullptr, 0);
    }
    GrafPort *port = nullptr;
};

typedef std::vector<std::string> Looks;

// Without a DRAWBYHAND value, or with 0, the skinned look draws; with 1
// the vector look does, and the style generation comes along.
TEST_F(AppearanceTest, ThemeValueChoosesTheLook)
{
    DrawBoth();
    EXPECT_EQ(gLooks, (Looks{"skinned button", "skinned track"}));
    EXPECT_FALSE(TeloThemeDrawByHand());

    uint8_t off = 0;
    Value(5, &off, 1);
    gLooks.clear();
    DrawBoth();
    EXPECT_EQ(gLooks, (Looks{"skinned button", "skinned track"}));

    uint8_t on = 1;
    int16_t generation = 11;
    Value(5, &on, 1);
    Value(9, &generation, 2);
    gLooks.clear();
    DrawBoth();
    EXPECT_EQ(gLooks, (Looks{"vector button", "vector track"}));
    EXPECT_EQ(TeloGetMacOSVers(), 11);
    RemoveCollectionItem(TeloCurrentTheme(), kValue, 9);
    EXPECT_TRUE(TeloThemeDrawByHand());
    EXPECT_EQ(TeloGetMacOSVers(), 0) << "a missing generation reads as 0";
}

// A brush without an item takes its fallback's, one step only.
TEST_F(AppearanceTest, BrushColoursFallBackOnce)
{
    const RGBColor document = {0x1111, 0x2222, 0x3333};
    ASSERT_EQ(AddCollectionItem(TeloCurrentTheme(), kBrush, 15, sizeof document, &document), noErr);
    struct Case {
        int16_t brush;
        OSStatus result;
    } cases[] = {{15, noErr}, {1, noErr}, {2, noErr}, {4, appearanceBadBrushIndexErr},
                 {9, appearanceBadBrushIndexErr}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.brush);
        RGBColor out = {0, 0, 0};
        EXPECT_EQ(GetThemeBrushAsColor(k.brush, 32, true, &out), k.result);
        if (k.result == noErr) {
            EXPECT_EQ(out.red, document.red);
            EXPECT_EQ(out.blue, document.blue);
        }
    }
}

TEST_F(AppearanceTest, TextColourComesFromTheTheme)
{
    const RGBColor red = {0xFFFF, 0, 0};
    ASSERT_EQ(AddCollectionItem(TeloCurrentTheme(), kTextColour, 7, sizeof red, &red), noErr);
    EXPECT_EQ(SetThemeTextColor(7, 32, true), noErr);
    EXPECT_EQ(port->rgbFgColor.red, 0xFFFF);
    EXPECT_EQ(port->rgbFgColor.green, 0);
    EXPECT_EQ(SetThemeTextColor(8, 32, true), appearanceBadTextColorIndexErr);
    EXPECT_EQ(port->rgbFgColor.red, 0xFFFF) << "a missing colour changes nothing";
}

// A state kept after a restore can be restored again; disposing frees it.
TEST_F(AppearanceTest, DrawingStateRestoresTwiceUntilDisposed)
{
    TextSize(14);
    PenSize(3, 3);
    ThemeDrawingState state = nullptr;
    ASSERT_EQ(GetThemeDrawingState(&state), noErr);
    ASSERT_NE(state, nullptr);
    for (int round = 0; round < 2; round++) {
        NormalizeThemeDrawingState();
        TextSize(9);
        EXPECT_EQ(port->pnSize.h, 1);
        EXPECT_EQ(SetThemeDrawingState(state, false), noErr);
        EXPECT_EQ(port->txSize, 14.0f);
        EXPECT_EQ(port->pnSize.h, 3);
    }
    EXPECT_EQ(DisposeThemeDrawingState(state), noErr);
}

// The thumb's position from an offset and the value back from it: no
// offset gives the value it started from, even with more values than
// pixels; moving along a reversed (vertical slider) track lowers it.
TEST_F(AppearanceTest, ThumbOffsetsAndValuesRoundTrip)
{
    ThemeTrackDrawInfo info;
    memset(&info, 0, sizeof info);
    info.kind = kThemeScrollBar;
    info.bounds = Rect{0, 0, 16, 116}; // 100 pixels of travel
    info.min = 0;
    info.max = 1000;
    info.attributes = kThemeTrackHorizontal | kThemeTrackShowThumb;
    for (int32_t v = 0; v <= 1000; v++) {
        info.value = v;
        int32_t position = -1, value = -1;
        GetThemeTrackThumbPositionFromOffset(&info, Point{0, 0}, &position);
        GetThemeTrackLiveValue(&info, position, &value);
        ASSERT_EQ(value, v);
    }
    info.value = 500;
    int32_t position = 0, value = 0;
    Point along = {0, 0};
    along.h = 10;
    GetThemeTrackThumbPositionFromOffset(&info, along, &position);
    GetThemeTrackLiveValue(&info, position, &value);
    EXPECT_EQ(value, 600);

    ThemeTrackDrawInfo slider = info;
    slider.kind = kThemeSlider;
    slider.bounds = Rect{0, 0, 112, 16}; // 100 pixels of travel, vertical
    slider.attributes = kThemeTrackRightToLeft | kThemeTrackShowThumb;
    slider.max = 100;
    slider.value = 50;
    Point down = {0, 0};
    down.v = 20;
    GetThemeTrackThumbPositionFromOffset(&slider, down, &position);
    GetThemeTrackLiveValue(&slider, position, &value);
    EXPECT_EQ(value, 30) << "a vertical slider's value grows upwards";
    int16_t part = 0;
    Point top = {0, 0};
    top.v = 2;
    top.h = 8;
    EXPECT_TRUE(HitTestThemeTrack(&slider, top, &part));
    EXPECT_EQ(part, 23) << "above the thumb lie the higher values";
}

} // namespace
