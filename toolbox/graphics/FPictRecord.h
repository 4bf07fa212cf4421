// The float picture recorder: a port whose picture handle is set and whose
// legacy flag is clear turns float drawing into FPCT commands, writing each
// state command (clip, colours, patterns, pen size, line cap, font) only
// when the port's value differs from the last one recorded. The recording
// state lives in the port. Main thread only.
#pragma once

#include "FPictFormat.h"
#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"

#include <stdio.h>

extern "C" {

// Starts a float picture of the frame in the current port: a new handle
// ('fpct') holding the header, VERS and BBOX; null without a port or memory.
Handle FOpenPicture(const FRect *frame);
// Records END and detaches the picture; the caller keeps the handle.
void FClosePicture(void);
// Appends one command to the current port's picture. Values per opcode
// (doubles for coordinates and widths, int32_t for the rest):
//   VERS text; BBOX l t r b; CLIP angle, RgnHandle; PNSIZE w h;
//   BRUSH/BACKBRUSH r g b a (int32_t), pattern (8 bytes or null);
//   GRADIENT direction, stop count, 4 x (r g b a) as int32_t;
//   FILLPATTERN pattern; LINECAP cap; LINE x1 y1 x2 y2; RECT verb l t r b;
//   SHAPE points (const BzPoint *), count, verb, join, width, miter;
//   TXFONT name, style (int32_t), size, angle; TEXT x, y, UTF-8 text;
//   OFFSCREEN width, height, mode (int32_t), image (Offscreen *), l t r b.
// 0 when the port records nothing, else 1 (also when the handle holds no
// float picture in text form, which is left alone).
int32_t FRecordCommand(int16_t opcode, ...);
// GRADIENT with a direction, a stop count and four stops (red, green, blue
// 0..65535, alpha 0..255 as 16-bit words each).
int32_t FRecordGradient(uint8_t direction, uint16_t stopCount, const uint16_t *stops);
// Records what changed in the port since the last state commands.
void FRecordSyncState(int16_t verb, bool penState);

// True for null and for data that is neither a float picture nor SVG.
Boolean TeloIsQDLegacyPicHandle(Handle pic);
Boolean IsQDLegacyPicData(const void *bytes, Size size);
// Writes a picture to an open file: a QuickDraw picture behind a 512-byte
// header, a float picture as it is or, asked to, converted to a QuickDraw
// picture file. True when every byte was written.
Boolean TeloSavePict(FILE *file, Handle pic, Boolean convertFloat);

// The clip angle of a port, degrees: the rotation about the destination
// centre under which the clip rectangles of a played picture apply.
float TeloGetClipAngle(const GrafPort *port);
void TeloSetClipAngle(GrafPort *port, float angle);

} // extern "C"
