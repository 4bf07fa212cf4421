// The thick line of a bar line drawn with curved ends ("winged" repeat
// signs): a thick line down one edge of the bar line's box whose top and
// bottom ends turn away from the staff towards the inside of the repeat.
// Thicknesses and the curve size are quarter units (1/288 inch) at the
// current resolution. Main thread only.
#pragma once

#include "QuickDraw.h"

#include <cstdint>

// The thick line at the box's left edge, from its top to its bottom, its
// ends curling up (down) and to the right over `courbe` quarter units. The
// two flags draw the top and the bottom curl.
void DessineBarreEpaisseCourbeGauche(Rect boite, int16_t haut, int16_t bas, int16_t epaisseur, int16_t courbe);
// The same at the box's right edge, the ends curling to the left.
void DessineBarreEpaisseCourbeDroite(Rect boite, int16_t haut, int16_t bas, int16_t epaisseur, int16_t courbe);
