// The plain records of the drawing model (patterns, bitmaps, pixel maps,
// cursors) and the arithmetic of points and rectangles. Everything here is
// in host byte order and pure: no memory, no port, callable from any thread.
// Point, Rect and RGBColor themselves live in TeloTypes.h.
#pragma once

#include "TeloTypes.h"

// One 8x8 cell, one byte per row, most significant bit leftmost.
struct Pattern {
    uint8_t pat[8];
};
static_assert(sizeof(Pattern) == 8, "Pattern is eight rows of one byte");

// In-memory bitmap descriptor. The pixel-map flag is kept apart from
// rowBytes (the stored form folds it into bit 15 of rowBytes).
struct BitMap {
    Ptr baseAddr;
    uint32_t rowBytes;     // bytes per row (the stored form keeps 15 bits)
    uint32_t pixMapFlag;   // 1 for a PixMap or the bits of a colour port
    uint16_t backingScale; // device pixels per coordinate unit
    Rect bounds;
};
typedef BitMap *BitMapPtr;
typedef BitMapPtr *BitMapHandle;

// Starts with exactly the fields of BitMap so that a PixMap can be used
// wherever a BitMap is expected.
struct PixMap {
    Ptr baseAddr;
    uint32_t rowBytes;
    uint32_t pixMapFlag;
    uint16_t backingScale;
    Rect bounds;
    uint16_t pmVersion;
    uint16_t packType;
    uint32_t packSize;
    uint32_t hRes; // 16.16 fixed point
    uint32_t vRes;
    uint16_t pixelType;
    uint16_t pixelSize; // bits per pixel
    uint16_t cmpCount;
    uint16_t cmpSize;
    uint32_t planeBytes;
    Handle pmTable; // colour table
    uint32_t pmReserved;
};
typedef PixMap *PixMapPtr;
typedef PixMapPtr *PixMapHandle;
static_assert(offsetof(PixMap, bounds) == offsetof(BitMap, bounds), "PixMap begins with a BitMap");
static_assert(offsetof(PixMap, backingScale) == offsetof(BitMap, backingScale), "PixMap begins with a BitMap");

// A 16x16 one-bit cursor; the stored form is the same 68 bytes big-endian.
struct Cursor {
    uint16_t data[16];
    uint16_t mask[16];
    Point hotSpot;
};
static_assert(sizeof(Cursor) == 68, "Cursor is 68 bytes");
typedef Cursor *CursPtr;
typedef CursPtr *CursHandle;

// A colour cursor (a handle made from a 'crsr' resource): a pixel map
// with its colour table, the one-bit image and the mask as sixteen 16-bit
// rows stored big-endian (bit 0x8000 >> x for column x), and the hot spot.
struct CCrsr {
    uint16_t crsrType;
    PixMapHandle crsrMap;
    Ptr crsrData;
    uint32_t crsrDataSize;   // bytes of crsrData
    uint8_t crsr1Data[32];
    uint8_t crsrMask[32];
    Point crsrHotSpot;       // (vertical, horizontal)
    uint32_t crsrKey;        // resource id << 16 | the file's reference number
};
typedef CCrsr *CCrsrPtr;
typedef CCrsrPtr *CCrsrHandle;

// Coordinates beyond these count as "wide open": offsetting such a
// rectangle leaves it unchanged.
enum {
    kTeloWideOpen = 32767,
    kTeloWideOpenLimit = 32000
};

extern "C" {

void _SetRect(Rect *r, int16_t left, int16_t top, int16_t right, int16_t bottom);
void _OffsetRect(Rect *r, int16_t dh, int16_t dv);
void InsetRect(Rect *r, int16_t dh, int16_t dv);
Boolean SectRect(const Rect *a, const Rect *b, Rect *dst);
void _UnionRect(const Rect *a, const Rect *b, Rect *dst);
Boolean EmptyRect(const Rect *r);
Boolean _EqualRect(const Rect *a, const Rect *b);
Boolean EqualPt(Point a, Point b);
Boolean _PtInRect(Point pt, const Rect *r);
void Pt2Rect(Point a, Point b, Rect *dst);
Boolean telo_EqualPattern(const Pattern *a, const Pattern *b);
int16_t LoWord(int32_t x);
int16_t HiWord(int32_t x);

Boolean BitTst(const void *bytes, int32_t n);
void BitSet(void *bytes, int32_t n);
void BitClr(void *bytes, int32_t n);

} // extern "C"
