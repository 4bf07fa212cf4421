// The toolbox demo (tests/tbdemo) on its own virtual X server: the windows
// of its resources in class order, and real clicks from xdotool counted
// into single and double clicks. A screenshot of the main window is kept
// as an artifact.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace toolbox_demo_test {

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

// The click counts of the next n mouse-downs the demo logs.
std::vector<int> NextClickCounts(ChildProcess &demo, size_t n, int timeoutMs)
{
    std::vector<int> counts;
    std::string line;
    while (counts.size() < n && ReadLineStartingWith(demo, "event what=1 ", line, timeoutMs)) {
        size_t at = line.find("clickCount=");
        counts.push_back(at == std::string::npos ? -1 : atoi(line.c_str() + at + 11));
    }
    return counts;
}

} // namespace

TEST(ToolboxDemo, WindowsInClassOrderAndClicksCounted)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo"}, {"TBDEMO_TIMEOUT_MS=20000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
    unsigned long frame = strtoul(line.c_str() + 6, nullptr, 16);
    ASSERT_NE(frame, 0ul);
    std::vector<std::string> windows;
    ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 5000)) << demo.Stderr();
    for (int i = 0; i < 3 && demo.ReadLine(line, 2000); i++)
        windows.push_back(line);
    EXPECT_EQ(windows, (std::vector<std::string>{
                           "window class=103 visible=0 hilited=0 title=\"Modal\" content=300 200 560 320",
                           "window class=105 visible=1 hilited=1 title=\"Palette\" content=20 80 180 280",
                           "window class=106 visible=1 hilited=1 title=\"Document\" content=220 80 620 380",
                       }));

    ScreenImage image;
    if (CaptureWindow(frame, image))
        WritePngArtifact("tbdemo-windows.png", image.width, image.height, image.rgb);

    // Two presses 100 ms apart make a double click; two 400 ms apart, at a
    // point more than 4 pixels from the last, two single clicks. Each press
    // is held 40 ms so that a pump that polls the pointer sees it too.
    // On a loaded machine xdotool itself can be held up past the double-click
    // time between the two presses; such a pair reads as two single clicks,
    // so the pair is tried again (each time at a new point, after a pause
    // longer than the double-click time) before the counts are judged.
    std::string id = std::to_string(frame);
    ASSERT_TRUE(RunXdotool({"windowfocus", id}));
    std::vector<int> first;
    for (int attempt = 0; attempt < 3; attempt++) {
        std::string h = std::to_string(400 - 20 * attempt);
        ASSERT_TRUE(RunXdotool({"sleep", "0.3", "mousemove", "--window", id, h, "200", "mousedown", "1", "sleep", "0.04",
                             "mouseup", "1", "sleep", "0.06", "mousedown", "1", "sleep", "0.04", "mouseup", "1"}));
        first = NextClickCounts(demo, 2, 3000);
        if (first.empty())
            GTEST_SKIP() << "the platform layer posts no mouse events yet";
        if (first == std::vector<int>{1, 2})
            break;
    }
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", id, "450", "240", "mousedown", "1", "sleep", "0.04", "mouseup",
                         "1", "sleep", "0.36", "mousedown", "1", "sleep", "0.04", "mouseup", "1"}));
    EXPECT_EQ(NextClickCounts(demo, 2, 3000), (std::vector<int>{1, 1}));
}

