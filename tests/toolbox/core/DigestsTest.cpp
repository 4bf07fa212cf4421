// XXH64 with the library's seed, the packed pixel update and MD5 forms.
// Reference digests were computed once with python3-xxhash
// (xxhash.xxh64(data, seed=0xCAFEDECA)) and Python's hashlib / md5sum.
#include "Digests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace digests_test {

namespace {

const uint32_t kMarker = 0x71AB5600u;

// Bytes (i * 7 + 3) mod 256: no two neighbouring 32-bit words are equal.
std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++)
        v[i] = (uint8_t)(i * 7 + 3);
    return v;
}

uint64_t Digest64(const uint32_t *out)
{
    uint64_t h;
    memcpy(&h, out, 8);
    return h;
}

uint64_t HashInPieces(const std::vector<uint8_t> &data, size_t piece)
{
    TeloHashState *s = TeloHashStart();
    EXPECT_NE(s, nullptr);
    for (size_t at = 0; at < data.size(); at += piece) {
        size_t n = std::min(piece, data.size() - at);
        EXPECT_TRUE(TeloHashAddBlock(s, data.data() + at, (uint32_t)n));
    }
    uint32_t out[2] = {0, 0};
    TeloHashEnd(s, out, 2);
    return Digest64(out);
}

uint64_t PackedHash(const std::vector<uint32_t> &words)
{
    TeloHashState *s = TeloHashStart();
    EXPECT_TRUE(TeloHashUpdate(s, words.data(), (uint32_t)(words.size() * 4)));
    uint32_t out[2];
    TeloHashEnd(s, out, 2);
    return Digest64(out);
}

} // namespace

TEST(Digests, Xxh64MatchesReferenceWhateverThePieces)
{
    struct Case {
        std::vector<uint8_t> data;
        uint64_t expected;
    } cases[] = {
        {{}, 0xacc1fba6d23023f5ull},
        {{'a'}, 0xadc36b3d657c9a12ull},
        {{'a', 'b', 'c'}, 0x5f34c610a2f8b62eull},
        {Pattern(31), 0x2ca8c4be25796c0eull},
        {Pattern(32), 0x3d9f40630ff2b5c5ull},
        {Pattern(100), 0xb4ae750837db2a28ull},
        {Pattern(1000), 0xea21dd8949c43749ull},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.size());
        for (size_t piece : {size_t(1), size_t(7), size_t(31), size_t(33), size_t(4096)})
            EXPECT_EQ(HashInPieces(c.data, piece), c.expected) << "pieces of " << piece;
        // One-shot form: the pattern has no equal neighbouring words, so the
        // packed update hashes it as it stands.
        uint32_t out[2] = {0, 0};
        EXPECT_TRUE(TeloHashCompute(c.data.data() ? c.data.data() : (const uint8_t *)"", (uint32_t)c.data.size(), out, 2));
        EXPECT_EQ(Digest64(out), c.expected);
    }
}

TEST(Digests, HashRefusesNullData)
{
    uint32_t out[2] = {0xAAAAAAAA, 0xBBBBBBBB};
    EXPECT_FALSE(TeloHashCompute(nullptr, 10, out, 2));
    EXPECT_EQ(out[0], 0xAAAAAAAAu);
    EXPECT_EQ(out[1], 0xBBBBBBBBu);
    TeloHashState *s = TeloHashStart();
    EXPECT_FALSE(TeloHashAddBlock(s, nullptr, 4));
    EXPECT_FALSE(TeloHashUpdate(s, nullptr, 400));
    TeloHashEnd(s, out, 2);
    EXPECT_EQ(Digest64(out), 0xacc1fba6d23023f5ull); // nothing was fed
    TeloHashAbort(nullptr);
}

// Description words below were worked out by hand from the run rules: a run
// of c >= 2 equal words is (marker | c - 1, v), runs hold at most 256 words,
// the last word read is appended as it is.
TEST(Digests, PackedUpdateHashesRunDescriptions)
{
    // 255 bytes: below the packed threshold, the same as the plain update.
    std::vector<uint8_t> zeros255(255, 0);
    TeloHashState *s = TeloHashStart();
    EXPECT_TRUE(TeloHashUpdate(s, zeros255.data(), 255));
    uint32_t out[2];
    TeloHashEnd(s, out, 2);
    EXPECT_EQ(Digest64(out), HashInPieces(zeros255, 255));

    // 64 zero words: marker|62, 0, then the last word 0.
    EXPECT_EQ(PackedHash(std::vector<uint32_t>(64, 0)), 0x6871e37300af8fecull);
    // 512 zero words: a full run of 256 (marker|255), then 255 more, then 0.
    EXPECT_EQ(PackedHash(std::vector<uint32_t>(512, 0)), 0xec9cb813cd73a09bull);
    // A last word that looks like a marker is escaped and appended again:
    // marker|62, 0, marker, x, x.
    std::vector<uint32_t> escaped(64, 0);
    escaped[63] = kMarker | 0xFF;
    EXPECT_EQ(PackedHash(escaped), 0xc0c65de1e0918399ull);
    // No equal neighbours: the description is no shorter, the block is hashed.
    std::vector<uint8_t> pattern = Pattern(1000);
    s = TeloHashStart();
    EXPECT_TRUE(TeloHashUpdate(s, pattern.data(), 1000));
    TeloHashEnd(s, out, 2);
    EXPECT_EQ(Digest64(out), 0xea21dd8949c43749ull);

    // A run of two and a marker look-alike just before the description
    // reaches W - 2 words: flush, escape pair and the appended last word
    // run past the block's length; the block is hashed as it stands.
    std::vector<uint32_t> late(64);
    for (size_t i = 0; i < 60; i++)
        late[i] = (uint32_t)i + 1;
    late[60] = late[61] = 1000;
    late[62] = kMarker | 7;
    late[63] = 5;
    std::vector<uint8_t> lateBytes((const uint8_t *)late.data(), (const uint8_t *)late.data() + 256);
    EXPECT_EQ(PackedHash(late), HashInPieces(lateBytes, 256));
}

