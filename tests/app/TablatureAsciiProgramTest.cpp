// ASCII tablature in the whole program, driven with xdotool only: a
// six-string tab text (E A D G B e, four bars, a start repeat, an end
// repeat "x3" and a hammer-on "5h7") lies in the Music folder; File >
// Import > Tablature... opens it as a tablature staff, and File > Save in
// Another Format > Tablature..., "riff2", writes a text whose neck line,
// frets string by string and end-repeat signs are those of the staff.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tablature_ascii_program_test {

namespace {

using namespace programme;

// File is the menu bar's second title; Import is the File menu's eighth
// text line and Save in Another Format its ninth. Tablature... is row 14
// of the Import submenu and row 10 of the formats submenu.
const size_t kTitreFichier = 1;
const size_t kLigneImport = 7;
const size_t kLigneAutreFormat = 8;
const size_t kRangeeTablatureImport = 13;
const size_t kRangeeTablatureSauve = 9;

const char kRiff[] =
    "#Tempo : 90\n"
    "e|-----|-------|-------|-------|\n"
    "B|-----|-------|-------|-------|\n"
    "G|-----|*------|------*x-------|\n"
    "D|-----|*5h7---|------*3-------|\n"
    "A|-0---|-------|-3-----|-------|\n"
    "E|-----|-------|-------|---0---|\n";

class TablatureAsciiProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1600, 1200));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            CaptureFenetre(fenetre_, "TablatureAscii-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Lance()
    {
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        ASSERT_TRUE(AttendCalme(fenetre_));
    }
    void Touche(const std::string &touche)
    {
        RunXdotool({"key", touche});
        usleep(400000);
    }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
        usleep(300000);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        RunXdotool({"click", "1"});
        usleep(400000);
    }
    void Ecarte() { Souris(10, 600); }
    PanneauMenu OuvreMenu(size_t titre, ScreenImage *image, std::vector<std::pair<int, int>> *lignes)
    {
        const PanneauMenu p = OuvreMenuTitre(fenetre_, titre, [this](int x, int y) { Clic(x, y); }, image);
        *lignes = LignesPanneau(*image, p);
        return p;
    }
    // Line `ligne` of the File menu, then row `rangee` of its submenu.
    bool ChoisitSousMenu(size_t ligne, size_t rangee, const std::string &capture)
    {
        ScreenImage image;
        std::vector<std::pair<int, int>> items;
        const PanneauMenu p = OuvreMenu(kTitreFichier, &image, &items);
        if (p.bas - p.haut <= 100 || items.size() <= ligne)
            return false;
        const int y = (items[ligne].first + items[ligne].second) / 2;
        Souris(p.gauche + 30, y);
        Souris(p.gauche + 40, y);
        int dessous = 0;
        const ScreenImage avant = image;
        for (int essai = 0; essai < 10 && dessous < 150; essai++, usleep(300000)) {
            image = EcranFenetre(fenetre_);
            dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
        }
        CaptureFenetre(fenetre_, capture);
        PanneauMenu s;
        s.gauche = p.droite + 1;
        s.droite = p.droite + 100;
        s.haut = items[ligne].first - 3;
        s.bas = y + dessous;
        const std::vector<std::pair<int, int>> rangees = LignesPanneau(image, s);
        if (rangees.size() <= rangee)
            return false;
        Souris(s.gauche + 20, y);
        const int yRangee = (rangees[rangee].first + rangees[rangee].second) / 2;
        Souris(s.gauche + 20, yRangee);
        Clic(s.gauche + 20, yRangee);
        usleep(2000000);
        return true;
    }
    void TapeNom(const std::string &nom, bool remplace)
    {
        if (remplace)
            Touche("ctrl+a");
        RunXdotool({"type", "--delay", "60", nom});
        usleep(600000);
        Touche("Return");
    }
    // A file of that name in HOME, in whichever folder the program's
    // dialog chose; its path ("" after 30 s).
    std::string AttendFichier(const std::string &nom)
    {
        std::string chemin;
        for (int essai = 0; essai < 150 && chemin.empty(); essai++) {
            chemin = RunProgram({"find", home_, "-name", nom, "-type", "f"});
            chemin = chemin.substr(0, chemin.find('\n'));
            if (chemin.empty())
                usleep(200000);
        }
        usleep(500000);
        return chemin;
    }
    // The number of staff lines the front window shows in its top part.
    size_t LignesVisibles()
    {
        std::vector<int> l;
        for (int essai = 0; essai < 50 && l.size() < 5; essai++, usleep(200000))
            l = LignesPortee(EcranFenetre(fenetre_), 250, 500);
        return l.size();
    }
    // Ctrl+Q, the piano score left unsaved ("Don't Save", the question's
    // first button); the exit status, -1 when the program does not end.
    int Quitte()
    {
        Souris(600, 500);
        Touche("ctrl+q");
        for (int essai = 0; essai < 40 && p_.Running(); essai++) {
            BoiteQuestion boite;
            int x = 0, y = 0;
            const ScreenImage image = EcranFenetre(fenetre_);
            if (TrouveQuestion(image, &boite) && PremierBouton(image, boite, &x, &y))
                Clic(x + 4, y + 2);
            const int statut = p_.Wait(500);
            if (statut != -1 || !p_.Running())
                return statut;
        }
        return QuitteProgramme(p_, fenetre_);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(TablatureAsciiProgramme, ATabTextImportedAsAStaffIsSavedBackAsTheSameText)
{
    const std::string musique = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", musique});
    {
        FILE *f = fopen((musique + "/riff.tab").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(kRiff, 1, strlen(kRiff), f), strlen(kRiff));
        ASSERT_EQ(fclose(f), 0);
    }
    ASSERT_NO_FATAL_FAILURE(Lance());

    // File > Import > Tablature..., the file chosen by its name.
    ASSERT_TRUE(ChoisitSousMenu(kLigneImport, kRangeeTablatureImport, "TablatureAscii-1-import"));
    CaptureFenetre(fenetre_, "TablatureAscii-2-selector");
    TapeNom("riff.tab", false);
    usleep(3000000);
    CaptureFenetre(fenetre_, "TablatureAscii-3-imported");
    ASSERT_GE(LignesVisibles(), 5u) << "the tablature staff shows";

    // File > Save in Another Format > Tablature..., "riff2".
    Ecarte();
    ASSERT_TRUE(ChoisitSousMenu(kLigneAutreFormat, kRangeeTablatureSauve, "TablatureAscii-4-formats"));
    CaptureFenetre(fenetre_, "TablatureAscii-5-save");
    TapeNom("riff2", true);
    std::string chemin = AttendFichier("riff2.tab");
    if (chemin.empty())
        chemin = AttendFichier("riff2");
    ASSERT_FALSE(chemin.empty()) << "the tablature text was written";
    const std::string texte = LitFichier(chemin);
    EXPECT_NE(texte.find("#Neck          : "), std::string::npos) << texte;
    EXPECT_NE(texte.find("#Tempo         : 90"), std::string::npos) << texte;
    // The string lines, top string first: what each holds besides dashes
    // and bar lines.
    std::vector<std::string> cordes;
    size_t debut = 0;
    while (debut < texte.size()) {
        const size_t fin = texte.find('\n', debut);
        const std::string l = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        debut = fin == std::string::npos ? texte.size() : fin + 1;
        if (l.size() > 3 && l[0] != '#' && l[0] != '>' && l.find('|') != std::string::npos)
            cordes.push_back(l);
    }
    ASSERT_EQ(cordes.size(), 6u) << texte;
    auto signes = [](const std::string &l) {
        std::string r;
        for (size_t k = 2; k < l.size(); k++)
            if (l[k] != '-' && l[k] != '|' && l[k] != ' ')
                r += l[k];
        return r;
    };
    EXPECT_EQ(signes(cordes[0]), "");
    EXPECT_EQ(signes(cordes[1]), "");
    EXPECT_EQ(signes(cordes[2]), "**x") << cordes[2];
    EXPECT_EQ(signes(cordes[3]), "*5h7*3") << cordes[3];
    EXPECT_EQ(signes(cordes[4]), "03") << cordes[4];
    EXPECT_EQ(signes(cordes[5]), "0") << cordes[5];
    EXPECT_NE(cordes[2].find("*x|"), std::string::npos) << cordes[2];
    EXPECT_NE(cordes[3].find("*3|"), std::string::npos) << cordes[3];
    EXPECT_EQ(Quitte(), 0);
}

}  // namespace tablature_ascii_program_test
