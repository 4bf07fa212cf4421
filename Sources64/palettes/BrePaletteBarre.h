// The bar-line palette "BarLine" (6005) and the jump-target palette
// "CibleSaut" (6026): what a click on a bar of the score inserts, one kind
// shared by both (1 to 8 and 21 bar lines, 9 to 20 jump marks and
// targets). Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kIdPaletteBarre = 6005,
    kIdPaletteCibleSaut = 6026,
    kItemBarrePremier = 2,
    kItemBarreDernier = 10,
    kItemCibleSautPremier = 2,
    kItemCibleSautDernier = 13
};

// The chosen bar kind, 0 none.
int16_t GetBarreChoisie(void);
// Sets the kind alone, nothing redrawn.
void SetBarreChoisie(int16_t genre);
// The kind of an item of either palette, 0 outside.
int16_t GenreItemBarre(int16_t item);
int16_t GenreItemCibleSaut(int16_t item);
// Clears the bar-line palette's choice (the jump-target palette keeps its).
void DeselectionneBarre(void);
void ReinitialiseCibleSaut(void);
void ReinitialiseBarre(void);
// Buttons into a rectangle of the current port at a zoom percent.
void DessineItemBarre(int16_t item, const Rect *rect, int16_t zoom);
void DessineItemCibleSaut(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteBarre(void);
void EnregistrePaletteCibleSaut(void);

// The palettes' callbacks.
void InitPaletteBarre(DialogPtr dialogue);
void ClicPaletteBarre(DialogPtr dialogue, int16_t item);
void AidePaletteBarre(DialogPtr dialogue, int16_t item);
int16_t EtatItemPaletteBarre(int16_t item);
void InitPaletteCibleSaut(DialogPtr dialogue);
void ClicPaletteCibleSaut(DialogPtr dialogue, int16_t item);
void AidePaletteCibleSaut(DialogPtr dialogue, int16_t item);
int16_t EtatItemPaletteCibleSaut(int16_t item);
