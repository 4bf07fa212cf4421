// Stand-ins for what the preview editing reads of the print preview and
// the graphic export before they exist: the preview window's zoom and
// scroll, its resolutions and the page-objects dialog. Weak: the real routines replace them at link
// time. Provisional.
#pragma once

#include "BreDocument.h"

// The preview window's zoom (1.0) and scroll (0, 0).
float GetZoomApercu(void);
Point GetDefilementApercu(void);
// Dots per inch of the preview on each axis (72).
int16_t GetResolutionApercuH(void);
int16_t GetResolutionApercuV(void);
// The page-objects dialog on object `index` (-1 none); true when it
// changed something (declines).
Boolean DialogueObjetsPage(SDoc *doc, int32_t index);
