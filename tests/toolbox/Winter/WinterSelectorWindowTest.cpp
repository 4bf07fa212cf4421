// The file selector's window rules without a screen: where the window
// opens, where items lie, how panels slide, how clicks pair into double
// clicks, where the arrow keys lead, the icon grid, the info line and the
// size texts.
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace winter_selector_window_test {

namespace {

// The tests only store its address in hookProc: a request with a hook gets a wider first window
// and may have a preview panel.
Boolean AnyHook(int32_t, const char *, Rect *, void *, Point *, int64_t) { return false; }

// A request with the factory settings, as an entry point makes it.
struct Request {
    SelectorRequest q;
    // The order matters: the record is zeroed, then given the factory settings, and only then
    // published through InSelData, which calls without a request argument, such as
    // SelectorTogglePreview(), work on. The destructor sets InSelData to null rather than to an
    // earlier request, so a test should hold one Request at a time.
    Request()
    {
        memset(&q, 0, sizeof q);
        SelectorSetFactoryDefaults(&q);
        InSelData = &q;
    }
    ~Request() { InSelData = nullptr; }
};

// Takes left, top, right, bottom, while a QuickDraw Rect stores top first. Assigning by field name
// keeps the two orders from being mixed up.
Rect Make(int left, int top, int right, int bottom)
{
    Rect r;
    r.left = (int16_t)left;
    r.top = (int16_t)top;
    r.right = (int16_t)right;
    r.bottom = (int16_t)bottom;
    return r;
}

::testing::AssertionResult SameRect(const Rect &a, const Rect &b)
{
    if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.left << "," << a.top << "," << a.right << "," << a.bottom
                                         << ") instead of (" << b.left << "," << b.top << "," << b.right << ","
                                         << b.bottom << ")";
}

const Rect kScreen = Make(0, 0, 1600, 1200);

TEST(SelectorWindowPlacement, FirstRunOpens700By400At100)
{
    Request r;
    Rect out;
    SelectorInitialWindowRect(&r.q, &kScreen, &out);
    // 100 + 700 = 800 and 100 + 400 = 500.
    EXPECT_TRUE(SameRect(out, Make(100, 100, 800, 500)));
    // A hook procedure makes room for the preview (default width 300).
    r.q.hookProc = AnyHook;
    SelectorInitialWindowRect(&r.q, &kScreen, &out);
    // Only the right edge moves: 800 + 300 = 1100.
    EXPECT_TRUE(SameRect(out, Make(100, 100, 1100, 500)));
}

TEST(SelectorWindowPlacement, SavedRectangleIsAtLeast200Square)
{
    Request r;
    // A saved window of 150 x 100. Its top left corner stays and both sides grow to 200: 50 + 200
    // = 250 and 60 + 200 = 260.
    r.q.windowRect = Make(50, 60, 200, 160);
    Rect out;
    SelectorInitialWindowRect(&r.q, &kScreen, &out);
    EXPECT_TRUE(SameRect(out, Make(50, 60, 250, 260)));
}

TEST(SelectorWindowPlacement, WindowBeyondTheScreenIsPulledBack)
{
    Request r;
    // The 400 x 400 size is kept and the window moved whole: right 1600 - 15 = 1585, so left 1185;
    // bottom 1200 - 15 = 1185, so top 785.
    r.q.windowRect = Make(1500, 1100, 1900, 1500);
    Rect out;
    SelectorInitialWindowRect(&r.q, &kScreen, &out);
    // Its bottom 15 above the screen's, its right 15 inside.
    EXPECT_TRUE(SameRect(out, Make(1185, 785, 1585, 1185)));
}

TEST(SelectorLayout, NarrowWindowKeepsTheListBlockAt200)
{
    Request r;
    r.q.hookProc = AnyHook;
    r.q.showSidebar = 1;
    r.q.sidebarWidth = 200;
    r.q.showPreview = 1;
    // More than fits: with the sidebar taking 212 (its 200 and 12 more), a preview of 300 would
    // leave the list block only 8 of its 206.
    r.q.previewWidth = 300;
    SelectorLayout l;
    SelectorComputeLayout(&r.q, 520, 400, 60, &l);
    // The preview narrows to W - 206 - L = 520 - 206 - 212 = 102.
    EXPECT_EQ(l.item[kSelPreview].left, 520 - 102);
    EXPECT_EQ(l.item[kSelPreview].right, 514);
    EXPECT_EQ(l.item[kSelFileList].left, 212);
    // The right edge is 396, so the list itself is 184 wide. The 22 up to the preview at 418 make
    // up the block's 200 and a gap of 6.
    EXPECT_EQ(l.item[kSelFileList].right, 520 - 102 - 22);
}

TEST(SelectorLayout, BottomBlockDependsOnFilterAndMode)
{
    Request r;
    Handle filters = NewHandle(sizeof(SelectorFilterRecord));
    ASSERT_NE(filters, nullptr);
    r.q.filterList = filters;
    r.q.viewMode = kSelectorIconView;
    SelectorLayout l;
    // Open mode with a filter: bottom block 52, so lb = H - 58.
    SelectorComputeLayout(&r.q, 700, 400, 60, &l);
    // 400 - 58 - 16 = 326, where 58 is the bottom block of 52 and 6 more.
    EXPECT_EQ(l.item[kSelFileList].bottom, 400 - 58 - 16);
    EXPECT_EQ(l.item[kSelFilterPopup].top, l.item[kSelInfoLine].bottom + 6);
    // Folder mode: 26 whatever the filter; buttons centred under the list.
    r.q.folderMode = 1;
    SelectorComputeLayout(&r.q, 700, 400, 60, &l);
    // 26 + 6 = 32, so the list now reaches down to 352.
    EXPECT_EQ(l.item[kSelFileList].bottom, 400 - 32 - 16);
    EXPECT_EQ(l.item[kSelValidate].top, 400 - 32 + 4);
    // The filter list is still set here, so it is folder mode alone that empties the popup's
    // rectangle.
    EXPECT_TRUE(EmptyRect(&l.item[kSelFilterPopup]));
    // The request does not own the handle: its destructor leaves filterList alone, so the test
    // disposes of it and clears the field.
    DisposeHandle(filters);
    r.q.filterList = nullptr;
}

TEST(SelectorLayout, HiddenSidebarHidesHistoryButtons)
{
    Request r;
    r.q.showSidebar = 0;
    SelectorLayout l;
    SelectorComputeLayout(&r.q, 700, 400, 60, &l);
    // A hidden item is given an empty rectangle, and the items to its right close up: the list
    // starts at 12 instead of 12 plus the sidebar's width.
    EXPECT_TRUE(EmptyRect(&l.item[kSelBack]));
    EXPECT_TRUE(EmptyRect(&l.item[kSelForward]));
    EXPECT_TRUE(EmptyRect(&l.item[kSelSidebar]));
    EXPECT_EQ(l.item[kSelFileList].left, 12);
    EXPECT_EQ(l.item[kSelOptions].left, 6);
}

TEST(SelectorLayout, SaveModeNameRow)
{
    Request r;
    r.q.saveMode = 1;
    r.q.viewMode = kSelectorListView;
    SelectorLayout l;
    SelectorComputeLayout(&r.q, 700, 400, 60, &l);
    const Rect &label = l.item[kSelNameLabel], &field = l.item[kSelNameField];
    EXPECT_EQ(label.right, label.left + 68);
    // The label's 68 and a gap of 4.
    EXPECT_EQ(field.left, label.left + 72);
    EXPECT_EQ(field.right, 700 - 148);
    // The button is 60 x 20, ends 16 before the window's right edge and hangs 2 below the field's
    // top.
    EXPECT_TRUE(SameRect(l.item[kSelValidate], Make(624, field.top + 2, 684, field.top + 22)));
    // List view: the list stops 36 above lb, the horizontal bar under it.
    EXPECT_EQ(l.item[kSelListHScroll].top, l.item[kSelFileList].bottom);
}

TEST(SelectorPanels, ClosingThePreviewTakesFiveSteps)
{
    Request r;
    r.q.hookProc = AnyHook;
    r.q.showPreview = 1;
    r.q.previewWidth = 300;
    SelectorTogglePreview();
    std::vector<int> widths;
    // Slide 0 is the preview's. The limit of ten passes makes a slide that never ends fail the
    // test instead of hanging it.
    for (int pass = 0; pass < 10 && r.q.panelSlide[0].active; pass++) {
        widths.push_back(r.q.previewWidth);
        SelectorAnimatePanels();
    }
    // Widths are noted before each step of 64. The fifth step, from 44, would pass 0 and ends the
    // slide.
    EXPECT_EQ(widths, (std::vector<int>{300, 236, 172, 108, 44}));
    // Once closed, the field holds the full width again, not 0, so that the next opening knows how
    // far to grow.
    EXPECT_EQ(r.q.previewWidth, 300);
    EXPECT_EQ(r.q.showPreview, 0);
    // Opening again grows from 0 back to the width.
    SelectorTogglePreview();
    EXPECT_EQ(r.q.previewWidth, 0);
    EXPECT_EQ(r.q.showPreview, 1);
    for (int pass = 0; pass < 10 && r.q.panelSlide[0].active; pass++)
        SelectorAnimatePanels();
    EXPECT_EQ(r.q.previewWidth, 300);
}

TEST(SelectorClicks, DoubleClickNeedsSevenPixelsAndTheTime)
{
    struct Case {
        int dh, dv;
        uint32_t ticks;
        bool dbl;
    };
    // Seven pixels either way still pair and eight do not; 40 ticks are too late for a limit of
    // 30, and 29 are in time.
    const Case cases[] = {{7, 0, 10, true}, {0, -7, 10, true}, {10, 0, 10, false},
                          {0, 8, 10, false}, {3, 3, 40, false}, {0, 0, 29, true}};
    for (const Case &c : cases) {
        SelectorClickState last = {5, {20, 40}, 1000};
        // Point holds v before h, so dv goes with the 20 and dh with the 40.
        Point p = {(int16_t)(20 + c.dv), (int16_t)(40 + c.dh)};
        EXPECT_EQ(SelectorIsDoubleClick(&last, 5, p, 1000 + c.ticks, 30), c.dbl)
            << c.dh << "," << c.dv << " after " << c.ticks;
    }
    SelectorClickState last = {5, {20, 40}, 1000};
    EXPECT_FALSE(SelectorIsDoubleClick(&last, 6, Point{20, 40}, 1005, 30)) << "another item";
}

TEST(SelectorClicks, ThreeQuickClicksAreOneDoubleAndOneSingle)
{
    SelectorClickState last = {0, {0, 0}, 0};
    Point p = {10, 10};
    std::vector<bool> kinds;
    for (uint32_t t : {100u, 105u, 110u}) {
        bool dbl = SelectorIsDoubleClick(&last, 3, p, t, 30);
        kinds.push_back(dbl);
        // The state is told whether this click completed a pair. Without that, the click at 110
        // would pair with the one at 105 and count as a second double click.
        SelectorRememberClick(&last, 3, p, t, dbl);
    }
    EXPECT_EQ(kinds, (std::vector<bool>{false, true, false}));
}

TEST(SelectorKeys, ArrowTargets)
{
    // Icon view of 4 columns over 10 entries.
    EXPECT_EQ(SelectorArrowTarget(4, 126, 10, true, 4), 0);
    // Codes 123 to 126 are the Mac key codes for left, right, down and up. A move that would leave
    // the grid keeps the index: up from 3 has no row above, while down from 5 gives 5 + 4 = 9, the
    // last entry.
    EXPECT_EQ(SelectorArrowTarget(3, 126, 10, true, 4), 3);
    EXPECT_EQ(SelectorArrowTarget(5, 125, 10, true, 4), 9);
    EXPECT_EQ(SelectorArrowTarget(6, 125, 10, true, 4), 6) << "no entry below";
    EXPECT_EQ(SelectorArrowTarget(0, 123, 10, true, 4), 0);
    EXPECT_EQ(SelectorArrowTarget(9, 124, 10, true, 4), 9);
    // List view: down and up step, left and right leave it.
    EXPECT_EQ(SelectorArrowTarget(2, 125, 10, false, 0), 3);
    EXPECT_EQ(SelectorArrowTarget(0, 126, 10, false, 0), 0);
    EXPECT_EQ(SelectorArrowTarget(4, 124, 10, false, 0), 4);
}

TEST(SelectorSizeText, Table)
{
    // The cases sit on the unit limits: 1023 is still bytes and 1024 the first KB. KB shows one
    // decimal, MB and GB two, and a negative size shows dashes.
    const std::pair<int64_t, const char *> cases[] = {
        {0, "zero byte"},          {1, "1 byte"},      {1023, "1023 bytes"},
        {1024, "1.0 KB"},          {1536, "1.5 KB"},   {1048576, "1.00 MB"},
        {5LL * 1073741824LL, "5.00 GB"}, {-1, "--"}};
    for (const auto &c : cases) {
        char text[kSelectorSizeTextBytes];
        SizeText(c.first, text);
        EXPECT_STREQ(text, c.second) << c.first;
    }
}

// Builds a list entry with no file behind it. Fields not set here stay zero, and a date of 0
// stands for no date.
SelectorFileEntry Entry(const char *name, bool folder, int64_t size, int64_t date)
{
    SelectorFileEntry e;
    memset(&e, 0, sizeof e);
    e.recordSize = 584;
    snprintf(e.name, sizeof e.name, "%s", name);
    e.attributes = folder ? kSelectorAttrFolder : 0;
    e.size = size;
    e.modificationTime = date;
    e.folderRef = -1;
    e.itemCount = -1;
    e.enabled = 1;
    return e;
}

TEST(SelectorViews, GridOfThreeEntries)
{
    Request r;
    // The entry list is not part of the Request, so each test that fills it clears it first and
    // disposes of it at the end.
    SelectorClearList();
    for (const char *name : {"a", "b", "c"}) {
        SelectorFileEntry e = Entry(name, false, 1, 1);
        SelectorAppendEntry(&e);
    }
    r.q.iconCellSize = 134;
    Rect list = Make(0, 0, 1000, 300);
    ASSERT_TRUE(SelectorComputeGrid(&list));
    // Seven cells of 134 would fit in 996, but there are no more columns than entries.
    EXPECT_EQ(r.q.iconColumns, 3);
    // The list's width less 4, minus three cells, is shared among four gaps, those at both ends
    // included: 594 / 4 = 148, rounded down.
    EXPECT_EQ(r.q.iconGap, (996 - 402) / 4);
    Rect narrow = Make(0, 0, 4, 300);
    // Nothing is left of a width of 4 once the 4 are taken off, so no grid can be made.
    EXPECT_FALSE(SelectorComputeGrid(&narrow));
    SelectorDisposeList();
}

TEST(SelectorViews, InfoLineCountsFilesAndFolders)
{
    Request r;
    r.q.totalSize = 2048;
    r.q.fileCount = 2;
    r.q.folderCount = 3;
    char text[256];
    SelectorInfoLineText(text);
    EXPECT_STREQ(text, "2.0 KB in 2 files, 3 folders");
    r.q.fileCount = 1;
    r.q.folderCount = 1;
    r.q.totalSize = 1;
    SelectorInfoLineText(text);
    // A count of one is spelled out, as "one file" and "One folder".
    EXPECT_STREQ(text, "1 byte in one file, One folder");
    r.q.totalSize = 0;
    r.q.fileCount = 0;
    r.q.folderCount = 0;
    SelectorInfoLineText(text);
    // With nothing listed the line is empty, rather than "zero byte" in no files.
    EXPECT_STREQ(text, "");
}

TEST(SelectorViews, DatelessEntryShowsDashes)
{
    Request r;
    SelectorFileEntry e = Entry("x.txt", false, 10, 0);
    char text[256];
    SelectorCellText(&e, kSelectorColumnDate, 100, text);
    EXPECT_STREQ(text, "--");
    SelectorCellText(&e, kSelectorColumnSize, 40, text);
    EXPECT_STREQ(text, "10 bytes");
    e.modificationTime = 1700000000;
    SelectorCellText(&e, kSelectorColumnDate, 100, text);
    EXPECT_STRNE(text, "--");
    // The date's wording is left open, but an empty text would also differ from the dashes, so it
    // is ruled out here.
    EXPECT_NE(text[0], 0);
}

TEST(SelectorTips, NoTipOutsideTheItems)
{
    // The "x" shows that the call empties the text when there is no tip. No Request is made here,
    // so the call has to manage without one.
    char text[256] = "x";
    Point p = {5, 5};
    EXPECT_FALSE(SelectorTipForPoint(nullptr, p, text));
    EXPECT_STREQ(text, "");
}

// The list's tip is the name of the entry whose row or cell lies under the
// mouse; the header, the gaps between cells and the space after the last
// entry have none.
TEST(SelectorTips, ListTipIsTheEntryUnderTheMouse)
{
    Request r;
    SelectorClearList();
    for (const char *name : {"a", "b", "c"}) {
        SelectorFileEntry e = Entry(name, false, 1, 1);
        SelectorAppendEntry(&e);
    }
    Rect list = Make(0, 0, 400, 300);
    SelectorSetListRect(&list);
    // The scroll position is kept outside the Request as well; the rows below are counted from an
    // unscrolled list.
    SelectorSetListScroll(0);
    struct Case {
        uint32_t view;
        int h, v;
        const char *tip; // null: none
    };
    const int row = r.q.rowHeight;
    // (400 - 4 - 3 * 100) / 4 = 24, so x 10 falls in the first gap and x 200 in the second cell,
    // which starts near 148.
    r.q.iconCellSize = 100; // three columns with gaps of 24
    const Case cases[] = {
        {kSelectorListView, 100, 10, nullptr},              // header
        {kSelectorListView, 100, 30 + row / 2, "a"},       // first row
        {kSelectorListView, 100, 30 + 2 * row + row / 2, "c"},
        {kSelectorListView, 100, 30 + 3 * row + row / 2, nullptr}, // after the last
        {kSelectorListView, 500, 30 + row / 2, nullptr},   // outside the list
        {kSelectorIconView, 200, 50, "b"},
        {kSelectorIconView, 10, 50, nullptr},               // gap before the first column
        {kSelectorIconView, 200, 150, nullptr},             // second row: empty
    };
    for (const Case &c : cases) {
        r.q.viewMode = c.view;
        char text[kSelectorTipBytes] = "x";
        // The cases give h first, but Point takes v first.
        Point p = {(int16_t)c.v, (int16_t)c.h};
        EXPECT_EQ(SelectorListTipForPoint(nullptr, p, text) != 0, c.tip != nullptr) << c.h << "," << c.v;
        // Without a tip the text must come back empty, not with the "x" it started with.
        EXPECT_STREQ(text, c.tip ? c.tip : "") << c.h << "," << c.v;
    }
    SelectorDisposeList();
}

} // namespace

}  // namespace winter_selector_window_test
