// Writes an offscreen's physical pixels as an RGBA PNG artifact under
// $BREVANO_BINARY_DIR/artifacts (or the test's TMPDIR), so that a drawing
// test leaves a picture to look at. The PNG is plain: unfiltered rows,
// deflated by zlib.
#pragma once

#include "OffscreenTestSupport.h"
#include "PngArtifacts.h"
#include "TestSupport.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

// The PNG bytes of the image: rows of red, green, blue, opacity.
inline std::vector<uint8_t> PngBytes(Offscreen *off)
{
    const int32_t w = PhysW(off), h = PhysH(off);
    std::vector<uint8_t> rgba;
    rgba.reserve((size_t)w * h * 4);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            Px p = Get(off, x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, HasPlane(off) ? p.a : (uint8_t)255});
        }
    return EncodePngRgba(w, h, rgba);
}

inline void WritePngArtifact(Offscreen *off, const std::string &name)
{
    const char *dir = getenv("BREVANO_BINARY_DIR");
    std::string folder = dir ? std::string(dir) + "/artifacts" : TestPath("artifacts");
    mkdir(folder.c_str(), 0777);
    std::vector<uint8_t> bytes = PngBytes(off);
    EXPECT_TRUE(WriteFileBytes(folder + "/" + name + ".png", bytes.data(), bytes.size())) << name;
}
