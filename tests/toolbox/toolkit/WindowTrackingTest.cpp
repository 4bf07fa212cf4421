// Part codes under a point, zooming and collapsing with the saved user
// rectangle, moving and sizing, the one-shot box tracking and the one
// full-screen window.
#include "Appearance.h"
#include "PixelTestSupport.h"
#include "Regions.h"
#include "PhysicalWindows.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSysMDI.h"

#include <gtest/gtest.h>

namespace window_tracking_test {

namespace {

WindowPtr const kFront = (WindowPtr)(intptr_t)-1;

class WindowTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        TeloMenuBarGrafPort.portRect = Rect{0, 0, 20, 1024};
        InitWindows();
    }
    void TearDown() override { TeloMenuBarGrafPort.portRect = Rect{0, 0, 0, 0}; }

    static WindowPtr Make(int16_t procID, Rect r, bool goAway = true)
    {
        return NewCWindow(nullptr, &r, "w", true, procID, kFront, goAway, 0);
    }

    static Rect Content(WindowPtr w)
    {
        Rect r;
        TeloGetWindowGlobalContent(w, &r);
        return r;
    }
};

// The centre, in global coordinates, of a frame region of the window.
Point RegionCentre(WindowPtr w, uint16_t code)
{
    RgnHandle rgn = NewRgn();
    GetThemeWindowRegion((uint16_t)w->themeWindowType, &w->port.portRect, 1, nullptr, w->attributes, code, rgn);
    const Rect r = (*rgn)->rgnBBox;
    DisposeRgn(rgn);
    EXPECT_LT(r.left, r.right) << "region " << code;
    return Point{(int16_t)(w->port.globalPosition.v + (r.top + r.bottom) / 2),
                 (int16_t)(w->port.globalPosition.h + (r.left + r.right) / 2)};
}

