// Menu tracking on a real X server: the toolbox demo's bar (Fichier with
// Ouvrir, Ouvrir recent, Enregistrer; Edition) driven by xdotool. Alt plus
// a title's letter opens the menu, arrows, Return, Escape and letters
// choose, and Right from the last title wraps to the first, whose first
// item is then highlighted.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <cstdlib>
#include <string>
#include <vector>

namespace menu_tracking_display_test {

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

} // namespace

TEST(MenuTrackingDisplay, KeyboardSelectionsInTheBar)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo", "tracking"}, {"TBDEMO_TIMEOUT_MS=40000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
    std::string id = std::to_string(strtoul(line.c_str() + 6, nullptr, 16));
    ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 5000)) << demo.Stderr();
    // The pointer rests far from the bar and the menus, so only keys act.
    ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", id}));
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", id, "700", "500"}));

    struct Case {
        const char *what;
        std::vector<std::string> keys;
        std::vector<std::string> want; // the lines up to the choice
    };
    const std::vector<Case> cases = {
        {"Alt+F, Down, Return", {"alt+f", "Down", "Return"}, {"track 128", "choice 8388610"}},
        {"Alt+F, r", {"alt+f", "r"}, {"track 128", "choice 8388610"}},
        {"Alt+F, Escape", {"alt+f", "Escape"}, {"track 128", "choice 0"}},
        {"Alt+E, Right wraps", {"alt+e", "Right", "Down", "Down", "Return"},
         {"track 129", "track 128", "choice 8388611"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"key", "--delay", "60"};
        args.insert(args.end(), c.keys.begin(), c.keys.end());
        ASSERT_TRUE(RunXdotool(args)) << c.what;
        std::vector<std::string> seen;
        ASSERT_TRUE(ReadLineStartingWith(demo, "choice", line, 8000, &seen)) << c.what << "\n" << demo.Stderr();
        EXPECT_EQ(seen, c.want) << c.what;
    }
    ASSERT_TRUE(RunXdotool({"key", "q"}));
    EXPECT_TRUE(ReadLineStartingWith(demo, "end", line, 5000));
}

namespace {

// The rows of `after` that hold the text of an opened pane: within the
// columns and rows where `after` differs from `before`, runs of rows at
// least five high holding dark ink, or light ink on the highlight.
std::vector<std::pair<int, int>> PaneTextRows(const ScreenImage &before, const ScreenImage &after, int *left,
                                              int *right, int *paneTop = nullptr)
{
    int top = after.height, bottom = -1;
    *left = after.width;
    *right = -1;
    for (int y = 0; y < after.height && y < before.height; y++)
        for (int x = 0; x < after.width && x < before.width; x++)
            if (memcmp(after.At(x, y), before.At(x, y), 3) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                *left = std::min(*left, x);
                *right = std::max(*right, x);
            }
    if (paneTop)
        *paneTop = top;
    std::vector<std::pair<int, int>> rows;
    int start = -1;
    for (int y = top; y <= bottom + 1; y++) {
        bool ink = false;
        for (int x = *left + 3; y <= bottom && x < *right - 3 && !ink; x++) {
            const uint8_t *p = after.At(x, y);
            const bool dark = p[0] < 128 && p[1] < 128 && p[2] < 128;
            const uint8_t *row = after.At(*left + 1, y);
            const bool onHighlight = row[2] > 150 && row[0] < 100;
            ink = onHighlight ? p[0] > 180 && p[1] > 180 : dark;
        }
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            if (y - start >= 5)
                rows.emplace_back(start, y - 1);
            start = -1;
        }
    }
    return rows;
}

bool Light(const uint8_t *p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }

