// The staff models library of the real program, driven with xdotool only:
// Staves > New Staves (Ctrl+Shift+A) lists the installed staff models; a
// folder made from the list's context menu (a shift-click) takes the
// "Violin" model dragged onto it, opens and closes on double clicks and on
// Return, and OK adds a violin staff. After a restart the folder and its model are
// still there, where they were, and the models list file holds them. A
// rename makes "My quartet.zel" in the user's staff models; a rename typed
// as "../x" is refused and no file leaves the library.
#include "ChildProcess.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bibliotheque_modeles_program_test {

namespace {

using namespace programme;

const int kHauteurLigne = 16;

// The list's selected row: bright green.
bool Vert(const uint8_t *p) { return p[1] > 200 && p[0] < 120 && p[2] < 120; }
// A folder row's ground: light orange (selected or not).
bool Orange(const uint8_t *p) { return p[0] > 240 && p[1] > 180 && p[1] < 215 && p[2] > 80 && p[2] < 160; }

// The models list: the left end and the top of its first row, found as
// the leftmost run of selection green at least 120 pixels wide (the first
// model is selected when the wizard opens).
struct Liste {
    int gauche = -1, haut = -1, droite = -1;
    int Y(int ligne) const { return haut + kHauteurLigne * ligne + kHauteurLigne / 2; }
};

bool TrouveListe(const ScreenImage &image, Liste *l)
{
    Liste meilleure;
    for (int y = 0; y < image.height; y++) {
        int n = 0;
        for (int x = 0; x < image.width; x++) {
            n = Vert(image.At(x, y)) ? n + 1 : 0;
            if (n == 120 && (meilleure.gauche < 0 || x - n + 1 < meilleure.gauche - 4)) {
                meilleure.gauche = x - n + 1;
                meilleure.haut = y;
                int d = x;
                while (d + 1 < image.width && Vert(image.At(d + 1, y)))
                    d++;
                meilleure.droite = d;
            }
        }
    }
    if (meilleure.gauche < 0)
        return false;
    *l = meilleure;
    return true;
}

// Dark ink in the text part of a row.
int EncreLigne(const ScreenImage &image, const Liste &l, int ligne)
{
    int n = 0;
    for (int y = l.Y(ligne) - 5; y <= l.Y(ligne) + 5; y++)
        for (int x = l.gauche + 2; x < l.droite - 4; x++)
            n += Sombre(image.At(x, y));
    return n;
}

bool LigneDossier(const ScreenImage &image, const Liste &l, int ligne)
{
    return Orange(image.At(l.droite - 6, l.Y(ligne)));
}

class BibliothequeModeles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        programme_ = bin_ + "/brevano";
        ASSERT_EQ(chdir(home_.c_str()), 0);
        std::error_code e;
        for (const auto &f : std::filesystem::directory_iterator(bin_ + "/Staves", e))
            if (f.path().extension() == ".zel")
                installes_.push_back(f.path().filename().string());
        std::sort(installes_.begin(), installes_.end());
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "BibliothequeModeles-fin");
    }
    void Demarre()
    {
        char nom[32];
        snprintf(nom, sizeof nom, "bmT%08d", (int)getpid());
        ASSERT_TRUE(p_.Start(programme_, {nom}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
        lignesDebut_ = AttendLignesPortee(fenetre_).size();
        ASSERT_GE(lignesDebut_, 5u) << "the first score";
    }
    void Repos(const std::vector<std::string> &commande, int auMoinsMs = 150)
    {
        XdotoolPuisRepos(p_, x_, commande, auMoinsMs, 8000);
    }
    void Touche(const std::string &touche) { Repos({"key", touche}); }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    }
    // Staves > New Staves, and the models list once it shows.
    Liste OuvreAssistant()
    {
        Liste l;
        Touche("ctrl+shift+a");
        for (int essai = 0; essai < 100 && !TrouveListe(EcranFenetre(fenetre_), &l); essai++)
            usleep(200000);
        CaptureFenetre(fenetre_, "BibliothequeModeles-assistant");
        return l;
    }
    // The context menu of a row (shift-click), then its item n (from 1):
    // the menu opens with its first item under the mouse.
    void MenuLigne(const Liste &l, int ligne, int item)
    {
        const int x = l.gauche + 40, y = l.Y(ligne);
        Souris(x, y);
        Repos({"keydown", "shift"}, 50);
        Repos({"click", "1"}, 400);
        Repos({"keyup", "shift"}, 50);
        CaptureFenetre(fenetre_, "BibliothequeModeles-menu");
        Souris(x, y + (item - 1) * 18);
        Repos({"click", "1"}, 400);
    }
    void Tape(const std::string &texte)
    {
        Repos({"type", "--delay", "60", texte});
        Touche("Return");
    }
    // Ctrl+Q, the score left unsaved ("Don't Save", the question's first
    // button); the exit status, -1 when the program does not end.
    int Quitte()
    {
        return QuitteSansSauver(
            p_, fenetre_, [this](int x, int y) { Souris(x, y); }, [this](const char *t) { Touche(t); },
            [this](int x, int y) {
                Souris(x, y);
                Repos({"click", "1"}, 300);
            });
    }
    std::string Utilisateur() { return home_ + "/Zelvor Documents/Settings/Staves/"; }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    size_t lignesDebut_ = 0;
    std::string home_, bin_, programme_;
    std::vector<std::string> installes_;
};

} // namespace

