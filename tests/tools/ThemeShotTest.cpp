// The theme picture tool: the vector look's default push button through
// its pulse in the classic style, light and dark, its solid face in the
// installed flat theme, the skinned theme's built-in frames, a box the
// vector look does not draw, and bad command lines.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace theme_shot_test {

namespace {

std::string BinaryDir()
{
    const char *b = getenv("BREVANO_BINARY_DIR");
    return b && *b ? b : ".";
}

// A theme folder drawn by hand in the classic style.
std::string ClassicTheme()
{
    const std::string folder = TestPath("Classic vector");
    mkdir(folder.c_str(), 0755);
    const std::string setup = "DRAWBYHAND 1\nMACOSVERS 10\nDARKMODE 1\n";
    EXPECT_TRUE(WriteFileBytes(folder + "/Setup.txt", setup.data(), setup.size()));
    return folder;
}

// The colours themeshot prints at the probes, by "x,y".
std::map<std::string, unsigned> Shot(const std::vector<std::string> &options, const std::string &folder,
                                     const std::string &widget, int *status)
{
    std::vector<std::string> argv = {BinaryDir() + "/tools/themeshot"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(folder);
    argv.push_back(widget);
    argv.push_back(TestPath("shot.png"));
    const std::string out = RunProgram(argv, status);
    std::map<std::string, unsigned> colours;
    size_t at = 0;
    while (at < out.size()) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            colours[line.substr(0, space)] = (unsigned)strtoul(line.c_str() + space + 1, nullptr, 16);
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return colours;
}

void ExpectNear(unsigned got, unsigned want, int slack, const std::string &what)
{
    for (int shift : {16, 8, 0})
        EXPECT_NEAR((int)(got >> shift & 0xFF), (int)(want >> shift & 0xFF), slack) << what << " " << std::hex << got;
}

bool IsPng(const std::string &path)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    return bytes.size() > 8 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

const std::vector<std::string> kProbes = {"--size", "100x100", "--at", "50,11", "--at", "50,50", "--at", "50,88"};

} // namespace

// The default push button's three stops at the top, middle and bottom of
// its face: darker at phases 0 and 80, lighter at 40, half-way at 20; in
// dark mode one blue from 0x0063FF.
TEST(ThemeShot, TheClassicDefaultButtonPulses)
{
    const std::string folder = ClassicTheme();
    struct Case {
        bool dark;
        int phase;
        unsigned top, middle, bottom;
    } cases[] = {{false, 0, 0xCBE1F3, 0x70ADEF, 0xBCE0F3},  {false, 80, 0xCBE1F3, 0x70ADEF, 0xBCE0F3},
                 {false, 40, 0xE1F7FF, 0x88C6FB, 0xCEF5FE}, {false, 20, 0xD6ECF9, 0x7CB9F5, 0xC5EAF8},
                 {true, 0, 0x0063FF, 0x0063FF, 0x0063FF},   {true, 40, 0x00A4FF, 0x00A4FF, 0x00A4FF}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << k.phase << (k.dark ? " dark" : ""));
        std::vector<std::string> options = kProbes;
        if (k.dark)
            options.insert(options.begin(), "--dark");
        int status = -1;
        std::map<std::string, unsigned> c = Shot(options, folder, "button:0:1:" + std::to_string(k.phase) + ":1",
                                                 &status);
        ASSERT_EQ(status, 0);
        ExpectNear(c["50,11"], k.top, 6, "top");
        ExpectNear(c["50,50"], k.middle, 4, "middle");
        ExpectNear(c["50,88"], k.bottom, 6, "bottom");
        EXPECT_TRUE(IsPng(TestPath("shot.png")));
    }
}

