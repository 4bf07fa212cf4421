// WAV headers built, written and parsed; WAV and AIFF/AIFF-C files written
// by sox loaded. Expected header bytes are laid out field by field from the
// RIFF/WAVE format (little-endian), with the sizes worked out in comments.
#include "WavFiles.h"

#include "AllocationFailures.h"
#include "Memory.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace wav_files_test {

namespace {

typedef std::vector<unsigned char> Bytes;

// Takes exactly four characters, so the terminator of the literal never gets into the file.
void Append(Bytes &b, const char *id) { b.insert(b.end(), id, id + 4); }
void Append16(Bytes &b, unsigned v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); }
void Append32(Bytes &b, unsigned v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((v >> (8 * i)) & 0xFF);
}
void AppendBE16(Bytes &b, unsigned v) { b.push_back((v >> 8) & 0xFF), b.push_back(v & 0xFF); }
void AppendBE32(Bytes &b, unsigned v)
{
    for (int i = 3; i >= 0; i--)
        b.push_back((v >> (8 * i)) & 0xFF);
}
// The top byte is cast before the shift: as an int, a byte of 0x80 or more, such as the loop flag
// 0x80, would be shifted into the sign bit.
uint32_t Read32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

// Copies the block, so the result stays valid after the handle is disposed of.
Bytes HandleBytes(Handle h) { return Bytes((unsigned char *)*h, (unsigned char *)*h + GetTailleHandle(h)); }

// Bytes 3, 10, 17 and so on modulo 256. As 7 is odd, all 256 values appear before the run repeats,
// so samples that are shifted, swapped or dropped show up in a comparison.
Bytes Pattern(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; i++)
        b[i] = (unsigned char)(i * 7 + 3);
    return b;
}

struct Parsed {
    bool ok;
    uint32_t dataSize, rate, mask, loopStart, loopEnd;
    uint16_t bits, channels, unity;
    size_t dataOffset;
};

// The parser gets the address of the cursor and moves it to the first sample byte, so the distance
// from the start of the block is the header length. The offset means something only when ok is
// true.
Parsed ParseBlock(Bytes &b)
{
    Parsed r = {};
    Ptr cursor = (Ptr)b.data();
    r.ok = TeloReadWavHdrOnPtr(&cursor, (int32_t)b.size(), &r.dataSize, &r.rate, &r.bits, &r.channels,
                               &r.mask, &r.loopStart, &r.loopEnd, &r.unity);
    r.dataOffset = (size_t)(cursor - (Ptr)b.data());
    return r;
}

} // namespace

TEST(WavFiles, PlainPcmHeaderIs44Bytes)
{
    uint32_t dataSize = 0;
    Handle h = TeloCreateWavHdr(44100, 16, 2, 3, 1000, 0, 0, 0, &dataSize);
    ASSERT_TRUE(h);
    // D = 2 ch x 16 bits x 1000 frames / 8 = 4000; RIFF size = 16 + 4000 + 20.
    Bytes want;
    // The RIFF size leaves out its own 8-byte chunk header: 44 + 4000 - 8 = 4036.
    Append(want, "RIFF"), Append32(want, 4036), Append(want, "WAVE");
    Append(want, "fmt "), Append32(want, 16);
    Append16(want, 1), Append16(want, 2), Append32(want, 44100);
    Append32(want, 176400), Append16(want, 4), Append16(want, 16);  // 44100 x 4, 2 x 2
    Append(want, "data"), Append32(want, 4000);
    EXPECT_EQ(HandleBytes(h), want);
    EXPECT_EQ(dataSize, 4000u);
    DisposeHandleMem(h);
}

