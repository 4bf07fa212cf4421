// The file selector's window driven as a person does, through tools/sfdemo
// under its own X server: keys and clicks select and validate, a folder
// chosen in open mode is entered, Return in the search field does not
// validate, saving over a file asks first, an unknown Command key plays
// the "forbidden" sound on the ALSA file PCM, and Command-C puts the
// selected entry's path on the clipboard. On a first run the dialog's
// content lies at (100, 100) of the main window, 700 x 400, sidebar shown
// (200 wide) and icon view: its list spans x 312..778 from y 132, three
// cells of 134 a row with gaps of 15.
#include "ChildProcess.h"
#include "DemoWindowTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace winter_selector_display_test {

namespace {

std::string ReadAll(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteText(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// The clipboard's text as xclip prints it.
std::string ReadClipboard()
{
    ChildProcess reader;
    if (!reader.Start("xclip", {"xclip", "-o", "-selection", "clipboard"}))
        return "";
    reader.Wait(5000);
    std::string all, line;
    for (bool first = true; reader.ReadLine(line, 200); first = false)
        all += (first ? "" : "\n") + line;
    return all;
}

// The samples of a WAV file: the bytes of its "data" chunk.
std::string WavSamples(const std::string &path)
{
    std::string wav = ReadAll(path);
    size_t at = 12;
    while (at + 8 <= wav.size()) {
        uint32_t size = (uint8_t)wav[at + 4] | (uint8_t)wav[at + 5] << 8 | (uint8_t)wav[at + 6] << 16 |
                        (uint32_t)(uint8_t)wav[at + 7] << 24;
        if (wav.compare(at, 4, "data") == 0)
            return wav.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return "";
}

// Drags data of type text/uri-list from another X client and drops it on
// a window at (x, y) of that window, as a file manager does (XDND 3); true
// when the target finished the drop.
bool DropURIs(unsigned long target, int x, int y, const std::string &data)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    auto atom = [&](const char *n) { return XInternAtom(d, n, False); };
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(d, target, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XSetSelectionOwner(d, atom("XdndSelection"), self, CurrentTime);
    auto send = [&](const char *type, long l1, long l2, long l3, long l4) {
        XEvent e = {};
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = atom(type);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)self;
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(d, target, False, NoEventMask, &e);
        XFlush(d);
    };
    send("XdndEnter", 3L << 24, (long)atom("text/uri-list"), 0, 0);
    send("XdndPosition", 0, ((long)rootX << 16) | rootY, CurrentTime, (long)atom("XdndActionCopy"));
    bool dropped = false, finished = false;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!finished && std::chrono::steady_clock::now() < end) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == SelectionRequest) {
                XSelectionRequestEvent &r = e.xselectionrequest;
                XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                                (const unsigned char *)data.data(), (int)data.size());
                XEvent n = {};
                n.xselection.type = SelectionNotify;
                n.xselection.requestor = r.requestor;
                n.xselection.selection = r.selection;
                n.xselection.target = r.target;
                n.xselection.property = r.property;
                n.xselection.time = r.time;
                XSendEvent(d, r.requestor, False, NoEventMask, &n);
                XFlush(d);
            } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus") && !dropped) {
                send("XdndDrop", 0, CurrentTime, 0, 0);
                dropped = true;
            } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
                finished = true;
            }
        }
        usleep(20000);
    }
    XCloseDisplay(d);
    return finished;
}

// Centre of icon cell i (three a row) in the main window's coordinates.
int CellX(int i) { return 312 + 15 + (i % 3) * 149 + 67; }
int CellY(int i) { return 132 + (i / 3) * 134 + 40; }

class SelectorDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1600, 1200));
        home_ = getenv("HOME");
        pcm_ = home_ + "/out.raw";
        WriteText(home_ + "/.asoundrc", "pcm.!default { type file slave.pcm \"null\" file \"" + pcm_ +
                                            "\" format \"raw\" }\n");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        folder_ = home_ + "/files/";
        ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
    }
    void TearDown() override { StopDemoWindow(p_); }

    void Run(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
    {
        window_ = StartDemoWindow(p_, bin_, "sfdemo", args, env);
        ASSERT_NE(window_, 0u);
        // The selector drawn and resting.
        programme::AttendRepos(p_.Pid(), {x_.ServerPid()}, 0, 300, 10000);
    }
    // Clicks, keys and text, each followed by the demo's answer to it (see
    // AttendRepos) rather than a fixed pause; clicks in one place spaced
    // apart so that two never make a double click.
    void Click(int x, int y, int count = 1)
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(window_), std::to_string(x),
                                             std::to_string(y)},
                                    50);
        espace_.Avant(x, y);
        programme::XdotoolPuisRepos(p_, x_, {"click", "--repeat", std::to_string(count), "--delay", "80", "1"}, 100);
        espace_.Apres(x, y);
    }
    void Key(const std::string &key) { programme::XdotoolPuisRepos(p_, x_, {"key", key}); }
    void Type(const std::string &text) { programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", text}); }
    void Snapshot(const std::string &name)
    {
        ScreenImage image;
        if (CaptureWindow(window_, image))
            WritePngArtifact(name, image.width, image.height, image.rgb);
    }
    // The reply: every "key value" line up to "end".
    std::string Reply()
    {
        std::string line, all;
        std::vector<std::string> seen;
        if (!ReadLineStartingWith(p_, "end", line, 20000, &seen))
            return "no reply";
        for (const std::string &s : seen)
            if (s.rfind("good", 0) == 0 || s.rfind("name", 0) == 0 || s.rfind("folder", 0) == 0 ||
                s.rfind("result", 0) == 0 || s.rfind("path ", 0) == 0)
                all += s + "\n";
        return all;
    }
    // The faces of push buttons: light runs 60 to 110 pixels long, two of
    // them side by side (less than 40 pixels apart); the first row (from
    // the top) holding such a pair.
    // The middle of the left (or right) one of two framed buttons in a row.
    bool FindOneOfTwoButtons(bool right, int *x, int *y)
    {
        ScreenImage image;
        if (!CaptureWindow(window_, image))
            return false;
        for (int row = 40; row < image.height; row++) {
            std::vector<std::pair<int, int>> runs;
            int start = -1;
            for (int col = 0; col <= image.width; col++) {
                const uint8_t *p = col < image.width ? image.At(col, row) : nullptr;
                bool light = p && p[0] >= 235 && p[1] >= 235 && p[2] >= 235;
                if (light && start < 0)
                    start = col;
                if (!light && start >= 0) {
                    if (col - start >= 60 && col - start <= 110)
                        runs.emplace_back(start, col);
                    start = -1;
                }
            }
            for (size_t i = 0; i + 1 < runs.size(); i++) {
                if (runs[i + 1].first - runs[i].second >= 40)
                    continue;
                const auto &run = runs[right ? i + 1 : i];
                *x = (run.first + run.second) / 2;
                *y = row + 6;
                return true;
            }
        }
        return false;
    }
    bool Ended(int ms)
    {
        std::string line;
        return ReadLineStartingWith(p_, "end", line, ms);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, bin_, folder_, pcm_;
    programme::EspaceClics espace_;
};

TEST_F(SelectorDisplay, SavingOverAFileAsksFirst)
{
    WriteText(folder_ + "Song.zel", "old score");
    ASSERT_NO_FATAL_FAILURE(Run({"save", "--folder", folder_, "--name", "Song.zel"}));
    Key("Return");
    Snapshot("SelectorDisplay-replace-question");
    // The question has no default: Return replaces nothing. Escape is its
    // Cancel: the selector stays, with its name.
    Key("Return");
    EXPECT_FALSE(Ended(800)) << "Return answered the question";
    Key("Escape");
    EXPECT_FALSE(Ended(800)) << "Escape in the question ended the selector";
    Key("Return");
    // The question's Replace: the right one of the two framed buttons in a
    // row above the selector's own bottom row.
    int x = 0, y = 0;
    ASSERT_TRUE(FindOneOfTwoButtons(true, &x, &y));
    Click(x, y);
    EXPECT_EQ(Reply(), "good 1\nname Song.zel\nfolder " + folder_ + "\n");
    EXPECT_EQ(ReadAll(folder_ + "Song.zel"), "old score") << "the selector itself writes nothing";
}

// A path typed as the name saves in its folder. A folder that is not there
// is said so in a box (OK), and the selector stays for another try; an
// existing one, given whole, from the home folder or from the folder
// shown, is the folder of the reply, the name alone its name.
TEST_F(SelectorDisplay, APathTypedAsTheNameSavesInItsFolder)
{
    const std::string parts = home_ + "/parts/";
    ASSERT_EQ(mkdir(parts.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder_ + "sub").c_str(), 0755), 0);
    struct Cas {
        std::string tape, dossier, nom;
    };
    const Cas cas[] = {{parts + "Copy.zel", parts, "Copy.zel"},
                       {"~/parts/Tilde.zel", parts, "Tilde.zel"},
                       {"sub/Inner.zel", folder_ + "sub/", "Inner.zel"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.tape);
        ASSERT_NO_FATAL_FAILURE(Run({"save", "--folder", folder_, "--name", "Song.zel"}));
        if (&c == &cas[0]) {
            Key("ctrl+a");
            Type(home_ + "/nowhere/Lost.zel");
            Key("Return");
            Snapshot("SelectorDisplay-missing-folder");
            EXPECT_FALSE(Ended(800)) << "a missing folder ended the selector";
            Key("Return"); // the box's OK
            EXPECT_FALSE(Ended(800)) << "the selector did not stay after the box";
        }
        Key("ctrl+a");
        Type(c.tape);
        Key("Return");
        EXPECT_EQ(Reply(), "good 1\nname " + c.nom + "\nfolder " + c.dossier + "\n");
        StopDemoWindow(p_);
    }
}

