// Anti-aliased float drawing: float rectangles and points, the float pen and
// colour state of the current port, Bezier paths and the float shape verbs.
// Shapes become BzPoint paths that are recorded into an open picture or
// rasterised into the current port. Main thread only: the temporary shape
// buffer and the Bezier comment state are process-wide.
#pragma once

#include "Offscreen.h"
#include "Polygons.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

// A float rectangle: left, top, right, bottom (right and bottom exclusive).
struct FRect {
    float left, top, right, bottom;
};
static_assert(sizeof(FRect) == 16, "FRect is four f32");

// One point of a Bezier path: its anchor and the controls of the curve
// arriving at it (in) and leaving it (out).
struct BzPoint {
    float x, y;
    float inX, inY;
    float outX, outY;
};
static_assert(sizeof(BzPoint) == 24, "BzPoint is six f32");

// The colour a shape is rasterised with: alpha holds 0..255.
struct TeloRGBA {
    uint16_t red, green, blue, alpha;
};

// A tab stop of float text: kind 0 no stop, -1 right-aligned, else left;
// position in points from the port's origin.
#pragma pack(push, 1)
struct TeloTextTabStop {
    int16_t kind;
    float position;
};
#pragma pack(pop)
static_assert(sizeof(TeloTextTabStop) == 6, "a tab stop is an i16 kind and an f32 position");

enum {
    // Verbs of the float shapes.
    kFVerbFrame = 0,
    kFVerbPaint = 1,
    kFVerbErase = 2,
    kFVerbInvert = 3,
    kFVerbFill = 4,
    kFVerbClosedFrame = 5,
    // Line caps of the port.
    kFCapQD = 0,
    kFCapRound = 1,
    kFCapButt = 2,
    kFCapSquare = 3,
    // Cap kinds of the rasteriser.
    kBzCapRound = 0,
    kBzCapSquare = 1,
    kBzCapButt = 2,
    // Joins (picture values); the float verbs pass round joins.
    kBzJoinMiter = 0,
    kBzJoinBevel = 1,
    kBzJoinRound = 2,
    // Rasteriser modes.
    kBzModeFill = 0,
    kBzModeOpen = 1,
    kBzModeClosed = 2,
    // The picture comment that carries Bezier paths in QuickDraw pictures.
    kBzPictComment = 5479,
    kBzCommentMarker = 256,
    kBzCommentChunk = 100, // points per comment
    // Float picture commands of the shapes.
    kFloatLineCommand = 10,
    kFloatRectCommand = 11,
    kFloatShapeCommand = 12,
    kFloatTextCommand = 14 // text at the float pen
};

typedef void (*BzTransformProc)(float *x, float *y);

