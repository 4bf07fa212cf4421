// Gradient shapes. Paths are built as BzPoint handles and drawn through
// the Bezier engine, which records them into a float picture when the port
// records one; gradients go through an offscreen whose opacity is the
// shape's coverage times the pen's opacity. Main thread only.
#include "GradientShapes.h"

#include "ColorManager.h"
#include "Compositing.h"
#include "CopyBits.h"
#include "FPictRecord.h"
#include "Memory.h"
#include "OffscreenFill.h"
#include "OffscreenOpacity.h"
#include "OffscreenPixels.h"
#include "Shapes.h"
#include "WinterSysConsole.h"
#include "WinterSysRasterise.h"

#include <math.h>
#include <string.h>

namespace {

// Turns rectangles, rounded rectangles, ovals and lines into fills or outlines in the current
// port. The convenience calls in the second half pack their arguments into a shape and a style and
// pass them on to the general drawing functions. Those save the pen and colour state, reset the
// pen, make the first stop the foreground colour, draw, and restore the state. A fill is painted
// directly, recorded as a gradient command plus a path, or composed offscreen, depending on
// opacity, stop count and port. An outline is a path pulled inwards by half the line width and
// stroked. Whoever asks for a path handle also disposes of it.
const OSType kTagPath = TELO_FOURCC('A', 'a', 'a', '2');
// Fraction of the radius from the square corner to the control point, not from the end of the arc.
// With radius 10 the control sits 4.48 from the corner and so 5.52 from the arc's end, which
// approximates a quarter circle.
const float kCornerControl = 0.44777155f;
// The same idea for ovals, as a fraction of the full width or height measured from the side of the
// box. It is half of kCornerControl because an oval's radius is half its box.
const float kOvalControl = 0.22388577f;
// Replaces a negative radius; the clamp to half the shorter side then always decides the result
// for shapes of ordinary size.
const float kRoundest = 999999.0f;
const float kFarControl = 16000.0f;

// Effective opacity 0..255: the low byte of the foreground opacity, scaled by the red blend weight
// when the blend bit is set in the pen mode. Opacity 128 with weight 32768 gives 128 * 32768 /
// 65535 = 64. The largest product, 255 * 65535, fits in 32 bits.
int16_t PenOpacity(const GrafPort *port)
{
    int32_t a = port->fgOpacity & 0xFF;
    if (port->pnMode & kTeloModeBlendPen)
        a = a * port->opColor.red / 65535;
    return (int16_t)a;
}

// Components are expected in 0..1 and are truncated, not rounded: 0.5 becomes 32767. Alpha stays
// on its own 0..255 scale.
FPictStop Stop(float red, float green, float blue, int16_t alpha)
{
    return FPictStop{(uint16_t)(red * 65535), (uint16_t)(green * 65535), (uint16_t)(blue * 65535), alpha};
}

FPictStop HtmlStop(uint32_t colour, int16_t alpha)
{
    float r, g, b;
    TeloCvtColorHTMLtoColorFloat(colour, &r, &g, &b);
    return Stop(r, g, b, alpha);
}

// A style with one stop, which FillShape can paint without a gradient when the pen is opaque.
// Fills pass width 0, since only the outline branches read it.
QuartzShapeStyle Plain(float width, FPictStop stop)
{
    QuartzShapeStyle s;
    memset(&s, 0, sizeof s);
    s.width = width;
    s.stopCount = 1;
    s.stops[0] = stop;
    return s;
}

// The stops are left zeroed; the caller must fill the first count of them before drawing. There is
// room for four.
QuartzShapeStyle Gradient(int16_t direction, uint16_t count)
{
    QuartzShapeStyle s;
    memset(&s, 0, sizeof s);
    s.direction = (uint8_t)direction;
    s.stopCount = count;
    return s;
}

QuartzShapeRect ShapeRect(const Rect *r, float radius)
{
    return QuartzShapeRect{(float)r->left, (float)r->top, (float)r->right, (float)r->bottom, radius};
}

// Both control points coincide with the point itself, so a segment between two such corners is
// straight.
void AddCorner(Handle path, float x, float y) { FPathAddPoint(path, x, y, x, y, x, y); }

// Pen opacity to store in gradient stops, opaque without a port. Unlike PenOpacity it leaves out
// the blend weight. The offscreen fill ignores stop alpha, so this value matters to the recorded
// gradient.
int16_t GreyAlpha() { return qd.thePort ? (int16_t)(qd.thePort->fgOpacity & 0xFF) : 255; }

// The point count comes from the handle's size, so the handle must hold whole BzPoint records and
// nothing else. The path must not be null. Colour comes from the port, which callers set
// beforehand.
void DrawPath(Handle path, int16_t verb, float width)
{
    int32_t count = (int32_t)(GetTailleHandle(path) / (Size)sizeof(BzPoint));
    TeloDrawBezier((const BzPoint *)*path, count, verb, kBzCapRound, kBzJoinRound, width, 1.0f);
}

void SetStopColour(const FPictStop &stop)
{
    RGBColor c = {stop.red, stop.green, stop.blue};
    RGBForeColor(&c);
}

// Reads the port without a null check; the public entry points have already rejected a null port.
bool RecordingFloatPicture(const GrafPort *port) { return port->picSave && !port->legacyQD; }

// Steps 3 and 5 of a drawing: a filled shape, plain or through a gradient.
void FillShape(int16_t kind, const QuartzShapeRect *shape, QuartzShapeStyle *style, int16_t opacity)
{
    // The caller has already reset the pen and set the foreground colour to the first stop.
    // Returning early here is harmless to that state because the caller restores it.
    GrafPort *port = qd.thePort;
    if (shape->right <= shape->left || shape->bottom <= shape->top)
        return;
    Handle path = CreatePathFromShape(kind, shape, 0);
    if (!path)
        return;
    // The direct route needs both conditions: one colour at opacity 128 still takes a gradient
    // route, where the single stop is spread over all four.
    if (opacity == 255 && style->stopCount == 1) {
        DrawPath(path, kFVerbPaint, 0);
    } else if (RecordingFloatPicture(port)) {
        // Four stops of four 16-bit words each, the layout FRecordGradient expects. The gradient
        // has to be recorded before the path it is to fill. The opacity argument is not used on
        // this route; the stops carry their own alpha.
        uint16_t stops[16];
        memcpy(stops, style->stops, sizeof stops);
        FRecordGradient(style->direction, style->stopCount, stops);
        DrawPath(path, kFVerbPaint, 0);
    } else {
        FRect bounds = {shape->left, shape->top, shape->right, shape->bottom};
        FillPathWithGradient(path, &bounds, style, opacity);
    }
    DisposeHandleMem(path);
}

} // namespace

