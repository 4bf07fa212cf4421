// The Dialog Manager on dialogs built from 'DITL' bytes made here, with a
// plain definition registered for the item kinds (a control answers part 1
// anywhere in its bounds): items and their controls, the keyboard focus,
// texts in their encodings, hiding, default and cancel items, the keys the
// standard filter and DialogSelect answer, and clicks. The display tests
// drive the toolbox demo's dialogs with xdotool under Xvfb.
#include "Alerts.h"
#include "ChildProcess.h"
#include "ControlData.h"
#include "Controls.h"
#include "Dialogs.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Resources.h"
#include "TestSupport.h"
#include "Windows.h"
#include "WinterSysErrorBox.h"
#include "XvfbDisplay.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace dialogs_test {

namespace {

using namespace dialogtest;
using ItemSpec = DitlItem;

// Push buttons, check boxes and radio buttons (CDEF 23), edit texts (17),
// static texts (18), user items (62) and progress bars (5).
void RegisterPlainDefinitions() { RegisterDefinitions({23, 17, 18, 62, 5}); }

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

EventRecord Key(uint8_t code, uint8_t ch, uint16_t modifiers = 0)
{
    EventRecord e = {};
    e.what = keyDown;
    e.message = (uint64_t)code << 8 | ch;
    e.modifiers = modifiers;
    return e;
}

const EventRecord kTab = Key(0x30, 9), kShiftTab = Key(0x30, 9, shiftKey), kReturn = Key(36, 13),
                  kEscape = Key(0x35, 27), kSpace = Key(0x31, ' ');

std::string Text(DialogPtr d, int16_t item)
{
    ControlHandle c = nullptr;
    GetDialogItemAsControl(d, item, &c);
    char buffer[kDialogTextBufferSize];
    GetITextUTF((Handle)c, buffer);
    return buffer;
}

class DialogsTest : public ::testing::Test {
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

    // OK, Cancel, two edit texts and a static text.
    DialogPtr MakeNames()
    {
        return Make({{{160, 210, 180, 280}, 4, "OK"},
                     {{160, 120, 180, 190}, 4, "Cancel"},
                     {{20, 20, 40, 280}, 16, "first"},
                     {{60, 20, 80, 280}, 16, "second"},
                     {{100, 20, 120, 280}, 8, "a^0b^1c"}});
    }
    DialogPtr Make(const std::vector<ItemSpec> &items)
    {
        Rect bounds = {100, 100, 300, 400};
        d = NewDialog(nullptr, &bounds, "dialog", true, 1, (WindowPtr)(intptr_t)-1, false, 0, MakeDITL(items));
        return d;
    }
    ExtendedTEHandle TE() { return GetDialogTextEditHandle(d); }
    ControlHandle Control(int16_t item)
    {
        ControlHandle c = nullptr;
        GetDialogItemAsControl(d, item, &c);
        return c;
    }
    // DialogSelect on an event; the item it gives, -100 when it returns false.
    int16_t Select(EventRecord e)
    {
        DialogPtr which = nullptr;
        int16_t item = 0;
        return DialogSelect(&e, &which, &item) ? item : -100;
    }

    DialogPtr d = nullptr;
};

} // namespace

