// The sequencer driver through a logging table of operations (ports,
// queue ticks, events) and, where no sequencer device exists, through the
// real one: scheduling leads and watermark, direct sends after all notes
// off, message decoding, input events and the "no device" behaviour.
#include "AlsaSeqMidi.h"
#include "BreSortieMidi.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace alsa_seq_midi_test {

namespace {

// Watches what the MIDI driver asks of the sequencer by giving it a table of functions that write
// to a journal instead of calling ALSA. The fixture installs the table and the journal; tests open
// output slots, pass raw MIDI bytes through Envoie and compare the logged events, destinations,
// queues and ticks. Input goes the other way, from events placed in the journal to the driver's
// LitEvenement. RelanceQueueMidi starts timed sending, and CoupeNotesMidi turns it into direct
// sending until the next restart. The last test uses the real operations.
struct EnvoiJournal {
    EvtSeqMidi evt;
    int32_t port, client, portDevice, queue;
    int64_t tick; // -1 direct
};

// Belongs to the fixture, so each test starts with empty lists and with port and queue numbers
// from 0.
struct Journal {
    std::vector<EnvoiJournal> envois;
    std::vector<std::string> ports;
    std::vector<int32_t> supprimes;
    std::deque<EvtSeqMidi> entrees;
    int32_t prochainPort = 0, prochaineQueue = 0;
};
// The table holds plain function pointers, which cannot carry the fixture, so they reach the
// journal through this global. They don't check it for null: it must be set while the table is
// installed.
Journal *gJ;

int32_t JOuvre(void **seq, const char *, Boolean)
{
    *seq = gJ;
    return 0;
}
void JFerme(void *) {}
int32_t JZero(void *) { return 0; }
int32_t JNom(void *, const char *) { return 0; }
int32_t JBloc(void *, Boolean) { return 0; }
int32_t JPools(void *, int32_t, int32_t, int32_t) { return 0; }
// The result is the new port's number, different for each port of a test; input ports share the
// same count.
int32_t JCreePort(void *, const char *nom, uint32_t, uint32_t)
{
    gJ->ports.push_back(nom);
    return gJ->prochainPort++;
}
int32_t JCreePortEntree(void *, const char *nom, int32_t) { return JCreePort(nullptr, nom, 0, 0); }
int32_t JSupprimePort(void *, int32_t port)
{
    gJ->supprimes.push_back(port);
    return 0;
}
// Both numbers must be present: "20:0" gives client 20 and port 0, while "20" converts one field
// and returns the negative code.
int32_t JParse(void *, const char *texte, int32_t *c, int32_t *p)
{
    int a, b;
    if (sscanf(texte, "%d:%d", &a, &b) != 2)
        return -22;
    *c = a;
    *p = b;
    return 0;
}
int32_t JConnecte(void *, int32_t, int32_t, int32_t) { return 0; }
int32_t JAbonnement(void *, int32_t, int32_t, int32_t, int32_t, int32_t action) { return action == 0 ? -2 : 0; }
// Each allocation gets its own number, which lets the tests tell two outputs apart by their queue.
int32_t JAlloueQueue(void *, const char *) { return gJ->prochaineQueue++; }
int32_t JQueue(void *, int32_t) { return 0; }
int32_t JTempo(void *, int32_t, uint32_t, int32_t) { return 0; }
// Queue time stands still at 0, so the expected ticks come from offsets and leads alone, whatever
// the speed of the machine.
int64_t JTick(void *, int32_t) { return 0; }
int32_t JEnvoie(void *, const EvtSeqMidi *e, int32_t port, int32_t client, int32_t portDevice, int32_t queue,
                int64_t tick)
{
    // The event is copied, since the pointer belongs to the caller and need not outlive the call.
    gJ->envois.push_back({*e, port, client, portDevice, queue, tick});
    return 0;
}
// Returns 1 with the oldest waiting event, or 0 when none is left.
int32_t JLit(void *, EvtSeqMidi *e, uint32_t *tick)
{
    if (gJ->entrees.empty())
        return 0;
    *e = gJ->entrees.front();
    gJ->entrees.pop_front();
    *tick = 0;
    return 1;
}
int32_t JParcourt(void *, ProcPortSeqMidi, void *) { return 0; }
const char *JTexte(int32_t) { return "logged"; }

// The entries are matched to the table's members by position. Several share one signature, so the
// compiler would not notice two of them swapped.
const OperationsSeqMidi kJournal = {
    JOuvre,    JFerme,   JNom,      JBloc,        JPools,       JZero,     JCreePort, JCreePortEntree, JSupprimePort,
    JParse,    JConnecte, JConnecte, JConnecte,   JConnecte,    JAbonnement, JAlloueQueue, JQueue,   JTempo,
    JQueue,    JQueue,   JTick,     JZero,        JEnvoie,      JZero,     JLit,      JParcourt,       JTexte,
};

struct SeqJournal : ::testing::Test {
    Journal j;
    void SetUp() override
    {
        // The journal is in place before the table, whose functions use it unchecked; TearDown
        // goes in the opposite order.
        gJ = &j;
        InstalleOperationsSeqMidi(&kJournal);
        // Device names and delays are globals and would otherwise carry over from the previous
        // test.
        memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
        memset(RetardMidi, 0, sizeof RetardMidi);
        // Three outputs with different client numbers, so the destination of an event shows which
        // slot sent it.
        snprintf(NomsPeripheriques[kPeriphMidiOut1], kLongueurNomPeripherique, "20:0");
        snprintf(NomsPeripheriques[kPeriphMidiOut1 + 1], kLongueurNomPeripherique, "21:0");
        snprintf(NomsPeripheriques[kPeriphMidiOut1 + 2], kLongueurNomPeripherique, "22:0");
        SetMidiAlwaysOpen(0);
    }
    void TearDown() override
    {
        // Restores input for the next test, since one test switches it off.
        SetEntreeMidiActive(true);
        SetMidiAlwaysOpen(0);
        InstalleOperationsSeqMidi(nullptr);
        gJ = nullptr;
    }
    static void Envoie(int32_t slot, std::vector<uint8_t> octets)
    {
        EnvoieEvenementMidiSeq(nullptr, slot, (int32_t)octets.size(), octets.data());
    }
};

// The two data bytes hold 7 bits each, low one first, and 8192 is subtracted: 00 40 is 64 x 128 -
// 8192 = 0, 7F 7F is 16383 - 8192 = 8191, and 00 00 is -8192. The status 0xE3 splits into the kind
// 0xE0 and channel 3.
TEST_F(SeqJournal, PitchBendBytesDecodeAroundTheCentre)
{
    OuvrePortSortieMidi(0);
    ASSERT_TRUE(EstPortSortieMidiOuvert(0));
    Envoie(0, {0xE3, 0x00, 0x40});
    Envoie(0, {0xE3, 0x7F, 0x7F});
    Envoie(0, {0xE3, 0x00, 0x00});
    ASSERT_EQ(j.envois.size(), 3u);
    EXPECT_EQ(j.envois[0].evt.genre, 0xE0);
    EXPECT_EQ(j.envois[0].evt.canal, 3);
    EXPECT_EQ(j.envois[0].evt.d2, 0);
    EXPECT_EQ(j.envois[1].evt.d2, 8191);
    EXPECT_EQ(j.envois[2].evt.d2, -8192);
    EXPECT_EQ(j.envois[0].client, 20);
}

TEST_F(SeqJournal, SlotDelaysLeadTheQueueAndTheWatermarkNeverFalls)
{
    // Without digital output the lead is the largest of RetardMidi1..3 in
    // 5 ms ticks (100 ms: 20) less the slot's own: 20 on slot 0, 0 on slot
    // 2. An opened queue's offset is -20, so the ticks are 40 and 20.
    RetardMidi[0] = 0;
    // Slot 1 is never opened, and its 10 ticks are below the largest delay, so it does not affect
    // the result.
    RetardMidi[1] = 50;
    RetardMidi[2] = 100;
    OuvrePortSortieMidi(0);
    OuvrePortSortieMidi(2);
    RelanceQueueMidi();
    Envoie(2, {0x90, 60, 100});
    Envoie(0, {0x90, 61, 100});
    // By its own lead this event would get tick 20, but slot 0 has just sent at 40. The watermark
    // is shared by the slots and raises it to 40.
    Envoie(2, {0x80, 60, 0});
    ArreteHorlogeMidi();
    ASSERT_EQ(j.envois.size(), 3u);
    EXPECT_EQ(j.envois[0].tick, 20);
    EXPECT_EQ(j.envois[1].tick, 40);
    EXPECT_EQ(j.envois[2].tick, 40) << "a later event never goes before the watermark";
    EXPECT_EQ(j.envois[0].queue, j.envois[2].queue);
    // Each output has a queue of its own.
    EXPECT_NE(j.envois[0].queue, j.envois[1].queue);
}

TEST_F(SeqJournal, AfterAllNotesOffEventsGoDirectlyUntilTheClockRestarts)
{
    OuvrePortSortieMidi(0);
    RelanceQueueMidi();
    CoupeNotesMidi();
    ASSERT_EQ(j.envois.size(), 16u);
    for (int c = 0; c < 16; c++) {
        EXPECT_EQ(j.envois[c].evt.genre, 0xB0);
        EXPECT_EQ(j.envois[c].evt.canal, c);
        // In MIDI, controller 127 is a channel mode message that also turns all notes off, so one
        // per channel is enough: 16 events.
        EXPECT_EQ(j.envois[c].evt.d1, 127);
        EXPECT_EQ(j.envois[c].tick, -1);
    }
    Envoie(0, {0x90, 60, 100});
    // The clock was started before the cut, yet a new note still goes out directly; only the
    // restart below gives it a tick again.
    EXPECT_EQ(j.envois.back().tick, -1);
    RelanceQueueMidi();
    Envoie(0, {0x90, 62, 100});
    EXPECT_GE(j.envois.back().tick, 0);
    ArreteHorlogeMidi();
}

// Reset MIDI Output: every channel of each open output hears all sound
// off, reset all controllers and all notes off, at once, even while the
// clock runs; a closed slot hears nothing, and nothing is sent without one.
TEST_F(SeqJournal, ResetSendsTheThreeControllersOnEveryChannelOfOpenOutputsAtOnce)
{
    // With no output open, the reset must send nothing at all.
    ReinitialiseSortieMidi();
    EXPECT_TRUE(j.envois.empty());
    // Slot 1 stays closed: the count below is 96 for two outputs, where three would give 144.
    OuvrePortSortieMidi(0);
    OuvrePortSortieMidi(2);
    RelanceQueueMidi();
    Envoie(0, {0x90, 60, 100});
    // The note just sent is already in the journal, so checking starts after it.
    const size_t avant = j.envois.size();
    ReinitialiseSortieMidi();
    ASSERT_EQ(j.envois.size(), avant + 2 * 16 * 3);
    static const int kControleurs[3] = {120, 121, 123};
    std::vector<int> queues;
    for (size_t i = avant; i < j.envois.size(); i++) {
        const size_t k = i - avant;
        SCOPED_TRACE(k);
        EXPECT_EQ(j.envois[i].evt.genre, 0xB0);
        // Each output takes 48 events, three per channel: k = 47 is the last controller of channel
        // 15, and k = 50 is back on channel 0 for the second output.
        EXPECT_EQ(j.envois[i].evt.canal, (int)(k % 48) / 3);
        EXPECT_EQ(j.envois[i].evt.d1, kControleurs[k % 3]);
        EXPECT_EQ(j.envois[i].evt.d2, 0);
        EXPECT_EQ(j.envois[i].tick, -1) << "sent at once";
        // k is 0 and 48 here, the first event of each output.
        if (k % 48 == 0)
            queues.push_back(j.envois[i].queue);
    }
    ASSERT_EQ(queues.size(), 2u);
    EXPECT_NE(queues[0], queues[1]) << "both outputs";
    ArreteHorlogeMidi();
}

TEST_F(SeqJournal, ClosingKeepsPortsOnlyWhenAlwaysOpen)
{
    OuvrePortSortieMidi(0);
    SetMidiAlwaysOpen(1);
    // Under "always open" a close silences the 16 channels but keeps the slot and its ports.
    FermePortSortieMidi(0);
    EXPECT_EQ(j.envois.size(), 16u) << "all notes off on every channel";
    EXPECT_TRUE(EstPortSortieMidiOuvert(0));
    EXPECT_TRUE(j.supprimes.empty());
    SetMidiAlwaysOpen(0);
    // This close is a real one. It silences the channels again, which makes 32 events, so the
    // count below also shows that the note sent afterwards was dropped.
    FermePortSortieMidi(0);
    EXPECT_FALSE(EstPortSortieMidiOuvert(0));
    EXPECT_EQ(j.supprimes.size(), 2u) << "the output port and its spare";
    Envoie(0, {0x90, 60, 100});
    EXPECT_EQ(j.envois.size(), 32u) << "a closed slot drops its messages";
}

TEST_F(SeqJournal, InputNoteOnWithoutVelocityIsANoteOffAndSwitchOffDropsEvents)
{
    snprintf(NomsPeripheriques[kPeriphMidiIn], kLongueurNomPeripherique, "24:0");
    DriverEntreeMidi driver = {};
    ASSERT_TRUE(InstalleDriverEntreeAlsa(&driver));
    ASSERT_TRUE(driver.Ouvre(&driver));
    EXPECT_TRUE(EstEntreeMidiOuverte());
    // Four events are queued in advance: a note on with velocity 0, a real note on, a pitch bend,
    // and a note to be read after input is switched off.
    j.entrees.push_back({0x90, 2, 64, 0});
    j.entrees.push_back({0x90, 2, 64, 90});
    j.entrees.push_back({0xE0, 1, 0, 8191});
    j.entrees.push_back({0x90, 0, 70, 90});
    EvtEntreeMidi e = {};
    ASSERT_TRUE(driver.LitEvenement(&driver, &e));
    // The driver has its own kinds for notes, 1 for on and 2 for off, while the pitch bend keeps
    // its status value 0xE0.
    EXPECT_EQ(e.genre, 2);
    EXPECT_EQ(e.canal, 2);
    EXPECT_EQ(e.d1, 64);
    ASSERT_TRUE(driver.LitEvenement(&driver, &e));
    EXPECT_EQ(e.genre, 1);
    EXPECT_EQ(e.d2, 90);
    EXPECT_EQ(e.tempsLecture, -1);
    ASSERT_TRUE(driver.LitEvenement(&driver, &e));
    EXPECT_EQ(e.genre, 0xE0);
    // An event arriving while input is off is still taken from the sequencer, so it cannot turn up
    // later when input is switched on again.
    SetEntreeMidiActive(false);
    EXPECT_FALSE(driver.LitEvenement(&driver, &e));
    EXPECT_TRUE(j.entrees.empty()) << "the event is consumed";
    EXPECT_FALSE(driver.LitEvenement(&driver, &e));
    EXPECT_TRUE(driver.Ferme(&driver));
    EXPECT_FALSE(EstEntreeMidiOuverte());
}

TEST_F(SeqJournal, ThroughProgramSendsBankThenProgramDirectly)
{
    snprintf(NomsPeripheriques[kPeriphMidiThru], kLongueurNomPeripherique, "30:1");
    Instrument ins;
    // Cleared before InitInstrument, so that no field is left with stack contents.
    memset(&ins, 0, sizeof ins);
    InitInstrument(&ins);
    ins.canalMidi = 4;
    ins.programmeMidi = 19;
    ins.selectionBanque = 1;
    ins.banque = 300; // 2 * 128 + 44
    SetThruInstrument(&ins);
    ASSERT_EQ(j.envois.size(), 3u);
    // Controllers 0 and 32 carry the high and low parts of the bank, and must come before the
    // program change because a MIDI device applies the bank when the program arrives. The program
    // number is expected in both data fields.
    const int32_t attendu[3][3] = {{0xB0, 0, 2}, {0xB0, 32, 44}, {0xC0, 19, 19}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(j.envois[i].evt.genre, attendu[i][0]);
        EXPECT_EQ(j.envois[i].evt.canal, 4);
        EXPECT_EQ(j.envois[i].evt.d1, attendu[i][1]);
        EXPECT_EQ(j.envois[i].evt.d2, attendu[i][2]);
        EXPECT_EQ(j.envois[i].tick, -1);
        EXPECT_EQ(j.envois[i].client, 30);
    }
    EXPECT_EQ(j.supprimes.size(), 1u) << "the temporary port is deleted";
}

// Expects a machine without a sequencer device; where one exists, the open could succeed.
TEST(SeqReel, WithoutASequencerEveryOperationReportsNoDevice)
{
    InstalleOperationsSeqMidi(nullptr);
    // A well-formed name, so that the failure comes from opening the sequencer and not from an
    // empty name.
    snprintf(NomsPeripheriques[kPeriphMidiOut1], kLongueurNomPeripherique, "20:0");
    OuvrePortSortieMidi(0);
    EXPECT_FALSE(EstPortSortieMidiOuvert(0));
    EXPECT_NE(std::string(GetErreurMidi()).find("MIDI ERROR in open ("), std::string::npos) << GetErreurMidi();
    char nom[kLongueurNomPeripherique], id[kLongueurNomPeripherique];
    EXPECT_EQ(ListePortsSortieMidi(1, nom, id), 0);
    EXPECT_EQ(ListePortsEntreeMidi(-1, nom, id), 0);
    // The name buffer has no initial value, so the listing itself must have written the empty
    // string.
    EXPECT_STREQ(nom, "");
    DriverEntreeMidi driver = {};
    InstalleDriverEntreeAlsa(&driver);
    EXPECT_FALSE(driver.Ouvre(&driver));
    const uint8_t note[3] = {0x90, 60, 100};
    // Nothing is open here: sending, cutting notes and closing must simply return. There is no
    // expectation to check, only that the calls come back.
    EnvoieEvenementMidiSeq(nullptr, 0, 3, note);
    CoupeNotesMidi();
    FermePortsSortieMidi();
}

} // namespace

}  // namespace alsa_seq_midi_test
