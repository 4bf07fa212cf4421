// SVG drawing operations over the writer's drawing state. Each element is
// written in fragments through the writer's number formatting, so a number
// that ends a fragment keeps its zeros while the others lose them. Main
// thread only, inside an open document.
#include "TeloSVGDraw.h"

#include "TeloSVGDefs.h"

#include <math.h>
#include <string.h>

namespace {

// Style keys compare caps by address, not by text, so the cap table in TeloSVGPictureShape uses
// this same array for its butt entry. A cap name must live in static storage, because the cache
// keeps its pointer.
const char kButt[] = "butt";
const char *const kJoinNames[] = {"miter", "bevel", "round"};
// The cap the frame styles write; a picture's Bezier shape brings its own.
const char *gCap = kButt;

// Dereferences the document without a test, so every operation here needs an open document first.
SVGDocument &Doc() { return *TeloSVGDocument(); }

// The constants are matched by name rather than used as an index, so kJoinNames need not follow
// their numeric order. An unknown join becomes miter.
const char *JoinName(int32_t join)
{
    return join == kSVGJoinBevel ? kJoinNames[1] : join == kSVGJoinRound ? kJoinNames[2] : kJoinNames[0];
}

const char *RuleName(int32_t nonZero) { return nonZero ? "nonzero" : "evenodd"; }

// The colour is widened to unsigned long because it is passed straight to the %06lX formats, which
// read an argument of that size.
unsigned long Fore() { return Doc().foreColour; }
unsigned long Back() { return Doc().backColour; }

void EndElement() { TeloSVGWriteRaw("/>\r\n"); }

// The last style text written for each kind of style with the values it
// was made from: elements in a row mostly share their style, which is then
// copied instead of formatted again.
enum StyleSlot { kSlotStroke, kSlotFrame, kSlotFill, kSlotPathFrame, kSlotPathFill, kSlotCount };

// One remembered style: the values it was made from and the exact bytes that were written. The
// text is counted by length and has no terminating zero, so it must not be used as a C string.
struct StyleCache {
    bool valid;
    uint32_t colour;
    float width, opacity, miter;
    const char *cap, *join, *rule;
    int32_t length;
    char text[240];
};

// One entry per style kind, so alternating frames and fills do not push each other out. All start
// invalid as static data. The texts hold colours and numbers but no gradient ids, so an entry does
// not depend on the document it was made in.
StyleCache gStyles[kSlotCount];

// The values a style text depends on; those a kind does not write are set to 0 or null. A value
// added to a style's format must also go into its key, or elements that differ in that value would
// be given the old text.
struct StyleKey {
    uint32_t colour;
    float width, opacity, miter;
    const char *cap, *join, *rule;
};

// Floats are compared exactly, so widths 1.001 and 1.002 count as different although both print as
// 1.00. A false mismatch costs one more formatting, while a false match would write a wrong style.
bool SameStyle(const StyleCache &c, const StyleKey &k)
{
    return c.valid && c.colour == k.colour && c.width == k.width && c.opacity == k.opacity && c.miter == k.miter &&
           c.cap == k.cap && c.join == k.join && c.rule == k.rule;
}

// Writes the cached text of the slot when it was made from the same values.
bool WriteCachedStyle(StyleSlot slot, const StyleKey &k)
{
    const StyleCache &c = gStyles[slot];
    if (!SameStyle(c, k))
        return false;
    SVGHPtrAndHand(c.text, &Doc().page, c.length);
    return true;
}

// Keeps the text written to the page since `before` as the slot's.
void KeepStyle(StyleSlot slot, const StyleKey &k, int32_t before)
{
    // The text is taken back from the page rather than formatted twice. The start is passed as an
    // offset, not a pointer, so it still holds if the page's block moves while it grows.
    StyleCache &c = gStyles[slot];
    const SVGH &page = Doc().page;
    const int32_t length = page.used - before;
    // Cleared first, so a text that cannot be kept leaves the slot empty instead of pairing an old
    // text with new values. Nothing written, or more than 240 bytes, is simply not cached.
    c.valid = false;
    if (!page.handle || length <= 0 || length > (int32_t)sizeof c.text)
        return;
    memcpy(c.text, *page.handle + before, (size_t)length);
    c.length = length;
    c.colour = k.colour, c.width = k.width, c.opacity = k.opacity, c.miter = k.miter;
    c.cap = k.cap, c.join = k.join, c.rule = k.rule;
    c.valid = true;
}

// The style of a verb, appended to an open element, and the element's end.
void WriteStyle(int32_t verb)
{
    // The caller has written the element's name and geometry with every attribute already quoted
    // and closed; this adds the style attributes and then ends the element.
    SVGDocument &d = Doc();
    char id[64];
    const int32_t before = d.page.used;
    switch (verb) {
    case kSVGVerbStroke: {
        const StyleKey k = {(uint32_t)Fore(), d.strokeWidth, d.opacity, 0, nullptr, nullptr, nullptr};
        if (!WriteCachedStyle(kSlotStroke, k)) {
            TeloSVGWrite(" style=\"stroke:#%06lX; stroke-width:%.2f; stroke-linecap:butt; opacity:%.3f;\"", Fore(),
                         d.strokeWidth, d.opacity);
            KeepStyle(kSlotStroke, k, before);
        }
        break;
    }
    case kSVGVerbFrame: {
        const StyleKey k = {(uint32_t)Fore(), d.strokeWidth, d.opacity, 0, gCap, nullptr, nullptr};
        if (!WriteCachedStyle(kSlotFrame, k)) {
            TeloSVGWrite(" style=\"fill:none; stroke:#%06lX; stroke-linecap:%s; stroke-width:%.2f; opacity:%.3f;\"",
                         Fore(), gCap, d.strokeWidth, d.opacity);
            KeepStyle(kSlotFrame, k, before);
        }
        break;
    }
    case kSVGVerbPaintGradient:
        // Gradient styles go round the cache: the id must be asked for each time, since that call
        // is also what defines a new gradient. The 64-byte buffer exceeds the 32 bytes the call
        // requires.
        TeloSVGGradientId(verb, id);
        TeloSVGWrite(" fill=\"url(#%s)\" stroke=\"none\"", id);
        break;
    case kSVGVerbFrameGradient:
        TeloSVGGradientId(verb, id);
        TeloSVGWrite(" fill=\"none\" stroke=\"url(#%s)\" stroke-linecap=\"%s\" stroke-width=\"%.2f\"", id, gCap,
                     d.strokeWidth);
        break;
    // Every verb without a case lands here, and all but paint take the background colour. The same
    // test picks the colour for the key and for the text, so the two must be changed together.
    default: {
        const StyleKey k = {(uint32_t)(verb == kSVGVerbPaint ? Fore() : Back()), 0, d.opacity, 0, nullptr, nullptr,
                            nullptr};
        if (!WriteCachedStyle(kSlotFill, k)) {
            TeloSVGWrite(" style=\"fill:#%06lX; fill-rule:nonzero; stroke:none; opacity:%.3f;\"",
                         verb == kSVGVerbPaint ? Fore() : Back(), d.opacity);
            KeepStyle(kSlotFill, k, before);
        }
        break;
    }
    }
    EndElement();
}

// The style of a path with a join, a rule and a miter limit.
void WritePathStyle(int32_t verb, int32_t join, int32_t nonZero, float miter)
{
    // Unlike WriteStyle, each text here begins with the quote that closes the path's d attribute.
    // Callers must therefore leave that attribute open. The quote is part of the cached text,
    // which is one reason paths have slots of their own.
    SVGDocument &d = Doc();
    char id[64];
    const int32_t before = d.page.used;
    switch (verb) {
    case kSVGVerbFrame: {
        const StyleKey k = {(uint32_t)Fore(), d.strokeWidth, d.opacity, miter, gCap, JoinName(join), nullptr};
        if (!WriteCachedStyle(kSlotPathFrame, k)) {
            TeloSVGWrite("\" style=\"fill:none; stroke:#%06lX; stroke-linecap:%s; stroke-linejoin:%s; "
                         "stroke-miterlimit:%.2f; stroke-width:%.2f; opacity:%.3f;\"",
                         Fore(), gCap, JoinName(join), miter, d.strokeWidth, d.opacity);
            KeepStyle(kSlotPathFrame, k, before);
        }
        break;
    }
    case kSVGVerbPaintGradient:
        TeloSVGGradientId(verb, id);
        TeloSVGWrite("\" fill=\"url(#%s)\" fill-rule=\"%s\" stroke=\"none\"", id, RuleName(nonZero));
        break;
    case kSVGVerbFrameGradient:
        TeloSVGGradientId(verb, id);
        TeloSVGWrite("\" fill=\"none\" stroke=\"url(#%s)\" stroke-linecap=\"%s\" stroke-linejoin=\"%s\" "
                     "stroke-miterlimit=\"%.2f\" stroke-width=\"%.2f\"",
                     id, gCap, JoinName(join), miter, d.strokeWidth);
        break;
    default: {
        // Paint and fill take the foreground colour here, the remaining verbs the background. Join
        // and miter limit play no part in a filled path, so they stay out of the key and cannot
        // cause needless misses.
        const uint32_t colour = (uint32_t)(verb == kSVGVerbPaint || verb == kSVGVerbFill ? Fore() : Back());
        const StyleKey k = {colour, 0, d.opacity, 0, nullptr, nullptr, RuleName(nonZero)};
        if (!WriteCachedStyle(kSlotPathFill, k)) {
            TeloSVGWrite("\" style=\"fill:#%06lX; fill-rule:%s; stroke:none; opacity:%.3f;\"", (unsigned long)colour,
                         RuleName(nonZero), d.opacity);
            KeepStyle(kSlotPathFill, k, before);
        }
        break;
    }
    }
    EndElement();
}

// Indexes into a rectangle of four floats. The order is vertical before horizontal, unlike the x,
// y order that SVG wants.
enum { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };

// SVG centres a stroke on the edge, while the QuickDraw pen stays inside the rectangle. When
// converting, the frame therefore moves in by half a pen on each side: left 10, right 50 and pen 2
// give x 11 and width 38, and a stroke of 2 again covers 10 to 50.
void WriteRect(const float *r, int32_t verb, bool penInset)
{
    if (!r)
        return;
    SVGDocument &d = Doc();
    float x = r[kLeft], y = r[kTop], w = r[kRight] - r[kLeft], h = r[kBottom] - r[kTop];
    if (penInset && d.converting) {
        x += d.penH / 2;
        y += d.penV / 2;
        w -= d.penH;
        h -= d.penV;
    }
    TeloSVGWrite("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"", x, y, w, h);
    WriteStyle(verb);
}

// The outline starts on the top edge just after the left corner and runs clockwise in relative
// steps. Each corner is a quadratic curve whose control point is the rectangle's own corner. The d
// attribute is closed here, as WriteStyle expects.
void WriteRoundRect(const float *r, int32_t verb, float rx, float ry)
{
    if (!r)
        return;
    SVGDocument &d = Doc();
    float left = r[kLeft], top = r[kTop], right = r[kRight], bottom = r[kBottom];
    if (d.converting && verb == kSVGVerbFrame) {
        left += d.penH / 2;
        right -= d.penH / 2;
        top += d.penV / 2;
        bottom -= d.penV / 2;
    }
    float w = right - left, h = bottom - top;
    // Radii are limited after the pen inset, so that opposite corners meet at most halfway. With a
    // width of 100 an rx of 80 becomes 50, and the straight step w - 2 * rx is 0 instead of
    // running backwards.
    if (2 * rx > w)
        rx = w / 2;
    if (2 * ry > h)
        ry = h / 2;
    TeloSVGWrite("<path d=\"M %.2f %.2f", left + rx, top);
    TeloSVGWrite(" l %.2f 0", w - 2 * rx);
    TeloSVGWrite(" q %.2f 0 %.2f %.2f", rx, rx, ry);
    TeloSVGWrite(" l 0 %.2f", h - 2 * ry);
    TeloSVGWrite(" q 0 %.2f %.2f %.2f", ry, -rx, ry);
    TeloSVGWrite(" l %.2f 0", 2 * rx - w);
    TeloSVGWrite(" q %.2f 0 %.2f %.2f", -rx, -rx, -ry);
    TeloSVGWrite(" l 0 %.2f", 2 * ry - h);
    TeloSVGWrite(" q 0 %.2f %.2f %.2f z\"", -ry, rx, -ry);
    WriteStyle(verb);
}

// The centre is taken from the full rectangle, because the pen inset is the same on both sides and
// does not move it. A width of 40 with a pen of 2 gives rx 19.
void WriteOval(const float *r, int32_t verb)
{
    if (!r)
        return;
    SVGDocument &d = Doc();
    float rx = (r[kRight] - r[kLeft]) / 2, ry = (r[kBottom] - r[kTop]) / 2;
    if (d.converting && verb == kSVGVerbFrame) {
        // The pen's stroke lies inside the oval: its centre line is half
        // a pen in from the edge.
        rx -= d.penH / 2;
        ry -= d.penV / 2;
    }
    TeloSVGWrite("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\"", (r[kLeft] + r[kRight]) / 2,
                 (r[kTop] + r[kBottom]) / 2, rx, ry);
    WriteStyle(verb);
}

// The point of the oval at a QuickDraw angle (0 at 12 o'clock, clockwise).
void ArcPoint(float cx, float cy, float rx, float ry, float degrees, float *x, float *y)
{
    // With y growing downwards, 0 degrees gives (cx, cy - ry) and 90 gives (cx + rx, cy). The
    // angle is scaled with the radii, so 45 degrees lies on the line from the centre to the
    // rectangle's corner even in a flat oval, as in QuickDraw.
    double a = degrees * M_PI / 180.0;
    *x = cx + rx * (float)sin(a);
    *y = cy - ry * (float)cos(a);
}

// A full turn is handed to WriteOval because its start and end points would coincide, and SVG
// leaves out an arc between equal points. The sign of arc gives the direction, and zero draws
// nothing.
void WriteArc(const float *r, int32_t verb, float start, float arc)
{
    if (!r || arc == 0)
        return;
    if (fabsf(arc) >= 360) {
        WriteOval(r, verb);
        return;
    }
    SVGDocument &d = Doc();
    float cx = (r[kLeft] + r[kRight]) / 2, cy = (r[kTop] + r[kBottom]) / 2;
    float rx = (r[kRight] - r[kLeft]) / 2, ry = (r[kBottom] - r[kTop]) / 2;
    if (d.converting && verb == kSVGVerbFrame) {
        rx -= d.penH / 2;
        ry -= d.penV / 2;
    }
    if (rx <= 0 || ry <= 0)
        return;
    float x0, y0, x1, y1;
    ArcPoint(cx, cy, rx, ry, start, &x0, &y0);
    ArcPoint(cx, cy, rx, ry, start + arc, &x1, &y1);
    // SVG needs two flags to choose among the arcs joining the same points. An arc of 90 from 0 in
    // a square of 100 runs from (50, 0) to (100, 50) with large 0 and sweep 1; an arc of -270 has
    // large 1 and sweep 0.
    int large = fabsf(arc) > 180 ? 1 : 0, sweep = arc > 0 ? 1 : 0;
    // A frame is the open curve alone; other verbs draw the wedge, going from the centre out to
    // the curve and back.
    if (verb == kSVGVerbFrame) {
        TeloSVGWrite("<path d=\"M %.2f %.2f A %.2f %.2f 0 %d %d %.2f %.2f\"", x0, y0, rx, ry, large, sweep, x1, y1);
    } else {
        TeloSVGWrite("<path d=\"M %.2f %.2f L %.2f %.2f A %.2f %.2f 0 %d %d %.2f %.2f z\"", cx, cy, x0, y0, rx, ry,
                     large, sweep, x1, y1);
    }
    WriteStyle(verb);
}

// Used as an index into the verbs table in WritePoly, so the order of the two must agree.
enum PolyMember { kPolyFrame, kPolyPaint, kPolyErase, kPolyInvert, kPolyFill, kPolyPaintGradient, kPolyFrameGradient };

// Points are stored as (v, h) and swapped on writing: v 10, h 20 becomes x 20, y 10. A plain frame
// is left open, and all other members are closed with z. The d attribute stays open for
// WritePathStyle.
void WritePoly(const FloatPolygonRecord *poly, PolyMember member)
{
    if (!poly || poly->count < 2 || !poly->points)
        return;
    TeloSVGWriteRaw("<path d=\"");
    const float *p = poly->points; // (v, h) pairs
    for (int32_t i = 0; i < poly->count; i++) {
        const float point[2] = {p[2 * i + 1], p[2 * i]};
        TeloSVGWriteNumbers(i ? "L" : "M", point, 2, "");
    }
    if (member != kPolyFrame)
        TeloSVGWriteRaw("z");
    static const int32_t verbs[] = {kSVGVerbFrame, kSVGVerbPaint,         kSVGVerbErase,        kSVGVerbInvert,
                                    kSVGVerbFill,  kSVGVerbPaintGradient, kSVGVerbFrameGradient};
    WritePathStyle(verbs[member], poly->join, poly->nonZero, poly->miterLimit);
}

void WriteRegion(const FloatRegionRecord *rgn, int32_t verb)
{
    if (!rgn)
        return;
    // Without a usable list of rectangles the bounding box stands for the region.
    if (rgn->size < 11 || !rgn->rects || rgn->rectCount <= 0) {
        WriteRect(rgn->bounds, verb, verb == kSVGVerbFrame);
        return;
    }
    // A region is the union of its rectangles: painted, each is painted;
    // framed, its outline is each rectangle's edges that no neighbour
    // shares, which a path of the rectangles with the even-odd rule
    // cannot give, so the rectangles are framed one by one.
    for (int32_t i = 0; i < rgn->rectCount; i++)
        WriteRect(rgn->rects + 4 * i, verb, verb == kSVGVerbFrame);
}

// Reads the first point unchecked, so callers must ensure non-null points and a count of at least
// 2. Each segment takes the outgoing handle of one point and the incoming handle of the next. A
// closed path adds a last curve back to the start: three points give two curves open and three
// closed.
void WriteBezier(const FloatPathRecord *path, int32_t verb)
{
    const BzPoint *p = path->points;
    TeloSVGWriteRaw("<path d=\"");
    const float start[2] = {p[0].x, p[0].y};
    TeloSVGWriteNumbers("M", start, 2, "");
    for (int32_t k = 1; k < path->count; k++) {
        const float curve[6] = {p[k - 1].outX, p[k - 1].outY, p[k].inX, p[k].inY, p[k].x, p[k].y};
        TeloSVGWriteNumbers("C", curve, 6, "");
    }
    if (path->closed) {
        const BzPoint &last = p[path->count - 1];
        const float curve[6] = {last.outX, last.outY, p[0].inX, p[0].inY, p[0].x, p[0].y};
        TeloSVGWriteNumbers("C", curve, 6, "Z");
    }
    // Frames and gradients keep their verb. Of the rest, paint stays paint and everything else is
    // written as erase, in the background colour.
    if (verb == kSVGVerbPaintGradient || verb == kSVGVerbFrameGradient || verb == kSVGVerbFrame) {
        WritePathStyle(verb, path->join, path->nonZero, path->miterLimit);
        return;
    }
    WritePathStyle(verb == kSVGVerbPaint ? kSVGVerbPaint : kSVGVerbErase, path->join, path->nonZero,
                   path->miterLimit);
}

// A line from P to Q with the state's pen.
void WriteLine(float ph, float pv, float qh, float qv)
{
    // Outside conversion a line is an ordinary stroke centred on its points. When converting, the
    // pen hangs to the right of and below the point, so the line becomes the area that the pen
    // covers.
    SVGDocument &d = Doc();
    if (!d.converting) {
        TeloSVGWrite("<path d=\"M %.2f %.2f L %.2f %.2f\"", ph, pv, qh, qv);
        WriteStyle(kSVGVerbFrame);
        return;
    }
    float h = d.penH, v = d.penV;
    if (ph != qh && pv != qv) {
        // The hexagon the pen sweeps, from the end with the smaller h.
        if (!(ph > qh)) {
            // After the exchange Q is the left end, and the two shapes below differ only in
            // whether the line rises or falls towards the right.
            float t = ph;
            ph = qh, qh = t;
            t = pv;
            pv = qv, qv = t;
        }
        // From (0, 0) to (10, 20) with a pen 2 wide and 3 high, the second form gives the corners
        // (2, 0), (12, 20), (12, 23), (10, 23), (0, 3) and (0, 0).
        TeloSVGWrite("<path d=\"");
        if (qv > pv)
            TeloSVGWrite("M %.2f %.2f L %.2f %.2f l %.2f 0 l 0 %.2f L %.2f %.2f l %.2f 0 z", qh, qv, ph, pv, h, v,
                         qh + h, qv + v, -h);
        else
            TeloSVGWrite("M %.2f %.2f l %.2f %.2f l 0 %.2f l %.2f 0 l %.2f %.2f L %.2f %.2f z", qh + h, qv, ph - qh,
                         pv - qv, v, -h, qh - ph, qv - pv, qh, qv);
        // The hexagon is filled rather than stroked, so the join and miter limit passed here have
        // no effect.
        WritePathStyle(kSVGVerbPaint, kSVGJoinBevel, 1, 1.0f);
        return;
    }
    // Puts the larger coordinate in P, since the pen's extent is added at that end. From (5, 0) to
    // (5, 20) with a pen 2 by 3, the line runs at x 6 from y 0 to 23 with width 2. Equal points
    // give a dot the size of the pen.
    if (!(ph > qh) && !(pv > qv)) {
        float t = ph;
        ph = qh, qh = t;
        t = pv;
        pv = qv, qv = t;
    }
    if (ph == qh) {
        // The width is set in the document because WriteStyle makes both the text and the cache
        // key from it. It keeps this value after the line.
        d.strokeWidth = h;
        TeloSVGWrite("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"", qh + h / 2, qv, qh + h / 2, pv + v);
    } else {
        d.strokeWidth = v;
        TeloSVGWrite("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"", qh, qv + v / 2, ph + h, pv + v / 2);
    }
    WriteStyle(kSVGVerbStroke);
}

// Keeps the high byte of each 16-bit component: 0xFFFF, 0x8000, 0 gives 0xFF8000.
uint32_t ColourOf(const RGBColor *c) { return (uint32_t)(c->red >> 8) << 16 | (uint32_t)(c->green >> 8) << 8 | c->blue >> 8; }

// A colour of the player (0..1 components) as 16-bit components mixed
// with white through the pattern, and its 24-bit form.
uint32_t PlayerColour(const float *rgb, const Pattern *pat)
{
    // Components must lie within 0 to 1, since a float outside the 16-bit range has no defined
    // conversion. 0.5 becomes 32767, hence 7F in the 24-bit form.
    RGBColor c = {(uint16_t)floorf(rgb[0] * 65535), (uint16_t)floorf(rgb[1] * 65535),
                  (uint16_t)floorf(rgb[2] * 65535)};
    if (pat) {
        RGBColor white = {65535, 65535, 65535}, mixed;
        TeloConvertPatternToRGB(pat, &c, &white, &mixed);
        c = mixed;
    }
    return ColourOf(&c);
}

// Null leaves the earlier pen in place. Setting the pen also resets the stroke width, so a shape's
// own line width has to be applied after this.
void TakePlayerPen(const float *pen)
{
    if (pen)
        TeloSVGPenSize(pen[0], pen[1]);
}

// The player keeps the opacity in the current port.
void TakePortOpacity()
{
    // Port opacity runs from 0 to 255, so 51 becomes 0.2. Without a port the document keeps its
    // opacity.
    if (qd.thePort)
        Doc().opacity = qd.thePort->fgOpacity / 255.0f;
}

} // namespace

extern "C" {

// Null changes nothing, so it can be used to read the current colour. Otherwise the new colour is
// returned, not the previous one.
uint32_t TeloSVGSetForeColorRGB(const RGBColor *c)
{
    if (c)
        Doc().foreColour = ColourOf(c);
    return Doc().foreColour;
}

uint32_t TeloSVGSetBackColorRGB(const RGBColor *c)
{
    if (c)
        Doc().backColour = ColourOf(c);
    return Doc().backColour;
}

void TeloSVGSetAlpha(float opacity) { Doc().opacity = opacity; }

void TeloSVGPenSize(float h, float v)
{
    // SVG has a single stroke width, so the larger side stands for the pen: 2 by 3 gives 3. Both
    // sides are kept for the insets and for swept lines.
    Doc().penH = h;
    Doc().penV = v;
    Doc().strokeWidth = h > v ? h : v;
}

void TeloSVGMoveTo(float h, float v)
{
    Doc().penX = h;
    Doc().penY = v;
}

void TeloSVGMove(float dh, float dv)
{
    Doc().penX += dh;
    Doc().penY += dv;
}

// The text position is kept apart from the pen, so moving one does not disturb the other.
void TeloSVGMoveToTxt(float h, float v)
{
    Doc().textH = h;
    Doc().textV = v;
}

void TeloSVGMoveTxt(float dh, float dv)
{
    Doc().textH += dh;
    Doc().textV += dv;
}

void TeloSVGSetRect(float *r, float left, float top, float right, float bottom)
{
    if (!r)
        return;
    r[kTop] = top;
    r[kLeft] = left;
    r[kBottom] = bottom;
    r[kRight] = right;
}

// The line must be written before the move, because it starts at the old pen position. Each call
// writes an element of its own, so lines in a row are not joined at their corners.
void TeloSVGLineTo(float h, float v)
{
    WriteLine(Doc().penX, Doc().penY, h, v);
    TeloSVGMoveTo(h, v);
}

void TeloSVGLine(float dh, float dv) { TeloSVGLineTo(Doc().penX + dh, Doc().penY + dv); }

void TeloSVGComment(const char *text)
{
    // The text is passed as an argument, not as the format, so percent signs in it are not read as
    // conversions. Null gives an empty comment.
    TeloSVGWrite("<!-- %s -->", text ? text : "");
    TeloSVGWriteRaw("\r\n");
}

void TeloSVGDrawBezier(const FloatPathRecord *path, int16_t verb)
{
    if (path && path->points && path->count >= 2)
        WriteBezier(path, verb);
}

// These macros make one exported function per verb, which keeps the geometry in the shared writers
// above. For rectangles the caller states the inset; the round rectangle, oval and arc writers
// derive it from the verb.
#define SVG_RECT_MEMBER(name, verb, inset)                                                                             \
    void name(const float *r) { WriteRect(r, verb, inset); }
SVG_RECT_MEMBER(TeloSVGFrameRect, kSVGVerbFrame, true)
SVG_RECT_MEMBER(TeloSVGPaintRect, kSVGVerbPaint, false)
SVG_RECT_MEMBER(TeloSVGEraseRect, kSVGVerbErase, false)
SVG_RECT_MEMBER(TeloSVGInvertRect, kSVGVerbInvert, false)
SVG_RECT_MEMBER(TeloSVGFillRect, kSVGVerbFill, false)
SVG_RECT_MEMBER(TeloSVGPaintGradientRect, kSVGVerbPaintGradient, false)
SVG_RECT_MEMBER(TeloSVGFrameGradientRect, kSVGVerbFrameGradient, false)

#define SVG_ROUND_MEMBER(name, verb)                                                                                   \
    void name(const float *r, float rx, float ry) { WriteRoundRect(r, verb, rx, ry); }
SVG_ROUND_MEMBER(TeloSVGFrameRoundRect, kSVGVerbFrame)
SVG_ROUND_MEMBER(TeloSVGPaintRoundRect, kSVGVerbPaint)
SVG_ROUND_MEMBER(TeloSVGEraseRoundRect, kSVGVerbErase)
SVG_ROUND_MEMBER(TeloSVGInvertRoundRect, kSVGVerbInvert)
SVG_ROUND_MEMBER(TeloSVGFillRoundRect, kSVGVerbFill)
SVG_ROUND_MEMBER(TeloSVGPaintGradientRoundRect, kSVGVerbPaintGradient)
SVG_ROUND_MEMBER(TeloSVGFrameGradientRoundRect, kSVGVerbFrameGradient)

#define SVG_OVAL_MEMBER(name, verb)                                                                                    \
    void name(const float *r) { WriteOval(r, verb); }
SVG_OVAL_MEMBER(TeloSVGFrameOval, kSVGVerbFrame)
SVG_OVAL_MEMBER(TeloSVGPaintOval, kSVGVerbPaint)
SVG_OVAL_MEMBER(TeloSVGEraseOval, kSVGVerbErase)
SVG_OVAL_MEMBER(TeloSVGInvertOval, kSVGVerbInvert)
SVG_OVAL_MEMBER(TeloSVGFillOval, kSVGVerbFill)
SVG_OVAL_MEMBER(TeloSVGPaintGradientOval, kSVGVerbPaintGradient)
SVG_OVAL_MEMBER(TeloSVGFrameGradientOval, kSVGVerbFrameGradient)

#define SVG_ARC_MEMBER(name, verb)                                                                                     \
    void name(const float *r, float start, float arc) { WriteArc(r, verb, start, arc); }
SVG_ARC_MEMBER(TeloSVGFrameArc, kSVGVerbFrame)
SVG_ARC_MEMBER(TeloSVGPaintArc, kSVGVerbPaint)
SVG_ARC_MEMBER(TeloSVGEraseArc, kSVGVerbErase)
SVG_ARC_MEMBER(TeloSVGInvertArc, kSVGVerbInvert)
SVG_ARC_MEMBER(TeloSVGFillArc, kSVGVerbFill)

#define SVG_POLY_MEMBER(name, member)                                                                                  \
    void name(const FloatPolygonRecord *poly) { WritePoly(poly, member); }
SVG_POLY_MEMBER(TeloSVGFramePoly, kPolyFrame)
SVG_POLY_MEMBER(TeloSVGPaintPoly, kPolyPaint)
SVG_POLY_MEMBER(TeloSVGErasePoly, kPolyErase)
SVG_POLY_MEMBER(TeloSVGInvertPoly, kPolyInvert)
SVG_POLY_MEMBER(TeloSVGFillPoly, kPolyFill)
SVG_POLY_MEMBER(TeloSVGPaintGradientPoly, kPolyPaintGradient)
SVG_POLY_MEMBER(TeloSVGFrameGradientPoly, kPolyFrameGradient)

#define SVG_RGN_MEMBER(name, verb)                                                                                     \
    void name(const FloatRegionRecord *rgn) { WriteRegion(rgn, verb); }
SVG_RGN_MEMBER(TeloSVGFrameRgn, kSVGVerbFrame)
SVG_RGN_MEMBER(TeloSVGPaintRgn, kSVGVerbPaint)
SVG_RGN_MEMBER(TeloSVGEraseRgn, kSVGVerbErase)
SVG_RGN_MEMBER(TeloSVGInvertRgn, kSVGVerbInvert)
SVG_RGN_MEMBER(TeloSVGFillRgn, kSVGVerbFill)

Boolean TeloSVGPictureLine(void *, const float *line, const float *rgb, const Pattern *pat, int16_t,
                           const float *penSize)
{
    // Refusals come before any change, so after false the document's colours, pen and opacity are
    // as they were.
    if (!line || !rgb)
        return false;
    // Strokes of the float pen (round or square caps, centred) are the
    // player's Bezier shapes; only the QuickDraw pen sweeps a rectangle.
    if (qd.thePort && qd.thePort->lineCap != kFCapQD)
        return false;
    SVGDocument &d = Doc();
    d.foreColour = PlayerColour(rgb, pat);
    TakePortOpacity();
    TakePlayerPen(penSize);
    WriteLine(line[0], line[1], line[2], line[3]);
    return true;
}

Boolean TeloSVGPictureShape(void *, int32_t kind, int32_t verb, const void *geometry, const float *fg,
                            const float *bg, const Pattern *pat, int16_t, const float *penSize,
                            const void *gradient)
{
    // Round rectangles through regions are refused before the state is touched. Any kind that
    // passes and is not a Bezier is read as an FRect further down, so a new kind with other
    // geometry must be refused here or get its own branch.
    if (!geometry || kind < 0 || (kind >= kTeloShapeRoundRect && kind <= kTeloShapeRegion))
        return false;
    SVGDocument &d = Doc();
    if (fg)
        d.foreColour = PlayerColour(fg, pat);
    if (bg)
        d.backColour = PlayerColour(bg, pat);
    // Must precede the drawing, because the style writer asks for the id of whichever gradient is
    // current.
    if (gradient)
        TeloSVGSetColorGradient((const SVGGradientRecord *)gradient);
    TakePlayerPen(penSize);
    TakePortOpacity();
    if (kind == kTeloShapeBezier) {
        // An empty shape still counts as handled, although the colours, pen and opacity above have
        // already been taken over.
        const FPictShape *shape = (const FPictShape *)geometry;
        if (!shape->points || shape->count < 2)
            return true;
        static const char *const caps[] = {"round", "square", kButt};
        // SVG does not accept a miter limit below 1, so smaller values are raised to 1.
        FloatPathRecord path = {(int16_t)shape->join, 1, shape->miterLimit < 1 ? 1.0f : shape->miterLimit, 0,
                                shape->count, (const BzPoint *)*shape->points};
        // Comes after TakePlayerPen, which would otherwise overwrite this width with the pen's
        // larger side. A width of 0 or less leaves the pen's.
        if (shape->lineWidth > 0)
            d.strokeWidth = shape->lineWidth;
        // The cap is passed to the style writers through gCap and must be put back to butt before
        // returning, or later frames would inherit this shape's cap. An unknown cap becomes butt.
        gCap = shape->cap >= 0 && shape->cap <= 2 ? caps[shape->cap] : kButt;
        // Painting closes the path, while frames are closed only when the verb says so. The
        // gradient applies to painting alone. Any other verb draws nothing but is still reported
        // as handled.
        if (verb == kFVerbPaint) {
            path.closed = 1;
            WriteBezier(&path, gradient ? kSVGVerbPaintGradient : kSVGVerbPaint);
        } else if (verb == kFVerbFrame || verb == kFVerbClosedFrame) {
            path.closed = verb == kFVerbClosedFrame;
            WriteBezier(&path, kSVGVerbFrame);
        }
        gCap = kButt;
        return true;
    }
    const FRect *f = (const FRect *)geometry;
    // Copied by field name into the top, left, bottom, right order that WriteRect indexes. Every
    // verb but paint is then drawn as a frame with the pen inset.
    float r[4] = {f->top, f->left, f->bottom, f->right};
    if (verb == kFVerbPaint)
        WriteRect(r, gradient ? kSVGVerbPaintGradient : kSVGVerbPaint, false);
    else
        WriteRect(r, kSVGVerbFrame, true);
    return true;
}

} // extern "C"
