// An ABC file of three tunes imported in the whole program with File >
// Import > ABC..., driven with xdotool only: the tune list shows the three
// titles, the second row clicked and Open opens that tune under its title,
// and File > Save As... "air.mid" writes the notes abc2midi plays of the
// same tune (both read by python3-mido). Cancel in the list leaves no
// score open.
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

namespace import_abc_program_test {

namespace {

using mido_test::PythonMido;

using namespace programme;

// File is the second title of the menu bar; Import its eighth text line
// (New, Open, Close, Save, Save As, Delete a Document, Open Recent,
// Import); ABC... the thirteenth row of its submenu.
const size_t kTitreFichier = 1;
const size_t kLigneImport = 7;
const size_t kLigneAbc = 12;

const char kTrois[] = "X:1\n"
                      "T:Morning reel\n"
                      "M:4/4\n"
                      "L:1/8\n"
                      "K:D\n"
                      "|: DFAF dFAF | GBdB AFED :|\n"
                      "\n"
                      "X:2\n"
                      "T:Air\n"
                      "C:Trad.\n"
                      "M:3/4\n"
                      "L:1/8\n"
                      "Q:1/4=90\n"
                      "K:G\n"
                      "B2 d2 g2 | f2- f2 e2 | (3def g2 d2 |1 B6 :|2 B4 z2 |]\n"
                      "\n"
                      "X:3\n"
                      "T:Jig\n"
                      "M:6/8\n"
                      "L:1/8\n"
                      "K:Em\n"
                      "|:E2F G2A|B2e dBA|1 G3 E3:|2 G3 E3|]\n";

// The notes of a MIDI file: pitch, onset and length at 480 a quarter, tied
// notes merged by the writer. abc2midi sounds each note from one tick past
// its onset to one tick before its end: both are put back on the beat grid
// of a sixty-fourth triplet.
const char kLit[] = "import sys, mido\n"
                    "f = mido.MidiFile(sys.argv[1])\n"
                    "r = []\n"
                    "for tr in f.tracks:\n"
                    "    t = 0; on = {}\n"
                    "    for m in tr:\n"
                    "        t += m.time\n"
                    "        if m.type == 'note_on' and m.velocity > 0: on[m.note] = t\n"
                    "        elif m.type in ('note_off', 'note_on') and m.note in on:\n"
                    "            a = on.pop(m.note) * 480 / f.ticks_per_beat; b = t * 480 / f.ticks_per_beat\n"
                    "            a = round(a / 20) * 20; b = round(b / 20) * 20\n"
                    "            r.append((int(a), m.note, int(b - a)))\n"
                    "for a, n, d in sorted(r): print(n, a, d)\n";

class ImportAbcProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        // The file selector starts in the Music folder.
        dossier_ = home_ + "/Zelvor Documents/Music";
        RunProgram({"mkdir", "-p", dossier_});
        ASSERT_TRUE(EcritFichier(dossier_ + "/trois.abc", kTrois));
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "ImportAbc-end");
    }
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"abc"}, &fenetre_));
        ASSERT_TRUE(AttendCalme(fenetre_));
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

    // File > Import > ABC..., then "tro" and Return in the file selector;
    // the screen with the tune list up, its frame in *liste.
    ScreenImage OuvreListe(PanneauMenu *liste)
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
        EXPECT_GT(p.bas - p.haut, 100) << "the File menu opens";
        const std::vector<std::pair<int, int>> items = LignesPanneau(image, p);
        if (items.size() <= kLigneImport) {
            ADD_FAILURE() << "the File menu's rows";
            return image;
        }
        const int y = (items[kLigneImport].first + items[kLigneImport].second) / 2;
        Souris(p.gauche + 30, y);
        Souris(p.gauche + 40, y);
        int dessous = 0;
        const ScreenImage avant = image;
        for (int essai = 0; essai < 10 && dessous < 200; essai++, usleep(300000)) {
            image = EcranFenetre(fenetre_);
            dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
        }
        CaptureFenetre(fenetre_, "ImportAbc-1-submenu");
        PanneauMenu s;
        s.gauche = p.droite + 1;
        s.droite = p.droite + 100;
        s.haut = items[kLigneImport].first - 3;
        s.bas = y + dessous;
        const std::vector<std::pair<int, int>> rangees = LignesPanneau(image, s);
        if (rangees.size() <= kLigneAbc) {
            ADD_FAILURE() << "the Import submenu opens with its rows";
            return image;
        }
        Souris(s.gauche + 20, y);
        const int yAbc = (rangees[kLigneAbc].first + rangees[kLigneAbc].second) / 2;
        Souris(s.gauche + 20, yAbc);
        Clic(s.gauche + 20, yAbc);
        programme::ReponseProgramme(p_, x_);
        programme::XdotoolPuisRepos(p_, x_, {"type", "tro"}, 300, 20000);
        Touche("Return");
        // The list: a white frame whose rows show dark text, in the middle
        // of the window.
        for (int essai = 0; essai < 50; essai++, usleep(200000)) {
            image = EcranFenetre(fenetre_);
            *liste = TrouveListe(image);
            if (liste->bas - liste->haut >= 8)
                break;
        }
        CaptureFenetre(fenetre_, "ImportAbc-2-list");
        return image;
    }
    // The list's selected row, drawn in its highlight green: the first row
    // when the list comes up.
    static PanneauMenu TrouveListe(const ScreenImage &image)
    {
        PanneauMenu r{image.width, image.height, -1, -1};
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                if (p[1] > 200 && p[0] < 80 && p[2] < 80) {
                    r.gauche = std::min(r.gauche, x);
                    r.droite = std::max(r.droite, x);
                    r.haut = std::min(r.haut, y);
                    r.bas = std::max(r.bas, y);
                }
            }
        return r;
    }
    // The rows of the list from the selected first one down that hold dark
    // text: their vertical bands.
    static std::vector<std::pair<int, int>> RangeesTexte(const ScreenImage &image, const PanneauMenu &premiere)
    {
        std::vector<std::pair<int, int>> r;
        const int hauteur = premiere.bas - premiere.haut + 1;
        for (int k = 0; k < 8; k++) {
            const int haut = premiere.haut + k * hauteur, bas = haut + hauteur - 1;
            bool encre = false;
            for (int y = haut + 1; y < bas && y < image.height && !encre; y++)
                for (int x = premiere.gauche + 2; x < premiere.gauche + 120 && !encre; x++)
                    encre = Sombre(image.At(x, y));
            if (!encre)
                break;
            r.push_back({haut, bas});
        }
        return r;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, dossier_;
};

} // namespace

