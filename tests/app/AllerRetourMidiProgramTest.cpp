// A MIDI file played by someone, opened with File > Open and saved again
// with File > Save in Another Format > MIDI File... in the whole program,
// driven with xdotool only: a neighbour-note figure in plain eighths
// (C D C B C) stays five notes, the notes played 30 ticks early keep their
// onsets, every note keeps its channel, and closing the score asks
// nothing. The files are written and read by python3-mido.
#include "ChildProcess.h"
#include "MidoTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace aller_retour_midi_program_test {

namespace {

using mido_test::PythonMido;

using namespace programme;

// File is the second title of the menu bar; Save in Another Format is its
// ninth text line (New, Open, Close, Save, Save As, Delete a Document, Open
// Recent, Import, Save in Another Format), MIDI File... the fifth of its
// submenu.
const size_t kTitreFichier = 1;
const size_t kLigneAutreFormat = 8;
const size_t kLigneMidi = 4;

// 480 ticks a quarter, 120 bpm, 4/4. Track 1 on channel 1: C5 D5 C5 B4 C5
// in eighths, D and B 30 ticks early, then E5, and C5 over a whole bar.
// Track 2 on channel 3: a bass, its second note 30 ticks early.
const char kEcrit[] = "import sys, mido\n"
                      "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                      "c = mido.MidiTrack(); f.tracks.append(c)\n"
                      "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
                      "c.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
                      "pistes = [[(0, 72, 0, 240), (0, 74, 210, 270), (0, 72, 480, 240), (0, 71, 690, 270),\n"
                      "           (0, 72, 960, 480), (0, 76, 1440, 480), (0, 72, 1920, 1920)],\n"
                      "          [(2, 48, 0, 960), (2, 55, 930, 990), (2, 48, 1920, 1920)]]\n"
                      "for piste in pistes:\n"
                      "    ev = []\n"
                      "    for ch, h, t, d in piste:\n"
                      "        ev.append((t, 1, mido.Message('note_on', channel=ch, note=h, velocity=80)))\n"
                      "        ev.append((t + d, 0, mido.Message('note_off', channel=ch, note=h, velocity=0)))\n"
                      "    ev.sort(key=lambda e: (e[0], e[1]))\n"
                      "    tr = mido.MidiTrack(); f.tracks.append(tr)\n"
                      "    avant = 0\n"
                      "    for t, _, m in ev:\n"
                      "        tr.append(m.copy(time=t - avant)); avant = t\n"
                      "f.save(sys.argv[1])\n";

// Every note on of a file: channel, pitch and onset in beats.
const char *const kLit = mido_test::kLitNotesJouees;

using mido_test::DecritNotes;
using mido_test::NoteJouee;

// Its notes by onset, then pitch.
std::vector<NoteJouee> Analyse(const std::string &texte)
{
    return mido_test::TrieNotesJouees(mido_test::AnalyseNotesJouees(texte));
}

class AllerRetourMidiProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "AllerRetourMidi-end");
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    void Souris(int x, int y)
    {
        programme::XdotoolPuisRepos(
            p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 300,
            20000);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        programme::XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(AllerRetourMidiProgramme, AFileOpenedAndSavedAsMidiKeepsEveryNoteAndClosesWithoutAQuestion)
{
    const std::string python = PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    // The open dialog starts in the Music folder.
    const std::string dossier = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", dossier});
    const std::string source = dossier + "/voisine.mid";
    RunProgram({python, "-c", kEcrit, source});
    const std::vector<NoteJouee> attendu = Analyse(RunProgram({python, "-c", kLit, source}));
    ASSERT_EQ(attendu.size(), 10u) << "the file was written";

    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"midi"}, &fenetre_));

    // File > Open (Ctrl+O), "voi", Return.
    Touche("ctrl+o");
    programme::ReponseProgramme(p_, x_);
    programme::XdotoolPuisRepos(p_, x_, {"type", "voi"}, 300, 20000);
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 10; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "AllerRetourMidi-1-opened");
    ASSERT_EQ(lignes.size(), 10u) << "two tracks, two staves";
    ASSERT_TRUE(AttendCalme(fenetre_));

    // File > Save in Another Format > MIDI File...
    ScreenImage image;
    const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
    ASSERT_GT(p.bas - p.haut, 100) << "the File menu opens";
    const std::vector<std::pair<int, int>> items = LignesPanneau(image, p);
    ASSERT_GT(items.size(), kLigneAutreFormat);
    const int y = (items[kLigneAutreFormat].first + items[kLigneAutreFormat].second) / 2;
    Souris(p.gauche + 30, y);
    Souris(p.gauche + 40, y);
    // The submenu opens at the right of the pane, its first item level
    // with its title.
    int dessous = 0;
    const ScreenImage avant = image;
    for (int essai = 0; essai < 10 && dessous < 40; essai++, usleep(300000)) {
        image = EcranFenetre(fenetre_);
        dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
    }
    CaptureFenetre(fenetre_, "AllerRetourMidi-2-submenu");
    ASSERT_GE(dessous, 40) << "the formats submenu opens";
    PanneauMenu s;
    s.gauche = p.droite + 1;
    s.droite = p.droite + 100;
    s.haut = items[kLigneAutreFormat].first - 3;
    s.bas = y + dessous;
    const std::vector<std::pair<int, int>> formats = LignesPanneau(image, s);
    ASSERT_GT(formats.size(), kLigneMidi);
    Souris(s.gauche + 20, y);
    const int yMidi = (formats[kLigneMidi].first + formats[kLigneMidi].second) / 2;
    Souris(s.gauche + 20, yMidi);
    Clic(s.gauche + 20, yMidi);

    // The file selector: a name of our own, Return.
    programme::ReponseProgramme(p_, x_);
    CaptureFenetre(fenetre_, "AllerRetourMidi-3-selector");
    Touche("ctrl+a");
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "retour.mid"}, 300, 20000);
    Touche("Return");
    const std::string sortie = dossier + "/retour.mid";
    struct stat etat;
    for (int essai = 0; essai < 150 && stat(sortie.c_str(), &etat) != 0; essai++)
        usleep(200000);
    CaptureFenetre(fenetre_, "AllerRetourMidi-4-saved");
    ASSERT_EQ(stat(sortie.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.mid"});
    // The file appears whole, by a rename.
    const std::vector<NoteJouee> lu = Analyse(RunProgram({python, "-c", kLit, sortie}));
    ASSERT_EQ(lu.size(), attendu.size()) << "read back: " << DecritNotes(lu) << "\nwritten: " << DecritNotes(attendu);
    for (size_t i = 0; i < lu.size(); i++) {
        EXPECT_EQ(lu[i].hauteur, attendu[i].hauteur) << i;
        EXPECT_EQ(lu[i].canal, attendu[i].canal) << i;
        EXPECT_NEAR(lu[i].temps, attendu[i].temps, 1.0 / 32) << i << ": " << DecritNotes(lu);
    }

    // Closed: no question, the window goes.
    ASSERT_TRUE(AttendCalme(fenetre_));
    Touche("ctrl+w");
    for (int essai = 0; essai < 25 && lignes.size() >= 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "AllerRetourMidi-5-closed");
    EXPECT_LT(lignes.size(), 5u) << "closing the score after the export asked a question";
}

}  // namespace aller_retour_midi_program_test
