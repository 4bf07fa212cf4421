// Time-signature, clef and key-signature codings: golden bytes of the
// current layout and the readings of older versions.
#include "BreCodecsMesures.h"
#include "FichierNatifTestSupport.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

namespace bre_codecs_mesures_test {

namespace {

TEST(SignatureMesureNatif, CurrentLayoutGoldenBytesAndRoundTrip)
{
    SignatureMesure s;
    InitSignatureMesure(&s, 3, 4);
    const Octets o = EcritOctets(0, [&] { WriteSignatureMesure(&s); });
    // u16 3; u8 addend, u8 displayed 3; u16 4; u16 4; u8 byte; u8 flags 3
    // (first flag set); eight u16 grouping words; 18 reserved bytes.
    ASSERT_EQ(o.size(), 2u + 1 + 1 + 2 + 2 + 1 + 1 + 16 + 18);
    EXPECT_EQ(Octets(o.begin(), o.begin() + 10), (Octets{0, 3, 0, 3, 0, 4, 0, 4, s.affichage[0], 3}));
    SignatureMesure lue = {};
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { ReadSignatureMesure(&lue); }), 0);
    EXPECT_EQ(lue.numerateur, 3);
    EXPECT_EQ(lue.affichage[1], 1);
    EXPECT_EQ(lue.signatureC, 0); // only a plain 4/4 keeps the second flag
    EXPECT_EQ(memcmp(lue.groupement, s.groupement, sizeof s.groupement), 0);
}

TEST(SignatureMesureNatif, OlderVersionsGroupBeatsFromTheFile)
{
    // 4/4 stored by a file of 0x0900: one grouping value for all eight words.
    const Octets v0900 = {0, 4, 0, 4, 0, 4, 0, 4, 0, 3, 0x00, 0x07};
    SignatureMesure s = {};
    EXPECT_EQ(LitOctetsAvec(v0900, 0x0900, [&] { ReadSignatureMesure(&s); }), 0);
    for (uint16_t mot : s.groupement)
        EXPECT_EQ(mot, 7);
    EXPECT_EQ(s.signatureC, 1);
    // Before 0x0790 both flags are set and the grouping is computed.
    const Octets v0700 = {0, 4, 0, 4, 0, 4, 0, 4, 0};
    SignatureMesure t = {};
    EXPECT_EQ(LitOctetsAvec(v0700, 0x0700, [&] { ReadSignatureMesure(&t); }), 0);
    EXPECT_EQ(t.affichage[1], 1);
    EXPECT_EQ(t.signatureC, (t.groupement[0] & 7) == 7 ? 1 : 0);
}

TEST(CleNatif, MarkerAndHiddenBytesFollowTheVersion)
{
    const Octets o = {1, 0, 0, 64, 9, 1};
    struct Cas {
        uint16_t version;
        int32_t reste;
        uint8_t marqueur;
        uint16_t cachee;
    };
    for (const Cas &c : {Cas{0x0700, 2, 0, 0}, Cas{0x0800, 1, 9, 0}, Cas{0x0850, 0, 9, 1}}) {
        Cle cle = {};
        EXPECT_EQ(LitOctetsAvec(o, c.version, [&] { ReadCle(&cle); }), c.reste);
        EXPECT_EQ(cle.genre, 1u);
        EXPECT_EQ(cle.hauteurReference, 64);
        EXPECT_EQ(cle.marqueur, c.marqueur);
        EXPECT_EQ(cle.cachee, c.cachee);
    }
}

TEST(TonaliteNatif, CustomDegreesStoreTheirPairsInDegreeOrder)
{
    Tonalite t = {};
    t.alterations[1] = 6; // D
    t.alterations[5] = 6; // A
    t.perso[1] = {-7, 25};
    t.perso[5] = {53, -50};
    snprintf(t.nom, sizeof t.nom, "%s", "Makam");
    const Octets o = EcritOctets(0, [&] { WriteTonalite(&t); });
    // 11 fixed bytes, the name (length byte + 5), two pairs of 4 bytes, 32 reserved.
    ASSERT_EQ(o.size(), 11u + 6 + 8 + 32);
    EXPECT_EQ(Octets(o.begin() + 17, o.begin() + 25), (Octets{0xFF, 0xF9, 0, 25, 0, 53, 0xFF, 0xCE}));
    Tonalite lue = {};
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { ReadTonalite(&lue); }), 0);
    EXPECT_STREQ(lue.nom, "Makam");
    EXPECT_EQ((int32_t)lue.perso[1].valeur, -7);
    EXPECT_EQ((int16_t)lue.perso[5].complement, -50);
    EXPECT_EQ((int32_t)lue.perso[0].valeur, kSymboleMicrotonalDefaut);

    // A file of 0x9930 stores none of it: every pair is symbol 52 at -50 cents.
    const Octets ancien = EcritOctets(0x9930, [&] { WriteTonalite(&t); });
    EXPECT_EQ(ancien.size(), 11u);
    Tonalite vieille = {};
    EXPECT_EQ(LitOctetsAvec(ancien, 0x9930, [&] { ReadTonalite(&vieille); }), 0);
    EXPECT_EQ((int32_t)vieille.perso[1].valeur, kSymboleMicrotonalDefaut);
    EXPECT_EQ((int16_t)vieille.perso[1].complement, kDeviationSymboleDefaut);
}

} // namespace

}  // namespace bre_codecs_mesures_test
