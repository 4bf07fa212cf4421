// Text measured and drawn with FreeType in 32-bit offscreen ports, black
// on white, with the font fixtures: advances, bold, anti-aliasing, the
// Cyrillic fallback, clipping, rotation, music fonts and an unreadable
// font file. Every drawing is kept as a PNG.
#include "WinterSysText.h"

#include "FontSettings.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PixelBlocks.h"
#include "PortText.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "WinterSysFontDialog.h"
#include "WinterSysFonts.h"
#include "WinterSysFreeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>
#include <math.h>
#include <string.h>
#include <string>

// The font chooser of this test: cancels, or answers with gChooserAnswer.
static bool gChooserOk;
static WinterFontChoice gChooserSeen, gChooserAnswer;
static int16_t gChooserPanels;
extern "C" Boolean WinterSysGetFont(int32_t, const char *title, int16_t, int16_t, WinterFontChoice *choice,
                                    int16_t panels)
{
    EXPECT_STREQ(title, "Font");
    gChooserSeen = *choice;
    gChooserPanels = panels;
    if (gChooserOk)
        *choice = gChooserAnswer;
    return gChooserOk;
}

namespace {

// Advances of Fixture Latin in units of its 2048-unit em.
int32_t LatinAdvance(char c) { return 500 + 10 * (c - 32); }

class GlyphText : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        UsePrivateFontConfig();
        TeloGetFontList();
        TeloSetTypeAntialias(1);
        port = NewOffscreen(200, 60);
        ASSERT_NE(port, nullptr);
        Fill(port, Grey(255));
        _SetPort(port);
        Use("Fixture Latin", 24);
    }
    void TearDown() override
    {
        if (!port)
            return;
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        WritePortArtifact(std::string("text-") + info->name() + ".png", port, 200, 60);
        WinterSysDisposeExtraPortData(port);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    void Use(const char *family, float size, uint8_t face = 0)
    {
        port->txFont = TeloGetFontIDFromName(family);
        port->txSize = size;
        port->txFace = face;
    }
    int32_t Inked(int32_t x0 = 0, int32_t y0 = 0, int32_t x1 = 200, int32_t y1 = 60)
    {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; y++)
            for (int32_t x = x0; x < x1; x++)
                n += !(Get(port, x, y) == Grey(255));
        return n;
    }
};

TEST_F(GlyphText, PreciseWidthsAreLinearAdvancesAndOthersWholePixels)
{
    const char *word = "Hamburgefonstiv";
    double units = 0;
    for (const char *p = word; *p; p++)
        units += LatinAdvance(*p);
    port->preciseText = 1;
    EXPECT_NEAR(SystemDependantTextWidth(word, 15, 0), units * 24 / 2048, 0.001);
    port->preciseText = 0; // same size: the cached fractional advances do not serve
    float whole = SystemDependantTextWidth(word, 15, 0);
    EXPECT_EQ(whole, floorf(whole));
    Use("Fixture Latin", 13);
    for (const char *p = word; *p; p++) {
        float w = SystemDependantTextWidth(p, 1, 0);
        EXPECT_EQ(w, floorf(w)) << *p;
        EXPECT_NEAR(w, LatinAdvance(*p) * 13 / 2048.0, 2.0) << *p;
    }
    EXPECT_EQ(SystemDependantTextWidth(word, 0, 0), 0.0f);
}

TEST_F(GlyphText, BoldWithoutABoldFaceAddsPixelsPerCharacter)
{
    const struct {
        float size;
        int32_t extra;
    } cases[] = {{12, 1}, {34, 2}};
    for (const auto &c : cases) {
        Use("Fixture Solo", c.size);
        float plain = SystemDependantTextWidth("abcd", 4, 0);
        Use("Fixture Solo", c.size, kTeloStyleBold);
        EXPECT_FLOAT_EQ(SystemDependantTextWidth("abcd", 4, 0), plain + 4 * c.extra) << c.size;
    }
    // A family with a Bold face draws that face instead: its own advances.
    Use("Fixture Latin", 10, kTeloStyleBold);
    port->preciseText = 1;
    EXPECT_NEAR(SystemDependantTextWidth("a", 1, 0), (LatinAdvance('a') + 40) * 10 / 2048.0, 0.001);
}

