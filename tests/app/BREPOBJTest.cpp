// The score record: defaults, the document's score list, and the part mask
// operations that undo and duplication rely on.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "VuePartition.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const OSType kTest = TELO_FOURCC('t', 'e', 's', 't');

// EXPECT, not ASSERT, because gtest's ASSERT macros can't be used in a function that returns a
// value. A failed allocation marks the test failed, but the null handle still goes back to the
// caller.
Handle Bloc(Size n)
{
    Handle h = NewHandleMemClear(n, kTest);
    EXPECT_NE(h, nullptr);
    return h;
}

// A score holding a little of every part the mask names.
PartitionHdl PartitionGarnie()
{
    PartitionHdl partition = NouvellePartition(nullptr);
    Partition *p = *partition;
    // These blocks are hung on the record directly, so the counts and the presence flag beside
    // them must be set by hand. The duplicate tests read them back from the copy.
    p->renvois = Bloc(196);
    p->nbRenvois = 1;
    p->ordreJeu = Bloc(16);
    p->nbOrdreJeu = 1;
    p->ordreJeuPresent = 1;
    p->tempoMaps[0] = Bloc(16);
    p->objetsPage = Bloc(40);
    p->marquesNommees = Bloc(260);
    p->tableTempos = Bloc(8);
    // Differs from the default of 60, so a copy that reads 96 must have taken the value from its
    // source.
    p->tempo = 96;
    NouvellePortee(partition, kPorteeStandard);
    NouvellePortee(partition, kPorteeBatterie);
    AjouteGroupePortees(partition, 0, 1);
    return partition;
}

} // namespace

TEST(Partition, NewScoreWithoutDocumentHasItsDefaults)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    ASSERT_NE(partition, nullptr);
    Partition *p = *partition;
    EXPECT_EQ(p->document, nullptr);
    // These stay null for want of a document: a score made inside one gets its rythmeAccordeon, as
    // the next test checks.
    EXPECT_EQ(p->rythmeAccordeon, nullptr);
    EXPECT_EQ(p->rythmeSecondaire, nullptr);
    EXPECT_EQ(p->tempo, 60);
    EXPECT_EQ(p->valeurMesures, 0xFFFF);
    EXPECT_EQ(p->resolutionH, 72);
    EXPECT_EQ(p->resolution, 72.0f);
    EXPECT_EQ(p->zoom, 1.0f);
    EXPECT_EQ(p->verrouMiseAJour, 0);
    // Masked, so other updates may be pending too; only the layout bits have to be set.
    EXPECT_EQ(p->miseAJourEnAttente & kMajLayout, kMajLayout);
    EXPECT_EQ(p->modeLabels, 'A');
    EXPECT_EQ(p->styleLabels.taille, 24);
    EXPECT_EQ(p->decalageLabelsV, -8);
    // The table's size and the instruments in use are separate counts: 16 slots, of which one is
    // allocated.
    EXPECT_EQ(p->nbInstruments, 16);
    EXPECT_EQ(CompteInstrumentsAlloues(partition), 1);
    EXPECT_STREQ(GetNomInstrument(partition, 0), "...");
    DisposePartition(partition);
}

TEST(Partition, DocumentListKeepsACurrentScore)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->drapeauFinal, 1);
    PartitionHdl s[3];
    // Taken by reference so that the loop fills s. Each new score becomes the current one, which
    // leaves s[2] current at the end.
    for (PartitionHdl &p : s) {
        p = NouvellePartition(doc);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(doc->partitionCourante, p);
        EXPECT_NE((*p)->rythmeAccordeon, nullptr);
    }
    EXPECT_EQ(GetIndexPartitionDocument(doc, s[1]), 1);

    // Valid indexes are 0 to 2. Index 3 must be refused with one report and leave the current
    // score alone; the reset makes that count exact.
    RemetAZeroRapportsErreurs();
    SelectionnePartitionDocument(doc, 3);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(doc->partitionCourante, s[2]);

    DetachePartitionDocument(doc, s[2]); // the last: the previous one takes over
    EXPECT_EQ(doc->partitionCourante, s[1]);
    // The list is now s[0], s[1]. With index 0 current, removing s[0] brings s[1] down to index 0,
    // so s[1] becomes current though the index has not moved.
    SelectionnePartitionDocument(doc, 0);
    DetachePartitionDocument(doc, s[0]); // the current index stays in place
    EXPECT_EQ(doc->partitionCourante, s[1]);
    EXPECT_EQ(GetIndexPartitionDocument(doc, s[0]), -1);
    DetachePartitionDocument(doc, s[1]);
    EXPECT_EQ(doc->nbPartitions, 0);
    EXPECT_EQ(doc->partitionCourante, nullptr);
    EXPECT_EQ(doc->listePartitions, nullptr);
    DisposePtrMem((Ptr)doc);
}

