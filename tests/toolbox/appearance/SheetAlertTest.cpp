// The sheet alert on an injected clock, with keys typed while it is up
// (this program's SystemTask posts them, one per turn of the alert's loop,
// and notes what the alert looks like); and the sources of system icons.
#include "Appearance.h"
#include "Alerts.h"
#include "Collections.h"
#include "Dialogs.h"
#include "Events.h"
#include "FontRegistry.h"
#include "Paths.h"
#include "PhysicalWindows.h"
#include "WindowTracking.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "ScratchDialogsTestSupport.h"
#include "Resources.h"
#include "SysIcons.h"
#include "TestSupport.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

static uint64_t gMs = 1000000;
// A key typed while the alert slides in: posted at the first look at the
// clock once the alert shows and before its loop's first turn, which is
// inside the show's animation; the show's length in ticks is noted there.
static uint64_t gKeyWhileSliding = 0;
static int32_t gSlideTicks = -1;
extern "C" uint64_t SystemDependantGetTickCountMs(void)
{
    WindowPtr w = FrontWindow();
    if (gKeyWhileSliding && w && w->windowClass == kAlertWindowClass) {
        const uint64_t key = gKeyWhileSliding;
        gKeyWhileSliding = 0; // posting reads the clock again
        gSlideTicks = TeloGetShowHideTicks(w, true);
        PostEvent(keyDown, key);
    }
    return gMs += 50;
}

namespace {

const uint64_t kReturn = 36 << 8 | 13, kEscape = 0x351B;

struct Seen {
    int turns = 0;
    uint64_t firstMs = 0;
    Rect content = {0, 0, 0, 0};
    int16_t items = 0;
    int16_t defaultItem = -1, cancelItem = -1;
    std::string buttons[3];
    Rect buttonRect[3] = {};
    // The alert's pixels as drawn, one darkness value (0 white) a pixel.
    int16_t width = 0, height = 0;
    std::vector<uint8_t> ink;
} gSeen;
std::deque<uint64_t> gKeys;

} // namespace

// One turn of the alert's loop: note the alert in front, then type the
// next key.
extern "C" void SystemTask(void)
{
    WindowPtr w = FrontWindow();
    if (gSeen.turns++ == 0 && w) {
        gSeen.firstMs = gMs;
        TeloGetWindowGlobalContent(w, &gSeen.content);
        gSeen.items = CountDITL(w);
        gSeen.defaultItem = GetDialogDefaultItem(w);
        gSeen.cancelItem = GetDialogCancelItem(w);
        for (int16_t i = 1; i <= 3 && i <= gSeen.items; i++) {
            ControlHandle c = nullptr;
            char title[kControlTitleBufferSize] = "";
            if (GetDialogItemAsControl(w, i, &c) == noErr && c && (*c)->procID == kControlPushButtonThemeProc) {
                TeloGetControlTitle(c, title, 4);
                gSeen.buttons[i - 1] = title;
                TeloGetDialogItemRect(w, i, &gSeen.buttonRect[i - 1]);
            }
        }
        GrafPort *port = (GrafPort *)&w->port;
        gSeen.width = (int16_t)(port->portRect.right - port->portRect.left);
        gSeen.height = (int16_t)(port->portRect.bottom - port->portRect.top);
        const int16_t scale = TeloGetPortBackingScale(port);
        gSeen.ink.assign((size_t)gSeen.width * gSeen.height, 0);
        for (int y = 0; y < gSeen.height; y++)
            for (int x = 0; x < gSeen.width; x++) {
                const Px p = Get(port, x * scale, y * scale);
                gSeen.ink[(size_t)y * gSeen.width + x] = (uint8_t)(255 - std::min({p.r, p.g, p.b}));
            }
    }
    if (!gKeys.empty()) {
        PostEvent(keyDown, gKeys.front());
        gKeys.pop_front();
    }
}

