// The EPS document writer: a page list of recorded pictures turned into one
// PostScript document. Pages are played through the picture player's
// callbacks (TeloEPSDraw, TeloEPSText), which write calls of the procedures
// that the prolog "Setup.ps" defines. One document is written at a time, on
// the main thread: the current output and the clip flag are library-wide.
#pragma once

#include "TeloTypes.h"

enum {
    kEPSPrintfRoom = 520, // one formatted piece of text, terminator included
    kEPSFontNameRoom = 256
};

// The per-page drawing state: what was last written, so that colour, pen,
// clip and font are written only when they change.
enum { kEPSPenKnown = 1, kEPSColourKnown = 2, kEPSClipKnown = 8, kEPSFontKnown = 16 };
struct EPSPageState {
    uint32_t flags;
    float penWidth, penHeight;
    uint16_t red, green, blue; // 0..65535
    int32_t clipCount;
    Ptr clip; // a private copy of the clip's float rectangles ('scrt')
    char fontName[kEPSFontNameRoom];
    int32_t fontStyle;
    float fontSize;
};

extern "C" {

// A new empty page list ('Aep3').
Handle TeloOpenEPS(void);
// Appends a byte copy of the picture. Both rectangles are in `resolution`
// dots per inch (not 0); the page rectangle's top left becomes the page's
// origin and the bounding rectangle is where the picture lands. upright 0
// turns the page by -90 degrees. 1 when added, 0 on bad arguments or
// memory short.
int32_t TeloAddPageEPS(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                       int16_t upright);
// The same with the picture itself, which the list owns once it answers 1
// (the caller keeps it on 0).
int32_t TeloAddPageEPSTaking(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                             int16_t upright);
// The document ('Aep5', the caller's), or null for an empty list or a
// prolog that cannot be read (TeloEPSPrologMissing then says so); the list
// and its pictures are freed in every case. A null prolog path means
// "Setup.ps" in the toolbox's resource folder. TeloCloseEPS writes a print
// job; TeloCloseEPSDocument with `encapsulated` marks the document as an
// EPS file ("EPSF-3.0") for programs that place it, when it has one page
// (an EPS file is one page).
Handle TeloCloseEPS(Handle pages, const char *prologPath);
Handle TeloCloseEPSDocument(Handle pages, const char *prologPath, Boolean encapsulated);
// Frees a page list and its pictures without writing anything.
void TeloDisposeEPS(Handle pages);
// Whether the last document was refused because its prolog could not be
// read.
Boolean TeloEPSPrologMissing(void);

// Appends formatted text to the current output; nothing while there is none
// (the silent first pass).
void EPSPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Appends raw bytes to the current output (prolog, font programs).
void EPSWriteBytes(const void *bytes, Size count);
// Writes `value` with `decimals` (0 to 3) digits after the point into
// `out` (kEPSNumberRoom bytes), byte for byte as printf's "%.<decimals>f"
// writes the float: rounded to nearest, ties to even, "-0.00" for a small
// negative value. The length, terminator left out. The pages' numbers go
// out through it: printf's formatting was most of the writer's time.
enum { kEPSNumberRoom = 64 };
int32_t EPSFormatFixed(char *out, float value, int32_t decimals);
// Whether there is a current output (false during the silent pass), without
// taking it.
Boolean EPSWriting(void);
// The current output, null during the silent pass. Setting it lets a
// caller write pieces of a document of its own with the callbacks.
Handle EPSCurrentOutput(void);
void EPSSetCurrentOutput(Handle output);
// H of the picture being played (EPSFlipY).
void EPSSetFrameBottom(float bottom);
// Writes one page body; 1.
int32_t EPSWritePage(Handle picture, const Rect *frame, const Rect *page, const Rect *bounds, int16_t upright);

// The page's y turned upwards: H - y, H the bottom of the picture frame.
float EPSFlipY(float y);
// Whether a clip's "gsave" is still open on the page.
Boolean EPSClipOpen(void);
void EPSSetClipOpen(Boolean open);
// A state with nothing known.
void EPSResetPageState(EPSPageState *state);

} // extern "C"
