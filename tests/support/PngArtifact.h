// Writes an offscreen's physical pixels as an RGBA PNG artifact under
// $BREVANO_BINARY_DIR/artifacts (or the test's TMPDIR), so that a drawing
// test leaves a picture to look at. The PNG is plain: unfiltered rows in
// stored (uncompressed) deflate blocks.
#pragma once

#include "OffscreenTestSupport.h"
#include "TestSupport.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace png_artifact {

inline uint32_t Crc(const uint8_t *p, size_t n, uint32_t crc = 0xFFFFFFFFu)
{
    for (size_t i = 0; i < n; i++) {
        crc ^= p[i];
        for (int k = 0; k < 8; k++)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc;
}

inline void Be32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back((uint8_t)(v >> s));
}

inline void Chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    Be32(out, (uint32_t)data.size());
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

} // namespace png_artifact

// The PNG bytes of the image: rows of red, green, blue, opacity.
inline std::vector<uint8_t> PngBytes(Offscreen *off)
{
    using namespace png_artifact;
    const int32_t w = PhysW(off), h = PhysH(off);
    std::vector<uint8_t> raw;
    for (int32_t y = 0; y < h; y++) {
        raw.push_back(0); // no filter
        for (int32_t x = 0; x < w; x++) {
            Px p = Get(off, x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b, HasPlane(off) ? p.a : (uint8_t)255});
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.insert(z.end(), {(uint8_t)n, (uint8_t)(n >> 8), (uint8_t)~n, (uint8_t)(~n >> 8)});
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        if (raw.empty())
            break;
    }
    Be32(z, b << 16 | a);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    Be32(header, (uint32_t)w);
    Be32(header, (uint32_t)h);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

inline void WritePngArtifact(Offscreen *off, const std::string &name)
{
    const char *dir = getenv("BREVANO_BINARY_DIR");
    std::string folder = dir ? std::string(dir) + "/artifacts" : TestPath("artifacts");
    mkdir(folder.c_str(), 0777);
    std::vector<uint8_t> bytes = PngBytes(off);
    EXPECT_TRUE(WriteFileBytes(folder + "/" + name + ".png", bytes.data(), bytes.size())) << name;
}
