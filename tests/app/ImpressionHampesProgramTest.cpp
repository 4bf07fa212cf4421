// A printed page shows every stem the screen shows: a new one-staff score,
// quarters D4, F4, A4 and C5 clicked into its first bar from the
// note-values palette, File > Print Score... (Ctrl+P) to a logging lp first
// on PATH, and the page Ghostscript renders at 300 dpi. D4 hangs under the
// staff: its up stem starts below the bottom line, where the page's staff
// drawing must not leave it out.
#include "ChildProcess.h"
#include "PgmTestSupport.h"
#include "PngArtifacts.h"
#include "ImpressionProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace impression_hampes_program_test {

namespace {

using namespace programme;

class ImpressionHampes : public ProgrammeImpression {
protected:
    ImpressionHampes() : ProgrammeImpression("ImpressionHampes-fin") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeImpression::SetUp());
        ASSERT_NO_FATAL_FAILURE(Demarre("impH"));
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 30000);
    }
    // A click, then the pointer off the score, each followed by the
    // program's answer to it (see AttendRepos).
    void Clic(int x, int y)
    {
        XdotoolPuisRepos(
            p_, x_,
            {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click", "1"},
            300, 20000);
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300, 20000);
    }
};

// A grey page rendered by Ghostscript.
struct PagePgm {
    std::string octets;
    const unsigned char *p = nullptr;
    int l = 0, h = 0;
    bool Noir(int x, int y) const { return x >= 0 && y >= 0 && x < l && y < h && p[(size_t)y * l + x] < 128; }
};

// The first staff of the page: the top rows of its five lines (rows dark
// over most of the middle half of the width, a line's rows taken as one).
std::vector<int> PremierePortee(const PagePgm &page)
{
    std::vector<int> lignes;
    int derniere = -10;
    for (int y = 0; y < page.h && lignes.size() < 5; y++) {
        int noirs = 0;
        for (int x = page.l / 4; x < 3 * page.l / 4; x++)
            noirs += page.Noir(x, y);
        if (noirs * 10 >= (page.l / 2) * 8) {
            if (y > derniere + 1)
                lignes.push_back(y);
            derniere = y;
        }
    }
    return lignes;
}

// Runs of dark pixels along row y from x0 to x1, at least `large` wide:
// (first x, last x) of each.
std::vector<std::pair<int, int>> Traits(const PagePgm &page, int y, int x0, int x1, int large)
{
    std::vector<std::pair<int, int>> traits;
    for (int x = x0; x < x1;) {
        if (!page.Noir(x, y)) {
            x++;
            continue;
        }
        int fin = x;
        while (fin + 1 < x1 && page.Noir(fin + 1, y))
            fin++;
        if (fin - x + 1 >= large)
            traits.push_back({x, fin});
        x = fin + 1;
    }
    return traits;
}

// The longest run of dark rows upward from y in any of the columns x0..x1.
int HampeMontante(const PagePgm &page, int x0, int x1, int y)
{
    int meilleure = 0;
    for (int x = x0; x <= x1; x++) {
        int n = 0;
        while (page.Noir(x, y - n))
            n++;
        meilleure = std::max(meilleure, n);
    }
    return meilleure;
}

} // namespace

