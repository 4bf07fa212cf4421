// The message boxes: text layout and box size worked out from the rules
// (10 pixels a byte without a font), and a real box answered by keys.
#include "WinterSysErrorBox.h"
#include "MessageBoxKeys.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace winter_sys_error_box_test {

namespace {

std::string LineOf(const WinterBoxLayout &l, int i) { return std::string(l.text + l.lineStart[i], l.lineLength[i]); }

} // namespace

TEST(WinterSysErrorBox, BoxWidthFollowsTheWidestLine)
{
    static WinterBoxLayout l;
    // 28 bytes: 280 pixels, box 280 + 16 wide; a short text keeps 300.
    WinterSysLayoutMessageBox("0123456789012345678901234567\nshort", nullptr, nullptr, 12, 10, &l);
    EXPECT_EQ(2, l.lineCount);
    EXPECT_EQ(316, l.width);
    EXPECT_EQ(2 * 12 + 60, l.height);
    WinterSysLayoutMessageBox("ok", nullptr, nullptr, 12, 10, &l);
    EXPECT_EQ(316, l.width);
    WinterSysLayoutMessageBox("0123456789012345678901234567890", nullptr, nullptr, 12, 10, &l);
    EXPECT_EQ(326, l.width);
}

TEST(WinterSysErrorBox, LongLinesBreakAtTheirLastBlankOrBetweenCharacters)
{
    static WinterBoxLayout l;
    // 60 bytes (600 pixels) with blanks: broken at the last blank that
    // leaves at most 550 pixels; the box counts 550.
    std::string words;
    for (int i = 0; i < 12; i++)
        words += i ? " abcd" : "abcde";
    ASSERT_EQ(60u, words.size());
    WinterSysLayoutMessageBox(words.c_str(), nullptr, nullptr, 12, 10, &l);
    ASSERT_EQ(2, l.lineCount);
    EXPECT_EQ(566, l.width);
    EXPECT_EQ(words.substr(0, 55), LineOf(l, 0)); // 550 pixels up to the blank at 55
    EXPECT_EQ(words.substr(56), LineOf(l, 1));
    // No blank at all: 55 characters fit, the rest goes on the next line.
    std::string solid(600 / 10, 'x');
    WinterSysLayoutMessageBox(solid.c_str(), nullptr, nullptr, 12, 10, &l);
    ASSERT_EQ(2, l.lineCount);
    EXPECT_EQ(55, l.lineLength[0]);
    EXPECT_EQ(5, l.lineLength[1]);
    EXPECT_EQ(566, l.width);
}

TEST(WinterSysErrorBox, ControlBytesBecomeBlanksAndLineEndsBreak)
{
    static WinterBoxLayout l;
    WinterSysLayoutMessageBox("a\tb\r\nc\rd\ne", nullptr, nullptr, 12, 10, &l);
    ASSERT_EQ(4, l.lineCount);
    EXPECT_EQ("a b", LineOf(l, 0));
    EXPECT_EQ("c", LineOf(l, 1));
    EXPECT_EQ("d", LineOf(l, 2));
    EXPECT_EQ("e", LineOf(l, 3));
    // Latin-1 fonts: two-byte UTF-8 becomes its byte.
    WinterSysLayoutMessageBox("D\xC3\xA9sol\xC3\xA9 \xE2\x82\xAC", nullptr, nullptr, 12, 10, &l);
    EXPECT_EQ("D\xE9sol\xE9 ?", LineOf(l, 0));
}

namespace {

// Answers the box titled title with a key once it shows.
std::thread AnswerWithKey(const char *title, const char *key, int *status)
{
    return std::thread([=] { *status = PressKeyInWindow(title, key); });
}

} // namespace

TEST(WinterSysErrorBox, KeysAnswerTheBoxesOnTheirOwnDisplay)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    int status = -1;
    std::thread answer = AnswerWithKey("Confirm", "Escape", &status);
    EXPECT_FALSE(WinterSysDisplayConfirm("Replace the score?"));
    answer.join();
    EXPECT_EQ(0, status);

    status = -1;
    answer = AnswerWithKey("TELO ERROR", "Return", &status);
    WinterSysErrorBox("Something failed");
    answer.join();
    EXPECT_EQ(0, status);
}

// Keys typed as a person does, to whatever has the focus, with no window
// manager to give it: the box takes the focus itself; Return is the first
// button (yes), Escape the second.
TEST(WinterSysErrorBox, TypedKeysReachTheBoxWithoutAWindowManager)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    for (const char *key : {"Return", "Escape"}) {
        std::thread typist([key] {
            for (int i = 0; i < 200; i++) {
                int status = -1;
                RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^Confirm$"}, &status, 2000);
                if (status == 0)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            RunXdotool({"key", key});
        });
        EXPECT_EQ(std::string(key) == "Return", WinterSysDisplayConfirm("Replace the score?")) << key;
        typist.join();
    }
}

TEST(WinterSysErrorBox, WithoutADisplayTheQuestionAnswersNo)
{
    unsetenv("DISPLAY");
    EXPECT_FALSE(WinterSysDisplayConfirm("Replace?"));
    EXPECT_EQ(1, WinterSysCrashMessageBox("Sorry", 1));
}

namespace {

// Waits for the box titled title, reads its pixels back once it has had
// time to paint and counts its dark ones; false when it did not show.
bool ReadBox(const char *title, int *dark)
{
    for (int i = 0; i < 160; i++) {
        int found = -1;
        const std::string id = RunProgram({"xdotool", "search", "--onlyvisible", "--name", std::string("^") + title + "$"},
                                          &found, 2000);
        if (found == 0 && !id.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ScreenImage image;
            if (!CaptureWindow(strtoul(id.c_str(), nullptr, 10), image))
                return false;
            for (int y = 0; y < image.height; y++)
                for (int x = 0; x < image.width; x++) {
                    const uint8_t *p = image.At(x, y);
                    *dark += p[0] < 96 && p[1] < 96 && p[2] < 96;
                }
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

// The error box is painted: its message and its button's caption are inked
// on a light ground (a few hundred dark pixels, far from the whole box),
// read back from the box's own window. (A capture of the main window alone
// shows the part the box covers black: the box is a window of its own.)
TEST(WinterSysErrorBox, TheBoxsTextIsInkedOnScreen)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    int dark = 0, status = -1;
    bool read = false;
    std::thread reader([&] {
        read = ReadBox("TELO ERROR", &dark);
        status = PressKeyInWindow("TELO ERROR", "Return");
    });
    WinterSysErrorBox("PreservePath : Error, the folder was not restored");
    reader.join();
    EXPECT_EQ(0, status);
    ASSERT_TRUE(read) << "the box showed and was read back";
    EXPECT_GT(dark, 150) << "the message and OK are drawn";
    EXPECT_LT(dark, 5000) << "on a light ground";
}

}  // namespace winter_sys_error_box_test
