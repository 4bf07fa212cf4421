// Score-model services the selection reads that are not built yet: the
// element left of a layout x, the drum event at a tick and the Gregorian
// neume-group bounds. Weak, provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// The last time-advancing element whose layout x lies left of x, -1 none.
int32_t GetElementAvantPositionX(PorteeHdl portee, int32_t x, int32_t mesure);
uint32_t GetTempsEvenementBatterie(PorteeHdl portee, uint32_t t);
void GetBornesSelectionGregorien(SDoc *doc, PorteeHdl portee, int32_t gauche, int32_t droite, int32_t *premier,
                                 int32_t *fin);