TEST_F(GlyphText, UnderlineRunsBelowTheBaselineUnderTheRun)
{
    // The fixture's glyphs have no ink below the baseline.
    FMoveTo(10, 30);
    SystemDependantDrawText("ab", 2, 0);
    EXPECT_EQ(Inked(0, 31, 200, 60), 0);
    float end = port->fPnLocH;
    Use("Fixture Latin", 24, kTeloStyleUnderline);
    FMoveTo(10, 30);
    SystemDependantDrawText("ab", 2, 0);
    // 0.06 x 24 = 1.44 below the baseline, 1.68 thick.
    EXPECT_EQ(Get(port, 20, 31), Grey(0));
    EXPECT_GT(Inked(10, 31, (int32_t)end, 34), (int32_t)(end - 10));
    EXPECT_EQ(Inked(0, 31, 9, 60) + Inked((int32_t)end + 2, 31, 200, 60), 0);
    EXPECT_EQ(Inked(0, 34, 200, 60), 0);
}

TEST_F(GlyphText, UnanitaliasedTextHasOnlyForeAndBackValues)
{
    TeloSetTypeAntialias(0);
    Use("DejaVu Sans", 24);
    FMoveTo(5, 40);
    SystemDependantDrawText("Wave", 4, 0);
    int32_t grey = 0;
    for (int32_t y = 0; y < 60; y++)
        for (int32_t x = 0; x < 200; x++) {
            Px p = Get(port, x, y);
            grey += !(p == Grey(255)) && !(p == Grey(0));
        }
    EXPECT_GT(Inked(), 100);
    EXPECT_EQ(grey, 0);
    // Grey levels appear with anti-aliasing on.
    TeloSetTypeAntialias(1);
    port->txSize = 23.5f;
    FMoveTo(5, 40);
    SystemDependantDrawText("Wave", 4, 0);
    for (int32_t y = 0; y < 60 && !grey; y++)
        for (int32_t x = 0; x < 200; x++) {
            Px p = Get(port, x, y);
            grey += !(p == Grey(255)) && !(p == Grey(0));
        }
    EXPECT_GT(grey, 0);
}

TEST_F(GlyphText, PenAdvancesAlongTheAngleAndHiddenPenDrawsNothing)
{
    // The pen moves by the run's bound: its right edge in whole points.
    float w = WinterSysGetTextBound(port, "abc", 3, 0, nullptr);
    EXPECT_EQ(w, floorf(SystemDependantTextWidth("abc", 3, 0) + 0.5f));
    FMoveTo(20, 50);
    port->txAngle = 30;
    SystemDependantDrawText("abc", 3, 0);
    EXPECT_NEAR(port->fPnLocH, 20 + w * cos(M_PI / 6), 1e-3);
    EXPECT_NEAR(port->fPnLocV, 50 - w * sin(M_PI / 6), 1e-3);
    EXPECT_GT(Inked(), 50);

    Fill(port, Grey(255));
    port->txAngle = 0;
    port->pnVis = -1;
    FMoveTo(10, 40);
    SystemDependantDrawText("abc", 3, 0);
    EXPECT_FLOAT_EQ(port->fPnLocH, 10 + w);
    EXPECT_EQ(port->pnLoc.h, (int16_t)lround(10 + w));
    EXPECT_EQ(Inked(), 0);
}

