// The SVG document writer: recorded pictures become one SVG 1.1 text that
// grows in a handle of the caller's, pages side by side. One document at a
// time, on the main thread; the drawing state, the definitions and the
// caches live in the writer's single SVGDocument between TeloOpenSVG (or
// TeloConvertOnePictureToSVG) and TeloSVGEnd.
#pragma once

#include "FPictPlay.h"
#include "QuickDraw.h"

// A growable byte buffer over a toolbox handle: the handle holds allocated
// bytes of which used are written.
struct SVGH {
    Handle handle;
    int32_t allocated;
    int32_t used;
    int32_t step;
};

// One entry of the clip cache: the clip's only rectangle, or the bounding
// box of a list (top, left, bottom, right), its rotation and, for a list,
// the first word of the list's MD5 digest.
struct SVGClipRecord {
    float top, left, bottom, right;
    float angle;
    float centreH, centreV;
    uint32_t hash;
};

// A linear gradient: direction (non-zero left to right), stop count and
// four stops of 16-bit colours and an opacity of 0..255; the picture
// player's gradient record.
typedef FPictGradient SVGGradientRecord;

enum {
    kSVGHStep = 100000,
    kSVGIdPrefixRoom = 8, // five characters, "-" and the terminator
    kSVGFamilyRoom = 2048
};

// The writer's state; see TeloSVG.cpp for what each part holds when.
struct SVGDocument {
    SVGH page;        // pages, drawing elements and the closing tag
    SVGH definitions; // <defs>: clip paths, gradients, fonts
    SVGH clips;       // SVGClipRecord entries
    SVGH gradients;   // SVGGradientRecord entries
    float total[4];   // union of the pages placed so far: top, left, bottom, right
    float firstPage[4];
    char idPrefix[kSVGIdPrefixRoom];
    int32_t rawPathCounter;
    // Drawing state.
    uint32_t foreColour, backColour; // 0xRRGGBB
    float opacity;
    float penH, penV;
    float strokeWidth;
    float penX, penY;
    uint8_t penPattern[8];
    Ptr fillPattern;
    SVGGradientRecord gradient;
    float textH, textV;
    char textFamily[kSVGFamilyRoom];
    float textSize;
    uint16_t textFace;
    float textAngle;
    uint16_t textFontNumber;
    uint8_t clipGroupOpen;
    uint8_t converting;
};

extern "C" {

// --- Buffers ---
SVGH *SVGHCreate(Size size);
void SVGHNew(SVGH *h, Size size);
void SVGHInitFromHandle(Handle handle, SVGH *h);
Boolean SVGHInited(const SVGH *h);
int32_t SVGHGetSize(const SVGH *h);
Ptr SVGHGetPtr(const SVGH *h);
// False when the buffer could not grow; nothing is written then.
Boolean SVGHPtrAndHand(const void *bytes, SVGH *h, int32_t n);
Boolean SVGHPtrAndHandAtStart(const void *bytes, SVGH *h, int32_t n);
Boolean SVGHHandAndHand(const SVGH *from, SVGH *to);
Boolean SVGHHandAndHandAtStart(const SVGH *from, SVGH *to);
Handle SVGHRetrieve(SVGH *h);
void SVGHClear(SVGH *h);
void SVGHRelease(SVGH *h);
void SVGHDesalloc(SVGH *h);
void SVGHDispose(SVGH *h);

// --- Documents ---
// h (normally empty) becomes the page buffer of a new document.
void TeloOpenSVG(Handle h);
// Places the page right of the pages before it and writes the picture
// into it; 1.
int32_t TeloAddPageSVG(Handle pic, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Finishes the document: the caller's handle holds it, trimmed.
void TeloCloseSVG(void);
// Puts the prolog for r (top, left, bottom, right) in front of the definitions.
void TeloSVGSetTotalRect(const float *r);
void TeloSVGEnd(void);
// Appends a formatted line (at most 8 KB, numbers as given) and CR LF.
void TeloSVGPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// One picture into a complete document in out; 1.
int32_t TeloConvertOnePictureToSVG(Handle pic, const Rect *bounds, Handle out);

// The writer's state, for the drawing, definition and text modules.
SVGDocument *TeloSVGDocument(void);
// Formats a fragment (numbers lose trailing zeros, see TeloSVG.cpp) and
// appends it to the page buffer.
void TeloSVGWrite(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Appends one fragment to the page buffer as TeloSVGWrite would format lead,
// count numbers as "%.2f" separated by spaces, then tail (lead not empty).
void TeloSVGWriteNumbers(const char *lead, const float *values, int32_t count, const char *tail);
// Appends bytes as they are to the page buffer.
void TeloSVGWriteRaw(const char *text);
// Formats a fragment as TeloSVGWrite and appends it and CR to the definitions.
void TeloSVGAppendDef(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Removes the trailing zeros of the numbers of a formatted fragment in place.
void TeloSVGStripZeros(char *text);

} // extern "C"
