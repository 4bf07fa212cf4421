// Pixel blocks: bit expansion, glyph enlargement with rounded corners,
// style synthesis on a small bitmap font, space spreading, the dithering
// row bound and drawing blocks into a port.
#include "BitmapFonts.h"
#include "LegacyPort.h"
#include "PixelBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace pixel_blocks_test {

namespace {

// A strike font built from ASCII art: ascent 5, descent 2, glyphs side by side.
struct TinyFont {
    // fonteAct keeps raw pointers into these three vectors, so they must not be resized, and the
    // object must not be copied or moved, while the font is in use.
    std::vector<uint8_t> strike;
    std::vector<uint16_t> loc;
    // Two bytes for each slot, an offset of 0 and then the advance; 0xFF 0xFF marks a character
    // without a glyph.
    std::vector<uint8_t> ow;

    // Each glyph must have seven rows of equal length: the first row alone gives the width, and
    // rows 0 to 6 are all read.
    explicit TinyFont(const std::map<char, std::vector<std::string>> &glyphs, int first = ' ', int last = 'z')
    {
        const int rows = 7;
        int total = 0;
        // The slot at last + 1 holds the missing glyph, which the map keeps under 0x7F.
        for (int c = first; c <= last + 1; c++) {
            // An absent character starts where the next slot starts, so its width in loc is zero.
            loc.push_back((uint16_t)total);
            auto it = glyphs.find(c <= last ? (char)c : '\x7f');
            if (it == glyphs.end()) {
                ow.push_back(0xFF);
                ow.push_back(0xFF);
                continue;
            }
            int w = (int)it->second[0].size();
            total += w;
            ow.push_back(0);
            ow.push_back((uint8_t)(w + 1)); // advance: one column of spacing
        }
        // The closing entry lets the last slot's width be taken as a difference too. For ' ' to
        // 'z' that makes 91 characters, the missing glyph and this one: 93 entries.
        loc.push_back((uint16_t)total);
        // Rows are padded to whole 16-bit words. The glyphs of kGlyphs take 12 columns together,
        // hence one word a row and 14 bytes in all.
        int rowWords = (total + 15) / 16;
        strike.assign((size_t)rowWords * 2 * rows, 0);
        for (int c = first; c <= last + 1; c++) {
            auto it = glyphs.find(c <= last ? (char)c : '\x7f');
            if (it == glyphs.end())
                continue;
            int x0 = loc[c - first];
            for (int y = 0; y < rows; y++)
                for (size_t x = 0; x < it->second[y].size(); x++)
                    if (it->second[y][x] == '#') {
                        int bit = x0 + (int)x;
                        // The leftmost pixel is the highest bit. With kGlyphs, 'o' starts at
                        // column 7, so its dot at x 1, y 2 is bit 8 of row 2: byte 2 * 2 + 1 = 5,
                        // mask 0x80.
                        strike[(size_t)y * rowWords * 2 + bit / 8] |= (uint8_t)(0x80 >> (bit % 8));
                    }
        }
        fonteAct = {};
        fonteAct.firstChar = (int16_t)first;
        fonteAct.lastChar = (int16_t)last;
        fonteAct.ascent = 5;
        fonteAct.descent = 2;
        fonteAct.rowWords = (int16_t)rowWords;
        // Both sizes equal the 9 that the tests pass to TeloCalculeBitmapCar, where 'l' comes back
        // at its drawn width of 1.
        fonteAct.fontSize = fonteAct.requestedSize = 9;
        fonteAct.strike = strike.data();
        fonteAct.locTable = loc.data();
        fonteAct.owTable = ow.data();
    }
    // fonteAct is global and outlives the test, so it is cleared before the vectors it points into
    // are freed.
    ~TinyFont() { fonteAct = {}; }
};

// Rows 0 to 4 lie above the baseline and rows 5 and 6 below it; only 'g' has ink there.
const std::map<char, std::vector<std::string>> kGlyphs = {
    {'l', {"#", "#", "#", "#", "#", ".", "."}},
    {'g', {"...", "###", "#.#", "###", "..#", "..#", "##."}},
    {'o', {"...", "...", ".#.", "...", "...", "...", "..."}},
    {'L', {"...", "...", "#..", "#..", "###", "...", "..."}},
    {' ', {"", "", "", "", "", "", ""}},
    {'\x7f', {"##", "##", "##", "##", "##", ".."  , ".."}},
};

// Any byte other than kTeloMobNoInk shows as '#', so blocks inked with kTeloMobInk or with a
// port's colour index can be compared with the same art.
std::string MobArt(const uint8_t *mob, int w, int h)
{
    PixelGrid g(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            g.cells[(size_t)y * w + x] = mob[(size_t)y * w + x] == kTeloMobNoInk ? '.' : '#';
    return g.Art();
}

class Blocks : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OpenLegacyPort(16, 8);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override { CloseLegacyPort(port); }
};

} // namespace

