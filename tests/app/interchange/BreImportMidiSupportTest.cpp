// The small routines of the MIDI import: a Note Off over the sounding-note
// table, the staves' sort order (a strict order even among equal keys, the
// same on every run), the filter of the lyrics staff and an instrument
// slot set up for MIDI output with its drum channel and absent program
// or bank.
#include "BreImportMidiSupport.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreioMidLoad.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "SonsMidiPersoTestSupport.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_import_midi_support_test {

namespace {

NoteMidi Note(uint8_t canal, uint8_t cle, int16_t piste)
{
    NoteMidi n;
    memset(&n, 0, sizeof n);
    n.utilisee = 1;
    n.canal = canal;
    n.cle = cle;
    n.piste = piste;
    n.fin = -1;
    return n;
}

struct ImportMidiPortees : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 4);
        doc->partitionCourante = partition;
    }
    void TearDown() override
    {
        TermineLectureMidi();
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
};

} // namespace

TEST(ImportMidiSupport, NoteOffEndsTheNoteOfItsTrackElseEveryMatch)
{
    LectureMidi l;
    memset(&l, 0, sizeof l);
    PisteMidi piste;
    memset(&piste, 0, sizeof piste);
    piste.index = 3;
    struct Cas {
        const char *nom;
        int16_t pistes[2];
        int32_t fins[2];
    };
    for (const Cas &c : {Cas{"one in the track: that one ends", {1, 3}, {-1, 500}},
                         Cas{"none in the track: both end", {1, 2}, {500, 500}}}) {
        SCOPED_TRACE(c.nom);
        // Channel 2 from 0 is the file's channel 3; a 61 and a note of
        // another channel stay.
        NoteMidi notes[4] = {Note(2, 60, c.pistes[0]), Note(2, 60, c.pistes[1]), Note(2, 61, 3), Note(1, 60, 3)};
        l.notes = notes;
        l.nbNotes = 4;
        EXPECT_TRUE(FermeNoteImport(&l, &piste, 2, 60, 500));
        EXPECT_EQ(notes[0].fin, c.fins[0]);
        EXPECT_EQ(notes[1].fin, c.fins[1]);
        EXPECT_EQ(notes[2].fin, -1);
        EXPECT_EQ(notes[3].fin, -1);
    }
    // A note that ended already is not ended again; without an import
    // nothing happens.
    NoteMidi notes[2] = {Note(2, 60, 3), Note(2, 60, 3)};
    notes[0].fin = 100;
    l.notes = notes;
    l.nbNotes = 2;
    EXPECT_TRUE(FermeNoteImport(&l, &piste, 2, 60, 700));
    EXPECT_EQ(notes[0].fin, 100);
    EXPECT_EQ(notes[1].fin, 700);
    EXPECT_TRUE(FermeNoteImport(nullptr, &piste, 2, 60, 700));
}

TEST_F(ImportMidiPortees, StavesSortByKeyThenKindAndTiesGoInReverse)
{
    // 200 staves of equal keys and kinds: the reverse of their order, the
    // same each time.
    std::vector<PorteeHdl> egales;
    for (int i = 0; i < 200; i++)
        egales.push_back(Portee((int16_t)(i % 4)));
    for (int essai = 0; essai < 3; essai++) {
        std::vector<PorteeImport> t;
        for (int i = 0; i < 200; i++)
            t.push_back(PorteeImport{egales[(size_t)i], i});
        // The comparison is a strict order: never 0, antisymmetric.
        for (int i = 0; i < 200; i += 37) {
            for (int j = 0; j < 200; j += 41) {
                if (i != j) {
                    EXPECT_EQ(ComparePorteesImport(&t[(size_t)i], &t[(size_t)j]),
                              -ComparePorteesImport(&t[(size_t)j], &t[(size_t)i]));
                }
            }
        }
        qsort(t.data(), t.size(), sizeof t[0], ComparePorteesImport);
        for (int i = 0; i < 200; i++)
            ASSERT_EQ(t[(size_t)i].rang, 199 - i) << essai;
    }

    SetPistePorteeMidi(Portee(0), 2);
    SetPistePorteeMidi(Portee(1), 1);
    SetPistePorteeMidi(Portee(2), 2);
    SetPistePorteeMidi(Portee(3), 1);
    (*Portee(2))->type = kPorteeParoles;
    std::vector<PorteeHdl> p = {Portee(0), Portee(1), Portee(2), Portee(3)};
    TriePorteesImport(p.data(), (int32_t)p.size());
    EXPECT_EQ(p, (std::vector<PorteeHdl>{Portee(3), Portee(1), Portee(0), Portee(2)}));
}

TEST_F(ImportMidiPortees, FreeStandardStaff)
{
    EXPECT_TRUE(EstPorteeStandardLibre(Portee(0)));
    (*Portee(1))->type = kPorteeParoles;
    EXPECT_FALSE(EstPorteeStandardLibre(Portee(1)));
    (*Portee(2))->nbTextes = 1;
    EXPECT_FALSE(EstPorteeStandardLibre(Portee(2)));
    (*Portee(2))->nbTextes = 0;
    (*Portee(3))->dependance = 3; // temporary
    EXPECT_FALSE(EstPorteeStandardLibre(Portee(3)));
    EXPECT_FALSE(EstPorteeStandardLibre(nullptr));
}