TEST_F(GlyphText, FloatTextSkipsControlCharactersAndTabsWithoutStops)
{
    float ab = WinterSysGetTextBound(port, "ab", 2, 0, nullptr);
    float c = WinterSysGetTextBound(port, "c", 1, 0, nullptr);
    FMoveTo(10, 40);
    // No stops and the interval 16: the first tab is at 0, left of the pen.
    FDrawText("ab\tc\r", 0, 5, false);
    EXPECT_FLOAT_EQ(port->fPnLocH, 10 + ab + c);
    EXPECT_GT(Inked(), 100);
    // A hidden pen, or a count of 0, draws nothing.
    Fill(port, Grey(255));
    FDrawText("ab", 0, 0, false);
    port->pnVis = -1;
    FDrawText("ab", 0, 2, false);
    EXPECT_EQ(Inked(), 0);
    EXPECT_FLOAT_EQ(port->fPnLocH, 10 + ab + c + ab);
}

// The ink box of the port's pixels: left, top, right, bottom (exclusive).
Rect InkBox(GrafPort *p)
{
    Rect r = {32767, 32767, -1, -1};
    for (int16_t y = 0; y < 60; y++)
        for (int16_t x = 0; x < 200; x++)
            if (!(Get(p, x, y) == Grey(255))) {
                r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                r.right = std::max<int16_t>(r.right, x + 1), r.bottom = std::max<int16_t>(r.bottom, y + 1);
            }
    return r;
}

TEST_F(GlyphText, TurnedTextRunsAlongItsAngleAndLeavesSharedFacesUpright)
{
    port->preciseText = 1;
    float w = SystemDependantTextWidth("abc", 3, 0);
    FMoveTo(100, 56);
    port->txAngle = 90;
    SystemDependantDrawText("abc", 3, 0);
    Rect ink = InkBox(port);
    EXPECT_NEAR(ink.bottom - ink.top, w, 3.0);
    EXPECT_LT(ink.right - ink.left, 20);

    // Another port with the same face turned: this port's new glyphs stay upright.
    GrafPort *other = NewOffscreen(60, 60);
    ASSERT_NE(other, nullptr);
    _SetPort(other);
    other->txFont = port->txFont;
    other->txSize = port->txSize;
    other->txAngle = 90;
    FMoveTo(30, 50);
    SystemDependantDrawText("N", 1, 0);
    WinterSysDisposeExtraPortData(other);
    TeloClosePortOffscreen(other);
    _SetPort(port);
    Fill(port, Grey(255));
    port->txAngle = 0;
    FMoveTo(10, 40);
    SystemDependantDrawText("N", 1, 0);
    ink = InkBox(port);
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left + 3); // 16 high, 10 wide
}

TEST_F(GlyphText, ClippedTextLeavesPixelsOutsideTheClip)
{
    RgnHandle clip = NewRgn();
    _SetRectRgn(clip, 0, 0, 40, 60);
    SetClip(clip);
    DisposeRgn(clip);
    FMoveTo(5, 40);
    TeloPortDrawClippedText(port, "MMMMMM", 0, 6, 0, 0);
    EXPECT_GT(Inked(0, 0, 40, 60), 50);
    EXPECT_EQ(Inked(40, 0, 200, 60), 0);
    // Without the clip-text flag the whole run is drawn.
    Fill(port, Grey(255));
    FMoveTo(5, 40);
    SystemDependantPreserveClip(port);
    SystemDependantDrawText("MMMMMM", 6, 0);
    EXPECT_GT(Inked(40, 0, 200, 60), 50);
}

