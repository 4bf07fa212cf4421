// The accessor layer's calls with behaviour of their own: window geometry
// through the frame and the application's window area, the window mark
// kept apart from reference values, the list walked backwards, keyboard
// order of controls, controls replacing dialog items, size kinds, menu
// items past the enable flags and the sunken erase, checked in pixels.
#include "CompatAccessors.h"

#include "ColorManager.h"
#include "ControlData.h"
#include "Dialogs.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Offscreen.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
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

namespace {

// The application's window area, chosen by the tests and registered as
// the application registers its own.
Rect sArea = {50, 0, 500, 1024};
void ZoneChoisie(WindowPtr, Rect *out) { *out = sArea; }
[[maybe_unused]] const bool sZoneEnregistree = (TeloSetRectMaxWindowProc(ZoneChoisie), true);

WindowPtr const kFront = (WindowPtr)(intptr_t)-1;

using namespace dialogtest;

void RegisterPlainDefinitions() { RegisterDefinitions({23, 17, 18, 62}); }

// A 'DITL' of push buttons at the given rectangles, titled "1", "2"...
Handle Buttons(const std::vector<Rect> &rects)
{
    std::vector<DitlItem> items;
    for (size_t i = 0; i < rects.size(); i++)
        items.push_back({rects[i], 4, std::string(1, (char)('1' + i))});
    return MakeDITL(items);
}

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

std::string Title(ControlHandle c)
{
    char buffer[256] = "";
    if (c)
        GetCTitle(c, buffer);
    return buffer;
}

bool SameRect(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class CompatAccessorsTest : public ::testing::Test {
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
        for (WindowPtr w : windows)
            DisposeWindow(w);
        if (d)
            DisposDialog(d);
    }
    WindowPtr Window(const char *title, intptr_t refCon = 0)
    {
        Rect r = {100, 100, 200, 300};
        WindowPtr w = NewCWindow(nullptr, &r, title, true, 0, kFront, true, refCon);
        windows.push_back(w);
        return w;
    }
    DialogPtr Dialog(const std::vector<Rect> &rects)
    {
        Rect bounds = {100, 100, 300, 400};
        d = NewDialog(nullptr, &bounds, "d", false, 1, kFront, false, 0, Buttons(rects));
        return d;
    }
    ControlHandle Item(int16_t n)
    {
        ControlHandle c = nullptr;
        GetDialogItemAsControl(d, n, &c);
        return c;
    }

    std::vector<WindowPtr> windows;
    DialogPtr d = nullptr;
};

} // namespace

// Negative sizes become 0 rather than a huge unsigned width.
TEST_F(CompatAccessorsTest, SizeWindowClampsNegativeSizes)
{
    WindowPtr w = Window("w");
    CarboniseSizeWindow(w, -5, 40, false);
    EXPECT_EQ(w->port.portRect.right - w->port.portRect.left, 0);
    EXPECT_EQ(w->port.portRect.bottom - w->port.portRect.top, 40);
}

// A frame reaching below the window area moves up by the overflow, keeping
// its size and horizontal place; one taller than the area ends with its top
// at the area's top. The content follows the frame through the margins.
TEST_F(CompatAccessorsTest, StructureRectangleKeptInTheWindowArea)
{
    WindowPtr w = Window("w");
    Rect m;
    CarboniseGetWindowMargins(w, &m);
    struct {
        Rect asked;
        Rect expected;
    } const cases[] = {
        {{400, 100, 600, 300}, {300, 100, 500, 300}},  // 100 below the area's bottom
        {{0, 700, 700, 900}, {50, 700, 750, 900}},     // taller than the area
        {{60, -40, 160, 100}, {60, -40, 160, 100}},    // inside: horizontal left alone
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked.top);
        CarboniseSetWindowStructRect(w, &c.asked, false);
        Rect s, content;
        CarboniseGetWindowStructRect(w, &s);
        CarboniseGetWindowContRect(w, &content);
        EXPECT_TRUE(SameRect(s, c.expected)) << s.top << "," << s.left << "," << s.bottom << "," << s.right;
        EXPECT_EQ(content.top, c.expected.top + m.top);
        EXPECT_EQ(content.left, c.expected.left + m.left);
    }
    // The content form grows the rectangle by the margins first.
    Rect content = {200, 10, 260, 110};
    CarboniseSetWindowRect(w, &content, false);
    Rect got;
    CarboniseGetWindowContRect(w, &got);
    EXPECT_TRUE(SameRect(got, content));
}

