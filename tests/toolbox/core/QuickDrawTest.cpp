// Ports: defaults of a new port, the current port, origin and clip, the
// effective clip rebuilt from the port's regions, legacy picture recording
// of the clip, and offscreen pixels.
#include "ColorManager.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quick_draw_test {

namespace {

// Checks how ports are created, made current, moved, clipped, recorded and given pixels. New ports
// take their size from the global frame port, which the fixture resets before each test. Most
// calls act on the current port, qd.thePort, and clip changes are tracked by the global flag
// TeloIsRecalculeRgnClip, so the tests clear that flag just before the call they examine.
// CreateNewPort makes its port current, while creating an offscreen port does not. Each test
// disposes of the ports it made.
class Ports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TeloInitColorManager());
        _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 640, 480);
    }
};

void ExpectBox(RgnHandle r, int top, int left, int bottom, int right)
{
    // A fatal assertion returns from this helper only, which is enough to keep the null handle
    // from being dereferenced; the calling test goes on.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ((*r)->rgnBBox.top, top);
    EXPECT_EQ((*r)->rgnBBox.left, left);
    EXPECT_EQ((*r)->rgnBBox.bottom, bottom);
    EXPECT_EQ((*r)->rgnBBox.right, right);
}

} // namespace

TEST_F(Ports, NewPortHasTheDefaultPenColoursAndRegions)
{
    // The frame port is prepared before CreateNewPort runs, because the checks below read these
    // values back from the new port.
    TeloFrameGrafPort.legacyQD = 0;
    TeloFrameGrafPort.txSize = 12.0f;
    GrafPtr port = CreateNewPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(qd.thePort, port);
    EXPECT_EQ(port->legacyQD, 0);
    EXPECT_EQ(port->pnSize.h, 1);
    EXPECT_EQ(port->pnSize.v, 1);
    EXPECT_EQ(port->fPnSizeH, 1.0f);
    EXPECT_EQ(port->pnMode, kTeloPatCopy);
    EXPECT_TRUE(telo_EqualPattern(&port->pnPat, &qd.black));
    EXPECT_EQ(port->fgColor, 33u);
    EXPECT_EQ(port->bkColor, 30u);
    EXPECT_EQ(port->fgColorIndex, 1u);
    EXPECT_EQ(port->bkColorIndex, 0u);
    EXPECT_EQ(port->rgbFgColor.red, 0);
    EXPECT_EQ(port->rgbBkColor.red, 0xFFFF);
    EXPECT_EQ(port->fgOpacity, 255);
    EXPECT_EQ(port->bkOpacity, 255);
    EXPECT_EQ(port->txSize, 12.0f); // text state comes from the frame port
    // The base address of a fresh port is 1, neither null nor real storage, so it must not be read
    // through. Pixels come later, from TeloAllocatePortForDraw.
    EXPECT_EQ(port->portBits.baseAddr, (Ptr)1);
    ExpectBox(port->visRgn, 0, 0, 480, 640);
    ExpectBox(port->clipRgn, -32767, -32767, 32767, 32767);
    EXPECT_EQ(port->dirtyRects[0].right, 640);
    // The standard patterns.
    const uint8_t gray[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    EXPECT_EQ(memcmp(qd.gray.pat, gray, 8), 0);
    EXPECT_EQ(qd.dkGray.pat[0], 0x77);
    EXPECT_EQ(qd.ltGray.pat[1], 0x22);
    DisposePort(port);
    EXPECT_EQ(qd.thePort, nullptr); // closing the current port leaves none
}

TEST_F(Ports, SettingTheCurrentPortMarksTheClipOnlyOnChange)
{
    GrafPtr a = CreateNewPort(), b = CreateNewPort();
    // Creating b last left it current, so this switch is a real change and the flag is cleared
    // after it.
    _SetPort(a);
    TeloIsRecalculeRgnClip = 0;
    _SetPort(a);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 0);
    _SetPort(b);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 1);
    GrafPtr got;
    GetPort(&got);
    EXPECT_EQ(got, b);

    // Clipping to the clip it already has changes nothing.
    Rect r = {10, 10, 50, 50};
    // The first call really narrows the clip of b and may mark it; only the second, with the same
    // rectangle, is under test.
    ClipRect(&r);
    TeloIsRecalculeRgnClip = 0;
    ClipRect(&r);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 0);
    // SetClip compares regions by content: this is a different handle with an equal area.
    RgnHandle same = NewRgn();
    RectRgn(same, &r);
    SetClip(same);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 0);

    // With computation disabled nothing is marked; enabling marks it.
    TeloEnableComputeClip(false);
    // The port does change here, from b to a, yet the flag stays 0 until computation is enabled
    // again.
    _SetPort(a);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 0);
    // The switch is global, so it has to be back on before other tests rely on the flag.
    TeloEnableComputeClip(true);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 1);
    DisposeRgn(same);
    DisposePort(a);
    DisposePort(b);
}

