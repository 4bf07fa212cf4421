// Instrument blocks: free slots, round trips of the playing and MIDI
// settings, older output codes, and zone counts and sample lengths that a
// file cannot back up.
#include "BREPOBJ.h"
#include "BreInstrumentNatif.h"
#include "ByteOrder.h"
#include "EchantillonTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace bre_instrument_natif_test {

namespace {

// Slots are large: keep them off the stack.
std::unique_ptr<Instrument> NouveauSlot()
{
    std::unique_ptr<Instrument> slot(new Instrument());
    InitInstrument(slot.get());
    slot->alloue = 1;
    snprintf(slot->nom, sizeof slot->nom, "%s", "Piano");
    slot->sortie = TELO_FOURCC('m', 'i', 'd', 'i');
    slot->port = 1;
    slot->banque = (5 << 7) | 3;
    slot->programmeMidi = 41;
    slot->groupeAFixe = 1;
    slot->groupeA[2] = 300;
    return slot;
}

// Offset of the zone count in a block written for the current version: the
// "DGIT" tag, sub-version, two bytes, the template values (13 bytes) and
// four envelope groups (52 bytes).
size_t OffsetNombreZones(const Octets &o)
{
    const std::string s(o.begin(), o.end());
    return s.find("DGIT") + 4 + 2 + 2 + 13 + 52;
}

TEST(InstrumentNatif, FreeSlotIsTwoZeroBytes)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    (*partition)->instruments[0].alloue = 0;
    EXPECT_EQ(EcritOctets(0, [&] { EcritInstrumentPartition(partition, 0, false, 0); }), (Octets{0, 0}));
    DisposePartition(partition);
}

TEST(InstrumentNatif, SettingsRoundTripAndOldBanksSwapHalves)
{
    auto slot = NouveauSlot();
    const Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, 0); });
    auto lu = NouveauSlot();
    InitInstrument(lu.get());
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitInstrument(lu.get()), 1); }), 0);
    EXPECT_STREQ(lu->nom, "Piano");
    EXPECT_EQ(lu->port, 1);
    EXPECT_EQ(lu->banque, slot->banque);
    EXPECT_EQ(lu->programmeMidi, 41);
    EXPECT_EQ(lu->groupeA[2], 300);

    // A file older than 0x0810 stored the two 7-bit halves the other way.
    const Octets v0800 = EcritOctets(0x0800, [&] { EcritInstrument(slot.get(), false, 0); });
    auto ancien = NouveauSlot();
    EXPECT_EQ(LitOctetsAvec(v0800, 0x0800, [&] { EXPECT_EQ(LitInstrument(ancien.get()), 1); }), 0);
    EXPECT_EQ(ancien->banque, (3 << 7) | 5);
}

TEST(InstrumentNatif, OldOutputCodesMapToKindAndPort)
{
    struct Cas {
        uint16_t code;
        OSType sortie;
        int32_t port;
    };
    const Cas cas[] = {{3, TELO_FOURCC('m', 'i', 'd', 'i'), 1},
                       {13, TELO_FOURCC('m', 'i', 'd', 'i'), 1}, // port 4, modulo 3
                       {7, TELO_FOURCC('q', 'u', 'i', 'c'), 0},
                       {6, TELO_FOURCC('o', 'b', 's', 'n'), 0}};
    for (const Cas &c : cas) {
        // used flag, name "P", two bytes, sound number, the old code, no
        // driver data, the playing settings of 0x9600, then the end tag.
        Octets o = {0, 1, 1, 'P', 0, 0, 0, 0, 0, 0, (uint8_t)(c.code >> 8), (uint8_t)c.code, 0};
        o.insert(o.end(), 1 + 2 * 3 + 4 * 3 + 1 + 1 + 1, 0);
        o.insert(o.end(), 4, 0);
        auto slot = NouveauSlot();
        slot->port = 0;
        EXPECT_EQ(LitOctetsAvec(o, 0x9600, [&] { EXPECT_EQ(LitInstrument(slot.get()), 1); }), 0);
        EXPECT_EQ(slot->sortie, c.sortie);
        EXPECT_EQ(slot->port, c.port);
    }
}