// The mark lives with the window: plain reference values (as resources
// give them) are never read as addresses, and setting a mark writes
// nothing behind the reference value.
TEST_F(CompatAccessorsTest, WindowMarkIsKeptWithTheWindow)
{
    const uint64_t kDoc = TELO_FOURCC('S', 'D', 'o', 'c');
    WindowPtr small = Window("small", 5);
    WindowPtr plain = Window("plain", 0x12345678);
    WindowPtr none = Window("none", 0xFFFFFFFF);
    EXPECT_EQ(CarboniseGetMagicWindow(small), 0u);
    EXPECT_EQ(CarboniseGetMagicWindow(plain), 0u);
    EXPECT_EQ(CarboniseGetMagicWindow(none), 0u);
    EXPECT_EQ(CarboniseGetMagicWindow(nullptr), 0u);

    uint64_t record[2] = {0, 0};
    WindowPtr doc = Window("doc", (intptr_t)record);
    CarboniseSetMagicWindow(doc, kDoc);
    EXPECT_EQ(CarboniseGetMagicWindow(doc), kDoc);
    EXPECT_EQ(record[0], 0u);
    // A dialog's mark goes through its window.
    Dialog({{10, 10, 30, 60}});
    CarboniseSetDialogRefCon(d, (intptr_t)record);
    CarboniseSetMagicDialog(d, TELO_FOURCC('C', 't', 'x', 't'));
    EXPECT_EQ(CarboniseGetMagicDialog(d), (uint64_t)TELO_FOURCC('C', 't', 'x', 't'));
    EXPECT_TRUE(gErrors.empty());

    WindowPtr bare = Window("bare", 0);
    CarboniseSetMagicWindow(bare, kDoc);
    EXPECT_EQ(gErrors, (std::vector<std::string>{"CarboniseSetMagicWindow: Bad forward pointeur"}));
    SetWRefCon(bare, (intptr_t)record);
    EXPECT_EQ(CarboniseGetMagicWindow(bare), 0u);
}

// From null the last window, then each one's predecessor up to the front
// one, whose predecessor is null.
TEST_F(CompatAccessorsTest, PreviousWindowWalksTheListBackwards)
{
    EXPECT_EQ(CarboniseGetPrevWindow(nullptr), nullptr);
    WindowPtr c = Window("C");
    WindowPtr b = Window("B");
    WindowPtr a = Window("A");
    ASSERT_EQ(FrontWindow(), a);
    std::vector<WindowPtr> walked;
    WindowPtr w = nullptr;
    for (int i = 0; i < 4; i++)
        walked.push_back(w = CarboniseGetPrevWindow(w));
    EXPECT_EQ(walked, (std::vector<WindowPtr>{c, b, a, nullptr}));
}

// Rows of 8 pixels from the bottom up, right to left within a row (tops 60
// and 62 share a row); null starts at the rightmost control of the lowest
// row, the last and an unknown control give null.
TEST_F(CompatAccessorsTest, NextControlInKeyboardOrder)
{
    Dialog({{20, 20, 40, 80}, {20, 120, 40, 180}, {60, 20, 80, 80}, {62, 120, 82, 180}, {41, 200, 55, 260}});
    std::vector<std::string> order;
    for (ControlHandle c = CarboniseGetNextControl(d, nullptr); c; c = CarboniseGetNextControl(d, c))
        order.push_back(Title(c));
    EXPECT_EQ(order, (std::vector<std::string>{"4", "3", "5", "2", "1"}));
    EXPECT_EQ(CarboniseGetNextControl(d, (ControlHandle)NewHandle(8)), nullptr);
    EXPECT_EQ(CarboniseGetNextControl(nullptr, nullptr), nullptr);
}