TEST(WavFiles, HighRateHeaderIsExtensible)
{
    Handle h = TeloCreateWavHdr(48000, 16, 2, 3, 1000, 0, 0, 0, nullptr);
    ASSERT_TRUE(h);
    Bytes want;
    // The whole header is 12 + 8 + 40 + 8 = 68 bytes, so the RIFF size is 68 + 4000 - 8 = 4060.
    Append(want, "RIFF"), Append32(want, 40 + 4000 + 20), Append(want, "WAVE");
    Append(want, "fmt "), Append32(want, 40);
    Append16(want, 0xFFFE), Append16(want, 2), Append32(want, 48000);
    Append32(want, 192000), Append16(want, 4), Append16(want, 16);  // block align (16/8) x 2
    // 22 counts the bytes after this size field: 2 for the valid bits, 4 for the channel mask and
    // 16 for the GUID.
    Append16(want, 22), Append16(want, 16), Append32(want, 3);
    const unsigned char guid[16] = {0x01, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    want.insert(want.end(), guid, guid + 16);
    Append(want, "data"), Append32(want, 4000);
    EXPECT_EQ(HandleBytes(h), want);
    DisposeHandleMem(h);

    // Any channel-mask bit beyond front left/right also asks for the extensible form.
    Handle m = TeloCreateWavFmt(22050, 16, 2, 4);
    ASSERT_TRUE(m);
    EXPECT_EQ(GetTailleHandle(m), 40);
    DisposeHandleMem(m);
}

TEST(WavFiles, LoopChunksRoundTrip)
{
    struct Case {
        // The low 24 bits of end are the frame after the loop, the top byte holds flags.
        // 0x7F000000 | 1000 ends on the very last of the 1000 frames: 999 goes into the loop end
        // and 0x7F000000 into the fraction, and the parser has to put both together again.
        uint32_t start, end;
    } cases[] = {{100, 200}, {0, 0x80000000u | 50}, {7, 0x7F000000u | 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.end);
        Handle h = TeloCreateWavHdr(22050, 16, 1, 1, 1000, c.start, c.end, 0, nullptr);
        ASSERT_TRUE(h);
        // The loop adds 76 bytes ahead of 'smpl' and 68 for 'smpl' itself (8 header, 36 fixed
        // fields, 24 for one loop), 144 in all. The samples therefore start at 44 + 144 = 188.
        ASSERT_EQ(GetTailleHandle(h), 44 + 144);
        Bytes b = HandleBytes(h);
        const unsigned char *smpl = b.data() + 36 + 76;  // P = 20 + 16
        EXPECT_EQ(memcmp(smpl, "smpl", 4), 0);
        EXPECT_EQ(Read32(smpl + 20), 60u);                        // unity note 0 written as 60
        EXPECT_EQ(Read32(smpl + 52), c.start);                    // loop start
        EXPECT_EQ(Read32(smpl + 56), (c.end & 0xFFFFFF) - 1);     // last frame of the loop
        EXPECT_EQ(Read32(smpl + 60), c.end & 0xFF000000u);        // flag byte in the fraction
        Bytes file = b;
        // 1000 mono frames of 2 bytes. The samples must really be there, as the parser reports no
        // more data than the block holds.
        Bytes data = Pattern(2000);
        file.insert(file.end(), data.begin(), data.end());
        Parsed p = ParseBlock(file);
        EXPECT_TRUE(p.ok);
        EXPECT_EQ(p.loopStart, c.start);
        EXPECT_EQ(p.loopEnd, c.end);
        EXPECT_EQ(p.unity, 60);
        EXPECT_EQ(p.dataSize, 2000u);
        EXPECT_EQ(p.dataOffset, 188u);
        DisposeHandleMem(h);
    }
}

TEST(WavFiles, ParserWalksChunksAndRejectsWhatItCannotPlay)
{
    // An odd-sized chunk (padded) ahead of 'fmt ', then 8-bit mono data.
    Bytes odd;
    Append(odd, "RIFF"), Append32(odd, 0), Append(odd, "WAVE");
    // The size says 3 and does not count the pad byte. A parser that ignored the padding would
    // look for 'fmt ' one byte too early.
    Append(odd, "junk"), Append32(odd, 3), odd.insert(odd.end(), {1, 2, 3, 0});
    Append(odd, "fmt "), Append32(odd, 16);
    Append16(odd, 1), Append16(odd, 1), Append32(odd, 22050), Append32(odd, 22050);
    Append16(odd, 1), Append16(odd, 8);
    Append(odd, "data"), Append32(odd, 4), odd.insert(odd.end(), {0x80, 0x81, 0x82, 0x83});
    Parsed p = ParseBlock(odd);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.rate, 22050u);
    EXPECT_EQ(p.bits, 8);
    EXPECT_EQ(p.channels, 1);
    // This 'fmt ' chunk carries no channel mask, so the parser supplies 1 for mono.
    EXPECT_EQ(p.mask, 1u);
    EXPECT_EQ(p.dataSize, 4u);
    EXPECT_EQ(p.dataOffset, odd.size() - 4);

    // A data chunk claiming more than the block holds reports what is there.
    Bytes cut = odd;
    // The block ends with "data", a 4-byte size and 4 samples, so the low byte of the size lies 8
    // from the end. It is changed before the resize, which would move that position.
    cut[cut.size() - 8] = 100;
    cut.resize(cut.size() - 2);
    p = ParseBlock(cut);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.dataSize, 2u);

    // Floating point (tag 3) is not understood: false, rate 0.
    Bytes fl = odd;
    // 12 bytes of RIFF header, 8 + 4 of padded junk chunk and 8 of 'fmt ' header lead to the low
    // byte of the format tag.
    fl[12 + 8 + 4 + 8] = 3;
    p = ParseBlock(fl);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.rate, 0u);

    // Not RIFF/WAVE, and a file without a data chunk.
    Bytes notWave = odd;
    notWave[8] = 'X';
    EXPECT_FALSE(ParseBlock(notWave).ok);
    // The 12 bytes dropped are the whole data chunk: 8 of header and 4 samples.
    Bytes noData(odd.begin(), odd.end() - 12);
    EXPECT_FALSE(ParseBlock(noData).ok);
}

