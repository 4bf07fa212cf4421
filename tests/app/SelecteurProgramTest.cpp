// The file selector as a new user meets it, in the whole program under its
// own X server and window manager, driven only by xdotool: File > Save As…
// opens the selector on the score's folder, a typed name and Return write
// the score there, and the file reads back; saving over an existing score
// asks first, and Cancel there leaves the file alone; the open dialog of
// the next run starts in the folder a score was last opened from.
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "PartitionVideTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace selecteur_program_test {

namespace {

using namespace programme;

bool White(const uint8_t *p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }
bool Highlight(const uint8_t *p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }

bool Exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

class SelecteurProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1600, 1200));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        std::ofstream(home_ + "/.asoundrc") << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";
        char name[32];
        snprintf(name, sizeof name, "selT%08d", (int)getpid());
        name_ = name;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        program_ = std::string(bin ? bin : ".") + "/brevano";
        // The scores sit in a folder of the documents' Music folder, where
        // the selector starts for scores on a first run.
        const std::string musique = home_ + "/Zelvor Documents/Music";
        std::error_code erreur;
        std::filesystem::create_directories(musique, erreur);
        ASSERT_FALSE(erreur) << musique;
        folder_ = musique + "/scores";
        ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        ASSERT_TRUE(EcritPartitionUnePortee(folder_ + "/Song.zel"));
    }
    void TearDown() override
    {
        if (p_.Pid() > 0) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    void Launch(bool withScore = true)
    {
        std::vector<std::string> argv = {name_};
        if (withScore)
            argv.push_back(folder_ + "/Song.zel");
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(program_, argv, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string line;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", line, 240000)) << p_.Stderr();
        for (int i = 0; i < 100 && !window_; i++, usleep(100000)) {
            int status = -1;
            std::string out = RunProgram({"xdotool", "search", "--name", "Tivane Companion"}, &status);
            window_ = status == 0 ? strtoul(out.c_str(), nullptr, 10) : 0;
        }
        ASSERT_NE(window_, 0u);
        RunXdotool({"windowfocus", "--sync", std::to_string(window_)});
        // The score's window shows once the Save item of the File menu is
        // enabled: its staff is waited for, then the program's rest.
        if (withScore)
            for (int i = 0; i < 150 && LignesPortee(EcranFenetre(window_), 150, 450).size() < 5; i++)
                usleep(200000);
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 10000);
    }

    // A click, a key or a text typed, then the program's answer to it:
    // until it, the display server and the window manager rest (see
    // AttendRepos), up to five seconds on a loaded machine.
    void Click(int x, int y)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(window_), std::to_string(x),
                                  std::to_string(y), "click", "1"});
    }
    void Key(const std::string &key) { XdotoolPuisRepos(p_, x_, {"key", key}); }
    void Type(const std::string &text) { XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", text}); }
    void Snapshot(const std::string &name)
    {
        ScreenImage image;
        if (CaptureWindow(window_, image))
            WritePngArtifact(name, image.width, image.height, image.rgb);
    }

    // File > Save As…: the seventh row of the File menu's pane.
    void SaveAs()
    {
        ScreenImage image;
        int barBottom = 0;
        std::vector<std::pair<int, int>> titles;
        for (int i = 0; i < 50 && titles.size() < 4; i++, usleep(200000)) {
            if (!CaptureWindow(window_, image))
                continue;
            barBottom = BarBottom(image);
            if (barBottom > 10)
                titles = Titles(image, barBottom);
        }
        ASSERT_GE(titles.size(), 4u) << "no menu bar";
        const int file = (titles[1].first + titles[1].second) / 2;
        Click(file, barBottom / 2);
        ASSERT_TRUE(CaptureWindow(window_, image));
        int top = barBottom;
        while (top < barBottom + 6 && !(White(image.At(titles[1].first, top)) || Highlight(image.At(titles[1].first, top))))
            top++;
        Click(titles[1].first + 30, top + 8 + 6 * 16);
    }

    // Whether the selector shows: its validate button's frame and the
    // selector's grey panel at the window's middle.
    bool SelectorShown(ScreenImage &image)
    {
        if (!CaptureWindow(window_, image))
            return false;
        // The list item: a frame of the selector's line grey (0xA0) around
        // a near-white inside (0xF9), at least 200 pixels wide.
        for (int y = 100; y < image.height - 100; y += 4) {
            int run = 0;
            for (int x = 0; x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                bool inside = p[0] == 0xF9 && p[1] == 0xF9 && p[2] == 0xF9;
                run = inside ? run + 1 : 0;
                if (run >= 200)
                    return true;
            }
        }
        return false;
    }
    bool WaitSelector(bool shown)
    {
        ScreenImage image;
        for (int i = 0; i < 50; i++, usleep(200000))
            if (SelectorShown(image) == shown)
                return true;
        return false;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, name_, program_, folder_;
};

TEST_F(SelecteurProgramme, SaveAsWritesTheTypedName)
{
    Launch();
    SaveAs();
    ASSERT_TRUE(WaitSelector(true)) << "the selector did not open";
    Snapshot("SelecteurProgramme-save-as");
    // The name field has the focus with its text selected: typing
    // replaces it, Return saves.
    Type("Fresh.zel");
    Key("Return");
    const std::string saved = folder_ + "/Fresh.zel";
    for (int i = 0; i < 50 && !Exists(saved); i++)
        usleep(200000);
    Snapshot("SelecteurProgramme-after-save");
    ASSERT_TRUE(Exists(saved)) << "no Fresh.zel in " << folder_;
    EXPECT_TRUE(WaitSelector(false));
    SDoc *doc = OuvreDocumentNatifChemin(saved.c_str());
    ASSERT_NE(doc, nullptr) << "the saved score does not read back";
    EXPECT_NE(doc->partitionCourante, nullptr);
    LibereDocumentNatif(doc);
}

TEST_F(SelecteurProgramme, SavingOverAScoreAsksFirst)
{
    Launch();
    const std::string before = LitFichier(folder_ + "/Song.zel");
    ASSERT_FALSE(before.empty());
    SaveAs();
    ASSERT_TRUE(WaitSelector(true)) << "the selector did not open";
    Type("Song.zel");
    Key("Return");
    Snapshot("SelecteurProgramme-replace-question");
    // The question has no default button: Return alone replaces nothing.
    // Escape is its Cancel, which keeps the selector open and the file as
    // it was; a second Escape then closes the selector.
    Key("Return");
    EXPECT_EQ(LitFichier(folder_ + "/Song.zel"), before) << "Return replaced the file";
    Key("Escape");
    EXPECT_TRUE(WaitSelector(true)) << "Cancel in the question closed the selector";
    EXPECT_EQ(LitFichier(folder_ + "/Song.zel"), before) << "Escape replaced the file";
    Key("Escape");
    EXPECT_TRUE(WaitSelector(false)) << "the question's Escape did not answer it";
    EXPECT_EQ(LitFichier(folder_ + "/Song.zel"), before);
}

// Rows of the window dark over most of [x0, x1): the staff lines shown.
int StaffLines(const ScreenImage &image, int x0, int x1)
{
    int lines = 0;
    for (int y = 40; y < image.height; y++) {
        int dark = 0;
        for (int x = x0; x < x1 && x < image.width; x++)
            dark += Dark(image.At(x, y));
        lines += dark * 10 >= (x1 - x0) * 9;
    }
    return lines;
}

TEST_F(SelecteurProgramme, OpenFindsAScoreByKeyboard)
{
    Launch(false);
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(window_, image));
    ASSERT_LT(StaffLines(image, 150, 450), 5) << "a score shows before one was opened";
    // Ctrl+O opens the selector on the Music folder; typing picks the
    // scores folder, Return enters it, typing picks Song.zel, Return opens.
    Key("ctrl+o");
    ASSERT_TRUE(WaitSelector(true)) << "the selector did not open";
    Type("sc");
    Key("Return");
    Type("S");
    Snapshot("SelecteurProgramme-open");
    Key("Return");
    EXPECT_TRUE(WaitSelector(false));
    int lines = 0;
    for (int i = 0; i < 50 && lines < 5; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            lines = StaffLines(image, 150, 450);
    Snapshot("SelecteurProgramme-opened");
    EXPECT_GE(lines, 5) << "the chosen score does not show";
    // The opened score's window is the active one: its close box shows in
    // red, not in the grey of a window behind another.
    int rouges = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *p = image.At(x, y);
            rouges += p[0] == 0xFF && p[1] == 0x54 && p[2] == 0x4D;
        }
    EXPECT_GE(rouges, 20) << "the opened score's window is not active";
}

