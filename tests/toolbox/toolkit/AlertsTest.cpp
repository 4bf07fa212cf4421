// Alerts from the toolbox demo's resources, run on posted keys: the
// default button the stage word names, the icon control of each entry
// point, stored and placed bounds, missing resources; and the ParamText
// strings with the substitution of ^0 to ^3 into static texts.
#include "Alerts.h"
#include "ChildProcess.h"
#include "Controls.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "ScratchDialogsTestSupport.h"
#include "Resources.h"
#include "TestSupport.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSysErrorBox.h"
#include "WinterSysStartup.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace alerts_test {

namespace {

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

const uint64_t kReturn = 36 << 8 | 13, kEscape = 0x351B;

// What the filter saw of the alert, and the item each key gave.
struct Seen {
    Rect content = {0, 0, 0, 0};
    int16_t defaultItem = -1;
    std::vector<std::string> icons; // "procID top left bottom right"
    std::vector<int16_t> items;
} gSeen;

Boolean WatchingFilter(DialogPtr alert, EventRecord *event, int16_t *item)
{
    TeloGetWindowGlobalContent(alert, &gSeen.content);
    gSeen.defaultItem = GetDialogDefaultItem(alert);
    gSeen.icons.clear();
    for (ControlHandle c = (ControlHandle)alert->controlList; c && *c; c = (*c)->nextControl) {
        if ((*c)->procID != kControlIconProc && (*c)->procID != kControlColorIconProc)
            continue;
        if (TeloGetItemNumFromControl(alert, c))
            continue;
        const Rect &r = (*c)->contrlRect;
        gSeen.icons.push_back(std::to_string((*c)->procID) + " " + std::to_string(r.top) + " " +
                              std::to_string(r.left) + " " + std::to_string(r.bottom) + " " + std::to_string(r.right));
    }
    Boolean done = TeloModalDialogStdFilter(alert, event, item);
    if (done)
        gSeen.items.push_back(*item);
    return done;
}

class AlertsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The icon look-up first searches the system folder.
        StartScratchDialogs();
        if (HasFatalFailure())
            return;
        WinterSysSetErrorBoxProc(RecordError);
        gErrors.clear();
        gSeen = Seen{};
        teloSettings.alerts = 1;
        std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
        ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
        FlushEvents(everyEvent, 0);
    }
    int16_t Run(int16_t (*entry)(int16_t, ModalFilterProcPtr), int16_t id, std::vector<uint64_t> keys)
    {
        for (uint64_t k : keys)
            PostEvent(keyDown, k);
        return entry(id, WatchingFilter);
    }
};

} // namespace

// The substitution as static texts draw it, after ParamText(null, "x",
// null, null).
TEST_F(AlertsTest, SubstitutionTable)
{
    ParamText(nullptr, "x", nullptr, nullptr);
    std::string a239(239, 'a');
    struct Case {
        std::string text, want;
    } cases[] = {
        {"a^0b^1c", "abxc"},
        {"end^", "end^"},
        {"^9 and ^x", "^9 and ^x"},
        {"^1^1^1", "xxx"},
        {"^", "^"},
        {"", ""},
        {std::string(300, 'q'), std::string(240, 'q')},
        {a239 + "^1", a239 + "x"},
        {a239 + "^0z", a239 + "z"},
    };
    for (const Case &c : cases) {
        char out[kParamTextOutputMax + 1 + 8];
        memset(out, '#', sizeof out);
        int32_t n = TeloSubstitueParamText(c.text.c_str(), out);
        EXPECT_EQ(std::string(out), c.want) << c.text;
        EXPECT_EQ(n, (int32_t)c.want.size());
    }
    // Output stops inside a substituted string too.
    ParamText(std::string(250, 'y').c_str(), nullptr, nullptr, nullptr);
    char out[kParamTextOutputMax + 1];
    TeloSubstitueParamText("ab^0cd", out);
    EXPECT_EQ(std::string(out), "ab" + std::string(238, 'y'));
}

// Every call empties all four slots first; texts arrive as UTF-8, cut
// within the slot at a character.
TEST_F(AlertsTest, ParamTextSlots)
{
    ParamText("one", "two", "three", "four");
    ParamText(nullptr, "caf\x8E", nullptr, std::string(254, '\x8E').c_str());
    EXPECT_STREQ(prmtexte[0], "");
    EXPECT_STREQ(prmtexte[1], "caf\xC3\xA9");
    EXPECT_STREQ(prmtexte[2], "");
    EXPECT_EQ(strlen(prmtexte[3]), 254u);
    EXPECT_EQ(std::string(prmtexte[3], 2), "\xC3\xA9");
    InitDialogs(nullptr);
    EXPECT_STREQ(prmtexte[1], "");
}

