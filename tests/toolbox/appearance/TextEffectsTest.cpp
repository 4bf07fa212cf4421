// Text drawn through a theme text effect: one pass per entry, in the
// entry's colour, moved by its offsets and clipped to the moved rectangle,
// later entries over earlier ones; unknown call forms are reported.
#include "Appearance.h"
#include "ColorManager.h"
#include "PixelTestSupport.h"
#include "Shapes.h"
#include "StringObjects.h"
#include "ThemeFile.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_effects_test {

namespace {

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

// A text-box procedure that paints well past its box: only the clip keeps
// each pass inside the rectangle the effect gave it.
int gCalls = 0;
CFStringRef gString = nullptr;
void PaintsBeyondItsBox(CFStringRef string, Boolean wrap, const Rect *box, int16_t justification)
{
    gCalls++;
    EXPECT_EQ(string, gString);
    EXPECT_TRUE(wrap);
    EXPECT_EQ(justification, 1);
    Rect wide = *box;
    InsetRect(&wide, -20, -20);
    PaintRect(&wide);
}

void ButtonLabel(const Rect *box, uint16_t kind, const ThemeButtonDrawInfo *, void *user, int16_t depth,
                 Boolean colour)
{
    gCalls++;
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(user, (void *)&gCalls);
    EXPECT_EQ(depth, 32);
    EXPECT_TRUE(colour);
    PaintRect(box);
}

class TextEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port_ = NewOffscreen(100, 60);
        ASSERT_NE(port_, nullptr);
        _SetPort(port_);
        gCalls = 0;
        gErrors.clear();
        WinterSysSetErrorBoxProc(RecordError);
    }
    GrafPort *port_ = nullptr;
};

ThemeTextEffect Engraved()
{
    ThemeTextEffect e = {};
    e.count = 2;
    e.entries[0] = {RGBColor{0xFFFF, 0, 0}, 2, 3}; // red, 2 down, 3 right
    e.entries[1] = {RGBColor{0, 0, 0xFFFF}, 0, 0}; // blue in place
    return e;
}

} // namespace

TEST_F(TextEffects, EachEntryPaintsItsMovedRectangleInItsColourLaterOnTop)
{
    const ThemeTextEffect e = Engraved();
    gString = CFStringCreateWithCString(nullptr, "Caption", kCFStringEncodingUTF8);
    Rect box = R(10, 10, 40, 30);
    TeloDrawEffectText(&e, 1005, (void *)PaintsBeyondItsBox, gString, (Boolean) true, &box, (int16_t)1);
    EXPECT_EQ(gCalls, 2);
    const Px red = {0, 0, 255, 255}, blue = {255, 0, 0, 255}, white = Grey(255);
    EXPECT_EQ(Get(port_, 10, 10), blue);
    EXPECT_EQ(Get(port_, 39, 29), blue) << "the entry in place is drawn last";
    EXPECT_EQ(Get(port_, 42, 31), red) << "the shadow shows past the box, 3 right and 2 down";
    EXPECT_EQ(Get(port_, 13, 31), red);
    EXPECT_EQ(Get(port_, 12, 11), blue);
    EXPECT_EQ(Get(port_, 43, 20), white) << "clipped to the moved rectangle";
    EXPECT_EQ(Get(port_, 9, 20), white);
    EXPECT_EQ(Get(port_, 20, 32), white);
    // The port's clip is given back.
    Rect all = R(0, 0, 100, 60);
    const RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    PaintRect(&all);
    EXPECT_EQ(Get(port_, 90, 50), Px({0, 0, 0, 255}));
    CFRelease(gString);
}

TEST_F(TextEffects, ButtonLabelsTakeTheRectangleFirst)
{
    const ThemeTextEffect e = Engraved();
    Rect box = R(50, 5, 80, 25);
    TeloDrawEffectText(&e, 1001, (void *)ButtonLabel, &box, 7, nullptr, (void *)&gCalls, 32, (Boolean) true);
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(Get(port_, 82, 26), Px({0, 0, 255, 255}));
    EXPECT_EQ(Get(port_, 50, 5), Px({255, 0, 0, 255}));
}

TEST_F(TextEffects, AnEmptyEffectDrawsNothingAndAnUnknownFormIsReported)
{
    ThemeTextEffect none = {};
    gString = nullptr;
    Rect box = R(10, 10, 40, 30);
    TeloDrawEffectText(&none, 1005, (void *)PaintsBeyondItsBox, gString, (Boolean) true, &box, (int16_t)1);
    EXPECT_EQ(gCalls, 0);
    EXPECT_EQ(Get(port_, 20, 20), Grey(255));

    const ThemeTextEffect e = Engraved();
    testing::internal::CaptureStdout();
    TeloDrawEffectText(&e, 1009, (void *)PaintsBeyondItsBox, &box);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gCalls, 0);
    EXPECT_NE(out.find("TeloDrawEffectText : type de vecteur inconnu"), std::string::npos) << out;
    EXPECT_EQ(gErrors.size(), 1u);
}

}  // namespace text_effects_test
