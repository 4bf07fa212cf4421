// Pixel data in pictures: row packing, recording CopyBits in a legacy
// picture, playing packed bitmaps and direct-pixel records back (also from
// damaged data), picture frames and rotated points.
#include "PictureBits.h"

#include "PixelEnginePrivate.h"
#include "PixelTestSupport.h"
#include "StoredRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

// The float picture recorder is replaced by one that keeps what it is
// given (definitions in this program take precedence over the library's).
namespace {
struct FloatRecord {
    int16_t command = 0;
    int32_t width = 0, height = 0, mode = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    std::vector<Px> pixels; // the offscreen's pixels, read while recording
};
std::vector<FloatRecord> gFloatRecords;
} // namespace

extern "C" int32_t FRecordCommand(int16_t command, ...)
{
    va_list ap;
    va_start(ap, command);
    FloatRecord r;
    r.command = command;
    r.width = va_arg(ap, int32_t);
    r.height = va_arg(ap, int32_t);
    r.mode = va_arg(ap, int32_t);
    GrafPort *off = va_arg(ap, GrafPort *);
    r.left = va_arg(ap, double);
    r.top = va_arg(ap, double);
    r.right = va_arg(ap, double);
    r.bottom = va_arg(ap, double);
    va_end(ap);
    for (int y = 0; y < r.height; y++)
        for (int x = 0; x < r.width; x++)
            r.pixels.push_back(Get(off, x, y));
    gFloatRecords.push_back(r);
    return 1;
}

namespace {

typedef std::vector<uint8_t> Bytes;

Bytes PtrBytes(Ptr p, uint32_t n) { return Bytes((uint8_t *)p, (uint8_t *)p + n); }

// A picture being recorded: a 42-byte header whose running length sits at
// offset 10, as the recorder keeps it.
const uint32_t kPicHeader = 42;

class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(16, 16);
        _SetPort(port);
        Fill(port, Grey(30));
    }
    void TearDown() override
    {
        port->picSave = nullptr;
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        if (pic)
            DisposeHandleMem(pic);
    }
    void StartRecording()
    {
        pic = NewHandleMemClear(kPicHeader, TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*pic + 10, &kPicHeader, 4);
        port->picSave = pic;
        port->legacyQD = 1;
    }
    Bytes Recorded()
    {
        uint32_t used;
        memcpy(&used, *pic + 10, 4);
        return Bytes((uint8_t *)*pic + kPicHeader, (uint8_t *)*pic + used);
    }
    GrafPort *port = nullptr;
    Handle pic = nullptr;
};

uint16_t HostWord(const uint8_t *p)
{
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

} // namespace

TEST(PackedRows, PacksAsThePictureFormatDoes)
{
    // Short strides are copied unpacked.
    uint8_t narrow[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    uint32_t length = 0;
    Ptr p = CopyBitsPackRows(narrow, 2, 2, 3, &length);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PtrBytes(p, length), (Bytes{1, 2, 3, 4, 5, 6}));
    DisposePtrMem(p);

    // 300 zero bytes: runs of 127, 127 and 46 (count bytes 1 - n), after a
    // big-endian length since the stride exceeds 250.
    std::vector<uint8_t> wide(600, 0);
    wide[300] = 9;
    p = CopyBitsPackRows(wide.data(), 300, 300, 2, &length);
    ASSERT_NE(p, nullptr);
    Bytes expected = {0, 6, 0x82, 0, 0x82, 0, 0xD3, 0, 0, 8, 0, 9, 0x82, 0, 0x82, 0, 0xD4, 0};
    EXPECT_EQ(PtrBytes(p, length), expected);
    DisposePtrMem(p);

    // Strides of 8 to 250 bytes get a one-byte length; the flag bit of
    // rowBytes is not packed.
    uint8_t rows[2][8] = {{7, 7, 7, 7, 7, 7, 7, 7}, {1, 2, 3, 4, 5, 6, 7, 8}};
    p = CopyBitsPackRows(rows, 8, 0x8000 | 8, 2, &length);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PtrBytes(p, length), (Bytes{2, 0xF9, 7, 9, 7, 1, 2, 3, 4, 5, 6, 7, 8}));
    DisposePtrMem(p);
}