TEST_F(Ports, OriginMovesRectanglesAndRegionsButNotTheWideClip)
{
    GrafPtr port = CreateNewPort();
    PortSize(200, 100);
    ExpectBox(port->visRgn, 0, 0, 100, 200);
    TeloIsRecalculeRgnClip = 0;
    // Unlike _SetPort and ClipRect, SetOrigin marks the clip even when nothing moves.
    SetOrigin(0, 0);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 1);
    EXPECT_EQ(port->portRect.left, 0);

    // The size stays 200 by 100, so right becomes 30 + 200 and bottom -10 + 100.
    SetOrigin(30, -10);
    EXPECT_EQ(port->portRect.left, 30);
    EXPECT_EQ(port->portRect.top, -10);
    EXPECT_EQ(port->portRect.right, 230);
    EXPECT_EQ(port->portBits.bounds.left, 30);
    ExpectBox(port->visRgn, -10, 30, 90, 230);
    ExpectBox(port->clipRgn, -32767, -32767, 32767, 32767);

    // Global and local coordinates.
    MovePortTo(100, 50);
    Point pt = {60, 110}; // v, h
    GlobalToLocal(&pt);
    EXPECT_EQ(pt.h, 40);
    EXPECT_EQ(pt.v, 0);
    LocalToGlobal(&pt);
    EXPECT_EQ(pt.h, 110);
    EXPECT_EQ(pt.v, 60);
    DisposePort(port);
}

TEST_F(Ports, EffectiveClipIsVisibleAndClipInBackingCoordinates)
{
    GrafPtr port = TeloCreatePortOffscreen(100, 60, 32);
    ASSERT_NE(port, nullptr);
    // SetOrigin and ClipRect work on the current port, and creating an offscreen port does not
    // select it.
    _SetPort(port);
    SetOrigin(-20, -20); // local (-20, -20) is the first pixel
    Rect clip = {-30, -10, 10, 200};
    ClipRect(&clip);
    TeloRecalculeRgnClip();
    EXPECT_EQ(TeloIsRecalculeRgnClip, 0);
    EXPECT_EQ(premLigneSeg, 32766);
    // vis (-20,-20,40,80) meets clip (-30,-10,10,200) in (-20,-10,10,80),
    // moved by the bounds' top-left (-20,-20) into the buffer.
    ExpectBox(TeloRgnClip, 0, 10, 30, 100);

    // A region clip: the hole of a ring stays out.
    RgnHandle ring = NewRgn(), hole = NewRgn();
    // _SetRectRgn takes left, top, right, bottom: the ring covers the whole port, and the hole
    // lands at 20 to 30 in buffer coordinates.
    _SetRectRgn(ring, -20, -20, 80, 40);
    _SetRectRgn(hole, 0, 0, 10, 10);
    DiffRgn(ring, hole, ring);
    SetClip(ring);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 1);
    TeloRecalculeRgnClip();
    // Points are v, h in the buffer, so (59, 99) below is the last pixel of the 100 by 60 port.
    EXPECT_TRUE(PtInRgn(Point{0, 0}, TeloRgnClip));
    EXPECT_FALSE(PtInRgn(Point{25, 25}, TeloRgnClip)); // local (5, 5)
    EXPECT_TRUE(PtInRgn(Point{59, 99}, TeloRgnClip));
    EXPECT_FALSE(PtInRgn(Point{60, 50}, TeloRgnClip)); // below the port

    // The arguments run left, top, right, bottom. The flag stays clear, so the region set by hand
    // is not marked for rebuilding.
    SetTeloRgnClip(1, 2, 3, 4);
    ExpectBox(TeloRgnClip, 2, 1, 4, 3);
    EXPECT_EQ(TeloIsRecalculeRgnClip, 0);
    DisposeRgn(ring);
    DisposeRgn(hole);
    TeloClosePortOffscreen(port);
}

