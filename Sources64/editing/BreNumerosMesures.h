// Bar numbers: the cells of the bar band in the normal view, and the same
// cells along the systems of the page views, each with its bar's number,
// the icons of its layout and numbering marks and, in the normal view, its
// two spacing handles. Main thread only.
#pragma once

#include "BreDocument.h"
#include "QuickDraw.h"

enum {
    kIconeMesureDepart = 97,
    kIconeGardeAvecSuivante = 391,
    kIconeMarqueDix = 390,
    kIconeSautPage = 387,
    kIconeSautSysteme = 95,
    kIconeCoupureGroupe = 83,
    kIconePoigneeMesure = 87,
    kImageCoinBandeau = 121,
    kStyleNumerosMesures = 9,     // the text style preference of the numbers
    kCouleurOmbreNumeros = 246,   // light grey shadow of each number
    kCouleurFondNumeros = 247
};

// The label of bar i (from 0) whose displayed number is affiche: "12",
// "(3)" for a bar without a number, "12 (14)" when they differ.
void FormateLabelMesure(int32_t i, int32_t affiche, char *texte, size_t taille);

// Draws the numbers of the bars from the bar at debut to the bar at fin
// (times in ticks) in the band, within clip (null: the band); with
// compteur, the play counter too; page for the page views; poignees
// draws the spacing handles. Returns the band height, 19.
int16_t DessineNumerosMesures(SDoc *doc, const Rect *bande, int16_t compteur, uint32_t debut, uint32_t fin,
                              const Rect *clip, int16_t page, int16_t poignees);
