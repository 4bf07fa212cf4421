// The window list: layering by class, highlighting with its activate
// reports, selection, hiding and closing, windows from 'WIND' and 'wctb'
// (tests/tbdemo/tbdemo.r), titles, and the update regions that give update
// events.
#include "Events.h"
#include "BackingScale.h"
#include "Offscreen.h"
#include "WinterSysStartup.h"
#include "WinterSysStubs.h"
#include "PixelTestSupport.h"
#include "Resources.h"
#include "Windows.h"
#include "StringObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The interface language, chosen by the tests (0 French).
static int16_t sLangue;
extern "C" int16_t TeloGetLangue(void) { return sLangue; }

namespace {

WindowPtr const kFront = (WindowPtr)(intptr_t)-1;

class WindowListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
        ASSERT_GE(OpenResFile(rsrc.c_str()), 0) << rsrc;
    }

    WindowPtr Make(int16_t procID, WindowPtr behind = kFront, bool visible = true)
    {
        Rect r = {100, 100, 200, 300};
        return NewCWindow(nullptr, &r, "w", visible, procID, behind, true, 0);
    }

    static std::vector<WindowPtr> List()
    {
        std::vector<WindowPtr> out;
        for (WindowPtr w = WindowList; w; w = w->nextWindow)
            out.push_back(w);
        return out;
    }

    // The activate reports waiting, in the order GetNextEvent hands them out.
    static std::vector<std::pair<WindowPtr, bool>> Reports()
    {
        std::vector<std::pair<WindowPtr, bool>> out;
        EventRecord e;
        while (GetNextEvent(activMask, &e, 0))
            out.push_back({(WindowPtr)(uintptr_t)e.message, (e.modifiers & activeFlag) != 0});
        return out;
    }
};

} // namespace

// Lower classes stand in front: a document made in front of its layer goes
// behind a shown palette, a modal window in front of both; modal and
// movable-modal windows share one layer when brought to front.
TEST_F(WindowListTest, ListRunsInClassOrder)
{
    WindowPtr palette = GetNewCWindow(129, nullptr, kFront);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->windowClass, (uint32_t)kFloatingWindowClass);
    WindowPtr doc = GetNewCWindow(128, nullptr, kFront);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{palette, doc}));
    EXPECT_EQ(GetWRefCon(doc), 128);

    WindowPtr modal = Make(1);
    WindowPtr movable = Make(5);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{movable, modal, palette, doc}));
    BringToFront(modal);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{modal, movable, palette, doc}));

    // A hidden window made with behind null goes to the back of its layer.
    WindowPtr doc2 = Make(8, nullptr, false);
    EXPECT_EQ(List().back(), doc2);
    EXPECT_EQ(FrontWindow(), modal);
    HideWindow(modal);
    HideWindow(movable);
    EXPECT_EQ(FrontWindow(), palette);
}

// Sending the highlighted document to the back passes the highlight to the
// new first document and reports the deactivate before the activate; the
// palette keeps its place and its highlight.
TEST_F(WindowListTest, SendBehindPassesTheHighlight)
{
    WindowPtr palette = Make(1057);
    WindowPtr back = Make(0);
    WindowPtr front = Make(0);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{palette, front, back}));
    EXPECT_TRUE(front->hilited);
    EXPECT_FALSE(back->hilited);
    Reports();

    SendBehind(front, nullptr);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{palette, back, front}));
    EXPECT_TRUE(back->hilited);
    EXPECT_FALSE(front->hilited);
    EXPECT_TRUE(palette->hilited);
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], std::make_pair(front, false));
    EXPECT_EQ(reports[1], std::make_pair(back, true));
    // Reports are taken once.
    EXPECT_TRUE(Reports().empty());
}

// Selecting a document highlights every palette and unhighlights the other
// documents; selecting a modal window unhighlights everything else.
TEST_F(WindowListTest, SelectionHighlightsByClass)
{
    WindowPtr palette = Make(1057);
    WindowPtr a = Make(0);
    WindowPtr b = Make(0);
    HiliteWindow(palette, false);
    SelectWindow(a);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{palette, a, b}));
    EXPECT_TRUE(a->hilited);
    EXPECT_FALSE(b->hilited);
    EXPECT_TRUE(palette->hilited);

    WindowPtr modal = Make(1);
    EXPECT_TRUE(modal->hilited);
    EXPECT_FALSE(a->hilited);
    EXPECT_FALSE(palette->hilited);
}

