// Pixel data in pictures. Recording appends opcode 0x90 or 0x9A records
// (host-order headers, rows packed as the QuickDraw picture format packs
// them) to the current port's picture; playing unpacks such rows, which
// come from files, strictly within the row length and the bytes left.
// Main thread only.
#include "PictureBits.h"

#include "ByteOrder.h"
#include "FPictRecord.h"
#include "Pictures.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PixelEnginePrivate.h"
#include "StoredRecords.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>


namespace {

// Turns images into the packed rows of picture records and back into drawing. TeloRecordCopyBits
// picks the record kind from the port's mode and the source's depth, and the functions it calls
// append header, rectangles, mode and rows in that order. Playback enters through the PutPicture
// functions, which return the position after the rows they consumed, so a caller can go on reading
// the picture even when nothing was drawn. With a known end, rows that run past it make them
// return that end; a null end turns the checks off. CopyBitsPackRows and ReadRowLength share the
// rules for row lengths and must change together.
const OSType kTagPackedRows = TELO_FOURCC('a', 'w', 'c', '6');
const OSType kTagUnpackedRows = TELO_FOURCC('a', 'w', 'c', '4');
const OSType kTagPackScratch = TELO_FOURCC('a', 'w', 'c', '5');
const OSType kTagPackGrowing = TELO_FOURCC('A', 'w', 'c', '1');
const OSType kTagPlanes = TELO_FOURCC('A', 'w', 'C', '1');
const OSType kTagBitsRows = TELO_FOURCC('a', 'q', 'd', '3');
const OSType kTagRows16 = TELO_FOURCC('a', 'g', 'r', '3');
const OSType kTagRows32 = TELO_FOURCC('a', 'g', 'r', '2');

// 72 dots per inch as 16.16 fixed point, 0x00480000.
const uint32_t kFixed72 = 72u << 16;
// Room for the text after "BBOX" in a float picture.
const int32_t kBBoxTextMax = 255;
// Keeps frames read from SVG and float pictures within the 16-bit coordinates of a Rect.
const int16_t kFrameLimit = 32000;
const double kDegreesToRadians = 0.017453292;

// Appends the part between a record's header and its rows. Code 0 continues the record already
// begun, so the header must have been recorded first.
void RecordRects(const Rect *srcRect, const Rect *dstRect, int16_t mode)
{
    RecordPictAction(0, srcRect, sizeof(Rect));
    RecordPictAction(0, dstRect, sizeof(Rect));
    RecordPictAction(0, &mode, sizeof mode);
}

void RecordBitsRect(const BitMap *header, const void *base, uint32_t rowBytes, int16_t rows, const Rect *srcRect,
                    const Rect *dstRect, int16_t mode)
{
    int32_t storedSize = 0;
    Ptr stored = ConvertNativeStructTo32b(header, kTeloStoredBitMap, false, &storedSize);
    if (!stored)
        return;
    uint32_t length = 0;
    // The rows are packed before anything is recorded. If packing fails, the picture is left
    // without a header whose rows never follow.
    Ptr packed = CopyBitsPackRows(base, (int32_t)rowBytes, (uint16_t)rowBytes, rows, &length);
    if (packed) {
        // The stored form without its 4-byte base address.
        RecordPictAction(kPictBitsRect, stored + 4, storedSize - 4);
        RecordRects(srcRect, dstRect, mode);
        RecordPictAction(0, packed, (int32_t)length);
        DisposePtrMem(packed);
    }
    // The converted header is a block of its own, released here whether or not the record was
    // written.
    DisposePtrMem(stored);
}

void RecordDirectBitsRect(const BitMap *src, const Rect *srcRect, const Rect *dstRect, int16_t mode)
{
    int32_t width = src->bounds.right - src->bounds.left, height = src->bounds.bottom - src->bounds.top;
    // A row of planes must fit the stored form's 15-bit rowBytes.
    Size planesSize = TeloCheckedSize((int64_t)width * 4 * height);
    // The limit allows widths up to 8191, since 8191 x 4 = 32764 while 8192 x 4 no longer fits. A
    // negative planesSize means that the product does not fit a Size.
    if (width <= 0 || height <= 0 || width * 4 > 0x7FFF || planesSize < 0)
        return;
    // Describes the planes built below, not the source: four 8-bit components per direct pixel,
    // with packing type 4, which compresses component by component.
    PixMap pm;
    memset(&pm, 0, sizeof pm);
    pm.rowBytes = (uint32_t)width * 4;
    pm.pixMapFlag = 1;
    pm.backingScale = 1;
    pm.bounds = src->bounds;
    pm.packType = 4;
    pm.hRes = pm.vRes = kFixed72;
    pm.pixelType = 16;
    pm.pixelSize = 32;
    pm.cmpCount = 4;
    pm.cmpSize = 8;
    int32_t storedSize = 0;
    Ptr stored = ConvertNativeStructTo32b(&pm, kTeloStoredPixMap, false, &storedSize);
    Ptr planes = NewPtrMemClear(planesSize, kTagPlanes);
    if (stored && planes) {
        const uint8_t *pixels = (const uint8_t *)TeloGetPtrDataOffscreen(src);
        bool opacity = TeloHasOpacityPlane(src);
        for (int32_t y = 0; y < height; y++) {
            // Source rows can be longer than width x 4, so they are stepped by the source's own
            // rowBytes while the planes are packed tightly.
            const uint8_t *p = pixels + (size_t)y * src->rowBytes;
            uint8_t *row = (uint8_t *)planes + (size_t)y * width * 4;
            for (int32_t x = 0; x < width; x++, p += 4) {
                // Each row is split into alpha, red, green and blue runs, because neighbouring
                // values of one component pack better than mixed pixels. At width 3 the 12 bytes
                // are alpha 0-2, red 3-5, green 6-8 and blue 9-11. A source without opacity gets
                // 255.
                row[x] = opacity ? p[kPixAlpha] : 255;
                row[width + x] = p[kPixRed];
                row[2 * width + x] = p[kPixGreen];
                row[3 * width + x] = p[kPixBlue];
            }
        }
        uint32_t length = 0;
        Ptr packed = CopyBitsPackRows(planes, width * 4, (uint16_t)(width * 4), (int16_t)height, &length);
        if (packed) {
            // Reached only when the header, planes and packed rows all exist, so no partial record
            // is left. Unlike RecordBitsRect, this record keeps the stored base address.
            RecordPictAction(kPictDirectBitsRect, stored, storedSize);
            RecordRects(srcRect, dstRect, mode);
            RecordPictAction(0, packed, (int32_t)length);
            DisposePtrMem(packed);
        }
    }
    if (planes)
        DisposePtrMem(planes);
    if (stored)
        DisposePtrMem(stored);
}

// A port not in legacy mode records a float-picture offscreen command
// carrying a 32-bit copy of the source rectangle with its opacity.
void RecordFloatOffscreen(const BitMap *src, const Rect *srcRect, const Rect *dstRect, int16_t mode,
                          RgnHandle maskRgn)
{
    GrafPort *saved = qd.thePort;
    int16_t width = (int16_t)(srcRect->right - srcRect->left), height = (int16_t)(srcRect->bottom - srcRect->top);
    // Width and height are in points; the offscreen takes the recording port's scale, so the loops
    // below run over width x scale by height x scale pixels.
    GrafPort *off = TeloCreatePortOffscreenScaled(width, height, 32, TeloGetPortBackingScale(saved));
    if (!off)
        return;
    bool sourceOpacity = TeloHasOpacityPlane(src);
    Rect whole = {0, 0, height, width};
    // Fully transparent black under a source with opacity, opaque black
    // under any other; the copy then carries the source's own opacity.
    TeloSetOpacityPlane(off);
    uint32_t rowBytes = 0;
    uint8_t *pixels = (uint8_t *)TeloGetInfoOffscreen(off, nullptr, &rowBytes, nullptr);
    int16_t scale = TeloGetPortBackingScale(off);
    for (int32_t y = 0; pixels && y < height * scale; y++) {
        uint8_t *p = pixels + (size_t)y * rowBytes;
        for (int32_t x = 0; x < width * scale; x++, p += 4) {
            p[0] = p[1] = p[2] = 0;
            p[kPixAlpha] = sourceOpacity ? 0 : 255;
        }
    }
    _SetPort(off);
    if (sourceOpacity) {
        // The colours, then the source's own opacity beside them.
        CopyBitsBlit(src, nullptr, &off->portBits, srcRect, nullptr, &whole, srcCopy, nullptr);
        CopyBitsSource s;
        if (pixels && TeloDescribeCopyBitsSource(src, &s)) {
            // Source bounds are in points, so they are scaled to pixels before the range test.
            int32_t sw = (s.bounds.right - s.bounds.left) * s.scale, sh = (s.bounds.bottom - s.bounds.top) * s.scale;
            for (int32_t y = 0; y < height * scale; y++)
                for (int32_t x = 0; x < width * scale; x++) {
                    // Maps an offscreen pixel to the nearest source pixel at or before it. With
                    // source scale 2, offscreen scale 1, srcRect->left 10 and bounds.left 0, x = 3
                    // reads source column 20 + 6 = 26.
                    int32_t sx = (srcRect->left - s.bounds.left) * s.scale + x * s.scale / scale;
                    int32_t sy = (srcRect->top - s.bounds.top) * s.scale + y * s.scale / scale;
                    // Parts of the source rectangle outside the source bitmap become fully
                    // transparent instead of being read.
                    uint8_t a = sx >= 0 && sy >= 0 && sx < sw && sy < sh ? s.base[(size_t)sy * s.rowBytes + 4 * sx + kPixAlpha] : 0;
                    pixels[(size_t)y * rowBytes + 4 * x + kPixAlpha] = a;
                }
        }
    } else {
        CopyBits(src, &off->portBits, srcRect, &whole, srcCopy, maskRgn);
    }
    // The recording port is made current again before the command is issued.
    _SetPort(saved);
    FRecordCommand(kFPictOffscreen, (int32_t)width, (int32_t)height, (int32_t)mode, off, (double)dstRect->left,
                   (double)dstRect->top, (double)dstRect->right, (double)dstRect->bottom);
    TeloClosePortOffscreen(off);
}

// Reads the packed length of one row: a byte for rows of up to 250 bytes,
// else a big-endian word. Returns false when the data end first.
bool ReadRowLength(const uint8_t *&p, const uint8_t *end, uint32_t rowBytes, uint32_t *length)
{
    // The width of the length field depends on the unpacked row size, not on the packed length. A
    // row of 250 bytes has one length byte; one of 251 has two, such as 01 04 for 260.
    if (rowBytes <= kPictPackedRowLimit) {
        if (end && p + 1 > end)
            return false;
        *length = p[0];
        p += 1;
    } else {
        if (end && p + 2 > end)
            return false;
        *length = (uint32_t)p[0] << 8 | p[1];
        p += 2;
    }
    // The row itself must also fit in what is left, so callers may advance p by length without
    // another test. p has already moved past the length field when this fails.
    return !end || *length <= (uint32_t)(end - p);
}

// PackBits over bytes: never writes past outBytes, never reads past the
// packed length. Bytes the row does not supply stay as they were.
void UnpackBytes(const uint8_t *in, uint32_t inBytes, uint8_t *out, uint32_t outBytes)
{
    uint32_t i = 0, o = 0;
    while (i < inBytes && o < outBytes) {
        // The flag byte is signed. FE AA writes AA three times, since 1 - (-2) = 3; 02 01 02 03
        // copies the three bytes that follow.
        int8_t n = (int8_t)in[i++];
        if (n < 0) {
            // -128 is a filler: only the flag byte is consumed. A repeat flag that is the last
            // input byte has no value to repeat, and the loop then ends.
            if (n == -128 || i >= inBytes)
                continue;
            uint32_t count = (uint32_t)(1 - n);
            uint8_t v = in[i++];
            // A run longer than the row is cut at its end, so damaged data cannot spill into the
            // next row.
            for (uint32_t k = 0; k < count && o < outBytes; k++)
                out[o++] = v;
        } else {
            uint32_t count = (uint32_t)n + 1;
            for (uint32_t k = 0; k < count && i < inBytes && o < outBytes; k++)
                out[o++] = in[i++];
        }
    }
}

// The 16-bit form: a flag byte, then one word repeated 1 - n times or
// n + 1 words copied.
void UnpackWords(const uint8_t *in, uint32_t inBytes, uint8_t *out, uint32_t outBytes)
{
    uint32_t i = 0, o = 0;
    // Writes whole words only; a single byte left at the end of the row stays untouched.
    while (i < inBytes && o + 2 <= outBytes) {
        int8_t n = (int8_t)in[i++];
        if (n < 0) {
            if (i + 2 > inBytes)
                break;
            // FF 7C 00 writes the word 7C00 twice: three input bytes become four.
            uint32_t count = (uint32_t)(1 - n);
            for (uint32_t k = 0; k < count && o + 2 <= outBytes; k++, o += 2)
                memcpy(out + o, in + i, 2);
            // The repeated word is consumed once, after the loop, even if the row's end cut the
            // run short.
            i += 2;
        } else {
            uint32_t count = (uint32_t)n + 1;
            for (uint32_t k = 0; k < count && i + 2 <= inBytes && o + 2 <= outBytes; k++, i += 2, o += 2)
                memcpy(out + o, in + i, 2);
        }
    }
}

// Skips the packed rows of a record that is not drawn.
const uint8_t *SkipRows(const uint8_t *p, const uint8_t *end, uint32_t rowBytes, int32_t rows)
{
    for (int32_t y = 0; y < rows; y++) {
        uint32_t length;
        // With a null end ReadRowLength cannot fail, so a null end is not returned as a position.
        if (!ReadRowLength(p, end, rowBytes, &length))
            return end;
        p += length;
    }
    return p;
}

bool PenVisible()
{
    // HidePen takes pnVis below zero. Playback then still unpacks and consumes the rows but draws
    // nothing, which keeps the picture position right.
    return qd.thePort && qd.thePort->pnVis >= 0;
}

// Draws rows stored without packing straight from the picture data, with no buffer between.
// Returns the position after them, or end when they are cut short.
Ptr DrawUnpacked(const uint8_t *data, const uint8_t *end, const BitMap *bitmap, const Rect *srcRect,
                 const Rect *dstRect, int16_t mode)
{
    // The top bit of a stored rowBytes is a flag and not part of the length.
    uint32_t rowBytes = bitmap->rowBytes & 0x7FFF;
    int32_t rows = bitmap->bounds.bottom - bitmap->bounds.top;
    uint64_t bytes = rows > 0 ? (uint64_t)rows * rowBytes : 0;
    if (end && bytes > (uint64_t)(end - data))
        return (Ptr)end;
    PixMap copy;
    // A plain BitMap is shorter than a PixMap, so only its own size may be read. The copy lets
    // baseAddr be changed without touching the caller's header.
    memcpy(&copy, bitmap, bitmap->pixMapFlag ? sizeof(PixMap) : sizeof(BitMap));
    copy.baseAddr = (Ptr)data;
    if (PenVisible())
        CopyBits((const BitMap *)&copy, &qd.thePort->portBits, srcRect, dstRect, mode, nullptr);
    return (Ptr)(data + bytes);
}

// Estimated bytes per unpacked row, for banding.
int32_t RowEstimate(const BitMap *bitmap)
{
    int32_t width = bitmap->bounds.right - bitmap->bounds.left;
    // One bit per pixel, rounded up to whole bytes: a width of 100 gives 13.
    if (!bitmap->pixMapFlag)
        return (width + 7) / 8;
    const PixMap *pm = (const PixMap *)bitmap;
    // An extra byte per pixel is added to the row's own size: a width of 100 at 8 bits is
    // estimated at 200 bytes.
    return width + (width * pm->pixelSize + 7) / 8;
}

// A bitmap whose rows are shorter than its width needs is consumed and not
// drawn: CopyBits would read each row past its end.
Ptr SkipBitmap(const uint8_t *data, const uint8_t *end, uint32_t rowBytes, int32_t rows)
{
    if (rowBytes >= kPictUnpackedStride)
        return (Ptr)SkipRows(data, end, rowBytes, rows);
    // Computed in 64 bits, so a large rowBytes times rows cannot wrap round and pass the test
    // below.
    uint64_t bytes = (uint64_t)rows * rowBytes;
    if (end && bytes > (uint64_t)(end - data))
        return (Ptr)end;
    return (Ptr)(data + bytes);
}

// Consumes one image's rows and draws them by the first way that fits: skipped, straight from the
// data, in bands, or through one buffer. The return value is the position after the rows.
Ptr PutPictureRows(const uint8_t *data, const uint8_t *end, const BitMap *bitmap, const Rect *srcRect,
                   const Rect *dstRect, int16_t mode, bool banding)
{
    uint32_t rowBytes = bitmap->rowBytes & 0x7FFF;
    int32_t rows = bitmap->bounds.bottom - bitmap->bounds.top;
    if (rows <= 0)
        return (Ptr)data;
    int32_t depth = bitmap->pixMapFlag ? ((const PixMap *)bitmap)->pixelSize : 1;
    // Checked before the size tests, so no path below hands CopyBits rows that are too short for
    // the width.
    if (!TeloRowsHoldWidth(bitmap->bounds.right - bitmap->bounds.left, depth, rowBytes))
        return SkipBitmap(data, end, rowBytes, rows);
    if (rowBytes < kPictUnpackedStride)
        return DrawUnpacked(data, end, bitmap, srcRect, dstRect, mode);

    // Large images are drawn in bands of rows that fit the free memory.
    int32_t width = bitmap->bounds.right - bitmap->bounds.left;
    Size total = 0, contig = 0;
    PurgeSpace(&total, &contig);
    // Keeps 10000 bytes of the largest free block out of the reckoning.
    int64_t room = (int64_t)contig - 10000;
    int32_t estimate = RowEstimate(bitmap);
    if (banding && room > 64000 && estimate > 0 && width > 0) {
        // With 1,000,000 bytes of room and 1000 pixels at 8 bits, the estimate is 2000 bytes per
        // row and a band has 500 rows. The next test also holds a band to about 2,000,000 pixels,
        // here 2000 rows, so 500 stands.
        int64_t band = room / estimate;
        if (band * width > 2000000)
            band = 2000000 / width;
        // An extremely wide row could give a band of zero, and the loop below would then not
        // advance.
        if (band < 1)
            band = 1;
        if (rows > band) {
            PixMap part;
            memcpy(&part, bitmap, bitmap->pixMapFlag ? sizeof(PixMap) : sizeof(BitMap));
            // The destination edge is kept as a double, so rounding does not add up. Ten rows
            // drawn 15 high in bands of three give edges 0, 4, 9, 13 and 15; each bottom is the
            // next top, so no gap opens.
            double dstTop = dstRect->top, perRow = (double)(dstRect->bottom - dstRect->top) / rows;
            const uint8_t *p = data;
            for (int32_t first = 0; first < rows; first += (int32_t)band) {
                int32_t n = rows - first < band ? rows - first : (int32_t)band;
                // The band takes its true place in the image's coordinates, so the caller's source
                // rectangle can be clipped against it directly.
                part.bounds.top = (int16_t)(bitmap->bounds.top + first);
                part.bounds.bottom = (int16_t)(part.bounds.top + n);
                Rect src = *srcRect, dst = *dstRect;
                src.top = src.top > part.bounds.top ? src.top : part.bounds.top;
                src.bottom = src.bottom < part.bounds.bottom ? src.bottom : part.bounds.bottom;
                dst.top = (int16_t)dstTop;
                dstTop += perRow * n;
                dst.bottom = (int16_t)dstTop;
                // Banding is off in the inner call, so it goes no deeper than one level. It
                // returns where the next band's rows begin.
                p = (const uint8_t *)PutPictureRows(p, end, (const BitMap *)&part, &src, &dst, mode, false);
                // Data used up before the last band: stop here instead of starting a band with
                // nothing to read.
                if (end && p >= end && first + n < rows)
                    return (Ptr)end;
            }
            return (Ptr)p;
        }
    }

    Size bufferSize = TeloCheckedSize((int64_t)rows * rowBytes);
    // Cleared because UnpackBytes leaves bytes alone that a short row does not supply; they then
    // read as zero rather than as old memory.
    Ptr buffer = bufferSize >= 0 ? NewPtrMemClear(bufferSize, kTagBitsRows) : nullptr;
    if (!buffer)
        return (Ptr)SkipRows(data, end, rowBytes, rows);
    const uint8_t *p = data;
    for (int32_t y = 0; y < rows; y++) {
        uint32_t length;
        if (!ReadRowLength(p, end, rowBytes, &length)) {
            DisposePtrMem(buffer);
            return (Ptr)end;
        }
        UnpackBytes(p, length, (uint8_t *)buffer + (size_t)y * rowBytes, rowBytes);
        p += length;
    }
    PixMap copy;
    memcpy(&copy, bitmap, bitmap->pixMapFlag ? sizeof(PixMap) : sizeof(BitMap));
    copy.baseAddr = buffer;
    // Stored without the flag bit, to match the spacing of the rows just unpacked.
    copy.rowBytes = rowBytes;
    if (PenVisible())
        CopyBits((const BitMap *)&copy, &qd.thePort->portBits, srcRect, dstRect, mode, nullptr);
    DisposePtrMem(buffer);
    return (Ptr)p;
}

// ---------------------------------------------------------------- frames

bool IsSVGData(const uint8_t *p, Size n) { return TeloIsSVGData(p, n); }

bool IsFloatPicture(const uint8_t *p, Size n) { return n > 4 && memcmp(p, "FPCT", 4) == 0; }

// Cuts fractions towards zero after limiting the range, so callers that must cover a whole edge
// round up first.
int16_t ClampFrame(double v)
{
    if (v < -kFrameLimit)
        return -kFrameLimit;
    if (v > kFrameLimit)
        return kFrameLimit;
    return (int16_t)v;
}

} // namespace

