// What the panes and the window layout need of the palettes, the item
// kit, the drawing code's caches and screens, and the page view, until
// those are in. Provisional.
#pragma once

#include "BreLongRect.h"
#include "TeloTypes.h"
#include "Dialogs.h"

struct SDoc;

void GetRectEcranFenetre(WindowPtr fenetre, Rect *rect);
void GetRectEcranPrincipal(Rect *rect);
