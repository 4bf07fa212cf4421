// Drawing pictures into a port: the caller's colour, pen and clip survive a
// picture that changes them; a converted picture is a PICT that ImageMagick
// reads back pixel for pixel; PICTs written by ImageMagick and netpbm draw
// their source pixels.
#include "CopyBits.h"
#include "LegacyPort.h"
#include "PictBuilder.h"
#include "PictConvert.h"
#include "DrawPicture.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Pictures.h"
#include "Regions.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace draw_picture_test {

namespace {

const int kW = 64, kH = 48, kFileHeader = 512;

// Runs a program with its standard output into a file (or /dev/null) and
// its error into another; the exit status, -1 when it could not run.
int Spawn(const std::vector<std::string> &args, const std::string &out = "/dev/null",
        const std::string &err = "/dev/null")
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back((char *)a.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool HaveProgram(const char *name)
{
    const char *path = getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos)
            end = dirs.size();
        std::string file = dirs.substr(at, end - at) + "/" + name;
        if (access(file.c_str(), X_OK) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

// A few flat colour blocks (netpbm's PICT writer takes up to 256 colours).
void SourcePixel(int x, int y, uint8_t *rgb)
{
    static const uint8_t kColours[6][3] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255},
                                           {250, 200, 20}, {30, 30, 30}, {255, 255, 255}};
    const uint8_t *c = kColours[(x / 16 + y / 16 * 4) % 6];
    memcpy(rgb, c, 3);
}

std::vector<uint8_t> SourceRGB()
{
    std::vector<uint8_t> rgb((size_t)kW * kH * 3);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            SourcePixel(x, y, &rgb[((size_t)y * kW + x) * 3]);
    return rgb;
}

// The number of pixels of the port that differ from the source.
int Differences(GrafPort *port)
{
    int n = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            uint8_t want[3];
            SourcePixel(x, y, want);
            Px p = Get(port, x, y);
            if (p.r != want[0] || p.g != want[1] || p.b != want[2])
                n++;
        }
    return n;
}

std::string Text(const std::string &path)
{
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

Handle PictFromFile(const std::string &path)
{
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    if (bytes.size() <= (size_t)kFileHeader)
        return nullptr;
    Handle h = NewHandleMem((Size)(bytes.size() - kFileHeader), TELO_FOURCC('t', 'f', 'i', 'l'));
    memcpy(*h, bytes.data() + kFileHeader, bytes.size() - kFileHeader);
    return h;
}

class DrawPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(kW, kH);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        Fill(port, Px{200, 200, 200, 255});
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    GrafPort *port = nullptr;
};

} // namespace

// The picture sets a red foreground, an 8-point pen and a clip of 10 x 10,
// then paints the whole frame: only the clip turns red, and the caller's
// blue, pen and clip are as they were.
TEST_F(DrawPictureTest, CallerKeepsItsColourPenAndClip)
{
    PictBuilder b(0, 0, kW, kH);
    b.Op(0x1A);
    b.W(0xFFFF), b.W(0), b.W(0);
    b.Op(0x07);
    b.W(8), b.W(8);
    b.Op(0x01);
    b.W(10), b.W(5), b.W(5), b.W(15), b.W(15);
    b.RectOp(0x31, 0, 0, kW, kH);
    Handle pic = b.Finish();

    RGBColor blue = {0, 0, 0xFFFF};
    RGBForeColor(&blue);
    PenSize(2, 3);
    Rect clip = R(1, 1, 60, 40);
    ClipRect(&clip);
    Rect all = R(0, 0, kW, kH);
    DrawPicture(pic, &all);
    WritePortArtifact("drawpicture-state.png", port, kW, kH);

    Px red = Get(port, 10, 10);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(Get(port, 30, 30).r, 200) << "outside the picture's clip";
    EXPECT_EQ(port->rgbFgColor.blue, 0xFFFF);
    EXPECT_EQ(port->rgbFgColor.red, 0);
    EXPECT_EQ(port->pnSize.h, 2);
    EXPECT_EQ(port->pnSize.v, 3);
    Rect now = (*port->clipRgn)->rgnBBox;
    EXPECT_EQ(now.left, 1);
    EXPECT_EQ(now.bottom, 40);
    DisposeHandleMem(pic);
}

// A picture recorded with an image, converted and saved behind the 512-byte
// file header, reads back in ImageMagick as exactly its source.
TEST_F(DrawPictureTest, ConvertedPictureReadsBackInImageMagick)
{
    if (!HaveProgram("convert") || !HaveProgram("compare"))
        GTEST_SKIP() << "ImageMagick is not installed";
    GrafPort *legacy = OpenLegacyPort(kW, kH);
    ASSERT_NE(legacy, nullptr);
    GrafPort *src = NewOffscreen(kW, kH);
    std::vector<uint8_t> rgb = SourceRGB();
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            const uint8_t *c = &rgb[((size_t)y * kW + x) * 3];
            Set(src, x, y, Px{c[2], c[1], c[0], 255});
        }
    Rect all = R(0, 0, kW, kH);
    Handle pic = OpenPicture(&all);
    CopyBits(&src->portBits, &legacy->portBits, &all, &all, srcCopy, nullptr);
    ClosePicture();
    TeloClosePortOffscreen(src);
    CloseLegacyPort(legacy);
    _SetPort(port);
    ASSERT_TRUE(CvtPict2MacPict(pic, 0));

    std::vector<uint8_t> file(kFileHeader, 0);
    file.insert(file.end(), (uint8_t *)*pic, (uint8_t *)*pic + GetTailleHandle(pic));
    DisposeHandleMem(pic);
    std::string pict = TestPath("t.pict"), png = TestPath("t.png"), source = TestPath("source.png");
    ASSERT_TRUE(WriteFileBytes(pict, file.data(), file.size()));
    std::vector<uint8_t> encoded = EncodePng(kW, kH, rgb);
    ASSERT_TRUE(WriteFileBytes(source, encoded.data(), encoded.size()));
    std::string log = TestPath("convert.txt");
    ASSERT_EQ(Spawn({"convert", pict, png}, "/dev/null", log), 0) << Text(log);
    std::string metric = TestPath("metric.txt");
    Spawn({"compare", "-metric", "AE", source, png, "null:"}, "/dev/null", metric);
    EXPECT_EQ(Text(metric), "0");
}

