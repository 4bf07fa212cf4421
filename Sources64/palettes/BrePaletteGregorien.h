// The Gregorian palette "Gregorien" (6019): a front panel for entering
// notes on Gregorian staves. Its buttons set the choices of other palettes
// (the edit tool, the note value and dots, the stem type, the rests
// palette, the accidental); it keeps two note flags of its own, the
// episema marks a new note receives above (mark kind 59) and below (mark
// kind 84). Its buttons are drawn as figures, not images. Main thread
// only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kIdPaletteGregorien = 6019,
    kItemGregorienCroche = 2,      // square head: an eighth, stem type up
    kItemGregorienVirga = 3,       // square head with a stroke: stem type down
    kItemGregorienDoubleCroche = 4, // small square: a sixteenth
    kItemGregorienPointee = 5,     // dotted square: a quarter
    kItemGregorienDivisio = 6,     // the 32nd rest, a divisio
    kItemGregorienEpisemaHaut = 7, // toggle: a mark above the next note
    kItemGregorienEpisemaBas = 8,  // toggle: a mark below the next note
    kItemGregorienBemol = 9,
    kItemGregorienBecarre = 10,
    kItemGregorienCommande1 = 11,  // menu 130, item 11
    kItemGregorienCommande2 = 12,  // menu 130, item 12
};

// The two note flags (off at start-up; not kept in the palette layout).
Boolean GetEpisemaHautPalette(void);
Boolean GetEpisemaBasPalette(void);

// Redraws items 2 to 10 when the palette is open and tells the palettes
// that show its items.
void RedessinePaletteGregorien(void);
// Draws an item into a rectangle of the current port at a zoom percent, as
// the palette draws it.
void DessineItemGregorien(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteGregorien(void);

// The palette's callbacks; the dialog may be null (the palette reached
// through another palette).
void InitPaletteGregorien(DialogPtr dialogue);
void DisposePaletteGregorien(DialogPtr dialogue);
void ClicPaletteGregorien(DialogPtr dialogue, int16_t item);
void AidePaletteGregorien(DialogPtr dialogue, int16_t item);
// Item 0: 1 when the front document has a Gregorian staff.
int16_t EtatItemPaletteGregorien(int16_t item);
