// The text style record documents store (font number, face, size, colour
// and a spare word, 14 bytes) and the colour choice of a staff or a view.
// The standard fonts are BrePolices.h's, the style preferences
// shell/BreStyles.h's.
#pragma once

#include "TeloTypes.h"

#pragma pack(push, 2)
struct StyleTexte {
    int16_t police;
    int16_t face;
    int16_t taille;
    RGBColor couleur;
    uint16_t extra;
};
#pragma pack(pop)
static_assert(sizeof(StyleTexte) == 14, "a stored text style is 14 bytes");

// The interface's fixed font (also the standard one when forced, or for
// language 6).
enum { kPoliceFixe = -7680 };

// A colour choice of a staff or a view: an in-use byte and the colour.
struct CouleurChoix {
    uint8_t utilise;
    RGBColor couleur;
};
