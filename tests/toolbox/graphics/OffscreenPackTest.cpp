// The packed offscreen block 'poff': golden headers and data worked out
// from the layout, round trips of both forms, and damaged blocks (as a
// score file may hold them) that must give null without reading astray.
#include "OffscreenPack.h"

#include "Memory.h"
#include "OffscreenTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace offscreen_pack_test {

namespace {

class PackedOffscreens : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

std::vector<uint8_t> Bytes(Handle h)
{
    if (!h)
        return {};
    return std::vector<uint8_t>((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h));
}

Handle Block(const std::vector<uint8_t> &bytes)
{
    Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('p', 'o', 'f', 'f'));
    if (!bytes.empty())
        memcpy(*h, bytes.data(), bytes.size());
    return h;
}

OffPtr Unpack(const std::vector<uint8_t> &bytes)
{
    Handle h = Block(bytes);
    OffPtr off(OffscreenUnpack(h));
    DisposeHandleMem(h);
    return off;
}

std::vector<uint8_t> Pack(Offscreen *off, uint8_t pack)
{
    Handle h = OffscreenPack(off, pack);
    std::vector<uint8_t> bytes = Bytes(h);
    DisposeHandleMem(h);
    return bytes;
}

std::vector<uint8_t> Storage(Offscreen *off)
{
    return std::vector<uint8_t>((uint8_t *)off->pixelBuffer,
                                (uint8_t *)off->pixelBuffer + (size_t)off->portBits.rowBytes * off->pixelHeight);
}

} // namespace

// 16 x 16 at scale 2 with a plane: bounds (0, 0, 16, 16), scale 2,
// physical (0, 0, 32, 32), flag 1, plane 1024, data 4096, all little-endian.
TEST_F(PackedOffscreens, HeaderOfAScaledImage)
{
    OffPtr off = Image(16, 16, Rgba(1, 2, 3, 4), true, 2);
    std::vector<uint8_t> block = Pack(off.get(), 1);
    const std::vector<uint8_t> header = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x10, 0x00, 0x02, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x20, 0x00, 0x01, 0x00,
                                         0x00, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00};
    ASSERT_GE(block.size(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 28), header);
    uint32_t packed = block[28] | block[29] << 8 | block[30] << 16 | (uint32_t)block[31] << 24;
    EXPECT_EQ(packed, block.size() - 32);
    EXPECT_EQ(block.back(), 0x80); // the run-length end byte
}

// Whole blocks: a 2 x 1 plane-less image packs its red, green and blue
// planes (01 01, 02 02, 03 03) as three repeats of two (FF b) and the end
// byte; a 1 x 1 image with a plane in the raw form is its pixel as stored.
TEST_F(PackedOffscreens, GoldenBlocks)
{
    OffPtr planar = Image(2, 1, Rgba(1, 2, 3, 99), false);
    const std::vector<uint8_t> packed = {
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, // bounds, scale
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, // physical, no plane
        0x02, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
        0xFF, 0x01, 0xFF, 0x02, 0xFF, 0x03, 0x80};
    EXPECT_EQ(Pack(planar.get(), 1), packed);

    OffPtr raw = Image(1, 1, Rgba(1, 2, 3, 0x80));
    const std::vector<uint8_t> rawBlock = {
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, //
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, //
        0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x03, 0x02, 0x01, 0x80};
    EXPECT_EQ(Pack(raw.get(), 0), rawBlock);

    OffPtr back = Unpack(packed);
    ASSERT_TRUE(back);
    EXPECT_FALSE(HasPlane(back.get()));
    EXPECT_EQ(Get(back.get(), 1, 0).r, 1);
    EXPECT_EQ(Get(back.get(), 1, 0).b, 3);
    // The planar form unpacked (packed size 0, plane size set) is read too.
    std::vector<uint8_t> planarBlock(packed.begin(), packed.begin() + 32);
    planarBlock[28] = 0;
    for (uint8_t b : {7, 7, 8, 8, 9, 9})
        planarBlock.push_back(b);
    OffPtr loose = Unpack(planarBlock);
    ASSERT_TRUE(loose);
    EXPECT_EQ(Rgba(Get(loose.get(), 0, 0).r, Get(loose.get(), 0, 0).g, Get(loose.get(), 0, 0).b), Rgba(7, 8, 9));
}