TEST(PixelBlocks, BitmapToMobWritesExactlyItsRows)
{
    const uint8_t src[2][2] = {{0xA0, 0x00}, {0x40, 0x00}}; // 101 / 010
    uint8_t dst[8];
    memset(dst, 0x77, sizeof dst);
    // Set bits become 5 and clear bits 9. Three by two pixels make six bytes with no padding
    // between rows, so the last two keep 0x77.
    EXPECT_EQ(TeloBitmap2Mob(&src[0][0], 2, 0, 3, 2, dst, 1, 5, 9), 1);
    EXPECT_EQ(std::vector<uint8_t>(dst, dst + 8), (std::vector<uint8_t>{5, 9, 5, 9, 5, 9, 0x77, 0x77}));
    EXPECT_EQ(TeloBitmap2Mob(&src[0][0], 2, 0, 3, 2, dst, 8, 5, 9), 0);
    EXPECT_EQ(dst[6], 0x77);
}

TEST(PixelBlocks, EnlargedGlyphsRoundOuterCornersAndFillInnerOnes)
{
    TinyFont font(kGlyphs);
    Rect src = {0, 0, 3, 3};
    uint8_t mob[144];
    // saisie_point_car is handed no character, so the glyph has to be selected before fabrique_mob
    // runs.
    ASSERT_TRUE(TeloSelectGlyph('o'));
    // The enlargement is fourfold: the dot, at row 1 and column 1 of this rectangle, covers rows
    // and columns 4 to 7 of the block.
    src = {1, 0, 4, 3}; // rows 1-3: the dot sits in the middle
    fabrique_mob(&src, 12, 12, saisie_point_car, mob, true);
    // The 4x4 square of the dot loses its corners.
    EXPECT_EQ(mob[4 * 12 + 4], kTeloMobNoInk);
    EXPECT_EQ(mob[4 * 12 + 7], kTeloMobNoInk);
    EXPECT_EQ(mob[7 * 12 + 4], kTeloMobNoInk);
    EXPECT_EQ(mob[7 * 12 + 7], kTeloMobNoInk);
    EXPECT_EQ(mob[5 * 12 + 5], kTeloMobInk);
    EXPECT_EQ(mob[6 * 12 + 6], kTeloMobInk);

    ASSERT_TRUE(TeloSelectGlyph('L'));
    // Enlarged, the stem fills columns 0 to 3 and the foot rows 8 to 11, so the empty pixel at row
    // 7, column 4 touches both.
    src = {2, 0, 5, 3};
    fabrique_mob(&src, 12, 12, saisie_point_car, mob, true);
    EXPECT_EQ(mob[7 * 12 + 4], kTeloMobInk);   // inner corner of the L filled
    EXPECT_EQ(mob[4 * 12 + 7], kTeloMobNoInk); // far from it stays empty
    EXPECT_EQ(mob[11 * 12 + 11], kTeloMobNoInk); // outer end rounded

    // Equal sizes copy the strike bits.
    fabrique_mob(&src, 3, 3, saisie_point_car, mob, true);
    // The last argument is still true, yet without enlargement no corner is cut or filled.
    EXPECT_EQ(MobArt(mob, 3, 3), ArtOf({"#..", "#..", "###"}));
}