// A glyph cut by the port's edges blends the pixels left inside exactly as
// the whole glyph drawn away from the edges blends them: opaque and half
// transparent, over a ground whose colours repeat every 4 pixels, with the
// pen moved by multiples of 4 so that each pixel meets the same ground.
TEST_F(GlyphText, GlyphsCutByThePortEdgesBlendTheirVisiblePixelsLikeTheWholeGlyph)
{
    auto fond = [](int32_t x, int32_t y) {
        const int32_t i = x & 3, j = y & 3;
        return Px{(uint8_t)(255 - 60 * i), (uint8_t)(255 - 50 * j), (uint8_t)(200 + 15 * (i ^ j)), 255};
    };
    auto ground = [&] {
        for (int32_t y = 0; y < 60; y++)
            for (int32_t x = 0; x < 200; x++)
                Set(port, x, y, fond(x, y));
    };
    const RGBColor colours[2] = {{0x1000, 0x8000, 0xF000}, {0xFFFF, 0x0000, 0x4000}};
    for (const RGBColor &colour : colours) {
        for (uint8_t opacity : {(uint8_t)255, (uint8_t)128}) {
            RGBForeColor(&colour);
            port->fgOpacity = opacity;
            // The whole glyphs, the pen at (100, 40).
            ground();
            FMoveTo(100, 40);
            SystemDependantDrawText("W@", 2, 0);
            std::vector<Px> whole;
            int32_t inked = 0;
            for (int32_t y = 0; y < 60; y++)
                for (int32_t x = 0; x < 200; x++) {
                    whole.push_back(Get(port, x, y));
                    inked += !(whole.back() == fond(x, y));
                }
            ASSERT_GT(inked, 100);
            const int32_t pens[][2] = {{-8, 40}, {-20, 40}, {184, 40}, {192, 40}, {100, 12}, {100, 56}, {-12, 8}};
            for (const auto &pen : pens) {
                ground();
                FMoveTo((float)pen[0], (float)pen[1]);
                SystemDependantDrawText("W@", 2, 0);
                int32_t differ = 0, seen = 0;
                for (int32_t y = 0; y < 60; y++)
                    for (int32_t x = 0; x < 200; x++) {
                        const int32_t wx = x - pen[0] + 100, wy = y - pen[1] + 40;
                        const Px here = Get(port, x, y);
                        if (wx < 0 || wx >= 200 || wy < 0 || wy >= 60) {
                            differ += !(here == fond(x, y));
                            continue;
                        }
                        const Px w = whole[(size_t)wy * 200 + wx];
                        seen += !(w == fond(wx, wy));
                        differ += !(here == w);
                    }
                EXPECT_GT(seen, 10) << pen[0] << "," << pen[1];
                EXPECT_EQ(differ, 0) << pen[0] << "," << pen[1] << " opacity " << (int)opacity;
            }
        }
    }
    port->fgOpacity = 255;
    ForeColor(kTeloBlackColor);
}

TEST_F(GlyphText, CyrillicDrawsWithTheFirstCyrillicFamily)
{
    const UniChar privet[] = {0x41F, 0x440, 0x438, 0x432, 0x435, 0x442};
    TeloFontRec *fallback = nullptr;
    for (int32_t i = 0; i < TeloGetNbFonts() && !fallback; i++) {
        TeloFontRec *r = TeloGetFontStructFromIndex(i);
        if ((r->coverageClasses & kTeloCoverageCyrillic) && r->id < 0x8000)
            fallback = r;
    }
    ASSERT_NE(fallback, nullptr);
    float inLatin = SystemDependantTextWidth(privet, 6, 1);
    FMoveTo(5, 40);
    SystemDependantDrawText(privet, 6, 1);
    std::vector<Px> drawn;
    for (int32_t y = 0; y < 60; y++)
        for (int32_t x = 0; x < 200; x++)
            drawn.push_back(Get(port, x, y));

    Fill(port, Grey(255));
    port->txFont = fallback->id;
    EXPECT_FLOAT_EQ(SystemDependantTextWidth(privet, 6, 1), inLatin);
    FMoveTo(5, 40);
    SystemDependantDrawText(privet, 6, 1);
    int32_t differ = 0;
    for (int32_t y = 0; y < 60; y++)
        for (int32_t x = 0; x < 200; x++)
            differ += !(Get(port, x, y) == drawn[(size_t)y * 200 + x]);
    EXPECT_EQ(differ, 0) << fallback->name;
    EXPECT_GT(Inked(), 100);
}

