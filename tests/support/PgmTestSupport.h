// Reading the binary grey maps Ghostscript renders pages into (pgmraw):
// the magic, a comment line, the size and the largest value, then one byte
// a pixel, row by row.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>

// The first pixel, and the width and height; null when the text is not a
// whole binary grey map.
inline const unsigned char *PixelsPgm(const std::string &pgm, int *largeur, int *hauteur)
{
    if (pgm.compare(0, 2, "P5") != 0)
        return nullptr;
    int valeurs[3] = {0, 0, 0}, n = 0;
    size_t i = 2;
    while (n < 3 && i < pgm.size()) {
        if (pgm[i] == '#') {
            while (i < pgm.size() && pgm[i] != '\n')
                i++;
        } else if (isdigit((unsigned char)pgm[i])) {
            valeurs[n++] = atoi(pgm.c_str() + i);
            while (i < pgm.size() && isdigit((unsigned char)pgm[i]))
                i++;
            continue;
        }
        i++;
    }
    *largeur = valeurs[0];
    *hauteur = valeurs[1];
    // One blank after the largest value, then the pixels.
    i++;
    if (n < 3 || pgm.size() < i + (size_t)*largeur * *hauteur)
        return nullptr;
    return (const unsigned char *)pgm.data() + i;
}
