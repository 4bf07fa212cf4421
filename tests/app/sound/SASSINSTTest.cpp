// Instrument outputs: names, the row the assignment dialog starts on,
// switching one instrument's output, snapshots, duplicate names, and the
// dialog itself applying its selection on OK.
#include "SASSINST.h"
#include "DialoguesSorties.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "Memory.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sassinst_test {

namespace {

// Builds a partition with one instrument per pair of output and port. The table that comes with a
// new partition is released first, so the pairs fill the slots from 0. Names count from 1: slot 0
// is "Inst1". The caller must dispose of the partition.
PartitionHdl PartitionAvec(std::initializer_list<std::pair<OSType, int32_t>> sorties)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    LibereTableInstruments(partition);
    int n = 0;
    for (const auto &s : sorties) {
        char nom[16];
        snprintf(nom, sizeof nom, "Inst%d", ++n);
        // CreeInstrument takes only the kind of output, so the port is written into the new slot
        // afterwards.
        const int16_t i = CreeInstrument(partition, 1, nom, s.first);
        (*partition)->instruments[i].port = s.second;
    }
    return partition;
}

// Goes through the handle at each call, so a check made after an operation reads the table as it
// is then, not through an older pointer.
const Instrument &Slot(PartitionHdl p, int i) { return (*p)->instruments[i]; }

} // namespace

TEST(SortiesInstruments, OutputNames)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    struct Cas {
        OSType sortie;
        int32_t port;
        const char *nom;
    };
    // MIDI ports count from 0 but are shown from 1, so port 2 reads "MIDI 3". Port -1 gives the
    // bare name without a number, and an unlisted code still fills the buffer, with "<unknown>".
    const Cas cas[] = {
        {kSortieObsn, 0, "Synthesizer"}, {kSortieMidi, 0, "MIDI 1"},       {kSortieMidi, 2, "MIDI 3"},
        {kSortieMidi, -1, "MIDI"},       {kSortieZels, 0, "Audio Track"},  {kSortieExmo, 0, "External Module"},
        {kSortieQuic, 0, "SoftSynth"},   {TELO_FOURCC('a', 'b', 'c', 'd'), 0, "<unknown>"},
    };
    for (const Cas &c : cas) {
        char nom[64];
        GetNomSortieSon(nom, c.sortie, c.port);
        EXPECT_STREQ(nom, c.nom);
    }
}

TEST(SortiesInstruments, InitialRowFollowsASharedOutputOnly)
{
    PartitionHdl tousPort2 = PartitionAvec({{kSortieMidi, 2}, {kSortieMidi, 2}, {kSortieMidi, 2}});
    // Row 0 is the synthesizer and MIDI port n is row n + 1, hence 3 for port 2. Row 0 is also the
    // answer when the instruments disagree.
    EXPECT_EQ(LigneSortieInitiale(tousPort2), 3) << "the fourth row is MIDI port 2";
    PartitionHdl melange = PartitionAvec({{kSortieMidi, 2}, {kSortieMidi, 1}});
    EXPECT_EQ(LigneSortieInitiale(melange), 0);
    // The ports are equal here and only the kinds differ, which is enough to fall back to row 0.
    PartitionHdl autres = PartitionAvec({{kSortieMidi, 0}, {kSortieObsn, 0}});
    EXPECT_EQ(LigneSortieInitiale(autres), 0);
    // A freed slot does not count.
    (*melange)->instruments[1].alloue = 0;
    EXPECT_EQ(LigneSortieInitiale(melange), 3);
    for (PartitionHdl p : {tousPort2, melange, autres})
        DisposePartition(p);
}

