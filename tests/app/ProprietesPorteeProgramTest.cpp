// The staff properties dialog in the real program, driven with xdotool
// only: a new Piano score saved as "a.zel"; Staves > Staff Name and
// Notation… on its first staff; the 108 size clicked, Apply twice, Cancel:
// the saved file keeps its bytes and the staff its look. Again with OK: the
// staff changes and the file with it. Then the lines dialog confirmed from
// the properties dialog and the properties cancelled: the lines stay, and
// the score is marked modified so that they are not lost on closing. A
// name typed shows in the staff's header, and Return in it does not close
// the dialog. Staves > Replace from Model… gives the first staff the
// Violin model's, and Ctrl+Z gives the staves' saved bytes back. A colour
// button opens the colour grid, and the colour chosen there is saved.
#include "ChildProcess.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace proprietes_portee_program_test {

namespace {

using namespace programme;

// Dialog 1005's content is 520 high; its items' places (content
// coordinates, the centre of each).
const int kHauteurDialogue = 520;
const int kRadio108[2] = {230, 208}, kAppliquer[2] = {420, 490}, kAnnuler[2] = {510, 490}, kOK[2] = {600, 490},
          kLignes[2] = {530, 450}, kCouleurBande[2] = {490, 309};
// The models dialog (1171, content 360 high): the "Violin" row, the tenth
// of rows 16 high from y 10, and its OK button.
const int kHauteurModeles = 360;
const int kViolon[2] = {60, 10 + 9 * 16 + 8}, kOKModeles[2] = {310, 340};
// The lines dialog opens centred over the properties dialog, 24 below it; its
// "One Line" preset and its OK button.
const int kDecalageLignes[2] = {10, 24}, kUneLigne[2] = {540, 60}, kOKLignes[2] = {580, 340};

class ProprietesPorteeProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        EcritFichier(home_ + "/.asoundrc", "pcm.!default { type null }\n");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        programme_ = std::string(bin ? bin : ".") + "/brevano";
        fichier_ = home_ + "/Zelvor Documents/Music/a.zel";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "ProprietesPortee-fin");
    }
    void Repos()
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, 300, 5000);
    }
    // The program's whole answer to what was sent before (a dialog drawn,
    // a file saved): until it rests, twenty seconds at most.
    void Reponse() { AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 20000); }
    void Touche(const std::string &touche)
    {
        RunXdotool({"key", touche});
        Repos();
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click",
                    "1"});
        Repos();
    }
    // Staves > Staff Name and Notation… (the fourth row of the menu, rows
    // of 16 pixels from y 28), then the dialog's content origin.
    bool OuvreProprietes(int *x, int *y) { return OuvreDepuisPortees(4, kHauteurDialogue, x, y); }
    // The models dialog's content under its title strip: the frame line
    // between them (grey 157 over the dialog's width) with the content's
    // ground below (the theme's dialog grey, or white in the built-in look),
    // and the frame's left column running down to the content's bottom. The
    // content's origin, for a content at least `minimum` high.
    static bool TrouveDialogueBlanc(const ScreenImage &image, int minimum, int *x, int *y)
    {
        auto egal = [&](int h, int v, int g) {
            const uint8_t *p = image.At(h, v);
            return p[0] == g && p[1] == g && p[2] == g;
        };
        for (int v = 31; v + 1 < image.height; v++)
            for (int h = 0, n = 0; h < image.width; h++) {
                n = egal(h, v, 157) ? n + 1 : 0;
                if (n < 340)
                    continue;
                const int gauche = h - n + 1;
                if (!egal(gauche + 2, v + 1, 255) && !GrisBoite(image.At(gauche + 2, v + 1)))
                    break;
                int bas = v + 1;
                while (bas < image.height && egal(gauche, bas, 157))
                    bas++;
                if (bas - 1 - v < minimum)
                    break;
                *x = gauche + 1;
                *y = v + 1;
                return true;
            }
        return false;
    }
    bool OuvreModeles(int *x, int *y)
    {
        if (!OuvreMenuPortees(13))
            return false;
        for (int essai = 0; essai < 60; essai++, usleep(200000))
            if (TrouveDialogueBlanc(EcranFenetre(fenetre_), kHauteurModeles - 2, x, y)) {
                Reponse();
                return true;
            }
        return false;
    }
    bool ModelesFerme()
    {
        int x = 0, y = 0;
        for (int essai = 0; essai < 50; essai++, usleep(200000))
            if (!TrouveDialogueBlanc(EcranFenetre(fenetre_), kHauteurModeles - 2, &x, &y))
                return true;
        return false;
    }
    bool OuvreMenuPortees(int rang)
    {
        ScreenImage image = EcranFenetre(fenetre_);
        const int barre = BarBottom(image);
        const std::vector<std::pair<int, int>> titres = Titles(image, barre);
        if (titres.size() < 4)
            return false;
        const int mx = (titres[3].first + titres[3].second) / 2;
        Clic(mx, barre / 2);
        Reponse();
        Clic(mx + 20, 28 + (rang - 1) * 16);
        return true;
    }
    // A row of the Staves menu, then the content origin of the grey dialog
    // it opens, known by its content height.
    bool OuvreDepuisPortees(int rang, int hauteur, int *x, int *y)
    {
        if (!OuvreMenuPortees(rang))
            return false;
        BoiteQuestion boite;
        for (int essai = 0; essai < 60; essai++, usleep(200000))
            if (TrouveQuestion(EcranFenetre(fenetre_), &boite) && boite.bas - boite.haut + 1 >= hauteur) {
                *x = boite.gauche;
                *y = boite.bas + 1 - hauteur;
                Reponse();
                return true;
            }
        return false;
    }
    bool DialogueFerme()
    {
        BoiteQuestion boite;
        for (int essai = 0; essai < 50; essai++, usleep(200000))
            if (!TrouveQuestion(EcranFenetre(fenetre_), &boite) || boite.bas - boite.haut + 1 < kHauteurDialogue)
                return true;
        return false;
    }
    // Ctrl+S and the file's bytes once its writing has settled.
    // A name wider than the page's indent brings a question first (widen
    // the indents?), answered No.
    std::string Sauve()
    {
        Touche("ctrl+s");
        Reponse();
        BoiteQuestion boite;
        const ScreenImage image = EcranFenetre(fenetre_);
        int x = 0, y = 0;
        if (TrouveQuestion(image, &boite) && boite.bas - boite.haut + 1 < 200 && PremierBouton(image, boite, &x, &y)) {
            Clic(x + 4, y + 3);
            Reponse();
        }
        return LitFichier(fichier_);
    }
    // The document window's title strip, where the modified mark shows.
    ScreenImage Titre() { return EcranFenetre(fenetre_); }
    static int DifferencesTitre(const ScreenImage &a, const ScreenImage &b)
    {
        int n = 0;
        for (int y = 98; y < 118 && y < a.height && y < b.height; y++)
            for (int x = 300; x < 820 && x < a.width && x < b.width; x++)
                n += memcmp(a.At(x, y), b.At(x, y), 3) != 0;
        return n;
    }
    // The header of the first staff, where its name shows.
    static int DifferencesEntete(const ScreenImage &a, const ScreenImage &b)
    {
        int n = 0;
        for (int y = 140; y < 200 && y < a.height && y < b.height; y++)
            for (int x = 0; x < 75 && x < a.width && x < b.width; x++)
                n += memcmp(a.At(x, y), b.At(x, y), 3) != 0;
        return n;
    }
    static int DifferencesPortee(const ScreenImage &a, const ScreenImage &b)
    {
        int n = 0;
        for (int y = 125; y < 300 && y < a.height && y < b.height; y++)
            for (int x = 0; x < 1000 && x < a.width && x < b.width; x++)
                n += memcmp(a.At(x, y), b.At(x, y), 3) != 0;
        return n;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, programme_, fichier_;
};

} // namespace

