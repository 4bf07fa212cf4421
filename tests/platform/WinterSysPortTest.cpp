// Port pixels: sizes with margins and scale, keeping old pixels when a
// port grows, refusing rows that do not fit, and offscreens to and from
// image files.
#include "ChildProcess.h"
#include "DrawPicture.h"
#include "LegacyPort.h"
#include "Pictures.h"
#include "Shapes.h"
#include "PixelTestSupport.h"
#include "PngCodec.h"
#include "TestSupport.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "WinterSysPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace winter_sys_port_test {

namespace {

struct WindowPort {
    GrafPort port{};
    WindowPort(int16_t margin, int16_t scale)
    {
        StartPixelTests();
        OpenPortWithScale(&port, scale);
        port.pixelDepth = 32;
        port.frameMargins = {margin, margin, margin, margin};
    }
    ~WindowPort() { ClosePort(&port); }
    uint8_t *Px(int32_t x, int32_t y) { return (uint8_t *)port.pixelBuffer + (size_t)y * port.portBits.rowBytes + (size_t)x * 4; }
};

} // namespace

TEST(TeloPortSize, MarginsAndScaleSizeTheBufferAndPlaceThePixelBase)
{
    WindowPort w(2, 2);
    TeloPortSize(&w.port, 100, 50, 0, 0, true);
    EXPECT_EQ(208, w.port.pixelWidth);
    EXPECT_EQ(108, w.port.pixelHeight);
    EXPECT_EQ(208u * 4, w.port.portBits.rowBytes);
    EXPECT_EQ(w.port.pixelBuffer + 4 * 208 * 4 + 4 * 4, w.port.originPixel);
    EXPECT_EQ(255, w.Px(207, 107)[3]) << "new pixels are white, every byte 255";
}

TEST(TeloPortSize, GrowingKeepsOldPixelsAtTheCopyPoint)
{
    WindowPort w(0, 1);
    TeloPortSize(&w.port, 4, 3, 0, 0, true);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++)
            for (int k = 0; k < 4; k++)
                w.Px(x, y)[k] = (uint8_t)(10 * y + x);
    TeloPortSize(&w.port, 8, 6, 2, 1, false);
    ASSERT_EQ(8, w.port.pixelWidth);
    EXPECT_EQ(0, w.Px(2, 1)[0]);
    EXPECT_EQ(23, w.Px(5, 3)[3]);
    // Outside the old 4 x 3 pixels now at (2, 1).
    const int outside[][2] = {{0, 0}, {1, 5}, {6, 1}, {7, 5}, {3, 4}};
    for (const auto &p : outside)
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(255, w.Px(p[0], p[1])[k]) << p[0] << "," << p[1];
}

TEST(TeloPortSize, SameSizeWithoutForceKeepsTheBuffer)
{
    WindowPort w(1, 1);
    TeloPortSize(&w.port, 20, 10, 0, 0, true);
    Ptr before = w.port.pixelBuffer;
    TeloPortSize(&w.port, 20, 10, 0, 0, false);
    EXPECT_EQ(before, w.port.pixelBuffer);
}

TEST(TeloPortSize, SidesPastSixteenBitsOfPixelsLeaveThePortAsItWas)
{
    WindowPort w(0, 2);
    TeloPortSize(&w.port, 100, 10, 0, 0, true);
    Ptr before = w.port.pixelBuffer;
    // 16384 points at scale 2 would be 32768 pixels wide.
    TeloPortSize(&w.port, 16384, 10, 0, 0, true);
    EXPECT_EQ(before, w.port.pixelBuffer);
    EXPECT_EQ(200, w.port.pixelWidth);
    EXPECT_EQ(800u, w.port.portBits.rowBytes);
    // 4100 points x 2 x 4 bytes is 32800 bytes a row: kept in full.
    TeloPortSize(&w.port, 4100, 10, 0, 0, true);
    EXPECT_EQ(8200, w.port.pixelWidth);
    EXPECT_EQ(32800u, w.port.portBits.rowBytes);
}