TEST_F(SelectorDisplay, OpenModeEntersAChosenFolderAndOpensAFile)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_EQ(mkdir((folder_ + "sub").c_str(), 0755), 0);
    WriteText(folder_ + "sub/c.txt", "c");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    // Typing selects by name; Return on a folder enters it.
    Type("s");
    Key("Return");
    EXPECT_FALSE(Ended(800)) << "validating a folder ended the selector";
    Snapshot("SelectorDisplay-entered-folder");
    // In sub/ the only entry is c.txt: a double click opens it.
    Click(CellX(0), CellY(0), 2);
    EXPECT_EQ(Reply(), "good 1\nname c.txt\nfolder " + folder_ + "sub/\n");
}

// The several-files chooser: Ctrl+A selects every file and Return hands
// them all back (the name field, empty then, used to refuse them).
TEST_F(SelectorDisplay, SeveralModeHandsBackEveryFileSelected)
{
    WriteText(folder_ + "a.txt", "a");
    WriteText(folder_ + "b.txt", "b");
    ASSERT_NO_FATAL_FAILURE(Run({"several", "--folder", folder_}));
    Key("ctrl+a");
    Snapshot("SelectorDisplay-several");
    Key("Return");
    const std::string reply = Reply();
    EXPECT_NE(reply.find("path " + folder_ + "a.txt\n"), std::string::npos) << reply;
    EXPECT_NE(reply.find("path " + folder_ + "b.txt\n"), std::string::npos) << reply;
}

TEST_F(SelectorDisplay, ReturnInTheSearchFieldDoesNotValidate)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    Type("a");
    // The search field: right of the toolbar, (645..793, 106..126).
    Click(700, 116);
    Type("x");
    Key("Return");
    EXPECT_FALSE(Ended(800)) << "Return in the search field validated";
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

TEST_F(SelectorDisplay, UnknownCommandKeySoundsForbidden)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    const std::string samples = WavSamples(bin_ + "/Sounds/forbidden.wav");
    ASSERT_GT(samples.size(), 1000u);
    Key("ctrl+j");
    std::string played;
    for (int i = 0; i < 30 && played.size() < samples.size(); i++, usleep(200000))
        played = ReadAll(pcm_);
    EXPECT_NE(played.find(samples), std::string::npos) << played.size() << " bytes at the PCM";
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

namespace {
// A suite of its own, so that ctest runs it beside the other SelectorDisplay tests.
class SelectorListDisplay : public SelectorDisplay {};
} // namespace

TEST_F(SelectorListDisplay, CommandCCopiesTheSelectedPath)
{
    WriteText(folder_ + "a.txt", "a");
    WriteText(folder_ + "b.txt", "b");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    Type("b");
    Key("ctrl+c");
    std::string text;
    for (int i = 0; i < 20 && text != folder_ + "b.txt"; i++, usleep(200000))
        text = ReadClipboard();
    EXPECT_EQ(text, folder_ + "b.txt");
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

// The list's frame is the selector's line grey (0xA0 in the light look).
bool LineGrey(const ScreenImage &image, int x, int y)
{
    const uint8_t *p = image.At(x, y);
    return p[0] == 0xA0 && p[1] == 0xA0 && p[2] == 0xA0;
}

// The window once the line grey shows at (x, y), or after ten seconds.
ScreenImage WaitForLineGrey(unsigned long window, int x, int y)
{
    ScreenImage image;
    for (int i = 0; i < 50 && !(CaptureWindow(window, image) && LineGrey(image, x, y)); i++)
        usleep(200000);
    return image;
}

// Waits until the selector's list shows its frame at (312, 132).
void WaitForTheList(unsigned long window) { WaitForLineGrey(window, 312, 132); }

TEST_F(SelectorListDisplay, FirstRunOpensAt100By100)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    ScreenImage image = WaitForLineGrey(window_, 312, 132);
    WritePngArtifact("SelectorDisplay-first-run", image.width, image.height, image.rgb);
    // The list's top-left corner at (100 + 212, 100 + 32); its right edge at
    // 100 + 700 - 22 (no preview without a hook).
    EXPECT_TRUE(LineGrey(image, 312, 132));
    EXPECT_TRUE(LineGrey(image, 320, 132));
    EXPECT_FALSE(LineGrey(image, 311, 140));
    EXPECT_TRUE(LineGrey(image, 777, 140));
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

TEST_F(SelectorListDisplay, AHookWidensTheWindowForThePreview)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_, "--hook"}));
    ScreenImage image = WaitForLineGrey(window_, 800, 140);
    WritePngArtifact("SelectorDisplay-hook", image.width, image.height, image.rgb);
    // 1000 wide: the preview pane (300) from x 100 + 700, the list still
    // ends 22 before it.
    EXPECT_TRUE(LineGrey(image, 800, 140));
    EXPECT_TRUE(LineGrey(image, 777, 140));
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}


