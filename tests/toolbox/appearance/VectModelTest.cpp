// The vector look's model: box margins by element, content-to-frame
// moves, and the window background grey of each mode, as pixels.
#include "Collections.h"
#include "PixelTestSupport.h"
#include "ThemeState.h"
#include "VectModel.h"

#include <gtest/gtest.h>

namespace vect_model_test {

// Margins (left, top, right, bottom) of each element; the roundings only
// for window types, the shadow offsets always cleared.
TEST(VectModel, WindowShapes)
{
    struct Case {
        uint16_t element;
        int16_t left, top, right, bottom;
        int16_t round[4];
    } cases[] = {
        {0, 1, 24, 1, 1, {6, 6, 0, 0}},    {4, 1, 24, 1, 1, {6, 6, 0, 0}},    {3, 4, 4, 4, 4, {0, 0, 0, 0}},
        {7, 1, 1, 1, 1, {0, 0, 0, 0}},     {8, 0, 12, 0, 0, {0, 0, 0, 0}},    {9, 10, 0, 0, 0, {0, 0, 0, 0}},
        {1000, 3, 3, 3, 3, {9, 9, 9, 9}},  {1002, 4, 4, 4, 4, {9, 9, 9, 9}},  {1005, 0, 0, 0, 0, {9, 9, 9, 9}},
    };
    for (const Case &c : cases) {
        ThemeWindowShape s = {7, 7, 7, 7, 9, 9, 9, 9, 5, 5};
        TeloMacGetWindowShape(c.element, &s);
        EXPECT_EQ(s.left, c.left) << c.element;
        EXPECT_EQ(s.top, c.top) << c.element;
        EXPECT_EQ(s.right, c.right) << c.element;
        EXPECT_EQ(s.bottom, c.bottom) << c.element;
        EXPECT_EQ(s.roundTopLeft, c.round[0]) << c.element;
        EXPECT_EQ(s.roundTopRight, c.round[1]) << c.element;
        EXPECT_EQ(s.roundBottomLeft, c.round[2]) << c.element;
        EXPECT_EQ(s.roundBottomRight, c.round[3]) << c.element;
        EXPECT_EQ(s.shadowH, 0);
        EXPECT_EQ(s.shadowV, 0);
    }
}

// A port whose frame lies 1 to the left and 24 above its content.
TEST(VectModel, ContentToFrame)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(40, 40);
    _SetPort(port);
    port->frameMargins = Rect{24, 1, 1, 1};
    Rect r = {0, 0, 10, 10};
    EXPECT_EQ(QuartzAdjustRectToMargins(&r), 24);
    EXPECT_EQ(r.top, 24);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 34);
    EXPECT_EQ(r.right, 11);
    _SetPort(nullptr);
    Rect kept = {0, 0, 10, 10};
    EXPECT_EQ(QuartzAdjustRectToMargins(&kept), 0);
    EXPECT_EQ(kept.bottom, 10);
    TeloClosePortOffscreen(port);
}

// The window grey: 0.93 in light mode, 0.17 in dark mode (a theme drawn
// by hand allows dark mode).
TEST(VectModel, WindowBackgroundGrey)
{
    StartPixelTests();
    uint8_t byHand = 1;
    AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 'v', 'a', 'l'), 5, 1, &byHand);
    TeloInitDarkMode();
    GrafPort *port = NewOffscreen(20, 20);
    _SetPort(port);
    const Rect r = {2, 2, 18, 18};
    struct Case {
        Boolean dark;
        int grey;
    } cases[] = {{false, 237}, {true, 43}};
    for (const Case &c : cases) {
        TeloSetDarkMode(c.dark);
        Fill(port, Grey(255));
        TeloMacEraseWindowBackground(&r);
        const Px inside = Get(port, 10, 10);
        EXPECT_NEAR(inside.r, c.grey, 1) << (int)c.dark;
        EXPECT_EQ(inside.r, inside.g);
        EXPECT_EQ(inside.g, inside.b);
        EXPECT_EQ(Get(port, 0, 0), Grey(255)) << "nothing outside";
    }
    TeloSetDarkMode(false);
    TeloClosePortOffscreen(port);
    RemoveCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 'v', 'a', 'l'), 5);
}

}  // namespace vect_model_test
