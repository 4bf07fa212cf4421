// Editing the item list of open dialogs built from 'DITL' bytes made here:
// inserting, removing and appending items keep the focus, default and
// cancel numbers on the items they named, removed controls go with their
// items, and an emptied dialog loses its list and can get a new one.
#include "ControlData.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "Resources.h"
#include "TestSupport.h"
#include "Windows.h"
#include "WinterSysErrorBox.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace dialogs_item_list_test {

namespace {

using namespace dialogtest;
using ItemSpec = DitlItem;

// Buttons, check boxes and radio buttons, edit and static texts, user items.
void RegisterPlainDefinitions() { RegisterDefinitions({23, 17, 18, 62}); }

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

Rect Row(int16_t n) { return Rect{(int16_t)(20 * n), 20, (int16_t)(20 * n + 16), 200}; }

class DialogsItemListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        RegisterPlainDefinitions();
        WinterSysSetErrorBoxProc(RecordError);
        gErrors.clear();
    }
    void TearDown() override
    {
        if (d)
            DisposDialog(d);
    }
    DialogPtr Make(const std::vector<ItemSpec> &items)
    {
        Rect bounds = {100, 100, 300, 400};
        d = NewDialog(nullptr, &bounds, "items", false, 1, (WindowPtr)(intptr_t)-1, false, 0, MakeDITL(items));
        return d;
    }
    // Five items: an edit text taking the focus, a static text and three
    // buttons, the fourth item the default one and the first the cancel one.
    DialogPtr MakeFive()
    {
        Make({{Row(1), 16, "name"}, {Row(2), 8, "label"}, {Row(3), 4, "A"}, {Row(4), 4, "B"}, {Row(5), 4, "C"}});
        SetDialogDefaultItem(d, 4);
        SetDialogCancelItem(d, 1);
        return d;
    }
    ControlHandle Control(int16_t item)
    {
        ControlHandle c = nullptr;
        GetDialogItemAsControl(d, item, &c);
        return c;
    }
    std::string Title(int16_t item)
    {
        char buffer[256] = "";
        ControlHandle c = Control(item);
        if (c)
            GetCTitle(c, buffer);
        return buffer;
    }
    uint16_t ControlCount()
    {
        ControlHandle root = nullptr;
        uint16_t n = 0;
        if (GetRootControl(d, &root) == 0)
            CountSubControls(root, &n);
        return n;
    }

    DialogPtr d = nullptr;
};

} // namespace

// An entry inserted after item 2 takes number 3: the default item 3 moves
// to 4 with its button, the focus item 1 stays; the entry holds the given
// control and rectangle, and afterItem clamps at both ends.
TEST_F(DialogsItemListTest, InsertRenumbersTheItemsAfterIt)
{
    Make({{Row(1), 16, "name"}, {Row(2), 8, "label"}, {Row(3), 4, "OK"}, {Row(4), 4, "Cancel"}});
    SetDialogDefaultItem(d, 3);
    SetDialogCancelItem(d, 4);
    ASSERT_EQ(GetDialogKeyboardFocusItem(d), 1);
    Rect r = {200, 10, 220, 90};
    Rect elsewhere = {0, 0, 10, 10};
    Handle marker = (Handle)NewControl(d, &elsewhere, "new", false, 0, 0, 1, kControlPushButtonThemeProc, 0);
    ASSERT_NE(marker, nullptr);

    ASSERT_EQ(InsertDialogItem(d, 2, userItem, marker, &r), 0);
    EXPECT_EQ(CountDITL(d), 5);
    EXPECT_EQ(GetDialogDefaultItem(d), 4);
    EXPECT_EQ(GetDialogCancelItem(d), 5);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 1);
    EXPECT_EQ(Title(4), "OK");
    int16_t type = -1;
    Handle h = nullptr;
    Rect got = {};
    GetDItem(d, 3, &type, &h, &got);
    EXPECT_EQ(type, userItem);
    EXPECT_EQ(h, marker);
    EXPECT_EQ(got.top, 200);
    EXPECT_EQ(got.right, 90);
    // No control is made for the entry: the given one stays where it was.
    EXPECT_EQ((*(ControlHandle)marker)->contrlRect.bottom, 10);

    struct {
        int16_t after;
        int16_t expectedNumber;
    } const cases[] = {{0, 1}, {-3, 1}, {99, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after);
        int16_t before = CountDITL(d);
        Rect mark = {(int16_t)(300 + before), 0, 310, 10};
        ASSERT_EQ(InsertDialogItem(d, c.after, userItem, nullptr, &mark), 0);
        ASSERT_EQ(CountDITL(d), before + 1);
        Rect at = {};
        GetDItem(d, c.expectedNumber, &type, &h, &at);
        EXPECT_EQ(at.top, mark.top);
    }
    // Two entries went in front: the numbers moved twice more.
    EXPECT_EQ(GetDialogDefaultItem(d), 6);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 3);
    EXPECT_EQ(Title(6), "OK");
}