namespace {

const CollectionTag kSettingTag = TELO_FOURCC('t', 's', 't', 'g');

// Only the listed sources, in order.
void UseIconSources(std::initializer_list<int32_t> sources)
{
    ThemeIconSetting s = {};
    s.zoom = 1;
    int i = 0;
    for (int32_t v : sources)
        s.sources[i++] = v;
    AddCollectionItem(TeloCurrentTheme(), kSettingTag, 3, sizeof s, &s);
}

std::string LibraryFolder()
{
    char path[1100] = "";
    if (!telo_init_path_ressource() || !TeloGetNomChemin(TeloPathRessource[2], path))
        return std::string();
    return path;
}

bool CopyShippedIcon(const std::string &name, const std::string &folder)
{
    std::vector<unsigned char> bytes =
        ReadFileBytes(std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/SysIcn" + name + ".png");
    return !bytes.empty() && WriteFileBytes(folder + "/SysIcn" + name + ".png", bytes.data(), bytes.size());
}

class SheetAlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartScratchDialogs();
        if (HasFatalFailure())
            return;
        TeloGetFontList(); // titles are measured in the installed fonts
        FlushEvents(everyEvent, 0);
        gSeen = Seen{};
        gKeys.clear();
        gKeyWhileSliding = 0;
        TeloSetSheetAlertTimeOut(0);
        UseIconSources({2}); // no icon: the theme folder has none
    }
    void TearDown() override
    {
        TeloSetSheetAlertTimeOut(0);
        RemoveCollectionItem(TeloCurrentTheme(), kSettingTag, 3);
    }
    int16_t Run(WindowPtr parent, const char *b1, const char *b2, int16_t defaultItem, std::deque<uint64_t> keys,
                const char *explanation = "")
    {
        gKeys = keys;
        return TeloManageSheetAlert(parent, kSheetAlertCaution, "\"a.txt\" already exists.", explanation, b1, b2,
                                    nullptr, defaultItem, kCFStringEncodingUTF8);
    }
};

} // namespace

// The replace question of the file selector: "Replace" first and "Cancel"
// second with no default; Return does nothing, Escape cancels, a default
// item makes Return choose the first button.
TEST_F(SheetAlertTest, KeysChooseButtons)
{
    EXPECT_EQ(Run(nullptr, "Replace", "Cancel", 0, {kReturn, kEscape}), 2);
    EXPECT_EQ(gSeen.buttons[0], "Replace");
    EXPECT_EQ(gSeen.buttons[1], "Cancel");
    EXPECT_EQ(gSeen.defaultItem, 0);
    EXPECT_EQ(gSeen.cancelItem, 2);
    EXPECT_EQ(FrontWindow(), nullptr) << "the alert is gone";

    gSeen = Seen{};
    EXPECT_EQ(Run(nullptr, "Replace", "Cancel", 1, {kReturn}), 1);
    EXPECT_EQ(gSeen.defaultItem, 1);
}

// A Return typed while the alert is still sliding in is kept for it and
// chooses the default button at once, not at the time-out.
TEST_F(SheetAlertTest, AKeyTypedWhileItSlidesInReachesIt)
{
    TeloSetSheetAlertTimeOut(300); // without the key, button 1 after 5 s
    gKeyWhileSliding = kReturn;
    const uint64_t before = gMs;
    EXPECT_EQ(Run(nullptr, "Save", "Cancel", 1, {}), 1);
    EXPECT_EQ(gKeyWhileSliding, 0u) << "the alert showed";
    EXPECT_GT(gSlideTicks, 0) << "alerts slide in";
    EXPECT_LT(gMs - before, 1000u) << "Return answered, not the time-out";
    EXPECT_EQ(FrontWindow(), nullptr);
}

// With one button and no default neither key ends the alert: only the
// time-out does, choosing button 1 five seconds (300 ticks) after it came
// up.
TEST_F(SheetAlertTest, TimeOutAnswersTheFirstButton)
{
    TeloSetSheetAlertTimeOut(300);
    EXPECT_EQ(Run(nullptr, "OK", "", 0, {kReturn, kEscape, kReturn}), 1);
    EXPECT_TRUE(gKeys.empty()) << "every key was typed while the alert was up";
    const uint64_t elapsed = gMs - gSeen.firstMs;
    EXPECT_GE(elapsed, 5000u);
    EXPECT_LT(elapsed, 5400u);
    EXPECT_EQ(gSeen.items, 2) << "one button and the message";
}

