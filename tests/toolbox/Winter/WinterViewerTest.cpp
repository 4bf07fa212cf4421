// The full-screen viewer: its keys on a listed folder (the arrows wrap,
// the zoom keys keep their floor), the slideshow on a clock of the test's
// own, the names of copies and crops; then the viewer over the real
// selector through tools/sfdemo under its own X server: the preview pane
// shows the picture chosen, Command-P shows
// the picture on the whole screen, the arrows move and wrap,
// Command-Backspace says the file cannot go to the trash, sounds
// "forbidden" and keeps it, Escape goes back to the selector.
#include "SelectorTestSupport.h"

#include "ChildProcess.h"
#include "DemoWindowTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "Winter/WinterViewer.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace winter_viewer_test {

namespace {

using namespace selectortest;

uint64_t gNow = 0;
uint64_t TestClock(void) { return gNow; }

EventRecord Key(uint8_t code, uint8_t ch, uint16_t modifiers = 0)
{
    EventRecord e;
    memset(&e, 0, sizeof e);
    e.what = keyDown;
    e.message = (uint64_t)code << 8 | ch;
    e.modifiers = modifiers;
    return e;
}

class ViewerKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = MakeFolder("shown");
        for (const char *name : {"a.png", "b.png", "c.png"})
            MakeFile(folder_ + name, 10);
        request_ = new Request(folder_);
        ASSERT_TRUE(SelectorLoadFolder(nullptr));
        request_->r.invertedSort = 1; // A to Z
        SelectorSortList(nullptr);
        ASSERT_EQ(ListedNames(), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
        ViewerResetView();
        ViewerSetClock(TestClock);
        gNow = 1000;
    }
    void TearDown() override
    {
        ViewerGetState()->slideshowOn = false;
        ViewerSetClock(nullptr);
        delete request_;
    }
    int16_t Send(EventRecord e)
    {
        int16_t item = 0;
        ViewerFilter(nullptr, &e, &item);
        return item;
    }
    int32_t Focus() const { return request_->r.focusIndex; }

    std::string folder_;
    Request *request_ = nullptr;
};

} // namespace

TEST_F(ViewerKeys, ArrowsMoveThroughTheListAndWrapAround)
{
    struct Case {
        int32_t from;
        uint8_t code;
        int32_t to;
    } cases[] = {
        {2, 124, 0}, {0, 123, 2}, {2, 125, 0}, {0, 126, 2}, // past either end
        {0, 124, 1}, {1, 123, 0},
    };
    for (const Case &c : cases) {
        ViewerShowItem(nullptr, c.from);
        ViewerGetState()->crop = Rect{1, 2, 3, 4};
        Send(Key(c.code, 0));
        EXPECT_EQ(Focus(), c.to) << "from " << c.from << " key " << (int)c.code;
        EXPECT_EQ(SelectedNames().size(), 1u);
        EXPECT_TRUE(EmptyRect(&ViewerGetState()->crop)) << "a new item has no crop";
    }
    // Command with the arrows: the first and the last item.
    ViewerShowItem(nullptr, 1);
    Send(Key(124, 29, cmdKey));
    EXPECT_EQ(Focus(), 2);
    Send(Key(123, 28, cmdKey));
    EXPECT_EQ(Focus(), 0);
    // Escape closes.
    EXPECT_EQ(Send(Key(53, 27)), kViewerCancelItem);
}

TEST_F(ViewerKeys, ZoomKeysStepByATenthAndStopAtATenth)
{
    ViewerState *s = ViewerGetState();
    s->zoom = 0.15f;
    Send(Key(27, '-', cmdKey));
    EXPECT_FLOAT_EQ(s->zoom, 0.1f);
    Send(Key(27, '-', cmdKey));
    EXPECT_FLOAT_EQ(s->zoom, 0.1f);
    Send(Key(24, '+', cmdKey));
    EXPECT_FLOAT_EQ(s->zoom, 0.2f);
    s->panX = 30;
    Send(Key(29, '0', cmdKey));
    EXPECT_FLOAT_EQ(s->zoom, 1.0f);
    EXPECT_FLOAT_EQ(s->panX, 0.0f);
}

