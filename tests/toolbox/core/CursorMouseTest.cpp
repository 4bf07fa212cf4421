// Cursor calls through a recording platform pointer (this program's own
// definitions of the platform cursor calls), resize cursors over window
// borders, and the wheel turned into clicks on a scroll bar's arrow, both
// called directly and typed with xdotool into the main window of a virtual
// X server.
#include "Controls.h"
#include "CursorMouse.h"
#include "Events.h"
#include "EventTargets.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "TestSupport.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

static std::vector<std::string> sPointer;      // the platform calls, in order
static OSStatus sHandlerAnswer = -9874;          // what the window's handlers say
static int32_t sWheelDeltaParam;

extern "C" int32_t SystemDependantSetStandardCursor(int32_t number)
{
    sPointer.push_back("standard " + std::to_string(number));
    return 1;
}
extern "C" int32_t SystemDependantSetMonochromeCursor(const void *, const void *, int16_t v, int16_t h)
{
    sPointer.push_back("mono " + std::to_string(v) + "," + std::to_string(h));
    return 1;
}
extern "C" void SystemDependantHideCursor(void) { sPointer.push_back("hide"); }
extern "C" void SystemDependantShowCursor(void) { sPointer.push_back("show"); }
extern "C" OSStatus TeloEnqueueEventHandled(EventRef, Collection params)
{
    int32_t size = sizeof sWheelDeltaParam;
    GetCollectionItem(params, TELO_FOURCC('m', 'w', 'd', 'l'), TELO_FOURCC('l', 'o', 'n', 'g'), &size,
                      &sWheelDeltaParam);
    return sHandlerAnswer;
}

namespace {

std::vector<std::string> TakePointerCalls()
{
    std::vector<std::string> out;
    out.swap(sPointer);
    return out;
}

void MoveMouse(int16_t h, int16_t v) { TeloSetMousePosHV(h, v); }

TeloCursor Standard(uint16_t number)
{
    TeloCursor c{};
    c.kind = kTeloCursorStandard;
    c.number = number;
    return c;
}

typedef std::vector<std::string> Calls;

// A visible, active document window with a grow box, content at global
// (100, 100)-(300, 200), and a vertical scroll bar along its right edge.
struct WindowFixture {
    WindowPtr w = nullptr;
    ControlHandle bar = nullptr;
    void Make()
    {
        Rect r = {100, 100, 200, 300};
        w = NewCWindow(nullptr, &r, "doc", true, 0, (WindowPtr)-1, true, 0);
        ASSERT_NE(nullptr, w);
        w->attributes |= kWindowAttrGrowBox;
        w->hilited = 1;
        bar = (ControlHandle)NewHandleClear(sizeof(ControlRecord));
        (*bar)->contrlOwner = w;
        (*bar)->contrlRect = Rect{0, 184, 85, 200};
        (*bar)->contrlVis = 255;
        (*bar)->procID = 16;
        w->controlList = (Handle)bar;
    }
    void Dispose()
    {
        if (!w)
            return;
        w->controlList = nullptr;
        DisposeHandle((Handle)bar);
        DisposeWindow(w);
        w = nullptr;
    }
};

struct CursorTest : ::testing::Test {
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        MoveMouse(10, 10);
        TeloGereCursorWindows();
        TakePointerCalls();
    }
};

std::vector<EventRecord> Queued()
{
    std::vector<EventRecord> out;
    EventRecord e;
    while (GetNextEvent(mDownMask | mUpMask, &e, 0))
        out.push_back(e);
    return out;
}

} // namespace

TEST_F(CursorTest, HideLevelsNest)
{
    _ShowCursor();
    EXPECT_EQ(Calls{}, TakePointerCalls()) << "a show without a hide does nothing";
    TeloCursor ibeam = Standard(4);
    telo_setCursor(&ibeam);
    TakePointerCalls();
    EXPECT_EQ(1, HideCursor());
    EXPECT_EQ(2, HideCursor());
    _ShowCursor();
    EXPECT_EQ(Calls{"hide"}, TakePointerCalls()) << "still hidden after one show";
    _ShowCursor();
    EXPECT_EQ((Calls{"show", "standard 4"}), TakePointerCalls()) << "the remembered cursor comes back";
}

TEST_F(CursorTest, SameRecordTwiceMakesOnePlatformCall)
{
    TeloCursor mono{};
    mono.kind = 1;
    mono.hotSpot = Point{7, 8};
    mono.data[7] = 0xFFFE;
    telo_setCursor(&mono);
    telo_setCursor(&mono);
    EXPECT_EQ(Calls{"mono 7,8"}, TakePointerCalls());
    TeloCursor arrow = Standard(0);
    telo_setCursor(&arrow);
    telo_setCursor(&mono);
    EXPECT_EQ((Calls{"standard 0", "mono 7,8"}), TakePointerCalls());
}

