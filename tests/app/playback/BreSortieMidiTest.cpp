// The MIDI output driver through a logging byte-output routine: programs and
// banks, the bend range of a channel's first note, repeated pitches, pedal,
// clock and song position, tempo staves, and data bytes kept within MIDI's
// range; then a MIDI staff played through the real sequencer table.
#include "AlsaSeqMidi.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "ModeleTestSupport.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"
#include "CourbesParam.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace bre_sortie_midi_test {

namespace {

typedef std::vector<uint8_t> Octets;
// Log of the running test, reached through a global because the byte routine is a plain function.
// Both logging routines dereference it unchecked, so it must point to a live vector as long as one
// of them is installed.
std::vector<Octets> *gMessages;

// Each call becomes one entry holding its own copy of the bytes. The tests compare whole messages,
// so the driver has to hand over one complete message per call.
void Journalise(void *, int32_t port, int32_t n, const uint8_t *o)
{
    (void)port;
    gMessages->push_back(Octets(o, o + n));
}

// Drives the driver's function table directly, without the sequencer. SetUp releases and reopens
// the output, so a channel counts as new in each test and gets its program and bend range again.
struct SortieMidi : ::testing::Test {
    std::vector<Octets> messages;
    std::unique_ptr<LecteurPortee> lecteur{new LecteurPortee()};
    Instrument ins;
    // Held by pointer so that the address Note returns stays valid when the vector grows: a test
    // passes the same element to JoueNote and later to ArreteNote.
    std::vector<std::unique_ptr<EltPortee>> elements;
    const DriverSortie *d = GetDriverSortieMidi();

