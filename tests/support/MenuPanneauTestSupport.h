// A pulled-down menu of the whole program, read from the screen: its pane
// and its text lines, and the pulling down of a menu by its title's place
// in the bar.
#pragma once

#include "ProgrammeTestSupport.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace programme {

struct PanneauMenu {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
};

inline bool BlancMenu(const uint8_t *p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }
// The highlight of the item under the mouse.
inline bool SurligneMenu(const uint8_t *p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }
// The desktop's blue-grey, which no menu pane shows.
inline bool BureauMenu(const uint8_t *p) { return p[2] > p[0] + 20 && p[2] < 200; }

// The menu pane pulled down over column x from row y: down that column, and
// across a row near its bottom, the pane shows its background or text until
// the desktop.
inline PanneauMenu TrouvePanneauMenu(const ScreenImage &image, int x, int y)
{
    PanneauMenu p;
    if (!image.width || BureauMenu(image.At(x, y)))
        return p;
    p.haut = p.bas = y;
    while (p.bas + 1 < image.height && !BureauMenu(image.At(x, p.bas + 1)))
        p.bas++;
    const int rang = std::max(y, p.bas - 30);
    p.gauche = p.droite = x;
    while (p.gauche > 0 && !BureauMenu(image.At(p.gauche - 1, rang)))
        p.gauche--;
    while (p.droite + 1 < image.width && !BureauMenu(image.At(p.droite + 1, rang)))
        p.droite++;
    return p;
}

// The pane's text lines, top to bottom: runs of rows with ink at least five
// rows tall (separators are thinner).
inline std::vector<std::pair<int, int>> LignesPanneau(const ScreenImage &image, const PanneauMenu &p)
{
    std::vector<std::pair<int, int>> lignes;
    int debut = -1;
    for (int y = p.haut; y <= p.bas; y++) {
        bool encre = false;
        const bool eclaire = y < p.bas && SurligneMenu(image.At(p.gauche + 1, y));
        for (int x = p.gauche + 2; y < p.bas && x < p.droite - 2 && !encre; x++) {
            const uint8_t *c = image.At(x, y);
            encre = eclaire ? !SurligneMenu(c) : !BlancMenu(c) && (Dark(c) || Grey(c));
        }
        if (encre && debut < 0)
            debut = y;
        if (!encre && debut >= 0) {
            if (y - debut >= 5)
                lignes.emplace_back(debut, y - 1);
            debut = -1;
        }
    }
    return lignes;
}

// Pulls down the menu whose title is the `titre`th of the bar (from 0) with
// a click through `clic`; its pane once drawn whole, empty when it did not
// open.
template <typename Clic>
PanneauMenu OuvreMenuTitre(unsigned long fenetre, size_t titre, Clic clic, ScreenImage *image)
{
    int barre = 0;
    std::vector<std::pair<int, int>> titres;
    for (int essai = 0; essai < 30 && titres.size() <= titre; essai++, usleep(200000)) {
        *image = EcranFenetre(fenetre);
        barre = image->width ? BarBottom(*image) : 0;
        if (barre > 10)
            titres = Titles(*image, barre);
    }
    if (titres.size() <= titre)
        return PanneauMenu{};
    const int gauche = titres[titre].first;
    clic((gauche + titres[titre].second) / 2, barre / 2);
    PanneauMenu p;
    for (int essai = 0; essai < 20 && p.bas - p.haut < 100; essai++, usleep(300000)) {
        *image = EcranFenetre(fenetre);
        p = TrouvePanneauMenu(*image, gauche + 1, barre + 2);
    }
    usleep(500000);
    *image = EcranFenetre(fenetre);
    return TrouvePanneauMenu(*image, gauche + 1, barre + 2);
}

} // namespace programme