TEST_F(ImportMidiPortees, MidiSlotWithDrumChannelProgramAndBank)
{
    ASSERT_TRUE(InitLectureMidi(partition, nullptr));
    const int16_t i = CreeInstrument(partition, 0, "slot", kSortieObsn);
    ASSERT_GE(i, 0);
    struct Cas {
        int16_t batterie, canal;
        uint8_t percussion;
    };
    for (const Cas &c : {Cas{10, 9, 1}, Cas{10, 8, 0}, Cas{-1, 8, 1}, Cas{-1, 9, 1}, Cas{-1, 7, 0}, Cas{1, 0, 1},
                         Cas{0, 9, 0}}) {
        SCOPED_TRACE(testing::Message() << c.batterie << " " << c.canal);
        GetLectureMidi()->canalBatterie = c.batterie;
        InstalleInstrumentMidi(partition, i, 0, c.canal, 5, 3);
        const Instrument &s = (*partition)->instruments[i];
        EXPECT_EQ(s.batterie, c.percussion);
        EXPECT_EQ(s.sortie, kSortieMidi);
        EXPECT_EQ(s.canalMidi, c.canal);
    }
    InstalleInstrumentMidi(partition, i, 0, 0, (int16_t)0x8005, -1);
    const Instrument &s = (*partition)->instruments[i];
    EXPECT_EQ(s.programmeMidi, 0);
    EXPECT_EQ(s.sansProgrammeMidi, 1);
    EXPECT_EQ(s.banque, 0);
    EXPECT_EQ(s.selectionBanque, 0);
    InstalleInstrumentMidi(partition, i, 2, 0, 40, 130);
    EXPECT_EQ(s.programmeMidi, 40);
    EXPECT_EQ(s.sansProgrammeMidi, 0);
    EXPECT_EQ(s.banque, 130);
    EXPECT_EQ(s.selectionBanque, 1);
    EXPECT_EQ(s.port, 0) << "no MIDI output is configured";
    // Out of the table: nothing is touched.
    InstalleInstrumentMidi(partition, (int16_t)(*partition)->nbInstruments, 0, 0, 1, 1);
}

// The slot takes the sound number of the file's program and bank. With
// custom MIDI sounds on, a slot set up unlike its sound's custom sound
// (program, bank flag, bank when the flag is set) loses its standard-sound
// flag; one set up alike, a sound without a custom entry, or custom sounds
// off keep it.
TEST_F(ImportMidiPortees, ASlotUnlikeItsCustomSoundLosesTheStandardSound)
{
    ASSERT_TRUE(InitLectureMidi(partition, nullptr));
    const int16_t i = CreeInstrument(partition, 41, "slot", kSortieObsn);
    ASSERT_GE(i, 0);
    const uint8_t avant = Prefs.isCustomMidiSounds;
    EffaceSonsMidiPerso();
    // Sound 4010 (program 40, bank MSB 1) plays program 40 with bank 130 on
    // the user's setup.
    DefinitSonMidiPerso(4010, 40, 1, 130, 0);
    struct Cas {
        uint8_t perso;
        int16_t programme, banque;
        int32_t son;
        uint8_t standard;
    };
    const Cas cas[] = {
        {1, 40, 130, 4010, 1}, // alike
        {1, 40, 140, 4010, 0}, // another bank of the same MSB
        {1, 41, 130, 4110, 1}, // no custom sound for this number
        {1, 40, -1, 4000, 1},  // no bank: another number, none custom
        {0, 40, 140, 4010, 1}, // custom sounds off
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << (int)c.perso << " " << c.programme << " " << c.banque);
        Prefs.isCustomMidiSounds = c.perso;
        (*partition)->instruments[i].numeroSon = 1;
        (*partition)->instruments[i].sonBase = 1;
        InstalleInstrumentMidi(partition, i, 0, 0, c.programme, c.banque);
        EXPECT_EQ((*partition)->instruments[i].numeroSon, c.son);
        EXPECT_EQ((*partition)->instruments[i].sonBase, c.standard);
    }
    // A custom sound on another program; one without a bank compares none.
    DefinitSonMidiPerso(4010, 12, 1, 130, 0);
    Prefs.isCustomMidiSounds = 1;
    (*partition)->instruments[i].sonBase = 1;
    InstalleInstrumentMidi(partition, i, 0, 0, 40, 130);
    EXPECT_EQ((*partition)->instruments[i].sonBase, 0);
    DefinitSonMidiPerso(4010, 40, 0, 9, 0);
    (*partition)->instruments[i].sonBase = 1;
    InstalleInstrumentMidi(partition, i, 0, 0, 40, 130);
    EXPECT_EQ((*partition)->instruments[i].sonBase, 0) << "the slot selects a bank, the custom sound none";
    // A file without a program keeps the slot's number.
    (*partition)->instruments[i].numeroSon = 77;
    InstalleInstrumentMidi(partition, i, 0, 0, (int16_t)0x8000, -1);
    EXPECT_EQ((*partition)->instruments[i].numeroSon, 77);
    EffaceSonsMidiPerso();
    Prefs.isCustomMidiSounds = avant;
}

}  // namespace bre_import_midi_support_test
