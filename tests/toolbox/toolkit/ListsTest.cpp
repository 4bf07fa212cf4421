// The List Manager without a display: cell storage through row and column
// changes (data and selection move with their cells), the bound on a list's
// data, memory failures leaving the list consistent, the cells shown for a
// view and cell size, scroll bar geometry and the default drawing.
#include "Lists.h"

#include "Accessors.h"
#include "AllocationFailures.h"
#include "ColorManager.h"
#include "FontTestSupport.h"
#include "Controls.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PortText.h"
#include "Shapes.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "Windows.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lists_test {

namespace {

WindowPtr const kFront = (WindowPtr)(intptr_t)-1;

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

std::string CellText(ListHandle list, int16_t row, int16_t col)
{
    std::string buffer(kListMaxDataBytes, '\0');
    int16_t length = kListMaxDataBytes;
    LGetCell(&buffer[0], &length, Cell{row, col}, list);
    buffer.resize((size_t)length);
    return buffer;
}

bool Selected(ListHandle list, int16_t row, int16_t col)
{
    Cell c = {row, col};
    return LGetSelect(false, &c, list);
}

void Put(ListHandle list, int16_t row, int16_t col, const std::string &text)
{
    LSetCell(text.data(), (int16_t)text.size(), Cell{row, col}, list);
}

// Every cell as "text" or "text*" when selected, row by row.
std::vector<std::string> Dump(ListHandle list)
{
    std::vector<std::string> out;
    const Rect &b = (*list)->dataBounds;
    for (int16_t r = b.top; r < b.bottom; r++)
        for (int16_t c = b.left; c < b.right; c++)
            out.push_back(CellText(list, r, c) + (Selected(list, r, c) ? "*" : ""));
    return out;
}

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        WinterSysSetErrorBoxProc(RecordError);
        gErrors.clear();
    }
    void TearDown() override
    {
        for (ListHandle l : lists)
            LDispose(l);
        if (window)
            DisposeWindow(window);
    }
    WindowPtr Window()
    {
        if (!window) {
            Rect r = {100, 100, 400, 500};
            window = NewCWindow(nullptr, &r, "lists", true, 0, kFront, false, 0);
            // A white page and a known font, as no theme sets them here.
            window->port.rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
            GrafPtr saved;
            GetPort(&saved);
            _SetPort(&window->port);
            TextFont(TeloGetFontIDFromName("DejaVu Sans"));
            TextSize(12);
            EraseRect(&window->port.portRect);
            _SetPort(saved);
        }
        return window;
    }
    // A list of rows × cols cells with the text "RrCc" in each.
    ListHandle Grid(int16_t rows, int16_t cols, WindowPtr w = nullptr, bool vertical = false, bool grow = false,
                    Rect view = Rect{10, 10, 110, 210}, Point cell = Point{20, 100})
    {
        Rect bounds = {0, 0, rows, cols};
        ListHandle l = LNew(&view, &bounds, cell, 0, w, false, grow, false, vertical);
        if (l)
            lists.push_back(l);
        for (int16_t r = 0; r < rows; r++)
            for (int16_t c = 0; c < cols; c++)
                Put(l, r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
        return l;
    }

    WindowPtr window = nullptr;
    std::vector<ListHandle> lists;
};

} // namespace

TEST_F(ListsTest, AddedRowsGoWhereAskedAndCarryNothing)
{
    ListHandle l = Grid(3, 1);
    ASSERT_TRUE(l);
    LSetSelect(true, Cell{1, 0}, l);
    // Past the last row: appended, the answer is the first new row.
    EXPECT_EQ(LAddRow(2, 9999, l), 3);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"R0C0", "R1C0*", "R2C0", "", ""}));
    // Before row 0: everything moves down one row with its selection.
    EXPECT_EQ(LAddRow(1, 0, l), 0);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"", "R0C0", "R1C0*", "R2C0", "", ""}));
    // A negative count changes nothing and answers the row bound.
    EXPECT_EQ(LAddRow(-1, 0, l), 6);
    EXPECT_EQ((*l)->maxIndex, 7);
}

