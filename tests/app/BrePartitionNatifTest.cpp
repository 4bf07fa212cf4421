// Score-block codings: chord-grid entry lists and the bar table.
#include "BREPOBJ.h"
#include "BreCodecsPartition.h"
#include "BrePartitionNatif.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GrilleAccordsNatif, CountsOutsideOneToSixteenKeepExactlyOneEntry)
{
    std::unique_ptr<GrilleAccords> grille(new GrilleAccords());
    grille->nbEntrees = 3;
    for (int k = 0; k < 3; k++)
        snprintf(grille->entrees[k].nom, sizeof grille->entrees[k].nom, "G%d", k);
    const Octets o = EcritOctets(0, [&] { EcritGrilleAccords(grille.get()); });
    std::unique_ptr<GrilleAccords> lue(new GrilleAccords());
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitGrilleAccords(lue.get()), 1); }), 0);
    EXPECT_EQ(lue->nbEntrees, 3);
    EXPECT_STREQ(lue->entrees[2].nom, "G2");
    EXPECT_EQ(lue->entrees[2].compte, 4); // a stored count of 0 reads as 4

    // The same three entries under a count of 0 or of 17: only the first
    // place is filled, each entry over the previous one, and the stream
    // stays in step for a count of 17 entries.
    Octets zero = o;
    zero[0] = 0;
    EXPECT_EQ(LitOctetsAvec(zero, 0, [&] { LitGrilleAccords(lue.get()); }), (int32_t)o.size() - 1);
    EXPECT_EQ(lue->nbEntrees, 1);
    Octets dixSept = o;
    dixSept[0] = 17;
    for (int k = 3; k < 17; k++)
        dixSept.insert(dixSept.end(), o.begin() + 1, o.begin() + 1 + (long)(o.size() - 1) / 3);
    EXPECT_EQ(LitOctetsAvec(dixSept, 0, [&] { LitGrilleAccords(lue.get()); }), 0);
    EXPECT_EQ(lue->nbEntrees, 1);
    EXPECT_STREQ(lue->entrees[0].nom, "G0");
}

TEST(TableMesuresNatif, BarsRoundTripWithTheirStartTimes)
{
    PartitionHdl partition = PartitionAvecMesures({{3, 4}, {6, 8}, {4, 4}});
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    t[1].optionsBarre[0] = 1;
    t[1].numeroDepart = 12;
    t[2].nonComptee = 1;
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
    const uint32_t debut = l[2].debut;
    EXPECT_EQ(debut, 120960u + 120960u); // 3/4 and 6/8 bars of 120960 ticks
    DisposeHandleMem(table);
    DisposePartition(partition);
}

} // namespace
