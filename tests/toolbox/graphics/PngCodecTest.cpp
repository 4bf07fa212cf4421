// The toolbox's PNG codec: the writer's colour type, palette, texts and row
// filters; files that pngcheck accepts and libpng decodes to the offscreen's
// pixels; the reader on files made by libpng and ImageMagick (every colour
// type and filter, split image data, transparency chunks) and on damaged or
// hostile files; and the header probes.
#include "AllocationFailures.h"
#include "ChildProcess.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "PixelTestSupport.h"
#include "PngCodec.h"
#include "TestSupport.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace png_codec_test {

namespace {

const OSType kTagTest = TELO_FOURCC('t', 'e', 's', 't');

typedef std::vector<uint8_t> Bytes;

// The first byte is widened to unsigned before the shift, because a byte of 128 or more shifted by
// 24 would not fit a signed int.
uint32_t BE32(const uint8_t *p) { return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

void PutBE32(Bytes &b, uint32_t v)
{
    // Writes the highest byte first, as PNG requires: 300 becomes 0, 0, 1, 44.
    for (int s = 24; s >= 0; s -= 8)
        b.push_back((uint8_t)(v >> s));
}

struct Chunk {
    std::string type;
    Bytes data;
};

// Walks a complete PNG and copies out its chunks in file order. CRCs are skipped without being
// checked, so a test that cares about them must use another decoder.
std::vector<Chunk> Chunks(Handle png)
{
    std::vector<Chunk> out;
    // Chunks start after the 8-byte signature. One with n data bytes takes 12 + n: 4 for the
    // length, 4 for the type, the data, then 4 for the CRC.
    const uint8_t *p = (const uint8_t *)*png;
    size_t size = (size_t)GetTailleHandle(png), at = 8;
    while (at + 12 <= size) {
        uint32_t n = BE32(p + at);
        out.push_back({std::string((const char *)p + at + 4, 4), Bytes(p + at + 8, p + at + 8 + n)});
        at += 12 + n;
    }
    return out;
}

// Unpacks a zlib stream and returns it at its real length. The 16 spare bytes let a stream
// slightly longer than expected unpack, so the caller's size check can report the difference.
Bytes Inflate(const Bytes &z, size_t expected)
{
    Bytes out(expected + 16);
    // uncompress reads n as the room available and overwrites it with the number of bytes
    // produced.
    uLongf n = out.size();
    EXPECT_EQ(Z_OK, uncompress(out.data(), &n, z.data(), z.size()));
    out.resize(n);
    return out;
}

// The image data is one zlib stream that may be cut between IDAT chunks at any byte, so the pieces
// must be joined in order before they are inflated.
Bytes AllIdat(Handle png)
{
    Bytes all;
    for (const Chunk &c : Chunks(png))
        if (c.type == "IDAT")
            all.insert(all.end(), c.data.begin(), c.data.end());
    return all;
}

// Copies the bytes into a new handle, which the caller must dispose of. Empty input skips the
// copy.
Handle ToHandle(const Bytes &b)
{
    Handle h = NewHandleMem((Size)b.size(), kTagTest);
    if (!b.empty())
        memcpy(*h, b.data(), b.size());
    return h;
}

Bytes FromHandle(Handle h) { return Bytes((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h)); }

// A PNG assembled chunk by chunk, CRCs computed by zlib.
struct PngBuilder {
    // A new builder already holds the PNG signature. Nothing checks the order or number of the
    // chunks added after it, which lets the tests make invalid files.
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    void Add(const char *type, const Bytes &data, bool badCrc = false)
    {
        PutBE32(bytes, (uint32_t)data.size());
        size_t start = bytes.size();
        // Exactly four characters are copied, so the string's terminating zero stays out of the
        // file.
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        // The CRC covers the type and the data but not the length, which is why start is taken
        // after the length is written.
        uLong crc = crc32(0, bytes.data() + start, (uInt)(4 + data.size()));
        // Flipping the lowest bit guarantees a wrong CRC while the rest of the chunk stays valid.
        PutBE32(bytes, (uint32_t)crc ^ (badCrc ? 1u : 0u));
    }
    void Header(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint8_t interlace = 0)
    {
        Bytes d;
        PutBE32(d, w);
        PutBE32(d, h);
        // The two zeros are the compression and filter methods, for which PNG defines no other
        // value. With the two sides this makes the 13 bytes of an IHDR.
        d.insert(d.end(), {depth, type, 0, 0, interlace});
        Add("IHDR", d);
    }
    // The raw bytes must already carry a filter byte before each row. Their length is not compared
    // with the header, so a test can pass too few or too many.
    void Image(const Bytes &raw)
    {
        Bytes z(compressBound(raw.size()));
        uLongf n = z.size();
        compress(z.data(), &n, raw.data(), raw.size());
        z.resize(n);
        Add("IDAT", z);
    }
};

// Pixels read back from an offscreen as RGBA.
Bytes OffscreenRGBA(GrafPort *off, int w, int h)
{
    Bytes out;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t r, g, b, a;
            OffscreenGetPixel(off, (int16_t)x, (int16_t)y, &r, &g, &b, &a);
            out.insert(out.end(), {r, g, b, a});
        }
    return out;
}

// libpng's decode of a stream, expanded to 8-bit RGBA.
Bytes LibpngRGBA(const Bytes &file, int *w, int *h)
{
    png_image image;
    memset(&image, 0, sizeof image);
    // libpng's simplified reader needs a zeroed structure with its version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    // On failure the result is empty and w and h keep their old values, so callers set them to 0
    // first.
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return {};
    // Asking for this format makes libpng expand grey and palette images, apply tRNS, and fill in
    // alpha 255 where the file has none.
    image.format = PNG_FORMAT_RGBA;
    Bytes out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
        return {};
    *w = (int)image.width, *h = (int)image.height;
    return out;
}

struct LibpngWrite {
    Bytes out;
    static void Write(png_structp p, png_bytep data, png_size_t n)
    {
        // libpng hands back the sink pointer given to png_set_write_fn; the output grows there
        // piece by piece.
        Bytes &b = ((LibpngWrite *)png_get_io_ptr(p))->out;
        b.insert(b.end(), data, data + n);
    }
    static void Flush(png_structp) {}
};

// A file written by libpng: colour type, one filter for every row, IDAT
// chunks of at most idatSize bytes, and a tRNS chunk when asked.
Bytes LibpngFile(int w, int h, int type, int filter, size_t idatSize, bool trns)
{
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    LibpngWrite sink;
    // libpng reports a write error by jumping back to this point, so an empty result means the
    // file could not be made.
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        return {};
    }
    png_set_write_fn(p, &sink, LibpngWrite::Write, LibpngWrite::Flush);
    png_set_IHDR(p, info, (png_uint_32)w, (png_uint_32)h, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The order follows PNG's filter numbers 0 to 4, so the filter argument is also the byte
    // expected before the rows.
    static const int kFilters[5] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
    png_set_filter(p, 0, kFilters[filter]);
    // libpng emits an IDAT chunk whenever this buffer fills, so a small size splits the image
    // data.
    png_set_compression_buffer_size(p, idatSize);
    png_color palette[16];
    for (int i = 0; i < 16; i++)
        palette[i] = {(png_byte)(i * 16), (png_byte)(255 - i * 9), (png_byte)(i * 7)};
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(p, info, palette, 16);
    // Palette entries 0 and 1 get alpha 0 and 128. Grey and RGB files use the key instead, which
    // makes the sample value 3, or the colour (3, 3, 3), transparent.
    png_byte alphas[2] = {0, 128};
    png_color_16 key = {0, 3, 3, 3, 3};
    if (trns)
        png_set_tRNS(p, info, alphas, 2, &key);
    png_write_info(p, info);
    // Bytes per pixel by colour type: 1 for grey (0) and palette (3), 2 for grey with alpha (4), 3
    // for RGB (2), 4 for RGBA (6).
    int samples = type == 0 || type == 3 ? 1 : type == 4 ? 2 : type == 2 ? 3 : 4;
    Bytes row((size_t)w * samples);
    for (int y = 0; y < h; y++) {
        // Palette samples are kept below 16, the number of entries defined above. For the other
        // types the values wrap at 256, so the filters also meet sudden jumps between neighbours.
        for (int x = 0; x < (int)row.size(); x++)
            row[x] = (uint8_t)(type == 3 ? (x * 3 + y) % 16 : (x * 7 + y * 13 + (x * y) % 5) & 0xFF);
        png_write_row(p, row.data());
    }
    png_write_end(p, info);
    png_destroy_write_struct(&p, &info);
    return sink.out;
}

class PngCodecTest : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

// The caller owns the offscreen and must close it.
GrafPort *Filled(int w, int h, Px fill)
{
    GrafPort *off = NewOffscreen((int16_t)w, (int16_t)h);
    Fill(off, fill);
    return off;
}

} // namespace

