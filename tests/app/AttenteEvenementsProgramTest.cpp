// While a person types lyrics into the score or holds the mouse button in
// the print preview and then does nothing, the program waits for the next
// event instead of polling: its run time over two seconds of stillness
// stays a small share of one core. What it waits in still works: the caret
// blinks, typed text appears, the dragged guide follows the mouse.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreLignesTexte.h"
#include "LectureTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "ApercuPageTestSupport.h"
#include "ParolesProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace attente_evenements_program_test {

namespace {

using namespace programme;

// What the whole-program tests take for a program at rest: 3 ms of run
// time in 50 ms. A program that sleeps between events stays well under it
// (its timers, the caret and the held button's steps at 60 a second cost
// a few milliseconds a second); one that polls the display without a
// sleep, or sleeps a millisecond at a time, goes over it.
const double kPartCoeurMax = 0.06;

// Dark pixels between two rows.
int EncreEntre(const ScreenImage &image, int haut, int bas)
{
    int n = 0;
    for (int y = std::max(0, haut); y < std::min(image.height, bas); y++)
        for (int x = 0; x < image.width; x++)
            n += Sombre(image.At(x, y));
    return n;
}

// How many pixels of the rows [haut, bas) differ between two captures.
int PixelsEntre(const ScreenImage &a, const ScreenImage &b, int haut, int bas)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height;
    int n = 0;
    for (int y = std::max(0, haut); y < std::min(a.height, bas); y++)
        for (int x = 0; x < a.width; x++)
            n += memcmp(a.At(x, y), b.At(x, y), 3) != 0;
    return n;
}

bool Rouge(const uint8_t *p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
// The pale yellow of the tag that shows a dragged margin's value.
bool Etiquette(const uint8_t *p) { return p[0] == 0xFF && std::abs(p[1] - 0xF9) <= 1 && std::abs(p[2] - 0xC7) <= 1; }

// Whether the dragged guide runs down the page at column x (or the one
// left of it) from the preview's top, and the value's tag stands just
// left of x above row y.
bool GuideEtEtiquette(const ScreenImage &image, const ApercuPage &a, int x, int y)
{
    int guide = 0, tag = 0;
    for (int r = a.haut + 20; r < a.haut + 220; r++)
        guide += Sombre(image.At(x, r)) || Sombre(image.At(x - 1, r));
    for (int r = y - 40; r < y; r++)
        for (int c = x - 60; c < x; c++)
            tag += Etiquette(image.At(c, r));
    return guide >= 180 && tag >= 60;
}

// The left and right margin handles (red squares on the page's bottom
// edge): a point inside each and their row.
bool PoigneesMarges(const ScreenImage &image, const ApercuPage &a, int *g, int *d, int *y)
{
    for (int r = a.bas; r > a.haut + 100; r--) {
        int premier = -1, dernier = -1;
        for (int c = a.gauche; c < image.width; c++)
            if (Rouge(image.At(c, r))) {
                if (premier < 0)
                    premier = c;
                dernier = c;
            }
        if (premier >= 0 && dernier - premier > 20) {
            *g = premier + 3;
            *d = dernier - 2;
            *y = r - 2;
            return true;
        }
    }
    return false;
}

class AttenteEvenementsProgramme : public ProgrammeSurPartition {
protected:
    // Starts the program on `nom` of the scores folder, with the print
    // commands answered by the test's stand-ins.
    void Lance(const std::string &nom)
    {
        const std::string stubs = dossier_ + "/stubs";
        ASSERT_EQ(mkdir(stubs.c_str(), 0700), 0);
        EcritFichier(stubs + "/lpstat-a", "P accepting requests since Mon 14 Dec 2026\n");
        EcritFichier(stubs + "/lpstat-d", "system default destination: P\n");
        const std::string path = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/printstubs:" + getenv("PATH");
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"brevano", nom},
                             {"ASAN_OPTIONS=detect_leaks=0", "PATH=" + path, "PRINT_STUB_DIR=" + stubs}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        lignes_ = AttendLignesPortee(fenetre_);
        ASSERT_GE(lignes_.size(), 5u) << "the score shows its staff";
    }
    // The share of one core the program used over `ms` of nothing sent to
    // it.
    double PartCoeurAuRepos(int ms = 2000)
    {
        const long long avant = TempsProgramme();
        usleep((useconds_t)ms * 1000);
        return (double)(TempsProgramme() - avant) / ((double)ms * 1e6);
    }
    // The write calls the program has made so far: to the display, files
    // and pipes alike.
    long long Ecritures() const
    {
        const std::string io = LitFichier("/proc/" + std::to_string(p_.Pid()) + "/io");
        const size_t n = io.find("syscw:");
        return n == std::string::npos ? -1 : atoll(io.c_str() + n + 6);
    }
    std::vector<int> lignes_;
};

} // namespace

