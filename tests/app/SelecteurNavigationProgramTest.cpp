// Finding one's way in the file selector of the whole program, under its own
// X server and window manager, driven only by xdotool, the results read from
// the clipboard (Command-C copies the selected entry's path, or the folder's
// when nothing is selected) and from the selector's settings file: a search
// lists the matching files and never a folder; Back and Forward walk the
// folders visited in order; the path bar's menu opens the root; a folder
// dragged onto the sidebar's Favorites stays a favourite in the next run.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "AttenteTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace selecteur_navigation_program_test {

namespace {

// The list's type-select starts a new word once half a second (30 ticks)
// has gone without a key: a little past it, the next letters are a word
// of their own.
const useconds_t kPauseFrappe = 600000;

using namespace programme;

bool Highlight(const uint8_t *p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }

// Where the selector's parts lie, in the program window's coordinates, from
// its content's top left corner and width (the selector's own layout with
// the factory sidebar width of 200).
struct Layout {
    int left = 0, top = 0, width = 0;
    int S() const { return width - (width - 218) / 3; }
    int BackX() const { return left + 52; }
    int ForwardX() const { return left + 74; }
    int ButtonsY() const { return top + 16; }
    int SearchFieldX() const { return left + (S() + 5 + width - 7) / 2; }
    int SearchButtonX() const { return left + S() - 10; }
    int PathBarEndX() const { return left + S() - 98 - 6; }
    int SidebarX() const { return left + 60; }
    int FavoritesHeaderY() const { return top + 40; }
    int FirstFavoriteY() const { return top + 62; }
    int RowY(int row) const { return top + 32 + 24 + row * 24 + 12; }
    int RowX() const { return left + 212 + 60; }
};

class SelecteurNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1600, 1200, &home_));
        scores_ = home_ + "/Scores";
        for (const std::string &folder : {scores_, scores_ + "/mid", scores_ + "/sub", scores_ + "/sub/deep"})
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << folder;
        for (const char *file : {"/Midi.zel", "/amid.zel", "/sub/deep/x.zel"})
            ASSERT_TRUE(WriteFileBytes(scores_ + file, "x", 1)) << file;
        ASSERT_EQ(chdir(home_.c_str()), 0);
        char name[32];
        snprintf(name, sizeof name, "selN%08d", (int)getpid());
        name_ = name;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        program_ = std::string(bin ? bin : ".") + "/brevano";
    }
    void TearDown() override { Quit(); }

    void Launch()
    {
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(program_, {name_}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string line;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", line, 240000)) << p_.Stderr();
        window_ = 0;
        for (int i = 0; i < 100 && !window_; i++, usleep(100000)) {
            int status = -1;
            std::string out = RunProgram({"xdotool", "search", "--name", "Tivane Companion"}, &status);
            window_ = status == 0 ? strtoul(out.c_str(), nullptr, 10) : 0;
        }
        ASSERT_NE(window_, 0u);
        RunXdotool({"windowfocus", "--sync", std::to_string(window_)});
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 10000);
    }
    void Quit()
    {
        if (p_.Pid() > 0) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    void Key(const std::string &key) { XdotoolPuisRepos(p_, x_, {"key", key}); }
    void Type(const std::string &text) { XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", text}); }
    void Click(int x, int y, int count = 1)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(window_), std::to_string(x),
                                  std::to_string(y), "click", "--repeat", std::to_string(count), "--delay", "80", "1"});
    }
    // The program's whole answer to what was just sent (the selector
    // opened and listed, a search run, a menu drawn): until it rests,
    // twenty seconds at most.
    void Answered() { AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 20000); }
    void Snapshot(const std::string &name) { CaptureFenetre(window_, name); }
    // Command-C, then what the clipboard holds: another client's mark is
    // put there first, so that what is read is the program's copy.
    std::string Copied()
    {
        const std::string mark = "(nothing copied)";
        if (!OffrePressePapiers(clipboard_, home_ + "/clip.txt", mark))
            return "";
        Key("ctrl+c");
        std::string text = mark;
        AttendQue([&] { return (text = LitPressePapiers()) != mark; }, 2000, 50);
        return text == mark ? "" : text;
    }
    std::string Scores(const std::string &rest = "") { return scores_ + "/" + rest; }
    // The middle of the list's selected row.
    int SelectedRowY()
    {
        ScreenImage image;
        for (int i = 0; i < 25; i++, usleep(200000)) {
            if (!CaptureWindow(window_, image))
                continue;
            for (int v = layout_.top + 56; v < image.height; v++)
                if (Highlight(image.At(layout_.RowX(), v))) {
                    int bottom = v;
                    while (bottom + 1 < image.height && Highlight(image.At(layout_.RowX(), bottom + 1)))
                        bottom++;
                    return (v + bottom) / 2;
                }
        }
        return -1;
    }

    // File > Open… (Command-O), from the Music folder where it starts two
    // levels up to the home folder, then Scores, in the list view; the
    // layout is read from the first row, selected (Command-Left).
    void OpenScores()
    {
        Key("ctrl+o");
        Answered();
        Key("ctrl+Up");
        Key("ctrl+Up");
        Type("Scores");
        Key("Return");
        ASSERT_EQ(Copied(), Scores()) << "the selector did not reach Scores";
        Key("ctrl+m");
        Key("ctrl+Left");
        ScreenImage image;
        bool found = false;
        for (int i = 0; i < 25 && !found; i++, usleep(200000))
            found = CaptureWindow(window_, image) && FindLayout(image);
        Snapshot("SelecteurNavigation-scores");
        ASSERT_TRUE(found) << "no selected first row in the list view";
    }
    // The first row's highlight spans the list from 3 pixels inside its
    // left edge (the list starts 212 pixels into the content) to 3 inside
    // its right edge (22 pixels before the content's right edge).
    bool FindLayout(const ScreenImage &image)
    {
        for (int v = 0; v < image.height; v++) {
            int run = 0, start = 0;
            for (int h = 0; h < image.width; h++) {
                if (Highlight(image.At(h, v))) {
                    if (run++ == 0)
                        start = h;
                } else if (run >= 200) {
                    break;
                } else {
                    run = 0;
                }
            }
            if (run >= 200) {
                layout_.left = start - 3 - 212;
                layout_.top = v - 24 - 32;
                layout_.width = start + run + 2 + 22 - layout_.left;
                return true;
            }
        }
        return false;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, name_, program_, scores_;
    Layout layout_;
    std::unique_ptr<ChildProcess> clipboard_;
};

} // namespace

