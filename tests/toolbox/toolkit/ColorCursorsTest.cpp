// Cursors: what reaches the cursor setter (counted), colour
// cursors from 'crsr', image cursors from files with the hot spot in the
// name, and the desk-accessory look-up.
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <string>

// Every cursor handed over, by kind; the image cursor's hot spot and scale.
static int sMonochrome, sColour, sImage;
static Point sImageHot;

extern "C" void telo_setCursor(const TeloCursor *c)
{
    if (c->kind == kTeloCursorColour)
        sColour++;
    else if (c->kind == kTeloCursorImage) {
        sImage++;
        sImageHot = c->hotSpot;
    } else if (c->kind != kTeloCursorStandard)
        sMonochrome++;
}

namespace {

std::string Fixture(const std::string &name)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/" + name;
}

bool CopyFixture(const std::string &name, const std::string &to)
{
    std::vector<unsigned char> bytes = ReadFileBytes(Fixture(name));
    return !bytes.empty() && WriteFileBytes(to, bytes.data(), bytes.size());
}

// A 16 x 16 one-bit colour cursor: header (type 0x8001, pixel map at 88,
// pixels at 138, one-bit image and mask, hot spot v 3 h 5), the pixel map
// (row bytes 2 with the pixel-map bit, bounds 16 x 16, 72 dpi, one 1-bit
// component, colour table at 170), 32 bytes of pixels, then the table
// (size 1: white and black).
std::vector<unsigned char> CrsrBytes()
{
    std::vector<unsigned char> b(88, 0);
    b[0] = 0x80;
    b[1] = 0x01;
    b[5] = 88;
    b[9] = 138;
    for (int i = 20; i < 84; i++)
        b[i] = 0xFF;
    b[85] = 3;
    b[87] = 5;
    const unsigned char map[50] = {0, 0, 0, 0, 0x80, 2, 0, 0, 0, 0, 0, 16, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0,
                                   0, 0, 0, 170, 0, 0, 0, 0};
    b.insert(b.end(), map, map + 50);
    b.insert(b.end(), 32, 0xAA);
    const unsigned char table[] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                   0, 1, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), table, table + sizeof table);
    return b;
}

struct Cursors : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        CreateResFile("Cursors.rsr");
        ref = OpenResFile("Cursors.rsr");
        ASSERT_GT(ref, 0);
        sMonochrome = sColour = sImage = 0;
    }
    void TearDown() override { CloseResFile(ref); }
    static void Add(ResType type, int16_t id, const std::vector<unsigned char> &bytes, const char *name = "")
    {
        ASSERT_TRUE(AddTestResource(type, id, bytes, name));
    }
    int16_t ref = 0;
};

} // namespace

// The same record twice is handed over once; a copy at another address
// again; two colour cursors read from one resource are the same cursor.
TEST_F(Cursors, EachChangeReachesThePlatformOnce)
{
    Cursor plus = {};
    plus.data[7] = 0xFFFF;
    Cursor copy = plus;
    _SetCursor(&plus);
    _SetCursor(&plus);
    _SetCursor(&copy);
    EXPECT_EQ(sMonochrome, 2);

    Add(TELO_FOURCC('c', 'r', 's', 'r'), 200, CrsrBytes());
    CCrsrHandle a = GetCCursor(200), b = GetCCursor(200);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ((*a)->crsrHotSpot.v, 3);
    EXPECT_EQ((*a)->crsrHotSpot.h, 5);
    EXPECT_EQ((*a)->crsrKey, (uint32_t)(200 << 16) + (uint16_t)ref);
    EXPECT_EQ((*a)->crsrDataSize, 32u);
    ASSERT_NE((*a)->crsrMap, nullptr);
    EXPECT_EQ((*(*a)->crsrMap)->pixelSize, 1);
    CTabHandle table = (CTabHandle)(*(*a)->crsrMap)->pmTable;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)->ctTable[0].rgb.red, 0xFFFF);
    SetCCursor(a);
    SetCCursor(b);
    EXPECT_EQ(sColour, 1);
    DisposeCCursor(a);
    DisposeCCursor(b);
    EXPECT_EQ(GetCCursor(201), nullptr);
    // Damaged: the colour table past the end.
    std::vector<unsigned char> cut = CrsrBytes();
    cut.resize(180);
    Add(TELO_FOURCC('c', 'r', 's', 'r'), 202, cut);
    EXPECT_EQ(GetCCursor(202), nullptr);
}

// The hot spot comes from "(h,v)" in the file name; a 32-pixel image is a
// 16-point cursor at twice the pixels per point; an image smaller than a
// cursor keeps its scale; a file of 10 bytes or less is no image.
TEST_F(Cursors, ImageFilesBecomeCursors)
{
    ASSERT_TRUE(CopyFixture("tbdemo/hand(4,2).png", TestPath("hand(4,2).png")));
    ASSERT_TRUE(CopyFixture("tbdemo/dot.png", TestPath("dot.png")));
    ASSERT_TRUE(WriteFileBytes(TestPath("aaa.png"), "0123456789", 10));
    Offscreen *port = nullptr;
    Point hot = {9, 9};
    ASSERT_TRUE(TeloLoadOffscreenCursor(TestPath("hand.png").c_str(), &port, &hot));
    EXPECT_EQ(hot.h, 4);
    EXPECT_EQ(hot.v, 2);
    EXPECT_EQ(port->portBits.backingScale, 2);
    EXPECT_EQ(port->portRect.right - port->portRect.left, 16);
    TeloClosePortOffscreen(port);

    ASSERT_TRUE(TeloLoadOffscreenCursor(TestPath("dot.png").c_str(), &port, &hot));
    EXPECT_EQ(hot.h, 0);
    EXPECT_EQ(hot.v, 0);
    EXPECT_EQ(port->portBits.backingScale, 1);
    EXPECT_EQ(port->portRect.right - port->portRect.left, 8);
    TeloClosePortOffscreen(port);

    EXPECT_FALSE(TeloLoadOffscreenCursor(TestPath("aaa.png").c_str(), &port, &hot));
    EXPECT_FALSE(TeloLoadOffscreenCursor(TestPath("none/hand.png").c_str(), &port, &hot));
    EXPECT_FALSE(TeloSetGraphicFileCursor(TestPath("missing.png").c_str()));
    EXPECT_EQ(sImage, 0);
    ASSERT_TRUE(TeloSetGraphicFileCursor(TestPath("hand.png").c_str()));
    EXPECT_EQ(sImage, 1);
    EXPECT_EQ(sImageHot.h, 4);
}

TEST_F(Cursors, DeskAccessoriesByName)
{
    Add(TELO_FOURCC('D', 'R', 'V', 'R'), 12, {0}, "Clock");
    int16_t current = CurResFile();
    EXPECT_EQ(OpenDeskAcc("Clock"), 12);
    EXPECT_EQ(OpenDeskAcc("none"), -1);
    EXPECT_EQ(CurResFile(), current);
    EXPECT_FALSE(SystemEvent(nullptr));
}
