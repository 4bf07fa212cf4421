// Putting images together: the compositing modes, placement and scale,
// margins and crops, images from drawing code (drawn over black and over
// white) and images drawn into the current port.
#include "Compositing.h"

#include "ColorManager.h"
#include "OffscreenTestSupport.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace compositing_test {

namespace {

void PaintGreySquare(GrafPort *, uint8_t, void *)
{
    const RGBColor grey = {0x8080, 0x8080, 0x8080};
    RGBForeColor(&grey);
    Rect r = R(1, 1, 3, 3);
    PaintRect(&r);
}

} // namespace

// Opaque drawing keeps its colour at full opacity; untouched pixels are
// transparent; the caller's port is current again; each scale gives the
// same picture.
TEST(Compositing, DrawingGivesOpacityWhereItPainted)
{
    StartPixelTests();
    GrafPort *mine = NewOffscreen(4, 4);
    _SetPort(mine);
    for (int16_t scale : {1, 2}) {
        Rect r = R(0, 0, 4, 4);
        GrafPort *off = OffscreenCreateFromDrawing(&r, scale, 1, PaintGreySquare, nullptr);
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(qd.thePort, mine);
        for (int y = 0; y < 4 * scale; y++)
            for (int x = 0; x < 4 * scale; x++) {
                bool inside = x >= scale && x < 3 * scale && y >= scale && y < 3 * scale;
                EXPECT_EQ(Get(off, x, y), inside ? Grey(0x80) : Grey(0, 0)) << scale << ": " << x << "," << y;
            }
        TeloClosePortOffscreen(off);
    }
    Rect empty = R(0, 0, 0, 4);
    EXPECT_EQ(OffscreenCreateFromDrawing(&empty, 1, 0, PaintGreySquare, nullptr), nullptr);
    _SetPort(nullptr);
    TeloClosePortOffscreen(mine);
}

namespace {

class Embedding : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

} // namespace

// One source pixel over one destination pixel in each mode.
TEST_F(Embedding, ModesCombineOnePixel)
{
    const struct {
        uint16_t mode;
        Px src;
        bool srcPlane;
        Px dst;
        bool dstPlane;
        Px want;
    } cases[] = {
        // Over: a transparent destination takes colour and opacity;
        // opaque keeps 255 and blends with w = 128; no plane blends by a.
        {0, Rgba(200, 100, 0, 128), true, Rgba(0, 0, 0, 0), true, Rgba(200, 100, 0, 128)},
        {0, Rgba(200, 100, 0, 128), true, Rgba(0, 0, 200, 255), true, Rgba(100, 50, 99, 255)},
        {0, Rgba(200, 100, 0, 128), true, Rgba(0, 0, 200, 7), false, Rgba(100, 50, 99, 7)},
        {0, Rgba(200, 100, 0, 0), true, Rgba(1, 2, 3, 4), true, Rgba(1, 2, 3, 4)},
        {0, Rgba(200, 100, 0, 9), false, Rgba(1, 2, 3, 4), true, Rgba(200, 100, 0, 255)},
        {1, Rgba(9, 8, 7, 60), true, Rgba(1, 2, 3, 4), true, Rgba(9, 8, 7, 60)},
        {1, Rgba(9, 8, 7, 60), false, Rgba(1, 2, 3, 4), true, Rgba(9, 8, 7, 255)},
        {2, Rgba(9, 8, 7, 60), true, Rgba(1, 2, 3, 4), true, Rgba(9, 8, 7, 4)},
        {3, Rgba(200, 10, 0, 0), true, Rgba(100, 10, 0, 4), true, Rgba(255, 20, 0, 4)},
        {4, Rgba(100, 10, 0, 0), true, Rgba(60, 30, 0, 4), true, Rgba(0, 20, 0, 4)},
        {5, Rgba(100, 10, 0, 0), true, Rgba(60, 30, 0, 4), true, Rgba(60, 10, 0, 4)},
        {6, Rgba(100, 10, 0, 0), true, Rgba(60, 30, 0, 4), true, Rgba(100, 30, 0, 4)},
        {7, Rgba(255, 128, 0, 0), true, Rgba(255, 128, 9, 4), true, Rgba(255, 64, 0, 4)},
        {8, Rgba(128, 200, 0, 255), true, Rgba(128, 200, 9, 4), true, Rgba(128, 255, 0, 4)},
        {8, Rgba(128, 200, 0, 0), true, Rgba(128, 200, 9, 4), true, Rgba(128, 200, 9, 4)},
        {9, Rgba(1, 1, 1, 255), true, Rgba(5, 5, 5, 5), true, Rgba(5, 5, 5, 5)},
    };
    for (auto c : cases) {
        OffPtr src = Image(1, 1, c.src, c.srcPlane), dst = Image(1, 1, c.dst, c.dstPlane);
        OffscreenEmbed(src.get(), dst.get(), 0, 0, c.mode);
        EXPECT_EQ(Get(dst.get(), 0, 0), c.want) << "mode " << c.mode;
    }
}

