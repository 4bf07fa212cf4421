// A drawn page as a grey picture, 0 black to 255 paper, read from the
// 32-bit offscreen the program drew into or from a binary colour map as
// `convert` writes it (a rendered export or print job); the yellow pixels
// (the screen-only markers) are counted on the way.
#pragma once

#include "DessinTestSupport.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace page_gris {

struct Gris {
    int largeur = 0, hauteur = 0, jaunes = 0;
    std::vector<uint8_t> p;
    int At(int x, int y) const { return p[(size_t)y * largeur + x]; }
    bool Noir(int x, int y) const { return At(x, y) < 128; }
    bool Encre(int x, int y) const { return At(x, y) < 235; }
};

inline bool Jaune(int r, int v, int b) { return r > 180 && v > 180 && b < 120; }

inline Gris GrisPort(GrafPtr port, int l, int h)
{
    Gris g;
    g.largeur = l;
    g.hauteur = h;
    g.p.resize((size_t)l * h);
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    // Row by row from the backing store: the same grey as ::Encre gives
    // a pixel, without asking the port for its pixels once a pixel.
    for (int y = 0; y < h; y++) {
        const uint8_t *c = base + (size_t)y * ligne; // blue, green, red
        uint8_t *sortie = g.p.data() + (size_t)y * l;
        for (int x = 0; x < l; x++, c += 4) {
            g.jaunes += Jaune(c[2], c[1], c[0]);
            sortie[x] = (uint8_t)(255 - (765u - (c[0] + c[1] + c[2])) / 3);
        }
    }
    return g;
}

// "P6", a comment, the size, 255, then three bytes a pixel.
inline Gris GrisPpm(const std::string &ppm)
{
    Gris g;
    int valeurs[3] = {0, 0, 0}, n = 0;
    size_t i = 2;
    if (ppm.compare(0, 2, "P6") != 0)
        return g;
    while (n < 3 && i < ppm.size()) {
        if (ppm[i] == '#') {
            while (i < ppm.size() && ppm[i] != '\n')
                i++;
        } else if (isdigit((unsigned char)ppm[i])) {
            valeurs[n++] = atoi(ppm.c_str() + i);
            while (i < ppm.size() && isdigit((unsigned char)ppm[i]))
                i++;
            continue;
        }
        i++;
    }
    i++;
    if (ppm.size() < i + (size_t)valeurs[0] * valeurs[1] * 3)
        return g;
    g.largeur = valeurs[0];
    g.hauteur = valeurs[1];
    const size_t total = (size_t)g.largeur * g.hauteur;
    g.p.resize(total);
    const uint8_t *c = (const uint8_t *)ppm.data() + i;
    for (size_t k = 0; k < total; k++, c += 3) {
        const int r = c[0], v = c[1], b = c[2];
        g.jaunes += Jaune(r, v, b);
        g.p[k] = (uint8_t)((r * 30 + v * 59 + b * 11) / 100);
    }
    return g;
}

} // namespace page_gris
