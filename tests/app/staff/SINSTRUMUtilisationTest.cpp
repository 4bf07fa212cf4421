// How a score uses its instrument slots: pruning unused slots with the
// list of their names, MIDI channel redistribution and search, the pitch
// range of a staff's instrument, and the references remapped on deletion.
#include "Accompagnement.h"
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreLois.h"
#include "BreMemoire.h"
#include "BreMetronome.h"
#include "ElementsTestSupport.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SGSTRYTH.h"
#include "TypesPortees.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sinstrum_utilisation_test {

namespace {

// Frees whatever slots the new score came with before allocating n, so the slots are numbered 0 to
// n-1 and the tests can name them by index. The caller disposes of the score.
PartitionHdl PartitionAvecSlots(int n)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    LibereTableInstruments(partition);
    for (int k = 0; k < n; k++)
        AlloueInstrument(partition);
    return partition;
}

// Gives a reference straight into the score's own table, with no check on k: the slot must already
// exist.
Instrument &Slot(PartitionHdl partition, int k) { return (*partition)->instruments[k]; }

// Sets the drum channel preference for one scope. The member initialiser reads the old value
// before the constructor body overwrites it, and the destructor puts it back even when an ASSERT
// leaves the test early, so one test's setting does not reach the next.
struct CanalBatterie {
    int16_t avant = GetCanalMidiBatterie();
    explicit CanalBatterie(int16_t canal) { SetCanalMidiBatterie(canal); }
    ~CanalBatterie() { SetCanalMidiBatterie(avant); }
};

// A headless document around a score, for the document-level calls.
struct DocumentTest {
    // The document only borrows the score; the test that made the score still disposes of it.
    SDoc *doc = AlloueDocument();
    explicit DocumentTest(PartitionHdl partition) { doc->partitionCourante = partition; }
    ~DocumentTest()
    {
        // The score is detached before the document's block is freed, because the tests go on
        // reading its slots after this scope ends.
        doc->partitionCourante = nullptr;
        DisposePtrMem((Ptr)doc);
    }
};

} // namespace

// No staff or other user refers to the three slots, so all are candidates; two are deleted and one
// is kept, so that the table never ends up empty. The deleted names are listed in slot order.
TEST(UtilisationInstruments, UnusedSlotsAreDeletedAndListed)
{
    PartitionHdl partition = PartitionAvecSlots(3);
    SetNomInstrument(partition, 0, "A");
    SetNomInstrument(partition, 1, "B");
    SetNomInstrument(partition, 2, "C");
    char texte[256];
    EXPECT_EQ(SupprimeInstrumentsInutilises(partition, texte, sizeof texte), 2);
    EXPECT_STREQ(texte, "(A, B.)");
    EXPECT_EQ(CompteInstrumentsAlloues(partition), 1); // the last one stays
    EXPECT_TRUE(Slot(partition, 2).alloue);

    // The remaining slot is still unused but is kept as the last one, so nothing is deleted and
    // the list holds only its opening and closing characters.
    EXPECT_EQ(SupprimeInstrumentsInutilises(partition, texte, sizeof texte), 0);
    EXPECT_STREQ(texte, "(.)");
    DisposePartition(partition);
}

TEST(UtilisationInstruments, NameListIsCutToTheCallersBuffer)
{
    PartitionHdl partition = PartitionAvecSlots(4);
    for (int k = 0; k < 4; k++)
        SetNomInstrument(partition, k, "Instrument long name");
    char texte[16];
    // The buffer is filled with a marker and only 12 of its 16 bytes are offered, so an overrun
    // would show at index 12.
    memset(texte, 'x', sizeof texte);
    // Each name has 20 characters, so even one needs 24 bytes with the bracket, the closing and
    // the terminator. The return value counts deleted slots, not listed names.
    EXPECT_EQ(SupprimeInstrumentsInutilises(partition, texte, 12), 3); // all but one go anyway
    EXPECT_STREQ(texte, "(.)");  // no name fits in 12 bytes with its closing
    EXPECT_EQ(texte[12], 'x');   // nothing written past the size given
    // A null buffer of size 0 is accepted when no list is wanted; the result is 0 because one slot
    // is left.
    EXPECT_EQ(SupprimeInstrumentsInutilises(partition, nullptr, 0), 0);
    DisposePartition(partition);
}

