// The bar insertion commands of a score window: one bar at a bar, one bar
// at the end (the view scrolls to it), one bar at the selection, each an
// undo unit of its own with the selection redrawn. Main thread only.
#pragma once

#include "InsertionMesures.h"

struct SDoc;

void InsereUneMesure(SDoc *doc, int16_t i);
void AjouteMesureFin(SDoc *doc);
// One empty bar before the bar where the selection starts (nothing without
// a selection), in an undo unit of its own.
void InsereMesureSelection(SDoc *doc);