extern "C" {

// Appends one point with its incoming and outgoing control points. A null path is ignored. An
// incoming x above the limit is only logged; the point is still added.
void FPathAddPoint(Handle path, float inX, float inY, float x, float y, float outX, float outY)
{
    if (!path)
        return;
    if (inX > kFarControl)
        SystemDependantLogConsole("TeloAntiAlaisDraw : AddPoint>16000");
    BzPoint p;
    TeloBezierSetPoint(&p, inX, inY, x, y, outX, outY);
    TeloAppendPtrToHandle(&p, path, sizeof p);
}

// Builds the outline clockwise from the top left and returns a handle the caller must dispose of,
// or null if none could be allocated. A null shape or an unknown kind gives an empty path, not
// null.
Handle CreatePathFromShape(int16_t kind, const QuartzShapeRect *shape, float inset)
{
    Handle path = NewHandleMem(0, kTagPath);
    if (!path || !shape)
        return path;
    // Half the inset comes off every side, so a stroke of that width centred on the path stays
    // within the shape. A 4-wide frame of 0..100 runs along 2 and 98.
    float s = inset / 2;
    float l = shape->left + s, t = shape->top + s, r = shape->right - s, b = shape->bottom - s;
    float W = r - l, H = b - t;
    // Zero radius means square corners, so the plain rectangle path serves both kinds.
    if ((kind == kQuartzShapeRoundRect || kind == kQuartzShapeRoundTopRect) && shape->radius == 0)
        kind = kQuartzShapeRect;
    switch (kind) {
    case kQuartzShapeRect:
        // Control points lie on the edges themselves, a quarter of a side from each corner, so the
        // sides stay straight.
        FPathAddPoint(path, l, t + H / 4, l, t, l + W / 4, t);
        FPathAddPoint(path, r - W / 4, t, r, t, r, t + H / 4);
        FPathAddPoint(path, r, b - H / 4, r, b, r - W / 4, b);
        FPathAddPoint(path, l + W / 4, b, l, b, l, b - H / 4);
        break;
    case kQuartzShapeRoundRect:
    case kQuartzShapeRoundTopRect: {
        // A negative radius asks for the roundest ends possible. In a 100 x 40 box, -1 becomes
        // 999999 and is then cut to 20, half the height; a radius of 30 is cut to 20 as well.
        float R = shape->radius < 0 ? kRoundest : shape->radius;
        R = fminf(fminf(W / 2, H / 2), R);
        // k shapes the arcs, while qx and qy place the controls along the straight sides. For a
        // 100 x 40 box with radius 10, k is 4.48, qx 22.5 and qy 7.5.
        float k = kCornerControl * R, qx = (W - R) / 4, qy = (H - R) / 4;
        FPathAddPoint(path, l + k, t, l + R, t, l + R + qx, t);
        FPathAddPoint(path, r - R - qx, t, r - R, t, r - k, t);
        FPathAddPoint(path, r, t + k, r, t + R, r, t + R + qy);
        // Only the top corners are rounded in this kind; the bottom two are single square points.
        if (kind == kQuartzShapeRoundTopRect) {
            AddCorner(path, r, b);
            AddCorner(path, l, b);
        } else {
            FPathAddPoint(path, r, b - R - qy, r, b - R, r, b - k);
            FPathAddPoint(path, r - k, b, r - R, b, r - R - qx, b);
            FPathAddPoint(path, l + R + qx, b, l + R, b, l + k, b);
            FPathAddPoint(path, l, b - k, l, b - R, l, b - R - qy);
        }
        FPathAddPoint(path, l, t + R + qy, l, t + R, l, t + k);
        break;
    }
    case kQuartzShapeOval: {
        // One point at the middle of each side. For a width of 100, c is 22.4, so the controls
        // reach 27.6 either side of the centre.
        float c = kOvalControl * W, d = kOvalControl * H, mx = l + W / 2, my = t + H / 2;
        FPathAddPoint(path, l + c, t, mx, t, r - c, t);
        FPathAddPoint(path, r, t + d, r, my, r, b - d);
        FPathAddPoint(path, r - c, b, mx, b, l + c, b);
        FPathAddPoint(path, l, b - d, l, my, l, t + d);
        break;
    }
    case kQuartzShapeLine:
        AddCorner(path, l, t);
        AddCorner(path, r, b);
        break;
    default:
        SystemDependantLogConsole("CreatePathFromShape bad shape %d", (int)kind);
        break;
    }
    return path;
}

// Any fill value other than kQuartzFill draws an outline, and the wrappers pass 0 for that. A
// gradient fill may rewrite the style's stops, so fill the style afresh for each call.
void QuartzDrawShape(int16_t kind, const QuartzShapeRect *shape, int32_t fill, QuartzShapeStyle *style)
{
    GrafPort *port = qd.thePort;
    if (!port || !shape || !style)
        return;
    // Must be read before PenNormal below, which resets the pen state it depends on.
    int16_t a = PenOpacity(port);
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    PenNormal();
    SetStopColour(style->stops[0]);
    // Tested ahead of the size check because a line's fields are its two end points: right may be
    // less than left, and a horizontal line has no height.
    if (kind == kQuartzShapeLine && fill != kQuartzFill) {
        Handle path = CreatePathFromShape(kind, shape, 0);
        if (path) {
            DrawPath(path, kFVerbFrame, style->width);
            DisposeHandleMem(path);
        }
    } else if (shape->right > shape->left && shape->bottom > shape->top) {
        if (fill != kQuartzFill) {
            Handle path = CreatePathFromShape(kind, shape, style->width);
            if (path) {
                DrawPath(path, kFVerbClosedFrame, style->width);
                DisposeHandleMem(path);
            }
        } else {
            FillShape(kind, shape, style, a);
        }
    }
    // Every branch above has to reach this line, or the port would keep the reset pen and the
    // shape's colour.
    TeloSetPenAndColorState(&state);
}

// Follows the same save, draw and restore sequence as QuartzDrawShape, for a single opaque stop.
// An empty rectangle is dropped in FillShape.
void QuartzPaintFRect(const FRect *r, float red, float green, float blue)
{
    GrafPort *port = qd.thePort;
    if (!port || !r)
        return;
    QuartzShapeStyle style = Plain(0, Stop(red, green, blue, 255));
    QuartzShapeRect shape = {r->left, r->top, r->right, r->bottom, 0};
    int16_t a = PenOpacity(port); // before PenNormal, which makes the pen opaque
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    PenNormal();
    SetStopColour(style.stops[0]);
    FillShape(kQuartzShapeRect, &shape, &style, a);
    TeloSetPenAndColorState(&state);
}

void QuartzDrawRoundRect(const QuartzShapeRect *shape, int32_t fill, QuartzShapeStyle *style)
{
    QuartzDrawShape(kQuartzShapeRoundRect, shape, fill, style);
}

// Rejects empty rectangles before saving any state, so nothing needs restoring on that return. The
// stroke lies inside the rectangle because the path is inset by the width.
void QuartzFrameFRect(const FRect *r, float width, float red, float green, float blue)
{
    if (!qd.thePort || !r || r->right <= r->left || r->bottom <= r->top)
        return;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    PenNormal();
    SetStopColour(Stop(red, green, blue, 255));
    QuartzShapeRect shape = {r->left, r->top, r->right, r->bottom, 0};
    Handle path = CreatePathFromShape(kQuartzShapeRect, &shape, width);
    if (path) {
        DrawPath(path, kFVerbClosedFrame, width);
        DisposeHandleMem(path);
    }
    TeloSetPenAndColorState(&state);
}

// Consumes its inputs: the path is shifted to offscreen coordinates in place and the stops are
// expanded in place. Neither should be reused for another drawing afterwards. The early returns
// leave both untouched.
void FillPathWithGradient(Handle path, const FRect *bounds, QuartzShapeStyle *style, int16_t opacity)
{
    GrafPort *port = qd.thePort;
    if (!port || !path || !*path || !bounds || !style)
        return;
    // Expands the bounds to whole pixels, with one spare pixel when the right or bottom edge is
    // already whole: 2.5 to 10.0 becomes 2 to 11, 9 pixels wide.
    double left = floor(bounds->left), top = floor(bounds->top);
    double right = floor(bounds->right + 1), bottom = floor(bounds->bottom + 1);
    // The offscreen's sides must fit the 16-bit fields of Rect.
    if (right - left > INT16_MAX || bottom - top > INT16_MAX || right <= left || bottom <= top)
        return;
    Rect whole = {0, 0, (int16_t)(bottom - top), (int16_t)(right - left)};
    Rect box = {(int16_t)top, (int16_t)left, (int16_t)bottom, (int16_t)right};
    Offscreen *off = OffscreenCreateCompatible(&whole, port);
    if (!off)
        return;
    _SetPort(off);
    // Black background, so pixels outside the shape have zero luminance and end up transparent.
    OffscreenPaintRect(off, &whole, 0, 0, 0, 100, 0);
    int32_t count = (int32_t)(GetTailleHandle(path) / (Size)sizeof(BzPoint));
    BzPoint *pts = (BzPoint *)*path;
    // The offscreen starts at 0,0, so the control points must move together with the points or the
    // curves would change shape.
    float dx = (float)-left, dy = (float)-top;
    for (int32_t i = 0; i < count; i++) {
        pts[i].x += dx;
        pts[i].y += dy;
        pts[i].inX += dx;
        pts[i].inY += dy;
        pts[i].outX += dx;
        pts[i].outY += dy;
    }
    // Multiplying by 257 spreads 0..255 exactly over 0..65535: 128 becomes 32896 and 255 becomes
    // 65535. This grey carries the pen opacity into the luminance step.
    uint16_t grey = (uint16_t)((opacity & 0xFF) * 257);
    SystemDependantBezierShape(off, 0, pts, count, grey, grey, grey, 255, 0, kBzModeFill, 1, kBzCapRound,
                               kBzJoinRound, 1, 0.0f, 1.0f);
    OffscreenCreateAlpha(off); // the coverage below becomes the image's opacity
    OffscreenCreateOpacityFromLuminance(off);

    // The painting below needs exactly four stops, two for each half. Three stops become a, b, b,
    // c, so the halves meet in the same colour.
    FPictStop *s = style->stops;
    switch (style->stopCount) {
    case 1:
        s[1] = s[2] = s[3] = s[0];
        break;
    case 2: {
        // Two stops get their average in the middle: 0 and 65535 give 32767, used as the end of
        // the first half and the start of the second.
        FPictStop m = {(uint16_t)((s[0].red + s[1].red) / 2), (uint16_t)((s[0].green + s[1].green) / 2),
                       (uint16_t)((s[0].blue + s[1].blue) / 2), (int16_t)((s[0].alpha + s[1].alpha) / 2)};
        s[3] = s[1];
        s[1] = s[2] = m;
        break;
    }
    case 3:
        s[3] = s[2];
        s[2] = s[1];
        break;
    default:
        break;
    }
    // Only red, green and blue are taken, reduced to their high bytes. The colours are painted
    // after the luminance step, which would otherwise turn them into opacity.
    uint8_t c[4][3];
    for (int i = 0; i < 4; i++) {
        c[i][0] = (uint8_t)(s[i].red >> 8);
        c[i][1] = (uint8_t)(s[i].green >> 8);
        c[i][2] = (uint8_t)(s[i].blue >> 8);
    }
    Rect first = whole, second = whole;
    // Direction 0 runs from top to bottom, any other value from left to right. An odd size gives
    // the extra pixel to the second half: 9 splits into 4 and 5. With four stops, differing second
    // and third colours make a hard edge at the split.
    if (style->direction == 0) {
        first.bottom = second.top = (int16_t)(whole.bottom / 2);
        OffscreenGradientPaintRect(off, &first, c[0][0], c[0][1], c[0][2], c[0][0], c[0][1], c[0][2], c[1][0], c[1][1],
                                   c[1][2], c[1][0], c[1][1], c[1][2], 100, 0);
        OffscreenGradientPaintRect(off, &second, c[2][0], c[2][1], c[2][2], c[2][0], c[2][1], c[2][2], c[3][0],
                                   c[3][1], c[3][2], c[3][0], c[3][1], c[3][2], 100, 0);
    } else {
        first.right = second.left = (int16_t)(whole.right / 2);
        OffscreenGradientPaintRect(off, &first, c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[0][0], c[0][1],
                                   c[0][2], c[1][0], c[1][1], c[1][2], 100, 0);
        OffscreenGradientPaintRect(off, &second, c[2][0], c[2][1], c[2][2], c[3][0], c[3][1], c[3][2], c[2][0],
                                   c[2][1], c[2][2], c[3][0], c[3][1], c[3][2], 100, 0);
    }
    // The drawing port must be current again before the copy, and before the offscreen is closed.
    _SetPort(port);
    if (!port->systemDrawFlag)
        CopyBits(&off->portBits, &port->portBits, &whole, &box, srcCopy, nullptr);
    else
        OffscreenCopyBits(off, &whole, &box, 1);
    TeloClosePortOffscreen(off);
}

// The rectangle fields carry the start and end points here, in either order.
void QuartzDrawLineWithColor(uint32_t colour, float x1, float y1, float x2, float y2, float width)
{
    QuartzShapeRect shape = {x1, y1, x2, y2, 0};
    QuartzShapeStyle style = Plain(width, HtmlStop(colour, 255));
    QuartzDrawShape(kQuartzShapeLine, &shape, 0, &style);
}

void QuartzDrawLineWithGrey(float x1, float y1, float x2, float y2, float width, float grey)
{
    QuartzShapeRect shape = {x1, y1, x2, y2, 0};
    QuartzShapeStyle style = Plain(width, Stop(grey, grey, grey, 255));
    QuartzDrawShape(kQuartzShapeLine, &shape, 0, &style);
}

void QuartzFrameOvalWithColor(const Rect *r, uint32_t colour, float width)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, 0);
    QuartzShapeStyle style = Plain(width, HtmlStop(colour, 255));
    QuartzDrawShape(kQuartzShapeOval, &shape, 0, &style);
}

