// PICT conversion and picture information: the standard header written
// over a recorded one, a second conversion that changes nothing, pixel rows
// stepped with one- and two-byte counts, a picture that cannot be converted
// left untouched, and the resolutions GetPictInfo reports.
#include "LegacyPort.h"
#include "PixelTestSupport.h"
#include "PictBuilder.h"
#include "PictConvert.h"
#include "PictPlayer.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pict_convert_test {

namespace {

typedef std::vector<uint8_t> Bytes;

Bytes BytesOf(Handle h) { return Bytes((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h)); }

Bytes Slice(Handle h, size_t at, size_t n)
{
    return Bytes((uint8_t *)*h + at, (uint8_t *)*h + at + n);
}

struct Seen {
    int rects = 0;
    std::vector<std::string> images;
    std::vector<uint32_t> firstPixels;
};

Boolean CountRect(void *user, int32_t kind, int32_t, const void *, const float *, const float *, const Pattern *,
                  int16_t, const float *, const void *)
{
    if (kind == kTeloShapeRect)
        ((Seen *)user)->rects++;
    return true;
}

void NoteImage(void *user, GrafPort *image, const FRect *, const FRect *, float, float)
{
    Rect r = image->portRect;
    Seen *seen = (Seen *)user;
    seen->images.push_back(std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
    uint32_t rowBytes;
    const uint8_t *px = (const uint8_t *)TeloGetInfoOffscreen(image, nullptr, &rowBytes, nullptr);
    uint32_t first;
    memcpy(&first, px, 4);
    seen->firstPixels.push_back(first);
}

// An 8-bit pixel map `width` wide and 2 rows high whose every pixel is
// index 1 (red in its two-entry table), each row two PackBits runs, then a
// rectangle; in host order as the recorder writes.
Handle PixelMapPicture(int16_t width)
{
    PictBuilder b(0, 0, 300, 10, true);
    b.Op(0x98);
    b.W(0x8000 | width); // rowBytes = width at 8 bits
    b.W(0), b.W(0), b.W(2), b.W(width);
    b.W(0), b.W(0), b.L(0), b.L(72 << 16), b.L(72 << 16), b.W(0), b.W(8), b.W(1), b.W(8), b.L(0), b.L(0), b.L(0);
    b.L(0), b.W(0), b.W(1); // seed, flags, last index 1
    b.W(0), b.W(0xFFFF), b.W(0xFFFF), b.W(0xFFFF);
    b.W(1), b.W(0xFFFF), b.W(0), b.W(0);
    b.W(0), b.W(0), b.W(2), b.W(width); // source
    b.W(0), b.W(0), b.W(2), b.W(width); // destination
    b.W(0);                             // srcCopy
    int first = 125, second = width - 125;
    for (int row = 0; row < 2; row++) {
        // Runs of 125 and width - 125 bytes: flags 1 - n.
        if (width > 250)
            b.BE(4);
        else
            b.Byte(4);
        b.Byte((uint8_t)(1 - first)), b.Byte(1), b.Byte((uint8_t)(1 - second)), b.Byte(1);
    }
    b.RectOp(0x31, 1, 1, 5, 5);
    return b.Finish();
}

class PictConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = OpenLegacyPort(64, 48);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override
    {
        for (Handle h : pics)
            DisposeHandleMem(h);
        CloseLegacyPort(port);
    }
    Handle Keep(Handle h)
    {
        pics.push_back(h);
        return h;
    }
    GrafPort *port = nullptr;
    std::vector<Handle> pics;
};

} // namespace

// Frame top 0, left 0, bottom 48, right 64: version 2 with 02FF, the header
// opcode 0C00, version -1 and reserved -1, then the frame as four Fixed
// numbers: 0, 0, 48 (00 30 00 00) and 64 (00 40 00 00).
TEST_F(PictConvert, RecordedPictureGetsTheStandardHeaderOnce)
{
    Rect frame = R(0, 0, 64, 48);
    Handle pic = Keep(OpenPicture(&frame));
    Rect box = R(2, 2, 20, 20);
    PaintRect(&box);
    ClosePicture();
    ASSERT_TRUE(CvtPict2MacPict(pic, 0));
    EXPECT_EQ(Slice(pic, 2, 8), (Bytes{0, 0, 0, 0, 0x00, 0x30, 0x00, 0x40}));
    EXPECT_EQ(Slice(pic, 10, 10), (Bytes{0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Slice(pic, 20, 16), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30, 0, 0, 0, 0x40, 0, 0}));
    EXPECT_EQ(Slice(pic, 36, 4), (Bytes{0, 0, 0, 0}));
    Bytes once = BytesOf(pic);
    EXPECT_TRUE(CvtPict2MacPict(pic, 0));
    EXPECT_EQ(BytesOf(pic), once);
}