// Sets up a different mix of users for each slot: staves and the metronome on 0, a percussion line
// and a guitar rhythm track on 1, an accompaniment definition on 2, nothing on 3. Deletions then
// show where each reference goes.
TEST(UtilisationInstruments, UsesAreFoundAndCounted)
{
    PartitionHdl partition = PartitionAvecSlots(4);
    PorteeHdl visible = NouvellePortee(partition, kPorteeStandard);
    (*visible)->indexInstrument = 0;
    (*visible)->visible = 1;
    // This staff shares slot 0 but has a dependence value, and the count for slot 0 below leaves
    // it out.
    PorteeHdl generee = NouvellePortee(partition, kPorteeStandard);
    (*generee)->indexInstrument = 0;
    (*generee)->visible = 1;
    (*generee)->dependance = 4;
    (*visible)->lignesPercussion = NewHandleMemClear(sizeof(Loi), TELO_FOURCC('T', '2', '3', '0'));
    (*visible)->nbLignesPercussion = 1;
    ((Loi *)*(*visible)->lignesPercussion)->instrument = 1;
    const int16_t d = AjouteMotifAccompagnement(partition);
    SetInstrumentDefinition(GetDefinition(partition, d), 2);
    (*partition)->rythmeAccordeon = NouvelleBande(kBandeAccordeon);
    // The range on the accordion band refers to the definition that uses slot 2; definition and
    // range together still count as one use.
    AjoutePlageBande((*partition)->rythmeAccordeon, -1, 0, 0, 1, d);
    GetReglagesMetronome(partition)->instrumentClic = 0;
    const int16_t r = AjouteRythmeGuitare(partition, false);
    ASSERT_GE(r, 0);
    const int16_t piste = AjoutePisteRythme((*partition)->rythmesGuitare, r);
    ASSERT_GE(piste, 0);
    PisteRythme *p = &((PisteRythme *)*((RythmeGuitare *)*(*partition)->rythmesGuitare)[r].pistes)[piste];
    p->instrument = 1;

    EXPECT_TRUE(IsInstrumentUtilise(partition, 0));
    EXPECT_TRUE(IsInstrumentUtilise(partition, 1));
    EXPECT_TRUE(IsInstrumentUtilise(partition, 2));
    EXPECT_FALSE(IsInstrumentUtilise(partition, 3));
    EXPECT_EQ(CompteUtilisationsInstrument(partition, 0), 2); // metronome + the visible ordinary staff
    // Two references point at slot 1, the percussion line and the rhythm track, yet the count is
    // 1, so this number is not a plain total of references.
    EXPECT_EQ(CompteUtilisationsInstrument(partition, 1), 1);
    EXPECT_EQ(CompteUtilisationsInstrument(partition, 2), 1);
    EXPECT_TRUE(PeutSupprimerInstrument(partition, 3));

    // Deleting a slot moves every reference to the first other slot.
    DeleteInstrument(partition, 1);
    EXPECT_EQ(((Loi *)*(*visible)->lignesPercussion)->instrument, 0);
    // The pointer is taken again through its handles, since the deletion may have moved the blocks
    // it pointed into.
    p = &((PisteRythme *)*((RythmeGuitare *)*(*partition)->rythmesGuitare)[r].pistes)[piste];
    EXPECT_EQ(p->instrument, 0);
    DeleteInstrument(partition, 2);
    EXPECT_EQ(InstrumentDefinition(GetDefinition(partition, d)), 0);
    // The staves leave slot 0; the metronome stays on it (its staves make
    // new instruments when they are next built).
    DeleteInstrument(partition, 0);
    EXPECT_EQ(GetReglagesMetronome(partition)->instrumentClic, 0);
    // Slots 1 and 2 are already gone and the others are not renumbered, so the first other slot is
    // number 3.
    EXPECT_EQ((*visible)->indexInstrument, 3);
    OublieReglagesMetronome(partition);
    DisposePartition(partition);
}

TEST(UtilisationInstruments, RedistributionGivesDistinctChannelsPerPort)
{
    // The preference counts channels from 1 and the slots count from 0, so 10 here reserves
    // channel 9.
    CanalBatterie pref(10);
    PartitionHdl partition = PartitionAvecSlots(3);
    for (int k = 0; k < 3; k++) {
        Slot(partition, k).sortie = kSortieMidi;
        Slot(partition, k).port = 0;
        Slot(partition, k).batterie = 0;
    }
    Slot(partition, 0).canalMidi = 3;
    Slot(partition, 1).canalMidi = 3;
    Slot(partition, 2).canalMidi = 9; // the drum channel is reserved
    {
        DocumentTest d(partition);
        RedistribueCanauxMidi(d.doc, true);
        EXPECT_TRUE(d.doc->modifie);
    }
    // Slot 0 keeps 3 as its first holder; slot 1 repeats 3 and moves to the lowest free channel,
    // 0; slot 2 must leave the reserved 9 and gets the next one, 1.
    EXPECT_EQ(Slot(partition, 0).canalMidi, 3);
    EXPECT_EQ(Slot(partition, 1).canalMidi, 0);
    EXPECT_EQ(Slot(partition, 2).canalMidi, 1);

    // Sixteen melodic slots on one port with 15 free channels: the table
    // starts again and the last takes channel 0.
    for (int k = 3; k < 17; k++)
        AlloueInstrument(partition);
    for (int k = 0; k < 17; k++) {
        Slot(partition, k).sortie = kSortieMidi;
        Slot(partition, k).port = 0;
        Slot(partition, k).batterie = 0;
        // Channel 20 is outside 0 to 15, so no slot has a valid channel to keep and all are dealt
        // out in slot order.
        Slot(partition, k).canalMidi = 20;
    }
    {
        DocumentTest d(partition);
        RedistribueCanauxMidi(d.doc, true);
    }
    EXPECT_EQ(Slot(partition, 8).canalMidi, 8);
    EXPECT_EQ(Slot(partition, 9).canalMidi, 10); // 9 skipped
    EXPECT_EQ(Slot(partition, 14).canalMidi, 15);
    // Slots 0 to 14 use up the fifteen free channels, so slots 15 and 16 begin the table again
    // with 0 and 1.
    EXPECT_EQ(Slot(partition, 15).canalMidi, 0);
    EXPECT_EQ(Slot(partition, 16).canalMidi, 1);
    DisposePartition(partition);
}

