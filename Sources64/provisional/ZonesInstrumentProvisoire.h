// The least of the sample editor's zone list that the layer diagram needs
// until the sample editor exists: an instrument's sample zones put in order
// by layer. Provisional.
#pragma once

#include "TeloTypes.h"

struct TemplateDGIT;

// Puts the zones in order by layer, keeping the order of the zones of one
// layer; with `ranger` a count above the record's room is brought back to
// it. Answers the new place of zone `suivie` (-1 when it is not a zone);
// *change (when given) tells whether anything moved.
int16_t TrieZonesInstrument(TemplateDGIT *zones, int16_t suivie, Boolean ranger, Boolean *change);
