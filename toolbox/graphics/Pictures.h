// Picture recording of the current port. A legacy-mode port records a
// QuickDraw PICT 2 whose opcodes are big-endian and whose operands are in
// host order, marked by the version word 0xCAFE; the running length sits at
// offset 10 while the picture is open. A port in float mode records a float
// picture instead. Main thread only: the recorder works on qd.thePort.
#pragma once

#include "QuickDraw.h"
#include "QuickDrawText.h"

enum {
    // size (2), frame (8), running length or version (4), header opcode
    // 0x0C00 with 24 bytes of zero data, default-highlight opcode 0x001E
    kTeloPicHeaderBytes = 42,
    kTeloPicLengthOffset = 10,
    kTeloPicHeaderOpcodeOffset = 14,
    kTeloPicHiliteOffset = 40,
    kTeloPicTxFont = 0x03,
    kTeloPicTxFace = 0x04,
    kTeloPicTxMode = 0x05,
    kTeloPicSpExtra = 0x06,
    kTeloPicTxSize = 0x0D,
    kTeloPicTxRatio = 0x10,
    kTeloPicFontName = 0x2C,
    kTeloPicTxAttrib = 0x1C,
    kTeloPicShortComment = 0xA0,
    kTeloPicEndOfPicture = 0xFF,
    kTeloPicVersionWord = 0xCAFE, // host-order operands; 0x02FF is a standard PICT 2
    // Comment kinds the library writes itself.
    kTeloCommentLineWidth = 182,
    kTeloCommentTranscodeOff = 5476,
    kTeloCommentTranscodeOn = 5477,
    kTeloCommentUnicodeText = 5478,
    kTeloCommentBezierPath = 5479,
    kTeloCommentOpacity = 5480,
    kTeloCommentBackOpacity = 5481
};

// The port's bottleneck procedures, in the classic order. Only commentProc
// is consulted (by PicComment); the record belongs to whoever installs it.
typedef void (*QDTextProcPtr)(int16_t count, const void *text, Point numer, Point denom);
typedef void (*QDLineProcPtr)(Point newPt);
typedef void (*QDCommentProcPtr)(int16_t kind, int16_t dataSize, Handle data);
struct CQDProcs {
    QDTextProcPtr textProc;
    QDLineProcPtr lineProc;
    void *rectProc, *rRectProc, *ovalProc, *arcProc, *polyProc, *rgnProc, *bitsProc;
    QDCommentProcPtr commentProc;
    void *txMeasProc, *getPicProc, *putPicProc;
};
typedef CQDProcs QDProcs;

// Geometry kinds handed to a shape callback of TeloBrowsePicture. Only the
// rectangle is the float player's own; the others carry the QuickDraw
// shapes of a legacy picture, mapped onto the destination.
enum {
    kTeloShapeRect = 0,      // geometry: FRect
    kTeloShapeRoundRect = 1, // TeloPictShape: frame and oval size
    kTeloShapeArc = 2,       // TeloPictArc: frame, start and arc angles
    kTeloShapeOval = 3,      // FRect
    kTeloShapePolygon = 4,   // FPoly
    kTeloShapeRegion = 5     // the region record in host order, unmapped
};

struct TeloPictShape {
    FRect frame;
    float ovalWidth, ovalHeight;
};

// Bezier shape of the float player (geometry kind 6).
enum { kTeloShapeBezier = 6 };

struct FPictCommandRec;

// Callbacks of TeloBrowsePicture; each receives the caller's user data
// first. A Boolean result true means the callback handled the command.
// Command: command value, 1, 0, 0, the command's record, -1.
typedef void (*FPictCommandProc)(void *userData, int16_t command, int32_t one, int32_t zero1, int32_t zero2,
                                 FPictCommandRec *rec, int32_t minusOne);
// Line: x1 y1 x2 y2 in destination space, colour (3 floats 0..1), pattern
// (null), pen mode (0), pen width and height.
typedef Boolean (*FPictLineProc)(void *userData, const float *line, const float *rgb, const Pattern *pat,
                                 int16_t mode, const float *penSize);
