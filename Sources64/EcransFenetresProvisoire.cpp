// Stand-ins until the palettes land: no palette bar is docked, and the
// text-style palette never needs to move.
#include "EcransFenetresProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void AjusteRectBarresAncrees(Rect *rect) { (void)rect; }

PROVISOIRE void EvitePaletteStyleTexte(const Rect *rect, uint8_t option)
{
    (void)rect;
    (void)option;
}