TEST_F(Ports, LegacyRecordingWritesTheClipAction)
{
    GrafPtr port = CreateNewPort();
    // Recording needs both this mode and a picture in picSave; the end of the test clears the mode
    // and sees the length stay at 54.
    port->legacyQD = 1;
    // A picture being recorded: 42 bytes of header, the running length
    // (42) at offset 10.
    Handle pic = NewHandleMemClear(42, TELO_FOURCC('t', 'e', 's', 't'));
    // The running length has to be in place before ClipRect, which appends at that offset and
    // advances it: 42 + 2 + 10 = 54.
    uint32_t used = 42;
    memcpy(*pic + 10, &used, 4);
    port->picSave = pic;
    Rect r = {1, 2, 3, 4};
    ClipRect(&r);
    // Read through the handle again, since growing the block may have moved it.
    memcpy(&used, *pic + 10, 4);
    EXPECT_EQ(used, 42u + 2 + 10);
    // Opcode 0x0001 big-endian, then the 10-byte region in host order.
    const uint8_t *p = (const uint8_t *)*pic + 42;
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[1], 0x01);
    Region recorded;
    // A rectangular region is just its size word and four box words, 10 bytes.
    memcpy(&recorded, p + 2, 10);
    EXPECT_EQ(recorded.rgnSize, 10);
    EXPECT_EQ(recorded.rgnBBox.right, 4);
    // Float-mode ports record nothing here.
    port->legacyQD = 0;
    Rect r2 = {5, 6, 7, 8};
    ClipRect(&r2);
    memcpy(&used, *pic + 10, 4);
    EXPECT_EQ(used, 54u);
    // Detach the picture first, so that the port does not keep a handle that is freed on the next
    // line.
    port->picSave = nullptr;
    DisposeHandleMem(pic);
    DisposePort(port);
}

TEST_F(Ports, AccessorsAndPenState)
{
    GrafPtr port = CreateNewPort();
    Rect r;
    GetPortBounds(nullptr, &r);
    EXPECT_TRUE(EmptyRect(&r));
    EXPECT_EQ(GetPortSpExtra(nullptr), 0u);
    // The pen position exists as an integer and as a float; FGetPen below reads the float one.
    port->pnLoc.h = 12;
    port->fPnLocH = 12.5f;
    PenState saved;
    GetPenState(&saved);
    port->pnLoc.h = 99;
    port->pnMode = 3;
    // SetPenState raises this flag even though the pattern it restores is the one already in
    // place.
    patChanged = 0;
    SetPenState(&saved);
    EXPECT_EQ(port->pnLoc.h, 12);
    EXPECT_EQ(port->pnMode, kTeloPatCopy);
    EXPECT_EQ(patChanged, 1);
    FPoint fp;
    FGetPen(&fp);
    EXPECT_EQ(fp.x, 12.5f);

    RgnHandle copy = NewRgn();
    GetPortVisibleRegion(port, copy);
    ExpectBox(copy, 0, 0, 480, 640);
    _SetRectRgn(copy, 0, 0, 20, 20);
    // A second port becomes current, so that SetPortClipRegion has to reach a port that is not
    // current and then switch back.
    GrafPtr other = CreateNewPort();
    SetPortClipRegion(port, copy);
    EXPECT_EQ(qd.thePort, other); // the previous port is current again
    ExpectBox(port->clipRgn, 0, 0, 20, 20);
    EXPECT_FALSE(IsPortPictureBeingDefined(port));
    EXPECT_FALSE(IsPortColor(port));
    DisposeRgn(copy);
    DisposePort(other);
    DisposePort(port);
}

