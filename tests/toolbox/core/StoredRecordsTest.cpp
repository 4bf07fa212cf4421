// Stored 32-bit records against golden bytes written out from the stored
// layouts (big-endian fields, the pixel-map flag in bit 15 of rowBytes,
// pointer words sign-extended), and back.
#include "Memory.h"
#include "StoredRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace stored_records_test {

namespace {

// Stored bitmap: baseAddr 0x00001000, rowBytes 0x8010 (pixel map, 16 bytes),
// bounds top 1, left 2, bottom 3, right 4.
const uint8_t kBitMapBE[14] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x10, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04};

// Stored pixel map: the bitmap above with baseAddr 0xFFFFFFF0 (a negative
// word, sign-extended), then pmVersion 0, packType 4, packSize 0x12345678,
// hRes and vRes 72.0 (0x00480000), pixelType 16, pixelSize 32, cmpCount 3,
// cmpSize 8, planeBytes 0, pmTable 0x00ABCDEF, pmReserved 0xDEADBEEF.
std::vector<uint8_t> PixMapBE()
{
    return {0xFF, 0xFF, 0xFF, 0xF0, 0x80, 0x10, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04,
            0x00, 0x00, 0x00, 0x04, 0x12, 0x34, 0x56, 0x78, 0x00, 0x48, 0x00, 0x00, 0x00, 0x48,
            0x00, 0x00, 0x00, 0x10, 0x00, 0x20, 0x00, 0x03, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00,
            0x00, 0xAB, 0xCD, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF};
}

} // namespace

TEST(StoredRecords, BitMapRoundTripsThroughBigEndianBytes)
{
    BitMap bm;
    memset(&bm, 0xAA, sizeof bm);
    EXPECT_EQ(Convert32bStructToNative(kBitMapBE, kTeloStoredBitMap, true, &bm), 14);
    EXPECT_EQ(bm.baseAddr, (Ptr)0x1000);
    EXPECT_EQ(bm.rowBytes, 16u);
    EXPECT_EQ(bm.pixMapFlag, 1u);
    EXPECT_EQ(bm.backingScale, 1);
    EXPECT_EQ(bm.bounds.top, 1);
    EXPECT_EQ(bm.bounds.right, 4);

    int32_t size = 0;
    Ptr stored = ConvertNativeStructTo32b(&bm, kTeloStoredBitMap, true, &size);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(size, 14);
    EXPECT_EQ(memcmp(stored, kBitMapBE, 14), 0);
    DisposePtrMem(stored);

    // Host order is copied as it stands and comes back the same way.
    stored = ConvertNativeStructTo32b(&bm, kTeloStoredBitMap, false, &size);
    BitMap again;
    EXPECT_EQ(Convert32bStructToNative(stored, kTeloStoredBitMap, false, &again), 14);
    EXPECT_EQ(again.rowBytes, 16u);
    EXPECT_EQ(again.pixMapFlag, 1u);
    EXPECT_EQ(again.bounds.bottom, 3);
    DisposePtrMem(stored);
}

TEST(StoredRecords, PixMapRoundTripsWithSignExtendedPointers)
{
    std::vector<uint8_t> be = PixMapBE();
    PixMap pm;
    EXPECT_EQ(Convert32bStructToNative(be.data(), kTeloStoredPixMap, true, &pm), 50);
    EXPECT_EQ((intptr_t)pm.baseAddr, -16);
    EXPECT_EQ(pm.packType, 4);
    EXPECT_EQ(pm.packSize, 0x12345678u);
    EXPECT_EQ(pm.hRes, 0x00480000u);
    EXPECT_EQ(pm.pixelSize, 32);
    EXPECT_EQ(pm.cmpCount, 3);
    EXPECT_EQ((intptr_t)pm.pmTable, 0x00ABCDEF);
    EXPECT_EQ(pm.pmReserved, 0xDEADBEEFu);
    int32_t size = 0;
    Ptr stored = ConvertNativeStructTo32b(&pm, kTeloStoredPixMap, true, &size);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(size, 50);
    EXPECT_EQ(std::vector<uint8_t>((uint8_t *)stored, (uint8_t *)stored + 50), be);
    DisposePtrMem(stored);
}

