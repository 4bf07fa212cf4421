// The note-values palette "Duree" (6002): the value that note entry uses
// next (longa to 64th), its dots, an optional tuplet, two special entry
// modes and three tool toggles. The rests palette shares the current
// value. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct EltPortee;
struct DescripteurPalette;

enum {
    kIdPaletteDuree = 6002,
    kItemDureeLongue = 2,     // items 2..10: longa .. 64th
    kItemDuree64 = 10,
    kItemDureeNolet = 11,
    kItemDureePoint = 12,
    kItemDureeDoublePoint = 13,
    kItemDureeSpecial1 = 14,
    kItemDureeSpecial2 = 15,
    kItemDureeBascule16 = 16,
    kItemDureeBascule17 = 17,
    kItemDureeBascule18 = 18
};

// Ticks of one tuplet record byte 0: high nibble q, low nibble p, p notes
// in the time of q. Bytes 1..9 are display options.
enum { kTailleNoletPalette = 10 };

// The effective duration of the next note or rest: the current value,
// through the tuplet (the rests palette's while a rest value is chosen)
// and the dots. 0 without a value.
int32_t GetDureeCourante(void);
// The raw current value; SetDureeChoisie sets it without a redraw.
int32_t GetDureeChoisie(void);
void SetDureeChoisie(int32_t duree);
// The dot count to apply (the rests palette's while a rest is chosen).
int32_t GetCodeDureeChoisie(void);
int32_t GetPointeDuree(void);
// The tuplet that applies: copies the 10-byte record and answers 1 when
// one is on (the rests palette's while a rest is chosen); 0 otherwise.
Boolean GetNolet(uint8_t *nolet);
// This palette's tuplet only.
Boolean GetNoletSiActif(uint8_t *nolet);
uint8_t GetTupletActifDuree(void);
void CopieNoletDuree(uint8_t *nolet);
// Copies this palette's tuplet record into an element.
void CopieNoletPalette(EltPortee *element);
int32_t GetModeSpecialDuree(void);
uint8_t GetBascule16Duree(void);
uint8_t GetBascule17Duree(void);
uint8_t GetBascule18Duree(void);
Boolean EstChoixDureeSuperieurA1(void);
// The chosen item (2..10 a value, 14 or 15 a special mode, 16..18 a
// toggle), 0 none.
int16_t GetChoixDuree(void);

// Chooses a value by its duration, as the keyboard commands do: the same
// value again goes to the rests palette.
void SetDureeCourante(int32_t duree);
// Chooses a value by its duration; a duration that is not one of the nine
// clears the toggles.
void ChoisitDureeNote(int32_t duree);
void SetPointeDuree(int32_t n);
void SetTupletActifDuree(Boolean actif);
void SetNoletDuree(const uint8_t *nolet);
void ReinitialisePaletteDuree(void);
void DialogueNoletDuree(void);
// Button 2..18 into a rectangle of the current port at a zoom percent.
void DessineBoutonDuree(int16_t item, const Rect *rect, int16_t zoom);

// Registers the palette with the framework (start-up).
void EnregistrePaletteDuree(void);

// The palette's callbacks.
void InitPaletteDuree(DialogPtr dialogue);
void ClicPaletteDuree(DialogPtr dialogue, int16_t item);
void AidePaletteDuree(DialogPtr dialogue, int16_t item);
void SauvePaletteDuree(void);
Boolean LitClePaletteDuree(const char *cle);
Boolean EstChoixDureeActif(void);
int16_t EtatItemPaletteDuree(int16_t item);