TEST_F(ImpressionHampes, ThePrintedPageKeepsTheStemOfANoteUnderTheStaff)
{
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
    }
    // D4 two fifths into the first bar, then F4, A4 and C5 each in the
    // bar's empty time, just left of its bar line.
    const int sp = (lignes[4] - lignes[0]) / 4;
    const int rangs[4] = {lignes[4] + sp / 2, lignes[4] - sp / 2, lignes[3] - sp / 2, lignes[2] - sp / 2};
    for (int k = 0; k < 4; k++) {
        const ScreenImage image = EcranFenetre(fenetre_);
        const std::vector<int> l = LignesPortee(image, 200, 500);
        int debut, barre;
        ASSERT_EQ(l.size(), 5u);
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre));
        const int x = k == 0 ? debut + (barre - debut) * 2 / 5 : barre - sp;
        Clic(x, rangs[k] + l[0] - lignes[0]);
    }
    CaptureFenetre(fenetre_, "ImpressionHampes-ecran");

    // The print preview first: Return is its Print button, then the job
    // dialog's OK.
    ToucheFenetre("ctrl+p");
    ToucheFenetre("Return");
    RunXdotool({"key", "Return"});
    const std::string travail = AttendTravail();
    ASSERT_FALSE(travail.empty()) << "lp received a file";
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    std::string gs;
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r300", "-dFirstPage=1",
                          "-dLastPage=1", "-sOutputFile=" + stubs_ + "/page.pgm", stubs_ + "/lp-job.ps"},
                         &gs),
              0)
        << "Ghostscript rejected the print job: " << gs;
    mkdir((bin_ + "/test-artifacts").c_str(), 0755);
    RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r300", "-dFirstPage=1",
                "-dLastPage=1", "-sOutputFile=" + bin_ + "/test-artifacts/ImpressionHampes-page.png",
                stubs_ + "/lp-job.ps"});
    PagePgm page;
    page.octets = LitFichier(stubs_ + "/page.pgm");
    page.p = PixelsPgm(page.octets, &page.l, &page.h);
    ASSERT_NE(page.p, nullptr);
    const std::vector<int> portee = PremierePortee(page);
    ASSERT_EQ(portee.size(), 5u) << "the first system's staff";
    const int haut = portee[0], bas = portee[4], e = (bas - haut) / 4;
    ASSERT_GT(e, 10) << "a line spacing of some 20 pixels at 300 dpi";

    // The staff's start and its first bar line: the first column right of
    // the clef and metre dark from the top line to the bottom one, alone in
    // the spaces.
    int gauche = 0;
    while (gauche < page.l && !page.Noir(gauche, bas))
        gauche++;
    int barre = 0;
    for (int x = gauche + 6 * e; x < page.l && !barre; x++) {
        bool pleine = true;
        for (int y = haut; y <= bas + 1 && pleine; y++)
            pleine = page.Noir(x, y) || page.Noir(x + 1, y);
        // Paper on either side in every space: no head beside it.
        for (int i = 0; i < 4 && pleine; i++)
            pleine = !page.Noir(x - 3, haut + i * e + e / 2) && !page.Noir(x + e / 2, haut + i * e + e / 2);
        if (pleine)
            barre = x;
    }
    ASSERT_GT(barre, 0) << "the first bar line";

    // Heads: runs at least 0.8 spaces wide on each note's centre row,
    // found from the bar line leftwards: each note's head is the last one
    // on its row before the next note's head (the clef's tail and the
    // metre stand further left; stems are narrower).
    const int centres[4] = {bas + e / 2, bas - e / 2, bas - 3 * e / 2, bas - 5 * e / 2};
    const char *noms[4] = {"D4", "F4", "A4", "C5"};
    std::pair<int, int> tetes[4];
    int avant = barre;
    for (int k = 3; k >= 0; k--) {
        const std::vector<std::pair<int, int>> t = Traits(page, centres[k], gauche, avant, e * 8 / 10);
        ASSERT_FALSE(t.empty()) << noms[k] << "'s head, row " << centres[k] << " from " << gauche << " to " << avant
                                << ", staff " << haut << ".." << bas;
        tetes[k] = t.back();
        avant = tetes[k].first;
    }
    // Every stem is some 3.5 spaces: up on the right of the head for D4, F4
    // and A4; C5, above the middle line, has its stem down.
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(noms[k]);
        const int longueur = HampeMontante(page, tetes[k].second - e / 4, tetes[k].second + 1, centres[k] - e / 2);
        EXPECT_GE(longueur, 5 * e / 2) << "an up stem on the head's right, head at x " << tetes[k].first << ".."
                                       << tetes[k].second << ", row " << centres[k];
    }
}

}  // namespace impression_hampes_program_test
