// A person's first session with the program, from start to quit, with
// nothing but the mouse and the keyboard: a fresh HOME whose only file names
// a sound device with a description, as a sound card has; no preference
// written beforehand and no call into the program. The test drives the real
// binary with xdotool, reads the screen back, listens to the device's file,
// and reads the saved score with the library only once the program is done.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "PageVueProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace premiere_session_program_test {

namespace {

using namespace programme;

struct Ecran {
    int largeur, hauteur;
};

class PremiereSession : public ::testing::TestWithParam<Ecran> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(GetParam().largeur, GetParam().hauteur));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        brut_ = home_ + "/heard.raw";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        // The only file of the HOME: a device that plays at the real rate
        // into a file, described as a sound card describes itself.
        EcritFichier(home_ + "/.asoundrc",
                     "pcm_type.brevtest { lib \"" + bin_ +
                         "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
                         "pcm.!default {\n  type brevtest\n  file \"" +
                         brut_ + "\"\n  hint { show on description \"Test sound card\" }\n}\n");
        char nom[32];
        snprintf(nom, sizeof nom, "sessT%08d", (int)getpid());
        nom_ = nom;
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("PremiereSession-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    void Lance(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {nom_};
        argv.insert(argv.end(), args.begin(), args.end());
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", argv, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = programme::FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
    }

    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    void Capture(const std::string &nom)
    {
        ScreenImage image = Ecran();
        if (image.width)
            WritePngArtifact(nom + "-" + std::to_string(GetParam().largeur), image.width, image.height, image.rgb);
    }
    // A click, a key or a text typed, then the program's answer to it:
    // until it, the display server and the window manager rest (see
    // AttendRepos), up to five seconds on a loaded machine.
    void Clic(int x, int y)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x),
                                  std::to_string(y), "click", "1"});
    }
    void Touche(const std::string &touche) { XdotoolPuisRepos(p_, x_, {"key", touche}); }
    void Tape(const std::string &texte) { XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", texte}); }
    // The pointer moved off the staff, and the program's answer to it.
    void EcarteSouris()
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 50);
    }

    // The staff lines seen over `secondes`, without waiting for five.
    std::vector<int> AttendPorteeMax(int secondes)
    {
        std::vector<int> lignes;
        for (int essai = 0; essai < secondes * 5; essai++, usleep(200000)) {
            lignes = LignesPortee(Ecran(), 200, 500);
            if (lignes.size() < 5)
                break;
        }
        return lignes;
    }

    // Waits for five staff lines in the window; their rows.
    std::vector<int> AttendPortee() { return AttendLignesPortee(fenetre_); }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, brut_, bin_, nom_;

    // The rows of [y0, y1) that hold dark ink (or grey ink too) in the
    // columns [x0, x1).
    static int RangsEncres(const ScreenImage &image, int x0, int x1, int y0, int y1, bool gris = false)
    {
        auto encre = [&](const uint8_t *p) {
            return Sombre(p) || (gris && p[0] < 200 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12);
        };
        int n = 0;
        for (int y = y0; y < y1 && y < image.height; y++)
            for (int x = x0; x < x1 && x < image.width; x++)
                if (encre(image.At(x, y))) {
                    n++;
                    break;
                }
        return n;
    }

    // The dark ink of the score window's title strip, column by column from
    // its first inked column: the title's text lies above the first staff
    // line, at the place the pane layout gives it (31 to 46 pixels above).
    std::vector<int> ProfilTitre(const ScreenImage &image)
    {
        const std::vector<int> lignes = LignesPortee(image, 200, 500);
        std::vector<int> profil;
        // The title strip stands above the bar band (19 pixels) that tops
        // the staves.
        if (lignes.empty() || lignes[0] < 65)
            return profil;
        for (int x = 0; x < image.width; x++) {
            int n = 0;
            for (int y = lignes[0] - 65; y < lignes[0] - 50; y++)
                n += Sombre(image.At(x, y)) ? 1 : 0;
            if (n || !profil.empty())
                profil.push_back(n);
        }
        while (!profil.empty() && profil.back() == 0)
            profil.pop_back();
        return profil;
    }

    // Clicks the leftmost button of the question's bottom row, "Don't Save":
    // the question is the grey box over the window, its buttons in a row
    // above its bottom edge. False when no such box shows.
    bool CliqueNePasSauver()
    {
        const ScreenImage image = Ecran();
        BoiteQuestion boite;
        int x = 0, y = 0;
        if (!TrouveQuestion(image, &boite) || !PremierBouton(image, boite, &x, &y))
            return false;
        Clic(x + 20, y + 8);
        return true;
    }

    // Clicks a menu title and waits for its pane to show its items (a busy
    // program may open it late); the number of inked rows in its place.
    int OuvreMenu(int xTitre)
    {
        Clic(xTitre, 9);
        int encre = 0;
        for (int essai = 0; essai < 20 && encre < 150; essai++, usleep(250000))
            encre = RangsEncres(Ecran(), xTitre - 14, xTitre + 150, 30, 400, true);
        return encre;
    }
    // Clicks a title of the menu bar and, once its pane shows, an item row
    // (window coordinates).
    void Menu(int xTitre, int yItem)
    {
        ASSERT_GE(OuvreMenu(xTitre), 150) << "the menu's pane shows";
        Clic(xTitre + 15, yItem);
    }
};

} // namespace

