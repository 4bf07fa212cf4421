// What instrument use needs of modules not built yet, each defined weak so
// that its owner's definition replaces it at link time.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;

// The chord line's instrument when it plays (text line 2 present and its
// play flag set), else -1; and its setter. The staff record does not keep
// the chord line's play settings yet: it never plays here.
int16_t GetInstrumentLigneAccords(PorteeHdl portee);
void SetInstrumentLigneAccords(PorteeHdl portee, int16_t instrument);
// Sets a slot's drum key and kit flag and names the kit sound (256 bytes).
void SetToucheBatterieInstrument(Instrument *slot, int16_t touche, char *nom);
