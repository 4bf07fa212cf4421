// The colour picker: the HSL conversions, typed values, and whole runs of
// the dialog driven by posted keys, with the recent colours and display
// choices kept in the preference file.
#include "ColorPicker.h"

#include "ColorManager.h"
#include "DialogTestSupport.h"
#include "Folders.h"
#include "Paths.h"
#include "Offscreen.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

void Rgb(float out[3])
{
    TeloGetPickerColor(out, nullptr);
}
void Hsl(float out[3])
{
    TeloGetPickerColor(nullptr, out);
}

std::string PrefPath()
{
    int16_t vol = 0;
    int32_t folder = 0;
    char path[1100] = "";
    EXPECT_EQ(FindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &vol, &folder), noErr);
    EXPECT_TRUE(TeloGetNomChemin(folder, path));
    return std::string(path) + "WteloColorPicker.pref";
}

// What the open dialog shows, read when the picker shows the arrow cursor
// (this program's InitCursor takes the toolbox's place).
struct Shown {
    std::string title, cancel, ok, none;
    int16_t items = 0;
    Rect bounds = {};
    uint32_t windowClass = 0;
    int16_t transparency = -1;
} gShown;
int16_t gLanguage = 1;

} // namespace

extern "C" int16_t TeloGetLangue(void) { return gLanguage; }

extern "C" void InitCursor(void)
{
    DialogPtr d = FrontWindow();
    char text[256] = "";
    GetWTitle(d, text);
    gShown.title = text;
    gShown.items = CountDITL(d);
    gShown.windowClass = d->windowClass;
    gShown.transparency = (int16_t)d->transparency;
    std::string *titles[3] = {&gShown.cancel, &gShown.ok, &gShown.none};
    for (int16_t item = kPickerCancelItem; item <= kPickerNoneItem; item++) {
        ControlHandle c = nullptr;
        text[0] = 0;
        if (item <= gShown.items && GetDialogItemAsControl(d, item, &c) == noErr && c)
            GetCTitle(c, text);
        *titles[item - kPickerCancelItem] = text;
    }
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(GetDialogPort(d));
    Rect r = d->port.portRect;
    Point topLeft = {r.top, r.left};
    LocalToGlobal(&topLeft);
    gShown.bounds = Rect{topLeft.v, topLeft.h, (int16_t)(topLeft.v + r.bottom - r.top), (int16_t)(topLeft.h + r.right - r.left)};
    _SetPort(saved);
}

namespace {

class PickerDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        // Plain buttons and texts; user items keep the toolbox's own
        // definition, so the picker's field, slider and grid are drawn.
        dialogtest::RegisterDefinitions({23, 17, 18, 5});
        FlushEvents(everyEvent, 0);
    }
    // Posts the keys, then runs the picker on `colour`.
    int16_t Run(RGBColor &colour, const std::vector<std::pair<uint8_t, char>> &keys, const char *none = nullptr)
    {
        for (auto k : keys)
            PostEvent(keyDown, (uint64_t)k.first << 8 | (uint8_t)k.second);
        Point where = {400, 500};
        return TeloPickColor(&where, nullptr, nullptr, nullptr, none, nullptr, 0, &colour);
    }
    static std::vector<std::pair<uint8_t, char>> TypeHtml(const char *text)
    {
        std::vector<std::pair<uint8_t, char>> keys(6, {0x30, '\t'}); // R to HTML
        for (const char *p = text; *p; p++)
            keys.push_back({0, *p});
        keys.push_back({76, 3}); // the keypad's Enter
        return keys;
    }
};

} // namespace

TEST(ColorPicker, HslRoundTripsWithinOneStep)
{
    // Every colour of the standard table back from HSL within 1/255.
    ASSERT_TRUE(TeloInitColorManager());
    for (int i = 0; i < 256; i++) {
        RGBColor c;
        Index2Color(i, &c);
        float in[3] = {c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f}, hsl[3], out[3];
        TeloRGBToHSL(in[0], in[1], in[2]);
        Hsl(hsl);
        for (float v : hsl) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
        TeloHSLToRGB(&out[0], &out[1], &out[2], hsl[0], hsl[1], hsl[2]);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(out[k], in[k], 1.0f / 255.0f) << "colour " << i << " component " << k;
    }
    // Known points: orange is hue 30 degrees, full saturation, half light.
    TeloRGBToHSL(1.0f, 0.5f, 0.0f);
    float hsl[3];
    Hsl(hsl);
    EXPECT_NEAR(hsl[0], 30.0f / 360.0f, 1e-5);
    EXPECT_NEAR(hsl[1], 1.0f, 1e-5);
    EXPECT_NEAR(hsl[2], 0.5f, 1e-5);
}

