// What instrument use needs of modules not built yet, each defined weak so
// that its owner's definition replaces it at link time.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;

// Sets a slot's drum key and kit flag and names the kit sound (256 bytes).
void SetToucheBatterieInstrument(Instrument *slot, int16_t touche, char *nom);
