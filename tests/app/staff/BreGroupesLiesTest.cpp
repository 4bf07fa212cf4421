// Linked staff groups (heads, members, active members, units, links and
// roles) and the chord-range helpers.
#include "BreGroupesLies.h"

#include "BreTablature.h"
#include "TablatureTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_groupes_lies_test {

TEST(GroupesLies, ActiveMembersOfAGroupHeadedByAnInactiveStaff)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard});
    s.Groupe({1, 2, 1, 0});
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(GetPremierePorteeGroupe(s.partition, (int16_t)i), 0);
        EXPECT_EQ(GetTetePorteeGroupe(s[i]), s[0]);
        EXPECT_EQ(GetNbPorteesGroupe(s[i]), 3);
        EXPECT_EQ(GetIndexPorteeActiveGroupe(s.partition, (int16_t)i), 1);
        EXPECT_EQ(GetFinPorteeGroupe(s[i]), s[2]);
    }
    EXPECT_EQ(GetPorteeActiveSuivanteGroupe(s[0]), s[1]);
    EXPECT_EQ(GetPorteeActiveSuivanteGroupe(s[1]), nullptr);
    EXPECT_EQ(GetDerniereIndexActiveGroupe(s.partition, 0), 1);
    EXPECT_EQ(GetNiemePorteeGroupe(s[2], 2), s[2]);
    EXPECT_EQ(GetNiemePorteeGroupe(s[2], 3), nullptr);
    // The ungrouped staff is its own head and last staff.
    EXPECT_EQ(GetTetePorteeGroupe(s[3]), s[3]);
    EXPECT_EQ(GetFinPorteeGroupe(s[3]), s[3]);
    EXPECT_EQ(GetNbPorteesGroupe(s[3]), 1);
    EXPECT_EQ(GetPorteeSuivanteGroupe(s[2]), nullptr);
    EXPECT_EQ(GetPorteeSuivanteGroupe(s[0]), s[1]);
    // The group shares one band: the staves before its last hold it, those
    // after its first follow; the lone staff does neither.
    const int32_t marques[] = {1, 1, 0, 0};
    const uint8_t suites[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(GetMarqueBandePortee(s[i]), marques[i]) << i;
        EXPECT_EQ(GetSuiteBandePortee(s[i]), suites[i]) << i;
    }
}

TEST(GroupesLies, TrailingKind4StaffIsItsOwnUnitAndLastOnlyFromItself)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeAccords, kPorteeStandard});
    s.Groupe({2, 2, 2, 0});
    EXPECT_EQ(GetDerniereIndexGroupe(s.partition, 0), 1);
    EXPECT_EQ(GetDerniereIndexGroupe(s.partition, 1), 1);
    EXPECT_EQ(GetDerniereIndexGroupe(s.partition, 2), 2);
    EXPECT_EQ(GetFinPorteeGroupe(s[0]), s[1]);
    const int16_t unites[] = {0, 2, 3, 4};
    for (int16_t n = 0; n < 4; n++)
        EXPECT_EQ(GetIndexUnitePortees(s.partition, n), unites[n]) << "unit " << n;

    // Role setters leave the kind-4 staff alone.
    (*s[2])->roleGroupe = 2;
    ActiveNiemePorteeGroupe(s[0], 1);
    EXPECT_EQ((*s[0])->roleGroupe, 1u);
    EXPECT_EQ((*s[1])->roleGroupe, 2u);
    EXPECT_EQ((*s[2])->roleGroupe, 2u);
    ActivePorteeGroupe(s[0]);
    EXPECT_EQ((*s[0])->roleGroupe, 2u);
    EXPECT_EQ((*s[1])->roleGroupe, 1u);
}

