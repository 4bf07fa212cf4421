// The miscellaneous-objects palette "Divers" (6006): five exclusive object
// tools (text, chord diagram, graphic object, dynamic line and effect
// mark), which the edit palette turns into edit modes 6, 7, 8, 9 and 15,
// and the link tool in two variants (slurs, item 6; beams, item 7), which
// the link module reads and advances. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kIdPaletteDivers = 6006,
    kItemDiversTexte = 2,
    kItemDiversDiagramme = 3,
    kItemDiversGraphique = 4,
    kItemDiversNuance = 5,
    kItemDiversLiaison = 6,
    kItemDiversLigature = 7,
    kItemDiversEffet = 8
};

// The link tool: 0 not chosen, 1 chosen, 2 chosen with a first point
// placed (the link module sets 2 and takes it back).
int16_t GetOutilDivers(void);
// Sets the link tool; at 0 the window of the pending link is redrawn, and
// the two link buttons are redrawn at the next update.
void SetOutilDivers(int16_t etat);
// True when the link tool is chosen in its beam variant (item 7).
Boolean EstOutilDiversActif(void);
// The link tool's variant: 0 slurs (item 6), 1 beams (item 7).
uint8_t GetVarianteOutilDivers(void);
// Whether the object tool of item 2, 3, 4, 5 or 8 is on; false for any
// other item.
Boolean EstItemDiversActif(int16_t item);
// Every choice of the palette off (the variant is kept).
void ReinitialiseDivers(void);
// Button 2..8 into a rectangle of the current port at a zoom percent,
// greyed while the palettes are disabled.
void DessineItemDivers(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteDivers(void);

// The palette's callbacks.
void InitPaletteDivers(DialogPtr dialogue);
void ClicPaletteDivers(DialogPtr dialogue, int16_t item);
void AidePaletteDivers(DialogPtr dialogue, int16_t item);
int16_t EtatItemPaletteDivers(int16_t item);
