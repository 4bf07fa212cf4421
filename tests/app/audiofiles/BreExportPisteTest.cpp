// Exporting a recorded track: a stereo pair as WAV (sizes, header and the
// interleaved samples), a mono track as raw bytes, a range past the end
// of the stream as silence, AIFF, MP3 and Ogg files without tags, and a
// failed write that leaves the file that was there.
#include "BreExportPiste.h"

#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreRenduAudio.h"
#include "Flux.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_export_piste_test {

namespace {

typedef std::vector<unsigned char> Octets;

// The top byte is widened to uint32_t before its shift, because a byte of 0x80 or more shifted by
// 24 as an int would reach the sign bit. The caller must make sure that i + 3 is inside the
// vector.
uint32_t LE32(const Octets &o, size_t i) { return o[i] | o[i + 1] << 8 | o[i + 2] << 16 | (uint32_t)o[i + 3] << 24; }
uint16_t LE16(const Octets &o, size_t i) { return (uint16_t)(o[i] | o[i + 1] << 8); }

// A 16-bit stream whose sample k is f(k).
int16_t Flux16(uint32_t hz, int32_t n, int16_t (*f)(int32_t))
{
    // The checks in this helper are EXPECT rather than ASSERT because a fatal assertion can't be
    // used in a function that returns a value.
    const int16_t flux = NewFlux("Test", 0, kStockageMemoire, PackSampleRate(hz), 16);
    EXPECT_GT(flux, 0);
    std::vector<int16_t> v((size_t)n);
    for (int32_t k = 0; k < n; k++)
        v[(size_t)k] = f(k);
    SetPosFlux(flux, 0);
    EXPECT_EQ(WriteFluxNatif(v.data(), n, flux), n);
    return flux;
}

// Walks the RIFF chunks from byte 12, just after "RIFF", the size and "WAVE". Each step skips the
// 8-byte header and the announced contents: a 16-byte "fmt " at 12 leads to 12 + 8 + 16 = 36. The
// result is the offset of the chunk's header, or npos when no chunk matches.
size_t Chunk(const Octets &o, const char *id)
{
    for (size_t i = 12; i + 8 <= o.size(); i += 8 + LE32(o, i + 4))
        if (memcmp(&o[i], id, 4) == 0)
            return i;
    return std::string::npos;
}

// Owns the streams a test creates: each one made through Nouveau is disposed of in TearDown, which
// also runs when an ASSERT ends the test early.
struct ExportPiste : ::testing::Test {
    std::vector<int16_t> flux;
    void TearDown() override
    {
        for (int16_t f : flux)
            DisposeFlux(f);
    }
    int16_t Nouveau(uint32_t hz, int32_t n, int16_t (*f)(int32_t))
    {
        flux.push_back(Flux16(hz, n, f));
        return flux.back();
    }
};

} // namespace

TEST_F(ExportPiste, StereoPairAsWav)
{
    const int16_t g = Nouveau(44100, 44100, [](int32_t k) { return (int16_t)(k % 30000); });
    // The right channel is the negated left one, so swapped or duplicated channels show. The
    // modulo keeps both inside 16 bits.
    const int16_t d = Nouveau(44100, 44100, [](int32_t k) { return (int16_t)-(k % 30000); });
    const std::string chemin = TestPath("pair.wav");
    ASSERT_TRUE(ExportePisteAudioVers(chemin.c_str(), kTypeExportWav, g, d, 0, 44100));
    const Octets o = ReadFileBytes(chemin);
    ASSERT_GE(o.size(), 44u);
    EXPECT_EQ(memcmp(&o[0], "RIFF", 4), 0);
    EXPECT_EQ(LE32(o, 4), o.size() - 8);
    const size_t fmt = Chunk(o, "fmt ");
    ASSERT_NE(fmt, std::string::npos);
    EXPECT_EQ(LE32(o, fmt + 4), 16u);
    EXPECT_EQ(LE16(o, fmt + 8), 1) << "PCM";
    EXPECT_EQ(LE16(o, fmt + 10), 2);
    EXPECT_EQ(LE32(o, fmt + 12), 44100u);
    EXPECT_EQ(LE16(o, fmt + 22), 16);
    const size_t data = Chunk(o, "data");
    ASSERT_NE(data, std::string::npos);
    // 44100 frames of two channels of two bytes: 44100 * 4 = 176400.
    EXPECT_EQ(LE32(o, data + 4), 176400u);
    ASSERT_EQ(o.size(), data + 8 + 176400);
    // Left then right, frame by frame.
    for (int32_t k : {0, 1, 2, 29999, 30001, 44099}) {
        // Samples start 8 bytes after the chunk's offset and a frame takes 4 bytes, so left is at
        // +8 and right at +10. Frame 30001 checks the wrap of the ramp: it holds 1 and -1.
        EXPECT_EQ((int16_t)LE16(o, data + 8 + 4 * (size_t)k), (int16_t)(k % 30000)) << k;
        EXPECT_EQ((int16_t)LE16(o, data + 10 + 4 * (size_t)k), (int16_t)-(k % 30000)) << k;
    }
    FormatExportAudio f;
    FormatExportPiste(g, d, 0, 44100, &f);
    EXPECT_EQ(f.masqueCanaux, 3u);
    EXPECT_EQ(f.stereo, 1);
    EXPECT_EQ(f.qualite, 2u);
    EXPECT_EQ(f.document, nullptr);
    EXPECT_EQ(f.octets, 176400u);
}

