// Printing through the real program, driven with the keyboard only, with
// logging lpstat, lpoptions and lp first on PATH (one printer "P"): a new
// one-staff score, File > Print Score... (Ctrl+P), the preview's Print, two
// copies typed in the job dialog, OK. lp gets one PostScript file whose pages Ghostscript
// renders with the staff's five lines across the page, each page's copies
// together; the print record, with the copies chosen, comes back at the
// next start.
#include "ChildProcess.h"
#include "ImpressionProgrammeTestSupport.h"
#include "PgmTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace impression_program_test {

namespace {

using namespace programme;

class ImpressionProgramme : public ProgrammeImpression {
protected:
    ImpressionProgramme() : ProgrammeImpression("Impression-fin") {}

    void Lance() { ASSERT_NO_FATAL_FAILURE(ProgrammeImpression::Lance("impT")); }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }
    // A click or a text typed, then the program's answer to it (see
    // Touche).
    void Clic(int x, int y)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x),
                                  std::to_string(y), "click", "1"});
    }
    void Tape(const std::string &texte) { XdotoolPuisRepos(p_, x_, {"type", texte}); }
    // A new score from the model chooser's first model (one staff).
    bool NouvellePartition() { return NouvellePartitionClavier(fenetre_).size() == 5; }
};

// Rows of a grey page that are dark over most of the middle half of its
// width: staff lines.
std::vector<int> LignesSombres(const std::string &pgm)
{
    std::vector<int> lignes;
    int l = 0, h = 0;
    const unsigned char *p = PixelsPgm(pgm, &l, &h);
    if (!p)
        return lignes;
    for (int y = 0; y < h; y++) {
        int sombres = 0;
        for (int x = l / 4; x < 3 * l / 4; x++)
            sombres += p[(size_t)y * l + x] < 160;
        if (sombres * 10 >= (l / 2) * 8)
            lignes.push_back(y);
    }
    return lignes;
}

TEST_F(ImpressionProgramme, PrintScoreSendsTheStaffToLpAndTheRecordStays)
{
    Lance();
    ASSERT_TRUE(NouvellePartition()) << "a new score shows one staff";
    Capture("Impression-1-partition");
    // The new score's window spans the screen: its staff crosses the
    // right half of the window.
    const std::vector<int> portee = LignesPortee(Ecran(), 800, 1000);
    ASSERT_GE(portee.size(), 5u);

    // File > Print > Print Score... by its shortcut: the print preview,
    // whose Print button (Return) opens the job dialog, its copies field
    // focused. The pointer crosses the preview's page first, which follows
    // its handles at the printed page's size.
    ToucheFenetre("ctrl+p");
    XdotoolPuisRepos(p_, x_, {"mousemove", "600", "450"});
    XdotoolPuisRepos(p_, x_, {"mousemove", "640", "500"});
    ToucheFenetre("Return");
    Capture("Impression-2-dialogue");
    // Behind the job dialog the score window shows its staff as before,
    // not drawn at the printed page's size.
    const std::vector<int> derriere = LignesPortee(Ecran(), 800, 1000);
    ASSERT_GE(derriere.size(), 5u) << "the staff behind the print dialog";
    EXPECT_EQ(derriere[4] - derriere[0], portee[4] - portee[0]) << "the staff's height behind the print dialog";
    Touche("End");
    Touche("BackSpace");
    Tape("2");
    Touche("Return");

    const std::string travail = AttendTravail();
    Capture("Impression-3-imprime");
    // Printing lays the score out in pages for a while; the window comes
    // back as it was, not fitted to the staves afresh.
    std::vector<int> droite;
    for (int essai = 0; essai < 50 && droite.size() < 5; essai++, usleep(200000))
        droite = LignesPortee(Ecran(), 800, 1000);
    EXPECT_GE(droite.size(), 5u) << "the score window kept its width";
    ASSERT_FALSE(travail.empty()) << "lp received a file";
    EXPECT_EQ(travail.compare(0, 11, "%!PS-Adobe-"), 0);
    const size_t n = travail.find("%%Pages: ");
    ASSERT_NE(n, std::string::npos);
    const int pages = atoi(travail.c_str() + n + 9);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(pages % 2, 0) << "two copies of each page";
    const std::string args = LitFichier(stubs_ + "/lp-args");
    EXPECT_EQ(args.compare(0, 5, "-n\n1\n"), 0) << args;
    EXPECT_NE(args.find("-d\nP\n"), std::string::npos) << args;

    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    std::string gs;
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r72",
                          "-sOutputFile=" + stubs_ + "/page%d.png", stubs_ + "/lp-job.ps"},
                         &gs),
              0)
        << "Ghostscript rejected the print job: " << gs;
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                     "-sOutputFile=" + stubs_ + "/page%d.pgm", stubs_ + "/lp-job.ps"}),
              0);
    // Every printed page holds staves: groups of five dark rows, two or
    // three pixels apart at 72 dpi. Copies follow each other unchanged.
    std::string precedente;
    for (int k = 1; k <= pages; k++) {
        const std::string pgm = LitFichier(stubs_ + "/page" + std::to_string(k) + ".pgm");
        const std::vector<int> lignes = LignesSombres(pgm);
        EXPECT_GE(lignes.size(), 5u) << "page " << k << ": staff lines";
        // The top margin above the title is paper: the window's own
        // drawing never reaches a page being recorded.
        int l = 0, h = 0;
        const unsigned char *p = PixelsPgm(pgm, &l, &h);
        ASSERT_NE(p, nullptr);
        int encre = 0, premierX = -1, premierY = -1;
        for (int y = 0; y < 45 && y < h; y++)
            for (int x = 0; x < 150 && x < l; x++)
                if (p[(size_t)y * l + x] < 160 && encre++ == 0) {
                    premierX = x;
                    premierY = y;
                }
        EXPECT_EQ(encre, 0) << "page " << k << ": ink in the top left margin, first at " << premierX << ","
                            << premierY;
        if (k % 2 == 0) {
            EXPECT_EQ(pgm, precedente) << "page " << k << " repeats its copy";
        }
        precedente = pgm;
    }

    // The record is saved at exit with the copies chosen, read at the next
    // start and written back as it was: a record made afresh would ask
    // for one copy.
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const std::string prm = Cherche(home_, "TPRINT64.PRM");
    ASSERT_FALSE(prm.empty()) << "the print record is saved at exit";
    const std::string octets = LitFichier(prm);
    ASSERT_GT(octets.size(), 5u + 2176u);
    EXPECT_EQ(octets[0], 'X');
    uint32_t longueur = 0;
    memcpy(&longueur, octets.data() + 1, 4);
    EXPECT_EQ(octets.size(), 5u + longueur);
    int16_t copies = 0;
    memcpy(&copies, octets.data() + 5 + 28, 2);
    EXPECT_EQ(copies, 2);

    Lance();
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    EXPECT_EQ(LitFichier(prm), octets) << "the record came back and was written back unchanged";
}


