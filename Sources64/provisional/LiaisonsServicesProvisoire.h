// Stand-ins for what the link code calls of the staff objects and the
// window drawing that are not written yet: the clean-up of placeholders at
// chord ends, and drawing one element at once. Weak, so the real routines replace them. Provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// Removes the placeholders (pitch -1) left redundant at the ends of chords
// between premier and fin; the new end index.
int32_t NettoieAccordsPlaceholders(PorteeHdl portee, int32_t premier, int32_t fin);
// Draws element i at once into the window (here: the whole window is
// marked for redrawing).
void RedessineElementFenetre(SDoc *doc, PorteeHdl portee, int32_t i, int16_t mode, int16_t drapeau);
