// A pulled-down menu of the whole program, read from the screen: its pane
// and its text lines, and the pulling down of a menu by its title's place
// in the bar.
#pragma once

#include "ProgrammeTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace programme {

struct PanneauMenu {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
};

// The pane's white; panes show a little of what lies behind them (236
// over black).
inline bool BlancMenu(const uint8_t *p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; }
// The highlight of the item under the mouse.
inline bool SurligneMenu(const uint8_t *p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }
// The desktop's blue-grey, which no menu pane shows.
inline bool BureauMenu(const uint8_t *p) { return p[2] > p[0] + 20 && p[2] < 200; }

// The highlighted item of a pop-up menu that opens with its first item
// under the mouse at (x, y) of a window: the highlight's rows (haut..bas),
// its rightmost column (droite) and the pane's left edge (gauche), in the
// shot left in `menu`. Waits up to ten seconds for the highlight; droite is
// -1 when none shows.
inline PanneauMenu ArticleSurlignePopup(unsigned long fenetre, int x, int y, ScreenImage &menu)
{
    PanneauMenu p;
    p.droite = -1;
    for (int essai = 0; essai < 50 && p.droite < 0; essai++, usleep(200000)) {
        if (!CaptureWindow(fenetre, menu))
            continue;
        for (int u = x; u < x + 300 && u < menu.width; u++)
            if (SurligneMenu(menu.At(u, y)))
                p.droite = u;
    }
    if (p.droite < 0)
        return p;
    p.haut = p.bas = y;
    while (p.haut > 0 && SurligneMenu(menu.At(p.droite, p.haut - 1)))
        p.haut--;
    while (p.bas + 1 < menu.height && SurligneMenu(menu.At(p.droite, p.bas + 1)))
        p.bas++;
    p.gauche = p.droite;
    while (p.gauche > 0 && !BlancMenu(menu.At(p.gauche - 1, p.haut)))
        p.gauche--;
    return p;
}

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

// The menu pane pulled down over column x from row y, found by what changed
// since `avant`, a shot of the same window before the menu opened: the
// pixels that differ and touch the first ones found under (x, y), bridging
// gaps of up to three pixels (the pane's frame joins its parts, over the
// desktop as over a score window). Empty when nothing changed there.
inline PanneauMenu TrouvePanneauMenu(const ScreenImage &avant, const ScreenImage &image, int x, int y)
{
    PanneauMenu p;
    if (!image.width || avant.width != image.width || avant.height != image.height)
        return p;
    const int w = image.width, h = image.height;
    auto change = [&](int u, int v) {
        const uint8_t *a = avant.At(u, v), *b = image.At(u, v);
        return std::abs(a[0] - b[0]) > 8 || std::abs(a[1] - b[1]) > 8 || std::abs(a[2] - b[2]) > 8;
    };
    std::vector<uint8_t> vu((size_t)w * h, 0);
    std::vector<std::pair<int, int>> pile;
    for (int v = y; v < std::min(h, y + 8); v++)
        for (int u = std::max(0, x - 4); u < std::min(w, x + 40); u++)
            if (change(u, v) && !vu[(size_t)v * w + u]) {
                vu[(size_t)v * w + u] = 1;
                pile.emplace_back(u, v);
            }
    if (pile.empty())
        return p;
    p.gauche = p.droite = pile[0].first;
    p.haut = p.bas = pile[0].second;
    while (!pile.empty()) {
        const auto [u, v] = pile.back();
        pile.pop_back();
        p.gauche = std::min(p.gauche, u);
        p.droite = std::max(p.droite, u);
        p.haut = std::min(p.haut, v);
        p.bas = std::max(p.bas, v);
        for (int dv = -3; dv <= 3; dv++)
            for (int du = -3; du <= 3; du++) {
                const int uu = u + du, vv = v + dv;
                if (uu < 0 || vv < y || uu >= w || vv >= h || vu[(size_t)vv * w + uu])
                    continue;
                if (change(uu, vv)) {
                    vu[(size_t)vv * w + uu] = 1;
                    pile.emplace_back(uu, vv);
                }
            }
    }
    p.haut = y;
    // A pane that ends a few pixels from a palette takes in the palette's
    // redrawn pixels too: its right edge is its frame, the last column dark
    // down nearly all its height.
    for (int u = p.droite; u > p.gauche + 20; u--) {
        int sombres = 0, n = 0;
        for (int v = p.haut + 4; v < p.bas - 4; v++, n++)
            sombres += Dark(image.At(u, v));
        if (n > 0 && sombres * 10 >= n * 9) {
            p.droite = u;
            break;
        }
    }
    return p;
}

