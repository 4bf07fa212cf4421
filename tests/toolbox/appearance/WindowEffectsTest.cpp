// What window classes take from the theme: the built-in effects of a
// theme that names none, the theme's entry of the class before the entry
// every class falls back to, shadows, and the windows that take them when
// their class is set.
#include "Accessors.h"
#include "Appearance.h"
#include "Collections.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "TestSupport.h"
#include "ThemeTestSupport.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace window_effects_test {

namespace {

enum { kNone = 0, kFromTop = 1, kFromLeft = 2, kFromRight = 5, kFade = 7 };

class WindowEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
    }
    void TearDown() override
    {
        while (WindowList)
            DisposeWindow(WindowList);
        TeloSetCurrentTheme(nullptr, "");
    }
    static void UseTheme(const std::string &text) { UseThemeFromText(text); }
    static TeloWindowClassEffect Effect(int16_t windowClass)
    {
        TeloWindowClassEffect e = {-1, -1, -1, -1, 9999, 9999};
        EXPECT_EQ(TeloGetDefaultWindowClassEffect(windowClass, &e), noErr);
        return e;
    }
};

std::string Text(const TeloWindowClassEffect &e)
{
    char s[80];
    snprintf(s, sizeof s, "%d %d %d %d %u %u", e.openEffect, e.openDuration, e.closeEffect, e.closeDuration,
             e.translucency, e.blurRadius);
    return s;
}

} // namespace

// A theme without effects: menus and alerts open from the top or side and
// show a little of what lies behind them, floating windows a fifth; modal
// and document windows stay opaque.
TEST_F(WindowEffects, ClassesTheThemeDoesNotNameTakeTheBuiltInEffects)
{
    UseTheme("MACOSVERS 11\n");
    const struct {
        int16_t windowClass;
        const char *effect;
    } cases[] = {
        {10, "1 100 0 100 75 0"},  {11, "2 200 0 100 75 0"},  {20, "2 200 0 100 75 0"},
        {12, "7 100 7 100 75 0"},  {13, "0 100 0 100 75 0"},  {101, "1 100 1 100 85 0"},
        {102, "1 100 1 100 85 0"}, {103, "7 200 7 200 0 0"},  {104, "7 200 7 200 0 0"},
        {105, "7 100 7 100 200 0"}, {106, "7 300 7 300 0 0"}, {1, "0 100 0 100 0 0"},
        {0, "0 100 0 100 0 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(Effect(c.windowClass)), c.effect) << "class " << c.windowClass;
    TeloWindowShadow shadow = {1, 1, 1, 1, 1, {1, 1, 1}};
    EXPECT_EQ(TeloGetDefaultWindowClassShadow(105, &shadow), noErr);
    EXPECT_EQ(shadow.offsetH | shadow.offsetV | shadow.blurRadius | shadow.spread | shadow.strength, 0);
    EXPECT_EQ(shadow.colour.red | shadow.colour.green | shadow.colour.blue, 0);
}

// The class's own entry wins; a word that names no class makes the entry
// every other class falls back to, in place of the built-in table.
TEST_F(WindowEffects, TheClassEntryThenTheFallbackEntryOfTheTheme)
{
    UseTheme("WINDOWEFFECT FLOATINGWINDOW FROMLEFT 40 FROMRIGHT 50 0 3\n"
             "WINDOWEFFECT EVERYWINDOW FADE 10 FADE 20 500\n"
             "WINDOWSHADOW ALERTWINDOW 2 3 4 5 600 FF8000\n");
    EXPECT_EQ(Text(Effect(105)), "2 40 5 50 0 3");
    EXPECT_EQ(Text(Effect(10)), "7 10 7 20 500 0");
    EXPECT_EQ(Text(Effect(106)), "7 10 7 20 500 0");
    TeloWindowShadow s = {};
    TeloGetDefaultWindowClassShadow(101, &s);
    EXPECT_EQ((std::vector<int>{s.offsetH, s.offsetV, s.blurRadius, s.spread, s.strength}),
              (std::vector<int>{2, 3, 4, 5, 600}));
    EXPECT_EQ(s.colour.red, 0xFF00);
    EXPECT_EQ(s.colour.green, 0x8000);
    EXPECT_EQ(s.colour.blue, 0);
    TeloGetDefaultWindowClassShadow(103, &s);
    EXPECT_EQ(s.strength, 0) << "no shadow entry for modal windows and none for every class";

    // The setters store the class's entry in the current theme.
    const TeloWindowClassEffect mine = {kFromTop, 7, kNone, 8, 300, 2};
    ASSERT_EQ(TeloSetDefaultWindowClassEffect(12, &mine), noErr);
    EXPECT_EQ(Text(Effect(12)), "1 7 0 8 300 2");
    const TeloWindowShadow shadow = {-1, 4, 6, 0, 250, {0x1000, 0x2000, 0x3000}};
    ASSERT_EQ(TeloSetDefaultWindowClassShadow(-1, &shadow), noErr);
    TeloGetDefaultWindowClassShadow(103, &s);
    EXPECT_EQ(s.offsetH, -1);
    EXPECT_EQ(s.strength, 250);
    EXPECT_EQ(s.colour.blue, 0x3000);
}

// Setting a window's class gives it the class's effects, translucency,
// blur and shadow; a new class replaces them all.
TEST_F(WindowEffects, AWindowTakesTheEffectsOfItsClass)
{
    UseTheme("WINDOWEFFECT FLOATINGWINDOW FROMLEFT 40 FROMRIGHT 50 250 3\n"
             "WINDOWSHADOW FLOATINGWINDOW 2 3 4 5 600 000000\n");
    Rect bounds = {100, 100, 300, 400};
    WindowPtr w = NewWindow(nullptr, &bounds, "Palette", true, 1073, (WindowPtr)-1, false, 0);
    ASSERT_TRUE(w);
    ASSERT_EQ(SetWindowClass(w, 105), noErr);
    EXPECT_EQ(w->classEffect.openEffect, kFromLeft);
    EXPECT_EQ(w->classEffect.openDuration, 40);
    EXPECT_EQ(w->classEffect.closeEffect, kFromRight);
    EXPECT_EQ(w->classEffect.closeDuration, 50);
    EXPECT_EQ(w->transparency, 250);
    EXPECT_EQ(w->blurBehind, 3);
    EXPECT_EQ(w->classShadow.strength, 600);
    ASSERT_EQ(SetWindowClass(w, 106), noErr);
    EXPECT_EQ(w->classEffect.openEffect, kFade);
    EXPECT_EQ(w->transparency, 0);
    EXPECT_EQ(w->blurBehind, 0);
    EXPECT_EQ(w->classShadow.strength, 0);
}

// Ports of fewer than 24 bits are never translucent.
TEST_F(WindowEffects, EightBitPortsStayOpaque)
{
    UseTheme("MACOSVERS 11\n");
    Rect bounds = {100, 100, 300, 400};
    WindowPtr w = NewWindow(nullptr, &bounds, "Palette", true, 1073, (WindowPtr)-1, false, 0);
    ASSERT_TRUE(w);
    TeloSetWindowTranslucentRatio(w, 400);
    EXPECT_EQ(w->transparency, 400);
    const uint16_t depth = w->port.pixelDepth;
    w->port.pixelDepth = 8;
    TeloSetWindowTranslucentRatio(w, 400);
    EXPECT_EQ(w->transparency, 0);
    w->port.pixelDepth = depth;
}

}  // namespace window_effects_test
