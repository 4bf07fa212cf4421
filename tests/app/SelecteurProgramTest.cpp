// The file selector as a new user meets it, in the whole program under its
// own X server and window manager, driven only by xdotool: File > Save As…
// opens the selector on the score's folder, a typed name and Return write
// the score there, and the file reads back; saving over an existing score
// asks first, and Cancel there leaves the file alone; the open dialog of
// the next run starts in the folder a score was last opened from. In File
// > Open… a picture shows as its thumbnail, and full screen in the
// viewer; the list's context menu and Command-N
// duplicate, rename, make folders and hand the folder to the desktop,
// refusing what would lose a file.
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "PartitionVideTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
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
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1600, 1200, &home_));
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
        std::vector<std::string> env = {"ASAN_OPTIONS=detect_leaks=0"};
        env.insert(env.end(), env_.begin(), env_.end());
        ASSERT_TRUE(p_.Start(program_, argv, env));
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
    void Snapshot(const std::string &name) { CaptureFenetre(window_, name); }

    // File > Save As…: the seventh row of the File menu's pane.
    void SaveAs()
    {
        int barBottom = 0;
        const std::vector<std::pair<int, int>> titles = WaitTitles(window_, 4, &barBottom);
        ASSERT_GE(titles.size(), 4u) << "no menu bar";
        const int file = (titles[1].first + titles[1].second) / 2;
        Click(file, barBottom / 2);
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(window_, image));
        Click(titles[1].first + 30, PaneTop(image, titles[1].first, barBottom) + 8 + 6 * 16);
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
    std::vector<std::string> env_; // more of the program's environment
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

namespace {

bool PureRed(const uint8_t *p) { return p[0] == 0xFF && p[1] == 0 && p[2] == 0; }

// The side of the largest square of pure red pixels whose top-left corner
// starts a run, looked for along rows (enough for a thumbnail).
int RedSquare(const ScreenImage &image)
{
    int best = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            if (!PureRed(image.At(x, y)) || (x > 0 && PureRed(image.At(x - 1, y))))
                continue;
            int w = 0;
            while (x + w < image.width && PureRed(image.At(x + w, y)))
                w++;
            int h = 0;
            while (y + h < image.height && h < w && PureRed(image.At(x, y + h)) && PureRed(image.At(x + w - 1, y + h)))
                h++;
            best = std::max(best, std::min(w, h));
        }
    return best;
}

// The selected row of the list view: the middle of the widest blue band.
bool SelectedRow(const ScreenImage &image, int *x, int *y)
{
    int top = -1, bottom = -1, left = 0;
    for (int v = 0; v < image.height; v++) {
        int run = 0, start = 0, widest = 0, widestStart = 0;
        for (int h = 0; h < image.width; h++) {
            if (Highlight(image.At(h, v))) {
                if (run++ == 0)
                    start = h;
                if (run > widest) {
                    widest = run;
                    widestStart = start;
                }
            } else {
                run = 0;
            }
        }
        if (widest >= 200) {
            if (top < 0) {
                top = v;
                left = widestStart;
            }
            bottom = v;
        } else if (top >= 0) {
            break;
        }
    }
    *x = left + 120;
    *y = (top + bottom) / 2;
    return top >= 0;
}

// The context menu's items below the point of the click that opened it.
enum { kMenuRename = 119, kMenuDuplicate = 151, kMenuShowInSystem = 167 };

