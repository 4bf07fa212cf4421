// Cursors on the main window of a private X server, read back through
// XFixes: standard glyphs, colour cursors resampled to the cursor size on
// the ARGB and on the two-colour pixmap path, and offscreen cursors.
#include "WinterSysCursor.h"

#include "ColorManager.h"
#include "ColorCursors.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "XvfbDisplay.h"

#include <X11/extensions/Xfixes.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace winter_sys_cursor_test {

namespace {

// A snapshot of the cursor as the X server shows it. The defaults stay when nothing could be read,
// so width and height are 0 and argb is empty. At does not check its coordinates, so a test has to
// assert the size before it reads pixels.
struct Image {
    int width = 0, height = 0, xhot = 0, yhot = 0;
    unsigned long serial = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[(size_t)y * width + x]; }
};

// The colours of the test cursor: pixel value v shows kColours[v].
const RGBColor kColours[4] = {{0xFF00, 0, 0}, {0, 0xFF00, 0}, {0, 0, 0xFF00}, {0x1200, 0x3400, 0x5600}};

// A 16 x 16 8-bit colour cursor: value (x + y) % colours, mask set on the
// left 12 columns of every row but the last four.
struct ColourCursor {
    // record reaches the pixels through mapPtr and map, which are members of this same object. A
    // copy would still point into the original, so the object is built in place and must outlive
    // the call that uses it.
    CCrsr record{};
    PixMap map{};
    PixMapPtr mapPtr = &map;
    uint8_t pixels[16 * 16];
    Handle table = nullptr;

    explicit ColourCursor(int colours)
    {
        // There is room for four entries, as many as kColours holds, so colours must lie between 1
        // and 4.
        table = NewHandleMemClear(sizeof(ColorTable) + 4 * sizeof(ColorSpec), TELO_FOURCC('t', 'e', 's', 't'));
        ColorTable *t = (ColorTable *)*table;
        t->ctSize = (uint16_t)colours;
        for (int i = 0; i < colours; i++) {
            t->ctTable[i].value = (uint16_t)i;
            t->ctTable[i].rgb = kColours[i];
        }
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                pixels[y * 16 + x] = (uint8_t)((x + y) % colours);
        map.baseAddr = (Ptr)pixels;
        map.rowBytes = 16;
        map.pixelSize = 8;
        map.pmTable = table;
        record.crsrMap = &mapPtr;
        // A mask row is two bytes with the leftmost pixel in the highest bit, so 0xFF, 0xF0 sets
        // columns 0 to 11. Rows 12 to 15 stay zero from the initialiser of record. Masked()
        // describes the same shape and must change with it.
        for (int y = 0; y < 12; y++) {
            record.crsrMask[2 * y] = 0xFF;
            record.crsrMask[2 * y + 1] = 0xF0;
        }
        // Point takes the vertical coordinate first: this is row 4, column 2, read back as yhot 4
        // and xhot 2.
        record.crsrHotSpot = Point{4, 2};
    }
    ~ColourCursor() { DisposeHandle(table); }
    static bool Masked(int x, int y) { return x < 12 && y < 12; }
};

// RGBColor channels have 16 bits and the high byte counts: {0x1200, 0x3400, 0x5600} becomes
// 0xFF123456.
uint32_t Argb(const RGBColor &c) { return 0xFF000000u | (uint32_t)(c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8); }

struct CursorTest : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        Display *d = MainDisplay();
        int event, error;
        ASSERT_TRUE(XFixesQueryExtension(d, &event, &error));
        // XFixes returns the cursor on display, which depends on the window under the pointer. The
        // pointer must therefore be inside the main window before a test reads anything back.
        XWarpPointer(d, None, MainWindowId(), 0, 0, 0, 0, 20, 20);
        XSync(d, False);
    }
    Image Current()
    {
        Display *d = MainDisplay();
        XSync(d, False);
        Image im;
        XFixesCursorImage *c = XFixesGetCursorImage(d);
        if (!c)
            return im;
        im.width = c->width;
        im.height = c->height;
        im.xhot = c->xhot;
        im.yhot = c->yhot;
        im.serial = c->cursor_serial;
        // XFixes delivers the pixels as unsigned long, which is wider than 32 bits on 64-bit
        // Linux, so they are narrowed one by one instead of being copied as a block.
        for (int i = 0; i < c->width * c->height; i++)
            im.argb.push_back((uint32_t)c->pixels[i]);
        XFree(c);
        return im;
    }
};

} // namespace

