// QuickDraw picture recording of the current port: a picture handle whose
// first ten bytes are the size and frame, with the running length of the
// recorded actions kept at offset 10 while it is open. Only the recording
// is here; playing pictures belongs to the graphics layer. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "QuickDrawText.h"

// What GetPictInfo reports of a picture: its frame, then the horizontal and
// vertical resolutions in 16.16 fixed point.
#pragma pack(push, 1)
struct TeloPictInfo {
    Rect frame;
    Fixed hRes;
    Fixed vRes;
};
#pragma pack(pop)
static_assert(sizeof(TeloPictInfo) == 16, "picture information is a frame and two resolutions");

enum {
    kTeloPicHeaderBytes = 14 // size (2), frame (8), running length (4)
};

// Geometry kinds handed to a shape callback of TeloBrowsePicture. Only the
// rectangle is the float player's own; the others carry the QuickDraw
// shapes of a recorded legacy picture as they were recorded.
enum {
    kTeloShapeRect = 0,      // geometry: FRect
    kTeloShapeRoundRect = 1, // TeloPictShape: frame and oval size
    kTeloShapeOval = 2,      // TeloPictShape: frame
    kTeloShapeArc = 3,       // TeloPictShape: frame, start and arc angles
    kTeloShapePolygon = 4,   // the polygon record as recorded
    kTeloShapeRegion = 5     // the region record as recorded
};

struct TeloPictShape {
    FRect frame;
    float ovalWidth, ovalHeight;
    float startAngle, arcAngle; // degrees, clockwise from twelve o'clock
};

// Line callback: user data, x1 y1 x2 y2 in destination space, colour (3
// floats 0..1), pattern (null), pen mode (0), pen width and height; true
// when it handled the line.
typedef Boolean (*FPictLineProc)(void *userData, const float *line, const float *rgb, const Pattern *pat,
                                 int16_t mode, const float *penSize);
// Shape callback: user data, geometry kind, verb (0 frame, 1 paint, 2 erase,
// 3 invert, 4 fill), geometry, foreground and background colours, pattern
// (null), pen mode (0), pen width and height, gradient (null).
typedef Boolean (*FPictShapeProc)(void *userData, int32_t kind, int32_t verb, const void *geometry,
                                  const float *fg, const float *bg, const Pattern *pat, int16_t mode,
                                  const float *penSize, const void *gradient);

extern "C" {

// Starts recording the current port's drawing; null without a port or memory.
Handle OpenPicture(const Rect *frame);
// Ends the recording of the current port.
void ClosePicture(void);
void KillPicture(Handle pic);
// Plays a picture into the destination rectangle, handing each line and
// shape to the callbacks. Only the QuickDraw pictures this recorder writes
// are read, up to the first action it cannot size (pixel records); the
// command, clip, text and image callbacks are not called yet.
void TeloBrowsePicture(Handle pic, const FRect *dst, void *userData, void *commandProc, void *extra,
                       FPictLineProc lineProc, void *clipProc, FPictShapeProc shapeProc, void *textProc,
                       void *bitsProc, float angle);

} // extern "C"