bool Same(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

// Points map to the parts of the front window that holds them; the menu
// bar wins over a window beneath it; hidden windows are skipped.
TEST_F(WindowTrackingTest, PointsMapToParts)
{
    WindowPtr back = Make(0, Rect{10, 100, 200, 300});
    WindowPtr front = Make(8, Rect{150, 200, 300, 400});
    const Rect &m = front->port.frameMargins;
    ASSERT_GT(m.top, 1);
    const Point close = RegionCentre(front, 2), zoom = RegionCentre(front, 3);
    struct {
        int16_t h, v;
        int16_t part;
        WindowPtr window;
    } cases[] = {
        {150, 10, inMenuBar, nullptr},             // over back's content, in the menu bar
        {150, 100, inContent, back},
        {250, 160, inContent, front},              // where both overlap
        {395, 295, inGrow, front},
        {250, (int16_t)(150 - m.top / 2), inDrag, front},
        {close.h, close.v, inGoAway, front},
        {zoom.h, zoom.v, inZoomOut, front},
        {600, 600, inDesk, nullptr},
    };
    for (auto c : cases) {
        WindowPtr w = kFront;
        EXPECT_EQ(_FindWindow(Point{c.v, c.h}, &w), c.part) << c.h << "," << c.v;
        EXPECT_EQ(w, c.window) << c.h << "," << c.v;
    }
    EXPECT_EQ(TeloGetWindowFromPt(Point{160, 250}), front);
    EXPECT_EQ(TeloWhatWindow(Point{10, 150}), nullptr);
    HideWindow(front);
    WindowPtr w = nullptr;
    EXPECT_EQ(_FindWindow(Point{250, 350}, &w), inDesk);
    EXPECT_EQ(_FindWindow(Point{100, 150}, &w), inContent);
    EXPECT_EQ(w, back);
}

// Zooming out saves the user rectangle and fills the desktop inside the
// frame margins; a second zoom out does nothing; zooming in restores it and
// the zoom box reads "zoom in" only while zoomed.
TEST_F(WindowTrackingTest, ZoomOutAndBackIn)
{
    Rect user = {100, 120, 300, 420};
    WindowPtr w = Make(8, user);
    ZoomWindow(w, inZoomIn, false);
    EXPECT_TRUE(Same(Content(w), user));

    ZoomWindow(w, inZoomOut, false);
    EXPECT_TRUE(w->attributes & kWindowAttrZoomed);
    EXPECT_TRUE(Same(w->userState, user));
    Rect desk;
    SystemDependantGetFullSystemRect(&desk);
    const Rect &m = w->port.frameMargins;
    Rect zoomed = Content(w);
    int16_t bar = 0;
    GetThemeMenuBarHeight(&bar);
    EXPECT_EQ(zoomed.left, desk.left + m.left);
    EXPECT_EQ(zoomed.top, desk.top + m.top + bar);
    EXPECT_EQ(zoomed.right, desk.right - m.right);
    EXPECT_EQ(zoomed.bottom, desk.bottom - m.bottom);
    WindowPtr hit = nullptr;
    EXPECT_EQ(_FindWindow(RegionCentre(w, 3), &hit), inZoomIn);

    ZoomWindow(w, inZoomOut, false);
    EXPECT_TRUE(Same(Content(w), zoomed));
    ZoomWindow(w, inZoomIn, false);
    EXPECT_FALSE(w->attributes & kWindowAttrZoomed);
    EXPECT_TRUE(Same(Content(w), user));
    EXPECT_EQ((*w->strucRgn)->rgnBBox.top, user.top - m.top);
}

// Collapsed windows line up along the bottom of the 1024 x 768 screen, one
// title bar each (160 pixels plus the side margins wide), the seventh
// starting a row above; collapsing again restores the rectangle.
TEST_F(WindowTrackingTest, CollapsedWindowsLineUpAlongTheBottom)
{
    std::vector<WindowPtr> windows;
    for (int i = 0; i < 7; i++)
        windows.push_back(Make(0, Rect{(int16_t)(100 + 10 * i), 100, 300, 400}));
    const Rect &m = windows[0]->port.frameMargins;
    int W = 160 + m.left + m.right, H = m.top + m.bottom;
    for (int i = 0; i < 7; i++) {
        TeloIconiseWindow(windows[i]);
        EXPECT_TRUE(windows[i]->attributes & kWindowAttrCollapsed);
        Rect c = Content(windows[i]);
        int row = i / 6, column = i % 6;
        EXPECT_EQ(c.left, m.left + column * W) << i;
        EXPECT_EQ(c.top, 768 - (row + 1) * H + m.top) << i;
        EXPECT_EQ(c.right - c.left, 160) << i;
        EXPECT_EQ(c.bottom, c.top) << i;
    }
    TeloIconiseWindow(windows[1]);
    EXPECT_FALSE(windows[1]->attributes & kWindowAttrCollapsed);
    EXPECT_TRUE(Same(Content(windows[1]), (Rect{110, 100, 300, 400})));
    // Its slot is free again for the next window collapsed.
    TeloIconiseWindow(windows[1]);
    EXPECT_EQ(Content(windows[1]).left, m.left + W);
}

// Moving and sizing keep the structure region with the content and drop
// the zoomed state.
TEST_F(WindowTrackingTest, MoveAndSizeFollowTheContent)
{
    WindowPtr w = Make(8, Rect{100, 100, 200, 300});
    ZoomWindow(w, inZoomOut, false);
    _MoveWindow(w, 50, 60, false);
    EXPECT_FALSE(w->attributes & kWindowAttrZoomed);
    Rect c = Content(w);
    EXPECT_EQ(c.left, 50);
    EXPECT_EQ(c.top, 60);
    SizeWindow(w, 120, 80, true);
    EXPECT_TRUE(Same(Content(w), (Rect{60, 50, 140, 170})));
    EXPECT_EQ(TeloWhatWindow(Point{100, 100}), w);
    TeloChangeWindowPosSize(w, 10, 30, 40, 50);
    EXPECT_TRUE(Same(Content(w), (Rect{30, 10, 80, 50})));
    EXPECT_EQ((*w->strucRgn)->rgnBBox.left, 10 - w->port.frameMargins.left);
}

// A disabled track answers true once without tracking; with the button up
// tracking ends at once with false.
TEST_F(WindowTrackingTest, BoxTrackingOneShot)
{
    WindowPtr w = Make(0, Rect{100, 100, 200, 300});
    TeloDisableNextTrackBox();
    EXPECT_TRUE(TrackGoAway(w, Point{90, 108}));
    EXPECT_FALSE(TrackGoAway(w, Point{90, 108}));
    EXPECT_FALSE(w->spareFlag & kSpareFlagBoxPressed);
}

// One full-screen window at a time, hidden, class 12, titled with the
// application name in brackets.
TEST_F(WindowTrackingTest, OneFullScreenWindow)
{
    WindowPtr f = TeloCreateFullScreenWindow();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TeloCreateFullScreenWindow(), f);
    EXPECT_EQ(f->windowClass, (uint32_t)kFullScreenWindowClass);
    EXPECT_EQ(f->windowKind, kWindowKindFullScreen);
    EXPECT_FALSE(f->visible);
    EXPECT_EQ(f->title[0], '(');
    EXPECT_EQ(f->title[strlen(f->title) - 1], ')');
    TeloFullScreenWindowClosed();
    EXPECT_EQ(TeloGetFullScreenWindow(), nullptr);
}

}  // namespace window_tracking_test