// Hiding the front window selects the one after it; closing the
// highlighted document selects the front non-floating window; closing a
// highlighted palette selects nothing.
TEST_F(WindowListTest, HidingAndClosingPassTheSelectionOn)
{
    WindowPtr b = Make(0);
    WindowPtr a = Make(0);
    HideWindow(a);
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(b->hilited);
    EXPECT_EQ(FrontWindow(), b);
    // The selection brought b to the front, so showing a again behind it
    // does not select it.
    _ShowWindow(a);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{b, a}));
    EXPECT_FALSE(a->hilited);
    SelectWindow(a);

    WindowPtr palette = Make(1057);
    EXPECT_TRUE(a->hilited);
    DisposeWindow(a);
    EXPECT_FALSE(telo_existe_fen(a));
    EXPECT_TRUE(b->hilited);
    EXPECT_EQ(List(), (std::vector<WindowPtr>{palette, b}));

    HiliteWindow(b, false);
    Reports();
    DisposeWindow(palette);
    EXPECT_FALSE(b->hilited);
    // Closing a window drops its pending reports.
    for (auto &r : Reports())
        EXPECT_NE(r.first, palette);
}

// A pure white 'wctb' content colour gives grey 0xC000; a window with no
// 'wctb' keeps the default grey; SetWinColor takes any other colour.
TEST_F(WindowListTest, ColourTableSetsTheBackground)
{
    WindowPtr doc = GetNewCWindow(128, nullptr, kFront);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->port.rgbBkColor.red, 0xC000);
    EXPECT_EQ(doc->port.rgbBkColor.green, 0xC000);
    EXPECT_EQ(doc->port.rgbBkColor.blue, 0xC000);

    Handle table = NewHandle(16);
    ASSERT_NE(table, nullptr);
    const uint8_t bytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    memcpy(*table, bytes, sizeof bytes);
    SetWinColor(doc, table);
    EXPECT_EQ(doc->port.rgbBkColor.red, 0x1234);
    EXPECT_EQ(doc->port.rgbBkColor.green, 0x5678);
    EXPECT_EQ(doc->port.rgbBkColor.blue, 0x9ABC);
    DisposeHandle(table);

    EXPECT_EQ(GetNewWindow(999, nullptr, kFront), nullptr);
    EXPECT_EQ(List(), std::vector<WindowPtr>{doc});
}

// A title length past the end of the template keeps the bytes that are
// there; a template too short for its fixed fields makes no window.
TEST_F(WindowListTest, DamagedTemplatesAreReadSafely)
{
    WindowPtr cut = GetNewWindow(131, nullptr, kFront);
    ASSERT_NE(cut, nullptr);
    EXPECT_STREQ(cut->title, "Cut");
    EXPECT_EQ(GetNewWindow(132, nullptr, kFront), nullptr);
    EXPECT_EQ(List(), std::vector<WindowPtr>{cut});
}

// A window in the caller's storage is closed by DisposeWindow but its
// record is left to the caller.
TEST_F(WindowListTest, CallerStorageIsNotFreed)
{
    static WindowRecord storage;
    Rect r = {10, 10, 60, 60};
    WindowPtr w = NewWindow(&storage, &r, "mine", true, 0, kFront, false, 7);
    ASSERT_EQ(w, &storage);
    DisposeWindow(w);
    EXPECT_EQ(WindowList, nullptr);
    EXPECT_EQ(storage.refCon, 7);
}

// Bounds wider than 8191 pixels are cut to 8192; an empty rectangle
// collapses onto its top-left corner.
TEST_F(WindowListTest, BoundsAreKeptSound)
{
    Rect wide = {10, 10, 20, 10010};
    WindowPtr w = NewWindow(nullptr, &wide, "wide", false, 0, kFront, false, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->port.portRect.right - w->port.portRect.left, 8192);
    Rect inverted = {50, 60, 40, 30};
    WindowPtr e = NewWindow(nullptr, &inverted, "", false, 0, kFront, false, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->port.portRect.right, e->port.portRect.left);
    EXPECT_EQ(e->port.globalPosition.h, 60);
    EXPECT_EQ(e->port.globalPosition.v, 50);
}

