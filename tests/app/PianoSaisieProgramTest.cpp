// A first session on a piano score: File > New, the Piano model, OK; then
// what the score shows under the mouse. The real binary is driven with
// xdotool and read back from the screen only.
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace piano_saisie_program_test {

namespace {

using namespace programme;

class PianoSaisie : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string home;
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home, &bin_));
        ASSERT_EQ(chdir(home.c_str()), 0);
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
        ASSERT_NO_FATAL_FAILURE(NouveauPiano());
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "PianoSaisie-end");
    }
    // A pointer move or a click, then the program's answer to it: until it,
    // the display server and the window manager rest (see AttendRepos), up
    // to five seconds on a loaded machine. The pointer moves first, and the
    // program reads it there before the button goes down.
    void Souris(int x, int y)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x),
                                  std::to_string(y)}, 50);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        espace_.Avant(x, y);
        XdotoolPuisRepos(p_, x_, {"click", "1"});
        espace_.Apres(x, y);
    }
    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    // The first staff's control column's top edge: a black row across its
    // left columns, above the first staff line; -1 when none.
    int HautColonne(const ScreenImage &image) const
    {
        for (int y = lignes_[0] - 1; y > lignes_[0] - 60 && y > 0; y--)
            if (Sombre(image.At(3, y)) && Sombre(image.At(8, y)) && Sombre(image.At(11, y)))
                return y;
        return -1;
    }

    // A click on the folded first staff's fold button (its row's top at
    // haut) and the lines shown once both staves are back, as many as
    // show when they do not come back.
    std::vector<int> Deplie(int haut)
    {
        Clic(7, haut + 6);
        std::vector<int> deplie;
        for (int essai = 0; essai < 25; essai++, usleep(200000)) {
            deplie = LignesPortee(Ecran(), 250, 600);
            if (deplie.size() >= 10 && deplie[0] == lignes_[0])
                break;
        }
        return deplie;
    }

    // Ctrl+N, the row under the chosen model (the first, in green: the
    // second is Piano), Return; lignes_ gets the two staves' ten lines.
    void NouveauPiano()
    {
        AttendCalme(fenetre_);
        const ScreenImage avant = Ecran();
        RunXdotool({"key", "ctrl+n"});
        ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "the model chooser shows";
        int xVert = -1, yVert = -1;
        for (int essai = 0; essai < 25 && xVert < 0; essai++, usleep(200000)) {
            const ScreenImage image = Ecran();
            for (int y = 0; y < image.height && xVert < 0; y++)
                for (int x = 0; x + 40 < image.width; x++) {
                    const uint8_t *p = image.At(x, y), *q = image.At(x + 40, y);
                    if (p[0] < 40 && p[1] > 220 && p[2] < 40 && q[0] < 40 && q[1] > 220 && q[2] < 40) {
                        xVert = x + 20;
                        yVert = y + 8;
                        break;
                    }
                }
        }
        ASSERT_GE(xVert, 0) << "the chooser's chosen model shows in green";
        Clic(xVert, yVert + 17);
        RunXdotool({"key", "Return"});
        Souris(600, 700);
        // The window's bottom bars are long dark rows too: the staves' lines
        // come first.
        for (int essai = 0; essai < 150 && lignes_.size() < 10; essai++, usleep(200000))
            lignes_ = LignesPortee(Ecran(), 250, 600);
        CaptureFenetre(fenetre_, "PianoSaisie-new");
        ASSERT_GE(lignes_.size(), 10u) << "a piano score shows two staves";
        lignes_.resize(10);
        EXPECT_GT(lignes_[5] - lignes_[4], 2 * (lignes_[4] - lignes_[0]) / 4) << "two staves of five lines";
    }

    // The longest run of dark pixels of row y within [x0, x1).
    static int RunSombre(const ScreenImage &image, int x0, int x1, int y)
    {
        int meilleur = 0, suite = 0;
        for (int x = x0; x < x1; x++) {
            suite = Sombre(image.At(x, y)) ? suite + 1 : 0;
            meilleur = std::max(meilleur, suite);
        }
        return meilleur;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string bin_;
    std::vector<int> lignes_;
    EspaceClics espace_;
};

} // namespace

