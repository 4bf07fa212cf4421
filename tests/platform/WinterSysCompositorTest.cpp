// The compositor: merging dirty rectangles into five slots, shadow growth,
// the cut behind an opaque window, and the main window on screen with its
// desk, its windows and the main scroll bars.
#include "Appearance.h"
#include "DirtyRects.h"
#include "MainWindowTestSupport.h"
#include "PngArtifacts.h"
#include "TestSupport.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WinterSysCompositor.h"
#include "WinterSysDrawArea.h"
#include "WinterSysMainScroll.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>

namespace winter_sys_compositor_test {

namespace {

Rect Box(int left, int top, int right, int bottom) { return Rect{(int16_t)top, (int16_t)left, (int16_t)bottom, (int16_t)right}; }

void ExpectRect(const Rect &r, int l, int t, int rr, int b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}

// A content-only window port placed at (left, top) in main-window points.
struct TestWindow {
    WindowRecord w = {};
    WinterDrawArea *area = nullptr;
    TestWindow(int16_t left, int16_t top, int16_t width, int16_t height, uint8_t red, uint8_t green, uint8_t blue)
    {
        area = WinterNewDrawArea(width, height, 32, 1, 0, nullptr);
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++) {
                uint8_t *p = (uint8_t *)area->pixels + y * area->rowBytes + x * 4;
                p[0] = blue, p[1] = green, p[2] = red, p[3] = 0;
            }
        w.port.drawArea[0] = area;
        w.port.systemDrawFlag = 1;
        w.port.globalPosition = Point{top, left};
        w.port.portRect = Box(0, 0, width, height);
        w.visible = 1;
    }
    ~TestWindow() { WinterDisposeDrawArea(area); }
};

void EmptyDirtyList()
{
    Rect slots[kWinterDirtySlots];
    WinterGetDirtyList(slots);
    // Without a main draw area the end of a pass only empties the slots.
    SystemDependantEndDirtyProcess();
}

Rect Slot(int i)
{
    Rect slots[kWinterDirtySlots];
    WinterGetDirtyList(slots);
    return slots[i];
}

} // namespace

TEST(Compositor, NearRectanglesShareASlotFarOnesTakeTheirOwn)
{
    GrafPort port = {};
    port.systemDrawFlag = 1;
    port.globalPosition = Point{100, 200};
    EmptyDirtyList();
    Rect a = Box(0, 0, 10, 10), nearby = Box(15, 0, 25, 10), distant = Box(45, 0, 55, 10);
    SystemDependantInvalidateRect(nullptr, &port, &a);
    SystemDependantInvalidateRect(nullptr, &port, &nearby);
    ExpectRect(Slot(0), 200, 100, 225, 110); // extra area 50: merged, in main-window points
    SystemDependantInvalidateRect(nullptr, &port, &distant);
    ExpectRect(Slot(1), 245, 100, 255, 110); // extra area 200 with slot 0
    EmptyDirtyList();
    ExpectRect(Slot(0), 0, 0, 0, 0);
}

TEST(Compositor, FramedPortsCountFromTheirStructureOrigin)
{
    GrafPort port = {};
    port.globalPosition = Point{50, 60};
    port.frameMargins = Rect{20, 4, 4, 4}; // top, left, bottom, right widths
    EmptyDirtyList();
    Rect r = Box(0, 0, 8, 8);
    SystemDependantInvalidateRect(nullptr, &port, &r);
    ExpectRect(Slot(0), 56, 30, 64, 38);
    EmptyDirtyList();
}

TEST(Compositor, ASixthFarRectangleJoinsTheSlotItWastesLeastWith)
{
    GrafPort port = {};
    port.systemDrawFlag = 1;
    EmptyDirtyList();
    for (int i = 0; i < 5; i++) {
        Rect r = Box((int16_t)(i * 1000), 0, (int16_t)(i * 1000 + 10), 10);
        SystemDependantInvalidateRect(nullptr, &port, &r);
    }
    Rect sixth = Box(3100, 0, 3110, 10); // nearest to slot 3
    SystemDependantInvalidateRect(nullptr, &port, &sixth);
    ExpectRect(Slot(3), 3000, 0, 3110, 10);
    ExpectRect(Slot(4), 4000, 0, 4010, 10);
    EmptyDirtyList();
}

