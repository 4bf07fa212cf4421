// Sample record conversion: golden packed layouts worked out from the
// record format, round trips of every packer that exists, depth and rate
// conversions on small known signals, and damaged packed records that must
// be refused without reading past their bytes.
#include "BreAlertes.h"
#include "EchantillonTestSupport.h"
#include "FluxBitsMLAP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace scvtdgit_test {

namespace {

typedef std::vector<uint8_t> Octets;

const uint32_t k44100 = 0xAC440000u;
const uint32_t k22050 = 0x56220000u;

std::vector<int16_t> Sinus(size_t n, double amplitude = 12000, double periode = 50)
{
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; i++)
        s[i] = (int16_t)(amplitude * std::sin(2 * M_PI * (double)i / periode));
    return s;
}

// A record with the given header values and raw data bytes.
Handle FaitBrut(uint16_t compactage, uint16_t bits, uint32_t longueur, const Octets &donnees)
{
    Handle h = NewHandleMemClear((Size)(donnees.size() + kSurplusEchantillonDgit), TELO_FOURCC('t', 'e', 's', 't'));
    EchantillonDgit e = {};
    e.compactage = compactage;
    e.nbBits = bits;
    e.frequence = k22050;
    e.longueur = longueur;
    memcpy(*h, &e, sizeof e);
    if (!donnees.empty())
        memcpy(*h + kEnteteEchantillonDgit, donnees.data(), donnees.size());
    return h;
}

struct Libere {
    Handle h;
    ~Libere() { DisposeHandleMem(h); }
};

TEST(SCVTDGIT, PackedSampleRates)
{
    EXPECT_EQ(PackSampleRate(44100), 0xAC440000u);
    EXPECT_EQ(PackSampleRate(96000), 0xF0017700u);
    EXPECT_EQ(PackSampleRate(61439), 0xEFFF0000u);
    EXPECT_EQ(PackSampleRate(61440), 0xF000F000u);
    EXPECT_EQ(UnpackSampleRate(0xF0000000u), 61440u);
    EXPECT_EQ(UnpackSampleRate(0xF0000001u), 1u);
    EXPECT_EQ(UnpackSampleRate(0xF0017700u), 96000u);
    EXPECT_EQ(ConvertitPositionSR(1000, k44100, k22050), 500u);
    EXPECT_EQ(ConvertitPositionSR(1000, k22050, k44100), 2000u);
}