TEST_F(Pictures, LegacyRecordingOfBitmapsKeepsRowsAndDrawsNothing)
{
    StartRecording();
    uint8_t bits[4][2] = {{0x80, 0}, {0, 0}, {0, 0}, {0, 1}};
    BitMap bm = {(Ptr)bits, 2, 0, 1, R(0, 0, 16, 4)};
    Rect from = R(0, 0, 16, 4), to = R(0, 0, 16, 4);
    CopyBits(&bm, &port->portBits, &from, &to, srcOr, nullptr);
    EXPECT_EQ(Get(port, 0, 0), Grey(30));
    Bytes rec = Recorded();
    // 0x0090, row bytes 2 and bounds (0, 0, 4, 16), the two rectangles, the
    // mode, then the eight row bytes as they are (stride below 8).
    ASSERT_EQ(rec.size(), 2u + 10 + 8 + 8 + 2 + 8);
    EXPECT_EQ(rec[0], 0x00);
    EXPECT_EQ(rec[1], 0x90);
    EXPECT_EQ(HostWord(&rec[2]), 2);
    EXPECT_EQ(HostWord(&rec[2 + 2 + 4]), 4);   // bounds.bottom
    EXPECT_EQ(HostWord(&rec[2 + 10 + 6]), 16); // srcRect.right
    EXPECT_EQ(HostWord(&rec[2 + 26]), srcOr);
    EXPECT_EQ(Bytes(rec.end() - 8, rec.end()), (Bytes{0x80, 0, 0, 0, 0, 0, 0, 1}));

    // Rows of 300 bytes are packed, each behind a two-byte length.
    std::vector<uint8_t> wide(300 * 2, 0);
    BitMap big = {(Ptr)wide.data(), 300, 0, 1, R(0, 0, 2400, 2)};
    Rect bigRect = R(0, 0, 2400, 2);
    uint32_t before = (uint32_t)Recorded().size();
    CopyBits(&big, &port->portBits, &bigRect, &bigRect, srcCopy, nullptr);
    rec = Recorded();
    // Opcodes sit at even offsets: one pad byte follows the odd record.
    size_t at = before + (before & 1);
    EXPECT_EQ(rec[at + 1], 0x90);
    EXPECT_EQ(HostWord(&rec[at + 2]), 300);
    EXPECT_EQ(rec[at + 30], 0);
    EXPECT_EQ(rec[at + 31], 6);
}

TEST_F(Pictures, LegacyRecordingOfOffscreensDependsOnTheirDepth)
{
    StartRecording();
    GrafPort *indexed = NewOffscreen(4, 4, 8);
    Rect r = R(0, 0, 4, 4);
    CopyBits(&indexed->portBits, &port->portBits, &r, &r, srcCopy, nullptr);
    EXPECT_TRUE(Recorded().empty());
    TeloClosePortOffscreen(indexed);

    GrafPort *direct = NewOffscreen(4, 4);
    Fill(direct, Grey(0));
    CopyBits(&direct->portBits, &port->portBits, &r, &r, srcCopy, nullptr);
    Bytes rec = Recorded();
    ASSERT_GT(rec.size(), 2u + 50 + 18);
    EXPECT_EQ(rec[1], 0x9A);
    EXPECT_EQ(Get(port, 0, 0), Grey(30)); // nothing drawn
    TeloClosePortOffscreen(direct);
}

