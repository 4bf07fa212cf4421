// How the dialog kit's lists answer the keyboard and the mouse, and how the
// mouse wheel acts over a dialog: it scrolls the list under it, or steps
// the slider, scroll bar, numeric field, check box or user item there.
// The type-ahead buffer is one for the process. Main thread only.
#pragma once

#include "Dialogs.h"
#include "EventTargets.h"
#include "Events.h"
#include "Lists.h"
#include "TeloTypes.h"

// Keys: command-A selects every row of a list that allows it (any other
// command key is consumed too), letters and digits search by type-ahead,
// the up and down arrows move the selection. True when handled.
Boolean TraiteToucheListe(ListHandle liste, EventRecord *evenement);
// The same for the list of a dialog, from the dialog's event filter: only
// key events, and Return, Enter and Escape stay the dialog's.
Boolean TraiteToucheListeDialogue(ListHandle liste, EventRecord *evenement);
// Moves the selection by delta rows when the target row exists; with no
// selection +1 selects the first row.
void DeplaceSelectionListe(ListHandle liste, int16_t delta);
// The arrows alone; another key answers false.
Boolean FlecheListe(ListHandle liste, EventRecord *evenement);
// Adds the character to the type-ahead buffer (restarted after 20 ticks
// without typing or after 7 characters) and selects the first row whose
// text starts with the buffer, in any case; false when none does.
Boolean RechercheFrappeAccumulee(ListHandle liste, char caractere);

// A click on the list of a dialog item; the item's right 16 pixels (the
// scroll bar) are left out while it runs. With selectDerniere, a click that
// leaves nothing selected selects the last row. True on a double click.
Boolean ClicListe(ListHandle liste, int16_t item, Boolean selectDerniere, Point souris);
// The cell under a point, the last row reaching down to the view's bottom.
Boolean LigneSousPoint(ListHandle liste, Point point, Cell *cellule);

// Row drags. The feedback procedure, when given, draws the dragged row at
// (h, v) (the grab point kept) in place of its text.
typedef void (*ProcRetourGlisse)(int16_t h, int16_t v, void *donnees);
// Lets the user drag the row under `point` up or down to a new place, the
// list scrolling at its edges and a line showing where the row would go.
// True when it was dropped on another row: *source and *destination are
// the rows, *avantPremiere set (and *destination 0) for a drop above the
// first row.
Boolean SuitClicListe(ListHandle liste, Point point, int16_t *source, int16_t *destination, Boolean *avantPremiere,
                      const char *texte, int16_t decalageTexte, ProcRetourGlisse retour, void *donnees);
// Drags the text of the cell under `point` anywhere; `point` receives the
// mouse position at release. False when no cell lies under the point.
Boolean GlisseTexteCellule(DialogPtr dialogue, ListHandle liste, Point *point, const char *texte);

// The wheel handler of a dialog window: installed when the dialog opens,
// removed when it closes.
void InstalleSuiviSouris(DialogPtr dialogue, void **suivi);
void RetireSuiviSouris(void *suivi);
// 0 when the wheel was used, eventNotHandledErr otherwise.
OSStatus TraiteMoletteDialogue(EventRef evenement, Collection parametres, void *dialogue);
// A wheel event's delta and its global mouse point.
void LitMoletteEvenement(Collection parametres, int32_t *delta, Point *ou);
// The step a wheel delta gives a numeric field's value: a tenth of the
// value times the delta, or the delta itself when that tenth is 0.
int32_t PasMoletteNombre(int32_t valeur, int32_t delta);
float PasMoletteDecimal(float valeur, int32_t delta);
