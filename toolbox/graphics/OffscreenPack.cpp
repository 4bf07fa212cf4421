// Packing offscreens into 'poff' blocks and back. Blocks come from score
// files, so OffscreenUnpack believes nothing in a header until its sizes
// agree with each other and with the block's length; only then does it
// make the offscreen (under the encoding critical section) and fill it.
#include "OffscreenPack.h"

#include "Base64.h"
#include "ByteOrder.h"
#include "EncodingLock.h"
#include "Memory.h"
#include "OffscreenPrivate.h"

#include <string.h>

namespace {

// The first tag marks finished blocks, the second the temporary plane buffer of OffscreenPack.
const OSType kTagPacked = TELO_FOURCC('p', 'o', 'f', 'f');
const OSType kTagPlanes = TELO_FOURCC('p', 'o', 'f', 'd');
const uint32_t kHeaderBytes = sizeof(OffscreenPackHeader);
// The most bytes one byte of run-length data can stand for: a two-byte
// repeat record gives 128.
const uint64_t kMostUnpackedPerByte = 64;

void WriteHeader(const OffscreenPackHeader &h, uint8_t *p)
{
    // The nine 16-bit fields in stored order, at offsets 0 to 16. ReadHeader uses the same
    // offsets, so the two must change together.
    const int16_t words[9] = {h.top, h.left, h.bottom, h.right, (int16_t)h.scale,
                              h.physTop, h.physLeft, h.physBottom, h.physRight};
    for (int i = 0; i < 9; i++)
        PutLE16(p + 2 * i, (uint16_t)words[i]);
    p[18] = h.hasPlane;
    p[19] = h.zero;
    PutLE32(p + 20, h.planeSize);
    PutLE32(p + 24, h.dataSize);
    PutLE32(p + 28, h.packedSize);
}

OffscreenPackHeader ReadHeader(const uint8_t *p)
{
    // Fields are read one by one through the little-endian readers, so the result does not depend
    // on the machine's byte order or on the block's alignment.
    OffscreenPackHeader h;
    h.top = (int16_t)LE16(p);
    h.left = (int16_t)LE16(p + 2);
    h.bottom = (int16_t)LE16(p + 4);
    h.right = (int16_t)LE16(p + 6);
    h.scale = LE16(p + 8);
    h.physTop = (int16_t)LE16(p + 10);
    h.physLeft = (int16_t)LE16(p + 12);
    h.physBottom = (int16_t)LE16(p + 14);
    h.physRight = (int16_t)LE16(p + 16);
    h.hasPlane = p[18];
    h.zero = p[19];
    h.planeSize = LE32(p + 20);
    h.dataSize = LE32(p + 24);
    h.packedSize = LE32(p + 28);
    return h;
}

// Planes in the order red, green, blue, opacity, each width x height.
const int kPlaneByte[4] = {kOffRed, kOffGreen, kOffBlue, kOffOpacity};

// The caller must have checked that planes holds count x planeSize bytes and that the view has the
// header's size; nothing is checked here. With a count of 3 the opacity bytes keep their present
// values.
void PixelsFromPlanes(const OffscreenView &v, const uint8_t *planes, uint32_t planeSize, int count)
{
    for (int32_t y = 0; y < v.height; y++) {
        uint8_t *q = OffscreenPixel(v, 0, y);
        for (int32_t x = 0; x < v.width; x++, q += 4) {
            // For a 10 x 5 image, pixel (3, 2) has index 23; its red is at 23, its green at 50 +
            // 23 = 73.
            size_t i = (size_t)y * v.width + x;
            for (int k = 0; k < count; k++)
                q[kPlaneByte[k]] = planes[(size_t)k * planeSize + i];
        }
    }
}

// True when the header describes an image the block can hold: sizes that
// agree with each other, with the scale and with the bytes present.
bool Plausible(const OffscreenPackHeader &h, uint32_t available)
{
    // The origin must be 0, 0, and the scale must fit the signed 16-bit parameter of OffscreenNew.
    if (h.top != 0 || h.left != 0 || h.bottom < 0 || h.right < 0 || h.scale < 1 || h.scale > INT16_MAX || h.hasPlane > 1)
        return false;
    // The comparison without a cast catches products that wrap. A bottom of 20000 at scale 4 is
    // 80000, which wraps to 14464; a header saying 14464 passes the first test but not the last.
    if (h.physTop != 0 || h.physLeft != 0 || h.physBottom != (int16_t)(h.bottom * h.scale) ||
        h.physRight != (int16_t)(h.right * h.scale) || h.physBottom < 0 || h.physRight < 0 ||
        h.physBottom != h.bottom * h.scale || h.physRight != h.right * h.scale)
        return false;
    // 64-bit products keep the size comparisons below exact.
    const uint64_t pixels = (uint64_t)h.physRight * (uint64_t)h.physBottom;
    const uint64_t planes = h.hasPlane ? 4 : 3;
    // Both sizes 0 select the raw form, four bytes a pixel: 100 x 50 needs a dataSize of 20000.
    if (h.packedSize == 0 && h.planeSize == 0) // raw: the rows as they lie in memory
        return h.dataSize == pixels * 4 && h.dataSize <= available;
    if (h.planeSize != pixels || h.dataSize != pixels * planes)
        return false;
    // A plane size without a packed size means plain planes, which OffscreenUnpack reads directly
    // from the block.
    if (h.packedSize == 0) // planes that follow unpacked
        return h.dataSize <= available;
    // Checked before anything is allocated: 1000 packed bytes can claim at most 64000 unpacked
    // ones, so a small block cannot ask for a huge image.
    return h.packedSize <= available && h.dataSize <= (uint64_t)h.packedSize * kMostUnpackedPerByte;
}

} // namespace