// Each kind of item gets its control, an id 'ditl' n, and the entry keeps
// the item rectangle and type; item 1 being a push button makes it the
// default, and the first edit text takes the focus with its text selected.
TEST_F(DialogsTest, ItemsFromTheResourceForm)
{
    Make({{{160, 210, 180, 280}, 4, "OK"},
          {{20, 20, 40, 200}, 5, "Loud"},
          {{40, 20, 60, 200}, 6, "Soft"},
          {{60, 20, 80, 200}, 8 | 128, "Label"},
          {{80, 20, 100, 200}, 16, "edit"},
          {{100, 20, 120, 200}, 0, ""},
          {{120, 20, 140, 200}, 64, std::string("\x7F\xFF", 2)}});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(CountDITL(d), 7);
    const int16_t procs[] = {368, 369, 370, 288, 272, 1000, 304};
    for (int16_t i = 1; i <= 7; i++) {
        SCOPED_TRACE(i);
        ControlHandle c = Control(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ((*c)->procID, procs[i - 1]);
        ControlID id = {};
        GetControlID(c, &id);
        EXPECT_EQ(id.signature, TELO_FOURCC('d', 'i', 't', 'l'));
        EXPECT_EQ(id.id, (uint32_t)i);
        EXPECT_EQ((*c)->contrlVis, 255);
        EXPECT_EQ(TeloGetItemNumFromControl(d, c), i);
    }
    EXPECT_EQ((*Control(2))->contrlMax, 1);
    char title[256];
    GetCTitle(Control(1), title);
    EXPECT_STREQ(title, "OK");
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, 4, &type, &h, &r);
    EXPECT_EQ(type, 8 | 128);
    EXPECT_EQ(h, (Handle)Control(4));
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right, 200);
    GetDItem(d, 8, &type, &h, &r);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(h, nullptr);
    EXPECT_TRUE(EmptyRect(&r));
    ControlHandle none = (ControlHandle)1;
    EXPECT_EQ(GetDialogItemAsControl(d, 8, &none), paramErr);
    EXPECT_EQ(none, nullptr);

    EXPECT_EQ(GetDialogDefaultItem(d), 1);
    EXPECT_TRUE((*Control(1))->adornment & kControlAdornDefault);
    EXPECT_EQ(GetDialogCancelItem(d), 2);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 5);
    EXPECT_EQ((*TE())->hText, TeloGetEditHText(Control(5)));
    EXPECT_EQ((*TE())->selStart, 0);
    EXPECT_EQ((*TE())->selEnd, 4);
    EXPECT_EQ(Text(d, 5), "edit");
    EXPECT_EQ(Text(d, 4), "Label");
}

// A 'DITL' cut short keeps the items read before the cut and says so.
TEST_F(DialogsTest, TruncatedItemListKeepsTheWholeItems)
{
    Handle ditl = MakeDITL({{{10, 10, 30, 100}, 4, "OK"}, {{40, 10, 60, 100}, 8, "some text"}});
    SetHandleSize(ditl, GetHandleSize(ditl) - 4);
    Rect bounds = {100, 100, 300, 400};
    d = NewDialog(nullptr, &bounds, "", false, 1, (WindowPtr)(intptr_t)-1, false, 0, ditl);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CountDITL(d), 1);
    ASSERT_EQ(gErrors.size(), 1u);
}

// Tab moves the focus forward, Shift-Tab back, wrapping at both ends and
// selecting the whole text; Return goes into the field; Escape and Space
// with and without an edit text follow the dialog's items.
TEST_F(DialogsTest, TabWrapsAndSelectsTheWholeField)
{
    ASSERT_NE(MakeNames(), nullptr);
    ASSERT_EQ(GetDialogKeyboardFocusItem(d), 3);
    struct Case {
        EventRecord key;
        int16_t focus;
        int32_t selEnd;
    };
    const Case cases[] = {{kTab, 4, 6}, {kTab, 3, 5}, {kShiftTab, 4, 6}, {kShiftTab, 3, 5}};
    for (const Case &c : cases) {
        EXPECT_EQ(Select(c.key), -100);
        EXPECT_EQ(GetDialogKeyboardFocusItem(d), c.focus);
        EXPECT_EQ((*TE())->hText, TeloGetEditHText(Control(c.focus)));
        EXPECT_EQ((*TE())->selStart, 0);
        EXPECT_EQ((*TE())->selEnd, c.selEnd);
    }
    // Typing replaces the selection and answers the focus item.
    EXPECT_EQ(Select(Key(0, 'z')), 3);
    EXPECT_EQ(Text(d, 3), "z");
    EXPECT_EQ(Select(kEscape), 2);
    SetDialogCancelItem(d, 0);
    EXPECT_EQ(Select(kEscape), 3) << "without a cancel item Escape is a plain key";
}