// Placement: (-5, -5) draws only the bottom-right quarter; the source is
// resampled to the destination's scale first.
TEST_F(Embedding, PlacesAndScales)
{
    OffPtr src = Image(10, 10, Rgba(0, 0, 0));
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++)
            Set(src.get(), x, y, Rgba((uint8_t)x, (uint8_t)y, 0, 255));
    OffPtr dst = Image(8, 8, Rgba(9, 9, 9, 0));
    OffscreenEmbed(src.get(), dst.get(), -5, -5, 1);
    ExpectEach(dst.get(), [](int32_t x, int32_t y) {
        return x < 5 && y < 5 ? Rgba((uint8_t)(x + 5), (uint8_t)(y + 5), 0, 255) : Rgba(9, 9, 9, 0);
    });
    OffscreenEmbed(src.get(), dst.get(), 40, 0, 1); // nothing overlaps
    OffPtr plain = Image(2, 2, Rgba(7, 7, 7, 255)), fine = Image(4, 4, Rgba(0, 0, 0, 0), true, 2);
    OffscreenEmbed(plain.get(), fine.get(), 1, 1, 0);
    ExpectEach(fine.get(), [](int32_t x, int32_t y) {
        return x >= 2 && x < 6 && y >= 2 && y < 6 ? Rgba(7, 7, 7, 255) : Rgba(0, 0, 0, 0);
    });
}

// Margins top 2, left 3, bottom 4, right 5 around 10 x 10 give 18 x 16
// with the source at (3, 2); a crop reaching outside is transparent there.
TEST_F(Embedding, MarginsAndCrops)
{
    for (int16_t scale : {1, 2}) {
        OffPtr src = Image(10, 10, Rgba(1, 2, 3, 200), true, scale);
        Rect margins = {2, 3, 4, 5}; // top, left, bottom, right
        OffPtr framed(OffscreenAddMargins(src.get(), &margins, 50, 60, 70, 100));
        ASSERT_TRUE(framed);
        EXPECT_EQ(PhysW(framed.get()), 18 * scale);
        EXPECT_EQ(PhysH(framed.get()), 16 * scale);
        ExpectEach(framed.get(), [&](int32_t x, int32_t y) {
            bool in = x >= 3 * scale && x < 13 * scale && y >= 2 * scale && y < 12 * scale;
            return in ? Rgba(1, 2, 3, 200) : Rgba(50, 60, 70, 255);
        });
        Rect r = {-2, -2, 8, 8};
        OffPtr cut(OffscreenCrop(src.get(), &r));
        ASSERT_TRUE(cut);
        EXPECT_EQ(PhysW(cut.get()), 10 * scale);
        ExpectEach(cut.get(), [&](int32_t x, int32_t y) {
            return x < 2 * scale || y < 2 * scale ? Rgba(0, 0, 0, 0) : Rgba(1, 2, 3, 200);
        });
    }
    Rect bad = {0, 0, 1, 1};
    EXPECT_EQ(OffscreenCrop(nullptr, &bad), nullptr);
    EXPECT_EQ(OffscreenAddMargins(nullptr, &bad, 0, 0, 0, 0), nullptr);
}