TEST_F(Pictures, RecordedDirectPixelsPlayBackFromAFile)
{
    StartRecording();
    GrafPort *image = NewOffscreen(5, 3);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
            Set(image, x, y, {(uint8_t)(40 * x + 1), (uint8_t)(90 * y + 2), (uint8_t)(x == y ? 7 : 200), 255});
    image->opacityInAlpha = 1;
    Set(image, 4, 2, {9, 9, 9, 0}); // transparent: shows what lies under it
    Rect r = R(0, 0, 5, 3);
    CopyBits(&image->portBits, &port->portBits, &r, &r, srcCopy, nullptr);
    port->picSave = nullptr;
    Bytes rec = Recorded();
    std::string path = TestPath("copy.pict");
    ASSERT_TRUE(WriteFileBytes(path, rec.data(), rec.size()));

    Bytes file = ReadFileBytes(path);
    ASSERT_GE(file.size(), 2u + 50 + 18);
    ASSERT_EQ(file[1], 0x9A);
    PixMap pm;
    EXPECT_EQ(Convert32bStructToNative(&file[2], kTeloStoredPixMap, false, &pm), 50);
    EXPECT_EQ(pm.pixelSize, 32);
    EXPECT_EQ(pm.packType, 4);
    EXPECT_EQ(pm.cmpCount, 4);
    EXPECT_EQ(pm.bounds.right, 5);
    Rect src, dst;
    int16_t mode;
    memcpy(&src, &file[52], 8);
    memcpy(&dst, &file[60], 8);
    memcpy(&mode, &file[68], 2);
    EXPECT_EQ(dst.right, 5);
    Ptr rows = (Ptr)&file[70], end = (Ptr)file.data() + file.size();
    Ptr after = TeloPutPicture24BitsBounded(rows, end, &pm, &dst, mode);
    EXPECT_EQ(after, end);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            Px expected = x == 4 && y == 2 ? Grey(30) : Get(image, x, y);
            expected.a = 255;
            EXPECT_EQ(Get(port, x, y), expected);
        }
    TeloClosePortOffscreen(image);
}

TEST_F(Pictures, DirectPixelRecordsOfEachPackingDraw)
{
    // packType 4 with rowBytes 4: one pixel per row, stored unpacked as
    // its alpha, red, green and blue planes.
    PixMap pm = MakePixMap(nullptr, 4, 32, 1, 2);
    pm.packType = 4;
    pm.cmpCount = 4;
    uint8_t planes[8] = {255, 10, 20, 30, 255, 40, 50, 60};
    Rect to = R(0, 0, 1, 2);
    EXPECT_EQ(PutPicture24Bits((Ptr)planes, &pm, nullptr, &to, srcCopy), (Ptr)planes + 8);
    EXPECT_EQ(Get(port, 0, 0), (Px{30, 20, 10, 255}));
    EXPECT_EQ(Get(port, 0, 1), (Px{60, 50, 40, 255}));

    // packType 3: 16-bit words, big-endian, 5 bits per component; one item
    // copies two words (flag 1), the other repeats one word twice (flag -1).
    PixMap words = MakePixMap(nullptr, 16, 16, 2, 2);
    words.packType = 3;
    uint8_t data[] = {5, 0x01, 0x7C, 0x00, 0x00, 0x1F, 3, 0xFF, 0x03, 0xE0};
    to = R(4, 4, 6, 6);
    EXPECT_EQ(PutPicture24Bits((Ptr)data, &words, nullptr, &to, srcCopy), (Ptr)data + sizeof data);
    EXPECT_EQ(Get(port, 4, 4), (Px{0, 0, 255, 255}));
    EXPECT_EQ(Get(port, 5, 4), (Px{255, 0, 0, 255}));
    EXPECT_EQ(Get(port, 5, 5), (Px{0, 255, 0, 255}));

    // Any other packType: the rows are consumed, nothing is drawn.
    PixMap other = MakePixMap(nullptr, 20, 32, 5, 2);
    uint8_t skipped[] = {3, 1, 2, 3, 2, 4, 5, 99};
    Fill(port, Grey(30));
    to = R(0, 0, 5, 2);
    EXPECT_EQ(PutPicture24Bits((Ptr)skipped, &other, nullptr, &to, srcCopy), (Ptr)skipped + 7);
    EXPECT_EQ(Get(port, 0, 0), Grey(30));

    // Transparent everywhere: nothing shows.
    uint8_t clear[8] = {0, 10, 20, 30, 0, 40, 50, 60};
    to = R(0, 0, 1, 2);
    PutPicture24Bits((Ptr)clear, &pm, nullptr, &to, srcCopy);
    EXPECT_EQ(Get(port, 0, 0), Grey(30));
}

