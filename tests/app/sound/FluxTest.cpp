// Sample streams: the index table, the read and write rules at and past the
// end, silence, editing, conversion, and short temporary-file transfers.
// Every rule is checked on memory streams and on file streams.
#include "Flux.h"

#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreInfos.h"
#include "Preferences.h"
#include "BreProgression.h"
#include "BreRessources.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace flux_test {

namespace {

// NewFlux and CvtFluxSR take the rate in the packed form PackSampleRate makes, so the tests keep
// it packed and never pass a plain 44100.
const uint32_t k44 = PackSampleRate(44100);

// Streams made with storage 1 land in memory or in a file by the setting.
class FluxStockage : public ::testing::TestWithParam<bool> {
  protected:
    // The setting is global to the program, so its value is kept before the parameter overwrites
    // it: true puts memory streams in memory, false sends them to a file.
    void SetUp() override
    {
        memoire = Prefs.memoireVirtuelle;
        Prefs.memoireVirtuelle = GetParam() ? 1 : 0;
    }
    // Frees whatever the test left, so a test may end early or never dispose of its streams. Some
    // indexes are already free by then, so DisposeFlux has to accept those. The loop starts at 1
    // because 0 stands for a failed creation.
    void TearDown() override
    {
        for (int16_t i = 1; i < GetNbEntreesFlux(); i++)
            DisposeFlux(i);
        Prefs.memoireVirtuelle = memoire;
    }
    // A 16-bit stream of n samples 1, 2, 3 ...
    int16_t Rampe(uint32_t n, int16_t bits = 16)
    {
        // The file stream is made in both modes. In memory mode it still holds its index while the
        // second stream is created, so on an empty table the ramp gets index 2 there and 1 in file
        // mode. Tests should use the returned index, not assume it.
        const int16_t f = NewFlux("Tst", 0, kStockageFichier, k44, bits);
        const int16_t i = GetParam() ? NewFlux("Tst", 0, kStockageMemoire, k44, bits) : f;
        if (GetParam())
            DisposeFlux(f);
        EXPECT_EQ(GetParam() ? 1u : 0u, EstFluxEnMemoire(i));
        std::vector<int32_t> v(n);
        // WriteFlux32b takes samples scaled to 32 bits, so the value goes into the top bits: at 16
        // bits, sample 0 is 1 << 16 and is stored as 1. The sample at position k therefore holds k
        // + 1, which the expected values below rely on. At 16 bits, n must stay under 32768.
        for (uint32_t k = 0; k < n; k++)
            v[k] = (int32_t)(k + 1) << (32 - bits);
        SetPosFlux(i, 0);
        EXPECT_EQ((int32_t)n, WriteFlux32b(v.data(), (int32_t)n, i));
        return i;
    }
    // Fits 16-bit streams only, since the native read fills two bytes a sample here. The -7 fill
    // shows up any sample the read left untouched. The count returned is ignored, and the stream's
    // position moves to the end of the read.
    std::vector<int16_t> Lit16(int16_t i, uint32_t position, int32_t n)
    {
        std::vector<int16_t> v((size_t)n, -7);
        ReadFluxNatifPosition(i, position, v.data(), n);
        return v;
    }
    uint8_t memoire = 0;
};

TEST_P(FluxStockage, CreationGivesLengthOnlyToMemoryStreams)
{
    const int16_t i = NewFlux("Tst", 500, kStockageMemoire, k44, 16);
    ASSERT_NE(0, i);
    // A file stream starts empty whatever length was asked.
    EXPECT_EQ(GetParam() ? 500u : 0u, GetTailleFlux(i));
    EXPECT_EQ(0u, GetPosFlux(i));
    if (GetParam()) {
        EXPECT_EQ(std::vector<int16_t>(500, 0), Lit16(i, 0, 500));
    }
}

TEST_P(FluxStockage, ReadPastTheEndPadsWithZerosAndMovesOn)
{
    const int16_t i = Rampe(1000);
    // The count includes the padding: only samples 996 to 999 exist, yet 10 are reported as read.
    EXPECT_EQ(10, ReadFluxNatifPosition(i, 996, std::vector<int16_t>(10).data(), 10));
    const std::vector<int16_t> v = Lit16(i, 996, 10);
    EXPECT_EQ((std::vector<int16_t>{997, 998, 999, 1000, 0, 0, 0, 0, 0, 0}), v);
    // The position goes to 996 + 10, beyond the end, while the length stays at 1000: reading never
    // grows a stream.
    EXPECT_EQ(1006u, GetPosFlux(i));
    EXPECT_EQ(1000u, GetTailleFlux(i));
    // Entirely past the end: zeros only.
    EXPECT_EQ(std::vector<int16_t>(4, 0), Lit16(i, 2000, 4));
}

TEST_P(FluxStockage, WritePastTheEndGrowsToTheEndOfTheWrite)
{
    const int16_t i = Rampe(1000);
    const int16_t x = 1234;
    // Samples 1000 to 1004 were never written. They must come back as zeros, and the length
    // becomes 1005 + 1.
    EXPECT_EQ(1, WriteFluxNatifPosition(i, 1005, &x, 1));
    EXPECT_EQ(1006u, GetTailleFlux(i));
    EXPECT_EQ(1006u, GetPosFlux(i));
    EXPECT_EQ((std::vector<int16_t>{1000, 0, 0, 0, 0, 0, 1234}), Lit16(i, 999, 7));
}

TEST_P(FluxStockage, SilenceIs128OnlyForEightBits)
{
    for (int16_t bits : {8, 16, 24, 32}) {
        const int16_t i = NewFlux("Tst", 0, kStockageMemoire, k44, bits);
        ASSERT_TRUE(WriteFluxSilencePosition(i, 0, 3)) << bits;
        EXPECT_EQ(3u, GetTailleFlux(i));
        // Twelve bytes hold three samples of the widest depth, 32 bits. The 0x55 fill is neither 0
        // nor 128, so a byte that the read skipped fails the check.
        std::vector<uint8_t> o(12, 0x55);
        ReadFluxNatifPosition(i, 0, o.data(), 3);
        const uint8_t attendu = bits == 8 ? 128 : 0;
        for (int k = 0; k < 3 * bits / 8; k++)
            EXPECT_EQ(attendu, o[k]) << bits << " byte " << k;
        DisposeFlux(i);
    }
}

TEST_P(FluxStockage, InsertingSilenceMovesTheSamplesUp)
{
    const int16_t i = Rampe(1000);
    // The position ends just after the inserted silence, at 100, where the old first sample now
    // stands; the old last one moves from 999 to 1099.
    EXPECT_EQ(1, InsereSilenceFlux(i, 0, 100));
    EXPECT_EQ(1100u, GetTailleFlux(i));
    EXPECT_EQ(100u, GetPosFlux(i));
    EXPECT_EQ((std::vector<int16_t>{0, 0, 1, 2}), Lit16(i, 98, 4));
    EXPECT_EQ((std::vector<int16_t>{999, 1000}), Lit16(i, 1098, 2));
}

TEST_P(FluxStockage, RemovingARangeClosesTheGap)
{
    const int16_t i = Rampe(1000);
    // The range would end at 1030, beyond the 1000 samples, so it is cut at the end and only 20
    // samples go.
    EXPECT_TRUE(SupprimeZoneFlux(i, 980, 50));
    EXPECT_EQ(980u, GetTailleFlux(i));
    // From the middle: the samples after the range move down.
    EXPECT_TRUE(SupprimeZoneFlux(i, 10, 5));
    EXPECT_EQ(975u, GetTailleFlux(i));
    EXPECT_EQ((std::vector<int16_t>{10, 16, 17}), Lit16(i, 9, 3));
}

TEST_P(FluxStockage, OverlappingMovesCopyEitherWay)
{
    // A small chunk buffer forces several chunks per move.
    SetTailleBufferNumerique(16384);
    const int16_t i = Rampe(30000);
    // From 0 to 5, 20000 samples. The target overlaps the source from above, so the chunks have to
    // be taken from the last one down; going upward would overwrite samples not yet read. Sample
    // 19999 moves from position 19998 to 20003.
    DeplaceZoneFlux(i, 0, 5, 20000);
    EXPECT_EQ((std::vector<int16_t>{1, 2, 3, 4, 5, 1, 2}), Lit16(i, 0, 7));
    EXPECT_EQ((std::vector<int16_t>{19999, 20000}), Lit16(i, 20003, 2));
    // The opposite overlap: the target lies below the source, so the copy has to go upward. It
    // brings the samples back to where they started.
    DeplaceZoneFlux(i, 5, 0, 20000);
    EXPECT_EQ((std::vector<int16_t>{1, 2, 3}), Lit16(i, 0, 3));
    EXPECT_EQ((std::vector<int16_t>{19999, 20000}), Lit16(i, 19998, 2));
}

TEST_P(FluxStockage, TheFirstStreamIsOneAndFreedIndexesAreReused)
{
    // Index 1 is expected because the table is empty at this point, each earlier test having freed
    // its streams.
    const int16_t a = NewFlux("Tst", 0, kStockageMemoire, k44, 16);
    const int16_t b = NewFlux("Tst", 0, kStockageMemoire, k44, 16);
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    DisposeFlux(a);
    // A freed index can still be asked for its length and answers 0. The next creation takes index
    // 1 again although stream 2 is still open.
    EXPECT_EQ(0u, GetTailleFlux(a));
    EXPECT_EQ(1, NewFlux("Tst", 0, kStockageMemoire, k44, 16));
    // Index 0, the failed creation, can be disposed of and reports success.
    EXPECT_EQ(1, DisposeFlux(0));
}

TEST_P(FluxStockage, WideFormsRoundTripEveryDepth)
{
    for (int16_t bits : {8, 16, 24, 32}) {
        const int16_t i = NewFlux("Tst", 0, kStockageMemoire, k44, bits);
        // Values whose low bits the depth keeps exactly.
        const int32_t pas = bits == 32 ? 1 : 1 << (32 - bits);
        // Multiples of pas have zeros in the bits the depth drops, so equality can be exact. At 16
        // bits pas is 65536 and the last value is 32767 * 65536, the largest the depth holds;
        // INT32_MIN is the smallest.
        std::vector<int32_t> v = {0, pas, -pas, 100 * pas, INT32_MIN, (INT32_MAX / pas) * pas};
        // 1 to 9 samples are written one by one, more at once.
        for (size_t n : {v.size(), (size_t)12}) {
            std::vector<int32_t> w(n);
            for (size_t k = 0; k < n; k++)
                w[k] = v[k % v.size()];
            SetPosFlux(i, 0);
            ASSERT_EQ((int32_t)n, WriteFlux32b(w.data(), (int32_t)n, i)) << bits;
            std::vector<int32_t> r(n);
            ASSERT_EQ((int32_t)n, ReadFlux32bPosition(i, 0, r.data(), (int32_t)n));
            EXPECT_EQ(w, r) << bits << " bits, " << n << " samples";
        }
        DisposeFlux(i);
    }
}

TEST_P(FluxStockage, DuplicatesKeepDataAndPosition)
{
    const int16_t i = Rampe(3000);
    SetPosFlux(i, 1234);
    const int16_t d = DupliqueFlux(i, false, true);
    ASSERT_NE(0, d);
    EXPECT_EQ(3000u, GetTailleFlux(d));
    // Checked before the Lit16 calls below, which move the position of both streams.
    EXPECT_EQ(1234u, GetPosFlux(d));
    EXPECT_EQ(Lit16(i, 0, 3000), Lit16(d, 0, 3000));
    // A range reaching past the end is padded with silence.
    const int16_t z = DupliqueZoneFlux(i, 2990, 20);
    ASSERT_NE(0, z);
    EXPECT_EQ(20u, GetTailleFlux(z));
    std::vector<int16_t> attendu(20, 0);
    for (int k = 0; k < 10; k++)
        attendu[k] = (int16_t)(2991 + k);
    EXPECT_EQ(attendu, Lit16(z, 0, 20));
}

TEST_P(FluxStockage, ConversionResamplesAndConvertsInPlace)
{
    const int16_t i = Rampe(1000);
    // The same format is a plain copy.
    const int16_t c = CvtFluxSR(i, k44, 16);
    EXPECT_EQ(Lit16(i, 0, 1000), Lit16(c, 0, 1000));
    // Half the rate: half the samples, every other one.
    const int16_t h = CvtFluxSR(i, PackSampleRate(22050), 16);
    ASSERT_NE(0, h);
    EXPECT_EQ(500u, GetTailleFlux(h));
    EXPECT_EQ((std::vector<int16_t>{1, 3, 5}), Lit16(h, 0, 3));
    // The position is converted with the length: 600 of 1000 samples becomes 300 of 500.
    SetPosFlux(i, 600);
    EXPECT_TRUE(ChangeFormatFlux(i, PackSampleRate(22050), 8));
    EXPECT_EQ(500u, GetTailleFlux(i));
    EXPECT_EQ(8, GetNbBitsFlux(i));
    EXPECT_EQ(300u, GetPosFlux(i));
}

TEST_P(FluxStockage, SpeedTestReportsFourLinesAndLeavesNoStream)
{
    // Any text left by earlier code would add its own lines to the count below.
    AbandonneTexteInfo();
    const EtatProgression avant = GetEtatProgression();
    EXPECT_EQ(0, FlxChk());
    // Four lines, each ended by a carriage return, the memory line last.
    char texte[2048];
    GetTexteInfo(texte, sizeof texte);
    const std::string rapport(texte);
    EXPECT_EQ(4, std::count(rapport.begin(), rapport.end(), '\r')) << rapport;
    // The search starts at size - 2 to skip the carriage return that ends the report. In "a\rb\r"
    // it starts at 2 and finds the one at 1, so the last line begins at 2.
    const size_t fin = rapport.find_last_of('\r', rapport.size() - 2);
    const std::string derniere = rapport.substr(fin == std::string::npos ? 0 : fin + 1);
    EXPECT_EQ(0, strncmp(derniere.c_str(), GetChaineApp(414), strlen(GetChaineApp(414)))) << rapport;
    AbandonneTexteInfo();
    EXPECT_EQ(26, GetEtatProgression().legende);
    EXPECT_GT(GetEtatProgression().nbFermetures, avant.nbFermetures);
    // A free index reports 0 bits, which tells a stream left open from one disposed of.
    for (int16_t i = 1; i < GetNbEntreesFlux(); i++)
        EXPECT_EQ(0, GetNbBitsFlux(i)) << "stream " << i << " left behind";
}

INSTANTIATE_TEST_SUITE_P(Stockages, FluxStockage, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Memoire" : "Fichier"; });

// File streams whose temporary file falls short.
class FluxFichierCourt : public ::testing::Test {
  protected:
    void TearDown() override
    {
        for (int16_t i = 1; i < GetNbEntreesFlux(); i++)
            DisposeFlux(i);
    }
};

TEST_F(FluxFichierCourt, AShortReadCountsOnlyWhatWasRead)
{
    const int16_t i = NewFlux("Tst", 0, kStockageFichier, k44, 16);
    std::vector<int16_t> v(1000, 7);
    ASSERT_EQ(1000, WriteFluxNatifPosition(i, 0, v.data(), 1000));
    // The file loses its second half behind the stream's back.
    FILE *f = TempGetFILE(GetFichierTempFlux(i));
    ASSERT_NE(nullptr, f);
    // Samples still in the FILE buffer would otherwise be written after the cut and lengthen the
    // file again.
    fflush(f);
    // 1000 bytes are 500 samples of 16 bits, while the stream still counts 1000.
    ASSERT_EQ(0, ftruncate(fileno(f), 1000));
    const int32_t rapports = GetNbRapportsErreurs();
    std::vector<int16_t> r(800, -1);
    // A failing file differs from a read past the stream's end: here the missing samples are not
    // counted and the position stops at 500. The rest of the buffer is still cleared, so r[500] is
    // 0 and not -1.
    EXPECT_EQ(500, ReadFluxNatifPosition(i, 0, r.data(), 800));
    EXPECT_EQ(500u, GetPosFlux(i));
    EXPECT_EQ(7, r[499]);
    EXPECT_EQ(0, r[500]);
    EXPECT_GT(GetNbRapportsErreurs(), rapports);
}

TEST_F(FluxFichierCourt, AShortWriteCountsOnlyWhatWasWrittenAndFlagsTheStream)
{
    const int16_t i = NewFlux("Tst", 0, kStockageFichier, k44, 16);
    // Files of this process may not grow past 64 KiB for the test.
    struct rlimit avant;
    getrlimit(RLIMIT_FSIZE, &avant);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error instead.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = avant;
    // Only the soft limit is lowered, so that it can be raised again below.
    limite.rlim_cur = 65536;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limite));
    std::vector<int16_t> v(65536, 3);
    // 65536 samples need 131072 bytes, twice the limit, so at most 32768 can be written.
    const int32_t ecrits = WriteFluxNatifPosition(i, 0, v.data(), 65536);
    // Put back before the checks, so that no later file write in the process meets the limit.
    setrlimit(RLIMIT_FSIZE, &avant);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_LT(ecrits, 65536);
    EXPECT_LE(ecrits, 32768);
    EXPECT_EQ((uint32_t)ecrits, GetPosFlux(i));
    EXPECT_EQ((uint32_t)ecrits, GetTailleFlux(i));
    EXPECT_TRUE(EstErreurEcritureFlux(i));
    // The next stream takes the freed index, and the error flag must not pass to it.
    DisposeFlux(i);
    EXPECT_FALSE(EstErreurEcritureFlux(NewFlux("Tst", 0, kStockageFichier, k44, 16)));
}

} // namespace

}  // namespace flux_test
