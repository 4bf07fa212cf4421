// The online score browser's services that the score summary calls, in
// the form they take until the browser is built: the thumbnail coder
// writes one grey byte a pixel, and the list of results keeps nothing.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct GrafPort;

// Codes `image` scaled to hauteur x largeur as grey levels, appended to
// `sortie`; false when memory ran out.
Boolean CodeVignetteGris(GrafPort *image, int16_t hauteur, int16_t largeur, Handle sortie);

// One entry of the browser's list of results.
struct ResultatRecherche {
    const char *chemin;
    const char *titre;
    int16_t qualite;
    int16_t type;
    int32_t secondes;
    int32_t tailleFichier;
    GrafPort *image;          // may be null
    uint32_t date;
};
void AjouteResultatRecherche(const ResultatRecherche *resultat);
