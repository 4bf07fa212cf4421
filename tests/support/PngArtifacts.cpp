// PNG artifacts of drawing tests: unfiltered rows, deflated by zlib.
#include "PngArtifacts.h"

#include "ColorManager.h"
#include "Offscreen.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// Every test that draws writes its window or port as a PNG: the sums over
// those megabytes go a byte at a time through a table, not a bit at a time.
uint32_t Crc32(const uint8_t *p, size_t n)
{
    struct Table {
        uint32_t entry[256];
        Table()
        {
            for (uint32_t i = 0; i < 256; i++) {
                uint32_t c = i;
                for (int k = 0; k < 8; k++)
                    c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
                entry[i] = c;
            }
        }
    };
    static const Table table;
    uint32_t c = 0xFFFFFFFF;
    for (size_t i = 0; i < n; i++)
        c = table.entry[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

// The rows deflated at zlib's fastest level: the captures are mostly flat
// colour, which that level already takes to a few per cent of their size,
// and a run writes thousands of them.
bool Deflate(const std::vector<uint8_t> &raw, std::vector<uint8_t> *z)
{
    uLongf n = compressBound((uLong)raw.size());
    z->resize(n);
    if (compress2(z->data(), &n, raw.data(), (uLong)raw.size(), 1) != Z_OK)
        return false;
    z->resize(n);
    return true;
}

// A PNG of 8-bit rows of `channels` samples (3: RGB, 4: RGBA): signature,
// IHDR, one IDAT, IEND, each chunk with its CRC over type and data.
std::vector<uint8_t> EncodeRows(int w, int h, int channels, const std::vector<uint8_t> &pixels)
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char *type, const std::vector<uint8_t> &data) {
        uint32_t n = (uint32_t)data.size();
        uint8_t len[4] = {(uint8_t)(n >> 24), (uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n};
        out.insert(out.end(), len, len + 4);
        size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        uint32_t crc = Crc32(out.data() + start, out.size() - start);
        uint8_t c[4] = {(uint8_t)(crc >> 24), (uint8_t)(crc >> 16), (uint8_t)(crc >> 8), (uint8_t)crc};
        out.insert(out.end(), c, c + 4);
    };
    const uint8_t colourType = channels == 4 ? 6 : 2;
    std::vector<uint8_t> ihdr = {(uint8_t)(w >> 24), (uint8_t)(w >> 16), (uint8_t)(w >> 8), (uint8_t)w,
                                 (uint8_t)(h >> 24), (uint8_t)(h >> 16), (uint8_t)(h >> 8), (uint8_t)h,
                                 8, colourType, 0, 0, 0};
    chunk("IHDR", ihdr);
    const size_t row = (size_t)w * channels;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * (size_t)h);
    for (int y = 0; y < h; y++) {
        raw.push_back(0); // filter: none
        raw.insert(raw.end(), pixels.begin() + (size_t)y * row, pixels.begin() + (size_t)(y + 1) * row);
    }
    std::vector<uint8_t> z;
    if (!Deflate(raw, &z))
        return std::vector<uint8_t>();
    chunk("IDAT", z);
    chunk("IEND", {});
    return out;
}

} // namespace

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t> &rgb) { return EncodeRows(w, h, 3, rgb); }

std::vector<uint8_t> EncodePngRgba(int w, int h, const std::vector<uint8_t> &rgba)
{
    return EncodeRows(w, h, 4, rgba);
}

bool WritePngArtifact(const std::string &name, int w, int h, const std::vector<uint8_t> &rgb)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::string dir = std::string(bin ? bin : ".") + "/test-artifacts";
    mkdir(dir.c_str(), 0755);
    std::vector<uint8_t> png = EncodePng(w, h, rgb);
    return !png.empty() && WriteFileBytes(dir + "/" + name, png.data(), png.size());
}

bool WritePortArtifact(const std::string &name, GrafPort *port, int w, int h)
{
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    const uint8_t *px = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, &depth);
    if (!px || (depth != 8 && depth < 24))
        return false;
    // Written in place: growing the vector a pixel at a time went through
    // the unoptimised copies of the vector's code the test files carry.
    std::vector<uint8_t> rgb((size_t)w * h * 3);
    uint8_t *o = rgb.data();
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++, o += 3) {
            if (depth >= 24) { // blue, green, red, opacity
                const uint8_t *p = px + (size_t)y * rowBytes + 4 * (size_t)x;
                o[0] = p[2];
                o[1] = p[1];
                o[2] = p[0];
                continue;
            }
            RGBColor c;
            Index2Color(px[(size_t)y * rowBytes + x], &c);
            o[0] = (uint8_t)(c.red >> 8);
            o[1] = (uint8_t)(c.green >> 8);
            o[2] = (uint8_t)(c.blue >> 8);
        }
    return WritePngArtifact(name, w, h, rgb);
}
