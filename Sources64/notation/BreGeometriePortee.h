// Geometry of a score window around its staves: the score area right of
// the staff headers, a staff's header (the column of buttons left of it)
// with its height handle, the column of staff spacing handles, and the
// rectangle of a staff that falls back on the nearest shown staff when the
// staff is hidden. Reads the layout, changes nothing. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// The window's content right of the staff names and the header column
// (24 pixels wide with the large interface text, else 12).
void GetRectZonePartition(SDoc *doc, Rect *rect);
// The header of a staff at a bar: left of the staff in the normal view, the
// staff's margin box in the page view; an empty one becomes the 16 x 16
// square at its top-left corner.
void GetRectBoutonPortee(SDoc *doc, PorteeHdl portee, int16_t mesure, Rect *rect);
// Whether a window height lies on the header's height handle, its last 2
// pixels.
Boolean TestePoigneeBoutonPortee(SDoc *doc, int32_t v, PorteeHdl portee, int16_t mesure);
// The staff whose spacing handle lies at a window point (the 8-pixel
// column right of the header column, normal view only); null when none.
PorteeHdl ChercheBoutonPortee(SDoc *doc, LongPoint position, Point point);
// The layout rectangle of staff i, or for a hidden staff the top edge of
// the next shown staff, else the bottom edge of the last shown staff.
// False with an empty rectangle when no staff is shown or i is past the
// one-past-last index.
Boolean GetLongRectPorteeVisible(SDoc *doc, int16_t i, LongRect *rect);
// The same choice in window units; in the page and scrolling views the
// staff's rectangle in the system that holds the start of the bar.
Boolean GetRectPorteeVisible(SDoc *doc, int16_t i, int16_t mesure, Rect *rect);
// The header row of a staff at a window height: rows as tall as the header
// column is wide, counted from the staff's top; negative outside the
// staff.
int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y);
