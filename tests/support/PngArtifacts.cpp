// PNG artifacts of drawing tests: stored (uncompressed) deflate blocks are
// enough for a viewer, and need no image library.
#include "PngArtifacts.h"

#include "ColorManager.h"
#include "Offscreen.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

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

// A zlib stream of stored deflate blocks (at most 65535 bytes each) and
// the Adler-32 of the data.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t> &raw)
{
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back((uint8_t)n);
        z.push_back((uint8_t)(n >> 8));
        z.push_back((uint8_t)~n);
        z.push_back((uint8_t)(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // The sums are reduced every 5552 bytes, the most that cannot overflow.
    uint32_t a = 1, b = 0;
    for (size_t at = 0; at < raw.size();) {
        const size_t end = std::min(raw.size(), at + 5552);
        for (; at < end; at++) {
            a += raw[at];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    uint32_t adler = b << 16 | a;
    for (int s = 24; s >= 0; s -= 8)
        z.push_back((uint8_t)(adler >> s));
    return z;
}

// A PNG of 8-bit RGB rows: signature, IHDR, one IDAT, IEND, each chunk
// with its CRC over type and data.
} // namespace

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t> &rgb)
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
    std::vector<uint8_t> ihdr = {0, 0, (uint8_t)(w >> 8), (uint8_t)w, 0, 0, (uint8_t)(h >> 8), (uint8_t)h, 8, 2, 0, 0, 0};
    chunk("IHDR", ihdr);
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; y++) {
        raw.push_back(0); // filter: none
        raw.insert(raw.end(), rgb.begin() + (size_t)y * w * 3, rgb.begin() + (size_t)(y + 1) * w * 3);
    }
    chunk("IDAT", StoredZlib(raw));
    chunk("IEND", {});
    return out;
}

bool WritePngArtifact(const std::string &name, int w, int h, const std::vector<uint8_t> &rgb)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::string dir = std::string(bin ? bin : ".") + "/test-artifacts";
    mkdir(dir.c_str(), 0755);
    std::vector<uint8_t> png = EncodePng(w, h, rgb);
    return WriteFileBytes(dir + "/" + name, png.data(), png.size());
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
