// Shapes as Bezier paths. Corner curves put their control points 0.62 of
// the radius from the ends, which is how every shape of the program has
// always been drawn (not the 0.5523 of a true circle).
#include "BezierShapes.h"

#include "Memory.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Turns rectangles, rounded rectangles, ovals and polygons into lists of BzPoint records in a
// growing handle, and reads numbers out of text. Each working converter runs StartPath, appends
// its points through Add or AddStraight, and ends with Finish, which alone decides between a
// complete path and none. The closed shapes repeat their first anchor as the last point.
const OSType kTagPathPoints = TELO_FOURCC('a', 'r', 'e', 'b');
const float kCornerControl = 0.62f;
const size_t kNumberRoom = 300; // longest number token read

void StartPath(BzPath *path, float limit)
{
    path->verb = -1;
    path->cap = 0;
    path->join = 0;
    path->miterLimit = limit;
    path->lineWidth = 0;
    path->count = 0;
    path->points = NewHandleMem(0, kTagPathPoints);
}

// Appends one point: anchor (x, y), control in, control out.
bool Add(BzPath *path, float x, float y, float inX, float inY, float outX, float outY)
{
    if (!path->points)
        return false;
    BzPoint p = {x, y, inX, inY, outX, outY};
    // The count rises only after the bytes are appended, so it matches the records in the handle.
    if (PtrAndHandMem(&p, path->points, sizeof p) != noErr)
        return false;
    path->count++;
    return true;
}

// Both control points sit on the anchor, which makes the segment between two such points a
// straight line.
bool AddStraight(BzPath *path, float x, float y) { return Add(path, x, y, x, y, x, y); }

// On failure the partial path is freed and its handle cleared, so the caller has nothing to
// dispose of.
Boolean Finish(BzPath *path, bool ok)
{
    if (ok)
        return true;
    if (path->points)
        DisposeHandleMem(path->points);
    path->points = nullptr;
    path->count = 0;
    return false;
}

} // namespace

extern "C" {

Boolean ABPConvertRectToBezier(const FRect *r, BzPath *path)
{
    StartPath(path, kBzLimitShape / 10.0f);
    float L = r->left, T = r->top, R = r->right, B = r->bottom;
    bool ok = AddStraight(path, L, T) && AddStraight(path, R, T) && AddStraight(path, R, B) &&
              AddStraight(path, L, B) && AddStraight(path, L, T);
    return Finish(path, ok);
}

Boolean ABPConvertRoundRectToBezier(const void *rr, BzPath *path)
{
    FRect r;
    float oval[2];
    memcpy(&r, rr, sizeof r);
    memcpy(oval, (const uint8_t *)rr + sizeof r, sizeof oval);
    float L = r.left, T = r.top, R = r.right, B = r.bottom;
    float rx = oval[0] / 2, ry = oval[1] / 2;
    // Radii stop at half the side so opposite corners cannot overlap: width 10 with oval width 16
    // gives 5, not 8.
    if (2.0 * rx > (double)R - L)
        rx = (R - L) / 2;
    if (2.0 * ry > (double)B - T)
        ry = (B - T) / 2;
    float kx = kCornerControl * rx, ky = kCornerControl * ry;
    StartPath(path, kBzLimitShape / 10.0f);
    // Two anchors per corner, clockwise from the top left. Controls facing a side stay on their
    // anchor, keeping it straight; those facing a corner reach kx or ky towards it.
    bool ok = Add(path, L + rx, T, L + rx - kx, T, L + rx, T) && Add(path, R - rx, T, R - rx, T, R - rx + kx, T) &&
              Add(path, R, T + ry, R, T + ry - ky, R, T + ry) && Add(path, R, B - ry, R, B - ry, R, B - ry + ky) &&
              Add(path, R - rx, B, R - rx + kx, B, R - rx, B) && Add(path, L + rx, B, L + rx, B, L + rx - kx, B) &&
              Add(path, L, B - ry, L, B - ry + ky, L, B - ry) && Add(path, L, T + ry, L, T + ry, L, T + ry - ky) &&
              Add(path, L + rx, T, L + rx - kx, T, L + rx, T);
    return Finish(path, ok);
}

Boolean ABPConvertOvalToBezier(const FRect *r, BzPath *path)
{
    float L = r->left, T = r->top, R = r->right, B = r->bottom;
    float cx = (L + R) / 2, cy = (T + B) / 2, kx = kCornerControl * (R - L) / 2, ky = kCornerControl * (B - T) / 2;
    StartPath(path, kBzLimitShape / 10.0f);
    bool ok = Add(path, cx, T, cx - kx, T, cx + kx, T) && Add(path, R, cy, R, cy - ky, R, cy + ky) &&
              Add(path, cx, B, cx + kx, B, cx - kx, B) && Add(path, L, cy, L, cy + ky, L, cy - ky) &&
              Add(path, cx, T, cx - kx, T, cx + kx, T);
    return Finish(path, ok);
}

Boolean ABPConvertPolyToBezier(const FPoly *poly, BzPath *path)
{
    StartPath(path, kBzLimitPolygon / 10.0f);
    // An empty polygon never calls Add, so a failed allocation has to be caught here. With memory
    // it succeeds with zero points.
    bool ok = path->points != nullptr;
    for (int32_t i = 0; ok && i < poly->count; i++) {
        FPoint p;
        memcpy(&p, (const uint8_t *)poly + kFPolyHeader + (size_t)i * sizeof p, sizeof p);
        ok = AddStraight(path, p.x, p.y);
    }
    return Finish(path, ok);
}

Boolean ABPConvertArcToBezier(const void *, BzPath *) { return false; }

float ABPGetFloatInText(const char **cursor, const char *end)
{
    const char *p = *cursor;
    while (p < end && *p == ' ')
        p++;
    char token[kNumberRoom + 1];
    size_t n = 0;
    while (p < end && *p != ' ') {
        // Excess characters are dropped but still stepped over, so the cursor passes the whole
        // token.
        if (n < kNumberRoom)
            token[n++] = *p;
        p++;
    }
    token[n] = 0;
    *cursor = p;
    // A full buffer may hold a cut token, so 300 characters already give NAN.
    if (n == 0 || n >= kNumberRoom)
        return NAN;
    char *stop = nullptr;
    float v = strtof(token, &stop);
    // The whole token must parse: "12x" stops at the x and gives NAN.
    return stop == token + n ? v : NAN;
}

} // extern "C"
