// A score window's scroll bar in the installed vector theme, as a person
// meets it: a new score (File > New, OK); the horizontal thumb dragged
// along its track lands where it was dropped and the staff follows; a
// click in the track beside the thumb moves the view on by a page; then in
// File > Score Settings... a click on a ticked check box clears its mark
// and a second click puts it back. The vector look draws no arrows: its
// thumb travels the whole bar.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ascenseurs_theme_program_test {

using namespace programme;

namespace {

// The vector thumb's grey: 0.76 of white, the same in the three channels.
bool GrisPouce(const uint8_t *p)
{
    return p[0] >= 188 && p[0] <= 200 && std::abs(p[0] - p[1]) <= 2 && std::abs(p[1] - p[2]) <= 2;
}

// A thumb: the topmost run of thumb grey 40 pixels long or more that keeps
// its ends over 6 rows (a bar's thumb, not a line of text), below `haut`.
struct Pouce {
    int gauche = -1, droite = -1, y = -1;
    int Milieu() const { return (gauche + droite) / 2; }
};

Pouce CherchePouce(const ScreenImage &image, int haut)
{
    for (int y = haut; y + 6 < image.height; y++) {
        for (int x = 0, debut = -1; x <= image.width; x++) {
            const bool in = x < image.width && GrisPouce(image.At(x, y));
            if (in && debut < 0)
                debut = x;
            if (!in && debut >= 0) {
                if (x - debut >= 40) {
                    int rows = 0;
                    for (int v = y; v < image.height && GrisPouce(image.At(debut + 4, v)) &&
                                    GrisPouce(image.At(x - 5, v));
                         v++)
                        rows++;
                    if (rows >= 6) {
                        Pouce p;
                        p.gauche = debut;
                        p.droite = x;
                        p.y = y + rows / 2;
                        return p;
                    }
                }
                debut = -1;
            }
        }
    }
    return Pouce();
}

// The bar lines across the staff: columns dark on every staff line and
// between them, left to right.
std::vector<int> BarresMesure(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> xs;
    if (lignes.size() < 5)
        return xs;
    for (int x = 0; x < image.width; x++) {
        bool barre = true;
        for (int y = lignes[0]; y <= lignes[4] && barre; y++)
            barre = Sombre(image.At(x, y));
        if (barre && (xs.empty() || x > xs.back() + 2))
            xs.push_back(x);
    }
    return xs;
}

// A ticked check box of the vector look: a block of its accent fill at
// least 8 pixels square; its top-left corner, or (-1, -1).
bool Accent(const uint8_t *p) { return p[0] < 20 && std::abs(p[1] - 0xA4) <= 12 && p[2] > 235; }

std::pair<int, int> CaseCochee(const ScreenImage &image)
{
    for (int y = 0; y + 8 < image.height; y++)
        for (int x = 0; x + 8 < image.width; x++) {
            bool bloc = true;
            for (int k = 0; k < 8 && bloc; k++)
                bloc = Accent(image.At(x + k, y)) && Accent(image.At(x, y + k));
            if (bloc)
                return {x, y};
        }
    return {-1, -1};
}

const int kFileMenu = 0, kScoreSettingsItem = 21;

class AscenseursThemeProgramme : public ProgrammeSurPartition {
protected:
    unsigned long Lance() { return LanceSansFichier(); }
    // The first title is the program's own menu.
    void Menu(int titre, int item) { ProgrammeSurPartition::Menu(titre + 1, item); }
    // The thumb once the window has settled, or none after 10 s.
    Pouce AttendPouce(int haut, ScreenImage &image)
    {
        for (int k = 0; k < 50; k++, usleep(200000)) {
            if (!CaptureWindow(fenetre_, image))
                continue;
            const Pouce p = CherchePouce(image, haut);
            if (p.gauche >= 0)
                return p;
        }
        return Pouce();
    }
};

} // namespace