// --- Writer ---

TEST_F(PngCodecTest, WriterPicksTheSmallestExactColourType)
{
    // The last two columns are the expected IHDR colour type and the expected PLTE size in bytes.
    // 255 colours take 255 * 3 = 765 bytes as a palette, while 256 already go to RGB. The last
    // case shows that asking for true colour overrides grey.
    struct Case {
        const char *what;
        int colours;
        bool alpha, trueColour;
        int type;
        size_t palette;
    } cases[] = {
        {"white", 1, false, false, 0, 0},       {"white with alpha", 1, true, false, 4, 0},
        {"255 colours", 255, false, false, 3, 765}, {"256 colours", 256, false, false, 2, 0},
        {"colours with alpha", 2, true, false, 6, 0}, {"true colour", 1, false, true, 2, 0},
    };
    for (const Case &c : cases) {
        // One-colour cases stay white because the loop below is skipped for them. In the others it
        // repaints all 256 pixels, so white does not add a colour to the count.
        GrafPort *off = Filled(16, 16, Px{255, 255, 255, 255});
        // Non-grey colours (red varies, green and blue fixed) from the
        // bottom-right corner backwards, so first-seen order is not value order.
        for (int i = 0; i < 256 && c.colours > 1; i++)
            Set(off, 15 - i % 16, 15 - i / 16, Px{9, 3, (uint8_t)(i < c.colours ? i : 0), 255});
        Handle png = CvtOffscreenToPngHandle(off, c.alpha, c.trueColour, "", "", "", "");
        ASSERT_NE(nullptr, png) << c.what;
        std::vector<Chunk> chunks = Chunks(png);
        ASSERT_EQ("IHDR", chunks[0].type);
        // Byte 9 of the IHDR data is the colour type, after two 4-byte sides and the depth.
        EXPECT_EQ(c.type, chunks[0].data[9]) << c.what;
        size_t plte = 0;
        for (const Chunk &k : chunks)
            if (k.type == "PLTE") {
                plte = k.data.size();
                // First seen, row by row: (0, 0) holds red 0, (1, 0) red 254.
                EXPECT_EQ(Bytes({0, 3, 9, 254, 3, 9}), Bytes(k.data.begin(), k.data.begin() + 6)) << c.what;
            }
        // plte stays 0 when no PLTE chunk is met, so this also proves that the other colour types
        // carry no palette.
        EXPECT_EQ(c.palette, plte) << c.what;
        DisposeHandleMem(png);
        TeloClosePortOffscreen(off);
    }
}

