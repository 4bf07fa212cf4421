// A percussion staff (kind 8) with the default kit played through the MIDI
// driver: each drum line sounds its kit note on channel 10, after the
// program change that picks the kit.
#include "AlsaSeqMidi.h"
#include "BreLois.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"
#include "TimeManager.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace lois_lecture_test {

namespace {

std::mutex gVerrou;
std::vector<std::vector<uint8_t>> gOctets;

void Journalise(void *, int32_t, int32_t n, const uint8_t *o)
{
    std::lock_guard<std::mutex> garde(gVerrou);
    gOctets.push_back(std::vector<uint8_t>(o, o + n));
}

bool NoteJouee(uint8_t statut, uint8_t note)
{
    std::lock_guard<std::mutex> garde(gVerrou);
    for (const std::vector<uint8_t> &m : gOctets)
        if (m.size() == 3 && m[0] == statut && m[1] == note && m[2] > 0)
            return true;
    return false;
}

// The program of the last program change on channel 10 before the first
// note-on there, -1 when none.
int ProgrammeAvantNotes(void)
{
    std::lock_guard<std::mutex> garde(gVerrou);
    int programme = -1;
    for (const std::vector<uint8_t> &m : gOctets) {
        if (m.size() == 2 && m[0] == 0xC9)
            programme = m[1];
        if (m.size() == 3 && m[0] == 0x99 && m[2] > 0)
            return programme;
    }
    return -1;
}

void JoueKit(int16_t kit)
{
    InstalleOperationsSeqMidi(nullptr);
    InitConfigAvanceeMidi(); // the settings as they start: every change allowed
    memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
    DocumentLecture d(1, 1, 480);
    FixeDriverSubstitution(nullptr);
    PorteeHdl portee = d.Portee(0);
    (*portee)->type = kPorteeRythme;
    // A quarter rest first, so that the log is in place before the notes.
    AjouteNotes(portee, {{-1, 40320, 0}, {65, 40320, 0}, {72, 40320, 0}, {-1, 40320, 0}});
    CreeKitBatterieDefaut(portee, kSortieMidi, kit);
    ASSERT_EQ((*portee)->nbLignesPercussion, kTailleKitDefaut);
    for (int16_t i = 0; i < (*d.partition)->nbInstruments; i++) {
        Instrument &ins = (*d.partition)->instruments[i];
        ins.sortie = kSortieMidi;
        ins.port = 0;
    }
    gOctets.clear();
    TeloStartTimer1000();
    ASSERT_TRUE(DemarreLecture(d.partition, kModeLectureJoue));
    RelanceSortiesLecture();
    FixeSortieOctetsMidi(Journalise, nullptr, nullptr);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!gLecteur.finAtteinte && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(gLecteur.finAtteinte);
    StopLecture(true, false);
    TeloStopTimer1000();
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
    EXPECT_TRUE(NoteJouee(0x99, 0x24)) << "F4 with the normal head: bass drum 1";
    EXPECT_TRUE(NoteJouee(0x99, 0x26)) << "C5 with the normal head: acoustic snare";
    EXPECT_FALSE(NoteJouee(0x90, 65)) << "no note on the staff's own channel";
    EXPECT_EQ(ProgrammeAvantNotes(), kit) << "the kit is the drum channel's program";
}

} // namespace

TEST(LoisLecture, DrumLinesSoundTheirKitNotesOnChannelTen)
{
    for (int16_t kit : {0, 8}) {
        SCOPED_TRACE(kit);
        JoueKit(kit);
    }
}

}  // namespace lois_lecture_test
