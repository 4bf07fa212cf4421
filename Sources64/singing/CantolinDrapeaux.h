// The flags of the singing languages and the pop-up menu that offers the
// installed languages with their flags: the language chooser of the singing
// palette, the voice settings and the voice editor. Main thread only.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"

enum { kIconeDrapeauLangue = 10100 }; // 'cicn' 10100 + the language's number

// Draws the flag of the language with exactly that number into r of the
// current port: its FLAG picture scaled to r's width at 75:60 and centred
// between blank rows; else the colour icon 10100 + the number; else a grey
// box with a red "?".
void DessineDrapeauLangue(uint16_t numero, const Rect *r);
// The language menu's draw-add procedure: item n's flag in a square at the
// right end of the item; answers the square's width (the item's height).
int16_t DessineItemMenuLangue(MenuHandle menu, int16_t item, const Rect *r);
// Pops up the installed languages (up to a record numbered 0) at the mouse,
// the current one checked, each with its name in the interface language and
// its flag; the chosen language's number, or `courante` when none was.
uint16_t MenuLangues(Point ou, uint16_t courante);