class SelecteurFichiers : public SelecteurProgramme {
protected:
    void SetUp() override
    {
        SelecteurProgramme::SetUp();
        if (HasFatalFailure())
            return;
        scores_ = home_ + "/Scores";
        ASSERT_EQ(mkdir(scores_.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((scores_ + "/sub").c_str(), 0755), 0);
        ASSERT_TRUE(EcritPartitionUnePortee(scores_ + "/song.zel"));
        ASSERT_EQ(mkdir((home_ + "/Pics").c_str(), 0755), 0);
        std::vector<uint8_t> red(64 * 64 * 3, 0);
        for (size_t i = 0; i < red.size(); i += 3)
            red[i] = 0xFF;
        const std::vector<uint8_t> png = EncodePng(64, 64, red);
        ASSERT_TRUE(WriteFileBytes(home_ + "/Pics/red.png", png.data(), png.size()));
        // The desktop's opener, logging what it is handed.
        const std::string stubs = home_ + "/stubs";
        ASSERT_EQ(mkdir(stubs.c_str(), 0755), 0);
        log_ = home_ + "/xdg-open.log";
        std::ofstream(stubs + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << log_ << "'\n";
        ASSERT_EQ(chmod((stubs + "/xdg-open").c_str(), 0755), 0);
        env_ = {"PATH=" + stubs + ":" + getenv("PATH")};
    }
    // The selector from File > Open…, in the home folder (two levels up
    // from the Music folder where it starts), then in one of its folders.
    void OpenIn(const std::string &folder)
    {
        Key("ctrl+o");
        ASSERT_TRUE(WaitSelector(true)) << "the selector did not open";
        Key("ctrl+Up");
        Key("ctrl+Up");
        Type(folder);
        Key("Return");
        programme::ReponseProgramme(p_, x_);
    }
    // Selects an entry by typing its name's start, then opens the context
    // menu on its row and chooses the item at offset below the click.
    void MenuItem(const std::string &prefix, int offset)
    {
        usleep(1200000); // typing starts afresh
        Type(prefix);
        ScreenImage image;
        int x = 0, y = 0;
        bool found = false;
        for (int i = 0; i < 25 && !found; i++, usleep(200000))
            found = CaptureWindow(window_, image) && SelectedRow(image, &x, &y);
        ASSERT_TRUE(found) << "no selected row for " << prefix;
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(window_), std::to_string(x),
                                  std::to_string(y), "click", "3"});
        programme::ReponseProgramme(p_, x_);
        Click(x + 40, y + offset);
    }
    void Rename(const std::string &prefix, const std::string &name)
    {
        MenuItem(prefix, kMenuRename);
        Key("ctrl+a");
        Type(name);
        Key("Return");
    }
    void NewFolder(const std::string &name)
    {
        Key("ctrl+n");
        Type(name);
        Key("Return");
    }
    bool WaitFor(const std::string &path)
    {
        for (int i = 0; i < 25 && !Exists(path); i++)
            usleep(200000);
        return Exists(path);
    }

    std::string scores_, log_;
};