extern "C" {

Handle OffscreenPack(Offscreen *off, uint8_t pack)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v))
        return nullptr;
    OffscreenPackHeader h;
    // Clearing leaves planeSize and packedSize at 0 in the raw form, which is how the reader
    // recognises it.
    memset(&h, 0, sizeof h);
    h.top = v.bounds.top;
    h.left = v.bounds.left;
    h.bottom = v.bounds.bottom;
    h.right = v.bounds.right;
    h.scale = (uint16_t)v.scale;
    // Each product is cut to 16 bits, as OffscreenLook does when it works out the physical size.
    h.physTop = (int16_t)(v.bounds.top * v.scale);
    h.physLeft = (int16_t)(v.bounds.left * v.scale);
    h.physBottom = (int16_t)(v.bounds.bottom * v.scale);
    h.physRight = (int16_t)(v.bounds.right * v.scale);
    h.hasPlane = v.plane ? 1 : 0;
    uint8_t header[kHeaderBytes];
    if (!pack) {
        // The raw form copies the buffer in one piece, so its size counts whole rows; a negative
        // row count is taken as 0.
        h.dataSize = v.rowBytes * (uint32_t)(off->pixelHeight > 0 ? off->pixelHeight : 0);
        Handle out = NewHandleMem((Size)(kHeaderBytes + h.dataSize), kTagPacked);
        if (!out)
            return nullptr;
        WriteHeader(h, header);
        memcpy(*out, header, kHeaderBytes);
        if (h.dataSize)
            memcpy(*out + kHeaderBytes, v.pixels, h.dataSize);
        return out;
    }
    const int32_t w = h.physRight - h.physLeft > 0 ? h.physRight - h.physLeft : 0;
    const int32_t ht = h.physBottom - h.physTop > 0 ? h.physBottom - h.physTop : 0;
    const int count = v.plane ? 4 : 3;
    h.planeSize = (uint32_t)w * (uint32_t)ht;
    h.dataSize = h.planeSize * (uint32_t)count;
    // At least one byte is requested, so an empty image still gets a buffer and null can only mean
    // failure.
    uint8_t *planes = (uint8_t *)NewPtrMemClear((Size)(h.dataSize ? h.dataSize : 1), kTagPlanes);
    if (!planes)
        return nullptr;
    // Both the header's size and the view's limit the loop. Positions the buffer lacks stay 0 from
    // the cleared allocation.
    for (int32_t y = 0; y < ht && y < v.height; y++)
        for (int32_t x = 0; x < w && x < v.width; x++) {
            const uint8_t *p = OffscreenPixel(v, x, y);
            for (int k = 0; k < count; k++)
                planes[(size_t)k * h.planeSize + (size_t)y * w + x] = p[kPlaneByte[k]];
        }
    Handle packed = TeloRLEPack(planes, (int32_t)h.dataSize, 0);
    // Released before the result is tested, so a failed packing does not leak the planes.
    DisposePtrMem((Ptr)planes);
    if (!packed)
        return nullptr;
    // The packed length is known only now, so the header is written after packing.
    h.packedSize = (uint32_t)GetTailleHandle(packed);
    Handle out = NewHandleMem((Size)(kHeaderBytes + h.packedSize), kTagPacked);
    if (out) {
        WriteHeader(h, header);
        memcpy(*out, header, kHeaderBytes);
        memcpy(*out + kHeaderBytes, *packed, h.packedSize);
    }
    // Freed whether or not the final block could be allocated; in the latter case null is
    // returned.
    DisposeHandleMem(packed);
    return out;
}