TEST_F(Blocks, BoldWidensStrokesAndTheAdvance)
{
    TinyFont font(kGlyphs);
    int16_t w, h, left, top, adv;
    uint8_t *plain = TeloCalculeBitmapCar('l', 0, 9, 0, &w, &h, &left, &top, &adv);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(w, 1);
    // The height is ascent plus descent, 5 + 2, even though the two bottom rows are empty.
    EXPECT_EQ(h, 7);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(adv, 2);
    uint8_t *bold = TeloCalculeBitmapCar('l', 0, 9, kTeloStyleBold, &w, &h, &left, &top, &adv);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(adv, 3);
    EXPECT_EQ(MobArt(bold, w, h), ArtOf({"##", "##", "##", "##", "##", "..", ".."}));
    // Ink bytes carry the port's foreground index.
    EXPECT_EQ(bold[0], port->fgColorIndex);
}

TEST_F(Blocks, UnderlineBreaksAroundDescenders)
{
    TinyFont font(kGlyphs);
    int16_t w, h, left, top, adv;
    // 'g' is 3 wide and advances 4, so the block is 1 + 3 + 1 = 5 wide and 7 + 1 = 8 high.
    uint8_t *g = TeloCalculeBitmapCar('g', 0, 9, kTeloStyleUnderline, &w, &h, &left, &top, &adv);
    ASSERT_NE(g, nullptr);
    // One column added left, (advance - width) = 1 right, one row below.
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(left, -1);
    EXPECT_EQ(MobArt(g, w, h), ArtOf({".....", ".###.", ".#.#.", ".###.", "...#.", "...#.", ".##..", "....."}));
    // The underline row (6) keeps no pixel next to the descender's ink.
    for (int x = 0; x < w; x++)
        if (g[6 * w + x] != kTeloMobNoInk) {
            // These columns are the glyph's own bottom row "##.", moved right by the added column;
            // columns 0, 3 and 4 get no underline.
            EXPECT_TRUE(x == 1 || x == 2) << x;
        }

    uint8_t *l = TeloCalculeBitmapCar('l', 0, 9, kTeloStyleUnderline, &w, &h, &left, &top, &adv);
    ASSERT_NE(l, nullptr);
    // Under a glyph without descender the underline runs the block's width.
    EXPECT_EQ(MobArt(l, w, h), ArtOf({".#.", ".#.", ".#.", ".#.", ".#.", "...", "###", "..."}));
}

TEST_F(Blocks, SpacesSpreadTheExtraWidth)
{
    TinyFont font(kGlyphs);
    port->spExtra = 0x8000; // half a pixel
    // The fraction left by one space carries over to the next, so the sequence is predictable only
    // from a reset.
    TeloResetSpaceAccumulator();
    int16_t w, h, left, top, adv;
    std::vector<int> advances;
    for (int i = 0; i < 4; i++) {
        // A space yields no block, but its advance is still set.
        EXPECT_EQ(TeloCalculeBitmapCar(' ', 0, 9, 0, &w, &h, &left, &top, &adv), nullptr);
        advances.push_back(adv);
    }
    // The font's advance is 1. The halves add up to 0.5, then 1.0, which releases a whole pixel at
    // every second space: 6 pixels for four spaces.
    EXPECT_EQ(advances, (std::vector<int>{1, 2, 1, 2}));
    // A character beyond the font draws its missing glyph.
    ASSERT_NE(TeloCalculeBitmapCar('~', 0, 9, 0, &w, &h, &left, &top, &adv), nullptr);
    EXPECT_EQ(w, 2);
}

