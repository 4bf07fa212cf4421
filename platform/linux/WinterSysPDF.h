// PDF documents written through cairo's PDF surface. The toolbox's PDF
// writer plays each page's picture and hands the drawing here; cairo
// embeds the fonts as subsets of the glyphs drawn, with a Unicode map, so
// the document's text can be searched and copied. Coordinates are the
// page's user units, y downwards, after the page's transform. One
// document at a time is not required: each has its own surface. Main
// thread only.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

struct WinterPDFDoc;

enum {
    kWinterPDFStroke = 0,  // the path's outline
    kWinterPDFFill = 1,    // non-zero winding
    kWinterPDFEOFill = 2   // even-odd
};

extern "C" {

// A new document written to the stream as cairo produces it (the caller
// keeps the stream and closes it); null when cairo cannot start one.
WinterPDFDoc *WinterSysPDFCreate(FILE *out);
// The document information: title, author, subject and creator (each may
// be null or empty).
void WinterSysPDFSetInfo(WinterPDFDoc *doc, const char *title, const char *author, const char *subject,
                         const char *creator);
// Starts a page of width x height points. The page's user space maps onto
// the sheet's points (y downwards) by the matrix: x' = xx * x + xy * y + x0,
// y' = yx * x + yy * y + y0, given as xx, yx, xy, yy, x0, y0.
void WinterSysPDFBeginPage(WinterPDFDoc *doc, double width, double height, const double *matrix);
void WinterSysPDFEndPage(WinterPDFDoc *doc);
// A Bezier path: n records of six values (anchor x, y, incoming control
// x, y, outgoing control x, y); closed paths end with a curve back to the
// first anchor. mode is one of the kWinterPDF values; width, cap (0 butt,
// 1 round, 2 square) and join (0 miter, 1 round, 2 bevel) apply to
// strokes. Colour components 0..1.
void WinterSysPDFPath(WinterPDFDoc *doc, const double *records, int32_t n, Boolean closed, int32_t mode,
                      double width, int32_t cap, int32_t join, double miter, const double *rgb);
// A straight line stroked with square ends.
void WinterSysPDFLine(WinterPDFDoc *doc, double x1, double y1, double x2, double y2, double width,
                      const double *rgb);
// Replaces the clip by the union of `count` quadrilaterals (four x, y
// corners each); count 0 removes the clip.
void WinterSysPDFClip(WinterPDFDoc *doc, const double *corners, int32_t count);
// Text in the family's face nearest the QuickDraw style (bits the face
// lacks are simulated), baseline starting at (x, y), size in user units,
// turned by angle degrees anticlockwise. The UTF-8 text is kept as the
// glyphs' characters.
void WinterSysPDFText(WinterPDFDoc *doc, const char *family, int16_t style, const char *utf8, int32_t length,
                      double x, double y, double size, const double *rgb, double angle);
// width x height RGBA pixels (not premultiplied, rows of width * 4 bytes)
// drawn into the rectangle (x, y, w, h).
void WinterSysPDFImage(WinterPDFDoc *doc, const uint8_t *rgba, int32_t width, int32_t height, double x, double y,
                       double w, double h);
// Ends the document and frees it; 1 when cairo wrote the whole document
// and every write to the stream succeeded, 0 otherwise.
int32_t WinterSysPDFFinish(WinterPDFDoc *doc);

} // extern "C"
