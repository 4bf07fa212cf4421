// Score-block codings: chord-grid entry lists and the bar table.
#include "BREPOBJ.h"
#include "BreCodecsPartition.h"
#include "BrePartitionNatif.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TypesPortees.h"

#include <cstring>

#include <gtest/gtest.h>

#include <memory>

namespace bre_partition_natif_test {

namespace {

TEST(GrilleAccordsNatif, CountsOutsideOneToSixteenKeepExactlyOneEntry)
{
    std::unique_ptr<MesureGrille> grille(new MesureGrille());
    grille->nbCellules = 3;
    for (int k = 0; k < 3; k++)
        snprintf(grille->cellules[k].nom, sizeof grille->cellules[k].nom, "G%d", k);
    const Octets o = EcritOctets(0, [&] { EcritGrilleAccords(grille.get()); });
    std::unique_ptr<MesureGrille> lue(new MesureGrille());
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitGrilleAccords(lue.get()), 1); }), 0);
    EXPECT_EQ(lue->nbCellules, 3);
    EXPECT_STREQ(lue->cellules[2].nom, "G2");
    EXPECT_EQ(lue->cellules[2].Octave, 4); // a stored octave of 0 reads as 4

    // The same three entries under a count of 0 or of 17: only the first
    // place is filled, each entry over the previous one, and the stream
    // stays in step for a count of 17 entries.
    Octets zero = o;
    zero[0] = 0;
    EXPECT_EQ(LitOctetsAvec(zero, 0, [&] { LitGrilleAccords(lue.get()); }), (int32_t)o.size() - 1);
    EXPECT_EQ(lue->nbCellules, 1);
    Octets dixSept = o;
    dixSept[0] = 17;
    for (int k = 3; k < 17; k++)
        dixSept.insert(dixSept.end(), o.begin() + 1, o.begin() + 1 + (long)(o.size() - 1) / 3);
    EXPECT_EQ(LitOctetsAvec(dixSept, 0, [&] { LitGrilleAccords(lue.get()); }), 0);
    EXPECT_EQ(lue->nbCellules, 1);
    EXPECT_STREQ(lue->cellules[0].nom, "G0");
}

TEST(TableMesuresNatif, BarsRoundTripWithTheirStartTimes)
{
    PartitionHdl partition = PartitionAvecMesures({{3, 4}, {6, 8}, {4, 4}});
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    t[1].optionsBarre[0] = 1;
    t[1].numeroDepart = 12;
    t[2].nonComptee = 1;
    SetNoletsParGroupesMesure(partition, 1, 1); // bit 3 of the bar's options byte
    const Octets o = EcritOctets(0, [&] { EcritTableMesures((*partition)->tablesMesures[0], 3); });
    EXPECT_EQ(o[0], 0);
    EXPECT_EQ(o[1], 3);
    Handle table = NewHandleMemClear(3 * sizeof(EltMesure), TELO_FOURCC('t', 'e', 'm', 'r'));
    const Octets sansCompte(o.begin() + 2, o.end());
    EXPECT_EQ(LitOctetsAvec(sansCompte, 0, [&] { LitTableMesures(table, 3); }), 0);
    const EltMesure *l = (const EltMesure *)*table;
    EXPECT_EQ((int)l[1].signature.numerateur, 6);
    EXPECT_EQ((int)l[1].optionsBarre[0], 1);
    EXPECT_EQ((int)l[1].numeroDepart, 12);
    EXPECT_EQ((int)l[2].nonComptee, 1);
    EXPECT_EQ((int)l[1].dernierOctet, 1);
    EXPECT_EQ((int)l[2].dernierOctet, 0);
    const uint32_t debut = l[2].debut;
    EXPECT_EQ(debut, 120960u + 120960u); // 3/4 and 6/8 bars of 120960 ticks
    DisposeHandleMem(table);
    DisposePartition(partition);
}

