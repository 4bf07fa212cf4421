// The instrument choice other dialogs offer: the dialog runs once, with an
// undo unit and the shared-instrument warning, on the staff set to the
// slot or on a hidden staff that goes again; the staff keeps its own
// instrument and play state; a cancel gives the slot back.
#include "BREPOBJ.h"
#include "BreCommandesProvisoire.h"
#include "ChoixInstrument.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <vector>

namespace choix_instrument_test {

namespace {

struct ChoixInstrumentX : ::testing::Test {
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    int16_t piano = -1, orgue = -1;
    void SetUp() override
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(2, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        piano = CreeInstrument(partition, 0, "Piano", kSortieMidi);
        orgue = CreeInstrument(partition, 1900, "Organ", kSortieMidi);
        (*portee)->indexInstrument = piano;
        (*portee)->audible = (*portee)->preparee = 1;
        RemetAZeroAppelsCommandes();
    }
    void TearDown() override
    {
        SetReponseDialoguesProvisoires(false);
        DisposePartition(partition);
    }
};

} // namespace

TEST_F(ChoixInstrumentX, OnAStaffTheStaffKeepsItsOwnInstrumentAndPlayState)
{
    for (Boolean ok : {true, false}) {
        SetReponseDialoguesProvisoires(ok);
        EXPECT_EQ(ChoisitInstrument(partition, portee, orgue), orgue) << (int)ok;
        EXPECT_EQ((*portee)->indexInstrument, piano);
        EXPECT_EQ((*portee)->audible, 1);
        EXPECT_EQ((*portee)->preparee, 1);
    }
    ASSERT_EQ(GetNbAppelsCommandes("DialogueChoixInstrument"), 2);
    const AppelCommande a = GetDernierAppelCommandes("DialogueChoixInstrument");
    EXPECT_EQ(a.a, 1) << "undo unit on OK";
    EXPECT_EQ(a.b, 1) << "shared-instrument warning";
}

TEST_F(ChoixInstrumentX, WithoutAStaffAHiddenOneIsUsedAndRemoved)
{
    const int16_t avant = (*partition)->nbPortees;
    SetReponseDialoguesProvisoires(true);
    EXPECT_EQ(ChoisitInstrument(partition, nullptr, orgue), orgue);
    EXPECT_EQ((*partition)->nbPortees, avant);
    EXPECT_EQ((*partition)->portees[avant - 1], portee);
    EXPECT_EQ(GetNbAppelsCommandes("DialogueChoixInstrument"), 1);
    EXPECT_EQ(ChoisitInstrument(nullptr, nullptr, 3), 3) << "no score: nothing to run";
    EXPECT_EQ(GetNbAppelsCommandes("DialogueChoixInstrument"), 1);
}

}  // namespace choix_instrument_test
