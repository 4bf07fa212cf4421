// The window definition: the theme settings of definition ids, hit codes,
// the title the look is handed (modified bullet) and the title drawn into
// a narrow bar, the window menu (this program's PopUpMenuSelect notes what
// the menu offers and chooses an item), and hover redraws (a recording
// definition notes the adornment each draw sees). This program also
// replaces both looks' frame drawers to note the title.
#include "Accessors.h"
#include "Collections.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "Controls.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "TestSupport.h"
#include "TextState.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "FontRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::vector<std::string> gTitles;
std::vector<int> gOffered; // enabled items of the last menu shown
int16_t gShownMenu = 0;
int32_t gChoice = 0;
} // namespace

extern "C" OSStatus TeloDrawThemeWindowFrame(uint16_t, const Rect *, uint32_t, const void *, uint32_t,
                                             WindowTitleDrawingProcPtr, uintptr_t, const char *title)
{
    gTitles.push_back(std::string("skinned:") + (title ? title : ""));
    return 0;
}

extern "C" OSStatus TeloMacDrawThemeWindowFrame(uint16_t, const Rect *, uint32_t, const void *, uint32_t,
                                                WindowTitleDrawingProcPtr, uintptr_t, const char *title)
{
    gTitles.push_back(std::string("vector:") + (title ? title : ""));
    return 0;
}

extern "C" int32_t PopUpMenuSelect(MenuHandle menu, int16_t, int16_t, int16_t)
{
    gShownMenu = GetMenuID(menu);
    gOffered.clear();
    for (int16_t i = 1; i <= CountMItems(menu); i++)
        if (IsMenuItemEnabled(menu, i))
            gOffered.push_back(i);
    return gChoice ? ((int32_t)gShownMenu << 16) | gChoice : 0;
}

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');

class WindowProcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        gTitles.clear();
        gOffered.clear();
        gShownMenu = 0;
        gChoice = 0;
    }
    void TearDown() override
    {
        RemoveCollectionItem(TeloCurrentTheme(), kValue, 5);
        RemoveCollectionItem(TeloCurrentTheme(), kValue, 6); // ALLOWUNDERMOUSE
        while (WindowList)
            DisposeWindow(WindowList);
    }
    WindowPtr Make(int16_t procID, bool goAway = false, const char *title = "Score")
    {
        Rect bounds = {100, 100, 300, 400};
        return NewWindow(nullptr, &bounds, title, true, procID, (WindowPtr)-1, goAway, 0);
    }
    static intptr_t Packed(int16_t h, int16_t v) { return (intptr_t)(((uint32_t)(uint16_t)v << 16) | (uint16_t)h); }
};

// Definition ids give the theme window type, attributes and brush;
// floating windows are kept on screen.
TEST_F(WindowProcTest, DefinitionIds)
{
    struct Case {
        int16_t procID;
        bool goAway;
        uint32_t type, attributes;
        int16_t brush;
        bool stick;
    } cases[] = {
        {0, false, 0, 129 | 0x800, 15, false},  {0, true, 0, 129 | 0x800 | 32, 15, false},
        {8, false, 0, 153 | 0x800, 15, false},  {7, false, 3, 0, 3, false},
        {1063, false, 8, 137, 7, true},         {1073, false, 9, 128, 7, true},
        {1087, false, 9, 128 | 1 | 8 | 16, 7, true},
    };
    for (const Case &c : cases) {
        WindowPtr w = Make(c.procID, c.goAway);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->themeWindowType, c.type) << c.procID;
        EXPECT_EQ(w->attributes & ~0x300u, c.attributes) << c.procID;
        EXPECT_EQ(w->backBrush, c.brush) << c.procID;
        EXPECT_EQ(TeloGetWindowStickOnScreen(w) != 0, c.stick) << c.procID;
        DisposeWindow(w);
    }
    // An id outside the table leaves the fields alone.
    WindowRecord plain = {};
    plain.procID = 99;
    plain.themeWindowType = 4;
    plain.attributes = 2;
    TeloInitWindowAttributes(&plain, true);
    EXPECT_EQ(plain.themeWindowType, 4u);
    EXPECT_EQ(plain.attributes, 2u);
}

