// The selector's preview pane drawn into an offscreen: a picture decoded
// into the pane, a file above the size limit shown as its icon with the
// size message (and decoded when no limit applies, as the viewer asks),
// the information lines of the icon view, the viewer's zoom and panning,
// and the page buttons' clicks.
#include "SelectorTestSupport.h"

#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Winter/WinterSelectorPreview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace winter_selector_preview_test {

namespace {

using namespace selectortest;

Boolean NoPreview(int32_t, const char *, Rect *, void *, Point *, int64_t) { return false; }

void WritePng(const std::string &path, int w, int h, uint8_t r, uint8_t g, uint8_t b, bool noise = false)
{
    std::vector<uint8_t> rgb((size_t)w * h * 3);
    uint32_t seed = 12345;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (noise) {
            for (int k = 0; k < 3; k++) {
                seed = seed * 1103515245u + 12345u;
                rgb[i + k] = (uint8_t)(seed >> 16);
            }
        } else {
            rgb[i] = r;
            rgb[i + 1] = g;
            rgb[i + 2] = b;
        }
    }
    std::vector<uint8_t> png = EncodePng(w, h, rgb);
    ASSERT_TRUE(WriteFileBytes(path, png.data(), png.size())) << path;
}

class PreviewPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        UsePrivateFontConfig();
        TeloGetFontList();
        folder_ = MakeFolder("pics");
        port_ = NewOffscreen(kW, kH);
        ASSERT_NE(port_, nullptr);
        _SetPort(port_);
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port_)
            TeloClosePortOffscreen(port_);
    }
    // Lists the folder in the view and draws entry name into the pane.
    Rect Draw(Request &r, const char *name, int16_t mode, Boolean limit)
    {
        r.r.hookProc = NoPreview;
        EXPECT_TRUE(SelectorLoadFolder(nullptr));
        int32_t index = IndexOf(name);
        EXPECT_GE(index, 0) << name;
        Rect image = {0, 0, 0, 0};
        DrawPreview(mode, index, &pane_, limit, &image, 1.0f, 0.0f, 0.0f);
        return image;
    }
    // Pixels of a rectangle that are nearly pure red / differ from the
    // background / are dark.
    int Count(const Rect &r, bool (*test)(Px))
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                n += test(Get(port_, x, y));
        return n;
    }
    static bool Red(Px p) { return p.r > 230 && p.g < 30 && p.b < 30; }
    static bool Ink(Px p) { return p.r < 150 && p.g < 150 && p.b < 150; }
    // Not the pane's light background: noise scaled down is a mid grey.
    static bool Drawn(Px p) { return p.r < 200 && p.g < 200 && p.b < 200; }

    static const int16_t kW = 300, kH = 400;
    Rect pane_ = {10, 10, 390, 290};
    GrafPort *port_ = nullptr;
    std::string folder_;
};

} // namespace

TEST_F(PreviewPane, APictureFillsThePaneAndTheIconViewAddsItsInformationLines)
{
    WritePng(folder_ + "red.png", 64, 64, 255, 0, 0);
    Request r(folder_, kSelectorListView);
    Rect image = Draw(r, "red.png", 0, true);
    WritePortArtifact("PreviewPane-list.png", port_, kW, kH);
    // The list view: the picture's rectangle is the pane, no lines.
    EXPECT_EQ(image.top, pane_.top);
    EXPECT_EQ(image.bottom, pane_.bottom);
    EXPECT_TRUE(Red(Get(port_, 150, 200))) << Get(port_, 150, 200);
    const Rect below = {(int16_t)(pane_.bottom - 80), (int16_t)(pane_.left + 8), (int16_t)(pane_.bottom - 2),
                        (int16_t)(pane_.right - 8)};
    int redBelow = Count(below, Red);

    // The icon view: the block of 78 pixels and 4 more come off the
    // picture, and the lines are drawn there.
    Fill(port_, Grey(255));
    image = Draw(r, "red.png", 1, true);
    WritePortArtifact("PreviewPane-icons.png", port_, kW, kH);
    EXPECT_EQ(image.bottom, pane_.bottom - 4 - kSelectorInfoBlockHeight);
    EXPECT_TRUE(Red(Get(port_, 150, (image.top + image.bottom) / 2)));
    // Name, size, date and kind, one line each.
    for (int line = 0; line < 4; line++) {
        const Rect row = {(int16_t)(image.bottom + line * 13), (int16_t)(image.left + 8),
                          (int16_t)(image.bottom + line * 13 + 13), (int16_t)(image.right - 8)};
        EXPECT_GT(Count(row, Ink), 10) << "line " << line;
    }
    EXPECT_GT(redBelow, 0) << "the list view's picture reaches the pane's bottom part";
}

