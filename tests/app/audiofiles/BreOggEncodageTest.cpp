// Ogg Vorbis coding of samples in memory: sizes of the decoded handle,
// qualities, and data that is not a stream.
#include "BreAlertes.h"
#include "BreOggEncodage.h"
#include "BreOggLecture.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bre_ogg_encodage_test {

namespace {

// n counts frames, so the result holds n * canaux interleaved values. Channel c runs at its own
// period, 2 pi (7 + c) frames, so the two channels of a stereo signal differ.
std::vector<int16_t> Sinus(size_t n, int canaux)
{
    std::vector<int16_t> s(n * (size_t)canaux);
    for (size_t i = 0; i < n; i++)
        for (int c = 0; c < canaux; c++)
            s[i * (size_t)canaux + (size_t)c] = (int16_t)(8000 * std::sin((double)i / (7.0 + c)));
    return s;
}

TEST(BreOggEncodage, DecodedHandleSizes)
{
    const std::vector<int16_t> s = Sinus(30000, 1); // 60000 bytes
    // The length is given in bytes: 30000 samples of 2 bytes make 60000.
    Handle ogg = CompresseOggEnMemoire(s.data(), (int32_t)(s.size() * 2), 1, 44100, 2);
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(memcmp(*ogg, "OggS", 4), 0);
    // A positive taille is the exact size of the handle, cut or filled to fit: 40000 keeps the
    // start, 70000 adds 10000 bytes. A negative one is only an upper limit: -100000 leaves the
    // 60000 bytes there are, -1000 stops at 1000.
    struct Cas {
        int32_t taille;
        Size attendue;
    } cas[] = {{-100000, 60000}, {40000, 40000}, {70000, 70000}, {-1000, 1000}};
    for (const Cas &c : cas) {
        uint32_t hz = 0;
        uint8_t deux = 9, format = 0;
        int16_t bits = 0;
        Handle pcm = DecodeOggMemoire(*ogg, GetTailleHandle(ogg), c.taille, &hz, &deux, &bits, &format);
        ASSERT_NE(pcm, nullptr) << c.taille;
        EXPECT_EQ(GetTailleHandle(pcm), c.attendue) << c.taille;
        EXPECT_EQ(hz, 44100u);
        EXPECT_EQ(deux, 0);
        EXPECT_EQ(bits, 16);
        EXPECT_EQ(format, 1);
        if (c.attendue > 60000) {
            const std::vector<char> zeros(10000, 0);
            EXPECT_EQ(memcmp(*pcm + 60000, zeros.data(), zeros.size()), 0);
        }
        DisposeHandleMem(pcm);
    }
    DisposeHandleMem(ogg);
}

TEST(BreOggEncodage, StereoQualitiesAndBadInput)
{
    const std::vector<int16_t> s = Sinus(4000, 2);
    for (int16_t q = 0; q <= 3; q++) {
        Handle ogg = CompresseOggEnMemoire(s.data(), (int32_t)(s.size() * 2), 2, 44100, q);
        ASSERT_NE(ogg, nullptr) << q;
        uint8_t deux = 0;
        // The limit of 1000000 bytes is far above the 16000 encoded, so the handle takes the
        // stream's own size.
        Handle pcm = DecodeOggMemoire(*ogg, GetTailleHandle(ogg), -1000000, nullptr, &deux, nullptr, nullptr);
        ASSERT_NE(pcm, nullptr);
        EXPECT_EQ(deux, 1);
        EXPECT_EQ(GetTailleHandle(pcm), (Size)(s.size() * 2));
        DisposeHandleMem(pcm);
        DisposeHandleMem(ogg);
    }
    // Cleared first, so that the report read below can only come from the refused quality.
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(CompresseOggEnMemoire(s.data(), 100, 1, 44100, 5), nullptr);
    EXPECT_STREQ(GetDernierRapportErreur(), "Invalid OGG quality");
    // 0x4F is the letter O, which begins the "OggS" page mark, but the whole mark never appears.
    const std::vector<uint8_t> bruit(5000, 0x4F);
    EXPECT_EQ(DecodeOggMemoire(bruit.data(), (int32_t)bruit.size(), 100, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(DecodeOggMemoire(nullptr, 0, 100, nullptr, nullptr, nullptr, nullptr), nullptr);
}

} // namespace

}  // namespace bre_ogg_encodage_test