// Both forms give the image back: the packed form every colour and
// opacity byte, the raw form the pixel storage byte for byte.
TEST_F(PackedOffscreens, BothFormsRoundTrip)
{
    unsigned seed = 5;
    for (int16_t scale : {1, 2})
        for (bool plane : {false, true})
            for (uint8_t form : {0, 1}) {
                OffPtr off = Image(7, 5, Rgba(0, 0, 0), plane, scale);
                for (int32_t y = 0; y < PhysH(off.get()); y++)
                    for (int32_t x = 0; x < PhysW(off.get()); x++)
                        Set(off.get(), x, y, Px{(uint8_t)(seed * x), (uint8_t)(y * 3), (uint8_t)(x / 3), (uint8_t)(x ^ y)});
                seed++;
                std::vector<uint8_t> block = Pack(off.get(), form);
                OffPtr back = Unpack(block);
                ASSERT_TRUE(back) << scale << plane << int(form);
                EXPECT_EQ(TeloGetPortBackingScale(back.get()), scale);
                EXPECT_EQ(HasPlane(back.get()), plane);
                if (form == 0) {
                    EXPECT_EQ(Storage(back.get()), Storage(off.get()));
                } else {
                    ExpectEach(back.get(), [&](int32_t x, int32_t y) {
                        Px p = Get(off.get(), x, y);
                        if (!plane)
                            p.a = 255; // a new image's fourth byte
                        return p;
                    });
                }
                EXPECT_EQ(Pack(back.get(), form), block);
            }
    OffPtr empty = Image(5, 0, Rgba(0, 0, 0));
    for (uint8_t form : {0, 1}) {
        OffPtr back = Unpack(Pack(empty.get(), form));
        ASSERT_TRUE(back);
        EXPECT_EQ(PhysH(back.get()), 0);
    }
    EXPECT_EQ(OffscreenPack(nullptr, 1), nullptr);
    EXPECT_EQ(OffscreenUnpack(nullptr), nullptr);
}

// Every truncation, and every header field set to 0, 1, 0x7FFF and
// 0xFFFF, gives null or an image as large as its header says; never a
// read or write outside the block or the image (ASan watches).
TEST_F(PackedOffscreens, DamagedBlocksAreRefused)
{
    OffPtr off = Image(6, 4, Rgba(9, 8, 7, 6), true, 2);
    for (int32_t x = 0; x < 12; x++)
        Set(off.get(), x, x % 8, Rgba((uint8_t)x, 1, 2, 3));
    for (uint8_t form : {0, 1}) {
        const std::vector<uint8_t> good = Pack(off.get(), form);
        for (size_t n = 0; n < good.size(); n++)
            EXPECT_FALSE(Unpack(std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
        const struct {
            size_t offset, width;
        } fields[] = {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}, {16, 2},
                      {18, 1}, {19, 1}, {20, 4}, {24, 4}, {28, 4}};
        for (auto f : fields)
            for (uint32_t value : {0u, 1u, 0x7FFFu, 0xFFFFu, 0xFFFFFFFFu}) {
                std::vector<uint8_t> bad = good;
                for (size_t i = 0; i < f.width; i++)
                    bad[f.offset + i] = (uint8_t)(value >> (8 * i));
                OffPtr back = Unpack(bad);
                if (back) {
                    int16_t bottom = (int16_t)(bad[4] | bad[5] << 8), right = (int16_t)(bad[6] | bad[7] << 8);
                    int16_t scale = (int16_t)(bad[8] | bad[9] << 8);
                    EXPECT_EQ(PhysW(back.get()), right * scale) << f.offset << " " << value;
                    EXPECT_EQ(PhysH(back.get()), bottom * scale) << f.offset << " " << value;
                }
            }
        // A header that agrees with itself but claims more than the block holds.
        std::vector<uint8_t> big = good;
        big[4] = 0x00, big[5] = 0x10, big[14] = 0x00, big[15] = 0x20; // bottom 4096, physical 8192
        EXPECT_FALSE(Unpack(big));
    }
    // Run-length data that stop short of the planes, or run past them.
    std::vector<uint8_t> block = Pack(Image(2, 1, Rgba(1, 2, 3), false).get(), 1);
    std::vector<uint8_t> shortData = block;
    shortData[32 + 4] = 0x80; // ends after two planes
    EXPECT_FALSE(Unpack(shortData));
    std::vector<uint8_t> longData = block;
    longData[32 + 4] = 0xFE; // three of the last byte
    EXPECT_FALSE(Unpack(longData));
    EXPECT_TRUE(Unpack(block));
    // Scale 0 and physical sizes that do not follow the scale.
    std::vector<uint8_t> noScale = block;
    noScale[8] = 0;
    EXPECT_FALSE(Unpack(noScale));
    std::vector<uint8_t> wrongPhysical = block;
    wrongPhysical[16] = 4;
    EXPECT_FALSE(Unpack(wrongPhysical));
}

}  // namespace offscreen_pack_test