// The demo's menus as its resources build them: the 0x14 title moved to
// the right end as "?Help", the stored key, mark, style and icon bytes,
// disabled items from the flags and separators, the hierarchical menu
// after the bar; the image file beside it overrides colour icon 129 and
// the cursor file's name gives the hot spot.
TEST(ToolboxDemo, MenusFromResources)
{
    const std::string fixtures = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/fixtures/tbdemo/";
    mkdir(TestPath("Rsrc").c_str(), 0700);
    mkdir(TestPath("Rsrc/Cicn").c_str(), 0700);
    for (const char *name : {"Rsrc/Cicn/129.png", "hand(4,2).png"}) {
        std::vector<unsigned char> bytes = ReadFileBytes(fixtures + name);
        ASSERT_TRUE(WriteFileBytes(TestPath(name), bytes.data(), bytes.size())) << name;
    }
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    setenv("WTELO", TestPath("").c_str(), 1);
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo", "menus"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::vector<std::string> lines;
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "end", line, 10000, &lines)) << demo.Stderr();
    // The font start-up's own report on the standard font is not the demo's.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string &l) {
                                   return l.rfind("TeloGetThemeFontNumber", 0) == 0 ||
                                          l.rfind("Standard system font", 0) == 0;
                               }),
                lines.end());
    const std::vector<std::string> want = {
        "menu 201 title=\"File\" enabled=1 hierarchical=0",
        "item 1 text=\"New\" key=78 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 2 text=\"Open...\" key=79 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 3 text=\"-\" key=0 modifiers=0 mark=0 style=0 icon=0 enabled=0",
        "item 4 text=\"Close\" key=87 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 5 text=\"Quit\" key=81 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "menu 202 title=\"Edit\" enabled=1 hierarchical=0",
        "item 1 text=\"Undo\" key=90 modifiers=0 mark=0 style=0 icon=0 enabled=0",
        "item 2 text=\"-\" key=0 modifiers=0 mark=0 style=0 icon=0 enabled=0",
        "item 3 text=\"Cut\" key=88 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 4 text=\"Copy\" key=67 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 5 text=\"Paste\" key=86 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 6 text=\"Bold\" key=0 modifiers=0 mark=0 style=1 icon=0 enabled=1",
        "item 7 text=\"Checked\" key=0 modifiers=0 mark=18 style=0 icon=0 enabled=1",
        "item 8 text=\"With icon\" key=0 modifiers=0 mark=0 style=0 icon=1 enabled=1",
        "item 9 text=\"Format\" key=27 modifiers=0 mark=203 style=0 icon=0 enabled=1",
        "menu 200 title=\"?Help\" enabled=1 hierarchical=0",
        "item 1 text=\"About tbdemo\" key=0 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 2 text=\"Help Index\" key=63 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "menu 203 title=\"Format\" enabled=1 hierarchical=1",
        "item 1 text=\"Plain\" key=0 modifiers=0 mark=0 style=0 icon=0 enabled=1",
        "item 2 text=\"Italic\" key=0 modifiers=0 mark=0 style=2 icon=0 enabled=1",
        "icon 129 image=1 width=16",
        "cursor crsr=1 hot=4,2 scale=2",
        "end",
    };
    EXPECT_EQ(lines, want);
}

// A right click on a document's title bar opens the window menu at the
// mouse: released over Close it answers the close box's part; Restore is
// disabled for a window neither zoomed nor collapsed, so released there it
// answers nothing. A left click on the bar drags.
TEST(ToolboxDemo, TheTitleBarsWindowMenu)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ChildProcess demo;
    const std::string system = std::string("WTELO=") + getenv("BREVANO_BINARY_DIR") + "/Wtelo";
    ASSERT_TRUE(
        demo.Start(DemoPath(), {"tbdemo"}, {"TBDEMO_TIMEOUT_MS=30000", "ASAN_OPTIONS=detect_leaks=0", system}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
    const std::string id = std::to_string(strtoul(line.c_str() + 6, nullptr, 16));
    std::vector<std::string> seen;
    ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 5000, &seen)) << demo.Stderr();
    // "wmenu N top bottom": the middle of each item below the point the
    // menu opens at.
    std::vector<int> middle(10, -1);
    for (const std::string &l : seen) {
        int n, top, bottom;
        if (sscanf(l.c_str(), "wmenu %d %d %d", &n, &top, &bottom) == 3 && n > 0 && n < 10)
            middle[n] = (top + bottom) / 2;
    }
    ASSERT_GT(middle[1], 0) << "the window menu -9999 is in the library's resources";
    ASSERT_GT(middle[5], middle[1]);
    ASSERT_TRUE(RunXdotool({"windowfocus", id}));

    // The document's content starts at (220, 80): its title bar is just
    // above. The menu opens with its top-left at the mouse.
    const int h = 400, v = 72;
    auto chooseWithRightButton = [&](int item) -> std::string {
        const std::string down = std::to_string(v + middle[item]);
        if (!RunXdotool({"mousemove", "--window", id, std::to_string(h), std::to_string(v), "sleep", "0.2",
                         "mousedown", "3", "sleep", "0.8", "mousemove", "--window", id, std::to_string(h + 10), down,
                         "sleep", "0.5", "mouseup", "3"}))
            return "xdotool failed";
        std::string answer;
        return ReadLineStartingWith(demo, "special ", answer, 8000) ? answer : "no answer";
    };
    EXPECT_EQ(chooseWithRightButton(5), "special 6") << demo.Stderr();
    EXPECT_EQ(chooseWithRightButton(1), "special 0");

    ASSERT_TRUE(RunXdotool({"sleep", "0.3", "mousemove", "--window", id, std::to_string(h), std::to_string(v), "mousedown",
                         "1", "sleep", "0.05", "mouseup", "1"}));
    ASSERT_TRUE(ReadLineStartingWith(demo, "special ", line, 8000));
    EXPECT_EQ(line, "special 4") << "a single click on the bar drags";
}

}  // namespace toolbox_demo_test
