// The sound-set chooser: Apply hands the selected set over at once and
// stays open, Cancel afterwards answers "cancelled" while what Apply did
// stays, OK gives the selected set, and the arrow keys move the selection.
// Without an apply routine there is no Apply button. A score's digital
// instruments move to another set together, keeping their place in the
// set; Cancel from the document command undoes what Apply did.
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "ChoixJeuSons.h"
#include "Dialogs.h"
#include "DialoguesApplicationTestSupport.h"
#include "Events.h"
#include "KitsPercussion.h"
#include "BreMetronome.h"
#include "BreSonsInstrument.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace choix_jeu_sons_test {

namespace {

// The script of a dialog: each idle call runs one step, which may inspect the dialog and returns
// the item to choose, or 0 to choose none.
std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
// Index of the next step. A test that opens a second dialog must set it back to 0, or the new
// script would start part way through, or be taken as finished and cancelled.
size_t gEtape = 0;
// Sets received by Applique, in order. Only SetUp empties it, so it adds up over the dialogs of
// one test.
std::vector<int16_t> gAppliques;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // A finished script answers Cancel (item 2), so a dialog that is still open cannot wait
    // forever.
    if (gEtape >= gEtapes.size()) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    const int16_t item = gEtapes[gEtape++](c->dialogue);
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

// Ignores the score, which lets the tests pass a null one.
void Applique(PartitionHdl, int16_t jeu) { gAppliques.push_back(jeu); }

ListHandle Liste(DialogPtr d)
{
    DialogPtr dl = nullptr;
    ListHandle l = nullptr;
    const int32_t n = GetNbListesOuvertes();
    // The order of the conditions matters: n - 1 is an index only when a list is open, and dl is
    // compared only after it was filled in. A list belonging to another dialog gives nullptr.
    return n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == d ? l : nullptr;
}

// Selects the row of the set and answers with the item.
std::function<int16_t(DialogPtr)> Ligne(int16_t ligne, int16_t item)
{
    // Captured by value, because the step runs long after Ligne has returned.
    return [ligne, item](DialogPtr d) {
        if (ListHandle l = Liste(d)) {
            // The old row is cleared first, so that the new one is the only selection.
            DeselectToutesLignes(l);
            SelectLigne(l, ligne);
        }
        return item;
    };
}

struct ChoixJeuSonsX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        // The rows follow this order from 0, and the tests count on it: row 1 is set 8, row 2 is
        // set 16, row 4 is set 25, row 5 is set 26.
        InitListeKits(); // sets 0, 8, 16, 24, 25, 26, 32, 40, 48, 56
        gEtapes.clear();
        gEtape = 0;
        gAppliques.clear();
        ProcIdleDialogue = JoueEtapes;
    }
};

} // namespace

TEST_F(ChoixJeuSonsX, ApplyHandsTheSetOverAndCancelKeepsWhatItDid)
{
    // -2 means that the first step never ran, -3 that it found no list; neither can be mistaken
    // for a row.
    int16_t selection = -2;
    bool appliquerVisible = false;
    gEtapes = {[&](DialogPtr d) {
                   selection = Liste(d) ? GetLigneSelectionnee(Liste(d)) : -3;
                   Rect r;
                   GetRectItem(d, kItemAppliquerJeuSons, &r);
                   // A hidden button is recognised by its position: a left edge at 4000 or beyond
                   // counts as not visible.
                   appliquerVisible = r.left < 4000;
                   return (int16_t)0;
               },
               Ligne(2, kItemAppliquerJeuSons), Ligne(3, 2)};
    // The script applies row 2 (set 16), then selects row 3 (set 24) and cancels. Set 24 must
    // therefore not appear among the applied sets.
    EXPECT_EQ(DialogueChoixJeuSons(nullptr, 26, Applique), kJeuSonsAnnule);
    EXPECT_EQ(selection, 5) << "the row of set 26";
    EXPECT_TRUE(appliquerVisible);
    EXPECT_EQ(gAppliques, std::vector<int16_t>{16});

    gEtape = 0;
    gEtapes = {Ligne(1, 1)};
    EXPECT_EQ(DialogueChoixJeuSons(nullptr, 0, Applique), 8u);
    EXPECT_EQ(gAppliques, (std::vector<int16_t>{16, 8})) << "OK applies too";
}

