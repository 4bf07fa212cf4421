// Pen, lines and shapes of the current port: the pen calls, lines and the
// five verbs on rectangles, rounded rectangles, ovals and arcs. Legacy ports
// record QuickDraw picture actions while a picture is open. Main thread only.
#pragma once

#include "QuickDraw.h"

// The whole pen and colour state of a port; the pixel patterns are copies
// owned by the record until TeloSetPenAndColorState gives them back.
struct TeloPenAndColorState {
    PenState pen;
    uint32_t fgColorIndex, bkColorIndex;
    uint32_t fgColor, bkColor;
    RGBColor rgbFgColor;
    uint16_t fgOpacity;
    RGBColor rgbBkColor;
    uint16_t bkOpacity;
    Handle pnPixPat, bkPixPat;
};

enum {
    kTeloHiliteBit = 0x80,
    kTeloPatXor = 10,
    kTeloPatBic = 11,
    kTeloModeBlendPen = 32,
    // Picture actions of the pen and shape calls.
    kTeloPicBkPat = 2,
    kTeloPicFillPat = 10,
    kTeloPicOvSize = 11,
    kTeloPicFrameRect = 48,
    kTeloPicFrameRRect = 64,
    kTeloPicFrameOval = 80,
    kTeloPicFrameArc = 96,
    kTeloPicFramePoly = 112,
    kTeloPicInvertRgn = 131,
    kTeloPicLongComment = 161,
    // Verb offsets added to the frame action of each shape.
    kTeloPicFrame = 0,
    kTeloPicPaint = 1,
    kTeloPicErase = 2,
    kTeloPicInvert = 3,
    kTeloPicFill = 4
};

extern "C" {

extern uint8_t HiliteMode; // bit 7 clear: the next invert highlights

// Pen.
void _MoveTo(int16_t h, int16_t v);
void Move(int16_t dh, int16_t dv);
void PenSize(int16_t width, int16_t height);
void PenMode(int16_t mode);
void PenPat(const Pattern *pat);
void BackPat(const Pattern *pat);
void PenNormal(void);
void HidePen(void);
void ShowPen(void);
void TeloGetPenAndColorState(TeloPenAndColorState *s);
void TeloSetPenAndColorState(TeloPenAndColorState *s);
// Calls draw with the pen of a drawing verb (configure_penstate), nothing
// recorded meanwhile; the caller's pen and colours are restored after.
void TeloDrawWithVerbPen(int16_t verb, void (*draw)(void *ctx), void *ctx);

// Lines.
void _LineTo(int16_t h, int16_t v);
void Line(int16_t dh, int16_t dv);

// Rectangles.
void _FrameRect(const Rect *r);
void PaintRect(const Rect *r);
void EraseRect(const Rect *r);
void _InvertRect(const Rect *r);
void _FillRect(const Rect *r, const Pattern *pat);
void TeloInvertRect(const Rect *r);
void TeloHiliteRect(const Rect *r);
void TeloPaintRectBlend(const Rect *r, const RGBColor *colour);

// Rounded rectangles.
void FrameRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight);
void PaintRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight);
void EraseRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight);
void InvertRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight);
void FillRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight, const Pattern *pat);
// The region FrameRoundRect outlines (recorded with OpenRgn); null when
// memory is short. The caller disposes it.
RgnHandle TeloRoundRectRgn(const Rect *r, int16_t ovalWidth, int16_t ovalHeight);

// Ovals.
void FrameOval(const Rect *r);
void PaintOval(const Rect *r);
void EraseOval(const Rect *r);
void InvertOval(const Rect *r);
void FillOval(const Rect *r, const Pattern *pat);

// Arcs.
void FrameArc(const Rect *r, int16_t startAngle, int16_t arcAngle);
void PaintArc(const Rect *r, int16_t startAngle, int16_t arcAngle);
void EraseArc(const Rect *r, int16_t startAngle, int16_t arcAngle);
void InvertArc(const Rect *r, int16_t startAngle, int16_t arcAngle);
void FillArc(const Rect *r, int16_t startAngle, int16_t arcAngle, const Pattern *pat);
void PtToAngle(const Rect *r, Point pt, int16_t *angle);

} // extern "C"
