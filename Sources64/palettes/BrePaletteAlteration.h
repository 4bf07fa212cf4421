// The accidentals palette "Alteration" (6003): the accidental given to the
// next note entered (sharp, flat, natural, double sharp, double flat or
// none) and whether it is printed in parentheses. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kIdPaletteAlteration = 6003,
    kItemAlterationDiese = 2, // items 2..6: sharp, flat, natural, double sharp, double flat
    kItemAlterationDoubleBemol = 6,
    kItemAlterationParentheses = 7
};

// Accidental codes of the palette and of an element's spelling: 0 natural,
// 1 sharp, 2 none, 3 flat, 4 double sharp, 5 double flat. The code word the
// getters answer adds 16 for parentheses and 8 for the microtonal marker.
enum {
    kAlterationBecarre = 0,
    kAlterationDiese = 1,
    kAlterationNaturelle = 2, // no accidental of its own: the key's
    kAlterationBemol = 3,
    kAlterationDoubleDiese = 4,
    kAlterationDoubleBemol = 5,
    kAlterationMarqueur = 8,
    kAlterationParentheses = 16,
    kAlterationSilence = 99 // a rest is being entered
};

// The code word of the next note; 99 while the rests palette has a value.
int16_t GetAlterationCourante(void);
// The code word, whatever the rests palette holds.
int16_t GetAlterationCode(void);
// Sets the accidental code; the parentheses and marker flags stay.
void SetAlterationCourante(int16_t code);
void SetMarqueurAlteration(Boolean marqueur);
void ReinitialiseAlteration(void);
// Button 2..7 into a rectangle of the current port at a zoom percent.
void DessineItemAlteration(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteAlteration(void);

// The palette's callbacks.
void InitPaletteAlteration(DialogPtr dialogue);
void ClicPaletteAlteration(DialogPtr dialogue, int16_t item);
void AidePaletteAlteration(DialogPtr dialogue, int16_t item);
void SauvePaletteAlteration(void);
Boolean LitClePaletteAlteration(const char *cle);
Boolean EstChoixAlterationActif(void);
int16_t EtatItemPaletteAlteration(int16_t item);