TEST(SCVTDGIT, SameFormIsASeparateCopyWithItsLoopCorrected)
{
    Libere source{FaitEchantillon16({1, 2, 3, 4})};
    EchantillonDgit e = EnteteDe(source.h);
    e.debutBoucle = 1;
    e.finBoucle = 0x80000004u; // the end at the sample count, a fraction of 128/256
    memcpy(*source.h, &e, sizeof e);
    Libere copie{CvtBuffDugit(source.h, 16, k44100, 0)};
    ASSERT_NE(copie.h, nullptr);
    EXPECT_NE(copie.h, source.h);
    EXPECT_EQ(Mots16(copie.h), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(+EnteteDe(copie.h).finBoucle, 0x80000003u);
    EXPECT_EQ(+EnteteDe(copie.h).debutBoucle, 0);
    EXPECT_EQ(+EnteteDe(source.h).finBoucle, 0x80000004u);
    EXPECT_EQ(+EnteteDe(copie.h).noteRacine, 60);
    EXPECT_EQ(+EnteteDe(copie.h).noteHaute, 72);
}

TEST(SCVTDGIT, DepthConversions)
{
    Libere huit{FaitEchantillon8({0, 128, 255, 1})};
    Libere seize{ConvertitBitsEchantillon(huit.h, 16)};
    EXPECT_EQ(Mots16(seize.h), (std::vector<int16_t>{-32768, 0, 32512, -32512}));
    // 16 to 8: the high byte plus 128, truncated.
    Libere s16{FaitEchantillon16({-32768, -1, 0, 255, 256, 32767})};
    Libere s8{ConvertitBitsEchantillon(s16.h, 8)};
    EXPECT_EQ(+EnteteDe(s8.h).nbBits, 8);
    EXPECT_EQ(DonneesDe(s8.h), (Octets{0, 127, 128, 128, 129, 255}));
    const int32_t rapports = GetNbRapportsErreurs();
    Libere douze{ConvertitBitsEchantillon(s16.h, 12)};
    EXPECT_EQ(GetNbRapportsErreurs(), rapports + 1);
}

TEST(SCVTDGIT, RateConversions)
{
    // 44100 to 22050: step 512, every second sample.
    Libere haut{FaitEchantillon16({0, 10, 20, 30, 40, 50})};
    Libere bas{CvtBuffDugit(haut.h, 16, k22050, 0)};
    ASSERT_NE(bas.h, nullptr);
    EXPECT_EQ(Mots16(bas.h), (std::vector<int16_t>{0, 20, 40}));
    EXPECT_EQ(+EnteteDe(bas.h).frequence, k22050);

    // 22050 to 44100: step 128, odd outputs the mean rounded down, the last
    // one with the spare value 0. The loop 1..3 becomes 2..6, then pulled
    // back by one as its end reaches the count.
    Libere lent{FaitEchantillon16({0, 100, -201}, 22050)};
    EchantillonDgit e = EnteteDe(lent.h);
    e.debutBoucle = 1;
    e.finBoucle = 3;
    memcpy(*lent.h, &e, sizeof e);
    Libere direct{ConvertitSREchantillon(lent.h, k44100)};
    EXPECT_EQ(Mots16(direct.h), (std::vector<int16_t>{0, 50, 100, -51, -201, -101}));
    EXPECT_EQ(+EnteteDe(direct.h).debutBoucle, 2);
    EXPECT_EQ(+EnteteDe(direct.h).finBoucle, 6u);
    Libere vite{CvtBuffDugit(lent.h, 16, k44100, 0)};
    EXPECT_EQ(+EnteteDe(vite.h).debutBoucle, 1);
    EXPECT_EQ(+EnteteDe(vite.h).finBoucle, 5u);

    // 8-bit data at another rate and depth go through 16 bits and back.
    Libere huit{FaitEchantillon8({128, 160, 192, 224}, 44100)};
    Libere r8{CvtBuffDugit(huit.h, 8, k22050, 0)};
    EXPECT_EQ(DonneesDe(r8.h), (Octets{128, 192}));
    // 8-bit data cannot be resampled directly.
    EXPECT_EQ(ConvertitSREchantillon(huit.h, k22050), nullptr);
}

TEST(SCVTDGIT, HalfRatePacking)
{
    // Five samples: the length becomes 6 and s0, s2, s4 are kept; unpacking
    // uses the two-point rules only.
    Libere cinq{FaitEchantillon16({1000, 7, 2000, 7, -3000})};
    Libere demi{CvtBuffDugit(cinq.h, 16, k44100, Compacte1MotSur2)};
    EXPECT_EQ(+EnteteDe(demi.h).compactage, Compacte1MotSur2);
    EXPECT_EQ(+EnteteDe(demi.h).longueur, 6u);
    EXPECT_EQ(DonneesDe(demi.h).size(), 6u);
    EXPECT_EQ(EchantillonsPlats16(demi.h), (std::vector<int16_t>{1000, 1500, 2000, -500, -3000, -1500}));

    // Five stored samples 0, 100, .., 400: position 3 gets
    // (2*100 - 0 + 2*200 - 300 + 8*150) / 10 = 150, position 5 gets
    // (2*200 - 100 + 2*300 - 400 + 8*250) / 10 = 250; 1 and 7 the means,
    // 9 half the last.
    Libere stocke{FaitEchantillon16({0, 100, 200, 300, 400, 0, 0, 0, 0, 0}, 44100, Compacte1MotSur2)};
    EXPECT_EQ(EchantillonsPlats16(stocke.h),
              (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 350, 400, 200}));

    Libere huit{FaitEchantillon8({1, 2, 3, 4})};
    Libere refuse{CvtBuffDugit(huit.h, 8, EnteteDe(huit.h).frequence, Compacte1MotSur2)};
    EXPECT_EQ(+EnteteDe(refuse.h).compactage, 0);
}

