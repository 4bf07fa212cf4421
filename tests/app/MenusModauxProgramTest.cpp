// The menu bar while a question is up, as a person sees it: the save
// question over a modified score greys every title and a click on a title
// pulls nothing down, the score under the question keeps its staff; the
// model chooser leaves only Help, and no grey title opens; a dialog with a
// text to edit offers Cut, Copy and Paste of Edit, and none of the score's
// own commands. Only xdotool and the screen.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace menus_modaux_program_test {

namespace {

using programme::BarBottom;
using programme::EcranFenetre;
using programme::LignesPortee;
using programme::NouvellePartitionClavier;

// Title ink: darker than the grey of disabled titles.
bool Encre(const uint8_t *p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; }
bool Gris(const uint8_t *p)
{
    return p[0] >= 100 && p[0] <= 200 && std::abs(p[0] - p[1]) < 10 && std::abs(p[1] - p[2]) < 10;
}

struct Titre {
    int gauche, droite;
    bool actif; // some dark ink: drawn enabled
};

// The bar's titles: runs of columns holding ink, split by more than six
// blank columns.
std::vector<Titre> Titres(const ScreenImage &image, int bas)
{
    std::vector<Titre> titres;
    int debut = -1, blanc = 0;
    bool sombre = false;
    for (int x = 0; x < image.width; x++) {
        bool encre = false, colonneSombre = false;
        for (int y = 2; y < bas - 3; y++) {
            const uint8_t *p = image.At(x, y);
            colonneSombre = colonneSombre || Encre(p);
            encre = encre || Encre(p) || Gris(p);
        }
        if (encre) {
            if (debut < 0) {
                debut = x;
                sombre = false;
            }
            sombre = sombre || colonneSombre;
            blanc = 0;
        } else if (debut >= 0 && ++blanc > 6) {
            titres.push_back({debut, x - blanc, sombre});
            debut = -1;
            sombre = false;
        }
    }
    return titres;
}

// The pixels of the band under a title, where its pane would show.
std::vector<uint8_t> SousTitre(const ScreenImage &image, const Titre &t, int bas)
{
    std::vector<uint8_t> v;
    for (int y = bas + 2; y < bas + 80 && y < image.height; y++)
        for (int x = t.gauche; x < t.gauche + 120 && x < image.width; x++)
            v.insert(v.end(), image.At(x, y), image.At(x, y) + 3);
    return v;
}

class MenusModauxProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        ASSERT_TRUE(x_.StartWindowManager());
        const std::string home = getenv("HOME");
        std::ofstream(home + "/.asoundrc") << "pcm.!default { type file slave.pcm \"null\" file \"" << home
                                           << "/heard.raw\" format \"raw\" }\n";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        ASSERT_EQ(chdir(home.c_str()), 0);
        char nom[32];
        snprintf(nom, sizeof nom, "modalT%08d", (int)getpid());
        programme::SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {nom}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = programme::FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
        programme::AttendCalme(fenetre_);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    // A click, a pointer move or a key, then the program's answer to it:
    // until it, the display server and the window manager rest (see
    // AttendRepos), up to five seconds on a loaded machine.
    void Clic(int x, int y)
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x),
                                             std::to_string(y), "click", "1"});
    }
    void Souris(int x, int y)
    {
        programme::XdotoolPuisRepos(
            p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 50);
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}); }

    // A new score from the model offered first: its staff lines.
    std::vector<int> NouvellePartition() { return NouvellePartitionClavier(fenetre_); }

    // Clicks each grey title; none may change the band under it, where its
    // pane would show. The number of grey titles clicked.
    int CliqueTitresGris(const std::vector<Titre> &titres, int bas, const std::string &nom)
    {
        int gris = 0;
        for (const Titre &t : titres) {
            if (t.actif)
                continue;
            gris++;
            const std::vector<uint8_t> avant = SousTitre(Ecran(), t, bas);
            // A pane pulled down would be drawn before the program rests.
            Clic((t.gauche + t.droite) / 2, bas / 2);
            const ScreenImage apres = Ecran();
            const bool ouvert = SousTitre(apres, t, bas) != avant;
            if (ouvert)
                WritePngArtifact(nom + "-opened-" + std::to_string(t.gauche), apres.width, apres.height, apres.rgb);
            EXPECT_FALSE(ouvert) << "the grey title at x " << t.gauche << " pulled a pane down";
            if (ouvert)
                Touche("Escape");
        }
        return gris;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string bin_;
};

} // namespace

