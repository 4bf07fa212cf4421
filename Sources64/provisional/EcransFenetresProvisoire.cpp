// Stand-in until the palettes land: no palette bar is docked.
#include "EcransFenetresProvisoire.h"

#define PROVISOIRE __attribute__((weak))

__attribute__((weak)) void EvitePaletteStyleTexte(const Rect *rect, uint8_t octet)
{
    (void)rect;
    (void)octet;
}
