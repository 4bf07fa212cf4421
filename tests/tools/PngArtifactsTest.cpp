// The test support's PNG writer: what libpng reads back from it is the
// image given, in RGB and RGBA, and a capture of flat colour (most of what
// the display tests write) takes a small part of its raw size.
#include "PngArtifacts.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace png_artifacts_test {

namespace {

struct Decoded {
    bool ok = false;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
};

Decoded Decode(const std::vector<uint8_t> &png, int channels)
{
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return d;
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    d.w = (int)image.width;
    d.h = (int)image.height;
    d.pixels.resize(PNG_IMAGE_SIZE(image));
    d.ok = png_image_finish_read(&image, nullptr, d.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return d;
}

// Flat areas, a gradient and noise: the deflater's runs, matches and
// literals.
std::vector<uint8_t> Picture(int w, int h, int channels)
{
    std::vector<uint8_t> px((size_t)w * h * channels);
    uint32_t noise = 12345;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t *p = &px[((size_t)y * w + x) * channels];
            for (int c = 0; c < channels; c++) {
                noise = noise * 1103515245u + 12345u;
                if (y < h / 3)
                    p[c] = c == 1 ? 200 : 30;
                else if (y < 2 * h / 3)
                    p[c] = (uint8_t)(x * (c + 1));
                else
                    p[c] = (uint8_t)(noise >> 16);
            }
        }
    return px;
}

TEST(PngArtifacts, LibpngReadsBackTheImageGiven)
{
    struct Case {
        int w, h, channels;
    };
    const Case cases[] = {{1, 1, 3}, {1, 1, 4}, {37, 9, 3}, {300, 90, 3}, {300, 90, 4}, {70000 / 3, 3, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels));
        const std::vector<uint8_t> px = Picture(c.w, c.h, c.channels);
        const std::vector<uint8_t> png = c.channels == 4 ? EncodePngRgba(c.w, c.h, px) : EncodePng(c.w, c.h, px);
        const Decoded d = Decode(png, c.channels);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.w, c.w);
        EXPECT_EQ(d.h, c.h);
        EXPECT_TRUE(d.pixels == px);
    }
}

TEST(PngArtifacts, AFlatCaptureIsDeflated)
{
    const int w = 1918, h = 1000;
    std::vector<uint8_t> rgb((size_t)w * h * 3, 0xEE);
    for (int y = 100; y < 900; y += 40) // staff-like lines across the window
        for (int x = 50; x < w - 50; x++)
            rgb[((size_t)y * w + x) * 3] = rgb[((size_t)y * w + x) * 3 + 1] = rgb[((size_t)y * w + x) * 3 + 2] = 0;
    const std::vector<uint8_t> png = EncodePng(w, h, rgb);
    ASSERT_TRUE(Decode(png, 3).pixels == rgb);
    EXPECT_LT(png.size(), rgb.size() / 50);
}

} // namespace

}  // namespace png_artifacts_test
