// 'rice' blocks: golden bytes worked out from the bit code, round trips of
// signed and unsigned arrays, and decoding of blocks that end too early.
#include "EntiersCompresses.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace entiers_compresses_test {

namespace {

std::vector<uint8_t> Bloc(const std::vector<int32_t> &v, bool signe)
{
    Handle h = CompresseEntiers(v.data(), (int32_t)v.size(), signe);
    EXPECT_NE(h, nullptr);
    if (!h)
        return {};
    std::vector<uint8_t> o((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h));
    DisposeHandleMem(h);
    return o;
}

} // namespace

// Each block: u32 count of the bytes after it, k, then the stream.
TEST(EntiersCompresses, GoldenBlocks)
{
    struct Cas {
        std::vector<int32_t> valeurs;
        bool signe;
        std::vector<uint8_t> attendu;
    } cas[] = {
        // Nothing to code: k = 0 and the count covers k alone.
        {{}, false, {0, 0, 0, 1, 0}},
        // Zeros with k = 1: "00" each, 8 values fill two bytes.
        {{0, 0, 0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 3, 1, 0x00, 0x00}},
        // k = 1 and k = 2 both cost 12 bits; the smaller k stays.
        // 0 -> 00, 1 -> 01, 2 -> 1010, 3 -> 1011: 0001 1010 1011 (0000).
        {{0, 1, 2, 3}, false, {0, 0, 0, 3, 1, 0x1A, 0xB0}},
        // Signed -1 -> 3, 1 -> 2; k = 2 (6 bits) beats k = 1 and 3 (8
        // bits): 0 11, 0 10 -> 0110 10(00).
        {{-1, 1}, true, {0, 0, 0, 2, 2, 0x68}},
        // No k beats 32 bits a value: raw big-endian words.
        {{-1}, false, {0, 0, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Bloc(c.valeurs, c.signe), c.attendu);
}

TEST(EntiersCompresses, RoundTripsAnyArray)
{
    std::mt19937 alea(7);
    for (bool signe : {false, true})
        for (int forme = 0; forme < 4; forme++) {
            // The signed mapping covers -INT32_MAX .. INT32_MAX.
            std::vector<int32_t> v(300);
            for (int32_t &x : v) {
                const uint32_t r = alea();
                x = forme == 0   ? (int32_t)(r % 5) - 2
                    : forme == 1 ? (int32_t)(r % 2000) - 1000
                    : forme == 2 ? (int32_t)r
                                 : (r & 1 ? (signe ? -INT32_MAX : INT32_MIN) : INT32_MAX);
            }
            const std::vector<uint8_t> b = Bloc(v, signe);
            std::vector<int32_t> lu(v.size());
            ASSERT_TRUE(DecompresseEntiers(b.data() + 4, (Size)b.size() - 4, lu.data(), (int32_t)lu.size(), signe));
            EXPECT_EQ(lu, v) << "signe " << signe << " forme " << forme;
        }
}

TEST(EntiersCompresses, ShortBlocksFailWithoutReadingPastThem)
{
    const std::vector<int32_t> v = {5, -7, 1000, 3, 0, 123456};
    for (bool signe : {false, true}) {
        const std::vector<uint8_t> b = Bloc(v, signe);
        std::vector<int32_t> lu(v.size());
        for (size_t n = 0; n + 4 < b.size(); n++) {
            // A copy of exactly n bytes, so that the sanitizer sees any read past it.
            std::vector<uint8_t> court(b.begin() + 4, b.begin() + 4 + (long)n);
            EXPECT_FALSE(DecompresseEntiers(court.data(), (Size)n, lu.data(), (int32_t)lu.size(), signe)) << n;
        }
    }
}

}  // namespace entiers_compresses_test
