// Whole-program tests of the interpretation rules editor (dialog 1096):
// Staves > Interpretation Rules... chosen from the menu bar, the editor
// found on the screen by its list's frame, and its items clicked from the
// dialog content's top left.
#pragma once

#include "MenuPanneauTestSupport.h"
#include "MenuPosesProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace programme {

// A point of dialog 1096 from its content's top left.
struct PointLois {
    int x, y;
};

// The rules list's frame: the first row of a list's outline over 700
// columns in a row, over the list's content (the dialog covers the middle
// of the staff, whose lines show shorter).
inline bool CadreListeLois(const ScreenImage &image, int *x, int *y) { return CadreListeLarge(image, 700, x, y); }

// The rules list's frame still in its place: its top outline from x over
// 700 columns, over the list's content.
inline bool ListeLoisVisible(const ScreenImage &image, int x, int y)
{
    for (int h = x; h < x + 700; h++)
        if (h >= image.width || y >= image.height || !TraitListe(image.At(h, y)))
            return false;
    return !TraitListe(image.At(x - 1, y)) && DansListe(image, x + 350, y);
}

// A program test on the interpretation rules editor of a score (clicks
// with fixed pauses, see ProgrammeClicsPoses).
class ProgrammeLois : public ProgrammeClicsPoses {
protected:
    // Staves is the fourth title of the bar; Interpretation Rules... is its
    // twelfth text line (a disabled line counts: its grey is ink).
    static constexpr size_t kTitrePortees = 3;
    static constexpr int kLigneLois = 11;

    void ClicItem(PointLois p) { Clic(gauche_ + p.x, haut_ + p.y); }
    // Staves > Interpretation Rules... (screens `prefixe`-menu and
    // `prefixe`-editeur), until the editor shows; *x, *y get its list's
    // frame, and the items' origin is set from it.
    void OuvreLois(const std::string &prefixe, int *x, int *y)
    {
        ASSERT_NO_FATAL_FAILURE(Choisit(kTitrePortees, kLigneLois, prefixe + "-menu"));
        bool ouvert = false;
        for (int essai = 0; essai < 100 && !ouvert; essai++, usleep(200000))
            ouvert = CadreListeLois(EcranFenetre(fenetre_), x, y);
        Capture(prefixe + "-editeur");
        ASSERT_TRUE(ouvert) << "the rules editor did not open";
        // The frame lies one pixel around the list, which starts at 10, 30.
        gauche_ = *x + 1 - 10;
        haut_ = *y + 1 - 30;
    }

    int gauche_ = 0, haut_ = 0;
};

} // namespace programme