TEST(WavFiles, StreamParserLeavesStreamOnData)
{
    std::string path = TestPath("s.wav");
    Bytes samples = Pattern(600);
    ASSERT_TRUE(TeloWriteWavFile(path.c_str(), samples.data(), 150, 48000, 16, true));
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    uint32_t size, rate, mask;
    uint16_t bits, channels;
    // Callers with no use for the loop and the unity note may pass null for them.
    ASSERT_TRUE(TeloReadWavHdr(f, &size, &rate, &bits, &channels, &mask, nullptr, nullptr, nullptr));
    EXPECT_EQ(size, 600u);
    EXPECT_EQ(rate, 48000u);
    EXPECT_EQ(mask, 3u);
    // 48000 Hz brings the extensible header of 68 bytes, so the stream stands on the first sample
    // and the caller can read on from there.
    EXPECT_EQ(ftell(f), 68);
    fclose(f);
}

struct WriteCase {
    int rate, bits;
    bool stereo;
};

class WavWrittenForSox : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WavWrittenForSox, SoxReadsHeaderAndSamples)
{
    WriteCase c = GetParam();
    int channels = c.stereo ? 2 : 1;
    uint32_t frames = 300;
    // The product is formed before the division: 300 * 2 * 24 / 8 = 1800 bytes for the 24-bit
    // stereo case.
    Bytes samples = Pattern(frames * channels * c.bits / 8);
    std::string path = TestPath("out.wav");
    ASSERT_TRUE(TeloWriteWavFile(path.c_str(), samples.data(), frames, c.rate, (int16_t)c.bits, c.stereo));
    Bytes file = ReadFileBytes(path);
    // Either a rate above 44100 or more than 16 bits is enough for the longer header: 8000 Hz at
    // 32 bits also gets 68 bytes.
    bool plain = c.rate <= 44100 && c.bits <= 16;
    EXPECT_EQ(file.size(), (plain ? 44u : 68u) + samples.size());

    std::string out;
    // Each option makes sox print a single value; stoi stops at the line end after it.
    ASSERT_EQ(RunCommand({"sox", "--i", "-r", path}, &out), 0);
    EXPECT_EQ(std::stoi(out), c.rate);
    ASSERT_EQ(RunCommand({"sox", "--i", "-c", path}, &out), 0);
    EXPECT_EQ(std::stoi(out), channels);
    ASSERT_EQ(RunCommand({"sox", "--i", "-b", path}, &out), 0);
    EXPECT_EQ(std::stoi(out), c.bits);
    ASSERT_EQ(RunCommand({"sox", "--i", "-s", path}, &out), 0);
    EXPECT_EQ(std::stoul(out), frames);
    std::string raw = TestPath("out.raw");
    // -L asks for little-endian output, the byte order of the WAV data, so the dump can be
    // compared with the samples byte for byte.
    ASSERT_EQ(RunCommand({"sox", path, "-t", "raw", "-L", raw}), 0);
    EXPECT_EQ(ReadFileBytes(raw), samples);
}

INSTANTIATE_TEST_SUITE_P(Forms, WavWrittenForSox,
                         ::testing::Values(WriteCase{44100, 16, true}, WriteCase{22050, 8, false},
                                           WriteCase{48000, 16, false}, WriteCase{96000, 24, true},
                                           WriteCase{8000, 32, false}),
                         [](const ::testing::TestParamInfo<WriteCase> &i) {
                             // googletest allows only letters, digits and underscores in these
                             // names and needs each to be unique; the first one becomes
                             // 44100Hz16Stereo.
                             return std::to_string(i.param.rate) + "Hz" + std::to_string(i.param.bits) +
                                    (i.param.stereo ? "Stereo" : "Mono");
                         });

struct SoxCase {
    const char *extension;
    int rate, bits, channels;
};

class SoxWrittenFile : public ::testing::TestWithParam<SoxCase> {};

