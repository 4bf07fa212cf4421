// Theme brushes as the port's background, their fallbacks and built-in
// greys in both looks, brush colours, the standard background colour, and
// font specifications resolved against the installed fonts.
#include "Appearance.h"
#include "Collections.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "TestSupport.h"
#include "ThemeState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace skin_brushes_test {

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kImage = TELO_FOURCC('t', 'b', 'r', 'h');
const CollectionTag kColour = TELO_FOURCC('r', 'g', 'b', 'b');
const CollectionTag kFont = TELO_FOURCC('f', 'o', 'n', 't');

// A brush image: w x h pixels stored blue, green, red, 0.
std::vector<uint8_t> Image(int16_t w, int16_t h, Px (*at)(int x, int y))
{
    std::vector<uint8_t> b(4 + (size_t)w * h * 4, 0);
    memcpy(b.data(), &w, 2);
    memcpy(b.data() + 2, &h, 2);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const Px p = at(x, y);
            uint8_t *q = b.data() + 4 + ((size_t)y * w + x) * 4;
            q[0] = p.b, q[1] = p.g, q[2] = p.r;
        }
    return b;
}

Px Checker(int x, int y) { return (x + y) % 2 ? Px{0, 0, 200, 255} : Px{200, 0, 0, 255}; }

class SkinBrushesTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(40, 40);
        _SetPort(port);
        Fill(port, Grey(255));
        // Any item makes a theme: the built-in greys answer for what it lacks.
        const uint8_t skinned = 0;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &skinned);
        TeloThemeDrawByHand();
    }
    void TearDown() override
    {
        TeloFreeThemeBrushes();
        TeloSetDarkMode(false);
        TeloSetCurrentTheme(nullptr, "");
        TeloClosePortOffscreen(port);
    }
    static void DrawByHand()
    {
        uint8_t on = 1;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &on);
        TeloThemeDrawByHand();
        TeloInitDarkMode();
    }
    // The background a brush erases to, at two neighbouring pixels.
    std::pair<Px, Px> Erased(int16_t brush)
    {
        Fill(port, Grey(255));
        SetThemeBackground(brush, 32, true);
        const Rect all = R(0, 0, 40, 40);
        EraseRect(&all);
        return {Get(port, 0, 0), Get(port, 1, 0)};
    }
};

} // namespace

// Brush 4 falls back to brush 2's image, else to its colour, else to the
// look's own grey; a brush once made stays until the cache is freed.
TEST_F(SkinBrushesTest, ABrushFallsBackToImageColourThenGrey)
{
    const std::vector<uint8_t> image = Image(2, 2, Checker);
    AddCollectionItem(TeloCurrentTheme(), kImage, 2, (int32_t)image.size(), image.data());
    std::pair<Px, Px> p = Erased(4);
    EXPECT_EQ(p.first, (Px{200, 0, 0, 255})) << "brush 2's image, tiled";
    EXPECT_EQ(p.second, (Px{0, 0, 200, 255}));

    RemoveCollectionItem(TeloCurrentTheme(), kImage, 2);
    EXPECT_EQ(Erased(4).first, (Px{200, 0, 0, 255})) << "kept until the cache is freed";
    TeloFreeThemeBrushes();
    const RGBColor green = {0x1000, 0x8000, 0x2000};
    AddCollectionItem(TeloCurrentTheme(), kColour, 2, sizeof green, &green);
    p = Erased(4);
    EXPECT_EQ(p.first, (Px{0x20, 0x80, 0x10, 255})) << "brush 2's colour, flat";
    EXPECT_EQ(p.second, p.first);
    const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&white);
    const Rect all = R(0, 0, 40, 40);
    EraseRect(&all);
    EXPECT_EQ(Get(port, 0, 0), Grey(255)) << "a colour set afterwards is the one erased with";

    RemoveCollectionItem(TeloCurrentTheme(), kColour, 2);
    TeloFreeThemeBrushes();
    EXPECT_EQ(Erased(4).first, Grey(0xC0)) << "mid grey in the skinned look";
    EXPECT_EQ(Erased(103).first, Grey(0xF0)) << "the menu brush is lighter";
    TeloFreeThemeBrushes();
    DrawByHand();
    EXPECT_EQ(Erased(4).first, Grey(0xEE)) << "the vector look's window grey";
    TeloFreeThemeBrushes();
    TeloSetDarkMode(true);
    ASSERT_TRUE(TeloIsDarkMode());
    EXPECT_EQ(Erased(4).first, Grey(0x2B)) << "and its dark grey";
}

