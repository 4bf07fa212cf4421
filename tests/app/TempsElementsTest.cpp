// Element start times: cached prefix sums, their invalidation, and the
// search of the element at a time with the staff's lookup cache.
#include "ArithmetiqueMesures.h"
#include "ModeleTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Fixture {
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Fixture(const std::vector<ElementTest> &elements)
    {
        partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
        portee = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, elements);
    }
    ~Fixture() { DisposePartition(partition); }
    uint32_t Cache(int32_t i) const { return ((EltPortee *)*(*portee)->elements)[i].debut; }
};

} // namespace

TEST(TempsElements, ChordMembersShareTheirStart)
{
    Fixture f({{60, 40320, 0}, {64, 40320, kDrapeauAccord}, {67, 80640, 0}});
    EXPECT_EQ(GetTempsElement(f.portee, 0), 0u);
    EXPECT_EQ(GetTempsElement(f.portee, 1), 40320u);
    EXPECT_EQ(GetTempsElement(f.portee, 2), 40320u);
    EXPECT_EQ(GetTempsElement(f.portee, 3), 120960u); // past the end: the end
    EXPECT_EQ(GetTempsElement(f.portee, -1), 0u);
}

TEST(TempsElements, InvalidationRefillsOnlyWhatIsRead)
{
    Fixture f({{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}});
    EXPECT_EQ(GetTempsElement(f.portee, 3), 120960u);
    InvalideTempsElements(f.portee, 1);
    EXPECT_EQ(f.Cache(1), kPasDeDebut);
    EXPECT_EQ(f.Cache(3), kPasDeDebut);
    EXPECT_EQ(GetTempsElement(f.portee, 2), 80640u);
    EXPECT_EQ(f.Cache(1), 40320u);
    EXPECT_EQ(f.Cache(3), kPasDeDebut);
    ((EltPortee *)*(*f.portee)->elements)[0].duree = 20160;
    InvalideTempsElements(f.portee, 0);
    EXPECT_EQ(GetTempsElement(f.portee, 3), 20160u + 80640u);
}

TEST(TempsElements, ElementAtTimeIsTheFirstStartingThere)
{
    Fixture f({{60, 80640, 0},
               {60, 40320, kDrapeauAccord},
               {64, 40320, kDrapeauAccord},
               {67, 40320, 0},
               {-1, 40320, 0}});
    struct {
        uint32_t t;
        int32_t k;
        uint32_t debut;
    } cas[] = {
        {0, 0, 0},           // exact start
        {20000, 1, 80640},   // inside the half note: the next element
        {80640, 1, 80640},   // a chord: its first member
        {100000, 4, 120960}, // searches backwards reset the cache
        {120960, 4, 120960},
        {160000, 5, 161280}, // past the last start: the count
    };
    for (auto c : cas) {
        EXPECT_EQ(GetElementAuTemps(f.portee, c.t), c.k) << c.t;
        EXPECT_EQ(GetTempsDernierElementTrouve(), c.debut) << c.t;
    }
    EXPECT_EQ(GetPremierElementAuTemps(f.portee, 100000), 3);
}

TEST(TempsElements, TrailingBlankIsReturnedForTimesInsideIt)
{
    // A note then a blank filling the bar: a time early in the blank finds
    // the blank rather than the next bar's element.
    Fixture f({{60, 40320, 0}, {-2, 120960, 0}, {62, 161280, 0}});
    EXPECT_EQ(GetElementAuTemps(f.portee, 50000), 1);
    EXPECT_EQ(GetTempsDernierElementTrouve(), 40320u);
    EXPECT_EQ(GetElementAuTemps(f.portee, 160000), 2); // within 2520 ticks of it
    EXPECT_EQ(GetMesureElement(f.portee, 2), 1);
    int32_t premier, fin;
    GetElementsMesures(f.partition, f.portee, 1, 0, &premier, &fin);
    EXPECT_EQ(premier, 2);
    EXPECT_EQ(fin, 3);
}

TEST(TempsElements, StaffAtVerticalPosition)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl s[3];
    for (int i = 0; i < 3; i++) {
        s[i] = NouvellePortee(partition, kPorteeStandard);
        (*s[i])->borneBande = 100 * (i + 1);
        (*s[i])->hauteurAffichage = 40;
    }
    (*s[1])->visible = 0;
    EXPECT_EQ(GetPorteeAuPointV(partition, 50), 0);
    EXPECT_EQ(GetPorteeAuPointV(partition, 150), 2); // the hidden staff is skipped
    EXPECT_EQ(GetPorteeAuPointV(partition, 900), 2);
    EXPECT_EQ(GetPorteeAuPointV(partition, -1), -1);
    EXPECT_EQ(CompteePorteesVisiblesAvant(partition, 3), 2);
    EXPECT_EQ(GetPorteeVisibleN(partition, 1), 2);
    EXPECT_EQ(GetPorteeVisibleN(partition, 2), -1);
    DisposePartition(partition);
}
