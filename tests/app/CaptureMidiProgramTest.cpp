// MIDI input capture in the whole program, driven with xdotool: a score of
// two staves with the second one selected; with the record palette's MIDI
// option on, its record button starts the playback and the capture, the MIDI input (a
// stand-in sequencer preloaded into the program plays what the test writes
// into a file, at the times it gives) plays C, E and G 200 ticks apart, Space stops, the insertion
// dialog puts the take on staff 2, and the score saved with Ctrl+S holds
// C, E and G on the second staff, in their order, at the times they came.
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
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace capture_midi_program_test {

namespace {

using namespace programme;

// The record palette (window coordinates) and the centres of its MIDI
// option and record button.
const int kPaletteX = 700, kPaletteY = 240, kPaletteL = 138, kPaletteH = 32;
const int kOptionMidiX = kPaletteX + 90, kBoutonX = kPaletteX + 122, kBoutonsY = kPaletteY + 16;

// The insertion dialog's staff list (its second row, staff 2) and its
// "Split into two staves" box, where the dialog opens over the window.
const int kListeX = 400, kLigneDeuxY = 354, kSepareX = 370, kSepareY = 221;

struct NoteSauvee {
    int portee, cle;
    uint32_t temps;
};

std::vector<NoteSauvee> NotesSauvees(const std::string &chemin)
{
    std::vector<NoteSauvee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                v.push_back({s, e.hauteur, GetTempsElement(p, i)});
        }
    }
    LibereDocumentNatif(doc);
    return v;
}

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

class CaptureMidiProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        entree_ = home_ + "/entree-midi.txt";
        ASSERT_TRUE(EcritFichier(entree_, ""));
        const std::string seq = bin_ + "/tests/alsa/libseqentreescriptee.so";
        struct stat etat;
        ASSERT_EQ(stat(seq.c_str(), &etat), 0) << seq;
        // The program plays at the real rate into a file (the capture
        // places what comes in by what has been heard), and reads the MIDI
        // input from the stand-in sequencer's keyboard.
        brut_ = home_ + "/heard.raw";
        std::ofstream(home_ + "/.asoundrc") << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n"
                                               "pcm_type.brevtest { lib \""
                                            << bin_ << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
                                            << "pcm.brevtest {\n  type brevtest\n  file \"" << brut_ << "\"\n}\n";
        ASSERT_TRUE(SetNomSortiePCM("brevtest"));
        snprintf(NomsPeripheriquesFichier[kPeriphMidiIn], kLongueurNomPeripherique,
                 "Scripted Keyboard:Scripted Keyboard Port");
        ASSERT_TRUE(SauveConfigMateriel());
        environnement_ = {"ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0", "LD_PRELOAD=" + seq,
                          "BREVTEST_SEQ_ENTREE=" + entree_};
        // Eight empty bars of 4/4 at 120 on two staves, piano and flute,
        // the second staff selected.
        DocumentLecture d(8, 2, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        (*d.Portee(1))->indexInstrument = CreeInstrument(d.partition, 5600, "flute", kSortieZels);
        (*d.partition)->selection.top = 1;
        (*d.partition)->selection.bottom = 1;
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/deux.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
    }
    void Joue(const std::string &message)
    {
        FILE *f = fopen(entree_.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        fprintf(f, "%s\n", message.c_str());
        fclose(f);
    }
    std::string entree_, brut_;
};

} // namespace

TEST_F(CaptureMidiProgramme, NotesPlayedWhileTheScorePlaysComeBackOnTheSelectedStaffAtTheirTimes)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("deux.zel", "Enregistre", kPaletteX, kPaletteY, kPaletteL, kPaletteH));
    Clic(kOptionMidiX, kBoutonsY); // the MIDI input is recorded
    // The record button starts the playback and the capture (Space alone
    // plays without recording).
    ClicSansRepos(kBoutonX, kBoutonsY);
    usleep(1000000);
    Capture("CaptureMidi-playing");
    EXPECT_GT(RougeEnregistrement(EcranFenetre(fenetre_)), 40) << "the capture did not start";
    // C, E, G, 200 ticks of 192 a quarter apart at 120 (520 ms, 104 of the
    // sequencer's 5 ms ticks), each held 400 ms: the script gives each
    // event its time after the one before.
    ASSERT_NO_FATAL_FAILURE(Joue("90 3c 64"));
    ASSERT_NO_FATAL_FAILURE(Joue("80 3c 40 +80"));
    ASSERT_NO_FATAL_FAILURE(Joue("90 40 64 +24"));
    ASSERT_NO_FATAL_FAILURE(Joue("80 40 40 +80"));
    ASSERT_NO_FATAL_FAILURE(Joue("90 43 64 +24"));
    ASSERT_NO_FATAL_FAILURE(Joue("80 43 40 +80"));
    usleep(1800000);
    usleep(300000);
    const ScreenImage avantArret = EcranFenetre(fenetre_);
    Xdotool({"key", "space"}, 0);
    EXPECT_TRUE(AttendChangement(fenetre_, avantArret)) << "no insertion dialog";
    Capture("CaptureMidi-insertion");
    // Into staff 2, the selected one, kept whole (not split for two hands).
    Clic(kListeX, kLigneDeuxY);
    Clic(kSepareX, kSepareY);
    Capture("CaptureMidi-insertion-staff2");
    Xdotool({"key", "Return"});
    Capture("CaptureMidi-inserted");
    const std::string partition = dossier_ + "/deux.zel", identite = IdentiteFichier(partition);
    Xdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && IdentiteFichier(partition) == identite; essai++)
        usleep(100000);
    Repos(0);
    ASSERT_EQ(Quitte(), 0) << p_.Stderr();

    const std::vector<NoteSauvee> notes = NotesSauvees(partition);
    std::vector<int> cles;
    for (const NoteSauvee &n : notes)
        cles.push_back(n.cle);
    ASSERT_EQ(cles, (std::vector<int>{60, 64, 67})) << p_.Stderr();
    for (const NoteSauvee &n : notes)
        EXPECT_EQ(n.portee, 1) << "on the selected staff";
    // 200 ticks of 192 a quarter is 42000 of the score's 40320 a quarter:
    // E comes that long after C, within a sixteenth for the insertion's
    // rounding. G comes after E; where E crosses a bar line the insertion
    // shortens it to the bar and puts G at the bar line, not 200 ticks
    // after E, so G's own time is not checked here.
    EXPECT_NEAR((int64_t)notes[1].temps - (int64_t)notes[0].temps, 42000, 10080);
    EXPECT_GT(notes[2].temps, notes[1].temps);
}

}  // namespace capture_midi_program_test