// sox writes a tone; its own raw little-endian dump of the same file is
// what the loader must return (AIFF samples converted to host order).
TEST_P(SoxWrittenFile, Loads)
{
    SoxCase c = GetParam();
    bool aiff = strcmp(c.extension, "wav") != 0;
    std::string path = TestPath(std::string("in.") + c.extension);
    // sox applies format options to the file named after them, so all of them, the encoding below
    // included, must come before the path; the synth effect goes last.
    std::vector<std::string> make = {"sox", "-n", "-r", std::to_string(c.rate), "-b", std::to_string(c.bits),
                                     "-c", std::to_string(c.channels)};
    if (aiff && c.bits == 8)
        make.insert(make.end(), {"-e", "signed"});
    make.insert(make.end(), {path, "synth", "0.05", "sine", "440"});
    ASSERT_EQ(RunCommand(make), 0);
    std::string raw = TestPath("ref.raw");
    ASSERT_EQ(RunCommand({"sox", path, "-t", "raw", "-L", raw}), 0);
    Bytes want = ReadFileBytes(raw);
    ASSERT_FALSE(want.empty());

    uint32_t rate = 0;
    // Neither start value is one the test accepts (stereo must be 0 or 1, signed8 must be 1), so a
    // match shows that the loader set them.
    Boolean stereo = 2, signed8 = 0;
    int16_t bits = 0;
    Handle h = aiff ? TeloDoImportAiff(path.c_str(), &rate, &stereo, &bits, &signed8)
                    : TeloLoadWavFile(path.c_str(), &rate, &stereo, &bits, &signed8);
    ASSERT_TRUE(h);
    EXPECT_EQ(HandleBytes(h), want);
    EXPECT_EQ(rate, (uint32_t)c.rate);
    EXPECT_EQ(stereo, c.channels > 1);
    // For 24- and 32-bit AIFF only the reported depth stops at 16; the bytes compared above still
    // have the full width of the file.
    EXPECT_EQ(bits, aiff && c.bits > 16 ? 16 : c.bits);  // the AIFF importer reports at most 16
    EXPECT_EQ(signed8, 1);
    DisposeHandleMem(h);
}

INSTANTIATE_TEST_SUITE_P(
    RatesAndDepths, SoxWrittenFile,
    ::testing::Values(SoxCase{"wav", 8000, 8, 1}, SoxCase{"wav", 22050, 16, 2}, SoxCase{"wav", 44100, 16, 1},
                      SoxCase{"wav", 48000, 24, 2}, SoxCase{"wav", 96000, 16, 2}, SoxCase{"aiff", 11025, 8, 1},
                      SoxCase{"aiff", 44100, 16, 2}, SoxCase{"aiff", 96000, 24, 1}, SoxCase{"aiff", 48000, 32, 2},
                      SoxCase{"aifc", 22050, 16, 1}, SoxCase{"aifc", 32000, 16, 2}),
    [](const ::testing::TestParamInfo<SoxCase> &i) {
        return std::string(i.param.extension) + std::to_string(i.param.rate) + "Hz" +
               std::to_string(i.param.bits) + "x" + std::to_string(i.param.channels);
    });

namespace {

// A minimal AIFF-C file: COMM with the given compression type, then SSND.
Bytes AifcFile(const char *compression, const Bytes &samples)
{
    Bytes b;
    // AIFF sizes are big-endian. FORM counts 4 for the type, 8 + 22 for COMM, 8 + 8 for the SSND
    // header with its two fields, and the samples. COMM's 22 are 2 channels, 4 frames, 2 bits, 10
    // rate and 4 compression.
    Append(b, "FORM"), AppendBE32(b, 4 + 8 + 22 + 8 + 8 + samples.size()), Append(b, "AIFC");
    Append(b, "COMM"), AppendBE32(b, 22);
    AppendBE16(b, 1), AppendBE32(b, samples.size() / 2), AppendBE16(b, 16);
    // 22050 as an 80-bit extended: exponent 16383 + 14, mantissa 22050 << 49.
    const unsigned char rate[10] = {0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), rate, rate + 10);
    Append(b, compression);
    // The two zeros are the offset and the block size, so the samples follow at once; the chunk
    // size counts these 8 bytes too.
    Append(b, "SSND"), AppendBE32(b, 8 + samples.size()), AppendBE32(b, 0), AppendBE32(b, 0);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

} // namespace

