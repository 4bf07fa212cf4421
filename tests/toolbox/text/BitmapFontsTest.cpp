// Bitmap fonts and the glyph cache: the 'FONT' resource chosen for a
// port's font and size, the check of a resource's header against its size,
// the one-time conversion of its location table, and the cache's budget,
// capacity and statistics. The fonts are built in code in a scratch file.
#include "BitmapFonts.h"

#include "ByteOrder.h"
#include "LegacyPort.h"
#include "Memory.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

namespace bitmap_fonts_test {

namespace {

const ResType kFont = TELO_FOURCC('F', 'O', 'N', 'T');

void PutWord(std::vector<uint8_t> &b, int v)
{
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

// Characters a (2 columns) and b (3 columns) in a 3-row strike of one
// word per row, big-endian as stored: header, strike, location table
// (0, 2, 5, 6), offset/width table (a, b, the missing glyph, end).
std::vector<uint8_t> Strike(int rowWords = 1)
{
    std::vector<uint8_t> b;
    const int header[13] = {0x9000, 'a', 'b', 3, 0, 0, 3, 3, 0, 3, 0, 0, rowWords};
    for (int w : header)
        PutWord(b, w);
    for (int row = 0; row < 3; row++)
        PutWord(b, 0xDC00);
    for (int loc : {0, 2, 5, 6})
        PutWord(b, loc);
    for (int ow : {0x0002, 0x0003, 0x0001, 0xFFFF})
        PutWord(b, ow);
    return b;
}

class BitmapFonts : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    int16_t ref = -1;
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        CreateResFile("Fonts.rsr");
        ref = OpenResFile("Fonts.rsr");
        ASSERT_GT(ref, 0);
        port = OpenLegacyPort(10, 10);
        ASSERT_NE(port, nullptr);
        InitFonts();
    }
    void TearDown() override
    {
        CloseLegacyPort(port);
        CloseResFile(ref);
        InitFonts();
    }
    static void Add(int16_t id, const std::vector<uint8_t> &bytes)
    {
        Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, bytes.data(), bytes.size());
        AddResource(h, kFont, id, "");
        ASSERT_EQ(ResError(), noErr);
    }
    Boolean Use(uint16_t font, float size)
    {
        port->txFont = font;
        port->txSize = size;
        return telo_CheckFont();
    }
};

} // namespace

// Font 2 has sizes 12 (ID 268) and 14 (ID 270): 13 takes the smaller,
// distance 1, over the larger, distance 101.
TEST_F(BitmapFonts, ClosestSizePrefersTheSmaller)
{
    Add(2 * 128 + 14, Strike());
    Add(2 * 128 + 12, Strike());
    UpdateResFile(ref);
    ASSERT_TRUE(Use(2, 13));
    EXPECT_EQ(fonteAct.resID, 268);
    EXPECT_EQ(fonteAct.fontSize, 12);
    EXPECT_EQ(fonteAct.requestedSize, 13);
    ASSERT_TRUE(Use(2, 14));
    EXPECT_EQ(fonteAct.resID, 270);
    ASSERT_TRUE(Use(2, 0)); // size 0 reads as 12
    EXPECT_EQ(fonteAct.resID, 268);
    ASSERT_TRUE(Use(2, 13)); // from a slot
    EXPECT_EQ(fonteAct.resID, 268);
    EXPECT_FALSE(Use(5, 12)); // no such font and no system font
    EXPECT_EQ(fonteAct.font, kTeloNoCachedFont);
    Add(12, Strike());
    EXPECT_TRUE(Use(5, 12)); // the system font at 12 stands in
    EXPECT_EQ(fonteAct.resID, 12);
}