// Drawn at scale 1 for a scale-2 target (atScale clear), the image is
// resampled: same logical size, scale 2, the square's inside opaque.
TEST_F(Embedding, DrawingAtScaleOneIsResampled)
{
    Rect r = R(0, 0, 4, 4);
    OffPtr off(OffscreenCreateFromDrawing(&r, 2, 0, PaintGreySquare, nullptr));
    ASSERT_TRUE(off);
    EXPECT_EQ(TeloGetPortBackingScale(off.get()), 2);
    EXPECT_EQ(PhysW(off.get()), 8);
    EXPECT_EQ(Get(off.get(), 3, 3), Grey(0x80));
    EXPECT_EQ(Get(off.get(), 0, 0).a, 0);
    // r away from the origin: the whole image starts transparent.
    Rect away = R(10, 10, 14, 14);
    OffPtr moved(OffscreenCreateFromDrawing(&away, 1, 1, PaintGreySquare, nullptr));
    ASSERT_TRUE(moved);
    EXPECT_EQ(Get(moved.get(), 0, 3), Grey(0, 0));
    EXPECT_EQ(Get(moved.get(), 3, 0), Grey(0, 0));
}

// Into the current port: without blend an image with a transparent ground
// lands opaque; with blend into a port with a plane it composites, and the
// port's dirty area grows.
TEST_F(Embedding, CopyBitsIntoThePort)
{
    OffPtr image = Image(4, 4, Rgba(255, 0, 0, 0));
    Set(image.get(), 1, 1, Rgba(0, 0, 255, 255));
    Rect from = R(0, 0, 4, 4), to = R(2, 2, 6, 6);

    OffPtr plainPort = Image(8, 8, Rgba(0, 255, 0, 255), false);
    _SetPort(plainPort.get());
    OffscreenCopyBits(image.get(), &from, &to, 0);
    EXPECT_EQ(Rgba(Get(plainPort.get(), 2, 2).r, Get(plainPort.get(), 2, 2).g, Get(plainPort.get(), 2, 2).b),
              Rgba(255, 0, 0));
    EXPECT_EQ(Rgba(Get(plainPort.get(), 3, 3).r, Get(plainPort.get(), 3, 3).g, Get(plainPort.get(), 3, 3).b),
              Rgba(0, 0, 255));
    EXPECT_EQ(Get(plainPort.get(), 1, 1).g, 255);

    OffPtr layered = Image(8, 8, Rgba(0, 255, 0, 255));
    _SetPort(layered.get());
    OffscreenCopyBits(image.get(), &from, &to, 1);
    EXPECT_EQ(Get(layered.get(), 2, 2), Rgba(0, 255, 0, 255));
    EXPECT_EQ(Get(layered.get(), 3, 3), Rgba(0, 0, 255, 255));
    Rect enlarged = R(0, 0, 8, 8); // resized to the destination rectangle
    OffscreenCopyBits(image.get(), &from, &enlarged, 1);
    EXPECT_EQ(Get(layered.get(), 0, 0), Rgba(0, 255, 0, 255));
    Rect nowhere = R(20, 20, 30, 30);
    OffscreenCopyBits(image.get(), &from, &nowhere, 1); // outside the port: nothing
    _SetPort(nullptr);
    OffscreenCopyBits(image.get(), &from, &to, 1); // no port: nothing
}

namespace {

// The over rule for one pixel, written out: a transparent source leaves
// the ground, an opaque one replaces it; over a ground without opacity the
// colours mix by the source's opacity; otherwise the opacities combine and
// the colours mix by the source's share of the result.
Px Over(Px p, bool srcPlane, Px q, bool dstPlane)
{
    const uint32_t a = srcPlane ? p.a : 255;
    if (a == 0)
        return q;
    Px r = q;
    if (a == 255) {
        r.r = p.r, r.g = p.g, r.b = p.b;
        if (dstPlane)
            r.a = 255;
        return r;
    }
    auto Mix = [](uint32_t s, uint32_t d, uint32_t w) { return (uint8_t)((s * w + d * (255 - w)) / 255); };
    if (!dstPlane) {
        r.r = Mix(p.r, q.r, a), r.g = Mix(p.g, q.g, a), r.b = Mix(p.b, q.b, a);
        return r;
    }
    const uint32_t A = 255 - (255 - q.a) * (255 - a) / 255, w = a * 255 / A;
    r.r = Mix(p.r, q.r, w), r.g = Mix(p.g, q.g, w), r.b = Mix(p.b, q.b, w);
    r.a = (uint8_t)A;
    return r;
}

} // namespace