// A score left alone with the pointer over a staff, where the entry tool
// shows the note it would enter and the help line describes it: the
// program asks the display nothing and draws nothing until something
// changes, and a move of the pointer is still followed.
TEST_F(AttenteEvenementsProgramme, AnUntouchedScoreSendsTheDisplayNothing)
{
    ASSERT_TRUE(EcritPartitionParoles(fichier_));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(depart, lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    ASSERT_TRUE(Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string((debut + barre) / 2),
                         std::to_string(lignes_[0] - interligne)},
                        300));
    const long long avant = Ecritures();
    ASSERT_GE(avant, 0);
    const double part = PartCoeurAuRepos(3000);
    const long long ecritures = Ecritures() - avant;
    // A second's safety check of the pointer, nothing more.
    EXPECT_LE(ecritures, 6) << "writes while nothing happens";
    EXPECT_LT(part, kPartCoeurMax);

    // The note shown under the pointer follows it down the staff.
    const ScreenImage haut = EcranFenetre(fenetre_);
    ASSERT_TRUE(Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string((debut + barre) / 2),
                         std::to_string(lignes_[4] + 2 * interligne)},
                        300));
    const ScreenImage bas = EcranFenetre(fenetre_);
    EXPECT_GT(PixelsEntre(haut, bas, lignes_[0] - 3 * interligne, lignes_[4] + 4 * interligne), 20)
        << "the entry preview does not follow the pointer";
}

// Words typed into the lyrics row under the staff show in a field with a
// blinking caret; between keys the program sleeps.
TEST_F(AttenteEvenementsProgramme, TypingLyricsIntoTheScoreWaitsForTheNextKey)
{
    ASSERT_TRUE(EcritPartitionParoles(fichier_));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(depart, lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    const int haut = lignes_[4] + 1, bas = lignes_[4] + 7 * interligne;
    const int encreDepart = EncreEntre(depart, haut, bas);

    Clic((debut + barre) / 2, lignes_[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "la"});
    int champ = 0;
    for (int essai = 0; essai < 50 && champ < 200; essai++, usleep(200000))
        champ = CouleurChampParoles(EcranFenetre(fenetre_), haut, bas);
    ASSERT_GE(champ, 200) << "no field where the words are typed";

    EXPECT_LT(PartCoeurAuRepos(), kPartCoeurMax) << "the program does not rest between keys";

    // The caret blinks: within three seconds the rows of the field change
    // and change back, the rest of the window holding still.
    const ScreenImage premiere = EcranFenetre(fenetre_);
    int allers = 0, retours = 0;
    for (int essai = 0; essai < 20 && !(allers && retours); essai++) {
        usleep(150000);
        const int n = PixelsEntre(premiere, EcranFenetre(fenetre_), haut, bas);
        allers += n > 0;
        retours += allers && n == 0;
    }
    EXPECT_TRUE(allers && retours) << "the caret does not blink";

    // A word typed after the rest shows under the staff.
    const int encreAvant = EncreEntre(EcranFenetre(fenetre_), haut, bas);
    RunXdotool({"type", "--delay", "60", "lalala"});
    int encre = encreAvant;
    for (int essai = 0; essai < 25 && encre < encreAvant + 30; essai++, usleep(100000))
        encre = EncreEntre(EcranFenetre(fenetre_), haut, bas);
    Capture("AttenteEvenements-paroles");
    EXPECT_GE(encre, encreAvant + 30) << "the word typed does not show";
    EXPECT_GT(encre, encreDepart);
}

// The right margin handle held in the print preview: the guide and the
// value follow the mouse, the program sleeps while the mouse holds still,
// and the release sets the margin where the button came up.
TEST_F(AttenteEvenementsProgramme, AHeldMarginHandleInThePrintPreviewWaitsForTheMouse)
{
    ASSERT_TRUE(EcritPartitionUnePortee(fichier_));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
    Touche("ctrl+p");
    ApercuPage a;
    for (int essai = 0; essai < 150 && !TrouveApercuPage(EcranFenetre(fenetre_), &a); essai++)
        usleep(200000);
    ASSERT_GT(a.bas, 0) << "no print preview";
    Repos(0);
    int g = 0, d = 0, y = 0;
    ASSERT_TRUE(PoigneesMarges(EcranFenetre(fenetre_), a, &g, &d, &y)) << "no margin handles";
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(d), std::to_string(y)});
    // While the button is down the program does not rest between moves
    // the way AttendRepos means: the captures are waited for instead.
    RunXdotool({"mousedown", "1"});
    usleep(300000);
    const int x1 = (g + d) / 2, x2 = x1 - 60;
    RunXdotool({"mousemove", "--window", w, std::to_string(x1), std::to_string(y)});
    bool suit = false;
    for (int essai = 0; essai < 30 && !suit; essai++, usleep(100000))
        suit = GuideEtEtiquette(EcranFenetre(fenetre_), a, x1, y);
    EXPECT_TRUE(suit) << "the guide and the value do not follow the mouse";

    EXPECT_LT(PartCoeurAuRepos(), kPartCoeurMax) << "the program does not rest while the button is held";

    // After the rest the guide still follows, and leaves the old place.
    RunXdotool({"mousemove", "--window", w, std::to_string(x2), std::to_string(y)});
    ScreenImage image;
    suit = false;
    for (int essai = 0; essai < 30 && !suit; essai++, usleep(100000)) {
        image = EcranFenetre(fenetre_);
        suit = GuideEtEtiquette(image, a, x2, y);
    }
    Capture("AttenteEvenements-apercu-glisse");
    EXPECT_TRUE(suit) << "the guide does not follow the mouse after the rest";
    EXPECT_FALSE(GuideEtEtiquette(image, a, x1, y)) << "the guide stays where the mouse was";
    Xdotool({"mouseup", "1"});
    int g2 = 0, d2 = 0, y2 = 0;
    ASSERT_TRUE(PoigneesMarges(EcranFenetre(fenetre_), a, &g2, &d2, &y2));
    EXPECT_NEAR(g2, g, 1) << "the left margin stays";
    EXPECT_NEAR(d2, x2, 3) << "the right margin does not go where the button came up";
}

}  // namespace attente_evenements_program_test