TEST_F(DialogsTest, SingleFieldKeepsTheFocusOnTab)
{
    Make({{{10, 10, 30, 100}, 8, "label"}, {{40, 10, 60, 100}, 16, "only"}});
    ASSERT_EQ(GetDialogKeyboardFocusItem(d), 2);
    ExtendedTESetSelect(1, 1, TE());
    EXPECT_EQ(Select(kTab), -100);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 2);
    EXPECT_EQ((*TE())->selStart, 0);
    EXPECT_EQ((*TE())->selEnd, 4);
}

// Without edit texts: Space hits the focus item only when there is one,
// Escape with no cancel item is not handled, and all-controls focus makes
// Tab stop at buttons, a focused push button becoming the default.
TEST_F(DialogsTest, KeysWithoutEditTexts)
{
    Make({{{10, 10, 30, 100}, 5, "Loud"}, {{40, 10, 60, 100}, 4, "Go"}, {{70, 10, 90, 100}, 4, "Stop"}});
    ASSERT_EQ(GetDialogDefaultItem(d), 0);
    EXPECT_EQ(Select(kSpace), -100);
    SetDialogCancelItem(d, 0);
    EXPECT_EQ(Select(kEscape), -100);
    int16_t item = -1;
    EventRecord escape = kEscape;
    EXPECT_TRUE(TeloModalDialogStdFilter(d, &escape, &item));
    EXPECT_EQ(item, 0);

    TeloSetAllControlFocus(d, 1);
    Select(kTab);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 1);
    EXPECT_EQ(GetDialogDefaultItem(d), 0) << "a check box never becomes the default";
    EXPECT_EQ(Select(kSpace), 1);
    Select(kTab);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 2);
    EXPECT_EQ(GetDialogDefaultItem(d), 2);
    Select(kTab);
    EXPECT_EQ(GetDialogDefaultItem(d), 3);
    EXPECT_FALSE((*Control(2))->adornment & kControlAdornDefault);
    EXPECT_EQ((*Control(3))->adornment & (kControlAdornDefault | kControlAdornFocus),
              kControlAdornDefault | kControlAdornFocus);
}

// The standard filter: Return and Enter give the default item (0 without
// one), Escape the cancel item, Command-C/V/X end the loop, other keys
// and other events do not.
TEST_F(DialogsTest, StandardFilter)
{
    Make({{{10, 10, 30, 100}, 5, "Loud"}, {{40, 10, 60, 100}, 4, "Cancel"}});
    struct Case {
        const char *what;
        EventRecord event;
        bool handled;
        int16_t item;
    };
    EventRecord click = {};
    click.what = mouseDown;
    const Case cases[] = {
        {"Return", kReturn, true, 0},
        {"Enter", Key(76, 3), true, 0},
        {"Escape", kEscape, true, 2},
        {"Command-V", Key(9, 'v', cmdKey), true, -7},
        {"Command-Q", Key(12, 'q', cmdKey), false, -7},
        {"a", Key(0, 'a'), false, -7},
        {"click", click, false, -7},
    };
    for (const Case &c : cases) {
        int16_t item = -7;
        EventRecord e = c.event;
        EXPECT_EQ(TeloModalDialogStdFilter(d, &e, &item), c.handled) << c.what;
        EXPECT_EQ(item, c.item) << c.what;
    }
}

// ModalDialog on posted keys: a dialog whose item 1 is a check box has no
// default item, so Return ends the loop with 0; Escape gives the cancel
// item; with no dialog in front it reports and gives -1.
TEST_F(DialogsTest, ModalDialogOnPostedKeys)
{
    Make({{{10, 10, 30, 100}, 5, "Loud"}, {{40, 10, 60, 100}, 4, "Cancel"}, {{70, 10, 90, 100}, 16, ""}});
    FlushEvents(everyEvent, 0);
    int16_t item = -5;
    PostEvent(keyDown, kReturn.message);
    ModalDialog(nullptr, &item);
    EXPECT_EQ(item, 0);
    PostEvent(keyDown, kEscape.message);
    ModalDialog(nullptr, &item);
    EXPECT_EQ(item, 2);
    // A key typed into the field hits the field.
    PostEvent(keyDown, (uint64_t)0 << 8 | 'k');
    ModalDialog(nullptr, &item);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(Text(d, 3), "k");

    HideWindow(d);
    ModalDialog(nullptr, &item);
    EXPECT_EQ(item, -1);
}