// A pop-up menu's first column, found from the item highlighted under the
// mouse at (x, y): the highlight's width, and up and down the rows of the
// menu's background at its left (separators are at most three rows).
inline PanneauMenu PanneauPopup(const ScreenImage &image, int x, int y)
{
    PanneauMenu p;
    if (!image.width || !SurligneMenu(image.At(x, y)))
        return p;
    p.gauche = p.droite = x;
    while (p.gauche > 0 && SurligneMenu(image.At(p.gauche - 1, y)))
        p.gauche--;
    while (p.droite + 1 < image.width && SurligneMenu(image.At(p.droite + 1, y)))
        p.droite++;
    auto fond = [&](int v) {
        const uint8_t *c = image.At(p.gauche + 1, v);
        return BlancMenu(c) || SurligneMenu(c);
    };
    auto etend = [&](int v, int pas) {
        int dernier = v;
        for (int ecart = 0; v >= 0 && v < image.height && ecart <= 3; v += pas) {
            ecart = fond(v) ? 0 : ecart + 1;
            if (!ecart)
                dernier = v;
        }
        return dernier;
    };
    p.haut = etend(y, -1);
    p.bas = etend(y, 1);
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
    // The window as it was, to tell the pane from whatever lies under it:
    // once it holds still, for a program just started may still be
    // redrawing its palettes (dimmed until its window has the focus), and a
    // palette beside the pane that changed meanwhile would be taken in.
    for (int essai = 0; essai < 15; essai++) {
        usleep(200000);
        ScreenImage ensuite = EcranFenetre(fenetre);
        const bool immobile = PixelsDiffering(*image, ensuite) == 0;
        *image = std::move(ensuite);
        if (immobile)
            break;
    }
    const ScreenImage avant = *image;
    clic((gauche + titres[titre].second) / 2, barre / 2);
    PanneauMenu p;
    for (int essai = 0; essai < 20 && p.bas - p.haut < 100; essai++, usleep(300000)) {
        *image = EcranFenetre(fenetre);
        p = TrouvePanneauMenu(avant, *image, gauche + 1, barre + 2);
    }
    usleep(500000);
    *image = EcranFenetre(fenetre);
    return TrouvePanneauMenu(avant, *image, gauche + 1, barre + 2);
}

// Pulls down the menu of title `titre` (from 0) and clicks the middle of
// its text line `ligne` (from 0), both through `clic`; false, with no line
// clicked, when the pane shows no such line. A `capture` name records the
// window with the menu open, before the click; *ouvert (when given) gets
// the screen the pane was read from.
template <typename Clic>
bool ChoisitLigneMenu(unsigned long fenetre, size_t titre, size_t ligne, Clic clic,
                      const std::string &capture = std::string(), ScreenImage *ouvert = nullptr)
{
    ScreenImage lu;
    ScreenImage &image = ouvert ? *ouvert : lu;
    const PanneauMenu menu = OuvreMenuTitre(fenetre, titre, clic, &image);
    const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
    if (!capture.empty())
        CaptureFenetre(fenetre, capture);
    if (lignes.size() <= ligne)
        return false;
    clic((menu.gauche + menu.droite) / 2, (lignes[ligne].first + lignes[ligne].second) / 2);
    return true;
}

// Text line `ligne` of the menu under title `titre` (from 0), then text
// line `sousLigne` of the submenu it pulls out, moving the mouse through
// `souris` and clicking through `clic`, once the submenu's pane reaches
// `hauteur` pixels below the line; false, with `*pourquoi` said, when a
// pane did not open.
template <typename Souris, typename Clic>
bool ChoisitSousMenu(unsigned long fenetre, size_t titre, size_t ligne, size_t sousLigne, Souris souris, Clic clic,
                     std::string *pourquoi, int hauteur = 40)
{
    ScreenImage image;
    const PanneauMenu p = OuvreMenuTitre(fenetre, titre, clic, &image);
    const std::vector<std::pair<int, int>> items = LignesPanneau(image, p);
    if (p.bas - p.haut <= 100 || items.size() <= ligne) {
        *pourquoi = "the menu does not open";
        return false;
    }
    const int y = (items[ligne].first + items[ligne].second) / 2;
    souris(p.gauche + 30, y);
    souris(p.gauche + 40, y);
    int dessous = 0;
    const ScreenImage sansSousMenu = image;
    for (int essai = 0; essai < 10 && dessous < hauteur; essai++, usleep(300000)) {
        image = EcranFenetre(fenetre);
        dessous = TrouvePanneauMenu(sansSousMenu, image, p.droite + 8, y).bas - y;
    }
    if (dessous < 40) {
        *pourquoi = "the submenu does not open";
        return false;
    }
    PanneauMenu s;
    s.gauche = p.droite + 1;
    s.droite = p.droite + 100;
    s.haut = items[ligne].first - 3;
    s.bas = y + dessous;
    // The pane shows its ground before its items: its lines are read once
    // two captures in a row find the same ones (a loaded machine can be
    // caught between the two).
    std::vector<std::pair<int, int>> lignes = LignesPanneau(image, s);
    for (int essai = 0; essai < 20; essai++) {
        usleep(150000);
        image = EcranFenetre(fenetre);
        const int bas = TrouvePanneauMenu(sansSousMenu, image, p.droite + 8, y).bas;
        if (bas - y > dessous)
            s.bas = bas, dessous = bas - y;
        const std::vector<std::pair<int, int>> encore = LignesPanneau(image, s);
        const bool stables = encore == lignes;
        lignes = encore;
        if (stables && lignes.size() > sousLigne)
            break;
    }
    if (lignes.size() <= sousLigne) {
        *pourquoi = "the submenu has too few lines";
        return false;
    }
    souris(s.gauche + 20, y);
    const int yChoix = (lignes[sousLigne].first + lignes[sousLigne].second) / 2;
    souris(s.gauche + 20, yChoix);
    clic(s.gauche + 20, yChoix);
    return true;
}

} // namespace programme