TEST(SCVTDGIT, RunLengthGoldenCodes)
{
    // 8-bit: 1; 0x80 escaped; twenty 9s as one run (n = 19); four 7s that
    // end the data stay plain. Prefix: two zero bytes, the length 26.
    Octets d8 = {1, 0x80};
    d8.insert(d8.end(), 20, 9);
    d8.insert(d8.end(), 4, 7);
    Libere s8{FaitEchantillon8(d8)};
    Libere p8{CvtBuffDugit(s8.h, 8, EnteteDe(s8.h).frequence, 0x4008)};
    EXPECT_EQ(+EnteteDe(p8.h).compactage, 0x4008);
    EXPECT_EQ(DonneesDe(p8.h), (Octets{0, 0, 0, 0, 0, 26, 1, 0x80, 0, 0x80, 19, 9, 7, 7, 7, 7}));
    EXPECT_EQ(DonneesDe(Libere{CvtBuffDugit(p8.h, 8, EnteteDe(s8.h).frequence, 0)}.h), d8);

    // 16-bit: the word 0x1234; 0x8000 escaped; six 0x0102 as one run, which
    // may take in the last word.
    std::vector<int16_t> d16 = {0x1234, (int16_t)0x8000, 0x0102, 0x0102, 0x0102, 0x0102, 0x0102, 0x0102};
    Libere s16{FaitEchantillon16(d16)};
    Libere p16{CvtBuffDugit(s16.h, 16, k44100, kCompacteRLE)};
    EXPECT_EQ(+EnteteDe(p16.h).compactage, kCompacteRLE);
    EXPECT_EQ(DonneesDe(p16.h),
              (Octets{0, 0, 0, 0, 0, 16, 0x12, 0x34, 0x80, 0, 0, 0x80, 0, 5, 0x01, 0x02}));
    EXPECT_EQ(EchantillonsPlats16(p16.h), d16);

    // 300 equal words: a run of 256 and one of 44.
    Libere long16{FaitEchantillon16(std::vector<int16_t>(300, -2))};
    Libere pl{CvtBuffDugit(long16.h, 16, k44100, kCompacteRLE)};
    EXPECT_EQ(DonneesDe(pl.h), (Octets{0, 0, 0, 0, 0x02, 0x58, 0x80, 0, 255, 0xFF, 0xFE, 0x80, 0, 43, 0xFF, 0xFE}));

    // Five equal bytes at the end: a run of four and one plain byte.
    Libere cinq{FaitEchantillon8({3, 3, 3, 3, 3, 3, 3, 3, 5, 5, 5, 5, 5})};
    Libere pc{CvtBuffDugit(cinq.h, 8, EnteteDe(cinq.h).frequence, kCompacteRLE)};
    EXPECT_EQ(DonneesDe(pc.h), (Octets{0, 0, 0, 0, 0, 13, 0x80, 7, 3, 0x80, 3, 5, 5}));
}

TEST(SCVTDGIT, RunLengthGivesUpWhenItDoesNotShrinkAndReadsOldTotals)
{
    std::mt19937 alea(1);
    Octets bruit(200);
    for (uint8_t &b : bruit)
        b = (uint8_t)alea();
    Libere s{FaitEchantillon8(bruit)};
    Libere p{CvtBuffDugit(s.h, 8, EnteteDe(s.h).frequence, kCompacteRLE)};
    EXPECT_EQ(+EnteteDe(p.h).compactage, 0);
    EXPECT_EQ(DonneesDe(p.h), bruit);

    // An 8-bit total stored low byte first (26 as 1A 00 00 00).
    Libere ancien{FaitBrut(kCompacteRLE, 8, 26, {0, 0, 0x1A, 0, 0, 0, 0x80, 24, 4, 9})};
    Libere plat{CvtBuffDugit(ancien.h, 8, k22050, 0)};
    Octets attendu(26, 4);
    attendu[25] = 9;
    ASSERT_NE(plat.h, nullptr);
    EXPECT_EQ(DonneesDe(plat.h), attendu);
}

TEST(SCVTDGIT, StepTablePacking)
{
    // A constant signal: M = 0 gives an all-zero table and code 127 for
    // every following sample; record n + 281 bytes, first sample big-endian.
    Libere constant{FaitEchantillon16(std::vector<int16_t>(10, 1234))};
    Libere pc{CvtBuffDugit(constant.h, 16, k44100, CompacteFibo8bits)};
    EXPECT_EQ(+EnteteDe(pc.h).compactage, CompacteFibo8bits);
    EXPECT_EQ(GetTailleHandle(pc.h), 10 + 281);
    const Octets d = DonneesDe(pc.h);
    EXPECT_EQ(Octets(d.begin(), d.begin() + 256), Octets(256, 0));
    EXPECT_EQ(d[256], 0x04);
    EXPECT_EQ(d[257], 0xD2);
    EXPECT_EQ(Octets(d.begin() + 258, d.end()), Octets(9, 127));
    EXPECT_EQ(EchantillonsPlats16(pc.h), std::vector<int16_t>(10, 1234));

    // A sine comes back close to itself: the table spans the largest step.
    const std::vector<int16_t> s = Sinus(2000);
    Libere sinus{FaitEchantillon16(s)};
    Libere ps{CvtBuffDugit(sinus.h, 16, k44100, CompacteFibo8bits)};
    EXPECT_EQ(DonneesDe(ps.h)[0], 0);
    const std::vector<int16_t> r = EchantillonsPlats16(ps.h);
    ASSERT_EQ(r.size(), s.size());
    for (size_t i = 0; i < s.size(); i++)
        EXPECT_NEAR(r[i], s[i], 200) << i;
}