TEST_P(PremiereSession, StartCreateEnterPlaySaveCloseAndQuit)
{
    // 1. The program starts; its main window lies inside the screen, and
    // the File menu's pane shows its items.
    ASSERT_NO_FATAL_FAILURE(Lance({}));
    {
        const std::string g = RunProgram({"xwininfo", "-id", std::to_string(fenetre_)});
        auto valeur = [&](const char *cle) {
            const size_t at = g.find(cle);
            return at == std::string::npos ? -1 : atoi(g.c_str() + at + strlen(cle));
        };
        const int x = valeur("Absolute upper-left X:"), y = valeur("Absolute upper-left Y:");
        const int l = valeur("Width:"), h = valeur("Height:");
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + l, GetParam().largeur) << g;
        EXPECT_LE(y + h, GetParam().hauteur) << g;
    }
    const int encre = OuvreMenu(80);
    Capture("PremiereSession-1-file-menu");
    EXPECT_GE(encre, 150) << "the File menu's items are drawn";
    Touche("Escape");

    // 2. File > New..., the model offered first, OK: a score window with
    // its staff, its clef and its time signature.
    {
        const ScreenImage avant = Ecran();
        Touche("ctrl+n");
        EXPECT_TRUE(AttendChangement(fenetre_, avant)) << "the model chooser shows";
    }
    Capture("PremiereSession-2-chooser");
    Touche("Return");
    const std::vector<int> lignes = AttendPortee();
    Capture("PremiereSession-2-new-score");
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    const int interligne = (lignes[4] - lignes[0]) / 4;
    {
        const ScreenImage image = Ecran();
        // The clef reaches above the top line and below the bottom one.
        int gauche = 0;
        while (gauche < image.width && !Sombre(image.At(gauche, lignes[2])))
            gauche++;
        EXPECT_GT(RangsEncres(image, gauche + 2, gauche + 40, lignes[0] - 2 * interligne, lignes[0] - 1), 3)
            << "a clef";
        EXPECT_GT(RangsEncres(image, gauche + 2, gauche + 40, lignes[4] + 1, lignes[4] + interligne), 2)
            << "a clef";
    }

    // The window takes the width that the palettes leave: its staff runs
    // across most of the screen.
    {
        const std::vector<int> large = LignesPortee(Ecran(), GetParam().largeur / 8, GetParam().largeur * 3 / 4);
        for (int ligne : lignes)
            EXPECT_NE(std::find(large.begin(), large.end(), ligne), large.end())
                << "the new score's staff spans the screen";
    }

    // 3. The quarter note chosen in the note-values palette, which opens at
    // the place its shipped layout gives; then clicks on the staff enter
    // C4, E4, G4 and C5, each where the staff's empty time starts.
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        EcarteSouris();
        Capture("PremiereSession-3-quarter-note");
    }
    for (int k = 0; k < 4; k++) {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNotePremiereMesure(Ecran(), lignes, k, &x, &y)) << "the staff and its first bar line";
        Clic(x, y);
        EcarteSouris();
    }
    Capture("PremiereSession-3-notes");

    // Step entry from the keyboard map: with the selection tool, a click in
    // the second bar's empty time puts the insertion point there; the caret
    // stands at the pitch of the note before it, C5, Alt+Down three times
    // lowers it to G4, and Alt+Return enters the note at the chosen value.
    {
        const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
        const int px = CleBloc(disposition, "Edite", "Posx"), py = CleBloc(disposition, "Edite", "Poxy");
        ASSERT_GE(px, 0);
        ASSERT_GE(py, 0);
        Clic(px + 15 + 3 * 32, py + 19); // item 4, the selection tool
        const ScreenImage image = Ecran();
        const std::vector<int> l = LignesPortee(image, 200, 500);
        int debut, barre;
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "the first bar line";
        Clic(barre + 4 * interligne, l[2]);
        EcarteSouris();
        Touche("alt+Down");
        Touche("alt+Down");
        Touche("alt+Down");
        Touche("alt+Return");
        Capture("PremiereSession-3-step-entry");
    }

    // 4. Space plays: the device hears the four pitches in order; Space again
    // stops.
    const size_t avant = LitFichier(brut_).size();
    // The program does not rest while it plays: the device's file is
    // listened to straight away.
    RunXdotool({"key", "space"});
    std::vector<double> entendues;
    const std::vector<double> attendues = {261.63, 329.63, 392.00, 523.25};
    EcouteHauteurs ecoute;
    for (int essai = 0; essai < 60 && !EntenduesDansLOrdre(entendues, attendues); essai++) {
        sleep(1);
        const std::string octets = LitFichier(brut_);
        entendues = ecoute.Entendues(SignalStereo16(octets.substr(std::min(avant, octets.size()))));
    }
    EXPECT_TRUE(EntenduesDansLOrdre(entendues, attendues)) << "heard: " << ListeHauteurs(entendues);
    Touche("space");

    // 5. File > Save As..., a name typed in the file selector without its
    // extension, Return: the score is saved as a .zel file.
    ASSERT_NO_FATAL_FAILURE(Menu(80, 124));
    bool selecteur = false;
    for (int essai = 0; essai < 50 && !selecteur; essai++, usleep(200000))
        selecteur = SelecteurFichiersVisible(fenetre_);
    Capture("PremiereSession-5-selector");
    ASSERT_TRUE(selecteur) << "File > Save As... shows the file selector";
    Touche("ctrl+a");
    Tape("first");
    Capture("PremiereSession-5-name");
    Touche("Return");
    // On a first run the selector starts in the documents' Music folder.
    const std::string chemin = home_ + "/Zelvor Documents/Music/first.zel";
    struct stat etat;
    for (int essai = 0; essai < 50 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0)
        << "the score was saved where the selector showed: "
        << RunProgram({"find", home_, "-maxdepth", "2", "-newer", brut_, "-not", "-name", "*.rsd"});
    // The saved score's title strip, read once the save has redrawn it.
    AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 200);
    const std::vector<int> titreSauve = ProfilTitre(Ecran());
    Capture("PremiereSession-5-saved");

    // 6. Ctrl+Z takes the last note back; Ctrl+W asks whether to save, and
    // "Don't Save" closes; Ctrl+Q quits cleanly.
    Touche("ctrl+z");
    Touche("ctrl+w");
    for (int essai = 0; essai < 50 && !TrouveQuestion(Ecran(), nullptr); essai++)
        usleep(100000);
    Capture("PremiereSession-6-question");
    ASSERT_TRUE(CliqueNePasSauver()) << "the save question shows";
    Capture("PremiereSession-6-closed");
    EXPECT_LT(AttendPorteeMax(3).size(), 5u) << "Don't Save closed the score";
    Touche("ctrl+q");
    EXPECT_EQ(p_.Wait(20000), 0) << p_.Stderr();

    // The saved score, read with the library: the four clicked notes,
    // quarters filling the first bar, stems up to G4 and down on C5, then
    // the step-entered G4.
    const std::vector<EltPortee> v = ElementsSauves(chemin);
    std::string lues;
    for (const EltPortee &e : v)
        lues += " " + std::to_string(e.hauteur) + "@" + std::to_string(e.debut);
    ASSERT_EQ(v.size(), 5u) << "pitch@start:" << lues;
    EXPECT_EQ(v[4].hauteur, 67) << "the step-entered note stands where the caret was lowered to";
    EXPECT_EQ(v[4].debut, (uint32_t)(4 * kTicksNoire)) << "the step-entered note opens the second bar";
    EXPECT_EQ(v[4].duree, (uint32_t)kTicksNoire);
    const int hauteurs[] = {60, 64, 67, 72};
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(v[i].hauteur, hauteurs[i]);
        EXPECT_EQ(v[i].duree, (uint32_t)kTicksNoire);
        EXPECT_EQ(v[i].debut, (uint32_t)(i * kTicksNoire)) << "note " << i << " in the first bar, after the last";
        EXPECT_EQ((v[i].drapeaux & 4) != 0, i == 3) << "stem of note " << i;
    }

    // 7. The saved score named on the command line opens again; Views >
    // Page View (the menu's first item, its title the last of the bar)
    // shows the page with the system's staff inside the printable area.
    ASSERT_NO_FATAL_FAILURE(Lance({chemin}));
    EXPECT_EQ(AttendPortee().size(), 5u) << "first.zel opens with its staff";
    Capture("PremiereSession-7-reopened");
    // Saved and reopened, the score is unmodified under the same name: its
    // title strip reads the same, with no modified mark left by the save.
    {
        const std::vector<int> titreRouvert = ProfilTitre(Ecran());
        ASSERT_FALSE(titreRouvert.empty()) << "the reopened score's title shows";
        EXPECT_EQ(titreSauve, titreRouvert) << "the title after the save matches the reopened score's title";
    }
    ChoisitMenuVues(Ecran(), [&](int x, int y) { Clic(x, y); });
    Cadre marges;
    for (int essai = 0; essai < 50 && marges.Vide(); essai++, usleep(200000))
        marges = CadreMarges(Ecran());
    Capture("PremiereSession-7-page-view");
    ASSERT_FALSE(marges.Vide()) << "the printable area of a page shows";
    {
        const ScreenImage image = Ecran();
        const std::vector<int> page =
            LignesPage(image, marges.gauche + (marges.droite - marges.gauche) / 3, marges.droite - 20, marges.haut + 1);
        ASSERT_GE(page.size(), 5u) << "the system's staff on the page";
        EXPECT_GT(page[0], marges.haut);
        EXPECT_LT(page[4], marges.bas);
        for (int x = marges.droite + 1; x < marges.droite + 10 && x < image.width; x++)
            EXPECT_FALSE(Sombre(image.At(x, page[0]))) << "the staff stops at the right margin, x " << x;
    }
    // The view is kept in the score: quitting may ask to save it.
    // The program has answered the key once it rests: the question shows
    // then if it asks one.
    Touche("ctrl+q");
    if (p_.Running())
        CliqueNePasSauver();
    EXPECT_EQ(p_.Wait(20000), 0) << p_.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Ecrans, PremiereSession,
                         ::testing::Values(Ecran{1280, 1024}, Ecran{1024, 768}),
                         [](const ::testing::TestParamInfo<Ecran> &i) {
                             return std::to_string(i.param.largeur) + "x" + std::to_string(i.param.hauteur);
                         });

}  // namespace premiere_session_program_test
