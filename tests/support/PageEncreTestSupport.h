// Reading a printed page's music back from its pixels: a PNG page read as
// grey levels, the staves found by their lines, the bar lines across them,
// black heads at a staff position, stems, solid blocks and the symbols
// standing apart on a staff. For the tests of exported and printed pages.
#pragma once

#include "PgmTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace page_encre {

// One page of grey pixels, 0 black.
struct Page {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> gris;
    bool Sombre(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < largeur && y < hauteur && gris[(size_t)y * largeur + x] < 128;
    }
    // How dark a pixel is, 0 white to 255 black (0 outside the page).
    int Noirceur(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < largeur && y < hauteur ? 255 - gris[(size_t)y * largeur + x] : 0;
    }
    // Share of dark pixels in [x0, x1) x [y0, y1).
    float Encre(int x0, int x1, int y0, int y1) const
    {
        if (x1 <= x0 || y1 <= y0)
            return 0.0f;
        // Pixels off the page count in the total as light ones.
        const int total = (x1 - x0) * (y1 - y0);
        const int xa = std::max(x0, 0), xb = std::min(x1, largeur);
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, hauteur); y++) {
            const uint8_t *ligne = gris.data() + (size_t)y * largeur;
            for (int x = xa; x < xb; x++)
                n += ligne[x] < 128;
        }
        return (float)n / total;
    }
};

// A staff found on the page: its five lines (top first), the spacing, and
// the columns its lines run over.
struct Lignes {
    float y[5];
    float sp;
    int gauche, droite;
    float Bas() const { return y[4]; }
    // The y of a staff position counted in half spaces above the bottom line.
    float Position(int demiEspaces) const { return y[4] - demiEspaces * sp / 2.0f; }
};

// The staves of the page: runs of rows dark over a fifth of the page's
// width, taken five by five from the top.
inline std::vector<Lignes> Portees(const Page &p)
{
    std::vector<float> lignes;
    std::vector<std::pair<int, int>> etendues;
    int debut = -1;
    for (int y = 0; y <= p.hauteur; y++) {
        int plusLong = 0, run = 0, g = 0, gauche = 0;
        const uint8_t *rangee = y < p.hauteur ? p.gris.data() + (size_t)y * p.largeur : nullptr;
        for (int x = 0; y < p.hauteur && x < p.largeur; x++) {
            if (rangee[x] < 128) {
                if (run++ == 0)
                    g = x;
                if (run > plusLong) {
                    plusLong = run;
                    gauche = g;
                }
            } else {
                run = 0;
            }
        }
        const bool ligne = plusLong > p.largeur / 5;
        if (ligne && debut < 0) {
            debut = y;
            etendues.push_back({gauche, gauche + plusLong});
        }
        if (!ligne && debut >= 0) {
            lignes.push_back((debut + y - 1) / 2.0f);
            debut = -1;
        }
    }
    // Five lines evenly apart make a staff: a long line of its own among
    // them or over them (a flat tie, a volta's bracket) is no staff line.
    std::vector<Lignes> portees;
    for (size_t i = 0; i + 5 <= lignes.size();) {
        size_t choisies[5] = {i, 0, 0, 0, 0};
        bool trouve = false;
        for (size_t j = i + 1; j < lignes.size() && !trouve && j <= i + 2; j++) {
            const float d = lignes[j] - lignes[i];
            choisies[1] = j;
            size_t k = j, n = 2;
            const float marge = 0.25f * d + 0.6f;
            for (; n < 5; n++) {
                const float attendue = lignes[choisies[n - 1]] + d;
                while (k < lignes.size() && lignes[k] < attendue - marge)
                    k++;
                if (k >= lignes.size() || lignes[k] > attendue + marge)
                    break;
                choisies[n] = k;
            }
            trouve = n == 5 && d > 2.0f;
        }
        if (!trouve) {
            i++;
            continue;
        }
        Lignes l;
        for (int k = 0; k < 5; k++)
            l.y[k] = lignes[choisies[k]];
        l.sp = (l.y[4] - l.y[0]) / 4.0f;
        l.gauche = etendues[i].first;
        l.droite = etendues[i].second;
        portees.push_back(l);
        i = choisies[4] + 1;
    }
    return portees;
}

// Columns dark from the staff's top line to its bottom line past the
// line that opens the system: the bar lines (one x per run of columns).
inline std::vector<int> Barres(const Page &p, const Lignes &l)
{
    std::vector<int> xs;
    for (int x = l.gauche + (int)(3 * l.sp); x < l.droite + 2; x++) {
        bool plein = true;
        for (int y = (int)std::lround(l.y[0]); y <= (int)std::lround(l.y[4]) && plein; y++)
            plein = p.Sombre(x, y);
        if (plein && (xs.empty() || xs.back() < x - 2))
            xs.push_back(x);
        else if (plein)
            xs.back() = x;
    }
    return xs;
}

