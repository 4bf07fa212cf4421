// The page-layout view's side of a staff's per-bar layout adjustments: the
// drags of the adjusted values, the adjustment under a window point, and the
// pane's form of the reset of the document's page-layout settings
// (score/TableEvth.h). Main thread only.
#pragma once

#include "TableEvth.h"

struct SDoc;

// Page-layout drags of 'B', 'P', 'A' and 'T' (other codes are left alone),
// with the page view's hit record of a staff in a system. When the staff's
// base value changed since the layout that the hit record's staff entry
// describes, the dragged point is moved up by the change and the staff's
// scaled copy takes the layout's value again. Without a hit record the
// staff under the point is looked up.
void AjusteGlisserEvth(SDoc *doc, const ResultatObjetPage *objet, int32_t code, LongPoint *point);
void CorrigeGlisserEvth(SDoc *doc, int32_t code, LongPoint *point);
// A position in a score: a staff index and layout coordinates.
struct PositionPartition {
    int16_t portee;
    int32_t x, y;
};
// The adjustment of the code over the bars of the system under a window
// point (or a score position), on the staff found there; 0 when no staff
// of a system is there. The hit record is copied out when asked for and
// something was found.
int32_t GetValeurEvthAuPoint(SDoc *doc, LongPoint point, int32_t code, ResultatObjetPage *objet);
int32_t GetValeurEvthAPosition(SDoc *doc, const PositionPartition *position, int32_t code, ResultatObjetPage *objet);
void ReinitialiseReglagesMiseEnPage(SDoc *doc);