// A click on a disabled item hits nothing and keeps the focus; a click on
// an enabled button hits it; a click in the other field moves the focus.
TEST_F(DialogsTest, ClicksOnItems)
{
    Make({{{10, 10, 30, 100}, 4 | 128, "Off"},
          {{40, 10, 60, 100}, 4, "Cancel"},
          {{70, 10, 90, 200}, 16, "one"},
          {{100, 10, 120, 200}, 16, "two"}});
    ASSERT_EQ(GetDialogKeyboardFocusItem(d), 3);
    auto Click = [&](int16_t h, int16_t v) {
        EventRecord e = {};
        e.what = mouseDown;
        Point p = {v, h};
        GrafPtr saved;
        GetPort(&saved);
        _SetPort(&d->port);
        LocalToGlobal(&p);
        _SetPort(saved);
        e.where = p;
        return Select(e);
    };
    EXPECT_EQ(Click(20, 20), -100);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 3);
    EXPECT_EQ(Click(20, 50), 2);
    EXPECT_EQ(Click(20, 110), 4);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 4);
    EXPECT_EQ(Click(250, 150), -100) << "empty space";
    EXPECT_EQ(FindDItem(d, Point{50, 20}), 1);
    EXPECT_EQ(FindDItem(d, Point{150, 300}), -1);
    Rect free = {150, 10, 170, 100};
    NewControl(d, &free, "", true, 0, 0, 1, 369, 0);
    EXPECT_EQ(FindDItem(d, Point{160, 20}), -1) << "a control that is no item";
}

// A disabled item drawn round later ones (a group's frame) leaves the
// clicks inside it to them: a check box and an enabled user item within
// take their clicks, the frame's bare ground takes none.
TEST_F(DialogsTest, ClicksInsideADisabledFrameReachItsItems)
{
    Make({{{160, 210, 180, 280}, 4, "OK"},
          {{10, 10, 150, 290}, 0 | 128, ""},
          {{20, 20, 36, 200}, 5, "Lyrics line"},
          {{50, 20, 70, 200}, 0, ""}});
    auto Click = [&](int16_t h, int16_t v) {
        EventRecord e = {};
        e.what = mouseDown;
        Point p = {v, h};
        GrafPtr saved;
        GetPort(&saved);
        _SetPort(&d->port);
        LocalToGlobal(&p);
        _SetPort(saved);
        e.where = p;
        return Select(e);
    };
    EXPECT_EQ(Click(60, 28), 3);
    EXPECT_EQ(Click(60, 60), 4);
    EXPECT_EQ(Click(250, 120), -100) << "the frame itself";
    EXPECT_EQ(Click(250, 170), 1);
}

// An enabled static text is chosen by a click on its rectangle (its
// control has no part to hit); a disabled one, or a hidden one, is not.
TEST_F(DialogsTest, AClickOnAnEnabledStaticTextChoosesIt)
{
    Make({{{160, 210, 180, 280}, 4, "OK"},
          {{20, 20, 36, 200}, 8, "Device A"},
          {{50, 20, 66, 200}, 8 | 128, "Label"},
          {{80, 20, 96, 200}, 8, "Device B"}});
    auto Click = [&](int16_t h, int16_t v) {
        EventRecord e = {};
        e.what = mouseDown;
        Point p = {v, h};
        GrafPtr saved;
        GetPort(&saved);
        _SetPort(&d->port);
        LocalToGlobal(&p);
        _SetPort(saved);
        e.where = p;
        return Select(e);
    };
    EXPECT_EQ(Click(100, 28), 2);
    EXPECT_EQ(Click(100, 58), -100) << "a disabled text";
    EXPECT_EQ(Click(100, 88), 4);
    HideDItem(d, 4);
    EXPECT_EQ(Click(100, 88), -100) << "a hidden text";
    EXPECT_EQ(Click(250, 170), 1);
}