    void SetUp() override
    {
        gMessages = &messages;
        FixeSortieOctetsMidi(Journalise, nullptr, nullptr);
        InitConfigAvanceeMidi();
        memset(&ins, 0, sizeof ins);
        InitInstrument(&ins);
        ins.sonBase = 0; // program and bank as given, not from a sound number
        ins.volumeFixe = 0;
        ins.sortie = kSortieMidi;
        ins.port = 0;
        ins.canalMidi = 0;
        ins.programmeMidi = 5;
        // With this scale a velocity reaches the wire unchanged: a note of 90 is expected as 90.
        ins.echelleVelocite = 127;
        lecteur->instrument = &ins;
        lecteur->valeurProchainePedale = 0;
        d->LibereSortie(nullptr, lecteur.get()); // a new run resets every channel
        ASSERT_TRUE(d->OuvreInstrument(nullptr, lecteur.get(), nullptr, 0, nullptr));
        // Whatever the reset and the opening sent is dropped, so tests that compare the whole log
        // see their own calls only.
        messages.clear();
    }
    void TearDown() override
    {
        // The routine goes first, then the log pointer: in the other order a late message would be
        // written through null.
        FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
        gMessages = nullptr;
    }
    EltPortee *Note(int8_t hauteur, uint8_t velocite = 100)
    {
        elements.emplace_back(new EltPortee());
        InitElement(elements.back().get(), hauteur, 40320);
        elements.back()->velocite = velocite;
        return elements.back().get();
    }
    void Joue(EltPortee *e, PorteeHdl portee = nullptr)
    {
        d->JoueNote(portee, lecteur.get(), e, 0, -1, -1, 0, 500);
    }
    // Index of the first message equal to m from `depuis`, or -1.
    int Trouve(const Octets &m, size_t depuis = 0) const
    {
        for (size_t i = depuis; i < messages.size(); i++)
            if (messages[i] == m)
                return (int)i;
        return -1;
    }
    // Counts exact matches, length included; a message with the same status but other data does
    // not count.
    int Compte(const Octets &m) const
    {
        int n = 0;
        for (const Octets &o : messages)
            n += o == m;
        return n;
    }
};

TEST_F(SortieMidi, ProgramIsSentOnceAndABankChangePrecedesIt)
{
    Joue(Note(60));
    Joue(Note(62));
    EXPECT_EQ(Compte({0xC0, 5}), 1);
    messages.clear();
    ins.selectionBanque = 1;
    // The bank number is split into two 7-bit halves: 2 x 128 + 3 = 259 goes out as 2 on
    // controller 0x00 and 3 on controller 0x20, then the program that makes the bank take effect.
    ins.banque = 2 * 128 + 3;
    Joue(Note(64));
    const int hi = Trouve({0xB0, 0x00, 2});
    // Must stop the test here: with a missing message hi would be -1, and the next line would
    // compare with index 0.
    ASSERT_GE(hi, 0);
    EXPECT_EQ(Trouve({0xB0, 0x20, 3}), hi + 1);
    EXPECT_EQ(Trouve({0xC0, 5}), hi + 2);
    // Program changes refused on the channel: the bank still goes.
    messages.clear();
    gConfigsAvanceesMidi[0].programChangeOk[0] = 0;
    ins.banque = 7;
    Joue(Note(65));
    EXPECT_GE(Trouve({0xB0, 0x20, 7}), 0);
    EXPECT_EQ(Compte({0xC0, 5}), 0);
}

TEST_F(SortieMidi, FirstNoteSetsTheBendRangeAndARepeatedPitchIsReleasedFirst)
{
    Joue(Note(60, 90));
    // Controllers 0x65 and 0x64 select parameter 0, the bend range, and 0x06 then sets it to 0x18
    // = 24 semitones. The value applies to the parameter selected last, so the three must follow
    // each other in this order.
    const int rpn = Trouve({0xB0, 0x65, 0x00});
    ASSERT_GE(rpn, 0);
    EXPECT_EQ(Trouve({0xB0, 0x64, 0x00}), rpn + 1);
    EXPECT_EQ(Trouve({0xB0, 0x06, 0x18}), rpn + 2);
    EXPECT_GT(Trouve({0x90, 60, 90}), rpn + 2);
    EXPECT_EQ(Compte({0xB0, 0x65, 0x00}), 1);

    messages.clear();
    Joue(Note(60, 80));
    const int off = Trouve({0x80, 60, 0x40});
    ASSERT_GE(off, 0);
    // The note-off has to come before the new note-on, otherwise it would cut the note just
    // struck, as both have the same channel and pitch.
    EXPECT_GT(Trouve({0x90, 60, 80}), off);
    EXPECT_EQ(Compte({0xB0, 0x65, 0x00}), 0);
}

// The note-off carries the note's own velocity, 70, where the forced release of a repeated pitch
// uses 0x40. A second stop of the same note, or a stop without a note, adds nothing to the log.
TEST_F(SortieMidi, StopSendsTheNoteOffWithItsVelocityOnce)
{
    EltPortee *e = Note(67, 70);
    Joue(e);
    messages.clear();
    d->ArreteNote(nullptr, lecteur.get(), e, -1, 0);
    d->ArreteNote(nullptr, lecteur.get(), e, -1, 0);
    d->ArreteNote(nullptr, nullptr, nullptr, -1, 1);
    EXPECT_EQ(messages, std::vector<Octets>({{0x80, 67, 70}}));
}

// A held tie (kind 2) sounds as one note: the first note is not stopped at
// its end and the tied note sends no new note-on; its note-off closes the
// whole. A slur strikes its next note again.
TEST_F(SortieMidi, AHeldTieSoundsAsOneNoteAndASlurStrikesAgain)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 1);
    doc->partitionCourante = partition;
    PorteeHdl p = (*partition)->portees[0];
    AjouteElements(p, std::vector<ElementTest>(3, ElementTest{60, 40320, 0}));
    ASSERT_EQ(LieElements(p, 0, p, 1, kLienArc), 1);
    // Both links are made by the same call; this kind alone makes the first one a held tie, while
    // the second stays a slur.
    SetTypeLiaison(p, 0, kTypeLiaisonTenue);
    ASSERT_EQ(LieElements(p, 1, p, 2, kLienArc), 1); // a slur
    // Counts over the whole log, which is not cleared in this test, so the expected numbers are
    // running totals.
    auto notes = [&](uint8_t statut) {
        int n = 0;
        for (const Octets &o : messages)
            n += o.size() == 3 && o[0] == statut && o[1] == 60;
        return n;
    };
    auto e = [&](int32_t i) { return &((EltPortee *)*(*p)->elements)[i]; };
    Joue(e(0), p);
    EXPECT_EQ(notes(0x90), 1);
    d->ArreteNote(p, lecteur.get(), e(0), -1, 0);
    Joue(e(1), p);
    EXPECT_EQ(notes(0x90), 1) << "the tied note goes on sounding";
    EXPECT_EQ(notes(0x80), 0);
    d->ArreteNote(p, lecteur.get(), e(1), -1, 0);
    EXPECT_EQ(notes(0x80), 1);
    Joue(e(2), p);
    EXPECT_EQ(notes(0x90), 2) << "after a slur the note is struck again";
    d->ArreteNote(p, lecteur.get(), e(2), -1, 0);
    EXPECT_EQ(notes(0x80), 2);
    LibereDocumentNatif(doc);
}

