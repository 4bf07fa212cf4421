// Shapes as Bezier paths: rectangles, rounded rectangles, ovals and
// polygons turned into BzPoint paths for the anti-aliased Bezier renderer,
// and the number reader of the Bezier paths that pictures carry as text
// comments. The points handle belongs to the caller. Any thread.
#pragma once

#include "FPictPlay.h"
#include "TeloAntiAlaisDraw.h"

// A path handed to a shape callback as geometry kind 6: verb (-1 when the
// call brings it), line cap, line join, limit, stroke width, point count and
// the handle of the BzPoint records (tag 'areb'). Same record as the float
// player's Bezier shape.
typedef FPictShape BzPath;

// A float polygon (tag 'aply'): bounding box, point count, then the points.
#pragma pack(push, 1)
struct FPoly {
    FRect bounds;
    int32_t count;
    FPoint points[1];
};
#pragma pack(pop)
static_assert(offsetof(FPoly, points) == 20, "a float polygon has a 20-byte header");

enum {
    kFPolyHeader = 20,
    kBzLimitShape = 15,   // tenths: the limit of rectangles, rounded rectangles and ovals
    kBzLimitPolygon = 100 // tenths: the limit of polygons
};

extern "C" {

Boolean ABPConvertRectToBezier(const FRect *r, BzPath *path);
// rr: an FRect followed by the oval width and height (f32).
Boolean ABPConvertRoundRectToBezier(const void *rr, BzPath *path);
Boolean ABPConvertOvalToBezier(const FRect *r, BzPath *path);
Boolean ABPConvertPolyToBezier(const FPoly *poly, BzPath *path);
// Arcs have no path form: false, nothing made.
Boolean ABPConvertArcToBezier(const void *arc, BzPath *path);
// Reads the space-ended number at *cursor (spaces before it skipped), never
// at or past end, and leaves *cursor on the space after it. NAN when there
// is no number there (the cursor then still moves past the token).
float ABPGetFloatInText(const char **cursor, const char *end);

} // extern "C"
