// The header part under a click on a staff: the clef, key signature or
// time signature the staff's record draws at the bar under a layout x, for
// the click dispatcher. They read the pane's current score (the staff's own
// without a pane) and change nothing. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// 0 none, 1 clef, 2 key signature, 3 time signature.
enum { kPartieEnteteAucune = 0, kPartieEnteteCle = 1, kPartieEnteteArmure = 2, kPartieEnteteChiffrage = 3 };
int16_t PartieEnteteAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
Boolean IsCleAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
Boolean IsArmureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
Boolean IsChiffrageAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
// The staff's record of the bar under x when a key signature lies there.
int16_t GetMesurePorteeArmureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