TEST_F(PngCodecTest, WriterRecordsItsTextsInOrderInWindows1252)
{
    GrafPort *off = Filled(2, 2, Px{1, 2, 3, 255});
    Handle bare = CvtOffscreenToPngHandle(off, false, false, "", "", "", "");
    // The title goes in as UTF-8, where the accented letter is two bytes, and must come out as the
    // single byte 0xE9.
    Handle full = CvtOffscreenToPngHandle(off, false, false, "note", "Caf\xC3\xA9", "me", "desc");
    ASSERT_NE(nullptr, bare);
    ASSERT_NE(nullptr, full);
    // A tEXt chunk holds a keyword, a zero byte and the text. Building a string from the start of
    // the data stops at that zero and so yields the keyword alone.
    auto keywords = [](Handle png) {
        std::vector<std::string> k;
        for (const Chunk &c : Chunks(png))
            if (c.type == "tEXt")
                k.push_back(std::string((const char *)c.data.data()));
        return k;
    };
    EXPECT_EQ((std::vector<std::string>{"Software", "Copyright"}), keywords(bare));
    EXPECT_EQ((std::vector<std::string>{"Software", "Copyright", "Title", "Author", "Description", "Comment"}),
              keywords(full));
    for (const Chunk &c : Chunks(full))
        if (c.type == "tEXt" && std::string((const char *)c.data.data()) == "Title") {
            EXPECT_EQ(Bytes({'T', 'i', 't', 'l', 'e', 0, 'C', 'a', 'f', 0xE9}), c.data); // no terminator
        }
    DisposeHandleMem(bare);
    DisposeHandleMem(full);
    TeloClosePortOffscreen(off);
}

TEST_F(PngCodecTest, WriterChoosesEachRowsFilterByLeastSum)
{
    // Row 0 a ramp, row 1 the same ramp (Up makes it all zero), rows 2 and 3
    // black (for row 3 every filter gives zeros: None wins the tie).
    GrafPort *off = Filled(8, 4, Px{0, 0, 0, 255});
    for (int x = 0; x < 8; x++)
        for (int y = 0; y < 2; y++)
            Set(off, x, y, Px{(uint8_t)(x * 30), (uint8_t)(x * 20), (uint8_t)(x * 10), 255});
    // Asking for true colour keeps three bytes per pixel. With so few colours the writer would
    // otherwise choose a palette, and the row offsets below would not hold.
    Handle png = CvtOffscreenToPngHandle(off, false, true, "", "", "", "");
    ASSERT_NE(nullptr, png);
    // A row is one filter byte plus 8 * 3 colour bytes, 25 in all, so the rows start at offsets 0,
    // 25, 50 and 75.
    Bytes raw = Inflate(AllIdat(png), 4 * 25);
    ASSERT_EQ(4u * 25, raw.size());
    // The first row stays unfiltered even when another filter has a smaller sum. For this ramp Sub
    // would give 210 + 140 + 70 = 420, against 1344 for None.
    EXPECT_EQ(0, raw[0]);
    EXPECT_EQ(2, raw[25]);
    EXPECT_EQ(Bytes(24, 0), Bytes(raw.begin() + 26, raw.begin() + 50));
    EXPECT_EQ(0, raw[75]);
    DisposeHandleMem(png);
    TeloClosePortOffscreen(off);
}

