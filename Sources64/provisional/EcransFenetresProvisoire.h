// Palette services the screen areas need until the palettes land.
#pragma once

#include "BrePalettes.h"

#include "QuickDraw.h"

// Takes the docked palette bars off the sides of a screen area.
// Moves the text-style palette away when its window overlaps the
// rectangle (global coordinates); the palette is not built: nothing moves.
void EvitePaletteStyleTexte(const Rect *rect, uint8_t octet);
