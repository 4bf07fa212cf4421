// Pixel data in pictures: recording a CopyBits into the picture of the
// current port, the row packing of the QuickDraw picture format, drawing the
// packed bitmaps and direct-pixel records of a picture being played, and
// the frame of any stored picture. Main thread only (qd and the recorder).
#pragma once

#include "CopyBits.h"

enum {
    kPictBitsRect = 0x90,       // indexed or 1-bit source, rows packed
    kPictDirectBitsRect = 0x9A, // 32-bit source as four planes
    kPictPackedRowLimit = 250,  // longer rows carry a 16-bit packed length
    kPictUnpackedStride = 8     // rows below this many bytes are not packed
};

extern "C" {

// Packs rowCount rows of (rowBytes & 0x7FFF) bytes, rowStride apart, as the
// picture format does; a new Ptr (tag 'awc6', or 'awc4' for unpacked rows),
// null when memory is short.
Ptr CopyBitsPackRows(const void *base, int32_t rowStride, uint16_t rowBytes, int16_t rowCount, uint32_t *length);
// Records the transfer in the current port's picture instead of drawing.
void TeloRecordCopyBits(const BitMap *srcBits, const Rect *srcRect, const Rect *dstRect, int16_t mode,
                        RgnHandle maskRgn);

// Draw the rows that follow a bits record of a picture into the current
// port and return the address after them. The bounded forms never read at
// or past dataEnd: a record cut short draws nothing and returns dataEnd.
Ptr PutPicture(Ptr data, const BitMap *bitmap, const Rect *srcRect, const Rect *dstRect, int16_t mode);
Ptr TeloPutPictureBounded(Ptr data, Ptr dataEnd, const BitMap *bitmap, const Rect *srcRect, const Rect *dstRect,
                          int16_t mode);
Ptr PutPicture24Bits(Ptr data, const PixMap *pixMap, const void *unused, const Rect *dstRect, int16_t mode);
Ptr TeloPutPicture24BitsBounded(Ptr data, Ptr dataEnd, const PixMap *pixMap, const Rect *dstRect, int16_t mode);

void TeloGetPicFrame(Handle pic, Rect *r);
void TeloRotatePoint(int16_t ch, int16_t cv, float angle, int16_t *h, int16_t *v);
void TeloGetBoundsRotatedRect(Rect *r, float angle, int16_t dv);

} // extern "C"
