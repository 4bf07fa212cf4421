// The program starts in its installed theme: on a first start the themes
// beside the program reach the user's preferences, and a new score's
// window shows the vector look's title bar, with its red close disc and
// green zoom disc side by side above the staff.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace theme_program_test {

namespace {

using namespace programme;

bool CloseRed(const uint8_t *p) { return p[0] > 220 && p[1] > 55 && p[1] < 110 && p[2] > 50 && p[2] < 105; }
bool ZoomGreen(const uint8_t *p) { return p[0] < 80 && p[1] > 170 && p[2] > 40 && p[2] < 100; }

// The rows above `below` holding a run of close-red pixels followed, within
// 60 pixels to the right, by zoom-green ones: a title bar's widgets.
int WidgetRows(const ScreenImage &image, int below)
{
    int rows = 0;
    for (int y = 0; y < below && y < image.height; y++) {
        bool found = false;
        for (int x = 0; x < image.width && !found; x++) {
            if (!CloseRed(image.At(x, y)))
                continue;
            for (int dx = 8; dx < 60 && x + dx < image.width && !found; dx++)
                found = ZoomGreen(image.At(x + dx, y));
        }
        rows += found;
    }
    return rows;
}

class ThemeProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string home, bin;
        ASSERT_NO_FATAL_FAILURE(PrepareEcranNuSon(x_, 1280, 1024, &home, &bin));
        program_ = bin + "/brevano";
        const std::string folder = home + "/scores";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }

    XvfbDisplay x_;
    std::string program_;
};

} // namespace

TEST_F(ThemeProgram, ANewScoreWindowWearsTheVectorTitleBar)
{
    ChildProcess p;
    SansDocumentAuDemarrage();
    ASSERT_TRUE(p.Start(program_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", line, 240000)) << p.Stderr();
    const unsigned long window = FenetreProgramme();
    ASSERT_NE(window, 0u);
    RunXdotool({"windowfocus", "--sync", std::to_string(window)});

    const std::vector<int> lines = NouvellePartitionClavier(window);
    ASSERT_GE(lines.size(), 5u) << "no score window";
    ScreenImage image;
    int rows = 0;
    for (int i = 0; i < 50 && rows < 6; i++, usleep(200000))
        if (CaptureWindow(window, image))
            rows = WidgetRows(image, lines.front());
    WritePngArtifact("ThemeProgram-score", image.width, image.height, image.rgb);
    EXPECT_GE(rows, 6) << "the score window has no close and zoom discs above its staff";

    p.Signal(SIGTERM);
    p.Wait(10000);
}

}  // namespace theme_program_test
