// Text style records of the preferences and the standard fonts. The style
// record is the one documents store: font number, face, size, colour and a
// spare word, 14 bytes.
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

// A colour choice of a staff or a view: an in-use byte and the colour.
struct CouleurChoix {
    uint8_t utilise;
    RGBColor couleur;
};

// Font number of the interface's standard font; the fixed font (-7680)
// when forced or for interface language 6.
int16_t GetPoliceStandard(int16_t force);

// The text style preferences (GetStylePref, InitStyleStandard ...).
#include "BreStylesPref.h"
