// Whole-program tests of the dock on a 1920 x 1080 screen: the program on a
// new score with its window over the whole screen, Windows > Dock from the
// menu bar, and the band read from the screen.
#pragma once

#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace programme {

// The colours of the band: the note values' group, the band's green, and
// the selected cell's image over the lightened icon (a light blue).
inline bool MagentaDock(const uint8_t *p) { return p[0] > 150 && p[2] > 150 && p[1] < 140; }
inline bool VertDock(const uint8_t *p) { return p[1] > 150 && p[0] < 170 && p[2] < 170; }
inline bool BleuDock(const uint8_t *p) { return p[2] > 180 && p[0] < 200 && p[2] > p[0] + 30; }

// A program test of the dock: its own 1920 x 1080 display with a window
// manager, silent sound, HOME made current. Clicks are the test's own (a
// test picks the pauses its steps need).
class ProgrammeDock : public ::testing::Test {
protected:
    static constexpr size_t kTitreFenetres = 6;
    static constexpr int kLigneDock = 0;
    static constexpr int kL = 1920, kH = 1080;
    // The dock: 137 pixels under the menu bar, its rows 41 high, the third
    // row from 83.
    static constexpr int kEpaisseur = 137, kRangee3 = 83;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, kL, kH, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    virtual void Clic(int x, int y) = 0;

    // The program on a new score, its window over the whole screen, until
    // two staves show (the screen recorded as `capture` when they do not).
    void Lance(const std::string &capture)
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
        RunXdotool({"windowmove", std::to_string(fenetre_), "0", "0"});
        // The window and its frame inside the screen, so that it can be read back.
        RunXdotool({"windowsize", std::to_string(fenetre_), std::to_string(kL - 2), std::to_string(kH - 80)});
        std::vector<int> lignes;
        ScreenImage image;
        for (int essai = 0; essai < 100 && lignes.size() < 10; essai++, usleep(200000))
            if (CaptureWindow(fenetre_, image))
                lignes = LignesPortee(image, 700, 1100, 120);
        if (lignes.size() < 10)
            Capture(capture, image);
        ASSERT_GE(lignes.size(), 10u) << "no two staves show in a window " << image.width << " wide";
        lignes_ = lignes;
    }
    ScreenImage Ecran()
    {
        ScreenImage image;
        CaptureWindow(fenetre_, image);
        return image;
    }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }
    void Capture(const std::string &nom, const ScreenImage &image)
    {
        WritePngArtifact(nom, image.width, image.height, image.rgb);
    }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    }
    // Windows > Dock.
    void MenuDock()
    {
        ScreenImage image;
        const PanneauMenu menu = OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        ASSERT_GT((int)lignes.size(), kLigneDock) << "the Windows menu did not open";
        Clic((menu.gauche + menu.droite) / 2, (lignes[kLigneDock].first + lignes[kLigneDock].second) / 2);
    }
    // The band's top: the first row under the menu bar that is green across
    // the screen; -1 while no dock shows.
    int HautDock(const ScreenImage &image)
    {
        const int barre = BarBottom(image);
        for (int y = barre; y < barre + 10 && y < image.height; y++) {
            int verts = 0;
            for (int x = 0; x < image.width; x += 8)
                verts += VertDock(image.At(x, y + 3));
            if (verts > image.width / 8 * 6 / 10)
                return y;
        }
        return -1;
    }
    // The screen once the dock shows (`montre`) or is gone, 1.5 s after.
    ScreenImage AttendDock(bool montre)
    {
        ScreenImage image;
        for (int essai = 0; essai < 300; essai++, usleep(200000))
            if (CaptureWindow(fenetre_, image) && (HautDock(image) >= 0) == montre) {
                usleep(1500000);
                CaptureWindow(fenetre_, image);
                break;
            }
        return image;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::vector<int> lignes_;
    std::string home_, bin_;
};

} // namespace programme