TEST_F(CursorTest, ObscuredPointerReturnsWhenTheMouseMoves)
{
    MoveMouse(20, 20);
    ObscureCursor();
    ObscureCursor();
    Point p;
    lit_mouse(&p);
    EXPECT_EQ(Calls{"hide"}, TakePointerCalls()) << "obscured once; the mouse has not moved";
    MoveMouse(21, 20);
    lit_mouse(&p);
    EXPECT_EQ(21, p.h);
    EXPECT_EQ(Calls{"show"}, TakePointerCalls());

    HideCursor();
    ObscureCursor();
    MoveMouse(30, 20);
    lit_mouse(&p);
    EXPECT_EQ(Calls{"hide"}, TakePointerCalls()) << "a hidden cursor stays hidden";
    _ShowCursor();
    TakePointerCalls();
}

// Over the right border of an active resizable window the pointer shows
// the right-side cursor (16); back in the content the remembered cursor
// is applied again.
TEST_F(CursorTest, ResizeCursorOverBorders)
{
    WindowFixture f;
    f.Make();
    TeloCursor cross = Standard(5);
    telo_setCursor(&cross);
    TakePointerCalls();
    MoveMouse(300, 150); // the one-point border right of the content
    TeloGereCursorWindows();
    EXPECT_EQ(Calls{"standard 16"}, TakePointerCalls());
    MoveMouse(150, 150);
    TeloGereCursorWindows();
    EXPECT_EQ(Calls{"standard 5"}, TakePointerCalls());
    MoveMouse(300, 200);
    TeloGereCursorWindows();
    EXPECT_EQ(Calls{"standard 20"}, TakePointerCalls()) << "bottom-right corner";
    f.Dispose();
}

// Nobody handles the wheel: one step towards the end clicks 4 pixels
// above the bottom of the scroll bar, at its middle; the handlers saw the
// negated delta first.
TEST_F(CursorTest, UnhandledWheelClicksTheScrollBarArrow)
{
    WindowFixture f;
    f.Make();
    MoveMouse(150, 150);
    ASSERT_TRUE(TeloProcessWheelMouse(2));
    EXPECT_EQ(-2, sWheelDeltaParam);
    std::vector<EventRecord> got = Queued();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(mouseDown, got[0].what);
    EXPECT_EQ(mouseUp, got[1].what);
    EXPECT_EQ(100 + 192, got[0].where.h) << "the bar's middle";
    EXPECT_EQ(100 + 85 - 4, got[0].where.v);
    EXPECT_EQ(150, TeloWindowsPosMouse.h) << "the logical mouse is put back";

    ASSERT_TRUE(TeloProcessWheelMouse(-1));
    got = Queued();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(100 + 4, got[0].where.v) << "towards the start: 4 pixels below the top";

    sHandlerAnswer = 0;
    EXPECT_TRUE(TeloProcessWheelMouse(1));
    EXPECT_TRUE(Queued().empty()) << "a handler took it";
    sHandlerAnswer = -9874;

    TeloSetProcessMouseWheel(false);
    EXPECT_FALSE(TeloProcessWheelMouse(1));
    EXPECT_TRUE(Queued().empty());
    TeloSetProcessMouseWheel(true);
    f.Dispose();
    EXPECT_FALSE(TeloProcessWheelMouse(1)) << "no window at all";
}

// The wheel typed into the main window reaches the same click through the
// event pump.
TEST(CursorDisplay, WheelOverAWindowClicksItsScrollBar)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    OpenFocusedMainWindow();
    InitWindows();
    WindowFixture f;
    f.Make();
    FlushEvents(everyEvent, 0);
    int status = -1;
    RunProgram({"xdotool", "mousemove", "--window", std::to_string(MainWindowId()), "150", "150", "click", "5"},
               &status);
    ASSERT_EQ(0, status);
    EventRecord e{};
    ASSERT_TRUE(PumpUntil([&] { return GetNextEvent(mDownMask, &e, 0) != 0; }));
    EXPECT_EQ(292, e.where.h);
    EXPECT_EQ(181, e.where.v);

    TeloSetProcessMouseWheel(false);
    RunProgram({"xdotool", "click", "5"}, &status);
    EXPECT_FALSE(PumpUntil([&] { return GetNextEvent(mDownMask, &e, 0) != 0; }, 500));
    TeloSetProcessMouseWheel(true);
    f.Dispose();
}