TEST_F(Blocks, DitheringNeverReadsPastItsRow)
{
    std::vector<uint8_t> wide(3000, 7);
    pix_adr = (Ptr)wide.data();
    pix_rowbyte = 3000;
    pix_taille = 8;
    // The cast gives -9999, which is not a row read here, so a row cached from an earlier source
    // cannot pass for row 0.
    pix_last_y = (int16_t)55537;
    for (int i = 0; i < 256; i++) {
        conversion[i] = (uint8_t)i;
        TeloRGBSource[i] = {0x8000, 0x8000, 0x8000};
    }
    TeloSetDithering(true);
    for (int x = 0; x < 3000; x++)
        saisie_point_pixmap((int16_t)x, 0);
    EXPECT_EQ(saisie_point_pixmap(2999, 0), 7); // past the row: plain conversion
    TeloSetDithering(false);
    // pix_adr is global and must not keep pointing into the local buffer.
    pix_adr = nullptr;
}

TEST_F(Blocks, MobsDrawAsRunsSkippingTransparentBytes)
{
    uint8_t fg = (uint8_t)port->fgColorIndex;
    const uint8_t mob[] = {fg, fg, 10, fg, 10, 10, fg, 10};
    // Row 0 lands on y 6: its first two bytes fill x 14 and 15, and its fourth falls at 17,
    // outside. Row 1's only ink falls at 16, outside too.
    transfere_mob(mob, 4, 2, 10, 14, 6); // partly outside the port
    EXPECT_EQ(PortArt(port, 16, 8),
              ArtOf({"................", "................", "................", "................",
                     "................", "................", "..............##", "................"}));
    EXPECT_EQ(port->pnMode, kTeloPatCopy);
    EXPECT_EQ(port->fgColorIndex, fg);
}

TEST_F(Blocks, PixelMapFetchesByDepthAndScaling)
{
    for (int i = 0; i < 256; i++)
        conversion[i] = (uint8_t)i;
    // Depths 2 and 4 read their fields most significant first.
    const uint8_t two[] = {0x1B}; // 00 01 10 11
    const uint8_t four[] = {0xA5}; // 1010 0101
    struct Case {
        const uint8_t *bits;
        int depth, x, value;
    } cases[] = {{two, 2, 0, 0}, {two, 2, 1, 1}, {two, 2, 2, 2}, {two, 2, 3, 3}, {four, 4, 0, 10}, {four, 4, 1, 5}};
    for (const Case &c : cases) {
        pix_adr = (Ptr)c.bits;
        pix_rowbyte = 1;
        pix_taille = (int16_t)c.depth;
        // Every case reads row 0, so without this reset the 4-bit cases could be served from the
        // 2-bit source's cached row.
        pix_last_y = (int16_t)55537;
        EXPECT_EQ(saisie_point_pixmap((int16_t)c.x, 0), c.value) << c.depth << " " << c.x;
    }

    // 8-bit identity: copied, or scaled by nearest pixel.
    const uint8_t img[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    pix_adr = (Ptr)&img[0][0];
    pix_rowbyte = 4;
    pix_taille = 8;
    Rect src = {0, 1, 2, 3}; // columns 1-2
    uint8_t out[16];
    fabrique_mob(&src, 2, 2, saisie_point_pixmap, out, false);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{2, 3, 6, 7}));
    // Only the width doubles, so each source column appears twice and the rows stay single.
    fabrique_mob(&src, 4, 2, saisie_point_pixmap, out, false);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{2, 2, 3, 3, 6, 6, 7, 7}));

    // A smoothed 1-bit reduction keeps ink where pixels merge.
    const uint8_t bits[2] = {0x40, 0x00}; // .#.. / ....
    pix_adr = (Ptr)bits;
    pix_rowbyte = 1;
    pix_taille = 1;
    pix_last_y = (int16_t)55537; // a new source: the cached row is stale
    conversion[0] = 10;
    conversion[1] = 0;
    Rect four4 = {0, 0, 2, 4};
    // Each output pixel merges a 2 by 2 block. The left one holds a single set bit among four and
    // still becomes ink, 0; the right one holds none and becomes 10.
    fabrique_mob(&four4, 2, 1, saisie_point_pixmap, out, true);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 10);
    pix_adr = nullptr;
}

}  // namespace pixel_blocks_test
