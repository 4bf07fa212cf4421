// Piano chord diagrams (a keyboard with the chord's keys marked), in the
// form the staff drawing calls until they are built: nothing is drawn.
// Provisional.
#pragma once

#include "BreDiagramme.h"

struct RGBColor;

void DessineDiagrammePiano(const DefAccord *accord, const Rect *rect, Boolean afficheNom, const RGBColor *cadre,
                           const RGBColor *touches, const RGBColor *texte);