TEST_F(SelecteurNavigation, ASearchListsTheMatchingFilesOnly)
{
    Launch();
    OpenScores();
    Click(layout_.SearchFieldX(), layout_.ButtonsY());
    Type("mid");
    Click(layout_.SearchButtonX(), layout_.ButtonsY());
    Answered();
    Snapshot("SelecteurNavigation-search");
    // The arrows go on from the field into the results; after each, the
    // selected path is one of the two files, never the folder mid, and a
    // third Down finds no third match.
    std::vector<std::string> seen;
    for (const char *key : {"Down", "Up", "Down", "Down"}) {
        Key(key);
        seen.push_back(Copied());
    }
    for (const std::string &path : seen)
        EXPECT_TRUE(path == Scores("amid.zel") || path == Scores("Midi.zel")) << path;
    EXPECT_NE(seen[0], seen[1]) << "the arrows did not move to the other match";
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[2], seen[3]) << "a third match was listed";
    Key("Escape");
}

TEST_F(SelecteurNavigation, BackAndForwardWalkTheFoldersVisited)
{
    Launch();
    OpenScores();
    // sub, chosen by typing its name, then double-clicked; deep is the
    // only entry in it.
    usleep(kPauseFrappe);
    Type("sub");
    ASSERT_EQ(Copied(), Scores("sub/"));
    const int subY = SelectedRowY();
    ASSERT_GT(subY, 0);
    Click(layout_.RowX(), subY, 2);
    ASSERT_EQ(Copied(), Scores("sub/")) << "sub did not open";
    Click(layout_.RowX(), layout_.RowY(0), 2);
    ASSERT_EQ(Copied(), Scores("sub/deep/")) << "deep did not open";
    Snapshot("SelecteurNavigation-deep");

    // Back: sub, with deep (where it went from) chosen again; "x" finds
    // nothing there, so the selection stays.
    Click(layout_.BackX(), layout_.ButtonsY());
    usleep(kPauseFrappe);
    Type("x");
    EXPECT_EQ(Copied(), Scores("sub/deep/"));
    // Back: Scores, where the run started; "a" finds amid.zel there.
    Click(layout_.BackX(), layout_.ButtonsY());
    EXPECT_EQ(Copied(), Scores("sub/"));
    usleep(kPauseFrappe);
    Type("a");
    EXPECT_EQ(Copied(), Scores("amid.zel")) << "Back did not return to the folder the run started in";
    // Forward: sub again.
    Click(layout_.ForwardX(), layout_.ButtonsY());
    usleep(kPauseFrappe);
    Type("x");
    EXPECT_EQ(Copied(), Scores("sub/deep/")) << "Forward did not go to sub";
    Snapshot("SelecteurNavigation-forward");

    // The path bar past its last segment: the menu of every segment, its
    // first the root.
    Click(layout_.PathBarEndX(), layout_.ButtonsY());
    Answered();
    Snapshot("SelecteurNavigation-path-menu");
    // The menu ends with the current folder under the mouse: its first
    // item lies one row per segment above.
    const int segments = 1 + (int)std::count(scores_.begin(), scores_.end(), '/') + 1;
    Click(layout_.PathBarEndX() + 10, layout_.ButtonsY() - (segments - 1) * 16);
    EXPECT_EQ(Copied(), "/") << "the root segment did not open the root";
    Key("Escape");
}