TEST(WavFiles, AifcCompressionTypes)
{
    Bytes samples = Pattern(64);
    std::string path = TestPath("c.aifc");
    uint32_t rate = 0;
    Boolean stereo, signed8;
    int16_t bits;

    // 'sowt' samples are little-endian already: kept as they are.
    Bytes f = AifcFile("sowt", samples);
    ASSERT_TRUE(WriteFileBytes(path, f.data(), f.size()));
    Handle h = TeloDoImportAiff(path.c_str(), &rate, &stereo, &bits, &signed8);
    ASSERT_TRUE(h);
    EXPECT_EQ(HandleBytes(h), samples);
    EXPECT_EQ(rate, 22050u);
    DisposeHandleMem(h);

    // Anything compressed cannot be read.
    f = AifcFile("ulaw", samples);
    ASSERT_TRUE(WriteFileBytes(path, f.data(), f.size()));
    EXPECT_EQ(TeloDoImportAiff(path.c_str(), &rate, &stereo, &bits, &signed8), nullptr);

    // Not a FORM file, and a missing file.
    f[0] = 'X';
    ASSERT_TRUE(WriteFileBytes(path, f.data(), f.size()));
    EXPECT_EQ(TeloDoImportAiff(path.c_str(), &rate, &stereo, &bits, &signed8), nullptr);
    EXPECT_EQ(TeloDoImportAiff(TestPath("none.aiff").c_str(), &rate, &stereo, &bits, &signed8), nullptr);
}

// The samples grow the result 4 KB at a time: memory running out on the
// way gives no sound at all, never a sound cut short.
TEST(WavFiles, AiffImportIsWholeOrNothing)
{
    Bytes samples = Pattern(20000);
    Bytes f = AifcFile("sowt", samples);
    std::string path = TestPath("long.aifc");
    ASSERT_TRUE(WriteFileBytes(path, f.data(), f.size()));
    uint32_t rate = 0;
    Boolean stereo, signed8;
    int16_t bits;
    Handle h = nullptr;
    int failures = 0;
    ForEachAllocationFailure([&] { h = TeloDoImportAiff(path.c_str(), &rate, &stereo, &bits, &signed8); },
                             [&](int k, bool) {
                                 // Each round must either give no handle or the complete samples.
                                 // A handle that did come back is disposed of here, because the
                                 // next round overwrites h.
                                 if (!h) {
                                     failures++;
                                     return;
                                 }
                                 EXPECT_TRUE(HandleBytes(h) == samples) << k;
                                 DisposeHandleMem(h);
                             });
    // Four steps of 4096 bytes hold only 16384, so 20000 bytes take five, and a failure at any of
    // them must cost the whole sound.
    EXPECT_GT(failures, 4);
}

TEST(WavFiles, LoaderRefusesMoreThanTwoChannels)
{
    std::string path = TestPath("six.wav");
    ASSERT_EQ(RunCommand({"sox", "-n", "-r", "44100", "-b", "16", "-c", "6", path, "synth", "0.01", "sine", "440"}), 0);
    uint32_t rate;
    Boolean stereo, signed8;
    int16_t bits;
    EXPECT_EQ(TeloLoadWavFile(path.c_str(), &rate, &stereo, &bits, &signed8), nullptr);
    EXPECT_EQ(TeloLoadWavFile(TestPath("none.wav").c_str(), &rate, &stereo, &bits, &signed8), nullptr);
}

TEST(WavFiles, LoadersFindFilesWhateverTheCase)
{
    Bytes samples = Pattern(64);
    // Saved as Tone.WAV and opened as tone.wav: on a case-sensitive file system opening the given
    // name directly would find nothing.
    ASSERT_TRUE(TeloWriteWavFile(TestPath("Tone.WAV").c_str(), samples.data(), 32, 22050, 16, false));
    Bytes aifc = AifcFile("NONE", samples);
    ASSERT_TRUE(WriteFileBytes(TestPath("Tone.AIFC"), aifc.data(), aifc.size()));
    uint32_t rate = 0;
    Boolean stereo, signed8;
    int16_t bits;
    Handle wav = TeloLoadWavFile(TestPath("tone.wav").c_str(), &rate, &stereo, &bits, &signed8);
    ASSERT_TRUE(wav);
    EXPECT_EQ(HandleBytes(wav), samples);
    DisposeHandleMem(wav);
    Handle aiff = TeloDoImportAiff(TestPath("tone.aifc").c_str(), &rate, &stereo, &bits, &signed8);
    ASSERT_TRUE(aiff);
    // Samples marked "NONE" are big-endian and get swapped on loading, so they no longer equal the
    // pattern; length and rate are compared instead.
    EXPECT_EQ(GetTailleHandle(aiff), 64);
    EXPECT_EQ(rate, 22050u);
    DisposeHandleMem(aiff);
}

}  // namespace wav_files_test