TEST(SCVTDGIT, BigEndianAndMlapForms)
{
    const std::vector<int16_t> s = Sinus(1500);
    Libere plat{FaitEchantillon16(s)};
    Libere gb{CvtBuffDugit(plat.h, 16, k44100, kCompacteGrandBoutien)};
    EXPECT_EQ(+EnteteDe(gb.h).compactage, kCompacteGrandBoutien);
    EXPECT_EQ(DonneesDe(gb.h)[2], (uint8_t)((uint16_t)s[1] >> 8));
    EXPECT_EQ(EchantillonsPlats16(gb.h), s);

    // MLAP: the words are swapped to big-endian before compression.
    Libere ml{CvtBuffDugit(plat.h, 16, k44100, kCompacteMLAP)};
    EXPECT_EQ(+EnteteDe(ml.h).compactage, 0x4020);
    const Octets d = DonneesDe(ml.h);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "MLAP");
    EXPECT_LT(d.size(), s.size() * 2);
    EXPECT_EQ(EchantillonsPlats16(ml.h), s);

    // An empty record stays plain: readers refuse an MLAP stream of nothing.
    Libere vide{FaitEchantillon16({})};
    Libere mv{CvtBuffDugit(vide.h, 16, k44100, kCompacteMLAP)};
    EXPECT_EQ(+EnteteDe(mv.h).compactage, 0);
}

TEST(SCVTDGIT, OggVorbisPackingRoundTrips)
{
    const std::vector<int16_t> s = Sinus(8000, 10000, 100.0);
    Libere plat{FaitEchantillon16(s)};
    Libere ogg{CvtBuffDugit(plat.h, 16, k44100, kCompacteOgg)};
    ASSERT_NE(ogg.h, nullptr);
    EXPECT_EQ(+EnteteDe(ogg.h).compactage, kCompacteOgg);
    EXPECT_EQ(+EnteteDe(ogg.h).longueur, s.size());
    const Octets d = DonneesDe(ogg.h);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "OggS");
    const std::vector<int16_t> r = EchantillonsPlats16(ogg.h);
    ASSERT_EQ(r.size(), s.size());
    double signal = 0, bruit = 0;
    for (size_t i = 1000; i < s.size() - 1000; i++) {
        signal += (double)s[i] * s[i];
        bruit += ((double)r[i] - s[i]) * ((double)r[i] - s[i]);
    }
    EXPECT_GT(10 * std::log10(signal / bruit), 15.0);
}

TEST(SCVTDGIT, MpegPackingFromTwelveHundredSamples)
{
    // 1200 samples and more are stored as MP3 and come back without the
    // coder's delay of 1048 samples, at the level they had; fewer stay plain. Data holding no MPEG frame is refused as
    // damaged, without an alert of its own (the player names the sound in
    // its one alert).
    const std::vector<int16_t> s = Sinus(8000, 3000, 100.0);
    Libere plat{FaitEchantillon16(s)};
    Libere p{CvtBuffDugit(plat.h, 16, k44100, kCompacteMP3)};
    ASSERT_NE(p.h, nullptr);
    EXPECT_EQ(+EnteteDe(p.h).compactage, kCompacteMP3);
    const Octets d = DonneesDe(p.h);
    ASSERT_GT(d.size(), 2u);
    EXPECT_EQ(d[0], 0xFF);
    EXPECT_EQ(d[1] & 0xE0, 0xE0);
    const std::vector<int16_t> r = EchantillonsPlats16(p.h);
    ASSERT_EQ(r.size(), s.size() - 1048);
    double avant = 0, apres = 0;
    for (size_t i = 1000; i < r.size() - 1000; i++) {
        avant += (double)s[i] * s[i];
        apres += (double)r[i] * r[i];
    }
    EXPECT_NEAR(std::sqrt(apres / avant), 1.0, 0.1);
    EXPECT_FALSE(EchantillonEndommage());
    Libere court{FaitEchantillon16(Sinus(1199))};
    Libere q{CvtBuffDugit(court.h, 16, k44100, kCompacteMP3)};
    EXPECT_EQ(+EnteteDe(q.h).compactage, 0);
    Libere mp3{FaitBrut(kCompacteMP3, 16, 3000, Octets(500, 0xFF))};
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(CvtBuffDugit(mp3.h, 16, k44100, 0), nullptr);
    EXPECT_TRUE(EchantillonEndommage());
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    EXPECT_EQ(CvtBuffDugit(nullptr, 16, k44100, 0), nullptr);
}

