// A new user's first score, as a person makes it: File > New... shows the
// model chooser, a model picked with the keyboard and confirmed opens a
// score window with a five-line staff and its clef, and the chosen model is
// kept as the last defined model; cancelling makes nothing. The program is
// driven with xdotool only, each test on its own X server.
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TablesMesures.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace modeles_program_test {

namespace {

using namespace programme;

bool Blanc(const uint8_t *p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }

// Five lines evenly spaced (within a pixel) from line `debut` on: the
// first of them, or -1.
int PremiereDeCinq(const std::vector<int> &l, size_t debut = 0)
{
    for (size_t i = debut; i + 4 < l.size(); i++) {
        const int e = l[i + 1] - l[i];
        bool regulier = e >= 4;
        for (size_t k = 1; k < 4 && regulier; k++)
            regulier = std::abs((l[i + k + 1] - l[i + k]) - e) <= 1;
        if (regulier)
            return (int)i;
    }
    return -1;
}

// How many staves of five evenly spaced lines there are, one after the other.
int NombrePortees(const std::vector<int> &l)
{
    int n = 0;
    for (int i = PremiereDeCinq(l); i >= 0; i = PremiereDeCinq(l, (size_t)i + 5))
        n++;
    return n;
}

// The first column from the left where row y turns dark for good.
int DebutLigne(const ScreenImage &image, int y, int xMilieu)
{
    int x = xMilieu;
    while (x > 0 && Sombre(image.At(x - 1, y)))
        x--;
    return x;
}

// Dark pixels in a box.
int Encre(const ScreenImage &image, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = std::max(y0, 0); y < y1 && y < image.height; y++)
        for (int x = std::max(x0, 0); x < x1 && x < image.width; x++)
            n += Sombre(image.At(x, y));
    return n;
}

// The bar's bottom: the row after the menu bar's blue-grey bottom line.
int BasBarreMenus(const ScreenImage &image)
{
    for (int y = 1; y < 60 && y < image.height; y++) {
        const uint8_t *p = image.At(image.width / 2, y);
        if (std::abs(p[0] - 0x7F) < 6 && std::abs(p[1] - 0x9D) < 6 && std::abs(p[2] - 0xB9) < 6)
            return y + 1;
    }
    return 0;
}

// The left end of the second title of the menu bar ("File").
int TitreFichier(const ScreenImage &image, int bas)
{
    int titres = 0, blanc = 100;
    for (int x = 0; x < image.width; x++) {
        bool encre = false;
        for (int y = 2; y < bas - 3 && !encre; y++)
            encre = Sombre(image.At(x, y));
        if (encre) {
            if (blanc > 6 && ++titres == 2)
                return x;
            blanc = 0;
        } else {
            blanc++;
        }
    }
    return -1;
}

// The chooser's preview: the area filled with its grey-blue background,
// and the white sheet of the page inside it.
bool FondApercu(const uint8_t *p)
{
    return std::abs(p[0] - 0xC0) <= 3 && std::abs(p[1] - 0xC4) <= 3 && std::abs(p[2] - 0xCC) <= 3;
}

struct Boite {
    int gauche = -1, haut = -1, droite = -1, bas = -1;
};

// The longest run of pixels of a kind along a row or a column between a
// and b: its first and last positions, or -1 and -1.
template <typename Test>
std::pair<int, int> PlusLongueSuite(int a, int b, Test test)
{
    std::pair<int, int> meilleure(-1, -1);
    int debut = -1;
    for (int i = a; i <= b + 1; i++) {
        if (i <= b && test(i)) {
            if (debut < 0)
                debut = i;
        } else if (debut >= 0) {
            if (meilleure.first < 0 || i - 1 - debut > meilleure.second - meilleure.first)
                meilleure = {debut, i - 1};
            debut = -1;
        }
    }
    return meilleure;
}

Boite FeuilleApercu(const ScreenImage &image)
{
    // The longest row of the preview's background gives the area's width,
    // a column just inside its left edge the area's height.
    int meilleureLigne = -1, meilleure = 0;
    std::pair<int, int> h(-1, -1);
    for (int y = 0; y < image.height; y++) {
        auto run = PlusLongueSuite(0, image.width - 1, [&](int x) { return FondApercu(image.At(x, y)); });
        if (run.first >= 0 && run.second - run.first > meilleure) {
            meilleure = run.second - run.first;
            meilleureLigne = y;
            h = run;
        }
    }
    Boite feuille;
    if (meilleureLigne < 0 || meilleure < 100)
        return feuille;
    auto v = PlusLongueSuite(0, image.height - 1, [&](int y) { return FondApercu(image.At(h.first + 2, y)); });
    if (v.first < 0)
        return feuille;
    // The sheet's top row is bare paper: down the middle to it.
    const int milieu = (h.first + h.second) / 2;
    int haut = v.first;
    while (haut <= v.second && !Blanc(image.At(milieu, haut)))
        haut++;
    auto largeur = PlusLongueSuite(h.first, h.second, [&](int x) { return Blanc(image.At(x, haut + 1)); });
    if (haut > v.second || largeur.first < 0)
        return feuille;
    auto hauteur =
        PlusLongueSuite(v.first, v.second, [&](int y) { return Blanc(image.At(largeur.first + 1, y)); });
    feuille.gauche = largeur.first;
    feuille.droite = largeur.second;
    feuille.haut = hauteur.first;
    feuille.bas = hauteur.second;
    return feuille;
}

// The chooser's top left corner, from its preview area (item 4, whose
// frame's inside starts 276 pixels from the dialog's left and 13 from its
// top); false when no preview area shows.
bool OrigineChoix(const ScreenImage &image, int *x, int *y)
{
    int meilleure = 0;
    std::pair<int, int> h(-1, -1);
    for (int v = 0; v < image.height; v++) {
        auto run = PlusLongueSuite(0, image.width - 1, [&](int u) { return FondApercu(image.At(u, v)); });
        if (run.first >= 0 && run.second - run.first > meilleure) {
            meilleure = run.second - run.first;
            h = run;
        }
    }
    if (meilleure < 300)
        return false;
    auto v = PlusLongueSuite(0, image.height - 1, [&](int u) { return FondApercu(image.At(h.first + 2, u)); });
    if (v.first < 0)
        return false;
    *x = h.first - 276;
    *y = v.first - 13;
    return true;
}

// Bands of rows inked across most of the sheet, a few blank rows apart:
// the reduced staves of the page's systems.
int BandesPortees(const ScreenImage &image, const Boite &f)
{
    int bandes = 0, blancs = 100;
    const int largeur = f.droite - f.gauche;
    for (int y = f.haut; y <= f.bas && largeur > 20; y++) {
        int encre = 0;
        for (int x = f.gauche; x <= f.droite; x++) {
            const uint8_t *p = image.At(x, y);
            encre += std::max({p[0], p[1], p[2]}) < 200;
        }
        if (encre * 10 >= largeur * 6) {
            if (blancs >= 3)
                bandes++;
            blancs = 0;
        } else {
            blancs++;
        }
    }
    return bandes;
}

class ModelesProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string bin;
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin));
        programme_ = bin + "/brevano";
        ASSERT_EQ(chdir(home_.c_str()), 0);
        ASSERT_TRUE(SansDocumentAuDemarrage());
    }

    void TearDown() override
    {
        if (p_.Pid() > 0) {
            RunXdotool({"key", "ctrl+q"});
            p_.Wait(5000); // the destructor ends it otherwise
        }
    }

    // Starts the program and opens File > New...; the main window, 0 on
    // failure.
    unsigned long OuvreChoixModele()
    {
        const unsigned long fenetre = Demarre();
        return fenetre && RouvreChoixModele(fenetre) ? fenetre : 0;
    }

    // Starts the program with nothing to open; its main window, 0 on failure.
    unsigned long Demarre()
    {
        if (!p_.Start(programme_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}))
            return 0;
        std::string ligne;
        if (!ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000))
            return 0;
        unsigned long fenetre = 0;
        for (int i = 0; i < 100 && !fenetre; i++, usleep(100000)) {
            int statut = -1;
            std::string sortie = RunProgram({"xdotool", "search", "--name", "Tivane Companion"}, &statut);
            if (statut == 0)
                fenetre = strtoul(sortie.c_str(), nullptr, 10);
        }
        return fenetre;
    }

    // File > New... in the program's window; true once the chooser shows.
    bool RouvreChoixModele(unsigned long fenetre)
    {
        ScreenImage image;
        int bas = 0, fichier = -1;
        for (int i = 0; i < 50 && fichier < 0; i++, usleep(200000))
            if (CaptureWindow(fenetre, image) && (bas = BasBarreMenus(image)) > 10)
                fichier = TitreFichier(image, bas);
        if (fichier < 0)
            return false;
        const std::string w = std::to_string(fenetre);
        RunXdotool({"windowfocus", "--sync", w});
        // A busy machine may leave a click unanswered: the menu is pulled
        // down again until the chooser shows.
        for (int essai = 0; essai < 4; essai++) {
            RunXdotool({"mousemove", "--window", w, std::to_string(fichier + 8), std::to_string(bas / 2)});
            RunXdotool({"click", "1"});
            // "New..." is the menu's first item: wait for the pane under the title.
            bool pane = false;
            for (int i = 0; i < 40 && !pane; i++, usleep(100000))
                pane = CaptureWindow(fenetre, image) && image.height > bas + 10 &&
                       !Sombre(image.At(fichier + 20, bas + 10)) &&
                       (Blanc(image.At(fichier + 20, bas + 10)) || image.At(fichier + 20, bas + 10)[2] > 200);
            RunXdotool({"mousemove", "--window", w, std::to_string(fichier + 20), std::to_string(bas + 10)});
            RunXdotool({"click", "1"});
            // The chooser: a wide white panel in the lower half of the window.
            for (int i = 0; i < 100; i++, usleep(200000)) {
                if (!CaptureWindow(fenetre, image))
                    continue;
                int blancs = 0;
                const int y = image.height / 2 + image.height / 4;
                for (int x = 0; x < image.width; x++)
                    blancs += Blanc(image.At(x, y));
                // Or, over a document window, its preview area.
                int ox, oy;
                if (blancs > image.width / 3 || OrigineChoix(image, &ox, &oy))
                    return true;
            }
            RunXdotool({"key", "Escape"});
        }
        WritePngArtifact("ModelesProgramme-no-chooser", image.width, image.height, image.rgb);
        return false;
    }

    // The program's answer to what was sent once its run time was `avant`:
    // it, its display server and its window manager at rest (see
    // AttendRepos); false when they did not rest within `auPlusMs`.
    bool Repos(long long avant, int auMoinsMs = 100, int auPlusMs = 5000)
    {
        return AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, auMoinsMs, auPlusMs);
    }
    // An xdotool command, then the program's answer to it, for at least
    // `auMoinsMs`.
    bool Xdotool(const std::vector<std::string> &commande, int auMoinsMs = 100)
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        RunXdotool(commande);
        return Repos(avant, auMoinsMs, std::max(5000, auMoinsMs));
    }

    XvfbDisplay x_;
    ChildProcess p_;
    std::string home_, programme_;
};

} // namespace

