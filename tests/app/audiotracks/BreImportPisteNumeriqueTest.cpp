// Audio brought into tracks: the 32-bit sample form, rate conversion that
// keeps its phase from block to block, raw files split into one stream a
// channel, the channel mixes, and the import written straight into a track.
#include "BreImportPisteNumerique.h"

#include "BreDriverSortie.h"
#include "BreEtatEditionPiste.h"
#include "BreFiles.h"
#include "Flux.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "Preferences.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bre_import_piste_numerique_test {

namespace {

// Each row is checked both ways: the stored bytes read as a signed 32-bit value aligned to the
// left, and that value written back gives the same bytes.
TEST(EchantillonsPiste, StoredFormsMapToTheLeftAlignedForm)
{
    const struct {
        const char *nom;
        // 8-bit samples are unsigned around 0x80, so FF gives (FF - 80) << 24 = 0x7F000000. The
        // 24-bit row has its low byte first: 01 02 03 is 0x030201, moved up by 8 bits.
        std::vector<uint8_t> octets;
        // For 16 bits, ordre 1 puts the high byte first and 0 the low byte first.
        int16_t bits, ordre;
        int32_t valeur;
    } kCas[] = {
        {"8-bit silence", {0x80}, 8, -1, 0},
        {"8-bit top", {0xFF}, 8, -1, 0x7F000000},
        {"8-bit bottom", {0x00}, 8, -1, INT32_MIN},
        {"16-bit big-endian", {0x80, 0x00}, 16, 1, INT32_MIN},
        {"16-bit little-endian", {0x34, 0x12}, 16, 0, 0x12340000},
        {"24-bit", {0x01, 0x02, 0x03}, 24, -1, 0x03020100},
    };
    for (const auto &c : kCas) {
        EXPECT_EQ(LitEchantillon32b(c.octets.data(), c.bits, c.ordre), c.valeur) << c.nom;
        // Filled with 0xAA so that a byte left unwritten shows.
        std::vector<uint8_t> o(c.octets.size(), 0xAA);
        EcritEchantillon32b(c.valeur, c.bits, o.data(), c.ordre);
        EXPECT_EQ(o, c.octets) << c.nom;
    }
    uint8_t o = 0xAA;
    EcritEchantillon32b(INT32_MIN, 8, &o, -1);
    EXPECT_EQ(o, 0);
    // A width that is not handled reads as 0. The byte holds 0x00 here, which as an 8-bit sample
    // would have given INT32_MIN.
    EXPECT_EQ(LitEchantillon32b(&o, 12, -1), 0);
}

TEST(EchantillonsPiste, BufferConversionCountsAndInterpolates)
{
    std::vector<int16_t> s(441);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(i * 10);
    int32_t n = 0;
    // The converted buffer belongs to the caller, who frees it with DisposePtrMem.
    Ptr p = ConvertitTamponEchantillons(s.data(), 441, 44100, 16, true, 22050, 16, &n);
    ASSERT_NE(p, nullptr);
    // 441 * 22050 / 44100 is 220.5, cut down to 220. At half the rate output sample 10 is input
    // sample 20, hence 200.
    EXPECT_EQ(n, 220);
    EXPECT_EQ(((int16_t *)p)[10], 200);
    DisposePtrMem(p);
    // One frame to a higher rate repeats it.
    const int16_t un = 1234;
    // With a single frame there is no right-hand neighbour to interpolate towards.
    p = ConvertitTamponEchantillons(&un, 1, 22050, 16, true, 44100, 16, &n);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(((int16_t *)p)[0], 1234);
    EXPECT_EQ(((int16_t *)p)[1], 1234);
    DisposePtrMem(p);
    // Clear signedness: 8-bit signed samples become unsigned.
    const uint8_t signe[] = {0x00, 0x7F};
    // The rate stays the same, so only the values change: each byte is raised by 0x80.
    p = ConvertitTamponEchantillons(signe, 2, 8000, 8, false, 8000, 8, &n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(((uint8_t *)p)[0], 0x80);
    EXPECT_EQ(((uint8_t *)p)[1], 0xFF);
    DisposePtrMem(p);
}

int16_t FichierTemp(const std::vector<int16_t> &s)
{
    // TempNew takes a size in bytes, two for each sample, while TempWrite takes the sample count.
    // The tests hand the number on and don't close the file themselves.
    const int16_t t = TempNew("Test", (int32_t)(s.size() * 2));
    EXPECT_GT(t, 0);
    EXPECT_EQ(TempWrite(s.data(), 2, (int32_t)s.size(), t), (int32_t)s.size());
    return t;
}

TEST(EchantillonsPiste, TenSecondsAt48kHzBecomeExactly441000SamplesInPhase)
{
    // A global preference. Even counted in samples, 480000 over 16384 makes 30 blocks, so a phase
    // restarted at block edges would show.
    Prefs.tailleBufferNumerique = 16384; // many blocks
    std::vector<int16_t> s(480000);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(12000 * std::sin(2 * M_PI * 1000 * (double)i / 48000));
    const int16_t flux = CreeFluxDepuisTemp(FichierTemp(s), 48000, 16, true, true, 44100, 16);
    ASSERT_NE(flux, 0);
    // 480000 * 44100 / 48000 is exactly 441000, so nothing may be lost or added at the block
    // edges.
    ASSERT_EQ(GetTailleFlux(flux), 441000u);
    // The sine at the new rate, sample for sample, to the end.
    std::vector<int16_t> r(441000);
    ReadFluxNatifPosition(flux, 0, r.data(), 441000);
    int32_t ecart = 0;
    for (size_t j = 0; j < r.size(); j++) {
        const int32_t attendu = (int32_t)(12000 * std::sin(2 * M_PI * 1000 * (double)j / 44100));
        ecart = std::max(ecart, std::abs(attendu - r[j]));
    }
    // At its steepest the sine moves about 1710 between two output samples, so a drift of a
    // quarter of a sample, about 427, would already fail.
    EXPECT_LT(ecart, 400);
    DisposeFlux(flux);
}

TEST(EchantillonsPiste, StereoFilesSplitAndMix)
{
    // Three whole frames and half of a fourth.
    const std::vector<int16_t> s = {100, 100, -200, -200, 300, 300, 7};
    int16_t g = 0, d = 0, mode = -1;
    ASSERT_TRUE(DecoupeTempEnFlux(FichierTemp(s), 44100, true, 16, true, 44100, 16, &g, &d, &mode));
    // mode starts at -1, which shows that the call has written it.
    EXPECT_EQ(mode, 1);
    ASSERT_EQ(GetTailleFlux(g), 3u);
    ASSERT_EQ(GetTailleFlux(d), 3u);
    // Both channels hold the same values, so mode 2 cancels them to 0 and mode 0 gives the common
    // value back: 100, -200, 300, neither doubled nor halved.
    const int16_t karaoke = MixeCanauxFlux(g, d, 2), mono = MixeCanauxFlux(g, d, 0);
    ASSERT_NE(karaoke, 0);
    ASSERT_NE(mono, 0);
    int16_t k[3], m[3];
    ReadFluxNatifPosition(karaoke, 0, k, 3);
    ReadFluxNatifPosition(mono, 0, m, 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(k[i], 0) << i;
        EXPECT_EQ(m[i], s[(size_t)(2 * i)]) << i;
    }
    // The mixes are streams of their own and leave g and d in place, so four streams are to be
    // released.
    for (int16_t f : {g, d, karaoke, mono})
        DisposeFlux(f);
}

TEST(ImportPiste, ADirectImportWritesIntoTheTrackAtItsPosition)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl piste = NouvellePortee(partition, kPortePisteAudio);
    ASSERT_TRUE(ChangeFormatPisteNumerique(piste, 22050, 16));
    std::vector<int16_t> s(1000);
    // Each value is its index plus one, so a sample read from the track tells which file sample it
    // came from.
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(i + 1);
    // Mono at 44100 Hz into a 22050 Hz track, from sample 100 of the file
    // at track position 100 + 50.
    PrepareImportDirect(0, piste, nullptr, 0, false);
    EXPECT_NE(ImporteAudioPisteNumerique(nullptr, nullptr, piste, FichierTemp(s), 100, 150, 44100, false, 16, true,
                                         false),
              0);
    EXPECT_FALSE(GetEtatEditionPiste()->importDirect.enAttente);
    // 900 samples remain after the first 100 and become 450 at half the rate. They start at 150 -
    // 100 = 50.
    ASSERT_EQ(GetLongueurFluxPiste(piste), 50u + 450u);
    int16_t r[3];
    ASSERT_TRUE(ReadDataNatifPisteNumerique(piste, 49, r, 3));
    // Position 49 is the silence before the import. Position 50 holds file sample 100, value 101,
    // and position 51 file sample 102, value 103.
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 101);
    EXPECT_EQ(r[2], 103);
    DisposePartition(partition);
}

}  // namespace

}  // namespace bre_import_piste_numerique_test
