// Offscreen ports: sizes at a backing scale, the depth codes, the openers,
// pixels given to existing ports, wide rows, the clip limit of a port in
// system-draw mode, window margins and the current port around creation.
#include "LegacyPort.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace offscreen_ports_test {

namespace {

class OffscreenPorts : public ::testing::Test {
protected:
    void SetUp() override
    {
        TeloMemMode = 3; // the debug mode keeps each block's tag
        StartPixelTests();
    }
    void TearDown() override { _SetPort(nullptr); }
};

bool EveryByteIs(GrafPort *port, uint8_t value)
{
    const uint8_t *p = (const uint8_t *)TeloGetBufferOffscreen(port);
    size_t n = (size_t)port->portBits.rowBytes * port->pixelHeight;
    for (size_t i = 0; i < n; i++)
        if (p[i] != value)
            return false;
    return true;
}

} // namespace

// 100 x 50 points at scale 2 and depth 32: 200 x 100 pixels of 4 bytes,
// every byte 0xFF, the creator leaving the current port alone.
TEST_F(OffscreenPorts, ScaledOffscreenCountsPixelsAndPoints)
{
    GrafPort *before = NewOffscreen(4, 4);
    _SetPort(before);
    GrafPort *off = TeloCreatePortOffscreenScaled(100, 50, 32, 2);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(qd.thePort, before);
    Rect r;
    TeloGetPortRectOffscreen(off, &r);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 50);
    EXPECT_EQ(off->pixelWidth, 200);
    EXPECT_EQ(off->pixelHeight, 100);
    EXPECT_EQ(TeloGetRowBytesPort(off), 800u);
    EXPECT_EQ(TeloGetPortPhysicalWidth(off), 100);
    EXPECT_EQ(TeloGetPortPhysicalHeight(off), 50);
    EXPECT_TRUE(EveryByteIs(off, 0xFF));
    EXPECT_TRUE(TeloIsOffscreen(&off->portBits));
    EXPECT_EQ(TeloGetPtrDataOffscreen(&off->portBits), TeloGetBufferOffscreen(off));
    EXPECT_EQ(GetTagPtr((Ptr)off), TELO_FOURCC('A', 'o', 'F', '2'));
    TeloClosePortOffscreen(off);
    TeloClosePortOffscreen(before);
    TeloClosePortOffscreen(nullptr);
}

// Depth codes 1 and 2 give grey offscreens, other codes below 8 give 8-bit
// colour, 24 is kept in 4 bytes a pixel.
TEST_F(OffscreenPorts, DepthCodesChooseTheKindOfOffscreen)
{
    struct Case {
        uint16_t code;
        int16_t device;
        uint16_t depth;
        uint32_t rowBytes;
        OSType tag;
    };
    const OSType grey = TELO_FOURCC('A', 'o', 'F', '1'), colour = TELO_FOURCC('A', 'o', 'F', '2');
    const Case cases[] = {{1, 255, 8, 10, grey},   {2, 254, 8, 10, grey},    {4, 0, 8, 10, colour},
                          {8, 0, 8, 10, colour},   {16, 0, 16, 20, colour},  {24, 0, 32, 40, colour},
                          {32, 0, 32, 40, colour}};
    for (const Case &c : cases) {
        GrafPort *off = TeloCreatePortOffscreen(10, 3, c.code);
        ASSERT_NE(off, nullptr) << c.code;
        EXPECT_EQ(off->device, c.device) << c.code;
        EXPECT_EQ(off->pixelDepth, c.depth) << c.code;
        EXPECT_EQ(off->portBits.rowBytes, c.rowBytes) << c.code;
        EXPECT_EQ(GetTagPtr((Ptr)off), c.tag) << c.code;
        TeloClosePortOffscreen(off);
    }
    GrafPort *up = TeloCreatePortOffscreen256GrayUp(3, 3);
    EXPECT_EQ(up->device, 254);
    TeloClosePortOffscreen(up);
}

// An opened record is current afterwards; closing it without freeing the
// record leaves no current port.
TEST_F(OffscreenPorts, OpenedPortsAreCurrentAndCloseWithoutFreeing)
{
    GrafPort rec;
    memset(&rec, 0, sizeof rec);
    EXPECT_EQ(TeloOpenPortOffscreenScaled(&rec, 6, 4, 32, 2), 1);
    EXPECT_EQ(qd.thePort, &rec);
    EXPECT_EQ(rec.device, 0);
    EXPECT_EQ(rec.pixelWidth, 12);
    TeloClosePortOffscreenNonAlloue(&rec);
    EXPECT_EQ(qd.thePort, nullptr);
    EXPECT_EQ(rec.drawArea[0], nullptr);

    EXPECT_EQ(TeloOpenPortOffscreen256Gray(&rec, 5, 5), 1);
    EXPECT_EQ(rec.device, 255);
    EXPECT_EQ(rec.pixelDepth, 8);
    TeloClosePortOffscreenNonAlloue(&rec);
}

// A port without pixels gets 32-bit ones at its rectangle's size; a port
// given a new buffer keeps its pixels where they were.
TEST_F(OffscreenPorts, PortsGetPixelsOnDemand)
{
    GrafPtr port = CreateNewPort();
    ASSERT_NE(port, nullptr);
    _SetRect(&port->portRect, 0, 0, 7, 3);
    port->portBits.bounds = port->portRect;
    port->pixelDepth = 0;
    _SetPort(nullptr);
    TeloAllocatePortForDraw(port);
    EXPECT_EQ(qd.thePort, nullptr);
    EXPECT_EQ(port->pixelDepth, 32);
    EXPECT_EQ(port->portBits.rowBytes, 28u);
    Ptr buffer = TeloGetBufferOffscreen(port);
    TeloAllocatePortForDraw(port); // already has pixels: unchanged
    EXPECT_EQ(TeloGetBufferOffscreen(port), buffer);

    Set(port, 2, 1, Px{1, 2, 3, 4});
    EXPECT_TRUE(TeloAlloueOffscreenPort(port, 32));
    EXPECT_EQ(Get(port, 2, 1), (Px{1, 2, 3, 4}));
    EXPECT_TRUE(TeloAlloueOffscreenPort(port, 4)); // below 8: 8 bits
    EXPECT_EQ(port->pixelDepth, 8);
    DisposePort(port);
}

