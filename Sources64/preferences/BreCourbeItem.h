// A curve of 512 one-byte values (0 at the bottom, 255 at the top) shown
// and drawn with the mouse in item 29 of a dialog, one column of the item
// per sampled point. One curve item at a time. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct ContexteDialogue;

enum { kItemCourbe = 29, kNbPointsCourbe = 512 };

// Measures item 29, allocates the columns and installs the drawing; false
// when the columns cannot be had.
Boolean InstalleCourbeItem(ContexteDialogue *contexte);
// Column i takes entry i x 512 / columns; entry j takes column
// j x columns / 512.
void LitCourbe(const uint8_t courbe[kNbPointsCourbe]);
void EcritCourbe(uint8_t courbe[kNbPointsCourbe]);
void DessineCourbeItem(DialogPtr dialogue, int16_t item);
// Drawn in the current port. Follows the mouse over item 29 while the
// button is down, in the dialog's port.
void SuitSourisCourbe(DialogPtr dialogue, int16_t item);
// One step of the tracking: the value under `souris` (held to 0..255)
// for the columns from *precedente (-1 at the first step) to the one under
// the point, each redrawn; *precedente becomes that column. False when the
// point is over no column.
Boolean PlaceSourisCourbe(DialogPtr dialogue, Point souris, int16_t *precedente);
void DisposeCourbe(void);

// The columns, for the tests; null before InstalleCourbeItem.
const uint8_t *GetColonnesCourbe(int16_t *nbColonnes);
