// The main window on a virtual X server of its own: its name, class, close
// protocol, hints and place, with and without a window manager, and the
// main draw area's pixels on screen at several interface scales.
#include "BackingScale.h"
#include "PixelTestSupport.h"
#include "TestSupport.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "PhysicalWindows.h"
#include "WindowSettings.h"
#include "WinterSysDrawArea.h"
#include "WinterSysMDI.h"
#include "WinterSysPort.h"
#include "WinterSysStartup.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace winter_sys_mdi_test {

namespace {

// Gives 0 when WinterSysGetMDIView reports no view, so a caller can tell an unopened window from a
// real X window id.
unsigned long MainWindow()
{
    WinterMDIView view{};
    return WinterSysGetMDIView(&view) ? view.window : 0;
}

// Opens the main window the way the toolbox start does.
void OpenMainWindow(uint32_t percent = 0)
{
    StartPixelTests();
    // Set before the window system starts, because the main draw area takes its density from this
    // percentage as the window opens. With the default 0 the area comes out at one pixel a point.
    teloSettings.scalePercent = percent;
    // A failed ASSERT leaves only this helper, and the calling test runs on after it. ASSERT also
    // needs the helper to return void.
    ASSERT_EQ(1, SystemDependantInitWindowSystem(1));
    ASSERT_NE(0UL, MainWindow());
    ASSERT_NE(nullptr, WinterSysGetMDIDrawArea());
}

// Asked for anew on each call, because a resize can replace the draw area. Don't keep the pointer
// across TeloResizeFrame or WinterMDIResize.
WinterDrawArea *MainArea() { return (WinterDrawArea *)WinterSysGetMDIDrawArea(); }

// Takes area pixels, not points: at scale 2 the point (10, 10) begins at pixel (20, 20). Nothing
// checks the range, so callers stay below width x scale and height x scale.
uint8_t *AreaPx(int32_t x, int32_t y)
{
    WinterDrawArea *a = MainArea();
    return (uint8_t *)a->pixels + (size_t)y * a->rowBytes + (size_t)x * 4;
}

// Bytes that tell each pixel of the main draw area apart.
void PatternMainArea()
{
    WinterDrawArea *a = MainArea();
    // Width and height are in points, so both loops multiply by the scale to reach the last pixel.
    for (int32_t y = 0; y < a->height * a->scale; y++)
        for (int32_t x = 0; x < a->width * a->scale; x++) {
            uint8_t *p = AreaPx(x, y);
            // The sums wrap at 256. Pixel (13, 7) gets blue 558 - 512 = 46, green 268 - 256 = 12
            // and red 169 ^ 49 = 152. One step to the right adds 37 to blue, so a transfer shifted
            // by a single pixel shows. The fourth byte is left as it was.
            p[0] = (uint8_t)(x * 37 + y * 11); // blue
            p[1] = (uint8_t)(x * 5 + y * 29);  // green
            p[2] = (uint8_t)(x * 13 ^ y * 7);  // red
        }
}

// The draw area stores blue first and the captured image red first, so the indices 0 and 2 cross
// over.
void ExpectPixel(const ScreenImage &img, int x, int y, const uint8_t *bgr, const char *what)
{
    const uint8_t *s = img.At(x, y);
    EXPECT_EQ(bgr[2], s[0]) << what << " red at " << x << "," << y;
    EXPECT_EQ(bgr[1], s[1]) << what << " green at " << x << "," << y;
    EXPECT_EQ(bgr[0], s[2]) << what << " blue at " << x << "," << y;
}

} // namespace