TEST_F(Pictures, DamagedRowsNeverReadOrWriteBeyondTheirBounds)
{
    PixMap pm = MakePixMap(nullptr, 8, 32, 2, 2);
    pm.packType = 4;
    pm.cmpCount = 4;
    Rect to = R(0, 0, 2, 2);
    // A row length past the end of the data.
    std::vector<uint8_t> cut = {200, 0x81, 7};
    Ptr end = (Ptr)cut.data() + cut.size();
    EXPECT_EQ(TeloPutPicture24BitsBounded((Ptr)cut.data(), end, &pm, &to, srcCopy), end);
    EXPECT_EQ(Get(port, 0, 0), Grey(30));
    // A run longer than what is left of a row (8 plane bytes) is cut at
    // the row's end: 4 bytes of 255 (alpha, red), then 128 bytes of 0x11
    // of which 4 fit (green, blue); the data advance by the stated lengths.
    std::vector<uint8_t> runs = {4, 0xFD, 0xFF, 0x81, 0x11, 4, 0xFD, 0xFF, 0x81, 0x22};
    end = (Ptr)runs.data() + runs.size();
    EXPECT_EQ(TeloPutPicture24BitsBounded((Ptr)runs.data(), end, &pm, &to, srcCopy), end);
    EXPECT_EQ(Get(port, 1, 0), (Px{0x11, 0x11, 255, 255}));
    EXPECT_EQ(Get(port, 1, 1), (Px{0x22, 0x22, 255, 255}));

    // Packed bitmaps the same way.
    BitMap bm = {nullptr, 8, 0, 1, R(0, 0, 64, 2)};
    std::vector<uint8_t> bits = {3, 0x81, 0xFF, 0xFF, 250};
    end = (Ptr)bits.data() + bits.size();
    to = R(0, 0, 64, 2);
    EXPECT_EQ(TeloPutPictureBounded((Ptr)bits.data(), end, &bm, &to, &to, srcCopy), end);
    EXPECT_EQ(Get(port, 8, 0), Grey(30));
}

// Bits records from outside, kept as a PICT file holds them (big-endian
// opcode, stored BitMap or PixMap, source and destination rectangles, mode,
// then the rows): a direct-pixel record whose scratch size wraps 32 bits
// (4 x 32768 x 32769 bytes), a 1-bit map of width 1000 in rows of 8 bytes,
// and a copy of each cut short. None may draw, and each call must return
// an address inside its data.
namespace {

uint16_t BigWord(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

Rect BigRect(const uint8_t *p)
{
    return Rect{(int16_t)BigWord(p), (int16_t)BigWord(p + 2), (int16_t)BigWord(p + 4), (int16_t)BigWord(p + 6)};
}

Bytes Fixture(const char *name)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    return ReadFileBytes(std::string(source ? source : ".") + "/tests/fixtures/" + name);
}

} // namespace

