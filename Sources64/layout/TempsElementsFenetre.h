// Staves and marks of a score window: the staff tops against the window's
// content rectangle, the repeat or jump mark under a window point, and the
// pane's forms of the staff lookups of score/TempsElements.h. Main thread only.
#pragma once

#include "TempsElements.h"

struct SDoc;
struct LongRect;

int16_t GetDernierePorteeVisible(SDoc *doc);
int16_t GetPorteeAuPointVisible(SDoc *doc, int32_t v);
int16_t GetPorteeAuPoint(SDoc *doc, int32_t h, int32_t v, Boolean drapeau);
PorteeHdl GetPorteeHdlAuPoint(SDoc *doc, int32_t h, int32_t v, Boolean drapeau);
PorteeHdl GetPorteeHdlAuPointShift(SDoc *doc, int32_t h, int32_t v);
int32_t GetHautPortee(SDoc *doc, PorteeHdl portee);
int32_t ChercheElementProche(SDoc *doc, PorteeHdl portee, int32_t h, int32_t v, int16_t mesure);

// The larger of the staff's top and the top of the window's content.
int32_t GetHautVisiblePortee(SDoc *doc, PorteeHdl portee, Boolean drapeau);
// From the first visible staff with a height, the first whose rectangle
// reaches below the top of the window's content, else the last visible one
// met; 0 when no staff has a height.
int16_t GetPremierePorteeVisibleFenetre(SDoc *doc);
// The repeat or jump mark under a point, -1 when none; part 1 the mark's
// sign, 0 its text.
int16_t GetMarqueMesureAuPoint(SDoc *doc, int16_t *portee, int32_t h, int32_t v, int16_t *partie, LongRect *rect);
