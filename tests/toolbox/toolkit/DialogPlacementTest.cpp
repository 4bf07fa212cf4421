// Placement by position code on an 800 x 600 screen below a 20-pixel menu
// bar, forced placement over a window, right-to-left mirroring, and the
// window-class change with its reordering and background brush.
#include "Accessors.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "PixelTestSupport.h"
#include "ThemeState.h"
#include "Collections.h"
#include "SkinFrames.h"
#include "Appearance.h"
#include "MenusBar.h"
#include "Regions.h"
#include "WindowProc.h"
#include "Windows.h"

#include <gtest/gtest.h>

extern "C" OSStatus GetThemeMenuBarHeight(int16_t *height)
{
    *height = 20;
    return 0;
}

namespace {

struct Placement : ::testing::Test {
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 600, 800};
        TeloResetScreenBounds();
        InitWindows();
        TeloSetRightToLeft(0);
    }
    void TearDown() override
    {
        while (WindowList)
            DisposeWindow(WindowList);
    }
    WindowPtr Make(int16_t left, int16_t top, int16_t right, int16_t bottom, bool visible = true)
    {
        Rect r = {top, left, bottom, right};
        return NewCWindow(nullptr, &r, "w", visible, 0, (WindowPtr)-1, true, 0);
    }
};

Rect Sized(int16_t w, int16_t h) { return Rect{0, 0, h, w}; }

} // namespace

// Centred: left (800 - 600) / 2, top 20 + (580 - 200) / 2. Alert position:
// top 20 + 580 / 3 - 100. Top-left: the area's corner. Too wide: the right
// edge on the screens' right edge.
TEST_F(Placement, PositionCodesOnTheMainScreen)
{
    struct Case {
        int16_t code, width, height, left, top;
    } cases[] = {
        {0, 600, 200, 100, 210},
        {0x280A, 600, 200, 100, 210},
        {(int16_t)0x100A, 200, 200, 300, 113},
        {0x180A, 200, 200, 0, 20},
        {0, 900, 100, -100, 260},
    };
    for (const Case &c : cases) {
        Rect r = Sized(c.width, c.height);
        telo_AutoPosition(kPlaceDialog, &r, c.code);
        EXPECT_EQ(r.left, c.left) << std::hex << c.code;
        EXPECT_EQ(r.top, c.top) << std::hex << c.code;
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
    }
}

// Parent-window codes use the front non-floating, non-collapsed window;
// with none the main screen serves.
TEST_F(Placement, ParentWindowCodes)
{
    Rect r = Sized(100, 60);
    telo_AutoPosition(kPlaceAlert, &r, (int16_t)0xB00A);
    EXPECT_EQ(r.left, 350);
    EXPECT_EQ(r.top, 20 + 580 / 3 - 30);
    WindowPtr w = Make(100, 100, 400, 400);
    r = Sized(100, 60);
    telo_AutoPosition(kPlaceAlert, &r, (int16_t)0xB00A);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 100 + 100 - 30);
    w->attributes |= kWindowAttrCollapsed;
    r = Sized(100, 60);
    telo_AutoPosition(kPlaceAlert, &r, (int16_t)0xB00A);
    EXPECT_EQ(r.left, 350);
}

// A forced placement is used once: far edges of the window's port, then
// the position code again.
TEST_F(Placement, ForcedPlacementIsOneShot)
{
    WindowPtr w = Make(100, 100, 400, 400);
    TeloForceDialogAutoposition(w, kPlaceFarEdge, kPlaceNearEdge);
    Rect r = Sized(100, 60);
    telo_AutoPosition(kPlaceDialog, &r, 0);
    Rect m = {0, 0, 0, 0};
    TeloGetBoxMargins(kPlaceDialog, false, &m);
    EXPECT_EQ(r.right, 400 - m.right);
    EXPECT_EQ(r.top, 100 + m.top);
    r = Sized(100, 60);
    telo_AutoPosition(kPlaceDialog, &r, 0);
    EXPECT_EQ(r.left, 350);
}

TEST_F(Placement, MirroringInRightToLeftLayout)
{
    Rect reference = {0, 0, 100, 400};
    Rect r = {5, 10, 20, 60};
    TeloMirrorRectInPort(&r, &reference);
    EXPECT_EQ(r.left, 10) << "left-to-right layout leaves it";
    EXPECT_EQ(TeloMirrorTextJust(0), 0);
    EXPECT_EQ(TeloSetRightToLeft(1), 0);
    TeloMirrorRectInPort(&r, &reference);
    EXPECT_EQ(r.left, 340);
    EXPECT_EQ(r.right, 390);
    TeloMirrorRectInPort(&r, &reference);
    EXPECT_EQ(r.left, 10);
    Rect hidden = {5, 16394, 20, 16444};
    TeloMirrorRectInPort(&hidden, &reference);
    EXPECT_EQ(hidden.left, 16724);
    EXPECT_EQ(hidden.right, 16774);
    EXPECT_EQ(TeloMirrorTextJust(0), -1);
    EXPECT_EQ(TeloMirrorTextJust(-1), 0);
    EXPECT_EQ(TeloMirrorTextJust(1), 1);
}

// Changing the flag lays visible windows out again and invalidates every
// window; setting the current value does nothing at all.
TEST_F(Placement, ChangingTheLayoutRedoesWindows)
{
    WindowPtr w = Make(100, 100, 400, 400);
    ValidWindowRect(w, &w->port.portRect);
    TeloChangeRightToLeft(0, nullptr);
    EXPECT_TRUE(EmptyRgn(w->updateRgn));
    TeloChangeRightToLeft(1, nullptr);
    EXPECT_TRUE(TeloIsRightToLeft());
    EXPECT_FALSE(EmptyRgn(w->updateRgn));
    EXPECT_EQ(w->port.portRect.right - w->port.portRect.left, 300);
}

// Going up in class sends a window to the back with the class's brush (the
// theme has an image of it); coming back brings it forward and leaves the
// background.
TEST_F(Placement, WindowClassChangeReordersAndSetsBackground)
{
    const uint8_t image[] = {1, 0, 1, 0, 1, 2, 3, 0};
    ASSERT_EQ(AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 'b', 'r', 'h'), 7, sizeof image, image), noErr);
    WindowPtr a = Make(10, 30, 100, 100);
    WindowPtr b = Make(110, 30, 200, 100);
    SetWindowClass(a, 6);
    SetWindowClass(b, 6);
    b->backBrush = 1;
    ASSERT_EQ(WindowList, b);
    SetWindowClass(b, kFloatingWindowClass);
    EXPECT_EQ(GetPreviousWindow(b), a);
    EXPECT_EQ(b->backBrush, 7);
    SetWindowClass(b, 6);
    EXPECT_EQ(WindowList, b);
    EXPECT_EQ(b->backBrush, 7);
    EXPECT_EQ(GetPreviousWindow(b), nullptr);
    EXPECT_EQ(GetPreviousWindow(nullptr), nullptr);
    uint32_t cls = 0;
    GetWindowClass(b, &cls);
    EXPECT_EQ(cls, 6u);
    SetWindowClass(a, kFloatingWindowClass);
    SetWindowClass(b, kFloatingWindowClass);
    EXPECT_EQ(FrontNonFloatingWindow(), nullptr);
    RemoveCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 'b', 'r', 'h'), 7);
}