// Titles are kept in UTF-8 and given back in Mac Roman; a title that does
// not fit in 255 UTF-8 bytes leaves the old one.
TEST_F(WindowListTest, TitlesConvertAndFit)
{
    WindowPtr w = Make(0);
    SetWTitle(w, "Caf\x8E");
    EXPECT_STREQ(w->title, "Caf\xC3\xA9");
    char back[256];
    GetWTitle(w, back);
    EXPECT_STREQ(back, "Caf\x8E");
    std::string longTitle(200, '\x8E'); // 400 bytes in UTF-8
    SetWTitle(w, longTitle.c_str());
    EXPECT_STREQ(w->title, "Caf\xC3\xA9");
    std::string fits(127, '\x8E');
    SetWTitle(w, (fits + "a").c_str());
    EXPECT_EQ(strlen(w->title), 255u);
}

// String-object titles: UTF-8 within 255 bytes or nothing; the copy is a
// new object with the title.
TEST_F(WindowListTest, StringObjectTitlesFitOrLeaveTheTitle)
{
    WindowPtr w = Make(0);
    CFStringRef cafe = CFStringCreateWithCString(nullptr, "Caf\xC3\xA9", kCFStringEncodingUTF8);
    SetWindowTitleWithCFString(w, cafe);
    EXPECT_STREQ(w->title, "Caf\xC3\xA9");
    std::string longTitle;
    for (int i = 0; i < 128; i++)
        longTitle += "\xC3\xA9"; // 256 bytes
    CFStringRef tooLong = CFStringCreateWithCString(nullptr, longTitle.c_str(), kCFStringEncodingUTF8);
    EXPECT_EQ(SetWindowTitleWithCFString(w, tooLong), 0);
    EXPECT_STREQ(w->title, "Caf\xC3\xA9");
    CFStringRef copy = nullptr;
    ASSERT_EQ(CopyWindowTitleAsCFString(w, &copy), 0);
    char back[16];
    CFStringGetCString(copy, back, sizeof back, kCFStringEncodingUTF8);
    EXPECT_STREQ(back, "Caf\xC3\xA9");
    for (CFStringRef s : {cafe, tooLong, copy})
        CFRelease(s);
}

// Invalidation outside the content adds nothing; BeginUpdate empties the
// region so no update event follows until the next invalidation; a hidden
// window's update waits until it is shown.
TEST_F(WindowListTest, UpdateRegionsGiveUpdateEvents)
{
    WindowPtr w = Make(0);
    EventRecord e;
    _SetPort(&w->port);
    while (GetNextEvent(everyEvent, &e, 0))
        if (e.what == updateEvt) {
            BeginUpdate(w);
            EndUpdate(w);
        }
    EXPECT_TRUE(EmptyRgn(w->updateRgn));

    Rect outside = {300, 300, 320, 320};
    InvalRect(&outside);
    EXPECT_TRUE(EmptyRgn(w->updateRgn));
    Rect part = {10, 10, 20, 30};
    InvalRect(&part);
    EXPECT_EQ((*w->updateRgn)->rgnBBox.right, 30);
    ValidRect(&w->port.portRect);
    EXPECT_TRUE(EmptyRgn(w->updateRgn));

    InvalRect(&part);
    ASSERT_TRUE(GetNextEvent(updateMask, &e, 0));
    EXPECT_EQ(e.what, updateEvt);
    EXPECT_EQ((WindowPtr)(uintptr_t)e.message, w);
    BeginUpdate(w);
    EXPECT_TRUE(EmptyRgn(w->updateRgn));
    EXPECT_EQ((*w->port.visRgn)->rgnBBox.right, 30);
    EndUpdate(w);
    EXPECT_EQ((*w->port.visRgn)->rgnBBox.right, 200);
    EXPECT_FALSE(GetNextEvent(updateMask, &e, 0));

    InvalRect(&part);
    HideWindow(w);
    EXPECT_FALSE(GetNextEvent(updateMask, &e, 0));
    EXPECT_FALSE(CheckUpdate(&e));
    _ShowWindow(w);
    EXPECT_TRUE(TeloGetUpdateEvt(w, &e));
    _SetPort(nullptr);
}