TEST(WinterSysMDI, WithoutWindowManagerTheWindowHasItsNameClassHintsAndPlace)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    OpenMainWindow();
    unsigned long w = MainWindow();
    EXPECT_EQ("\"Zelvor Application - 64 bit\"", WindowProperty(w, "WM_NAME"));
    EXPECT_EQ("\"Zelvor Application\", \"Zelvor Application\"", WindowProperty(w, "WM_CLASS"));
    EXPECT_STREQ("Zelvor Application", teloSettings.windowTitleName) << "later readers see the name alone";
    EXPECT_NE(std::string::npos, WindowProperty(w, "WM_PROTOCOLS").find("WM_DELETE_WINDOW"));
    std::string hints = WindowProperty(w, "WM_NORMAL_HINTS");
    EXPECT_NE(std::string::npos, hints.find("minimum size: 64 by 64")) << hints;
    // First start: halfway between the 1600 x 1200 default screen and the
    // initial 640 x 400.
    Rect content, frame;
    // Halfway means (1600 + 640) / 2 = 1120 by (1200 + 400) / 2 = 800. Centring gives left (1600 -
    // 1120) / 2 = 240 and top (1200 - 800) / 2 = 200. With no window manager there is no border,
    // so frame and content have the same size.
    WinterSysGetMDIInfo(&content, &frame);
    EXPECT_EQ(1120, content.right);
    EXPECT_EQ(800, content.bottom);
    EXPECT_EQ(240, frame.left);
    EXPECT_EQ(200, frame.top);
    EXPECT_EQ(1360, frame.right);
    EXPECT_EQ(1000, frame.bottom);
    EXPECT_EQ(1120 * 4, (int)MainArea()->rowBytes);
    EXPECT_EQ(1120, TeloFrameGrafPort.portRect.right);
}

TEST(WinterSysMDI, WindowManagerFrameIsTakenOffTheContent)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ASSERT_TRUE(x.StartWindowManager());
    OpenMainWindow();
    Rect ext;
    ASSERT_EQ(1, WinterSysMDIGetDecorationSize(&ext));
    // Proves that the manager really added a title bar. With all extents 0 the subtractions below
    // would hold without testing anything.
    EXPECT_GT(ext.top, 0);
    Rect content;
    WinterSysGetMDIInfo(&content, nullptr);
    // The 1120 x 800 of a first start is the outer size here, so the borders come out of the
    // content instead of being added around it.
    EXPECT_EQ(1120 - ext.left - ext.right, content.right);
    EXPECT_EQ(800 - ext.top - ext.bottom, content.bottom);
    EXPECT_EQ(content.right, TeloFrameGrafPort.portRect.right);
}

TEST(WinterSysMDI, FrameIsNeverSmallerThanSixtyFourPoints)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    OpenMainWindow();
    // Each side below 64 is raised to 64, and the frame still counts as open.
    TeloResizeFrame(10, 10);
    EXPECT_EQ(64, TeloFrameGrafPort.portRect.right);
    EXPECT_EQ(64, MainArea()->height);
    EXPECT_EQ(0, TeloFrameWindowMinimized);
    // Zero by zero is not raised to 64: it marks the frame as minimised.
    TeloResizeFrame(0, 0);
    EXPECT_EQ(1, TeloFrameWindowMinimized);
    // Back from a minimised frame at the same size: a new area all the same.
    TeloResizeFrame(300, 200);
    EXPECT_EQ(0, TeloFrameWindowMinimized);
    EXPECT_EQ(300, MainArea()->width);
    EXPECT_EQ(300 * 4, (int)TeloFrameGrafPort.portBits.rowBytes);
}

TEST(WinterSysMDI, AtOneAndAHalfTheWindowHoldsTheFramePortAtThatScale)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ASSERT_TRUE(x.StartWindowManager());
    OpenMainWindow(150);
    Rect content;
    WinterSysGetMDIInfo(&content, nullptr);
    EXPECT_EQ(TeloFrameGrafPort.portRect.right, content.right);
    EXPECT_EQ(TeloFrameGrafPort.portRect.bottom, content.bottom);
    std::string geometry = RunProgram({"xwininfo", "-id", std::to_string(MainWindow())});
    size_t at = geometry.find("Width: ");
    ASSERT_NE(std::string::npos, at) << geometry;
    // Skips the seven characters of "Width: " to reach the digits.
    int pixels = atoi(geometry.c_str() + at + 7);
    // Rules out a misread width: atoi gives 0 when it finds no number.
    EXPECT_GT(pixels, 1000);
    EXPECT_EQ(pixels * 100 / 150, content.right) << "screen pixels are points x 1.5";
}