// Removing items 2 to 10 of five removes 2 to 5 with their controls; the
// default item 4 was among them and becomes 0, the cancel item 1 stays.
TEST_F(DialogsItemListTest, RemoveClampsAndClearsRemovedDefaultItem)
{
    MakeFive();
    ASSERT_EQ(ControlCount(), 5);
    EXPECT_EQ(RemoveDialogItems(d, 2, 10, false), 0);
    EXPECT_EQ(CountDITL(d), 1);
    EXPECT_EQ(GetDialogDefaultItem(d), 0);
    EXPECT_EQ(GetDialogCancelItem(d), 1);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 1);
    EXPECT_EQ(ControlCount(), 1);
    EXPECT_EQ(RemoveDialogItems(d, 0, 1, true), -50);
    EXPECT_EQ(CountDITL(d), 1);
}

// Items after the removed run move down by its length, and a removed focus
// edit text hands the focus, and the shared text record, to another one.
TEST_F(DialogsItemListTest, RemoveMovesFocusAndLaterNumbers)
{
    Make({{Row(1), 4, "A"}, {Row(2), 16, "first"}, {Row(3), 4, "B"}, {Row(4), 16, "second"}, {Row(5), 4, "C"}});
    SetDialogDefaultItem(d, 5);
    ASSERT_EQ(GetDialogKeyboardFocusItem(d), 2);
    ASSERT_EQ(RemoveDialogItems(d, 1, 2, true), 0);
    EXPECT_EQ(CountDITL(d), 3);
    EXPECT_EQ(GetDialogDefaultItem(d), 3);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 2);
    ControlHandle second = Control(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*GetDialogTextEditHandle(d))->hText, TeloGetEditHText(second));

    // The focus above a removed run only moves down.
    ASSERT_EQ(RemoveDialogItems(d, 1, 1, true), 0);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 1);
    EXPECT_EQ(Control(1), second);
}

// Removing every item frees the list; the dialog then counts none, a new
// insertion makes a new list, and removal from no list is a quiet 0.
TEST_F(DialogsItemListTest, RemovingEverythingFreesTheList)
{
    MakeFive();
    ASSERT_EQ(RemoveDialogItems(d, 1, 5, true), 0);
    EXPECT_EQ(CountDITL(d), 0);
    EXPECT_EQ(((DialogRecord *)d)->items, nullptr);
    EXPECT_EQ(GetDialogDefaultItem(d), 0);
    EXPECT_EQ(GetDialogCancelItem(d), 0);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 0);
    EXPECT_EQ(ControlCount(), 0);
    EXPECT_EQ(RemoveDialogItems(d, 1, 1, true), 0);
    EXPECT_EQ(ShortenDITL(d, 3), 0);

    Rect r = Row(1);
    ASSERT_EQ(InsertDialogItem(d, 4, userItem, nullptr, &r), 0);
    EXPECT_EQ(CountDITL(d), 1);
    ASSERT_NE(((DialogRecord *)d)->items, nullptr);
}