// With the quarter chosen, the pale note that follows the mouse three line
// spaces under the bass staff stands on the ledger lines a note there gets;
// on the pointer's way to a palette it goes, lines and all.
TEST_F(PianoSaisie, APreviewBelowTheBassStaffShowsItsLedgerLines)
{
    int px, py;
    ASSERT_TRUE(PointNoirePalette(bin_, &px, &py));
    Clic(px, py);
    const int bas = lignes_[9];
    const float sp = (float)(lignes_[9] - lignes_[5]) / 4.0f;
    const int x = 500, y = bas + (int)(3 * sp + 0.5f);
    Souris(x, y);
    // The preview's blue head at the mouse, then the program at rest with it.
    auto bleuA = [&](const ScreenImage &i) {
        bool bleu = false;
        for (int v = y - 4; v <= y + 4; v++)
            for (int h = x - 6; h <= x + 6; h++)
                bleu = bleu || i.At(h, v)[2] > i.At(h, v)[0] + 60;
        return bleu;
    };
    for (int essai = 0; essai < 60 && !bleuA(Ecran()); essai++)
        usleep(100000);
    AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 50);
    const ScreenImage image = Ecran();
    CaptureFenetre(fenetre_, "PianoSaisie-ledger-lines");
    const bool bleu = bleuA(image);
    ASSERT_TRUE(bleu) << "the preview shows at the mouse";
    // Ledger lines fall on whole line spaces (a pixel either way for the
    // rounding); the rows between them stay clear left of the head. The
    // third line runs under the head itself.
    for (int k = 1; k <= 2; k++) {
        const int yl = bas + (int)(k * sp + 0.5f);
        const int run = std::max({RunSombre(image, x - 10, x + 10, yl - 1), RunSombre(image, x - 10, x + 10, yl),
                                  RunSombre(image, x - 10, x + 10, yl + 1)});
        EXPECT_GE(run, 8) << "ledger line " << k << " at row " << yl;
    }
    EXPECT_LT(RunSombre(image, x - 10, x - 4, bas + (int)(1.5f * sp + 0.5f)), 3) << "nothing between the lines";

    Souris(px, py);
    // Waited for until no ledger line is left, six seconds at most.
    auto reste = [&](const ScreenImage &i) {
        for (int k = 1; k <= 3; k++) {
            const int yl = bas + (int)(k * sp + 0.5f);
            for (int v = yl - 1; v <= yl + 1; v++)
                if (RunSombre(i, x - 10, x + 10, v) >= 3)
                    return true;
        }
        return false;
    };
    for (int essai = 0; essai < 60 && reste(Ecran()); essai++)
        usleep(100000);
    const ScreenImage apres = Ecran();
    for (int k = 1; k <= 3; k++) {
        const int yl = bas + (int)(k * sp + 0.5f);
        for (int v = yl - 1; v <= yl + 1; v++)
            EXPECT_LT(RunSombre(apres, x - 10, x + 10, v), 3) << "ledger line " << k << " left behind";
    }
}

// The fold button tops the first staff's control column: a click shows the
// other fold icon at once, with the mouse resting on it, and a second click
// the first icon again.
TEST_F(PianoSaisie, TheFoldButtonShowsEachClickAtOnce)
{
    const ScreenImage image = Ecran();
    const int haut = HautColonne(image);
    ASSERT_GE(haut, 0) << "the control column's top edge";
    auto bouton = [&](const ScreenImage &i) {
        std::vector<uint8_t> octets;
        for (int y = haut + 1; y < haut + 12; y++)
            for (int x = 1; x < 13; x++)
                octets.insert(octets.end(), i.At(x, y), i.At(x, y) + 3);
        return octets;
    };
    const std::vector<uint8_t> deplie = bouton(image);
    Clic(7, haut + 6);
    const std::vector<uint8_t> plie = bouton(Ecran());
    CaptureFenetre(fenetre_, "PianoSaisie-folded");
    EXPECT_NE(plie, deplie) << "the fold button shows the folded state";
    Clic(7, haut + 6);
    EXPECT_EQ(bouton(Ecran()), deplie) << "a second click shows the unfolded state again";
}