TEST_F(SelecteurNavigation, AFolderDraggedOntoFavoritesStaysThere)
{
    Launch();
    OpenScores();
    // Held on sub past the double-click time, then moved in steps onto
    // the Favorites header.
    usleep(kPauseFrappe);
    Type("sub");
    const int subY = SelectedRowY();
    ASSERT_GT(subY, 0);
    const std::string win = std::to_string(window_);
    RunXdotool({"mousemove", "--window", win, std::to_string(layout_.RowX()), std::to_string(subY), "mousedown", "1"});
    usleep(800000);
    const int x0 = layout_.RowX(), y0 = subY;
    const int x1 = layout_.SidebarX(), y1 = layout_.FavoritesHeaderY();
    for (int i = 1; i <= 10; i++) {
        RunXdotool({"mousemove", "--window", win, std::to_string(x0 + (x1 - x0) * i / 10),
                    std::to_string(y0 + (y1 - y0) * i / 10)});
        usleep(60000);
    }
    XdotoolPuisRepos(p_, x_, {"mouseup", "1"});
    Snapshot("SelecteurNavigation-favorite");
    Key("Escape"); // Cancel

    const std::string settings = home_ + "/.config/TELOPREF/Zelvor/WinterFSTivaneSetup.txt";
    std::string saved;
    AttendQue([&] { return (saved = LitFichier(settings)).find(Scores("sub/")) != std::string::npos; }, 10000, 100);
    EXPECT_NE(saved.find(Scores("sub/")), std::string::npos) << "no favourite sub in " << settings;

    // The next run: the first favourite is sub, and opens it.
    ASSERT_EQ(QuitteProgramme(p_, window_), 0);
    Launch();
    Key("ctrl+o");
    Answered();
    Click(layout_.SidebarX(), layout_.FirstFavoriteY());
    Snapshot("SelecteurNavigation-next-run");
    EXPECT_EQ(Copied(), Scores("sub/")) << "the favourite is not in the sidebar";
    Key("Escape");
}

}  // namespace selecteur_navigation_program_test
