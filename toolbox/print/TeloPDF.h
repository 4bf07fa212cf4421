// The PDF document writer: a page list of recorded pictures written as one
// PDF document. Each page's picture is played with the picture player's
// callbacks, as the EPS writer plays it, and the drawing goes to the
// platform's PDF surface: vector paths, clips, images and text in the
// fonts the screen uses, embedded as subsets with their characters.
// Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

// The document information written with the pages; any text may be null.
struct TeloPDFInfo {
    const char *title;
    const char *author;
    const char *subject;
    const char *creator;
};

extern "C" {

// A new empty page list ('Apd1').
Handle TeloOpenPDF(void);
// Appends a byte copy of the picture as the next page. Both rectangles are
// in `resolution` dots per inch (not 0): the page rectangle is the sheet,
// the bounding rectangle where the picture lands on it. upright 0 turns the
// page by -90 degrees. 1 when added, 0 on bad arguments or memory short.
int32_t TeloAddPagePDF(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                       int16_t upright);
// The same with the picture itself, which the list owns once it answers 1
// (the caller keeps it on 0): a page recorded for the document alone need
// not be copied.
int32_t TeloAddPagePDFTaking(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                             int16_t upright);
// The number of pages in the list.
int32_t TeloCountPagesPDF(Handle pages);
// Writes the document to the stream and frees the list and its pictures
// (also on failure). True when the document was written whole; an empty
// list writes nothing and is false.
Boolean TeloClosePDF(Handle pages, FILE *out, const TeloPDFInfo *info);

} // extern "C"