// ShortenDITL removes the last items: none for 0, all of them past the
// count.
TEST_F(DialogsItemListTest, ShortenRemovesTheLastItems)
{
    MakeFive();
    EXPECT_EQ(ShortenDITL(d, 0), 0);
    EXPECT_EQ(CountDITL(d), 5);
    EXPECT_EQ(ShortenDITL(d, 2), 0);
    EXPECT_EQ(CountDITL(d), 3);
    EXPECT_EQ(Title(3), "A");
    EXPECT_EQ(GetDialogDefaultItem(d), 0);
    EXPECT_EQ(GetDialogCancelItem(d), 1);
    EXPECT_EQ(ShortenDITL(d, 40), 0);
    EXPECT_EQ(CountDITL(d), 0);
    EXPECT_EQ(((DialogRecord *)d)->items, nullptr);
}

// Items whose controls are embedded in a removed item's control stay with
// their own items: removing the container alone keeps them, removing both
// frees each control once.
TEST_F(DialogsItemListTest, RemovingAContainerItemLeavesTheOtherItemsControls)
{
    MakeFive();
    EmbedControl(Control(5), Control(3));
    EmbedControl(Control(4), Control(3));
    ASSERT_EQ(RemoveDialogItems(d, 3, 1, true), 0);
    EXPECT_EQ(CountDITL(d), 4);
    EXPECT_EQ(ControlCount(), 4);
    EXPECT_EQ(Title(3), "B");
    EXPECT_EQ(Title(4), "C");

    EmbedControl(Control(4), Control(3));
    EXPECT_EQ(ShortenDITL(d, 2), 0);
    EXPECT_EQ(CountDITL(d), 2);
    EXPECT_EQ(ControlCount(), 2);
    EXPECT_TRUE(gErrors.empty()) << gErrors.front();
}

// Only method 2 appends: another method reports and changes nothing. The
// appended items keep their stored rectangles, take the next numbers as
// their control IDs, and the caller keeps the handle.
TEST_F(DialogsItemListTest, AppendKeepsStoredRectanglesAndNumbers)
{
    MakeFive();
    Handle more = MakeDITL({{{230, 300, 250, 380}, 4, "More"}, {{260, 300, 280, 380}, 5, "Loud"}});
    EXPECT_EQ(AppendDITL(d, more, 1), -50);
    EXPECT_EQ(gErrors, (std::vector<std::string>{"AppendDialogItemList : methode inconnue"}));
    EXPECT_EQ(CountDITL(d), 5);

    ASSERT_EQ(AppendDITL(d, more, 2), 0);
    EXPECT_EQ(CountDITL(d), 7);
    EXPECT_GT(GetHandleSize(more), 0);
    DisposeHandle(more);
    EXPECT_EQ(Title(7), "Loud");
    Rect r = {};
    TeloGetDialogItemRect(d, 6, &r);
    EXPECT_EQ(r.top, 230);
    EXPECT_EQ(r.left, 300);
    ControlID id = {};
    GetControlID(Control(7), &id);
    EXPECT_EQ(id.signature, TELO_FOURCC('d', 'i', 't', 'l'));
    EXPECT_EQ(id.id, 7u);
    EXPECT_EQ(GetDialogDefaultItem(d), 4);
}

// From a resource: the 'DITL' is read, appended and let go; a missing one
// or an unknown method answers -50 and changes nothing.
TEST_F(DialogsItemListTest, AppendFromResource)
{
    std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
    MakeFive();
    EXPECT_EQ(AppendDialogItemList(d, 200, 1), -50);
    EXPECT_EQ(CountDITL(d), 5);
    EXPECT_EQ(gErrors.size(), 1u);
    EXPECT_EQ(AppendDialogItemList(d, 999, 2), -50);
    EXPECT_EQ(CountDITL(d), 5);
    ASSERT_EQ(AppendDialogItemList(d, 200, 2), 0);
    EXPECT_EQ(CountDITL(d), 10);
    EXPECT_EQ(Title(6), "OK");
    // The resource stays loadable for the next dialog.
    ASSERT_EQ(AppendDialogItemList(d, 200, 2), 0);
    EXPECT_EQ(CountDITL(d), 15);
}

}  // namespace dialogs_item_list_test
