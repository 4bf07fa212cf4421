// Base64 (URL-safe) and run-length packing. Expected texts follow RFC 4648
// section 5 without padding; packed bytes follow the record rules: header
// h < 128 copies h + 1 bytes, h > 128 repeats the next byte 257 - h times,
// 128 ends the stream.
#include "Base64.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace base64_test {

namespace {

// A plain vector, so expected and actual bytes compare by value and a mismatch prints its
// contents.
typedef std::vector<unsigned char> Bytes;

// Copies the block by its handle size, not up to a zero byte, so data holding zeros survives. The
// copy stays valid after the caller disposes of the handle.
Bytes HandleBytes(Handle h) { return Bytes((unsigned char *)*h, (unsigned char *)*h + GetTailleHandle(h)); }

std::string Encode(const Bytes &b)
{
    Handle h = TeloEncodePtrBase64(b.data(), (int32_t)b.size());
    EXPECT_TRUE(h);
    std::string s(*h);
    // The string was read up to its first zero, so a block exactly one byte longer shows that the
    // terminator ends it and nothing follows.
    EXPECT_EQ(GetTailleHandle(h), (Size)s.size() + 1);
    DisposeHandleMem(h);
    return s;
}

Bytes Decode(const char *text)
{
    // The handle starts with 3 bytes of its own, so the decoder has to set the size itself: down
    // to 0 for an empty text, up to 300 for the long one.
    Handle h = NewHandleMem(3, TELO_FOURCC('t', 'e', 's', 't'));
    TeloDecodeBase64(text, h);
    Bytes b = HandleBytes(h);
    DisposeHandleMem(h);
    return b;
}

Bytes Pack(const Bytes &b, bool lineFeed = false)
{
    Handle h = TeloRLEPack(b.data(), (int32_t)b.size(), lineFeed);
    EXPECT_TRUE(h);
    Bytes out = HandleBytes(h);
    DisposeHandleMem(h);
    return out;
}

Bytes Distinct(int n)
{
    // Values wrap after 255, but neighbours always differ (255 is followed by 0), so the packer
    // finds no run at any length.
    Bytes b(n);
    for (int i = 0; i < n; i++)
        b[i] = (unsigned char)i;
    return b;
}

} // namespace

TEST(Base64, EncodesUrlSafeWithoutPadding)
{
    // The inputs leave 0, 1 and 2 bytes after the last group of three. 0xFF splits into 111111
    // 11(0000), codes 63 and 48, hence "_w".
    struct {
        Bytes in;
        const char *text;
    } cases[] = {
        {{}, ""},
        {{'a', 'b', 'c'}, "YWJj"},
        {{0xFF}, "_w"},
        {{0xFB, 0xEF}, "--8"},  // 111110 111110 1111(00): 62 62 60
        {{'f', 'o', 'o', 'b', 'a'}, "Zm9vYmE"},
    };
    for (auto &c : cases)
        EXPECT_EQ(Encode(c.in), c.text);
}

TEST(Base64, DecodesBothAlphabetsAndSkipsOtherBytes)
{
    Bytes abc = {'a', 'b', 'c'};
    EXPECT_EQ(Decode("YWJj"), abc);
    EXPECT_EQ(Decode("YWJj=="), abc);
    EXPECT_EQ(Decode(" YW\nJj\r\n"), abc);
    EXPECT_EQ(Decode("+/"), Decode("-_"));
    // Two characters carry 12 bits: the first 8 make the byte and the 4 left over are dropped.
    EXPECT_EQ(Decode("_w"), Bytes{0xFF});
    EXPECT_EQ(Decode(""), Bytes{});

    // The factor 37 is odd, so 256 steps in a row visit every byte value, and 300 bytes hold them
    // all.
    Bytes all(300);
    for (size_t i = 0; i < all.size(); i++)
        all[i] = (unsigned char)(i * 37 + 11);
    EXPECT_EQ(Decode(Encode(all).c_str()), all);
}

TEST(RunLength, PacksByTheRecordRules)
{
    EXPECT_EQ(Pack({}), Bytes{0x80});
    EXPECT_EQ(Pack({9, 9, 9, 9}), (Bytes{0xFD, 9, 0x80}));
    EXPECT_EQ(Pack({9, 9, 9, 9}, true), (Bytes{0xFD, 9, 0x80, 0x0A}));
    EXPECT_EQ(Pack({1, 2, 2, 3}), (Bytes{0x00, 1, 0xFF, 2, 0x00, 3, 0x80}));  // a pair is a repeat

    // The longest run is 128 (257 - 0x81), so the 129th byte goes out as a literal of one.
    Bytes run129(129, 7);
    EXPECT_EQ(Pack(run129), (Bytes{0x81, 7, 0x00, 7, 0x80}));

    Bytes distinct = Distinct(300);
    Bytes packed = Pack(distinct);
    // 300 splits into literals of 128, 128 and 44, with headers 127, 127 and 43 at offsets 0, 129
    // and 258. Three headers and the end mark make 304 bytes.
    ASSERT_EQ(packed.size(), 3 + 300 + 1u);
    EXPECT_EQ(packed[0], 127);
    EXPECT_EQ(packed[129], 127);
    EXPECT_EQ(packed[258], 43);
    EXPECT_EQ(packed.back(), 0x80);
}

TEST(RunLength, RoundTripsThroughBothUnpackers)
{
    srand(7);
    Bytes input;
    for (int block = 0; block < 400; block++) {  // mixed runs and noise, over 64 KB
        int n = rand() % 300 + 1;
        unsigned char v = (unsigned char)rand();
        for (int i = 0; i < n; i++)
            input.push_back(block % 2 ? v : (unsigned char)rand());
    }
    Bytes packed = Pack(input);

    Bytes out(input.size());
    EXPECT_TRUE(TeloRLEUnpack(packed.data(), (int32_t)packed.size(), (int32_t)out.size(), out.data()));
    EXPECT_EQ(out, input);

    // The hint may be absent, far too small or exact; the result has to be the same.
    for (int32_t hint : {0, 10, (int32_t)input.size()}) {
        Handle h = TeloRLEUnpackHandle(packed.data(), (int32_t)packed.size(), hint);
        ASSERT_TRUE(h);
        EXPECT_EQ(HandleBytes(h), input);
        DisposeHandleMem(h);
    }
}

TEST(RunLength, UnpackRefusesShortAndOverflowingStreams)
{
    // Packs to 02 1 2 3 FE 4 80: a literal of three, a run of three and the end mark, 6 bytes once
    // unpacked.
    Bytes packed = Pack({1, 2, 3, 4, 4, 4});
    unsigned char out[16];
    EXPECT_FALSE(TeloRLEUnpack(packed.data(), (int32_t)packed.size(), 7, out));  // asks for more than there is
    // The literal fills 3 of the 5 bytes, and the run of three would reach 6.
    EXPECT_FALSE(TeloRLEUnpack(packed.data(), (int32_t)packed.size(), 5, out));  // record would overflow
    EXPECT_FALSE(TeloRLEUnpack(packed.data(), (int32_t)packed.size(), 0, out));
    EXPECT_FALSE(TeloRLEUnpack(packed.data(), 3, 6, out));  // literal cut short
    EXPECT_TRUE(TeloRLEUnpack(packed.data(), (int32_t)packed.size(), 6, out));

    // A cut stream gives to a handle what it holds, and no more.
    Handle h = TeloRLEUnpackHandle(packed.data(), 3, 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(HandleBytes(h), (Bytes{1, 2}));
    DisposeHandleMem(h);
}

}  // namespace base64_test