// A MIDI slot of an older document with driver data: the skipped block and
// the settings text, which the slot keeps.
TEST(InstrumentNatif, DriverSettingsTextIsKept)
{
    Octets o = {0, 1, 1, 'P', 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 2, 0xAA, 0xBB, 6, 'P', 'o', 'r', 't', '=', '2'};
    o.insert(o.end(), 1 + 2 * 3 + 4 * 3 + 1 + 1 + 1, 0);
    o.insert(o.end(), 4, 0);
    auto slot = NouveauSlot();
    EXPECT_EQ(LitOctetsAvec(o, 0x9600, [&] { EXPECT_EQ(LitInstrument(slot.get()), 1); }), 0);
    EXPECT_EQ(slot->sortie, TELO_FOURCC('m', 'i', 'd', 'i'));
    EXPECT_STREQ(slot->texteDriver, "Port=2");
}

TEST(InstrumentNatif, ZoneCountsAndSampleLengthsBeyondTheDataAreRefused)
{
    auto slot = NouveauSlot();
    slot->echantillonsCharges = 1;
    slot->modele.nbZones = 2;
    const Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, 0); });
    const size_t z = OffsetNombreZones(o);
    ASSERT_EQ(o.at(z), 0);
    ASSERT_EQ(o.at(z + 1), 2);
    // Two zones without samples store a length of 0 each.
    EXPECT_EQ(Octets(o.begin() + (long)z + 2 + 20, o.begin() + (long)z + 2 + 28), (Octets{0, 0, 0, 0, 0, 0, 0, 0}));

    Octets trop = o;
    trop[z] = 1; // 258 zones: more than the zone table holds
    auto lu = NouveauSlot();
    LitOctetsAvec(trop, 0, [&] { EXPECT_EQ(LitInstrument(lu.get()), 0); });
    EXPECT_EQ(lu->modele.nbZones, 0);

    Octets long_ = o;
    long_[z + 2 + 20] = 0x7F; // a first sample of about 2 GB
    auto lu2 = NouveauSlot();
    EXPECT_EQ(LitOctetsAvec(long_, 0, [&] { EXPECT_EQ(LitInstrument(lu2.get()), 0); }), -1);
    EXPECT_EQ(lu2->modele.echantillons[0][0], nullptr);
}

TEST(InstrumentNatif, ZonesWithoutOwnSamplesStoreNoLengths)
{
    auto slot = NouveauSlot();
    slot->echantillonsCharges = 0;
    slot->sonBase = 0;
    slot->modele.nbZones = 2;
    const Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, 0); });
    const size_t z = OffsetNombreZones(o);
    // Zone count, two 10-byte zones, then the end tag.
    EXPECT_EQ(o.size(), z + 2 + 20 + 4);
}

// The template values and envelope groups sit between the own-samples flag
// and the zone count: six u16, a u8, then four groups of a u8 and three
// u32, all big-endian.
TEST(InstrumentNatif, TemplateValuesAndEnvelopeGroupsRoundTrip)
{
    auto slot = NouveauSlot();
    ModeleEchantillons &m = slot->modele;
    for (int i = 0; i < 6; i++)
        m.valeursModele[i] = (uint16_t)(0x0101 * (i + 1));
    m.octetModele = 0xA5;
    for (int g = 0; g < 4; g++) {
        m.enveloppes[g].octet = (uint8_t)(g + 1);
        for (int k = 0; k < 3; k++)
            m.enveloppes[g].valeurs[k] = 0x10000000u * (uint32_t)(g + 1) + (uint32_t)k;
    }
    const Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, 0); });
    const size_t debut = OffsetNombreZones(o) - 13 - 52;
    const Octets attendu = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 0xA5,
                            1, 0x10, 0, 0, 0, 0x10, 0, 0, 1, 0x10, 0, 0, 2};
    EXPECT_EQ(Octets(o.begin() + (long)debut, o.begin() + (long)(debut + attendu.size())), attendu);

    auto lu = NouveauSlot();
    LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitInstrument(lu.get()), 1); });
    EXPECT_EQ(memcmp(lu->modele.valeursModele, m.valeursModele, sizeof m.valeursModele), 0);
    EXPECT_EQ(lu->modele.octetModele, 0xA5);
    for (int g = 0; g < 4; g++) {
        EXPECT_EQ(lu->modele.enveloppes[g].octet, g + 1);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(+lu->modele.enveloppes[g].valeurs[k], +m.enveloppes[g].valeurs[k]);
    }
}

