// The button drawing shared by the symbol palettes: the dialog's button
// background, pressed or not, and on it one thing chosen by a code: a
// music-font glyph with a coloured shadow, an interface image, a short
// italic text or a tuplet figure. Main thread only.
#pragma once

#include "TeloTypes.h"

// Codes of DessineBoutonGlyphe.
enum {
    kCodeBoutonDoublePoint = 302, // two augmentation dots
    kCodeBoutonImage = 1000,      // 1000 + interface image number
    kCodeBoutonTexte = 2000,      // 2000 + string number of list 103
    kCodeBoutonNolet = 3000       // 3000 + 100 p + q: a tuplet figure
};

// Shadow colours (standard colour table) of a pressed and a released glyph.
enum { kCouleurOmbreEnfonce = 247, kCouleurOmbreRelache = 245 };

// Draws the button of a code into the rectangle of the current port: codes
// 0..255 the glyph of that number in the font (63574: the music font) at
// the size, moved by (dx, dy) from its centred place on the bottom edge;
// 302 two dots; 256..999 the glyph (code mod 256) twice; 1000..1999 an
// image; 2000..2999 a text; 3000 and up a tuplet figure. A pressed glyph
// sits one pixel lower and further right. Answers the glyph width used for
// centring (0 from code 1000). The port's pen and clip are kept.
float DessineBoutonGlyphe(uint16_t code, uint8_t enfonce, Rect rect, int16_t police, float dx, float dy,
                          float taille);
// The glyph of a code (mod 256) with its shadow in the colour, the pen at
// a fractional position; the black face one pixel up and left.
void DessineGlypheOmbre(uint16_t code, int16_t couleur, float x, float y);
// The italic text of codes 2000..2999 (string code - 2000 of list 103).
void DessineTexteBouton(uint16_t code, const Rect *rect, int16_t dx, int16_t dy, int16_t police, int16_t taille);
// The tuplet figure of codes from 3000: p above ":" above q.
void DessineFigureNolet(uint16_t code, const Rect *rect, int16_t taille);