// Folding the first staff takes its five lines and notes away and brings
// the bass staff up under its one remaining row; unfolding puts both
// staves back where they were.
TEST_F(PianoSaisie, TheFoldButtonFoldsTheStaffAndTheNextStaffMovesUp)
{
    const ScreenImage image = Ecran();
    const int haut = HautColonne(image);
    ASSERT_GE(haut, 0) << "the control column's top edge";
    const int ecart = lignes_[9] - lignes_[5];

    Clic(7, haut + 6);
    // The lines down to the bass staff's old bottom line: the window's
    // bottom bars lie further down.
    std::vector<int> plie;
    for (int essai = 0; essai < 25; essai++, usleep(200000)) {
        plie.clear();
        for (int y : LignesPortee(Ecran(), 250, 600))
            if (y <= lignes_[9])
                plie.push_back(y);
        if (plie.size() == 5)
            break;
    }
    CaptureFenetre(fenetre_, "PianoSaisie-staff-folded");
    ASSERT_EQ(plie.size(), 5u) << "one staff of five lines is left";
    EXPECT_LT(plie[0], lignes_[5] - (lignes_[4] - lignes_[0])) << "the bass staff moved up past the folded staff's height";
    EXPECT_EQ(plie[4] - plie[0], ecart) << "the first lines shown are the bass staff's five";
    EXPECT_GT(plie[0], haut) << "the bass staff starts below the folded staff's row";
    // Between the folded staff's row and the bass staff no staff line is
    // left.
    const ScreenImage replie = Ecran();
    for (int y = haut + 1; y < plie[0] - 1; y++)
        EXPECT_LT(RunSombre(replie, 250, 600, y), 100) << "a line left at row " << y;

    std::vector<int> deplie = Deplie(haut);
    ASSERT_GE(deplie.size(), 10u) << "both staves show again";
    deplie.resize(10);
    EXPECT_EQ(deplie, lignes_) << "unfolded, both staves are back in place";
}

// With the quarter chosen, clicks in the folded first staff's row beside
// its header enter no note, neither on that staff nor on the bass staff:
// unfolded, both staves show what they showed before.
TEST_F(PianoSaisie, ClicksInAFoldedStaffsRowEnterNoNote)
{
    int px, py;
    ASSERT_TRUE(PointNoirePalette(bin_, &px, &py));
    Clic(px, py);
    const ScreenImage image = Ecran();
    const int haut = HautColonne(image);
    ASSERT_GE(haut, 0) << "the control column's top edge";
    // The dark pixels of both staves past their opening signs, but for
    // the step caret across an insertion point (its coloured line) that a
    // click leaves.
    auto encre = [&](const ScreenImage &i) {
        std::vector<bool> curseur(900, false);
        for (int x = 250; x < 900; x++)
            for (int y = lignes_[0] - 30; y <= lignes_[9] + 30; y++)
                if (EncreColoree(i.At(x, y)))
                    for (int d = -8; d <= 8; d++)
                        if (x + d >= 0 && x + d < 900)
                            curseur[x + d] = true;
        std::vector<bool> e;
        for (int y = lignes_[0] - 30; y <= lignes_[9] + 30; y++)
            for (int x = 250; x < 900; x++)
                e.push_back(!curseur[x] && Sombre(i.At(x, y)));
        return e;
    };
    Souris(7, haut + 6);
    const std::vector<bool> avant = encre(Ecran());

    Clic(7, haut + 6);
    std::vector<int> plie;
    for (int essai = 0; essai < 25 && plie.size() != 5; essai++, usleep(200000)) {
        plie.clear();
        for (int y : LignesPortee(Ecran(), 250, 600))
            if (y <= lignes_[9])
                plie.push_back(y);
    }
    ASSERT_EQ(plie.size(), 5u) << "the first staff is folded";
    for (const int x : {400, 650})
        Clic(x, haut + 6);
    CaptureFenetre(fenetre_, "PianoSaisie-folded-clicks");

    std::vector<int> deplie = Deplie(haut);
    ASSERT_GE(deplie.size(), 10u) << "both staves show again";
    AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0);
    const ScreenImage apres = Ecran();
    CaptureFenetre(fenetre_, "PianoSaisie-unfolded-after-clicks");
    EXPECT_TRUE(encre(apres) == avant) << "no note was entered";
}

}  // namespace piano_saisie_program_test
