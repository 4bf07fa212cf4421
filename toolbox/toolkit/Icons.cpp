// A colour icon comes from Rsrc/Cicn/<id>.png of the resource folder when
// that file holds an image (an image-backed record, tag 'AwI2', whose data
// slot is the offscreen), else from the 'cicn' resource.
// Colour icons are converted once from the stored big-endian 'cicn' form:
// the header becomes native records, the mask is inverted (the pixel
// engine copies where a mask pixel is white), and the colour table goes
// into its own handle with its entries in host order. Every size is checked
// against the resource before a byte is copied.
#include "Icons.h"

#include "Appearance.h"
#include "ByteOrder.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "Compositing.h"
#include "Memory.h"
#include "ConvertImage.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PictureBits.h"
#include "Resources.h"

#include <cstdio>

#include <cstring>

namespace {

const OSType kTagIcon = TELO_FOURCC('A', 'w', 'I', '1');
const OSType kTagImageIcon = TELO_FOURCC('A', 'w', 'I', '2');
// The override file of an icon id, relative to the resource folder.
const char kOverrideFormat[] = "Rsrc%cCicn%c%d.png";
const int16_t kResourceFolder = 0;
// Files this small hold no image.
const Size kSmallestImage = 10;
// Marks an image-backed record in its pixel map's spare word; a resource
// icon always has 0 there, whatever its stored form says.
const uint32_t kImageBackedMark = 1;
const OSType kTagIconTable = TELO_FOURCC('A', 'c', 'i', '1');
const OSType kTagIconSizes = TELO_FOURCC('A', 'c', 'i', '2');
const ResType kTypeIcon = TELO_FOURCC('I', 'C', 'O', 'N');
const ResType kTypeColorIcon = TELO_FOURCC('c', 'i', 'c', 'n');
const int32_t kStoredHeader = 82; // pixel map 50, two bitmaps 14 each, data handle 4
const int32_t kIconSide = 32;
const int32_t kIconRowBytes = 4;

int32_t Height(const BitMap &b) { return b.bounds.bottom - b.bounds.top; }
int32_t Width(const BitMap &b) { return b.bounds.right - b.bounds.left; }

// Bytes of one plane; -1 when its rows cannot hold its width at depth bits.
int32_t PlaneBytes(const BitMap &b, int32_t depth)
{
    if (Height(b) < 0 || Width(b) < 0 || (int64_t)b.rowBytes * 8 < (int64_t)Width(b) * depth)
        return -1;
    return (int32_t)b.rowBytes * Height(b);
}

bool ImageBacked(CIconHandle icon) { return (*icon)->iconPMap.pmReserved == kImageBackedMark; }

Offscreen *IconImage(CIconHandle icon) { return (Offscreen *)(*icon)->iconData; }

// The icon from its override file, or null when there is no usable file.
CIconHandle ImageIcon(int16_t id)
{
    int16_t volume = 0;
    int32_t folder = 0;
    TeloGetVol(&volume, &folder);
    Handle data = nullptr;
    if (telo_fixe_path_ressource(kResourceFolder) == noErr) {
        char name[64];
        snprintf(name, sizeof name, kOverrideFormat, '/', '/', id);
        data = TeloReadFileDansHandle(name);
    }
    FixeVolPath(volume, folder);
    if (!data)
        return nullptr;
    Offscreen *image = GetTailleHandle(data) > kSmallestImage ? TeloConvertImageToOffscreen(data) : nullptr;
    DisposeHandleMem(data);
    if (!image)
        return nullptr;
    CIconHandle icon = (CIconHandle)NewHandleMemClear(sizeof(CIcon), kTagImageIcon);
    if (!icon) {
        TeloClosePortOffscreen(image);
        return nullptr;
    }
    (*icon)->iconPMap.bounds = image->portRect;
    (*icon)->iconPMap.pmReserved = kImageBackedMark;
    (*icon)->iconData = (Handle)image;
    return icon;
}

} // namespace

