// The QuickDraw picture player: walks the opcodes of a version 1, standard
// version 2 or host-order version 2 (0xCAFE) picture, keeps the drawing
// state they set, maps every coordinate from the picture frame onto the
// destination and hands each element to the caller's callbacks in float
// coordinates. It draws nothing itself and never reads outside the handle.
// Main thread only; all playing state lives in the call.
#pragma once

#include "BezierShapes.h"
#include "Pictures.h"

// The drawing state handed to the trace callback, before and after each opcode.
struct TeloPictDrawState {
    float originX, originY; // destination units
    float penX, penY;       // destination units
    float lineWidthDivisor;
    float penWidth, penHeight;
    Pattern bkPat, pnPat, fillPat;
    int16_t penMode;
    float fg[3], bg[3]; // 0..1
    float ovalWidth, ovalHeight;
    uint8_t transcode;
    int16_t font;
    uint8_t face;
    int16_t textMode;
    float textSize;
    float textSize2;
    uint8_t commentFlag;
    float spaceExtra;
    float textRatio[2]; // horizontal, vertical
    float altValue;
    UniChar *altText; // pending alternate text (UTF-16), or null
    uint32_t altCount;
};

// Geometry of shape kind 2: the mapped rectangle and the picture's angles.
#pragma pack(push, 1)
struct TeloPictArc {
    FRect frame;
    int16_t startAngle, arcAngle; // degrees
};
#pragma pack(pop)
static_assert(sizeof(TeloPictArc) == 20, "an arc is its rectangle and two angles");

// Called after every opcode with the state before and after it and the
// opcode's operand bytes.
typedef void (*TeloPictTraceProc)(void *userData, int16_t opcode, uint8_t native, const TeloPictDrawState *before,
                                  const TeloPictDrawState *after, const uint8_t *operands, int32_t length);
// Called for every comment first (size 0 and null data for short ones);
// true when handled, and the player then ignores it.
typedef Boolean (*TeloPictCommentProc)(void *userData, int16_t kind, int16_t size, const uint8_t *data);

enum {
    kTeloPictMaxPixels = 64 * 1024 * 1024, // larger bit images are stepped over
    kTeloPictMaxBezierPoints = 100000
};

extern "C" {

void TeloBrowsePictureQDLegacy(Handle pic, const FRect *dst, void *userData, TeloPictTraceProc traceProc,
                               TeloPictCommentProc commentProc, FPictLineProc lineProc, FPictClipProc clipProc,
                               FPictShapeProc shapeProc, FPictTextProc textProc, FPictBitsProc bitsProc);
// The shape verb of a shape opcode: its low three bits, frame given as closed frame.
int32_t TeloPictVerbToShapeVerb(int32_t opcode);

} // extern "C"
