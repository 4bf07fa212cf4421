// A sample record packed as MPEG audio unpacks through the decoder: the
// encoder's delay dropped from the front with the loop points moved, a
// fade-in, and the rest as mpg123 decodes the same stream.
#include "EchantillonTestSupport.h"
#include "MpegTestSupport.h"

#include <gtest/gtest.h>

namespace echantillon_mp3_test {

namespace {

TEST(EchantillonMP3, PackedSampleUnpacks)
{
    // The reference and the packed bytes both come from these command-line tools, so the test
    // skips where either is absent.
    if (!HaveCommand("lame") || !HaveCommand("mpg123"))
        GTEST_SKIP() << "lame or mpg123 missing";
    const size_t n = 88200; // 2 s at 44.1 kHz
    const std::vector<int16_t> sinus = Tons(44100, 1, 2.0, 440, 0, -3);
    const std::string wav = CheminTemporaire("echantillon.wav"), mp3 = CheminTemporaire("echantillon.mp3");
    ASSERT_TRUE(EcritWav(wav, sinus, 1, 44100));
    ASSERT_EQ(RunCommand({"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "m", wav, mp3}), 0);
    const std::vector<uint8_t> octets = LitOctetsFichier(mp3);
    std::string sortie;
    // Without gapless trimming the reference keeps the encoder delay at its front, so unpacked
    // sample i lines up with reference sample i + 1048.
    ASSERT_EQ(RunCommand({"mpg123", "--no-gapless", "-s", "-q", mp3}, &sortie), 0);
    std::vector<int16_t> reference(sortie.size() / 2);
    memcpy(reference.data(), sortie.data(), reference.size() * 2);
    // The comparison loop reads the reference up to index n - 1.
    ASSERT_GE(reference.size(), n);

    Handle h = NewHandleMemClear((Size)(octets.size() + kSurplusEchantillonDgit), TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(h, nullptr);
    EchantillonDgit e = {};
    e.compactage = kCompacteMP3;
    e.nbBits = 16;
    e.frequence = PackSampleRate(44100);
    e.noteRacine = 69;
    e.noteHaute = 72;
    e.longueur = (uint32_t)n;
    e.debutBoucle = 5000;
    // The top byte holds a value of its own beside the position. It has to survive the shift:
    // 80000 becomes 78952 and 0x01 stays.
    e.finBoucle = 0x01000000u | 80000;
    memcpy(*h, &e, sizeof e);
    memcpy(*h + kEnteteEchantillonDgit, octets.data(), octets.size());

    Handle plat = CvtBuffDugit(h, 16, PackSampleRate(44100), 0);
    ASSERT_NE(plat, nullptr);
    const EchantillonDgit r = EnteteDe(plat);
    EXPECT_EQ(r.compactage, 0);
    EXPECT_EQ(r.nbBits, 16);
    EXPECT_EQ(r.longueur, n - 1048);
    EXPECT_EQ(r.debutBoucle, 3952u);
    EXPECT_EQ(r.finBoucle, 0x01000000u | (80000 - 1048));
    const std::vector<int16_t> s = Mots16(plat);
    ASSERT_EQ(s.size(), n - 1048);
    size_t faux = 0;
    for (size_t i = 0; i < s.size(); i++) {
        int32_t attendu = reference[i + 1048];
        // The ramp takes sample 0 to 0, sample 52 to half its value and sample 104 onwards to the
        // full value.
        if (i < 104)
            attendu = attendu * (int32_t)i / 104;
        // A difference of one step is accepted as rounding. Misses are counted, so a bad decode
        // gives one failure and not thousands.
        faux += std::abs(s[i] - attendu) > 1;
    }
    EXPECT_EQ(faux, 0u);
    EXPECT_EQ(s[0], 0);
    // The conversion leaves its input handle to the caller, so both are released.
    DisposeHandleMem(plat);
    DisposeHandleMem(h);
}

} // namespace

}  // namespace echantillon_mp3_test
