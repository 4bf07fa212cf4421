// Engraver settings: golden bytes of the 42-byte block, the read fix-ups of
// older versions, the score's block and its version floor, truncated blocks,
// and the keyword block of the preferences file.
#include "ReglagesGraveur.h"

#include "BREPOBJ.h"
#include "BrePartitionNatif.h"
#include "BreKeywordText.h"
#include "FichierNatifTestSupport.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace reglages_graveur_test {

namespace {

bool Egaux(const EnteteGraveur &a, const EnteteGraveur &b) { return memcmp(&a, &b, sizeof a) == 0; }

// Every stored field set to a value of its own.
EnteteGraveur Distinct()
{
    EnteteGraveur r;
    InitEnteteGraveur(&r);
    r.unitAdapterEchelle = 0;
    r.unitModeAmeliore = 0;
    int16_t v = 101;
    for (int16_t *champ : {&r.unitRonde, &r.unitBlanche, &r.unitNoire, &r.unitCroche, &r.unitDoubleCroche,
                           &r.unitTripleCroche, &r.unitQuadrupleCroche, &r.unitHeader, &r.unitAlteration,
                           &r.unitAppogiature, &r.unitEmpennage, &r.unitMesureMin, &r.unitMesureMax,
                           &r.unitMesureVide, &r.unitParoles})
        *champ = v++;
    return r;
}

// The factory record at the current version, worked out from the layout:
// active byte always 0, scale flag 1, then big-endian whole 200, half 160,
// quarter 120, eighth 72, sixteenth 56; header 8, accidental 40, grace 35,
// flag 8, bar min 300; bar max 9999, empty bar 600, lyrics 35;
// thirty-second 48, sixty-fourth 40; improved mode 1; nine zero bytes.
TEST(ReglagesGraveur, FactoryBlockGoldenBytes)
{
    const Octets attendu = {0x00, 0x01, 0x00, 0xC8, 0x00, 0xA0, 0x00, 0x78, 0x00, 0x48, 0x00, 0x38,
                            0x00, 0x08, 0x00, 0x28, 0x00, 0x23, 0x00, 0x08, 0x01, 0x2C, 0x27, 0x0F,
                            0x02, 0x58, 0x00, 0x23, 0x00, 0x30, 0x00, 0x28, 0x01, 0,    0,    0,
                            0,    0,    0,    0,    0,    0};
    EnteteGraveur r;
    InitEnteteGraveur(&r);
    r.engraveurActif = 1; // never stored as on
    EXPECT_EQ(EcritOctets(0, [&] { EcritEnteteGraveur(&r); }), attendu);
    ASSERT_EQ(attendu.size(), (size_t)kTailleBlocGraveur);
}

TEST(ReglagesGraveur, RoundTripReadsBackInactive)
{
    EnteteGraveur ecrit = Distinct();
    ecrit.engraveurActif = 1;
    const Octets o = EcritOctets(0, [&] { EcritEnteteGraveur(&ecrit); });
    EnteteGraveur lu;
    memset(&lu, 0xAA, sizeof lu);
    lu.reserve = 0;
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_TRUE(LitEnteteGraveur(&lu)); }), 0);
    ecrit.engraveurActif = 0;
    EXPECT_TRUE(Egaux(lu, ecrit));
}

// Files of older versions wrote 0 for the units they did not have.
TEST(ReglagesGraveur, OlderVersionsGetTheMissingUnits)
{
    struct Cas {
        uint16_t version;
        int16_t paroles, triple, double_; // stored
        int16_t parolesLu, tripleLu, quadrupleLu;
    };
    const Cas cas[] = {
        {2000, 0, 48, 56, 35, 48, 40},  // lyrics unit absent before 2048
        {2048, 0, 48, 56, 0, 48, 40},   // from 2048 a 0 is a 0
        {2047, 20, 48, 56, 20, 48, 40}, // a stored non-zero unit stays
        {2300, 35, 0, 50, 35, 50, 50},  // thirty-second and sixty-fourth from the sixteenth
        {2368, 35, 0, 50, 35, 0, 40},   // from 2368 a 0 is a 0
        {2367, 35, 7, 50, 35, 7, 40},
    };
    for (const Cas &c : cas) {
        EnteteGraveur r;
        InitEnteteGraveur(&r);
        r.unitParoles = c.paroles;
        r.unitTripleCroche = c.triple;
        r.unitDoubleCroche = c.double_;
        const Octets o = EcritOctets(0, [&] { EcritEnteteGraveur(&r); });
        EnteteGraveur lu;
        InitEnteteGraveur(&lu);
        EXPECT_EQ(LitOctetsAvec(o, c.version, [&] { LitEnteteGraveur(&lu); }), 0);
        EXPECT_EQ(lu.unitParoles, c.parolesLu) << c.version;
        EXPECT_EQ(lu.unitTripleCroche, c.tripleLu) << c.version;
        EXPECT_EQ(lu.unitQuadrupleCroche, c.quadrupleLu) << c.version;
    }
}

