// One-line UTF-8 fields on the user items of dialogs built from 'DITL'
// bytes (plain control definitions, no display): focus on creation and
// Tab, the keys that confirm or cancel the dialog and those left to it,
// the text copied out cut after a whole character, and the fields of one
// dialog disposed without touching another's.
#include "Controls.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "PixelTestSupport.h"
#include "Windows.h"
#include "WinterUTFEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace winter_utf_edit_test {

namespace {

using namespace dialogtest;

// The classic keyDown message keeps the key code in bits 8 to 15 and the character in the low
// byte, so Key(0x30, 9) gives 0x3009. The fields not set here stay zero from the initialiser.
EventRecord Key(uint8_t code, uint8_t ch, uint16_t modifiers = 0)
{
    EventRecord e = {};
    e.what = keyDown;
    e.message = (uint64_t)code << 8 | ch;
    e.modifiers = modifiers;
    return e;
}

class UTFFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        // A Rect lists top, left, bottom, right, so this is a screen 1024 wide and 768 high.
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        RegisterDefinitions({23, 17, 18, 62, 5});
    }
    void TearDown() override
    {
        // A test that makes only one dialog leaves other_ null, hence the check. The field list is
        // found through the dialog pointer, so it goes before the dialog itself. The last test has
        // already disposed d_'s fields, so for that dialog this is a second call on a list with
        // none of its fields.
        for (DialogPtr d : {d_, other_})
            if (d) {
                TeloDisposeUFTEditList(d);
                DisposDialog(d);
            }
    }
    // OK, Cancel and two user items for fields.
    DialogPtr Make()
    {
        // Dialog items count from 1 in the order given here: OK is 1, Cancel is 2, and the user
        // items that hold fields are 3 and 4. The tests rely on these numbers. The window pointer
        // of -1 asks for a place in front of the other windows.
        Rect bounds = {100, 100, 300, 400};
        return NewDialog(nullptr, &bounds, "fields", true, 1, (WindowPtr)(intptr_t)-1, false, 0,
                         MakeDITL({{{160, 210, 180, 280}, 4, "OK"},
                                   {{160, 120, 180, 190}, 4, "Cancel"},
                                   {{20, 20, 42, 280}, 0, ""},
                                   {{60, 20, 82, 280}, 0, ""}}));
    }
    // The filter on one event: whether it handled it, and the item hit.
    std::pair<bool, int16_t> Filter(EventRecord e)
    {
        // No item has the number -1, so a filter that leaves the item unwritten shows up in the
        // comparison.
        int16_t item = -1;
        bool handled = TeloDoUTFEditTextEvent(d_, &e, &item);
        return {handled, item};
    }
    std::string Text(int16_t item, int16_t size)
    {
        // The fill leaves no terminator in the buffer, so the returned string ends properly only
        // if the call wrote one. size must stay within these 64 bytes. The call's result is
        // ignored here; the tests that need it call the function directly.
        char buffer[64];
        memset(buffer, 'x', sizeof buffer);
        TeloGetUTFEditText(d_, item, buffer, size);
        return buffer;
    }

    DialogPtr d_ = nullptr, other_ = nullptr;
};

TEST_F(UTFFields, TheLastCreatedFieldIsActiveAndTabGoesRound)
{
    d_ = Make();
    SetDialogDefaultItem(d_, 1);
    SetDialogCancelItem(d_, 2);
    TeloCreateUFTEditText(d_, 3, "first", 3, 1, 1024);
    EXPECT_EQ(TeloGetActiveUTFEditText(d_), 3);
    EXPECT_EQ(Filter(Key(0x30, 9)).second, 3) << "Tab with a single field keeps it";
    TeloCreateUFTEditText(d_, 4, "second", 3, 1, 1024);
    EXPECT_EQ(TeloGetActiveUTFEditText(d_), 4);
    // The dialog's own keyboard focus must follow the active field, both on creation and after
    // Tab.
    EXPECT_EQ(GetDialogKeyboardFocusItem(d_), 4);
    auto tab = Filter(Key(0x30, 9));
    EXPECT_TRUE(tab.first);
    EXPECT_EQ(tab.second, 3);
    EXPECT_EQ(TeloGetActiveUTFEditText(d_), 3);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d_), 3);
    Filter(Key(0x30, 9));
    EXPECT_EQ(TeloGetActiveUTFEditText(d_), 4);
    EXPECT_EQ(TeloGetUTFEditTextReturnFlag(d_, 4), 1);
    // Item 2 is the Cancel button and has no field, which is told apart from a flag of 0 by -1.
    // The 1 for item 4 is the fifth argument it was created with.
    EXPECT_EQ(TeloGetUTFEditTextReturnFlag(d_, 2), -1);
}

