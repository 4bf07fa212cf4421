// Pixel transfers between ports: the transfer modes, colourising, masks,
// clipping by region and by the destination's own bounds, scaling, the
// width limit, opacity planes and 8-bit destinations.
#include "CopyBits.h"

#include "PixelTestSupport.h"

#include <gtest/gtest.h>

namespace copy_bits_test {

namespace {

class Transfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        src = NewOffscreen(8, 8);
        dst = NewOffscreen(8, 8);
        _SetPort(dst);
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        TeloClosePortOffscreen(src);
        TeloClosePortOffscreen(dst);
    }
    void Copy(int16_t mode, RgnHandle rgn = nullptr)
    {
        Rect r = R(0, 0, 8, 8);
        CopyBits(&src->portBits, &dst->portBits, &r, &r, mode, rgn);
    }
    GrafPort *src = nullptr, *dst = nullptr;
};

const RGBColor kRed = {0xFFFF, 0, 0};

} // namespace

TEST_F(Transfer, CopyModeCopiesExactlyAndMakesPixelsOpaque)
{
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            Set(src, x, y, {(uint8_t)(x * 30), (uint8_t)(y * 30), (uint8_t)(x + y), 7});
    Fill(dst, Grey(9, 3));
    Copy(srcCopy);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            ASSERT_EQ(Get(dst, x, y), (Px{(uint8_t)(x * 30), (uint8_t)(y * 30), (uint8_t)(x + y), 255}));
}

TEST_F(Transfer, BlackTakesTheForegroundColourInCopyMode)
{
    Fill(src, Grey(0));
    Set(src, 1, 0, Grey(50));
    Fill(dst, Grey(9, 3));
    RGBForeColor(&kRed);
    Copy(srcCopy);
    EXPECT_EQ(Get(dst, 0, 0), (Px{0, 0, 255, 3})); // red, alpha left alone
    EXPECT_EQ(Get(dst, 1, 0), Grey(50, 3));
}

// One source pixel over one destination pixel in each mode; the port is
// black on white unless the case says otherwise. Blend weights come from
// the operation colour's high bytes: 0x8000 gives (s x 128 + d x 127) / 255.
TEST_F(Transfer, ModesCombineSourceAndDestination)
{
    struct Case {
        const char *name;
        int16_t mode;
        Px s, d, expected;
        bool redForeground;
    } cases[] = {
        {"or: white leaves the destination", srcOr, Grey(255), Grey(40), Grey(40, 255), false},
        {"or: black takes the foreground", srcOr, Grey(0), Grey(40), {0, 0, 255, 255}, true},
        {"or: other colours are copied", srcOr, Grey(90), Grey(40), Grey(90), false},
        {"xor: black inverts", srcXor, Grey(0), {10, 20, 30, 255}, {245, 235, 225, 255}, false},
        {"xor: white leaves the destination", srcXor, Grey(255), {10, 20, 30, 255}, {10, 20, 30, 255}, false},
        {"blend at half weight", blend, {200, 100, 0, 255}, {0, 100, 255, 255}, {100, 100, 127, 255}, false},
        {"plain copy mode 3 ignores colourising", 3, Grey(0), Grey(40), Grey(0), true},
        {"pattern copy mode 8 colourises", 8, Grey(0), Grey(40), {0, 0, 255, 255}, true},
    };
    RGBColor half = {0x8000, 0x8000, 0x8000};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fill(src, c.s);
        Fill(dst, c.d);
        RGBColor fg = c.redForeground ? kRed : RGBColor{0, 0, 0};
        RGBForeColor(&fg);
        OpColor(&half);
        Copy(c.mode);
        EXPECT_EQ(Get(dst, 3, 3), c.expected);
    }
    // (200 x 128 + 0 x 127) / 255 = 100; (100 x 128 + 100 x 127) / 255 = 100;
    // (0 x 128 + 255 x 127) / 255 = 127.
}

TEST_F(Transfer, TransparentModeSkipsBackgroundPixelsAlsoWhenScaling)
{
    Fill(src, Grey(255));
    for (int y = 2; y < 6; y++)
        for (int x = 2; x < 6; x++)
            Set(src, x, y, {0, 0, 200, 255});
    GrafPort *big = NewOffscreen(16, 16);
    _SetPort(big);
    Fill(big, {0, 200, 0, 255});
    Rect from = R(0, 0, 8, 8), to = R(0, 0, 16, 16);
    CopyBits(&src->portBits, &big->portBits, &from, &to, transparent, nullptr);
    EXPECT_EQ(Get(big, 0, 0), (Px{0, 200, 0, 255}));   // background: unchanged
    EXPECT_EQ(Get(big, 15, 15), (Px{0, 200, 0, 255}));
    EXPECT_EQ(Get(big, 8, 8), (Px{0, 0, 200, 255}));   // inside the shape
    // At the shape's edge the masked-out pixels carry the shape's colour,
    // so whatever shows there is a mix of red and the green ground.
    Px edge = Get(big, 3, 8);
    EXPECT_EQ(edge.b, 0);
    EXPECT_EQ(edge.r + edge.g >= 199, true);
    TeloClosePortOffscreen(big);
}

