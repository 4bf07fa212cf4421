// The dots and tuplet of the next note or rest, as the note-values and the
// rests palettes each keep them: every change redraws the items that show
// it and tells the palette's shortcuts. Main thread only.
#pragma once

#include "BrePaletteDuree.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

struct PointsNoletPalette {
    int32_t points;      // 0, 1 or 2 dots
    uint8_t noletActif;  // 0 or 1
    uint8_t nolet[kTailleNoletPalette];
    int16_t itemNolet, itemPoint, itemDoublePoint;
    void (*redessine)(int16_t item);
    int16_t idPalette;   // the palette whose shortcuts show the state
};

// Sets the dots; any n outside 0..2 is 0. Nothing happens when unchanged.
void ChangePointsPalette(PointsNoletPalette *e, int32_t n);
// Switches the tuplet on or off; nothing happens when unchanged.
void ChangeNoletActifPalette(PointsNoletPalette *e, Boolean actif);
// Takes the tuplet record (kept when null) and switches it on; the
// shortcuts of palette `idRaccourcis` show it.
void ChangeNoletPalette(PointsNoletPalette *e, const uint8_t *nolet, int16_t idRaccourcis);
// The tuplet button: its p:q figure, pressed while the tuplet is on.
void DessineNoletPalette(const PointsNoletPalette *e, const Rect *rect, int16_t police, float zoom);
// Whether a dots or tuplet item shows pressed (1) or not (0); -1 for any
// other item.
int16_t EtatItemPointsNolet(const PointsNoletPalette *e, int16_t item);