// Whatever the rows hold (noise, faint noise, a ramp, rows that repeat the
// one above, rows of zeros), each row's filter is the first of the five
// with the least sum, and its bytes are that filter's.
TEST_F(PngCodecTest, WriterPicksTheFirstFilterWithTheLeastSumOnEveryRow)
{
    const int w = 40, h = 30, n = 3 * w;
    GrafPort *off = Filled(w, h, Px{0, 0, 0, 255});
    // The fixed seed gives the same rows on each run, so a failing row can be reproduced.
    std::mt19937 alea(5);
    std::vector<Bytes> rows(h, Bytes((size_t)n, 0));
    for (int y = 0; y < h; y++) {
        // A row that repeats noise favours Up. Row 3 of the cycle repeats zeros, so all five
        // filters tie there and only the rule for ties decides.
        const int kind = y % 6; // noise, repeat, zeros, repeat, ramp, faint noise
        for (int x = 0; x < w; x++) {
            uint8_t *rgb = &rows[y][(size_t)x * 3];
            for (int c = 0; c < 3; c++) {
                const uint8_t above = y > 0 ? rows[y - 1][(size_t)x * 3 + c] : 0;
                rgb[c] = kind == 0   ? (uint8_t)alea()
                         : kind == 2 ? 0
                         : kind == 4 ? (uint8_t)(x * (7 + c))
                         : kind == 5 ? (uint8_t)(100 + alea() % 3)
                                     : above;
            }
            // Px takes blue first, while the rows are kept in the file's order of red, green,
            // blue; hence the swap.
            Set(off, x, y, Px{rgb[2], rgb[1], rgb[0], 255});
        }
    }
    Handle png = CvtOffscreenToPngHandle(off, false, true, "", "", "", "");
    ASSERT_NE(nullptr, png);
    const std::vector<Chunk> chunks = Chunks(png);
    ASSERT_FALSE(chunks.empty());
    ASSERT_EQ(2, chunks[0].data[9]) << "RGB: too many colours for a palette";
    const Bytes raw = Inflate(AllIdat(png), (size_t)h * (n + 1));
    ASSERT_EQ((size_t)h * (n + 1), raw.size());
    EXPECT_EQ(0, raw[0]);
    // Row 0 is left out of the search because the writer stores it unfiltered whatever its sum.
    for (int y = 1; y < h; y++) {
        SCOPED_TRACE("row " + std::to_string(y));
        int best = 0;
        uint32_t least = UINT32_MAX;
        Bytes chosen, f((size_t)n);
        for (int type = 0; type <= 4; type++) {
            // The expected bytes come from the codec's own filter function, so this test proves
            // the choice of filter. The arithmetic is proved by the round trip in
            // RowFiltersRoundTripAndSplitPixels.
            PNGFilterRow(type, rows[y - 1].data(), rows[y].data(), f.data(), n, 3);
            uint32_t sum = 0;
            // A filtered byte counts by its distance from zero as a signed value: 255 adds 1, 200
            // adds 56 and 128 adds 128.
            for (uint8_t v : f)
                sum += (uint32_t)std::abs((int8_t)v);
            // The strict comparison keeps the lower filter number on a tie. Changing it to <=
            // would make the last tied filter win.
            if (sum < least)
                least = sum, best = type, chosen = f;
        }
        // The extra byte per row is the filter byte, so the filtered data begins at at + 1.
        const size_t at = (size_t)y * (n + 1);
        EXPECT_EQ(best, raw[at]);
        EXPECT_EQ(chosen, Bytes(raw.begin() + (long)at + 1, raw.begin() + (long)at + 1 + n));
    }
    DisposeHandleMem(png);
    TeloClosePortOffscreen(off);
}

