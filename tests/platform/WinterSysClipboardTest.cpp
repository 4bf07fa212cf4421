// The clipboard exchange with xclip on a virtual X server: text copied
// elsewhere reaches the scrap as 'TEXT' and 'utxt' at a focus-in; the
// scrap's text is offered as CLIPBOARD at a focus-out and served to other
// clients; a request that nobody answers leaves nothing stale behind.
#include "ChildProcess.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "Scrap.h"
#include "ScrapTestSupport.h"
#include "StoredRecords.h"
#include "TestSupport.h"
#include "WinterSysClipboard.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

const ResType kText = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kUnicodeText = TELO_FOURCC('u', 't', 'x', 't');

struct ClipboardTest : ::testing::Test {
    XvfbDisplay x;
    ChildProcess xclip;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(640, 480));
        OpenFocusedMainWindow();
    }
    // xclip owns CLIPBOARD with `text` (in the foreground until it loses it).
    void OfferFromXclip(const std::string &text)
    {
        std::string path = TestPath("clip.txt");
        ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size()));
        ASSERT_TRUE(xclip.Start("xclip", {"xclip", "-quiet", "-selection", "clipboard", "-i", path}));
        Atom clipboard = XInternAtom(MainDisplay(), "CLIPBOARD", False);
        ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(MainDisplay(), clipboard) != None; }));
    }
    // What another client reads from CLIPBOARD while this process pumps.
    std::string ReadWithXclip(const std::string &target = "UTF8_STRING")
    {
        ChildProcess reader;
        EXPECT_TRUE(reader.Start("xclip", {"xclip", "-o", "-selection", "clipboard", "-t", target}));
        int status = -2;
        PumpUntil([&] { return (status = reader.Wait(1)) != -1; });
        EXPECT_EQ(0, status);
        std::string all, line;
        bool first = true;
        while (reader.ReadLine(line, 200)) {
            all += (first ? "" : "\n") + line;
            first = false;
        }
        return all;
    }
};

} // namespace

TEST_F(ClipboardTest, TextCopiedElsewhereArrivesAsMacRomanAndUTF16)
{
    OfferFromXclip("\xC3\xA7" "a"); // "ça"
    SystemDependantCvtScrapToTelo();
    EXPECT_EQ((std::vector<uint8_t>{0x8D, 0x61}), ScrapEntry(kText));
    EXPECT_EQ((std::vector<uint8_t>{0xE7, 0x00, 0x61, 0x00}), ScrapEntry(kUnicodeText));
}

// A client that offers only STRING gives Latin-1; a character Latin-1
// lacks goes out as '?'. The primary selection is never taken for the
// clipboard.
TEST_F(ClipboardTest, StringIsLatin1BothWaysAndThePrimarySelectionIsNotTheClipboard)
{
    {
        std::string path = TestPath("latin1.txt");
        ASSERT_TRUE(WriteFileBytes(path, "\xE7" "a\xFF", 3));
        ASSERT_TRUE(xclip.Start("xclip", {"xclip", "-quiet", "-selection", "clipboard", "-t", "STRING", "-i", path}));
        Atom clipboard = XInternAtom(MainDisplay(), "CLIPBOARD", False);
        ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(MainDisplay(), clipboard) != None; }));
    }
    SystemDependantCvtScrapToTelo();
    EXPECT_EQ((std::vector<uint8_t>{0xE7, 0x00, 0x61, 0x00, 0xFF, 0x00}), ScrapEntry(kUnicodeText));

    ZeroScrap();
    const UniChar units[] = {0xE9, 0x20AC, 'b'}; // "é€b"
    PutScrap(sizeof units, kUnicodeText, units);
    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ("\xE9?b", ReadWithXclip("STRING"));
    EXPECT_EQ("\xC3\xA9\xE2\x82\xAC" "b", ReadWithXclip());
    xclip.Wait(10);

    // Only a primary selection, with this process no longer owning
    // CLIPBOARD: nothing comes in.
    ChildProcess primary;
    std::string path = TestPath("primary.txt");
    ASSERT_TRUE(WriteFileBytes(path, "selected", 8));
    ASSERT_TRUE(primary.Start("xclip", {"xclip", "-quiet", "-selection", "primary", "-i", path}));
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(MainDisplay(), XA_PRIMARY) != None; }));
    XSetSelectionOwner(MainDisplay(), XInternAtom(MainDisplay(), "CLIPBOARD", False), None, CurrentTime);
    XSync(MainDisplay(), False);
    SystemDependantCvtScrapToTelo();
    EXPECT_TRUE(ScrapEntry(kText).empty());
    EXPECT_TRUE(ScrapEntry(kUnicodeText).empty());
    primary.Wait(10);
}

TEST_F(ClipboardTest, WithoutAnOwnerAFocusInEmptiesTheTextEntries)
{
    ZeroScrap();
    PutScrap(3, kText, "old");
    PutScrap(2, kUnicodeText, "o\0");
    SystemDependantCvtScrapToTelo();
    EXPECT_TRUE(ScrapEntry(kText).empty());
    EXPECT_TRUE(ScrapEntry(kUnicodeText).empty());
}

TEST_F(ClipboardTest, TheScrapIsOfferedToOtherClientsAtAFocusOut)
{
    ZeroScrap();
    const UniChar units[] = {0xE7, 'a'};
    PutScrap(sizeof units, kUnicodeText, units);
    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ("\xC3\xA7" "a", ReadWithXclip());
    EXPECT_EQ("\xE7" "a", ReadWithXclip("STRING")) << "Latin-1 for STRING";
    std::string targets = ReadWithXclip("TARGETS");
    EXPECT_NE(std::string::npos, targets.find("STRING"));
    EXPECT_NE(std::string::npos, targets.find("UTF8_STRING"));

    ZeroScrap();
    PutScrap(2, kText, "\x8D" "a"); // Mac Roman only
    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ("\xC3\xA7" "a", ReadWithXclip());
}

TEST_F(ClipboardTest, LongTextCrossesWholeBothWays)
{
    std::string text;
    for (int i = 0; text.size() < 40 * 1024; i++)
        text += "line " + std::to_string(i) + " ";
    OfferFromXclip(text);
    SystemDependantCvtScrapToTelo();
    std::vector<uint8_t> roman = ScrapEntry(kText);
    EXPECT_EQ(text, std::string(roman.begin(), roman.end()));
    xclip.Wait(10); // still serving; it ends when it loses the selection

    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ(text, ReadWithXclip());
}

TEST_F(ClipboardTest, AnImportDuringAnImportWaitsForNothing)
{
    // This process owns CLIPBOARD, so the import's request is answered by
    // the pump it runs while waiting; a focus-in met there starts no
    // second import.
    ZeroScrap();
    PutScrap(3, kText, "abc");
    SystemDependantCvtScrapFromTelo();
    XEvent focus = {};
    focus.xfocus.type = FocusIn;
    focus.xfocus.window = MainWindowId();
    focus.xfocus.mode = NotifyNormal;
    focus.xfocus.detail = NotifyNonlinear;
    XSendEvent(MainDisplay(), MainWindowId(), False, FocusChangeMask, &focus);
    auto start = std::chrono::steady_clock::now();
    SystemDependantCvtScrapToTelo();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    std::vector<uint8_t> roman = ScrapEntry(kText);
    EXPECT_EQ("abc", std::string(roman.begin(), roman.end()));
}
