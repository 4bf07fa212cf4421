// The vector look's shapes: rectangles, rounded rectangles, rectangles
// with rounded top corners, ovals and lines, stroked or filled with one
// colour or a linear gradient of up to four stops, anti-aliased at the
// opacity of the current pen. In a port recording a float picture they
// become GRADIENT and SHAPE commands. Main thread only, in the current port.
#pragma once

#include "FPictPlay.h"
#include "TeloAntiAlaisDraw.h"

enum {
    kQuartzShapeRect = 0,
    kQuartzShapeRoundRect = 1,
    kQuartzShapeOval = 3,
    kQuartzShapeLine = 4,
    kQuartzShapeRoundTopRect = 5,
    kQuartzFill = 1 // any other fill value strokes
};

// A shape's rectangle and its corner radius (negative: the roundest fit).
struct QuartzShapeRect {
    float left, top, right, bottom;
    float radius;
};

// Stroke width, then the gradient exactly as a GRADIENT command holds it.
#pragma pack(push, 1)
struct QuartzShapeStyle {
    float width; // 0 for fills
    uint8_t direction;
    uint16_t stopCount; // 1..4; 1 is one plain colour
    FPictStop stops[4];
};
#pragma pack(pop)
static_assert(sizeof(QuartzShapeStyle) == 4 + sizeof(FPictGradient), "width, then the gradient");

extern "C" {

// A new path ('Aaa2') of BzPoint records; empty for an unknown kind.
Handle CreatePathFromShape(int16_t kind, const QuartzShapeRect *shape, float inset);
void FPathAddPoint(Handle path, float inX, float inY, float x, float y, float outX, float outY);
void QuartzDrawShape(int16_t kind, const QuartzShapeRect *shape, int32_t fill, QuartzShapeStyle *style);
void QuartzPaintFRect(const FRect *r, float red, float green, float blue);
void QuartzDrawRoundRect(const QuartzShapeRect *shape, int32_t fill, QuartzShapeStyle *style);
void QuartzFrameFRect(const FRect *r, float width, float red, float green, float blue);
// Fills the path with the style's gradient at the opacity (0..255) and
// composites it into the current port; moves the path's points and expands
// the style's stops in place.
void FillPathWithGradient(Handle path, const FRect *bounds, QuartzShapeStyle *style, int16_t opacity);

void QuartzDrawLineWithColor(uint32_t colour, float x1, float y1, float x2, float y2, float width);
void QuartzDrawLineWithGrey(float x1, float y1, float x2, float y2, float width, float grey);
void QuartzFrameOvalWithColor(const Rect *r, uint32_t colour, float width);
void QuartzFillOvalWithColor(const Rect *r, uint32_t colour);
void QuartzFillShapeWithGreyGradient(int16_t direction, const Rect *r, float radius, float grey1, float grey2);
void QuartzFillRectWithGreyGradient(int16_t direction, const Rect *r, float grey1, float grey2);
void QuartzFillRoundRectWithColorGradient(int16_t direction, const Rect *r, uint32_t colour1, uint32_t colour2,
                                          uint32_t colour3, float radius);
void QuartzPaintRectUniformGrey(const Rect *r, float grey);
void QuartzPaintRectWithColor(const Rect *r, uint32_t colour);
void QuartzFillRectWithGrey(const Rect *r, float radius, float grey);
void QuartzFillRectWithColor(const Rect *r, uint32_t colour, float radius);
void QuartzFrameFRectWithGrey(const FRect *r, float width, float radius, float grey);
void QuartzFrameRectWithColor(const Rect *r, uint32_t colour, float width, float radius);
void QuartzFrameRectWithGrey(const Rect *r, float width, float radius, float grey);
void QuartzFillRoundRectWithGreyGradient(int16_t direction, const Rect *r, float radius, float grey1, float grey2,
                                         float grey3, float grey4);

} // extern "C"