TEST_F(ListsTest, AddedColumnsGoBeforeTheAskedColumnInEveryRow)
{
    ListHandle l = Grid(2, 3);
    ASSERT_TRUE(l);
    LSetSelect(true, Cell{0, 2}, l);
    LSetSelect(true, Cell{1, 0}, l);
    EXPECT_EQ(LAddColumn(2, 1, l), 1);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"R0C0", "", "", "R0C1", "R0C2*", "R1C0*", "", "", "R1C1", "R1C2"}));
    // Past the right bound: appended to every row, the old bound answered.
    EXPECT_EQ(LAddColumn(1, 9999, l), 5);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"R0C0", "", "", "R0C1", "R0C2*", "", "R1C0*", "", "", "R1C1",
                                                 "R1C2", ""}));
    EXPECT_EQ(LAddColumn(0, 0, l), 6);
    // New cells take data like any other.
    Put(l, 1, 5, "end");
    Put(l, 0, 1, "x");
    EXPECT_EQ(CellText(l, 1, 5), "end");
    EXPECT_EQ(CellText(l, 0, 3), "R0C1");
    EXPECT_EQ(CellText(l, 1, 4), "R1C2");
}

TEST_F(ListsTest, DeletingRowsAndColumnsKeepsTheOtherCells)
{
    ListHandle l = Grid(4, 3);
    ASSERT_TRUE(l);
    LSetSelect(true, Cell{3, 2}, l);
    LDelRow(2, 1, l);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"R0C0", "R0C1", "R0C2", "R3C0", "R3C1", "R3C2*"}));
    // Past the last column the count is cut.
    LDelColumn(5, 1, l);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"R0C0", "R3C0"}));
    EXPECT_EQ(GetTailleHandle((*l)->cells), 8);
    LDelRow(1, 7, l); // outside the rows: nothing
    EXPECT_EQ((*l)->dataBounds.bottom, 2);
    // Count 0 empties the list whatever the row.
    LDelRow(0, 1, l);
    EXPECT_EQ((*l)->dataBounds.bottom, 0);
    EXPECT_EQ((*l)->maxIndex, 1);
    EXPECT_EQ(GetTailleHandle((*l)->cells), 0);
}

TEST_F(ListsTest, RowsOfEmptyCellsAreDeleted)
{
    // Cells whose texts were all cleared hold an empty data block.
    Rect view = {10, 10, 110, 210}, bounds = {0, 0, 0, 2};
    ListHandle l = LNew(&view, &bounds, Point{20, 100}, 0, nullptr, false, false, false, false);
    ASSERT_TRUE(l);
    lists.push_back(l);
    LAddRow(3, 0, l);
    Put(l, 0, 0, "x");
    Put(l, 0, 0, "");
    LDelRow(1, 1, l);
    EXPECT_EQ((*l)->dataBounds.bottom, 2);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"", "", "", ""}));
    Put(l, 1, 1, "x");
    EXPECT_EQ(CellText(l, 1, 1), "x");
}

TEST_F(ListsTest, CellDataCalls)
{
    ListHandle l = Grid(2, 2);
    ASSERT_TRUE(l);
    // Line ends become spaces: a cell holds one line.
    const char lines[] = {'a', '\r', '\n', 'b'};
    LSetCell(lines, 4, Cell{0, 1}, l);
    EXPECT_EQ(CellText(l, 0, 1), "a  b");
    EXPECT_EQ(CellText(l, 1, 0), "R1C0");

    Put(l, 1, 0, "0123456789");
    char small[3];
    int16_t length = 3;
    LGetCell(small, &length, Cell{1, 0}, l);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::string(small, 3), "012");
    Put(l, 1, 1, "xy");
    length = 3;
    LGetCell(small, &length, Cell{1, 1}, l);
    EXPECT_EQ(length, 2);

    // The offset never carries the selected bit.
    LSetSelect(true, Cell{1, 0}, l);
    int16_t offset = 0;
    LFind(&offset, &length, Cell{1, 0}, l);
    EXPECT_EQ(offset, 8); // "R0C0" then "a  b"
    EXPECT_EQ(length, 10);

    LAddToCell("!!", 2, Cell{0, 0}, l);
    LClrCell(Cell{0, 1}, l);
    EXPECT_EQ(Dump(l), (std::vector<std::string>{"R0C0!!", "", "0123456789*", "xy"}));

    // Invalid cells: nothing read, nothing found, nothing stored.
    length = 3;
    LGetCell(small, &length, Cell{2, 0}, l);
    EXPECT_EQ(length, 0);
    LFind(&offset, &length, Cell{0, 2}, l);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(length, -1);
    Put(l, -1, 0, "lost");
    EXPECT_EQ(GetTailleHandle((*l)->cells), 18);
}