TEST(StoredRecords, ColorIconAndDialogItemHeaders)
{
    // Icon: pixel map (50), mask bitmap (14), icon bitmap (14), data handle
    // (4, never swapped), 2 bytes of mask data.
    std::vector<uint8_t> icon = PixMapBE();
    const uint8_t mask[14] = {0, 0, 0, 0, 0x00, 0x04, 0, 0, 0, 0, 0, 0x20, 0, 0x20};
    const uint8_t bits[14] = {0, 0, 0, 0, 0x00, 0x02, 0, 0, 0, 0, 0, 0x10, 0, 0x10};
    icon.insert(icon.end(), mask, mask + 14);
    icon.insert(icon.end(), bits, bits + 14);
    const uint8_t data[6] = {0x01, 0x02, 0x03, 0x04, 0xEE, 0xEE};
    icon.insert(icon.end(), data, data + 6);
    ASSERT_EQ(icon.size(), 84u);
    CIcon ci;
    memset(&ci, 0x55, sizeof ci);
    EXPECT_EQ(Convert32bStructToNative(icon.data(), kTeloStoredColorIcon, true, &ci), 84);
    EXPECT_EQ(ci.iconReserved, 0u);
    EXPECT_EQ(ci.iconPMap.pixelSize, 32);
    EXPECT_EQ(ci.iconMask.rowBytes, 4u);
    EXPECT_EQ(ci.iconMask.pixMapFlag, 0u);
    EXPECT_EQ(ci.iconMask.bounds.bottom, 32);
    EXPECT_EQ(ci.iconBMap.rowBytes, 2u);
    EXPECT_EQ(ci.iconBMap.bounds.right, 16);
    uint32_t raw;
    memcpy(&raw, data, 4);
    EXPECT_EQ((intptr_t)ci.iconData, (intptr_t)(int32_t)raw);

    // Dialog item: placeholder 0, rectangle (10, 20, 30, 40), type 4, length 2.
    const uint8_t item[14] = {0, 0, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40, 4, 2};
    TeloDialogItemHeader di;
    EXPECT_EQ(Convert32bStructToNative(item, kTeloStoredDialogItem, true, &di), 14);
    EXPECT_EQ(di.placeholder, nullptr);
    EXPECT_EQ(di.dispRect.top, 10);
    EXPECT_EQ(di.dispRect.left, 20);
    EXPECT_EQ(di.dispRect.bottom, 30);
    EXPECT_EQ(di.dispRect.right, 40);
    EXPECT_EQ(di.itemType, 4);
    EXPECT_EQ(di.dataLength, 2);
}

TEST(StoredRecords, PalettesKeepOrSwapTheirEntries)
{
    // Two entries, big-endian: header count 2, then red/green/blue/usage/
    // tolerance/field16 and a 32-bit field per entry.
    const uint8_t stored[48] = {0x00, 0x02, 0, 0, 0, 0, 0x00, 0x07, 0, 0, 0, 0x09, 0, 0, 0, 0,
                                0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0, 0, 0, 0x05,
                                0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Handle h = NewHandleMem(48, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, stored, 48);
    Handle pal = Convert32bPaletteToAllocatedNative(h, true);
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(GetTailleHandle(pal), 20 + 16 * 2);
    Palette *p = (Palette *)*pal;
    EXPECT_EQ(p->pmEntries, 2);
    EXPECT_EQ(p->pmPrivate16, 7);
    EXPECT_EQ(p->pmPrivate1, 9u);
    ColorInfo e0, e1;
    memcpy(&e0, *pal + 20, 16);
    memcpy(&e1, *pal + 36, 16);
    EXPECT_EQ(e0.ciRGB.red, 0xFFFF);
    EXPECT_EQ(e0.ciRGB.green, 0x8000);
    EXPECT_EQ(e0.ciUsage, 2);
    EXPECT_EQ(e0.ciPrivate32, 5u);
    EXPECT_EQ(e1.ciRGB.blue, 0x9ABC);
    EXPECT_EQ(memcmp(*h, stored, 48), 0); // the stored handle is untouched

    // Kind 4 copies the entries in stored order whatever the flag says.
    std::vector<uint8_t> native(20 + 16 * 2);
    EXPECT_EQ(Convert32bStructToNative(stored, kTeloStoredPalette, true, native.data()), 16 + 16 * 2);
    EXPECT_EQ(memcmp(native.data() + 20, stored + 16, 32), 0);

    // A count beyond the stored bytes converts nothing.
    (*h)[1] = 9;
    EXPECT_EQ(Convert32bPaletteToAllocatedNative(h, true), nullptr);
    DisposeHandleMem(pal);
    DisposeHandleMem(h);
}

TEST(StoredRecords, UnknownKindsConvertNothing)
{
    uint8_t buf[64] = {};
    BitMap bm = {};
    EXPECT_EQ(Convert32bStructToNative(buf, 5, true, buf), 0);
    int32_t size = 1234;
    EXPECT_EQ(ConvertNativeStructTo32b(&bm, kTeloStoredColorIcon, true, &size), nullptr);
    EXPECT_EQ(size, 1234);
}

}  // namespace stored_records_test