TEST(Compositor, ShadowsGrowRectanglesOnTheSidesTheyReach)
{
    struct Case {
        TeloWindowShadow shadow;
        int l, t, r, b;
    };
    const Case cases[] = {
        {{4, 4, 6, 2, 500, {}}, 96, 196, 316, 416}, // 4 left and top, 16 right and bottom
        {{0, 0, 0, 0, 0, {}}, 100, 200, 300, 400},
        {{-10, 3, 2, 0, 500, {}}, 88, 200, 312, 405},
    };
    for (const Case &c : cases) {
        Rect r = Box(100, 200, 300, 400);
        WinterAddShadowToRect(&c.shadow, &r);
        ExpectRect(r, c.l, c.t, c.r, c.b);
    }
}

struct ScreenTest : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start());
        StartPixelTests();
        teloSettings.scalePercent = 100;
        ASSERT_EQ(1, SystemDependantInitWindowSystem(1));
        ASSERT_TRUE(PumpUntil([] {
            XWindowAttributes a;
            return XGetWindowAttributes(MainDisplay(), MainWindowId(), &a) && a.map_state == IsViewable;
        }));
    }
    void TearDown() override { WindowList = nullptr; }
    WinterDrawArea *Main() { return (WinterDrawArea *)WinterSysGetMDIDrawArea(); }
    const uint8_t *MainPx(int x, int y) { return (uint8_t *)Main()->pixels + y * Main()->rowBytes + x * 4; }
};

void ExpectScreen(const ScreenImage &img, int x, int y, int r, int g, int b, const char *what)
{
    const uint8_t *p = img.At(x, y);
    EXPECT_EQ(r, p[0]) << what << " red at " << x << "," << y;
    EXPECT_EQ(g, p[1]) << what << " green at " << x << "," << y;
    EXPECT_EQ(b, p[2]) << what << " blue at " << x << "," << y;
}

TEST_F(ScreenTest, WindowsShowOverTheDeskFrontOneOnTop)
{
    TestWindow red(100, 80, 120, 90, 255, 0, 0), blue(150, 120, 200, 150, 0, 0, 255);
    red.w.nextWindow = &blue.w;
    WindowList = &red.w;
    SystemDependantUpdateAll();
    ScreenImage img;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), img));
    ExpectScreen(img, 110, 90, 255, 0, 0, "the front window");
    ExpectScreen(img, 200, 150, 255, 0, 0, "the front window over the back one");
    ExpectScreen(img, 300, 200, 0, 0, 255, "the back window");
    ExpectScreen(img, 20, 20, 0x5A, 0x6E, 0x82, "the desk");
    WritePngArtifact("compositor-windows", img.width, img.height, img.rgb);
}

// The desk layer exists as soon as the window system has sized its frame:
// where a window was closed, the desk shows again, not the window's last
// picture.
TEST_F(ScreenTest, AClosedWindowLeavesTheDeskBehind)
{
    {
        TestWindow w(100, 80, 120, 90, 255, 0, 0);
        WindowList = &w.w;
        WinterMDIRedraw(0, 0, 400, 300, true);
        ASSERT_EQ(255, MainPx(110, 90)[2]) << "the window is drawn";
        WindowList = nullptr;
    }
    WinterMDIRedraw(0, 0, 400, 300, true);
    ScreenImage img;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), img));
    ExpectScreen(img, 110, 90, 0x5A, 0x6E, 0x82, "the desk where the window was");
}

TEST_F(ScreenTest, AnOpaqueWindowCoveringTheRectangleHidesWhatIsBehindIt)
{
    TestWindow front(0, 0, 200, 200, 10, 20, 30), back(50, 50, 40, 40, 200, 0, 0);
    front.w.nextWindow = &back.w;
    WindowList = &front.w;
    back.w.transparency = 500; // would blend if it were drawn
    WinterMDIRedraw(60, 60, 10, 10, false);
    const uint8_t *p = MainPx(65, 65);
    EXPECT_EQ(30, p[0]);
    EXPECT_EQ(20, p[1]);
    EXPECT_EQ(10, p[2]);
    front.w.visible = 0;
    WinterMDIRedraw(60, 60, 10, 10, false);
    EXPECT_NE(10, MainPx(65, 65)[2]) << "once hidden, the window behind shows";
}