TEST(WinterSysMDI, NewScaleAtTheSameSizeRebuildsTheMainDrawArea)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    OpenMainWindow(100);
    int16_t width = TeloFrameGrafPort.portRect.right;
    teloSettings.scalePercent = 200;
    // The size stays the same, so the changed percentage alone has to cause the rebuild. A width
    // of 1120 points then needs 2240 pixels and 8960 bytes a row.
    TeloResizeFrame(width, TeloFrameGrafPort.portRect.bottom);
    ASSERT_EQ(2, MainArea()->scale);
    EXPECT_EQ(width * 2, TeloFrameGrafPort.pixelWidth);
    EXPECT_EQ(width * 2 * 4, MainArea()->rowBytes);
    // The whole frame can be written at its new pixel size.
    memset(TeloFrameGrafPort.pixelBuffer, 0x40, (size_t)MainArea()->rowBytes * TeloFrameGrafPort.pixelHeight);
}

TEST(WinterSysMDI, SavedPlaceWins)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    // The order is top, left, bottom, right: 900 - 100 = 800 wide and 650 - 50 = 600 high.
    Rect saved = {50, 100, 650, 900};
    // Has to come before the window opens, which is when the saved place is used.
    TeloWindowsSetRectMainWindow(&saved, 0);
    OpenMainWindow();
    Rect content, frame;
    WinterSysGetMDIInfo(&content, &frame);
    EXPECT_EQ(100, frame.left);
    EXPECT_EQ(50, frame.top);
    EXPECT_EQ(800, content.right);
    EXPECT_EQ(600, content.bottom);
}

TEST(WinterSysMDI, TransferAtEqualScaleIsExact)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    OpenMainWindow(100);
    PatternMainArea();
    WinterSysTransferMDIAreaToView(0, 0, 40, 30);
    ScreenImage img;
    ASSERT_TRUE(CaptureWindow(MainWindow(), img));
    // Row 29 and column 39 are the last ones inside the 40 x 30 transfer, so a copy that stops one
    // short fails.
    for (int y : {0, 7, 29})
        for (int x2 : {0, 13, 39})
            ExpectPixel(img, x2, y, AreaPx(x2, y), "P=100");
}

TEST(WinterSysMDI, TransferAtOneAndAHalfTakesSingleSourcePixels)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    OpenMainWindow(150);
    ASSERT_EQ(2, MainArea()->scale);
    // Taken before the pattern is written, so that the last check can compare a pixel outside the
    // transfer with its earlier state.
    ScreenImage avant;
    ASSERT_TRUE(CaptureWindow(MainWindow(), avant));
    PatternMainArea();
    WinterSysTransferMDIAreaToView(0, 0, 10, 10);
    ScreenImage img;
    ASSERT_TRUE(CaptureWindow(MainWindow(), img));
    // 10 points are 15 screen pixels; pixel i reads source pixel i x 4 / 3.
    for (int j : {0, 7, 14})
        for (int i = 0; i < 15; i++)
            ExpectPixel(img, i, j, AreaPx(i * 200 / 150, j * 200 / 150), "P=150");
    EXPECT_EQ(0, memcmp(img.At(15, 0), avant.At(15, 0), 3)) << "nothing changes beyond the 15 x 15 pixels";
}

TEST(WinterSysMDI, TransferAtTwoAndAHalfMixesNeighboursButNotAtTheEdges)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    OpenMainWindow(250);
    ASSERT_EQ(3, MainArea()->scale) << "250 % rounds up to 3";
    // A frame kept at scale 2 under 250 % is less dense than the screen.
    TeloFrameGrafPort.portBits.backingScale = 2;
    // Builds the area at the density just put into the port. TeloResizeFrame would go by the
    // percentage in the settings instead.
    WinterMDIResize(TeloFrameGrafPort.portRect.right, TeloFrameGrafPort.portRect.bottom);
    ASSERT_EQ(2, MainArea()->scale);
    PatternMainArea();
    WinterSysTransferMDIAreaToView(0, 0, 10, 10);
    ScreenImage img;
    ASSERT_TRUE(CaptureWindow(MainWindow(), img));
    // Screen pixel i sits at 0.8 i source pixels; 25 pixels for 10 points.
    int mixed = 0;
    for (int j = 0; j < 25; j++)
        for (int i = 0; i < 25; i++) {
            // The step is 2 / 2.5 = 0.8. Screen pixel 7 sits at 5.6, so it takes 0.4 of source
            // pixel 5 and 0.6 of source pixel 6.
            double u = i * 0.8, v = j * 0.8;
            int x0 = (int)u, y0 = (int)v;
            uint8_t expected[3];
            // Pixel 24 sits at 19.2, and its right or lower neighbour would be source pixel 20,
            // outside the 20 pixels that 10 points cover. The last row and column are therefore
            // plain copies, here of source pixel 24 * 200 / 250 = 19.
            if (i == 24 || j == 24) {
                memcpy(expected, AreaPx(i * 200 / 250, j * 200 / 250), 3);
            } else {
                for (int c = 0; c < 3; c++) {
                    double ax = u - x0, ay = v - y0;
                    // Mixes along the row first and cuts to a whole number, then mixes down the
                    // column and cuts again. Keep both cuts, since rounding or mixing in one step
                    // can differ by one. For screen pixel (1, 0), blue 0 and 37 at 0.8 give 29.6,
                    // cut to 29.
                    int16_t top = (int16_t)(AreaPx(x0, y0)[c] * (1 - ax) + AreaPx(x0 + 1, y0)[c] * ax);
                    int16_t bottom = (int16_t)(AreaPx(x0, y0 + 1)[c] * (1 - ax) + AreaPx(x0 + 1, y0 + 1)[c] * ax);
                    expected[c] = (uint8_t)(top * (1 - ay) + bottom * ay);
                }
                mixed += memcmp(expected, AreaPx(x0, y0), 3) != 0;
            }
            ExpectPixel(img, i, j, expected, "P=250, S=2");
        }
    // Where i and j are both multiples of 5 the position is whole and nothing mixes. That leaves
    // at most 576 - 25 = 551 mixed pixels.
    EXPECT_GT(mixed, 100) << "inner pixels are mixes, not copies";
}