TEST_F(PngCodecTest, WrittenFilesPassPngcheckAndDecodeToTheOffscreensPixels)
{
    struct Case {
        const char *what;
        bool alpha, trueColour, grey, manyColours;
    } cases[] = {{"grey", false, false, true, false},     {"grey alpha", true, false, true, false},
                 {"palette", false, false, false, false}, {"rgb", false, false, false, true},
                 {"rgba", true, false, false, true}};
    const int w = 37, h = 23;
    for (const Case &c : cases) {
        GrafPort *off = NewOffscreen(w, h);
        OffscreenCreateAlpha(off);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                // With alpha on, column 0 is fully transparent, so the comparisons also require
                // colour to survive under alpha 0. From column 24 the value wraps: 24 * 11 = 264
                // is stored as 8.
                uint8_t v = (uint8_t)(x * 7 + y * 3), a = (uint8_t)(c.alpha ? x * 11 : 255);
                Px colour = c.manyColours ? Px{(uint8_t)(y % 3 * 50), v, (uint8_t)(x * 13 + y), a}
                                          : Px{(uint8_t)(y % 3 * 50), (uint8_t)(x % 3 * 40), (uint8_t)(x % 4 * 60), a};
                Set(off, x, y, c.grey ? Grey(v, a) : colour);
            }
        Handle png = CvtOffscreenToPngHandle(off, c.alpha, c.trueColour, "", "", "", "");
        ASSERT_NE(nullptr, png) << c.what;
        Bytes file = FromHandle(png);
        std::string path = TestPath(std::string(c.what) + ".png");
        ASSERT_TRUE(WriteFileBytes(path, file.data(), file.size()));
        int status = -1;
        // pngcheck's exit status gives the verdict; its text is kept only to explain a failure.
        std::string report = RunProgram({"pngcheck", "-v", path}, &status);
        EXPECT_EQ(0, status) << c.what << "\n" << report;
        int dw = 0, dh = 0;
        Bytes decoded = LibpngRGBA(file, &dw, &dh);
        EXPECT_EQ(w, dw);
        EXPECT_EQ(h, dh);
        // libpng is an independent judge here. The toolbox's reader is compared afterwards, since
        // a writer and reader sharing one mistake would still agree with each other.
        EXPECT_EQ(OffscreenRGBA(off, w, h), decoded) << c.what;
        // The toolbox's own reader agrees.
        GrafPort *back = ConvertPNGToOffscreen(png);
        ASSERT_NE(nullptr, back) << GetLastPNGError();
        EXPECT_EQ(decoded, OffscreenRGBA(back, w, h)) << c.what;
        TeloClosePortOffscreen(back);
        DisposeHandleMem(png);
        TeloClosePortOffscreen(off);
    }
}

TEST_F(PngCodecTest, WriterGivesAWholeStreamOrNothingWhenMemoryRunsOut)
{
    GrafPort *off = NewOffscreen(40, 30);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            Set(off, x, y, Px{(uint8_t)(x * y), (uint8_t)x, (uint8_t)y, 255});
    Handle png = nullptr;
    // The first function does the work under a failing allocation and the second judges what it
    // left. Either no handle or a complete file is accepted.
    ForEachAllocationFailure([&] { png = CvtOffscreenToPngHandle(off, false, true, "", "t", "", ""); },
                             [&](int k, bool) {
                                 if (png) {
                                     int w = 0, h = 0;
                                     Bytes file = FromHandle(png);
                                     // A file libpng cannot finish decoding gives an empty result,
                                     // so only a whole 40 x 30 image reaches 4800 bytes.
                                     EXPECT_EQ(40u * 30 * 4, LibpngRGBA(file, &w, &h).size()) << "failure " << k;
                                 }
                                 DisposeHandleMem(png);
                                 // Cleared so that the next round cannot mistake this disposed
                                 // handle for its own result.
                                 png = nullptr;
                             },
                             kOnlyTheKth);
    TeloClosePortOffscreen(off);
}

TEST_F(PngCodecTest, CurrentPortGoesToAFileWholeOrNotAtAll)
{
    GrafPort *off = Filled(5, 4, Px{0, 0, 200, 255});
    GrafPort *saved = qd.thePort;
    _SetPort(off);
    std::string path = TestPath("port.png");
    CvtCurrentPortToPngFile(path.c_str());
    // The folder in this path is not created, so the call has to cope with a file it cannot open.
    CvtCurrentPortToPngFile(TestPath("no folder/port.png").c_str());
    // The old port is restored before the offscreen is closed, so that the current port does not
    // refer to a closed one.
    _SetPort(saved);
    int w = 0, h = 0;
    Bytes rgba = LibpngRGBA(ReadFileBytes(path), &w, &h);
    EXPECT_EQ(5, w);
    EXPECT_EQ(4, h);
    ASSERT_FALSE(rgba.empty());
    EXPECT_EQ(Bytes({200, 0, 0, 255}), Bytes(rgba.begin(), rgba.begin() + 4));
    // The destination's ".part" neighbour must have no content once the file is complete.
    EXPECT_EQ(std::vector<unsigned char>(), ReadFileBytes(path + ".part"));
    TeloClosePortOffscreen(off);
}

