// SVG drawing operations: QuickDraw-like calls and the picture player's
// line and shape callbacks, written into the page buffer of the open
// document with its drawing state. While a page conversion runs, frames
// and lines follow the QuickDraw pen (a rectangle hanging below and right
// of the path); otherwise they are centred strokes. Main thread only.
#pragma once

#include "TeloSVG.h"

// Drawing verbs: the style a shape is written with.
enum {
    kSVGVerbStroke = 0,
    kSVGVerbFrame = 1,
    kSVGVerbPaint = 2,
    kSVGVerbErase = 3,
    kSVGVerbInvert = 4,
    kSVGVerbFill = 5,
    kSVGVerbPaintGradient = 6,
    kSVGVerbFrameGradient = 7
};

// Join kinds of the float records: 1 bevel, 2 round, others miter.
enum { kSVGJoinBevel = 1, kSVGJoinRound = 2 };

// A Bezier path: points are anchor h, v, incoming control h, v, outgoing
// control h, v.
struct FloatPathRecord {
    int16_t join;
    int32_t nonZero; // set: "nonzero", clear: "evenodd"
    float miterLimit;
    uint8_t closed;
    int32_t count;
    const BzPoint *points;
};

// A polygon: count (v, h) pairs.
struct FloatPolygonRecord {
    int16_t join;
    int32_t nonZero;
    float miterLimit;
    int16_t count;
    const float *points;
};

// A region: size below 11 means the plain rectangle of its bounding box
// (top, left, bottom, right); a larger region lists its rectangles, four
// floats each in the same order.
struct FloatRegionRecord {
    int16_t size;
    float bounds[4];
    int32_t rectCount;
    const float *rects;
};

extern "C" {

// --- State ---
uint32_t TeloSVGSetForeColorRGB(const RGBColor *c);
uint32_t TeloSVGSetBackColorRGB(const RGBColor *c);
void TeloSVGSetAlpha(float opacity);
void TeloSVGPenSize(float h, float v);
void TeloSVGMoveTo(float h, float v);
void TeloSVGMove(float dh, float dv);
void TeloSVGMoveToTxt(float h, float v);
void TeloSVGMoveTxt(float dh, float dv);
// r becomes (top, left, bottom, right).
void TeloSVGSetRect(float *r, float left, float top, float right, float bottom);

// --- Drawing; rectangles are (top, left, bottom, right) ---
void TeloSVGLineTo(float h, float v);
void TeloSVGLine(float dh, float dv);
void TeloSVGComment(const char *text);
void TeloSVGDrawBezier(const FloatPathRecord *path, int16_t verb);

void TeloSVGFrameRect(const float *r);
void TeloSVGPaintRect(const float *r);
void TeloSVGEraseRect(const float *r);
void TeloSVGInvertRect(const float *r);
void TeloSVGFillRect(const float *r);
void TeloSVGPaintGradientRect(const float *r);
void TeloSVGFrameGradientRect(const float *r);

void TeloSVGFrameRoundRect(const float *r, float rx, float ry);
void TeloSVGPaintRoundRect(const float *r, float rx, float ry);
void TeloSVGEraseRoundRect(const float *r, float rx, float ry);
void TeloSVGInvertRoundRect(const float *r, float rx, float ry);
void TeloSVGFillRoundRect(const float *r, float rx, float ry);
void TeloSVGPaintGradientRoundRect(const float *r, float rx, float ry);
void TeloSVGFrameGradientRoundRect(const float *r, float rx, float ry);

void TeloSVGFrameOval(const float *r);
void TeloSVGPaintOval(const float *r);
void TeloSVGEraseOval(const float *r);
void TeloSVGInvertOval(const float *r);
void TeloSVGFillOval(const float *r);
void TeloSVGPaintGradientOval(const float *r);
void TeloSVGFrameGradientOval(const float *r);

// Arcs of the oval in r: angles in degrees, 0 at 12 o'clock, positive
// clockwise. The frame is the open curve, the others the wedge.
void TeloSVGFrameArc(const float *r, float startAngle, float arcAngle);
void TeloSVGPaintArc(const float *r, float startAngle, float arcAngle);
void TeloSVGEraseArc(const float *r, float startAngle, float arcAngle);
void TeloSVGInvertArc(const float *r, float startAngle, float arcAngle);
void TeloSVGFillArc(const float *r, float startAngle, float arcAngle);

void TeloSVGFramePoly(const FloatPolygonRecord *poly);
void TeloSVGPaintPoly(const FloatPolygonRecord *poly);
void TeloSVGErasePoly(const FloatPolygonRecord *poly);
void TeloSVGInvertPoly(const FloatPolygonRecord *poly);
void TeloSVGFillPoly(const FloatPolygonRecord *poly);
void TeloSVGPaintGradientPoly(const FloatPolygonRecord *poly);
void TeloSVGFrameGradientPoly(const FloatPolygonRecord *poly);

void TeloSVGFrameRgn(const FloatRegionRecord *rgn);
void TeloSVGPaintRgn(const FloatRegionRecord *rgn);
void TeloSVGEraseRgn(const FloatRegionRecord *rgn);
void TeloSVGInvertRgn(const FloatRegionRecord *rgn);
void TeloSVGFillRgn(const FloatRegionRecord *rgn);

// --- Picture player callbacks ---
Boolean TeloSVGPictureLine(void *context, const float *line, const float *rgb, const Pattern *pat, int16_t mode,
                           const float *penSize);
Boolean TeloSVGPictureShape(void *context, int32_t kind, int32_t verb, const void *geometry, const float *fg,
                            const float *bg, const Pattern *pat, int16_t mode, const float *penSize,
                            const void *gradient);

} // extern "C"
