// Embedding (automatic containers, children of the root, the hierarchy
// dump), tagged control data with its text conversions and short buffers,
// and definitions registered by CDEF id.
#include "ControlData.h"
#include "Controls.h"
#include "PixelTestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace control_data_test {

// The registered definitions live as long as the process, in collection
// items whose data pointers sit at offsets the leak checker does not scan:
// registrations are made with it looking away.
extern "C" void __lsan_disable(void) __attribute__((weak));
extern "C" void __lsan_enable(void) __attribute__((weak));

namespace {

int32_t QuietDefinition(int16_t, ControlHandle, int16_t, intptr_t) { return 0; }

class ControlDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        Rect r = {100, 100, 400, 500};
        w = NewCWindow(nullptr, &r, "data", false, 0, (WindowPtr)-1, true, 0);
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { DisposeWindow(w); }

    ControlHandle Make(Rect r, int16_t procID, const char *title = "")
    {
        return NewControl(w, &r, title, true, 0, 0, 1, procID, 0);
    }

    WindowPtr w = nullptr;
};

} // namespace

// A tab set holding a pane holding a button: the button goes in the
// smallest container around it, the pane; a control of exactly the pane's
// bounds goes in the tab set; nothing around gives no container.
TEST_F(ControlDataTest, AutoEmbedPicksTheSmallestOtherContainer)
{
    ControlHandle tabs = Make({0, 0, 200, 300}, kControlTabsProc);
    ControlHandle pane = Make({20, 10, 180, 290}, kControlUserPaneProc);
    ControlHandle button = Make({40, 20, 60, 100}, kControlPushButtonThemeProc);
    ControlHandle twin = Make({20, 10, 180, 290}, kControlStaticTextProc);
    ControlHandle outside = Make({250, 10, 270, 50}, kControlPushButtonThemeProc);
    ControlHandle pushOver = Make({30, 15, 70, 110}, kControlPushButtonThemeProc);

    EXPECT_EQ(AutoEmbedControl(button, w), noErr);
    EXPECT_EQ((*button)->contrlContainer, pane) << "a push button is never a container";
    AutoEmbedControl(twin, w);
    EXPECT_EQ((*twin)->contrlContainer, tabs);
    AutoEmbedControl(pane, w);
    EXPECT_EQ((*pane)->contrlContainer, tabs);
    AutoEmbedControl(outside, w);
    EXPECT_EQ((*outside)->contrlContainer, nullptr);
    AutoEmbedControl(pushOver, w);
    EXPECT_EQ((*pushOver)->contrlContainer, pane);
}

// The root control counts the controls with no container, not those
// embedded in it by name; indexed children run in list order.
TEST_F(ControlDataTest, ChildrenOfTheRootAndOfAContainer)
{
    ControlHandle root = nullptr;
    EXPECT_EQ(GetRootControl(w, &root), paramErr) << "no control yet";
    EXPECT_EQ(root, nullptr);
    ControlHandle pane = Make({0, 0, 100, 100}, kControlUserPaneProc);
    ControlHandle a = Make({10, 10, 20, 20}, kControlCheckBoxThemeProc);
    ControlHandle b = Make({30, 10, 40, 20}, kControlCheckBoxThemeProc);
    ControlHandle c = Make({50, 10, 60, 20}, kControlCheckBoxThemeProc);
    ASSERT_EQ(GetRootControl(w, &root), noErr);
    EmbedControl(a, pane);
    EmbedControl(c, pane);
    EmbedControl(b, root);

    uint16_t n = 99;
    CountSubControls(root, &n);
    EXPECT_EQ(n, 1) << "only the pane has a null container";
    CountSubControls(pane, &n);
    EXPECT_EQ(n, 2);
    ControlHandle x = nullptr;
    EXPECT_EQ(GetIndexedSubControl(pane, 2, &x), noErr);
    EXPECT_EQ(x, c);
    EXPECT_EQ(GetIndexedSubControl(pane, 3, &x), paramErr);
    EXPECT_EQ(x, nullptr);
    CountSubControls(nullptr, &n);
    EXPECT_EQ(n, 0);

    TeloFreeControlChildren(pane);
    EXPECT_EQ((*a)->contrlContainer, nullptr);
    EXPECT_EQ((*c)->contrlContainer, nullptr);
}

