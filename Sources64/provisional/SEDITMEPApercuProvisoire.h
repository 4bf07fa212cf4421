// Stand-ins for what the preview editing reads of the print preview and
// the graphic export before they exist: the preview window's zoom and
// scroll, its resolutions, the fitting of a document's own page format, and
// the page-objects dialog. Weak: the real routines replace them at link
// time. Provisional.
#pragma once

#include "BreDocument.h"

// The preview window's zoom (1.0) and scroll (0, 0).
float GetZoomApercu(void);
Point GetDefilementApercu(void);
// Dots per inch of the preview on each axis (72).
int16_t GetResolutionApercuH(void);
int16_t GetResolutionApercuV(void);
// The factors of a document's own page format; false and 1.0 when it
// follows the printer's page.
Boolean GetEchellesFormatPropre(SDoc *doc, float *facteurH, float *facteurV);
// The page-objects dialog on object `index` (-1 none); true when it
// changed something (declines).
Boolean DialogueObjetsPage(SDoc *doc, int32_t index);
