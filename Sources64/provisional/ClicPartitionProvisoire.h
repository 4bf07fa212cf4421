// The hit tests of the bar-number band that the score hit test calls and
// no module offers yet: its menu corner, a bar's length and width
// handles, the band itself and its display selector. Weak, provisional.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// The band of bar numbers: its menu corner, a bar's length handle, a
// bar's width handle, the band itself (the bar under the point, -1 none)
// and its display selector.
Boolean TesteClicCoinBandeau(SDoc *doc, Point point);
Boolean TesteClicPoigneeMesure(SDoc *doc, Point point);
Boolean TesteClicBarreMesure(SDoc *doc, Point point);
Boolean TesteClicBandeauMesures(SDoc *doc, Point point, int16_t *mesure);
Boolean TesteClicCompteur(SDoc *doc, Point point);