// 'text' beginning with the UTF-8 mark is stored as the string of the
// characters after it and as interface-encoded text; other text is read in
// the interface encoding (Mac Roman here).
TEST_F(ControlDataTest, TextIsStoredAsAStringAndInTheInterfaceEncoding)
{
    ControlHandle t = Make({0, 0, 20, 100}, kControlStaticTextProc);
    struct Case {
        std::string given;
        std::u16string chars;
        std::string text;
    } cases[] = {{"\xEF\xBB\xBF"
                  "A",
                  u"A", "A"},
                 {"\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9", "\x8Et\x8E"},
                 {"Caf\x8E", u"Caf\u00E9", "Caf\x8E"},
                 {"", u"", ""}};
    for (const Case &k : cases) {
        ASSERT_EQ(SetControlData(t, 0, kControlTextTag, (Size)k.given.size(), k.given.data()), noErr);
        Size size = -1;
        ASSERT_EQ(GetControlDataSize(t, 0, kControlStringTag, &size), noErr);
        EXPECT_EQ(size, (Size)(2 * k.chars.size())) << k.given;
        CFStringRef s = nullptr;
        ASSERT_EQ(GetControlData(t, 0, kControlStringTag, sizeof s, &s, &size), noErr);
        EXPECT_EQ(size, 8);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(std::u16string((const char16_t *)s->chars, k.chars.size()), k.chars);
        CFRelease(s);
        char text[64] = {};
        ASSERT_EQ(GetControlData(t, 0, kControlTextTag, sizeof text, text, &size), noErr);
        EXPECT_EQ(std::string(text, (size_t)size), k.text);
    }
}

// A short buffer gets the start of the data and the full size; a missing
// item answers not found with the buffer's size; features come back as
// stored, and 0 when absent.
TEST_F(ControlDataTest, ShortBuffersAndMissingItems)
{
    ControlHandle c = Make({0, 0, 20, 100}, kControlUserPaneProc);
    const char ten[] = "0123456789";
    ASSERT_EQ(SetControlData(c, 3, TELO_FOURCC('m', 'i', 'n', 'e'), 10, ten), noErr);
    char four[4] = {};
    Size size = 0;
    EXPECT_EQ(GetControlData(c, 3, TELO_FOURCC('m', 'i', 'n', 'e'), 4, four, &size), noErr);
    EXPECT_EQ(std::string(four, 4), "0123");
    EXPECT_EQ(size, 10);
    EXPECT_EQ(GetControlData(c, 0, TELO_FOURCC('m', 'i', 'n', 'e'), 4, four, &size), collectionItemNotFoundErr)
        << "the part is the item id";
    EXPECT_EQ(size, 4);
    EXPECT_EQ(GetControlDataSize(c, 3, TELO_FOURCC('n', 'o', 'n', 'e'), &size), collectionItemNotFoundErr);

    SetControlViewSize(c, 40);
    EXPECT_EQ(GetControlViewSize(c), 40);
    uint32_t features = 99;
    GetControlFeatures(c, &features);
    EXPECT_EQ(features, 0u) << "user panes have none";
    TeloControlSupportUnderMouse(c, true);
    GetControlFeatures(c, &features);
    EXPECT_EQ(features, 4u);
    ControlHandle pane = nullptr;
    Rect r = {0, 0, 10, 10};
    ASSERT_EQ(CreateUserPaneControl(w, &r, 32, &pane), noErr);
    GetControlFeatures(pane, &features);
    EXPECT_EQ(features, 32u);
}