TEST_F(BibliothequeModeles, AModelDraggedIntoTheUsersFolderStaysThereAndRenamesStayInTheLibrary)
{
    ASSERT_GE(installes_.size(), 10u) << "the installed staff models";
    const auto violin = std::find(installes_.begin(), installes_.end(), "Violin.zel");
    ASSERT_NE(violin, installes_.end());
    const int ligneViolin = (int)(violin - installes_.begin());
    const int n = (int)installes_.size();
    Demarre();
    Liste l = OuvreAssistant();
    ASSERT_GE(l.gauche, 0) << "the models list with its first model selected";
    {
        // One row a model, in name order, and nothing after the last.
        const ScreenImage image = EcranFenetre(fenetre_);
        for (int i = 0; i < n; i++)
            EXPECT_GT(EncreLigne(image, l, i), 20) << "row of " << installes_[(size_t)i];
        EXPECT_EQ(EncreLigne(image, l, n), 0);
    }

    // A folder of the user's, made from the last model's context menu.
    MenuLigne(l, n - 1, 1);
    Tape("Mine");
    ASSERT_TRUE(std::filesystem::is_directory(Utilisateur() + "Mine"));
    EXPECT_TRUE(LigneDossier(EcranFenetre(fenetre_), l, n)) << "the folder's row after the models";

    // "Violin" dragged onto it: a press held still, then the move.
    Souris(l.gauche + 40, l.Y(ligneViolin));
    Repos({"mousedown", "1"}, 50);
    usleep(1200000);
    for (int y = l.Y(ligneViolin); y <= l.Y(n); y += 4)
        Souris(l.gauche + 40, y);
    usleep(300000);
    Repos({"mouseup", "1"}, 600);
    CaptureFenetre(fenetre_, "BibliothequeModeles-question");
    Touche("Return"); // yes: a copy of the program's own model goes into the user's
    ASSERT_TRUE(std::filesystem::exists(Utilisateur() + "Mine/Violin.zel"));
    EXPECT_GT(EncreLigne(EcranFenetre(fenetre_), l, n + 1), 20) << "the folder opened on its new model";

    // A double click on the folder shuts it, another opens it again.
    for (bool ouvert : {false, true}) {
        Souris(l.gauche + 80, l.Y(n));
        Repos({"click", "--repeat", "2", "--delay", "90", "1"}, 400);
        programme::ReponseProgramme(p_, x_);
        EXPECT_EQ(EncreLigne(EcranFenetre(fenetre_), l, n + 1) > 20, ouvert) << (ouvert ? "opened" : "closed");
        programme::ReponseProgramme(p_, x_);
    }

    // The user's violin chosen, and OK (with a yes to adding it).
    Souris(l.gauche + 60, l.Y(n + 1));
    Repos({"click", "1"}, 400);
    programme::ReponseProgramme(p_, x_);
    Touche("Return");
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 50 && lignes.size() <= lignesDebut_; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    EXPECT_GT(lignes.size(), lignesDebut_) << "a violin staff after the first one";
    CaptureFenetre(fenetre_, "BibliothequeModeles-portees");
    ASSERT_NE(Quitte(), -1);
    const std::string liste = LitFichier(Cherche(home_ + "/.config", "Staves.cfg"));
    EXPECT_NE(liste.find("\nPath \"Mine/\" 1 "), std::string::npos) << liste;
    EXPECT_NE(liste.find("\nName \"Mine/\" \"Violin.zel\" \"\" "), std::string::npos) << liste;

    // After a restart: the folder after the models, open, its violin in it.
    Demarre();
    l = OuvreAssistant();
    ASSERT_GE(l.gauche, 0);
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        EXPECT_TRUE(LigneDossier(image, l, n));
        EXPECT_GT(EncreLigne(image, l, n + 1), 20);
    }

    // The last model clicked, Down to the folder's row, and Return shuts
    // it; Return again opens it.
    Souris(l.gauche + 60, l.Y(n - 1));
    Repos({"click", "1"}, 400);
    programme::ReponseProgramme(p_, x_);
    Touche("Down");
    CaptureFenetre(fenetre_, "BibliothequeModeles-dossier");
    Touche("Return");
    programme::ReponseProgramme(p_, x_);
    EXPECT_EQ(EncreLigne(EcranFenetre(fenetre_), l, n + 1), 0) << "Return shut the folder";
    Touche("Return");
    programme::ReponseProgramme(p_, x_);
    EXPECT_GT(EncreLigne(EcranFenetre(fenetre_), l, n + 1), 20) << "Return opened the folder";

    // A rename of an installed model copies it under the new name.
    MenuLigne(l, 1, 2);
    Tape("My quartet");
    EXPECT_TRUE(std::filesystem::exists(Utilisateur() + "My quartet.zel"));
    EXPECT_TRUE(std::filesystem::exists(bin_ + "/Staves/" + installes_[1]));

    // A name that is a path is refused.
    MenuLigne(l, 0, 2);
    Tape("../x");
    CaptureFenetre(fenetre_, "BibliothequeModeles-refus");
    BoiteQuestion boite;
    EXPECT_TRUE(TrouveQuestion(EcranFenetre(fenetre_), &boite)) << "the refusal's message";
    Touche("Return");
    EXPECT_EQ(Cherche(home_, "x.zel"), "");
    EXPECT_EQ(Cherche(bin_, "x.zel"), "");
    EXPECT_EQ(Cherche(std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp"), "x.zel"), "");
    Touche("Escape"); // the wizard cancelled
    ASSERT_NE(Quitte(), -1);
}

}  // namespace bibliotheque_modeles_program_test
