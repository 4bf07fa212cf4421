// Colour numbers, texts, HSV, the standard table and its default palette
// image, the predefined indices and the port colour calls on the three
// kinds of 8-bit port.
#include "ColorManager.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace color_manager_test {

namespace {

void ExpectRGB(const RGBColor &c, uint16_t r, uint16_t g, uint16_t b)
{
    EXPECT_EQ(c.red, r);
    EXPECT_EQ(c.green, g);
    EXPECT_EQ(c.blue, b);
}

class ColorPorts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TeloInitColorManager());
        plain = CreateNewPort();
        down = CreateNewPort();
        up = CreateNewPort();
        down->device = kTeloGrayDownDevice;
        up->device = kTeloGrayUpDevice;
        _SetPort(plain);
    }
    void TearDown() override
    {
        DisposePort(plain);
        DisposePort(down);
        DisposePort(up);
    }
    GrafPtr plain = nullptr, down = nullptr, up = nullptr;
};

} // namespace

TEST(ColorNumbers, StandardTableFollowsTheColourCube)
{
    struct Case {
        int index;
        uint16_t r, g, b;
    } cases[] = {
        {0, 0, 0, 0},                 // out of range: black
        {256, 0, 0, 0},               // out of range: black
        {1, 0, 0, 0},                 // black replaces the cube's second corner
        {2, 0xFFFF, 0xFFFF, 0x9999},  // first cube entry
        {35, 0xFFFF, 0, 0},           // red: cube cell (0, 5, 5)
        {214, 0, 0, 0x3333},          // last cube entry
        {215, 0xEEEE, 0, 0},          // red ramp
        {234, 0, 0x1111, 0},          // end of the green ramp
        {247, 0xBBBB, 0xBBBB, 0xBBBB},// grey ramp
        {255, 0xFFFF, 0xFFFF, 0xFFFF} // white instead of black
    };
    for (const Case &c : cases) {
        RGBColor rgb;
        CvtIndexEnRGB(c.index, &rgb);
        SCOPED_TRACE(c.index);
        ExpectRGB(rgb, c.r, c.g, c.b);
    }
    RGBColor red = {0xFFFF, 0, 0}, nearRed = {0xFE00, 0x0100, 0x0200}, odd = {1, 2, 3};
    EXPECT_EQ(CvtRGBEnIndex(&red), 35);
    EXPECT_EQ(CvtRGBEnIndex(&odd), -1);
    EXPECT_EQ(CvtRGBEnIndexProche(&nearRed), 35);
    EXPECT_EQ(TeloCvtStrToIndex("#FF0000"), 35);
    EXPECT_EQ(CvtStrEnIndexProche("0000FF"), 210);
    char buf[8];
    TeloCvtIndexToStr(35, buf);
    EXPECT_STREQ(buf, "#FF0000");
    TeloCvtIndexToStr(300, buf);
    EXPECT_STREQ(buf, "#000000");
}

