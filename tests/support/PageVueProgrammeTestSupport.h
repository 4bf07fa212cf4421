// What the whole-program tests look for in the page view: the desk around
// the pages, their paper, and the outline of the printable area.
#pragma once

#include "XvfbDisplay.h"

#include <cstdint>

namespace programme {

inline bool Couleur(const uint8_t *p, int r, int g, int b) { return p[0] == r && p[1] == g && p[2] == b; }
// The desk around the pages, their paper and the outline of the printable
// area, as the page view paints them.
inline bool Bureau(const uint8_t *p) { return Couleur(p, 0xB4, 0xB7, 0xBC); }
inline bool Blanc(const uint8_t *p) { return Couleur(p, 255, 255, 255); }
inline bool Marge(const uint8_t *p) { return Couleur(p, 0xC8, 0xD4, 0xE8); }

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

} // namespace programme
