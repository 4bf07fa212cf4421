// Byte-order conversions, overlapping moves and PackBits output against
// bytes worked out by hand from the packing rules.
#include "ByteOrder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace byte_order_test {

TEST(ByteOrder, ValueSwaps)
{
    EXPECT_EQ(wintel2moto(0x1234), 0x3412u);
    // Bits above the low 16 stay where they are.
    EXPECT_EQ(wintel2moto(0xABCD1234u), 0xABCD3412u);
    EXPECT_EQ(lintel2moto(0x01020304u), 0x04030201u);
    EXPECT_EQ(lintel2moto(lintel2moto(0xDEADBEEFu)), 0xDEADBEEFu);

    Rect r = {0x0102, 0x0304, 0x0506, 0x0708};
    rintel2moto(&r);
    EXPECT_EQ(r.top, 0x0201);
    EXPECT_EQ(r.left, 0x0403);
    EXPECT_EQ(r.bottom, 0x0605);
    EXPECT_EQ(r.right, 0x0807);
}

// Each zone form on an odd-sized, misaligned buffer: whole words reversed,
// the short tail untouched. Sizes cross the 16-byte block boundary.
TEST(ByteOrder, ZoneSwapsReverseWholeWordsAndKeepTail)
{
    struct Case {
        void (*fn)(void *, int32_t);
        int word;
    } cases[] = {{ZoneWintel2moto, 2}, {ZoneLintel2moto, 4}, {ZoneLLintel2moto, 8}};
    for (const Case &c : cases) {
        for (int n : {0, 1, 5, 16, 37}) {
            std::vector<uint8_t> buf(n + 1);
            for (int i = 0; i < n; i++)
                buf[i + 1] = uint8_t(i);
            c.fn(buf.data() + 1, n);
            for (int i = 0; i < n; i++) {
                int w = i / c.word;
                int expected = (w + 1) * c.word <= n ? w * c.word + (c.word - 1 - i % c.word) : i;
                ASSERT_EQ(buf[i + 1], expected) << "word " << c.word << " n " << n << " i " << i;
            }
        }
    }
}

TEST(ByteOrder, MovesAllowOverlapAndReturnCursors)
{
    char buf[16] = "abcdefghij";
    // Forward overlap: as if through a temporary copy.
    Ptr end = Blitte(buf + 2, buf, 6);
    EXPECT_EQ(end, buf + 6);
    EXPECT_STREQ(buf, "ababcdefij");
    strcpy(buf, "abcdefghij");
    FastMemCpy(buf, buf + 3, 5);
    EXPECT_STREQ(buf, "defghfghij");

    EXPECT_EQ(RemplitZone(buf, 4, 'z'), buf + 4);
    EXPECT_EQ(std::string(buf, 5), "zzzzh");
    EXPECT_EQ(RemplitZone(buf, 0, 'y'), buf);
    EXPECT_EQ(buf[0], 'z');
}

static std::vector<uint8_t> Pack(const std::vector<uint8_t> &in)
{
    std::vector<uint8_t> out(in.size() * 2 + 8, 0xEE);
    Ptr src = (Ptr)in.data();
    Ptr dst = (Ptr)out.data();
    PackBits(&src, &dst, int32_t(in.size()));
    EXPECT_EQ(src, (Ptr)in.data() + in.size());
    out.resize(size_t((uint8_t *)dst - out.data()));
    return out;
}

// Reference reader of the scheme: count n >= 0 copies n + 1 bytes, a
// negative count repeats the next byte 1 - n times.
static std::vector<uint8_t> Unpack(const std::vector<uint8_t> &in)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < in.size();) {
        int8_t n = int8_t(in[i++]);
        if (n >= 0) {
            out.insert(out.end(), in.begin() + i, in.begin() + i + n + 1);
            i += n + 1;
        } else {
            out.insert(out.end(), size_t(1 - n), in[i++]);
        }
    }
    return out;
}

TEST(ByteOrder, PackBitsGoldenBytes)
{
    struct Case {
        std::vector<uint8_t> in, out;
    } cases[] = {
        // Three equal bytes: a run, count -(3 - 1) = 0xFE.
        {{7, 7, 7}, {0xFE, 7}},
        // Two equal bytes stay literal: count 1, then both.
        {{7, 7}, {0x01, 7, 7}},
        // A run between literals ends the first group.
        {{1, 2, 2, 2, 3}, {0x00, 1, 0xFE, 2, 0x00, 3}},
        // A pair inside literals does not break the group.
        {{1, 2, 2, 3}, {0x03, 1, 2, 2, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Pack(c.in), c.out);

    // 200 equal bytes: a run of 127 (0x82 = -126) then one of 73 (0xB8 = -72).
    std::vector<uint8_t> b200(200, 0x5A);
    EXPECT_EQ(Pack(b200), (std::vector<uint8_t>{0x82, 0x5A, 0xB8, 0x5A}));

    // 130 distinct bytes: a literal group of 127 (count 126), then 3.
    std::vector<uint8_t> lit(130);
    for (int i = 0; i < 130; i++)
        lit[i] = uint8_t(i);
    std::vector<uint8_t> packed = Pack(lit);
    ASSERT_EQ(packed.size(), 132u);
    EXPECT_EQ(packed[0], 126);
    EXPECT_EQ(packed[128], 2);
}

TEST(ByteOrder, PackBitsRoundTripsAndStaysWithinBound)
{
    srand(7);
    for (int round = 0; round < 200; round++) {
        size_t n = size_t(rand() % 700);
        std::vector<uint8_t> in(n);
        // Few symbols, so that runs of every length occur.
        for (auto &b : in)
            b = uint8_t(rand() % 3 == 0 ? rand() : 9);
        std::vector<uint8_t> packed = Pack(in);
        EXPECT_LE(packed.size(), n + (n + 126) / 127);
        EXPECT_EQ(Unpack(packed), in);
    }
}

}  // namespace byte_order_test
