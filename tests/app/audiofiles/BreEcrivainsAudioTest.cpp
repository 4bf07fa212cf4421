// The WAV, AIFF and raw writers through the current-file layer, checked
// byte by byte against the formats (sizes worked out in the comments) and
// read back by sox; and the conversion to 44100 Hz, 16 bits.
#include "BreEcrivainsAudio.h"

#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "Memory.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace bre_ecrivains_audio_test {

namespace {

typedef std::vector<unsigned char> Octets;

// The top byte is cast before its shift because 0x80 or more moved up 24 places would not fit in a
// signed int. Neither this reader nor the two below check bounds, so each test asserts the file
// size before it reads a field.
uint32_t LE32(const Octets &o, size_t i) { return o[i] | o[i + 1] << 8 | o[i + 2] << 16 | (uint32_t)o[i + 3] << 24; }
uint16_t LE16(const Octets &o, size_t i) { return (uint16_t)(o[i] | o[i + 1] << 8); }
uint32_t BE32(const Octets &o, size_t i) { return (uint32_t)o[i] << 24 | o[i + 1] << 16 | o[i + 2] << 8 | o[i + 3]; }

// stereo is a flag, not a channel count: 1 goes with mask 3 and 0 with mask 4 in these tests.
FormatExportAudio Format(uint32_t hz, uint16_t bits, uint16_t stereo, uint32_t masque)
{
    FormatExportAudio f;
    // Fields not set below reach the writers as zero.
    memset(&f, 0, sizeof f);
    f.stereo = stereo;
    f.masqueCanaux = masque;
    f.sampleRate = PackSampleRate(hz);
    f.bits = bits;
    return f;
}

// Header, one block and the finish into a file; its bytes.
Octets EcritWav(const FormatExportAudio &f, Octets donnees)
{
    // The writers take no file handle: they act on the file OpenFile made current, so the order
    // open, header, block, finish, close matters. The header call gets only the format, so the
    // data length is first known in full at the finish, which must come before the close.
    const std::string chemin = TestPath("out.wav");
    EXPECT_TRUE(OpenFile(chemin.c_str(), "wb"));
    EXPECT_TRUE(EcritEnteteWav(&f));
    EXPECT_TRUE(EcritBlocWav(&f, donnees.data(), (int32_t)donnees.size()));
    EXPECT_TRUE(TermineFichierWav(&f, (uint32_t)donnees.size()));
    EXPECT_TRUE(CloseFile());
    return ReadFileBytes(chemin);
}

// donnees is passed by value, so the caller's bytes stay as they were whatever the writer does to
// the buffer it is given.
Octets EcritAiff(const FormatExportAudio &f, Octets donnees, const std::string &nom = "out.aif")
{
    const std::string chemin = TestPath(nom);
    EXPECT_TRUE(OpenFile(chemin.c_str(), "wb"));
    EXPECT_TRUE(EcritEnteteAiff(&f));
    EXPECT_TRUE(EcritBlocAiff(&f, donnees.data(), (int32_t)donnees.size()));
    EXPECT_TRUE(TermineFichierAiff(&f, (uint32_t)donnees.size()));
    EXPECT_TRUE(CloseFile());
    return ReadFileBytes(chemin);
}

std::string Soxi(const std::string &option, const std::string &chemin)
{
    std::string sortie;
    EXPECT_EQ(RunCommand({"soxi", option, chemin}, &sortie), 0) << chemin;
    // soxi ends its answer with a newline; trimming it lets callers compare with a plain "1" or
    // "22050".
    while (!sortie.empty() && (sortie.back() == '\n' || sortie.back() == ' '))
        sortie.pop_back();
    return sortie;
}

} // namespace

