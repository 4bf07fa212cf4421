// Merging bars: the time signature that holds the run, the bars left and
// the stored bar index, and the notes' times kept.
#include "BREPOBJ.h"
#include "ArithmetiqueMesures.h"
#include "BreFusionMesures.h"
#include "ModeleTestSupport.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_fusion_mesures_test {

namespace {

typedef std::vector<std::pair<int16_t, int16_t>> Signatures;

Signatures SignaturesDe(PartitionHdl partition)
{
    Signatures v;
    const EltMesure *t = (const EltMesure *)(void *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < (*partition)->nbTablesMesures; i++)
        v.push_back({t[i].signature.numerateur, t[i].signature.denominateur});
    return v;
}

TEST(FusionneMesures, TheMergedBarHoldsTheRunWhole)
{
    const struct {
        Signatures avant;
        int16_t s, n;
        Signatures apres;
    } cas[] = {
        {{{3, 4}, {2, 4}, {4, 4}}, 0, 2, {{5, 4}, {4, 4}}},
        {{{3, 4}, {6, 8}, {4, 4}}, 0, 2, {{12, 8}, {4, 4}}},
        // 1/3 + 1/2 is no whole number of thirds: counted in sixths.
        {{{1, 3}, {1, 2}, {4, 4}}, 0, 2, {{5, 6}, {4, 4}}},
        {{{4, 4}, {3, 4}, {2, 4}, {4, 4}}, 1, 9, {{4, 4}, {9, 4}}},
        {{{3, 4}, {2, 4}}, 0, 1, {{3, 4}, {2, 4}}},
        {{{3, 4}, {2, 4}}, 1, 2, {{3, 4}, {2, 4}}},
    };
    for (const auto &c : cas) {
        PartitionHdl partition = PartitionAvecMesures(c.avant);
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        const uint32_t fin = GetDebutMesure(partition, (int32_t)c.avant.size());
        FusionneMesures(partition, c.s, c.n);
        EXPECT_EQ(SignaturesDe(partition), c.apres) << c.s << " " << c.n;
        EXPECT_EQ((*partition)->nbMesures, (int16_t)c.apres.size());
        EXPECT_EQ(GetDebutMesure(partition, (int32_t)c.apres.size()), fin);
        DisposePartition(partition);
    }
}

// Every note starts at the same tick after the merge, and the bar a note
// lies in is the merged bar or the one its old bar moved to.
TEST(FusionneMesures, NotesKeepTheirTimes)
{
    PartitionHdl partition = PartitionAvecMesures({{1, 3}, {1, 2}, {3, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    const uint32_t t = 40320;
    AjouteElements(portee, {{60, t * 4 / 3, 0}, {62, t, 0}, {64, t, 0}, {65, t * 3, 0}, {67, t * 2, 0},
                            {69, t * 2, 0}});
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    std::vector<uint32_t> avant;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        avant.push_back(GetTempsElement(portee, i));
    FusionneMesures(partition, 0, 3);
    ASSERT_EQ(SignaturesDe(partition), (Signatures{{19, 12}, {4, 4}}));
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        EXPECT_EQ(GetTempsElement(portee, i), avant[i]) << i;
    EXPECT_EQ(GetMesureElement(portee, 3), 0);
    EXPECT_EQ(GetMesureElement(portee, 4), 1);
    DisposePartition(partition);
}

// The stored bar index: after the run it drops by n - 1, inside the run it
// becomes the merged bar, before it stays.
TEST(FusionneMesures, StoredBarIndexFollows)
{
    const struct {
        int16_t avant, apres;
    } cas[] = {{5, 3}, {2, 1}, {3, 1}, {1, 1}, {0, 0}, {-1, -1}};
    for (const auto &c : cas) {
        PartitionHdl partition = PartitionAvecMesures(Signatures(6, {4, 4}));
        (*partition)->mesureMarquee = c.avant;
        FusionneMesures(partition, 1, 3);
        EXPECT_EQ((*partition)->mesureMarquee, c.apres) << c.avant;
        DisposePartition(partition);
    }
}

} // namespace

}  // namespace bre_fusion_mesures_test
