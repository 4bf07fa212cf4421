// Physical windows and the main frame: icons and options from 'wicn',
// 'wcic' and 'wwnd' (tests/tbdemo/tbdemo.r), moves to the same place, a
// drag held by a scripted button that stops at the limits' top, the show
// effect's length, the working folder's bound, and the frame's sizes on a
// virtual X server.
#include "CursorMouse.h"
#include "MainWindowTestSupport.h"
#include "PhysicalWindows.h"
#include "PixelTestSupport.h"
#include "Resources.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The platform's button, scripted: held while the mouse is below sStopV,
// each read moving the mouse by sStep.
static int16_t sStopV = 32767;
static Point sStep;
extern "C" int16_t SystemDependantGetMouseButton(void)
{
    if (TeloWindowsPosMouse.v <= sStopV)
        return 0;
    Point p = TeloWindowsPosMouse;
    p.h = (int16_t)(p.h + sStep.h);
    p.v = (int16_t)(p.v + sStep.v);
    TeloSetMousePos(&p, false);
    return 1;
}

namespace {

struct PhysicalTest : ::testing::Test {
    WindowPtr w = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        Rect r = {100, 100, 200, 300};
        w = NewCWindow(nullptr, &r, "w", true, 0, (WindowPtr)-1, true, 0);
        ASSERT_NE(nullptr, w);
    }
    void TearDown() override { DisposeWindow(w); }
};

} // namespace

TEST_F(PhysicalTest, IconsAndOptionsFromResources)
{
    TeloWindowsDetermineIcone(w, 128);
    EXPECT_EQ(kTeloNoWindowIcon, w->windowIcon) << "no resource file open yet";
    EXPECT_EQ(kTeloNoCloseBoxIcon, w->closeBoxIcon);
    std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
    int16_t file = OpenResFile(rsrc.c_str());
    ASSERT_GE(file, 0);
    TeloWindowsDetermineIcone(w, 128);
    EXPECT_EQ(301, w->windowIcon);
    EXPECT_EQ(302, w->closeBoxIcon);
    TeloWindowsDetermineIcone(w, 999);
    EXPECT_EQ(-9999, w->windowIcon);
    EXPECT_EQ(-9997, w->closeBoxIcon);

    TeloWindowsCompleteSpareFlag(w, 128);
    EXPECT_EQ(0x40u, w->options & 0x40);
    EXPECT_EQ(0x40, w->spareFlag & 0x40);
    w->defaultReaction = 0;
    TeloWindowsCompleteSpareFlag(w, 999);
    EXPECT_EQ(0u, w->options & 0x40) << "the default reaction, without a resource";
    EXPECT_EQ(0, w->spareFlag & 0x40);
    TeloWindowsFixeReactionFenetre(w, true, false);
    EXPECT_EQ(0x40u, w->options & 0x40);
    CloseResFile(file);
}

TEST_F(PhysicalTest, MoveToTheSamePlaceChangesNothing)
{
    Rect same = {100, 100, 200, 300};
    w->port.portRect.right = 200; // a marker that a resize would reset
    TeloMoveAndSizeWindow(w, 0, &same, true, false, false, false);
    EXPECT_EQ(100, w->port.globalPosition.h);
    Rect moved = {110, 90, 210, 290};
    TeloMoveAndSizeWindow(w, 0, &moved, true, false, false, false);
    EXPECT_EQ(90, w->port.globalPosition.h);
    EXPECT_EQ(110, w->port.globalPosition.v);
    EXPECT_EQ(200, w->port.portRect.right);
    Rect bigger = {110, 90, 260, 390};
    TeloMoveAndSizeWindow(w, 0, &bigger, true, false, false, false);
    EXPECT_EQ(300, w->port.portRect.right);
    EXPECT_EQ(150, w->port.portRect.bottom);
}

// The mouse climbs 40 points a read from 150 to 30 with the button held;
// the window follows until its top reaches the limits' top and stays there.
TEST_F(PhysicalTest, DragStopsAtTheTopOfTheLimits)
{
    w->options |= 0x200;
    TeloSetMousePosHV(150, 150);
    Point start = {150, 150};
    Rect limits = {50, 0, 700, 1000};
    sStep = Point{-40, 0};
    sStopV = 30;
    EXPECT_EQ(1, TeloDragWindow(w, &start, &limits));
    sStopV = 32767;
    EXPECT_EQ(50, w->port.globalPosition.v);
    EXPECT_EQ(100, w->port.globalPosition.h);
    EXPECT_EQ(100, w->port.portRect.bottom - w->port.portRect.top) << "height kept";
    EXPECT_EQ(0u, w->options & 0x200) << "dragged by the user";
}

TEST_F(PhysicalTest, ShowEffectLengthFollowsDurationAndThemeSpeed)
{
    w->classEffect.openEffect = 3;
    w->classEffect.openDuration = 100;
    EXPECT_EQ(3, TeloGetShowHideTicks(w, true)) << "0.2 s x 0.25 without a theme speed";
    w->classEffect.openDuration = 0;
    EXPECT_EQ(45, TeloGetShowHideTicks(w, true)) << "3 s at most";
    w->classEffect.openEffect = 7;
    EXPECT_EQ(0, TeloGetShowHideTicks(w, true)) << "kind 7 acts at once";
    w->classEffect.openEffect = 3;
    w->withoutEffects = 1;
    EXPECT_EQ(0, TeloGetShowHideTicks(w, true));
}

TEST(PhysicalFrame, WorkingFolderIsCutAtItsBuffer)
{
    std::string longPath(3000, 'a');
    TeloSetWorkingDir(longPath.c_str());
    char out[kTeloWorkingDirSize];
    TeloGetWorkingDir(out);
    EXPECT_EQ(std::string(kTeloWorkingDirSize - 1, 'a'), std::string(out));
    TeloSetWorkingDir("/home/user/");
    TeloGetWorkingDir(out);
    EXPECT_STREQ("/home/user/", out);
}

TEST(PhysicalFrame, FrameSizesOnTheDisplay)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    OpenFocusedMainWindow();
    ASSERT_NE(nullptr, TeloFrameWnd);
    TeloResizeFrame(10, 10);
    EXPECT_EQ(64, TeloFrameGrafPort.portRect.right);
    EXPECT_EQ(64, TeloFrameGrafPort.portRect.bottom);
    EXPECT_EQ(0, TeloFrameWindowMinimized);
    TeloResizeFrame(0, 0);
    EXPECT_EQ(1, TeloFrameWindowMinimized);
    TeloResizeFrame(300, 200);
    EXPECT_EQ(0, TeloFrameWindowMinimized);
    EXPECT_EQ(300, qd.screenBits.bounds.right);
    RgnHandle gray = GetGrayRgn();
    ASSERT_NE(nullptr, gray);
    EXPECT_EQ(300, (*gray)->rgnBBox.right);
    EXPECT_EQ(200, (*gray)->rgnBBox.bottom);
}