TEST_F(GlyphText, MusicFontsMapBytesIntoThePrivateUseBlock)
{
    const struct {
        const char *family;
        uint8_t music;
    } cases[] = {{"Fixture Music", 1}, {"Fixture Flat", 0}};
    for (const auto &c : cases) {
        // An alias record: a copy under a new name, not yet tested.
        TeloFontRec *base = TeloGetFontStructFromName(c.family);
        ASSERT_NE(base, nullptr);
        auto alias = std::make_unique<TeloFontRec>();
        *alias = *base;
        snprintf(alias->name, sizeof alias->name, "Alias of %s", c.family);
        alias->id = 0xFFFF;
        alias->isSystemFamily = 0;
        alias->musicCharset = 0;
        alias->musicCharsetTested = 0;
        alias->transcoding = 0;
        TeloAddFont(alias.get());
        TeloFontRec *rec = TeloGetFontStructFromName(alias->name);
        Use(alias->name, 10);
        port->preciseText = 1;
        float w = SystemDependantTextWidth("A", 1, 0);
        EXPECT_EQ(rec->musicCharsetTested, 1);
        EXPECT_EQ(rec->musicCharset, c.music) << c.family;
        EXPECT_EQ(port->txSize, 10.0f);
        // Music: 'A' is U+F041, advance 100 + 8 x 0x41; Flat: its own 'A'.
        EXPECT_NEAR(w, (c.music ? 100 + 8 * 0x41 : 600) * 10 / 2048.0, 0.001) << c.family;
    }
}