TEST(TeloPortSize, GreyPortsGetTheGreyPalette)
{
    WindowPort w(0, 1);
    w.port.pixelDepth = 8;
    w.port.device = kTeloGrayDownDevice;
    TeloPortSize(&w.port, 4, 4, 0, 0, true);
    WinterDrawArea *area = (WinterDrawArea *)w.port.drawArea[0];
    ASSERT_EQ(256, area->paletteCount);
    EXPECT_EQ(255, area->palette[0]);
    EXPECT_EQ(0, area->palette[3 * 255]);
}

TEST(ImageConversion, OffscreenWithoutOpacityEncodesOpaqueToFileAndHandle)
{
    StartPixelTests();
    GrafPort *off = NewOffscreen(3, 2);
    Set(off, 0, 0, {10, 20, 30, 0});
    Set(off, 2, 1, {200, 100, 50, 7});
    Handle h = SystemDependantCvtOffscreenToHandle("png", off, 72, 2);
    ASSERT_NE(nullptr, h);
    std::string path = TestPath("off.png");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_EQ(1, SystemDependantCvtOffscreenToImage("png", off, 72, f, 2));
    fclose(f);
    std::vector<unsigned char> file = ReadFileBytes(path);
    ASSERT_EQ((size_t)GetTailleHandle(h), file.size());
    EXPECT_EQ(0, memcmp(*h, file.data(), file.size()));

    int32_t w = 0, hh = 0;
    uint8_t *rgba = (uint8_t *)GrImageToRawData(*h, GetTailleHandle(h), nullptr, &w, &hh);
    ASSERT_NE(nullptr, rgba);
    ASSERT_EQ(3, w);
    ASSERT_EQ(2, hh);
    EXPECT_EQ(30, rgba[0]);
    EXPECT_EQ(10, rgba[2]);
    EXPECT_EQ(255, rgba[3]);
    EXPECT_EQ(50, rgba[5 * 4]);
    EXPECT_EQ(200, rgba[5 * 4 + 2]);
    EXPECT_EQ(255, rgba[5 * 4 + 3]);
    GrDisposeData(rgba);
    // Any standard reader agrees.
    int status = -1;
    std::string dump = RunProgram({"convert", path, "-depth", "8", "txt:-"}, &status);
    EXPECT_EQ(0, status);
    EXPECT_NE(std::string::npos, dump.find("2,1: (50,100,200")) << dump;
    DisposeHandleMem(h);
    TeloClosePortOffscreen(off);
}

TEST(ImageConversion, DecodedImageHasOpacityOnlyWhenTransparent)
{
    StartPixelTests();
    const uint8_t opaque[] = {1, 2, 3, 255, 4, 5, 6, 255};
    const uint8_t clear[] = {1, 2, 3, 255, 4, 5, 6, 128};
    for (const uint8_t *pixels : {opaque, clear}) {
        int32_t length = 0;
        void *png = GrRawDataToImage(pixels, 2, 1, "png", 72, 100, &length);
        ASSERT_NE(nullptr, png);
        Handle h = NewHandleMem(length, TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, png, (size_t)length);
        GrDisposeData(png);
        GrafPort *off = SystemDependantConvertImageToOffscreen(h);
        ASSERT_NE(nullptr, off);
        EXPECT_EQ(pixels == clear, off->opacityInAlpha != 0);
        Px p = Get(off, 1, 0);
        EXPECT_EQ(4, p.r);
        EXPECT_EQ(6, p.b);
        EXPECT_EQ(pixels[7], p.a);
        TeloClosePortOffscreen(off);
        DisposeHandleMem(h);
    }
}

TEST(ImageConversion, DamagedImageDataGivesNothing)
{
    const uint8_t pixels[] = {1, 2, 3, 255};
    int32_t length = 0;
    uint8_t *png = (uint8_t *)GrRawDataToImage(pixels, 1, 1, "png", 72, 100, &length);
    ASSERT_NE(nullptr, png);
    int32_t w = 1, h = 1;
    // Cut inside the image data, and a chunk length running past the end.
    EXPECT_EQ(nullptr, GrImageToRawData(png, length - 20, nullptr, &w, &h));
    EXPECT_EQ(0, w);
    png[33] = 0x7F;
    EXPECT_EQ(nullptr, GrImageToRawData(png, length, nullptr, &w, &h));
    GrDisposeData(png);
    EXPECT_EQ(nullptr, GrRawDataToImage(pixels, 1, 1, "PNG", 72, 100, &length));
    EXPECT_EQ(0, length);
}

