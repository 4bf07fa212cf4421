// Windows bitmap files: files written by ImageMagick and Pillow (every
// depth, RLE8), hand-made top-down and RLE4 files and damaged files drawn
// into 32-bit offscreens on white and compared with ImageMagick's own
// decoding; RLE8 files written from 8-bit offscreens checked byte by byte
// and read back by Pillow.
#include "SBMP.h"

#include "ChildProcess.h"
#include "ColorManager.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Pictures.h"
#include "PictBuilder.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "Shapes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace sbmp_test {

namespace {

const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');

Handle HandleDe(const std::vector<uint8_t> &octets)
{
    Handle h = NewHandleMem((Size)octets.size(), kTag);
    if (h && !octets.empty())
        memcpy(*h, octets.data(), octets.size());
    return h;
}

void Le16(std::vector<uint8_t> &v, uint32_t x)
{
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}
void Le32(std::vector<uint8_t> &v, uint32_t x)
{
    Le16(v, x & 0xFFFF);
    Le16(v, x >> 16);
}
uint32_t Lit32(const std::vector<uint8_t> &v, size_t i)
{
    return v[i] | v[i + 1] << 8 | v[i + 2] << 16 | (uint32_t)v[i + 3] << 24;
}

// File header and 40-byte information header; the palette and pixels are
// the caller's.
std::vector<uint8_t> Entete(int32_t w, int32_t h, uint16_t bits, uint32_t compression, uint32_t couleurs)
{
    std::vector<uint8_t> v = {'B', 'M'};
    Le32(v, 0);
    Le32(v, 0);
    Le32(v, 54 + couleurs * 4);
    Le32(v, 40);
    Le32(v, (uint32_t)w);
    Le32(v, (uint32_t)h);
    Le16(v, 1);
    Le16(v, bits);
    Le32(v, compression);
    Le32(v, 0);
    Le32(v, 2835);
    Le32(v, 2835);
    Le32(v, couleurs);
    Le32(v, 0);
    return v;
}

void Couleur(std::vector<uint8_t> &v, uint8_t r, uint8_t g, uint8_t b)
{
    v.insert(v.end(), {b, g, r, 0});
}

class BMP : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
    }
    // A white w x h port, current.
    void Port(int16_t w, int16_t h)
    {
        port = NewOffscreen(w, h);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        Fill(port, Grey(255));
    }
    // Draws the file at the port's top-left at its own size.
    bool Dessine(const std::vector<uint8_t> &octets, int16_t w, int16_t h, std::string *message = nullptr)
    {
        Handle f = HandleDe(octets);
        char texte[kTailleMessageBMP] = "unset";
        Rect d = R(0, 0, w, h);
        const bool ok = DessineBMP(f, &d, 0, texte, false);
        DisposeHandle(f);
        if (message)
            *message = texte;
        return ok;
    }
    GrafPtr port = nullptr;
};

bool PillowPresent()
{
    int status = -1;
    RunProgram({"/usr/bin/python3", "-c", "import PIL"}, &status);
    return status == 0;
}

// ImageMagick's decoding of a file on white: w x h RGB triples.
std::vector<uint8_t> DecodageConvert(const std::string &path, int w, int h)
{
    int status = -1;
    const std::string sortie = path + ".rgb";
    RunProgram({"convert", path, "-background", "white", "-alpha", "remove", "-depth", "8", "rgb:" + sortie},
               &status);
    EXPECT_EQ(status, 0) << path;
    const std::vector<uint8_t> rgb = ReadFileBytes(sortie);
    EXPECT_EQ(rgb.size(), (size_t)w * h * 3) << path;
    return rgb;
}

void CompareAvecDecodage(GrafPtr port, const std::vector<uint8_t> &rgb, int w, int h, const std::string &nom)
{
    if (rgb.size() != (size_t)w * h * 3)
        return;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint8_t *p = &rgb[(y * w + x) * 3];
            const Px px = Get(port, x, y);
            ASSERT_EQ((int)px.r, p[0]) << nom << " at " << x << "," << y;
            ASSERT_EQ((int)px.g, p[1]) << nom << " at " << x << "," << y;
            ASSERT_EQ((int)px.b, p[2]) << nom << " at " << x << "," << y;
        }
}