// Parts outside the mask must come out null in the copy, not as the source's handles: both scores
// are disposed at the end, and a shared handle would be freed twice.
TEST(Partition, DuplicateWithEmptyMaskSharesNoPart)
{
    PartitionHdl partition = PartitionGarnie();
    PartitionHdl copie = DupliquePartition(partition, 0);
    ASSERT_NE(copie, nullptr);
    Partition *c = *copie;
    EXPECT_EQ(c->renvois, nullptr);
    EXPECT_EQ(c->ordreJeu, nullptr);
    EXPECT_EQ(c->portees, nullptr);
    EXPECT_EQ(c->nbPortees, 0);
    EXPECT_EQ(c->instruments, nullptr);
    EXPECT_EQ(c->tableTempos, nullptr);
    EXPECT_EQ(c->tempoMaps[0], nullptr);
    EXPECT_EQ(c->objetsPage, nullptr);
    // A plain value of the record, copied even with an empty mask.
    EXPECT_EQ(c->tempo, 96);
    // Staff groups and named marks are copied whatever the mask.
    ASSERT_NE(c->groupesPortees, nullptr);
    EXPECT_NE(c->groupesPortees, (*partition)->groupesPortees);
    ASSERT_NE(c->marquesNommees, nullptr);
    EXPECT_NE(c->marquesNommees, (*partition)->marquesNommees);
    DisposePartition(copie);
    DisposePartition(partition);
}

TEST(Partition, DuplicateCopiesTheMaskedPartsOnly)
{
    PartitionHdl partition = PartitionGarnie();
    PartitionHdl copie = DupliquePartition(partition, kPartieRenvois | kPartieOrdreJeu | kPartieTempoMaps);
    ASSERT_NE(copie, nullptr);
    Partition *c = *copie;
    ASSERT_NE(c->renvois, nullptr);
    EXPECT_NE(c->renvois, (*partition)->renvois);
    EXPECT_EQ(c->nbRenvois, 1);
    EXPECT_EQ(c->nbOrdreJeu, 1);
    EXPECT_EQ(c->ordreJeuPresent, 1);
    EXPECT_NE(c->tempoMaps[0], nullptr);
    // The source fills slot 0 only; an empty slot stays null even though the mask names the tempo
    // maps.
    EXPECT_EQ(c->tempoMaps[1], nullptr);
    // Filled in the source but not named by the mask.
    EXPECT_EQ(c->objetsPage, nullptr);
    EXPECT_EQ(c->nbPortees, 0);
    DisposePartition(copie);
    DisposePartition(partition);
}