TEST(GroupesLies, RelinkingRunsWhileRolesAreNonZero)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard});
    const uint32_t roles[] = {2, 1, 1, 0, 2};
    for (int i = 0; i < 5; i++) {
        (*s[i])->roleGroupe = roles[i];
        (*s[i])->lienGroupe = 7; // stale
    }
    EXPECT_EQ(RelieGroupeDepuis(s.partition, 0), 2);
    EXPECT_EQ((*s[0])->lienGroupe, 1);
    EXPECT_EQ((*s[1])->lienGroupe, 1);
    EXPECT_EQ((*s[2])->lienGroupe, 0);
    EXPECT_EQ((*s[3])->lienGroupe, 7);
    EXPECT_EQ(RelieGroupeDepuis(s.partition, 3), 3); // role 0: nothing
    EXPECT_EQ((*s[3])->lienGroupe, 7);
    EXPECT_EQ(RelieGroupeDepuis(s.partition, 4), 4); // last staff of the list
    EXPECT_EQ((*s[4])->lienGroupe, 0);
}

TEST(GroupesLies, MarkedElementsRecomputeWholeChordsWithinTheirBar)
{
    // Bar 0: a quarter, a three-note quarter chord, two quarters; bar 1: a
    // two-note chord.
    PorteeQuatreQuatre q(2);
    AjouteElements(q.portee, {{60, 40320, 0},
                              {60, 40320, 1},
                              {64, 40320, 1},
                              {67, 40320, 0},
                              {62, 40320, 0},
                              {64, 40320, 0},
                              {65, 161280, 1},
                              {69, 161280, 0}});
    EltPortee *e = (EltPortee *)*(*q.portee)->elements;
    e[2].marqueTravail = 1; // inside the chord
    e[5].marqueTravail = 1; // ends the bar
    PlageElements plages[4];
    ASSERT_EQ(PlagesGroupesMarques(q.portee, plages, 4), 2);
    EXPECT_EQ(plages[0].debut, 1); // the chord's first note
    EXPECT_EQ(plages[0].fin, 4);   // over the rest of the chord, still in the bar
    EXPECT_EQ(plages[1].debut, 5);
    EXPECT_EQ(plages[1].fin, 6); // not into the next bar

    int32_t premier = 3, fin = 4;
    EtendPlageAuxAccords(q.portee, &premier, &fin);
    EXPECT_EQ(premier, 1);
    EXPECT_EQ(fin, 5);

    InstalleTypePortee(q.portee, kPorteeGraphique);
    EXPECT_EQ(PlagesGroupesMarques(q.portee, plages, 4), 0);
}

TEST(GroupesLies, MarkedRangesAreBeamedAgainAndNothingElse)
{
    // Eight unbeamed eighths of a 4/4 bar; only the third is marked: the
    // beat it shares with the fourth is beamed, the other beats stay apart.
    PorteeQuatreQuatre q(1);
    for (int k = 0; k < 8; k++)
        AjouteElements(q.portee, {{72, 20160, 0}});
    EltPortee *e = (EltPortee *)*(*q.portee)->elements;
    e[2].marqueTravail = 1;
    RecalculeGroupesElements(q.portee, 0);
    e = (EltPortee *)*(*q.portee)->elements;
    std::string bits;
    for (int k = 0; k < 8; k++)
        bits += (e[k].drapeaux & kDrapeauLie) ? '1' : '0';
    EXPECT_EQ(bits, "00100000");
}

TEST(GroupesLies, GeometryCopyTakesTablatureSpacingOnlyIntoARecord)
{
    PartitionPortees s({kPorteeTablature, kPorteeStandard});
    (*s[0])->hauteur = 90;
    (*s[0])->ligneBase = 44;
    (*s[0])->metriquesF[4] = 2.5f;
    TablaturePortee *t = (TablaturePortee *)*(*s[0])->tablature;
    t->espacement = 21;
    t->distanceResolution = 7.5f;
    EXPECT_EQ(CopieGeometriePortee(s[0], s[1]), 44);
    EXPECT_EQ((*s[1])->hauteur, 90);
    EXPECT_EQ((*s[1])->metriquesF[4], 2.5f);
    EXPECT_EQ((*s[1])->tablature, nullptr);
    CreeTablaturePortee(s[1], 1000);
    CopieGeometriePortee(s[0], s[1]);
    const TablaturePortee *d = (const TablaturePortee *)*(*s[1])->tablature;
    EXPECT_EQ(d->espacement, 21);
    EXPECT_EQ(d->distanceResolution, 7.5f);
}

}  // namespace bre_groupes_lies_test