// Two hides and one show show the item; hiding the focused field moves the
// focus on, and showing it again leaves the focus where it went.
TEST_F(DialogsTest, HideAndShowItems)
{
    ASSERT_NE(MakeNames(), nullptr);
    HideDItem(d, 5);
    HideDItem(d, 5);
    Rect r;
    TeloGetDialogItemRect(d, 5, &r);
    EXPECT_EQ(r.left, 20 + 16384);
    ShowDItem(d, 5);
    TeloGetDialogItemRect(d, 5, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.right, 280);
    EXPECT_EQ((*Control(5))->contrlVis, 255);

    HideDItem(d, 3);
    EXPECT_EQ((*Control(3))->contrlVis, 0);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 4);
    EXPECT_EQ((*TE())->hText, TeloGetEditHText(Control(4)));
    Select(kTab);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 4) << "a hidden field takes no focus";
    ShowDItem(d, 3);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 4);
    HideDItem(d, 4);
    HideDItem(d, 3);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 0);
    EXPECT_EQ((*TE())->hText, nullptr);
    ShowDItem(d, 4);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 4) << "a field shown while none has the focus takes it";
}

// Texts are read back within 254 bytes, converted into the caller's
// buffer and cut at a character: a Mac Roman text of 254 accented letters
// read as UTF-8 doubles in size and must not run past the buffer.
TEST_F(DialogsTest, TextsAreBoundedAtACharacter)
{
    ASSERT_NE(MakeNames(), nullptr);
    Handle edit = (Handle)Control(3), label = (Handle)Control(5);
    char buffer[kDialogTextBufferSize + 8];
    memset(buffer, '#', sizeof buffer);

    SetIText(edit, std::string(300, 'q').c_str());
    GetIText(edit, buffer);
    EXPECT_EQ(std::string(buffer), std::string(254, 'q'));

    // 0x8E is e acute in Mac Roman, two bytes in UTF-8.
    SetIText(label, std::string(254, '\x8E').c_str());
    GetITextUTF(label, buffer);
    EXPECT_EQ(strlen(buffer), 254u);
    EXPECT_EQ(std::string(buffer, 2), "\xC3\xA9");
    EXPECT_EQ(buffer[255], '#');
    GetIText(label, buffer);
    EXPECT_EQ(std::string(buffer), std::string(254, '\x8E'));

    // A three-byte character never straddles the cut.
    std::string euros;
    for (int i = 0; i < 100; i++)
        euros += "\xE2\x82\xAC";
    SetITextUTF(edit, euros.c_str());
    GetITextUTF(edit, buffer);
    EXPECT_EQ(std::string(buffer), euros.substr(0, 252));
    GetITextEncoding(edit, buffer, 2);
    EXPECT_EQ(strlen(buffer), 84u) << "the 84 whole euro signs of the first 254 bytes, one byte each";
    EXPECT_EQ((uint8_t)buffer[0], 0xDB);

    SetITextUTF(label, "caf\xC3\xA9");
    GetIText(label, buffer);
    EXPECT_STREQ(buffer, "caf\x8E");
    buffer[1] = 'x';
    GetIText(nullptr, buffer);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0);
}