TEST_F(ViewerKeys, TheSlideshowAdvancesEveryTwoSecondsAndWraps)
{
    ViewerShowItem(nullptr, 1);
    Send(Key(1, 's'));
    ASSERT_TRUE(ViewerGetState()->slideshowOn);
    // Null events every tick (1/60 s) for seven seconds.
    std::vector<uint64_t> when;
    std::vector<int32_t> shown;
    for (int tick = 1; tick <= 7 * 60; tick++) {
        gNow = 1000 + (uint64_t)tick * 1000 / 60;
        int32_t before = Focus();
        EventRecord idle;
        memset(&idle, 0, sizeof idle);
        Send(idle);
        if (Focus() != before) {
            when.push_back((uint64_t)tick);
            shown.push_back(Focus());
        }
    }
    ASSERT_EQ(shown, (std::vector<int32_t>{2, 0, 1})) << "three steps, wrapping after the last";
    for (size_t i = 0; i < when.size(); i++)
        EXPECT_NEAR((double)when[i], 120.0 * (i + 1), 2.0) << "step " << i;
    // "s" again stops it.
    Send(Key(1, 's'));
    EXPECT_FALSE(ViewerGetState()->slideshowOn);
    gNow += 10000;
    EventRecord idle;
    memset(&idle, 0, sizeof idle);
    int32_t before = Focus();
    Send(idle);
    EXPECT_EQ(Focus(), before);
}

TEST_F(ViewerKeys, CopiesAndCropsTakeTheFirstFreeNumber)
{
    const std::string photo = folder_ + "Photo.png";
    MakeFile(photo, 10);
    MakeFile(folder_ + "Photo [copy 1].png", 10);
    char name[2048];
    ASSERT_TRUE(ViewerCopyName(photo.c_str(), false, name, sizeof name));
    EXPECT_EQ(std::string(name), folder_ + "Photo [copy 2].png");
    ASSERT_TRUE(ViewerCopyName(photo.c_str(), true, name, sizeof name));
    EXPECT_EQ(std::string(name), folder_ + "Photo [cropped 1].png");
    // A name without an extension keeps none.
    ASSERT_TRUE(ViewerCopyName((folder_ + "Notes").c_str(), false, name, sizeof name));
    EXPECT_EQ(std::string(name), folder_ + "Notes [copy 1]");
    // A buffer too small for the name gives no name.
    char small[8];
    EXPECT_FALSE(ViewerCopyName(photo.c_str(), false, small, sizeof small));
    EXPECT_STREQ(small, "");
}

// ---------------------------------------------------------------------------
// Over the real selector

namespace {

using programme::EcritFichier;
using programme::LitFichier;

void WritePng(const std::string &path, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> rgb(64 * 64 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = r;
        rgb[i + 1] = g;
        rgb[i + 2] = b;
    }
    std::vector<uint8_t> png = EncodePng(64, 64, rgb);
    ASSERT_TRUE(WriteFileBytes(path, png.data(), png.size()));
}

std::string WavSamples(const std::string &path)
{
    std::string wav = LitFichier(path);
    size_t data = wav.find("data");
    return data == std::string::npos || data + 8 > wav.size() ? "" : wav.substr(data + 8);
}

class ViewerDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1024, 768));
        home_ = getenv("HOME");
        pcm_ = home_ + "/out.raw";
        EcritFichier(home_ + "/.asoundrc", "pcm.!default { type file slave.pcm \"null\" file \"" + pcm_ +
                                               "\" format \"raw\" }\n");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        folder_ = home_ + "/Pics/";
        ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
        WritePng(folder_ + "red.png", 255, 0, 0);
        WritePng(folder_ + "blue.png", 0, 0, 255);
    }
    void TearDown() override { StopDemoWindow(p_); }
    ScreenImage Screen()
    {
        ScreenImage image;
        CaptureWindow(window_, image);
        return image;
    }
    // The colour at the middle of the screen: 'r', 'b' or '?'.
    char Centre()
    {
        ScreenImage image = Screen();
        if (image.width < 100)
            return '?';
        const uint8_t *p = image.At(image.width / 2, image.height / 2);
        return p[0] > 200 && p[1] < 50 && p[2] < 50 ? 'r' : p[0] < 50 && p[1] < 50 && p[2] > 200 ? 'b' : '?';
    }
    char WaitCentre(char wanted)
    {
        char c = '?';
        for (int i = 0; i < 40 && (c = Centre()) != wanted; i++)
            usleep(150000);
        return c;
    }
    void Snapshot(const std::string &name)
    {
        ScreenImage image = Screen();
        if (image.width > 0)
            WritePngArtifact(name + ".png", image.width, image.height, image.rgb);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, bin_, folder_, pcm_;
};

} // namespace

