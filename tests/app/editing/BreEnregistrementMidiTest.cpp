// MIDI recording through a scripted sequencer input: the temporary file's
// header and track length in bytes, the events read back by mido, the
// import given the file and its event count, an empty recording imported
// not at all, and a second start that only stops playback.
#include "BreEnregistrementMidi.h"

#include "AlsaSeqMidi.h"
#include "BreClavierEtat.h"
#include "BreFiles.h"
#include "BrePlayKit.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "EnregistrementMidiProvisoire.h"
#include "LectureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace bre_enregistrement_midi_test {

namespace {

// The sequencer's input: a queue the test fills. Everything else succeeds
// and does nothing.
std::deque<EvtSeqMidi> gEntrees;

int32_t SOuvre(void **seq, const char *, Boolean)
{
    static int marque;
    *seq = &marque;
    return 0;
}
void SFerme(void *) {}
int32_t SZero(void *) { return 0; }
int32_t SNom(void *, const char *) { return 0; }
int32_t SBloc(void *, Boolean) { return 0; }
int32_t SPools(void *, int32_t, int32_t, int32_t) { return 0; }
int32_t SCreePort(void *, const char *, uint32_t, uint32_t) { return 1; }
int32_t SCreePortEntree(void *, const char *, int32_t) { return 2; }
int32_t SSupprimePort(void *, int32_t) { return 0; }
int32_t SParse(void *, const char *, int32_t *c, int32_t *p)
{
    *c = 24;
    *p = 0;
    return 0;
}
int32_t SConnecte(void *, int32_t, int32_t, int32_t) { return 0; }
int32_t SAbonnement(void *, int32_t, int32_t, int32_t, int32_t, int32_t action) { return action == 0 ? -2 : 0; }
int32_t SAlloueQueue(void *, const char *) { return 0; }
int32_t SQueue(void *, int32_t) { return 0; }
int32_t STempo(void *, int32_t, uint32_t, int32_t) { return 0; }
int64_t STick(void *, int32_t) { return 0; }
int32_t SEnvoie(void *, const EvtSeqMidi *, int32_t, int32_t, int32_t, int32_t, int64_t) { return 0; }
int32_t SLit(void *, EvtSeqMidi *e, uint32_t *tick)
{
    if (gEntrees.empty())
        return 0;
    *e = gEntrees.front();
    gEntrees.pop_front();
    *tick = 0;
    return 1;
}
int32_t SParcourt(void *, ProcPortSeqMidi, void *) { return 0; }
const char *STexte(int32_t) { return "scripted"; }

const OperationsSeqMidi kScript = {
    SOuvre, SFerme,  SNom,    SBloc,       SPools, SZero,  SCreePort, SCreePortEntree, SSupprimePort,
    SParse, SConnecte, SConnecte, SConnecte, SConnecte, SAbonnement, SAlloueQueue, SQueue, STempo,
    SQueue, SQueue,  STick,   SZero,       SEnvoie, SZero, SLit,      SParcourt,       STexte,
};

uint32_t Be32(const std::string &o, size_t i)
{
    return (uint32_t)(uint8_t)o[i] << 24 | (uint32_t)(uint8_t)o[i + 1] << 16 | (uint32_t)(uint8_t)o[i + 2] << 8 |
           (uint8_t)o[i + 3];
}

// The 22 bytes every recording starts with: MThd, 6, format 0, one track,
// 192 ticks a quarter note, MTrk.
const uint8_t kEntete[18] = {0x4D, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0x00, 0xC0, 0x4D, 0x54, 0x72, 0x6B};

struct EnregistrementMidi : ::testing::Test {
    DocumentLecture d{4, 1};
    int32_t importsAvant = 0;
    void SetUp() override
    {
        gEntrees.clear();
        InstalleOperationsSeqMidi(&kScript);
        snprintf(NomsPeripheriques[kPeriphMidiIn], kLongueurNomPeripherique, "24:0");
        SetEntreeMidiActive(true);
        importsAvant = GetDernierImportEnregistrement().nbAppels;
    }
    void TearDown() override
    {
        ArreteEnregistrementMidi();
        FermeDriverEntreeAlsa();
        InstalleOperationsSeqMidi(nullptr);
        memset(NomsPeripheriques[kPeriphMidiIn], 0, kLongueurNomPeripherique);
    }
    std::string Fichier() const
    {
        char chemin[1024];
        TempGetNom(GetFichierEnregistrementMidi(), chemin);
        if (FILE *f = TempGetFILE(GetFichierEnregistrementMidi()))
            fflush(f);
        std::ifstream in(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

} // namespace

TEST_F(EnregistrementMidi, ANoteRecordedArrivesInTheImportedFile)
{
    DemarreEnregistrementMidi(d.doc, true, false);
    ASSERT_TRUE(EstEnregistrementMidi());
    gEntrees.push_back({0x90, 0, 60, 100});
    gEntrees.push_back({0x90, 0, 60, 0});
    EXPECT_EQ(EnregistreEvenementsMidi(), 2);
    ArreteEnregistrementMidi();
    EXPECT_FALSE(EstEnregistrementMidi());

    const ImportEnregistrementMidi &import = GetDernierImportEnregistrement();
    ASSERT_EQ(import.nbAppels, importsAvant + 1);
    EXPECT_EQ(import.nbEvenements, 2);
    const std::string &o = import.octets;
    ASSERT_GE(o.size(), 22u);
    EXPECT_EQ(memcmp(o.data(), kEntete, sizeof kEntete), 0);
    EXPECT_EQ(Be32(o, 18), o.size() - 22);
    // Two events of a zero delta and three bytes each.
    EXPECT_EQ(o.size(), 22u + 8u);

    // mido reads the file as a Standard MIDI File holding the note.
    const std::string chemin = std::string(getenv("TMPDIR")) + "/enregistrement.mid";
    std::ofstream(chemin, std::ios::binary) << o;
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(sys.argv[1])\n"
                         "print(f.type, f.ticks_per_beat, len(f.tracks))\n"
                         "for m in f.tracks[0]:\n"
                         "    print(m.type, m.note, m.time)\n";
    // The interpreter in the path may lack the Debian package's modules.
    int statut = -1;
    std::string sortie;
    for (const char *python : {"python3", "/usr/bin/python3"})
        if ((sortie = RunProgram({python, "-c", script, chemin}, &statut)), statut == 0)
            break;
    ASSERT_EQ(statut, 0) << sortie;
    EXPECT_NE(sortie.find("0 192 1\nnote_on 60 0\nnote_off 60 0\n"), std::string::npos) << sortie;
}

TEST_F(EnregistrementMidi, AnImmediateStopLeavesAnEmptyTrackAndImportsNothing)
{
    DemarreEnregistrementMidi(d.doc, true, false);
    ASSERT_TRUE(EstEnregistrementMidi());
    const std::string o = Fichier();
    ASSERT_EQ(o.size(), 22u);
    EXPECT_EQ(memcmp(o.data(), kEntete, sizeof kEntete), 0);
    EXPECT_EQ(Be32(o, 18), 0u);
    ArreteEnregistrementMidi();
    EXPECT_EQ(GetDernierImportEnregistrement().nbAppels, importsAvant);
}

TEST_F(EnregistrementMidi, StartingWhileRecordingOnlyStopsPlayback)
{
    DemarreEnregistrementMidi(d.doc, true, false);
    ASSERT_TRUE(EstEnregistrementMidi());
    const int16_t fichier = GetFichierEnregistrementMidi();
    DemarreEnregistrementMidi(d.doc, true, false);
    EXPECT_TRUE(EstEnregistrementMidi());
    EXPECT_EQ(GetFichierEnregistrementMidi(), fichier);
    EXPECT_EQ(gLecteur.partition, nullptr) << "playback stopped";
}

TEST_F(EnregistrementMidi, WithoutAnInputDriverNothingIsRecorded)
{
    InstalleOperationsSeqMidi(nullptr);
    memset(NomsPeripheriques[kPeriphMidiIn], 0, kLongueurNomPeripherique);
    DemarreEnregistrementMidi(d.doc, true, false);
    if (EstEnregistrementMidi())
        GTEST_SKIP() << "this machine has a MIDI input";
    EXPECT_EQ(gLecteur.partition, nullptr) << "playback started for the recording stops again";
}

}  // namespace bre_enregistrement_midi_test
