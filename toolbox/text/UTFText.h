// UTF-8 text measured and drawn in a port, in Unicode or through the
// interface's 8-bit charset; UTF-8 text kept in QuickDraw pictures as the
// 8-bit text plus a comment older readers skip, and played back; and the
// geometry of records drawn at an angle, rotated about a centre.
// Main thread only.
#pragma once

#include "Polygons.h"
#include "TeloAntiAlaisDraw.h"
#include "QuickDraw.h"
#include "Regions.h"

extern "C" {

// The music font's ID, set by the application once it has found the font
// (0: none). Text in that font is drawn from the private-use block.
extern uint16_t lirendaPrint;

enum { kTeloMusicFontPrivateBase = 0xF000 };

// The UTF-16 form of a UTF-8 run with every unit below 32 a space, as it
// is shown and measured; null when it cannot be converted. Given back with
// DisposeEncodedStr.
UniChar *TeloUTFDisplayUnits(const char *text, int32_t offset, int32_t length, int32_t *count);

float UTFTextWidth(GrafPort *port, const char *text, int32_t offset, int32_t length);
float UTFTextWidthPort(GrafPort *port, const char *text, int32_t offset, int32_t length, FRect *bounds);
// Draws at the port's pen and moves it along the text at `angle` degrees.
void UTFDrawText(GrafPort *port, const char *text, int32_t offset, int32_t length, int16_t angle);
// DrawPicture, with the UTF text comments drawn in Unicode mode.
void DrawUTFPicture(Handle picture, const Rect *rect);

// The rotation of a record drawn at an angle (degrees, counter-clockwise)
// about the centre of its destination rectangle; the styled-text engine
// fills it from its record.
struct TeloRotation {
    float cx, cy;
    int16_t angle;
};
TeloRotation TeloRotationAbout(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t angle);
void TeloRotateTransformPoint(const TeloRotation *rot, Point point, Point *out);
// Rotates a displacement; returns its vertical component.
int16_t TeloRotateTransformXYMove(const TeloRotation *rot, Point *out, float dx, float dy);
// Top-left, top-right, bottom-left, bottom-right of a rectangle, rotated.
void TeloRotateGetCorners(const TeloRotation *rot, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          Point *c1, Point *c2, Point *c3, Point *c4);
RgnHandle TeloRotateGetRgnFromRect(const TeloRotation *rot, const Rect *rect);
PolyHandle TeloRotateGetPolyFromRect(const TeloRotation *rot, const Rect *rect);

// The same for a styled-text record, about the centre of its destination
// rectangle at its rotation angle.
struct ExtendedTERec;
typedef ExtendedTERec **ExtendedTEHandle;
// The zoom of a styled record's sizes; nothing for a single-style record.
void ExtendedSetViewZoom(ExtendedTEHandle te, float zoom);
void ExtendedRotateTransformPoint(ExtendedTEHandle te, Point point, Point *out);
int16_t ExtendedRotateTransformXYMove(ExtendedTEHandle te, Point *out, float dx, float dy);
void ExtendedRotateGetCorners(ExtendedTEHandle te, Point *c1, Point *c2, Point *c3, Point *c4);
RgnHandle ExtendedRotateGetRgnFromRect(ExtendedTEHandle te, const Rect *rect);
PolyHandle ExtendedRotateGetPolyFromRect(ExtendedTEHandle te, const Rect *rect);
// The rotated outline of the record's view rectangle.
RgnHandle ExtendedRotateGetDestRgn(ExtendedTEHandle te);

} // extern "C"