// The location table is turned to host order once, marked in the top bit
// of the stored first character; the header is read without that bit.
TEST_F(BitmapFonts, LocationTableIsConvertedOnce)
{
    Add(3 * 128 + 12, Strike());
    UpdateResFile(ref);
    ASSERT_TRUE(Use(3, 12));
    EXPECT_EQ(fonteAct.firstChar, 'a');
    EXPECT_EQ(fonteAct.locTable[1], 2);
    EXPECT_EQ(fonteAct.locTable[2], 5);
    InitFonts(); // forget the slots, keep the loaded data
    ASSERT_TRUE(Use(3, 12));
    EXPECT_EQ(fonteAct.firstChar, 'a');
    EXPECT_EQ(fonteAct.locTable[1], 2);
    EXPECT_EQ(fonteAct.owTable[2], 0);
    EXPECT_EQ(fonteAct.owTable[3], 3);
    PurgeFontes();
    EXPECT_EQ(fonteAct.font, kTeloNoCachedFont);
    ASSERT_TRUE(Use(3, 12)); // read again from the file
    EXPECT_EQ(fonteAct.locTable[2], 5);
}

// A header whose tables run past the resource, or whose rows do not hold
// its glyphs, counts as absent and is left as stored.
TEST_F(BitmapFonts, DamagedHeadersCountAsAbsent)
{
    std::vector<uint8_t> longRows = Strike(40); // 3 rows of 80 bytes claimed
    std::vector<uint8_t> backwards = Strike();
    backwards[26 + 6 + 3] = 9; // locations 0, 9, 3: b would start before a ends
    backwards[26 + 6 + 5] = 3;
    std::vector<uint8_t> tall = Strike();
    tall[18] = 0, tall[19] = 9; // ascent 9 in a 3-row strike
    std::vector<uint8_t> cut = Strike();
    cut.resize(30);
    Add(4 * 128 + 12, longRows);
    Add(6 * 128 + 12, backwards);
    Add(7 * 128 + 12, tall);
    Add(8 * 128 + 12, cut);
    UpdateResFile(ref);
    for (uint16_t font : {4, 6, 7, 8}) {
        EXPECT_FALSE(Use(font, 12)) << font;
        Handle h = GetResource(kFont, (int16_t)(font * 128 + 12));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ((uint8_t)(*h)[2], 0) << font; // not marked converted
    }
}

TEST_F(BitmapFonts, CacheKeepsSmallBitmapsWithinItsBudget)
{
    Add(12, Strike());
    UpdateResFile(ref);
    ASSERT_TRUE(Use(0, 12));
    EXPECT_EQ(TeloGetCacheCount(), 0);
    EXPECT_EQ(TeloNbCarCacheMax, 0);

    // 200 x 130 = 26000 bytes, over 400000 / 16: drawn, not cached.
    std::vector<uint8_t> big(26000, 0x55);
    Rect src = {0, 0, 3, 2};
    GetCarInCache(&src, 200, 130, big.data(), 'a');
    EXPECT_EQ(TeloGetCacheCount(), 0);
    EXPECT_NE(big[0], 0x55);

    uint8_t first[9], again[9];
    GetCarInCache(&src, 3, 3, first, 'a');
    EXPECT_EQ(TeloGetCacheCount(), 1);
    EXPECT_EQ(TeloGetCacheBytes(), 9);
    memset(again, 0x55, sizeof again);
    GetCarInCache(&src, 3, 3, again, 'a'); // a hit
    EXPECT_EQ(memcmp(first, again, 9), 0);
    EXPECT_EQ(TeloGetCacheCount(), 1);

    // Two entries at most: a third evicts one.
    TeloNbCarCache = 2;
    InitFonts();
    ASSERT_TRUE(Use(0, 12));
    for (char c : {'a', 'b', 'c'})
        GetCarInCache(&src, 3, 3, first, c);
    EXPECT_EQ(TeloGetCacheCount(), 2);
    EXPECT_EQ(TeloNbCarCacheMax, 2);
    EXPECT_EQ(TeloTailleCacheMaxOccupee, 18);
    TeloPurgeCache(UINT32_MAX);
    EXPECT_EQ(TeloGetCacheCount(), 0);
    TeloNbCarCache = 1023;
}

}  // namespace bitmap_fonts_test
