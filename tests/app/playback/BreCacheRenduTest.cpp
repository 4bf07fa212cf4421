// The render cache of velocity variants for instruments of user sample
// files (temporary files of the run): the file layout with the filters
// off, the variants of a 22050 Hz sample, distinct names per instrument,
// and a damaged cache rebuilt instead of misread.
#include "BreCacheRendu.h"
#include "EchantillonTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace bre_cache_rendu_test {

namespace {

enum { kEchantillons = 1, kDures = 2, kDouces = 3 };

struct Cache : ::testing::Test {
    std::vector<std::unique_ptr<Instrument>> instruments;
    Instrument *Nouveau()
    {
        instruments.emplace_back(new Instrument{});
        Instrument *ins = instruments.back().get();
        ins->variantesVelocite = 1;
        ins->depuisFichier = 1;
        return ins;
    }
    void TearDown() override
    {
        for (auto &ins : instruments) {
            SupprimeCacheRendu(ins.get());
            for (auto &table : ins->modele.echantillons)
                for (Handle &h : table)
                    if (h) {
                        DisposeHandleMem(h);
                        h = nullptr;
                    }
        }
    }
    static std::vector<uint8_t> Fichier(Instrument *ins)
    {
        char chemin[2048];
        EXPECT_TRUE(CheminCacheRendu(ins, chemin, sizeof chemin));
        std::ifstream f(chemin, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
    static Handle Sinus(uint32_t hz, size_t n = 2000)
    {
        std::vector<int16_t> s(n);
        for (size_t i = 0; i < n; i++)
            s[i] = (int16_t)std::lround(10000 * std::sin(2 * M_PI * 440.0 * i / hz) +
                                         8000 * std::sin(2 * M_PI * 5000.0 * i / hz));
        return FaitEchantillon16(s, hz);
    }
};

TEST_F(Cache, FiltersOffWriteZeroLengthsForEveryUsedSlot)
{
    Instrument *ins = Nouveau();
    ins->modele.echantillons[kEchantillons][0] = Sinus(44100);
    ins->modele.echantillons[kEchantillons][7] = Sinus(44100);
    ASSERT_EQ(CacheRenduNumerique(ins), 1);
    // "001C", then soft and hard lengths 0 for slots 0 and 7.
    std::vector<uint8_t> attendu = {'0', '0', '1', 'C'};
    attendu.resize(4 + 4 * 4, 0);
    EXPECT_EQ(Fichier(ins), attendu);
    EXPECT_EQ(ins->modele.echantillons[kDouces][0], nullptr);
}

TEST_F(Cache, SampleFileInstrumentsGetNumberedNames)
{
    Instrument *a = Nouveau(), *b = Nouveau();
    ASSERT_EQ(CacheRenduNumerique(a), 1);
    ASSERT_EQ(CacheRenduNumerique(b), 1);
    char ca[2048], cb[2048];
    ASSERT_TRUE(CheminCacheRendu(a, ca, sizeof ca));
    ASSERT_TRUE(CheminCacheRendu(b, cb, sizeof cb));
    const std::string na(ca), nb(cb);
    // Numbers count from 1 in a run (each test is a process of its own).
    ASSERT_GE(a->numeroCache, 1u);
    EXPECT_EQ(b->numeroCache, a->numeroCache + 1);
    char fin[16];
    snprintf(fin, sizeof fin, "-%08x.tmp", (unsigned)a->numeroCache);
    EXPECT_EQ(na.substr(na.size() - 13), fin);
    snprintf(fin, sizeof fin, "-%08x.tmp", (unsigned)b->numeroCache);
    EXPECT_EQ(nb.substr(nb.size() - 13), fin);
    EXPECT_EQ(na.substr(0, na.size() - 13), nb.substr(0, nb.size() - 13));
    EXPECT_NE(na.find("/Tiva-"), std::string::npos);
}

TEST_F(Cache, VariantOfA22050HzSampleIsStoredBackAtItsRate)
{
    Instrument *ins = Nouveau();
    ins->modele.echantillons[kEchantillons][0] = Sinus(22050);
    ins->filtresDoux[0] = {0, 100.0f, 2.0f, 0.0f}; // low-pass near 880 Hz
    ASSERT_EQ(CacheRenduNumerique(ins), 1);
    Handle douce = ins->modele.echantillons[kDouces][0];
    ASSERT_NE(douce, nullptr);
    EXPECT_EQ(ins->modele.echantillons[kDures][0], nullptr);
    const EchantillonDgit e = EnteteDe(douce);
    EXPECT_EQ(e.frequence, PackSampleRate(22050));
    EXPECT_EQ(e.nbBits, 16);
    EXPECT_NEAR((double)e.longueur, 2000.0, 2.0);
    // The 5 kHz part is filtered out: neighbouring samples move little.
    const int16_t *s = (const int16_t *)(*douce + kEnteteEchantillonDgit);
    double ecart = 0, ecartSource = 0;
    const int16_t *src = (const int16_t *)(*ins->modele.echantillons[kEchantillons][0] + kEnteteEchantillonDgit);
    for (int i = 500; i < 1500; i++) {
        ecart += std::abs(s[i] - s[i - 1]);
        ecartSource += std::abs(src[i] - src[i - 1]);
    }
    EXPECT_LT(ecart, ecartSource / 3);

    // Read back from the file: the same bytes.
    const Size n = GetHandleSize(douce);
    std::vector<uint8_t> avant((uint8_t *)*douce, (uint8_t *)*douce + n);
    ASSERT_EQ(CacheRenduNumerique(ins), 1);
    douce = ins->modele.echantillons[kDouces][0];
    ASSERT_NE(douce, nullptr);
    EXPECT_EQ(std::vector<uint8_t>((uint8_t *)*douce, (uint8_t *)*douce + GetHandleSize(douce)), avant);
}

TEST_F(Cache, ALengthBeyondTheFileRebuildsTheCache)
{
    Instrument *ins = Nouveau();
    ins->modele.echantillons[kEchantillons][0] = Sinus(44100, 300);
    ins->filtresDurs[0] = {1, 100.0f, 4.0f, 30.0f};
    ASSERT_EQ(CacheRenduNumerique(ins), 1);
    const std::vector<uint8_t> bon = Fichier(ins);
    ASSERT_GT(bon.size(), 12u);
    // The soft length of slot 0 claims far more than the file holds.
    std::vector<uint8_t> abime(bon.begin(), bon.begin() + 12);
    abime[4] = 0xFF;
    abime[5] = 0xFF;
    char chemin[2048];
    ASSERT_TRUE(CheminCacheRendu(ins, chemin, sizeof chemin));
    {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write((const char *)abime.data(), (std::streamsize)abime.size());
    }
    ASSERT_EQ(CacheRenduNumerique(ins), 1);
    EXPECT_EQ(Fichier(ins), bon);
    EXPECT_EQ(ins->modele.echantillons[kDouces][0], nullptr);
    EXPECT_NE(ins->modele.echantillons[kDures][0], nullptr);

    // A file that is not a cache of ours is left alone: no variants.
    {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f << "RIFF....";
    }
    ASSERT_EQ(CacheRenduNumerique(ins), 1);
    EXPECT_EQ(ins->modele.echantillons[kDures][0], nullptr);
    EXPECT_EQ(Fichier(ins).size(), 8u);
}

TEST_F(Cache, NothingIsBuiltWithoutVariantsOrOutsideModeZero)
{
    Instrument *ins = Nouveau();
    ins->modele.echantillons[kEchantillons][0] = Sinus(44100, 100);
    ins->filtresDoux[0] = {0, 100.0f, 2.0f, 0.0f};
    ins->modeVelocite = 1;
    EXPECT_EQ(CacheRenduNumerique(ins), 1);
    EXPECT_EQ(ins->modele.echantillons[kDouces][0], nullptr);
    EXPECT_EQ(ins->numeroCache, 0u);
}

} // namespace

}  // namespace bre_cache_rendu_test