extern "C" {

Handle GetIcon(int16_t id)
{
    return GetResource(kTypeIcon, id);
}

void PlotIcon(const Rect *r, Handle icon)
{
    if (!r || !icon || !*icon || !qd.thePort || GetTailleHandle(icon) < kIconSide * kIconRowBytes)
        return;
    BitMap bits = {nullptr, kIconRowBytes, 0, 1, {0, 0, kIconSide, kIconSide}};
    Rect src = bits.bounds;
    TeloPutPictureBounded(*icon, *icon + kIconSide * kIconRowBytes, &bits, &src, r, srcOr);
}

Boolean TeloIsImageBackedCIcon(CIconHandle icon) { return icon && *icon && ImageBacked(icon); }

CIconHandle GetCIcon(int16_t id)
{
    if (CIconHandle image = ImageIcon(id))
        return image;
    Handle res = GetResource(kTypeColorIcon, id);
    if (!res || !*res)
        return nullptr;
    int64_t total = GetTailleHandle(res);
    if (total < kStoredHeader)
        return nullptr;
    const uint8_t *p = (const uint8_t *)*res;
    CIcon head;
    Convert32bStructToNative(p, kTeloStoredColorIcon, 1, &head);
    int32_t depth = head.iconPMap.pixelSize;
    int32_t maskBytes = PlaneBytes(head.iconMask, 1);
    int32_t bitsBytes = PlaneBytes(head.iconBMap, 1);
    // A pixel map starts with the fields of a bitmap.
    BitMap pixelPlane;
    memcpy(&pixelPlane, &head.iconPMap, sizeof pixelPlane);
    int32_t pixelBytes = PlaneBytes(pixelPlane, depth);
    if ((depth != 1 && depth != 2 && depth != 4 && depth != 8) || maskBytes < 0 || bitsBytes < 0 ||
        pixelBytes <= 0 || Width(head.iconMask) < Width(pixelPlane) ||
        Height(head.iconMask) < Height(pixelPlane))
        return nullptr;
    int64_t table = kStoredHeader + (int64_t)maskBytes + bitsBytes;
    if (table + 8 > total)
        return nullptr;
    int32_t entries = BE16(p + table + 6) + 1;
    if (entries > 256 || table + 8 + (int64_t)entries * 8 + pixelBytes > total)
        return nullptr;

    CIconHandle icon = (CIconHandle)NewHandleMemClear((Size)sizeof(CIcon) + maskBytes + bitsBytes + pixelBytes, kTagIcon);
    CTabHandle ctab = (CTabHandle)NewHandleMemClear((Size)(offsetof(ColorTable, ctTable) + entries * sizeof(ColorSpec)),
                                                    kTagIconTable);
    Handle sizes = NewHandleMemClear(3 * sizeof(uint16_t), kTagIconSizes);
    if (!icon || !ctab || !sizes) {
        if (icon)
            DisposeHandleMem((Handle)icon);
        if (ctab)
            DisposeHandleMem((Handle)ctab);
        if (sizes)
            DisposeHandleMem(sizes);
        return nullptr;
    }
    // The resource's data may have moved while memory was taken.
    p = (const uint8_t *)*res;
    uint8_t *bytes = (uint8_t *)*icon + sizeof(CIcon);
    for (int32_t i = 0; i < maskBytes; i++)
        bytes[i] = (uint8_t)~p[kStoredHeader + i];
    memcpy(bytes + maskBytes, p + kStoredHeader + maskBytes, (size_t)bitsBytes);
    memcpy(bytes + maskBytes + bitsBytes, p + table + 8 + entries * 8, (size_t)pixelBytes);
    // Entries are taken by position, as a pixel map's table is.
    (*ctab)->ctSeed = 0;
    (*ctab)->ctFlags = 0;
    (*ctab)->ctSize = (uint16_t)entries;
    for (int32_t i = 0; i < entries; i++) {
        const uint8_t *e = p + table + 8 + i * 8;
        (*ctab)->ctTable[i].value = BE16(e);
        (*ctab)->ctTable[i].rgb = {BE16(e + 2), BE16(e + 4), BE16(e + 6)};
    }
    uint16_t counts[3] = {(uint16_t)maskBytes, (uint16_t)bitsBytes, (uint16_t)pixelBytes};
    memcpy(*sizes, counts, sizeof counts);
    head.iconPMap.baseAddr = nullptr;
    head.iconMask.baseAddr = nullptr;
    head.iconBMap.baseAddr = nullptr;
    head.iconPMap.pmTable = (Handle)ctab;
    head.iconPMap.pmReserved = 0;
    head.iconData = sizes;
    memcpy(*icon, &head, sizeof head);
    return icon;
}

void TeloPlotCIconUsingMode(const Rect *r, CIconHandle icon, int16_t mode)
{
    if (!r || !icon || !*icon || !qd.thePort || !(*icon)->iconData)
        return;
    if (ImageBacked(icon)) {
        Offscreen *image = IconImage(icon);
        OffscreenCopyBits(image, &image->portRect, r, 1);
        return;
    }
    uint16_t counts[3];
    memcpy(counts, *(*icon)->iconData, sizeof counts);
    CIcon head = **icon;
    Ptr bytes = (Ptr)*icon + sizeof(CIcon);
    head.iconMask.baseAddr = bytes;
    head.iconBMap.baseAddr = bytes + counts[0];
    head.iconPMap.baseAddr = bytes + counts[0] + counts[1];
    const BitMap *src = qd.thePort->portBits.pixMapFlag || !head.iconBMap.rowBytes ? (const BitMap *)&head.iconPMap
                                                                                    : &head.iconBMap;
    CopyDeepMask(src, &head.iconMask, &qd.thePort->portBits, &src->bounds, &head.iconMask.bounds, r, mode, nullptr);
}

void PlotCIcon(const Rect *r, CIconHandle icon)
{
    if (!icon || !qd.thePort)
        return;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    ForeColor(33);
    BackColor(30);
    TeloPlotCIconUsingMode(r, icon, srcCopy);
    if (saved)
        SetThemeDrawingState(saved, true);
}

void DisposCIcon(CIconHandle icon)
{
    if (!icon)
        return;
    if (*icon && ImageBacked(icon)) {
        TeloClosePortOffscreen(IconImage(icon));
    } else if (*icon) {
        if ((*icon)->iconPMap.pmTable)
            DisposeHandleMem((*icon)->iconPMap.pmTable);
        if ((*icon)->iconData)
            DisposeHandleMem((*icon)->iconData);
    }
    DisposeHandleMem((Handle)icon);
}

} // extern "C"