TEST(EcrivainsAudio, StereoWavOfFourBytesHasPcmHeaderAndPatchedSizes)
{
    const Octets o = EcritWav(Format(44100, 16, 1, 3), {0x01, 0x02, 0x03, 0x04});
    ASSERT_EQ(o.size(), 48u);
    EXPECT_EQ(memcmp(o.data(), "RIFF", 4), 0);
    EXPECT_EQ(LE32(o, 4), 40u) << "4 + (8 + 16) + (8 + 4)";
    EXPECT_EQ(memcmp(o.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(LE32(o, 16), 16u);
    EXPECT_EQ(LE16(o, 20), 1u) << "PCM";
    EXPECT_EQ(LE16(o, 22), 2u);
    EXPECT_EQ(LE32(o, 24), 44100u);
    // Bytes per second: 44100 frames x 2 channels x 2 bytes.
    EXPECT_EQ(LE32(o, 28), 176400u);
    EXPECT_EQ(LE16(o, 32), 4u);
    EXPECT_EQ(LE16(o, 34), 16u);
    EXPECT_EQ(memcmp(o.data() + 36, "data", 4), 0);
    EXPECT_EQ(LE32(o, 40), 4u);
    EXPECT_EQ(Octets(o.begin() + 44, o.end()), (Octets{0x01, 0x02, 0x03, 0x04}));
    // soxi counts samples per channel, so four bytes of 16-bit stereo are one.
    EXPECT_EQ(Soxi("-s", TestPath("out.wav")), "1");
}

TEST(EcrivainsAudio, RenderedMonoWavIsExtensibleWithCentreMask)
{
    const Octets o = EcritWav(Format(44100, 16, 0, 4), {0x10, 0x00, 0x20, 0x00});
    // RIFF header, "WAVE", fmt chunk header, 40-byte fmt body, data chunk header and 4 data bytes:
    // 72 in all.
    ASSERT_EQ(o.size(), 8u + 4 + 8 + 40 + 8 + 4);
    EXPECT_EQ(LE32(o, 16), 40u);
    EXPECT_EQ(LE16(o, 20), 0xFFFEu);
    EXPECT_EQ(LE16(o, 22), 1u);
    EXPECT_EQ(LE16(o, 36), 22u) << "extra size";
    EXPECT_EQ(LE16(o, 38), 16u) << "valid bits";
    EXPECT_EQ(LE32(o, 40), 4u) << "front centre";
    EXPECT_EQ(LE32(o, 4), (uint32_t)o.size() - 8);
    // The longer fmt body moves the data size from offset 40 to 12 + 8 + 40 + 4 = 64.
    EXPECT_EQ(LE32(o, 64), 4u);
    EXPECT_EQ(Soxi("-c", TestPath("out.wav")), "1");
    EXPECT_EQ(Soxi("-s", TestPath("out.wav")), "2");
}

TEST(EcrivainsAudio, OddEightBitAiffIsPaddedOutsideItsChunkSizes)
{
    const Octets o = EcritAiff(Format(44100, 8, 0, 4), {0x80, 0x80, 0x80});
    ASSERT_EQ(o.size(), 58u) << "54 header bytes, 3 samples and a pad byte";
    EXPECT_EQ(memcmp(o.data(), "FORM", 4), 0);
    // The FORM size does count the pad byte: 58 - 8. The SSND size below leaves it out: 8 + 3 =
    // 11.
    EXPECT_EQ(BE32(o, 4), 50u) << "the file length - 8";
    EXPECT_EQ(memcmp(o.data() + 8, "AIFFCOMM", 8), 0);
    EXPECT_EQ(BE32(o, 16), 18u);
    EXPECT_EQ(o[20] << 8 | o[21], 1);
    EXPECT_EQ(BE32(o, 22), 3u) << "frames";
    EXPECT_EQ(o[26] << 8 | o[27], 8);
    EXPECT_EQ(Octets(o.begin() + 28, o.begin() + 38), (Octets{0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(memcmp(o.data() + 38, "SSND", 4), 0);
    EXPECT_EQ(BE32(o, 42), 11u) << "offset, block size and the 3 samples";
    EXPECT_EQ(BE32(o, 46), 0u);
    EXPECT_EQ(BE32(o, 50), 0u);
    // 8-bit input is unsigned with its middle at 0x80, while AIFF stores signed samples, so 0x80
    // becomes 0.
    EXPECT_EQ(Octets(o.begin() + 54, o.end()), (Octets{0, 0, 0, 0})) << "unsigned silence stored signed, then the pad";
    EXPECT_EQ(Soxi("-s", TestPath("out.aif")), "3");
}

TEST(EcrivainsAudio, SixteenBitStereoAiffReadsBackThroughSox)
{
    Octets donnees;
    for (int16_t v : {1000, -1000, 0x1234, -2})
        for (int k = 0; k < 2; k++)
            donnees.push_back((uint8_t)((uint16_t)v >> (8 * k)));
    const Octets garde = donnees;
    const Octets o = EcritAiff(Format(22050, 16, 1, 3), donnees);
    ASSERT_EQ(o.size(), 62u);
    EXPECT_EQ(BE32(o, 4), 54u);
    EXPECT_EQ(BE32(o, 42), 16u);
    EXPECT_EQ(o[54], 0x03) << "1000 big-endian";
    EXPECT_EQ(o[55], 0xE8);
    EXPECT_EQ(Soxi("-r", TestPath("out.aif")), "22050");
    EXPECT_EQ(Soxi("-s", TestPath("out.aif")), "2");
    const std::string brut = TestPath("out.raw");
    ASSERT_EQ(RunCommand({"sox", TestPath("out.aif"), "-t", "raw", "-e", "signed", "-b", "16", "-L", brut}), 0);
    // sox is asked for little-endian output, so a correct byte swap in the writer is undone here
    // and the input comes back exactly.
    EXPECT_EQ(ReadFileBytes(brut), garde);
}

TEST(EcrivainsAudio, AiffRateIsAnExtendedFloat)
{
    // Two bytes of exponent biased by 0x3FFF, then a mantissa whose top bit is the leading one.
    // 44100 lies between 2^15 and 2^16, hence 0x400E and 0xAC44; 11025 is a quarter of it, so the
    // mantissa is the same and the exponent two lower. Zero has no leading one: its mantissa is
    // empty and its exponent 0x401E.
    const struct {
        uint32_t hz;
        Octets octets;
    } cas[] = {
        {44100, {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}},
        {48000, {0x40, 0x0E, 0xBB, 0x80, 0, 0, 0, 0, 0, 0}},
        {11025, {0x40, 0x0C, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}},
        {1, {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {0, {0x40, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cas) {
        uint8_t o[10];
        EncodeFrequenceAiff(c.hz, o);
        EXPECT_EQ(Octets(o, o + 10), c.octets) << c.hz;
    }
}

TEST(EcrivainsAudio, RawBlocksAreWrittenAsTheyAre)
{
    const std::string chemin = TestPath("out.brt");
    const FormatExportAudio f = Format(44100, 16, 1, 3);
    // The second block is half a 4-byte stereo frame, so blocks need not hold whole frames.
    const Octets a = {1, 2, 3, 4}, b = {5, 6};
    ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
    EXPECT_TRUE(EcritBlocBrut(&f, a.data(), 4));
    EXPECT_TRUE(EcritBlocBrut(&f, b.data(), 2));
    ASSERT_TRUE(CloseFile());
    EXPECT_EQ(ReadFileBytes(chemin), (Octets{1, 2, 3, 4, 5, 6}));
}

TEST(EcrivainsAudio, WavDescriptorCountsTheBitRate)
{
    DescripteurCodec d;
    ASSERT_TRUE(GetDescripteurWav(2, 44100, 16, 2, &d));
    EXPECT_STREQ(d.version, "1.0");
    // 1411200 / 1024 is 1378.125, cut to a whole number; dividing by 1000 would give 1411.
    EXPECT_EQ(d.debitNominal, 1378) << "16 x 44100 x 2 / 1024";
    EXPECT_EQ(d.debitConstant, 1378);
    EXPECT_EQ(d.frequence, 44100u);
    EXPECT_EQ(d.canaux, 2);
    EXPECT_EQ(d.jointStereo, 0);
}

TEST(EcrivainsAudio, ConversionToCdFormat)
{
    // The converter carries state from one call to the next, so it is reset before the first
    // block.
    RazConversionFormatCD();
    // 44100 Hz 16-bit data pass through, cut to an even count.
    {
        const FormatExportAudio f = Format(44100, 16, 1, 3);
        uint8_t d[7] = {};
        int32_t n = 0;
        // Data already in the target format come back in the caller's own buffer, which must not
        // be disposed; the converted results below are separate blocks that the caller disposes.
        EXPECT_EQ(ConvertitEnFormatCD(&f, d, 7, &n), (void *)d);
        EXPECT_EQ(n, 6);
    }
    // 22050 Hz mono of 1000 frames: 2000 frames, the ramp kept.
    {
        const FormatExportAudio f = Format(22050, 16, 0, 4);
        std::vector<int16_t> d(1000);
        for (int i = 0; i < 1000; i++)
            d[i] = (int16_t)(i * 20);
        int32_t n = 0;
        int16_t *o = (int16_t *)ConvertitEnFormatCD(&f, d.data(), 2000, &n);
        ASSERT_NE(o, nullptr);
        // The length is in bytes: 2000 mono frames of 2 bytes, so the channel count is kept.
        EXPECT_EQ(n, 4000);
        // Output frame 1000 falls on input frame 500, whose value is 500 x 20.
        EXPECT_NEAR(o[1000], 10000, 40) << "half way";
        EXPECT_NEAR(o[1], 10, 2) << "between the first two samples";
        DisposePtrMem((Ptr)o);
    }
    // 48000 Hz stereo 8-bit chunks join into 44100 Hz 16-bit frames with
    // no frame lost between them.
    {
        const FormatExportAudio f = Format(48000, 8, 1, 3);
        // A tenth of a second per chunk, at a constant 192, which is 64 above the unsigned middle
        // and so 64 << 8 in 16 bits.
        std::vector<uint8_t> d(2 * 4800, 128 + 64);
        int32_t total = 0;
        for (int k = 0; k < 10; k++) {
            int32_t n = 0;
            int16_t *o = (int16_t *)ConvertitEnFormatCD(&f, d.data(), (int32_t)d.size(), &n);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o[0], 64 << 8);
            total += n;
            DisposePtrMem((Ptr)o);
        }
        // Each chunk is worth 4800 x 44100 / 48000 = 4410 frames of 4 bytes. Only the sum is
        // checked, so a frame may move from one chunk to the next but not vanish.
        EXPECT_EQ(total, 44100 * 4) << "one second";
    }
}

}  // namespace bre_ecrivains_audio_test