TEST_F(ChoixJeuSonsX, WithoutAnApplyRoutineTheKitIsChosenWithTheArrowKeys)
{
    bool appliquerVisible = true;
    gEtapes = {[&](DialogPtr d) {
                   Rect r;
                   GetRectItem(d, kItemAppliquerJeuSons, &r);
                   appliquerVisible = r.left < 4000;
                   // The character code 0x1F is in the low byte and the key code 0x7D in the next
                   // one, giving 0x7D1F. The event is only queued here, so the empty step that
                   // follows gives the dialog a turn to handle it before OK.
                   PostEvent(keyDown, (uint64_t)0x1F | ((uint64_t)0x7D << 8)); // down arrow
                   return (int16_t)0;
               },
               [](DialogPtr) { return (int16_t)0; }, [](DialogPtr) { return (int16_t)1; }};
    // One row down from set 8 is set 16.
    EXPECT_EQ(ChoisitKitBatterie(nullptr, 8, nullptr), 16);
    EXPECT_FALSE(appliquerVisible);

    gEtape = 0;
    gEtapes = {[](DialogPtr) { return (int16_t)2; }};
    // Here a cancelled choice is -1, since 0 is a valid set.
    EXPECT_EQ(ChoisitKitBatterie(nullptr, 8, nullptr), -1);
}

// The installed bases change while the chooser is open: its list is built
// again from the new sets and the current set's row is selected again.
TEST_F(ChoixJeuSonsX, TheOpenListFollowsTheInstalledSets)
{
    int16_t avant = -1, apres = -1, selection = -1;
    gEtapes = {[&](DialogPtr d) {
                   avant = GetNbLignesListe(Liste(d));
                   AjouteKit("Added", 20, -1, 0); // a set below the current one
                   // The list is read again within this same step, so the rebuild has to happen
                   // inside this call and not at a later idle turn. Set 20 goes between 16 and 24,
                   // which moves set 25 from row 4 to row 5.
                   FermeListeBases();
                   apres = GetNbLignesListe(Liste(d));
                   selection = GetLigneSelectionnee(Liste(d));
                   return (int16_t)2;
               }};
    DialogueChoixJeuSons(nullptr, 25, Applique);
    EXPECT_EQ(apres, avant + 1);
    EXPECT_EQ(selection, 5) << "set 25 moved one row down";
    FermeListeBases(); // closed: nothing to rebuild
}

namespace {

// A drum instrument of a sound set, in use, playing from the sound base.
int16_t InstrumentJeu(PartitionHdl p, int32_t son, OSType sortie = kSortieObsn)
{
    // A sound number is 20000 + set * 125 + place in the set: 20036 is place 36 of set 0.
    const int16_t i = CreeInstrument(p, son, "kit", sortie);
    Instrument *ins = &(*p)->instruments[i];
    ins->sonBase = 1;
    ins->batterie = 1;
    return i;
}

// Points to the running test's local vector and does not own it. It must be set for as long as
// JournaliseMidi is installed.
std::vector<std::vector<uint8_t>> *gOctets;
// Copies the bytes and keeps one entry per call, so the tests can search for whole messages.
void JournaliseMidi(void *, int32_t, int32_t n, const uint8_t *o) { gOctets->emplace_back(o, o + n); }

} // namespace