TEST_F(ListsTest, SearchingAndWalkingCells)
{
    ListHandle l = Grid(3, 2);
    ASSERT_TRUE(l);
    Cell c = {0, 0};
    // The default comparison ignores case, and needs equal lengths.
    EXPECT_TRUE(LSearch("r1c1", 4, nullptr, &c, l));
    EXPECT_EQ(c.v, 1);
    EXPECT_EQ(c.h, 1);
    c = Cell{1, 1};
    EXPECT_FALSE(LSearch("R0C0", 4, nullptr, &c, l));
    c = Cell{0, 0};
    EXPECT_FALSE(LSearch("R1C", 3, nullptr, &c, l));

    c = Cell{0, 1};
    EXPECT_TRUE(LNextCell(true, true, &c, l));
    EXPECT_EQ(c.v, 1);
    EXPECT_EQ(c.h, 0);
    c = Cell{2, 1};
    EXPECT_FALSE(LNextCell(true, true, &c, l));
    EXPECT_EQ(c.v, 3);
    EXPECT_EQ(c.h, 0);
    c = Cell{0, 1};
    EXPECT_FALSE(LNextCell(true, false, &c, l));
    c = Cell{1, 1};
    EXPECT_TRUE(LNextCell(false, true, &c, l));
    EXPECT_EQ(c.v, 2);
    // Only a byte of exactly 1 counts as set.
    c = Cell{0, 0};
    EXPECT_TRUE(LNextCell(2, 2, &c, l));
    EXPECT_EQ(c.v, 0);
    EXPECT_EQ(c.h, 0);

    LSetSelect(true, Cell{2, 0}, l);
    c = Cell{0, 0};
    EXPECT_TRUE(LGetSelect(true, &c, l));
    EXPECT_EQ(c.v, 2);
    c = Cell{2, 1};
    EXPECT_FALSE(LGetSelect(true, &c, l));
}

// Offsets share their 16 bits with the selected state: data past 32767
// bytes would spill into it, so such growth is refused.
TEST_F(ListsTest, DataBeyondFifteenBitOffsetsIsRefused)
{
    ListHandle l = Grid(3, 1);
    ASSERT_TRUE(l);
    LSetSelect(true, Cell{2, 0}, l);
    std::string big(32767 - 8, 'x');
    Put(l, 0, 0, big);
    ASSERT_EQ(GetTailleHandle((*l)->cells), 32767);
    std::vector<std::string> before = Dump(l);

    Put(l, 1, 0, "R1C0+");
    LAddToCell("+", 1, Cell{2, 0}, l);
    EXPECT_EQ(Dump(l), before);
    EXPECT_EQ(GetTailleHandle((*l)->cells), 32767);
    // Replacing with data of the same or a smaller size still works.
    Put(l, 1, 0, "abcd");
    Put(l, 2, 0, "z");
    EXPECT_EQ(CellText(l, 1, 0), "abcd");
    EXPECT_EQ(CellText(l, 2, 0), "z");
    EXPECT_TRUE(Selected(l, 2, 0));
}

// When memory runs out the offsets and the data stay in step: the cell has
// either its old or its new data, and the cells after it theirs.
TEST_F(ListsTest, MemoryFailuresLeaveTheListConsistent)
{
    ListHandle l = Grid(3, 2);
    ASSERT_TRUE(l);
    LSetSelect(true, Cell{2, 1}, l);
    std::vector<std::string> before = Dump(l);
    ForEachAllocationFailure([&] { Put(l, 0, 1, std::string(5000, 'g')); },
                             [&](int k, bool) {
                                 std::vector<std::string> now = Dump(l);
                                 std::string cell = now[1];
                                 EXPECT_TRUE(cell == "R0C1" || cell == std::string(5000, 'g')) << k;
                                 now[1] = before[1];
                                 EXPECT_EQ(now, before) << k;
                                 Put(l, 0, 1, "R0C1");
                             });
    ForEachAllocationFailure([&] { LAddRow(2, 1, l); },
                             [&](int k, bool reached) {
                                 if (reached) {
                                     EXPECT_EQ(Dump(l), before) << k;
                                 } else {
                                     LDelRow(2, 1, l);
                                     EXPECT_EQ(Dump(l), before);
                                 }
                             });
}