TEST(ReglagesGraveur, ScoreBlockFromPreferencesVersionFloorAndTruncation)
{
    // A new score takes the preference record with automatic spacing off.
    EnteteGraveur *prefs = GetEnteteGraveurPreferences();
    const EnteteGraveur sauve = *prefs;
    prefs->engraveurActif = 1;
    prefs->unitNoire = 99;
    PartitionHdl partition = NouvellePartition(nullptr);
    EXPECT_EQ((*partition)->enteteGraveur.unitNoire, 99);
    EXPECT_EQ((*partition)->enteteGraveur.engraveurActif, 0);
    CopieReglagesGraveurPartition(partition, true);
    EXPECT_EQ((*partition)->enteteGraveur.engraveurActif, 1);
    *prefs = sauve;

    const EnteteGraveur distinct = Distinct();
    const Octets o = EcritOctets(0, [&] { EcritEnteteGraveur(&distinct); });
    InitReglagesGraveurPartition(partition);
    EnteteGraveur usine;
    InitEnteteGraveur(&usine);
    // Before 0x0780 scores carried no block: nothing is read.
    EXPECT_EQ(LitOctetsAvec(o, 0x077F, [&] { EXPECT_TRUE(LitEnteteGraveurPartition(partition)); }), 42);
    EXPECT_TRUE(Egaux((*partition)->enteteGraveur, usine));
    // A block cut short fails and leaves the score's record whole.
    for (size_t n : {0, 1, 20, 33, 41}) {
        const Octets coupe(o.begin(), o.begin() + (long)n);
        EXPECT_EQ(LitOctetsAvec(coupe, 0, [&] { EXPECT_FALSE(LitEnteteGraveurPartition(partition)); }), -1);
        EXPECT_TRUE(Egaux((*partition)->enteteGraveur, usine)) << n;
    }
    EXPECT_EQ(LitOctetsAvec(o, 0x0780, [&] { EXPECT_TRUE(LitEnteteGraveurPartition(partition)); }), 0);
    EXPECT_TRUE(Egaux((*partition)->enteteGraveur, distinct));
    DisposePartition(partition);
}

// The native score block carries the score's record (item after the bar
// table), switch off, in every version still written.
TEST(ReglagesGraveur, NativeScoreBlockCarriesTheRecord)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    (*partition)->enteteGraveur = Distinct();
    (*partition)->enteteGraveur.engraveurActif = 1;
    for (uint16_t version : {0x0960, 0x9960}) {
        const Octets o = EcritOctets(version, [&] { EXPECT_EQ(EcritPartitionNatif(partition, false, 0), 1); });
        PartitionHdl lue = NouvellePartition(nullptr);
        EXPECT_EQ(LitOctetsAvec(o, version, [&] { EXPECT_EQ(LitPartitionNatif(nullptr, lue, false), 1); }), 0);
        EXPECT_TRUE(Egaux((*lue)->enteteGraveur, Distinct())) << version;
        DisposePartition(lue);
    }
    DisposePartition(partition);
}

std::string EcritCfg(const EnteteGraveur &r)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    SetCfgHandle(h);
    EXPECT_TRUE(EcritReglagesGraveur(&r));
    SetCfgHandle(nullptr);
    const std::string t(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    return t;
}

// Reads the keys up to the block's end as the preferences reader does.
void LitCfg(const std::string &texte, EnteteGraveur *r)
{
    // A handle target never delivers its last byte: end with a space.
    const std::string t = texte + " ";
    Handle h = NewHandleMem((Size)t.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, t.data(), t.size());
    SetCfgHandle(h);
    EXPECT_TRUE(FindCfgKeywordCtx("TAG_ENGRAVER_DEBUT", nullptr, nullptr));
    EXPECT_TRUE(FindCfgKeywordCtx("TAG_ENGRAVER_FIN", LitCleReglagesGraveur, r));
    SetCfgHandle(nullptr);
    DisposeHandleMem(h);
}

// One keyword and value per line, one level in, in the block's fixed order.
TEST(ReglagesGraveur, KeywordBlockGoldenTextAndReadBack)
{
    EnteteGraveur r;
    InitEnteteGraveur(&r);
    EXPECT_EQ(EcritCfg(r), "\nTAG_ENGRAVER_DEBUT "
                           "\n\t ENGRAVEUR_ACTIF 0 \n\t UNIT_RONDE 200 \n\t UNIT_BLANCHE 160 \n\t UNIT_NOIRE 120 "
                           "\n\t UNIT_CROCHE 72 \n\t UNIT_DOUBLE_CROCHE 56 \n\t UNIT_TRIPLE_CROCHE 48 "
                           "\n\t UNIT_QUADRUPLE_CROCHE 40 \n\t UNIT_HEADER 8 \n\t UNIT_ALTERATION 40 "
                           "\n\t UNIT_APPOGIATURE 35 \n\t UNIT_EMPENNAGE 8 \n\t UNIT_MESURE_MIN 300 "
                           "\n\t UNIT_MESURE_MAX 9999 \n\t UNIT_MESURE_VIDE 600 \n\t UNIT_ADAPTER_ECHELLE 1 "
                           "\n\t UNIT_MODE_AMELIORE 1 \n\t UNIT_PAROLES 35 "
                           "\nTAG_ENGRAVER_FIN ");

    EnteteGraveur ecrit = Distinct();
    ecrit.engraveurActif = 1; // the preference form keeps the switch
    EnteteGraveur lu;
    InitEnteteGraveur(&lu);
    LitCfg(EcritCfg(ecrit), &lu);
    EXPECT_TRUE(Egaux(lu, ecrit));

    // Keys are matched whole and case for case; unknown ones are passed
    // over; byte fields keep the low byte; missing keys keep their value.
    InitEnteteGraveur(&lu);
    LitCfg("TAG_ENGRAVER_DEBUT UNIT_NOIR 7 unit_noire 8 UNIT_NOIRE 90 ENGRAVEUR_ACTIF 257 "
           "UNIT_AUTRE 3 TAG_ENGRAVER_FIN UNIT_RONDE 1",
           &lu);
    EnteteGraveur attendu;
    InitEnteteGraveur(&attendu);
    attendu.unitNoire = 90;
    attendu.engraveurActif = 1;
    EXPECT_TRUE(Egaux(lu, attendu));
}

} // namespace

}  // namespace reglages_graveur_test
