// The deferred-update protocol: pending bits, the lock, lazy bar starts,
// growth of the bar table to the staves' end and the bar-count limit.
#include "ArithmetiqueMesures.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mise_a_jour_partition_test {

TEST(MiseAJourPartition, MarksWhileLockedAreLost)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    // All three kinds of update are run and the pending bits then cleared, so the checks below see
    // only what this test marks.
    ExecuteMiseAJourPartition(partition, 7);
    (*partition)->miseAJourEnAttente = 0;
    BloqueMiseAJourPartition(partition);
    BloqueMiseAJourPartition(partition);
    // The lock is a counter, held twice here. A mark made under it is dropped rather than
    // postponed, which is why nothing is pending after the unlocks.
    MarqueMiseAJourPartition(partition, 7);
    DebloqueMiseAJourPartition(partition);
    DebloqueMiseAJourPartition(partition);
    DebloqueMiseAJourPartition(partition); // never below 0
    EXPECT_EQ((*partition)->verrouMiseAJour, 0);
    EXPECT_EQ((*partition)->miseAJourEnAttente, 0);

    // The mask holds back the layout bit, whose value is 1, so marking 7 shows 6. Unlike a mark
    // made under the lock, the held bit is remembered and returns when the mask is cleared.
    SetMasqueMiseAJourPartition(partition, kMajLayout);
    MarqueMiseAJourPartition(partition, 7);
    EXPECT_EQ((*partition)->miseAJourEnAttente, 6);
    SetMasqueMiseAJourPartition(partition, 0); // the ignored layout comes back
    EXPECT_EQ((*partition)->miseAJourEnAttente, 7);
    DisposePartition(partition);
}

TEST(MiseAJourPartition, BarStartsFollowSignatureChangesOnRead)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
    // Two 4/4 bars of 161280 come before bar 2. After the change to 3/4 they last 120960 each,
    // giving 241920, so the new signature also reaches bar 1.
    EXPECT_EQ(GetDebutMesure(partition, 2), 322560u);
    SignatureMesure trois;
    InitSignatureMesure(&trois, 3, 4);
    SetSignatureMesures(partition, 0, &trois);
    // Setting the signature only marks the starts as out of date; the next read recomputes them
    // and clears the bit.
    EXPECT_EQ((*partition)->miseAJourEnAttente & kMajDebutsMesures, kMajDebutsMesures);
    EXPECT_EQ(GetDebutMesure(partition, 2), 241920u);
    EXPECT_EQ((*partition)->miseAJourEnAttente & kMajDebutsMesures, 0);
    DisposePartition(partition);
}

TEST(MiseAJourPartition, TableGrowsToTheEndOfTheStaves)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    // The single note lasts twelve whole bars and a quarter, so the table must grow from 4 entries
    // to 13.
    AjouteElements(portee, {{60, 12 * 161280 + 40320, 0}}); // ends inside bar 12
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    EXPECT_EQ((*partition)->nbTablesMesures, 13);
    EXPECT_EQ((*partition)->nbMesures, 13);
    EXPECT_EQ(GetDebutMesure(partition, 12), 12 * 161280u);
    DisposePartition(partition);
}

TEST(MiseAJourPartition, EndOfChangeLimitsTheBarCount)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    (*partition)->nbMesures = 8000;
    FinChangementPartition(partition, false);
    EXPECT_EQ((*partition)->nbMesures, 7999);

    PartitionHdl autre = PartitionAvecMesures({{4, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(autre, kPorteeStandard);
    // This note ends exactly where bar 5 would begin, so five bars are enough and no sixth is
    // counted.
    AjouteElements(portee, {{60, 5 * 161280, 0}});
    (*autre)->miseAJourEnAttente = 0;
    FinChangementPartition(autre, true);
    EXPECT_EQ((*autre)->nbMesures, 5);
    // Passing true also marks all three kinds of update as pending.
    EXPECT_EQ((*autre)->miseAJourEnAttente, 7);
    DisposePartition(autre);
    DisposePartition(partition);
}

TEST(MiseAJourPartition, PageViewTableIsAZoomedCopyOfTheLayout)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {3, 4}});
    ExecuteMiseAJourPartition(partition, 7);
    // A copy of the layout table is put in place 3, which display mode 1 reads. The view must
    // return yet another handle, of the same size and with the same x for bar 1.
    Handle layout = HandToHandMem((*partition)->tablesMesures[0], TELO_FOURCC('t', 'e', 's', 't'));
    (*partition)->tablesMesures[3] = layout;
    (*partition)->modeAffichage = 1;
    Handle page = GetTabEltMesureVue(partition);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page, layout);
    EXPECT_EQ(GetTailleHandle(page), GetTailleHandle(layout));
    EXPECT_EQ(+(((EltMesure *)*page)[1].x), +(((EltMesure *)*layout)[1].x));
    (*partition)->modeAffichage = 5;
    // Mode 5 has no table, so callers must be ready for a null handle.
    EXPECT_EQ(GetTabEltMesureVue(partition), nullptr);
    (*partition)->modeAffichage = 0;
    DisposePartition(partition);
}

// A score of the largest size: every lookup agrees with a plain sum.
TEST(MiseAJourPartition, LargestScoreLookupsAgreeWithBruteForce)
{
    // Numerators run from 1 to 7 and every third bar is in eighths, so neighbouring bars differ in
    // length and an error in one start shows in those after it.
    std::vector<std::pair<int16_t, int16_t>> signatures;
    for (int i = 0; i < kNbMaxMesures; i++)
        signatures.push_back({(int16_t)(1 + i % 7), (int16_t)(i % 3 == 0 ? 8 : 4)});
    PartitionHdl partition = PartitionAvecMesures(signatures);
    uint32_t debut = 0;
    for (int i = 0; i < kNbMaxMesures; i++) {
        ASSERT_EQ(GetDebutMesure(partition, i), debut) << "bar " << i;
        if (i > 0) {
            // A time two units before a bar still belongs to the previous bar, but one unit before
            // already counts as the bar itself. Bar 1 starts at 20160, so 20158 gives bar 0 and
            // 20159 gives bar 1.
            ASSERT_EQ(GetMesureAuTemps(partition, debut - 2), i - 1) << "bar " << i;
        }
        // At bar 0 the subtraction wraps round in unsigned arithmetic, and the lookup must still
        // answer 0.
        ASSERT_EQ(GetMesureAuTemps(partition, debut - 1), i) << "bar " << i;
        ASSERT_EQ(GetMesureAuTemps(partition, debut + 5), i) << "bar " << i;
        // The division is exact for both denominators, so the running sum gathers no rounding
        // error: a 1/8 bar adds 20160 and a 2/4 bar 80640.
        debut += (uint32_t)(signatures[i].first * 161280 / signatures[i].second);
    }
    EXPECT_EQ((*partition)->nbTablesMesures, kNbMaxMesures);
    DisposePartition(partition);
}

}  // namespace mise_a_jour_partition_test