// Rows of 250 bytes carry one-byte counts, rows of 251 two-byte counts: the
// converter steps over both and the picture still plays to its rectangle.
TEST_F(PictConvert, PixelRowsAreSteppedByTheirCounts)
{
    for (int16_t width : {250, 251}) {
        Handle pic = Keep(PixelMapPicture(width));
        ASSERT_TRUE(CvtPict2MacPict(pic, 0)) << width;
        Seen seen;
        TeloBrowsePictureQDLegacy(pic, nullptr, &seen, nullptr, nullptr, nullptr, nullptr, CountRect, nullptr,
                                  NoteImage);
        EXPECT_EQ(seen.rects, 1) << width;
        ASSERT_EQ(seen.images.size(), 1u) << width;
        EXPECT_EQ(seen.images[0], std::to_string(width) + "x2");
        // Red, opaque, in blue-green-red-opacity order.
        EXPECT_EQ(seen.firstPixels[0], 0xFFFF0000u) << width;
    }
}

// A same-arc opcode has no conversion: the picture is left byte for byte.
TEST_F(PictConvert, PictureThatCannotBeConvertedIsLeftAlone)
{
    PictBuilder b(0, 0, 100, 100, true);
    b.RectOp(0x31, 1, 2, 3, 4);
    b.Op(0x68);
    b.W(0), b.W(90);
    Handle pic = Keep(b.Finish());
    Bytes before = BytesOf(pic);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CvtPict2MacPict(pic, 0));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Conversion PICT : Opcode $0068 inconnu"), std::string::npos) << out;
    EXPECT_EQ(BytesOf(pic), before);
}

TEST_F(PictConvert, InformationGivesTheFrameAndTheLargestResolution)
{
    TeloPictInfo info;
    PictBuilder plain(0, 0, 64, 48);
    plain.RectOp(0x31, 1, 1, 5, 5);
    Handle pic = Keep(plain.Finish());
    ASSERT_EQ(GetPictInfo(pic, &info), 0);
    EXPECT_EQ(info.frame.right, 64);
    EXPECT_EQ(info.frame.bottom, 48);
    EXPECT_EQ(info.hRes, 72 << 16);
    EXPECT_EQ(info.vRes, 72 << 16);

    // A 144-dpi pixel map of 8 x 1 at 32 bits, unpacked (rowBytes 32 is
    // packed: one run of 32 bytes, count 2).
    PictBuilder b(0, 0, 64, 48);
    b.Op(0x9A);
    b.L(0xFF);
    b.W(0x8000 | 32), b.W(0), b.W(0), b.W(1), b.W(8);
    b.W(0), b.W(4), b.L(0), b.L(144 << 16), b.L(144 << 16), b.W(16), b.W(32), b.W(3), b.W(8), b.L(0), b.L(0), b.L(0);
    b.W(0), b.W(0), b.W(1), b.W(8), b.W(0), b.W(0), b.W(1), b.W(8), b.W(0);
    b.Byte(2), b.Byte((uint8_t)(1 - 24)), b.Byte(0x80);
    Handle dense = Keep(b.Finish());
    ASSERT_EQ(GetPictInfo(dense, &info), 0);
    EXPECT_EQ(info.hRes, 144 << 16);
    EXPECT_EQ(info.vRes, 144 << 16);

    EXPECT_EQ(GetPictInfo(nullptr, &info), kTeloPictInfoError);
    (*dense)[12] = 0x12;
    EXPECT_EQ(GetPictInfo(dense, &info), kTeloPictInfoError);
    EXPECT_EQ(info.hRes, 0);
}

}  // namespace pict_convert_test