TEST_F(ListsTest, VisibleCellsNeverPassTheData)
{
    WindowPtr w = Window();
    // 20 rows in a view of 5 rows of 20 pixels.
    ListHandle l = Grid(20, 1, w, true, false, Rect{10, 10, 110, 210}, Point{20, 200});
    ASSERT_TRUE(l);
    Rect vis;
    GetListVisibleCells(l, &vis);
    EXPECT_EQ(vis.top, 0);
    EXPECT_EQ(vis.bottom, 5);
    LScroll(0, 100, l);
    GetListVisibleCells(l, &vis);
    EXPECT_EQ(vis.top, 15);
    EXPECT_EQ(vis.bottom, 20);
    EXPECT_EQ(GetControl32BitValue((*l)->vScroll), 15);
    EXPECT_EQ(GetControl32BitMaximum((*l)->vScroll), 15);
    LScroll(0, -100, l);
    GetListVisibleCells(l, &vis);
    EXPECT_EQ(vis.top, 0);

    // 4.5 rows shown: five counted as visible, four full ones.
    LSize(200, 90, l);
    GetListVisibleCells(l, &vis);
    EXPECT_EQ(vis.bottom - vis.top, 5);
    EXPECT_EQ(GetControl32BitMaximum((*l)->vScroll), 16);
    LScroll(0, 100, l);
    GetListVisibleCells(l, &vis);
    EXPECT_EQ(vis.top, 16);
    EXPECT_EQ(vis.bottom, 21);
}

TEST_F(ListsTest, PageDownOnTheBarMovesTheVisibleRowsButNotPastTheLastPage)
{
    WindowPtr w = Window();
    ListHandle l = Grid(12, 1, w, true, false, Rect{10, 10, 100, 210}, Point{20, 200});
    ASSERT_TRUE(l);
    Rect bar;
    GetControlBounds((*l)->vScroll, &bar);
    // Low in the track, above the down arrow.
    Point page = {(int16_t)(bar.bottom - 24), (int16_t)((bar.left + bar.right) / 2)};
    ControlHandle hit = nullptr;
    ASSERT_EQ(FindControl(page, w, &hit), kControlPageDownPart);
    Rect vis;
    std::vector<int> tops;
    for (int i = 0; i < 3; i++) {
        LClick(page, 0, l);
        GetListVisibleCells(l, &vis);
        tops.push_back(vis.top);
    }
    // Steps of 5 (4.5 rows shown), stopped where the last full page shows.
    EXPECT_EQ(tops, (std::vector<int>{5, 8, 8}));
}

TEST_F(ListsTest, CellSizeFromTheViewAndTheFont)
{
    WindowPtr w = Window();
    Rect view = {10, 10, 110, 210};
    Rect bounds = {0, 0, 3, 4};
    ListHandle l = LNew(&view, &bounds, Point{0, 0}, 0, w, false, false, false, false);
    ASSERT_TRUE(l);
    lists.push_back(l);
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    TeloFontInfo info;
    GetFontInfo(&info);
    _SetPort(saved);
    Point size;
    GetListCellSize(l, &size);
    EXPECT_EQ(size.h, 50);
    EXPECT_EQ(size.v, (int16_t)(info.ascent + info.descent + info.leading + 0.5f));
    EXPECT_GT(size.v, 0);
}