Offscreen *OffscreenUnpack(Handle block)
{
    if (!block || !*block)
        return nullptr;
    Size length = GetTailleHandle(block);
    // The length must cover the header before ReadHeader touches its 32 bytes.
    if (length < (Size)kHeaderBytes)
        return nullptr;
    // The header is copied out, so it stays valid if the allocations below move the block.
    const OffscreenPackHeader h = ReadHeader((const uint8_t *)*block);
    if (!Plausible(h, (uint32_t)(length - kHeaderBytes)))
        return nullptr;
    StartEncodingCriticalSection();
    Offscreen *off = OffscreenNew(h.right, h.bottom, (int16_t)h.scale, h.hasPlane != 0);
    EndEncodingCriticalSection();
    OffscreenView v;
    // OffscreenLook also refuses a null offscreen, so this covers a failed creation. The exact
    // size matters because the fills below rely on the header's dimensions.
    if (!OffscreenLook(off, &v) || v.width != h.physRight || v.height != h.physBottom) {
        TeloClosePortOffscreen(off);
        return nullptr;
    }
    SignedByte state = HGetState(block);
    // data points into the block while the unpacker allocates memory, so the block must not move.
    // Its earlier state is restored below on success and failure alike.
    HLock(block);
    const uint8_t *data = (const uint8_t *)*block + kHeaderBytes;
    bool ok = true;
    if (h.packedSize) {
        Handle planes = TeloRLEUnpackHandle(data, (int32_t)h.packedSize, (int32_t)h.dataSize);
        // A short result would make PixelsFromPlanes read past its end, so the length must match
        // exactly.
        ok = planes && (uint32_t)GetTailleHandle(planes) == h.dataSize;
        if (ok)
            PixelsFromPlanes(v, (const uint8_t *)*planes, h.planeSize, h.hasPlane ? 4 : 3);
        DisposeHandleMem(planes);
    } else if (h.planeSize) {
        PixelsFromPlanes(v, data, h.planeSize, h.hasPlane ? 4 : 3);
    } else {
        // The raw copy is a single memcpy, so the new buffer must have exactly the stored number
        // of bytes.
        ok = (uint64_t)v.rowBytes * (uint64_t)(off->pixelHeight) == h.dataSize;
        if (ok && h.dataSize)
            memcpy(v.pixels, data, h.dataSize);
    }
    HSetState(block, state);
    if (!ok) {
        // A half-filled image is never handed out; the offscreen is closed and the caller gets
        // null.
        TeloClosePortOffscreen(off);
        return nullptr;
    }
    return off;
}

} // extern "C"