// The small calls: floating visibility for all palettes at once, the
// modified and docked attributes, reference values, and a background of
// the window's own colour.
TEST_F(WindowListTest, AttributesVisibilityAndOwnBackground)
{
    WindowPtr p1 = Make(1057), p2 = Make(1059), doc = Make(0);
    TeloSetFloatingWindowVisibility(false);
    EXPECT_FALSE(p1->visible);
    EXPECT_FALSE(p2->visible);
    EXPECT_TRUE(doc->visible);
    EXPECT_EQ(FrontWindow(), doc);
    TeloSetFloatingWindowVisibility(true);
    EXPECT_TRUE(p1->visible && p2->visible);

    EXPECT_EQ(SetWindowModified(nullptr, true), -1);
    EXPECT_EQ(SetWindowModified(doc, true), 0);
    EXPECT_TRUE(doc->attributes & kWindowAttrModified);
    EXPECT_EQ(TeloSetDockedMode(doc, true) & kWindowAttrCollapsed, (uint32_t)kWindowAttrCollapsed);
    EXPECT_EQ(TeloSetDockedMode(doc, false) & kWindowAttrCollapsed, 0u);
    SetWRefCon(doc, (intptr_t)0x123456789A);
    EXPECT_EQ(GetWRefCon(doc), (intptr_t)0x123456789A);

    doc->backBrush = kBackBrushOwnColour;
    doc->backColor = {0x1111, 0x2222, 0x3333};
    _SetPort(&doc->port);
    TeloPrepareWindowBackground(doc);
    EXPECT_EQ(doc->port.rgbBkColor.red, 0x1111);
    EXPECT_EQ(doc->port.rgbBkColor.blue, 0x3333);
    _SetPort(nullptr);
}

// A window's frame margins are what its structure region covers around the
// content; a port that is not a listed window keeps its own.
TEST_F(WindowListTest, MarginsComeFromTheStructureAroundTheContent)
{
    WindowPtr w = Make(0);
    ASSERT_NE(w, nullptr);
    Rect frame = {80, 96, 204, 304}; // content 100, 100, 200, 300
    RectRgn(w->strucRgn, &frame);
    TeloInitMargins(&w->port);
    const Rect want = {20, 4, 4, 4};
    EXPECT_TRUE(_EqualRect(&w->port.frameMargins, &want));

    GrafPtr plain = CreateNewPort();
    const Rect before = plain->frameMargins;
    TeloInitMargins(plain);
    EXPECT_TRUE(_EqualRect(&plain->frameMargins, &before));
    DisposePort(plain);
    DisposeWindow(w);
}

// Resetting the ports for a new scale drops every window's pixels; windows
// that followed the frame's scale take the new one, one with a scale of its
// own keeps it (the rescale that follows decides for each window).
TEST_F(WindowListTest, NewScaleDropsPixelsAndKeepsOwnScales)
{
    WindowPtr follows = Make(0), own = Make(0);
    ASSERT_NE(follows, nullptr);
    ASSERT_NE(own, nullptr);
    TeloSetPortBackingScale(&own->port, 3);
    TeloAllocatePortForDraw(&follows->port);
    TeloAllocatePortForDraw(&own->port);
    ASSERT_NE(nullptr, follows->port.drawArea[0]);
    ASSERT_NE(nullptr, own->port.drawArea[0]);
    const int32_t width = follows->port.pixelWidth;
    teloSettings.scalePercent = 200;
    SystemDependantResetPortsForScale();
    EXPECT_EQ(2, TeloPortPixelScale(&follows->port));
    EXPECT_EQ(3, TeloPortPixelScale(&own->port));
    EXPECT_EQ(nullptr, own->port.drawArea[0]) << "every window's pixels are dropped";
    TeloAllocatePortForDraw(&follows->port);
    EXPECT_EQ(2 * width, follows->port.pixelWidth);
    teloSettings.scalePercent = 0;
    DisposeWindow(own);
    DisposeWindow(follows);
}

// Under the Japanese interface titles come in Shift-JIS ("日本") and go
// back out the same way; the window keeps them in UTF-8.
TEST_F(WindowListTest, JapaneseTitlesAreShiftJis)
{
    sLangue = 5;
    Rect r = {100, 100, 200, 300};
    WindowPtr w = NewCWindow(nullptr, &r, "\x93\xFA\x96\x7B", true, 0, kFront, true, 0);
    ASSERT_NE(nullptr, w);
    EXPECT_STREQ("\xE6\x97\xA5\xE6\x9C\xAC", w->title);
    char back[256];
    GetWTitle(w, back);
    EXPECT_STREQ("\x93\xFA\x96\x7B", back);
    SetWTitle(w, "\x96\x7B");
    EXPECT_STREQ("\xE6\x9C\xAC", w->title);
    sLangue = 0;
    DisposeWindow(w);
}