TEST(ColorNumbers, DefaultPaletteImageIsBigEndianFromTheCube)
{
    uint8_t image[kTeloDefaultPaletteBytes];
    TeloBuildDefaultPaletteImage(image);
    EXPECT_EQ(sizeof image, 4112u);
    // Header: entry count 256 big-endian, the rest zero.
    const uint8_t header[16] = {0x01, 0x00};
    EXPECT_EQ(memcmp(image, header, 16), 0);
    // Entry 2 (16 + 2 x 16): FFFF FFFF 9999, then ten zero bytes.
    const uint8_t entry2[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0x99, 0x99};
    EXPECT_EQ(memcmp(image + 48, entry2, 16), 0);
    // Entry 1 black, entry 255 white.
    const uint8_t black[16] = {};
    EXPECT_EQ(memcmp(image + 32, black, 16), 0);
    const uint8_t white[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(memcmp(image + 16 + 255 * 16, white, 16), 0);
}

TEST(ColorNumbers, TwentyFourBitNumbersAndTexts)
{
    RGBColor c;
    CvtColorNumberToRGB(0x12AB34, &c);
    ExpectRGB(c, 0x1200, 0xAB00, 0x3400);
    TeloCvtColorHTMLtoRGBColor(0x12AB34, &c);
    ExpectRGB(c, 0x1212, 0xABAB, 0x3434);
    EXPECT_EQ(CvtRGBToColorNumber(&c), 0x12AB34u);
    EXPECT_EQ(CvtStrToColorNumber("#12345678"), 0x345678u);
    // Read as "%x" reads a number: every digit counts and the last six
    // make the colour; a "0x" prefix is accepted.
    EXPECT_EQ(CvtStrToColorNumber("#123456789"), 0x456789u);
    EXPECT_EQ(CvtStrToColorNumber("0x336699"), 0x336699u);
    CvtStrToRgb("abcdef", &c);
    ExpectRGB(c, 0xAB00, 0xCD00, 0xEF00);
    char buf[8];
    CvtColorNumberToStr(0x0A0B0C, buf);
    EXPECT_STREQ(buf, "#0A0B0C");
    float r, g, b;
    TeloCvtColorHTMLtoColorFloat(0x1FF8000, &r, &g, &b); // red keeps every bit above 15
    EXPECT_FLOAT_EQ(r, 511.0f / 255.0f);
    EXPECT_FLOAT_EQ(g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(TeloCvtColorFloatToColorHTML(1.0f, 0.5f, 0.0f), 0xFF7F00u);
    RGBColor from = {0, 0x1000, 0xFFFF}, to = {0xFFFF, 0x1000, 0};
    RGBColor mid = ComputeIntermediateColor(&from, &to, 0.5f);
    ExpectRGB(mid, 0x7FFF, 0x1000, 0x7FFF);
}

TEST(ColorNumbers, TextWithAlphaIsReadByItsLength)
{
    struct Case {
        const char *text;
        uint16_t r, g, b;
        bool hasAlpha;
        uint8_t alpha;
    } cases[] = {
        {"#", 0, 0, 0, false, 0},
        {"#7", 0x7777, 0x7777, 0x7777, false, 0},
        {"#80", 0x8888, 0x8888, 0x8888, true, 0},
        {"#0F8", 0, 0xFFFF, 0x8888, false, 0},
        {"#0F8C", 0, 0xFFFF, 0x8888, true, 0xCC},
        {"336699", 0x3333, 0x6666, 0x9999, false, 0},
        {"#FF000080", 0xFFFF, 0, 0, true, 0x80},
        // Odd lengths read every digit, so the last ones give the alpha.
        {"#12345", 0x2222, 0x3333, 0x4444, true, 0x55},
        {"#1234567", 0x2323, 0x4545, 0x6767, false, 0},
        {"#FF00008040", 0, 0, 0x8080, true, 0x40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        RGBColor rgb = {1, 1, 1};
        uint8_t alpha = 0x01;
        EXPECT_EQ(CvtStrToRgbAlpha(c.text, &rgb, &alpha) != 0, c.hasAlpha);
        ExpectRGB(rgb, c.r, c.g, c.b);
        if (c.hasAlpha) {
            EXPECT_EQ(alpha, c.alpha);
        }
    }
}

TEST(ColorNumbers, HueSaturationValue)
{
    struct Case {
        RGBColor rgb;
        int32_t hue, saturation, value, result;
    } cases[] = {
        {{0, 0, 65535}, 43690, 65535, 65535, 43690}, // blue: 4 x 10922.5
        {{0, 65535, 0}, 21845, 65535, 65535, 21845}, // green: 2 x 10922.5
        {{65535, 0, 0}, 65535, 65535, 65535, 65535}, // red: 5 + 1 sectors
        {{0, 0, 0}, -1, 0, 0, -1},
        {{0x8000, 0x8000, 0x8000}, -1, 0, 0x8000, 0x8000}, // grey returns its value
        {{65535, 32768, 0}, 10922 / 2 + 10922 / 2 + 1, 65535, 65535, -2},
        // Hues that are whole numbers exactly: 12/17, 5.6 and 2.8 sectors
        // of 10922.5 give 7710, 61166 and 30583, not one less.
        {{20, 15, 3}, 7710, 55704, 20, 7710},
        {{7, 2, 4}, 61166, 46810, 7, 61166},
        {{8, 18, 16}, 30583, 36408, 18, 30583},
    };
    for (const Case &c : cases) {
        TeloHSVColor hsv;
        int32_t result = TeloRGBToHSV(&c.rgb, &hsv);
        SCOPED_TRACE(c.rgb.red);
        if (c.result != -2) {
            EXPECT_EQ(hsv.hue, c.hue);
            EXPECT_EQ(result, c.result);
        } else {
            // Orange: 1 - gc with gc = 32767 / 65535, about half a sector.
            EXPECT_NEAR(hsv.hue, 5461, 1);
        }
        EXPECT_EQ(hsv.saturation, c.saturation);
        EXPECT_EQ(hsv.value, c.value);
    }
}

TEST_F(ColorPorts, TablesAndPredefinedIndices)
{
    CTabHandle def = TeloDefault8BitsColorTable;
    ASSERT_NE(def, nullptr);
    EXPECT_EQ((*def)->ctSeed, 598u);
    EXPECT_EQ((*def)->ctSize, 256);
    ExpectRGB((*def)->ctTable[2].rgb, 0xFFFF, 0xFFFF, 0x9999);
    EXPECT_EQ((*TeloGray8BitsColorTable)->ctSeed, 606u);
    ExpectRGB((*TeloGray8BitsColorTable)->ctTable[1].rgb, 0xFEFE, 0xFEFE, 0xFEFE);
    ExpectRGB((*TeloGray8BitsUpColorTable)->ctTable[255].rgb, 0xFFFF, 0xFFFF, 0xFFFF);
    // white, black, yellow, dark grey, magenta, grey, red, light grey, cyan,
    // -, green, -, blue
    const int16_t expected[13] = {0, 1, 5, 129, 30, 86, 35, 247, 180, 0, 185, 0, 210};
    for (int i = 0; i < 13; i++)
        EXPECT_EQ(TeloIndexPredefColor[i], expected[i]) << "slot " << i;
    EXPECT_EQ(TeloIndexXorCouleur[0], 1);   // white -> black
    EXPECT_EQ(TeloIndexXorCouleur[35], 180); // red -> cyan
    RGBColor c;
    GetEntryColor(TeloDefault8BitsPalette, 35, &c);
    ExpectRGB(c, 0xFFFF, 0, 0);
    GetEntryColor(TeloDefault8BitsPalette, 256, &c);
    ExpectRGB(c, 0, 0, 0);
}

TEST_F(ColorPorts, ClassicConstantsOnTheThreeKindsOfPort)
{
    struct Case {
        GrafPtr *port;
        int32_t constant;
        uint32_t index;
        uint16_t grey;
    } cases[] = {
        {&down, 33, 255, 0}, {&up, 33, 0, 0}, {&down, 30, 0, 0xFFFF}, {&up, 30, 255, 0xFFFF}, {&plain, 33, 1, 0},
    };
    for (const Case &c : cases) {
        _SetPort(*c.port);
        ForeColor(c.constant);
        EXPECT_EQ((*c.port)->fgColor, (uint32_t)c.constant);
        EXPECT_EQ((*c.port)->fgColorIndex, c.index);
        ExpectRGB((*c.port)->rgbFgColor, c.grey, c.grey, c.grey);
    }
    _SetPort(plain);
    ForeColor(205);
    EXPECT_EQ(plain->fgColorIndex, 35u);
    BackColor(409);
    EXPECT_EQ(plain->bkColorIndex, 210u);
    ExpectRGB(plain->rgbBkColor, 0, 0, 0xFFFF);
    // A constant past the thirteen slots keeps the colour it had.
    ForeColor(1000);
    EXPECT_EQ(plain->fgColor, 1000u);
    EXPECT_EQ(plain->fgColorIndex, 35u);

    RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
    _SetPort(down);
    EXPECT_EQ(Color2Index(&white), 0);
    _SetPort(up);
    EXPECT_EQ(Color2Index(&white), 255);
    RGBColor c;
    Index2Color(256, &c); // past the table: black
    ExpectRGB(c, 0, 0, 0);
}

TEST_F(ColorPorts, InverseTableAndLastColourCache)
{
    struct Case {
        RGBColor rgb;
        int32_t index;
    } cases[] = {
        {{0xFFFF, 0xFFFF, 0xFFFF}, 0}, {{0, 0, 0}, 1}, {{0xFFFF, 0, 0}, 35}, {{0, 0xFFFF, 0}, 185},
        {{0, 0, 0xFFFF}, 210},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Color2Index(&c.rgb), c.index);
    ASSERT_NE(TeloDeviceITable, nullptr);
    EXPECT_EQ((*TeloDeviceITable)->iTabRes, 5);
    EXPECT_EQ((*TeloDeviceITable)->iTabSeed, 598u);
    EXPECT_EQ(GetTailleHandle((Handle)TeloDeviceITable), 32768 + 8);

    // The last colour looked up is answered from the cache: spoil its cell
    // and the index stays; another colour reads the (spoilt) table.
    RGBColor blue = {0, 0, 0xFFFF}, red = {0xFFFF, 0, 0};
    (*TeloDeviceITable)->iTTable[31] = 99; // cell of pure blue
    RGBForeColor(&blue);
    EXPECT_EQ(plain->fgColorIndex, 210u);
    ExpectRGB(plain->rgbFgColor, 0, 0, 0xFFFF);
    RGBBackColor(&red);
    EXPECT_EQ(plain->bkColorIndex, 35u);
    RGBForeColor(&blue);
    EXPECT_EQ(plain->fgColorIndex, 99u);

    SetForeColor(35);
    ExpectRGB(plain->rgbFgColor, 0xFFFF, 0, 0);
    EXPECT_EQ(GetLastForeColor(), 35);
    SetRGBForeGray(0x4444);
    ResetForeColor();
    ExpectRGB(plain->rgbFgColor, 0xFFFF, 0, 0);
}

// The inverse table holds, for the centre of every cell, the first entry
// (in table order) at the smallest hue-saturation-value distance, whatever
// order the search goes in: checked cell by cell against a pass over the
// whole table, for the standard table and for tables with repeated
// colours, greys only, and one or two entries, at the three resolutions.
TEST_F(ColorPorts, InverseTableCellsHoldTheFirstNearestEntry)
{
    auto table = [](const std::vector<RGBColor> &colours) {
        CTabHandle t = (CTabHandle)NewHandle((Size)(8 + 8 * colours.size()));
        (*t)->ctSeed = 7;
        (*t)->ctFlags = 0;
        (*t)->ctSize = (uint16_t)colours.size();
        for (size_t i = 0; i < colours.size(); i++)
            (*t)->ctTable[i] = ColorSpec{(uint16_t)i, colours[i]};
        return t;
    };
    std::vector<RGBColor> standard;
    for (int i = 0; i < (*TeloDefault8BitsColorTable)->ctSize; i++)
        standard.push_back((*TeloDefault8BitsColorTable)->ctTable[i].rgb);
    std::vector<RGBColor> repeated = {{0x8000, 0x8000, 0x8000}, {0xFFFF, 0, 0}, {0x8000, 0x8000, 0x8000},
                                      {0xFFFF, 0, 0},           {0, 0x4000, 0xFFFF}, {0, 0, 0},
                                      {0xFFFF, 0xFFFF, 0xFFFF}, {0x1234, 0x5678, 0x9ABC}};
    std::vector<RGBColor> greys;
    for (int v = 0xFFFF; v >= 0; v -= 0x1111)
        greys.push_back({(uint16_t)v, (uint16_t)v, (uint16_t)v});
    const std::vector<std::vector<RGBColor>> tables = {
        standard, repeated, greys, {{0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0xFFFF}}, {{0x4000, 0, 0x4000}}};
    for (size_t k = 0; k < tables.size(); k++) {
        const std::vector<RGBColor> &colours = tables[k];
        std::vector<TeloHSVColor> hsv(colours.size());
        for (size_t i = 0; i < colours.size(); i++)
            TeloRGBToHSV(&colours[i], &hsv[i]);
        CTabHandle t = table(colours);
        for (int16_t res = 3; res <= 5; res++) {
            ITabHandle it = (ITabHandle)NewHandle(8);
            MakeITable(t, it, res);
            ASSERT_EQ(GetHandleSize((Handle)it), (Size)(8 + (1 << (3 * res))));
            const int side = 1 << res;
            int wrong = 0;
            for (int cell = 0; cell < side * side * side; cell++) {
                auto centre = [res](int k) { return (uint16_t)std::min(65535, (2 * k + 1) << (15 - res)); };
                const RGBColor c = {centre(cell >> (2 * res)), centre((cell >> res) & (side - 1)),
                                    centre(cell & (side - 1))};
                TeloHSVColor h;
                TeloRGBToHSV(&c, &h);
                int best = 0, bestD = INT32_MAX;
                for (size_t i = 0; i < colours.size(); i++) {
                    const int ds = std::abs(h.saturation - hsv[i].saturation), dv = std::abs(h.value - hsv[i].value);
                    int d = ds + dv;
                    if (h.hue >= 0 && hsv[i].hue >= 0) {
                        int dh = std::abs(h.hue - hsv[i].hue);
                        d = 2 * std::min(dh, 65536 - dh) + ds / 2 + dv / 2;
                    }
                    if (d < bestD) {
                        bestD = d;
                        best = (int)i;
                    }
                }
                wrong += (*it)->iTTable[cell] != best;
            }
            EXPECT_EQ(wrong, 0) << "table " << k << " resolution " << res;
            DisposeHandle((Handle)it);
        }
        DisposeHandle((Handle)t);
    }
}

TEST_F(ColorPorts, ConversionTableForAGreyPort)
{
    _SetPort(down);
    calcule_lut(TeloDefault8BitsColorTable);
    EXPECT_EQ(conversion[0], 0);    // white
    EXPECT_EQ(conversion[1], 255);  // black
    EXPECT_EQ(conversion[247], 255 - (3 * 0xBBBB) / 768);
    ExpectRGB(TeloRGBSource[35], 0xFFFF, 0, 0);

    // GetSubTable maps each entry to the nearest index of the target.
    CTabHandle sub = (CTabHandle)NewHandleMemClear(8 + 2 * 8, TELO_FOURCC('t', 'e', 's', 't'));
    (*sub)->ctSize = 2;
    (*sub)->ctTable[0].rgb = {0xFFFF, 0, 0};
    (*sub)->ctTable[1].rgb = {0, 0, 0};
    GetSubTable(sub, 4, TeloDefault8BitsColorTable);
    EXPECT_EQ((*sub)->ctTable[0].value, 35);
    EXPECT_EQ((*sub)->ctTable[1].value, 1);
    DisposeHandleMem((Handle)sub);
}

// A 'pltt' resource in the stored palette layout (16-byte big-endian
// header whose first field is the entry count, then 16-byte entries that
// begin with the RGBColor) becomes a native palette, and the detached
// resource is released through the tagged layer in every memory mode.
class PaletteResources : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PaletteResources, GetNewPaletteConvertsAndReleasesTheResource)
{
    TeloMemMode = GetParam();
    ASSERT_TRUE(UseScratchFolders());
    CreateResFile("Colours.rsr");
    int16_t ref = OpenResFile("Colours.rsr");
    ASSERT_GT(ref, 0);
    const unsigned char stored[16 + 2 * 16] = {
        0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                // count 2
        0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // (FFFF, 8000, 0001)
        0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // (1234, 5678, 9ABC)
    Handle res = NewHandleMem((Size)sizeof stored, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*res, stored, sizeof stored);
    AddResource(res, TELO_FOURCC('p', 'l', 't', 't'), 300, "");
    ASSERT_EQ(ResError(), noErr);

    Handle pal = GetNewPalette(300);
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(((Palette *)*pal)->pmEntries, 2);
    RGBColor c;
    GetEntryColor(pal, 0, &c);
    ExpectRGB(c, 0xFFFF, 0x8000, 0x0001);
    GetEntryColor(pal, 1, &c);
    ExpectRGB(c, 0x1234, 0x5678, 0x9ABC);
    DisposeHandleMem(pal);
    EXPECT_EQ(GetNewPalette(301), nullptr);
    CloseResFile(ref);
}

INSTANTIATE_TEST_SUITE_P(MemoryModes, PaletteResources, ::testing::Values(0u, 2u, 3u));

}  // namespace color_manager_test
