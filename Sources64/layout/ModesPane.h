// Menu 150 (Panes): the display mode of a pane and its display option.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// The pane's display mode: 0 normal, 1 page, 2 layout, 3 source layout (0
// without a score).
int16_t GetModePane(SDoc *doc);
// Shows the pane in that mode: page view is entered and left as the Views
// menu does (the window refitted); a mode outside 0..3 or the mode already
// shown changes nothing.
void SetModePane(SDoc *doc, int16_t mode);
// Turns the pane's display option (the handles and margin boxes of the page
// modes) on or off, and redraws the pane.
void BasculeOptionPane(SDoc *doc);
