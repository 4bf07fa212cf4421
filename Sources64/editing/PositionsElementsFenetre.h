// The element-position questions a pane asks: the time under a click and
// the beam ends, for the pane's current score. They hand the pane's model
// record to the score's own routines (PositionsElements.h). Main thread
// only.
#pragma once

#include "PositionsElements.h"

struct SDoc;

int32_t ConvertitPositionEnTemps(SDoc *doc, PorteeHdl portee, const LongPoint *point, uint8_t *drapeau);
void AjustePoutre(SDoc *doc, PorteeHdl portee, int32_t premier, int32_t dernier, int32_t x1, int32_t *y1,
                  int32_t x2, int32_t *y2);
