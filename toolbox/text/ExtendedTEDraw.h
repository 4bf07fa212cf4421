// Drawing of a styled-text record into its port: line backgrounds, text run
// by run and segment by segment, justification, right-to-left lines, tabs
// and rotation, all through the record's callbacks; the redraw entries the
// editing calls use; and text boxes drawn through a temporary record.
// Main thread only.
#pragma once

#include "ExtendedTE.h"

extern "C" {

// Draws the lines holding the offsets first to last (and those between)
// that lie in the view; oldHeight and newHeight are the text's heights
// before and after the change that asks for the redraw.
void ExtendedTEDrawLines(ExtendedTEHandle te, int32_t first, int32_t last, float oldHeight, float newHeight);
void ExtendedTEDoText(ExtendedTEHandle te, int32_t first, int32_t last, float oldHeight);
void ExtendedTEUpdate(const Rect *updateRect, ExtendedTEHandle te);
void ExtendedZoomText(ExtendedTEHandle te, float factor);

void TextBox(const void *text, int32_t length, const Rect *rect, int16_t just);
void TextBoxUTF(const void *text, int32_t length, const Rect *rect, int16_t just);
void TextBoxReformate(const void *text, int32_t length, const Rect *rect, int16_t just);
void TeloTextBoxEx(const void *text, int32_t length, const Rect *eraseRect, const Rect *rect, Boolean reformat,
                   Boolean centreVertically, int16_t just, int32_t mode);

} // extern "C"