TEST(PngWriter, ColourTypeFollowsTheContent)
{
    StartPixelTests();
    struct Case {
        int colours;
        bool alpha, trueColour;
        int type;
    } cases[] = {{1, false, false, 0}, {1, true, false, 4}, {255, false, false, 3},
                 {256, false, false, 2}, {2, true, false, 6}, {1, false, true, 2}};
    for (const Case &c : cases) {
        GrafPort *off = NewOffscreen(16, 16);
        for (int i = 0; i < 256; i++) {
            uint8_t v = (uint8_t)(i < c.colours ? i : 0);
            Set(off, i % 16, i / 16, c.colours == 1 ? Px{255, 255, 255, 255} : Px{v, 3, 9, 255});
        }
        Handle png = CvtOffscreenToPngHandle(off, c.alpha, c.trueColour, "", "", "", "");
        ASSERT_NE(nullptr, png);
        // IHDR's colour type sits at byte 25 (signature 8, length 4, type 4,
        // then width, height and the bit depth).
        EXPECT_EQ(c.type, (uint8_t)(*png)[25]) << c.colours << " colours";
        DisposeHandleMem(png);
        TeloClosePortOffscreen(off);
    }
}

TEST(ImageConversion, PixMapHandleNamesThePortsBitsAndPixels)
{
    StartPixelTests();
    GrafPort *off = NewOffscreen(4, 3);
    PixMap **pm = TeloGetGWorldPixMap(off);
    ASSERT_NE(nullptr, pm);
    EXPECT_EQ((void *)&off->portBits, (void *)*pm);
    EXPECT_EQ((void *)PixelAt(off, 0, 0), (void *)TeloGetPixBaseAddr(pm));
    EXPECT_EQ(pm, TeloGetGWorldPixMap(off)); // one handle per port
    TeloClosePortOffscreen(off);
}

namespace {

// A PNM image as rows of red, green, blue; empty when unreadable.
struct Ppm {
    int w = 0, h = 0;
    std::string rgb;
    const uint8_t *At(int x, int y) const { return (const uint8_t *)rgb.data() + ((size_t)y * w + x) * 3; }
};

// Runs a decoder with its standard output in a file; its exit status.
int RunToFile(const std::vector<std::string> &args, const std::string &out)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// giftopnm writes a bitmap (P4) or a grey map (P5) when the colours allow.
Ppm ReadPpm(const std::string &text)
{
    Ppm p;
    int kind = 0, maxval = 1, used = 0;
    if (sscanf(text.c_str(), "P%d %d %d%n", &kind, &p.w, &p.h, &used) != 3 || kind < 4 || kind > 6)
        return Ppm();
    if (kind != 4) {
        int more = 0;
        if (sscanf(text.c_str() + used, "%d%n", &maxval, &more) != 1 || maxval != 255)
            return Ppm();
        used += more;
    }
    const uint8_t *data = (const uint8_t *)text.data() + used + 1;
    size_t rowBytes = kind == 4 ? ((size_t)p.w + 7) / 8 : (size_t)p.w * (kind == 5 ? 1 : 3);
    if (p.w < 1 || p.h < 1 || text.size() < (size_t)used + 1 + rowBytes * p.h)
        return Ppm();
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            const uint8_t *row = data + rowBytes * y;
            uint8_t v = kind == 4 ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255) : row[kind == 5 ? x : 3 * x];
            if (kind == 6)
                p.rgb.append((const char *)row + 3 * x, 3);
            else
                p.rgb.append(3, (char)v);
        }
    return p;
}

} // namespace