// Width 0 is enough because the fill branch does not read it.
void QuartzFillOvalWithColor(const Rect *r, uint32_t colour)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, 0);
    QuartzShapeStyle style = Plain(0, HtmlStop(colour, 255));
    QuartzDrawShape(kQuartzShapeOval, &shape, kQuartzFill, &style);
}

// Rounds the top corners only, leaving the bottom square; radius 0 gives a plain rectangle and a
// negative radius the roundest top.
void QuartzFillShapeWithGreyGradient(int16_t direction, const Rect *r, float radius, float grey1, float grey2)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, radius);
    QuartzShapeStyle style = Gradient(direction, 2);
    style.stops[0] = Stop(grey1, grey1, grey1, GreyAlpha());
    style.stops[1] = Stop(grey2, grey2, grey2, GreyAlpha());
    QuartzDrawShape(kQuartzShapeRoundTopRect, &shape, kQuartzFill, &style);
}

void QuartzFillRectWithGreyGradient(int16_t direction, const Rect *r, float grey1, float grey2)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, 0);
    QuartzShapeStyle style = Gradient(direction, 2);
    style.stops[0] = Stop(grey1, grey1, grey1, GreyAlpha());
    style.stops[1] = Stop(grey2, grey2, grey2, GreyAlpha());
    QuartzDrawShape(kQuartzShapeRect, &shape, kQuartzFill, &style);
}

