// Glyph outlines of the TrueType reader. A simple glyph is decoded into
// library-wide scratch arrays (valid during one call: a composite that
// draws its components again overwrites them), its contours ordered outer
// then holes, and drawn through the procedure references. Reads are
// bounded by the glyph's own data; errors leave through the context.
#include "TTFOutline.h"

#include "Memory.h"

#include <stdlib.h>
#include <string.h>

// Null until a converter sets them. The first glyph drawn stores a stub in each one still null,
// and the stub stays there for later glyphs.
TTFVectMovetoProc TTFVectMoveto;
TTFVectLinetoProc TTFVectLineto;
TTFVectCurvetoProc TTFVectCurveto;
TTFToPostProc topost;

namespace {

const int32_t kChunkPoints = 25; // glyphs with more points are cut into chunks
const int32_t kChunkBudget = 100;
// Costs count the objects an operation adds to a chunk: the metrics line, six numbers and _sc,
// costs 7.
enum { kCostMetrics = 7, kCostMove = 3, kCostLine = 3, kCostCurve = 7, kCostClose = 1 };

char gCloseText[16] = "_clf";
int32_t gChunk;    // cost of the current chunk, 0 outside a glyph
bool gChunking;    // the current glyph is cut into chunks

// Scratch arrays, grown as glyphs need and kept for the run.
uint16_t *gEnds;
uint8_t *gFlags;
int16_t *gX, *gY;
uint8_t *gDrawn;
int8_t *gKind; // -1 outer, 1 hole, 0 neither
int32_t *gParent;
// Capacities shared by the arrays above: gPointRoom covers gFlags, gX and gY, gContourRoom the
// four per-contour arrays.
uint32_t gPointRoom, gContourRoom;

// One step of a contour's path after the implied midpoints are filled in; off marks a curve's
// control point.
struct Element {
    double x, y;
    bool off;
};
Element *gElements;
uint32_t gElementRoom;

template <typename T> void Grow(ttf_font *f, T **array, uint32_t count)
{
    // The result goes into a local first because a failed realloc returns null but leaves the old
    // block valid. *array keeps that block, so long as ttf_error does not return.
    T *grown = (T *)realloc(*array, (size_t)count * sizeof(T));
    if (!grown)
        ttf_error(f, kTTFErrMemory);
    *array = grown;
}

void Room(ttf_font *f, uint32_t points, uint32_t contours)
{
    if (points > gPointRoom) {
        Grow(f, &gFlags, points);
        Grow(f, &gX, points);
        Grow(f, &gY, points);
        // Raised only after all three arrays have grown. If one fails, the old, smaller capacity
        // still holds for each of them and the next call tries again.
        gPointRoom = points;
    }
    if (contours > gContourRoom) {
        Grow(f, &gEnds, contours);
        Grow(f, &gDrawn, contours);
        Grow(f, &gKind, contours);
        Grow(f, &gParent, contours);
        gContourRoom = contours;
    }
}

// Must be called before the operation it accounts for is written, since the brace it may emit has
// to come ahead of that output. A metrics line opens a chunk at 7 + 1 = 8, a move makes 11 and
// twelve curves 95; a thirteenth would reach 102, so the chunk is closed and the next one starts
// at 7 + 3 = 10.
void Chunk(ttf_font *f, int32_t cost)
{
    if (!gChunking)
        return;
    if (gChunk == 0) {
        f->puts(f, "{");
        gChunk = cost + 1;
    } else if (gChunk + cost > kChunkBudget) {
        f->puts(f, "}_e{");
        gChunk = cost + 3;
    } else {
        gChunk += cost;
    }
}

void DrawContour(ttf_font *f, uint32_t first, uint32_t last)
{
    uint32_t n = last - first + 1;
    // A point yields at most two elements, itself and a midpoint before it, so 2 * n is enough for
    // the unchecked writes below.
    if (2 * n + 6 > gElementRoom) {
        Grow(f, &gElements, 2 * n + 6);
        gElementRoom = 2 * n + 6;
    }
    auto onCurve = [](uint32_t i) { return (gFlags[i] & 1) != 0; };
    uint32_t count = 0;
    // The point order: from the first point when it is on the curve, else
    // from the second with the first moved to the end; a midpoint goes
    // before every off-curve point that follows another.
    for (uint32_t k = 0; k < n; k++) {
        // With points 0 to 3 and point 0 off the curve the order is 1, 2, 3, 0. If point 1 is off
        // as well, their midpoint becomes element 0, so a contour of two or more points starts on
        // the curve.
        uint32_t i = onCurve(first) ? first + k : first + (k + 1) % n;
        uint32_t prev = i == first ? last : i - 1;
        if (n > 1 && !onCurve(i) && !onCurve(prev))
            gElements[count++] = {(gX[prev] + gX[i]) / 2.0, (gY[prev] + gY[i]) / 2.0, false};
        gElements[count++] = {(double)gX[i], (double)gY[i], !onCurve(i)};
    }
    Chunk(f, kCostMove);
    TTFVectMoveto(gElements[0].x, gElements[0].y);
    for (uint32_t k = 1; k < count; k++) {
        const Element &q = gElements[k];
        if (!q.off) {
            Chunk(f, kCostLine);
            TTFVectLineto(q.x, q.y);
            continue;
        }
        // Midpoints leave no two control points adjacent, so both neighbours are on the curve. The
        // modulo lets a control point at the end of the list curve back to element 0.
        const Element &a = gElements[k - 1], &b = gElements[(k + 1) % count];
        Chunk(f, kCostCurve);
        // Raises the quadratic curve to a cubic: each control point lies two thirds of the way
        // from an end to q. For a = 0, q = 30, b = 60 along one axis they are 20 and 40.
        TTFVectCurveto(a.x + 2.0 / 3.0 * (q.x - a.x), a.y + 2.0 / 3.0 * (q.y - a.y), b.x + 2.0 / 3.0 * (q.x - b.x),
                       b.y + 2.0 / 3.0 * (q.y - b.y), b.x, b.y);
    }
}

// Orders the contours, each outer one followed by its holes, and draws them.
void DrawContours(ttf_font *f, uint32_t contours)
{
    for (uint32_t c = 0; c < contours; c++) {
        // Contour c starts just after the end of contour c - 1. Since DecodeSimple insists on
        // rising ends, s never exceeds e.
        uint32_t s = c == 0 ? 0 : gEnds[c - 1] + 1u, e = gEnds[c];
        double area = 0;
        for (uint32_t i = s; i <= e; i++) {
            uint32_t j = i == e ? s : i + 1;
            // Shoelace sum, twice the signed area. The points (0,0), (0,10), (10,10) run clockwise
            // and give -100, which marks an outer contour.
            area += (double)((int32_t)gX[i] * gY[j] - (int32_t)gX[j] * gY[i]);
        }
        gKind[c] = area < 0 ? -1 : area > 0 ? 1 : 0;
        gDrawn[c] = 0;
        // Also the fallback: a hole for which no outer contour qualifies below stays with contour
        // 0.
        gParent[c] = 0;
    }
    for (uint32_t h = 0; h < contours; h++) {
        if (gKind[h] != 1)
            continue;
        uint32_t p = h == 0 ? 0 : gEnds[h - 1] + 1u;
        bool found = false;
        double best = 0;
        for (uint32_t j = 0; j < contours; j++) {
            if (gKind[j] != -1)
                continue;
            uint32_t s = j == 0 ? 0 : gEnds[j - 1] + 1u, e = gEnds[j], near = s;
            int64_t nearest = -1;
            for (uint32_t i = s; i <= e; i++) {
                // Squares of coordinate differences can exceed 32 bits, hence the 64-bit distance.
                // On a tie the earlier point is kept.
                int64_t dx = gX[i] - gX[p], dy = gY[i] - gY[p], d = dx * dx + dy * dy;
                if (nearest < 0 || d < nearest) {
                    nearest = d;
                    near = i;
                }
            }
            uint32_t prev = near == s ? e : near - 1, next = near == e ? s : near + 1;
            // Twice the signed area of the triangle formed by the hole's first point and the two
            // neighbours of the nearest outer point. Only negative values qualify, and the one
            // closest to zero wins.
            double v = (double)(gX[prev] - gX[p]) * (gY[next] - gY[p]) - (double)(gY[prev] - gY[p]) * (gX[next] - gX[p]);
            if (v < 0 && (!found || v > best)) {
                found = true;
                best = v;
                gParent[h] = (int32_t)j;
            }
        }
    }
    // Contour 0 is drawn first whatever its kind, and the holes assigned to it follow. A later
    // contour of zero area matches neither search and is not drawn.
    uint32_t current = 0;
    for (uint32_t c = 0;;) {
        uint32_t s = c == 0 ? 0 : gEnds[c - 1] + 1u;
        DrawContour(f, s, gEnds[c]);
        gDrawn[c] = 1;
        bool next = false;
        // Holes of the current outer contour come before any new outer one. gDrawn rises by one
        // contour each round, which ends the loop.
        for (uint32_t h = 0; h < contours && !next; h++)
            if (!gDrawn[h] && gKind[h] == 1 && gParent[h] == (int32_t)current) {
                c = h;
                next = true;
            }
        for (uint32_t o = 0; o < contours && !next; o++)
            if (!gDrawn[o] && gKind[o] == -1) {
                c = current = o;
                next = true;
            }
        if (!next)
            break;
    }
}

int16_t ReadS16(ttf_font *f, uint32_t at, uint32_t end)
{
    if (at + 2 > end)
        ttf_error(f, kTTFErrShort);
    return (int16_t)getUSHORT(f->glyf + at);
}

uint8_t ReadU8(ttf_font *f, uint32_t at, uint32_t end)
{
    if (at + 1 > end)
        ttf_error(f, kTTFErrShort);
    return f->glyf[at];
}

// Decodes a simple glyph's points into the scratch arrays; the point count.
uint32_t DecodeSimple(ttf_font *f, uint32_t at, uint32_t end, uint32_t contours)
{
    // The end points must be stored before the point count is known, so only the contour arrays
    // get their full size here.
    Room(f, 1, contours);
    for (uint32_t c = 0; c < contours; c++, at += 2) {
        gEnds[c] = (uint16_t)ReadS16(f, at, end);
        // Contour ends rise: anything else would draw points of no contour.
        if (c > 0 && gEnds[c] <= gEnds[c - 1])
            ttf_error(f, kTTFErrShort);
    }
    uint32_t points = (uint32_t)gEnds[contours - 1] + 1;
    Room(f, points, contours);
    uint32_t instructions = (uint16_t)ReadS16(f, at, end);
    // The skip itself is unchecked; at least one flag is read next, and that read fails if the
    // instructions run past the glyph.
    at += 2 + instructions;
    for (uint32_t i = 0; i < points;) {
        uint8_t flag = ReadU8(f, at++, end);
        gFlags[i++] = flag;
        if (flag & 8) {
            uint32_t repeat = ReadU8(f, at++, end);
            // i already counts the flag itself. With 10 points, i = 4 and a repeat of 7, the total
            // of 11 is refused before anything is written.
            if (i + repeat > points)
                ttf_error(f, kTTFErrRepeat);
            for (uint32_t r = 0; r < repeat; r++)
                gFlags[i++] = flag;
        }
    }
    // Coordinates are stored as differences. Bit 2 means a one-byte distance whose sign is bit 16,
    // so flag 2 with byte 5 moves by -5. Without bit 2, bit 16 means unchanged and uses no data.
    int16_t value = 0;
    for (uint32_t i = 0; i < points; i++) {
        uint8_t flag = gFlags[i];
        if (flag & 2) {
            uint8_t d = ReadU8(f, at++, end);
            value = (int16_t)(value + ((flag & 16) ? d : -d));
        } else if (!(flag & 16)) {
            value = (int16_t)(value + ReadS16(f, at, end));
            at += 2;
        }
        gX[i] = value;
    }
    // The y values follow all the x values, coded the same way with bits 4 and 32.
    value = 0;
    for (uint32_t i = 0; i < points; i++) {
        uint8_t flag = gFlags[i];
        if (flag & 4) {
            uint8_t d = ReadU8(f, at++, end);
            value = (int16_t)(value + ((flag & 32) ? d : -d));
        } else if (!(flag & 32)) {
            value = (int16_t)(value + ReadS16(f, at, end));
            at += 2;
        }
        gY[i] = value;
    }
    // Conversion waits until every difference is summed, because the running value must stay in
    // font units.
    for (uint32_t i = 0; i < points; i++) {
        gX[i] = (int16_t)topost(f, gX[i]);
        gY[i] = (int16_t)topost(f, gY[i]);
    }
    return points;
}

} // namespace