TEST_F(ModelesProgramme, FileNewChoosesAModelAndOpensAScoreWithAStaffAndAClef)
{
    const unsigned long fenetre = OuvreChoixModele();
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    // On a first run the installation's first model is offered.
    Repos(0);
    RunXdotool({"key", "Return"});

    ScreenImage image;
    int premiere = -1;
    std::vector<int> lignes;
    for (int i = 0; i < 60 && premiere < 0; i++, usleep(250000)) {
        if (!CaptureWindow(fenetre, image))
            continue;
        lignes = LignesPortee(image, image.width / 4, image.width / 4 + 120, 40);
        premiere = PremiereDeCinq(lignes);
    }
    WritePngArtifact("ModelesProgramme-new-score", image.width, image.height, image.rgb);
    ASSERT_GE(premiere, 0) << "no five-line staff in the new score's window";
    const int haut = lignes[(size_t)premiere], bas = lignes[(size_t)premiere + 4], interligne = (bas - haut) / 4;
    const int gauche = DebutLigne(image, haut + interligne, image.width / 4);
    int droite = image.width / 4;
    while (droite + 1 < image.width && Sombre(image.At(droite + 1, haut)))
        droite++;
    EXPECT_GE(droite - gauche, 400) << "the window shows a useful stretch of the staff";
    // The clef rises above the top line and goes below the bottom line
    // near the staff's start, where the middle of the staff is bare.
    EXPECT_GT(Encre(image, gauche + 3, gauche + 3 + 4 * interligne, haut - interligne - 2, haut - 1), 3)
        << "no clef above the staff's start";
    EXPECT_GT(Encre(image, gauche + 3, gauche + 3 + 4 * interligne, bas + 2, bas + interligne), 3)
        << "no clef below the staff's start";
    const int milieu = (gauche + droite) / 2;
    EXPECT_EQ(Encre(image, milieu - 20, milieu + 20, haut - interligne - 2, haut - 1), 0);

    EXPECT_NE(Cherche(home_, "LastDefinedModel9960.zel"), "") << "the chosen model is kept as the last defined one";
}

