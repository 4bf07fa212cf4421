// The whole program with a score, whose mixers a test opens as a person
// does: Windows > Mixer Palettes > an item of the submenu, with the mouse
// only (xdotool). Each pane is waited for until it shows, up to a deadline
// that a loaded machine does not reach.
#pragma once

#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace programme {

class ProgrammeMenuMixage : public PaletteProgramme {
public:
    // The Windows menu is the seventh title of the bar; Mixer Palettes is
    // a text line of its pane.
    static constexpr size_t kTitreFenetres = 6;
    static constexpr size_t kLigneMixages = 28;

protected:
    // Windows > Mixer Palettes > item `item` of the submenu (0 the compact
    // mixer, 1 the full one). A `captures` name records the window with
    // each pane open, as `captures`-menu and `captures`-sousmenu.
    void MenuMixage(size_t item, const std::string &captures = std::string())
    {
        ScreenImage image;
        const PanneauMenu p =
            OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &image);
        if (!captures.empty())
            Capture(captures + "-menu");
        ASSERT_GT(p.bas - p.haut, 100) << "the Windows menu does not open";
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), kLigneMixages) << "the Windows menu is too short";
        const int y = (lignes[kLigneMixages].first + lignes[kLigneMixages].second) / 2;
        SourisRepos(p.gauche + 30, y);
        SourisRepos(p.gauche + 40, y);
        // The submenu opens after the menu's delay, once the program has
        // had its turn: its pane at least 20 pixels below the line.
        const ScreenImage avant = image;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int dessous = 0;
        for (;;) {
            image = EcranFenetre(fenetre_);
            dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
            if (dessous >= 20 || std::chrono::steady_clock::now() > fin)
                break;
            usleep(200000);
        }
        ASSERT_GE(dessous, 20) << "the mixer submenu does not open";
        // Drawn whole: the program and the server at rest.
        Repos(0);
        image = EcranFenetre(fenetre_);
        if (!captures.empty())
            Capture(captures + "-sousmenu");
        PanneauMenu s;
        s.gauche = p.droite + 1;
        s.droite = p.droite + 100;
        s.haut = lignes[kLigneMixages].first - 3;
        s.bas = y + dessous;
        const std::vector<std::pair<int, int>> sous = LignesPanneau(image, s);
        ASSERT_GT(sous.size(), item) << "the mixer submenu has too few lines";
        const int v = (sous[item].first + sous[item].second) / 2;
        // Along the line into the submenu, then down to the item.
        SourisRepos(s.gauche + 20, y);
        SourisRepos(s.gauche + 20, v);
        Xdotool({"click", "1"});
    }
};

} // namespace programme
