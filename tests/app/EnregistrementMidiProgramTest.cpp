// MIDI recording in the whole program, driven with xdotool: the record
// palette's MIDI option and record button start a recording while notes
// come in from the MIDI input (a stand-in sequencer preloaded into the
// program plays what the test writes into a file), the record button stops
// it, the insertion dialog takes the recording, and the score saved with
// Ctrl+S holds the notes played, in their order. A recording stopped from
// the transport palette gives the score its loop back.
#include "EntreeMidiProgrammeTestSupport.h"
#include "LectureTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace enregistrement_midi_program_test {

namespace {

using namespace programme;

// The transport palette, opened under the record palette: its play
// button (item 2, which stops what plays) and its loop button (item 6),
// 32 pixels wide after the 10-pixel grip.
const int kTransportX = 700, kTransportY = 300, kTransportL = 346, kTransportH = 42;
// The record palette's audio option, on in a new session: the recordings
// here take MIDI only.
const int kOptionNumeriqueX = kEnregistreX + 58;
const int kJoueX = kTransportX + 26, kBoucleX = kTransportX + 154, kTransportItemY = kTransportY + 21;

// Pixels that differ between two captures over the loop button, short of
// the column right of its face: the soft shadow a button in the flat look
// casts there lies on its neighbour, which covers it whenever it is drawn
// after the loop button.
int PixelsChanges(const ScreenImage &a, const ScreenImage &b)
{
    int n = 0;
    for (int y = kTransportY + 5; y < kTransportY + 37; y++)
        for (int x = kBoucleX - 16; x < kBoucleX + 6; x++)
            n += memcmp(a.At(x, y), b.At(x, y), 3) != 0;
    return n;
}

class EnregistrementMidiProgramme : public ProgrammeEntreeMidi {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeEntreeMidi::SetUp());
        // The program plays into the null device and reads the MIDI input
        // from the stand-in sequencer's keyboard (client 24, port 0).
        ASSERT_NO_FATAL_FAILURE(BrancheClavierScripte("default"));
        // Eight empty bars of 4/4 at 120: sixteen seconds to record in.
        DocumentLecture d(8, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/vide.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
    }
};

} // namespace

TEST_F(EnregistrementMidiProgramme, NotesPlayedWhileTheRecordButtonIsOnArriveInTheSavedScore)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecEnregistre("vide.zel"));
    Capture("EnregistrementMidi-palette");
    EXPECT_EQ(RougeEnregistrement(EcranFenetre(fenetre_)), 0) << "the record button shows a recording";
    Clic(kOptionNumeriqueX, kBoutonsEnregistreY); // no audio: MIDI only
    Clic(kOptionMidiX, kBoutonsEnregistreY); // record MIDI
    ClicSansRepos(kBoutonEnregistreX, kBoutonsEnregistreY); // record: the program does not rest while it records
    usleep(1000000);
    EXPECT_GT(RougeEnregistrement(EcranFenetre(fenetre_)), 40) << "the record button does not show the recording";
    // C, E, G, a half second each.
    for (const char *cle : {"3c", "40", "43"}) {
        ASSERT_NO_FATAL_FAILURE(Joue(std::string("90 ") + cle + " 64"));
        usleep(450000);
        ASSERT_NO_FATAL_FAILURE(Joue(std::string("80 ") + cle + " 40"));
        usleep(50000);
    }
    usleep(500000);
    Capture("EnregistrementMidi-recording");
    // Stop: the insertion dialog asks where the recording goes.
    const ScreenImage avantArret = EcranFenetre(fenetre_);
    Clic(kBoutonEnregistreX, kBoutonsEnregistreY);
    EXPECT_TRUE(AttendChangement(fenetre_, avantArret)) << "no insertion dialog";
    Capture("EnregistrementMidi-insertion");
    Xdotool({"key", "Return"});
    Capture("EnregistrementMidi-inserted");
    // Saved once the file is written again (the save replaces it).
    const std::string partition = dossier_ + "/vide.zel";
    SauveEtAttend(partition);
    ASSERT_EQ(Quitte(), 0) << p_.Stderr();

    const std::vector<NoteSauveePortee> notes = NotesSauveesPortees(partition);
    std::vector<int> cles;
    for (const NoteSauveePortee &n : notes)
        cles.push_back(n.e.hauteur);
    EXPECT_EQ(cles, (std::vector<int>{60, 64, 67})) << p_.Stderr();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].portee, 1) << "the recording goes to a new staff under the score's own";
}

// A recording turns the score's loop off while it runs; stopped from the
// transport palette instead of the record button, the score gets its loop
// back: the loop button shows it on again once the take is inserted.
TEST_F(EnregistrementMidiProgramme, ARecordingStoppedFromTheTransportGivesTheLoopBack)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecEnregistre("vide.zel", {{"Joue", kTransportX, kTransportY, kTransportL, kTransportH}}));
    SourisRepos(1200, 900);
    const ScreenImage boucleOff = EcranFenetre(fenetre_);
    Clic(kBoucleX, kTransportItemY);
    // Each look is taken with the pointer away: a button under it shows
    // its hover face.
    SourisRepos(1200, 900);
    const ScreenImage boucleOn = EcranFenetre(fenetre_);
    ASSERT_GE(PixelsChanges(boucleOff, boucleOn), 20) << "the loop button did not turn on";

    Clic(kOptionNumeriqueX, kBoutonsEnregistreY);
    Clic(kOptionMidiX, kBoutonsEnregistreY);
    ClicSansRepos(kBoutonEnregistreX, kBoutonsEnregistreY);
    usleep(1000000);
    ASSERT_GT(RougeEnregistrement(EcranFenetre(fenetre_)), 40) << "no recording";
    ASSERT_NO_FATAL_FAILURE(Joue("90 3c 64"));
    usleep(400000);
    ASSERT_NO_FATAL_FAILURE(Joue("80 3c 40"));
    usleep(300000);
    // Stopped from the transport: the insertion dialog that asks where the
    // recording goes takes Return.
    const ScreenImage avantArret = EcranFenetre(fenetre_);
    Clic(kJoueX, kTransportItemY);
    EXPECT_TRUE(AttendChangement(fenetre_, avantArret)) << "the transport did not stop the recording";
    Xdotool({"key", "Return"});
    SourisRepos(1200, 900);
    Capture("EnregistrementMidi-transport");
    EXPECT_EQ(RougeEnregistrement(EcranFenetre(fenetre_)), 0) << "still recording";
    EXPECT_LT(PixelsChanges(boucleOn, EcranFenetre(fenetre_)), 20) << "the loop button does not show the loop on";
    const std::string partition = dossier_ + "/vide.zel";
    // The recording is in the score, which still loops (the loop is a
    // setting of the open score, not of its file).
    SauveEtAttend(partition);
    EXPECT_EQ(NotesSauveesPortees(partition).size(), 1u);
    ASSERT_EQ(Quitte(), 0) << p_.Stderr();
}

}  // namespace enregistrement_midi_program_test
