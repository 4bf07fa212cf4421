// A text field in a whole program on its own virtual X server, used as a
// new user would: typed into with xdotool, a word double-clicked and
// copied, then read by another program from the X clipboard after the
// focus went elsewhere. The screen shows the word highlighted.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h> // after gtest: its macros would clash

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace winter_probe_field_test {

namespace {

struct FieldState {
    std::string text;
    int selStart = -1, selEnd = -1, caretH = 0, caretV = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

bool Parse(const std::string &line, FieldState &f)
{
    if (line.compare(0, 12, "field text=\"") != 0)
        return false;
    size_t close = line.find("\" sel=", 12);
    if (close == std::string::npos)
        return false;
    f.text = line.substr(12, close - 12);
    return sscanf(line.c_str() + close, "\" sel=%d %d caret=%d %d hilite=%d %d %d %d", &f.selStart, &f.selEnd,
                  &f.caretH, &f.caretV, &f.left, &f.top, &f.right, &f.bottom) == 8;
}

// Reads field lines until one satisfies done; false after timeoutMs.
template <class Done> bool WaitField(ChildProcess &probe, FieldState &f, int timeoutMs, Done done)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    while (std::chrono::steady_clock::now() < end) {
        if (!probe.ReadLine(line, 500))
            continue;
        if (Parse(line, f) && done(f))
            return true;
    }
    return false;
}

// The clipboard's text as xclip prints it, lines joined without a final
// line end.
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

bool IsWhite(const uint8_t *p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }

} // namespace

TEST(WinterProbeField, TypedTextIsSelectedCopiedAndReadByAnotherProgram)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start()); // room for the whole main window, so that its capture is whole
    ChildProcess probe;
    ASSERT_TRUE(probe.Start(std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/hosts/winterprobe",
                            {"winterprobe-field"},
                            {"WINTERPROBE_FIELD=1", "WINTERPROBE_TIMEOUT_MS=30000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    unsigned long frame = 0;
    for (int i = 0; i < 10 && probe.ReadLine(line, 15000); i++)
        if (line.compare(0, 6, "frame ") == 0) {
            frame = strtoul(line.c_str() + 6, nullptr, 16);
            break;
        }
    ASSERT_NE(frame, 0ul) << probe.Stderr();
    FieldState f;
    ASSERT_TRUE(WaitField(probe, f, 10000, [](const FieldState &) { return true; })) << probe.Stderr();
    const std::string id = std::to_string(frame);
    ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", id}, 10000));
    ASSERT_TRUE(RunXdotool({"sleep", "0.3", "type", "--delay", "30", "hello world"}, 10000));
    ASSERT_TRUE(WaitField(probe, f, 10000, [](const FieldState &s) { return s.text == "hello world"; }))
        << "typed: \"" << f.text << "\" " << probe.Stderr();
    ASSERT_EQ(f.selStart, 11);

    // Inside the "d" that ends the word, a little above the caret's bottom.
    // A loaded machine can hold xdotool past the double-click time between
    // the presses, so the pair is tried again after a pause.
    const std::string h = std::to_string(f.caretH - 4), v = std::to_string(f.caretV - 8);
    bool selected = false;
    for (int attempt = 0; attempt < 3 && !selected; attempt++) {
        ASSERT_TRUE(RunXdotool({"sleep", "0.8", "mousemove", "--window", id, h, v, "mousedown", "1", "sleep", "0.04",
                             "mouseup", "1", "sleep", "0.06", "mousedown", "1", "sleep", "0.04", "mouseup", "1"}, 10000))
            << probe.Stderr();
        selected = WaitField(probe, f, 3000, [](const FieldState &s) { return s.selStart == 6 && s.selEnd == 11; });
    }
    ASSERT_TRUE(selected) << "selection " << f.selStart << ".." << f.selEnd;
    EXPECT_EQ(f.text, "hello world");

    ASSERT_TRUE(RunXdotool({"key", "ctrl+c"}, 10000));
    ASSERT_TRUE(WaitField(probe, f, 5000, [](const FieldState &) { return true; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The word's background is the highlight; the rest of the line stays white.
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(frame, image));
    WritePngArtifact("winterprobe-field.png", image.width, image.height, image.rgb);
    ASSERT_GT(f.right, f.left);
    int highlighted = 0, total = 0;
    for (int y = f.top + 1; y < f.bottom - 1; y++)
        for (int px = f.left + 1; px < f.right - 1; px++, total++)
            highlighted += !IsWhite(image.At(px, y));
    EXPECT_GT(highlighted, total / 2) << "the selected word is highlighted";
    EXPECT_TRUE(IsWhite(image.At(f.left - 60, f.top + 2))) << "\"hello\" is not";

    // Another window takes the focus: the clipboard goes to the X server.
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(display, other);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    XSync(display, False);
    std::string copied;
    for (int attempt = 0; attempt < 20 && copied != "world"; attempt++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        copied = ReadClipboard();
    }
    EXPECT_EQ(copied, "world");
    XDestroyWindow(display, other);
    XCloseDisplay(display);
}

}  // namespace winter_probe_field_test
