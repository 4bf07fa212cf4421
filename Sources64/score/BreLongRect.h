// The application's 32-bit rectangles and points: score coordinates of a
// long score outgrow the toolbox's 16-bit Rect and Point, so the score code
// works in these and converts only at the drawing boundary, clamping into
// -32767..32767. Pure functions over caller-owned values; nothing is
// allocated. A LongPoint goes by value as one 64-bit quantity, h in the low
// half (its layout on this little-endian host).
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

// A value saturated into a signed 16-bit field.
inline int16_t Borne16(int64_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// Toolbox coordinates a long one is clamped into: symmetric, so -32768 is
// never produced.
enum { kLongVersCourtMin = -32767, kLongVersCourtMax = 32767 };

void LongSetRect(LongRect *r, int32_t left, int32_t top, int32_t right, int32_t bottom);
Boolean LongEmptyRect(const LongRect *r);
// The intersection into dest (may be null: the test alone); false, with
// dest cleared to zeros, when either is empty or they do not overlap
// (rectangles that only share an edge do not).
Boolean LongSectRect(const LongRect *a, const LongRect *b, LongRect *dest);
// dest may be a or b; an empty rectangle adds nothing, wherever it lies.
void LongUnionRect(const LongRect *a, const LongRect *b, LongRect *dest);
Boolean LongEqualRect(const LongRect *a, const LongRect *b);
// Grows the extent of a selection of score objects (times across, staves
// down) by one object's r. An extent with neither width nor height holds
// nothing yet and becomes r; otherwise each side goes out to r's, for an
// r of no width too (an object of no duration still spans its staff),
// unlike LongUnionRect.
void LongEtendSelection(LongRect *etendue, const LongRect *r);
// Non-zero when the rectangle moved (dh OR dv).
int32_t LongOffsetRect(LongRect *r, int32_t dh, int32_t dv);
void LongInsetRect(LongRect *r, int32_t dh, int32_t dv);
// Each field times the factor in single precision, truncated toward zero.
void LongScaleRect(LongRect *r, float facteur);
// True when no field needed clamping.
Boolean LongRectToRect(const LongRect *source, Rect *dest);
void RectToLongRect(const Rect *source, LongRect *dest);
// The clamped rectangle becomes the current port's clip.
void LongClipRect(const LongRect *r);
// Frames it in the current port only when every field is within the
// toolbox range: a clamped frame would draw edges that are not there.
void LongFrameRect(const LongRect *r);
// Intersects the current clip with the clamped rectangle; the previous
// clip, for RestaureClip.
RgnHandle LongSauveClipRect(const LongRect *r);

// left/right and top/bottom the smaller and larger coordinate of the two.
void LongPt2Rect(LongPoint a, LongPoint b, LongRect *dest);
void LongSetPt(LongPoint *p, int32_t h, int32_t v);
void LongOffsetPt(LongPoint *p, int32_t dh, int32_t dv);
Boolean LongEqualPt(LongPoint a, LongPoint b);
// Borders included on all four sides (unlike PtInRect).
Boolean LongPtInRect(LongPoint p, const LongRect *r);
Boolean LongPtInShortRect(LongPoint p, const Rect *r);
