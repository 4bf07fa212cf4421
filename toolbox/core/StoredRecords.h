// Conversion between the stored 32-bit toolbox records of resources and
// pictures (pointers as 32-bit words, the pixel-map flag in bit 15 of
// rowBytes, usually big-endian) and the native in-memory records.
// Pure conversions over caller buffers; callable from any thread.
#pragma once

#include "QuickDrawRecords.h"

// Record kinds of Convert32bStructToNative.
enum {
    kTeloStoredBitMap = 0,     // 14 bytes
    kTeloStoredPixMap = 1,     // 50 bytes
    kTeloStoredColorIcon = 2,  // 84 bytes
    kTeloStoredDialogItem = 3, // 14 bytes
    kTeloStoredPalette = 4,    // 16 + 16 x entries bytes

    kTeloStoredBitMapSize = 14,
    kTeloStoredPixMapSize = 50,
    kTeloStoredColorIconSize = 84,
    kTeloStoredDialogItemSize = 14,
    kTeloStoredPaletteHeader = 16,
    kTeloPaletteEntrySize = 16
};

// Native colour icon header: the icon's pixel map, mask and one-bit bitmaps
// and the handle of its pixel data.
struct CIcon {
    uint32_t iconReserved; // cleared by the converter
    PixMap iconPMap;
    BitMap iconMask;
    BitMap iconBMap;
    Handle iconData;
};

// Native header of one dialog item.
struct TeloDialogItemHeader {
    Handle placeholder;
    Rect dispRect;
    uint8_t itemType;
    uint8_t dataLength;
};

#pragma pack(push, 2)
// One palette entry; the same 16 bytes in the stored and native forms.
struct ColorInfo {
    RGBColor ciRGB;
    uint16_t ciUsage;
    uint16_t ciTolerance;
    uint16_t ciPrivate16;
    uint32_t ciPrivate32;
};
static_assert(sizeof(ColorInfo) == 16, "palette entry is 16 bytes");

// Native palette: a 20-byte header, then pmEntries entries.
struct Palette {
    int16_t pmEntries;
    Handle pmDataFields;
    uint16_t pmPrivate16;
    uint32_t pmPrivate1;
    uint32_t pmPrivate2;
    ColorInfo pmInfo[1];
};
#pragma pack(pop)
static_assert(offsetof(Palette, pmInfo) == 20, "native palette header is 20 bytes");
typedef Palette *PalettePtr;
typedef PalettePtr *PaletteHandle;

extern "C" {

// Returns the stored bytes consumed, 0 for an unknown kind. bigEndian set
// means the stored fields are big-endian; otherwise they are in host order.
int32_t Convert32bStructToNative(const void *stored, int16_t kind, Boolean bigEndian, void *native);
// A new Ptr (tag 'cns1') holding the stored form of a native BitMap (kind
// 0) or PixMap (kind 1); null, and *size untouched, for other kinds.
Ptr ConvertNativeStructTo32b(const void *native, int16_t kind, Boolean bigEndian, int32_t *size);
// A new native palette (tag 'plt6'); null when the stored handle is too
// short for its entry count or memory is short.
Handle Convert32bPaletteToAllocatedNative(Handle stored, Boolean bigEndian);

} // extern "C"
