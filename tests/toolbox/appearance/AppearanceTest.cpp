// The Appearance interface: which look a theme's values choose (this
// program's versions of both looks' button and track routines record the
// calls), brushes and text colours from the theme, drawing-state
// snapshots, and the plain look's thumb arithmetic.
#include "Appearance.h"
#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "ColorManager.h"
#include "Controls.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "DialogPlacement.h"
#include "PixelTestSupport.h"
#include "Shapes.h"
#include "StringObjects.h"
#include "TextState.h"
#include "ThemeState.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "WindowProc.h"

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

// Paints its bounds with a pen of its own, as the looks' tracks do.
OSStatus TeloDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle, ThemeEraseProcPtr, uint32_t)
{
    gLooks.push_back("skinned track");
    if (info && !EmptyRect(&info->bounds)) {
        PenSize(3, 3);
        PenMode(kTeloPatCopy);
        PaintRect(&info->bounds);
    }
    return noErr;
}

OSStatus TeloMacGetThemeWindowRegion(uint16_t, const Rect *, uint32_t, const void *, uint32_t, uint16_t,
                                     RgnHandle)
{
    gLooks.push_back(TeloIsRightToLeft() ? "vector region, mirrored" : "vector region");
    return noErr;
}

OSStatus TeloGetThemeWindowRegion(uint16_t, const Rect *, uint32_t, const void *, uint32_t, uint16_t, RgnHandle)
{
    gLooks.push_back(TeloIsRightToLeft() ? "skinned region, mirrored" : "skinned region");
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
        Rect content = {20, 20, 60, 80};
        RgnHandle region = NewRgn();
        GetThemeWindowRegion(0, &content, 1, nullptr, 0, 32, region);
        DisposeRgn(region);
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
    EXPECT_EQ(gLooks, (Looks{"skinned region", "skinned button", "skinned track"}));
    EXPECT_FALSE(TeloThemeDrawByHand());

    uint8_t off = 0;
    Value(5, &off, 1);
    gLooks.clear();
    DrawBoth();
    EXPECT_EQ(gLooks, (Looks{"skinned region", "skinned button", "skinned track"}));

    uint8_t on = 1;
    int16_t generation = 11;
    Value(5, &on, 1);
    Value(9, &generation, 2);
    gLooks.clear();
    DrawBoth();
    EXPECT_EQ(gLooks, (Looks{"vector region", "vector button", "vector track"}));
    EXPECT_EQ(TeloGetMacOSVers(), 11);
    RemoveCollectionItem(TeloCurrentTheme(), kValue, 9);
    EXPECT_TRUE(TeloThemeDrawByHand());
    EXPECT_EQ(TeloGetMacOSVers(), 0) << "a missing generation reads as 0";
}

// The side utility window's regions are computed unmirrored, and the
// layout is left as it was; other types keep the layout.
TEST_F(AppearanceTest, SideUtilityRegionsAreNotMirrored)
{
    Rect content = {20, 20, 60, 80};
    RgnHandle region = NewRgn();
    const uint8_t before = TeloSetRightToLeft(1);
    GetThemeWindowRegion(9, &content, 1, nullptr, 0, 32, region);
    GetThemeWindowRegion(0, &content, 1, nullptr, 0, 32, region);
    EXPECT_EQ(TeloIsRightToLeft(), 1);
    TeloSetRightToLeft(before);
    DisposeRgn(region);
    EXPECT_EQ(gLooks, (Looks{"skinned region", "skinned region, mirrored"}));
}

// A window's background goes to the look only for a brush the theme has an
// image of; fonts come from the theme's descriptions, sizes in pixels.
TEST_F(AppearanceTest, WindowBackgroundsAndFontsComeFromTheTheme)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    WindowRecord *none = nullptr;
    EXPECT_EQ(SetThemeWindowBackground(none, 7, false), appearanceBadBrushIndexErr);
    const uint8_t image[] = {1, 0, 1, 0, 1, 2, 3, 0};
    AddCollectionItem(TeloCurrentTheme(), kBrush, 7, sizeof image, image);
    EXPECT_EQ(SetThemeWindowBackground(none, 7, false), noErr);

    Str255 name;
    int16_t size = 0;
    uint8_t style = 0;
    EXPECT_NE(GetThemeFont(kThemeWindowTitleFont, 0, name, &size, &style), noErr);
    EXPECT_EQ(name[0], 0);
    const char text[] = "DejaVu Sans,12,bold italic;Other,9,std";
    AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('f', 'o', 'n', 't'), kThemeWindowTitleFont, sizeof text - 1,
                      text);
    ASSERT_EQ(GetThemeFont(kThemeWindowTitleFont, 0, name, &size, &style), noErr);
    EXPECT_EQ(std::string((const char *)name + 1, name[0]), "DejaVu Sans");
    EXPECT_EQ(size, 16) << "12 points are 16 pixels";
    EXPECT_EQ(style, 3);
}