TEST(ColorPicker, NoSaturationIsTheSameGreyForEveryHue)
{
    for (float hue : {0.0f, 0.2f, 0.5f, 0.77f, 1.0f}) {
        TeloSetPickerColor(0.1f, 0.9f, 0.3f);
        ASSERT_TRUE(TeloPickerTypedValue(kPickerLightnessItem, "40"));
        ASSERT_TRUE(TeloPickerTypedValue(kPickerSaturationItem, "0"));
        ASSERT_TRUE(TeloPickerTypedValue(kPickerHueItem, std::to_string((int)(hue * 100)).c_str()));
        float rgb[3];
        Rgb(rgb);
        for (float v : rgb)
            EXPECT_FLOAT_EQ(v, 0.4f) << "hue " << hue;
    }
}

TEST(ColorPicker, TypedValues)
{
    struct Case {
        int16_t item;
        const char *text;
        bool accepted;
        float r, g, b;
    } cases[] = {
        {kPickerHtmlItem, "FF8000", true, 1.0f, 128 / 255.0f, 0.0f},
        {kPickerHtmlItem, "#ff8000", true, 1.0f, 128 / 255.0f, 0.0f},
        {kPickerHtmlItem, "FF800", false, 0.2f, 0.4f, 0.6f},
        {kPickerHtmlItem, "#FF80001", false, 0.2f, 0.4f, 0.6f},
        {kPickerHtmlItem, "GG8000", false, 0.2f, 0.4f, 0.6f},
        {kPickerRedItem, "255", true, 1.0f, 0.4f, 0.6f},
        {kPickerGreenItem, "300", true, 0.2f, 1.0f, 0.6f}, // held at 1
        {kPickerBlueItem, "0", true, 0.2f, 0.4f, 0.0f},
        {kPickerRedItem, "", false, 0.2f, 0.4f, 0.6f},
        {kPickerRedItem, "-4", false, 0.2f, 0.4f, 0.6f},
        {kPickerRedItem, "1e3", false, 0.2f, 0.4f, 0.6f},
        {kPickerLightnessItem, "100", true, 1.0f, 1.0f, 1.0f},
    };
    for (const Case &c : cases) {
        TeloSetPickerColor(0.2f, 0.4f, 0.6f);
        EXPECT_EQ(TeloPickerTypedValue(c.item, c.text), c.accepted) << c.text;
        float rgb[3];
        Rgb(rgb);
        EXPECT_NEAR(rgb[0], c.r, 1e-5) << c.text;
        EXPECT_NEAR(rgb[1], c.g, 1e-5) << c.text;
        EXPECT_NEAR(rgb[2], c.b, 1e-5) << c.text;
    }
    TeloSetPickerColor(0.2f, 0.4f, 0.6f);
    ASSERT_TRUE(TeloPickerTypedValue(kPickerHtmlItem, "#FF8000"));
    float hsl[3];
    Hsl(hsl);
    EXPECT_NEAR(hsl[0] * 360.0f, 30.1f, 0.2f); // 128 rather than 127.5
    EXPECT_NEAR(hsl[1], 1.0f, 1e-5);
    EXPECT_NEAR(hsl[2], 0.5f, 1e-5);
}

TEST_F(PickerDialog, OkWritesTheColourAndRemembersIt)
{
    RGBColor c = {0x1000, 0x2000, 0x3000};
    ASSERT_EQ(Run(c, TypeHtml("FF8000")), kPickOK);
    EXPECT_EQ(c.red, 65535);
    EXPECT_EQ(c.green, 32896); // 128/255 of 65535
    EXPECT_EQ(c.blue, 0);
    // 257, mode 0, palette 2 (no caller colours, no recent ones yet), one
    // recent colour: all little-endian words.
    Bytes want = {0x01, 0x01, 0, 0, 2, 0, 1, 0, 0xFF, 0xFF, 0x80, 0x80, 0, 0};
    EXPECT_EQ(ReadFileBytes(PrefPath()), want);

    RGBColor blue = {0x1000, 0x2000, 0x3000};
    ASSERT_EQ(Run(blue, {{76, 3}}), kPickOK);
    EXPECT_EQ(blue.red, 0x1000);
    EXPECT_EQ(blue.blue, 0x3000);
    // Choosing the orange again moves it to the front, not repeated.
    RGBColor orange = {65535, 32896, 0};
    ASSERT_EQ(Run(orange, {{76, 3}}), kPickOK);
    want = {0x01, 0x01, 0, 0, 2, 0, 2, 0, 0xFF, 0xFF, 0x80, 0x80, 0, 0, 0x00, 0x10, 0x00, 0x20, 0x00, 0x30};
    EXPECT_EQ(ReadFileBytes(PrefPath()), want);
}