TEST_F(SelectorListDisplay, TheWheelScrollsTheListByRows)
{
    // 30 files, newest name first: f29 f28 f27 / f26 f25 f24 / f23 ...
    for (int i = 0; i < 30; i++)
        WriteText(folder_ + "f" + (i < 10 ? "0" : "") + std::to_string(i) + ".txt", "x");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    WaitForTheList(window_);
    RunXdotool({"mousemove", "--window", std::to_string(window_), "545", "300"});
    usleep(200000);
    RunXdotool({"click", "--repeat", "2", "--delay", "150", "5"});
    usleep(800000);
    Snapshot("SelectorDisplay-wheel");
    // Two rows down the first visible cell is f23; Right with nothing
    // selected steps from it to f22.
    Key("Right");
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname f22.txt\nfolder " + folder_ + "\n");
}

TEST_F(SelectorListDisplay, TheFilterPopupChoosesWhatIsListed)
{
    WriteText(folder_ + "a.txt", "a");
    WriteText(folder_ + "b.zel", "b");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_, "--filter", "Texts|*.txt|Scores|*.zel"}));
    WaitForTheList(window_);
    // The pop-up under the info line, (312..778, 452..472); its menu opens
    // with the filter in force under the mouse and "Scores" one row below.
    Click(545, 462);
    Snapshot("SelectorDisplay-filter-menu");
    Click(545, 479);
    Type("b");
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname b.zel\nfolder " + folder_ + "\n");
}

TEST_F(SelectorListDisplay, DraggingTheSplitterWidensTheSidebar)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    WaitForTheList(window_);
    // The grip right of the sidebar (306..312, 288..312); 50 pixels to the
    // right the list starts at 100 + 250 + 12.
    std::string w = std::to_string(window_);
    RunXdotool({"mousemove", "--window", w, "309", "300"});
    usleep(200000);
    RunXdotool({"mousedown", "1"});
    for (int x : {320, 340, 359}) {
        usleep(300000);
        RunXdotool({"mousemove", "--window", w, std::to_string(x), "300"});
    }
    usleep(600000);
    RunXdotool({"mouseup", "1"});
    ScreenImage image = WaitForLineGrey(window_, 362, 140);
    WritePngArtifact("SelectorDisplay-splitter", image.width, image.height, image.rgb);
    EXPECT_TRUE(LineGrey(image, 362, 140));
    EXPECT_FALSE(LineGrey(image, 312, 140));
    // The window's own grey stays around the items after the redraw.
    const uint8_t *p = image.At(520, 129);
    EXPECT_EQ(p[0], 0xC0);
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

TEST_F(SelectorListDisplay, AFileDroppedOnTheWindowIsSelectedInItsFolder)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_EQ(mkdir((folder_ + "deep").c_str(), 0755), 0);
    WriteText(folder_ + "deep/other.txt", "o");
    WriteText(folder_ + "deep/song one.zel", "s");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    WaitForTheList(window_);
    ASSERT_TRUE(DropURIs(window_, 545, 300, "file://" + folder_ + "deep/song%20one.zel\r\n"));
    usleep(800000);
    Snapshot("SelectorDisplay-dropped-file");
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname song one.zel\nfolder " + folder_ + "deep/\n");
}

