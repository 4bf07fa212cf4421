// The least of the desktop background that the preferences' Screen page
// needs until the desktop is drawn: its drawing into a rectangle, with the
// drawing kept, and the choice of an image file into the desktop record.
// Provisional.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

// The desktop image of the record (kind and bytes) scaled into the
// rectangle when there is one, else picture or pattern `idPicture` tiled,
// else the desk colour.
void DessineFondBureau(const Rect *rect, int16_t idPicture);
// Drops the kept drawing (after the record or the picture changed).
void OublieDessinFondBureau(void);
// The open dialog for an image file, which goes into the desktop record;
// an unreadable file is reported. True when one was chosen.
Boolean ChoisitFondBureau(void);
