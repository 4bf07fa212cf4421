// Text style and text frame codings of the native score format, reduced to
// what the document and score blocks store: the style record and the text
// frame of a page setup. The font is carried by its number; the font name
// field is written empty and skipped on reading until fonts are matched by
// name.
#pragma once

#include "BreStyles.h"

// Text frame of a page setup: three texts (header or footer lines), their
// styles and the frame's settings.
struct CadreTexte {
    char textes[3][512];
    StyleTexte styles[3];
    uint8_t reglages[2];
    uint8_t drapeau1;
    uint8_t drapeau2;
    uint16_t valeurs[3];
};

int32_t ReadFontStyle(StyleTexte *style);
int32_t WriteFontStyle(const StyleTexte *style);
int32_t LitCadreTexte(CadreTexte *cadre);
int32_t EcritCadreTexte(const CadreTexte *cadre);

// Colours: an RGBColor as three u16 (red, green, blue); a colour choice as
// a number of the standard colour table (one u8, 0 = not in use; written as
// the nearest entry, so older forms keep only an approximation) or in full
// (the in-use byte, then the RGBColor).
int32_t ReadRGB(RGBColor *couleur);
int32_t WriteRGB(const RGBColor *couleur);
int32_t ReadCouleurIndex(CouleurChoix *choix);
int32_t WriteCouleurIndex(const CouleurChoix *choix);
int32_t ReadCouleurRGB(CouleurChoix *choix);
int32_t WriteCouleurRGB(const CouleurChoix *choix);
