// Page view through the real program, with the mouse and the keyboard only:
// a new one-staff score, a note clicked in, Views > Page View shows the page
// on the desk with the staff inside its printable area and the page count
// in the navigation bar; Views > Scrolling View brings the staff band back.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "PageVueProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vue_page_program_test {

namespace {

using namespace programme;

class VuePageProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        std::ofstream(home_ + "/.asoundrc")
            << "pcm.!default { type file slave.pcm \"null\" file \"" << home_
            << "/out.raw\" format \"raw\" hint { show on description \"Test output\" } }\n";
        ASSERT_EQ(chdir(home_.c_str()), 0);
        char nom[32];
        snprintf(nom, sizeof nom, "vpgT%08d", (int)getpid());
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {nom}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = programme::FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("VuePage-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    // Views menu: its title is the last of the bar; an item row of its pane.
    void MenuVues(int yItem)
    {
        ChoisitMenuVues(Ecran(), [&](int x, int y) { Clic(x, y); }, yItem);
    }
    // Drags the mouse with the button down (window coordinates).
    void Glisse(int x0, int y0, int x1, int y1)
    {
        const std::string w = std::to_string(fenetre_);
        RunXdotool({"mousemove", "--window", w, std::to_string(x0), std::to_string(y0), "mousedown", "1"});
        usleep(300000);
        for (int k = 1; k <= 4; k++) {
            RunXdotool({"mousemove", "--window", w, std::to_string(x0 + (x1 - x0) * k / 4),
                        std::to_string(y0 + (y1 - y0) * k / 4)});
            usleep(150000);
        }
        programme::XdotoolPuisRepos(p_, x_, {"mouseup", "1"}, 300, 20000);
    }

    std::vector<int> AttendPortee() { return AttendLignesPortee(fenetre_); }

    // A new one-staff score from the model chooser; its staff lines.
    std::vector<int> NouvellePartition() { return NouvellePartitionClavier(fenetre_); }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(VuePageProgramme, ViewsMenuShowsThePageAndGoesBack)
{
    const std::vector<int> lignes = NouvellePartition();
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";

    // A note clicked into the first bar, two fifths of the way from the
    // staff's start to its first bar line.
    {
        const ScreenImage image = Ecran();
        const int x = XDansPremiereMesure(image, lignes);
        ASSERT_GT(x, 0);
        Clic(x, lignes[2]);
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300,
                                    20000);
    }
    Capture("VuePage-1-note");
    {
        const ScreenImage image = Ecran();
        for (int y = 0; y < image.height; y += 7)
            for (int x = 0; x < image.width; x += 7)
                ASSERT_FALSE(Bureau(image.At(x, y))) << "no page desk in the scrolling view";
    }

    // Views > Page View (the first item): the desk, a white sheet, the
    // printable area's outline, and the staff's five lines inside it.
    MenuVues(28);
    Cadre marges;
    for (int essai = 0; essai < 50 && marges.Vide(); essai++, usleep(200000))
        marges = CadreMarges(Ecran());
    Capture("VuePage-2-page-view");
    ASSERT_FALSE(marges.Vide()) << "the printable area of a page shows";
    {
        const ScreenImage image = Ecran();
        EXPECT_TRUE(Bureau(image.At(marges.gauche - 30, marges.haut + 50))) << "the desk left of the sheet";
        EXPECT_TRUE(Blanc(image.At(marges.gauche - 5, marges.haut + 50))) << "the sheet's margin is white";
        EXPECT_TRUE(Blanc(image.At((marges.gauche + marges.droite) / 2, marges.haut + 5)));
        const int x0 = marges.gauche + (marges.droite - marges.gauche) / 3;
        const int x1 = marges.droite - 20;
        const std::vector<int> page = LignesPage(image, x0, x1, marges.haut + 1);
        ASSERT_GE(page.size(), 5u) << "the first system's staff on the page";
        EXPECT_GT(page[0], marges.haut);
        EXPECT_LT(page[4], marges.bas);
        EXPECT_LE(page[4] - page[0], 4 * 12) << "five lines of one staff";
        // Its lines stop inside the printable area.
        for (int x = marges.droite + 1; x < marges.droite + 10 && x < image.width; x++)
            EXPECT_FALSE(Sombre(image.At(x, page[0]))) << x;
    }

    // The navigation bar of the pane's bottom row: the window is made
    // shorter by its grow box, right of the vertical scroll bar's column
    // below the desk, until the bar is clear of the palettes.
    {
        const ScreenImage image = Ecran();
        const int y = marges.haut + 50;
        int droite = marges.droite;
        while (droite + 1 < image.width && !Bureau(image.At(droite, y)))
            droite++;
        while (droite + 1 < image.width && Bureau(image.At(droite + 1, y)))
            droite++;
        // Down the scroll bar's column to the window's bottom edge.
        const int xb = droite + 8;
        int bas = y;
        const uint8_t *fond = image.At(image.width - 5, image.height - 120);
        while (bas + 1 < image.height && !Couleur(image.At(xb, bas + 1), fond[0], fond[1], fond[2]))
            bas++;
        Glisse(xb, bas - 4, xb, bas - 250);
    }
    Capture("VuePage-3-page-count");
    {
        // Down the desk left of the sheet to the pane's bottom; the bar
        // below it, from the pane's left edge, carries the counters' text.
        const ScreenImage image = Ecran();
        const Cadre apres = CadreMarges(image);
        ASSERT_FALSE(apres.Vide());
        const int xd = apres.gauche - 20;
        ASSERT_TRUE(Bureau(image.At(xd, apres.haut)));
        int bas = apres.haut;
        while (bas + 1 < image.height && Bureau(image.At(xd, bas + 1)))
            bas++;
        int gauche = xd;
        while (gauche > 0 && Bureau(image.At(gauche - 1, bas)))
            gauche--;
        int encre = 0;
        for (int y = bas + 1; y < bas + 17 && y < image.height; y++)
            for (int x = gauche + 60; x < gauche + 150 && x < image.width; x++)
                encre += Sombre(image.At(x, y));
        EXPECT_GT(encre, 20) << "the page counter below the pane at row " << bas << ", from x " << gauche;
    }

    // Views > Scrolling View (the second item): the staff band is back.
    MenuVues(44);
    std::vector<int> retour;
    bool bureau = true;
    for (int essai = 0; essai < 50 && (retour.size() != 5 || bureau); essai++, usleep(200000)) {
        const ScreenImage image = Ecran();
        retour = LignesPortee(image, 200, 500);
        bureau = false;
        for (int y = 0; y < image.height && !bureau; y += 7)
            for (int x = 0; x < image.width && !bureau; x += 7)
                bureau = Bureau(image.At(x, y));
    }
    Capture("VuePage-4-scrolling-view");
    EXPECT_EQ(retour.size(), 5u) << "one staff band again";
    EXPECT_FALSE(bureau) << "no desk left";
}

namespace {

// How dark a pixel is, grey included: 0 for white, 255 for black.
int Noirceur(const ScreenImage &image, int x, int y)
{
    const uint8_t *p = image.At(x, y);
    return 255 - (p[0] + p[1] + p[2]) / 3;
}

} // namespace

// C4 E4 G4 C5 clicked in as quarters, each where the staff's empty time
// starts, and G4 in bar 2: in page view, at the page's scale, the first bar
// shows its clef, its metre and four notes, each stem on its head and each
// left of its bar line, and the second bar its G4 alone.
TEST_F(VuePageProgramme, NotesStayInTheirBarInPageView)
{
    const std::vector<int> lignes = NouvellePartition();
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300,
                                    20000);
    }
    for (int k = 0; k < 4; k++) {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNotePremiereMesure(Ecran(), lignes, k, &x, &y)) << "the staff and its first bar line";
        Clic(x, y);
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300,
                                    20000);
    }
    // G4 on the first beat of bar 2: a click in the second bar's empty time,
    // three spaces right of the first bar line.
    {
        const ScreenImage image = Ecran();
        const std::vector<int> l = LignesPortee(image, 200, 500);
        int debut, barre;
        ASSERT_EQ(l.size(), 5u);
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre));
        const int interligne = (l[4] - l[0]) / 4;
        Clic(barre + 3 * interligne, l[3]);
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300,
                                    20000);
    }
    Capture("VuePage-notes-scrolling");

    MenuVues(28);
    Cadre marges;
    for (int essai = 0; essai < 50 && marges.Vide(); essai++, usleep(200000))
        marges = CadreMarges(Ecran());
    programme::ReponseProgramme(p_, x_);
    Capture("VuePage-notes-page");
    ASSERT_FALSE(marges.Vide()) << "the printable area of a page shows";
    const ScreenImage image = Ecran();
    const std::vector<int> page =
        LignesPage(image, marges.gauche + (marges.droite - marges.gauche) / 3, marges.droite - 20, marges.haut + 1);
    ASSERT_GE(page.size(), 5u) << "the first system's staff";
    const int haut = page[0], bas = page[4], espace = (bas - haut) / 4;
    ASSERT_GT(espace, 2);
    // The staff's start: where its bottom line begins.
    int gauche = marges.gauche + 1;
    while (gauche < marges.droite && Noirceur(image, gauche, bas) < 20)
        gauche++;
    // Black or grey ink, not the colours of the cursor or of the rests
    // that fill empty time.
    auto gris = [&](int x, int y) {
        const uint8_t *p = image.At(x, y);
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 40;
    };
    // The bar lines: thin columns inked from the top line to the bottom
    // one, with white on either side in the spaces.
    std::vector<int> barres;
    for (int x = gauche + 3; x + 3 < marges.droite; x++) {
        bool pleine = true;
        for (int y = haut; y <= bas && pleine; y++)
            pleine = Noirceur(image, x, y) + Noirceur(image, x + 1, y) >= 60 && gris(x, y);
        for (int i = 0; i < 4 && pleine; i++) {
            const int y = (page[i] + page[i + 1]) / 2;
            pleine = Noirceur(image, x - 2, y) < 40 && Noirceur(image, x + 3, y) < 40;
        }
        if (pleine && (barres.empty() || x > barres.back() + 2))
            barres.push_back(x);
    }
    ASSERT_GE(barres.size(), 2u) << "the bar lines of bars 1 and 2";
    // Symbols: runs of columns holding black or grey ink off the staff
    // lines, from two spaces above the staff to two below.
    auto encre = [&](int x, int y) { return Noirceur(image, x, y) >= 40 && gris(x, y); };
    auto symboles = [&](int x0, int x1) {
        std::vector<std::pair<int, int>> runs;
        int debut = -1;
        for (int x = x0; x <= x1; x++) {
            bool ink = false;
            for (int y = haut - 2 * espace; y < bas + 2 * espace && !ink && x < x1; y++) {
                const bool ligne = std::any_of(page.begin(), page.begin() + 5, [&](int l) { return std::abs(y - l) <= 1; });
                ink = !ligne && encre(x, y);
            }
            if (ink && debut < 0)
                debut = x;
            if (!ink && debut >= 0) {
                runs.push_back({debut, x - 1});
                debut = -1;
            }
        }
        return runs;
    };
    // A note: no wider than two spaces, with a stem of three spaces or more.
    auto note = [&](const std::pair<int, int> &run) {
        int hampe = 0;
        for (int x = run.first; x <= run.second; x++)
            for (int y = haut - 2 * espace, n = 0; y < bas + 2 * espace; y++) {
                n = encre(x, y) ? n + 1 : 0;
                hampe = std::max(hampe, n);
            }
        return hampe >= 3 * espace && run.second - run.first + 1 <= 2 * espace;
    };
    const std::vector<std::pair<int, int>> mesure = symboles(gauche + 3, barres[0] - 1);
    std::string vus;
    for (const auto &r : mesure)
        vus += std::to_string(r.first) + "-" + std::to_string(r.second) + " ";
    ASSERT_GE(mesure.size(), 5u) << "the clef and metre, then four notes: " << vus;
    for (size_t k = mesure.size() - 4; k < mesure.size(); k++)
        EXPECT_TRUE(note(mesure[k])) << "a note, its stem on its head, at x " << mesure[k].first << ": " << vus;
    EXPECT_FALSE(note(mesure[mesure.size() - 5])) << "the first bar holds four notes: " << vus;
    // Bar 2 shows its G4 alone: the C5 of bar 1's fourth beat drawn past
    // the bar line would stand beside it.
    const std::vector<std::pair<int, int>> seconde = symboles(barres[0] + 3, barres[1] - 1);
    EXPECT_EQ(seconde.size(), 1u) << "the second bar's G4 alone";
    for (const auto &r : seconde)
        EXPECT_TRUE(note(r)) << "only notes in the second bar, at x " << r.first;
    for (size_t k = mesure.size() - 4; k < mesure.size(); k++)
        EXPECT_LT(mesure[k].second, barres[0]) << "note " << k << " left of bar 1's bar line: " << vus;
}

}  // namespace vue_page_program_test
