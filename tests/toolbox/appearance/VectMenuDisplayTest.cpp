// A menu pulled down in the toolbox demo on a display: each of its items
// shows dark text, and the pane keeps the item rectangles the demo reports.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace vect_menu_display_test {

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

std::vector<int> Numbers(const std::string &line)
{
    std::istringstream in(line);
    std::string word;
    std::vector<int> out;
    in >> word;
    int n;
    while (in >> n)
        out.push_back(n);
    return out;
}

bool Dark(const uint8_t *p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; }

} // namespace

// Menu 1001 of the demo holds four enabled items with shortcuts.
TEST(VectMenuDisplay, PulledDownItemsShowTheirText)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo", "menus", "select"},
                           {"TBDEMO_TIMEOUT_MS=40000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
    const unsigned long window = strtoul(line.c_str() + 6, nullptr, 16);
    const std::string id = std::to_string(window);
    ASSERT_TRUE(ReadLineStartingWith(demo, "title ", line, 5000)) << demo.Stderr();
    const std::vector<int> title = Numbers(line);
    ASSERT_TRUE(ReadLineStartingWith(demo, "item ", line, 5000)) << demo.Stderr();
    const std::vector<int> item3 = Numbers(line);
    ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 5000)) << demo.Stderr();
    ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", id}));
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", id, std::to_string(title[0]), std::to_string(title[1])}));
    ASSERT_TRUE(RunXdotool({"mousedown", "1"}));

    // The pane's items: the third centred at item3, the others one item
    // height apart. Each row of text has dark ink.
    ScreenImage image;
    int rowsWithInk = 0;
    const int pitch = 2 * (item3[1] - title[1] * 2 - 1) / 5; // item 3's centre is 2.5 items down
    for (int attempt = 0; attempt < 10 && rowsWithInk < 4; attempt++) {
        usleep(300000);
        if (!CaptureWindow(window, image))
            continue;
        rowsWithInk = 0;
        for (int k = 0; k < 4; k++) {
            const int centre = item3[1] + (k - 2) * pitch;
            int ink = 0;
            for (int y = centre - pitch / 2 + 1; y < centre + pitch / 2 && y < image.height; y++)
                for (int x = 0; x < 120 && x < image.width; x++)
                    ink += Dark(image.At(x, y));
            rowsWithInk += ink > 15;
        }
    }
    WritePngArtifact("VectMenuDisplay-pane", image.width, image.height, image.rgb);
    EXPECT_EQ(rowsWithInk, 4);
    RunXdotool({"mouseup", "1"});
    RunXdotool({"key", "q"});
    ReadLineStartingWith(demo, "end", line, 5000);
}

}  // namespace vect_menu_display_test
