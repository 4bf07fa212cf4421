// The rests palette "Silence" (6004): the value of the next rest (breve to
// 64th), a tuplet and one or two dots. It shares the current value with
// the note-values palette. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kIdPaletteSilence = 6004,
    kItemSilenceBreve = 2, // items 2..9: breve .. 64th
    kItemSilence64 = 9,
    kItemSilenceNolet = 10,
    kItemSilencePoint = 11,
    kItemSilenceDoublePoint = 12
};

// True while a rest value is chosen: the next element entered is a rest.
Boolean EstPaletteSilenceActive(void);
int32_t GetPointsSilence(void);
// The tuplet flag; when on, the 10-byte record is copied out. A ratio with
// a zero side is no tuplet.
Boolean GetNoletSilence(uint8_t *nolet);
void SetNoletSilenceActif(Boolean actif);
void SetNoletSilence(const uint8_t *nolet);
// 3 or more counts as 0.
void SetPointsSilence(int16_t n);
void ReinitialisePaletteSilence(void);
// Chooses the rest of a duration in ticks; any other duration changes
// nothing.
void SetDureeSilence(int32_t duree);
// The chosen item (2..9), 0 none.
int16_t GetChoixSilence(void);
// Button 2..12 into a rectangle of the current port at a zoom percent.
void DessineItemSilence(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteSilence(void);

// The palette's callbacks.
void InitPaletteSilence(DialogPtr dialogue);
void ClicPaletteSilence(DialogPtr dialogue, int16_t item);
void AidePaletteSilence(DialogPtr dialogue, int16_t item);
Boolean EstChoixSilenceActif(void);
int16_t EtatItemPaletteSilence(int16_t item);