// Run 1 opens Song.zel from the scores folder, closes it and quits; in run
// 2 the open dialog starts there, so "S" picks the score at once. Had it
// started in the Music folder again, "S" would pick the scores folder and
// Return would only enter it, leaving the selector up.
TEST_F(SelecteurProgramme, TheNextRunOpensWhereTheLastOneDid)
{
    Launch(false);
    Key("ctrl+o");
    ASSERT_TRUE(WaitSelector(true)) << "the selector did not open";
    Type("sc");
    Key("Return");
    Type("S");
    Key("Return");
    ASSERT_TRUE(WaitSelector(false));
    ScreenImage image;
    int lines = 0;
    for (int i = 0; i < 50 && lines < 5; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            lines = StaffLines(image, 150, 450);
    ASSERT_GE(lines, 5) << "the chosen score does not show";
    // Closed before quitting, so that the next run does not reopen it.
    Key("ctrl+w");
    for (int i = 0; i < 25 && lines >= 5; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            lines = StaffLines(image, 150, 450);
    ASSERT_LT(lines, 5) << "the score did not close";
    Key("ctrl+q");
    ASSERT_EQ(p_.Wait(20000), 0) << p_.Stderr();

    window_ = 0;
    ASSERT_EQ(chdir(home_.c_str()), 0);
    Launch(false);
    ASSERT_TRUE(CaptureWindow(window_, image));
    ASSERT_LT(StaffLines(image, 150, 450), 5) << "a score shows before one was opened";
    Key("ctrl+o");
    ASSERT_TRUE(WaitSelector(true)) << "the selector did not open in the second run";
    Type("S");
    Snapshot("SelecteurProgramme-second-run-open");
    Key("Return");
    EXPECT_TRUE(WaitSelector(false)) << "the selector did not start in the scores folder";
    lines = 0;
    for (int i = 0; i < 50 && lines < 5; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            lines = StaffLines(image, 150, 450);
    Snapshot("SelecteurProgramme-second-run-opened");
    EXPECT_GE(lines, 5) << "the score of the last run's folder does not show";
}

} // namespace

namespace {

// The bounding box of a file icon's pale fill in the capture: false when
// none shows.
bool FileIcon(const ScreenImage &image, int *x, int *y)
{
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int v = 0; v < image.height; v++)
        for (int h = 0; h < image.width; h++) {
            const uint8_t *p = image.At(h, v);
            if (p[0] == 0xFD && p[1] == 0xFF && p[2] == 0xEC) {
                left = std::min(left, h);
                right = std::max(right, h);
                top = std::min(top, v);
                bottom = std::max(bottom, v);
            }
        }
    *x = (left + right) / 2;
    *y = (top + bottom) / 2;
    return right >= 0;
}

TEST_F(SelecteurProgramme, ADoubleClickOnAScoresIconOpensIt)
{
    // Folders sort before files and their icons have no pale page: the
    // score is the only file, after two folders in the icon view, so a
    // click read in the wrong coordinates lands on a folder or nowhere.
    ASSERT_EQ(mkdir((folder_ + "/Alpha").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder_ + "/Beta").c_str(), 0755), 0);
    Launch(false);
    Key("ctrl+o");
    ASSERT_TRUE(WaitSelector(true)) << "the selector did not open";
    Type("sc");
    Key("Return");
    ScreenImage image;
    int x = 0, y = 0;
    bool icon = false;
    for (int i = 0; i < 25 && !icon; i++, usleep(200000))
        icon = CaptureWindow(window_, image) && FileIcon(image, &x, &y);
    Snapshot("SelecteurProgramme-icons");
    ASSERT_TRUE(icon) << "no file icon in the scores folder";
    RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y), "click",
                "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(WaitSelector(false)) << "the double click did not open the score";
    int lines = 0;
    for (int i = 0; i < 50 && lines < 5; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            lines = StaffLines(image, 150, 450);
    Snapshot("SelecteurProgramme-opened-by-click");
    EXPECT_GE(lines, 5) << "the double-clicked score does not show";
}

} // namespace

}  // namespace selecteur_program_test
