// The buttons of a dialog in the installed theme, as a person meets them:
// a new score (File > New, OK), then File > Score Settings...; the default
// OK button shows the theme's flat accent through its pulse, and Cancel
// held down shows its pressed face and gives it up when the pointer
// leaves it.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace boutons_theme_program_test {

using namespace programme;

namespace {

const uint32_t kAccent = 0x7CB3F6; // the flat style's accent
const int kFileMenu = 0, kScoreSettingsItem = 21;

bool Near(const uint8_t *p, uint32_t rgb, int slack = 3)
{
    return std::abs(p[0] - (int)(rgb >> 16 & 0xFF)) <= slack && std::abs(p[1] - (int)(rgb >> 8 & 0xFF)) <= slack &&
           std::abs(p[2] - (int)(rgb & 0xFF)) <= slack;
}

// A button face: the longest horizontal run of one colour, 60 to 120
// pixels, in the lower part of the window; its middle row and ends.
struct Face {
    int gauche = -1, droite = -1, y = -1;
    int Milieu() const { return (gauche + droite) / 2; }
};

Face CherchePlage(const ScreenImage &image, uint32_t rgb, int yMin = 40)
{
    Face best;
    int bestRows = 0;
    for (int y = yMin; y < image.height; y++) {
        for (int x = 0, debut = -1; x <= image.width; x++) {
            const bool in = x < image.width && Near(image.At(x, y), rgb);
            if (in && debut < 0)
                debut = x;
            if (!in && debut >= 0) {
                if (x - debut >= 60 && x - debut <= 120) {
                    // The rows the same run spans: a face, not a line.
                    int rows = 0;
                    for (int v = y; v < image.height && Near(image.At(debut + 2, v), rgb); v++)
                        rows++;
                    if (rows >= 8 && rows > bestRows) {
                        bestRows = rows;
                        best.gauche = debut;
                        best.droite = x;
                        best.y = y + rows / 2;
                    }
                }
                debut = -1;
            }
        }
    }
    return best;
}

class BoutonsThemeProgramme : public ProgrammeSurPartition {
protected:
    unsigned long Lance() { return LanceSansFichier(); }
    // The first title is the program's own menu.
    void Menu(int titre, int item) { ProgrammeSurPartition::Menu(titre + 1, item); }
    Face AttendFace(uint32_t rgb, int secondes = 20)
    {
        for (int k = 0; k < secondes * 5; k++, usleep(200000)) {
            ScreenImage image;
            if (!CaptureWindow(fenetre_, image))
                continue;
            const Face f = CherchePlage(image, rgb);
            if (f.gauche >= 0)
                return f;
        }
        return Face();
    }
    const uint8_t *Pixel(ScreenImage &image, int x, int y)
    {
        EXPECT_TRUE(CaptureWindow(fenetre_, image));
        return image.At(x, y);
    }
};

} // namespace

TEST_F(BoutonsThemeProgramme, TheScoreSettingsButtonsDrawInTheTheme)
{
    ASSERT_NE(Lance(), 0u);
    ASSERT_GE(NouvellePartitionClavier(fenetre_).size(), 5u) << "File > New, OK: a score shows its staff";
    Capture("BoutonsTheme-0-new-score");
    Menu(kFileMenu, kScoreSettingsItem);
    const Face ok = AttendFace(kAccent);
    Capture("BoutonsTheme-1-settings");
    ASSERT_GE(ok.gauche, 0) << "the default OK button shows the theme's accent";

    // The pulse runs on: the flat style shows the same accent at every
    // phase, over two seconds of it.
    for (int k = 0; k < 8; k++, usleep(250000)) {
        ScreenImage image;
        const uint8_t *p = Pixel(image, ok.gauche + 6, ok.y);
        EXPECT_TRUE(Near(p, kAccent)) << "capture " << k;
    }

    // Cancel: the white face left of OK on its row.
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(fenetre_, image));
    int cancelDroite = -1;
    for (int x = ok.gauche - 4; x > ok.gauche - 60 && cancelDroite < 0; x--)
        if (Near(image.At(x, ok.y), 0xFFFFFF, 1))
            cancelDroite = x;
    ASSERT_GT(cancelDroite, 0) << "Cancel's face";
    const int cx = cancelDroite - 6, cy = ok.y;
    const std::string w = std::to_string(fenetre_);
    Xdotool({"mousemove", "--window", w, std::to_string(cx), std::to_string(cy)});
    Xdotool({"mousedown", "1"}, 300);
    const uint8_t *pressed = Pixel(image, cx, cy);
    Capture("BoutonsTheme-2-cancel-pressed");
    EXPECT_TRUE(Near(pressed, kAccent)) << "the pressed face takes the accent";
    Xdotool({"mousemove", "--window", w, std::to_string(cx - 200), std::to_string(cy)}, 300);
    const uint8_t *left = Pixel(image, cx, cy);
    EXPECT_TRUE(Near(left, 0xFFFFFF, 1)) << "away from the button, its face comes back";
    Xdotool({"mouseup", "1"}, 300);
    Capture("BoutonsTheme-3-released-outside");
    ASSERT_TRUE(CaptureWindow(fenetre_, image));
    EXPECT_FALSE(Near(image.At(cx, cy), kAccent)) << "released outside, Cancel is not left pressed";
    EXPECT_GE(AttendFace(kAccent, 2).gauche, 0) << "released outside, Cancel does not close the dialog";

    Touche("Escape");
    Xdotool({"mousemove", "--window", w, "5", "300"});
    EXPECT_LT(AttendFace(kAccent, 2).gauche, 0) << "the dialog is gone";
    EXPECT_EQ(kill(p_.Pid(), 0), 0) << "the program runs on";
}

}  // namespace boutons_theme_program_test
