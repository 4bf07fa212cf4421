// Stored-to-native and native-to-stored record conversion. Stored words are
// read and written byte by byte, so stored buffers need no alignment.
// Pointer and handle words widen by sign extension, as the 32-bit form kept
// them; they are placeholders that the callers replace.
#include "StoredRecords.h"

#include "ByteOrder.h"
#include "Memory.h"

#include <string.h>

enum {
    kTagStored = TELO_FOURCC('c', 'n', 's', '1'),
    kTagPalette = TELO_FOURCC('p', 'l', 't', '6'),
    kPixMapFlagBit = 0x8000
};

// Reading one stored field in the record's byte order.
struct Reader {
    const uint8_t *p;
    bool be;

    uint16_t U16()
    {
        uint16_t v;
        memcpy(&v, p, 2);
        p += 2;
        return be ? (uint16_t)wintel2moto(v) : v;
    }
    uint32_t U32()
    {
        uint32_t v;
        memcpy(&v, p, 4);
        p += 4;
        return be ? lintel2moto(v) : v;
    }
    // A 32-bit pointer word, optionally never swapped.
    void *Pointer(bool swap = true)
    {
        uint32_t v;
        if (swap) {
            v = U32();
        } else {
            memcpy(&v, p, 4);
            p += 4;
        }
        return (void *)(intptr_t)(int32_t)v;
    }
    Rect R()
    {
        Rect r;
        r.top = (int16_t)U16();
        r.left = (int16_t)U16();
        r.bottom = (int16_t)U16();
        r.right = (int16_t)U16();
        return r;
    }
};

struct Writer {
    uint8_t *p;
    bool be;

    void U16(uint16_t v)
    {
        if (be)
            v = (uint16_t)wintel2moto(v);
        memcpy(p, &v, 2);
        p += 2;
    }
    void U32(uint32_t v)
    {
        if (be)
            v = lintel2moto(v);
        memcpy(p, &v, 4);
        p += 4;
    }
    void R(const Rect &r)
    {
        U16((uint16_t)r.top);
        U16((uint16_t)r.left);
        U16((uint16_t)r.bottom);
        U16((uint16_t)r.right);
    }
};

static void ReadBitMap(Reader &in, BitMap *bm)
{
    bm->baseAddr = (Ptr)in.Pointer();
    uint16_t rowBytes = in.U16();
    bm->rowBytes = rowBytes & 0x7FFF;
    bm->pixMapFlag = (rowBytes & kPixMapFlagBit) ? 1 : 0;
    bm->backingScale = 1;
    bm->bounds = in.R();
}

static void ReadPixMap(Reader &in, PixMap *pm)
{
    ReadBitMap(in, (BitMap *)pm);
    pm->pmVersion = in.U16();
    pm->packType = in.U16();
    pm->packSize = in.U32();
    pm->hRes = in.U32();
    pm->vRes = in.U32();
    pm->pixelType = in.U16();
    pm->pixelSize = in.U16();
    pm->cmpCount = in.U16();
    pm->cmpSize = in.U16();
    pm->planeBytes = in.U32();
    pm->pmTable = (Handle)in.Pointer();
    pm->pmReserved = in.U32();
}

static void WriteBitMap(Writer &out, const BitMap *bm)
{
    out.U32((uint32_t)(uintptr_t)bm->baseAddr);
    out.U16((uint16_t)((bm->rowBytes & 0x7FFF) | (bm->pixMapFlag ? kPixMapFlagBit : 0)));
    out.R(bm->bounds);
}

// Header fields of a palette in their stored order: count, data-fields
// handle (never swapped), a 16-bit and two 32-bit fields.
static void ReadPaletteHeader(Reader &in, Palette *pal)
{
    pal->pmEntries = (int16_t)in.U16();
    pal->pmDataFields = (Handle)in.Pointer(false);
    pal->pmPrivate16 = in.U16();
    pal->pmPrivate1 = in.U32();
    pal->pmPrivate2 = in.U32();
}