TEST_F(Transfer, MaskWeightsEachChannel)
{
    Fill(src, {200, 150, 100, 255});
    Fill(dst, {10, 20, 30, 255});
    GrafPort *mask = NewOffscreen(8, 8);
    Fill(mask, {255, 0, 0, 255}); // blue weight only
    Set(mask, 1, 0, Grey(0));      // nothing
    Set(mask, 2, 0, Grey(128));    // about half
    Rect r = R(0, 0, 8, 8);
    CopyMask(&src->portBits, &mask->portBits, &dst->portBits, &r, &r, &r);
    EXPECT_EQ(Get(dst, 0, 0), (Px{200, 20, 30, 255}));
    EXPECT_EQ(Get(dst, 1, 0), (Px{10, 20, 30, 255}));
    // (200 x 128 + 10 x 127) / 255 = 105, (150 x 128 + 20 x 127) / 255 = 85,
    // (100 x 128 + 30 x 127) / 255 = 65.
    EXPECT_EQ(Get(dst, 2, 0), (Px{105, 85, 65, 255}));
    TeloClosePortOffscreen(mask);
}

TEST_F(Transfer, ScaledMaskIsConvertedWithTheSource)
{
    Fill(src, {0, 0, 200, 255});
    Fill(dst, Grey(30));
    GrafPort *mask = NewOffscreen(8, 8);
    Fill(mask, Grey(0));
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 4; x++)
            Set(mask, x, y, Grey(255));
    GrafPort *big = NewOffscreen(16, 16);
    _SetPort(big);
    Fill(big, Grey(30));
    Rect from = R(0, 0, 8, 8), to = R(0, 0, 16, 16);
    CopyDeepMask(&src->portBits, &mask->portBits, &big->portBits, &from, &from, &to, srcCopy, nullptr);
    EXPECT_EQ(Get(big, 1, 5), (Px{0, 0, 200, 255})); // left half: covered
    EXPECT_EQ(Get(big, 14, 5), Grey(30));            // right half: not
    TeloClosePortOffscreen(big);
    TeloClosePortOffscreen(mask);
}

TEST_F(Transfer, WideDestinationsAreCut)
{
    // 32-bit rows stop below 32768 bytes, so the wide target is 8-bit.
    GrafPort *wide = NewOffscreen(11000, 1, 8);
    ASSERT_NE(wide, nullptr);
    _SetPort(wide);
    memset(PixelAt(wide, 0, 0), 0, 11000);
    Fill(src, {0, 0, 255, 255});
    RGBColor red = kRed;
    int32_t redIndex = Color2Index(&red);
    Rect from = R(0, 0, 1, 1), to = R(0, 0, 20000, 1);
    CopyBits(&src->portBits, &wide->portBits, &from, &to, srcCopy, nullptr);
    EXPECT_EQ(*PixelAt(wide, 10899, 0), redIndex);
    EXPECT_EQ(*PixelAt(wide, 10900, 0), 0);
    TeloClosePortOffscreen(wide);
}

TEST_F(Transfer, MaskRegionNarrowsTheClipUntilItIsRecomputed)
{
    Fill(src, Grey(90));
    Fill(dst, Grey(30));
    RgnHandle left = NewRgn();
    _SetRectRgn(left, 0, 0, 4, 8);
    Copy(srcCopy, left);
    EXPECT_EQ(Get(dst, 3, 2), Grey(90));
    EXPECT_EQ(Get(dst, 4, 2), Grey(30));
    Copy(srcCopy); // still narrowed
    EXPECT_EQ(Get(dst, 4, 2), Grey(30));
    calcule_portclip();
    Copy(srcCopy);
    EXPECT_EQ(Get(dst, 4, 2), Grey(90));
    DisposeRgn(left);
}

TEST_F(Transfer, IrregularClipIsWalkedRowByRow)
{
    Fill(src, Grey(90));
    Fill(dst, Grey(30));
    // An L shape: the left column block and the bottom row block.
    RgnHandle a = NewRgn(), b = NewRgn(), clip = NewRgn();
    _SetRectRgn(a, 0, 0, 2, 8);
    _SetRectRgn(b, 0, 6, 8, 8);
    _UnionRgn(a, b, clip);
    SetClip(clip);
    Copy(srcCopy);
    EXPECT_EQ(Get(dst, 1, 0), Grey(90));
    EXPECT_EQ(Get(dst, 2, 0), Grey(30));
    EXPECT_EQ(Get(dst, 7, 5), Grey(30));
    EXPECT_EQ(Get(dst, 7, 6), Grey(90));
    EXPECT_EQ(Get(dst, 5, 7), Grey(90));
    DisposeRgn(a);
    DisposeRgn(b);
    DisposeRgn(clip);
}