// With nothing to open, the program starts on a score of the piano model;
// once a model was chosen in File > New, the next start shows a score of
// that model instead.
TEST_F(ModelesProgramme, AStartWithNothingToOpenShowsThePianoAndLaterTheLastModelChosen)
{
    remove((home_ + "/.config/TELOPREF/Zelvor/GENERAL.CFG").c_str()); // the preferences as a first start has them
    unsigned long fenetre = Demarre();
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    std::vector<int> lignes;
    for (int i = 0; i < 100 && NombrePortees(lignes) < 2; i++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre), 300, 500);
    CaptureFenetre(fenetre, "ModelesProgramme-start-up-score");
    EXPECT_EQ(NombrePortees(lignes), 2) << "the piano model's two staves";

    ASSERT_TRUE(RouvreChoixModele(fenetre));
    Repos(0);
    RunXdotool({"key", "Return"}); // the first model: one staff
    bool garde = false;
    for (int i = 0; i < 50 && !garde; i++, usleep(200000))
        garde = !Cherche(home_, "LastDefinedModel9960.zel").empty();
    ASSERT_TRUE(garde) << "the chosen model is kept as the last defined one";
    Repos(0);
    ASSERT_EQ(QuitteProgramme(p_, fenetre), 0) << p_.Stderr();

    fenetre = Demarre();
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    lignes.clear();
    for (int i = 0; i < 100 && NombrePortees(lignes) < 1; i++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre), 300, 500);
    Repos(0);
    lignes = LignesPortee(EcranFenetre(fenetre), 300, 500);
    CaptureFenetre(fenetre, "ModelesProgramme-start-up-last-model");
    EXPECT_EQ(NombrePortees(lignes), 1) << "the last defined model's one staff";
}

