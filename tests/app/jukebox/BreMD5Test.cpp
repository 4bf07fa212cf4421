// The application's MD5 fingerprints: digests of the RFC 1321 test suite,
// their folds and text form, and the running fingerprint fed in pieces
// across the 64-byte block boundary.
#include "BreMD5.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bre_md5_test {

namespace {

struct Cas {
    const char *message;
    const char *texte; // the digest as RFC 1321 prints it
};

// The test suite at the end of RFC 1321.
const Cas kSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

const char kQuatreVingts[] = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

}  // namespace

TEST(MD5Empreintes, DigestsOfTheReferenceSuiteReadAsTheirUsualText)
{
    for (const Cas &c : kSuite) {
        uint32_t digest[4] = {1, 2, 3, 4};
        MD5Digest(c.message, (uint32_t)strlen(c.message), digest);
        char texte[33];
        MD5Texte(digest, texte);
        EXPECT_STREQ(texte, c.texte) << '"' << c.message << '"';
        EXPECT_TRUE(MD5EstNonNul(digest));
    }
}

TEST(MD5Empreintes, WordsHoldTheDigestBytesBigEndianAndTheFoldXorsThem)
{
    uint32_t digest[4];
    MD5Digest("abc", 3, digest);
    EXPECT_EQ(digest[0], 0x90015098u);
    EXPECT_EQ(digest[3], 0x28e17f72u);
    uint32_t fold = 0;
    MD5Fold("abc", 3, &fold);
    // 90015098 ^ 3cd24fb0 ^ d6963f7d ^ 28e17f72
    EXPECT_EQ(fold, 0x52a45f27u);
    MD5Fold(nullptr, 0, &fold);
    // The empty message: d41d8cd9 ^ 8f00b204 ^ e9800998 ^ ecf8427e
    EXPECT_EQ(fold, 0x5e65753bu);
}

TEST(MD5Empreintes, RunningFingerprintFedInPiecesMatchesTheWholeBlock)
{
    uint32_t attendu = 0;
    MD5Fold(kQuatreVingts, 80, &attendu);
    EXPECT_EQ(attendu, 0xf14051a3u);

    MD5DebutEmpreinte();
    MD5AjouteEmpreinte(kQuatreVingts, 7);
    MD5AjouteEmpreinte(kQuatreVingts + 7, 60); // crosses the first block
    MD5AjouteEmpreinte(kQuatreVingts + 67, 13);
    EXPECT_EQ(MD5FinEmpreinte(), attendu);

    // A new start forgets what an unfinished fingerprint was fed; an end
    // clears the context, so the next end is that of no bytes.
    MD5AjouteEmpreinte("noise", 5);
    MD5DebutEmpreinte();
    MD5AjouteEmpreinte("abc", 3);
    EXPECT_EQ(MD5FinEmpreinte(), 0x52a45f27u);
    EXPECT_EQ(MD5FinEmpreinte(), 0x5e65753bu);
}

TEST(MD5Empreintes, ComparisonAndNullDigests)
{
    uint32_t a[4], b[4];
    MD5Digest("abc", 3, a);
    MD5Digest("abc", 3, b);
    EXPECT_TRUE(MD5Egaux(a, b));
    b[2] ^= 1;
    EXPECT_FALSE(MD5Egaux(a, b));
    const uint32_t zero[4] = {0, 0, 0, 0};
    EXPECT_FALSE(MD5EstNonNul(zero));
    EXPECT_FALSE(MD5EstNonNul(nullptr));
    EXPECT_FALSE(MD5Egaux(a, nullptr));
}

}  // namespace bre_md5_test