TEST_F(Transfer, DestinationOtherThanThePortStaysInsideItsPixels)
{
    GrafPort *big = NewOffscreen(64, 64);
    _SetPort(big); // the clip is the big port's; the target is dst (8 x 8)
    Fill(src, Grey(90));
    Fill(dst, Grey(30));
    Rect from = R(0, 0, 8, 8), to = R(4, 4, 12, 12);
    CopyBits(&src->portBits, &dst->portBits, &from, &to, srcCopy, nullptr);
    EXPECT_EQ(Get(dst, 3, 3), Grey(30));
    EXPECT_EQ(Get(dst, 4, 4), Grey(90));
    EXPECT_EQ(Get(dst, 7, 7), Grey(90));
    TeloClosePortOffscreen(big);
}

TEST_F(Transfer, OpacityPlaneMasksTheSource)
{
    Fill(src, {0, 0, 200, 255});
    src->opacityInAlpha = 1;
    Set(src, 1, 0, {0, 0, 200, 0});
    Set(src, 2, 0, {0, 0, 200, 128});
    Fill(dst, Grey(30));
    Copy(srcCopy);
    EXPECT_EQ(Get(dst, 0, 0), (Px{0, 0, 200, 255}));
    EXPECT_EQ(Get(dst, 1, 0), Grey(30));
    // (0 x 128 + 30 x 127) / 255 = 14; (200 x 128 + 30 x 127) / 255 = 115.
    EXPECT_EQ(Get(dst, 2, 0), (Px{14, 14, 115, 255}));
}

TEST_F(Transfer, EightBitDestinationGetsIndexesOfThePortTable)
{
    GrafPort *indexed = NewOffscreen(8, 8, 8);
    _SetPort(indexed);
    for (int y = 0; y < 8; y++)
        memset(PixelAt(indexed, 0, y), 0, 8);
    Fill(src, {0, 0, 255, 255});
    RGBColor red = kRed;
    int32_t redIndex = Color2Index(&red);
    Rect from = R(0, 0, 4, 4), to = R(0, 0, 4, 4);
    CopyBits(&src->portBits, &indexed->portBits, &from, &to, srcCopy, nullptr);
    EXPECT_EQ(*PixelAt(indexed, 3, 3), redIndex);
    EXPECT_EQ(*PixelAt(indexed, 4, 3), 0); // outside the transfer
    TeloClosePortOffscreen(indexed);
}

TEST_F(Transfer, OverlappingCopyWithinOnePortScrolls)
{
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            Set(dst, x, y, Grey((uint8_t)(10 * y + x)));
    Rect from = R(0, 0, 8, 6), to = R(0, 2, 8, 8);
    CopyBits(&dst->portBits, &dst->portBits, &from, &to, srcCopy, nullptr);
    for (int y = 2; y < 8; y++)
        EXPECT_EQ(Get(dst, 3, y), Grey((uint8_t)(10 * (y - 2) + 3))) << y;
}

// Destinations of 1 and 16 bits keep their own layout: dark pixels set the
// bits of a plain bitmap, and 16-bit pixels take 5 bits per component.
TEST_F(Transfer, ShallowDestinationsKeepTheirOwnLayout)
{
    Fill(src, Grey(255));
    Set(src, 1, 0, Grey(0));
    Set(src, 6, 0, Grey(20));
    uint8_t bits[2] = {0x00, 0xFF};
    BitMap bm = {(Ptr)bits, 2, 0, 1, R(0, 0, 16, 1)};
    Rect from = R(0, 0, 8, 1);
    CopyBits(&src->portBits, &bm, &from, &from, srcCopy, nullptr);
    EXPECT_EQ(bits[0], 0x42);
    EXPECT_EQ(bits[1], 0xFF); // outside the transfer

    Set(src, 0, 0, {0, 0, 255, 255});
    uint16_t words[4] = {0, 0, 0, 0x1234};
    PixMap pm = MakePixMap(words, 8, 16, 4, 1);
    Rect three = R(0, 0, 3, 1);
    CopyBits(&src->portBits, (BitMap *)&pm, &three, &three, srcCopy, nullptr);
    EXPECT_EQ(words[0], 0x7C00); // red
    EXPECT_EQ(words[1], 0x0000); // black
    EXPECT_EQ(words[2], 0x7FFF); // white
    EXPECT_EQ(words[3], 0x1234);
}

}  // namespace copy_bits_test