extern "C" {

// Float geometry.
void FSetRect(FRect *r, float left, float top, float right, float bottom);
bool FEmptyRect(const FRect *r);
bool FRectMax(const FRect *r);
void FOffsetRect(FRect *r, float dx, float dy);
void FInsetRect(FRect *r, float dx, float dy);
void FUnionRect(const FRect *a, const FRect *b, FRect *out);
void FScaleRect(FRect *r, const FRect *from, const FRect *to);
void FScalePoint(FPoint *p, const FRect *from, const FRect *to);
void RectToFRect(const Rect *r, FRect *out);
void FRectToRect(const FRect *r, Rect *out);
void FSetPt(FPoint *p, float x, float y);
void PtToFPt(const Point *pt, FPoint *out);
void FPtToPt(const FPoint *p, Point *out);
// The region's bounding box followed by one rectangle per band interval
// (tag 'Acp1'); a plain rectangle comes back in one shared handle that
// FDisposeRgnRects leaves alone. from and to map every coordinate when both
// are given.
Handle FConvertRgnToRects(const Region *rgn, const FRect *from, const FRect *to);
void FDisposeRgnRects(Handle rects);

// Float pen and colour state of the current port.
void FForeColor(uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha);
void FRGBForeColorParam(uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha);
void FRGBForeColor(const RGBColor *c, uint16_t alpha);
void FRGBBackColorParam(uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha);
void FRGBBackColor(const RGBColor *c, uint16_t alpha);
void FPenSize(float width, float height);
void FSetLineCap(uint32_t cap);
uint32_t FGetLineCap(void);
void FPenNormal(bool quickDrawCap);
// True when the verb can go straight to the rasteriser in out's colour.
bool TeloPatternToStandardRGBA(GrafPort *port, int16_t verb, TeloRGBA *out);
RGBColor *TeloConvertPatternToRGB(const Pattern *pat, const RGBColor *fore, const RGBColor *back, RGBColor *out);
void TeloConvertPortPatternToRGB(GrafPort *port, RGBColor *out);

// Bezier engine.
int32_t BzModeFromVerb(int16_t verb);
int16_t BzVerbFromMode(int32_t mode);
void TeloDrawBezier(const BzPoint *pts, int32_t count, int16_t verb, int32_t cap, int32_t join, float width,
                    float miterLimit);
void TeloDrawBezierInternal(GrafPort *port, const BzPoint *pts, int32_t count, int16_t verb, int32_t flag,
                            int32_t cap, float miterLimit, float width, int32_t join, uint8_t flag2);
void TeloDrawLine(int32_t cap, uint8_t flag, float x0, float y0, float x1, float y1, float width);
void BzGetBBox(const BzPoint *pts, int32_t count, Rect *out, float width);
void TeloBezierSetPoint(BzPoint *p, float inX, float inY, float x, float y, float outX, float outY);
Handle TeloCvtPoly2Bezier(PolyHandle poly);
// One Bezier picture comment of a played picture; false when it is not one.
bool BzProcessBezierCommand(const uint8_t *data, int32_t size, bool reRecord, bool draw, BzTransformProc transform);
// The next number of comment text; the cursor stops on the blank after it.
// Reads at most up to end (a null end: up to the string's terminator).
float BzPictGetFloat(const char **cursor, const char *end);
void BzSetBezierEngagedInDrawPict(uint8_t engaged);
uint8_t BzIsBezierEngagedInDrawPict(void);
float BzLength(float x0, float y0, float x1, float y1);
void BzNormalise(float *x, float *y);
void BzRotateClockwise(float *x, float *y);
void BzRotateCounterclockwise(float *x, float *y);
void BzGetTangente(float *tx, float *ty, float x0, float y0, float x1, float y1, float x2, float y2);
void BzGetMedianeDroite(float *nx, float *ny, float x0, float y0, float x1, float y1, float x2, float y2);
void BzGetMedianeGauche(float *nx, float *ny, float x0, float y0, float x1, float y1, float x2, float y2);
void BzSmoothPolygon(BzPoint *pts, int32_t count, bool roundEnds, float tension);

// Float shapes, lines and pen moves.
void TeloInitTmpBShape(uint32_t n);
BzPoint *TeloTmpBShape(int32_t *count);
void TeloPenLineShape(float x0, float y0, float x1, float y1, float w, float h);
void FMoveTo(float x, float y);
// Draws count characters from first (bytes, or UTF-16 units) at the float
// pen in the port's font, size, face and angle, and moves the pen.
void FDrawText(const void *text, int32_t first, int32_t count, bool utf16);
// Tab settings of FDrawText: the interval of tabs past the stops (returns
// the previous one), and the stop table, which the caller keeps alive
// while text is drawn (null or count 0: no stops).
float FSetTextTabWidth(float width);
void FSetTextTabStops(int16_t count, const TeloTextTabStop *stops);
void FMove(float dx, float dy);
void FLineTo(float x, float y);
void FLine(float dx, float dy);

void FDrawRect(int16_t verb, const FRect *r);
void FFrameRect(const FRect *r);
void FPaintRect(const FRect *r);
void FEraseRect(const FRect *r);
void FFillRect(const FRect *r, const Pattern *pat);
void FInvertRect(const FRect *r);

void FDrawOval(int16_t verb, const FRect *r);
void FFrameOval(const FRect *r);
void FPaintOval(const FRect *r);
void FEraseOval(const FRect *r);
void FFillOval(const FRect *r, const Pattern *pat);
void FInvertOval(const FRect *r);

void FDrawArc(int16_t verb, const FRect *r, int16_t startAngle, int16_t arcAngle);
void FFrameArc(const FRect *r, int16_t startAngle, int16_t arcAngle);
void FPaintArc(const FRect *r, int16_t startAngle, int16_t arcAngle);
void FEraseArc(const FRect *r, int16_t startAngle, int16_t arcAngle);
void FFillArc(const FRect *r, int16_t startAngle, int16_t arcAngle, const Pattern *pat);
void FInvertArc(const FRect *r, int16_t startAngle, int16_t arcAngle);
// The arc path of the classic arc calls in a legacy port: drawn, never
// recorded (the caller records its own picture action).
void TeloDrawArcPath(int16_t verb, const Rect *r, int16_t startAngle, int16_t arcAngle);

void FDrawRoundRect(int16_t verb, const FRect *r, float rx, float ry);
void FFrameRoundRect(const FRect *r, float rx, float ry);
void FPaintRoundRect(const FRect *r, float rx, float ry);
void FEraseRoundRect(const FRect *r, float rx, float ry);
void FFillRoundRect(const FRect *r, float rx, float ry, const Pattern *pat);
void FInvertRoundRect(const FRect *r, float rx, float ry);

void FDrawExtRoundRect(int16_t verb, const FRect *r, float tl, float tr, float bl, float br);
void FFrameExtRoundRect(const FRect *r, float tl, float tr, float bl, float br);
void FPaintExtRoundRect(const FRect *r, float tl, float tr, float bl, float br);
void FEraseExtRoundRect(const FRect *r, float tl, float tr, float bl, float br);
void FFillExtRoundRect(const FRect *r, float tl, float tr, float bl, float br, const Pattern *pat);
void FInvertExtRoundRect(const FRect *r, float tl, float tr, float bl, float br);

void FDrawPoly(int16_t verb, PolyHandle poly);
void FFramePoly(PolyHandle poly);
void FPaintPoly(PolyHandle poly);
void FErasePoly(PolyHandle poly);
void FFillPoly(PolyHandle poly, const Pattern *pat);
void FInvertPoly(PolyHandle poly);

void FDrawRgn(int16_t verb, RgnHandle rgn);
void FFrameRgn(RgnHandle rgn);
void FPaintRgn(RgnHandle rgn);
void FEraseRgn(RgnHandle rgn);
void FFillRgn(RgnHandle rgn, const Pattern *pat);
void FInvertRgn(RgnHandle rgn);

void FDrawBezier(int16_t verb, const BzPoint *pts, int32_t count);
void FFrameBezier(const BzPoint *pts, int32_t count);
void FPaintBezier(const BzPoint *pts, int32_t count);
void FEraseBezier(const BzPoint *pts, int32_t count);
void FFillBezier(const BzPoint *pts, int32_t count, const Pattern *pat);
void FInvertBezier(const BzPoint *pts, int32_t count);

void TeloFrameRectRGB(const Rect *r, float width, float red, float green, float blue);
void TeloFrameRectHTML(const Rect *r, uint32_t colour, float width);
void TeloFrameRectGrey(const Rect *r, float width, float grey);
void TeloFrameFRectRGB(const FRect *r, float width, float red, float green, float blue);
void TeloFrameFRectGrey(const FRect *r, float width, float grey);

} // extern "C"
