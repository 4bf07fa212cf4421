// The compact save of an instrument's samples (conversion mode 1): a
// sample of 1200 samples or more is stored as MP3 (packing 4), a shorter
// one as plain 16-bit data, and both read back from the block.
#include "BreInstrumentNatif.h"
#include "ByteOrder.h"
#include "EchantillonTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sauvegarde_compacte_test {

namespace {

std::vector<int16_t> Sinus(size_t n, double periode)
{
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; i++)
        s[i] = (int16_t)std::lround(8000 * std::sin(2 * M_PI * (double)i / periode));
    return s;
}

// The stored header of a sample: its depth, its rate (44100 Hz) and the
// notes 60 and 72, with the packing flags just before them and the data
// length four bytes before those.
struct Stocke {
    uint16_t compactage;
    uint32_t longueur;
};
std::vector<Stocke> EntetesStockees(const Octets &o)
{
    const Octets motif = {0, 16, 0xAC, 0x44, 0, 0, 0, 60, 0, 72};
    std::vector<Stocke> r;
    for (auto it = o.begin(); (it = std::search(it, o.end(), motif.begin(), motif.end())) != o.end(); ++it) {
        const size_t p = (size_t)(it - o.begin());
        r.push_back({(uint16_t)(o[p - 2] << 8 | o[p - 1]), BE32(&o[p - 6])});
    }
    return r;
}

} // namespace

TEST(SauvegardeCompacte, LongSamplesAreStoredAsMp3AndShortOnesPlainAndBothReopen)
{
    std::unique_ptr<Instrument> slot(new Instrument());
    InitInstrument(slot.get());
    slot->alloue = 1;
    snprintf(slot->nom, sizeof slot->nom, "%s", "Bell");
    slot->echantillonsCharges = 1;
    slot->modele.nbZones = 2;
    const std::vector<int16_t> court = Sinus(1000, 50);
    slot->modele.echantillons[0][0] = FaitEchantillon16(Sinus(2000, 100), 44100);
    slot->modele.echantillons[0][1] = FaitEchantillon16(court, 44100);
    const Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, 1); });

    const std::vector<Stocke> e = EntetesStockees(o);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].compactage, kCompacteMP3);
    EXPECT_LT(e[0].longueur, 2000u * 2) << "coded";
    EXPECT_EQ(e[1].compactage & ~kCompacteGrandBoutien, 0) << "plain";
    EXPECT_EQ(e[1].longueur, 1000u * 2);

    std::unique_ptr<Instrument> lu(new Instrument());
    InitInstrument(lu.get());
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitInstrument(lu.get()), 1); }), 0);
    ASSERT_EQ(lu->modele.nbZones, 2);
    Handle mp3 = lu->modele.echantillons[0][0], plat = lu->modele.echantillons[0][1];
    ASSERT_NE(mp3, nullptr);
    ASSERT_NE(plat, nullptr);
    EXPECT_EQ(+EnteteDe(mp3).compactage, kCompacteMP3);
    // The coder's delay of 1048 samples is taken off.
    EXPECT_EQ(EchantillonsPlats16(mp3).size(), 2000u - 1048);
    EXPECT_EQ(EchantillonsPlats16(plat), court);
}

}  // namespace sauvegarde_compacte_test
