// What the panes and the window layout need of the palettes, the item
// kit, the drawing code's caches and screens, and the page view, until
// those are in. Provisional.
#pragma once

#include "BreLongRect.h"
#include "TeloTypes.h"
#include "Dialogs.h"

struct SDoc;

// Item procedure showing the themed grow box at the item's rectangle.
void DessineBoiteAgrandir(DialogPtr dialogue, int16_t item);
void GetRectEcranFenetre(WindowPtr fenetre, Rect *rect);
void GetRectEcranPrincipal(Rect *rect);