// 500 wide on its own; over a parent narrower than 516 its width less 16,
// unless the buttons need more.
TEST_F(SheetAlertTest, WidthFollowsTheParent)
{
    struct Case {
        int16_t parentWidth;
        const char *b1;
        int16_t want;
    } cases[] = {{0, "OK", 500}, {400, "OK", 384}, {600, "OK", 500}, {100, "OK", 220}};
    for (const Case &c : cases) {
        WindowPtr parent = nullptr;
        if (c.parentWidth) {
            Rect bounds = {100, 100, 400, (int16_t)(100 + c.parentWidth)};
            parent = NewWindow(nullptr, &bounds, "parent", true, 0, (WindowPtr)-1, false, 0);
            ASSERT_NE(parent, nullptr);
        }
        gSeen = Seen{};
        EXPECT_EQ(Run(parent, c.b1, "Cancel", 0, {kEscape}), 2);
        EXPECT_EQ(gSeen.content.right - gSeen.content.left, c.want) << c.parentWidth;
        if (parent)
            DisposeWindow(parent);
    }
    // Three long titles need more than the parent gives.
    Rect bounds = {100, 100, 400, 500};
    WindowPtr parent = NewWindow(nullptr, &bounds, "parent", true, 0, (WindowPtr)-1, false, 0);
    gSeen = Seen{};
    gKeys = {kEscape};
    const std::string wide(40, 'W');
    EXPECT_EQ(TeloManageSheetAlert(parent, 0, "m", "", wide.c_str(), wide.c_str(), wide.c_str(), 0,
                                   kCFStringEncodingUTF8),
              2);
    EXPECT_GT(gSeen.content.right - gSeen.content.left, 384);
    EXPECT_EQ(gSeen.items, 4) << "three buttons and the message, no icon";
    DisposeWindow(parent);
}

// Icons come only from the listed sources: the theme folder without the
// file gives none (and the alert no icon item); the library's folder with
// it gives one, fitted to the size asked, and the alert an icon item
// between the buttons and the texts.
TEST_F(SheetAlertTest, IconSources)
{
    const Rect side = {0, 0, 61, 61};
    EXPECT_EQ(TeloGetSystemIcon(&side, 1, kSysIconWarning), nullptr);

    const std::string library = LibraryFolder();
    ASSERT_FALSE(library.empty());
    ASSERT_TRUE(CopyShippedIcon("Warning", library));
    EXPECT_EQ(TeloGetSystemIcon(&side, 1, kSysIconWarning), nullptr) << "the library is not listed";
    UseIconSources({2, 3});
    Offscreen *icon = TeloGetSystemIcon(&side, 2, kSysIconWarning);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->portRect.right, 61);
    EXPECT_EQ(icon->portRect.bottom, 61);
    uint8_t r, g, b, a;
    OffscreenGetPixel(icon, 38, 95, &r, &g, &b, &a); // low left in the sign, at scale 2
    EXPECT_GT(a, 200);
    EXPECT_GT(r, 200) << "the warning sign is yellow";
    EXPECT_LT(b, 100);
    OffscreenGetPixel(icon, 2, 2, &r, &g, &b, &a);
    EXPECT_EQ(a, 0) << "outside the triangle";
    TeloClosePortOffscreen(icon);
    icon = TeloGetSystemIcon(&side, 1, 99);
    EXPECT_NE(icon, nullptr) << "other kinds are the warning icon";
    if (icon)
        TeloClosePortOffscreen(icon);

    EXPECT_EQ(Run(nullptr, "OK", "Cancel", 0, {kEscape}, "More words."), 2);
    EXPECT_EQ(gSeen.items, 5) << "two buttons, the icon, the message and the explanation";
}

// The fitted place of an image: scaled down to fit and centred; a smaller
// image keeps its size unless it may be enlarged.
TEST(SysIconFit, DestinationRectangles)
{
    struct Case {
        Rect dest, image;
        Boolean enlarge;
        Rect want;
    } cases[] = {
        {{0, 0, 64, 64}, {0, 0, 128, 128}, false, {0, 0, 64, 64}},
        {{0, 0, 64, 64}, {0, 0, 32, 64}, false, {16, 0, 48, 64}},
        {{10, 10, 74, 74}, {0, 0, 32, 32}, false, {26, 26, 58, 58}},
        {{10, 10, 74, 74}, {0, 0, 32, 32}, true, {10, 10, 74, 74}},
    };
    for (const Case &c : cases) {
        Rect out;
        TeloGetDestRectSysIcon(&c.dest, &c.image, c.enlarge, &out);
        EXPECT_EQ(out.top, c.want.top);
        EXPECT_EQ(out.left, c.want.left);
        EXPECT_EQ(out.bottom, c.want.bottom);
        EXPECT_EQ(out.right, c.want.right);
    }
}

