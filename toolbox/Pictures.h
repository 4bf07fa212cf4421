// Picture recording of the current port. A legacy-mode port records a
// QuickDraw PICT 2 whose opcodes are big-endian and whose operands are in
// host order, marked by the version word 0xCAFE; the running length sits at
// offset 10 while the picture is open. A port in float mode records a float
// picture instead. Main thread only: the recorder works on qd.thePort.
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

// Float pictures: the handle is tagged 'fpct' and starts with "FPCT".
Handle FOpenPicture(const FRect *frame);
void FClosePicture(void);
// True for null and for data that is neither a float picture nor SVG.
Boolean TeloIsQDLegacyPicHandle(Handle pic);
// Plays a picture into the destination rectangle, handing each line and
// shape to the callbacks. Only the QuickDraw pictures this recorder writes
// are read, up to the first action it cannot size (pixel records); the
// command, clip, text and image callbacks are not called yet.
void TeloBrowsePicture(Handle pic, const FRect *dst, void *userData, void *commandProc, void *extra,
                       FPictLineProc lineProc, void *clipProc, FPictShapeProc shapeProc, void *textProc,
                       void *bitsProc, float angle);

} // extern "C"