extern "C" {

void ps_set_close_path_str(const char *text)
{
    // Null counts as empty text, and longer text is cut to 15 bytes to leave room for the
    // terminator.
    size_t n = strnlen(text ? text : "", sizeof gCloseText - 1);
    memcpy(gCloseText, text ? text : "", n);
    gCloseText[n] = 0;
}

void ttf_GlyphRange(ttf_font *font, uint32_t g, uint32_t *offset, uint32_t *length)
{
    uint32_t a, b;
    if (font->locaFormat == 1) {
        a = ttf_U32(font, font->loca, 4 * g);
        b = ttf_U32(font, font->loca, 4 * g + 4);
    } else {
        // The short format stores half the offset: an entry of 50 means byte 100.
        a = 2u * ttf_U16(font, font->loca, 2 * g);
        b = 2u * ttf_U16(font, font->loca, 2 * g + 2);
    }
    // Equal offsets are valid and mean an empty glyph. The upper bound matters to the reads above,
    // which check only against the glyph's end.
    if (b < a || b > ttf_size(font->glyf))
        ttf_error(font, kTTFErrShort);
    *offset = a;
    *length = b - a;
}

void ttf_PS_type3_charproc(ttf_font *font, uint32_t glyph, uint8_t *used, int32_t *advance,
                           TTFCompositeProc composite)
{
    ttf_PS_type3_charproc_depth(font, glyph, used, advance, composite, 0);
}

void ttf_PS_type3_charproc_depth(ttf_font *font, uint32_t g, uint8_t *used, int32_t *advance,
                                 TTFCompositeProc composite, int32_t depth)
{
    // depth is handed to composite unchanged, so the limit works only if the callback raises it
    // for its components.
    if (depth > kTTFMaxCompositeDepth)
        ttf_error(font, kTTFErrShort);
    // A converter that set no procedure draws nothing with it.
    if (!TTFVectMoveto)
        TTFVectMoveto = [](double, double) {};
    if (!TTFVectLineto)
        TTFVectLineto = [](double, double) {};
    if (!TTFVectCurveto)
        TTFVectCurveto = [](double, double, double, double, double, double) {};
    if (!topost)
        topost = [](ttf_font *, int32_t v) { return v; };
    uint32_t offset, length;
    ttf_GlyphRange(font, g, &offset, &length);
    int16_t contours = 0, box[4] = {0, 0, 0, 0};
    uint32_t end = offset + length, points = 0;
    if (length > 0) {
        contours = ReadS16(font, offset, end);
        for (int i = 0; i < 4; i++)
            box[i] = ReadS16(font, offset + 2 + 2 * i, end);
        // Decoding precedes all output, so damaged point data fails before anything is written,
        // and the point count is ready for the chunking decision. The outline starts after a
        // 10-byte header: the contour count and four box values.
        if (contours > 0)
            points = DecodeSimple(font, offset + 10, end, (uint32_t)contours);
    }
    if (font->numberOfHMetrics == 0)
        ttf_error(font, kTTFErrShort);
    // Glyphs past the last full metric share its width: with 3 metrics, glyph 10 uses metric 2.
    uint32_t metric = g < font->numberOfHMetrics ? g : font->numberOfHMetrics - 1u;
    int32_t width = ttf_U16(font, font->hmtx, 4 * metric);
    // The caller gets the width in font units, while the metrics line carries it converted by
    // topost.
    if (advance)
        *advance = width;
    // Both are set afresh for each glyph, so a call that left through an error cannot affect the
    // next. A composite has points at 0 and is not chunked itself.
    gChunking = points > (uint32_t)kChunkPoints;
    gChunk = 0;
    Chunk(font, kCostMetrics);
    font->printf(font, "%d 0 %d %d %d %d _sc\n", topost(font, width), topost(font, box[0]), topost(font, box[1]),
                 topost(font, box[2]), topost(font, box[3]));
    if (contours > 0) {
        DrawContours(font, (uint32_t)contours);
        Chunk(font, kCostClose);
        font->puts(font, gCloseText);
    } else if (contours < 0 && composite) {
        composite(font, offset + 10, end, used, depth);
    }
    if (gChunking && gChunk != 0)
        font->puts(font, "}_e");
    gChunk = 0;
    gChunking = false;
}

} // extern "C"