// --- Reader ---

TEST_F(PngCodecTest, ReaderMatchesLibpngForEveryColourTypeAndFilter)
{
    const int w = 19, h = 11;
    for (int type : {0, 2, 3, 4, 6})
        for (int filter = 0; filter < 5; filter++) {
            // PNG forbids tRNS for types 4 and 6, which have their own alpha. For the other three
            // types a single filter is enough to cover the chunk.
            bool trns = (type == 0 || type == 2 || type == 3) && filter == 1;
            // Small compression buffers split the image data over many IDATs.
            Bytes file = LibpngFile(w, h, type, filter, filter == 4 ? 64 : 8192, trns);
            ASSERT_FALSE(file.empty());
            int dw = 0, dh = 0;
            Bytes want = LibpngRGBA(file, &dw, &dh);
            ASSERT_EQ((size_t)w * h * 4, want.size());
            // libpng did apply the transparency, so its alpha bytes, at offsets 3, 7, 11 and so
            // on, are forced to 255 to match a reader that ignores the chunk.
            if (type == 0 || type == 2 || type == 3)
                for (size_t i = 3; i < want.size(); i += 4)
                    want[i] = 255; // transparency chunks are not applied
            Handle hf = ToHandle(file);
            GrafPort *off = ConvertPNGToOffscreen(hf);
            ASSERT_NE(nullptr, off) << "type " << type << " filter " << filter << ": " << GetLastPNGError();
            EXPECT_EQ(want, OffscreenRGBA(off, w, h)) << "type " << type << " filter " << filter;
            // A successful read must leave no error text behind.
            EXPECT_EQ(nullptr, GetLastPNGError());
            TeloClosePortOffscreen(off);
            DisposeHandleMem(hf);
        }
}

TEST_F(PngCodecTest, ReaderReadsImageMagicksFileForEachFilter)
{
    const int w = 24, h = 10;
    Bytes ppm;
    std::string head = "P6\n24 10\n255\n";
    ppm.insert(ppm.end(), head.begin(), head.end());
    // The remainder keeps samples between 0 and 250, while the step of 37 makes neighbouring bytes
    // differ, so a wrong filter shows up.
    for (int i = 0; i < w * h * 3; i++)
        ppm.push_back((uint8_t)(i * 37 % 251));
    std::string source = TestPath("source.ppm");
    ASSERT_TRUE(WriteFileBytes(source, ppm.data(), ppm.size()));
    for (int filter = 0; filter < 5; filter++) {
        std::string out = TestPath("im" + std::to_string(filter) + ".png");
        int status = -1;
        // Both the colour type option and the PNG24 prefix are there to keep the output RGB, as
        // the test is about filters and not palettes.
        RunProgram({"convert", source, "-define", "png:compression-filter=" + std::to_string(filter),
                    "-define", "png:color-type=2", "PNG24:" + out},
                   &status);
        if (status != 0)
            GTEST_SKIP() << "ImageMagick's convert did not run";
        Bytes file = ReadFileBytes(out);
        Handle hf = ToHandle(file);
        GrafPort *off = ConvertPNGToOffscreen(hf);
        ASSERT_NE(nullptr, off) << GetLastPNGError();
        // Pixel i lies at column i % 24 and row i / 24, and its colour starts 3 * i bytes after
        // the PPM header: pixel 25 is (1, 1), 75 bytes in.
        for (int i = 0; i < w * h; i++) {
            uint8_t r, g, b, a;
            OffscreenGetPixel(off, (int16_t)(i % w), (int16_t)(i / w), &r, &g, &b, &a);
            ASSERT_EQ(Bytes(ppm.begin() + (long)head.size() + 3 * i, ppm.begin() + (long)head.size() + 3 * i + 3),
                      Bytes({r, g, b}))
                << "filter " << filter << " pixel " << i;
            ASSERT_EQ(255, a);
        }
        TeloClosePortOffscreen(off);
        DisposeHandleMem(hf);
    }
}