namespace {

// The runs of rows, above the buttons, where the alert's text column
// (right of the icon) has ink: one run a line of text.
std::vector<std::pair<int, int>> TextLines()
{
    std::vector<std::pair<int, int>> runs;
    const int bottom = std::min<int>(gSeen.buttonRect[0].top, gSeen.height);
    bool inRun = false;
    for (int y = 0; y < bottom; y++) {
        bool ink = false;
        for (int x = 96; x < gSeen.width - 16 && !ink; x++)
            ink = gSeen.ink[(size_t)y * gSeen.width + x] > 128;
        if (ink && !inRun)
            runs.push_back({y, y});
        if (ink)
            runs.back().second = y;
        inRun = ink;
    }
    return runs;
}

// The lines of a text drawn on its own, in the alert's font, wrapped to
// `width`, with nothing to cut it short.
std::vector<std::pair<int, int>> ReferenceLines(const std::string &text, int16_t width)
{
    const int16_t height = 300;
    GrafPort *port = NewOffscreen(width, height);
    Fill(port, Grey(255));
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(port);
    CFStringRef s = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    const Rect box = {0, 0, height, width};
    DrawThemeTextBox(s, 107, kThemeStateActive, true, &box, 0);
    CFRelease(s);
    _SetPort(saved);
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = 0; y < height; y++) {
        bool ink = false;
        for (int x = 0; x < width && !ink; x++) {
            const Px p = Get(port, x, y);
            ink = 255 - std::min({p.r, p.g, p.b}) > 128;
        }
        if (ink && !inRun)
            runs.push_back({y, y});
        if (ink)
            runs.back().second = y;
        inRun = ink;
    }
    TeloClosePortOffscreen(port);
    return runs;
}

} // namespace

// The save question as the program asks it, for short and longer names
// (one of them through a ParamText placeholder): every line of the message
// shows whole, as the message reads wrapped on its own, and the
// explanation comes below its last line with blank rows between; the alert
// grows to hold both and the buttons below them.
TEST_F(SheetAlertTest, ExplanationStartsBelowTheWrappedMessage)
{
    const char *explanation = "Your changes will be lost if you don't save them.";
    struct Case {
        const char *name;
        bool placeholder; // the name comes through ^0
    } cases[] = {{"a.zel", false},
                 {"trois-pages.musicxml", false},
                 {"un-deux-trois.musicxml", false},
                 {"a-rather-long-document-name-for-testing.musicxml", false},
                 {"trois-pages.musicxml", true}};
    for (const Case &c : cases) {
        const char *name = c.name;
        const std::string message = std::string("Do you want to save the changes made to ") + name + "?";
        ParamText(c.placeholder ? name : nullptr, nullptr, nullptr, nullptr);
        const std::string asked = c.placeholder ? "Do you want to save the changes made to ^0?" : message;
        gSeen = Seen{};
        gKeys = {kEscape};
        ASSERT_EQ(TeloManageSheetAlert(nullptr, kSheetAlertCaution, asked.c_str(), explanation, "Save", "Cancel",
                                       "Don't Save", 1, kCFStringEncodingUTF8),
                  2);
        ParamText(nullptr, nullptr, nullptr, nullptr);
        ASSERT_FALSE(gSeen.ink.empty()) << name;
        const auto want = ReferenceLines(message, (int16_t)(gSeen.width - 96 - 16));
        const auto lines = TextLines();
        ASSERT_FALSE(want.empty());
        ASSERT_EQ(lines.size(), want.size() + 1) << name << ": the message's lines and one of explanation";
        for (size_t i = 0; i < want.size(); i++) {
            EXPECT_EQ(lines[i].second - lines[i].first, want[i].second - want[i].first) << name << " line " << i;
            EXPECT_EQ(lines[i].first - lines[0].first, want[i].first - want[0].first) << name << " line " << i;
        }
        const auto &last = lines.back();
        EXPECT_GT(last.first, lines[want.size() - 1].second + 1) << name << ": blank rows above the explanation";
        for (int b = 0; b < 3; b++) {
            EXPECT_GT(gSeen.buttonRect[b].top, last.second) << name << ": button " << b + 1 << " below the texts";
            EXPECT_LE(gSeen.buttonRect[b].bottom, gSeen.height) << name;
            EXPECT_GE(gSeen.buttonRect[b].left, 0) << name;
        }
    }
}