TEST_F(AscenseursThemeProgramme, TheThumbFollowsTheMouseAndTheStaffFollowsTheThumb)
{
    ASSERT_NE(Lance(), 0u);
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_GE(lignes.size(), 5u) << "File > New, OK: a score shows its staff";
    ScreenImage avant;
    const Pouce p0 = AttendPouce(lignes[4] + 4, avant);
    WritePngArtifact("AscenseursTheme-0-new-score", avant.width, avant.height, avant.rgb);
    ASSERT_GE(p0.gauche, 0) << "the score's horizontal scroll bar shows its thumb";
    const std::vector<int> barres0 = BarresMesure(avant, lignes);
    ASSERT_GE(barres0.size(), 2u) << "bar lines across the staff";

    // Drag the thumb 200 pixels right: it lands there (within a pixel of
    // rounding) and the staff shows later bars.
    const std::string w = std::to_string(fenetre_);
    const int dx = 200;
    Xdotool({"mousemove", "--window", w, std::to_string(p0.Milieu()), std::to_string(p0.y)});
    Xdotool({"mousedown", "1"}, 200);
    for (int step = 1; step <= 4; step++)
        Xdotool({"mousemove", "--window", w, std::to_string(p0.Milieu() + dx * step / 4), std::to_string(p0.y)},
                100);
    Xdotool({"mouseup", "1"}, 500);
    ScreenImage apres;
    Pouce p1;
    for (int k = 0; k < 25 && (p1.gauche < 0 || p1.gauche == p0.gauche); k++, usleep(200000))
        p1 = AttendPouce(lignes[4] + 4, apres);
    WritePngArtifact("AscenseursTheme-1-dragged", apres.width, apres.height, apres.rgb);
    ASSERT_GE(p1.gauche, 0) << "the thumb is still drawn";
    EXPECT_NEAR(p1.gauche - p0.gauche, dx, 2) << "the thumb lands where it was dropped";
    EXPECT_NEAR(p1.droite - p1.gauche, p0.droite - p0.gauche, 1) << "the thumb keeps its length";
    const std::vector<int> barres1 = BarresMesure(apres, lignes);
    EXPECT_NE(barres1, barres0) << "the staff scrolled with the thumb";

    // A click in the track right of the thumb moves the view on by a page:
    // the thumb moves right again, the staff with it.
    const int clic = p1.droite + 20;
    ASSERT_LT(clic, apres.width - 20) << "room right of the thumb";
    Xdotool({"mousemove", "--window", w, std::to_string(clic), std::to_string(p1.y), "click", "1"}, 500);
    ScreenImage page;
    Pouce p2;
    for (int k = 0; k < 25 && (p2.gauche < 0 || p2.gauche == p1.gauche); k++, usleep(200000))
        p2 = AttendPouce(lignes[4] + 4, page);
    WritePngArtifact("AscenseursTheme-2-page", page.width, page.height, page.rgb);
    ASSERT_GE(p2.gauche, 0);
    EXPECT_GT(p2.gauche, p1.gauche) << "a click beside the thumb pages on";
    EXPECT_NE(BarresMesure(page, lignes), barres1) << "the staff follows the page step";

    ASSERT_NO_FATAL_FAILURE(Menu(kFileMenu, kScoreSettingsItem));
    ScreenImage reglages;
    std::pair<int, int> coin = {-1, -1};
    for (int k = 0; k < 50 && coin.first < 0; k++, usleep(200000))
        if (CaptureWindow(fenetre_, reglages))
            coin = CaseCochee(reglages);
    WritePngArtifact("AscenseursTheme-3-settings", reglages.width, reglages.height, reglages.rgb);
    ASSERT_GE(coin.first, 0) << "Score Settings shows a ticked check box";
    const std::string cx = std::to_string(coin.first + 5), cy = std::to_string(coin.second + 5);
    ScreenImage coche;
    Xdotool({"mousemove", "--window", w, cx, cy, "click", "1"}, 500);
    bool efface = false;
    for (int k = 0; k < 25 && !efface; k++, usleep(200000))
        efface = CaptureWindow(fenetre_, coche) && !Accent(coche.At(coin.first + 1, coin.second + 1));
    WritePngArtifact("AscenseursTheme-4-unticked", coche.width, coche.height, coche.rgb);
    EXPECT_TRUE(efface) << "a click clears the box's mark";
    Xdotool({"mousemove", "--window", w, cx, cy, "click", "1"}, 500);
    bool remis = false;
    for (int k = 0; k < 25 && !remis; k++, usleep(200000))
        remis = CaptureWindow(fenetre_, coche) && Accent(coche.At(coin.first + 1, coin.second + 1));
    EXPECT_TRUE(remis) << "a second click ticks it again";
    Touche("Escape");
    EXPECT_EQ(kill(p_.Pid(), 0), 0) << "the program runs on";
}

}  // namespace ascenseurs_theme_program_test