TEST(Digests, HashEndWritesTheRequestedWords)
{
    const uint64_t h = 0x5f34c610a2f8b62eull; // XXH64 of "abc"
    uint32_t out[5];
    memset(out, 0xEE, sizeof out);
    TeloHashCompute("abc", 3, out, 4);
    EXPECT_EQ(Digest64(out), h);
    EXPECT_EQ(Digest64(out + 2), h << 1);
    EXPECT_EQ(out[4], 0xEEEEEEEEu);

    memset(out, 0xEE, sizeof out);
    TeloHashCompute("abc", 3, out, 3);
    EXPECT_EQ(Digest64(out), h);
    EXPECT_EQ(out[2], 0xEEEEEEEEu);

    TeloHashCompute("abc", 3, out, 1);
    EXPECT_EQ(out[0], (uint32_t)(h >> 32) ^ (uint32_t)h);

    memset(out, 0xEE, sizeof out);
    TeloHashCompute("abc", 3, out, 0);
    EXPECT_EQ(out[0], 0xEEEEEEEEu);
}

TEST(Digests, Md5MatchesRfc1321Vectors)
{
    std::string digits;
    for (int i = 0; i < 8; i++)
        digits += "1234567890";
    struct Case {
        std::string text;
        const char *hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {digits, "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        char text[33];
        EXPECT_FALSE(TeloMD5Compute(c.text.data(), (uint32_t)c.text.size(), (uint32_t *)text, kTeloMD5Text));
        EXPECT_STREQ(text, c.hex);
        // Streaming in uneven pieces gives the same digest.
        TeloMD5Context *ctx = TeloMD5Start();
        for (size_t at = 0; at < c.text.size(); at += 13)
            TeloMD5AddBlock(ctx, c.text.data() + at, (uint32_t)std::min<size_t>(13, c.text.size() - at));
        TeloMD5End(ctx, (uint32_t *)text, kTeloMD5Text);
        EXPECT_STREQ(text, c.hex);
    }
    // A block longer than 64 bytes, across many transforms (md5sum).
    std::vector<uint8_t> pattern = Pattern(1000);
    char text[33];
    TeloMD5Compute(pattern.data(), 1000, (uint32_t *)text, kTeloMD5Text);
    EXPECT_STREQ(text, "10046f077f2082ac19676b8079f1cb1a");
}

TEST(Digests, Md5OutputForms)
{
    // MD5("abc") = 90015098 3cd24fb0 d6963f7d 28e17f72.
    const uint32_t w[4] = {0x90015098, 0x3cd24fb0, 0xd6963f7d, 0x28e17f72};
    uint32_t out[4];
    EXPECT_TRUE(TeloMD5Compute("abc", 3, out, kTeloMD5Words));
    EXPECT_EQ(out[0], w[0]);
    EXPECT_EQ(out[3], w[3]);

    uint64_t fold64 = ((uint64_t)w[0] << 32 | w[1]) ^ ((uint64_t)w[2] << 32 | w[3]);
    EXPECT_TRUE(TeloMD5Compute("abc", 3, out, kTeloMD5Fold64));
    EXPECT_EQ(Digest64(out), fold64);

    uint32_t fold = w[0] ^ w[1] ^ w[2] ^ w[3];
    EXPECT_TRUE(TeloMD5Compute("abc", 3, out, 1));
    EXPECT_EQ(out[0], fold);

    char text[12];
    memset(text, 'x', sizeof text);
    EXPECT_FALSE(TeloMD5Compute("abc", 3, (uint32_t *)text, kTeloMD5FoldText));
    char expected[9];
    snprintf(expected, sizeof expected, "%08x", fold);
    EXPECT_STREQ(text, expected);
    EXPECT_EQ(text[10], 'x');

    // A null context leaves the cleared output as the whole result.
    memset(out, 0xFF, sizeof out);
    TeloMD5End(nullptr, out, 4);
    EXPECT_FALSE(TeloMD5IsOk(out, 4));
}

TEST(Digests, Md5CheckAndCompare)
{
    const uint32_t zero[4] = {0, 0, 0, 0};
    const uint32_t one[4] = {0, 0, 0, 1};
    EXPECT_FALSE(TeloMD5IsOk(zero, 4));
    EXPECT_TRUE(TeloMD5IsOk(one, 4));
    EXPECT_FALSE(TeloMD5IsOk(one, 3));
    EXPECT_FALSE(TeloMD5IsOk(one, 0));
    EXPECT_TRUE(TeloMD5Compare(zero, one, 0));
    EXPECT_TRUE(TeloMD5Compare(zero, one, 3));
    EXPECT_FALSE(TeloMD5Compare(zero, one, 4));
}

}  // namespace digests_test
