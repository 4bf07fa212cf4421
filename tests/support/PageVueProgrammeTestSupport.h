// What the whole-program tests look for in the page view: the desk around
// the pages, their paper, and the outline of the printable area.
#pragma once

#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <cstdint>
#include <unistd.h>
#include <vector>

namespace programme {

inline bool Couleur(const uint8_t *p, int r, int g, int b) { return p[0] == r && p[1] == g && p[2] == b; }
// The desk around the pages, their paper and the outline of the printable
// area, as the page view paints them.
inline bool Bureau(const uint8_t *p) { return Couleur(p, 0xB4, 0xB7, 0xBC); }
inline bool Blanc(const uint8_t *p) { return Couleur(p, 255, 255, 255); }
inline bool Marge(const uint8_t *p) { return Couleur(p, 0xC8, 0xD4, 0xE8); }

// An item of the Views menu, by default Page View at row 28 of its pane.
// The Views menu is the last title of the menu bar: its ink ends at the
// last dark pixel of row 9 and its middle lies some 15 pixels before.
// clic(x, y) clicks at a point of the window.
template <typename FonctionClic> void ChoisitMenuVues(const ScreenImage &ecran, FonctionClic clic, int yItem = 28)
{
    int x = ecran.width - 1;
    while (x > 0 && !Sombre(ecran.At(x, 9)))
        x--;
    clic(x - 15, 9);
    usleep(600000);
    clic(x - 5, yItem);
}

// The outline of the printable area: the longest run of its colour on a
// row and on a column, as a rectangle; empty when none shows.
struct Cadre {
    int gauche = -1, droite = -1, haut = -1, bas = -1;
    bool Vide() const { return gauche < 0 || haut < 0 || droite - gauche < 100 || bas - haut < 100; }
};

inline Cadre CadreMarges(const ScreenImage &image)
{
    Cadre c;
    int meilleur = 0;
    for (int y = 0; y < image.height; y++) {
        int n = 0;
        for (int x = 0; x < image.width; x++) {
            n = Marge(image.At(x, y)) ? n + 1 : 0;
            if (n > meilleur) {
                meilleur = n;
                c.haut = y;
                c.droite = x;
                c.gauche = x - n + 1;
            }
        }
    }
    if (meilleur < 100)
        return Cadre();
    // Down the left side of the outline to its lowest point.
    c.bas = c.haut;
    while (c.bas + 1 < image.height && Marge(image.At(c.gauche, c.bas + 1)))
        c.bas++;
    return c;
}

// Staff lines on a page, drawn at the page's scale: a line that falls
// between two pixel rows greys both. Runs of rows grey or dark across
// nine tenths of the columns [x0, x1), each given by its darkest row.
inline std::vector<int> LignesPage(const ScreenImage &image, int x0, int x1, int haut)
{
    auto noirceur = [&](int x, int y) {
        const uint8_t *p = image.At(x, y);
        return 255 - (p[0] + p[1] + p[2]) / 3;
    };
    std::vector<int> lignes;
    int meilleure = -1, max = 0;
    for (int y = haut; y <= image.height; y++) {
        int n = 0, somme = 0;
        for (int x = x0; y < image.height && x < x1 && x < image.width; x++) {
            const int v = noirceur(x, y);
            n += v >= 20;
            somme += v;
        }
        const bool ligne = y < image.height && x1 > x0 && n * 10 >= (x1 - x0) * 9;
        if (ligne && somme > max) {
            max = somme;
            meilleure = y;
        }
        if (!ligne && meilleure >= 0) {
            lignes.push_back(meilleure);
            meilleure = -1;
            max = 0;
        }
    }
    return lignes;
}

} // namespace programme