TEST_F(PngCodecTest, ReaderRefusesDamagedAndHostileFiles)
{
    Bytes rows2x2 = {0, 1, 2, 0, 3, 4}; // 2 x 2 grey, filter bytes 0
    struct Case {
        const char *what;
        Bytes file;
        // When this is null only the refusal is checked, not what GetLastPNGError returns.
        const char *error; // null: refused without a text
    };
    std::vector<Case> cases;
    // This is the PNG signature without its last byte.
    cases.push_back({"7 bytes", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, "bad header"});
    auto make = [&](uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint8_t interlace, const Bytes &raw) {
        PngBuilder b;
        b.Header(w, h, depth, type, interlace);
        if (type == 3)
            b.Add("PLTE", {0, 0, 0, 255, 255, 255});
        b.Image(raw);
        b.Add("IEND", {});
        return b.bytes;
    };
    cases.push_back({"16-bit", make(2, 2, 16, 0, 0, rows2x2), "bad bitDepth: 16"});
    cases.push_back({"4-bit", make(2, 2, 4, 0, 0, rows2x2), "bad bitDepth: 4"});
    cases.push_back({"interlaced", make(2, 2, 8, 0, 1, rows2x2), "bad interlace"});
    // These three numbers are not colour types that PNG defines.
    for (uint8_t type : {1, 5, 7})
        cases.push_back({"colour type", make(2, 2, 8, type, 0, rows2x2), nullptr});
    cases.push_back({"zero width", make(0, 2, 8, 0, 0, rows2x2), nullptr});
    // The data has the right length for this width, one filter byte plus 32768 pixels, so only the
    // side is at fault.
    cases.push_back({"side over 32767", make(32768, 1, 8, 0, 0, Bytes(32769, 0)), nullptr});
    // Three rows of two grey pixels need 3 * 3 = 9 bytes, and only 6 are given.
    cases.push_back({"short image data", make(2, 3, 8, 0, 0, rows2x2), nullptr});
    // One row needs 3 bytes, so 3 are left over; surplus data is refused too.
    cases.push_back({"long image data", make(2, 1, 8, 0, 0, rows2x2), nullptr});
    // The second row asks for filter 5, one past the last that exists.
    cases.push_back({"unknown filter", make(2, 2, 8, 0, 0, {0, 1, 2, 5, 3, 4}), nullptr});
    {
        PngBuilder b;
        b.Header(2, 2, 8, 0);
        // A text chunk has no effect on the pixels, yet a wrong CRC in it is enough to refuse the
        // whole file.
        b.Add("tEXt", {'a', 0, 'b'}, true); // one bit flipped in its CRC
        b.Image(rows2x2);
        b.Add("IEND", {});
        cases.push_back({"flipped bit", b.bytes, "bad CRC on chunk"});
    }
    {
        PngBuilder b;
        b.Header(2, 2, 8, 3);
        b.Add("PLTE", {0, 0, 0});
        b.Add("PLTE", {0, 0, 0});
        b.Image(rows2x2);
        b.Add("IEND", {});
        cases.push_back({"two palettes", b.bytes, "more than one PLTE chunk"});
    }
    {
        PngBuilder b;
        b.Header(2, 2, 8, 3);
        b.Image(rows2x2);
        b.Add("IEND", {});
        cases.push_back({"no palette", b.bytes, "PNG_COLOR_TYPE_INDEXEDCOLOR with no PLTE chunk"});
    }
    {
        Bytes cut = make(2, 2, 8, 0, 0, rows2x2);
        // The IEND chunk takes 12 bytes, so removing 16 also takes the four CRC bytes that end the
        // IDAT chunk.
        cut.resize(cut.size() - 16); // inside the image data
        cases.push_back({"truncated chunk", cut, nullptr});
    }
    for (const Case &c : cases) {
        Handle h = ToHandle(c.file);
        EXPECT_EQ(nullptr, ConvertPNGToOffscreen(h)) << c.what;
        if (c.error) {
            // The substitute text gives a readable failure when no error was recorded.
            EXPECT_STREQ(c.error, GetLastPNGError() ? GetLastPNGError() : "(none)") << c.what;
        }
        DisposeHandleMem(h);
    }
    // A sound file is read after any of them.
    Handle good = ToHandle(make(2, 2, 8, 0, 0, rows2x2));
    GrafPort *off = ConvertPNGToOffscreen(good);
    ASSERT_NE(nullptr, off);
    // Each grey sample is repeated in red, green and blue with alpha 255.
    EXPECT_EQ(Bytes({1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}), OffscreenRGBA(off, 2, 2));
    // The error left by an earlier refusal must not outlast a successful read.
    EXPECT_EQ(nullptr, GetLastPNGError());
    TeloClosePortOffscreen(off);
    DisposeHandleMem(good);
}

// The error box hook is a plain function that is given only the text, so the messages are gathered
// in a global.
static std::vector<std::string> gBoxes;
static void RecordBox(const char *text) { gBoxes.push_back(text); }