// A grey page read from Ghostscript's raw output.
struct PagePgm {
    int largeur = 0, hauteur = 0;
    const unsigned char *p = nullptr;
    bool Noir(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < largeur && y < hauteur && p[(size_t)y * largeur + x] < 128;
    }
};

// The systems of a printed page: runs of five staff lines, each line the
// first of a run of touching dark rows that LignesSombres gives (2 or 3 at
// 144 dpi, as the line falls on the pixel grid).
std::vector<std::vector<int>> SystemesPage(const std::string &pgm)
{
    std::vector<int> lignes;
    int precedente = -2;
    for (int y : LignesSombres(pgm)) {
        if (y > precedente + 1)
            lignes.push_back(y);
        precedente = y;
    }
    std::vector<std::vector<int>> systemes;
    for (size_t i = 0; i + 5 <= lignes.size();) {
        const int ecart = lignes[i + 1] - lignes[i];
        bool regulier = ecart > 2;
        for (size_t k = 1; k < 5 && regulier; k++)
            regulier = std::abs(lignes[i + k] - lignes[i + k - 1] - ecart) <= 1;
        if (!regulier) {
            i++;
            continue;
        }
        systemes.push_back(std::vector<int>(lignes.begin() + i, lignes.begin() + i + 5));
        i += 5;
    }
    return systemes;
}

