// Score windows and the floating palettes on a 1024 x 768 screen, as a
// person meets them with the real program, openbox and nothing but the
// mouse and the keyboard: a new score's title bar, with its close and zoom
// boxes, lies clear of every palette; a score made larger by its grow box,
// lost in a crash and reopened at the next start, comes back at the place
// and the size it had, its title bar clear too.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fenetres_palettes_program_test {

namespace {

using namespace programme;

bool Couleur(const uint8_t *p, int r, int g, int b) { return p[0] == r && p[1] == g && p[2] == b; }
// The title bar's close and zoom boxes.
bool Fermeture(const uint8_t *p) { return Couleur(p, 0xFF, 0x54, 0x4D); }
bool Zoom(const uint8_t *p) { return Couleur(p, 0x28, 0xCA, 0x41); }

bool Existe(const std::string &chemin)
{
    struct stat s;
    return stat(chemin.c_str(), &s) == 0;
}

// What the desk shows outside the windows: the palettes are whatever is not
// the desk's colour below the menu bar, before any score opens.
struct Bureau {
    int largeur = 0, hauteur = 0;
    std::vector<bool> palette;
    uint8_t fond[3] = {0, 0, 0};
    bool Fond(const uint8_t *p) const { return Couleur(p, fond[0], fond[1], fond[2]); }
    bool Palette(int x, int y) const { return palette[(size_t)y * largeur + x]; }
};

Bureau LitBureau(const ScreenImage &image)
{
    Bureau b;
    b.largeur = image.width;
    b.hauteur = image.height;
    b.palette.assign((size_t)image.width * image.height, false);
    // Right of the middle no palette lies on the shipped layout's screen.
    memcpy(b.fond, image.At(image.width - 20, image.height / 2), 3);
    const int bas = BarBottom(image);
    for (int y = bas + 1; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            b.palette[(size_t)y * image.width + x] = !b.Fond(image.At(x, y));
    return b;
}

// A score window as it shows: its close box's centre row, the frame from
// the close box's left to the window's right and bottom edges (where the
// desk shows again), and whether a palette lies anywhere on its title bar.
struct Cadre {
    bool vu = false;
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    int ligne = 0;
    bool zoomVu = false;
    bool couvert = false;
};

Cadre CherchePartition(const ScreenImage &image, const Bureau &bureau)
{
    Cadre c;
    const int barre = BarBottom(image);
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    for (int y = barre + 1; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (Fermeture(image.At(x, y))) {
                if (y0 < 0 || (y <= y1 + 1 && x <= x1 + 16 && x >= x0 - 16)) {
                    x0 = x0 < 0 ? x : std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = y0 < 0 ? y : y0;
                    y1 = y;
                }
            }
    if (y0 < 0 || y1 - y0 < 6)
        return c;
    c.vu = true;
    c.ligne = (y0 + y1) / 2;
    for (int x = x1; x < x1 + 80 && x < image.width && !c.zoomVu; x++)
        c.zoomVu = Zoom(image.At(x, c.ligne));
    c.gauche = std::max(0, x0 - 12);
    c.haut = std::max(0, y0 - 4);
    c.droite = x1;
    while (c.droite + 1 < image.width && !bureau.Fond(image.At(c.droite + 1, c.ligne)))
        c.droite++;
    const int milieu = (c.gauche + c.droite) / 2;
    c.bas = c.ligne;
    while (c.bas + 1 < image.height && !bureau.Fond(image.At(milieu, c.bas + 1)))
        c.bas++;
    // The title bar: from its top to a little below the boxes, the whole
    // width of the window.
    for (int y = c.haut; y <= y1 + 2 && y < image.height; y++)
        for (int x = c.gauche; x <= c.droite; x++)
            c.couvert = c.couvert || bureau.Palette(x, y);
    return c;
}

std::string Decrit(const Cadre &c)
{
    return "frame " + std::to_string(c.gauche) + "," + std::to_string(c.haut) + " to " + std::to_string(c.droite) +
           "," + std::to_string(c.bas);
}

class FenetresPalettesProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1024, 768));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        std::ofstream(home_ + "/.asoundrc") << "pcm.!default { type null }\n";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        char nom[32];
        snprintf(nom, sizeof nom, "winT%08d", (int)getpid());
        nom_ = nom;
        sos_ = home_ + "/Zelvor Documents/SOS/Brevano/";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "FenetresPalettes-end");
    }

    // Starts the program and finds its main window; the start-up questions
    // come before it reports its start.
    void Demarre()
    {
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {nom_}, {"ASAN_OPTIONS=detect_leaks=0"}));
        fenetre_ = FenetreProgramme(600);
        ASSERT_NE(fenetre_, 0u) << p_.Stderr();
    }
    bool AttendDemarrage(int ms)
    {
        std::string ligne;
        return ReadLineStartingWith(p_, "*** Brevano Init time", ligne, ms);
    }
    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }
    void Touche(const std::string &touche) { XdotoolPuisRepos(p_, x_, {"key", touche}); }
    void Clic(int x, int y)
    {
        XdotoolPuisRepos(p_, x_,
                         {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                          "click", "1"});
    }
    // A question shown and come to rest whose text differs from `autre`.
    Question AttendQuestion(int secondes, int autre = 0)
    {
        Question avant;
        for (int essai = 0; essai < secondes * 4; essai++, usleep(250000)) {
            const Question q = ChercheQuestion(Ecran());
            if (q.Vue() && q.encre > 0 && q.encre != autre && q.gauche == avant.gauche && q.haut == avant.haut &&
                q.droite == avant.droite && q.bas == avant.bas && q.encre == avant.encre)
                return q;
            avant = q;
        }
        return Question();
    }
    // Clicks the question's leftmost button ("No") at its middle: the
    // first push button of the row above the box's bottom edge.
    bool CliqueNon(const Question &q)
    {
        const std::vector<BoutonDialogue> boutons = BoutonsRangee(Ecran(), q.gauche, q.droite + 1, q.bas - 40, q.bas + 1);
        if (boutons.empty())
            return false;
        Clic(boutons[0].X(), boutons[0].Y());
        return true;
    }
    // The front score window once it shows and rests.
    Cadre AttendPartition(const Bureau &bureau)
    {
        Cadre c;
        for (int essai = 0; essai < 100 && !c.vu; essai++, usleep(200000))
            c = CherchePartition(Ecran(), bureau);
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300);
        return CherchePartition(Ecran(), bureau);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, nom_, sos_;
};

} // namespace

