// The picture copier: a new picture that draws like the given one, with
// every image in a forced transfer mode and, on request, all its drawing in
// one colour. The source is replayed through the picture players and each
// command re-recorded by the EPS module's filter. Main thread only.
#pragma once

#include "TeloTypes.h"

// A new picture (the caller frees it), or null when it cannot be copied:
// SVG data is duplicated unchanged, a float picture stays a float picture
// and a QuickDraw picture becomes a version 2 picture.
Handle LitPict2(Handle donnees, int16_t option, const RGBColor *couleur);