TEST(SortiesInstruments, SameKindKeepsTheSoundsAndOnlyChangesThePort)
{
    PartitionHdl p = PartitionAvec({{kSortieObsn, 0}});
    Instrument *s = &(*p)->instruments[0];
    // A small block stands for a loaded sample. Together with the flags below it shows whether the
    // change of output keeps or clears the instrument's sound data.
    s->modele.echantillons[0][0] = NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    s->echantillonsCharges = 1;
    s->effetsFixes = 1;
    s->sonBase = 0;
    // Same kind, port 0 to 2: only the port may change. Releasing the samples here would lose the
    // sounds for a mere change of port.
    AffecteSortieInstrument(p, 0, kSortieObsn, 2);
    EXPECT_EQ(Slot(p, 0).port, 2);
    EXPECT_NE(Slot(p, 0).modele.echantillons[0][0], nullptr);
    EXPECT_EQ(Slot(p, 0).echantillonsCharges, 1);
    EXPECT_EQ(Slot(p, 0).effetsFixes, 1);

    // Another kind drops the sample block and clears both flags. sonBase goes from 0 to 1, so the
    // instrument is again one that takes its sound from the base.
    AffecteSortieInstrument(p, 0, kSortieMidi, 1);
    EXPECT_EQ(Slot(p, 0).sortie, kSortieMidi);
    EXPECT_EQ(Slot(p, 0).port, 1);
    EXPECT_EQ(Slot(p, 0).modele.echantillons[0][0], nullptr) << "a new kind releases the sounds";
    EXPECT_EQ(Slot(p, 0).echantillonsCharges, 0);
    EXPECT_EQ(Slot(p, 0).effetsFixes, 0);
    EXPECT_EQ(Slot(p, 0).sonBase, 1);
    DisposePartition(p);
}

TEST(SortiesInstruments, SnapshotPutsEveryOutputBack)
{
    PartitionHdl p = PartitionAvec({{kSortieMidi, 2}, {kSortieExmo, 0}, {kSortieMidi, 0}});
    Handle instantane = SauveSortiesInstruments(p);
    ASSERT_NE(instantane, nullptr);
    // Each instrument takes 8 bytes, the size of a four-byte output code and a four-byte port: 24
    // for these three.
    EXPECT_EQ(GetTailleHandle(instantane), (*p)->nbInstruments * 8);
    // MIDI instruments go to the synthesizer and lose their port, 2 becoming 0 in slot 0. The port
    // can therefore only come back from the snapshot, which has to be taken before this call.
    SortiesMidiVersSynthetiseur(p);
    EXPECT_EQ(Slot(p, 0).sortie, kSortieObsn);
    EXPECT_EQ(Slot(p, 0).port, 0);
    EXPECT_EQ(Slot(p, 1).sortie, kSortieExmo) << "the external module is no MIDI output";
    EXPECT_EQ(Slot(p, 2).sortie, kSortieObsn);
    RestaureSortiesInstruments(p, instantane);
    EXPECT_EQ(Slot(p, 0).sortie, kSortieMidi);
    EXPECT_EQ(Slot(p, 0).port, 2);
    EXPECT_EQ(Slot(p, 1).sortie, kSortieExmo);
    EXPECT_EQ(Slot(p, 2).sortie, kSortieMidi);
    EXPECT_EQ(Slot(p, 2).port, 0);
    RestaureSortiesInstruments(p, nullptr); // ignored
    DisposePartition(p);
}

TEST(SortiesInstruments, NameOfAnotherInstrumentInOtherCapitalsIsTaken)
{
    PartitionHdl p = PartitionAvec({{kSortieObsn, 0}, {kSortieObsn, 0}});
    // The last argument is the slot being renamed, which is left out of the comparison. "INST2"
    // clashes with slot 1 when slot 0 asks, while "inst1" is free for slot 0, its own holder, and
    // taken for slot 1.
    EXPECT_TRUE(NomInstrumentPris(p, "INST2", 0));
    EXPECT_TRUE(NomInstrumentPris(p, "inst1", 1));
    EXPECT_FALSE(NomInstrumentPris(p, "inst1", 0)) << "its own name, in other capitals";
    EXPECT_FALSE(NomInstrumentPris(p, "Inst3", 0));
    DisposePartition(p);
}