TEST_F(GlyphText, UnreadableFontFileLeavesThePortFaceless)
{
    std::ifstream broken(FontFixtureDir() + "/Broken.ttf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(broken)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 100u);
    TeloFontRec *rec = TeloGetFontStructFromName("Fixture Latin");
    ASSERT_NE(rec, nullptr);
    // Every face of the family now points at the 100-byte file.
    WinterFaceList *faces = (WinterFaceList *)rec->faces;
    std::string spoilt = std::string(getenv("TMPDIR")) + "/Spoilt.ttf";
    std::ofstream(spoilt, std::ios::binary | std::ios::trunc) << bytes;
    for (uint32_t i = 0; i < faces->count; i++)
        snprintf(faces->patterns[i].file, sizeof faces->patterns[i].file, "%s", spoilt.c_str());
    Use("Fixture Latin", 18);
    EXPECT_EQ(SystemDependantTextWidth("abc", 3, 0), 0.0f);
    FMoveTo(5, 40);
    SystemDependantDrawText("abc", 3, 0);
    EXPECT_EQ(Inked(), 0);
    EXPECT_EQ(WinterPortFonts(port)->face, nullptr);
}

TEST_F(GlyphText, OutlineStrokesTheEdgesAndFillsTheInsideWithTheBackground)
{
    // Fixture Latin's glyphs are boxes 50 units inside their advance and
    // 1400 units high: 'M' at 36 points is about 15 x 25 pixels.
    Use("Fixture Latin", 36);
    FMoveTo(10, 50);
    SystemDependantDrawText("M", 1, 0);
    Rect filled = InkBox(port);
    int32_t cx = (filled.left + filled.right) / 2, cy = (filled.top + filled.bottom) / 2;
    ASSERT_EQ(Get(port, cx, cy), Grey(0));
    int32_t filledInk = Inked();

    // On mid grey, with an opaque white background: a dark ring round a
    // white inside (the stroke is 36 x 1.78 / 64, one pixel, wide).
    Fill(port, Grey(128));
    port->rgbBkColor = {0xFFFF, 0xFFFF, 0xFFFF};
    port->bkOpacity = 255;
    Use("Fixture Latin", 36, kTeloStyleOutline);
    FMoveTo(10, 50);
    SystemDependantDrawText("M", 1, 0);
    EXPECT_EQ(Get(port, cx, cy), Grey(255));
    EXPECT_LT(Get(port, filled.left, cy).r, 100);
    EXPECT_LT(Get(port, cx, filled.bottom - 1).r, 100);
    EXPECT_EQ(Get(port, filled.left + 2, cy), Grey(255));
    EXPECT_EQ(Get(port, filled.left - 3, cy), Grey(128));
    int32_t dark = 0;
    for (int32_t y = 0; y < 60; y++)
        for (int32_t x = 0; x < 200; x++)
            dark += Get(port, x, y).r < 100;
    EXPECT_GT(dark, 40);                // about 1 pixel round 15 x 25
    EXPECT_LT(dark, filledInk / 3);
}

TEST_F(GlyphText, FloatTextTabsGoToTheStopsThenByTheInterval)
{
    float a = WinterSysGetTextBound(port, "a", 1, 0, nullptr);
    float b = WinterSysGetTextBound(port, "b", 1, 0, nullptr);
    float bc = WinterSysGetTextBound(port, "bc", 2, 0, nullptr);
    // The run before tab k is set against stop k: a right-aligned stop ends
    // it 2 points before the stop (the run's whole-point TextWidth).
    float rightEnd = 150 - 2 - (float)TextWidth("bc", 0, 2) + bc;
    TeloTextTabStop stops[] = {{1, 60}, {-1, 150}, {1, 170}};
    EXPECT_FLOAT_EQ(FSetTextTabWidth(40), 16.0f);
    const struct {
        int16_t count;
        const char *text;
        float end;
    } cases[] = {
        {1, "a\tb", 60 + b},            // a left stop
        {3, "a\tbc", rightEnd},         // run 1 against the right stop
        {3, "a\tbc\ta", 150 + a},       // then tab 1 goes to that stop
        {3, "a\tbc\ta\ta", 170 + a},
        {1, "a\ta\ta", 60 + a + a},     // tab 1 past the stops: 40, left of the pen
        {0, "a\ta\ta", 40 + a},         // no stops
    };
    for (const auto &c : cases) {
        FSetTextTabStops(c.count, stops);
        FMoveTo(5, 40);
        FDrawText(c.text, 0, (int32_t)strlen(c.text), false);
        EXPECT_FLOAT_EQ(port->fPnLocH, c.end) << c.count << " " << c.text;
    }
    // The last stop is never right-aligned; a missing table is no stops.
    FSetTextTabStops(1, stops + 1);
    FMoveTo(5, 40);
    FDrawText("a\tbc", 0, 4, false);
    EXPECT_FLOAT_EQ(port->fPnLocH, 150 + bc);
    FSetTextTabStops(5, nullptr);
    FMoveTo(5, 40);
    FDrawText("a\tbc", 0, 4, false);
    EXPECT_FLOAT_EQ(port->fPnLocH, 5 + a + bc);
    EXPECT_FLOAT_EQ(FSetTextTabWidth(16), 40.0f);
}

TEST_F(GlyphText, StylesAddExtraSizeByTheTextSize)
{
    const struct {
        float size;
        uint8_t face;
        int16_t h, v;
    } cases[] = {
        {24, kTeloStyleShadow, 2, 2},                    // k = (24 + 8) / 16
        {24, kTeloStyleCondense, -2, 0},
        {24, kTeloStyleExtend | kTeloStyleShadow, 4, 2},
        {0, kTeloStyleShadow, 1, 1},                     // size 0 reads as 12
        {4, kTeloStyleExtend, 1, 0},                     // k is at least 1
        {24, kTeloStyleBold, 0, 0},
    };
    for (const auto &c : cases) {
        Use("Fixture Latin", c.size, c.face);
        int16_t v = -9;
        EXPECT_EQ(WinterGetExtraSizeForTextStyle(&v), c.h) << c.size << " " << (int)c.face;
        EXPECT_EQ(v, c.v) << c.size << " " << (int)c.face;
    }
    // A font scale of 3/2 across and 1/2 down.
    Use("Fixture Latin", 24, kTeloStyleShadow);
    TeloSetFontScale(2, 2, 3, 1);
    int16_t v;
    EXPECT_EQ(WinterGetExtraSizeForTextStyle(&v), 3);
    EXPECT_EQ(v, 1);
    TeloSetFontScale(0, 0, 0, 0);
}

TEST_F(GlyphText, TextBoundRunsFromTheAscentToTheDescent)
{
    FRect b;
    float w = SystemDependantTextBound("ab", 2, 0, &b);
    TeloFontInfo info;
    TeloGetFontInfo(port->txFont, &info, 24);
    EXPECT_FLOAT_EQ(w, SystemDependantTextWidth("ab", 2, 0));
    EXPECT_FLOAT_EQ(b.left, 0);
    EXPECT_FLOAT_EQ(b.right, w);
    EXPECT_FLOAT_EQ(b.top, -info.ascent);
    EXPECT_FLOAT_EQ(b.bottom, info.descent);
    EXPECT_NEAR(b.top, -(781 * 24 + 900) / 1000.0, 1e-4); // ascent 781 thousandths, biased 0.9
    // A local font cannot be installed on this platform.
    EXPECT_EQ(SystemDependantInstalleFonteLocale("Mine.ttf", 0, "/tmp/", 0), -50);
}

TEST_F(GlyphText, FontChooserStartsFromThePortAndAnswersInPoints)
{
    char name[256] = "Fixture Latin";
    int16_t size = 18, style = kTeloStyleBold;
    float points = -1;
    gChooserOk = false;
    EXPECT_FALSE(SystemDependantSelectFont(name, &size, &style, 1, 6, 72, &points));
    EXPECT_EQ(gChooserSeen.font, (int16_t)TeloGetFontIDFromName("Fixture Latin"));
    EXPECT_EQ(gChooserSeen.size, 18);
    EXPECT_EQ(gChooserSeen.face, kTeloStyleBold);
    EXPECT_EQ(gChooserPanels, kWinterFontPanelFamily | kWinterFontPanelStyle | kWinterFontPanelSize);
    EXPECT_STREQ(name, "Fixture Latin");
    EXPECT_EQ(size, 18);
    EXPECT_EQ(points, -1);

    // The answer's size is in the unit the size was given in: a chooser
    // left alone gives the size back as it was, and 30 is 30.
    gChooserOk = true;
    gChooserAnswer = gChooserSeen;
    gChooserAnswer.font = (int16_t)TeloGetFontIDFromName("Fixture Flat");
    gChooserAnswer.size = 30;
    gChooserAnswer.face = kTeloStyleItalic;
    EXPECT_TRUE(SystemDependantSelectFont(name, &size, &style, 1, 6, 72, &points));
    EXPECT_STREQ(name, "Fixture Flat");
    EXPECT_EQ(size, 30);
    EXPECT_EQ(style, kTeloStyleItalic);
    EXPECT_FLOAT_EQ(points, 30.0f);
    // Without a name: the port's font; a style that may not be edited is
    // shown but not written back.
    gChooserAnswer.face = kTeloStyleBold;
    EXPECT_TRUE(SystemDependantSelectFont(nullptr, &size, &style, 0, 6, 72, nullptr));
    EXPECT_EQ(gChooserSeen.font, (int16_t)port->txFont);
    EXPECT_EQ(gChooserSeen.face, kTeloStyleItalic);
    EXPECT_EQ(gChooserPanels, kWinterFontPanelSize);
    EXPECT_EQ(style, kTeloStyleItalic);
    // Nothing given: the port's style and size, the size in pixels of a
    // 96-dpi screen answered in points: 24 px is 18 points.
    port->txFace = kTeloStyleUnderline;
    gChooserAnswer.size = 24;
    EXPECT_TRUE(SystemDependantSelectFont(nullptr, nullptr, nullptr, 1, 6, 72, &points));
    EXPECT_EQ(gChooserSeen.face, kTeloStyleUnderline);
    EXPECT_EQ(gChooserSeen.size, 24);
    EXPECT_EQ(gChooserPanels, 0);
    EXPECT_FLOAT_EQ(points, 18.0f);
    gChooserOk = false;
}

} // namespace