// A definition registered for CDEF 20 serves proc ids 320 to 335, before
// the built-in icon kinds; other ids keep theirs. -5 / 16 rounds toward
// zero, to CDEF 0, which has none.
TEST_F(ControlDataTest, RegisteredDefinitionServesSixteenProcIDs)
{
    ControlDefinition first = {kControlDefProcPtr, nullptr};
    ControlDefinition definition = {kControlDefProcPtr, QuietDefinition};
    if (__lsan_disable)
        __lsan_disable();
    EXPECT_EQ(RegisterControlDefinition(20, &first, 0), noErr);
    EXPECT_EQ(RegisterControlDefinition(20, &definition, 0), noErr) << "the second replaces the first";
    if (__lsan_enable)
        __lsan_enable();
    struct Case {
        int16_t procID;
        bool registered;
    } cases[] = {{319, false}, {320, true}, {321, true}, {335, true}, {336, false}};
    for (const Case &k : cases) {
        ControlHandle c = Make({0, 0, 10, 10}, k.procID);
        EXPECT_EQ((*c)->contrlDefProc == QuietDefinition, k.registered) << k.procID;
        uint32_t features = 99;
        GetControlFeatures(c, &features);
        EXPECT_EQ(features, 0u);
    }
    ControlDefinition found = {};
    ASSERT_EQ(TeloGetRegisteredControlDefinition(330, &found), noErr);
    EXPECT_EQ(found.defProc, QuietDefinition);
    ASSERT_EQ(TeloGetRegisteredControlDefinition(-5, &found), collectionItemNotFoundErr);

    ControlHandle unknown = Make({0, 0, 10, 10}, 999);
    EXPECT_EQ((*unknown)->customDef, 1) << "a kind nobody knows is the application's";
}

// The dump: three header lines, then each top-level control with its
// embedded ones indented four spaces a level.
TEST_F(ControlDataTest, DumpListsTheHierarchy)
{
    ControlHandle tabs = Make({0, 0, 200, 300}, kControlTabsProc, "Tabs");
    ControlHandle pane = Make({20, 10, 180, 290}, kControlUserPaneProc);
    ControlHandle ok = Make({40, 20, 60, 100}, kControlPushButtonThemeProc, "OK");
    ControlHandle bar = Make({0, 300, 200, 316}, kControlScrollBarThemeProc);
    AutoEmbedControl(pane, w);
    AutoEmbedControl(ok, w);
    ControlID id = {TELO_FOURCC('C', 'n', 't', 'l'), 5};
    SetControlID(ok, &id);
    HiliteControl(ok, 255);
    HideControl(bar);
    (void)tabs;

    char *text = nullptr;
    size_t length = 0;
    FILE *f = open_memstream(&text, &length);
    ASSERT_EQ(DumpControlHierarchy(w, f), noErr);
    fclose(f);
    std::string dump = std::regex_replace(std::string(text, length), std::regex("0x(0x)?[0-9a-f]{6,}"), "ADDR");
    free(text);
    const std::string nul(4, '\0');
    EXPECT_EQ(dump, "Dumping info for window ADDR\n"
                    "Window found. Dumping views...\n"
                    "No root control on TELO\n"
                    "    Control ADDR <Tab>/<" + nul + "> ( \"Tabs\" ), tlbr (0,0,200,300), Vis, (Hil=0x0)\n"
                    "        Control ADDR <UserPane>/<" + nul + "> ( \"\" ), tlbr (20,10,180,290), Vis, (Hil=0x0)\n"
                    "            Control ADDR <PushButton>/<Cntl> ( \"OK\" ), tlbr (40,20,60,100), Vis, (Hil=0xff)\n"
                    "    Control ADDR <ScrollBar>/<" + nul + "> ( \"\" ), tlbr (0,300,200,316), (Hil=0x0)\n");
}

}  // namespace control_data_test