TEST_F(UTFFields, ReturnAndEnterConfirmEscapeCancelsOtherCommandKeysAreTheDialogs)
{
    d_ = Make();
    SetDialogDefaultItem(d_, 1);
    SetDialogCancelItem(d_, 2);
    TeloCreateUFTEditText(d_, 3, "name", 3, 1, 1024);
    // All cases run on the same field, in order. Command-A comes last because the selection it
    // leaves is checked after the loop. Command-B is not handled, yet the item still reports the
    // active field, 3.
    struct Case {
        const char *what;
        EventRecord key;
        bool handled;
        int16_t item;
    } cases[] = {
        {"Return", Key(36, 13), true, 1},
        {"Enter", Key(76, 3), true, 1},
        {"Escape", Key(0x35, 27), true, 2},
        {"Command-B", Key(11, 'b', cmdKey), false, 3},
        {"Command-A", Key(0, 'a', cmdKey), true, 3},
    };
    for (const Case &c : cases) {
        auto r = Filter(c.key);
        EXPECT_EQ(r.first, c.handled) << c.what;
        EXPECT_EQ(r.second, c.item) << c.what;
    }
    ExtendedTEHandle te = TeloGetUTFEditTextRecord(d_, 3);
    ASSERT_NE(te, nullptr);
    EXPECT_EQ((*te)->selStart, 0);
    EXPECT_EQ((*te)->selEnd, 4) << "Command-A selects everything";

    // Without Return-hits-default, Return stays with the field, which
    // refuses it.
    TeloCreateUFTEditText(d_, 4, "note", 3, 0, 1024);
    // Field 4 was created last and is therefore the active one. With its flag at 0 the same key
    // that gave item 1 above now reports the field, and the text must come back without a line
    // break.
    auto r = Filter(Key(36, 13));
    EXPECT_EQ(r.second, 4);
    EXPECT_EQ(Text(4, 64), "note");
}

TEST_F(UTFFields, TextComesOutCutForTheBufferAfterAWholeCharacter)
{
    d_ = Make();
    TeloCreateUFTEditText(d_, 3, "twelve bytes", 3, 1, 1024);
    TeloCreateUFTEditText(d_, 4, "", 3, 1, 1024);
    // The text has 12 bytes and does not fit in 10 with its terminator; a cut text keeps at most
    // size - 2 bytes, here the 8 of "twelve b".
    EXPECT_EQ(Text(3, 10), "twelve b");
    // With no buffer the call only answers whether the field holds any text.
    EXPECT_TRUE(TeloGetUTFEditText(d_, 3, nullptr, 0));
    EXPECT_FALSE(TeloGetUTFEditText(d_, 4, nullptr, 0));
    // The old contents prove that an empty field still writes a terminator, even though the call
    // returns false.
    char empty[8] = "junk";
    EXPECT_FALSE(TeloGetUTFEditText(d_, 4, empty, sizeof empty));
    EXPECT_STREQ(empty, "");
    TeloSetUTFEditText(d_, 3, "fives");
    EXPECT_EQ(Text(3, 10), "fives");

    struct Case {
        const char *text;
        int32_t size, copied;
    } cases[] = {
        {"twelve bytes", 10, 8}, {"fives", 10, 5},  {"", 10, 0},       {"123", 3, 1},   {"12", 3, 2},
        {"\xC3\xA9" "a", 3, 0},  {"a\xC3\xA9" "b", 4, 1}, {"\xE2\x82\xAC\xE2\x82\xAC", 6, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TeloUTFEditCopyLength(c.text, (int32_t)strlen(c.text), c.size), c.copied) << c.text << " " << c.size;
}

TEST_F(UTFFields, DisposingOneDialogsFieldsLeavesAnothersInOrder)
{
    d_ = Make();
    other_ = Make();
    // Creation alternates between the dialogs, so the fields to remove lie between those to keep.
    // Disposing d_'s must take out "a" and "c" and close the gaps without changing the order of
    // "b" and "d".
    TeloCreateUFTEditText(d_, 3, "a", 3, 1, 1024);
    TeloCreateUFTEditText(other_, 3, "b", 3, 1, 1024);
    TeloCreateUFTEditText(d_, 4, "c", 3, 1, 1024);
    TeloCreateUFTEditText(other_, 4, "d", 3, 1, 1024);
    TeloDisposeUFTEditList(d_);
    EXPECT_EQ(TeloGetUTFEditTextRecord(d_, 3), nullptr);
    EXPECT_EQ(TeloGetUTFEditTextRecord(d_, 4), nullptr);
    char text[8];
    // The buffer starts uninitialised, so a failed call has to stop the test before the comparison
    // reads it.
    ASSERT_TRUE(TeloGetUTFEditText(other_, 3, text, sizeof text));
    EXPECT_STREQ(text, "b");
    ASSERT_TRUE(TeloGetUTFEditText(other_, 4, text, sizeof text));
    EXPECT_STREQ(text, "d");
    EXPECT_EQ(TeloGetActiveUTFEditText(other_), 4);
    EXPECT_EQ(TeloNextUTFEditText(other_), 0) << "Tab from the last field goes back to the first, now at the list's start";
}

} // namespace

}  // namespace winter_utf_edit_test