TEST_F(ListsTest, ScrollBarsBesideTheView)
{
    WindowPtr w = Window();
    Rect view = {20, 20, 120, 220};
    Rect bounds = {0, 0, 10, 1};
    Point cell = {20, 200};
    ListHandle plain = LNew(&view, &bounds, cell, 0, w, false, false, false, true);
    ListHandle grown = LNew(&view, &bounds, cell, 0, w, false, true, false, true);
    ListHandle both = LNew(&view, &bounds, cell, 0, w, false, true, true, true);
    ASSERT_TRUE(plain && grown && both);
    lists = {plain, grown, both};
    Rect a, b, h;
    GetControlBounds((*plain)->vScroll, &a);
    GetControlBounds((*grown)->vScroll, &b);
    EXPECT_EQ(a.top, 19);
    EXPECT_EQ(a.left, 220);
    EXPECT_EQ(a.right, 236);
    EXPECT_EQ(a.bottom, 121);
    // A grow box beside a single bar shortens it.
    EXPECT_EQ((b.bottom - b.top), (a.bottom - a.top) - 13);
    // With both bars the grow box sits in the corner they leave.
    GetControlBounds((*both)->vScroll, &b);
    GetControlBounds((*both)->hScroll, &h);
    EXPECT_EQ(b.bottom, 121);
    EXPECT_EQ(h.top, 120);
    EXPECT_EQ(h.left, 19);
    EXPECT_EQ(h.right, 221);
    EXPECT_EQ(GetCRefCon((*plain)->vScroll), (int64_t)(intptr_t)plain);
}

// The default definition draws the text and inverts selected cells; a bad
// message is reported.
TEST_F(ListsTest, DefaultDrawingAndHighlighting)
{
    WindowPtr w = Window();
    Rect view = {0, 0, 60, 120};
    Rect bounds = {0, 0, 3, 1};
    ListHandle l = LNew(&view, &bounds, Point{20, 120}, 0, w, false, false, false, false);
    ASSERT_TRUE(l);
    lists.push_back(l);
    Put(l, 0, 0, "MMMM");
    Put(l, 1, 0, "MMMM");
    LSetSelect(true, Cell{1, 0}, l);
    LDoDraw(true, l);
    GrafPtr saved;
    GetPort(&saved);
    GrafPtr port = GetWindowPort(w);
    RgnHandle all = NewRgn();
    RectRgn(all, &view);
    LUpdate(all, l);
    DisposeRgn(all);
    _SetPort(saved);
    WritePortArtifact("lists-default-drawing", port, 120, 60);
    // Row 0: text on white; row 1: highlighted; row 2: empty and white.
    int dark0 = 0, plain1 = 0, white2 = 0;
    for (int y = 2; y < 18; y++)
        for (int x = 4; x < 50; x++) {
            Px a = Get(port, x, y), b = Get(port, x, 20 + y), c = Get(port, x, 40 + y);
            dark0 += (a.r < 80 && a.g < 80 && a.b < 80);
            plain1 += (b.r == 255 && b.g == 255 && b.b == 255);
            white2 += (c.r == 255 && c.g == 255 && c.b == 255);
        }
    EXPECT_GT(dark0, 20);
    EXPECT_LT(plain1, 46 * 16 / 2);
    EXPECT_EQ(white2, 46 * 16);

    Rect r = view;
    telo_vectList(9, false, &r, Cell{0, 0}, 0, 0, l);
    ASSERT_FALSE(gErrors.empty());
    EXPECT_NE(gErrors.back().find("telo_vectList : Bad lMessage"), std::string::npos);
    LUpdate(nullptr, l);
    EXPECT_NE(gErrors.back().find("LUpdate rgn NULL"), std::string::npos);
}

TEST_F(ListsTest, CustomDefinitionSeesInitDrawHiliteAndClose)
{
    static std::vector<int> messages;
    messages.clear();
    ListDefSpec definition = {0, [](int16_t message, Boolean, Rect *, Cell, int16_t, int16_t, ListHandle) {
                            messages.push_back(message);
                        }};
    WindowPtr w = Window();
    Rect view = {0, 0, 40, 100};
    Rect bounds = {0, 0, 2, 1};
    ListHandle l = nullptr;
    ASSERT_EQ(CreateCustomList(&view, &bounds, Point{20, 100}, &definition, w, true, false, false, false, &l), 0);
    ASSERT_TRUE(l);
    Put(l, 0, 0, "a");
    LSetSelect(true, Cell{0, 0}, l);
    LSetSelect(true, Cell{0, 0}, l); // no change, no redraw
    LDispose(l);
    EXPECT_EQ(messages, (std::vector<int>{lInitMsg, lDrawMsg, lHiliteMsg, lCloseMsg}));
}

TEST_F(ListsTest, ListPortIsItsWindowsPort)
{
    ListHandle l = Grid(2, 1, Window());
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(&Window()->port, GetListPort(l));
    EXPECT_EQ(nullptr, GetListPort(nullptr));
}

}  // namespace lists_test