TEST_F(ViewerDisplay, CommandPShowsThePictureWholeAndTheArrowsWrap)
{
    window_ = StartDemoWindow(p_, bin_, "sfdemo", {"open", "--folder", folder_, "--hook"});
    ASSERT_NE(window_, 0u);
    usleep(1500000);
    // Down selects the first of the two pictures; the preview pane at the
    // right of the list shows it.
    KeyDemoWindow("Down");
    usleep(800000);
    Snapshot("ViewerDisplay-selector");
    {
        ScreenImage image = Screen();
        ASSERT_GT(image.width, 900);
        const uint8_t *p = image.At(860, 240);
        EXPECT_TRUE((p[0] > 200 && p[1] < 50 && p[2] < 50) || (p[0] < 50 && p[1] < 50 && p[2] > 200))
            << "the preview pane does not show the picture: " << (int)p[0] << "," << (int)p[1] << "," << (int)p[2];
    }
    KeyDemoWindow("ctrl+p");
    char first = '?';
    for (int i = 0; i < 40 && first == '?'; i++, usleep(150000))
        first = Centre();
    ASSERT_NE(first, '?') << "the viewer does not cover the screen with the picture";
    Snapshot("ViewerDisplay-viewer");
    const char second = first == 'r' ? 'b' : 'r';
    KeyDemoWindow("Right");
    EXPECT_EQ(WaitCentre(second), second);
    KeyDemoWindow("Right");
    EXPECT_EQ(WaitCentre(first), first) << "no wrap past the last picture";
    KeyDemoWindow("Left");
    EXPECT_EQ(WaitCentre(second), second) << "no wrap before the first picture";
    const std::string shown = second == 'r' ? "red.png" : "blue.png";

    // Command-Backspace: no trash here, "forbidden", and the file stays.
    const std::string samples = WavSamples(bin_ + "/Sounds/forbidden.wav");
    ASSERT_GT(samples.size(), 1000u);
    // The selector says why first; its OK takes the message away.
    KeyDemoWindow("ctrl+BackSpace");
    usleep(1000000);
    Snapshot("ViewerDisplay-trash");
    KeyDemoWindow("Return");
    std::string played;
    for (int i = 0; i < 30 && played.find(samples) == std::string::npos; i++, usleep(200000))
        played = LitFichier(pcm_);
    EXPECT_NE(played.find(samples), std::string::npos) << played.size() << " bytes at the PCM";
    EXPECT_TRUE(FichierExiste((folder_ + shown).c_str()));
    EXPECT_EQ(WaitCentre(second), second);

    // Escape: the selector is back, with the picture last shown chosen.
    KeyDemoWindow("Escape");
    usleep(800000);
    Snapshot("ViewerDisplay-back");
    EXPECT_NE(Centre(), second) << "the viewer still covers the screen";
    KeyDemoWindow("Return");
    std::string line;
    std::vector<std::string> seen;
    ASSERT_TRUE(ReadLineStartingWith(p_, "end", line, 20000, &seen));
    bool named = false;
    for (const std::string &s : seen)
        named = named || s == "name " + shown;
    EXPECT_TRUE(named) << "the viewer's item is not the selector's";
}

}  // namespace winter_viewer_test