// PICTs written by ImageMagick and by netpbm (the 512-byte header taken off)
// drawn into 64 x 48 give their source's pixels.
TEST_F(DrawPictureTest, PicturesOfOtherProgramsDrawTheirSource)
{
    std::vector<uint8_t> rgb = SourceRGB();
    std::string ppm = TestPath("source.ppm");
    std::string header = "P6\n" + std::to_string(kW) + " " + std::to_string(kH) + "\n255\n";
    std::vector<uint8_t> file(header.begin(), header.end());
    file.insert(file.end(), rgb.begin(), rgb.end());
    ASSERT_TRUE(WriteFileBytes(ppm, file.data(), file.size()));
    struct Writer {
        const char *program;
        std::vector<std::string> args;
        bool toStdout;
    };
    std::string out = TestPath("other.pict");
    const Writer writers[] = {{"convert", {"convert", ppm, "PICT:" + out}, false},
                              {"ppmtopict", {"ppmtopict", ppm}, true}};
    for (const Writer &w : writers) {
        if (!HaveProgram(w.program)) {
            ADD_FAILURE() << w.program << " is not installed";
            continue;
        }
        ASSERT_EQ(Spawn(w.args, w.toStdout ? out : "/dev/null"), 0) << w.program;
        Handle pic = PictFromFile(out);
        ASSERT_NE(pic, nullptr) << w.program;
        Fill(port, Px{7, 7, 7, 255});
        Rect all = R(0, 0, kW, kH);
        DrawPicture(pic, &all);
        WritePortArtifact(std::string("drawpicture-") + w.program + ".png", port, kW, kH);
        EXPECT_EQ(Differences(port), 0) << w.program;
        DisposeHandleMem(pic);
    }
}

namespace {

const int kPageW = 120, kPageH = 160;

// A page of four staves as the staff drawing makes it: each staff's lines
// under the page's clip, its clef under a clip narrowed to the staff's band,
// then the page's clip again for the next staff.
void DrawStaves()
{
    const Rect page = R(0, 0, kPageW, kPageH);
    ForeColor(kTeloBlackColor);
    for (int staff = 0; staff < 4; staff++) {
        const int16_t top = (int16_t)(12 + staff * 36);
        ClipRect(&page);
        for (int16_t line = 0; line < 5; line++) {
            FMoveTo(10, top + 4 * line + 0.5f);
            FLineTo(110, top + 4 * line + 0.5f);
        }
        const Rect band = R(10, (int16_t)(top - 6), 110, (int16_t)(top + 22));
        ClipRect(&band);
        const FRect clef = {12, top - 10.0f, 20, top + 26.0f}; // taller than the band
        FDrawRect(kFVerbPaint, &clef);
    }
    ClipRect(&page);
}

} // namespace

// The page recorded as a picture and played back shows every staff that the
// page drawn directly shows, pixel for pixel: a clip that the picture
// narrows for one staff does not stay narrow for the next.
TEST_F(DrawPictureTest, ARecordedPageOfStavesPlaysBackAsDrawn)
{
    const Rect page = R(0, 0, kPageW, kPageH);
    GrafPort *direct = NewOffscreen(kPageW, kPageH), *played = NewOffscreen(kPageW, kPageH);
    ASSERT_NE(direct, nullptr);
    ASSERT_NE(played, nullptr);
    _SetPort(direct);
    Fill(direct, Grey(255));
    DrawStaves();

    _SetPort(port);
    Handle pic = OpenPicture(&page);
    ASSERT_NE(pic, nullptr);
    DrawStaves();
    ClosePicture();

    _SetPort(played);
    Fill(played, Grey(255));
    const Rect clip = R(0, 0, kPageW, 130); // the caller's clip still holds
    ClipRect(&clip);
    DrawPicture(pic, &page);
    WritePortArtifact("drawpicture-staves-direct.png", direct, kPageW, kPageH);
    WritePortArtifact("drawpicture-staves-played.png", played, kPageW, kPageH);

    int dark = 0, differences = 0;
    for (int y = 0; y < kPageH; y++)
        for (int x = 0; x < kPageW; x++) {
            const bool want = y < 130 && Get(direct, x, y).r < 128, got = Get(played, x, y).r < 128;
            dark += want;
            differences += want != got;
        }
    EXPECT_GT(dark, 4 * 5 * 90) << "four staves of five lines";
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(Get(played, 15, 130).r, 255) << "the last clef stops at the caller's clip";
    EXPECT_LT(Get(played, 15, 129).r, 128);
    _SetPort(port);
    KillPicture(pic);
    TeloClosePortOffscreen(direct);
    TeloClosePortOffscreen(played);
}

}  // namespace draw_picture_test