namespace {

struct DialogueSortiesX : DialoguesApplication {};

// Runs from the dialog's idle hook and forces item 1, the OK button, so that the dialog ends
// without any user input.
void AppuieOK(ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); }

} // namespace

TEST_F(DialogueSortiesX, OkGivesTheOutputTheDialogOpenedOnToEveryInstrument)
{
    // Every instrument is selected on opening; the output row selected is
    // the shared one, or the synthesiser when outputs differ.
    ProcIdleDialogue = AppuieOK;
    // Both instruments share MIDI port 2, so the dialog opens on that row and OK writes back the
    // same output and port.
    PartitionHdl port2 = PartitionAvec({{kSortieMidi, 2}, {kSortieMidi, 2}});
    EXPECT_TRUE(DialogueAffectationSorties(port2));
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Slot(port2, i).sortie, kSortieMidi);
        EXPECT_EQ(Slot(port2, i).port, 2);
    }
    // The kind applied by OK is also remembered in a global variable.
    EXPECT_EQ(DerniereSortieAffectee, kSortieMidi);
    // The kind is the same but ports 2 and 0 differ, so the dialog opens on the synthesizer row.
    // OK then moves both instruments there and resets their ports to 0.
    PartitionHdl melange = PartitionAvec({{kSortieMidi, 2}, {kSortieMidi, 0}});
    EXPECT_TRUE(DialogueAffectationSorties(melange));
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Slot(melange, i).sortie, kSortieObsn);
        EXPECT_EQ(Slot(melange, i).port, 0);
    }
    OSType sortie = kSortieMidi;
    int32_t port = 1;
    // This dialog opens on the values passed in, so OK at once must return true and leave both
    // unchanged.
    EXPECT_TRUE(DialogueChoixSortie(&sortie, &port, false));
    EXPECT_EQ(sortie, kSortieMidi);
    EXPECT_EQ(port, 1);
    DisposePartition(port2);
    DisposePartition(melange);
}

TEST(SortiesInstruments, AdaptationAsksOnceAndARefusalStopsTheCheck)
{
    // Only the digital output is set up here, so a MIDI instrument is
    // proposed the synthesiser; the mode that asks first.
    memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
    strcpy(NomsPeripheriques[kPeriphSortiePCM], "default");
    // The preferences are global, so the mode is saved here and put back at the end.
    const int16_t mode = Prefs.ModeAdaptationInstrument;
    Prefs.ModeAdaptationInstrument = 0;
    SDoc doc;
    memset(&doc, 0, sizeof doc);
    struct Cas {
        Boolean oui;
        Boolean sansQuestion;
        int32_t questions;
        OSType attendue;
    };
    // Two instruments need a change, but at most one question is expected. A refusal leaves both
    // on MIDI, an acceptance moves both. In the last case the prepared answer is no, yet the
    // change is made because nothing is asked.
    const Cas cas[] = {
        {false, false, 1, kSortieMidi},
        {true, false, 1, kSortieObsn},
        {false, true, 0, kSortieObsn},
    };
    for (const Cas &c : cas) {
        PartitionHdl p = PartitionAvec({{kSortieObsn, 0}, {kSortieMidi, 1}, {kSortieMidi, 2}});
        doc.partitionCourante = p;
        SetReponseQuestions(c.oui);
        // The question counter keeps running across cases, so only the difference is compared.
        const int32_t avant = GetNbQuestions();
        VerifieSortiesInstruments(&doc, c.sansQuestion);
        EXPECT_EQ(GetNbQuestions() - avant, c.questions);
        // Slots 1 and 2 were created with ports 1 and 2, so the slot number doubles as the
        // expected port. Slot 0 is on the synthesizer already and is checked separately.
        for (int i = 1; i < 3; i++) {
            EXPECT_EQ(Slot(p, i).sortie, c.attendue) << i;
            EXPECT_EQ(Slot(p, i).port, i) << "ports are kept";
        }
        EXPECT_EQ(Slot(p, 0).sortie, kSortieObsn);
        DisposePartition(p);
    }
    SetReponseQuestions(true);
    Prefs.ModeAdaptationInstrument = mode;
}