// Setting the text of the field being edited keeps its selection, cut
// back to the new length; SelIText moves the focus and selects.
TEST_F(DialogsTest, SetITextKeepsTheSelectionClipped)
{
    ASSERT_NE(MakeNames(), nullptr);
    SetIText((Handle)Control(3), "hello world");
    SelIText(d, 3, 6, 11);
    SetIText((Handle)Control(3), "hello there");
    EXPECT_EQ((*TE())->selStart, 6);
    EXPECT_EQ((*TE())->selEnd, 11);
    EXPECT_EQ((*TE())->length, 11);
    SetIText((Handle)Control(3), "hi");
    EXPECT_EQ((*TE())->selStart, 2);
    EXPECT_EQ((*TE())->selEnd, 2);
    EXPECT_EQ((*TE())->length, 2);

    SelIText(d, 4, 1, 3);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 4);
    EXPECT_EQ((*TE())->hText, TeloGetEditHText(Control(4)));
    EXPECT_EQ((*TE())->selStart, 1);
    EXPECT_EQ((*TE())->selEnd, 3);
    EXPECT_EQ(Text(d, 3), "hi");
}

// Button values take the low byte; items that are no controls refuse with
// a message. Only a push button can be the default item.
TEST_F(DialogsTest, ValuesAndDefaultItem)
{
    Make({{{10, 10, 30, 100}, 4, "OK"}, {{40, 10, 60, 100}, 5, "Loud"}, {{70, 10, 90, 100}, 8, "label"}});
    EXPECT_EQ(TeloSetValBouton(d, 2, 257), 1);
    EXPECT_EQ(TeloGetValBouton(d, 2), 1);
    EXPECT_EQ(TeloSetValBouton(d, 3, 1), 0);
    EXPECT_EQ(TeloGetValBouton(d, 3), -1);
    EXPECT_EQ(gErrors, (std::vector<std::string>{"TeloSetValBouton: l'item 3 n'est pas RadioBouton (8)",
                                                 "TeloGetValBouton: l'item 3 n'est pas RadioBouton (8)"}));

    EXPECT_EQ(GetDialogDefaultItem(d), 1);
    EXPECT_EQ(SetDialogDefaultItem(d, 2), noErr);
    EXPECT_EQ(GetDialogDefaultItem(d), 0);
    EXPECT_FALSE((*Control(1))->adornment & kControlAdornDefault);
    SetDialogDefaultItem(d, 1);
    EXPECT_EQ(GetDialogDefaultItem(d), 1);
    EXPECT_TRUE((*Control(1))->adornment & kControlAdornDefault);
}

// SetDItem with type 0 keeps the control and makes the procedure draw it;
// GetDItem then gives the procedure. A new rectangle moves the control.
void DrawNothing(WindowRecord *, int16_t) {}

TEST_F(DialogsTest, SetDItemUserProcedureAndRectangle)
{
    Make({{{10, 10, 30, 100}, 0, ""}, {{40, 10, 60, 100}, 5, "Loud"}});
    ControlHandle user = Control(1);
    Rect r = {10, 10, 30, 100};
    SetDItem(d, 1, 0, (Handle)DrawNothing, &r);
    int16_t type = -1;
    Handle h = nullptr;
    GetDItem(d, 1, &type, &h, nullptr);
    EXPECT_EQ(h, (Handle)DrawNothing);
    EXPECT_EQ(Control(1), user);
    Rect moved = {50, 30, 80, 150};
    SetDItem(d, 2, 5, (Handle)Control(2), &moved);
    Rect b = (*Control(2))->contrlRect;
    EXPECT_EQ(b.top, 50);
    EXPECT_EQ(b.left, 30);
    EXPECT_EQ(b.bottom, 80);
    EXPECT_EQ(b.right, 150);
}