TEST_F(ExportPiste, MonoRawIsTheSamplesAndSilencePastTheEnd)
{
    const int16_t m = Nouveau(22050, 1000, [](int32_t k) { return (int16_t)(k * 7 - 3000); });
    const std::string chemin = TestPath("mono.brt");
    ASSERT_TRUE(ExportePisteAudioVers(chemin.c_str(), kTypeExportBrut, m, 0, 0, 1000));
    Octets o = ReadFileBytes(chemin);
    // Raw export has no header: 1000 samples of two bytes are the whole file.
    ASSERT_EQ(o.size(), 2000u);
    for (int32_t k = 0; k < 1000; k++)
        ASSERT_EQ((int16_t)LE16(o, 2 * (size_t)k), (int16_t)(k * 7 - 3000)) << k;

    // From sample 900 to 1200: 100 samples, then 200 of silence.
    ASSERT_TRUE(ExportePisteAudioVers(chemin.c_str(), kTypeExportBrut, m, 0, 900, 1200));
    o = ReadFileBytes(chemin);
    ASSERT_EQ(o.size(), 600u);
    // Sample 900 is 900 * 7 - 3000 = 3300. The last real one, 999, is 3993 and sits at byte 99 * 2
    // = 198, with silence from byte 200 on.
    EXPECT_EQ((int16_t)LE16(o, 0), (int16_t)(900 * 7 - 3000));
    EXPECT_EQ((int16_t)LE16(o, 198), (int16_t)(999 * 7 - 3000));
    for (size_t i = 200; i < 600; i++)
        ASSERT_EQ(o[i], 0) << i;

    // An empty or reversed range writes a file with no samples.
    ASSERT_TRUE(ExportePisteAudioVers(chemin.c_str(), kTypeExportBrut, m, 0, 500, 400));
    // The path held 600 bytes before, so a size of 0 also shows that the old contents were
    // replaced.
    EXPECT_EQ(ReadFileBytes(chemin).size(), 0u);
}

TEST_F(ExportPiste, AiffMp3AndOggCarryNoTags)
{
    const int16_t g = Nouveau(44100, 44100, [](int32_t k) { return (int16_t)((k % 100) * 200 - 10000); });
    const std::string aiff = TestPath("t.aif");
    ASSERT_TRUE(ExportePisteAudioVers(aiff.c_str(), kTypeExportAiff, g, 0, 0, 44100));
    const Octets a = ReadFileBytes(aiff);
    // 54 bytes is the 12-byte FORM header, a 26-byte COMM chunk and the 16 bytes before the
    // samples in SSND. 88200 is 44100 mono samples of two bytes.
    ASSERT_GT(a.size(), 54u + 88200u - 1);
    EXPECT_EQ(memcmp(&a[0], "FORM", 4), 0);
    EXPECT_EQ(memcmp(&a[8], "AIFF", 4), 0);

    // Read before the MP3 export and compared after it, since this setting is shared with the
    // score export.
    const uint32_t qualite = GetQualiteExportCourante();
    const std::string mp3 = TestPath("t.mp3");
    ASSERT_TRUE(ExportePisteAudioVers(mp3.c_str(), kTypeExportMP3, g, 0, 0, 44100));
    const Octets m = ReadFileBytes(mp3);
    ASSERT_GT(m.size(), 1000u);
    EXPECT_NE(memcmp(&m[0], "ID3", 3), 0) << "no ID3v2 tag";
    EXPECT_EQ(m[0], 0xFF);
    // An MPEG frame starts with eleven set bits: the whole first byte and the top three bits of
    // the second.
    EXPECT_EQ(m[1] & 0xE0, 0xE0) << "a frame first";
    // An ID3v1 tag fills the last 128 bytes of a file and starts with "TAG". The size check above
    // keeps this index valid.
    EXPECT_NE(memcmp(&m[m.size() - 128], "TAG", 3), 0) << "no ID3v1 tag";
    EXPECT_EQ(GetQualiteExportCourante(), qualite) << "the score export's quality is left as it was";

    const std::string ogg = TestPath("t.ogg");
    ASSERT_TRUE(ExportePisteAudioVers(ogg.c_str(), kTypeExportOgg, g, 0, 0, 44100));
    const Octets v = ReadFileBytes(ogg);
    ASSERT_GT(v.size(), 1000u);
    EXPECT_EQ(memcmp(&v[0], "OggS", 4), 0);
}

TEST_F(ExportPiste, AFileThatCannotBeWrittenLeavesWhatWasThere)
{
    const int16_t m = Nouveau(44100, 100, [](int32_t k) { return (int16_t)k; });
    // Not a folder: nothing can be written there.
    EXPECT_FALSE(ExportePisteAudioVers("/proc/version/t.wav", kTypeExportWav, m, 0, 0, 100));
    // An unknown type or a stream that is not there writes nothing.
    const std::string chemin = TestPath("garde.wav");
    const char garde[] = "kept";
    ASSERT_TRUE(WriteFileBytes(chemin, garde, 4));
    EXPECT_FALSE(ExportePisteAudioVers(chemin.c_str(), kTypeExportSnd, m, 0, 0, 100));
    EXPECT_FALSE(ExportePisteAudioVers(chemin.c_str(), kTypeExportWav, 999, 0, 0, 100));
    // The four bytes written above are still all there; even an empty WAV would have been longer.
    EXPECT_EQ(ReadFileBytes(chemin).size(), 4u);
}

}  // namespace bre_export_piste_test