TEST_F(SelecteurFichiers, APictureShowsAsItsThumbnail)
{
    Launch(false);
    OpenIn("Pics");
    // Made while the selector waits: within two seconds.
    ScreenImage image;
    int side = 0;
    for (int i = 0; i < 10 && side < 40; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            side = RedSquare(image);
    Snapshot("SelecteurFichiers-thumbnail-icons");
    EXPECT_GE(side, 40) << "no thumbnail of red.png in the icon view";
    // The list view (Command-M) shows it in its row.
    Key("ctrl+m");
    side = 0;
    for (int i = 0; i < 10 && side < 16; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            side = RedSquare(image);
    Snapshot("SelecteurFichiers-thumbnail-list");
    EXPECT_GE(side, 16) << "no thumbnail of red.png in the list view";
    Key("Escape");
}

TEST_F(SelecteurFichiers, TheContextMenuDuplicatesRenamesAndShowsTheFolder)
{
    const std::string song = LitFichier(scores_ + "/song.zel");
    ASSERT_FALSE(song.empty());
    Launch(false);
    OpenIn("Scores");
    Key("ctrl+m"); // the list view
    MenuItem("song.", kMenuDuplicate);
    ASSERT_TRUE(WaitFor(scores_ + "/song copy.zel")) << "Duplicate made no copy";
    EXPECT_EQ(LitFichier(scores_ + "/song copy.zel"), song);
    MenuItem("song.", kMenuDuplicate);
    ASSERT_TRUE(WaitFor(scores_ + "/song copy copy.zel")) << "the second Duplicate made no copy";
    EXPECT_EQ(LitFichier(scores_ + "/song copy copy.zel"), song);

    Rename("song.", "tune.zel");
    ASSERT_TRUE(WaitFor(scores_ + "/tune.zel")) << "Rename did not rename";
    EXPECT_FALSE(Exists(scores_ + "/song.zel"));
    EXPECT_EQ(LitFichier(scores_ + "/tune.zel"), song);
    // The name of the folder beside it is refused, and nothing moves.
    Rename("tune", "sub");
    Snapshot("SelecteurFichiers-rename-refused");
    Key("Return"); // the message's OK
    EXPECT_EQ(LitFichier(scores_ + "/tune.zel"), song);
    EXPECT_TRUE(std::filesystem::is_directory(scores_ + "/sub"));
    EXPECT_TRUE(std::filesystem::is_empty(scores_ + "/sub"));

    MenuItem("tune", kMenuShowInSystem);
    for (int i = 0; i < 25 && LitFichier(log_).empty(); i++)
        usleep(200000);
    EXPECT_EQ(LitFichier(log_), scores_ + "/\n");
    Key("Escape");
}

TEST_F(SelecteurFichiers, CommandNMakesAFolderAndEntersIt)
{
    Launch(false);
    OpenIn("Scores");
    // A folder of that name is there: nothing is made.
    NewFolder("sub");
    Snapshot("SelecteurFichiers-folder-exists");
    Key("Return"); // the message's OK
    EXPECT_TRUE(std::filesystem::is_empty(scores_ + "/sub"));
    NewFolder("new");
    ASSERT_TRUE(WaitFor(scores_ + "/new")) << "Command-N made no folder";
    EXPECT_TRUE(std::filesystem::is_directory(scores_ + "/new"));
    // The new folder is the one listed: the next one goes inside it.
    NewFolder("inner");
    EXPECT_TRUE(WaitFor(scores_ + "/new/inner")) << "the new folder was not entered";
    EXPECT_FALSE(Exists(scores_ + "/inner"));
    Key("Escape");
}

// Command-P in File > Open… shows the picture chosen on the whole screen,
// the arrows go through the folder's pictures and wrap, and Escape is back
// in the selector.
TEST_F(SelecteurFichiers, TheViewerShowsTheChosenPictureWholeAndGoesRound)
{
    std::vector<uint8_t> blue(64 * 64 * 3, 0);
    for (size_t i = 2; i < blue.size(); i += 3)
        blue[i] = 0xFF;
    const std::vector<uint8_t> png = EncodePng(64, 64, blue);
    ASSERT_TRUE(WriteFileBytes(home_ + "/Pics/blue.png", png.data(), png.size()));
    Launch(false);
    OpenIn("Pics");
    usleep(1200000); // typing starts afresh
    Type("red");
    Snapshot("SelecteurFichiers-before-viewer");

    // The colour at the middle of the screen.
    auto centre = [this](char wanted) {
        char c = '?';
        for (int i = 0; i < 25 && c != wanted; i++, usleep(200000)) {
            ScreenImage screen;
            if (!CaptureWindow(window_, screen))
                continue;
            const uint8_t *p = screen.At(screen.width / 2, screen.height / 2);
            c = p[0] > 200 && p[1] < 50 && p[2] < 50 ? 'r' : p[0] < 50 && p[1] < 50 && p[2] > 200 ? 'b' : '?';
        }
        return c;
    };
    Key("ctrl+p");
    EXPECT_EQ(centre('r'), 'r') << "the viewer does not cover the screen with red.png";
    Snapshot("SelecteurFichiers-viewer");
    Key("Right");
    const char next = centre('b');
    Key("Right");
    const char again = centre('r');
    // Two pictures: one of them follows red.png, and past the last the
    // first comes back.
    EXPECT_EQ(std::string() + next + again, "br") << "the arrows do not go round the folder's pictures";
    Key("Escape");
    EXPECT_TRUE(WaitSelector(true)) << "the selector is not back";
    Snapshot("SelecteurFichiers-after-viewer");
    Key("Escape");
}

} // namespace

}  // namespace selecteur_program_test