// A 13 x 5 image (odd width: padded rows) of six colours with a white
// diagonal, written by Pillow and ImageMagick at every depth they offer.
const char kGenerateur[] = R"(
from PIL import Image
import sys
d = sys.argv[1]
cols = [(255,0,0),(0,128,0),(0,0,255),(0,0,0),(255,255,255),(200,150,50)]
im = Image.new('RGB', (13, 5))
for y in range(5):
    for x in range(13):
        im.putpixel((x, y), (255,255,255) if x == y else cols[(x*3 + y*5) % 6])
im.save(d + '/src.ppm')
im.save(d + '/pil24.bmp')
im.convert('RGBA').save(d + '/pil32.bmp')
im.convert('P', palette=Image.ADAPTIVE, colors=6).save(d + '/pil8.bmp')
im.convert('1', dither=Image.NONE).save(d + '/pil1.bmp')
)";

TEST_F(BMP, EveryDepthDrawsAsImageMagickDecodesIt)
{
    if (!PillowPresent())
        GTEST_SKIP() << "python3-pil is not installed";
    const std::string dossier = TestPath("");
    int status = -1;
    RunProgram({"/usr/bin/python3", "-c", kGenerateur, dossier}, &status);
    ASSERT_EQ(status, 0);
    const std::string src = dossier + "/src.ppm";
    // ImageMagick picks 4 bits for six colours, RLE8 for a palette image
    // asked to compress, and a 124-byte header with masks for 32 bits.
    RunProgram({"convert", src, "-type", "palette", "BMP3:" + dossier + "/im4.bmp"}, &status);
    ASSERT_EQ(status, 0);
    RunProgram({"convert", src, "-type", "palette", "-compress", "RLE", "BMP3:" + dossier + "/im8rle.bmp"}, &status);
    ASSERT_EQ(status, 0);
    RunProgram({"convert", src, "-monochrome", "BMP3:" + dossier + "/im1.bmp"}, &status);
    ASSERT_EQ(status, 0);
    RunProgram({"convert", src, "-type", "truecolor", "BMP3:" + dossier + "/im24.bmp"}, &status);
    ASSERT_EQ(status, 0);
    RunProgram({"convert", src, "-type", "truecolormatte", "BMP:" + dossier + "/im32.bmp"}, &status);
    ASSERT_EQ(status, 0);

    struct Cas {
        const char *nom;
        uint16_t bits;
        uint32_t compression;
    } const cas[] = {{"pil1.bmp", 1, 0},  {"im1.bmp", 1, 0},  {"im4.bmp", 4, 0},      {"pil8.bmp", 8, 0},
                     {"im8rle.bmp", 8, 1}, {"pil24.bmp", 24, 0}, {"im24.bmp", 24, 0}, {"pil32.bmp", 32, 0},
                     {"im32.bmp", 32, 3}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string path = dossier + "/" + c.nom;
        const std::vector<uint8_t> octets = ReadFileBytes(path);
        ASSERT_GT(octets.size(), 54u);
        // The file is the kind the case stands for.
        ASSERT_EQ(octets[28] | octets[29] << 8, c.bits);
        ASSERT_EQ(Lit32(octets, 30), c.compression);
        Port(13, 5);
        std::string message;
        ASSERT_TRUE(Dessine(octets, 13, 5, &message)) << message;
        WritePngArtifact(port, std::string("bmp-") + c.nom);
        CompareAvecDecodage(port, DecodageConvert(path, 13, 5), 13, 5, c.nom);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        port = nullptr;
    }
}

// A 3 x 2 image: top row red, green, blue; bottom row black, yellow, white.
const uint8_t kAttendu[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                   {{0, 0, 0}, {255, 255, 0}, {255, 255, 255}}};

