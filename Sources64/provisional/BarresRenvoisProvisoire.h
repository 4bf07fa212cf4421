// Stand-ins for two services the bar lines of the jump and repeat marks
// need before their owners exist: the thick line of a bar line with curved
// ends (symbol drawing), and the application's colours past the standard
// 256. Weak; main thread only.
#pragma once

#include "BarresMesures.h"
#include "TeloTypes.h"

// The thick line of a bar line at the box's left (right) edge, its ends
// curled towards the inside by `courbe` quarter units.
void DessineBarreEpaisseCourbeGauche(Rect boite, int16_t a, int16_t b, int16_t epaisseur, int16_t courbe);
void DessineBarreEpaisseCourbeDroite(Rect boite, int16_t a, int16_t b, int16_t epaisseur, int16_t courbe);
// The application's colours past the standard 256: 409 is the colour of
// jump marks in lists and of the mark drag's feedback. Indexes the port's
// table holds come from it; others are black.
void Index2CouleurApplication(int32_t index, RGBColor *couleur);