TEST_F(PngCodecTest, ReaderRefusesOneBitImagesThroughTheErrorBox)
{
    WinterSysSetErrorBoxProc(RecordBox);
    PngBuilder b;
    b.Header(8, 1, 1, 0);
    // Eight one-bit pixels fit in one byte, so the row is a filter byte and 0xA5. The image itself
    // is well formed and is refused for its depth alone.
    b.Image({0, 0xA5});
    b.Add("IEND", {});
    Handle h = ToHandle(b.bytes);
    // Standard output is captured and dropped to keep the reader's printing out of the test log.
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, ConvertPNGToOffscreen(h));
    testing::internal::GetCapturedStdout();
    // This refusal is reported through the box only, unlike the other depths, whose text comes
    // from GetLastPNGError.
    EXPECT_EQ(nullptr, GetLastPNGError());
    EXPECT_EQ(std::vector<std::string>{"Sorry, can't manage PNG with bitDepth==1"}, gBoxes);
    // The hook is removed again so that later tests do not record into gBoxes.
    WinterSysSetErrorBoxProc(nullptr);
    DisposeHandleMem(h);
}

TEST_F(PngCodecTest, HeaderProbesGiveTheSizeWithoutDecoding)
{
    PngBuilder b;
    // A text chunk comes first, so a probe that expected the IHDR at a fixed offset would fail.
    // There is no image data at all, which shows that nothing needs decoding.
    b.Add("tEXt", {'k', 0});
    b.Header(300, 200, 8, 6);
    Handle h = ToHandle(b.bytes);
    // The nines make sure that top and left are really written as 0 and not just left alone.
    Rect r = {9, 9, 9, 9};
    ASSERT_EQ(1, GetRectDataPng(h, &r));
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(200, r.bottom);
    EXPECT_EQ(300, r.right);
    std::string path = TestPath("probe.png");
    ASSERT_TRUE(WriteFileBytes(path, b.bytes.data(), b.bytes.size()));
    Rect f = {};
    ASSERT_EQ(1, GetRectFilePng(path.c_str(), &f));
    EXPECT_EQ(200, f.bottom);
    EXPECT_EQ(300, f.right);
    EXPECT_EQ(0, GetRectFilePng(TestPath("missing.png").c_str(), &f));
    // The IHDR's sides cut off (its length and type kept), and a file that
    // is no PNG.
    RetailleHandle(h, (Size)b.bytes.size() - 25 + 12);
    // The IHDR is the last chunk and takes 25 bytes. Keeping 12 of them leaves its length, type
    // and width, so the height is missing and the probe must return 0.
    EXPECT_EQ(0, GetRectDataPng(h, &r));
    (*h)[1] = 'Q';
    EXPECT_EQ(0, GetRectDataPng(h, &r));
    DisposeHandleMem(h);
}

TEST_F(PngCodecTest, RowFiltersRoundTripAndSplitPixels)
{
    // Every filter on a row, undone by the reader's reconstruction.
    const Bytes above = {10, 200, 30, 40, 250, 60}, row = {11, 5, 250, 41, 0, 66};
    for (int type = 0; type < 5; type++) {
        Bytes filtered(6), inflated = {0, 10, 200, 30, 40, 250, 60, (uint8_t)type};
        // The reader's input is built by hand: filter byte 0 and the plain first row, then the
        // tested filter's number at index 7 and its output.
        PNGFilterRow(type, above.data(), row.data(), filtered.data(), 6, 3);
        inflated.insert(inflated.end(), filtered.begin(), filtered.end());
        // The first row of two 2-pixel RGB rows is `above`, unfiltered.
        Handle in = ToHandle(inflated);
        // The input is already inflated, in spite of the function's name. The last three arguments
        // are width, height and colour type 2, which is RGB.
        Handle out = PNGDecodeIDAT(in, 2, 2, 2);
        ASSERT_NE(nullptr, out);
        // The decoded rows carry no filter bytes, so the second one is bytes 6 to 11. Filtering
        // wraps modulo 256, which the round trip must undo: Up turns 5 under 200 into 61, and 61 +
        // 200 = 261 comes back as 5.
        EXPECT_EQ(row, Bytes(*out + 6, *out + 12)) << "filter " << type;
        DisposeHandleMem(out);
        (*in)[7] = 5; // no such filter
        // Index 7 is the second row's filter byte. After the refusal the input handle still
        // belongs to the caller, which disposes of it next.
        EXPECT_EQ(nullptr, PNGDecodeIDAT(in, 2, 2, 2));
        DisposeHandleMem(in);
    }
    Handle px = ToHandle({1, 2, 3, 4, 5, 6, 7, 8});
    Handle colour = nullptr, alpha = nullptr;
    // Two RGBA pixels split into six colour bytes and two alpha bytes, the fourth and the eighth.
    // Both results are new handles that the caller disposes of along with the input.
    PNGSplitRGBandAlpha(px, 2, 1, &colour, &alpha);
    EXPECT_EQ(Bytes({1, 2, 3, 5, 6, 7}), FromHandle(colour));
    EXPECT_EQ(Bytes({4, 8}), FromHandle(alpha));
    DisposeHandleMem(colour);
    DisposeHandleMem(alpha);
    DisposeHandleMem(px);
}

}  // namespace png_codec_test
