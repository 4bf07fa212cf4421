// The five-slot dirty list (free slots, merging by cost, clipping) and the
// screen update pass that hands the lists to the platform.
#include "DirtyRects.h"

#include "Windows.h"
#include "PhysicalWindows.h"
#include "WinterSysCompositor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

static Rect R(int left, int top, int right, int bottom)
{
    Rect r;
    _SetRect(&r, (int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom);
    return r;
}

static void ExpectRect(const Rect &r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(DirtyRects, NearRectanglesMergeFarOnesTakeNewSlots)
{
    Rect slots[kTeloDirtySlots] = {};
    Rect limits = R(0, 0, 1000, 1000);
    Rect a = R(10, 10, 20, 20), b = R(21, 10, 30, 20);
    // Union 20x10 = 200, minus 100 and 90: ten pixels sent needlessly.
    EXPECT_EQ(GetExtraZoneBetweenRect(&a, &b), 10);
    TeloAddDirtyRectToList(slots, &limits, &a);
    TeloAddDirtyRectToList(slots, &limits, &b);
    ExpectRect(slots[0], 10, 10, 30, 20);
    ExpectRect(slots[1], 0, 0, 0, 0);

    Rect far = R(500, 500, 510, 510);
    TeloAddDirtyRectToList(slots, &limits, &far);
    ExpectRect(slots[1], 500, 500, 510, 510);
    Rect overlapping = R(505, 505, 600, 506);
    TeloAddDirtyRectToList(slots, &limits, &overlapping);
    ExpectRect(slots[1], 500, 500, 600, 510);
}

TEST(DirtyRects, SixthFarRectangleJoinsTheCheapestSlot)
{
    Rect slots[kTeloDirtySlots] = {};
    Rect limits = R(0, 0, 2000, 2000);
    int corners[5][2] = {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}, {1900, 1900}};
    for (auto &c : corners) {
        Rect r = R(c[0], c[1], c[0] + 10, c[1] + 10);
        TeloAddDirtyRectToList(slots, &limits, &r);
    }
    Rect sixth = R(1700, 1700, 1710, 1710);
    TeloAddDirtyRectToList(slots, &limits, &sixth);
    ExpectRect(slots[4], 1700, 1700, 1910, 1910);
    ExpectRect(slots[3], 1000, 1000, 1010, 1010);
}

TEST(DirtyRects, RectanglesOutsideTheLimitsChangeNothing)
{
    Rect slots[kTeloDirtySlots] = {};
    Rect limits = R(0, 0, 100, 100);
    Rect outside = R(200, 200, 210, 210), partly = R(90, 90, 120, 120);
    TeloAddDirtyRectToList(slots, &limits, &outside);
    ExpectRect(slots[0], 0, 0, 0, 0);
    TeloAddDirtyRectToList(slots, &limits, &partly);
    ExpectRect(slots[0], 90, 90, 100, 100);
}

// What the platform saw during a pass, one line per call:
// "S" start, "E" end, "I <window> l,t,r,b" invalidate, "F <window>" flush,
// "T <window>" translucency.
static std::vector<std::string> sLog;
static std::vector<std::pair<void *, std::string>> sNames;
static void *sFlushFor;               // invalidations of this window ask for a flush
static void (*sOnTranslucent)(WindowRecord *);

static std::string NameOf(void *p)
{
    for (auto &n : sNames)
        if (n.first == p)
            return n.second;
    return "?";
}

// The platform's screen-update calls, replaced in this test program by a
// recorder (the program's definitions take the place of the library's).
extern "C" {
void SystemDependantStartDirtyProcess(void) { sLog.push_back("S"); }
Boolean SystemDependantInvalidateRect(void *w, GrafPort *, const Rect *r)
{
    sLog.push_back("I " + NameOf(w) + " " + std::to_string(r->left) + "," + std::to_string(r->top) + "," +
                   std::to_string(r->right) + "," + std::to_string(r->bottom));
    return w == sFlushFor;
}
void SystemDependantDirtyProcessWindow(void *w) { sLog.push_back("F " + NameOf(w)); }
void TeloProcessTranslucentDirtyRect(WindowRecord *w)
{
    sLog.push_back("T " + NameOf(w->platformWindow ? w->platformWindow : w));
    if (sOnTranslucent)
        sOnTranslucent(w);
}
void SystemDependantEndDirtyProcess(void) { sLog.push_back("E"); }
}

// Window records without real pixels: the pass only tests whether a port
// has platform pixel data, so a marker pointer stands in for it.
struct DirtyPassTest : ::testing::Test {
    int pixels = 0, frameHandle = 0, barHandle = 0;
    int handles[4] = {};
    WindowRecord win[4] = {}; // linked front to back
    WindowRecord pane = {};

    void SetUp() override
    {
        sLog.clear();
        sFlushFor = nullptr;
        sOnTranslucent = nullptr;
        for (GrafPort *p : {&TeloFrameGrafPort, &TeloMenuBarGrafPort}) {
            for (Rect &r : p->dirtyRects)
                r = Rect{};
            p->pixelWidth = p->pixelHeight = 0;
        }
        TeloFrameWnd = &frameHandle;
        TeloMenuBarWnd = &barHandle;
        sNames = {{&frameHandle, "frame"}, {&barHandle, "bar"}, {&pane, "pane"}};
        for (int i = 0; i < 4; i++) {
            win[i].visible = 1;
            win[i].port.drawArea[0] = &pixels;
            win[i].platformWindow = &handles[i];
            win[i].nextWindow = i < 3 ? &win[i + 1] : nullptr;
            sNames.push_back({&handles[i], "w" + std::to_string(i)});
        }
        WindowList = &win[0];
        pane.port.drawArea[0] = &pixels;
        pane.platformWindow = &pane;
    }
    void TearDown() override
    {
        WindowList = WindowPaneList = nullptr;
    }
};

static bool AllFree(const GrafPort &p)
{
    for (auto &r : p.dirtyRects)
        if (r.left || r.top || r.right || r.bottom)
            return false;
    return true;
}

TEST_F(DirtyPassTest, HandsEverySlotOverBackToFrontAndEmptiesIt)
{
    TeloMenuBarGrafPort.dirtyRects[0] = R(0, 0, 640, 20);
    TeloFrameGrafPort.dirtyRects[0] = R(1, 2, 3, 4);
    TeloFrameGrafPort.dirtyRects[1] = R(5, 6, 7, 8);
    WindowPaneList = &pane;
    pane.port.dirtyRects[0] = R(0, 0, 9, 9);
    win[0].port.dirtyRects[0] = R(0, 0, 10, 10);
    win[1].visible = 0; // hidden: kept for later
    win[1].port.dirtyRects[0] = R(0, 0, 11, 11);
    win[2].port.dirtyRects[0] = R(0, 0, 12, 12);
    win[2].port.dirtyRects[1] = R(20, 20, 30, 30);
    win[3].port.drawArea[0] = nullptr; // no pixels: nothing to show
    win[3].port.dirtyRects[0] = R(0, 0, 13, 13);
    sFlushFor = &handles[2];

    TeloUpdateDirtyWindows();

    std::vector<std::string> expected = {
        "S",
        "I bar 0,0,640,20",
        "I frame 1,2,3,4", "I frame 5,6,7,8",
        "T pane", "I pane 0,0,9,9",
        "T w2", "I w2 0,0,12,12", "I w2 20,20,30,30", "F w2",
        "T w0", "I w0 0,0,10,10",
        "E",
    };
    EXPECT_EQ(sLog, expected);
    EXPECT_TRUE(AllFree(TeloMenuBarGrafPort));
    EXPECT_TRUE(AllFree(TeloFrameGrafPort));
    EXPECT_TRUE(AllFree(pane.port));
    EXPECT_TRUE(AllFree(win[0].port));
    EXPECT_TRUE(AllFree(win[2].port));
    ExpectRect(win[1].port.dirtyRects[0], 0, 0, 11, 11);
    ExpectRect(win[3].port.dirtyRects[0], 0, 0, 13, 13);

    // A pass over clean ports still starts and ends once, and nothing else.
    sLog.clear();
    TeloUpdateDirtyWindows();
    EXPECT_EQ(sLog, (std::vector<std::string>{"S", "E"}));
}

TEST_F(DirtyPassTest, WindowWithoutPlatformWindowOnlyLosesItsFirstSlot)
{
    WindowList = &win[3];
    win[3].platformWindow = nullptr;
    sNames.push_back({&win[3], "bare"});
    win[3].port.dirtyRects[0] = R(0, 0, 5, 5);
    win[3].port.dirtyRects[1] = R(50, 50, 60, 60);
    TeloFrameWnd = nullptr; // no main window yet: the frame keeps its list
    TeloFrameGrafPort.dirtyRects[0] = R(0, 0, 5, 5);

    TeloUpdateDirtyWindows();

    EXPECT_EQ(sLog, (std::vector<std::string>{"S", "T bare", "E"}));
    ExpectRect(win[3].port.dirtyRects[0], 0, 0, 0, 0);
    ExpectRect(win[3].port.dirtyRects[1], 50, 50, 60, 60);
    ExpectRect(TeloFrameGrafPort.dirtyRects[0], 0, 0, 5, 5);
}

TEST_F(DirtyPassTest, PassRepeatsWhileTranslucencyDirtiesOtherPorts)
{
    // The front window's translucency, the first time, dirties the window
    // behind it (already sent) and a menu pane (already passed this round).
    static DirtyPassTest *self;
    self = this;
    sOnTranslucent = [](WindowRecord *w) {
        if (w != &self->win[0])
            return;
        sOnTranslucent = nullptr;
        self->win[1].port.dirtyRects[0] = R(0, 0, 2, 2);
        self->pane.port.dirtyRects[0] = R(0, 0, 3, 3);
    };
    WindowList = &win[0];
    win[1].nextWindow = nullptr;
    WindowPaneList = &pane;
    win[0].port.dirtyRects[0] = R(0, 0, 10, 10);
    win[1].port.dirtyRects[0] = R(0, 0, 11, 11);

    TeloUpdateDirtyWindows();

    std::vector<std::string> expected = {
        "S",
        "T w1", "I w1 0,0,11,11",
        "T w0", "I w0 0,0,10,10",
        "T w1", "I w1 0,0,2,2",     // looked again from the front
        "T pane", "I pane 0,0,3,3", // the next round
        "E",
    };
    EXPECT_EQ(sLog, expected);
    EXPECT_TRUE(AllFree(pane.port));
}

TEST_F(DirtyPassTest, GlobalInvalidationCoversFrameMenuBarAndEveryWindow)
{
    TeloFrameGrafPort.pixelWidth = 640;
    TeloFrameGrafPort.pixelHeight = 480;
    TeloMenuBarGrafPort.pixelWidth = 640;
    TeloMenuBarGrafPort.pixelHeight = 20;
    WindowList = &win[0];
    win[1].nextWindow = nullptr;
    // At backing scale 2 the physical size is half the pixel size.
    win[0].port.portBits.backingScale = 2;
    win[0].port.pixelWidth = 200;
    win[0].port.pixelHeight = 100;
    win[1].visible = 0; // hidden windows are redrawn too
    win[1].port.pixelWidth = 30;
    win[1].port.pixelHeight = 40;
    sFlushFor = &handles[1];

    TeloGlobalInvalidateAllWindows();

    std::vector<std::string> expected = {
        "I frame 0,0,640,480", "I bar 0,0,640,20", "I w0 0,0,100,50", "I w1 0,0,30,40", "F w1",
    };
    EXPECT_EQ(sLog, expected);
}
