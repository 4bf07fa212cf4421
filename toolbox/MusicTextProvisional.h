// The port text calls the music drawing needs before the port text state
// lands in full: setters of the current port's font, size and face, UTF-8
// drawing at an angle, the Unicode-mode switch, font lookup by exact name
// and the scratch port. Each is a weak definition, so the complete one
// replaces it at link time. Main thread only.
#pragma once

#include "QuickDraw.h"

extern "C" {

void TextFont(int16_t font);
void TextSize(float size);
void FTextSize(float size);
void TextFace(int16_t face);
float CarboniseGetTextSizePortCourant(void);
// Draws a UTF-8 range at the port's pen, turned by angle degrees, and
// advances the pen.
void UTFDrawText(GrafPtr port, const char *text, int32_t offset, int32_t length, int16_t angle);
Boolean IsUnicodeApplication(void);
Boolean SetUnicodeApplication(Boolean on);
// True when a font of exactly that name is registered; its id in *id.
Boolean CarboniseGetIDFontFromName(const char *name, int16_t *id);
GrafPtr CarboniseCreatePort(void);
void CarboniseDisposePort(GrafPtr port);
// Plays a picture into the current port, scaled to rect; the stand-in
// draws nothing, leaving the area as it was.
void DrawPicture(Handle picture, const Rect *rect);

} // extern "C"