TEST_F(MenusModauxProgramme, SaveQuestionGreysEveryTitleAndKeepsTheScoreBelow)
{
    const std::vector<int> lignes = NouvellePartition();
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    // A note clicked in the middle of the first bar modifies the score.
    {
        const ScreenImage image = Ecran();
        const int x = programme::XDansPremiereMesure(image, lignes);
        ASSERT_GT(x, 0);
        Clic(x, lignes[2]);
        Souris(10, 600);
    }
    const ScreenImage avant = Ecran();
    const int bas = BarBottom(avant);
    ASSERT_GT(bas, 0);
    const std::vector<Titre> titresAvant = Titres(avant, bas);
    ASSERT_GE(titresAvant.size(), 10u);
    int actifsAvant = 0;
    for (const Titre &t : titresAvant)
        actifsAvant += t.actif;
    EXPECT_GE(actifsAvant, 8) << "a score's menus are enabled";

    // Ctrl+W asks whether to save: a grey box over the score.
    Touche("ctrl+w");
    for (int essai = 0; essai < 50 && !programme::TrouveQuestion(Ecran(), nullptr); essai++)
        usleep(100000);
    const ScreenImage question = Ecran();
    WritePngArtifact("MenusModaux-question", question.width, question.height, question.rgb);
    // Its right edge, along its rows (the opaque palettes above it are as
    // grey).
    programme::BoiteQuestion boite;
    ASSERT_TRUE(programme::TrouveQuestion(question, &boite)) << "the save question shows";
    int droiteBoite = -1;
    for (int y = std::max(bas, boite.haut) + 10; y < question.height && droiteBoite < 0; y++) {
        int n = 0;
        for (int x = 0; x < question.width; x++) {
            const uint8_t *p = question.At(x, y);
            n = programme::GrisDialogue(p) ? n + 1 : 0;
            if (n >= 300 && (x + 1 == question.width || !programme::GrisDialogue(question.At(x + 1, y)))) {
                droiteBoite = x;
                break;
            }
        }
    }
    ASSERT_GT(droiteBoite, 0) << "the save question shows";

    const std::vector<Titre> titres = Titres(question, bas);
    ASSERT_EQ(titres.size(), titresAvant.size());
    for (const Titre &t : titres)
        EXPECT_FALSE(t.actif) << "the title at x " << t.gauche << " is drawn enabled under the question";
    EXPECT_EQ(CliqueTitresGris(titres, bas, "MenusModaux-question"), (int)titres.size());

    // The score beside the question keeps its staff, row for row.
    const std::vector<int> cote = LignesPortee(avant, droiteBoite + 4, droiteBoite + 64);
    EXPECT_GE(cote.size(), 5u);
    EXPECT_EQ(LignesPortee(Ecran(), droiteBoite + 4, droiteBoite + 64), cote)
        << "the score under the question lost its pixels";
    // Still the question: Escape cancels it and the score stays with its
    // menus enabled again.
    Touche("Escape");
    int actifsApres = 0;
    for (int essai = 0; essai < 30 && actifsApres != actifsAvant; essai++) {
        if (essai)
            usleep(100000);
        actifsApres = 0;
        for (const Titre &t : Titres(Ecran(), bas))
            actifsApres += t.actif;
    }
    EXPECT_EQ(actifsApres, actifsAvant);
}

