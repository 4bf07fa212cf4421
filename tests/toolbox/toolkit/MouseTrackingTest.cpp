// Calls that follow the mouse while the button is held, driven by a
// scripted button and pointer: this test program's own Button takes the
// place of the library's, so each step of a tracking loop reads the next
// state of the script.
#include "Appearance.h"
#include "Events.h"
#include "MouseKeys.h"
#include "Regions.h"
#include "PixelTestSupport.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    bool down;
    int16_t h, v; // global
};

std::vector<Step> gScript;
size_t gAt;
int gButtonCalls;

const Step &Current() { return gScript[gAt < gScript.size() ? gAt : gScript.size() - 1]; }

void ScriptMouse(Point *pt)
{
    pt->h = Current().h;
    pt->v = Current().v;
}

void Play(const std::vector<Step> &script)
{
    gScript = script;
    gAt = 0;
    gButtonCalls = 0;
}

WindowPtr const kFront = (WindowPtr)(intptr_t)-1;

class MouseTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        vect_mouse = ScriptMouse;
    }
    void TearDown() override { vect_mouse = nullptr; }
};

} // namespace

// Each call reads the current step and moves the script on; past its end
// the button stays up where the pointer was last.
extern "C" Boolean Button(void)
{
    gButtonCalls++;
    bool down = gAt < gScript.size() && gScript[gAt].down;
    if (gAt < gScript.size())
        gAt++;
    return down;
}

// A queued mouse-up ends StillDown even while the platform still reports
// the button down.
TEST_F(MouseTrackingTest, StillDownEndsAtAQueuedMouseUp)
{
    Play({{true, 0, 0}, {true, 0, 0}, {true, 0, 0}});
    EXPECT_TRUE(StillDown());
    PostEvent(mouseUp, 0);
    EXPECT_FALSE(StillDown());
}

// A second press within the double-click time is a double click, unless
// the pointer travelled 9 pixels (across plus down) in between.
TEST_F(MouseTrackingTest, DoubleClickWaitWatchesTheDistance)
{
    Play({{true, 0, 0}, {true, 0, 0}, {false, 0, 0}, {false, 4, 4}, {true, 4, 4}});
    EXPECT_TRUE(TeloWaitDoubleClick());
    Play({{true, 0, 0}, {true, 0, 0}, {false, 0, 0}, {false, 5, 4}, {true, 5, 4}});
    EXPECT_FALSE(TeloWaitDoubleClick());
    // Queued presses and releases are flushed when the wait ends.
    PostEvent(mouseDown, 0);
    Play({{false, 0, 0}});
    EXPECT_FALSE(TeloWaitDoubleClick());
    EventRecord e;
    EXPECT_FALSE(EventAvail(mDownMask, &e));
}

// Pressing in the close box, leaving it and coming back, then releasing
// inside answers true; releasing outside answers false. A click so quick
// that the button is up at the first look counts where the mouse is.
TEST_F(MouseTrackingTest, CloseBoxAnswersWhereTheButtonWasReleased)
{
    Rect r = {100, 100, 200, 300};
    WindowPtr w = NewCWindow(nullptr, &r, "w", true, 0, kFront, true, 0);
    RgnHandle box = NewRgn();
    GetThemeWindowRegion((uint16_t)w->themeWindowType, &w->port.portRect, 1, nullptr, w->attributes, 2, box);
    const Rect b = (*box)->rgnBBox;
    DisposeRgn(box);
    ASSERT_LT(b.left, b.right) << "the window has a close box";
    const int16_t boxV = (int16_t)(100 + (b.top + b.bottom) / 2), boxH = (int16_t)(100 + (b.left + b.right) / 2);
    Play({{true, boxH, boxV}, {true, 200, 150}, {true, boxH, boxV}, {false, boxH, boxV}});
    EXPECT_TRUE(TrackGoAway(w, Point{boxV, boxH}));
    EXPECT_FALSE(w->spareFlag & kSpareFlagBoxPressed);
    Play({{true, boxH, boxV}, {true, 200, 150}, {false, 200, 150}});
    EXPECT_FALSE(TrackGoAway(w, Point{boxV, boxH}));
    Play({{false, boxH, boxV}});
    EXPECT_TRUE(TrackGoAway(w, Point{boxV, boxH})) << "a click over before the first look";
    Play({{false, 200, 150}});
    EXPECT_FALSE(TrackGoAway(w, Point{boxV, boxH})) << "released at once outside the box";
}

// Dragging an outline along a horizontal axis keeps the vertical offset 0;
// a release outside the slop rectangle means nothing to do.
TEST_F(MouseTrackingTest, DragGrayRgnFollowsTheAxisAndTheSlop)
{
    Rect r = {0, 0, 200, 200};
    WindowPtr w = NewCWindow(nullptr, &r, "w", true, 0, kFront, false, 0);
    _SetPort(&w->port);
    RgnHandle rgn = NewRgn();
    Rect box = {0, 0, 20, 20};
    RectRgn(rgn, &box);
    Rect limit = {-500, -500, 500, 500}, slop = {-100, -100, 150, 150};
    // The outline follows the last position read while the button was down.
    Play({{true, 10, 10}, {true, 30, 10}, {true, 50, 17}, {true, 50, 17}, {false, 50, 17}});
    EXPECT_EQ(DragGrayRgn(rgn, Point{10, 10}, &limit, &slop, 1, nullptr), 40);
    Play({{true, 10, 10}, {true, 30, 40}, {true, 30, 40}, {false, 30, 40}});
    EXPECT_EQ(DragGrayRgn(rgn, Point{10, 10}, &limit, &slop, 0, nullptr), (30 << 16) | 20);
    Play({{true, 10, 10}, {true, 160, 10}, {true, 160, 10}, {false, 160, 10}});
    EXPECT_EQ(DragGrayRgn(rgn, Point{10, 10}, &limit, &slop, 0, nullptr), kDragGrayRgnOutside);
    DisposeRgn(rgn);
    _SetPort(nullptr);
}

// Growing from the grow box stops at the maximum width; growing from the
// left frame edge with the width limit hit moves the right edge, and the
// port takes the new left edge.
TEST_F(MouseTrackingTest, GrowWindowKeepsTheLimits)
{
    Rect r = {100, 100, 200, 300};
    WindowPtr w = NewCWindow(nullptr, &r, "w", true, 0, kFront, false, 0);
    Rect limits = {50, 50, 400, 250}; // min height, min width, max height, max width
    Play({{true, 295, 195}, {true, 395, 215}, {false, 395, 215}});
    EXPECT_EQ(GrowWindow(w, Point{195, 295}, &limits), (120 << 16) | 250);
    EXPECT_EQ(w->port.globalPosition.h, 100);

    limits.right = 220;
    Play({{true, 99, 150}, {true, 49, 150}, {false, 49, 150}});
    EXPECT_EQ(GrowWindow(w, Point{150, 99}, &limits), (100 << 16) | 220);
    EXPECT_EQ(w->port.globalPosition.h, 50);
    EXPECT_EQ(w->port.globalPosition.v, 100);

    Play({{true, 295, 195}, {false, 295, 195}});
    EXPECT_EQ(GrowWindow(w, Point{195, 295}, &limits), 0);
}