// Level 100 must give 0x7F, not 128, since a data byte has seven bits; level 50 gives 0x40 = 64.
TEST_F(SortieMidi, PedalLevelsScaleToControllerValues)
{
    d->PedaleSortie(nullptr, lecteur.get(), 50);
    d->PedaleSortie(nullptr, lecteur.get(), 100);
    d->PedaleSortie(nullptr, lecteur.get(), 0);
    EXPECT_EQ(messages, std::vector<Octets>({{0xB0, 0x40, 0x40}, {0xB0, 0x40, 0x7F}, {0xB0, 0x40, 0x00}}));
}

TEST_F(SortieMidi, ClockRunsAt24PerQuarterAndAJumpBackSendsSongPosition)
{
    d->HorlogeSortie(nullptr, lecteur.get(), 0);
    EXPECT_TRUE(messages.empty()) << "clock output is off by default";
    gConfigsAvanceesMidi[0].sync_mtc = 1;
    d->HorlogeSortie(nullptr, lecteur.get(), 0);
    EXPECT_EQ(messages, std::vector<Octets>({{0xFC}, {0xFA}, {0xF8}}));
    messages.clear();
    // A clock is due every 40320 / 24 = 1680 ticks, so only one call in four sends one. The clock
    // of time 0 is already cleared from the log; those at 1680 to 40320 make 24, and the last
    // call, at 40740, comes before the next at 42000.
    for (int32_t t = 420; t <= 40320 + 420; t += 420)
        d->HorlogeSortie(nullptr, lecteur.get(), t);
    EXPECT_EQ(Compte({0xF8}), 24);
    EXPECT_EQ((int)messages.size(), 24);

    messages.clear();
    d->HorlogeSortie(nullptr, lecteur.get(), 40320 * 3);
    d->HorlogeSortie(nullptr, lecteur.get(), 20160);
    // 20160 ticks are two sixteenth notes of 10080.
    const std::vector<Octets> saut = {{0xFC}, {0xF2, 0x02, 0x00}, {0xFB}, {0xF8}};
    // Only the last four messages are compared, since what the forward jump sends is left open;
    // with fewer than four, end() - 4 would lie outside the vector.
    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(std::vector<Octets>(messages.end() - 4, messages.end()), saut);

    messages.clear();
    d->LibereSortie(nullptr, lecteur.get());
    EXPECT_EQ(messages.front(), Octets({0xFC}));
    EXPECT_GE(Trouve({0xB0, 123, 0}), 0);
    EXPECT_GE(Trouve({0xB0, 120, 0}), 0);
}

TEST_F(SortieMidi, ClockSendsTheStaffsCurveMessages)
{
    DocumentLecture doc(1, 1);
    PorteeHdl portee = NouvellePortee(doc.partition, kPorteeStandard);
    ASSERT_NE(portee, nullptr);
    d->HorlogeSortie(portee, lecteur.get(), 0);
    EXPECT_TRUE(messages.empty()) << "no curve message is pending";
    // A volume curve on channel 2 at 8192 of 16383, then a program change
    // and a system-exclusive template.
    InitValeursCourbes(&(*portee)->valeursCourbes);
    // In the template, n takes the channel given here, not the instrument's, and mm a 7-bit value:
    // 8192 gives 0x40 (8192 / 128) and 16383 gives 0x7F.
    AjouteMessageMidiCourbe(&(*portee)->valeursCourbes, "Bn07mm", 2, 8192);
    AjouteMessageMidiCourbe(&(*portee)->valeursCourbes, "Cn 05", 2, 0);
    AjouteMessageMidiCourbe(&(*portee)->valeursCourbes, "F07F7F0401mmF7", 0, 16383);
    d->HorlogeSortie(portee, lecteur.get(), 420);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], Octets({0xB2, 0x07, 0x40}));
    EXPECT_EQ(messages[1], Octets({0xC2, 0x05}));
    EXPECT_EQ(messages[2], Octets({0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x7F, 0xF7}));
    messages.clear();
    d->LibereSortie(portee, lecteur.get());
    EXPECT_EQ(Compte({0xB2, 0x07, 0x40}), 0) << "releasing the output sends no curve message";
}

TEST_F(SortieMidi, TempoStaffQueuesButNeverSendsItsNotes)
{
    DocumentLecture doc(1, 1);
    PorteeHdl tempo = NouvellePortee(doc.partition, kPorteeAccords);
    ASSERT_NE(tempo, nullptr);
    Joue(Note(60), tempo);
    d->TickSortie(tempo, lecteur.get());
    // Without this the second tick would find the channel already flushed and could not show that
    // the queued note stays unsent.
    RazCanauxMidiFlush();
    d->TickSortie(tempo, lecteur.get());
    for (const Octets &m : messages)
        EXPECT_NE(m[0] & 0xF0, 0x90);
    EXPECT_GE(Trouve({0xB0, 0x65, 0x00}), 0) << "the channel is still set up";
}

