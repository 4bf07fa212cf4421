// Compressed handles and the zlib routines: round trips, the zlib header
// (0x78 for a 32 KB window), incompressible data, truncated streams and the
// file forms.
#include "ZipHandles.h"

#include "AllocationFailures.h"
#include "Memory.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace zip_handles_test {

namespace {

typedef std::vector<unsigned char> Bytes;

const int32_t kOk = 0, kBufferError = -5;  // zlib's kOk and kBufferError

// Copies the content and leaves the handle with the caller, who still has to dispose of it or pass
// it on.
Bytes HandleBytes(Handle h) { return Bytes((unsigned char *)*h, (unsigned char *)*h + GetTailleHandle(h)); }

Handle MakeHandle(const Bytes &b)
{
    Handle h = NewHandleMem((Size)b.size(), TELO_FOURCC('t', 'e', 's', 't'));
    // data() of an empty vector may be null, which memcpy must not be given even for a length of
    // 0.
    if (!b.empty())
        memcpy(*h, b.data(), b.size());
    return h;
}

Bytes Random(size_t n, unsigned seed)
{
    // A fixed seed gives the same bytes on each run with the same C library, so a failure can be
    // repeated.
    srand(seed);
    Bytes b(n);
    for (auto &c : b)
        c = (unsigned char)rand();
    return b;
}

Bytes Compressed(const Bytes &b)
{
    // Noise grows a little when compressed, so the buffer needs room beyond the input: 5000 bytes
    // get 5000 + 50 + 64 = 5114.
    Bytes out(b.size() + b.size() / 100 + 64);
    // Goes in as the room in the buffer and comes back as the length written, to which out is then
    // cut.
    uint32_t n = (uint32_t)out.size();
    EXPECT_EQ(TeloZipCompress(out.data(), &n, b.data(), (uint32_t)b.size()), kOk);
    out.resize(n);
    return out;
}

} // namespace

TEST(ZipHandles, HandlesRoundTrip)
{
    Bytes text(100000);
    // The phrase has 14 characters with its last space, so i % 14 never reaches the terminating
    // zero.
    for (size_t i = 0; i < text.size(); i++)
        text[i] = "Brevano sings "[i % 14];
    // 8 MB of noise: incompressible data larger than a fixed margin allows.
    for (const Bytes &content : {Bytes{}, Bytes{42}, text, Random(1 << 20, 1), Random(8 << 20, 2)}) {
        // Ownership moves along the chain: zipping consumes the handle from MakeHandle and
        // unzipping consumes zipped, which leaves back as the one handle to dispose of.
        Handle zipped = TeloZipHandleAndFree(MakeHandle(content));
        ASSERT_TRUE(zipped) << content.size();
        EXPECT_EQ((unsigned char)(*zipped)[0], 0x78);
        // Allows growth of about 1 percent plus 2000 bytes. The constant matters for small inputs:
        // with 0 or 1 byte of content the division gives 0 and the limit is 2000.
        EXPECT_LT(GetTailleHandle(zipped), (Size)content.size() / 100 * 101 + 2000);
        Handle back = TeloUnZipHandleAndFree(zipped);
        ASSERT_TRUE(back);
        EXPECT_TRUE(HandleBytes(back) == content) << content.size();
        DisposeHandleMem(back);
    }
}

// Memory running out at any point of a round trip: zipping fails with the
// source handle untouched and still the caller's; unzipping fails with a
// null result (its source consumed, as always), never with a handle cut
// short. 200 KB of text inflate in many pieces, each an append.
TEST(ZipHandles, RoundTripUnderFailingAllocationsIsWholeOrNothing)
{
    Bytes text(200000);
    for (size_t i = 0; i < text.size(); i++)
        text[i] = "Brevano sings "[i % 14];
    Handle source = MakeHandle(text);
    Handle zipped = nullptr;
    int failures = 0;
    // The same source serves for the repeated attempts, which works because a failed zip leaves it
    // intact. The attempt that succeeds consumes it, so it isn't disposed of here.
    ForEachAllocationFailure([&] { zipped = TeloZipHandleAndFree(source); },
                             [&](int k, bool) {
                                 if (zipped)
                                     return;
                                 failures++;
                                 EXPECT_TRUE(HandleBytes(source) == text) << k;
                             });
    ASSERT_TRUE(zipped);
    // A copy outside any handle, from which the input of an unzip can be rebuilt after a failure.
    const Bytes packed = HandleBytes(zipped);
    DisposeHandleMem(zipped);
    // Without a failure that reached the caller, the check above would have compared nothing.
    EXPECT_GT(failures, 0);

    failures = 0;
    Handle input = MakeHandle(packed), back = nullptr;
    ForEachAllocationFailure([&] { back = TeloUnZipHandleAndFree(input); },
                             [&](int, bool) {
                                 if (back)
                                     return;
                                 failures++;
                                 // The failed call has consumed its input, so the next attempt
                                 // needs a new handle. After a success none is made, and nothing
                                 // is left over.
                                 input = MakeHandle(packed);
                             });
    ASSERT_TRUE(back);
    EXPECT_TRUE(HandleBytes(back) == text);
    DisposeHandleMem(back);
    EXPECT_GT(failures, 2) << "the output grows piece by piece";
}

TEST(ZipHandles, TruncatedOrBadStreamsFail)
{
    Bytes z = Compressed(Random(5000, 3));
    // Half the stream lacks the end of the data and the checksum that closes a zlib stream.
    Bytes cut(z.begin(), z.begin() + z.size() / 2);
    EXPECT_EQ(TeloUnZipHandleAndFree(MakeHandle(cut)), nullptr);
    // The low four bits of the first byte name the method, 8 for deflate; here they are 1, so the
    // header itself is refused.
    EXPECT_EQ(TeloUnZipHandleAndFree(MakeHandle(Bytes{1, 2, 3, 4})), nullptr);

    Bytes out(10);
    // Room for 10 bytes, far too little for 1000 bytes of noise.
    uint32_t length = (uint32_t)out.size();
    Bytes big = Random(1000, 4);
    EXPECT_EQ(TeloZipCompress(out.data(), &length, big.data(), (uint32_t)big.size()), kBufferError);
}