extern "C" {

// Returns a new block with rowCount rows in picture form, which the caller releases with
// DisposePtrMem. Null means there was nothing to pack or no memory, and *length is then 0.
Ptr CopyBitsPackRows(const void *base, int32_t rowStride, uint16_t rowBytes, int16_t rowCount, uint32_t *length)
{
    uint32_t n = rowBytes & 0x7FFF;
    if (length)
        *length = 0;
    if (rowCount <= 0 || !base)
        return nullptr;
    // Very short rows are stored unpacked and without length fields. They are copied as one block,
    // so rowStride must equal the masked rowBytes here.
    if (rowStride < kPictUnpackedStride) {
        Size bytes = TeloCheckedSize((int64_t)n * rowCount);
        Ptr out = bytes >= 0 ? NewPtrMem(bytes, kTagUnpackedRows) : nullptr;
        if (!out)
            return nullptr;
        memcpy(out, base, (size_t)n * (size_t)rowCount);
        if (length)
            *length = n * (uint32_t)rowCount;
        return out;
    }
    // One packed row at worst, with room to spare.
    uint32_t worst = n + (n + 126) / 127;
    // PackBits can lengthen a row by about one flag byte per 127 bytes: 250 bytes become at most
    // 252. The scratch block has twice that.
    Ptr scratch = NewPtrMem((Size)(2 * worst), kTagPackScratch);
    Handle grow = NewHandleMem(0, kTagPackGrowing);
    if (!scratch || !grow) {
        if (scratch)
            DisposePtrMem(scratch);
        if (grow)
            DisposeHandleMem(grow);
        return nullptr;
    }
    uint32_t used = 0;
    const uint8_t *row = (const uint8_t *)base;
    bool ok = true;
    for (int16_t y = 0; y < rowCount && ok; y++, row += rowStride) {
        // PackBits advances both pointers, so it gets copies; the distance dst moved is the packed
        // length.
        Ptr src = (Ptr)row, dst = scratch;
        PackBits(&src, &dst, (int32_t)n);
        uint32_t packed = (uint32_t)(dst - scratch);
        // Space for the next row is ensured before it is written.
        if ((uint32_t)GetTailleHandle(grow) - used < 2 * worst + 1) {
            // Grows by roughly 100000 bytes at a time instead of once per row: for a worst case of
            // 252 the step is 506 x 199 = 100694.
            int64_t step = (int64_t)(2 * worst + 2) * (100000 / (2 * worst) + 1);
            Size grown = TeloCheckedSize(GetTailleHandle(grow) + step);
            if (grown < 0) {
                ok = false;
                break;
            }
            RetailleHandle(grow, grown);
            // Success is judged by the size the handle really has after the call.
            ok = (uint32_t)GetTailleHandle(grow) - used >= 2 * worst + 1;
            if (!ok)
                break;
        }
        // The handle is dereferenced again for each row, because growing it can move its block.
        uint8_t *out = (uint8_t *)*grow + used;
        // The same limit as in ReadRowLength. One byte is enough up to it: a 250-byte row packs to
        // at most 252.
        if (rowStride <= kPictPackedRowLimit) {
            *out++ = (uint8_t)packed;
            used += 1;
        } else {
            *out++ = (uint8_t)(packed >> 8);
            *out++ = (uint8_t)packed;
            used += 2;
        }
        memcpy(out, scratch, packed);
        used += packed;
    }
    // The rows are copied into a block of exactly the used size, and the larger working handle is
    // released.
    Ptr result = ok && used ? NewPtrMem((Size)used, kTagPackedRows) : nullptr;
    if (result) {
        memcpy(result, *grow, used);
        if (length)
            *length = used;
    }
    DisposePtrMem(scratch);
    DisposeHandleMem(grow);
    return result;
}

void TeloRecordCopyBits(const BitMap *srcBits, const Rect *srcRect, const Rect *dstRect, int16_t mode,
                        RgnHandle maskRgn)
{
    GrafPort *port = qd.thePort;
    // Without picSave the port has no open picture, so nothing is recorded.
    if (!port || !port->picSave || !srcBits || !srcRect || !dstRect)
        return;
    if (!port->legacyQD) {
        if (srcRect->right > srcRect->left && srcRect->bottom > srcRect->top)
            RecordFloatOffscreen(srcBits, srcRect, dstRect, mode, maskRgn);
        return;
    }
    int16_t rows = (int16_t)(srcBits->bounds.bottom - srcBits->bounds.top);
    // A plain bitmap describes its own pixels. For an offscreen, the pixel address and row length
    // are asked for instead.
    if (!TeloIsOffscreen(srcBits)) {
        RecordBitsRect(srcBits, srcBits->baseAddr, srcBits->rowBytes, rows, srcRect, dstRect, mode);
        return;
    }
    uint16_t depth = TeloPortOfBits(srcBits)->pixelDepth;
    if (depth == 8)
        return;
    // Below 24 bits the stored rows are kept as they are; from 24 bits on they are split into
    // component planes.
    if (depth < 24)
        RecordBitsRect(srcBits, TeloGetPtrDataOffscreen(srcBits), TeloGetRowbytesOffscreen(srcBits), rows, srcRect,
                       dstRect, mode);
    else
        RecordDirectBitsRect(srcBits, srcRect, dstRect, mode);
}

Ptr PutPicture(Ptr data, const BitMap *bitmap, const Rect *srcRect, const Rect *dstRect, int16_t mode)
{
    // The null end switches off the length checks, so the data must hold all the rows the header
    // promises.
    return TeloPutPictureBounded(data, nullptr, bitmap, srcRect, dstRect, mode);
}

Ptr TeloPutPictureBounded(Ptr data, Ptr dataEnd, const BitMap *bitmap, const Rect *srcRect, const Rect *dstRect,
                          int16_t mode)
{
    if (!data || !bitmap || !srcRect || !dstRect)
        return data;
    return PutPictureRows((const uint8_t *)data, (const uint8_t *)dataEnd, bitmap, srcRect, dstRect, mode, true);
}

Ptr PutPicture24Bits(Ptr data, const PixMap *pixMap, const void *, const Rect *dstRect, int16_t mode)
{
    return TeloPutPicture24BitsBounded(data, nullptr, pixMap, dstRect, mode);
}

Ptr TeloPutPicture24BitsBounded(Ptr data, Ptr dataEnd, const PixMap *pm, const Rect *dstRect, int16_t mode)
{
    if (!data || !pm || !dstRect)
        return data;
    const uint8_t *p = (const uint8_t *)data, *end = (const uint8_t *)dataEnd;
    int32_t width = pm->bounds.right - pm->bounds.left, height = pm->bounds.bottom - pm->bounds.top;
    uint32_t rowBytes = pm->rowBytes & 0x7FFF;
    if (width <= 0 || height <= 0)
        return data;
    // Only an explicit 3 means no alpha plane; other counts are read as four components.
    int32_t components = pm->cmpCount == 3 ? 3 : 4;
    // Type 3 packs 16-bit words and type 4 packs component planes. Rows of other types are skipped
    // by their length fields and not drawn.
    bool words = pm->packType == 3, planes = pm->packType == 4;
    // Planar rows get four bytes per pixel even with three components; the last quarter then stays
    // unused.
    int32_t rowOut = words ? width * 2 : width * 4;
    // The scratch buffer's size is worked out in 64 bits; an image whose
    // buffer would not fit a Size, or that no offscreen can hold, is only
    // consumed.
    Size bufferSize = TeloCheckedSize((int64_t)rowOut * height);
    bool drawable = (words || planes) && bufferSize >= 0 && width <= kTeloMaxOffscreenSide &&
                    height <= kTeloMaxOffscreenSide;
    Ptr buffer = drawable ? NewPtrMemClear(bufferSize, words ? kTagRows16 : kTagRows32) : nullptr;
    if (!buffer)
        return (Ptr)SkipRows(p, end, rowBytes, height);
    for (int32_t y = 0; y < height; y++) {
        uint8_t *out = (uint8_t *)buffer + (size_t)y * rowOut;
        if (planes && rowBytes < kPictUnpackedStride) {
            // Short rows are stored as they are, rowBytes apart.
            if (end && rowBytes > (uint32_t)(end - p)) {
                DisposePtrMem(buffer);
                return dataEnd;
            }
            // Copies the shorter of the stored row and its slot, while p still moves by the full
            // stored length.
            memcpy(out, p, rowBytes < (uint32_t)width * 4 ? rowBytes : (uint32_t)width * 4);
            p += rowBytes;
            continue;
        }
        uint32_t length;
        if (!ReadRowLength(p, end, rowBytes, &length)) {
            DisposePtrMem(buffer);
            return dataEnd;
        }
        // Three components unpack to width x 3 bytes with red first, four to width x 4 with alpha
        // first. The pixel loop below relies on this order.
        if (words)
            UnpackWords(p, length, out, (uint32_t)rowOut);
        else
            UnpackBytes(p, length, out, (uint32_t)(width * components));
        p += length;
    }

    GrafPort *saved = qd.thePort;
    GrafPort *off = TeloCreatePortOffscreenScaled((int16_t)width, (int16_t)height, 32, 1);
    if (off) {
        uint32_t offRowBytes = 0;
        uint8_t *pixels = (uint8_t *)TeloGetInfoOffscreen(off, nullptr, &offRowBytes, nullptr);
        // Only four-plane images bring an alpha of their own, so only their offscreen is given an
        // opacity plane.
        if (components == 4 && planes)
            TeloSetOpacityPlane(off);
        for (int32_t y = 0; pixels && y < height; y++) {
            const uint8_t *in = (const uint8_t *)buffer + (size_t)y * rowOut;
            uint8_t *px = pixels + (size_t)y * offRowBytes;
            for (int32_t x = 0; x < width; x++, px += 4) {
                if (words) {
                    // Big-endian words with five bits each for red, green and blue; the top bit is
                    // ignored.
                    uint16_t w = (uint16_t)(in[2 * x] << 8 | in[2 * x + 1]);
                    uint32_t r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
                    // Spreads 0-31 over 0-255: 31 gives 248 + 7 = 255, 16 gives 128 + 4 = 132 and
                    // 0 stays 0.
                    px[kPixRed] = (uint8_t)(r * 8 + r / 4);
                    px[kPixGreen] = (uint8_t)(g * 8 + g / 4);
                    px[kPixBlue] = (uint8_t)(b * 8 + b / 4);
                } else if (components == 4) {
                    px[kPixAlpha] = in[x];
                    px[kPixRed] = in[width + x];
                    px[kPixGreen] = in[2 * width + x];
                    px[kPixBlue] = in[3 * width + x];
                } else {
                    px[kPixRed] = in[x];
                    px[kPixGreen] = in[width + x];
                    px[kPixBlue] = in[2 * width + x];
                }
            }
        }
        _SetPort(saved);
        // The whole image is scaled into dstRect.
        Rect whole = {0, 0, (int16_t)height, (int16_t)width};
        if (saved)
            CopyBits(&off->portBits, &saved->portBits, &whole, dstRect, mode, nullptr);
        TeloClosePortOffscreen(off);
    }
    // Repeated outside the block so that the caller's port is current even when no offscreen could
    // be made. The rows count as consumed in that case too.
    _SetPort(saved);
    DisposePtrMem(buffer);
    return (Ptr)p;
}

// Finds a picture's frame by recognising its format: SVG first, then float pictures, otherwise the
// classic layout. A null, short or unreadable picture gives an empty rectangle at 0, 0.
void TeloGetPicFrame(Handle pic, Rect *r)
{
    if (!r)
        return;
    *r = {0, 0, 0, 0};
    if (!pic || !*pic)
        return;
    Size n = GetTailleHandle(pic);
    if (n <= 11)
        return;
    const uint8_t *p = (const uint8_t *)*pic;
    if (IsSVGData(p, n)) {
        int32_t w, h;
        TeloGetSVGSize(p, n, &w, &h);
        *r = {0, 0, ClampFrame(h), ClampFrame(w)};
        return;
    }
    if (!IsFloatPicture(p, n)) {
        // With these two bytes at offset 12 the frame is in host order and is copied as it stands.
        // Otherwise it is four big-endian words, so 01 2C reads as 300. Either way it starts at
        // offset 2.
        if (n >= 14 && p[12] == 0xCA && p[13] == 0xFE) {
            memcpy(r, p + 2, sizeof(Rect));
        } else {
            int16_t v[4];
            for (int i = 0; i < 4; i++)
                v[i] = (int16_t)(p[2 + 2 * i] << 8 | p[3 + 2 * i]);
            *r = {v[0], v[1], v[2], v[3]};
        }
        return;
    }
    // Starts beyond the four-byte mark and stops at the first "BBOX", whether or not its numbers
    // can be read.
    for (Size i = 5; i + 4 <= n; i++) {
        if (memcmp(p + i, "BBOX", 4) != 0)
            continue;
        char text[kBBoxTextMax + 1];
        // sscanf needs a terminated string and the picture data need not end in a zero, so the
        // text is copied, cut to 255 bytes and closed.
        Size k = n - (i + 4) < kBBoxTextMax ? n - (i + 4) : kBBoxTextMax;
        memcpy(text, p + i + 4, (size_t)k);
        text[k] = 0;
        float first, left, top, right, bottom;
        // The first of the five numbers is read only to step over it. With fewer than five, the
        // frame stays empty.
        if (sscanf(text, "%f %f %f %f %f", &first, &left, &top, &right, &bottom) == 5) {
            r->left = ClampFrame(left);
            r->top = ClampFrame(top);
            // Right and bottom are rounded up so that a fraction does not cut off the edge: 99.2
            // becomes 100.
            r->right = ClampFrame(ceil(right));
            r->bottom = ClampFrame(ceil(bottom));
        }
        return;
    }
}

void TeloRotatePoint(int16_t ch, int16_t cv, float angle, int16_t *h, int16_t *v)
{
    float dx = (float)(*h - ch), dy = (float)(*v - cv);
    float radius = sqrtf(dx * dx + dy * dy);
    // Vertical coordinates grow downwards, so dy is negated here and the sine below. A positive
    // angle in degrees therefore turns anticlockwise on screen: a point to the right of the centre
    // moves up.
    float a = atan2f(-dy, dx) + angle * (float)kDegreesToRadians;
    *h = (int16_t)(int32_t)((double)radius * cos((double)a) + ch);
    *v = (int16_t)(int32_t)(-(double)radius * sin((double)a) + cv);
}

// Replaces r with the upright rectangle around its rotated corners. The pivot lies on the left
// edge, dv below the top, and is taken before the corners move.
void TeloGetBoundsRotatedRect(Rect *r, float angle, int16_t dv)
{
    int16_t ch = r->left, cv = (int16_t)(r->top + dv);
    int16_t xs[4] = {r->left, r->right, r->left, r->right}, ys[4] = {r->top, r->top, r->bottom, r->bottom};
    // Starting values beyond the usual coordinates, so the first corner replaces them.
    int16_t left = 32767, top = 32767, right = -32767, bottom = -32767;
    // TeloRotatePoint cuts fractions, which can place a corner up to one unit off. The rectangle
    // built after the loop is one unit larger on every side to cover that.
    for (int i = 0; i < 4; i++) {
        TeloRotatePoint(ch, cv, angle, &xs[i], &ys[i]);
        left = xs[i] < left ? xs[i] : left;
        right = xs[i] > right ? xs[i] : right;
        top = ys[i] < top ? ys[i] : top;
        bottom = ys[i] > bottom ? ys[i] : bottom;
    }
    *r = {(int16_t)(top - 1), (int16_t)(left - 1), (int16_t)(bottom + 1), (int16_t)(right + 1)};
}

} // extern "C"