TEST_F(SortieMidi, DataBytesStayWithinMidiRange)
{
    // Transposed off the keyboard: the note is dropped, not sent as 0x90 n>127.
    ins.transposition = 100;
    Joue(Note(60));
    ins.transposition = -100;
    Joue(Note(60));
    for (const Octets &m : messages)
        EXPECT_NE(m[0] & 0xF0, 0x90);
    // Stored controller settings above 127 are limited (on a fresh channel).
    ins.transposition = 0;
    ins.canalMidi = 1;
    ins.volumeFixe = 1;
    // These values tell limiting from masking: 300 cut to seven bits would be 44, not the 0x7F
    // expected below.
    ins.volume = 300;
    ins.panFixe = 1;
    ins.pan = 200;
    ins.reverbFixe = 1;
    ins.reverb = 1000;
    messages.clear();
    Joue(Note(60));
    EXPECT_GE(Trouve({0xB1, 0x0A, 0x7F}), 0);
    EXPECT_GE(Trouve({0xB1, 0x5B, 0x7F}), 0);
    EXPECT_GE(Trouve({0xB1, 0x07, 0x7F}), 0);
    for (const Octets &m : messages)
        for (size_t i = 1; i < m.size(); i++)
            EXPECT_LT(m[i], 0x80);
}

TEST_F(SortieMidi, TickFlushesAChannelOncePerClockStep)
{
    Joue(Note(60));
    d->TickSortie(nullptr, lecteur.get());
    const size_t apres = messages.size();
    d->TickSortie(nullptr, lecteur.get());
    EXPECT_EQ(messages.size(), apres);
    RazCanauxMidiFlush();
    EXPECT_TRUE(d->TickSortie(nullptr, lecteur.get()));
}

std::vector<int32_t> *gPortsVides;
std::vector<int32_t> *gPortsMessages;

// Fills both lists in step, so entry k of each describes the same message.
void JournalisePort(void *, int32_t port, int32_t n, const uint8_t *o)
{
    gPortsMessages->push_back(port);
    gMessages->push_back(Octets(o, o + n));
}

// The pause of the play palette silences the MIDI output: all notes off
// on each of the sixteen channels of every port, then each port drained.
TEST(SortieMidiVidee, EveryChannelOfEveryPortGetsAllNotesOffThenThePortIsDrained)
{
    std::vector<Octets> messages;
    std::vector<int32_t> ports, vides;
    gMessages = &messages;
    gPortsMessages = &ports;
    gPortsVides = &vides;
    FixeSortieOctetsMidi(JournalisePort, nullptr, [](int32_t port) { gPortsVides->push_back(port); });
    VideSortieMidi();
    // Removed before the first assertion, because a failing ASSERT leaves the function and its
    // local vectors while the routine would still be installed.
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
    ASSERT_EQ(messages.size(), 3u * 16u);
    for (size_t k = 0; k < messages.size(); k++) {
        // Messages run port by port: k = 18 is channel 2 of port 1, so 0xB2, 123, 0.
        EXPECT_EQ(messages[k], (Octets{(uint8_t)(0xB0 | (k % 16)), 123, 0})) << k;
        EXPECT_EQ(ports[k], (int32_t)(k / 16)) << k;
    }
    EXPECT_EQ(vides, (std::vector<int32_t>{0, 1, 2}));
    gMessages = nullptr;
}

TEST(SortieMidiReelle, MidiStaffPlaysSilentlyToTheEnd)
{
    InstalleOperationsSeqMidi(nullptr);
    memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
    DocumentLecture d(1, 1, 480);
    FixeDriverSubstitution(nullptr);
    AjouteNotes(d.Portee(0), {{60, 10080, 0}, {64, 10080, 0}, {67, 20160, 0}});
    Instrument &ins = (*d.partition)->instruments[0];
    ins.sortie = kSortieMidi;
    ins.port = 0;
    TeloStartTimer1000();
    ASSERT_TRUE(DemarreLecture(d.partition, kModeLectureJoue));
    RelanceSortiesLecture();
    EXPECT_FALSE(EstPortSortieMidiOuvert(0));
    EXPECT_EQ(GetSortieOctetsMidi(), &EnvoieEvenementMidiSeq);
    // Playback advances while this thread only waits. The three notes last 40320 ticks, one
    // quarter; the deadline turns a playback that never ends into a failure instead of a hang.
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!gLecteur.finAtteinte && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(gLecteur.finAtteinte);
    // Playback stops before the timer and before the byte routine is removed, so no note is still
    // being played when they go.
    StopLecture(true, false);
    TeloStopTimer1000();
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
}

} // namespace

}  // namespace bre_sortie_midi_test