TEST(WinterSysMDI, ScreenCaptureWritesTheFrameAsPNG)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    OpenMainWindow();
    PatternMainArea();
    std::string path = TestPath("capture.png");
    ASSERT_EQ(1, SystemDependantMainScreenCapturetoPNGFile(path.c_str()));
    std::vector<unsigned char> png = ReadFileBytes(path);
    int32_t w = 0, h = 0;
    uint8_t *rgba = (uint8_t *)GrImageToRawData(png.data(), (int32_t)png.size(), nullptr, &w, &h);
    ASSERT_NE(nullptr, rgba);
    EXPECT_EQ(1120, w);
    EXPECT_EQ(800, h);
    // Point lists the vertical part first, so {799, 1119} is the bottom right pixel of the 1120 x
    // 800 frame.
    for (Point p : {Point{0, 0}, Point{799, 1119}, Point{123, 456}}) {
        const uint8_t *s = rgba + ((size_t)p.v * w + p.h) * 4;
        EXPECT_EQ(AreaPx(p.h, p.v)[2], s[0]);
        EXPECT_EQ(AreaPx(p.h, p.v)[0], s[2]);
        // The pattern never sets the area's fourth byte, yet the picture must come out opaque.
        EXPECT_EQ(255, s[3]);
    }
    // The decoded pixels belong to the caller and are released only after the last read through s.
    GrDisposeData(rgba);
    std::string comment = RunProgram({"identify", "-format", "%[comment]", path});
    EXPECT_EQ("Screen Capture Zelvor 2018\n", comment);
    // The folder does not exist, so the file cannot be created and the call reports 0.
    EXPECT_EQ(0, SystemDependantMainScreenCapturetoPNGFile(TestPath("no/such/folder/x.png").c_str()));
}

TEST(WinterSysMDI, WithoutDisplayNothingOpensAndTheScreenIsTheDefault)
{
    unsetenv("DISPLAY");
    // Names a display that no server is expected to answer, so connecting fails.
    setenv("DISPLAY", ":65000", 1);
    Rect screen;
    SystemDependantGetScreenRect(&screen);
    EXPECT_EQ(1200, screen.bottom);
    EXPECT_EQ(1600, screen.right);
    Rect r = {0, 0, 100, 100};
    char title[] = "T - 64 bit";
    EXPECT_EQ(0, WinterSysMDIOpen(&r, title));
    // The rectangle starts uninitialised, so the 0 below must be written by the call even with no
    // window open. The frame argument may be null.
    Rect content;
    WinterSysGetMDIInfo(&content, nullptr);
    EXPECT_EQ(0, content.right);
    EXPECT_EQ(nullptr, WinterSysGetMDIDrawArea());
    WinterSysTransferMDIAreaToView(0, 0, 10, 10); // nothing to do, no crash
}

}  // namespace winter_sys_mdi_test