// A recorded page exported as JPEG and GIF: the standard decoders read both
// files, and chosen pixels are those of the same picture drawn into an
// offscreen of the page's size.
TEST(ImageConversion, PictureExportsAsJpegAndGifThatOtherReadersDecode)
{
    StartPixelTests();
    // The picture: a red block top left and a blue block bottom right of a
    // 60 x 40 frame, and a black line across the top.
    GrafPort *saved = qd.thePort;
    GrafPort *scratch = OpenLegacyPort(60, 40);
    ASSERT_NE(nullptr, scratch);
    Rect pictureOwn = R(0, 0, 60, 40);
    Handle pic = OpenPicture(&pictureOwn);
    ASSERT_NE(nullptr, pic);
    const RGBColor red = {0xFFFF, 0, 0}, blue = {0, 0, 0xFFFF}, black = {0, 0, 0};
    Rect block = R(0, 0, 30, 20);
    RGBForeColor(&red);
    PaintRect(&block);
    block = R(30, 20, 60, 40);
    RGBForeColor(&blue);
    PaintRect(&block);
    Rect line = R(0, 0, 60, 2);
    RGBForeColor(&black);
    PaintRect(&line);
    ClosePicture();
    CloseLegacyPort(scratch);
    _SetPort(saved);

    // The page (20, 10)-(100, 70), the picture drawn at (30, 20): 10 in.
    Rect page = R(20, 10, 100, 70), placed = R(30, 20, 90, 60);
    GrafPort *reference = NewOffscreen(80, 60);
    _SetPort(reference);
    Rect all = R(0, 0, 80, 60), drawn = R(10, 10, 70, 50);
    BackPat(&qd.white);
    EraseRect(&all);
    DrawPicture(pic, &drawn);
    _SetPort(saved);

    const int chosen[][2] = {{2, 2}, {78, 58}, {20, 20}, {15, 25}, {55, 40}, {65, 45}, {40, 10}, {12, 11}, {5, 55}};
    struct Road {
        const char *type;
        std::vector<std::string> reader;
        int tolerance;
    } roads[] = {{"gif", {"giftopnm"}, 0}, {"jpg", {"djpeg", "-pnm"}, 24}};
    for (const Road &road : roads) {
        std::string path = TestPath(std::string("page.") + road.type);
        FILE *f = fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(1, SystemDependantCvtPictToImage(road.type, pic, &page, &placed, 72, f, 2)) << road.type;
        ASSERT_EQ(0, fclose(f));
        std::vector<std::string> argv = road.reader;
        argv.push_back(path);
        std::string ppm = path + ".ppm";
        EXPECT_EQ(0, RunToFile(argv, ppm)) << road.type;
        std::vector<unsigned char> bytes = ReadFileBytes(ppm);
        Ppm decoded = ReadPpm(std::string(bytes.begin(), bytes.end()));
        ASSERT_EQ(80, decoded.w) << road.type;
        ASSERT_EQ(60, decoded.h) << road.type;
        for (const auto &c : chosen) {
            // JPEG blurs edges: only the middles of flat areas are compared.
            bool flat = true;
            for (int dy = -4; dy <= 4; dy++)
                for (int dx = -4; dx <= 4; dx++) {
                    int x = std::min(79, std::max(0, c[0] + dx)), y = std::min(59, std::max(0, c[1] + dy));
                    flat = flat && Get(reference, x, y) == Get(reference, c[0], c[1]);
                }
            if (road.tolerance && !flat)
                continue;
            Px want = Get(reference, c[0], c[1]);
            const uint8_t *got = decoded.At(c[0], c[1]);
            EXPECT_NEAR(want.r, got[0], road.tolerance) << road.type << " at " << c[0] << "," << c[1];
            EXPECT_NEAR(want.g, got[1], road.tolerance) << road.type << " at " << c[0] << "," << c[1];
            EXPECT_NEAR(want.b, got[2], road.tolerance) << road.type << " at " << c[0] << "," << c[1];
        }
    }
    // The reference itself shows the page: white margin, red and blue.
    EXPECT_EQ(Grey(255), Get(reference, 2, 2));
    EXPECT_EQ((Px{0, 0, 255, 255}), Get(reference, 20, 20));
    EXPECT_EQ((Px{255, 0, 0, 255}), Get(reference, 55, 40));
    TeloClosePortOffscreen(reference);
    KillPicture(pic);
}

}  // namespace winter_sys_port_test