TEST(UtilisationInstruments, NoPercussionSettingReservesNothing)
{
    // A preference of 0 means that no channel is set aside for drums.
    CanalBatterie pref(0);
    PartitionHdl partition = PartitionAvecSlots(2);
    for (int k = 0; k < 2; k++) {
        Slot(partition, k).sortie = kSortieMidi;
        Slot(partition, k).port = 0;
        Slot(partition, k).canalMidi = 9;
    }
    Slot(partition, 0).batterie = 0;
    Slot(partition, 1).batterie = 0;
    {
        DocumentTest d(partition);
        RedistribueCanauxMidi(d.doc, true);
    }
    EXPECT_EQ(Slot(partition, 0).canalMidi, 9); // 9 is free for melodic slots
    EXPECT_EQ(Slot(partition, 1).canalMidi, 0);
    const int16_t batterie = AlloueInstrument(partition);
    // The drum slot still gets channel 9, even though slot 0 already holds it, along with the
    // standard drum sound and the drum flag.
    ChoisitCanalMidiInstrument(partition, kPorteeBatterie, batterie);
    EXPECT_EQ(Slot(partition, batterie).canalMidi, 9);
    EXPECT_EQ(Slot(partition, batterie).numeroSon, kSonBatterieStandard);
    EXPECT_EQ(Slot(partition, batterie).batterie, 1);
    DisposePartition(partition);
}

TEST(UtilisationInstruments, FreeChannelSearchWrapsAround)
{
    CanalBatterie pref(10);
    PartitionHdl partition = PartitionAvecSlots(2);
    Slot(partition, 0).canalMidi = 0;
    Slot(partition, 1).canalMidi = 1;
    // The search begins at the channel after the one given: 15 is itself free but is passed over,
    // then 0 and 1 are taken, which leaves 2.
    EXPECT_EQ(ChercheCanalMidiLibre(partition, 0xFFFF, 15, false), 2);
    EXPECT_EQ(ChercheCanalMidiLibre(partition, 0xFFFF, 8, false), 10); // 9 is the drums'
    // The last argument lets the search return the drum channel.
    EXPECT_EQ(ChercheCanalMidiLibre(partition, 0xFFFF, 8, true), 9);
    EXPECT_EQ(ChercheCanalMidiLibre(partition, 0xFFFF, 40, false), 2); // clamped to 15
    for (int k = 2; k < 16; k++)
        Slot(partition, AlloueInstrument(partition)).canalMidi = (int16_t)k;
    // With all sixteen channels taken, the result falls back to 0 wherever the search starts.
    EXPECT_EQ(ChercheCanalMidiLibre(partition, 0xFFFF, 3, true), 0); // all used
    DisposePartition(partition);
}