TEST_F(Ports, OffscreenPixelsAtTheirScale)
{
    GrafPtr before = CreateNewPort();
    // At scale 2 the port keeps its 100 by 50 coordinates while the buffer holds 200 by 100
    // pixels, 200 * 4 = 800 bytes a row.
    GrafPtr off = TeloCreatePortOffscreenScaled(100, 50, 32, 2);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(qd.thePort, before); // creating does not change the current port
    EXPECT_EQ(off->portRect.right, 100);
    EXPECT_EQ(off->portRect.bottom, 50);
    EXPECT_EQ(off->pixelWidth, 200);
    EXPECT_EQ(off->pixelHeight, 100);
    EXPECT_EQ(off->portBits.rowBytes, 800u);
    EXPECT_EQ(off->portBits.pixMapFlag, 1u);
    EXPECT_EQ(TeloGetPortPhysicalWidth(off), 100);
    const uint8_t *px = (const uint8_t *)TeloGetPtrDataOffscreen(&off->portBits);
    ASSERT_NE(px, nullptr);
    // A new buffer is filled with 0xFF; the fatal assertion stops at the first wrong byte instead
    // of reporting thousands.
    for (int i = 0; i < 800 * 100; i++)
        ASSERT_EQ(px[i], 0xFF) << i;
    EXPECT_TRUE(TeloIsOffscreen(&off->portBits));

    // The depth argument also picks the device: 1 and 2 give the two grey devices, while 4 gives a
    // plain one stored at 8 bits.
    GrafPtr gray = TeloCreatePortOffscreen(8, 8, 1), grayUp = TeloCreatePortOffscreen(8, 8, 2),
            small = TeloCreatePortOffscreen(8, 8, 4);
    EXPECT_EQ(gray->device, kTeloGrayDownDevice);
    EXPECT_EQ(grayUp->device, kTeloGrayUpDevice);
    EXPECT_EQ(small->device, kTeloPlainDevice);
    EXPECT_EQ(small->pixelDepth, 8);

    // A plain port gets 32-bit pixels on demand, once.
    PortSize(30, 20);
    EXPECT_EQ(before->drawArea[0], nullptr);
    TeloAllocatePortForDraw(before);
    EXPECT_NE(before->drawArea[0], nullptr);
    EXPECT_EQ(before->pixelDepth, 32);
    EXPECT_EQ(before->portBits.rowBytes, 120u);
    Ptr first = before->pixelBuffer;
    TeloAllocatePortForDraw(before);
    EXPECT_EQ(before->pixelBuffer, first);
    EXPECT_EQ(qd.thePort, before);

    // Resizing keeps the old pixels at the origin.
    first[0] = 7;
    PortSize(40, 20);
    EXPECT_EQ(before->portBits.rowBytes, 160u);
    EXPECT_EQ(before->pixelBuffer[0], 7);
    // Byte 150 lies past the old 120-byte row, so it belongs to the added strip, which is filled
    // with 0xFF.
    EXPECT_EQ((uint8_t)before->pixelBuffer[150], 0xFF);

    TeloClosePortOffscreen(off);
    TeloClosePortOffscreen(gray);
    TeloClosePortOffscreen(grayUp);
    TeloClosePortOffscreen(small);
    // Closing a null port is allowed and does nothing.
    TeloClosePortOffscreen(nullptr);
    DisposePort(before);
}

}  // namespace quick_draw_test