// The zoom box reads 5 while the window is zoomed, 6 otherwise; the
// content 1, the bar 2, the close box 4 (at the bar's right end, the zoom
// box beside it); outside the structure 0.
TEST_F(WindowProcTest, HitCodes)
{
    WindowPtr w = Make(8, true);
    ASSERT_NE(w, nullptr);
    Rect m = w->port.frameMargins;
    const int16_t barMiddle = (int16_t)(100 - m.top / 2);
    RgnHandle rgn = NewRgn();
    auto centre = [&](uint16_t code) {
        GetThemeWindowRegion((uint16_t)w->themeWindowType, &w->port.portRect, 1, nullptr, w->attributes, code, rgn);
        const Rect r = (*rgn)->rgnBBox;
        EXPECT_LT(r.left, r.right) << code;
        return Point{(int16_t)(100 + (r.top + r.bottom) / 2), (int16_t)(100 + (r.left + r.right) / 2)};
    };
    const Point close = centre(2), zoom = centre(3);
    DisposeRgn(rgn);
    EXPECT_GT(close.h, zoom.h) << "the close box ends the bar";
    EXPECT_GT(close.h, 400 - 30);
    struct Case {
        int16_t h, v;
        int32_t want;
    } cases[] = {{250, 200, 1}, {250, barMiddle, 2}, {close.h, close.v, 4}, {zoom.h, zoom.v, 6},
                 {50, 50, 0},   {250, 320, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TeloWindowProc(0, w, kWindowHitMsg, Packed(c.h, c.v)), c.want) << c.h << "," << c.v;
    w->attributes |= kWindowAttrZoomed;
    EXPECT_EQ(TeloWindowProc(0, w, kWindowHitMsg, Packed(zoom.h, zoom.v)), 5);
    HideWindow(w);
    EXPECT_EQ(TeloWindowProc(0, w, kWindowHitMsg, Packed(250, 200)), 0) << "hidden windows are never hit";
}

// A modified document's title gains a blank and a bullet in the skinned
// look only.
TEST_F(WindowProcTest, ModifiedTitleBullet)
{
    WindowPtr w = Make(0);
    w->attributes |= kWindowAttrModified;
    gTitles.clear();
    TeloWindowProc(0, w, kWindowDrawMsg, 0);
    uint8_t on = 1;
    AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &on);
    TeloWindowProc(0, w, kWindowDrawMsg, 0);
    w->attributes &= ~(uint32_t)kWindowAttrModified;
    RemoveCollectionItem(TeloCurrentTheme(), kValue, 5);
    TeloWindowProc(0, w, kWindowDrawMsg, 0);
    EXPECT_EQ(gTitles, (std::vector<std::string>{"skinned:Score \xE2\x80\xA2", "vector:Score", "skinned:Score"}));
}

// A title too wide for its bar stops short of the bar's end and ends in
// dots; one that fits starts at the left.
TEST_F(WindowProcTest, TitleFitsTheBar)
{
    TeloGetFontList();
    GrafPort *port = NewOffscreen(300, 20);
    _SetPort(port);
    TextSize(12);
    const Rect bar = {0, 10, 20, 110};
    auto inkColumns = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; x++)
            for (int y = 0; y < 20; y++)
                if (Get(port, x, y).r < 128) {
                    n++;
                    break;
                }
        return n;
    };
    struct TitleArgs {
        WindowPtr window;
        const char *title;
    } longTitle = {nullptr, "A very long score title that cannot fit"}, shortTitle = {nullptr, "Hi"};
    TeloDrawWindowTitle(&bar, 1, 0, (uintptr_t)&longTitle);
    EXPECT_EQ(inkColumns(110, 300), 0) << "nothing past the bar";
    EXPECT_GT(inkColumns(95, 110), 0) << "the dots at the end";
    EXPECT_GT(inkColumns(10, 30), 0);
    Fill(port, Grey(255));
    TeloDrawWindowTitle(&bar, 1, 0, (uintptr_t)&shortTitle);
    EXPECT_GT(inkColumns(10, 20), 0);
    EXPECT_EQ(inkColumns(40, 300), 0);
    TeloClosePortOffscreen(port);
}

