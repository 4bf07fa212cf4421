// Backing scale rules: the percent to scale, recording ports, zooming of
// rectangles, and the rescale that a new percent triggers.
#include "BackingScale.h"
#include "PixelTestSupport.h"
#include "RectTestSupport.h"
#include "WinterSysStartup.h"

#include <gtest/gtest.h>

namespace backing_scale_test {

// The scale is percent / 100 rounded up, so 125 gives 2 and 250 gives 3, while the interface
// percent stays exact. A percent of 0 counts as 100.
TEST(BackingScale, PercentGivesTheDefaultScaleRoundedUp)
{
    struct Case {
        uint32_t percent;
        int32_t scale, interface;
    } cases[] = {{0, 1, 100}, {100, 1, 100}, {125, 2, 125}, {150, 2, 150}, {200, 2, 200}, {250, 3, 250}};
    for (const Case &c : cases) {
        teloSettings.scalePercent = c.percent;
        EXPECT_EQ(c.scale, TeloGetDefaultBackingScale()) << c.percent;
        EXPECT_EQ(c.interface, TeloGetInterfaceScalePercent()) << c.percent;
    }
    // teloSettings is shared by the whole program, so the percent goes back to 0 for the tests
    // that follow.
    teloSettings.scalePercent = 0;
}

TEST(BackingScale, RecordingPortCountsAsScaleOne)
{
    GrafPort port{};
    port.portBits.backingScale = 3;
    EXPECT_EQ(3, TeloGetPortBackingScale(&port));
    Handle picture = NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    // A non-null picSave marks the port as recording. Its logical scale then reads 1 and
    // rectangles pass unscaled, but TeloPortPixelScale still gives the stored 3.
    port.picSave = picture;
    EXPECT_EQ(1, TeloGetPortBackingScale(&port));
    EXPECT_EQ(3, TeloPortPixelScale(&port));
    Rect r = {1, 2, 3, 4};
    EXPECT_EQ(1, TeloPortRectToPixels(&port, &r)->top);
    port.picSave = nullptr;
    // No longer recording, so the scale 3 applies again: bottom 3 * 3 = 9.
    EXPECT_EQ(9, TeloPortRectToPixels(&port, &r)->bottom);
    // A stored scale of 0 reads as 1, as does a null port.
    port.portBits.backingScale = 0;
    EXPECT_EQ(1, TeloGetPortBackingScale(&port));
    EXPECT_EQ(1, TeloGetPortBackingScale(nullptr));
    DisposeHandleMem(picture);
}

TEST(BackingScale, ZoomTruncatesTowardZero)
{
    Rect r = {-3, -3, 3, 3};
    TeloZoomRect(&r, 50);
    // -3 * 50 / 100 is -1.5 and becomes -1; rounding down would give -2.
    EXPECT_EQ((Rect{-1, -1, 1, 1}), r);
    Rect s = {10, 20, 31, 41};
    TeloUnzoomRect(&s, 150);
    // Unzooming multiplies by 100 / 150: 10 gives 6.67, cut to 6, and 41 gives 27.33, cut to 27.
    EXPECT_EQ((Rect{6, 13, 20, 27}), s);
}

TEST(BackingScale, NewPercentRescalesPortsOnceAndDropsTheirPixels)
{
    StartPixelTests();
    GrafPort *off = NewOffscreen(10, 10);
    ASSERT_NE(nullptr, off->drawArea[0]);
    TeloSetPortBackingScale(off, 2);
    EXPECT_EQ(2, TeloGetPortBackingScale(off));
    EXPECT_EQ(nullptr, off->drawArea[0]) << "pixels come back at the new size on next use";
    TeloAllocatePortForDraw(off);
    EXPECT_EQ(20, off->pixelWidth);
    TeloClosePortOffscreen(off);

    // Starts from another percent, so that the 200 below counts as a change.
    teloSettings.scalePercent = 0;
    TeloSetScalePercent(200);
    EXPECT_EQ(2, TeloPortPixelScale(&TeloFrameGrafPort)) << "the frame takes the new default scale";
    // A scale that 200 percent would never give, so it survives only if the second call skips the
    // rescale.
    TeloFrameGrafPort.portBits.backingScale = 7;
    TeloSetScalePercent(200);
    EXPECT_EQ(7, TeloPortPixelScale(&TeloFrameGrafPort)) << "the same percent again does nothing";
    teloSettings.scalePercent = 0;
}

}  // namespace backing_scale_test
