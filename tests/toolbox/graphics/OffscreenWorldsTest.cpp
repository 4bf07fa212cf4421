// Offscreen worlds, pixel patterns and colour tables: a stored 'ppat'
// tiled over a rectangle on the pattern's own grid, damaged patterns
// refused, pattern pens and their private copies, and the world calls.
#include "Memory.h"
#include "OffscreenWorlds.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "Shapes.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace offscreen_worlds_test {

namespace {

const ResType kPpat = TELO_FOURCC('p', 'p', 'a', 't');
// The pattern's four colours, as stored pixels (blue, green, red, alpha).
const Px kColours[4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 255, 255, 255}};

// Colour index of pattern pixel (x, y).
int IndexAt(int x, int y) { return (x + 2 * y) % 4; }

void Put16(std::vector<unsigned char> &b, uint16_t v)
{
    b.push_back((unsigned char)(v >> 8));
    b.push_back((unsigned char)v);
}

void Put32(std::vector<unsigned char> &b, uint32_t v)
{
    Put16(b, (uint16_t)(v >> 16));
    Put16(b, (uint16_t)v);
}

// A stored 8 x 8 'ppat' at 8 bits, big-endian: the 28-byte header (type 1,
// pixel map at 28, data at 78), the 50-byte pixel map (row bytes 8 with the
// pixel-map bit, bounds 0 0 8 8, 72 dpi, size 8, one 8-bit component, the
// table at 142), 64 bytes of indices, then the table: seed, flags, size 3
// (four entries) of value, red, green, blue.
std::vector<unsigned char> PatternBytes()
{
    std::vector<unsigned char> b;
    Put16(b, 1);
    Put32(b, 28);
    Put32(b, 78);
    b.resize(28, 0);
    Put32(b, 0);
    Put16(b, 0x8008);
    for (uint16_t v : {0, 0, 8, 8, 0, 0})
        Put16(b, v);
    Put32(b, 0);
    Put32(b, 72u << 16);
    Put32(b, 72u << 16);
    for (uint16_t v : {0, 8, 1, 8})
        Put16(b, v);
    Put32(b, 0);
    Put32(b, 142);
    Put32(b, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            b.push_back((unsigned char)IndexAt(x, y));
    Put32(b, 0);
    Put16(b, 0);
    Put16(b, 3);
    for (int i = 0; i < 4; i++) {
        Put16(b, (uint16_t)i);
        Put16(b, (uint16_t)(kColours[i].r * 257));
        Put16(b, (uint16_t)(kColours[i].g * 257));
        Put16(b, (uint16_t)(kColours[i].b * 257));
    }
    return b;
}

class Worlds : public ::testing::Test {
protected:
    void SetUp() override
    {
        TeloMemMode = 3; // the debug mode keeps each block's tag
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        CreateResFile("Patterns.rsr");
        ref = OpenResFile("Patterns.rsr");
        ASSERT_GT(ref, 0);
        port = NewOffscreen(40, 20);
        _SetPort(port);
        port->legacyQD = 1;
        Fill(port, Grey(200));
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        CloseResFile(ref);
    }
    static void Add(int16_t id, const std::vector<unsigned char> &bytes)
    {
        Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, bytes.data(), bytes.size());
        AddResource(h, kPpat, id, "");
        ASSERT_EQ(ResError(), noErr);
        UpdateResFile(CurResFile());
    }
    // Every pixel: the pattern inside r, the grey outside.
    void ExpectPainted(const Rect &r, const char *what)
    {
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++) {
                bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                Px want = inside ? kColours[IndexAt(x % 8, y % 8)] : Grey(200);
                Px got = Get(port, x, y);
                got.a = want.a;
                ASSERT_EQ(got, want) << what << " at " << x << "," << y;
            }
    }
    int16_t ref = 0;
    GrafPort *port = nullptr;
};

} // namespace