TEST_F(PickerDialog, CancelAndRefusedKeysChangeNothing)
{
    RGBColor c = {0x1234, 0x5678, 0x9ABC};
    // A letter in the red field is refused; Escape cancels.
    ASSERT_EQ(Run(c, {{0, 'x'}, {0x35, 27}}), kPickCancel);
    EXPECT_EQ(c.red, 0x1234);
    EXPECT_EQ(c.blue, 0x9ABC);
    EXPECT_FALSE(FichierExiste(PrefPath().c_str()));

    // Caret and focus moves and a refused blank leave the texts as they
    // were: the colour is not rounded to the fields' whole numbers (0x1234
    // shows as red 18 of 255).
    ASSERT_EQ(Run(c, {{0x7B, 28}, {0x30, '\t'}, {0x31, ' '}, {0x7C, 29}, {76, 3}}, "None"), kPickOK);
    EXPECT_EQ(c.red, 0x1234);
    EXPECT_EQ(c.green, 0x5678);
    EXPECT_EQ(c.blue, 0x9ABC);
}

TEST_F(PickerDialog, ForeignPreferenceFileIsIgnored)
{
    Bytes foreign = {0x02, 0x01, 2, 0, 3, 0, 1, 0, 1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(WriteFileBytes(PrefPath(), foreign.data(), foreign.size()));
    RGBColor c = {0, 0, 0};
    ASSERT_EQ(Run(c, {{76, 3}}), kPickOK);
    Bytes want = {0x01, 0x01, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ReadFileBytes(PrefPath()), want);
}

TEST(ColorPicker, GridCellsAndTheCurrentColourFrame)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(80, 20);
    _SetPort(port);
    port->legacyQD = 1;
    const RGBColor colours[4] = {{65535, 0, 0}, {0, 65535, 0}, {0, 0, 65535}, {65535, 65535, 0}};
    Rect r = {0, 0, 20, 80};
    // Four colours are one row of four 20 x 20 cells, each framed in black;
    // the current one (blue) framed black then white.
    TeloDrawColorGrid(colours, 4, &r, &colours[2]);
    WritePortArtifact("ColorPickerGrid", port, 80, 20);
    EXPECT_EQ(Get(port, 10, 10), (Px{0, 0, 255, 255})); // blue, green, red, alpha
    EXPECT_EQ(Get(port, 30, 10), (Px{0, 255, 0, 255}));
    EXPECT_EQ(Get(port, 50, 10), (Px{255, 0, 0, 255}));
    EXPECT_EQ(Get(port, 70, 10), (Px{0, 255, 255, 255}));
    EXPECT_EQ(Get(port, 20, 10), Grey(0));  // the green cell's frame
    EXPECT_EQ(Get(port, 40, 10), Grey(0));  // the blue cell's outer frame
    EXPECT_EQ(Get(port, 41, 10), Grey(255)); // and its inner white one
    EXPECT_EQ(Get(port, 21, 10), (Px{0, 255, 0, 255}));
    TeloClosePortOffscreen(port);
}

TEST_F(PickerDialog, ClicksCycleTheModeChooseThePaletteAndPickACell)
{
    // The dialog opens centred on (500, 400): its top left at (347, 152).
    auto Click = [](int16_t h, int16_t v) {
        EvQElPtr e = nullptr;
        ASSERT_EQ(PPostEvent(mouseDown, 0, &e), noErr);
        e->evt.where = Point{(int16_t)(152 + v), (int16_t)(347 + h)};
        PostEvent(mouseUp, 0);
    };
    Click(20, 15);       // the mode switch: mode 0 to 1
    Click(20, 15);       // and to 2
    Click(8 + 63 + 5, 300); // the fourth palette button: the grey ramp
    Click(8 + 2, 318 + 2);  // the grid's first cell
    PostEvent(keyDown, (uint64_t)76 << 8 | 3);
    RGBColor c = {0x1234, 0x5678, 0x9ABC};
    Point where = {400, 500};
    ASSERT_EQ(TeloPickColor(&where, "Ink", "Take", "Leave", nullptr, nullptr, 0, &c), kPickOK);

    GrafPort *grey = TeloCreatePortOffscreen256Gray(1, 1);
    _SetPort(grey);
    RGBColor first;
    Index2Color(0, &first);
    TeloClosePortOffscreen(grey);
    EXPECT_EQ(c.red, first.red);
    EXPECT_EQ(c.green, first.green);
    EXPECT_EQ(c.blue, first.blue);
    Bytes prefs = ReadFileBytes(PrefPath());
    ASSERT_GE(prefs.size(), 8u);
    EXPECT_EQ(prefs[2], 2); // mode
    EXPECT_EQ(prefs[4], 3); // palette
}