TEST_F(ProprietesPorteeProgramme, CancelAfterApplyGivesTheStaffBackAndOkKeepsIt)
{
    char nom[32];
    snprintf(nom, sizeof nom, "ppT%08d", (int)getpid());
    ASSERT_TRUE(p_.Start(programme_, {nom}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
    fenetre_ = FenetreProgramme(100);
    ASSERT_NE(fenetre_, 0u);
    RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
    ASSERT_GE(AttendLignesPortee(fenetre_).size(), 10u) << "the Piano score's two staves";
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);

    // File > Save As: saved under a name typed in the file selector.
    const ScreenImage avantSelecteur = EcranFenetre(fenetre_);
    Touche("ctrl+shift+s");
    ASSERT_TRUE(AttendChangement(fenetre_, avantSelecteur)) << "the file selector did not open";
    Reponse();
    Touche("ctrl+a");
    XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "a"});
    Touche("Return");
    struct stat etat;
    for (int essai = 0; essai < 75 && stat(fichier_.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(fichier_.c_str(), &etat), 0) << "the score was saved";
    Reponse();
    const std::string sauve = LitFichier(fichier_);
    ASSERT_FALSE(sauve.empty());
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    const ScreenImage propre = EcranFenetre(fenetre_);

    // 108, Apply twice, Cancel: the staff as it was, the file unchanged.
    int ox = 0, oy = 0;
    ASSERT_TRUE(OuvreProprietes(&ox, &oy)) << "the staff properties dialog did not open";
    Clic(ox + kRadio108[0], oy + kRadio108[1]);
    Clic(ox + kAppliquer[0], oy + kAppliquer[1]);
    Reponse();
    EXPECT_GT(DifferencesPortee(propre, EcranFenetre(fenetre_)), 100) << "Apply shows the new size at once";
    Clic(ox + kAppliquer[0], oy + kAppliquer[1]);
    Clic(ox + kAnnuler[0], oy + kAnnuler[1]);
    ASSERT_TRUE(DialogueFerme());
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    const ScreenImage annule = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "ProprietesPortee-annule");
    EXPECT_EQ(DifferencesPortee(propre, annule), 0) << "the staff at its old size";
    EXPECT_EQ(DifferencesTitre(propre, annule), 0) << "the score is not marked modified";
    EXPECT_TRUE(Sauve() == sauve) << "the file keeps its bytes";

    // Again with OK: the staff grows, and the file changes.
    ASSERT_TRUE(OuvreProprietes(&ox, &oy));
    Clic(ox + kRadio108[0], oy + kRadio108[1]);
    Clic(ox + kOK[0], oy + kOK[1]);
    ASSERT_TRUE(DialogueFerme());
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    CaptureFenetre(fenetre_, "ProprietesPortee-ok");
    EXPECT_GT(DifferencesPortee(propre, EcranFenetre(fenetre_)), 100) << "the staff drawn at its new size";
    const std::string agrandi = Sauve();
    EXPECT_TRUE(agrandi != sauve) << "the new size saved";
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    const ScreenImage sauveAgrandi = EcranFenetre(fenetre_);

    // The lines dialog confirmed, then the properties cancelled: the lines
    // stay in the score, which is marked modified and saves them.
    ASSERT_TRUE(OuvreProprietes(&ox, &oy));
    Clic(ox + kLignes[0], oy + kLignes[1]);
    Reponse();
    const int lx = ox + kDecalageLignes[0], ly = oy + kDecalageLignes[1];
    Clic(lx + kUneLigne[0], ly + kUneLigne[1]);
    CaptureFenetre(fenetre_, "ProprietesPortee-lignes");
    Clic(lx + kOKLignes[0], ly + kOKLignes[1]);
    Reponse();
    Clic(ox + kAnnuler[0], oy + kAnnuler[1]);
    ASSERT_TRUE(DialogueFerme());
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    CaptureFenetre(fenetre_, "ProprietesPortee-lignes-annule");
    EXPECT_GT(DifferencesTitre(sauveAgrandi, EcranFenetre(fenetre_)), 0) << "the score is marked modified";
    const std::string lignes = Sauve();
    EXPECT_TRUE(lignes != agrandi) << "the lines saved";

    // Staves > Replace from Model…, "Violin": the first staff becomes the
    // model's, header and file; Ctrl+Z gives the file its bytes back.
    EXPECT_EQ(lignes.find("Violin"), std::string::npos);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    const ScreenImage avantModele = EcranFenetre(fenetre_);
    ASSERT_TRUE(OuvreModeles(&ox, &oy)) << "the models dialog did not open";
    Clic(ox + kViolon[0], oy + kViolon[1]);
    CaptureFenetre(fenetre_, "ProprietesPortee-modeles");
    Clic(ox + kOKModeles[0], oy + kOKModeles[1]);
    ASSERT_TRUE(ModelesFerme());
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    CaptureFenetre(fenetre_, "ProprietesPortee-violon");
    EXPECT_GT(DifferencesEntete(avantModele, EcranFenetre(fenetre_)), 20) << "the header shows the model's name";
    const std::string violon = Sauve();
    EXPECT_NE(violon.find("Violin"), std::string::npos) << "the model's staff saved";
    Touche("ctrl+z");
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    EXPECT_EQ(DifferencesEntete(avantModele, EcranFenetre(fenetre_)), 0) << "the old header back";
    // The staves' bytes come back; the score's identifier counter (in its
    // header) and its save and editing times (at the file's end) move on.
    const std::string defait = Sauve();
    ASSERT_EQ(defait.size(), lignes.size()) << "undo gives the file its bytes back";
    std::vector<size_t> differents;
    for (size_t k = 0; k < defait.size(); k++)
        if (defait[k] != lignes[k])
            differents.push_back(k);
    // At most those three 32-bit words.
    EXPECT_LE(differents.size(), 12u);
    for (size_t k : differents)
        EXPECT_TRUE(k < 256 || k + 256 >= defait.size()) << "byte " << k << " of the staves differs after undo";

    // A colour button: a press opens the grid of the standard colours under
    // the mouse, the release on a cell chooses it; OK stores it in the
    // staff, and the file keeps it.
    ASSERT_TRUE(OuvreProprietes(&ox, &oy));
    const ScreenImage avantGrille = EcranFenetre(fenetre_);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(ox + kCouleurBande[0]),
                std::to_string(oy + kCouleurBande[1]), "mousedown", "1"});
    ASSERT_TRUE(AttendChangement(fenetre_, avantGrille)) << "the colour grid did not open";
    CaptureFenetre(fenetre_, "ProprietesPortee-grille");
    XdotoolPuisRepos(p_, x_,
                     {"mousemove", "--window", std::to_string(fenetre_), std::to_string(ox + kCouleurBande[0] + 100),
                      std::to_string(oy + kCouleurBande[1] + 50)},
                     300, 20000);
    RunXdotool({"mouseup", "1"});
    Repos();
    Clic(ox + kOK[0], oy + kOK[1]);
    ASSERT_TRUE(DialogueFerme());
    const std::string colore = Sauve();
    EXPECT_TRUE(colore != defait) << "the colour saved";

    // A name typed on two lines (Return in the name field starts a new
    // line and leaves the dialog open), OK: the staff's header shows it,
    // and the file keeps it.
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    const ScreenImage avantNom = EcranFenetre(fenetre_);
    ASSERT_TRUE(OuvreProprietes(&ox, &oy));
    Touche("ctrl+a");
    RunXdotool({"type", "--delay", "60", "Right"});
    Repos();
    Touche("Return");
    RunXdotool({"type", "--delay", "60", "hand"});
    Repos();
    BoiteQuestion ouverte;
    EXPECT_TRUE(TrouveQuestion(EcranFenetre(fenetre_), &ouverte) &&
                ouverte.bas - ouverte.haut + 1 >= kHauteurDialogue)
        << "Return in the name field closed the dialog";
    Clic(ox + kOK[0], oy + kOK[1]);
    ASSERT_TRUE(DialogueFerme());
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "600"});
    AttendCalme(fenetre_);
    CaptureFenetre(fenetre_, "ProprietesPortee-nom");
    EXPECT_GT(DifferencesEntete(avantNom, EcranFenetre(fenetre_)), 20) << "the header shows the new name";
    const std::string nomme = Sauve();
    EXPECT_TRUE(nomme.find("Right\rhand") != std::string::npos || nomme.find("Right\nhand") != std::string::npos)
        << "the name saved on two lines";
}

}  // namespace proprietes_portee_program_test