// The installed vector theme is flat: one solid accent at every phase; a
// pop-up box is not one the vector look draws, and leaves the dialog
// ground (the theme's 236 grey) as it was.
TEST(ThemeShot, TheInstalledThemeIsFlat)
{
    const std::string installed = BinaryDir() + "/Themes/Ubuntu 9.1";
    for (const char *phase : {"0", "40"}) {
        int status = -1;
        std::map<std::string, unsigned> c = Shot(kProbes, installed, std::string("button:0:1:") + phase + ":1",
                                                 &status);
        ASSERT_EQ(status, 0);
        for (const char *at : {"50,11", "50,50", "50,88"})
            ExpectNear(c[at], 0x7CB3F6, 1, at);
    }
    int status = -1;
    std::map<std::string, unsigned> c = Shot(kProbes, installed, "box:1005:1:0", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(c["50,50"], 0xECECECu);
    EXPECT_EQ(c["50,11"], 0xECECECu);
}

// The skinned theme draws its push button and group boxes from its pieces,
// 6 pixels outside the rectangle asked for; the pressed button's edge is
// darker than the active one's.
TEST(ThemeShot, TheSkinnedThemeDrawsItsBoxes)
{
    const std::string ardoise = BinaryDir() + "/Themes/Ardoise";
    int status = -1;
    const std::vector<std::string> options = {"--size", "100x40", "--at", "50,4", "--at", "50,2", "--at", "30,20"};
    std::map<std::string, unsigned> active = Shot(options, ardoise, "box:1004:1:0", &status);
    ASSERT_EQ(status, 0);
    std::map<std::string, unsigned> pressed = Shot(options, ardoise, "box:1004:2:0", &status);
    ASSERT_EQ(status, 0);
    const unsigned ground = active["50,2"];
    EXPECT_NE(active["50,4"], ground) << "the top edge";
    EXPECT_LT(pressed["50,4"] & 0xFF, active["50,4"] & 0xFF) << "pressed is darker";
    EXPECT_EQ(active["30,20"], ground) << "no centre is filled";
    std::map<std::string, unsigned> group = Shot(options, ardoise, "box:1003:1:0", &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(group["50,4"], ground);
}

// Ardoise's vertical scroll bar, 16 pixels wide: its arrow boxes hold
// triangles pointing up and down (they were once its ticked check box and
// its radio button). Across the up arrow's box the ink is narrow near its
// top and wide near its bottom, and the other way round in the down arrow.
TEST(ThemeShot, ArdoisesScrollArrowsAreArrows)
{
    const std::string ardoise = BinaryDir() + "/Themes/Ardoise";
    // The bar is the picture less 10 pixels a side: x 10 to 26, y 10 to
    // 190, each arrow's box 16 high at an end.
    const std::vector<std::pair<int, int>> encre = {{18, 15}, {13, 19}, {22, 19}, {13, 180}, {22, 180}, {18, 184}};
    const std::vector<std::pair<int, int>> fond = {{13, 15}, {23, 15}, {13, 184}, {23, 184}};
    std::vector<std::string> options = {"--size", "36x200"};
    for (const auto &v : {encre, fond})
        for (const auto &p : v) {
            options.push_back("--at");
            options.push_back(std::to_string(p.first) + "," + std::to_string(p.second));
        }
    int status = -1;
    std::map<std::string, unsigned> c = Shot(options, ardoise, "track:0:0:0:0", &status);
    ASSERT_EQ(status, 0);
    auto sombre = [](unsigned rgb) { return (rgb >> 16 & 0xFF) < 0x60 && (rgb >> 8 & 0xFF) < 0x60 && (rgb & 0xFF) < 0x80; };
    for (const auto &p : encre) {
        const std::string at = std::to_string(p.first) + "," + std::to_string(p.second);
        EXPECT_TRUE(sombre(c[at])) << "the triangle at " << at << ": " << std::hex << c[at];
    }
    for (const auto &p : fond) {
        const std::string at = std::to_string(p.first) + "," + std::to_string(p.second);
        EXPECT_FALSE(sombre(c[at])) << "the box beside the triangle at " << at << ": " << std::hex << c[at];
    }
}

// An Ardoise bevel button, a tile of the symbol palettes, keeps its frame
// within its bounds (10 to 50 across, 10 to 30 down): its edges on the
// bounds' last pixels, the dialog's ground just outside. Drawn round the
// bounds, each tile covered its neighbours' edges and the glyphs there.
TEST(ThemeShot, ArdoisesBevelButtonStaysWithinItsBounds)
{
    const std::string ardoise = BinaryDir() + "/Themes/Ardoise";
    int status = -1;
    std::map<std::string, unsigned> c = Shot({"--size", "60x40", "--at", "2,2", "--at", "4,20", "--at", "9,20", "--at",
                                              "49,20", "--at", "50,20", "--at", "55,20", "--at", "30,4", "--at",
                                              "30,9", "--at", "30,10", "--at", "30,29", "--at", "30,30", "--at", "30,35"},
                                             ardoise, "button:8:1:0:0", &status);
    ASSERT_EQ(status, 0);
    const unsigned ground = c["2,2"];
    for (const char *outside : {"4,20", "9,20", "50,20", "55,20", "30,4", "30,9", "30,30", "30,35"})
        EXPECT_EQ(c[outside], ground) << "outside the bounds at " << outside << ": " << std::hex << c[outside];
    for (const char *edge : {"49,20", "30,10", "30,29"})
        EXPECT_NE(c[edge], ground) << "the frame's edge at " << edge;
}

// A bad widget or option is a usage error (2); a folder that is no theme
// A horizontal scroll bar over 0..100 at 50 with a view of 20: in the
// installed vector theme a thin grey thumb over the flat track, light and
// dark, with no arrows (the thumb's travel is the whole bar); in the
// skinned theme without track pieces, the plain page colour beside it.
TEST(ThemeShot, ScrollBarsInBothLooks)
{
    const std::string installed = BinaryDir() + "/Themes/Ubuntu 9.1";
    struct Case {
        bool dark;
        unsigned thumb, track;
    } cases[] = {{false, 0xC2C2C2, 0xF3F3F3}, {true, 0x696969, 0x292929}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.dark ? "dark" : "light");
        std::vector<std::string> options = {"--size", "240x36", "--at", "120,18", "--at", "40,18", "--at", "20,18"};
        if (k.dark)
            options.insert(options.begin(), "--dark");
        int status = -1;
        std::map<std::string, unsigned> c = Shot(options, installed, "track:0:50:1:0", &status);
        ASSERT_EQ(status, 0);
        ExpectNear(c["120,18"], k.thumb, 3, "thumb");
        ExpectNear(c["40,18"], k.track, 4, "track");
        ExpectNear(c["20,18"], k.track, 4, "track where the skinned look has its arrow");
    }
    // A skinned theme without images.
    const std::string plain = TestPath("Plain skinned");
    mkdir(plain.c_str(), 0755);
    const std::string setup = "MACOSVERS 10\n";
    ASSERT_TRUE(WriteFileBytes(plain + "/Setup.txt", setup.data(), setup.size()));
    int status = -1;
    std::map<std::string, unsigned> c =
        Shot({"--size", "240x36", "--at", "40,18", "--at", "40,10"}, plain, "track:0:50:1:0", &status);
    ASSERT_EQ(status, 0);
    ExpectNear(c["40,18"], 0xECE9D8, 0, "the page before the thumb");
    ExpectNear(c["40,10"], 0x000000, 0, "the track's frame");
}

// fails (1) and writes nothing.
TEST(ThemeShot, BadCommandLines)
{
    const std::string folder = ClassicTheme();
    int status = -1;
    for (const char *widget : {"button:0:1", "box:1000:1:0:9", "slider:1:1:1", "button:0:1:x:1"}) {
        Shot({}, folder, widget, &status);
        EXPECT_EQ(status, 2) << widget;
    }
    Shot({"--size", "10x10"}, folder, "box:1000:1:0", &status);
    EXPECT_EQ(status, 2);
    unlink(TestPath("shot.png").c_str());
    Shot({}, TestPath("Nothing"), "box:1000:1:0", &status);
    EXPECT_EQ(status, 1);
    struct stat s;
    EXPECT_NE(stat(TestPath("shot.png").c_str(), &s), 0);
}

}  // namespace theme_shot_test
