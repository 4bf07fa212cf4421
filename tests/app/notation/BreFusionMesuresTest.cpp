// Merging bars: the time signature that holds the run, the bars left and
// the stored bar index, and the notes' times kept.
#include "BREPOBJ.h"
#include "ArithmetiqueMesures.h"
#include "BreFusionMesures.h"
#include "LectureTestSupport.h"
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

// The block in which each note starts when the score is played offline.
std::vector<int64_t> BlocsDesNotes(DocumentLecture &d)
{
    d.journal.Vide();
    std::vector<int64_t> blocs;
    if (!DemarreRenduHorsLigne(d.partition))
        return blocs;
    // Four bars of at most four beats at 120: under 8 s, 1604 blocks of 220.
    AvanceBlocsHorsLigne(1800);
    StopLecture(true, false);
    for (const AppelDriver &a : d.journal.Slot(1))
        if (a.portee == d.Portee(0))
            blocs.push_back(a.bloc);
    return blocs;
}

// Played offline, every note of a 1/3 and a 1/2 bar merged into one starts
// in the same block as before: the merged bar lasts what the two did.
TEST(FusionneMesures, TheOfflineRenderKeepsEveryNoteOnset)
{
    DocumentLecture d(4, 1);
    EltMesure *t = (EltMesure *)(void *)*(*d.partition)->tablesMesures[0];
    InitSignatureMesure(&t[0].signature, 1, 3);
    InitSignatureMesure(&t[1].signature, 1, 2);
    InitSignatureMesure(&t[2].signature, 3, 4);
    const uint32_t n = kTicksNoire;
    AjouteNotes(d.Portee(0), {{60, n * 2 / 3, 0}, {62, n * 2 / 3, 0}, {64, n, 0}, {65, n, 0}, {67, n * 3, 0},
                              {69, n * 4, 0}});
    MarqueMiseAJourPartition(d.partition, 7);
    ExecuteMiseAJourPartition(d.partition, 7);
    const std::vector<int64_t> avant = BlocsDesNotes(d);
    ASSERT_EQ(avant.size(), 6u);
    FusionneMesures(d.partition, 0, 2);
    ASSERT_EQ(SignaturesDe(d.partition), (Signatures{{5, 6}, {3, 4}, {4, 4}}));
    EXPECT_EQ(BlocsDesNotes(d), avant);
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
