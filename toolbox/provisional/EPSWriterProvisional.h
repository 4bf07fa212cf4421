// The EPS document writer: a page list filled with recorded pictures, then
// turned into one PostScript document. Pages are played into plain path
// operators (moveto, lineto, curveto, fill, stroke) and text (show).
#pragma once

#include "TeloTypes.h"

extern "C" {

// A new empty page list ('Aep3').
Handle TeloOpenEPS(void);
// Appends a copy of the picture. Both rectangles are in `resolution` dots
// per inch; the page rectangle's top left becomes the page's origin and the
// bounding rectangle is where the picture lands. upright 0 turns the page.
// 1 when added.
int32_t TeloAddPageEPS(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                       int16_t upright);
// The document ('Aep5', the caller's), or null for an empty list; the list
// and its pictures are freed in every case. The prolog is copied into the
// setup section when given and readable.
Handle TeloCloseEPS(Handle pages, const char *prologPath);

} // extern "C"
