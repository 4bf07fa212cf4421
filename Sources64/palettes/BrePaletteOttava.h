// The ottava palette "Ottava" (6020): seven octave marks, placed by the
// dynamics tool as dynamics objects of kinds 18 to 24. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum { kIdPaletteOttava = 6020, kItemOttavaPremier = 2, kItemOttavaDernier = 8 };

// The chosen kind, 0 none.
int32_t GetOttavaCourante(void);
// Sets the kind alone: the chosen item and the buttons stay.
void SetOttavaCourante(int32_t genre);
void ReinitialisePaletteOttava(void);
// Button 2..8 into a rectangle of the current port at a zoom percent.
void DessineBoutonOttava(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteOttava(void);

// The palette's callbacks.
void InitPaletteOttava(DialogPtr dialogue);
void ClicPaletteOttava(DialogPtr dialogue, int16_t item);
void AidePaletteOttava(DialogPtr dialogue, int16_t item);
int16_t EtatItemPaletteOttava(int16_t item);