// From the demo's resources: 'DLOG' 200 with its items and its white
// 'dctb' shown grey; the item count without opening it; missing ones.
TEST_F(DialogsTest, DialogFromResources)
{
    std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
    EXPECT_EQ(TeloGetNbItemInDialog(200), 5);
    EXPECT_EQ(TeloGetNbItemInDialog(999), -1);
    EXPECT_EQ(gErrors, (std::vector<std::string>{"GetNbItemInDialog:Ressource non trouvee."}));
    EXPECT_EQ(GetNewDialog(999, nullptr, (WindowPtr)(intptr_t)-1), nullptr);

    d = GetNewDialog(200, nullptr, (WindowPtr)(intptr_t)-1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CountDITL(d), 5);
    EXPECT_STREQ(d->title, "Names");
    EXPECT_EQ(d->windowKind, kDialogWindowKind);
    EXPECT_EQ(d->port.rgbBkColor.red, 0xC000);
    EXPECT_EQ(d->port.rgbBkColor.green, 0xC000);
    EXPECT_EQ(d->port.rgbBkColor.blue, 0xC000);
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), 3);
    EXPECT_EQ(GetDialogDefaultItem(d), 1);

    // Dialog 201's item 5 is the control of 'CNTL' 128, at its own bounds.
    DialogPtr other = GetNewDialog(201, nullptr, (WindowPtr)(intptr_t)-1);
    ASSERT_NE(other, nullptr);
    ControlHandle bar = nullptr;
    GetDialogItemAsControl(other, 5, &bar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*bar)->procID, 80);
    EXPECT_EQ((*bar)->contrlValue, 3);
    EXPECT_EQ((*bar)->contrlMax, 10);
    EXPECT_EQ(GetDialogDefaultItem(other), 0);
    DisposDialog(other);
}

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

struct DemoDialog {
    XvfbDisplay x;
    ChildProcess demo;
    std::string id;
    unsigned long frame = 0;
    std::vector<std::string> items;

    bool Start(const char *dialog)
    {
        if (!x.Start())
            return false;
        if (!demo.Start(DemoPath(), {"tbdemo", "dialog", dialog},
                        {"TBDEMO_TIMEOUT_MS=40000", "ASAN_OPTIONS=detect_leaks=0"}))
            return false;
        std::string line;
        if (!ReadLineStartingWith(demo, "frame ", line, 15000))
            return false;
        frame = strtoul(line.c_str() + 6, nullptr, 16);
        id = std::to_string(frame);
        if (!ReadLineStartingWith(demo, "ready", line, 8000, &items))
            return false;
        return RunXdotool({"windowfocus", "--sync", id});
    }
    // The two lines ModalDialog's next return prints.
    std::vector<std::string> Next()
    {
        std::vector<std::string> seen;
        std::string line;
        if (!ReadLineStartingWith(demo, "focus ", line, 8000, &seen))
            return {"timeout: " + demo.Stderr()};
        return seen;
    }
};

} // namespace

// Typing into the first field, Tab, typing into the second and Return hit
// the default button with both texts; Tab from the last field wraps to the
// first with all of it selected; Escape hits the cancel item.
TEST(DialogsDisplay, TypingTabReturnAndEscape)
{
    DemoDialog demo;
    ASSERT_TRUE(demo.Start("200")) << demo.demo.Stderr();
    ScreenImage image;
    if (CaptureWindow(demo.frame, image))
        WritePngArtifact("dialog-200.png", image.width, image.height, image.rgb);

    ASSERT_TRUE(RunXdotool({"type", "--delay", "60", "abc"}));
    ASSERT_TRUE(RunXdotool({"key", "Tab"}));
    ASSERT_TRUE(RunXdotool({"type", "--delay", "60", "x"}));
    ASSERT_TRUE(RunXdotool({"key", "Return"}));
    EXPECT_EQ(demo.Next(), (std::vector<std::string>{"item 1 'abc' 'x'", "focus 4 sel 1 1"}));
    ASSERT_TRUE(RunXdotool({"key", "Tab", "Escape"}));
    EXPECT_EQ(demo.Next(), (std::vector<std::string>{"item 2 'abc' 'x'", "focus 3 sel 0 3"}));
    std::string line;
    EXPECT_TRUE(ReadLineStartingWith(demo.demo, "end", line, 8000));
}

