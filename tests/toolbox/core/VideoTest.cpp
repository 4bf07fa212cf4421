// Pixel fills of the video routines on plain 8- and 32-bit buffers: the
// pattern anchoring, the transfer modes and the alpha rules.
#include "Video.h"
#include "PixelEnginePrivate.h"
#include "PixelGrid.h"

#include <gtest/gtest.h>
#include <vector>

namespace video_test {

static const Pattern kBlack = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
static const Pattern kWhite = {{0, 0, 0, 0, 0, 0, 0, 0}};
// Rows alternate 10101010 and 01010101, a checkerboard in which the top bit is the leftmost pixel.
static const Pattern kGray = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

// A pixel buffer with a target set up for a solid copy at full opacity. t.pixels points into px,
// so a test that assigns px must set t.pixels again: the vector may have moved its storage. For
// the same reason a copied Buffer would still draw into the original.
struct Buffer {
    std::vector<uint8_t> px;
    TeloPixelTarget t = {};
    Buffer(int w, int h, int depth, uint8_t fill = 0)
    {
        // 24-bit pixels take four bytes as well; the fourth is just not used as alpha.
        int bpp = depth == 8 ? 1 : 4;
        px.assign((size_t)w * h * bpp, fill);
        t.pixels = px.data();
        t.rowBytes = w * bpp;
        t.width = (int16_t)w;
        t.height = (int16_t)h;
        t.depth = (int16_t)depth;
        t.scale = 1;
        t.penMode = 8;
        t.pat = kBlack;
        t.fgIndex = 255;
        t.bkIndex = 0;
        t.fg = {0, 0, 0};
        t.bk = {0xFFFF, 0xFFFF, 0xFFFF};
        t.fgOpacity = 255;
    }
    const uint8_t *At(int x, int y) const { return &px[(size_t)y * t.rowBytes + (size_t)x * (t.depth == 8 ? 1 : 4)]; }
};

TEST(Video, EightBitModesFollowThePatternAnchoredAtTheBuffer)
{
    char map[256];
    for (char &c : map)
        c = '.';
    map[1] = 'a';
    map[255] = '#';
    Buffer b(10, 3, 8);
    b.t.pat = kGray;
    b.t.penMode = 9; // or: only set bits write
    // The corners are inclusive. The fill starts at x = 1, yet row 0 gets its marks at 2, 4, 6 and
    // 8, because the pattern bit depends on the buffer column and not on the left edge of the
    // fill.
    TeloFillPixels(&b.t, 1, 0, 8, 1);
    EXPECT_EQ(PixelGrid::FromIndices(b.px.data(), 10, 10, 3, map).Art(),
              ArtOf({"..#.#.#.#.", ".#.#.#.#..", ".........."}));

    b.t.penMode = 8 | kTeloModeInvertPat; // copy with the inverted pattern
    b.t.bkIndex = 1;
    // Row 2 uses pattern row 0xAA, inverted to 0x55: columns 1 and 3 take the foreground 255,
    // columns 0 and 2 the background 1, since a copy writes clear bits too.
    TeloFillPixels(&b.t, 0, 2, 3, 2);
    EXPECT_EQ(PixelGrid::FromIndices(b.px.data(), 10, 10, 3, map).Art(),
              ArtOf({"..#.#.#.#.", ".#.#.#.#..", "a#a#......"}));

    // Highlighting swaps the background and index 10, twice restores.
    Buffer h(4, 1, 8);
    h.px = {0, 10, 7, 0};
    h.t.pixels = h.px.data();
    h.t.penMode = 8 | kTeloModeHilite;
    TeloFillPixels(&h.t, 0, 0, 3, 0);
    EXPECT_EQ(h.px, (std::vector<uint8_t>{10, 0, 7, 10}));
    TeloFillPixels(&h.t, 0, 0, 3, 0);
    EXPECT_EQ(h.px, (std::vector<uint8_t>{0, 10, 7, 0}));

    // Xor maps through the complement table.
    uint8_t xorTable[256];
    for (int i = 0; i < 256; i++)
        xorTable[i] = (uint8_t)(255 - i);
    Buffer x(2, 1, 8, 3);
    x.t.xorIndex = xorTable;
    x.t.penMode = 10;
    // 255 - 3 = 252 for the one pixel in the fill; its neighbour keeps 3.
    TeloFillPixels(&x.t, 0, 0, 0, 0);
    EXPECT_EQ(x.px, (std::vector<uint8_t>{252, 3}));
}

TEST(Video, FillsAreClampedToTheBuffer)
{
    Buffer b(4, 4, 32, 0x11);
    TeloFillPixels(&b.t, -100, -100, 30000, 30000);
    // The buffer starts as 0x11 throughout, so an alpha of 255 shows that the fill reached that
    // pixel.
    for (size_t i = 0; i < b.px.size(); i += 4)
        EXPECT_EQ(b.px[i + 3], 255);
    TeloPixelTarget none = b.t;
    none.pixels = nullptr;
    TeloFillPixels(&none, 0, 0, 3, 3); // no buffer: nothing, no crash
    RGBColor c;
    TeloGetPixelColor(&none, 0, 0, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.green, 0xFFFF);
    EXPECT_EQ(c.blue, 0xFFFF);
}

TEST(Video, SolidCopySetsAlphaOnlyIn32Bits)
{
    Buffer b32(2, 1, 32, 0x40), b24(2, 1, 24, 0x40);
    for (Buffer *b : {&b32, &b24}) {
        b->t.fg = {0x1200, 0x3400, 0x5600};
        TeloFillPixels(&b->t, 0, 0, 0, 0);
    }
    // Bytes lie blue, green, red, alpha, each colour byte being the high half of its 16-bit
    // component.
    EXPECT_EQ(std::vector<uint8_t>(b32.At(0, 0), b32.At(0, 0) + 4), (std::vector<uint8_t>{0x56, 0x34, 0x12, 255}));
    EXPECT_EQ(std::vector<uint8_t>(b24.At(0, 0), b24.At(0, 0) + 4), (std::vector<uint8_t>{0x56, 0x34, 0x12, 0x40}));
    EXPECT_EQ(b32.At(1, 0)[0], 0x40);

    // Opacity 0 draws nothing; a true pattern ignores opacity.
    Buffer t(1, 1, 32, 0x40);
    t.t.fgOpacity = 0;
    TeloFillPixels(&t.t, 0, 0, 0, 0);
    EXPECT_EQ(t.px[0], 0x40);
    t.t.pat = kWhite;
    t.t.penMode = 9; // or with a clear pattern draws nothing
    TeloFillPixels(&t.t, 0, 0, 0, 0);
    EXPECT_EQ(t.px[0], 0x40);
}

TEST(Video, XorBlendAndHighlightIn32Bits)
{
    Buffer b(3, 1, 32);
    b.px = {10, 20, 30, 77, 0, 0, 0, 5, 200, 200, 200, 9};
    b.t.pixels = b.px.data();
    b.t.penMode = 10;
    TeloFillPixels(&b.t, 0, 0, 0, 0);
    // Each colour byte becomes 255 minus itself (10 gives 245), and the alpha 77 stays.
    EXPECT_EQ(std::vector<uint8_t>(b.At(0, 0), b.At(0, 0) + 4), (std::vector<uint8_t>{245, 235, 225, 77}));

    // Blend: d*(255-w)/255 + c*w/255 per channel with the operation colour's weights.
    b.t.penMode = kTeloModeBlend;
    b.t.fg = {0xFF00, 0xFF00, 0xFF00};
    b.t.opColor = {0x3300, 0x8000, 0xFF00}; // red, green, blue weights
    TeloFillPixels(&b.t, 1, 0, 1, 0);
    // The pixel was 0, so only c*w/255 is left with c = 255: the weights themselves, blue 0xFF =
    // 255, green 0x80 = 128 and red 0x33 = 51. The alpha 5 stays.
    EXPECT_EQ(std::vector<uint8_t>(b.At(1, 0), b.At(1, 0) + 4), (std::vector<uint8_t>{255, 128, 51, 5}));

    // Highlight against a white background: H scaled by 255/510 + 0.5 = 1.
    b.t.penMode = 8 | kTeloModeHilite;
    b.t.bk = {0xFFFF, 0xFFFF, 0xFFFF};
    b.t.hilite = {0xC800, 0xC800, 0xC800};
    TeloFillPixels(&b.t, 2, 0, 2, 0);
    // The pixel equals the highlight colour, 200, and so turns into the background, 255; the
    // second pass turns it back.
    EXPECT_EQ(std::vector<uint8_t>(b.At(2, 0), b.At(2, 0) + 4), (std::vector<uint8_t>{255, 255, 255, 9}));
    TeloFillPixels(&b.t, 2, 0, 2, 0);
    EXPECT_EQ(b.At(2, 0)[0], 200);
}

TEST(Video, MoveLineIsOverlapSafeAndReadsPixels)
{
    Buffer b(6, 2, 8);
    b.px = {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0};
    b.t.pixels = b.px.data();
    // Source columns 0-3 and target columns 2-5 overlap. A plain copy from left to right would
    // overwrite the 3 and 4 before reading them and leave 1, 2, 1, 2, 1, 2.
    TeloMovePixels(&b.t, 0, 0, 4, 2, 0);
    EXPECT_EQ(b.px, (std::vector<uint8_t>{1, 2, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
    TeloMovePixels(&b.t, 2, 0, 6, 4, 1); // would run past the row: cut at its end
    EXPECT_EQ(b.px, (std::vector<uint8_t>{1, 2, 1, 2, 3, 4, 0, 0, 0, 0, 1, 2}));

    RGBColor colours[256] = {};
    colours[2] = {0x1111, 0x2222, 0x3333};
    b.t.indexColors = colours;
    RGBColor c;
    // The 8-bit pixel at (1, 0) holds index 2, so its colour comes from entry 2 of indexColors.
    TeloGetPixelColor(&b.t, 1, 0, &c);
    EXPECT_EQ(c.green, 0x2222);
    Buffer d(1, 1, 32);
    d.px = {0x10, 0x20, 0x30, 0};
    d.t.pixels = d.px.data();
    TeloGetPixelColor(&d.t, 0, 0, &c);
    // The byte 0x30 returns as the high half with a zero low half, not doubled to 0x3030.
    EXPECT_EQ(c.red, 0x3000);
    EXPECT_EQ(c.blue, 0x1000);
}

}  // namespace video_test
