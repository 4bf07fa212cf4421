// The microtonal palette "microtonal" (6034): a mark palette whose symbols
// are the microtonal accidentals, in six display modes of which one shows
// at a time, and three buttons that set the ordinary accidental (sharp,
// natural, flat) of the accidentals palette. Its display mode and chosen
// symbol are kept in the palette layout. Start-up does not register it:
// until something does, no symbol is chosen. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct MarqueElement;

enum {
    kIdPaletteMicrotonal = 6034,
    kNbModesMicrotonal = 6,
    kItemMicrotonalPremierSymbole = 4,
    kItemMicrotonalDernierSymbole = 33,
    kItemMicrotonalMode = 34,
    kItemMicrotonalDiese = 35,
    kItemMicrotonalBecarre = 36,
    kItemMicrotonalBemol = 37
};

void EnregistrePaletteMicrotonal(void);
// The palette reset leaves the chosen symbol as it is.
void ReinitialiseMicrotonal(void);
// The chosen symbol copied into the record, as the other mark palettes do;
// false with none chosen.
Boolean CopieMarqueMicrotonal(MarqueElement *marque);
// The kind's preferred offsets into the record when the palette leaves the
// origin to the preferences and its current list offers the kind.
Boolean DefautsMarqueMicrotonal(MarqueElement *marque);
// The symbols of the current display mode (ended by 255) and their count.
const int16_t *GetTableMarquesMicrotonal(void);
int16_t GetNbMarquesMicrotonal(void);
int16_t GetModeMicrotonal(void);
int16_t GetGenreMicrotonal(void);
// Draws an item into a rectangle of the current port at a zoom percent, as
// the palette does (the user palettes' shortcuts).
void DessineItemMicrotonalRect(int16_t item, const Rect *rect, int16_t zoom);

// The palette's callbacks; the dialog may be null.
void InitPaletteMicrotonal(DialogPtr dialogue);
void ClicPaletteMicrotonal(DialogPtr dialogue, int16_t item);
void AidePaletteMicrotonal(DialogPtr dialogue, int16_t item);
void SauvePaletteMicrotonal(void);
Boolean LitClePaletteMicrotonal(const char *cle);
Boolean EstChoixMicrotonalActif(void);
int16_t EtatItemPaletteMicrotonal(int16_t item);
