// Regions: pixel sets stored as a bounding box plus rows of inversion
// points, and the segment-list engine that combines two regions row by row.
// Main thread only: the five scratch lists are process-wide and unguarded.
#pragma once

#include "QuickDrawRecords.h"

// A region handle holds this header, then (when rgnSize > 10) rows of
// v, increasing h positions, 0x7FFF; the row list ends with one more 0x7FFF.
// The positions of a row toggle inside/outside relative to the scanline
// above, so scanline y is the exclusive-or of every row with v <= y.
struct Region {
    uint16_t rgnSize; // bytes, header included; read as signed, so <= 32767
    Rect rgnBBox;
};
static_assert(sizeof(Region) == 10, "Region header is 10 bytes");
typedef Region *RgnPtr;
typedef RgnPtr *RgnHandle;

struct GrafPort;

enum {
    kTeloRgnRectSize = 10,      // rectangle or empty region: header only
    kTeloRgnMaxSize = 32767,    // rgnSize is read as a signed 16-bit value
    kTeloSegEnd = 0x7FFF,       // ends a row, a segment list and the row list
    kTeloSeglistBytes = 64000,  // each scratch list
    kTeloSeglistCapacity = kTeloSeglistBytes / 2, // positions, terminator included
    kTeloRgnWorkBytes = 128000, // result rows of one engine run
    rgnTooBigErr = -500         // a result does not fit the region format
};

// The operation the engine applies to the two scanline states.
enum TeloRgnOperation {
    kTeloRgnUnion = 0,
    kTeloRgnSect = 1,
    kTeloRgnDiff = 2,
    kTeloRgnXor = 3
};

extern "C" {

// Scratch lists of the engine, made by the first NewRgn and kept.
extern int16_t *seglist1, *seglist2, *seglist3, *seglist4, *seglist_tmp;

RgnHandle NewRgn(void);
void DisposeRgn(RgnHandle rgn);
void _CopyRgn(RgnHandle src, RgnHandle dst);
void SetEmptyRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect *r);
void _SetRectRgn(RgnHandle rgn, int16_t left, int16_t top, int16_t right, int16_t bottom);
void _OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv);

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void _UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);

Boolean EmptyRgn(RgnHandle rgn);
Boolean PtInRgn(Point pt, RgnHandle rgn);
Boolean RectInRgn(const Rect *r, RgnHandle rgn);
Boolean EntireRectInRgn(const Rect *r, RgnHandle rgn);

// The last region failure: 0, memFullErr, or rgnTooBigErr when a result
// was too complex for the format (the destination is then left empty).
OSErr QDError(void);

// A region of the pixels whose first byte is non-zero.
RgnHandle TeloCreateRgnFromOffscreen(GrafPort *offscreen);

// The engine. Every output list must hold kTeloSeglistCapacity positions;
// a result that would not fit is cut short (still terminated) and the
// operation reports rgnTooBigErr through QDError.
Boolean telo_init_seglist(void);
void telo_blitte_seglist(int16_t *dst, const int16_t *src);
const int16_t *telo_xor_seglist(const int16_t *a, const int16_t *b, int16_t *out);
const int16_t *telo_complete_seglist(int16_t *state, int16_t y, const int16_t *rows);
int32_t telo_size_seglist(const int16_t *list);
void telo_add_seglist(const int16_t *a, const int16_t *b, int16_t *out);
void telo_sub_seglist(const int16_t *a, const int16_t *b, int16_t *out);
void telo_and_seglist(const int16_t *a, const int16_t *b, int16_t *out);
void telo_reduit_liste(int16_t *list);
Boolean telo_intersect_seglist(int16_t left, int16_t right, const int16_t *list);
Boolean telo_contenu_dans_seglist(int16_t left, int16_t right, const int16_t *list);
void telo_calcule_BBox(RgnHandle rgn);
void telo_compute_region(RgnHandle a, RgnHandle b, RgnHandle dst, int16_t top, int16_t bottom, int16_t operation);

// Recording a region by drawing: between OpenRgn and CloseRgn the current
// port's pen calls are recorded (with the pen hidden) and their outlines
// become the region's even-odd interior. Recordings do not nest.
extern Handle picRgn;                    // the scratch picture while one is open
extern int16_t telo_der_x1, telo_der_x2; // the last span written, [x1, x2)
extern int16_t telo_der_y;               // and its scanline; 0x7FFF for none
extern int32_t telo_taille_rgn;          // bytes allocated to the region being built
extern int32_t telo_taille_utile_rgn;    // bytes of it in use
void OpenRgn(void);
void CloseRgn(RgnHandle rgn);
// Toggles columns left..right (inclusive) from each scanline top..bottom
// downward in the region under construction of the current port.
void telo_rgn_rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);

// The five verbs on a region of the current port (local coordinates).
void _FrameRgn(RgnHandle rgn);
void _PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void _InvertRgn(RgnHandle rgn);
void _FillRgn(RgnHandle rgn, const Pattern *pat);
// The region's spans with the current pen as it stands; nothing recorded.
void TeloPaintRgnSpans(RgnHandle rgn);

// Scrolling: moves the pixels of srcRect (backing-store coordinates) to
// dstPt, only those whose source and destination lie in clipRgn.
void telo_CopyScreen(const Rect *srcRect, Point dstPt, RgnHandle clipRgn);
// Scrolls r of the current port by (dh, dv), erases what was uncovered and
// hands it back in updateRgn when one is given.
void ScrollRect(const Rect *r, int16_t dh, int16_t dv, RgnHandle updateRgn);

} // extern "C"
