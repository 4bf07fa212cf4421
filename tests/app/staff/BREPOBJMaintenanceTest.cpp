// Score-level staff maintenance: empty staves, staves of a dependency code,
// and the note-input drivers shared by their users.
#include "AlsaEntreePCM.h"
#include "AlsaSeqMidi.h"
#include "BreEntreeAudio.h"
#include "ConfigMateriel.h"
#include "BreAlertes.h"
#include "TablatureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace brepobj_maintenance_test {

// The pitch-detection driver over DigitIn, a `file` PCM reading silence,
// or over a device that does not exist.
void EntreeSilencieuse(bool presente)
{
    // The stream is a temporary, so the configuration is flushed and closed at the end of this
    // statement, before a driver can open the device. It replaces any .asoundrc already under
    // HOME, which must be set. Captured samples come from /dev/zero, hence the silence.
    std::ofstream(std::string(getenv("HOME")) + "/.asoundrc")
        << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
        << "  infile \"/dev/zero\"\n  format \"raw\"\n}\n";
    // The configuration is written in both cases; only the name chosen here decides whether the
    // open can succeed, since the second name is not defined in it.
    strcpy(NomsPeripheriques[kPeriphEntreePCM], presente ? "digitin" : "brevano_absent");
}

TEST(MaintenancePortees, TwoUsersShareOneInputDriverUntilTheLastRelease)
{
    EntreeSilencieuse(true);
    DriverEntreeMidi *a = GetDriverEntreeMidi(1, true);
    // The same arguments must give back the same driver with its count raised to 2, not a second
    // open of the device.
    DriverEntreeMidi *b = GetDriverEntreeMidi(1, true);
    ASSERT_NE(a, nullptr) << GetErreurEntree();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->utilisations, 2);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeHauteur);
    // The count goes from 2 to 1, so the input must still be in pitch mode afterwards.
    ReleaseDriverEntreeMidi(a);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeHauteur);
    ReleaseDriverEntreeMidi(b);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun); // the last release closed the input
    // The slot is free again: the next request opens a new driver.
    DriverEntreeMidi *c = GetDriverEntreeMidi(1, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->utilisations, 1);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeHauteur);
    ReleaseDriverEntreeMidi(c);
    // Releasing null must be harmless, so a caller whose request failed can release without a
    // test.
    ReleaseDriverEntreeMidi(nullptr);
}

TEST(MaintenancePortees, AFailedOpenFreesTheDriverAndTheNextRequestRetries)
{
    // Taken before the failed opens, so the comparison at the end covers both failures as well as
    // the retry.
    const int32_t avant = NbHandlesUtilises();
    EntreeSilencieuse(false);
    const int32_t rapports = GetNbRapportsErreurs();
    // With true the failure is silent; the same request with false adds exactly one report.
    EXPECT_EQ(GetDriverEntreeMidi(1, true), nullptr);
    EXPECT_EQ(GetNbRapportsErreurs(), rapports); // quiet
    EXPECT_EQ(GetDriverEntreeMidi(1, false), nullptr);
    EXPECT_EQ(GetNbRapportsErreurs(), rapports + 1);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
    EntreeSilencieuse(true);
    DriverEntreeMidi *d = GetDriverEntreeMidi(1, true);
    ASSERT_NE(d, nullptr);
    // A count of 1 shows that the two failed requests left no use behind.
    EXPECT_EQ(d->utilisations, 1);
    ReleaseDriverEntreeMidi(d);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(MaintenancePortees, WhatMakesAStaffEmpty)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPortePisteAudio});
    // Pitch -1 is a rest and -2 a blank: two halves of 80640 fill a 4/4 bar of 161280 without a
    // single note.
    AjouteElements(s[0], {{-1, 80640, 0}, {-2, 80640, 0}});
    AjouteElements(s[1], {{-1, 80640, 0}, {60, 80640, 0}});
    EXPECT_TRUE(PorteeEstVide(s[0]));
    EXPECT_FALSE(PorteeEstVide(s[1]));
    EXPECT_TRUE(PorteeEstVide(s[2]));
    (*s[2])->nbNuances = 1;
    // The staff still has no elements: a nonzero count of nuances is enough to make it non-empty.
    EXPECT_FALSE(PorteeEstVide(s[2]));
    (*s[2])->nbNuances = 0;
    EXPECT_FALSE(PorteeEstVide(s[3])); // audio staves never are
    EXPECT_EQ(GetTypePorteeIndex(s.partition, 3), kPortePisteAudio);
    // The score has four staves, so index 4 is the first one out of range.
    EXPECT_EQ(GetTypePorteeIndex(s.partition, 4), -1);
}

TEST(MaintenancePortees, AScoreHasAnActiveStaffOnlyWhenOneHasItsRangeOn)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard});
    EXPECT_FALSE(PartitionAPorteeActive(s.partition));
    EXPECT_FALSE(PartitionAPorteeActive(nullptr));
    (*s[1])->etendueActive = 1;
    EXPECT_TRUE(PartitionAPorteeActive(s.partition));
}

TEST(MaintenancePortees, RemovingEmptyStavesCanKeepGroupHeads)
{
    for (Boolean garde : {true, false}) {
        PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard});
        // Staves 0 and 1 form a group headed by the empty staff 0. Keeping heads removes only
        // staff 2, leaving three; otherwise staves 0 and 2 both go, leaving two.
        s.Groupe({2, 2, 0, 0});
        AjouteElements(s[1], {{60, 161280, 0}});
        AjouteElements(s[3], {{62, 161280, 0}});
        // The handles are kept because indexes shift once staves are removed.
        PorteeHdl tete = s[0], notes = s[1], seconde = s[3];
        SupprimePorteesVides(s.partition, garde, false);
        if (garde) {
            ASSERT_EQ((*s.partition)->nbPortees, 3);
            EXPECT_EQ(s[0], tete);
            EXPECT_EQ(s[1], notes);
            EXPECT_EQ(s[2], seconde);
        } else {
            ASSERT_EQ((*s.partition)->nbPortees, 2);
            EXPECT_EQ(s[0], notes);
            EXPECT_EQ(s[1], seconde);
        }
    }
}

TEST(MaintenancePortees, EmptyMembersOfAGroupAreFoundAndRemoved)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard}, true);
    s.Groupe({2, 2, 2, 0});
    AjouteElements(s[1], {{60, 161280, 0}});
    PorteeHdl notes = s[1];
    // With true the call only reports that the group has empty members; all four staves stay.
    EXPECT_TRUE(SupprimePorteesVidesGroupe(s[1], true));
    EXPECT_EQ((*s.partition)->nbPortees, 4);
    // Staves 0 and 2 go. Staff 3 is just as empty but lies outside the group, so two staves
    // remain.
    EXPECT_TRUE(SupprimePorteesVidesGroupe(s[1], false));
    ASSERT_EQ((*s.partition)->nbPortees, 2);
    EXPECT_EQ(s[0], notes);
}

TEST(MaintenancePortees, StavesOfADependencyCodeGo)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard});
    (*s[0])->dependance = 2;
    (*s[2])->dependance = 2;
    PorteeHdl garde = s[1];
    // No staff here has elements, so staff 1 survives by its code alone, not by its content.
    SupprimePorteesDeSource(s.partition, 2);
    ASSERT_EQ((*s.partition)->nbPortees, 1);
    EXPECT_EQ(s[0], garde);
}

}  // namespace brepobj_maintenance_test