// The middle colour falls at the centre of the shape, since three stops are expanded by repeating
// the second.
void QuartzFillRoundRectWithColorGradient(int16_t direction, const Rect *r, uint32_t colour1, uint32_t colour2,
                                          uint32_t colour3, float radius)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, radius);
    QuartzShapeStyle style = Gradient(direction, 3);
    style.stops[0] = HtmlStop(colour1, GreyAlpha());
    style.stops[1] = HtmlStop(colour2, GreyAlpha());
    style.stops[2] = HtmlStop(colour3, GreyAlpha());
    QuartzDrawShape(kQuartzShapeRoundRect, &shape, kQuartzFill, &style);
}

// Greys run from 0 for black to 1 for white. The pen's opacity still applies, because
// QuartzPaintFRect reads it before resetting the pen.
void QuartzPaintRectUniformGrey(const Rect *r, float grey)
{
    if (!r)
        return;
    FRect f;
    RectToFRect(r, &f);
    QuartzPaintFRect(&f, grey, grey, grey);
}

void QuartzPaintRectWithColor(const Rect *r, uint32_t colour)
{
    if (!r)
        return;
    float red, green, blue;
    TeloCvtColorHTMLtoColorFloat(colour, &red, &green, &blue);
    FRect f;
    RectToFRect(r, &f);
    QuartzPaintFRect(&f, red, green, blue);
}