TEST(ZipHandles, InflatesToSinkAndStream)
{
    Bytes plain(300000, 'x');
    Bytes z = Compressed(plain);  // expands far beyond 20 x its size: many pieces
    Bytes got;
    // The lambda captures nothing, so that it can convert to a plain function pointer; the vector
    // travels through context instead. Pieces are appended in the order they arrive.
    auto sink = [](void *context, const void *bytes, uint32_t count) {
        Bytes *g = (Bytes *)context;
        g->insert(g->end(), (const unsigned char *)bytes, (const unsigned char *)bytes + count);
    };
    EXPECT_EQ(ZDecompressOnVector(sink, &got, z.data(), z.size()), kOk);
    EXPECT_EQ(got, plain);
    // One more than 32 bits can hold. It must be refused before any input is read, since z is far
    // shorter than the length claimed.
    EXPECT_EQ(ZDecompressOnVector(sink, &got, z.data(), 1ull << 32), kBufferError);

    std::string path = TestPath("inflated");
    FILE *f = fopen(path.c_str(), "wb");
    // Much smaller than the 300000 bytes of output, so it has to be filled and written out many
    // times.
    Bytes buffer(4096);
    uint32_t size = (uint32_t)buffer.size();
    EXPECT_EQ(TeloInflateToStream(f, buffer.data(), &size, z.data(), (uint32_t)z.size()), kOk);
    // Closing flushes what stdio still buffers; reading the file back before this could miss its
    // end.
    fclose(f);
    EXPECT_EQ(ReadFileBytes(path), plain);
}

TEST(ZipHandles, InflatesFileToFile)
{
    Bytes plain = Random(50000, 5);
    // Four bytes that aren't part of the zlib stream; the offset 4 passed below skips them.
    Bytes file = {'H', 'D', 'R', '!'};
    Bytes z = Compressed(plain);
    file.insert(file.end(), z.begin(), z.end());
    std::string src = TestPath("packed"), dst = TestPath("unpacked");
    ASSERT_TRUE(WriteFileBytes(src, file.data(), file.size()));

    EXPECT_EQ(TeloInflateFileToFile(src.c_str(), dst.c_str(), 4), kOk);
    EXPECT_EQ(ReadFileBytes(dst), plain);

    // The offset lies 10 bytes past the end of the source. dst still holds the 50000 bytes of the
    // call above, so finding it empty shows that it is truncated even when the call fails.
    EXPECT_EQ(TeloInflateFileToFile(src.c_str(), dst.c_str(), (int32_t)file.size() + 10), kBufferError);
    FILE *f = fopen(dst.c_str(), "rb");
    ASSERT_TRUE(f);  // created, and empty
    fclose(f);
    EXPECT_TRUE(ReadFileBytes(dst).empty());

    // The source is found whatever the case of its name.
    ASSERT_TRUE(WriteFileBytes(TestPath("Packed.Z"), file.data(), file.size()));
    EXPECT_EQ(TeloInflateFileToFile(TestPath("packed.z").c_str(), dst.c_str(), 4), kOk);
    EXPECT_EQ(ReadFileBytes(dst), plain);

    // The two codes tell the sides apart: -10 for a source that can't be opened, -11 for a
    // destination that can't be created.
    EXPECT_EQ(TeloInflateFileToFile(TestPath("missing").c_str(), dst.c_str(), 0), -10);
    EXPECT_EQ(TeloInflateFileToFile(src.c_str(), TestPath("no/such/dir").c_str(), 4), -11);
}

TEST(ZipHandles, GunzipsIntoStream)
{
    Bytes plain = Random(300000, 6);  // more than one 200 KB piece
    std::string gz = TestPath("a.gz"), plainPath = TestPath("plain"), out = TestPath("out");
    ASSERT_TRUE(WriteFileBytes(plainPath, plain.data(), plain.size()));
    // Needs the gzip command on the machine. The -k option keeps the plain file beside the new
    // one, which takes the name plus .gz.
    ASSERT_EQ(RunCommand({"gzip", "-k", plainPath}), 0);
    gz = plainPath + ".gz";

    // The test keeps no pointer to the stream, so the call must have flushed it for the next line
    // to read back all 300000 bytes.
    EXPECT_EQ(TeloGunzipFileToStream(gz.c_str(), fopen(out.c_str(), "wb")), 0);
    EXPECT_EQ(ReadFileBytes(out), plain);

    // A plain file passes through unchanged.
    plainPath = TestPath("text");
    ASSERT_TRUE(WriteFileBytes(plainPath, "not compressed", 14));
    EXPECT_EQ(TeloGunzipFileToStream(plainPath.c_str(), fopen(out.c_str(), "wb")), 0);
    EXPECT_EQ(ReadFileBytes(out), (Bytes{'n', 'o', 't', ' ', 'c', 'o', 'm', 'p', 'r', 'e', 's', 's', 'e', 'd'}));

    // The source is good here and the stream is null; the next line has it the other way round.
    // Both give -1.
    EXPECT_EQ(TeloGunzipFileToStream(gz.c_str(), nullptr), -1);
    EXPECT_EQ(TeloGunzipFileToStream(TestPath("missing").c_str(), fopen(out.c_str(), "wb")), -1);
}

}  // namespace zip_handles_test