// Clip: float rectangles (or null), destination (or null), region data (or
// null), angle. Asked with every argument null and angle 0, it tells whether
// it applies rotated clips itself.
typedef Boolean (*FPictClipProc)(void *userData, Handle rects, const FRect *dst, const Region *rgn, float angle);
// Shape: geometry kind, verb (0 frame, 1 paint, 2 erase, 3 invert, 4 fill,
// 5 closed frame), geometry, foreground and background colours, pattern
// (null), pen mode (0), pen width and height, gradient (FPictGradient or null).
typedef Boolean (*FPictShapeProc)(void *userData, int32_t kind, int32_t verb, const void *geometry,
                                  const float *fg, const float *bg, const Pattern *pat, int16_t mode,
                                  const float *penSize, const void *gradient);
// Text: UTF-8 bytes and length, font ID, style, text mode (8), scale (two
// floats 1.0), colour, transcoding switch, x, y, size, extra spacing (0),
// angle in degrees, horizontal scale.
typedef void (*FPictTextProc)(void *userData, const char *text, int32_t length, int16_t font, int16_t style,
                              int16_t mode, const float *scale, const float *rgb, Boolean transcode, float x, float y,
                              float size, float extra, float angle, float hScale);
// Image: the offscreen, its source rectangle, the destination, resolutions (72).
typedef void (*FPictBitsProc)(void *userData, GrafPort *image, const FRect *src, const FRect *dst, float hRes,
                              float vRes);

extern "C" {

// Sets the current port's legacy switch; returns the previous value.
uint8_t TeloSetQDLegacy(uint8_t on);
// Starts recording the current port's drawing (a float picture when the
// port is not in legacy mode); null without a port or memory.
Handle OpenPicture(const Rect *frame);
// Ends the recording of the current port; the caller keeps the handle.
void ClosePicture(void);
void KillPicture(Handle pic);
// The opcode writer without the overflow test (the end of a picture).
void RecordPictActionForced(int16_t opcode, const void *data, int32_t length);

// Picture comments: through the port's comment procedure when one is
// installed, else recorded into a legacy picture (0xA0 without data, 0xA1
// with the kind, the size and the handle's first size bytes).
void PicComment(int16_t kind, int16_t dataSize, Handle data);
void StdComment(int16_t kind, int16_t dataSize, Handle data);
void StdText(int16_t count, const void *text, Point numer, Point denom);
void StdLine(Point newPt);
void SetStdCProcs(CQDProcs *procs);
void SetPortGrafProcs(GrafPtr port, CQDProcs *procs);
CQDProcs *GetPortGrafProcs(GrafPtr port);
// Records the UTF-16 form of the text just recorded (comment 5478).
void TeloCollectUnicodeAlternateText(const uint16_t *text, uint16_t count, int16_t value);

// Plays a picture into the destination rectangle of the current port
// (null: the picture's own frame), handing each command to the callbacks;
// the angle (degrees) turns the picture about the destination's centre and
// needs a shape callback. QuickDraw pictures go to the legacy player.
void TeloBrowsePicture(Handle pic, const FRect *dst, void *userData, FPictCommandProc commandProc, void *extra,
                       FPictLineProc lineProc, FPictClipProc clipProc, FPictShapeProc shapeProc,
                       FPictTextProc textProc, FPictBitsProc bitsProc, float angle);
// A walk over the actions of a legacy picture this library recorded: the
// open call checks the header and finds the end (a picture still being
// recorded ends at its running length); each next call gives an action's
// opcode and operand bytes, false at the end of the picture or at an action
// whose size cannot be known.
struct TeloLegacyPictWalk {
    const uint8_t *p;
    uint32_t pos, end;
};
Boolean TeloOpenLegacyPictWalk(Handle pic, TeloLegacyPictWalk *walk);
Boolean TeloNextLegacyPictAction(TeloLegacyPictWalk *walk, uint16_t *op, const uint8_t **data, int32_t *size);

} // extern "C"

#include "DrawPicture.h"
#include "PictConvert.h"
#include "TeloSVGRead.h"
