// The hit tests of the bar band that the score hit test calls and no
// module offers yet: a bar's spacing handles and its bar line. Weak,
// provisional.
#pragma once

#include "TeloTypes.h"

// The band's corner, the band itself and the play counter are built; the
// score hit test reaches them through here.
#include "BreBandeauDocument.h"

struct SDoc;

Boolean TesteClicPoigneeMesure(SDoc *doc, Point point);
Boolean TesteClicBarreMesure(SDoc *doc, Point point);