TEST_F(PickerDialog, PressesInTheFieldAndSliderSetTheComponents)
{
    auto Click = [](int16_t h, int16_t v) {
        EvQElPtr e = nullptr;
        ASSERT_EQ(PPostEvent(mouseDown, 0, &e), noErr);
        e->evt.where = Point{(int16_t)(152 + v), (int16_t)(347 + h)};
        PostEvent(mouseUp, 0);
    };
    // Mode 0: the field is hue across, saturation down; the slider lightness.
    // Hue 51/255 (72 degrees) at full saturation, then lightness 0.75 from
    // the slider a quarter of the way down.
    Click(8 + 51, 30);
    Click(280, 30 + 64);
    PostEvent(keyDown, (uint64_t)76 << 8 | 3);
    RGBColor c = {0x8000, 0x8000, 0x8000};
    Point where = {400, 500};
    ASSERT_EQ(TeloPickColor(&where, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &c), kPickOK);
    float r, g, b;
    TeloHSLToRGB(&r, &g, &b, 51.0f / 255.0f, 1.0f, 1.0f - 64.0f / 255.0f);
    EXPECT_NEAR(c.red, r * 65535, 2);
    EXPECT_NEAR(c.green, g * 65535, 2);
    EXPECT_NEAR(c.blue, b * 65535, 2);
}

TEST_F(PickerDialog, TitlesByLanguageAndPlacement)
{
    struct Case {
        int16_t language;
        const char *title, *ok, *cancel, *none;
        std::string wantTitle, wantCancel, wantOK, wantNone;
        int16_t items;
    } cases[] = {
        {0, nullptr, nullptr, nullptr, "", "ICON:color, Color Picker", "Annuler", "OK", "Aucune", 23},
        {4, "", "", "", "", "ICON:color, Color Picker", "Cancelar", "Aceptar", "Ninguno", 23},
        {5, "Ink", nullptr, nullptr, nullptr, "Ink", "Cancel", "OK", "", 22}, // no None without a title
        {7, nullptr, "Neem", "Terug", "Niets", "ICON:color, Color Picker", "Terug", "Neem", "Niets", 23},
    };
    for (const Case &c : cases) {
        gLanguage = c.language;
        PostEvent(keyDown, (uint64_t)0x35 << 8 | 27);
        RGBColor colour = {0, 0, 0};
        Point where = {400, 500};
        ASSERT_EQ(TeloPickColor(&where, c.title, c.ok, c.cancel, c.none, nullptr, 0, &colour), kPickCancel);
        EXPECT_EQ(gShown.title, c.wantTitle);
        EXPECT_EQ(gShown.cancel, c.wantCancel) << c.language;
        EXPECT_EQ(gShown.ok, c.wantOK) << c.language;
        EXPECT_EQ(gShown.none, c.wantNone) << c.language;
        EXPECT_EQ(gShown.items, c.items);
    }
    EXPECT_EQ(gShown.windowClass, (uint32_t)kModalWindowClass) << "a modal window";
    EXPECT_EQ(gShown.transparency, 0) << "never translucent";
    // Centred on the point: 306 x 497 from (500 - 153, 400 - 248).
    EXPECT_EQ(gShown.bounds.left, 347);
    EXPECT_EQ(gShown.bounds.top, 152);
    EXPECT_EQ(gShown.bounds.right - gShown.bounds.left, 306);
    EXPECT_EQ(gShown.bounds.bottom - gShown.bounds.top, 497);
    // Near the screen's left edge the dialog keeps 20 pixels from it.
    PostEvent(keyDown, (uint64_t)0x35 << 8 | 27);
    RGBColor colour = {0, 0, 0};
    Point near = {400, 60};
    TeloPickColor(&near, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &colour);
    EXPECT_EQ(gShown.bounds.left, 20);
}