void Ligne24(std::vector<uint8_t> &v, int y)
{
    for (int x = 0; x < 3; x++)
        v.insert(v.end(), {kAttendu[y][x][2], kAttendu[y][x][1], kAttendu[y][x][0]});
    v.insert(v.end(), {0, 0, 0}); // rows are padded to 12 bytes
}

void ExpectAttendu(GrafPtr port)
{
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(Get(port, x, y), (Px{kAttendu[y][x][2], kAttendu[y][x][1], kAttendu[y][x][0], 255}))
                << x << "," << y;
}

TEST_F(BMP, TopDownAndBottomUpFilesDrawUpright)
{
    std::vector<uint8_t> basHaut = Entete(3, 2, 24, 0, 0), hautBas = Entete(3, -2, 24, 0, 0);
    Ligne24(basHaut, 1);
    Ligne24(basHaut, 0);
    Ligne24(hautBas, 0);
    Ligne24(hautBas, 1);
    for (const auto &f : {basHaut, hautBas}) {
        Port(3, 2);
        ASSERT_TRUE(Dessine(f, 3, 2));
        ExpectAttendu(port);
        TeloClosePortOffscreen(port);
        port = nullptr;
    }
}

// The same image as RLE4 with a palette of six: runs, a literal run, a
// delta and an end of bitmap; index 5 is white.
TEST_F(BMP, RLE4CodesDecodeToThePalette)
{
    std::vector<uint8_t> f = Entete(3, 2, 4, 2, 6);
    Couleur(f, 255, 0, 0);
    Couleur(f, 0, 255, 0);
    Couleur(f, 0, 0, 255);
    Couleur(f, 0, 0, 0);
    Couleur(f, 255, 255, 0);
    Couleur(f, 255, 255, 255);
    // Bottom row: black, then a literal yellow, white (two nibbles, padded
    // to an even length), end of line. Top row: a run of red, green
    // alternating over 2 pixels, a run of one blue, end of bitmap.
    f.insert(f.end(), {1, 0x30, 0, 3, 0x45, 0x00, 0, 0, 2, 0x01, 1, 0x20, 0, 1});
    Port(3, 2);
    std::string message;
    ASSERT_TRUE(Dessine(f, 3, 2, &message)) << message;
    ExpectAttendu(port);
}

// Codes that point outside the row, the buffer or the file are dropped
// without touching memory they do not own (the sanitizers watch).
TEST_F(BMP, RunsOutsideTheImageAreCut)
{
    std::vector<uint8_t> f = Entete(3, 2, 8, 1, 2);
    Couleur(f, 0, 0, 0);
    Couleur(f, 255, 0, 0);
    f.insert(f.end(), {255, 1,   // a run far past the row
                       0, 2, 1, 0, // a delta further right
                       0, 255});   // a literal run of 255 bytes the file does not hold
    Port(3, 2);
    ASSERT_TRUE(Dessine(f, 3, 2));
    EXPECT_EQ(Get(port, 0, 1), (Px{0, 0, 255, 255}));
    EXPECT_EQ(Get(port, 2, 1), (Px{0, 0, 255, 255}));
    EXPECT_EQ(Get(port, 0, 0), (Px{0, 0, 0, 255})); // never reached: index 0, black
}