// Escape cancels; Return on a folder row (the user's own folder of models,
// after the installed models) confirms nothing. Neither makes a score nor
// keeps a last defined model.
TEST_F(ModelesProgramme, CancellingOrConfirmingAFolderRowMakesNoScore)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    const std::string installes = std::string(bin ? bin : ".") + "/Models/";
    const std::string mine = home_ + "/Zelvor Documents/Settings/Models/Mine/";
    std::error_code e;
    std::filesystem::create_directories(mine, e);
    std::filesystem::copy_file(installes + "Waltz.zel", mine + "Waltz.zel", e);
    ASSERT_FALSE(e) << e.message();
    int modeles = 0;
    for (const auto &f : std::filesystem::directory_iterator(installes, e))
        modeles += f.path().extension() == ".zel";
    struct Cas {
        const char *fleche;
        int fois;
        const char *touche;
    } cas[] = {{"Down", 1, "Escape"}, {"Down", modeles, "Return"}};
    unsigned long fenetre = 0;
    for (const Cas &c : cas) {
        if (!fenetre) {
            fenetre = OuvreChoixModele();
            ASSERT_NE(fenetre, 0u) << p_.Stderr();
        } else {
            ASSERT_TRUE(RouvreChoixModele(fenetre));
        }
        // The arrows in one go: the chooser takes each from the queue.
        std::vector<std::string> fleches{"key"};
        for (int i = 0; i < c.fois; i++)
            fleches.push_back(c.fleche);
        Xdotool(fleches);
        // A score that the key wrongly made would keep the program busy
        // until it shows: the program at rest has shown it.
        Xdotool({"key", c.touche}, 300);
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(fenetre, image));
        WritePngArtifact(std::string("ModelesProgramme-") + c.touche, image.width, image.height, image.rgb);
        EXPECT_LT(PremiereDeCinq(LignesPortee(image, image.width / 4, image.width / 4 + 120, 40)), 0)
            << c.touche << ": a score was made";
        EXPECT_EQ(Cherche(home_, "LastDefinedModel9960.zel"), "") << c.touche;
    }
}

