// Palette services the screen areas need until the palettes land.
#pragma once

#include "QuickDraw.h"

// Takes the docked palette bars off the sides of a screen area.
void AjusteRectBarresAncrees(Rect *rect);
