// MIDI input capture: the delta times as variable-length quantities (a
// table), the scripted input drained into the capture's file as track
// data that mido reads back with the times the keys came, the capture's
// flag and a run of the playback service after the stop, the staff the
// input follows when nothing plays, the notes it sounds there, and a
// burst of the input served whole in one pass.
#include "BreCaptureMidi.h"
#include "BreLectureDocument.h"
#include "BreEnregistrementMidi.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreFiles.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "EntreePasAPas.h"
#include "BreSortieNum.h"
#include "DialoguesApplicationTestSupport.h"
#include "LectureTestSupport.h"
#include "MidoTestSupport.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "SeqMidiScripteTestSupport.h"
#include "ServicesLecture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bre_capture_midi_test {

using seq_midi_scripte::NoteOff;
using seq_midi_scripte::NoteOn;
using seq_midi_scripte::SeqMidiScripte;

TEST(DeltasMidi, EachDeltaTakesSevenBitsABytePlusTheHighBitOnAllButTheLast)
{
    struct Cas {
        uint32_t delta;
        std::vector<uint8_t> octets;
    } const cas[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {192, {0x81, 0x40}},
        {200, {0x81, 0x48}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Cas &c : cas) {
        uint8_t octets[5] = {};
        const int32_t n = CodeDeltaMidi(c.delta, octets);
        EXPECT_EQ(std::vector<uint8_t>(octets, octets + (n > 0 ? n : 0)), c.octets) << c.delta;
    }
}

namespace {

// MThd, 6, format 0, one track, 192 ticks a quarter note, then MTrk.
const uint8_t kEntete[22] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x00, 0xC0, 'M', 'T', 'r', 'k', 0, 0, 0, 0};

struct CaptureMidi : DialoguesApplication {
    DocumentLecture *d = nullptr;
    int16_t fichier = 0;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
        d = new DocumentLecture(4, 2);
        SeqMidiScripte::Installe();
        ASSERT_TRUE(OuvreEntreeMidi(nullptr));
        fichier = TempNew("Capture", 4096);
        ASSERT_NE(fichier, 0);
        ASSERT_EQ(TempWrite(kEntete, 1, (int32_t)sizeof kEntete, fichier), (int32_t)sizeof kEntete);
    }
    void TearDown() override
    {
        TermineCaptureMidi();
        if (fichier)
            TempDispose(fichier);
        FermeEntreeMidi(nullptr);
        SeqMidiScripte::Retire();
        delete d;
        DialoguesApplication::TearDown();
    }
    void Joue(int32_t note, uint32_t tick)
    {
        seq_midi_scripte::gEntrees.push_back(NoteOn(note));
        seq_midi_scripte::gTicks.push_back(tick);
    }
    // The file as a whole Standard MIDI File: the track's length set.
    std::string Fichier()
    {
        const int32_t taille = TempGetSize(fichier);
        const uint32_t piste = (uint32_t)(taille - (int32_t)sizeof kEntete);
        const uint8_t longueur[4] = {(uint8_t)(piste >> 24), (uint8_t)(piste >> 16), (uint8_t)(piste >> 8),
                                     (uint8_t)piste};
        EXPECT_EQ(TempSetPos(fichier, 18), 0);
        EXPECT_EQ(TempWrite(longueur, 1, 4, fichier), 4);
        char chemin[1024];
        TempGetNom(fichier, chemin);
        if (FILE *f = TempGetFILE(fichier))
            fflush(f);
        std::ifstream in(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

} // namespace

TEST_F(CaptureMidi, KeysPlayedComeAsTrackDataThatMidoReadsWithTheirTimes)
{
    EXPECT_FALSE(CaptureMidiActive());
    DebuteCaptureMidi(d->doc, fichier);
    EXPECT_TRUE(CaptureMidiActive());
    // At 120 to the quarter a queue tick is 5 ms: 100 ticks are a quarter
    // note, 192 ticks of the track.
    Joue(60, 0);
    Joue(64, 100);
    Joue(67, 200);
    seq_midi_scripte::gEntrees.push_back(NoteOff(67));
    seq_midi_scripte::gTicks.push_back(200);
    ServiceCaptureMidi();
    EXPECT_EQ(GetNbEvenementsCaptures(), 4);
    EXPECT_TRUE(seq_midi_scripte::gEntrees.empty()) << "the service drained the input";

    const std::string octets = Fichier();
    const std::string piste = octets.substr(sizeof kEntete);
    const std::string attendu("\x00\x90\x3C\x64"
                              "\x81\x40\x90\x40\x64"
                              "\x81\x40\x90\x43\x64"
                              "\x00\x80\x43\x00",
                              18);
    EXPECT_EQ(piste, attendu);

    char chemin[1024];
    TempGetNom(fichier, chemin);
    std::string sortie;
    ASSERT_TRUE(mido_test::Python("import mido,sys\n"
                                  "m=mido.MidiFile(sys.argv[1])\n"
                                  "print(m.ticks_per_beat)\n"
                                  "t=0\n"
                                  "for e in m.tracks[0]:\n"
                                  "  t+=e.time\n"
                                  "  print(e.type,getattr(e,'note',-1),t)\n",
                                  {chemin}, &sortie))
        << sortie;
    EXPECT_EQ(sortie, "192\nnote_on 60 0\nnote_on 64 192\nnote_on 67 384\nnote_off 67 384\n");
}

// A key played after one held over a bar line comes at its own time, not
// at the bar line: C, then E held across the line between bars 1 and 2
// (queue tick 400 at 120 to the quarter), then G, each 104 ticks (520 ms,
// 200 ticks of the track at 192 a quarter) after the one before, each held
// 80 ticks; the score plays from bar 1.
TEST_F(CaptureMidi, AKeyAfterOneHeldOverTheBarLineComesAtItsOwnTime)
{
    DebuteCaptureMidi(d->doc, fichier);
    const uint32_t c = 250;
    const int32_t cles[3] = {60, 64, 67};
    for (int k = 0; k < 3; k++) {
        const int32_t cle = cles[k];
        Joue(cle, c + 104u * (uint32_t)k);
        seq_midi_scripte::gEntrees.push_back(NoteOff(cle));
        seq_midi_scripte::gTicks.push_back(c + 104u * (uint32_t)k + 80u);
    }
    ServiceCaptureMidi();
    EXPECT_EQ(GetNbEvenementsCaptures(), 6);
    Fichier();
    char chemin[1024];
    TempGetNom(fichier, chemin);
    std::string sortie;
    ASSERT_TRUE(mido_test::Python("import mido,sys\n"
                                  "t=0\n"
                                  "for e in mido.MidiFile(sys.argv[1]).tracks[0]:\n"
                                  "  t+=e.time\n"
                                  "  if e.type=='note_on': print(e.note,t)\n",
                                  {chemin}, &sortie))
        << sortie;
    // 250 ticks are 1250 ms, 2.5 quarters: 480 of the track; then 200 more
    // each (199.68 rounded).
    EXPECT_EQ(sortie, "60 480\n64 680\n67 879\n");
}

TEST_F(CaptureMidi, AfterTheStopTheServiceLeavesTheInputAlone)
{
    DebuteCaptureMidi(d->doc, fichier);
    Joue(60, 0);
    EXPECT_EQ(VideEntreeMidi(), 1);
    TermineCaptureMidi();
    EXPECT_FALSE(CaptureMidiActive());
    Joue(62, 10);
    ServiceCaptureMidi();
    EXPECT_EQ(seq_midi_scripte::gEntrees.size(), 1u) << "nothing drained once the capture ended";
    EXPECT_EQ(TempGetSize(fichier), (int32_t)sizeof kEntete + 4);
}

TEST_F(CaptureMidi, TheInputFollowsTheFirstStaffFromTheSelectionWhoseSlotIsInUse)
{
    PartitionHdl p = d->partition;
    ASSERT_EQ((*p)->nbPortees, 2);
    ASSERT_GE((*p)->nbInstruments, 2);
    PorteeHdl a = (*p)->portees[0], b = (*p)->portees[1];
    (*a)->indexInstrument = 0;
    (*b)->indexInstrument = 1;
    (*p)->instruments[0].alloue = 0;
    (*p)->instruments[0].programmeMidi = 10;
    (*p)->instruments[1].alloue = 1;
    (*p)->instruments[1].programmeMidi = 41;

    struct Cas {
        const char *nom;
        int32_t premiere, derniere;
        uint16_t programmeSlot;
        int16_t attendu;
    } const cas[] = {
        {"the first staff's slot is free: the second staff's instrument", 0, 0, 41, 41},
        {"a selection past the last staff changes nothing", 0, 2, 99, 41},
        {"a negative first staff changes nothing", -1, 0, 99, 41},
        {"from the second staff", 1, 1, 42, 42},
    };
    for (const Cas &c : cas) {
        (*p)->instruments[1].programmeMidi = c.programmeSlot;
        (*p)->selection.top = c.premiere;
        (*p)->selection.bottom = c.derniere;
        ActualiseInstrumentThru(p);
        EXPECT_EQ(GetProgrammeThru(), c.attendu) << c.nom;
    }
    (*p)->instruments[0].alloue = 1;
    (*p)->selection.top = 0;
    (*p)->selection.bottom = 1;
    ActualiseInstrumentThru(p);
    EXPECT_EQ(GetProgrammeThru(), 10) << "a slot in use on the first staff takes the input";
}

// With nothing playing, a note of the input sounds on the instrument of
// the staff it follows, when that instrument plays through the built-in
// synthesiser; its note off ends it (the logging driver hears the
// audition's steps).
TEST_F(CaptureMidi, WithNothingPlayingTheInputSoundsTheFollowedStaffsSynthesiserInstrument)
{
    SetRenduEnCours(true);
    SetEchoNoteOptimise(false); // the note goes through the player, not a rendered sound
    const int16_t voix = gConfigNumerique.NbVoix;
    gConfigNumerique.NbVoix = 8; // the synthesiser's pool, which the test setup leaves empty
    PartitionHdl p = d->partition;
    PorteeHdl a = (*p)->portees[0], b = (*p)->portees[1];
    (*a)->indexInstrument = 0;
    (*b)->indexInstrument = 1;
    (*p)->instruments[0].alloue = 1;
    (*p)->instruments[1].alloue = 1;
    struct Cas {
        const char *nom;
        int32_t premiere;
        OSType sortieA, sortieB;
        PorteeHdl attendue; // null: nothing sounds
    } const cas[] = {
        {"the selected second staff", 1, kSortieZels, kSortieZels, b},
        {"the selected first staff", 0, kSortieZels, kSortieZels, a},
        {"a staff on a MIDI output hears the sequencer's through connection", 1, kSortieZels, kSortieMidi, nullptr},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        (*p)->instruments[0].sortie = c.sortieA;
        (*p)->instruments[1].sortie = c.sortieB;
        (*p)->selection.top = (*p)->selection.bottom = c.premiere;
        d->journal.Vide();
        EXPECT_EQ(SonneEntreeThru(p, 1, 69, 90), c.attendue != nullptr);
        TacheAudition(1000);
        const std::vector<AppelDriver> debuts = d->journal.Slot(1);
        if (!c.attendue) {
            EXPECT_TRUE(debuts.empty());
            continue;
        }
        ASSERT_EQ(debuts.size(), 1u);
        EXPECT_EQ(debuts[0].portee, c.attendue);
        EXPECT_FALSE(SonneEntreeThru(p, 2, 70, 0)) << "another key's release leaves the note";
        TacheAudition(1010);
        EXPECT_EQ(GetEtatAudition(), kAuditionEtatNotes);
        EXPECT_TRUE(SonneEntreeThru(p, 2, 69, 0));
        TacheAudition(1020);
        EXPECT_FALSE(d->journal.Slot(2).empty()) << "the key's release ends the note";
        ArreteAudition(0);
    }
    ArreteAudition(0);
    FermeSortieNumerique(true);
    gConfigNumerique.NbVoix = voix;
    SetEchoNoteOptimise(false);
    SetRenduEnCours(false);
}

// The input is polyphonic: each key sounds a note of its own, each release
// (a note off or a note on of velocity 0) ends only its key's note, and
// the sustain pedal holds released keys until it goes up; the start of
// playback, or a new sound on the followed staff, ends what sounds.
TEST_F(CaptureMidi, AChordOfTheInputSoundsWholeAndEachReleaseEndsOnlyItsNote)
{
    SetRenduEnCours(true);
    SetEchoNoteOptimise(true); // held notes sound live even where a click's note is rendered
    const int16_t voix = gConfigNumerique.NbVoix;
    gConfigNumerique.NbVoix = 8;
    PartitionHdl p = d->partition;
    for (int16_t k = 0; k < 2; k++) {
        (*(*p)->portees[k])->indexInstrument = k;
        (*p)->instruments[k].alloue = 1;
        (*p)->instruments[k].sortie = kSortieZels;
    }
    (*p)->selection.top = (*p)->selection.bottom = 1;
    auto Relaches = [&]() { return d->journal.Slot(2).size(); };
    d->journal.Vide();
    for (int16_t n : {60, 64, 67})
        EXPECT_TRUE(SonneEntreeThru(p, 1, n, 90)) << n;
    EXPECT_EQ(d->journal.Slot(1).size(), 3u) << "three notes started";
    EXPECT_EQ(GetNbNotesDirectes(), 3);
    EXPECT_EQ(Relaches(), 0u) << "a new key ends none of the others";
    EXPECT_EQ(GetTamponAudition(), nullptr) << "nothing rendered offline";

    EXPECT_TRUE(SonneEntreeThru(p, 2, 64, 0));
    EXPECT_EQ(Relaches(), 1u);
    EXPECT_FALSE(EstNoteDirecte(64));
    EXPECT_TRUE(EstNoteDirecte(60) && EstNoteDirecte(67)) << "C and G ring on";
    EXPECT_FALSE(SonneEntreeThru(p, 2, 64, 0)) << "a second release finds nothing";

    // The pedal holds C past its release; G's note on of velocity 0 too.
    EXPECT_TRUE(SonneEntreeThru(p, 0xB0, 64, 127));
    EXPECT_TRUE(SonneEntreeThru(p, 2, 60, 0));
    EXPECT_TRUE(SonneEntreeThru(p, 1, 67, 0));
    EXPECT_EQ(Relaches(), 1u) << "held by the pedal";
    EXPECT_EQ(GetNbNotesDirectes(), 2);
    EXPECT_FALSE(SonneEntreeThru(p, 0xB0, 7, 0)) << "another controller does nothing";
    EXPECT_TRUE(SonneEntreeThru(p, 0xB0, 64, 0));
    EXPECT_EQ(Relaches(), 3u) << "the pedal's release ends both";
    EXPECT_EQ(GetNbNotesDirectes(), 0);
    EXPECT_EQ(GetEtatAudition(), kAuditionEtatNotes) << "the release tail rings";
    for (const uint32_t fin = TickCount() + 240; TickCount() < fin && GetEtatAudition() != kAuditionEtatRepos;) {
        TacheAudition(TickCount());
        TacheAuditionIdle();
        Delay(1, nullptr);
    }
    EXPECT_EQ(GetEtatAudition(), kAuditionEtatRepos) << "then the player closes";

    // A change of the followed staff's sound, or playback, ends the notes.
    struct Cas {
        const char *nom;
        void (*change)(PartitionHdl p);
    } const cas[] = {
        {"another sound", [](PartitionHdl q) { (*q)->instruments[1].numeroSon++; }},
        {"another instrument slot", [](PartitionHdl q) { (*(*q)->portees[1])->indexInstrument = 0; }},
        {"another followed staff", [](PartitionHdl q) { (*q)->selection.top = (*q)->selection.bottom = 0; }},
        {"playback", [](PartitionHdl q) {
             if (JoueDocument(DocumentPane((*q)->document)))
                 StopLecture(1, 0);
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        (*(*p)->portees[1])->indexInstrument = 1;
        (*p)->selection.top = (*p)->selection.bottom = 1;
        ASSERT_TRUE(SonneEntreeThru(p, 1, 60, 90));
        ASSERT_TRUE(SonneEntreeThru(p, 1, 72, 90));
        ServiceThru(p);
        EXPECT_EQ(GetNbNotesDirectes(), 2) << "nothing changed yet";
        c.change(p);
        ServiceThru(p);
        EXPECT_EQ(GetNbNotesDirectes(), 0);
        EXPECT_EQ(GetEtatAudition(), kAuditionEtatRepos);
    }
    ArreteNotesThru();
    FermeSortieNumerique(true);
    gConfigNumerique.NbVoix = voix;
    SetEchoNoteOptimise(false);
    SetRenduEnCours(false);
}

// A burst of the input (a hundred keys pressed and released, as a
// sequencer or a fast glissando sends them) is heard whole in the pass
// that wakes for it: none of it waits in the sequencer's buffer for the
// next wake.
TEST_F(CaptureMidi, ABurstOfTwoHundredEventsIsServedInOnePass)
{
    SetRenduEnCours(true);
    SetEchoNoteOptimise(false);
    const int16_t voix = gConfigNumerique.NbVoix;
    gConfigNumerique.NbVoix = 8;
    PartitionHdl p = d->partition;
    (*(*p)->portees[0])->indexInstrument = 0;
    (*p)->instruments[0].alloue = 1;
    (*p)->instruments[0].sortie = kSortieZels;
    (*p)->selection.top = (*p)->selection.bottom = 0;
    d->MetDevant(true);
    for (int32_t k = 0; k < 100; k++) {
        seq_midi_scripte::gEntrees.push_back(NoteOn(36 + k % 60));
        seq_midi_scripte::gEntrees.push_back(NoteOff(36 + k % 60));
    }
    d->journal.Vide();
    // The note input the idle loop reads, held as from the start of a run.
    ReprendEntreePasAPas();
    TraiteEntreeMidiIdle();
    LibereEntreePasAPas();
    EXPECT_TRUE(seq_midi_scripte::gEntrees.empty()) << seq_midi_scripte::gEntrees.size() << " events left waiting";
    EXPECT_EQ(d->journal.Slot(1).size(), 100u) << "every key sounded";
    EXPECT_EQ(d->journal.Slot(2).size(), 100u) << "every release ended its note";
    EXPECT_EQ(GetNbNotesDirectes(), 0);
    d->MetDevant(false);
    ArreteNotesThru();
    FermeSortieNumerique(true);
    gConfigNumerique.NbVoix = voix;
    SetRenduEnCours(false);
}

}  // namespace bre_capture_midi_test
