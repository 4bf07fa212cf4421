// The dynamics palette "Dynamiques" (6017): the dynamic mark that the
// dynamics tool places next, and the ottava palette's choice read through
// the same getter. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kIdPaletteDynamiques = 6017,
    kItemDynamiquePremier = 2, // items 2..17: kinds 1..16
    kItemDynamiqueDernier = 18 // kind 25
};

// The kind the dynamics tool places: the ottava palette's when it has one,
// else this palette's; 0 for none.
int32_t GetDynamiqueCourante(void);
void ReinitialiseDynamiques(void);
// The dynamic kind of items 2..18, -1 outside.
int32_t GenreItemDynamique(int16_t item);
// Button 2..18 into a rectangle of the current port at a zoom percent.
void DessineItemDynamiques(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteDynamiques(void);

// The palette's callbacks.
void InitPaletteDynamiques(DialogPtr dialogue);
void ClicPaletteDynamiques(DialogPtr dialogue, int16_t item);
void AidePaletteDynamiques(DialogPtr dialogue, int16_t item);
int16_t EtatItemPaletteDynamiques(int16_t item);