TEST_F(PreviewPane, AFileAboveTheLimitShowsItsIconAndTheMessageAndDecodesWithoutTheLimit)
{
    // About 20 MB of noise: far above the 12 MB limit.
    WritePng(folder_ + "big.png", 2600, 2600, 0, 0, 0, true);
    Request r(folder_, kSelectorListView);
    ASSERT_EQ(r.r.previewMaxKB, 12288u);
    Rect image = Draw(r, "big.png", 0, true);
    WritePortArtifact("PreviewPane-big.png", port_, kW, kH);
    EXPECT_LT(Count(image, Drawn), 5000) << "the picture was decoded in the pane";
    // The message, under the 128-pixel icon square.
    const int16_t cy = (int16_t)((image.top + image.bottom) / 2);
    const Rect message = {(int16_t)(cy + 64 + 32), (int16_t)(image.left + 16), (int16_t)(cy + 64 + 132),
                          (int16_t)(image.right - 16)};
    EXPECT_GT(Count(message, Ink), 100) << "no size message";
    const Rect icon = {(int16_t)(cy - 64), (int16_t)(150 - 64), (int16_t)(cy + 64), (int16_t)(150 + 64)};
    EXPECT_GT(Count(icon, Drawn), 100) << "no large icon";

    // Without the limit (the viewer's drawing) the picture is decoded.
    Fill(port_, Grey(255));
    image = Draw(r, "big.png", 0, false);
    WritePortArtifact("PreviewPane-big-viewer.png", port_, kW, kH);
    EXPECT_GT(Count(image, Drawn), 40000);
}

// The viewer's zoom and panning: the pane's middle shows the part of the
// picture the pan brings there, up to the largest zoom, whose picture
// lies far beyond 16-bit coordinates.
TEST_F(PreviewPane, AZoomedPictureShowsThePartThePanBringsToTheMiddle)
{
    // Four quadrants: yellow, green / pink, navy.
    std::vector<uint8_t> rgb(64 * 64 * 3);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            uint8_t *p = &rgb[(size_t)(y * 64 + x) * 3];
            p[0] = x < 32 ? 255 : 0;
            p[1] = y < 32 ? 255 : 0;
            p[2] = 128;
        }
    std::vector<uint8_t> png = EncodePng(64, 64, rgb);
    ASSERT_TRUE(WriteFileBytes(folder_ + "quad.png", png.data(), png.size()));
    Request r(folder_, kSelectorListView);
    r.r.hookProc = NoPreview;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    struct Case {
        float zoom, panX, panY;
        uint8_t red, green; // at the pane's middle
    } cases[] = {
        // A quadrant's middle lies 70 pane pixels from the picture's.
        {4, 70, 70, 255, 255},   {4, -70, -70, 0, 0},       {4, -70, 70, 0, 255}, {4, 70, -70, 255, 0},
        {50, 70, -70, 255, 0},   {1000, 70, 70, 255, 255},  {1000, -70, -70, 0, 0},
    };
    for (const Case &c : cases) {
        Fill(port_, Grey(255));
        Rect image;
        DrawPreview(0, IndexOf("quad.png"), &pane_, false, &image, c.zoom, c.panX, c.panY);
        const Px p = Get(port_, 150, 200);
        EXPECT_NEAR(p.r, c.red, 40) << "zoom " << c.zoom << " pan " << c.panX << "," << c.panY;
        EXPECT_NEAR(p.g, c.green, 40) << "zoom " << c.zoom << " pan " << c.panX << "," << c.panY;
        EXPECT_NEAR(p.b, 128, 40);
        EXPECT_LT(image.left, image.right);
        EXPECT_LT(image.top, image.bottom);
        // Outside the pane nothing is drawn.
        EXPECT_EQ(Get(port_, 5, 5), Grey(255));
    }
    WritePortArtifact("PreviewPane-zoomed.png", port_, kW, kH);
}

TEST(PreviewPages, ThePlusButtonOnTheLastPageChangesNothing)
{
    SelectorRequest q;
    memset(&q, 0, sizeof q);
    InSelData = &q;
    const Rect image = {0, 0, 200, 300};
    Rect minus, plus;
    PreviewPageButtons(&image, &minus, &plus);
    EXPECT_EQ(plus.left, 280);
    EXPECT_EQ(plus.top, 188);
    EXPECT_EQ(minus.right, 276);
    const Point onPlus = {192, 290}, onMinus = {192, 270}, elsewhere = {100, 100};
    struct Case {
        uint32_t page, count;
        Point click;
        bool changed;
        uint32_t after;
    } cases[] = {
        {0, 1, onPlus, false, 0},     // one page: no buttons
        {0, 3, onPlus, true, 1},      {2, 3, onPlus, false, 2}, // the last of three
        {2, 3, onMinus, true, 1},     {0, 3, onMinus, false, 0},
        {1, 3, elsewhere, false, 1},
    };
    for (const Case &c : cases) {
        q.previewPage = c.page;
        q.previewPageCount = c.count;
        EXPECT_EQ(PreviewPageClick(c.click, &image), c.changed) << c.page << "/" << c.count;
        EXPECT_EQ(q.previewPage, c.after);
    }
    InSelData = nullptr;
}

TEST(PreviewImageFiles, AreKnownByTheirExtensionCaseAside)
{
    for (const char *yes : {"/a/b.JPG", "x.jpeg", "p.png", "p.bmp", "t.TIFF", "t.tif", "d.pdf", "v.svg"})
        EXPECT_TRUE(IsImageFile(yes)) << yes;
    for (const char *no : {"png", "/a.png/b", "s.zel", "x.png.txt", ""})
        EXPECT_FALSE(IsImageFile(no)) << no;
}

}  // namespace winter_selector_preview_test