// Stage word 0x8000 with a push button as item 2: Return gives 2. With a
// check box there, there is no default: Return gives 0 and the alert stays
// up until Escape gives the cancel item.
TEST_F(AlertsTest, StageWordChoosesTheDefaultButton)
{
    EXPECT_EQ(Run(Alert, 210, {kReturn}), 2);
    EXPECT_EQ(gSeen.defaultItem, 2);
    EXPECT_EQ(gSeen.items, (std::vector<int16_t>{2}));

    gSeen = Seen{};
    EXPECT_EQ(Run(Alert, 211, {kReturn, kEscape}), 2);
    EXPECT_EQ(gSeen.defaultItem, 0);
    EXPECT_EQ(gSeen.items, (std::vector<int16_t>{0, 2}));
    EXPECT_EQ(FrontWindow(), nullptr) << "the alert is gone";
}

// Each entry point adds its icon at (10, 20, 42, 52) from the colour icon
// of its kind; Alert adds none. A 12-byte 'ALRT' keeps its stored bounds.
TEST_F(AlertsTest, IconsAndBounds)
{
    struct Case {
        const char *name;
        int16_t (*entry)(int16_t, ModalFilterProcPtr);
        std::vector<std::string> icons;
    } cases[] = {
        {"Alert", Alert, {}},
        {"StopAlert", StopAlert, {"321 10 20 42 52"}},
        {"NoteAlert", NoteAlert, {"321 10 20 42 52"}},
        {"CautionAlert", CautionAlert, {"321 10 20 42 52"}},
    };
    for (const Case &c : cases) {
        gSeen = Seen{};
        EXPECT_EQ(Run(c.entry, 212, {kEscape}), 2) << c.name;
        EXPECT_EQ(gSeen.icons, c.icons) << c.name;
        EXPECT_EQ(gSeen.defaultItem, 0) << c.name << ": item 1 is a static text";
        EXPECT_EQ(gSeen.content.left, 40) << c.name;
        EXPECT_EQ(gSeen.content.top, 40) << c.name;
        EXPECT_EQ(gSeen.content.right, 340) << c.name;
        EXPECT_EQ(gSeen.content.bottom, 140) << c.name;
    }
}

// A missing 'ALRT' gives -1, reported only with the switch on; a missing
// 'DITL' gives 0.
TEST_F(AlertsTest, MissingResources)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(Alert(999, nullptr), -1);
    teloSettings.alerts = 0;
    EXPECT_EQ(Alert(998, nullptr), -1);
    EXPECT_EQ(NoteAlert(213, nullptr), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "TeloErreur:[Adialmgr: Ressource 'ALRT' id 999 non trouvee]\n"
                   "TeloErreur:[ALRT: DITL inconnu]\n");
    EXPECT_EQ(gErrors.size(), 2u);
}

// The demo's alerts on a real display: Return ends alert 210 with 2; a
// missing alert prints its diagnostic.
TEST(AlertsDisplay, ReturnAndMissingAlert)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    const std::string demoPath = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo";
    struct Case {
        const char *id;
        std::vector<const char *> keys;
        std::vector<std::string> want;
    } cases[] = {
        {"210", {"Return"}, {"alert 2", "end"}},
        {"211", {"Return", "Escape"}, {"alert 2", "end"}},
        {"999", {}, {"TeloErreur:[Adialmgr: Ressource 'ALRT' id 999 non trouvee]", "alert -1", "end"}},
    };
    for (const Case &c : cases) {
        ChildProcess demo;
        ASSERT_TRUE(demo.Start(demoPath, {"tbdemo", "alert", c.id},
                               {"TBDEMO_TIMEOUT_MS=20000", "ASAN_OPTIONS=detect_leaks=0"}));
        std::string line;
        ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
        std::string id = std::to_string(strtoul(line.c_str() + 6, nullptr, 16));
        ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 8000)) << demo.Stderr();
        // The missing alert ends the demo at once: nothing to focus.
        if (!c.keys.empty()) {
            ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", id})) << c.id;
        }
        for (const char *k : c.keys)
            ASSERT_TRUE(RunXdotool({"sleep", "0.3", "key", k}));
        std::vector<std::string> seen;
        ASSERT_TRUE(ReadLineStartingWith(demo, "end", line, 10000, &seen)) << c.id << demo.Stderr();
        EXPECT_EQ(seen, c.want) << c.id;
    }
}

}  // namespace alerts_test
