// MIDI recording in the whole program, driven with xdotool: the record
// palette's MIDI option and record button start a recording while notes
// come in from the MIDI input (a stand-in sequencer preloaded into the
// program plays what the test writes into a file), the record button stops
// it, the insertion dialog takes the recording, and the score saved with
// Ctrl+S holds the notes played, in their order. A recording stopped from
// the transport palette gives the score its loop back.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "TempsElements.h"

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

// Where the record palette is opened (window coordinates: the program's
// screen is its window) and the centres of its MIDI option and record
// button, 32 pixels apart after the 10-pixel grip.
const int kPaletteX = 700, kPaletteY = 240, kPaletteL = 138, kPaletteH = 32;
const int kOptionMidiX = kPaletteX + 90, kBoutonX = kPaletteX + 122, kBoutonsY = kPaletteY + 16;

// The notes of every staff of a saved score, in time order within each
// staff: (staff, key).
std::vector<std::pair<int, int>> NotesSauvees(const std::string &chemin)
{
    std::vector<std::pair<int, int>> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                v.push_back({s, e.hauteur});
        }
    }
    LibereDocumentNatif(doc);
    return v;
}

// Pixels of the bright red the record button shows while it records,
// around the button's centre.
int RougeEnregistrement(const ScreenImage &image)
{
    int n = 0;
    for (int y = kBoutonsY - 14; y <= kBoutonsY + 14 && y < image.height; y++)
        for (int x = kBoutonX - 14; x <= kBoutonX + 14 && x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 200 && c[1] < 80 && c[2] < 80;
        }
    return n;
}

// The transport palette, opened under the record palette: its play
// button (item 2, which stops what plays) and its loop button (item 6),
// 32 pixels wide after the 10-pixel grip.
const int kTransportX = 700, kTransportY = 300, kTransportL = 346, kTransportH = 42;
const int kJoueX = kTransportX + 26, kBoucleX = kTransportX + 154, kTransportItemY = kTransportY + 21;

// Pixels that differ between two captures over the loop button.
int PixelsChanges(const ScreenImage &a, const ScreenImage &b)
{
    int n = 0;
    for (int y = kTransportY + 5; y < kTransportY + 37; y++)
        for (int x = kBoucleX - 16; x < kBoucleX + 16; x++)
            n += memcmp(a.At(x, y), b.At(x, y), 3) != 0;
    return n;
}

class EnregistrementMidiProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        entree_ = home_ + "/entree-midi.txt";
        ASSERT_TRUE(EcritFichier(entree_, ""));
        const std::string seq = bin_ + "/tests/alsa/libseqentreescriptee.so";
        struct stat etat;
        ASSERT_EQ(stat(seq.c_str(), &etat), 0) << seq;
        // The program plays into the null device and reads the MIDI input
        // from the stand-in sequencer's keyboard (client 24, port 0).
        ASSERT_TRUE(SetNomSortiePCM("default"));
        snprintf(NomsPeripheriquesFichier[kPeriphMidiIn], kLongueurNomPeripherique,
                 "Scripted Keyboard:Scripted Keyboard Port");
        ASSERT_TRUE(SauveConfigMateriel());
        environnement_ = {"ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0", "LD_PRELOAD=" + seq,
                          "BREVTEST_SEQ_ENTREE=" + entree_};
        // Eight empty bars of 4/4 at 120: sixteen seconds to record in.
        DocumentLecture d(8, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/vide.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
    }
    // The MIDI input plays a message now.
    void Joue(const char *message)
    {
        FILE *f = fopen(entree_.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        fprintf(f, "%s\n", message);
        fclose(f);
    }

    // Ctrl+S, and the file written again (the save replaces it).
    void Sauve(const std::string &chemin)
    {
        const std::string identite = IdentiteFichier(chemin);
        Xdotool({"key", "ctrl+s"});
        for (int essai = 0; essai < 100 && IdentiteFichier(chemin) == identite; essai++)
            usleep(100000);
        Repos(0);
    }

    std::string entree_;
};

} // namespace

TEST_F(EnregistrementMidiProgramme, NotesPlayedWhileTheRecordButtonIsOnArriveInTheSavedScore)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("vide.zel", "Enregistre", kPaletteX, kPaletteY, kPaletteL, kPaletteH));
    Capture("EnregistrementMidi-palette");
    EXPECT_EQ(RougeEnregistrement(EcranFenetre(fenetre_)), 0) << "the record button shows a recording";
    Clic(kOptionMidiX, kBoutonsY); // record MIDI
    ClicSansRepos(kBoutonX, kBoutonsY); // record: the program does not rest while it records
    usleep(1000000);
    EXPECT_GT(RougeEnregistrement(EcranFenetre(fenetre_)), 40) << "the record button does not show the recording";
    // C, E, G, a half second each.
    for (const char *cle : {"3c", "40", "43"}) {
        ASSERT_NO_FATAL_FAILURE(Joue((std::string("90 ") + cle + " 64").c_str()));
        usleep(450000);
        ASSERT_NO_FATAL_FAILURE(Joue((std::string("80 ") + cle + " 40").c_str()));
        usleep(50000);
    }
    usleep(500000);
    Capture("EnregistrementMidi-recording");
    // Stop: the insertion dialog asks where the recording goes.
    const ScreenImage avantArret = EcranFenetre(fenetre_);
    Clic(kBoutonX, kBoutonsY);
    EXPECT_TRUE(AttendChangement(fenetre_, avantArret)) << "no insertion dialog";
    Capture("EnregistrementMidi-insertion");
    Xdotool({"key", "Return"});
    Capture("EnregistrementMidi-inserted");
    // Saved once the file is written again (the save replaces it).
    const std::string partition = dossier_ + "/vide.zel", identite = IdentiteFichier(partition);
    Xdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && IdentiteFichier(partition) == identite; essai++)
        usleep(100000);
    Repos(0);
    ASSERT_EQ(Quitte(), 0) << p_.Stderr();

    const std::vector<std::pair<int, int>> notes = NotesSauvees(dossier_ + "/vide.zel");
    std::vector<int> cles;
    for (const auto &n : notes)
        cles.push_back(n.second);
    EXPECT_EQ(cles, (std::vector<int>{60, 64, 67})) << p_.Stderr();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].first, 1) << "the recording goes to a new staff under the score's own";
}

// A recording turns the score's loop off while it runs; stopped from the
// transport palette instead of the record button, the score gets its loop
// back: the loop button shows it on again once the take is inserted.
TEST_F(EnregistrementMidiProgramme, ARecordingStoppedFromTheTransportGivesTheLoopBack)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalettes(
        "vide.zel", {{"Enregistre", kPaletteX, kPaletteY, kPaletteL, kPaletteH},
                     {"Joue", kTransportX, kTransportY, kTransportL, kTransportH}}));
    SourisRepos(1200, 900);
    const ScreenImage boucleOff = EcranFenetre(fenetre_);
    Clic(kBoucleX, kTransportItemY);
    // Each look is taken with the pointer away: a button under it shows
    // its hover face.
    SourisRepos(1200, 900);
    const ScreenImage boucleOn = EcranFenetre(fenetre_);
    ASSERT_GE(PixelsChanges(boucleOff, boucleOn), 20) << "the loop button did not turn on";

    Clic(kOptionMidiX, kBoutonsY);
    ClicSansRepos(kBoutonX, kBoutonsY);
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
    Sauve(partition);
    EXPECT_EQ(NotesSauvees(partition).size(), 1u);
    ASSERT_EQ(Quitte(), 0) << p_.Stderr();
}

}  // namespace enregistrement_midi_program_test