TEST_F(BMP, DamagedFilesFailWithTheirReason)
{
    std::vector<uint8_t> bon = Entete(3, 2, 24, 0, 0);
    Ligne24(bon, 1);
    Ligne24(bon, 0);
    auto avec = [&](size_t i, std::vector<uint8_t> octets) {
        std::vector<uint8_t> v = bon;
        for (size_t k = 0; k < octets.size(); k++)
            v[i + k] = octets[k];
        return v;
    };
    std::vector<uint8_t> palette = Entete(3, 2, 8, 0, 200);
    std::vector<uint8_t> seizeBits = Entete(3, 2, 16, 0, 0);
    seizeBits.resize(seizeBits.size() + 16, 0);
    struct Cas {
        const char *quoi;
        std::vector<uint8_t> octets;
        const char *message;
    } const cas[] = {
        {"not BM", avec(0, {'B', 'A'}), "BMP: Bad header."},
        {"shorter than a file header", std::vector<uint8_t>(bon.begin(), bon.begin() + 10), "BMP: Bad header."},
        {"header cut short", std::vector<uint8_t>(bon.begin(), bon.begin() + 40), "Can't extract bitMapInfo."},
        {"header size below 40", avec(14, {12, 0, 0, 0}), "Can't extract bitMapInfo."},
        {"colour table past the end", palette, "Can't extract bitMapInfo."},
        {"width 0", avec(18, {0, 0, 0, 0}), "Can't extract bitMapInfo."},
        {"negative width", avec(18, {0xFF, 0xFF, 0xFF, 0xFF}), "Can't extract bitMapInfo."},
        {"height 0", avec(22, {0, 0, 0, 0}), "Can't extract bitMapInfo."},
        {"height past 32768", avec(22, {0x01, 0x80, 0, 0}), "Can't extract bitMapInfo."},
        {"rows past the data", avec(22, {0x00, 0x10, 0, 0}), "BMP: The pixel data is incomplete."},
        {"rows wider than the data", avec(18, {0x00, 0x80, 0, 0}), "BMP: The pixel data is incomplete."},
        {"16 bits", seizeBits, "Can't draw a 16 bits BMP to 24-bits"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        Port(3, 2);
        std::string message;
        EXPECT_FALSE(Dessine(c.octets, 3, 2, &message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Get(port, 0, 0), Grey(255)); // nothing drawn
        TeloClosePortOffscreen(port);
        port = nullptr;
    }
}

TEST_F(BMP, SizeAndResolutionComeFromTheHeader)
{
    std::vector<uint8_t> f = Entete(3, -2, 24, 0, 0);
    Handle h = HandleDe(f);
    Rect r = {};
    int16_t ppm = -1;
    ASSERT_TRUE(GetTailleBMP(h, &r, &ppm));
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 2);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(ppm, 2835);
    // Below 11 pixels per metre the resolution is not reported.
    (*h)[38] = 10;
    (*h)[39] = 0;
    ppm = -1;
    ASSERT_TRUE(GetTailleBMP(h, &r, &ppm));
    EXPECT_EQ(ppm, -1);
    (*h)[0] = 'X';
    EXPECT_FALSE(GetTailleBMP(h, &r, nullptr));
    DisposeHandle(h);
}

// An 8-bit offscreen whose pixels are set index by index.
GrafPtr Offscreen8(int16_t w, int16_t h, const std::vector<std::vector<uint8_t>> &lignes)
{
    GrafPtr saved = qd.thePort;
    GrafPtr off = TeloCreatePortOffscreenScaled(w, h, 8, 1);
    _SetPort(saved);
    Rect b;
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(off, &b, &rowBytes, &depth);
    EXPECT_EQ(depth, 8);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            base[y * rowBytes + x] = lignes[y][x];
    return off;
}

TEST_F(BMP, LongRowsWriteAsRunsOf255)
{
    // Row 0 (written last): 300 pixels of index 5; row 1 (written first):
    // 299 of index 7 and a lone index 9.
    std::vector<uint8_t> haut(300, 5), bas(300, 7);
    bas[299] = 9;
    GrafPtr off = Offscreen8(300, 2, {haut, bas});
    const std::string path = TestPath("runs.bmp");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(EcritBMP8RLE(off, 300, 2, 72, f));
    ASSERT_EQ(fclose(f), 0);
    TeloClosePortOffscreen(off);
    const std::vector<uint8_t> v = ReadFileBytes(path);
    // 14 + 40 + 1024 bytes of headers and table, then the codes.
    const std::vector<uint8_t> codes = {255, 7, 44, 7, 1, 9, 0, 0, 255, 5, 45, 5, 0, 0};
    ASSERT_EQ(v.size(), 1078u + codes.size());
    EXPECT_EQ(std::vector<uint8_t>(v.begin() + 1078, v.end()), codes);
    EXPECT_EQ(v[0], 'B');
    EXPECT_EQ(v[1], 'M');
    EXPECT_EQ(Lit32(v, 2), v.size());
    EXPECT_EQ(Lit32(v, 10), 1078u);
    EXPECT_EQ(Lit32(v, 14), 40u);
    EXPECT_EQ(Lit32(v, 18), 300u);
    EXPECT_EQ(Lit32(v, 22), 2u);
    EXPECT_EQ(v[28], 8);
    EXPECT_EQ(Lit32(v, 30), 1u);
    EXPECT_EQ(Lit32(v, 34), codes.size());
    EXPECT_EQ(Lit32(v, 38), 2834u); // 72 dpi: truncate(72 x 39.37...) pixels per metre
    EXPECT_EQ(Lit32(v, 46), 0u);
    // Table entry 5 is the colour of index 5, blue first.
    RGBColor c;
    Index2Color(5, &c);
    EXPECT_EQ(v[54 + 5 * 4], c.blue >> 8);
    EXPECT_EQ(v[54 + 5 * 4 + 1], c.green >> 8);
    EXPECT_EQ(v[54 + 5 * 4 + 2], c.red >> 8);
    EXPECT_EQ(v[54 + 5 * 4 + 3], 0);
}

TEST_F(BMP, WrittenPictureIsAnRLE8FileThatPillowReads)
{
    if (!PillowPresent())
        GTEST_SKIP() << "python3-pil is not installed";
    Port(8, 8);
    // A 20 x 10 picture framed at (10, 20): its left half painted red.
    PictBuilder p(10, 20, 30, 30);
    p.Op(0x001A);
    p.BE(0xFFFF);
    p.BE(0);
    p.BE(0);
    p.RectOp(0x0031, 10, 20, 20, 30);
    Handle pic = p.Finish();
    const Rect cadre = R(10, 20, 30, 30);
    const std::string path = TestPath("picture.bmp");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(EcritPictureBMP(pic, &cadre, &cadre, 150, f, 0));
    ASSERT_EQ(fclose(f), 0);
    DisposeHandle(pic);
    int status = -1;
    const std::string genre = RunProgram({"identify", "-format", "%w %h %C", path}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(genre, "20 10 RLE\n");
    const std::vector<uint8_t> v = ReadFileBytes(path);
    ASSERT_GT(v.size(), 54u);
    EXPECT_EQ(v[28], 8);
    EXPECT_EQ(Lit32(v, 30), 1u);
    // Pillow's decoding: left half red, right half white.
    const std::string pixels =
        RunProgram({"/usr/bin/python3", "-c",
                    "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                    "print(im.size, im.getpixel((2, 5)), im.getpixel((15, 5)))",
                    path},
                   &status);
    EXPECT_EQ(status, 0);
    const RGBColor rouge8 = {0xFFFF, 0, 0};
    RGBColor r;
    Index2Color(Color2Index(&rouge8), &r);
    const std::string attendu = "(20, 10) (" + std::to_string(r.red >> 8) + ", " + std::to_string(r.green >> 8) +
                                ", " + std::to_string(r.blue >> 8) + ") (255, 255, 255)\n";
    EXPECT_EQ(pixels, attendu);
}

// A file that cannot grow past a few hundred bytes: the write fails, the
// answer is false and the file holds no half-written bitmap.
TEST_F(BMP, FailedWriteAnswersFalseAndLeavesNoPartialFile)
{
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit avant, limite;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    limite = avant;
    limite.rlim_cur = 600;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    GrafPtr off = Offscreen8(40, 40, std::vector<std::vector<uint8_t>>(40, std::vector<uint8_t>(40, 3)));
    const std::string path = TestPath("partial.bmp");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(EcritBMP8RLE(off, 40, 40, 72, f));
    fclose(f);
    setrlimit(RLIMIT_FSIZE, &avant);
    TeloClosePortOffscreen(off);
    EXPECT_EQ(ReadFileBytes(path).size(), 0u);
}

} // namespace

}  // namespace sbmp_test