// Note the argument order: radius precedes the grey here, while the colour variant takes it last.
void QuartzFillRectWithGrey(const Rect *r, float radius, float grey)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, radius);
    QuartzShapeStyle style = Plain(0, Stop(grey, grey, grey, 255));
    QuartzDrawRoundRect(&shape, kQuartzFill, &style);
}

void QuartzFillRectWithColor(const Rect *r, uint32_t colour, float radius)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, radius);
    QuartzShapeStyle style = Plain(0, HtmlStop(colour, 255));
    QuartzDrawRoundRect(&shape, kQuartzFill, &style);
}

void QuartzFrameFRectWithGrey(const FRect *r, float width, float radius, float grey)
{
    if (!r)
        return;
    QuartzShapeRect shape = {r->left, r->top, r->right, r->bottom, radius};
    QuartzShapeStyle style = Plain(width, Stop(grey, grey, grey, 255));
    QuartzDrawRoundRect(&shape, 0, &style);
}

void QuartzFrameRectWithColor(const Rect *r, uint32_t colour, float width, float radius)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, radius);
    QuartzShapeStyle style = Plain(width, HtmlStop(colour, 255));
    QuartzDrawRoundRect(&shape, 0, &style);
}

void QuartzFrameRectWithGrey(const Rect *r, float width, float radius, float grey)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, radius);
    QuartzShapeStyle style = Plain(width, Stop(grey, grey, grey, 255));
    QuartzDrawRoundRect(&shape, 0, &style);
}

// A negative grey3 selects a two-stop gradient from grey1 to grey2, and grey4 is then ignored.
// Otherwise grey1 to grey2 fills the first half and grey3 to grey4 the second.
void QuartzFillRoundRectWithGreyGradient(int16_t direction, const Rect *r, float radius, float grey1, float grey2,
                                         float grey3, float grey4)
{
    if (!r)
        return;
    QuartzShapeRect shape = ShapeRect(r, radius);
    bool two = grey3 < 0;
    QuartzShapeStyle style = Gradient(direction, two ? 2 : 4);
    const float greys[4] = {grey1, grey2, grey3, grey4};
    for (int i = 0; i < (two ? 2 : 4); i++)
        style.stops[i] = Stop(greys[i], greys[i], greys[i], GreyAlpha());
    QuartzDrawRoundRect(&shape, kQuartzFill, &style);
}

} // extern "C"
