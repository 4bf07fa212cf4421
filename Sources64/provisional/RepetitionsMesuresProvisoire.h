// Stand-in for the symbol drawing's text font call until that module
// exists; weak, so the real routine replaces it at link time. Provisional.
#pragma once

#include "TeloTypes.h"

// Makes font, face and size (points) the current port's text font.
void SetPoliceTailleStyle(int16_t police, int16_t face, float taille);