// Each installed model shows its first page in the chooser: the sheet holds
// the staves of several systems laid out across it, not the title alone.
TEST_F(ModelesProgramme, ThePreviewShowsTheStavesOfEachModelsFirstPage)
{
    const unsigned long fenetre = OuvreChoixModele();
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    struct Cas {
        const char *modele;
        int bandes; // staves on the page's full systems, at least
    } cas[] = {{"Single staff", 4}, {"Piano", 8},          {"Voice and piano", 9},
               {"Bass staff", 4},   {"Waltz (3/4)", 4},    {"String quartet", 8}};
    for (const Cas &c : cas) {
        // The first model is offered at once; the others come down the list.
        if (&c != cas)
            RunXdotool({"key", "Down"});
        ScreenImage image;
        Boite feuille;
        int bandes = 0;
        for (int i = 0; i < 40 && bandes < c.bandes; i++, usleep(250000)) {
            if (!CaptureWindow(fenetre, image))
                continue;
            feuille = FeuilleApercu(image);
            bandes = feuille.gauche >= 0 ? BandesPortees(image, feuille) : 0;
        }
        WritePngArtifact(std::string("ModelesProgramme-preview-") + c.modele, image.width, image.height, image.rgb);
        ASSERT_GE(feuille.gauche, 0) << c.modele << ": no sheet in the preview";
        EXPECT_GT(feuille.bas - feuille.haut, feuille.droite - feuille.gauche) << c.modele << ": a portrait page";
        EXPECT_GE(bandes, c.bandes) << c.modele << ": the staves of the page's systems";
        // Black on white paper, whatever colour the list's selection has.
        int blancs = 0, tous = 0;
        for (int y = feuille.haut; y < feuille.bas; y += 3)
            for (int x = feuille.gauche; x < feuille.droite; x += 3, tous++)
                blancs += Blanc(image.At(x, y));
        EXPECT_GT(blancs * 10, tous * 8) << c.modele << ": the sheet is not white paper";
    }
}

namespace {

// A saved score read back: staves, bars, tempo, the signature of every
// bar, the forced line breaks and the tempo mark of the first staff.
struct PartitionLue {
    int portees = -1, mesures = -1, tempo = -1, marqueTempo = -1;
    std::string signatures, coupures, titre;
};

PartitionLue Relit(const std::string &chemin)
{
    PartitionLue l;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return l;
    PartitionHdl partition = doc->partitionCourante;
    l.portees = (*partition)->nbPortees;
    l.mesures = (*partition)->nbMesures;
    l.tempo = (*partition)->tempo;
    const EltMesure *t = (const EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < (*partition)->nbMesures; i++) {
        const std::string s = std::to_string(t[i].signature.numerateur) + "/" +
                              std::to_string(t[i].signature.denominateur);
        if (l.signatures.find(s) == std::string::npos)
            l.signatures += s + " ";
        l.coupures += t[i].optionsBarre[0] ? '|' : '.';
    }
    PorteeHdl portee = l.portees > 0 ? (*partition)->portees[0] : nullptr;
    if (portee && (*portee)->nbNuances > 0) {
        const DynamiquePortee marque = ((const DynamiquePortee *)*(*portee)->nuances)[0];
        if (marque.genre == 22)
            l.marqueTempo =
                (int)(GetTempoCentiemes(&marque) * (float)marque.uniteTemps / (float)kTicksNoire + 0.5f);
    }
    l.titre = doc->natif.titres[0].texte;
    LibereDocumentNatif(doc);
    return l;
}

} // namespace