TEST(SCVTDGIT, DamagedRecordsAreRefused)
{
    struct Cas {
        const char *nom;
        uint16_t compactage, bits;
        uint32_t longueur;
        Octets donnees;
    } cas[] = {
        {"plain claims more samples", 0, 16, 1000000, Octets(10, 1)},
        {"plain with an odd depth", 0, 12, 1, Octets(10, 1)},
        {"run-length total of 4 GB", kCompacteRLE, 8, 4, {0, 0, 0xFF, 0xFF, 0xFF, 0xF0, 1, 2}},
        {"run-length codes past the total", kCompacteRLE, 8, 4, {0, 0, 0, 0, 0, 4, 0x80, 200, 1}},
        {"run-length escape cut short", kCompacteRLE, 16, 2, {0, 0, 0, 0, 0, 4, 0x80, 0, 3}},
        {"run-length short of the samples", kCompacteRLE, 16, 100, {0, 0, 0, 0, 0, 4, 1, 2, 3, 4}},
        {"run-length without prefix", kCompacteRLE, 8, 4, {0, 0}},
        {"half-rate claims more", Compacte1MotSur2, 16, 100000, Octets(40, 3)},
        {"half-rate on 8-bit data", Compacte1MotSur2, 8, 4, Octets(4, 3)},
        {"step table claims more", CompacteFibo8bits, 16, 5000, Octets(300, 0)},
        {"step table code -128", CompacteFibo8bits, 16, 3, [] {
             Octets o(256 + 2 + 2, 0);
             o[259] = 0x80;
             return o;
         }()},
        {"MLAP garbage", kCompacteMLAP | kCompacteGrandBoutien, 16, 4, {'M', 'L', 'A', 'P', 0, 1, 1, 2}},
        {"MLAP shorter than the samples", kCompacteMLAP, 16, 1000, [] {
             Octets o = {'M', 'L', 'A', 'P', 0, 1, 0, 0, 0, 4, 0, 0, 2, 0x58, 6};
             o.insert(o.end(), {0x00, 0xA0, 0, 0, 0, 0});
             return o;
         }()},
        {"Ogg garbage", kCompacteOgg, 16, 100, Octets(64, 0x4F)},
        {"record shorter than a header", 0, 16, 0, {}},
    };
    for (const Cas &c : cas) {
        Handle h = FaitBrut(c.compactage, c.bits, c.longueur, c.donnees);
        if (c.donnees.empty())
            RetailleHandle(h, 10);
        EXPECT_EQ(CvtBuffDugit(h, 16, k44100, 0), nullptr) << c.nom;
        EXPECT_TRUE(EchantillonEndommage()) << c.nom << ": damaged, not out of memory";
        DisposeHandleMem(h);
    }
}

TEST(SCVTDGIT, FlippedPackedRecordsConvertOrFailCleanly)
{
    const std::vector<int16_t> s = Sinus(1300, 9000, 37);
    std::vector<int16_t> marches(1300);
    for (size_t i = 0; i < marches.size(); i++)
        marches[i] = (int16_t)((i / 100) * 700 - 4000);
    Libere plat{FaitEchantillon16(s)};
    Libere platMarches{FaitEchantillon16(marches)};
    std::vector<Handle> formes = {CvtBuffDugit(plat.h, 16, k44100, kCompacteMLAP),
                                  CvtBuffDugit(platMarches.h, 16, k44100, kCompacteRLE),
                                  CvtBuffDugit(plat.h, 16, k44100, CompacteFibo8bits),
                                  CvtBuffDugit(plat.h, 16, k44100, Compacte1MotSur2),
                                  CvtBuffDugit(plat.h, 16, k44100, kCompacteOgg)};
    std::mt19937 alea(11);
    for (Handle forme : formes) {
        ASSERT_NE(forme, nullptr);
        ASSERT_NE(+EnteteDe(forme).compactage, 0);
        for (int essai = 0; essai < 60; essai++) {
            Handle abime = HandToHandMem(forme, TELO_FOURCC('t', 'e', 's', 't'));
            const Size n = GetTailleHandle(abime);
            for (int k = 0; k < 1 + essai % 3; k++)
                (*abime)[alea() % (uint32_t)n] ^= (char)(1 + alea() % 255);
            if (essai % 5 == 0)
                RetailleHandle(abime, (Size)(alea() % (uint32_t)n));
            DisposeHandleMem(CvtBuffDugit(abime, 16, k44100, 0));
            DisposeHandleMem(abime);
        }
        DisposeHandleMem(forme);
    }
}

} // namespace

}  // namespace scvtdgit_test