// Measuring with wrapping keeps the width asked and answers the height of
// every line; without, the width of the one line. The theme's application
// font is DejaVu Sans at 10 pixels.
TEST_F(AppearanceTest, TextDimensionsWrapToTheGivenWidth)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char font[] = "DejaVu Sans,10px,std";
    AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('f', 'o', 'n', 't'), kThemeApplicationFont, sizeof font - 1,
                      font);
    CFStringRef text = CFStringCreateWithCString(nullptr, "aaa bbb ccc", kCFStringEncodingMacRoman);
    ASSERT_NE(text, nullptr);
    Point line = {0, 0};
    int16_t baseline = 0;
    ASSERT_EQ(GetThemeTextDimensions(text, kThemeApplicationFont, 1, false, &line, &baseline), noErr);
    ASSERT_GT(line.h, 11);
    ASSERT_GT(line.v, 8);
    EXPECT_LT(baseline, 0) << "the baseline lies above the bottom";
    for (int lines : {2, 3}) {
        Point size = {0, 0};
        size.h = (int16_t)(lines == 2 ? line.h - 1 : line.h / 2);
        const int16_t asked = size.h;
        ASSERT_EQ(GetThemeTextDimensions(text, kThemeApplicationFont, 1, true, &size, nullptr), noErr);
        EXPECT_EQ(size.h, asked) << "the width asked is kept";
        EXPECT_EQ(size.v, lines * line.v) << lines << " lines";
    }
    EXPECT_EQ(qd.thePort, port) << "the measuring port is left";
    CFRelease(text);
}

// Drawing entry points draw in the normalised state (black, whatever the
// caller's colour) and leave the caller's port state as it was.
TEST_F(AppearanceTest, EntryPointsDrawNormalisedAndKeepThePort)
{
    const Rect r = {4, 4, 12, 12};
    const Rect content = {5, 5, 11, 11};
    struct Case {
        const char *what;
        void (*draw)(const Rect &r, const Rect &content);
        int x, y; // a pixel the look's frame covers
        uint8_t grey = 0; // and its grey
    } cases[] = {
        // The built-in frames of a theme without pieces: the placard's
        // bevel in mid grey, the group's outline in shadow grey.
        {"placard", [](const Rect &r, const Rect &) { DrawThemePlacard(&r, 1); }, 4, 6, 0xC0},
        {"primary group", [](const Rect &r, const Rect &) { DrawThemePrimaryGroup(&r, 1); }, 11, 6, 0x70},
        {"window frame",
         // In a port without margins the plain dialog's built-in outline
         // lies one pixel outside the content, in black.
         [](const Rect &, const Rect &c) { DrawThemeWindowFrame(5, &c, 1, nullptr, 0, nullptr, 0, "title"); }, 4, 8,
         0x00},
        // Without the theme's piece, two black lines 16 pixels in from the
        // box's right and bottom.
        {"no-grow box",
         [](const Rect &r, const Rect &) { DrawThemeStandaloneNoGrowBox(Point{r.top, r.left}, 10, true); }, 3, 6},
        {"track",
         [](const Rect &r, const Rect &) {
             ThemeTrackDrawInfo info;
             memset(&info, 0, sizeof info);
             info.bounds = r;
             DrawThemeTrack(&info, nullptr, nullptr, 0);
         },
         6, 6},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Fill(port, Grey(255));
        RGBColor red = {0xFFFF, 0, 0};
        RGBForeColor(&red);
        PenSize(2, 2);
        PenMode(kTeloPatXor);
        _MoveTo(1, 2);
        k.draw(r, content);
        EXPECT_EQ(Get(port, k.x, k.y), Grey(k.grey));
        EXPECT_EQ(port->rgbFgColor.red, 0xFFFF);
        EXPECT_EQ(port->rgbFgColor.green, 0);
        EXPECT_EQ(port->pnSize.h, 2);
        EXPECT_EQ(port->pnMode, kTeloPatXor);
        EXPECT_EQ(port->pnLoc.h, 1);
        EXPECT_EQ(port->pnLoc.v, 2);
    }
}

// A brush's colour is the average of its image (8-bit averages made 16-bit
// by 256); a brush without an item takes its fallback's, one step only.
TEST_F(AppearanceTest, BrushColoursFallBackOnce)
{
    // A 2 x 1 brush image: pixels blue, green, red, 0.
    const uint8_t image[] = {2, 0, 1, 0, 0x30, 0x20, 0x10, 0, 0x36, 0x24, 0x12, 0};
    const RGBColor document = {0x1100, 0x2200, 0x3300};
    ASSERT_EQ(AddCollectionItem(TeloCurrentTheme(), kBrush, 15, sizeof image, image), noErr);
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
            EXPECT_EQ(out.green, document.green);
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
    _MoveTo(5, 6);
    ThemeDrawingState state = nullptr;
    ASSERT_EQ(GetThemeDrawingState(&state), noErr);
    ASSERT_NE(state, nullptr);
    for (int round = 0; round < 2; round++) {
        NormalizeThemeDrawingState();
        TextSize(9);
        _MoveTo(1, 1);
        EXPECT_EQ(port->pnSize.h, 1);
        EXPECT_EQ(SetThemeDrawingState(state, false), noErr);
        EXPECT_EQ(port->txSize, 14.0f);
        EXPECT_EQ(port->pnSize.h, 3);
        EXPECT_EQ(port->pnLoc.h, 5);
        EXPECT_EQ(port->pnLoc.v, 6);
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
    slider.bounds = Rect{0, 0, 116, 16}; // 100 pixels of travel, vertical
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
    EXPECT_EQ(part, kControlIndicatorPart) << "a slider's whole track answers as its thumb";
}

} // namespace