// The notes of bar 1 entered with the mouse, then File > Print: on the
// printed page the metre stands clear of the clef, the four notes between
// the metre and bar 1's bar line, and every system but the last runs to
// the right margin, where its last bar line closes its lines.
TEST_F(ImpressionProgramme, PrintedPageKeepsNotesInTheirBarsAndFillsTheWidth)
{
    Lance();
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    const char *bin = getenv("BREVANO_BINARY_DIR");
    {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNoirePalette(bin ? bin : ".", &x, &y));
        Clic(x, y);
    }
    for (int k = 0; k < 4; k++) {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNotePremiereMesure(Ecran(), lignes, k, &x, &y)) << "the staff and its first bar line";
        Clic(x, y);
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 50);
    }
    Capture("Impression-notes-partition");
    ToucheFenetre("ctrl+p");
    ToucheFenetre("Return"); // the preview's Print
    Touche("Return");
    const std::string travail = AttendTravail();
    ASSERT_FALSE(travail.empty()) << "lp received a file";
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    std::string gs;
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r144",
                          "-sOutputFile=" + stubs_ + "/notes%d.png", stubs_ + "/lp-job.ps"},
                         &gs),
              0)
        << "Ghostscript rejected the print job: " << gs;
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r144",
                          "-sOutputFile=" + stubs_ + "/notes%d.pgm", stubs_ + "/lp-job.ps"}),
              0);
    const std::string pgm = LitFichier(stubs_ + "/notes1.pgm");
    PagePgm page;
    page.p = PixelsPgm(pgm, &page.largeur, &page.hauteur);
    ASSERT_NE(page.p, nullptr);
    {
        std::vector<uint8_t> rgb;
        for (int k = 0; k < page.largeur * page.hauteur; k++)
            rgb.insert(rgb.end(), 3, page.p[k]);
        WritePngArtifact("Impression-notes-page1.png", page.largeur, page.hauteur, rgb);
    }
    const std::vector<std::vector<int>> systemes = SystemesPage(pgm);
    ASSERT_GE(systemes.size(), 2u) << "a page of systems";
    // Where each system's middle line starts and ends.
    std::vector<int> gauches, droites;
    for (const std::vector<int> &l : systemes) {
        int g = page.largeur / 2, d = page.largeur / 2;
        while (g > 0 && (page.Noir(g - 1, l[2]) || page.Noir(g - 1, l[2] + 1)))
            g--;
        while (d + 1 < page.largeur && (page.Noir(d + 1, l[2]) || page.Noir(d + 1, l[2] + 1)))
            d++;
        gauches.push_back(g);
        droites.push_back(d);
    }
    // The bar lines of a system: columns dark from its top line to its
    // bottom one, with paper on either side in the spaces.
    auto barres = [&](const std::vector<int> &l, int g, int d) {
        std::vector<int> b;
        for (int x = g + 2; x <= d + 1; x++) {
            bool pleine = true;
            for (int y = l[0]; y <= l[4] && pleine; y++)
                pleine = page.Noir(x, y) || page.Noir(x + 1, y);
            for (int i = 0; i < 4 && pleine; i++) {
                const int y = (l[i] + l[i + 1]) / 2;
                pleine = !page.Noir(x - 3, y) && !page.Noir(x + 4, y);
            }
            if (pleine && (b.empty() || x > b.back() + 3))
                b.push_back(x);
        }
        return b;
    };
    for (size_t s = 0; s + 1 < systemes.size(); s++) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(droites[s], droites[0], 1) << "every full system ends at the right margin";
        EXPECT_GT(page.largeur - droites[s], 20) << "inside the paper";
        const std::vector<int> b = barres(systemes[s], gauches[s], droites[s]);
        ASSERT_GE(b.size(), 2u);
        EXPECT_LE(std::abs(b.back() - droites[s]), 2) << "the last bar line closes the lines";
    }
    // Bar 1: runs of columns holding ink off the staff lines, from two
    // spaces above the staff to two below; the clef, the metre, then four
    // notes, all left of its bar line.
    const std::vector<int> &l = systemes[0];
    const int espace = (l[4] - l[0]) / 4;
    const std::vector<int> b = barres(l, gauches[0], droites[0]);
    ASSERT_GE(b.size(), 2u);
    // A staff line's rows: every dark row of its run, two or three.
    std::vector<bool> ligneDePortee((size_t)page.hauteur);
    for (int y : LignesSombres(pgm))
        ligneDePortee[(size_t)y] = true;
    std::vector<std::pair<int, int>> runs;
    int debut = -1;
    for (int x = gauches[0] + 2; x < b[0] - 1; x++) {
        bool encre = false;
        for (int y = l[0] - 2 * espace; y < l[4] + 2 * espace && !encre; y++)
            encre = !ligneDePortee[(size_t)y] && page.Noir(x, y);
        if (encre && debut < 0)
            debut = x;
        if (!encre && debut >= 0) {
            runs.push_back({debut, x - 1});
            debut = -1;
        }
    }
    if (debut >= 0)
        runs.push_back({debut, b[0] - 2});
    std::string vus;
    for (const auto &r : runs)
        vus += std::to_string(r.first) + "-" + std::to_string(r.second) + " ";
    ASSERT_GE(runs.size(), 6u) << "clef, metre and four notes before bar 1's bar line: " << vus;
    EXPECT_LT(runs.back().second + 2, b[0]) << "the last note stands clear of the bar line: " << vus;
    // The metre stands clear of the clef: half a space of paper at least.
    EXPECT_GE(runs[1].first - runs[0].second - 1, espace / 2) << "the clef and the metre: " << vus;
    // One note a run: its head, with the ledger line of C4 a little wider.
    for (size_t k = runs.size() - 4; k < runs.size(); k++)
        EXPECT_LE(2 * (runs[k].second - runs[k].first + 1), 5 * espace) << "a note in run " << k << ": " << vus;
}

} // namespace

}  // namespace impression_program_test
