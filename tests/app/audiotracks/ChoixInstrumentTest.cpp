// The instrument choice other dialogs offer, on the test's own display:
// the instrument dialog runs on the staff set to the slot, or on a hidden
// staff that goes again; the staff keeps its own instrument and play
// state; OK and Cancel give the slot back, and what the dialog changed
// stays in the slot on OK only.
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "ChoixInstrument.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SSELINST.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

namespace choix_instrument_test {

namespace {

// The item the dialog ends with, after a transposition typed in.
int16_t gFin = kItemInstrAnnuler;
int gOuvertures = 0;
int16_t gSlotEdite = -1;

void TransposeEtFerme(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->dialogue != GetFenetreDialogueInstrument())
        return;
    gOuvertures++;
    PorteeHdl p = GetPorteeDialogueInstrument();
    gSlotEdite = p ? (*p)->indexInstrument : -1;
    SetTexteItem(c->dialogue, kItemInstrTransposition, "3");
    SetChoixDialogueForce(gFin, 0);
}

struct ChoixInstrumentX : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    int16_t piano = -1, orgue = -1;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 2, 1);
        portee = (*partition)->portees[0];
        piano = CreeInstrument(partition, 0, "Piano", kSortieMidi);
        orgue = CreeInstrument(partition, 1900, "Organ", kSortieMidi);
        (*portee)->indexInstrument = piano;
        (*portee)->audible = (*portee)->preparee = 1;
        gOuvertures = 0;
        gSlotEdite = -1;
        ProcIdleDialogue = TransposeEtFerme;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
    int16_t Transposition(int16_t slot) { return (*partition)->instruments[slot].transposition; }
};

} // namespace

TEST_F(ChoixInstrumentX, OnAStaffTheStaffKeepsItsOwnInstrumentAndPlayState)
{
    for (int16_t fin : {kItemInstrAnnuler, kItemInstrOK}) {
        gFin = fin;
        EXPECT_EQ(ChoisitInstrument(partition, portee, orgue), orgue) << fin;
        EXPECT_EQ(gSlotEdite, orgue) << "the dialog edits the slot asked for";
        EXPECT_EQ((*portee)->indexInstrument, piano);
        EXPECT_EQ((*portee)->audible, 1);
        EXPECT_EQ((*portee)->preparee, 1);
        EXPECT_EQ(Transposition(orgue), fin == kItemInstrOK ? 3 : 0) << fin;
        EXPECT_EQ(Transposition(piano), 0);
    }
    EXPECT_EQ(gOuvertures, 2);
}

TEST_F(ChoixInstrumentX, WithoutAStaffAHiddenOneIsUsedAndRemoved)
{
    const int16_t avant = (*partition)->nbPortees;
    gFin = kItemInstrOK;
    EXPECT_EQ(ChoisitInstrument(partition, nullptr, orgue), orgue);
    EXPECT_EQ(gSlotEdite, orgue);
    EXPECT_EQ((*partition)->nbPortees, avant);
    EXPECT_EQ((*partition)->portees[avant - 1], portee);
    EXPECT_EQ(Transposition(orgue), 3);
    EXPECT_EQ(ChoisitInstrument(nullptr, nullptr, 3), 3) << "no score: nothing to run";
    EXPECT_EQ(gOuvertures, 1);
}

}  // namespace choix_instrument_test