TEST(UtilisationInstruments, RangeFollowsTheProgramAndTheNotes)
{
    PorteeQuatreQuatre f;
    LibereTableInstruments(f.partition);
    (*f.portee)->indexInstrument = AlloueInstrument(f.partition);
    Instrument &slot = Slot(f.partition, 0);
    slot.sonBase = 0;
    slot.programmeMidi = 0;
    // The element with pitch -1 does not pull the low end of the range down.
    AjouteElements(f.portee, {{21, 40320, 0}, {108, 40320, 0}, {-1, 40320, 0}});
    int16_t basse = 0, haute = 0;
    ASSERT_TRUE(GetTessitureInstrumentPortee(f.portee, &basse, &haute));
    EXPECT_EQ(basse, 21);
    EXPECT_EQ(haute, 108);

    // Program 52 (choir) with 38, 40, 70: outside 48-76 two, 53-77 two,
    // 45-69 three, 57-84 two, 60-88 two, 36-64 one: the last is kept.
    slot.programmeMidi = 52;
    EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    e[0].hauteur = 38;
    e[1].hauteur = 40;
    e[2].hauteur = 70;
    ASSERT_TRUE(GetTessitureInstrumentPortee(f.portee, &basse, &haute));
    // Only 70 lies outside 36-64, against two or three notes for the other ranges.
    EXPECT_EQ(basse, 36);
    EXPECT_EQ(haute, 64);

    slot.programmeMidi = 120; // beyond the program entries
    EXPECT_FALSE(GetTessitureInstrumentPortee(f.portee, &basse, &haute));
    (*f.portee)->indexInstrument = -1;
    // A staff with no instrument slot has no range to give.
    EXPECT_FALSE(GetTessitureInstrumentPortee(f.portee, &basse, &haute));
}

TEST(UtilisationInstruments, PercussionCopyMakesADrumStaff)
{
    PorteeQuatreQuatre f;
    LibereTableInstruments(f.partition);
    PorteeHdl source = NouvellePortee(f.partition, kPorteeStandard);
    (*f.portee)->indexInstrument = AlloueInstrument(f.partition);
    (*source)->indexInstrument = AlloueInstrument(f.partition);
    Slot(f.partition, 1).transposition = 5;
    Slot(f.partition, 1).volume = 90;
    CopieInstrumentPercussion(f.portee, source, 38);
    const Instrument &slot = Slot(f.partition, 0);
    // The source sits in slot 1, so a plain copy of the whole slot would have brought its index
    // along.
    EXPECT_EQ(slot.index, 0);          // the staff keeps its slot
    EXPECT_EQ(slot.volume, 90);        // with the source's settings
    EXPECT_EQ(slot.batterie, 1);
    EXPECT_EQ(slot.cleBatterie, 38);
    EXPECT_GE(slot.numeroSon, kPremierSonBatterie);
    EXPECT_STRNE(slot.nom, "");
    EXPECT_EQ((*f.portee)->type, kPorteeBatterie);
    EXPECT_EQ(Slot(f.partition, 1).batterie, 0); // the source slot is left alone
}

TEST(UtilisationInstruments, RedistributionReportsTheCount)
{
    // The reports are compared as English text, so the English kit has to be open first.
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    CanalBatterie pref(10);
    PartitionHdl partition = PartitionAvecSlots(2);
    for (int k = 0; k < 2; k++) {
        Slot(partition, k).sortie = kSortieMidi;
        Slot(partition, k).batterie = 0;
        Slot(partition, k).canalMidi = 4;
    }
    {
        DocumentTest d(partition);
        RedistribueCanauxMidi(d.doc, false);
        // Both slots start on channel 4; the first keeps it and only the second moves, hence a
        // count of 1. The next call finds the channels already distinct.
        EXPECT_STREQ(GetDernierRapportErreur(), "The MIDI channel of 1 instruments was changed.");
        RedistribueCanauxMidi(d.doc, false);
        EXPECT_STREQ(GetDernierRapportErreur(), "No MIDI channel had to be changed.");
    }
    DisposePartition(partition);
}

TEST(UtilisationInstruments, SungStavesTakeTheVoiceRangeWithFewestNotesOutside)
{
    PorteeQuatreQuatre f;
    LibereTableInstruments(f.partition);
    (*f.portee)->indexInstrument = AlloueInstrument(f.partition);
    Slot(f.partition, 0).sonBase = 0;
    Slot(f.partition, 0).programmeMidi = 120; // ignored for a sung staff
    (*f.portee)->champVoix = 1;
    // 30, 31 and 90 lie outside every range of the voice chain (48-76,
    // 53-77, 45-69, 57-84, 60-88, 36-64): all count three, the first is kept.
    AjouteElements(f.portee, {{30, 40320, 0}, {31, 40320, 0}, {90, 40320, 0}});
    int16_t basse = 0, haute = 0;
    ASSERT_TRUE(GetTessitureInstrumentPortee(f.portee, &basse, &haute));
    EXPECT_EQ(basse, 48);
    EXPECT_EQ(haute, 76);
    // With 40 and 41 instead, only 36-64 (entry 128) takes them both.
    EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    // The third note stays at 90, outside every range, so 36-64 wins with one note outside against
    // three for each of the others.
    e[0].hauteur = 40;
    e[1].hauteur = 41;
    ASSERT_TRUE(GetTessitureInstrumentPortee(f.portee, &basse, &haute));
    EXPECT_EQ(basse, 36);
    EXPECT_EQ(haute, 64);
}

}  // namespace sinstrum_utilisation_test