TEST_F(ImportAbcProgramme, TheSecondTuneOfTheListOpensAndSavesTheNotesAbc2midiPlays)
{
    const std::string python = PythonMido();
    if (python.empty() || RunProgram({"sh", "-c", "command -v abc2midi || true"}).empty())
        GTEST_SKIP() << "python3-mido or abc2midi is not installed";
    ASSERT_NO_FATAL_FAILURE(Lance());
    PanneauMenu liste;
    const ScreenImage image = OuvreListe(&liste);
    ASSERT_GE(liste.bas - liste.haut, 8) << "the tune list shows, its first row selected";
    const std::vector<std::pair<int, int>> rangees = RangeesTexte(image, liste);
    ASSERT_EQ(rangees.size(), 3u) << "one row for each tune: 1 Morning reel, 2 Air, 3 Jig";

    // The second row, then Open (Return, the default button).
    Clic(liste.gauche + 40, (rangees[1].first + rangees[1].second) / 2);
    CaptureFenetre(fenetre_, "ImportAbc-3-chosen");
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 100 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 150, 500);
    CaptureFenetre(fenetre_, "ImportAbc-4-opened");
    ASSERT_EQ(lignes.size(), 5u) << "the tune opens as one staff";
    ASSERT_TRUE(AttendCalme(fenetre_));

    // File > Save As..., "air.mid": the save names the file after the
    // tune's title, "Air.abc" made ".zel", which the name replaces.
    Touche("ctrl+shift+s");
    programme::ReponseProgramme(p_, x_);
    CaptureFenetre(fenetre_, "ImportAbc-5-save");
    Touche("ctrl+a");
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "air.mid"}, 300, 20000);
    Touche("Return");
    const std::string sortie = dossier_ + "/air.mid";
    struct stat etat;
    for (int essai = 0; essai < 100 && stat(sortie.c_str(), &etat) != 0; essai++)
        usleep(200000);
    CaptureFenetre(fenetre_, "ImportAbc-6-saved");
    ASSERT_EQ(stat(sortie.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.mid"});

    const std::string reference = home_ + "/abc2midi-air.mid";
    RunProgram({"abc2midi", dossier_ + "/trois.abc", "2", "-o", reference});
    const std::string attendu = RunProgram({python, "-c", kLit, reference});
    const std::string lu = RunProgram({python, "-c", kLit, sortie});
    ASSERT_FALSE(attendu.empty()) << "abc2midi wrote the tune";
    EXPECT_EQ(lu, attendu);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

TEST_F(ImportAbcProgramme, CancelInTheListLeavesNoScore)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    PanneauMenu liste;
    OuvreListe(&liste);
    ASSERT_GE(liste.bas - liste.haut, 8) << "the tune list shows";
    Touche("Escape");
    programme::ReponseProgramme(p_, x_);
    CaptureFenetre(fenetre_, "ImportAbc-7-cancelled");
    EXPECT_LT(LignesPortee(EcranFenetre(fenetre_), 150, 500).size(), 5u) << "no score opened";
    // The File menu offers no Close: no document is open.
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace import_abc_program_test