// A long row in the over mode, every kind of pixel side by side (runs of
// transparent ones, opaque ones, partly opaque ones over opaque, partly
// opaque and transparent ground), gives what the one-pixel rule gives.
TEST_F(Embedding, OverARowMatchesTheOnePixelRule)
{
    const uint8_t opacites[] = {0, 0, 0, 1, 64, 127, 128, 200, 254, 255, 255, 0, 0, 0, 0, 0, 90};
    const uint8_t fonds[] = {255, 0, 7, 128, 254};
    const int n = (int)(sizeof opacites / sizeof opacites[0]);
    for (bool srcPlane : {true, false})
        for (bool dstPlane : {true, false}) {
            const int16_t w = (int16_t)(n * 5);
            OffPtr src = Image(w, 1, Rgba(0, 0, 0, 0), srcPlane), dst = Image(w, 1, Rgba(0, 0, 0, 0), dstPlane);
            std::vector<Px> attendus;
            for (int f = 0; f < 5; f++)
                for (int i = 0; i < n; i++) {
                    const int x = f * n + i;
                    const Px p = Rgba((uint8_t)(37 * x), (uint8_t)(255 - 11 * i), (uint8_t)(90 + f), opacites[i]);
                    const Px q = Rgba((uint8_t)(200 - 3 * x), (uint8_t)(17 * i), 60, fonds[f]);
                    Set(src.get(), x, 0, p);
                    Set(dst.get(), x, 0, q);
                    attendus.push_back(Over(p, srcPlane, q, dstPlane));
                }
            OffscreenEmbed(src.get(), dst.get(), 0, 0, kOffscreenEmbedOver);
            for (int x = 0; x < w; x++)
                EXPECT_EQ(Get(dst.get(), x, 0), attendus[(size_t)x]) << x << " " << srcPlane << dstPlane;
        }
}

// Copying a whole image into the port gives the same pixels as copying the
// same picture cut out of a larger one, clipped or not.
TEST_F(Embedding, AWholeImageCopiesAsItsCutOut)
{
    OffPtr grand = Image(10, 10, Rgba(9, 9, 9, 0));
    OffPtr seul = Image(4, 4, Rgba(0, 0, 0, 0));
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            const Px p = Rgba((uint8_t)(60 * x), (uint8_t)(60 * y), 100, (uint8_t)(85 * ((x + y) % 4)));
            Set(seul.get(), x, y, p);
            Set(grand.get(), x + 3, y + 5, p);
        }
    const Rect tout = R(0, 0, 4, 4), partie = R(3, 5, 7, 9);
    for (bool clip : {false, true})
        for (uint8_t blend : {0, 1}) {
            OffPtr a = Image(8, 8, Rgba(0, 200, 0, 255)), b = Image(8, 8, Rgba(0, 200, 0, 255));
            const Rect to = R(2, 2, 6, 6), coupe = R(0, 0, 4, 8);
            for (GrafPort *port : {a.get(), b.get()}) {
                _SetPort(port);
                if (clip)
                    ClipRect(&coupe);
            }
            _SetPort(a.get());
            OffscreenCopyBits(seul.get(), &tout, &to, blend);
            _SetPort(b.get());
            OffscreenCopyBits(grand.get(), &partie, &to, blend);
            _SetPort(nullptr);
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++)
                    EXPECT_EQ(Get(a.get(), x, y), Get(b.get(), x, y)) << x << "," << y << " clip " << clip
                                                                      << " blend " << (int)blend;
        }
}

}  // namespace compositing_test
