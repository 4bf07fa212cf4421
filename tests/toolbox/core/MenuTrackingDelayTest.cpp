// The submenu delay as the tracking loop keeps it, on an injected clock
// that advances 5 ms each time it is read: with the mouse resting on an
// item that opens a submenu, the submenu opens 25 ticks after the item was
// reached when the theme gives no value, and at once at animation speed
// 100.
#include "Accessors.h"
#include "Appearance.h"
#include "Collections.h"
#include "CursorMouse.h"
#include "MenuItems.h"
#include "MenuTracking.h"
#include "Menus.h"
#include "PixelTestSupport.h"
#include "TimeManager.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdint>

static uint64_t gMs = 1000000;
extern "C" uint64_t SystemDependantGetTickCountMs(void) { return gMs += 5; }

namespace {

const uint32_t kThemeValue = TELO_FOURCC('t', 'v', 'a', 'l');
const int16_t kParentID = 150, kSubmenuID = 151;
uint32_t gReached = 0, gOpened = 0;

// Items 18 points high, 100 wide. The parent's first highlight marks when
// the mouse reached the item; the submenu's drawing when it opened, after
// which every menu closes.
void DelayMenuProc(int16_t message, MenuHandle menu, Rect *, Point, int16_t *item)
{
    if (message == mSizeMsg) {
        int16_t y = 0;
        for (MenuItemRec *it = (*menu)->firstItem; it; it = it->next, y = (int16_t)(y + 18))
            it->itemRect = {y, 0, (int16_t)(y + 18), 100};
        (*menu)->menuWidth = 100;
        (*menu)->menuHeight = (uint16_t)y;
    } else if (message == mChooseMsg && (*menu)->menuID == kParentID && !gReached && item) {
        gReached = TickCount();
    } else if (message == mDrawMsg && (*menu)->menuID == kSubmenuID) {
        gOpened = TickCount();
        TeloWindowsFermeMenus();
    }
}

// Ticks from reaching item 2 of the parent to the opening of its submenu.
uint32_t TicksToOpen()
{
    StartPixelTests();
    InitWindows();
    InitMenus();
    // Panes shown at once: what is timed is the delay, not the sliding in.
    const TeloWindowClassEffect still = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(TeloSetDefaultWindowClassEffect(-1, &still), 0);
    MenuHandle parent = NewMenu(kParentID, "Parent");
    MenuHandle sub = NewMenu(kSubmenuID, "Sub");
    for (MenuHandle m : {parent, sub}) {
        AppendMenuItemUTF(m, "One");
        AppendMenuItemUTF(m, "Two");
        (*m)->menuProc = DelayMenuProc;
        CalcMenuSize(m);
    }
    _InsertMenu(parent, 0);
    _InsertMenu(sub, -1);
    EXPECT_EQ(SetMenuItemHierarchicalID(parent, 2, kSubmenuID), 0);
    Rect pane = {100, 100, 136, 200};
    TeloSetMousePosHV(150, 127); // on item 2
    // A submenu that never opens must not hold the test: at most 400
    // turns of the loop, each waiting two ticks for an event.
    static int sTurns;
    sTurns = 0;
    MenuHook = [] {
        if (++sTurns > 400)
            TeloWindowsFermeMenus();
    };
    int32_t result = -1;
    TeloMenuSelectWindows(parent, &pane, nullptr, &result, 0, 1);
    MenuHook = nullptr;
    EXPECT_EQ(result, 0);
    EXPECT_NE(gReached, 0u);
    EXPECT_NE(gOpened, 0u);
    RemoveCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 't', 'r', 'a'), -1);
    return gOpened - gReached;
}

} // namespace

TEST(MenuTrackingDelay, TwentyFiveTicksWithoutThemeValue)
{
    uint32_t ticks = TicksToOpen();
    EXPECT_GE(ticks, 25u);
    EXPECT_LE(ticks, 27u);
}

TEST(MenuTrackingDelay, AtOnceAtAnimationSpeed100)
{
    int16_t speed = 100;
    ASSERT_EQ(AddCollectionItem(TeloCurrentTheme(), kThemeValue, 2, sizeof speed, &speed), 0);
    EXPECT_LE(TicksToOpen(), 1u);
    RemoveCollectionItem(TeloCurrentTheme(), kThemeValue, 2);
}
