// Bar marks under the mouse: finding the mark under a click (and framing
// it in the pane), the choices of its contextual menu and the marks editor
// on a bar. The marks themselves, where they stand and their drawing are
// the score's (MarquesMesure.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// The bar of the record whose mark lies under a layout point, or -1; the
// mark's index, rectangle, option key state (for kinds that take it) and
// the part hit: 0 body, 1 right edge, 2 bottom edge or a segment, 3 corner,
// 4-6 the points of a line.
int16_t ChercheMarqueMesureAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, int16_t *j, LongRect *rect,
                                   uint8_t *option, int16_t *partie);
// A choice in a bar mark's contextual menu: 1-2 the marks editor on the
// bar, 3-6 an orientation of 0, 90, 180 or -90 degrees, 8-10 flip the
// hidden, creation and active bytes.
void ChoixMenuMarqueMesure(SDoc *doc, PorteeHdl portee, int16_t record, int16_t j, int16_t choix);
// Opens the marks editor on the bar under a layout x; 1.
int16_t EditeMarquesMesurePortee(SDoc *doc, PorteeHdl portee, int32_t x);