TEST_F(SelectorListDisplay, AFolderDroppedOnTheWindowIsEntered)
{
    ASSERT_EQ(mkdir((folder_ + "deep").c_str(), 0755), 0);
    WriteText(folder_ + "deep/other.txt", "o");
    ASSERT_NO_FATAL_FAILURE(Run({"save", "--folder", folder_, "--name", "New.zel"}));
    WaitForTheList(window_);
    // Only the first item counts: the folder, not the file after it.
    ASSERT_TRUE(DropURIs(window_, 545, 300,
                         "file://" + folder_ + "deep\r\nfile://" + folder_ + "deep/other.txt\r\n"));
    usleep(800000);
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname New.zel\nfolder " + folder_ + "deep/\n");
}

namespace {
// A suite of its own, so that ctest runs it beside the other SelectorDisplay tests.
class SelectorHelpDisplay : public SelectorDisplay {};
} // namespace

TEST_F(SelectorHelpDisplay, TheHelpButtonOpensTheHelpPage)
{
    // xdg-open is a stub that writes down what it was asked to open.
    const std::string stubs = home_ + "/bin/", log = home_ + "/opened.txt";
    ASSERT_EQ(mkdir(stubs.c_str(), 0755), 0);
    WriteText(stubs + "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log + "'\n");
    ASSERT_EQ(chmod((stubs + "xdg-open").c_str(), 0755), 0);
    WriteText(folder_ + "a.txt", "a");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}, {"PATH=" + stubs + ":" + getenv("PATH")}));
    WaitForTheList(window_);
    // The "?" button at the bottom left, (126..146, 474..494).
    Click(136, 484);
    std::string opened;
    for (int i = 0; i < 25 && opened.empty(); i++, usleep(200000))
        opened = ReadAll(log);
    EXPECT_EQ(opened, "https://www.brevano.org/help/file-selector\n");
    EXPECT_FALSE(Ended(300)) << "the help button ended the selector";
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

// The hover tip's pale yellow, (255, 255, 176) give or take the rounding.
bool TipYellow(const ScreenImage &image, int x, int y)
{
    const uint8_t *p = image.At(x, y);
    return p[0] > 0xF0 && p[1] > 0xF0 && p[2] > 0xA8 && p[2] < 0xB8;
}

TEST_F(SelectorHelpDisplay, RestingOnAnEntryShowsATip)
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        WriteText(folder_ + name, "x");
    ASSERT_NO_FATAL_FAILURE(Run({"open", "--folder", folder_}));
    WaitForTheList(window_);
    std::string w = std::to_string(window_);
    // Below the only row of cells the list has no tip.
    RunXdotool({"mousemove", "--window", w, std::to_string(CellX(0)), "380"});
    usleep(2000000);
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(window_, image));
    EXPECT_FALSE(TipYellow(image, CellX(0) + 24, 380));
    // On the first cell a tip opens right of the mouse after a rest.
    RunXdotool({"mousemove", "--window", w, std::to_string(CellX(0)), std::to_string(CellY(0))});
    usleep(2000000);
    ASSERT_TRUE(CaptureWindow(window_, image));
    WritePngArtifact("SelectorDisplay-list-tip", image.width, image.height, image.rgb);
    EXPECT_TRUE(TipYellow(image, CellX(0) + 24, CellY(0)));
    // The tip drawn, the selector sleeps until its next timer: its loop
    // does not wake at once on every pass.
    EXPECT_TRUE(programme::AttendRepos(p_.Pid(), {x_.ServerPid()}, 0, 300, 5000))
        << "the selector spins while its tip shows";
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

// A tip that opens while the name field has the keyboard and closes again
// as the mouse moves on, before its window's first update is handled: the
// selector goes on and answers.
TEST_F(SelectorHelpDisplay, ATipClosedBeforeItsFirstUpdateLeavesTheSaveDialogWorking)
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        WriteText(folder_ + name, "x");
    ASSERT_NO_FATAL_FAILURE(Run({"save", "--folder", folder_, "--name", "New.zel"}));
    WaitForTheList(window_);
    const std::string w = std::to_string(window_);
    // Rests of about the tip's delay, each ended by a small move.
    for (int round = 0; round < 12; round++) {
        RunXdotool({"mousemove", "--window", w, std::to_string(CellX(0)), std::to_string(CellY(0))});
        usleep(960000 + 20000 * round);
        RunXdotool({"mousemove", "--window", w, std::to_string(CellX(0) + 3), std::to_string(CellY(0) + 1)});
        usleep(50000);
        ASSERT_TRUE(p_.Running()) << "the selector died at round " << round << "\n" << p_.Stderr();
    }
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");
}

} // namespace

}  // namespace winter_selector_display_test