// The window's first control leads through nextControl to every control
// of the window once, then the list ends (the root control stands outside
// it, so a walk round the list comes back to where it started).
TEST_F(CompatAccessorsTest, TheWindowsFirstControlLeadsToEveryControl)
{
    Dialog({{20, 20, 40, 80}, {20, 120, 40, 180}, {60, 20, 80, 80}});
    ControlHandle tete = CarboniseGetWindowFirstControl(GetDialogWindow(d));
    ASSERT_NE(tete, nullptr);
    EXPECT_EQ(tete, Item(1));
    std::vector<std::string> titles;
    for (ControlHandle c = tete; c && titles.size() < 10; c = (*c)->nextControl)
        titles.push_back(Title(c));
    EXPECT_EQ(titles, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_NE(CarboniseGetWindowControlList(GetDialogWindow(d)), tete) << "the root is not in the list";
    EXPECT_EQ(CarboniseGetWindowFirstControl(nullptr), nullptr);
}

// A control given to item 2 takes its number and rectangle; deleting it
// leaves an empty item 2 at that rectangle, the later items unmoved.
TEST_F(CompatAccessorsTest, ControlsReplaceDialogItems)
{
    Dialog({{10, 10, 30, 60}, {40, 10, 60, 60}, {70, 10, 90, 60}});
    Rect elsewhere = {200, 200, 220, 260};
    ControlHandle mine = NewControl(d, &elsewhere, "mine", true, 0, 0, 1, kControlPushButtonThemeProc, 0);
    ASSERT_NE(mine, nullptr);
    CarboniseSetNewControl(d, 2, mine);
    EXPECT_TRUE(gErrors.empty());
    ASSERT_EQ(CountDITL(d), 3);
    EXPECT_EQ(Item(2), mine);
    EXPECT_EQ(Title(Item(3)), "3");
    Rect r;
    TeloGetDialogItemRect(d, 2, &r);
    EXPECT_TRUE(SameRect(r, Rect{40, 10, 60, 60}));

    CarboniseDeleteControlItem(d, 2);
    ASSERT_EQ(CountDITL(d), 3);
    int16_t type = -1;
    Handle h = (Handle)1;
    GetDItem(d, 2, &type, &h, &r);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(h, nullptr);
    EXPECT_TRUE(SameRect(r, Rect{40, 10, 60, 60}));
    EXPECT_EQ(Title(Item(3)), "3");
    EXPECT_EQ(Title(Item(1)), "1");
}

// The kind is stored as 'size' data and picks the control's font.
TEST_F(CompatAccessorsTest, SizeKindsSetDataAndFont)
{
    Dialog({{10, 10, 30, 60}});
    struct {
        int16_t kind;
        int16_t font;
    } const cases[] = {{kCarboniseSizeSmall, -2}, {kCarboniseSizeMini, -5}, {kCarboniseSizeNormal, -1}, {7, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(SetControlItemSizeKind(d, 1, c.kind), 1);
        int16_t stored = -100;
        Size got = 0;
        ASSERT_EQ(GetControlData(Item(1), 0, kControlSizeTag, sizeof stored, &stored, &got), 0);
        EXPECT_EQ(stored, c.kind);
        EXPECT_EQ((*Item(1))->txFont, c.font);
    }
    EXPECT_EQ(SetControlItemSizeKind(d, 9, kCarboniseSizeSmall), 0);
}

// The count of a 'DITL' is its stored word plus 1; a missing one is
// reported and counts 0.
TEST_F(CompatAccessorsTest, ItemCountOfAResource)
{
    std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
    EXPECT_EQ(CarboniseGetNbItemDitl(200), 5);
    EXPECT_EQ(CarboniseGetNbItemDitl(999), 0);
    EXPECT_EQ(gErrors, (std::vector<std::string>{"DITL 999 non trouve"}));
}

// Items past the 31 enable flags count as enabled whatever their state.
TEST_F(CompatAccessorsTest, LateMenuItemsAreAlwaysEnabled)
{
    MenuHandle menu = NewMenu(300, "Menu");
    ASSERT_NE(menu, nullptr);
    for (int i = 1; i <= 40; i++)
        _AppendMenu(menu, ("item " + std::to_string(i)).c_str());
    DisableMenuItem(menu, 3);
    DisableMenuItem(menu, 40);
    EXPECT_TRUE(CarboniseIsItemEnable(menu, 2));
    EXPECT_FALSE(CarboniseIsItemEnable(menu, 3));
    EXPECT_TRUE(CarboniseIsItemEnable(menu, 40));
    DisposeMenu(menu);
}

// The sunken erase of (10, 10, 30, 50): the whole at two thirds of the
// colour, (11, 11, 30, 50) at seven eighths, (12, 12, 29, 49) in full; the
// port keeps its background colour.
TEST_F(CompatAccessorsTest, SunkenEraseInThreePasses)
{
    GrafPort *port = NewOffscreen(64, 48);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    Fill(port, Grey(255));
    const RGBColor back = {0x1234, 0x5678, 0x9ABC};
    RGBBackColor(&back);
    const RGBColor colour = {0x9000, 0x6000, 0x3000};
    Rect r = {10, 10, 30, 50};
    CarboniseEraseColorRoundRect(&r, &colour, 0, 0);
    WritePortArtifact("sunken-erase", port, 64, 48);

    // Components: two thirds 0x6000 0x4000 0x2000, seven eighths 0x7E00
    // 0x5400 0x2A00, full 0x9000 0x6000 0x3000 (high bytes in pixels).
    const Px outer = {0x20, 0x40, 0x60, 255}, middle = {0x2A, 0x54, 0x7E, 255}, inner = {0x30, 0x60, 0x90, 255};
    struct {
        int x, y;
        Px expected;
    } const points[] = {
        {20, 10, outer},  {10, 20, outer},  {20, 11, middle}, {11, 20, middle}, {20, 29, middle},
        {49, 20, middle}, {20, 12, inner},  {12, 20, inner},  {48, 28, inner},  {50, 20, Grey(255)},
        {20, 30, Grey(255)}, {9, 20, Grey(255)},
    };
    for (const auto &p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(Get(port, p.x, p.y), p.expected);
    }
    RGBColor now;
    GetBackColor(&now);
    EXPECT_EQ(now.red, back.red);
    EXPECT_EQ(now.blue, back.blue);
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}

// Lists reach their dialog, port and user handle through the layer; a null
// list answers 0. A picture's frame comes from its header.
TEST_F(CompatAccessorsTest, ListAccessorsAndPictureFrame)
{
    DialogPtr dialog = Dialog({{10, 10, 30, 60}});
    Rect view = {40, 10, 100, 150};
    Rect bounds = {0, 0, 2, 1};
    ListHandle list = LNew(&view, &bounds, Point{16, 140}, 0, dialog, false, false, false, false);
    ASSERT_TRUE(list);
    EXPECT_EQ(GetListDialog(list), dialog);
    EXPECT_EQ(GetListDialog(nullptr), nullptr);
    EXPECT_EQ(CarboniseGetPortListe(list), GetWindowPort(dialog));
    EXPECT_EQ(CarboniseGetPortListe(nullptr), nullptr);
    Handle mine = NewHandleMem(4, TELO_FOURCC('t', 'e', 's', 't'));
    CarboniseSetListUserHandle(list, mine);
    EXPECT_EQ(CarboniseGetListUserHandle(list), mine);
    EXPECT_EQ(CarboniseGetListUserHandle(nullptr), nullptr);
    ListDefProc def = telo_vectList;
    EXPECT_EQ(CarboniseNewListDefProc(def), def);
    CarboniseDisposeListDefProc(def);
    LDispose(list);
    DisposeHandleMem(mine);

    // A version 1 picture: size, frame (top 2, left 3, bottom 22, right 43),
    // version opcode, end.
    const uint8_t bytes[] = {0x00, 0x0E, 0x00, 0x02, 0x00, 0x03, 0x00, 0x16, 0x00, 0x2B, 0x11, 0x01, 0xFF, 0x00};
    Handle pic = NewHandleMem(sizeof bytes, TELO_FOURCC('P', 'I', 'C', 'T'));
    memcpy(*pic, bytes, sizeof bytes);
    Rect frame;
    CarboniseGetPicFrame(pic, &frame);
    EXPECT_TRUE(SameRect(frame, Rect{2, 3, 22, 43}));
    CarboniseGetPicFrame(nullptr, &frame);
    EXPECT_TRUE(SameRect(frame, Rect{0, 0, 0, 0}));
    DisposeHandleMem(pic);
}
