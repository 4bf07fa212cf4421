// Measuring and drawing text with the FreeType face that the font system
// chose for the current port: advances, bounds and rendered glyphs are
// cached; characters the face lacks in Cyrillic and Japanese come from the
// first family that has them; bold, shadow and underline that the face
// does not provide are drawn here. Coordinates are points; pixels are
// points x the draw area's scale. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"
#include "WinterSysDrawArea.h"

extern "C" {

float WinterSysGetTextWidth(const void *text, int32_t count, Boolean utf16);
float WinterSysGetTextBound(GrafPort *port, const void *text, int32_t count, Boolean utf16, FRect *bounds);
void WinterSysDrawText(WinterDrawArea *area, float x, float y, const void *text, int32_t count, Boolean utf16);
// Frees the advance, bound and glyph caches; they refill on demand.
void WinterSysDisposeTextCaches(void);

} // extern "C"