TEST(Partition, MovingPartsBackRestoresTheScore)
{
    // Taken before the first score exists, so the comparison at the end covers the snapshot, the
    // edited parts that were freed and the parts that were moved.
    int32_t avant = NbHandlesUtilises();
    PartitionHdl partition = PartitionGarnie();
    // An undo snapshot of the staves and instruments...
    PartitionHdl sauve = DupliquePartition(partition, kPartiePortees | kPartieInstruments);
    ASSERT_NE(sauve, nullptr);
    // ...an edit...
    SupprimePortee(partition, 0, 0);
    AlloueInstrument(partition);
    // ...and the undo: free the edited parts, move the saved ones back.
    LiberePartiesPartition(partition, kPartiePortees | kPartieInstruments);
    EXPECT_EQ((*partition)->portees, nullptr);
    EXPECT_EQ((*partition)->instruments, nullptr);
    EXPECT_NE((*partition)->renvois, nullptr); // not named by the mask
    ASSERT_EQ(TransferePartiesPartition(sauve, partition, kPartiePortees | kPartieInstruments), 1);

    // The edit took one of the two staves away and added a second instrument; the undo brings back
    // 2 staves and 1 instrument.
    EXPECT_EQ((*partition)->nbPortees, 2);
    EXPECT_EQ(CompteInstrumentsAlloues(partition), 1);
    // The move empties the snapshot's fields. Otherwise disposing of it below would free the parts
    // the score has just taken back.
    EXPECT_EQ((*sauve)->portees, nullptr);
    EXPECT_EQ((*sauve)->instruments, nullptr);
    // Each staff points back to its score, and the move must aim that pointer at the new owner,
    // since the snapshot is about to go.
    for (int i = 0; i < 2; i++)
        EXPECT_EQ((*(*partition)->portees[i])->partition, partition);
    DisposePartition(sauve);
    DisposePartition(partition);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// A staff's player state holds the address of an entry in its score's instrument table, so a new
// table means new addresses. Index 1 must lead to the entry &instruments[1], and index -1, no
// instrument, to null.
TEST(Partition, MovingInstrumentsReaimsStaffPlayerStates)
{
    PartitionHdl source = NouvellePartition(nullptr);
    // Adds a second instrument after the default one, so that index 1 exists in the table to be
    // moved.
    AlloueInstrument(source);
    PartitionHdl cible = NouvellePartition(nullptr);
    LibereTableInstruments(cible);
    PorteeHdl a = NouvellePortee(cible, kPorteeStandard);
    PorteeHdl b = NouvellePortee(cible, kPorteeStandard);
    // A decoy outside both tables: a player state the move failed to update would still point here
    // and fail the checks.
    Instrument leurre;
    (*a)->indexInstrument = 1;
    (*a)->lecteur.instrument = &leurre;
    (*b)->indexInstrument = -1;
    (*b)->lecteur.instrument = &leurre;

    TransferePartiesPartition(source, cible, kPartieInstruments);
    EXPECT_EQ((*a)->lecteur.instrument, &(*cible)->instruments[1]);
    EXPECT_EQ((*b)->lecteur.instrument, nullptr);
    DisposePartition(source);
    DisposePartition(cible);
}

TEST(Partition, StaffOutsideADocumentHasNoDialog)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    // Clears earlier reports, so the name read below comes from this call.
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(GetDialogPortee(portee), nullptr);
    EXPECT_STREQ(GetDernierRapportErreur(), "GetDialogPortee");
    DisposePartition(partition);
}

// Out of memory at every allocation in turn: the copy either completes or
// leaves the target without staves, and nothing leaks (the sanitizer checks
// at exit).
TEST(Partition, CopyFailingAtAnyAllocationLeavesNoHalfStaffList)
{
    TeloSetMemErrorBox(false);
    int32_t avant = NbHandlesUtilises();
    PartitionHdl source = PartitionGarnie();
    NouvellePortee(source, kPorteeGregorienne);
    bool reussi = false;
    // Each round lets `sauter` allocations through before they fail, one more than the round
    // before, until the staff copy succeeds. The limit of 200 ends the loop if it never does.
    for (int32_t sauter = 0; !reussi && sauter < 200; sauter++) {
        // Made before the failures are switched on, so that they strike only the copy. They are
        // switched off again right after it, before the checks and the disposal.
        PartitionHdl cible = NouvellePartitionVide(nullptr);
        ASSERT_NE(cible, nullptr);
        WinterSysFailAllocations(sauter, 1000);
        int32_t r = CopiePartiesPartition(source, cible, kPartiePortees);
        WinterSysFailAllocations(0, 0);
        if (r) {
            reussi = true;
            EXPECT_EQ((*cible)->nbPortees, 3);
        } else {
            // Count and list must agree after a failure: a count left above zero with no list
            // would send later loops through a null pointer.
            EXPECT_EQ((*cible)->nbPortees, 0) << "after " << sauter << " allocations";
            EXPECT_EQ((*cible)->portees, nullptr);
        }
        DisposePartition(cible);

        // The same failure point for a copy of all parts. Its result is not checked here; the
        // handle count at the end shows whether a partial copy left anything behind.
        WinterSysFailAllocations(sauter, 1000);
        PartitionHdl copie = DupliquePartition(source, kToutesParties);
        WinterSysFailAllocations(0, 0);
        DisposePartition(copie);
    }
    // Shows that the loop ended on a complete copy and not on its limit.
    EXPECT_TRUE(reussi);
    DisposePartition(source);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}
