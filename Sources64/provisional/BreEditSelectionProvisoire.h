// Weak stand-ins for the link builder and the split of a joined note,
// until the notation and staff objects provide them.
#pragma once

#include "BREPOBJ.h"

// Joins the note at k with the next note of the same pitch after its chord
// group (its extension field keeps the old duration); the range end is
// lowered for a removed element. Non-zero when it joined; the report is 1
// when a raw silence stopped it, 2 for a note of another pitch.
int32_t LieElementsGroupe(PorteeHdl portee, Handle elements, int32_t k, int32_t *debutGroupe, int32_t *fin,
                          int16_t *report);
// Splits a joined element at its extension; 1 when it split.
int32_t DeplieExtensionElement(PorteeHdl portee, int32_t i, int16_t zero);
// Puts the slur that starts at element i above the notes (flag 1: end
// offsets -8 and a negative apex height) or below them (flag 0: +8 and a
// positive height); the height keeps its size.
void SetSensLiaison(PorteeHdl portee, int32_t i, int16_t flag);
