// What the tablature program tests read off the program's window: the
// long dark runs of a row and the six evenly spaced lines of a guitar
// tablature's strings.
#pragma once

#include "ProgrammeTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace programme {

// The longest run of dark pixels on row y, or with `total` all of its
// dark pixels (a line broken by erased labels).
inline int PlusLongTrait(const ScreenImage &image, int y, bool total)
{
    int meilleur = 0, n = 0;
    for (int x = 0; x < image.width; x++) {
        n = Sombre(image.At(x, y)) ? n + 1 : total ? n : 0;
        meilleur = std::max(meilleur, n);
    }
    return meilleur;
}

// The first six rows, from `haut` down, that are thin dark lines at least
// `longueur` pixels long and evenly spaced: a tablature's six strings.
inline std::vector<int> SixLignes(const ScreenImage &image, int longueur, bool total = false, int haut = 60)
{
    std::vector<int> lignes;
    for (int y = haut + 2; y + 2 < image.height; y++)
        if (PlusLongTrait(image, y, total) >= longueur && PlusLongTrait(image, y - 2, total) < longueur / 2 &&
            PlusLongTrait(image, y + 2, total) < longueur / 2)
            lignes.push_back(y);
    for (size_t i = 0; i + 6 <= lignes.size(); i++) {
        const int e = lignes[i + 1] - lignes[i];
        bool reguliere = e >= 4 && e <= 30;
        for (size_t k = i + 2; k < i + 6 && reguliere; k++)
            reguliere = std::abs(lignes[k] - lignes[k - 1] - e) <= 1;
        if (reguliere)
            return std::vector<int>(lignes.begin() + (long)i, lignes.begin() + (long)i + 6);
    }
    return {};
}

} // namespace programme