TEST_F(MenusModauxProgramme, ModelChooserLeavesOnlyHelp)
{
    const ScreenImage depart = Ecran();
    const int bas = BarBottom(depart);
    ASSERT_GT(bas, 0);
    const std::vector<Titre> titresDepart = Titres(depart, bas);
    ASSERT_GE(titresDepart.size(), 10u);

    Touche("ctrl+n");
    programme::AttendChangement(fenetre_, depart);
    const ScreenImage choix = Ecran();
    WritePngArtifact("MenusModaux-chooser", choix.width, choix.height, choix.rgb);
    const std::vector<Titre> titres = Titres(choix, bas);
    ASSERT_EQ(titres.size(), titresDepart.size());
    // The bar's order: Brevano, File, Edit, Staves, Score, Options, Windows,
    // Instruments, Tools, Settings, Extras, Help, Views. While the chooser
    // is up only Help stays: the score under it does not play from Score.
    std::vector<size_t> actifs;
    for (size_t i = 0; i < titres.size(); i++)
        if (titres[i].actif)
            actifs.push_back(i);
    EXPECT_EQ(actifs, (std::vector<size_t>{11}));
    EXPECT_EQ(CliqueTitresGris(titres, bas, "MenusModaux-chooser"), (int)titres.size() - 1);
    Touche("Escape");
}

TEST_F(MenusModauxProgramme, DocumentInformationOffersOnlyCutCopyAndPaste)
{
    const std::vector<int> lignes = NouvellePartition();
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    // A note entered: the score has a step to undo.
    {
        const ScreenImage image = Ecran();
        const int x = programme::XDansPremiereMesure(image, lignes);
        ASSERT_GT(x, 0);
        Clic(x, lignes[2]);
        Souris(10, 600);
    }
    const ScreenImage avant = Ecran();
    const int bas = BarBottom(avant);
    ASSERT_GT(bas, 0);
    // File > Document Information, its first text field taking the keys.
    Touche("ctrl+alt+c");
    programme::AttendChangement(fenetre_, avant);
    const std::vector<Titre> titres = Titres(Ecran(), bas);
    ASSERT_GE(titres.size(), 12u);
    std::vector<size_t> actifs;
    for (size_t i = 0; i < titres.size(); i++)
        if (titres[i].actif)
            actifs.push_back(i);
    EXPECT_EQ(actifs, (std::vector<size_t>{2, 11})) << "Edit serves the dialog's text, Help stays";

    // Edit pulled down: its items, 16 pixels a row from the bar down. The
    // enabled ones, drawn in dark ink or highlighted, are Cut, Copy and
    // Paste (items 11 to 13), not the score's undo, redo or Select All.
    const ScreenImage ferme = Ecran();
    const Titre edition = titres[2];
    Clic((edition.gauche + edition.droite) / 2, bas / 2);
    const ScreenImage ouvert = Ecran();
    WritePngArtifact("MenusModaux-edit-in-dialog", ouvert.width, ouvert.height, ouvert.rgb);
    auto surligne = [](const uint8_t *p) { return p[2] > 180 && p[0] < 80 && p[1] < 80; };
    std::vector<int> actives;
    for (int item = 1; item <= 26; item++) {
        bool active = false;
        for (int y = bas + 16 * (item - 1) + 3; y < bas + 16 * item - 3 && y < ouvert.height && !active; y++)
            for (int x = std::max(0, edition.gauche - 8); x < edition.gauche + 200 && !active; x++)
                active = surligne(ouvert.At(x, y)) || (Encre(ouvert.At(x, y)) && !Encre(ferme.At(x, y)));
        if (active)
            actives.push_back(item);
    }
    EXPECT_EQ(actives, (std::vector<int>{11, 12, 13})) << "the Edit items enabled inside the dialog";
    Touche("Escape");
    Touche("Escape");
}

}  // namespace menus_modaux_program_test
