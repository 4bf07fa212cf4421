// Stand-ins for services the head and figure drawing calls before their
// own modules exist: every one is weak, so the real routine replaces it at
// link time. Provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct AttributsElement;

// Notation objects: the tie and slur arc, drawn as a smooth curve through
// its three points.
void DessineArcLiaison(int16_t style, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t xMilieu,
                       int16_t yMilieu, int16_t epaisseur, float courbure);