// Two see-through palettes over each other: the back one is drawn first,
// over the desk, and the front one over it, so where they meet the front
// palette shows a fifth of the back one (not of the desk), and the back
// one nowhere shows over the front one.
TEST_F(ScreenTest, APaletteOverAnotherShowsAFifthOfIt)
{
    TestWindow front(100, 80, 120, 90, 250, 250, 250), back(150, 120, 200, 150, 0, 0, 200);
    front.w.transparency = back.w.transparency = 200;
    front.w.nextWindow = &back.w;
    WindowList = &front.w;
    SystemDependantUpdateAll();
    ScreenImage img;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), img));
    // The desk is (0x5A, 0x6E, 0x82); each layer keeps 800 thousandths of
    // its own colour and 200 of what lies below it.
    const int backR = 0x5A * 200 / 1000, backG = 0x6E * 200 / 1000, backB = (0x82 * 200 + 200 * 800) / 1000;
    ExpectScreen(img, 300, 200, backR, backG, backB, "the back palette over the desk");
    ExpectScreen(img, 200, 150, (backR * 200 + 250 * 800) / 1000, (backG * 200 + 250 * 800) / 1000,
                 (backB * 200 + 250 * 800) / 1000, "the front palette over the back one");
    ExpectScreen(img, 110, 90, (0x5A * 200 + 250 * 800) / 1000, (0x6E * 200 + 250 * 800) / 1000,
                 (0x82 * 200 + 250 * 800) / 1000, "the front palette over the desk");
    WritePngArtifact("compositor-palettes", img.width, img.height, img.rgb);
}

TEST_F(ScreenTest, AWindowInDeferredShowIsDrawnAtItsDeferredPlace)
{
    TestWindow w(100, 100, 50, 50, 0, 255, 0);
    WindowList = &w.w;
    SystemDependantStartWindowDeferredShow(&w.w);
    SystemDependantWindowAreaTransfer(&w.w, 0, 0, 20, 20, 0, 0, 0);
    ExpectRect(w.w.deferredDstRect, 0, 0, 0, 0); // disabled: nothing
    SystemDependantWindowAreaTransfer(&w.w, 10, 10, 20, 20, 0, 0, 1);
    ExpectRect(w.w.deferredDstRect, 110, 110, 130, 130);
    EXPECT_EQ(255, MainPx(115, 115)[1]);
    EXPECT_NE(255, MainPx(102, 102)[1]) << "not at its own place";
    SystemDependantEndWindowDeferredShow(&w.w);
    EXPECT_EQ(0, w.w.deferredShow);
}

TEST_F(ScreenTest, AWindowPastTheRightEdgeShowsTheHorizontalBarFromSevenPoints)
{
    Rect content;
    WinterSysGetMDIInfo(&content, nullptr);
    int16_t width = content.right;
    for (int past : {6, 7}) {
        SCOPED_TRACE(past);
        TestWindow w((int16_t)(width - 100 + past), 100, 100, 80, 255, 0, 0);
        WindowList = &w.w;
        SystemDependantUpdateAll();
        SystemDependantManageMainScrollBars();
        Rect bar;
        Boolean shown = WinterSysIsMDIScrollShown(1, &bar);
        EXPECT_EQ(past == 7, shown != 0);
        Rect margins;
        SystemDependantGetMDIMargins(&margins);
        EXPECT_EQ(past == 7 ? 6 : 0, margins.bottom);
        if (!shown)
            continue;
        ExpectRect(bar, 0, content.bottom - 6, width, content.bottom);
        XSync(MainDisplay(), False);
        ScreenImage img;
        ASSERT_TRUE(CaptureWindow(MainWindowId(), img));
        WritePngArtifact("main-scroll-bar", img.width, img.height, img.rgb);
        int y = content.bottom - 3;
        ExpectScreen(img, 0, y, 0, 0, 0, "the frame");
        ExpectScreen(img, 5, content.bottom - 1, 0, 0, 0, "the frame");
        ExpectScreen(img, width - 3, y, 224, 224, 224, "the track after the thumb");
        ExpectScreen(img, width / 2, y, 255, 128, 0, "the thumb");
    }
    SystemDependantSetMDIReservedMargins(nullptr);
}

}  // namespace winter_sys_compositor_test