// A score block with no staff, laid out item by item for a version before
// 0x0610, where the time signature sits in the score settings (shown flag
// `affichee`) and its changes in a list of their own, read before the bar
// table: bar 2 to 6/8 shown (flags bit 2), bar 3 to 2/2 not shown. The old
// key code of the settings is `cle0`; the changes at bars 2 and 3 carry the
// key codes `cle2` and `cle3`.
Octets BlocAncienneSignature(uint16_t version, uint8_t affichee, uint8_t cle0 = 0, uint8_t cle2 = 2,
                             uint8_t cle3 = 0)
{
    const bool v0301 = version >= 0x0301, v0320 = version >= 0x0320;
    Octets o = {0, 0, 0, 0, 0, 0,             // before 0x0701: u32, i16 ignored
                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // u16 bar value, 8 ignored bytes
                0, cle0};                     // old key code
    if (v0320)
        o.insert(o.end(), {0, 2, 0x76, 0}); // bar length 161280 ticks
    else
        o.insert(o.end(), {1, 0x80});        // bar length 384 x 420 ticks
    o.insert(o.end(), {0, 120,               // tempo
                       0, 3, 0, 4,           // old time signature 3/4
                       0, 10});              // width scale (tenths)
    // Score settings: u8 u16 u16, the old signature's shown flag, u8 u16 u8
    // u8 u8 u8 u8 u8, u8, from 0x0511 an i16 and from 0x0301 a u16.
    o.insert(o.end(), {0, 0, 0, 0, 0, affichee, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    if (version >= 0x0511)
        o.insert(o.end(), {0, 0});
    if (v0301)
        o.insert(o.end(), {0xFF, 0xFF});
    o.insert(o.end(), {0, 0,        // no staff
                       0, 0, 0, 0,  // no mark, end bar 0
                       0, 0});      // no accompaniment definition
    const Octets objetRythme(147, 0); // 145 bytes of values, range count 0
    o.insert(o.end(), objetRythme.begin(), objetRythme.end());
    o.insert(o.end(), {0, 0, 0, 0, 0, 0}); // no instrument, no grid, no strum rhythm
    o.insert(o.end(), objetRythme.begin(), objetRythme.end());
    // Changes: bar, key code, ignored, ignored, numerator, denominator and,
    // from 0x0320, the flags (7 before).
    o.insert(o.end(), {0, 2, 0, cle2, 0, 2, 0, 0, 0, 0, 0, 6, 0, 8});
    if (v0320)
        o.push_back(4);
    o.insert(o.end(), {0, 3, 0, cle3, 0, 0, 0, 0, 0, 2, 0, 2});
    if (v0320)
        o.push_back(0);
    o.insert(o.end(), {0, 0, 0, 0, 0, 0}); // i16, u8, u8, i16
    // Bar table: 4 bars, widths 1000 scaled by 10/10, then from 0x0320 the
    // bars' shown flags (1, 0, 1, 1).
    o.insert(o.end(), {0, 4, 0x03, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03, 0xE8});
    if (v0320)
        o.insert(o.end(), {1, 0, 1, 1});
    o.push_back(0); // last settings byte
    return o;
}

TEST(PartitionNatif, TimeSignaturesOfFilesBeforeTheBarTable)
{
    const struct {
        uint16_t version;
        uint8_t affichee[4]; // bars 0, 2 and 3 checked
    } cas[] = {{0x0600, {1, 0, 1, 1}}, {0x0300, {0, 0, 1, 1}}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.version);
        const Octets o = BlocAncienneSignature(c.version, 0);
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        EXPECT_EQ(LitOctetsAvec(o, c.version, [&] { EXPECT_EQ(LitPartitionNatif(nullptr, partition, false), 1); }), 0);
        ASSERT_EQ((*partition)->nbMesures, 4);
        const int16_t attendu[4][2] = {{3, 4}, {3, 4}, {6, 8}, {2, 2}};
        for (int16_t i = 0; i < 4; i++) {
            SignatureMesure s;
            GetSignatureMesure(partition, i, &s);
            EXPECT_EQ(s.numerateur, attendu[i][0]) << i;
            EXPECT_EQ(s.denominateur, attendu[i][1]) << i;
            EXPECT_EQ(GetEspacementMesure(partition, i), 1000) << i;
            if (i != 1) {
                EXPECT_EQ(GetAfficheSignatureMesure(partition, i), c.affichee[i]) << i;
            }
        }
        DisposePartition(partition);
    }
}

TEST(PartitionNatif, KeySignaturesOfFilesBeforeTheBarTable)
{
    // Key codes: 3 is A major (three sharps), 2 D major, 10 E flat major
    // (7 + three flats). The staves come from the test: the block lists none.
    for (const uint16_t version : {0x0600, 0x0300}) {
        SCOPED_TRACE(version);
        const Octets o = BlocAncienneSignature(version, 0, 3, 2, 10);
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        PorteeHdl portee = CreePortee(partition, kPorteeStandard, 1, false);
        PorteeHdl paroles = CreePortee(partition, kPorteeParoles, 1, false);
        ASSERT_TRUE(portee && paroles);
        // A clef change at bar 1 whose record still carries the bar-0 key.
        Cle fa;
        InitEnteteEtatPortee(2, &fa);
        EcritMesurePortee(portee, 1, nullptr, &fa, 1, 0, kPasDAttributs);
        EXPECT_EQ(LitOctetsAvec(o, version, [&] { EXPECT_EQ(LitPartitionNatif(nullptr, partition, false), 1); }), 0);
        const int16_t attendu[4] = {3, 3, 2, 10};
        for (int16_t b = 0; b < 4; b++) {
            Tonalite lue, cle;
            memset(&cle, 0, sizeof cle);
            InitTonalite(attendu[b], 1, &cle);
            GetTonalitePortee(portee, b, &lue);
            EXPECT_EQ(memcmp(lue.alterations, cle.alterations, 7), 0) << b;
            EXPECT_EQ(lue.degreTonique, cle.degreTonique) << b;
        }
        Cle c;
        GetClePortee(portee, 1, &c);
        EXPECT_EQ(c.genre, 2u); // the clef of bar 1 is kept
        GetClePortee(portee, 2, &c);
        EXPECT_EQ(c.genre, 2u);
        EXPECT_LT(ChercheMesurePortee(paroles, 2), 0); // a lyrics staff takes no key
        DisposePartition(partition);
    }
}

} // namespace

}  // namespace bre_partition_natif_test