TEST_F(FenetresPalettesProgramme, ScoreWindowsOpenClearOfThePalettesAndComeBackAtTheirSizeAfterACrash)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_TRUE(AttendDemarrage(240000)) << p_.Stderr();
    ASSERT_TRUE(AttendCalme(fenetre_));
    const Bureau bureau = LitBureau(Ecran());
    Capture("FenetresPalettes-1-desk");

    // File > New, the model offered first: the window's title bar and its
    // boxes show whole, no palette over them.
    ASSERT_EQ(NouvellePartitionClavier(fenetre_).size(), 5u) << "a new score shows one staff";
    const Cadre neuve = AttendPartition(bureau);
    Capture("FenetresPalettes-2-new-score");
    ASSERT_TRUE(neuve.vu) << "the new score's close box shows";
    EXPECT_TRUE(neuve.zoomVu) << "the new score's zoom box shows";
    EXPECT_FALSE(neuve.couvert) << "a palette lies over the new score's title bar, " << Decrit(neuve);

    // The grow box (the frame's bottom right corner) dragged down and in:
    // a window of a size of the person's own.
    const int gx = neuve.droite - 8, gy = neuve.bas - 8;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(gx), std::to_string(gy)});
    RunXdotool({"mousedown", "1"});
    for (int k = 1; k <= 6; k++) {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(gx - 25 * k),
                    std::to_string(gy + 30 * k)});
        usleep(100000);
    }
    XdotoolPuisRepos(p_, x_, {"mouseup", "1"}, 300);
    const Cadre agrandie = AttendPartition(bureau);
    Capture("FenetresPalettes-3-resized");
    ASSERT_TRUE(agrandie.vu);
    ASSERT_GT(agrandie.bas - neuve.bas, 60) << "the grow box made the window taller";
    ASSERT_LT(agrandie.droite, neuve.droite - 60) << "the grow box made the window narrower";

    // A crash: the trap writes the emergency copy of the untitled score,
    // and its notice waits for OK.
    ASSERT_TRUE(p_.Signal(SIGSEGV));
    for (int essai = 0; essai < 100 && !(Existe(sos_ + "emergency_activated.txt") && Existe(sos_ + "SOS-0.zel"));
         essai++)
        usleep(200000);
    ASSERT_TRUE(Existe(sos_ + "SOS-0.zel")) << p_.Stderr();
    programme::ReponseProgramme(p_, x_);
    RunXdotool({"key", "Return"});
    p_.Wait(15000);
    if (p_.Pid() > 0) {
        p_.Signal(SIGKILL);
        p_.Wait(10000);
    }

    // The next start: no crash report, then yes, reopen the scores.
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const Question rapport = AttendQuestion(120);
    ASSERT_TRUE(rapport.Vue()) << "the crash report question shows";
    ASSERT_TRUE(CliqueNon(rapport));
    const Question rouvre = AttendQuestion(60, rapport.encre);
    ASSERT_TRUE(rouvre.Vue()) << "the question whether to reopen the scores shows";
    Touche("Return");
    ASSERT_TRUE(AttendDemarrage(120000)) << p_.Stderr();
    const Cadre rouverte = AttendPartition(bureau);
    Capture("FenetresPalettes-4-reopened");
    ASSERT_TRUE(rouverte.vu) << "the reopened score's close box shows";
    EXPECT_TRUE(rouverte.zoomVu) << "the reopened score's zoom box shows";
    EXPECT_FALSE(rouverte.couvert) << "a palette lies over the reopened score's title bar, " << Decrit(rouverte);
    EXPECT_EQ(Decrit(rouverte), Decrit(agrandie)) << "the reopened window has the place and size it had";
}

}  // namespace fenetres_palettes_program_test