// Tiles lie on an 8 x 8 grid from the port origin: over left 10, top 10,
// right 30, bottom 12 (columns from 8, 16 and 24, the row from 8) and
// within a single tile, the pixels are the pattern's at (x mod 8, y mod 8);
// the pen, colours and clip come back as they were.
TEST_F(Worlds, PatternTilesOnItsOwnGrid)
{
    Add(128, PatternBytes());
    PixPatHandle pat = GetPixPat(128);
    ASSERT_NE(pat, nullptr);
    EXPECT_EQ((*pat)->patType, kTeloPixPatFullColour);
    EXPECT_EQ(GetPixPat(129), nullptr);
    PenSize(3, 2);
    RGBColor orange = {0xFFFF, 0x8000, 0};
    RGBForeColor(&orange);
    Rect clip = R(0, 0, 35, 18);
    ClipRect(&clip);
    for (Rect r : {R(10, 10, 30, 12), R(17, 3, 22, 6)}) {
        Fill(port, Grey(200));
        TeloPaintRectPixPat(&r, pat);
        ExpectPainted(r, r.left == 10 ? "several tiles" : "one tile");
    }
    WritePngArtifact(port, "OffscreenWorlds-ppat");
    EXPECT_EQ(port->pnSize.h, 3);
    EXPECT_EQ(port->pnSize.v, 2);
    EXPECT_EQ(port->rgbFgColor.green, 0x8000);
    EXPECT_EQ(port->pnPixPat, nullptr);
    EXPECT_TRUE(_EqualRect(&(*port->clipRgn)->rgnBBox, &clip));
    EXPECT_EQ((*(*pat)->patMap)->baseAddr, nullptr);
    DisposePixPat((Handle)pat);
}

// The clip still holds: only what lies inside it is painted.
TEST_F(Worlds, PaintingKeepsToTheClip)
{
    Add(128, PatternBytes());
    PixPatHandle pat = GetPixPat(128);
    Rect clip = R(12, 0, 20, 11);
    ClipRect(&clip);
    Rect r = R(10, 10, 30, 12);
    TeloPaintRectPixPat(&r, pat);
    ExpectPainted(R(12, 10, 20, 11), "clipped");
    DisposePixPat((Handle)pat);
}

// A pen pattern paints every shape of the pen; the port's copy is its own,
// so the caller may free its pattern; null gives the plain pen back.
TEST_F(Worlds, PatternPensPaintTheirPattern)
{
    Add(128, PatternBytes());
    PixPatHandle pat = GetPixPat(128);
    PenPixPat(pat);
    DisposePixPat((Handle)pat);
    ASSERT_NE(port->pnPixPat, nullptr);
    Rect r = R(3, 2, 13, 9);
    PaintRect(&r);
    ExpectPainted(r, "pen pattern");
    PenPixPat(nullptr);
    EXPECT_EQ(port->pnPixPat, nullptr);
    Fill(port, Grey(200));
    PaintRect(&r);
    EXPECT_EQ(Get(port, 5, 5), Grey(0, Get(port, 5, 5).a));

    Add(130, PatternBytes());
    PixPatHandle back = GetPixPat(130);
    BackPixPat(back);
    DisposePixPat((Handle)back);
    Fill(port, Grey(200));
    EraseRect(&r);
    ExpectPainted(r, "background pattern");
}

// Offsets and sizes come from the file: a part outside it, data after the
// table, more colours or rows than are stored give no pattern.
TEST_F(Worlds, DamagedPatternsAreRefused)
{
    std::vector<unsigned char> good = PatternBytes();
    std::vector<std::vector<unsigned char>> bad;
    bad.emplace_back(good.begin(), good.begin() + 20);  // cut inside the header
    bad.emplace_back(good.begin(), good.begin() + 100); // cut inside the data
    bad.emplace_back(good.begin(), good.end() - 1);     // the last entry cut
    auto with = [&](size_t at, std::initializer_list<unsigned char> bytes) {
        std::vector<unsigned char> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + (long)at);
        bad.push_back(b);
    };
    with(2, {0x7F, 0xFF, 0xFF, 0xFF});    // pixel map far outside
    with(6, {0x00, 0x00, 0x00, 0xA0});    // data after the table
    with(28 + 42, {0x7F, 0xFF, 0xFF, 0xF0}); // table far outside
    with(142 + 6, {0x01, 0x00});          // 257 colours claimed
    with(28 + 4, {0x80, 0x04});           // 4 bytes a row for 8 pixels
    with(28 + 10, {0x00, 0x09});          // 9 rows of data stored as 8
    with(28 + 32, {0x00, 0x03});          // a depth of 3 bits
    for (size_t i = 0; i < bad.size(); i++) {
        Add((int16_t)(300 + i), bad[i]);
        EXPECT_EQ(GetPixPat((int16_t)(300 + i)), nullptr) << "case " << i;
    }
}

