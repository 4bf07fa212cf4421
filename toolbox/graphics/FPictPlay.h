// The float picture player: TeloBrowsePicture reads FPCT commands, keeps
// the drawing state they set in the current port, maps every coordinate
// from the picture frame onto the destination (turned about its centre by
// the angle) and hands each drawing command to the caller's callbacks.
// Streams come from files: sizes and counts are bounded by the bytes left.
#pragma once

#include "FPictFormat.h"
#include "Pictures.h"
#include "TeloAntiAlaisDraw.h"

enum {
    kFPictMaxImagePixels = 64 * 1024 * 1024, // larger images are not unpacked
    kFPictKeywordRoom = 11
};

// The Bezier shape of geometry kind 6.
struct FPictShape {
    int32_t verb;   // FRAME 0, PAINT 1, CLOSED_FRAME 5
    int32_t cap;    // 0 round, 1 square, 2 butt
    int32_t join;   // picture join value
    float miterLimit;
    float lineWidth; // destination units
    int32_t count;
    Handle points; // BzPoint records ('pzbf'), the player's, valid during the call
};

// A GRADIENT command's values, handed to the next shape.
#pragma pack(push, 1)
struct FPictStop {
    uint16_t red, green, blue; // 0..65535
    int16_t alpha;             // 0..255
};
struct FPictGradient {
    uint8_t direction; // 0 vertical, other horizontal
    uint16_t stopCount;
    FPictStop stops[4];
};
#pragma pack(pop)
static_assert(sizeof(FPictGradient) == 35, "direction, stop count and four stops");

// What the command callback learns of each command.
struct FPictCommandRec {
    int32_t command;
    char keyword[kFPictKeywordRoom];
    const uint8_t *data;
    int32_t start, end;
    int32_t declaredCount;
    int32_t argumentsRead;
    int32_t *argumentPositions; // where each argument was read
    int32_t parsedCount;
    void **parsedValues;
};

extern "C" {

void FPictMapPoint(float *x, float *y, const FRect *frame, const FRect *dst);
void FPictMapRect(FRect *r, const FRect *frame, const FRect *dst);
void FPictRotatePoint(float *x, float *y, float cx, float cy, float angle);
void FPictRotateBezier(BzPoint *pts, int32_t count, float cx, float cy, float angle);
// n rectangles to n x 4 corners (tag 'tpcc'), each turned about (cx, cy).
Handle TeloFRectsRotatedTo4FPoints(Handle rects, float cx, float cy, float angle);
// The colour the verb draws with in the current port (0..1 components) and
// the verb to draw it with: ERASE, INVERT and FILL become PAINT.
int16_t SimplifyRGBAndMode(int16_t verb, float *rgb);

} // extern "C"