// The waltz model with a tempo and a number of bars prepared in the
// chooser, saved as the user's own model "My waltz": the chooser goes on
// with it, the score made from it and saved holds the waltz's staff in 3/4,
// the bars asked for and the tempo with its tempo mark; after a restart
// the chooser offers "My waltz" again and makes the same score.
TEST_F(ModelesProgramme, AWaltzPreparedAndSavedAsAModelMakesTheScoreAgainAfterARestart)
{
    unsigned long fenetre = OuvreChoixModele();
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    Repos(0);
    for (int i = 0; i < 4; i++) // Single staff, Piano, Voice and piano, Bass staff, Waltz
        Xdotool({"key", "Down"});
    ScreenImage image;
    int x = -1, y = -1;
    for (int i = 0; i < 40 && x < 0; i++, usleep(250000))
        if (CaptureWindow(fenetre, image) && !OrigineChoix(image, &x, &y))
            x = -1;
    ASSERT_GE(x, 0) << "no chooser on screen";
    const std::string w = std::to_string(fenetre);
    // The window before the last click or key that opens a prompt.
    ScreenImage avant;
    auto clic = [&](int h, int v) {
        Xdotool({"mousemove", "--window", w, std::to_string(x + h), std::to_string(y + v)}, 50);
        avant = EcranFenetre(fenetre);
        Xdotool({"click", "1"});
    };
    // A prompt or a dialog shows: its selected text replaced by what is
    // typed (fields apart are reached with Tab), then confirmed.
    auto repond = [&](std::vector<std::string> champs) {
        AttendChangement(fenetre, avant, 500, 10);
        Repos(0);
        for (size_t i = 0; i < champs.size(); i++) {
            if (i > 0)
                RunXdotool({"key", "Tab"});
            if (!champs[i].empty())
                RunXdotool({"type", "--delay", "80", champs[i]});
        }
        Repos(0, 50);
        avant = EcranFenetre(fenetre);
        Xdotool({"key", "Return"});
    };
    // Tempo...: the mark's text has the focus, Tab goes to the tempo; the
    // dialog's OK lies 540 and 210 pixels from the chooser's origin.
    clic(200, 405);
    AttendChangement(fenetre, avant, 500, 10);
    Repos(0);
    RunXdotool({"key", "Tab"});
    RunXdotool({"type", "--delay", "80", "96"});
    Repos(0, 50);
    clic(540, 210);
    clic(335, 420); // Bars...
    repond({"32"});
    repond({"0"}); // bars per line: no forced line breaks
    clic(465, 445); // Save as Model...: the file selector opens in My Models
    Repos(0);
    RunXdotool({"key", "ctrl+a"});
    RunXdotool({"type", "--delay", "60", "My waltz"});
    Repos(0, 50);
    avant = EcranFenetre(fenetre);
    RunXdotool({"key", "Return"});
    repond({"Ma valse", "My waltz"}); // the model's names, French and English
    const std::string modele = home_ + "/Zelvor Documents/Settings/Models/My waltz.zel";
    struct stat etat;
    for (int essai = 0; essai < 50 && stat(modele.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(modele.c_str(), &etat), 0) << "the model was saved in My Models";
    Repos(0);
    CaptureFenetre(fenetre, "ModelesProgramme-my-waltz-saved");
    RunXdotool({"key", "Return"});
    ASSERT_FALSE(AttendLignesPortee(fenetre).empty()) << "no score made";
    CaptureFenetre(fenetre, "ModelesProgramme-waltz-score");

    // Save As: the new score is untitled and unchanged.
    auto sauve = [&](const std::string &nom) {
        Xdotool({"key", "ctrl+shift+s"});
        RunXdotool({"key", "ctrl+a"});
        RunXdotool({"type", "--delay", "60", nom});
        Repos(0, 50);
        RunXdotool({"key", "Return"});
        const std::string chemin = home_ + "/Zelvor Documents/Music/" + nom + ".zel";
        for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
            usleep(200000);
        return chemin;
    };
    const std::string premier = sauve("waltz");
    ASSERT_EQ(stat(premier.c_str(), &etat), 0) << "the score was saved";
    Repos(0);
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0) << p_.Stderr();

    const PartitionLue m = Relit(modele);
    EXPECT_EQ(m.titre, "$0Ma valse\r$1My waltz\r$P0\r$K1\r$Tivane\r") << "the model's marks";
    EXPECT_EQ(m.mesures, 32);
    const std::string sansCoupure(32, '.');
    for (const std::string &chemin : {premier}) {
        const PartitionLue l = Relit(chemin);
        EXPECT_EQ(l.portees, 1) << "the waltz model's one staff";
        EXPECT_EQ(l.mesures, 32) << "24 bars extended";
        EXPECT_EQ(l.signatures, "3/4 ");
        EXPECT_EQ(l.coupures, sansCoupure);
        EXPECT_EQ(l.tempo, 96);
        EXPECT_EQ(l.marqueTempo, 96);
        EXPECT_EQ(l.titre.find('$'), std::string::npos) << "the new score's title carries no model marks";
    }

    // After a restart "My waltz" is still listed, and offered first.
    fenetre = OuvreChoixModele();
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    Repos(0);
    CaptureFenetre(fenetre, "ModelesProgramme-my-waltz-after-restart");
    RunXdotool({"key", "Return"});
    ASSERT_FALSE(AttendLignesPortee(fenetre).empty()) << "no score made after the restart";
    const std::string second = sauve("waltz again");
    ASSERT_EQ(stat(second.c_str(), &etat), 0) << "the second score was saved";
    Repos(0);
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0) << p_.Stderr();
    const PartitionLue l = Relit(second);
    EXPECT_EQ(l.portees, 1);
    EXPECT_EQ(l.mesures, 32) << "the model saved, not the installation's waltz of 24 bars";
    EXPECT_EQ(l.signatures, "3/4 ");
    EXPECT_EQ(l.tempo, 96);
}

}  // namespace modeles_program_test