// Sample sets of sub-version 0x0200 keep only the first template value and
// 12 zones of three words (the fifth, third and fourth zone words).
TEST(InstrumentNatif, OlderSampleSetKeepsItsFirstTemplateValue)
{
    Octets o = {0x02, 0x00, 0, 0, 0x12, 0x34};
    for (int z = 0; z < 12; z++)
        o.insert(o.end(), {0, (uint8_t)z, 0, 1, 0, 2});
    auto lu = NouveauSlot();
    lu->modele.valeursModele[3] = 77;
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitEchantillonsNumeriques(lu.get()), 1); }), 0);
    EXPECT_EQ(lu->modele.valeursModele[0], 0x1234);
    EXPECT_EQ(lu->modele.valeursModele[3], 0);
    ASSERT_EQ(lu->modele.nbZones, 12);
    const ZoneEchantillon &z = lu->modele.zones[11];
    EXPECT_EQ(z.limite, 9999);
    EXPECT_EQ(z.valeurs[2], 11);
    EXPECT_EQ(z.valeurs[0], 1);
    EXPECT_EQ(z.valeurs[1], 2);
}

// The stored header of the first sample of a block: found by its depth,
// rate and notes (60 and 72 as two i16), the flags just before them.
struct EnteteStockee {
    uint16_t compactage;
    uint32_t longueurDonnees;
    size_t debutDonnees;
};

EnteteStockee TrouveEchantillon(const Octets &o, uint16_t bits, uint32_t frequence)
{
    const Octets motif = {(uint8_t)(bits >> 8), (uint8_t)bits, (uint8_t)(frequence >> 24), (uint8_t)(frequence >> 16),
                          (uint8_t)(frequence >> 8), (uint8_t)frequence, 0, 60, 0, 72};
    auto it = std::search(o.begin(), o.end(), motif.begin(), motif.end());
    EXPECT_NE(it, o.end());
    if (it == o.end())
        return {};
    const size_t p = (size_t)(it - o.begin());
    return {(uint16_t)(o[p - 2] << 8 | o[p - 1]), BE32(&o[p - 6]), p + 2 + 4 + 4 + 12 + 16};
}

// Each conversion mode stores the sample in the form the score block asks
// for; the reader unpacks run-length codes at once and keeps the others.
TEST(InstrumentNatif, SamplesAreStoredInTheFormOfTheConversionMode)
{
    std::vector<int16_t> signal(3000);
    for (size_t i = 0; i < signal.size(); i++)
        signal[i] = (int16_t)(i % 600 < 300 ? 5000 : -5000); // square: runs for the run-length coder
    struct Cas {
        int16_t mode;
        uint16_t stocke, lu;
        uint32_t frequence, longueur;
    } cas[] = {
        {0, 0x4008, 0, 0x56220000u, 3000},
        {1, 0x0004, 0x0004, 0xAC440000u, 6000 - 1048}, // MP3 at 44100 Hz, less the coder's delay
        {2, 0x0010, 0x0010, 0xAC440000u, 6000},
        {3, 0x4020, 0x4020, 0x56220000u, 3000},
    };
    for (const Cas &c : cas) {
        auto slot = NouveauSlot();
        slot->echantillonsCharges = 1;
        slot->modele.nbZones = 2;
        slot->modele.echantillons[0][1] = FaitEchantillon16(signal, 22050);
        const Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, c.mode); });
        const EnteteStockee e = TrouveEchantillon(o, 16, c.frequence);
        EXPECT_EQ(e.compactage, c.stocke) << c.mode;

        auto lu = NouveauSlot();
        EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitInstrument(lu.get()), 1); }), 0) << c.mode;
        EXPECT_EQ(lu->modele.echantillons[0][0], nullptr);
        Handle h = lu->modele.echantillons[0][1];
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(+EnteteDe(h).compactage, c.lu) << c.mode;
        if (c.mode != 0) { // kept as stored
            EXPECT_EQ(GetTailleHandle(h), (Size)e.longueurDonnees + 24);
        }
        const std::vector<int16_t> plat = EchantillonsPlats16(h);
        EXPECT_EQ(plat.size(), c.longueur) << c.mode;
        if (c.longueur == signal.size() && c.mode != 2) {
            EXPECT_EQ(plat, signal) << c.mode;
        }
    }
}