TEST(JeuSonsPartition, EveryDigitalInstrumentMovesToTheSetKeepingItsPlace)
{
    DocumentLecture d(1, 1);
    // 20392 is place 17 of set 3; moved to set 5 it becomes 20642, the same place.
    const int16_t a = InstrumentJeu(d.partition, 20000 + 3 * 125 + 17);
    const int16_t b = InstrumentJeu(d.partition, 20036);
    const int16_t midi = CreeInstrument(d.partition, 40, "violin", kSortieMidi); // a program, no set
    // Its slot is then marked free, so its number must stay as it is: only instruments in use are
    // moved.
    const int16_t libre = InstrumentJeu(d.partition, 20040);
    (*d.partition)->instruments[libre].alloue = 0;
    AppliqueJeuSonsInstruments(d.partition, 5);
    const struct {
        int16_t i;
        int32_t son;
    } attendus[] = {{a, 20000 + 5 * 125 + 17}, {b, 20000 + 5 * 125 + 36}, {midi, 40}, {libre, 20040}};
    for (const auto &c : attendus)
        EXPECT_EQ((*d.partition)->instruments[c.i].numeroSon, c.son) << c.i;
    EXPECT_EQ((*d.partition)->instruments[a].programmeMidi, 5) << "the slot's program holds its set";
}

// A MIDI drum kit of the sound base: after the move its channel gets the
// new kit's program before the next note.
TEST(JeuSonsPartition, TheNextNoteOnMidiSendsTheNewKitsProgram)
{
    DocumentLecture d(1, 1);
    const int16_t i = InstrumentJeu(d.partition, 20036, kSortieMidi);
    Instrument *ins = &(*d.partition)->instruments[i];
    ins->port = 0;
    // The channel is the low half of the status bytes looked for below: 0xC9 for a program change,
    // 0x99 for a note on.
    ins->canalMidi = 9;
    ins->volumeFixe = 0;
    ins->echelleVelocite = 127;
    CalculeBanqueMidiInstrument(ins);
    std::vector<std::vector<uint8_t>> octets;
    // Set before the output is redirected, because JournaliseMidi writes through this pointer
    // without testing it.
    gOctets = &octets;
    FixeSortieOctetsMidi(JournaliseMidi, nullptr, nullptr);
    InitConfigAvanceeMidi();
    const DriverSortie *driver = GetDriverSortieMidi();
    std::unique_ptr<LecteurPortee> lecteur(new LecteurPortee());
    // The reader points at the score's own instrument, not at a copy, so the driver meets the new
    // set at the next note without being opened again.
    lecteur->instrument = ins;
    lecteur->valeurProchainePedale = 0;
    driver->LibereSortie(nullptr, lecteur.get());
    ASSERT_TRUE(driver->OuvreInstrument(nullptr, lecteur.get(), nullptr, 0, nullptr));
    EltPortee e;
    InitElement(&e, 36, 40320);
    driver->JoueNote(nullptr, lecteur.get(), &e, 0, -1, -1, 0, 500);
    // Program 0, because sound 20036 belongs to set 0.
    const std::vector<uint8_t> avant = {0xC9, 0};
    EXPECT_NE(std::find(octets.begin(), octets.end(), avant), octets.end());
    // Forgets the first note's messages, so that what is found next was sent after the move.
    octets.clear();
    AppliqueJeuSonsInstruments(d.partition, 25);
    driver->JoueNote(nullptr, lecteur.get(), &e, 0, -1, -1, 0, 500);
    const std::vector<uint8_t> programme = {0xC9, 25};
    auto p = std::find(octets.begin(), octets.end(), programme);
    ASSERT_NE(p, octets.end());
    auto note = std::find_if(octets.begin(), octets.end(), [](const std::vector<uint8_t> &o) {
        // A note on with velocity 0 means a note off in MIDI, so only a velocity above 0 counts as
        // the note.
        return o.size() == 3 && o[0] == 0x99 && o[2] > 0;
    });
    ASSERT_NE(note, octets.end());
    EXPECT_LT(p - octets.begin(), note - octets.begin()) << "the program precedes the note";
    EXPECT_EQ((*note)[1], 36) << "the kit's key is kept";
    // The output is detached before the vector it fills goes out of scope.
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
    gOctets = nullptr;
}