// Where the pane's light inside runs into what lay there before it opened,
// with no edge between: walking out from column cx to the left and the right
// on each row from top to bottom, and up from the top row. The count of
// such open ends.
int OpenEdges(const ScreenImage &before, const ScreenImage &after, int cx, int top, int bottom)
{
    auto open = [&](int x, int y, int dx, int dy) {
        while (x >= 0 && y >= 0 && x < after.width && y < after.height && Light(after.At(x, y))) {
            x += dx;
            y += dy;
        }
        return x < 0 || y < 0 || x >= after.width || y >= after.height ||
               memcmp(after.At(x, y), before.At(x, y), 3) == 0;
    };
    int n = open(cx, top, 0, -1);
    for (int y = top; y <= bottom; y++)
        n += open(cx, y, -1, 0) + open(cx, y, 1, 0);
    return n;
}

} // namespace

// A pop-up opened at the mouse with its third item under it, as the
// dialogs open theirs: a click on each row as it shows on the screen
// chooses that row.
TEST(MenuTrackingDisplay, ClickingARowOfAPopUpChoosesThatRow)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    // Under a window manager the main window sits inside its decoration.
    ASSERT_TRUE(x.StartWindowManager());
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo", "popup"}, {"TBDEMO_TIMEOUT_MS=120000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
    const unsigned long frame = strtoul(line.c_str() + 6, nullptr, 16);
    const std::string id = std::to_string(frame);
    ASSERT_TRUE(ReadLineStartingWith(demo, "window ", line, 5000)) << demo.Stderr();
    int left = 0, top = 0;
    ASSERT_EQ(sscanf(line.c_str(), "window %d %d", &left, &top), 2);
    ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 5000)) << demo.Stderr();
    ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", id}));
    const std::string openX = std::to_string(left + 150), openY = std::to_string(top + 200);

    for (int item = 1; item <= 6; item++) {
        SCOPED_TRACE("item " + std::to_string(item));
        ASSERT_TRUE(RunXdotool({"mousemove", "--window", id, openX, openY}));
        ScreenImage before;
        ASSERT_TRUE(CaptureWindow(frame, before));
        ASSERT_TRUE(RunXdotool({"click", "1"}));
        // The pane is drawn whole once two captures a moment apart agree
        // on six rows of text.
        std::vector<std::pair<int, int>> rows, last;
        int paneLeft = 0, paneRight = 0, paneTop = 0;
        ScreenImage shown;
        for (int tries = 0; tries < 60; tries++, usleep(250000)) {
            ScreenImage after;
            ASSERT_TRUE(CaptureWindow(frame, after));
            rows = PaneTextRows(before, after, &paneLeft, &paneRight, &paneTop);
            shown = after;
            if (rows.size() == 6 && rows == last)
                break;
            last = rows;
        }
        ASSERT_EQ(rows.size(), 6u) << demo.Stderr();
        // The first row's text starts just under the pane's edge: no title
        // strip above the items.
        EXPECT_LT(rows[0].first - paneTop, 10);
        // The pane is edged all round, also beside the rows redrawn as the
        // mouse passed over them.
        EXPECT_EQ(OpenEdges(before, shown, (paneLeft + paneRight) / 2, rows.front().first, rows.back().second), 0);
        if (item == 1)
            WritePngArtifact("MenuTrackingDisplay-popup", shown.width, shown.height, shown.rgb);
        const int cx = (paneLeft + paneRight) / 2, cy = (rows[item - 1].first + rows[item - 1].second) / 2;
        ASSERT_TRUE(RunXdotool({"mousemove", "--window", id, std::to_string(cx), std::to_string(cy)}));
        ASSERT_TRUE(RunXdotool({"click", "1"}));
        ASSERT_TRUE(ReadLineStartingWith(demo, "choice", line, 8000)) << demo.Stderr();
        EXPECT_EQ(line, "choice " + std::to_string(item));
    }
    ASSERT_TRUE(RunXdotool({"key", "q"}));
    EXPECT_TRUE(ReadLineStartingWith(demo, "end", line, 5000));
}
}  // namespace menu_tracking_display_test