TEST_F(Pictures, HostileBitsRecordsDrawNothingAndStayInTheirData)
{
    for (const char *name : {"direct-bits-wrapping-size.bin", "direct-bits-wrapping-size-truncated.bin",
                             "bits-rows-shorter-than-width.bin", "bits-rows-shorter-than-width-truncated.bin"}) {
        SCOPED_TRACE(name);
        Bytes rec = Fixture(name);
        ASSERT_GE(rec.size(), 32u);
        // Exact-size copies, so that ASan sees any read past the record.
        Ptr data = NewPtrMem((Size)rec.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(data, rec.data(), rec.size());
        const uint8_t *p = (const uint8_t *)data;
        Ptr end = data + rec.size(), rows, after;
        if (BigWord(p) == kPictDirectBitsRect) {
            PixMap pm;
            ASSERT_EQ(Convert32bStructToNative(p + 2, kTeloStoredPixMap, true, &pm), 50);
            Rect dst = BigRect(p + 60);
            rows = data + 70;
            after = TeloPutPicture24BitsBounded(rows, end, &pm, &dst, (int16_t)BigWord(p + 68));
        } else {
            uint8_t stored[14] = {};
            memcpy(stored + 4, p + 2, 10); // the record leaves out the base address
            BitMap bm;
            ASSERT_EQ(Convert32bStructToNative(stored, kTeloStoredBitMap, true, &bm), 14);
            Rect src = BigRect(p + 12), dst = BigRect(p + 20);
            rows = data + 30;
            after = TeloPutPictureBounded(rows, end, &bm, &src, &dst, (int16_t)BigWord(p + 28));
        }
        EXPECT_GE(after, rows);
        EXPECT_LE(after, end);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                ASSERT_EQ(Get(port, x, y), Grey(30)) << x << "," << y;
        DisposePtrMem(data);
    }
}

// A bitmap whose rows are shorter than its width needs cannot be a source.
TEST(PictureBitsSources, RowsShorterThanTheWidthAreRefused)
{
    uint8_t pixels[8 * 2] = {};
    BitMap bm = {(Ptr)pixels, 8, 0, 1, R(0, 0, 64, 2)};
    CopyBitsSource s;
    EXPECT_TRUE(TeloDescribeCopyBitsSource(&bm, &s));
    bm.bounds.right = 65; // one bit more than a row holds
    EXPECT_FALSE(TeloDescribeCopyBitsSource(&bm, &s));
    PixMap pm = MakePixMap(pixels, 8, 32, 2, 2);
    EXPECT_TRUE(TeloDescribeCopyBitsSource((const BitMap *)&pm, &s));
    pm.pixelSize = 24; // stored in four bytes too
    EXPECT_TRUE(TeloDescribeCopyBitsSource((const BitMap *)&pm, &s));
    pm.bounds.right = 3;
    EXPECT_FALSE(TeloDescribeCopyBitsSource((const BitMap *)&pm, &s));
}

TEST_F(Pictures, PackedBitmapsDrawThroughTheirRows)
{
    // rowBytes 2: rows stored unpacked; set bits draw black.
    uint8_t plain[4] = {0xC0, 0x00, 0x00, 0x01};
    BitMap bm = {nullptr, 2, 0, 1, R(0, 0, 16, 2)};
    Rect to = R(0, 0, 16, 2);
    EXPECT_EQ(PutPicture((Ptr)plain, &bm, &to, &to, srcCopy), (Ptr)plain + 4);
    EXPECT_EQ(Get(port, 1, 0), Grey(0));
    EXPECT_EQ(Get(port, 2, 0), Grey(255));
    EXPECT_EQ(Get(port, 15, 1), Grey(0));

    // rowBytes 8: PackBits rows behind one-byte lengths.
    uint8_t packed[] = {2, 0xF9, 0xFF, 2, 0xF9, 0x00};
    BitMap wide = {nullptr, 8, 0, 1, R(0, 0, 64, 2)};
    to = R(0, 4, 64, 6);
    EXPECT_EQ(PutPicture((Ptr)packed, &wide, &wide.bounds, &to, srcCopy), (Ptr)packed + sizeof packed);
    EXPECT_EQ(Get(port, 10, 4), Grey(0));
    EXPECT_EQ(Get(port, 10, 5), Grey(255));

    // A hidden pen draws nothing but still consumes the rows.
    Fill(port, Grey(30));
    port->pnVis = -1;
    EXPECT_EQ(PutPicture((Ptr)packed, &wide, &wide.bounds, &to, srcCopy), (Ptr)packed + sizeof packed);
    EXPECT_EQ(Get(port, 10, 4), Grey(30));
    port->pnVis = 0;
}

TEST(PictureFrames, EachKindOfPictureGivesItsFrame)
{
    auto frame = [](const std::string &bytes) {
        Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
        if (!bytes.empty())
            memcpy(*h, bytes.data(), bytes.size());
        Rect r = {1, 1, 1, 1};
        TeloGetPicFrame(h, &r);
        if (h)
            DisposeHandleMem(h);
        return r;
    };
    auto same = [](Rect a, Rect b) { return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right; };
    // QuickDraw: size word, then the frame big-endian (10, 20, 110, 220).
    std::string qd("\x00\x10\x00\x0A\x00\x14\x00\x6E\x00\xDC\x00\x11\x02\xFF", 14);
    EXPECT_TRUE(same(frame(qd), Rect{10, 20, 110, 220}));
    // Bytes 12-13 CA FE: the frame is in host order as stored.
    std::string host(14, '\0');
    Rect stored = {5, 6, 7, 8};
    memcpy(&host[2], &stored, 8);
    host[12] = (char)0xCA;
    host[13] = (char)0xFE;
    EXPECT_TRUE(same(frame(host), stored));
    EXPECT_TRUE(same(frame("<svg xmlns=\"x\" width=\"120\" height=\"45.5\"></svg>"), Rect{0, 0, 45, 120}));
    EXPECT_TRUE(same(frame("FPCT\x01 data BBOX 1 2.5 3 40.2 50.7\n"), Rect{3, 2, 51, 41}));
    EXPECT_TRUE(same(frame("FPCT\x01 no box here at all"), Rect{0, 0, 0, 0}));
    EXPECT_TRUE(same(frame("FPCT\x01 x BBOX 1 2"), Rect{0, 0, 0, 0}));
    EXPECT_TRUE(same(frame("short"), Rect{0, 0, 0, 0}));
    Rect r = {1, 1, 1, 1};
    TeloGetPicFrame(nullptr, &r);
    EXPECT_TRUE(same(r, Rect{0, 0, 0, 0}));
}

// Counter-clockwise on screen (v grows downwards), truncated toward zero:
// (100, 0) by 20 degrees about the origin is (93.97, -34.20).
TEST(PictureFrames, RotatesPointsAndRectangles)
{
    int16_t h = 100, v = 0;
    TeloRotatePoint(0, 0, 20, &h, &v);
    EXPECT_EQ(h, 93);
    EXPECT_EQ(v, -34);
    h = 110;
    v = 10;
    TeloRotatePoint(10, 10, -20, &h, &v);
    EXPECT_EQ(h, 103);
    EXPECT_EQ(v, 44);
    // (0, 0, 10, 20) by 90 degrees about its top-left: corners go to
    // (0, 0), (0, -20) or (1, -19) after truncation, (10, 0), (10, -20);
    // the box is widened by one pixel on every side.
    Rect r = {0, 0, 10, 20};
    TeloGetBoundsRotatedRect(&r, 90, 0);
    EXPECT_LE(r.top, -20);
    EXPECT_GE(r.top, -21);
    EXPECT_EQ(r.left, -1);
    EXPECT_EQ(r.bottom, 1);
    EXPECT_GE(r.right, 10);
    EXPECT_LE(r.right, 11);
}

TEST_F(Pictures, FloatRecordingCarriesACopyOfTheSourceRectangle)
{
    StartRecording();
    port->legacyQD = 0;
    gFloatRecords.clear();
    GrafPort *image = NewOffscreen(8, 8);
    Fill(image, {1, 2, 3, 255});
    Set(image, 3, 2, {50, 60, 70, 255});
    image->opacityInAlpha = 1;
    Set(image, 4, 2, {9, 9, 9, 100});
    Rect from = R(3, 2, 6, 4), to = R(10, 20, 40, 60);
    CopyBits(&image->portBits, &port->portBits, &from, &to, blend, nullptr);
    ASSERT_EQ(gFloatRecords.size(), 1u);
    const FloatRecord &r = gFloatRecords[0];
    EXPECT_EQ(r.command, 15);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(r.left, 10.0);
    EXPECT_EQ(r.top, 20.0);
    EXPECT_EQ(r.right, 40.0);
    EXPECT_EQ(r.bottom, 60.0);
    EXPECT_EQ(r.mode, blend);
    EXPECT_EQ(r.pixels[0], (Px{50, 60, 70, 255}));
    EXPECT_EQ(r.pixels[1], (Px{9, 9, 9, 100})); // the source's own opacity
    EXPECT_EQ(Get(port, 0, 0), Grey(30));      // nothing drawn
    TeloClosePortOffscreen(image);
}