TEST(JeuSonsPartition, TheMetronomesInstrumentsAloneDoNotMakeTheCommand)
{
    DocumentLecture d(1, 1);
    ReglagesMetronome *r = GetReglagesMetronome(d.partition);
    r->instrumentClic = InstrumentJeu(d.partition, 20000 + 33);
    r->instrumentCloche = InstrumentJeu(d.partition, 20000 + 34);
    // Both metronome sounds are digital and in use, yet they do not count; one more instrument
    // outside the metronome is enough to allow the command.
    EXPECT_FALSE(PeutChangerJeuSons(d.partition));
    InstrumentJeu(d.partition, 20036);
    EXPECT_TRUE(PeutChangerJeuSons(d.partition));
    // Done while the document still holds the score these settings belong to.
    OublieReglagesMetronome(d.partition);
}

TEST_F(ChoixJeuSonsX, CancelFromTheDocumentCommandUndoesWhatApplyDid)
{
    DocumentLecture d(1, 1);
    const int16_t i = InstrumentJeu(d.partition, 20036);
    CalculeBanqueMidiInstrument(&(*d.partition)->instruments[i]);
    int16_t selection = -2;
    int32_t applique = 0;
    gEtapes = {[&](DialogPtr dl) {
                   selection = Liste(dl) ? GetLigneSelectionnee(Liste(dl)) : -3;
                   return (int16_t)0;
               },
               Ligne(4, kItemAppliquerJeuSons), // set 25
               [&](DialogPtr) {
                   // Read one step after the Apply item was answered, because the dialog acts on
                   // an item only once its step has returned. The dialog is still open here, so
                   // the move is seen before Cancel undoes it.
                   applique = (*d.partition)->instruments[i].numeroSon;
                   return (int16_t)2;
               }};
    ChangeJeuSonsPartition(d.doc);
    EXPECT_EQ(selection, 0) << "the row of the instrument's set";
    EXPECT_EQ(applique, 20000 + 25 * 125 + 36) << "Apply moves the instruments at once";
    EXPECT_EQ((*d.partition)->instruments[i].numeroSon, 20036) << "Cancel puts them back";

    gEtape = 0;
    gEtapes = {Ligne(4, 1)};
    ChangeJeuSonsPartition(d.doc);
    EXPECT_EQ((*d.partition)->instruments[i].numeroSon, 20000 + 25 * 125 + 36) << "OK keeps the move";
}

// The sound-set table sorts by first set number, equal numbers kept as
// equal (a stable sort then keeps their order).
TEST(JeuSonsPartition, SetsSortByTheirFirstSetNumber)
{
    EntreeKit kits[4];
    // With everything else zeroed, the entries differ only in their set number.
    memset(kits, 0, sizeof kits);
    const int16_t sets[] = {9, -2, 5, 5};
    for (int k = 0; k < 4; k++)
        kits[k].set = sets[k];
    EXPECT_EQ(CompareJeuxSons(&kits[0], &kits[1]), 1);
    EXPECT_EQ(CompareJeuxSons(&kits[1], &kits[0]), -1);
    EXPECT_EQ(CompareJeuxSons(&kits[2], &kits[3]), 0);
    // qsort need not keep equal entries in order; that does no harm here, as the two entries of
    // set 5 are identical. The -2 coming first shows that the comparison is signed.
    qsort(kits, 4, sizeof kits[0], CompareJeuxSons);
    EXPECT_EQ(std::vector<int16_t>({kits[0].set, kits[1].set, kits[2].set, kits[3].set}),
              (std::vector<int16_t>{-2, 5, 5, 9}));
}

}  // namespace choix_jeu_sons_test