// Rows of 9000 pixels of 4 bytes need 36000 bytes, more than 15 bits:
// they are kept whole, and drawing at the right edge lands on its row.
TEST_F(OffscreenPorts, WideRowsKeepTheirFullLength)
{
    GrafPort *off = NewOffscreen(9000, 10);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(TeloGetRowBytesPort(off), 36000u);
    _SetPort(off);
    off->legacyQD = 1;
    Fill(off, Grey(255));
    Rect r = R(8990, 5, 9000, 6);
    PaintRect(&r);
    EXPECT_EQ(Get(off, 8995, 5), Grey(0, Get(off, 8995, 5).a));
    EXPECT_EQ(Get(off, 8995, 4), Grey(255));
    EXPECT_EQ(Get(off, 8995, 6), Grey(255));
    _SetPort(nullptr);
    TeloClosePortOffscreen(off);
    // A side past 16 bits of pixels gets no buffer.
    GrafPort *huge = NewOffscreen(20000, 1, 32, 2);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->drawArea[0], nullptr);
    TeloClosePortOffscreen(huge);
}

// Margins top 20, left 4, bottom 4, right 4 on 200 x 100: a buffer of
// 208 x 124 pixels whose content starts 20 rows and 4 pixels in
// (20 x 832 + 16 bytes); system-draw mode covers it all and switching back
// restores the rectangle, the bounds and the pixel base exactly.
TEST_F(OffscreenPorts, MarginsSurroundTheContentInOneBuffer)
{
    GrafPort *off = NewOffscreen(200, 100);
    ASSERT_NE(off, nullptr);
    Set(off, 0, 0, Px{9, 8, 7, 6});
    Rect m = {20, 4, 4, 4};
    TeloSetSystemMargins(off, &m);
    EXPECT_EQ(off->pixelWidth, 208);
    EXPECT_EQ(off->pixelHeight, 124);
    EXPECT_EQ(off->originPixel - off->pixelBuffer, 16656);
    EXPECT_EQ(off->portRect.right, 200);
    EXPECT_EQ(off->portRect.bottom, 100);
    EXPECT_EQ(Get(off, 0, 0), (Px{9, 8, 7, 6})) << "the content stays at its origin";
    const Rect rect = off->portRect, bounds = off->portBits.bounds;
    const Ptr base = off->originPixel;

    EXPECT_EQ(TeloSetSystemDrawFlag(off, 1), 0);
    EXPECT_EQ(off->portRect.right, 208);
    EXPECT_EQ(off->portRect.bottom, 124);
    EXPECT_EQ(off->originPixel, off->pixelBuffer);
    EXPECT_EQ(TeloSetSystemDrawFlag(off, 1), 1); // already on: nothing moves
    EXPECT_EQ(off->portRect.right, 208);
    EXPECT_EQ(TeloSetSystemDrawFlag(off, 0), 1);
    EXPECT_TRUE(_EqualRect(&off->portRect, &rect));
    EXPECT_TRUE(_EqualRect(&off->portBits.bounds, &bounds));
    EXPECT_EQ(off->originPixel, base);

    // A port without pixels only keeps the widths.
    GrafPtr bare = CreateNewPort();
    TeloSetSystemMargins(bare, &m);
    EXPECT_TRUE(_EqualRect(&bare->frameMargins, &m));
    DisposePort(bare);
    TeloClosePortOffscreen(off);
}

// In system-draw mode the region handed in becomes the port's clip within
// the whole buffer; the effective clip global is not used in its place.
TEST_F(OffscreenPorts, CompletingAClipFillsTheGivenRegion)
{
    GrafPort *off = NewOffscreen(40, 30);
    Rect m = {5, 2, 3, 2};
    TeloSetSystemMargins(off, &m);
    TeloSetSystemDrawFlag(off, 1);
    _SetPort(off);
    Rect clip = R(10, 10, 100, 100);
    ClipRect(&clip);
    TeloRecalculeRgnClip();
    RgnHandle global = TeloRgnClip;
    Rect globalBox = (*global)->rgnBBox;
    RgnHandle rgn = NewRgn();
    TeloCompleteRgnClipPort(off, rgn);
    Rect want = R(10, 10, 44, 38); // the clip within 44 x 38 points
    EXPECT_TRUE(_EqualRect(&(*rgn)->rgnBBox, &want));
    EXPECT_TRUE(_EqualRect(&(*TeloRgnClip)->rgnBBox, &globalBox));
    DisposeRgn(rgn);
    _SetPort(nullptr);
    TeloClosePortOffscreen(off);
}

// A record that cannot be allocated gives null and the earlier port.
TEST_F(OffscreenPorts, FailedCreationKeepsTheCurrentPort)
{
    GrafPort *before = NewOffscreen(4, 4);
    _SetPort(before);
    WinterSysFailAllocations(0, 2);
    GrafPort *off = TeloCreatePortOffscreen(10, 10, 32);
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(off, nullptr);
    EXPECT_EQ(qd.thePort, before);
    _SetPort(nullptr);
    TeloClosePortOffscreen(before);
}

}  // namespace offscreen_ports_test