extern "C" {

int32_t Convert32bStructToNative(const void *stored, int16_t kind, Boolean bigEndian, void *native)
{
    Reader in = {(const uint8_t *)stored, bigEndian != 0};
    switch (kind) {
    case kTeloStoredBitMap:
        ReadBitMap(in, (BitMap *)native);
        return kTeloStoredBitMapSize;
    case kTeloStoredPixMap:
        ReadPixMap(in, (PixMap *)native);
        return kTeloStoredPixMapSize;
    case kTeloStoredColorIcon: {
        CIcon *icon = (CIcon *)native;
        icon->iconReserved = 0;
        ReadPixMap(in, &icon->iconPMap);
        ReadBitMap(in, &icon->iconMask);
        ReadBitMap(in, &icon->iconBMap);
        icon->iconData = (Handle)in.Pointer(false);
        return kTeloStoredColorIconSize;
    }
    case kTeloStoredDialogItem: {
        TeloDialogItemHeader *item = (TeloDialogItemHeader *)native;
        item->placeholder = (Handle)in.Pointer();
        item->dispRect = in.R();
        item->itemType = in.p[0];
        item->dataLength = in.p[1];
        return kTeloStoredDialogItemSize;
    }
    case kTeloStoredPalette: {
        // Copied in stored byte order whatever the flag says: the callers
        // that need host order use Convert32bPaletteToAllocatedNative.
        // The number of entries to copy is still read in the stored order,
        // so that a big-endian count is not misread as a huge one.
        Palette *pal = (Palette *)native;
        Reader count = in;
        int32_t entries = (int16_t)count.U16();
        if (entries < 0)
            entries = 0;
        in.be = false;
        ReadPaletteHeader(in, pal);
        memcpy((uint8_t *)native + offsetof(Palette, pmInfo), in.p, (size_t)entries * kTeloPaletteEntrySize);
        return kTeloStoredPaletteHeader + kTeloPaletteEntrySize * entries;
    }
    default:
        return 0;
    }
}

Ptr ConvertNativeStructTo32b(const void *native, int16_t kind, Boolean bigEndian, int32_t *size)
{
    int32_t n;
    if (kind == kTeloStoredBitMap)
        n = kTeloStoredBitMapSize;
    else if (kind == kTeloStoredPixMap)
        n = kTeloStoredPixMapSize;
    else
        return nullptr;
    Ptr stored = NewPtrMemClear(n, kTagStored);
    if (!stored)
        return nullptr;
    Writer out = {(uint8_t *)stored, bigEndian != 0};
    WriteBitMap(out, (const BitMap *)native);
    if (kind == kTeloStoredPixMap) {
        const PixMap *pm = (const PixMap *)native;
        out.U16(pm->pmVersion);
        out.U16(pm->packType);
        out.U32(pm->packSize);
        out.U32(pm->hRes);
        out.U32(pm->vRes);
        out.U16(pm->pixelType);
        out.U16(pm->pixelSize);
        out.U16(pm->cmpCount);
        out.U16(pm->cmpSize);
        out.U32(pm->planeBytes);
        out.U32((uint32_t)(uintptr_t)pm->pmTable);
        out.U32(pm->pmReserved);
    }
    if (size)
        *size = n;
    return stored;
}

Handle Convert32bPaletteToAllocatedNative(Handle stored, Boolean bigEndian)
{
    if (!stored || !*stored)
        return nullptr;
    Size storedSize = GetTailleHandle(stored);
    if (storedSize < kTeloStoredPaletteHeader)
        return nullptr;
    Palette header;
    Reader in = {(const uint8_t *)*stored, bigEndian != 0};
    ReadPaletteHeader(in, &header);
    int32_t entries = header.pmEntries;
    // The count comes from a resource: never read entries that are not there.
    if (entries < 0 || kTeloStoredPaletteHeader + (Size)entries * kTeloPaletteEntrySize > storedSize)
        return nullptr;
    Handle h = NewHandleMemClear((Size)offsetof(Palette, pmInfo) + entries * kTeloPaletteEntrySize, kTagPalette);
    if (!h)
        return nullptr;
    in.p = (const uint8_t *)*stored;
    ReadPaletteHeader(in, (Palette *)*h);
    for (int32_t i = 0; i < entries; i++) {
        ColorInfo ci;
        ci.ciRGB.red = in.U16();
        ci.ciRGB.green = in.U16();
        ci.ciRGB.blue = in.U16();
        ci.ciUsage = in.U16();
        ci.ciTolerance = in.U16();
        ci.ciPrivate16 = in.U16();
        ci.ciPrivate32 = in.U32();
        memcpy(*h + offsetof(Palette, pmInfo) + (size_t)i * kTeloPaletteEntrySize, &ci, sizeof ci);
    }
    return h;
}

} // extern "C"