// The serial tells whether the displayed cursor was replaced: an equal serial means the call kept
// the one in place, a different one means a new cursor was made.
TEST_F(CursorTest, StandardCursorsMapToFontGlyphsAndRepeatForFree)
{
    ASSERT_EQ(1, SystemDependantSetStandardCursor(3)); // the X arrow
    unsigned long arrow = Current().serial;
    SystemDependantSetStandardCursor(10);
    EXPECT_EQ(arrow, Current().serial) << "10 is the arrow too: no new cursor";
    SystemDependantSetStandardCursor(99);
    EXPECT_EQ(arrow, Current().serial) << "outside the table: the arrow";
    SystemDependantSetStandardCursor(4);
    unsigned long text = Current().serial;
    EXPECT_NE(arrow, text);
    SystemDependantSetStandardCursor(4);
    EXPECT_EQ(text, Current().serial);
    ColourCursor cc(4);
    SystemDependantSetColorCursor(&cc.record);
    unsigned long colour = Current().serial;
    EXPECT_NE(text, colour);
    SystemDependantSetStandardCursor(4);
    unsigned long again = Current().serial;
    EXPECT_NE(colour, again) << "after a colour cursor the same glyph is made again";
    EXPECT_NE(text, again);
}

TEST_F(CursorTest, ColourCursorAtScaleOneKeepsItsSourcePixels)
{
    TeloSetCursorScale(1.0f);
    ColourCursor cc(4);
    ASSERT_EQ(1, SystemDependantSetColorCursor(&cc.record));
    Image im = Current();
    ASSERT_EQ(16, im.width);
    ASSERT_EQ(16, im.height);
    EXPECT_EQ(2, im.xhot);
    EXPECT_EQ(4, im.yhot);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            if (ColourCursor::Masked(x, y))
                EXPECT_EQ(Argb(kColours[(x + y) % 4]), im.At(x, y)) << x << "," << y;
            else
                EXPECT_EQ(0u, im.At(x, y) >> 24) << x << "," << y;
        }
}

TEST_F(CursorTest, CursorScaleIsLimitedToEightToThirtyTwoPixels)
{
    const struct {
        float scale;
        int size;
    } cases[] = {{2.5f, 32}, {0.25f, 8}, {1.5f, 24}};
    // The source is 16 pixels wide: 2.5 would give 40 and is held at 32, 0.25 would give 4 and is
    // raised to 8, and 1.5 gives 24 unchanged. The hot spot column 2 scales along, to 4, 1 and 3.
    for (const auto &c : cases) {
        TeloSetCursorScale(c.scale);
        ColourCursor cc(4);
        SystemDependantSetColorCursor(&cc.record);
        Image im = Current();
        EXPECT_EQ(c.size, im.width) << c.scale;
        EXPECT_EQ(c.size, im.height) << c.scale;
        EXPECT_EQ(c.size * 2 / 16, im.xhot) << c.scale;
    }
}

TEST_F(CursorTest, WithoutXRenderATwoColourCursorKeepsExactlyItsColours)
{
    // This sends the colour cursor down the pixmap path. An X pixmap cursor has one foreground and
    // one background colour, hence the two-colour table below.
    WinterSysMarkXRenderBroken();
    TeloSetCursorScale(1.0f);
    ColourCursor cc(2);
    SystemDependantSetColorCursor(&cc.record);
    Image im = Current();
    ASSERT_EQ(16, im.width);
    std::set<uint32_t> seen;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (im.At(x, y) >> 24) {
                seen.insert(im.At(x, y));
                EXPECT_TRUE(ColourCursor::Masked(x, y));
                EXPECT_EQ(Argb(kColours[(x + y) % 2]), im.At(x, y)) << x << "," << y;
            }
    // The loop accepts whatever opaque pixels it meets; the set also proves that both colours
    // occurred.
    EXPECT_EQ((std::set<uint32_t>{Argb(kColours[0]), Argb(kColours[1])}), seen);
    // Offscreen cursors need the extension: refused, the cursor stays.
    Rect r = {0, 0, 8, 8};
    GrafPort *off = OffscreenCreate(&r);
    EXPECT_EQ(0, SystemDependantSetOffscreenCursor(off, Point{0, 0}));
    EXPECT_EQ(im.serial, Current().serial);
    TeloClosePortOffscreen(off);
}

TEST_F(CursorTest, OffscreenCursorShowsItsPixelsAndOpacity)
{
    // Rect is top, left, bottom, right, so this is 24 columns by 20 rows.
    Rect r = {0, 0, 20, 24};
    GrafPort *off = OffscreenCreate(&r);
    ASSERT_NE(nullptr, off);
    OffscreenCreateAlpha(off);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 24; x++)
            OffscreenSetPixel(off, (int16_t)x, (int16_t)y, 10, 200, 30, x < 12 ? 255 : 0);
    ASSERT_EQ(1, SystemDependantSetOffscreenCursor(off, Point{5, 7}));
    Image im = Current();
    ASSERT_EQ(24, im.width);
    ASSERT_EQ(20, im.height);
    EXPECT_EQ(7, im.xhot);
    EXPECT_EQ(5, im.yhot);
    // 10, 200, 30 is 0A, C8, 1E in hexadecimal, with full opacity in front. Column 20 lies in the
    // transparent half, where the colour must be cleared along with the alpha.
    EXPECT_EQ(0xFF0AC81Eu, im.At(3, 3));
    EXPECT_EQ(0u, im.At(20, 3));
    TeloClosePortOffscreen(off);
}

}  // namespace winter_sys_cursor_test
