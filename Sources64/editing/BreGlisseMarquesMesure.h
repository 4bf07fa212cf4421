// The mouse drag of a mark placed on a bar: its contextual menu on a
// right click, else moving it, or sizing it by its handle, while the
// button stays down. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// The drag that began at layout point on part partie of mark j of bar
// record `record` (bar mesure), as ChercheMarqueMesureAuPoint found it; an
// undo unit of its own, the document marked modified.
void GlisseMarqueMesure(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t record, int16_t j, LongPoint point,
                        int16_t partie);
