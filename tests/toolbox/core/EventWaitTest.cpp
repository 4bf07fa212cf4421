// The event wait, the single graphics device and its screens, and the
// byte readers, without a display.
#include "EventWait.h"
#include "PixelTestSupport.h"
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace event_wait_test {

namespace {

// Position that FakeMouse reports. It is a global because vect_mouse holds a plain function
// pointer, which leaves no room for a context argument.
Point gMouse;
void FakeMouse(Point *pt) { *pt = gMouse; }

// Each test starts from a 1024 by 768 screen and an empty event queue. Rect is ordered top, left,
// bottom, right, so 768 is the bottom. The cached bounds are reset after the screen is set,
// otherwise a rectangle cached by an earlier test would survive. A leftover event would end a wait
// early.
struct EventWaitTest : ::testing::Test {
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        TeloResetScreenBounds();
        FlushEvents(everyEvent, 0);
    }
    // The hook is process-wide, so it is cleared even for tests that never set it.
    void TearDown() override { vect_mouse = nullptr; }
};

} // namespace

// The device's pixel map: 96 dpi in 16.16, 32 bits, a colour table of size
// 32; its bounds follow the screen bitmap at every call.
TEST_F(EventWaitTest, DeviceFollowsTheScreenBitmap)
{
    GDHandle d = GetGDevice();
    ASSERT_TRUE(d && *d && (*d)->gdPMap);
    PixMapPtr pm = *(*d)->gdPMap;
    EXPECT_EQ(0x00600000, pm->hRes);
    EXPECT_EQ(0x00600000, pm->vRes);
    EXPECT_EQ(32, pm->pixelSize);
    ASSERT_TRUE(pm->pmTable);
    // Read as 16-bit words, the 32-bit seed takes words 0 and 1 and the flags word 2, which puts
    // the size at word 3.
    EXPECT_EQ(32, ((int16_t *)*pm->pmTable)[3]) << "ctSize after seed and flags";
    qd.screenBits.bounds = Rect{0, 0, 600, 800};
    d = GetGDevice();
    EXPECT_EQ(800, (*d)->gdRect.right);
    EXPECT_EQ(600, (*(*d)->gdPMap)->bounds.bottom);
    EXPECT_EQ(600, (*d)->gdUsable.bottom);
    EXPECT_EQ(nullptr, GetNextDevice(d));
}

TEST_F(EventWaitTest, ScreenBoundsComeFromTheDeviceAndAreCached)
{
    Rect *main = TeloGetMainScreenBound();
    EXPECT_EQ(1024, main->right);
    EXPECT_EQ(768, main->bottom);
    qd.screenBits.bounds = Rect{0, 0, 600, 800};
    // The device already reports 800 by 600 here, but the main screen rectangle was cached by the
    // first call and changes only after TeloResetScreenBounds.
    EXPECT_EQ(1024, TeloGetMainScreenBound()->right) << "cached until reset";
    TeloResetScreenBounds();
    EXPECT_EQ(800, TeloGetMainScreenBound()->right);
    Rect r{};
    TeloGetCurScreenBound(10, 10, &r);
    EXPECT_EQ(600, r.bottom);
    TeloGetCurScreenBound(5000, 10, &r);
    EXPECT_EQ(800, r.right) << "outside every device: all screens";
    GetMaxDeviceBounds(nullptr, &r);
    EXPECT_EQ(800, r.right);
    TeloGetFrontScreenBound(&r);
    EXPECT_EQ(800, r.right) << "no front window: the main screen";
}

TEST_F(EventWaitTest, ByteReadersAreBigEndianAndAdvance)
{
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
    const uint8_t *p = bytes;
    // The readers take 4, 2 and 1 bytes in turn and move the caller's pointer, so p ends at bytes
    // + 7.
    EXPECT_EQ(0x12345678u, pique_long(&p));
    EXPECT_EQ(bytes + 4, p);
    EXPECT_EQ(0x9ABC, pique_mot(&p));
    EXPECT_EQ(0xDE, pique(&p));
    EXPECT_EQ(bytes + 7, p);
    uint8_t block[5] = {1, 2, 3, 4, 5};
    // Only 4 of the 5 bytes are cleared; the last one keeps its 5 to show that the length is
    // respected.
    telo_cleare_structure(block, 4);
    EXPECT_EQ(0, block[3]);
    EXPECT_EQ(5, block[4]);
}

TEST_F(EventWaitTest, WaitEndsOnEventsOrTime)
{
    EventRecord e;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 0, nullptr));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << "sleep 0 does not wait";

    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 3, nullptr));
    // Three ticks of 1/60 s are 50 ms. The wait may begin partway through a tick, which can
    // shorten it to little more than two ticks, about 33 ms, so the bound is 30 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30)) << "3 ticks pass first";

    PostEvent(keyDown, 'a');
    // The key is already queued, so the wait returns it without using up its 60 ticks.
    EXPECT_TRUE(WaitNextEvent(everyEvent, &e, 60, nullptr));
    EXPECT_EQ(keyDown, e.what);
}

// With a mouse region, a mouse outside it ends the wait with a mouse-moved
// OS event; inside it the wait runs out.
TEST_F(EventWaitTest, MouseLeavingTheRegionEndsTheWait)
{
    vect_mouse = FakeMouse;
    _SetPort(&TeloFrameGrafPort);
    RgnHandle region = NewRgn();
    _SetRectRgn(region, 0, 0, 50, 50);
    gMouse = Point{10, 10};
    EventRecord e;
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 1, region));
    gMouse = Point{80, 80};
    ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 1, region));
    EXPECT_EQ(osEvt, e.what);
    // The test macros take their arguments by reference, which cannot bind to a packed field,
    // hence the copy.
    uint64_t message = e.message; // a packed field
    EXPECT_EQ((uint64_t)kOSMouseMovedMessage, message);
    EXPECT_EQ(80, e.where.h);
    DisposeRgn(region);
}

}  // namespace event_wait_test