// -2 and -1 set the white pattern and the white or black background.
TEST_F(SkinBrushesTest, WhiteAndBlackBrushes)
{
    EXPECT_EQ(Erased(-1).first, Grey(0));
    EXPECT_EQ(Erased(-2).first, Grey(255));
    const RGBColor red = {0xFFFF, 0, 0};
    AddCollectionItem(TeloCurrentTheme(), kColour, 9, sizeof red, &red);
    SetThemePen(9, 32, true);
    RGBColor now;
    GetForeColor(&now);
    EXPECT_EQ(now.red, 0xFFFF) << "a pen takes the brush's colour";
    EXPECT_EQ(now.green, 0);
    SetThemePen(-2, 32, true);
    GetForeColor(&now);
    EXPECT_EQ(now.green, 0xFFFF);
}

// A 2 x 1 image whose red bytes are 255 and 0 averages to red 0x7F80; an
// empty one is black. The standard background is white, black in dark mode.
TEST_F(SkinBrushesTest, BrushColoursAndTheStandardBackground)
{
    const std::vector<uint8_t> image = Image(2, 1, [](int x, int) { return x ? Grey(0) : Px{0, 0, 255, 255}; });
    RGBColor c = {1, 1, 1};
    TeloGetColorFromThemeBrush(image.data(), (int32_t)image.size(), &c);
    EXPECT_EQ(c.red, 0x7F80);
    EXPECT_EQ(c.green, 0);
    TeloGetColorFromThemeBrush(image.data(), 6, &c);
    EXPECT_EQ(c.red, 0) << "a short item is black";

    EXPECT_EQ(GetCouleurFondStd(), 30);
    DrawByHand();
    TeloSetDarkMode(true);
    ASSERT_TRUE(TeloIsDarkMode());
    EXPECT_EQ(GetCouleurFondStd(), 33);
}

// Specifications against the installed fonts: pixel sizes as written,
// points at 4/3, the first installed alternative, and none at all.
TEST_F(SkinBrushesTest, FontSpecificationsResolveToInstalledFonts)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    struct Case {
        const char *descr, *name;
        int16_t size;
        uint8_t style;
    } cases[] = {
        {"DejaVu Sans,9px,bold italic", "DejaVu Sans", 9, 3},
        {"DejaVu Sans,9,bold", "DejaVu Sans", 12, 1},
        {"Nope,10;DejaVu Sans,8", "DejaVu Sans", 11, 0},
        {"Nope,10,bold;DejaVu Sans", "DejaVu Sans", 13, 1},
        {"Nope,10", "", 11, 0},
        {"", "", 11, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.descr);
        char name[256] = "x";
        int16_t size = 0;
        uint8_t style = 9;
        TeloGetFontValuesFromString(k.descr, name, &size, &style);
        EXPECT_EQ(std::string(name), k.name);
        EXPECT_EQ(size, k.size);
        EXPECT_EQ(style, k.style);
    }
    TeloGetFontValuesFromString("DejaVu Sans,9", nullptr, nullptr, nullptr);

    char name[256] = "kept";
    float size = 0;
    uint16_t style = 0;
    const char *next = TeloExtractFontFromString("Nope,10px,underline;X", name, &size, &style);
    EXPECT_STREQ(name, "Nope");
    EXPECT_EQ(size, -10);
    EXPECT_EQ(style, 4);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next, "X");
    EXPECT_EQ(TeloExtractFontFromString(next, name, &size, &style), nullptr);
    EXPECT_STREQ(name, "X");
    EXPECT_EQ(size, -10) << "an alternative without a size keeps the last";
}

// A theme font kind comes from the theme's entry; the small system font
// from the system font scaled by 10/11; the alert header is bold; a kind
// whose fonts are all missing cannot be used.
TEST_F(SkinBrushesTest, ThemeFontKinds)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char system[] = "Nope,8;DejaVu Sans,10";
    AddCollectionItem(TeloCurrentTheme(), kFont, 0, sizeof system - 1, system);
    const char app[] = "DejaVu Sans,12px";
    AddCollectionItem(TeloCurrentTheme(), kFont, 5, sizeof app - 1, app);
    struct Case {
        uint16_t kind;
        int16_t size;
        uint8_t style;
    } cases[] = {{0, 13, 0}, {1, 11, 0}, {2, 11, 1}, {5, 12, 0}, {107, 12, 1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        char name[256] = "";
        int16_t size = 0;
        uint8_t style = 0;
        ASSERT_EQ(TeloGetThemeFont(TeloCurrentTheme(), k.kind, name, &size, &style), noErr);
        EXPECT_STREQ(name, "DejaVu Sans");
        EXPECT_EQ(size, k.size);
        EXPECT_EQ(style, k.style);
    }
    // The skinned look's built-in Tahoma is not installed here.
    EXPECT_NE(TeloGetThemeFont(TeloCurrentTheme(), 104, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(UseThemeFont(104, 0), -30566);
    EXPECT_EQ(UseThemeFont(5, 0), noErr);
    EXPECT_EQ(port->txSize, 12);
}

}  // namespace skin_brushes_test