// Only full-colour patterns paint; copies are deep and tagged as copies.
TEST_F(Worlds, PlainTypesPaintNothingAndCopiesAreDeep)
{
    std::vector<unsigned char> plain = PatternBytes();
    plain[1] = 0;
    Add(140, plain);
    PixPatHandle pat = GetPixPat(140);
    ASSERT_NE(pat, nullptr);
    Rect r = R(0, 0, 10, 10);
    TeloPaintRectPixPat(&r, pat);
    EXPECT_EQ(Get(port, 3, 3), Grey(200));
    PixPatHandle copy = TeloDuplicatePixPat(pat);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE((*copy)->patData, (*pat)->patData);
    EXPECT_EQ(GetTagHandle((Handle)copy), TELO_FOURCC('d', 'p', 'p', '1'));
    EXPECT_EQ(GetTagHandle((*copy)->patData), TELO_FOURCC('d', 'p', 'p', '4'));
    EXPECT_EQ(GetTagHandle((*(*copy)->patMap)->pmTable), TELO_FOURCC('d', 'p', 'p', '3'));
    EXPECT_EQ(GetTagHandle((Handle)pat), TELO_FOURCC('A', 'o', 'F', '1'));
    EXPECT_EQ(TeloDuplicatePixPat(nullptr), nullptr);
    DisposePixPat((Handle)copy);
    DisposePixPat((Handle)pat);
    DisposePixPat(nullptr);
}

TEST_F(Worlds, WorldsAreOffscreensUnderTheirClassicNames)
{
    Rect bounds = R(10, 10, 30, 25);
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 1, &bounds, nullptr, nullptr, 0), noErr);
    EXPECT_EQ(world->device, 255);
    EXPECT_EQ(world->portRect.right, 20);
    EXPECT_EQ(world->portRect.bottom, 15);
    EXPECT_EQ(qd.thePort, port);
    SetGWorld(world, nullptr);
    GWorldPtr current = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&current, &device);
    EXPECT_EQ(current, world);
    EXPECT_EQ(device, GetMainDevice());
    EXPECT_TRUE(LockPixels(nullptr));
    // The current world replaced stays current; the flags come back.
    Rect bigger = R(0, 0, 50, 40);
    EXPECT_EQ(UpdateGWorld(&world, 32, &bigger, nullptr, nullptr, 0x1234u), 0x1234u);
    EXPECT_EQ(qd.thePort, world);
    EXPECT_EQ(world->portRect.right, 50);
    _SetPort(port);
    DisposeGWorld(world);
    DisposeGWorld(nullptr);

    GWorldPtr untouched = port;
    WinterSysFailAllocations(0, 2);
    EXPECT_EQ(NewGWorld(&untouched, 32, &bounds, nullptr, nullptr, 0), paramErr);
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(untouched, port);
}

// Any id gives a zero-filled table of one entry.
TEST_F(Worlds, ColourTablesAreEmptyStubs)
{
    CTabHandle t = GetCTable(72);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(GetTailleHandle((Handle)t), 16);
    const uint8_t *p = (const uint8_t *)*t;
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(p[i], 0) << i;
    DisposeCTable(t);
    DisposeCTable(nullptr);
}

}  // namespace offscreen_worlds_test