// The default mode gives every instrument the adaptation output without a
// question, whatever the devices; the ports stay.
TEST(SortiesInstruments, DefaultAdaptationGivesEveryInstrumentTheAdaptationOutput)
{
    memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
    // Slot 1 uses MIDI port 1, which does have a device here. It is moved all the same, which
    // shows that this mode does not look at the devices.
    strcpy(NomsPeripheriques[kPeriphMidiOut1 + 1], "midi");
    PreferencesGenerales defaut;
    InitPreferencesValeurs(&defaut);
    ASSERT_EQ(defaut.ModeAdaptationInstrument, 2);
    // The whole structure is saved, but only the mode and the adaptation output are taken from the
    // defaults, so the other preferences stay as they were.
    const PreferencesGenerales avant = Prefs;
    Prefs.ModeAdaptationInstrument = defaut.ModeAdaptationInstrument;
    Prefs.organeAdaptationTivaneV2 = defaut.organeAdaptationTivaneV2;
    SDoc doc;
    memset(&doc, 0, sizeof doc);
    PartitionHdl p = PartitionAvec({{kSortieZels, 0}, {kSortieMidi, 1}, {kSortieMidi, 2}});
    doc.partitionCourante = p;
    const int32_t questions = GetNbQuestions();
    VerifieSortiesInstruments(&doc, false);
    // No question may be counted even though the second argument of the check is false: here the
    // mode alone decides.
    EXPECT_EQ(GetNbQuestions(), questions);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(Slot(p, i).sortie, kSortieObsn) << i;
        EXPECT_EQ(Slot(p, i).port, i) << "ports are kept";
    }
    DisposePartition(p);
    Prefs = avant;
}

// Each MIDI instrument is checked on its own port: one whose port has no
// device moves to the configured port, one whose port has a device stays,
// whatever port 0 has.
TEST(SortiesInstruments, EachMidiInstrumentIsCheckedOnItsOwnPort)
{
    const int16_t mode = Prefs.ModeAdaptationInstrument;
    Prefs.ModeAdaptationInstrument = 1; // change without asking
    SDoc doc;
    memset(&doc, 0, sizeof doc);
    struct Cas {
        int configure; // the one MIDI output set up
        int32_t port;
        int32_t attendu;
    };
    // Each row gives the port that has a device, the instrument's port and the port expected
    // afterwards. The first row would fail if only port 0 were tested, since that port has a
    // device while port 2 has none.
    const Cas cas[] = {
        {0, 2, 0}, // port 0 has a device, port 2 none: moved to 0
        {1, 0, 1}, // port 0 has none: moved to the configured port 1
        {2, 2, 2}, // its own port has a device: kept
    };
    for (const Cas &c : cas) {
        memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
        // The names of the MIDI outputs follow one another from kPeriphMidiOut1, so adding the
        // port number selects the right entry.
        strcpy(NomsPeripheriques[kPeriphMidiOut1 + c.configure], "midi");
        PartitionHdl p = PartitionAvec({{kSortieMidi, c.port}});
        doc.partitionCourante = p;
        const int32_t questions = GetNbQuestions();
        VerifieSortiesInstruments(&doc, false);
        EXPECT_EQ(GetNbQuestions(), questions);
        // Another MIDI port is available, so the instrument stays on MIDI and only its port is
        // changed.
        EXPECT_EQ(Slot(p, 0).sortie, kSortieMidi) << c.port;
        EXPECT_EQ(Slot(p, 0).port, c.attendu) << "configured " << c.configure << ", was on " << c.port;
        DisposePartition(p);
    }
    // Clears the device names and restores the mode, both global, so that later tests do not find
    // a MIDI output set up here.
    memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
    Prefs.ModeAdaptationInstrument = mode;
}

}  // namespace sassinst_test
