// The selection of a styled-text record: its four fields, the highlight
// region and its three looks (inversion, blend, inactive frame), the caret
// and its blinking, activation, scrolling, and the conversions between
// UTF-8 byte offsets and character counts. Offsets are bytes. Main thread
// only.
#pragma once

#include "ExtendedTE.h"

extern "C" {

// Selection.
void ExtendedTESetStartEnd(ExtendedTEHandle te, int32_t start, int32_t end);
void ExtendedAdjustStartEnd(ExtendedTEHandle te);
void ExtendedFixeSelect(int32_t anchor, int32_t active, ExtendedTEHandle te);
void ExtendedTESetSelect(int32_t start, int32_t end, ExtendedTEHandle te);
// The caller owns the region.
RgnHandle ExtendedComputeSelectRgn(int32_t start, int32_t end, ExtendedTEHandle te);
void ExtendedComputeSelectRect(int32_t start, int32_t end, Rect *out, ExtendedTEHandle te);
void ExtendedExtraitAireSelectTexte(ExtendedTEHandle te, Rect *out);

// Highlight drawing.
void ExtendedInvertSelectRgn(RgnHandle rgn, Boolean inactive, ExtendedTEHandle te);
void ExtendedInvertSelectRect(const Rect *rect, Boolean ignored, ExtendedTEHandle te);
void ExtendedHiliteRange(int32_t start, int32_t end, Boolean inactive, ExtendedTEHandle te);
void ExtendedInvertText(int32_t start, int32_t end, Boolean inactive, ExtendedTEHandle te);
void Extended_affiche_select(ExtendedTEHandle te);
void ExtendedEffaceAireSelectTexte(ExtendedTEHandle te);
void ExtendedRetraceAireSelectTexte(ExtendedTEHandle te);
void ExtendedRetraceRegion(ExtendedTEHandle te, RgnHandle rgn);
void ExtendedRetraceRect(const Rect *rect, ExtendedTEHandle te);

// Caret and activation.
void ExtendedDrawCaret(ExtendedTEHandle te, Boolean show);
void ExtendedAfficheCurseur(ExtendedTEHandle te, Boolean show);
// The pen width the caret is drawn with: the insertion caret's width, or in
// overwrite mode the width of the character at the caret (8 at the end).
int16_t ExtendedCaretWidth(ExtendedTEHandle te);
// caretPoint from selStart.
void ExtendedTESetCaretPoint(ExtendedTEHandle te);
void ExtendedTEIdle(ExtendedTEHandle te);
void ExtendedTEActivate(ExtendedTEHandle te);
void ExtendedTEDeactivate(ExtendedTEHandle te);

// Scrolling.
void ExtendedTEScroll(int32_t dh, int32_t dv, ExtendedTEHandle te);
void ExtendedTEPinScroll(int32_t dh, int32_t dv, ExtendedTEHandle te);
void ExtendedTESelView(ExtendedTEHandle te);
uint8_t ExtendedDefaultClikLoop(LongPoint pt, ExtendedTEHandle te);
// The height of the line whose bottom is at or below v (destination
// coordinates, as ExtendedTEGetPoint gives them).
int32_t ExtendedLineHeightAt(ExtendedTEHandle te, int32_t v);

// Offsets.
int32_t CvtPosUnicodeToPosUTF(const char *text, int32_t count);
int32_t CvtPosUTFToPosUnicode(const char *text, int32_t bytes);

} // extern "C"