TEST(InstrumentNatif, PlainStoredSamplesAreBigEndianAndEightBitOnesRunLengthCoded)
{
    // Noise does not shrink under run-length coding: mode 0 stores it plain,
    // high byte first, flagged 0x4000.
    std::vector<int16_t> bruit(50);
    for (size_t i = 0; i < bruit.size(); i++)
        bruit[i] = (int16_t)(i * 2654435761u >> 7);
    auto slot = NouveauSlot();
    slot->echantillonsCharges = 1;
    slot->modele.nbZones = 2;
    slot->modele.echantillons[0][0] = FaitEchantillon16(bruit, 22050);
    slot->modele.echantillons[0][1] = FaitEchantillon8(Octets(40, 0x90));
    const Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, 0); });
    const EnteteStockee s16 = TrouveEchantillon(o, 16, 0x56220000u);
    EXPECT_EQ(s16.compactage, 0x4000);
    EXPECT_EQ(BE16(&o[s16.debutDonnees + 2]), (uint16_t)bruit[1]);
    const EnteteStockee s8 = TrouveEchantillon(o, 8, 0x56220000u);
    EXPECT_EQ(s8.compactage, 0x4008);
    // The prefix, a run of 39 (80 26 90) and the last byte plain.
    EXPECT_EQ(s8.longueurDonnees, 6u + 4u);

    auto lu = NouveauSlot();
    LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitInstrument(lu.get()), 1); });
    EXPECT_EQ(EchantillonsPlats16(lu->modele.echantillons[0][0]), bruit);
    Handle l8 = lu->modele.echantillons[0][1];
    EXPECT_EQ(+EnteteDe(l8).compactage, 0);
    EXPECT_EQ(DonneesDe(l8), Octets(40, 0x90));
}

// A stored run-length sample that cannot be unpacked is reported and left
// out; the rest of the block still reads.
TEST(InstrumentNatif, DamagedRunLengthSampleIsLeftOut)
{
    auto slot = NouveauSlot();
    slot->echantillonsCharges = 1;
    slot->modele.nbZones = 1;
    slot->modele.echantillons[0][0] = FaitEchantillon8(Octets(40, 0x90));
    Octets o = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, 0); });
    const EnteteStockee s8 = TrouveEchantillon(o, 8, 0x56220000u);
    o[s8.debutDonnees + 7] = 200; // the run now overflows the stored total
    auto lu = NouveauSlot();
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitInstrument(lu.get()), 1); }), 0);
    EXPECT_EQ(lu->modele.echantillons[0][0], nullptr);
}

// Blocks with packed samples, cut short or with flipped bytes, read or fail
// without reading past their bytes; a cut block is never taken as whole.
TEST(InstrumentNatif, DamagedSampleBlocksReadOrFailCleanly)
{
    std::vector<int16_t> signal(1500);
    for (size_t i = 0; i < signal.size(); i++)
        signal[i] = (int16_t)((i / 50) % 2 ? 4000 : (int)(i * 13 % 900));
    std::mt19937 alea(5);
    for (int16_t mode : {0, 3}) {
        auto slot = NouveauSlot();
        slot->echantillonsCharges = 1;
        slot->modele.nbZones = 2;
        slot->modele.echantillons[0][0] = FaitEchantillon16(signal, 22050);
        slot->modele.echantillons[0][1] = FaitEchantillon8(Octets(300, 0x70));
        const Octets bon = EcritOctets(0, [&] { EcritInstrument(slot.get(), false, mode); });
        for (size_t n = 0; n < bon.size(); n += 1 + bon.size() / 150) {
            auto lu = NouveauSlot();
            const Octets coupe(bon.begin(), bon.begin() + (long)n);
            int32_t r = 1;
            EXPECT_EQ(LitOctetsAvec(coupe, 0, [&] { r = LitInstrument(lu.get()); }) >= 0 && r == 1, false) << n;
        }
        for (int essai = 0; essai < 200; essai++) {
            Octets abime = bon;
            for (int k = 0; k < 1 + essai % 3; k++)
                abime[alea() % abime.size()] ^= (uint8_t)(1 + alea() % 255);
            auto lu = NouveauSlot();
            LitOctetsAvec(abime, 0, [&] { LitInstrument(lu.get()); });
            for (Handle h : {lu->modele.echantillons[0][0], lu->modele.echantillons[0][1]})
                if (h)
                    EchantillonsPlats16(h); // the sound engine's unpacking
        }
    }
}

} // namespace

}  // namespace bre_instrument_natif_test
