// The menu command palette "Menu" (6009): thirty image buttons, each running
// one menu command, enabled from the state of the front document (present,
// protected, with a selection, something to paste, something to undo or
// redo); three of them show the on or off state of a setting with two
// images. Nothing of it is saved in the palette layout. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kIdPaletteMenu = 6009,
    kPremierItemPaletteMenu = 2,
    kDernierItemPaletteMenu = 31,
    kNbBoutonsPaletteMenu = 30
};

void EnregistrePaletteMenu(void);

// Recomputes every button's enabled state; with a dialog, redraws each
// button whose state or image changed.
void MetAJourPaletteMenu(DialogPtr dialogue);
// The same on the palette's own dialog (none while it is closed); the menu
// bar calls it after each of its updates.
void MetAJourPaletteMenuOuverte(void);
// Draws a button into a rectangle of the current port as the palette does
// (the user palettes' shortcuts).
void DessineItemMenu(int16_t item, const Rect *rect);

// Whether a button is enabled as last computed (false outside 2..31), and
// the image it shows now, toggles resolved (0 outside 2..31).
Boolean EstBoutonMenuActif(int16_t item);
int16_t GetImageBoutonMenu(int16_t item);

// The palette's callbacks; the dialog may be null.
void InitPaletteMenu(DialogPtr dialogue);
void DisposePaletteMenu(DialogPtr dialogue);
void DrawPaletteMenu(DialogPtr dialogue);
void ClicPaletteMenu(DialogPtr dialogue, int16_t item);
void AidePaletteMenu(DialogPtr dialogue, int16_t item);
// -1 for a disabled button; the toggles 1 when their setting is on.
int16_t EtatItemPaletteMenu(int16_t item);