// The left edges of the black heads centred at y in [x0, x1): a box a
// head wide and half a space high mostly inked.
inline std::vector<int> Tetes(const Page &p, const Lignes &l, int x0, int x1, float y)
{
    const int w = (int)std::lround(l.sp * 0.9f), h = std::max(2, (int)std::lround(l.sp * 0.25f));
    std::vector<int> xs;
    for (int x = x0; x < x1; x++) {
        if (p.Encre(x, x + w, (int)std::lround(y) - h, (int)std::lround(y) + h + 1) < 0.8f)
            continue;
        if (xs.empty() || xs.back() < x - w)
            xs.push_back(x);
    }
    return xs;
}

// Whether a stem near the head at x runs for at least 2.5 spaces from the
// head down (stem down, on the head's left) or up (on its right). A thin
// stem may fall between two pixel columns, both grey: the pair's ink is
// what counts.
inline bool Hampe(const Page &p, const Lignes &l, int x, float y, bool bas)
{
    const int a = bas ? x - 2 : x + (int)(l.sp * 0.6f), b = bas ? x + (int)(l.sp * 0.5f) : x + (int)(l.sp * 1.6f);
    for (int c = a; c <= b; c++) {
        bool continu = true;
        for (float d = 0.6f * l.sp; d < 2.5f * l.sp && continu; d += 1.0f) {
            const int r = (int)std::lround(bas ? y + d : y - d);
            continu = p.Noirceur(c, r) + p.Noirceur(c + 1, r) >= 160;
        }
        if (continu)
            return true;
    }
    return false;
}

// The leftmost and rightmost columns of [x0, x1) whose rows [y0, y1) are
// all dark: a solid block's extent, (-1, -1) without one.
inline std::pair<int, int> Bloc(const Page &p, int x0, int x1, int y0, int y1)
{
    std::pair<int, int> b = {-1, -1};
    for (int x = x0; x < x1; x++)
        if (p.Encre(x, x + 1, y0, y1) >= 1.0f) {
            if (b.first < 0)
                b.first = x;
            b.second = x;
        }
    return b;
}

// Runs of columns in [x0, x1) holding ink off the staff's lines, over
// the staff and two spaces above and below it: the symbols standing apart.
inline std::vector<std::pair<int, int>> Symboles(const Page &p, const Lignes &l, int x0, int x1)
{
    auto surLigne = [&](int y) {
        for (float ly : l.y)
            if (std::fabs(y - ly) <= 0.09f * l.sp + 0.6f)
                return true;
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x < x1; x++) {
        bool encre = false;
        for (int y = (int)(l.y[0] - 2 * l.sp); y <= (int)(l.y[4] + 2 * l.sp) && !encre; y++)
            encre = !surLigne(y) && p.Sombre(x, y);
        if (!encre)
            continue;
        if (!runs.empty() && runs.back().second >= x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// The ink of columns [x0, x1] over the staff's rows, as text.
inline std::string Motif(const Page &p, const Lignes &l, int x0, int x1)
{
    std::string m;
    for (int y = (int)l.y[0] - 1; y <= (int)l.y[4] + 1; y++) {
        for (int x = x0; x <= x1; x++)
            m += p.Sombre(x, y) ? '#' : '.';
        m += '\n';
    }
    return m;
}

// Dark pixels of [x0, x1) x [y0, y1) that are not on the staff's lines.
inline int EncreHorsLignes(const Page &p, const Lignes &l, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++) {
        bool surLigne = false;
        for (float ly : l.y)
            surLigne = surLigne || std::fabs(y - ly) <= 0.09f * l.sp + 0.6f;
        for (int x = x0; x < x1 && !surLigne; x++)
            n += p.Sombre(x, y);
    }
    return n;
}

// A PNG page as grey pixels, through ImageMagick; empty when it cannot be read.
inline Page LitPagePng(const std::string &png)
{
    Page page;
    const std::string pgm = png + ".pgm";
    if (RunCommand({"convert", png, "-colorspace", "Gray", "-depth", "8", pgm}) != 0)
        return page;
    const std::vector<unsigned char> octets = ReadFileBytes(pgm);
    const std::string texte(reinterpret_cast<const char *>(octets.data()), octets.size());
    const unsigned char *px = PixelsPgm(texte, &page.largeur, &page.hauteur);
    if (px)
        page.gris.assign(px, px + (size_t)page.largeur * page.hauteur);
    else
        page.largeur = page.hauteur = 0;
    return page;
}

} // namespace page_encre