// Dialog 201 has no default item: Return ends ModalDialog with 0. A click
// on its disabled item hits nothing, so the next line is Escape's, with
// the focus still in the field.
TEST(DialogsDisplay, NoDefaultItemAndDisabledClick)
{
    DemoDialog demo;
    ASSERT_TRUE(demo.Start("201")) << demo.demo.Stderr();
    ASSERT_TRUE(RunXdotool({"key", "Return"}));
    EXPECT_EQ(demo.Next(), (std::vector<std::string>{"item 0 ''", "focus 3 sel 0 0"}));
    // "item 4 type 136 at L T R B", among the lines the demo printed before
    // it was ready (other lines may come first).
    std::string ligne;
    for (const std::string &s : demo.items)
        if (s.rfind("item 4 ", 0) == 0)
            ligne = s;
    ASSERT_FALSE(ligne.empty());
    int l = 0, t = 0, r = 0, b = 0, n = 0, type = 0;
    ASSERT_EQ(sscanf(ligne.c_str(), "item %d type %d at %d %d %d %d", &n, &type, &l, &t, &r, &b), 6);
    EXPECT_EQ(type, 136);
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", demo.id, std::to_string((l + r) / 2),
                            std::to_string((t + b) / 2), "click", "1"}));
    ASSERT_TRUE(RunXdotool({"sleep", "0.3", "key", "Escape"}));
    EXPECT_EQ(demo.Next(), (std::vector<std::string>{"item 2 ''", "focus 3 sel 0 0"}));
}

namespace {

int gInits = 0;
std::vector<int16_t> gHits;
bool gMayClose = false;

void CountInit(DialogPtr) { gInits++; }
void RecordHit(DialogPtr, int16_t item) { gHits.push_back(item); }
Boolean MayClose(DialogPtr, intptr_t) { return gMayClose; }

} // namespace

// A modeless dialog driven by its callbacks: events reach the item
// procedure, the close procedure may refuse, and a record that is no
// longer open is refused with a message.
TEST_F(DialogsTest, ModelessCallbackDialog)
{
    std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
    TeloDialogueAcc *r =
        TeloOuvreDialogueAcc(200, CountInit, RecordHit, MayClose, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(gInits, 1);
    EXPECT_TRUE(r->dialog.window.visible);
    EXPECT_EQ(r->dialogID, 200);
    EventRecord escape = kEscape;
    EXPECT_TRUE(telo_gere_dialogue(&escape, r, 0));
    EXPECT_EQ(gHits, (std::vector<int16_t>{2}));
    EXPECT_TRUE(telo_update_dialogue(r, 0));

    EXPECT_FALSE(telo_ferme_dialogue(r, 0));
    EXPECT_TRUE(r->dialog.window.visible) << "the close procedure refused";
    gMayClose = true;
    EXPECT_TRUE(telo_ferme_dialogue(r, 0));
    EXPECT_FALSE(telo_ferme_dialogue(r, 0));
    EXPECT_EQ(TeloOuvreDialogueAcc(999, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(gErrors, (std::vector<std::string>{"telo_ferme_dialogue:Ce n'est pas une fenetre dialoGUE.",
                                                 "TeloOuvreDialogueAcc:Ressource non trouvee."}));
}

namespace {

Boolean RefuseEverything(DialogPtr, EventRecord *, int16_t *) { return false; }

} // namespace

// Command-C and Command-V that a custom filter lets through still copy and
// paste in the active field, and end the loop with no item (-1).
TEST_F(DialogsTest, CommandKeysEditTheFieldPastACustomFilter)
{
    ASSERT_NE(MakeNames(), nullptr);
    FlushEvents(everyEvent, 0);
    Point where = {0, 0};
    int16_t item = 5;
    TeloPostPseudoEvent(keyDown, 8 << 8 | 'c', cmdKey, TickCount(), &where);
    ModalDialog(RefuseEverything, &item);
    EXPECT_EQ(item, -1);
    Select(kTab);
    ASSERT_EQ(GetDialogKeyboardFocusItem(d), 4);
    item = 5;
    TeloPostPseudoEvent(keyDown, 9 << 8 | 'v', cmdKey, TickCount(), &where);
    ModalDialog(RefuseEverything, &item);
    EXPECT_EQ(item, -1);
    EXPECT_EQ(Text(d, 4), "first");
    EXPECT_EQ(Text(d, 3), "first");
}

}  // namespace dialogs_test