// The window menu: a plain window offers nothing to restore; choices
// become the parts the Window Manager acts on.
TEST_F(WindowProcTest, WindowMenu)
{
    const std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/WInit.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
    InitMenus();
    WindowPtr back = Make(0);
    WindowPtr w = Make(8, true);
    ASSERT_EQ(WindowList, w);
    w->attributes |= 0x40; // a collapse box
    EXPECT_EQ(TeloDoWindowMenu(w), 0) << "nothing chosen";
    EXPECT_EQ(gShownMenu, -9999);
    EXPECT_EQ(gOffered, (std::vector<int>{2, 3, 5, 7, 8}));
    EXPECT_EQ(GetMHandle(-9999), nullptr) << "the menu is gone again";

    struct Case {
        int32_t item, want;
    } cases[] = {{2, 10}, {3, 8}, {5, 6}};
    for (const Case &c : cases) {
        gChoice = c.item;
        EXPECT_EQ(TeloDoWindowMenu(w), c.want) << c.item;
    }
    w->attributes |= kWindowAttrZoomed;
    gChoice = 1;
    EXPECT_EQ(TeloDoWindowMenu(w), 7) << "restore of a zoomed window zooms in";
    EXPECT_EQ(gOffered, (std::vector<int>{1, 2, 5, 7, 8}));
    gChoice = 7;
    EXPECT_EQ(TeloDoWindowMenu(w), -1);
    EXPECT_EQ(WindowList, back) << "sent to the back";
    gChoice = 0;
    TeloDoWindowMenu(w);
    EXPECT_EQ(gOffered, (std::vector<int>{1, 2, 5})) << "the last window cannot go further back";
}

// Hover: a scroll bar's thumb is redrawn with 0x100 in its adornment for
// that redraw only; page parts set no bit; with the theme's
// ALLOWUNDERMOUSE off nothing is redrawn.
std::vector<uint16_t> gDrawn;
ControlDefProc gRealDef = nullptr;
int32_t RecordingDef(int16_t variation, ControlHandle c, int16_t message, intptr_t parameter)
{
    if (message == drawCntl)
        gDrawn.push_back((*c)->adornment);
    return gRealDef ? gRealDef(variation, c, message, parameter) : 0;
}

TEST_F(WindowProcTest, HoverRedraws)
{
    WindowPtr w = Make(0);
    Rect r = {10, 270, 150, 285};
    ControlHandle bar = NewControl(w, &r, "", true, 0, 0, 100, 16, 0);
    ASSERT_NE(bar, nullptr);
    gRealDef = (*bar)->contrlDefProc;
    (*bar)->contrlDefProc = RecordingDef;
    TeloSetAllowUnderMouse(true);
    gDrawn.clear();
    TeloProcessUnderMouse(kHoverControl, w, bar, kControlIndicatorPart);
    TeloProcessUnderMouse(kHoverControl, w, bar, kControlIndicatorPart); // no change: no redraw
    TeloProcessUnderMouse(kHoverControl, w, bar, kControlPageUpPart);
    TeloProcessUnderMouse(0, nullptr, nullptr, 0);
    EXPECT_EQ(gDrawn, (std::vector<uint16_t>{0x100, 0, 0, 0}));
    EXPECT_EQ((*bar)->adornment & 0x740, 0);

    gDrawn.clear();
    TeloSetAllowUnderMouse(false);
    TeloProcessUnderMouse(kHoverControl, w, bar, kControlIndicatorPart);
    EXPECT_TRUE(gDrawn.empty());
    TeloSetAllowUnderMouse(true);
    TeloSetControlUnderMouse(bar, false);
    TeloProcessUnderMouse(kHoverControl, w, bar, kControlUpButtonPart);
    EXPECT_TRUE(gDrawn.empty()) << "a control left out of hovering";
}

} // namespace
