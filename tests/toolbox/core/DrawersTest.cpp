// Drawers beside their parents: placement on either side, following a
// moved parent, the list order, the slide's length at the drawers' speed,
// and parents closed before their drawers.
#include "Drawers.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "QuickDraw.h"
#include "PhysicalWindows.h"
#include "PixelTestSupport.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <vector>

static std::vector<int32_t> sSlideTicks;

// Called by OpenDrawer once the slide is set up; records its length.
extern "C" void TeloSetDeferredShow(WindowRecord *window, Boolean on)
{
    if (on)
        sSlideTicks.push_back(TeloGetShowHideTicks(window, true));
}

namespace {

enum { kThemePopupFrame = 7 };

struct DrawerTest : ::testing::Test {
    std::vector<WindowPtr> made;
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        sSlideTicks.clear();
    }
    void TearDown() override
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (telo_existe_fen(*it))
                DisposeWindow(*it);
    }
    // A window of global content (left, top)-(right, bottom), framed as a
    // pop-up (its frame margins cleared) unless it has a document frame.
    WindowPtr Make(int16_t left, int16_t top, int16_t right, int16_t bottom, bool visible = true, bool framed = false)
    {
        Rect r = {top, left, bottom, right};
        WindowPtr w = NewCWindow(nullptr, &r, "w", visible, 0, (WindowPtr)-1, true, 0);
        if (!framed) {
            w->themeWindowType = kThemePopupFrame;
            w->port.frameMargins = Rect{0, 0, 0, 0};
        }
        made.push_back(w);
        return w;
    }
    WindowPtr MakeDrawer(WindowPtr parent, int16_t width, bool framed = false)
    {
        WindowPtr d = Make(0, 0, width, 50, false, framed);
        SetWindowClass(d, kDrawerWindowClass);
        EXPECT_EQ(0, SetDrawerParent(d, parent));
        return d;
    }
};

Rect Content(WindowPtr w)
{
    Rect r;
    r.left = w->port.globalPosition.h;
    r.top = w->port.globalPosition.v;
    r.right = (int16_t)(r.left + w->port.portRect.right);
    r.bottom = (int16_t)(r.top + w->port.portRect.bottom);
    return r;
}

} // namespace

TEST_F(DrawerTest, RightDrawerSitsBesideItsParentAndFollowsIt)
{
    WindowPtr parent = Make(100, 120, 500, 400);
    WindowPtr drawer = MakeDrawer(parent, 200);
    EXPECT_EQ(0, OpenDrawer(drawer));
    EXPECT_TRUE(drawer->visible);
    // The frames stand edge to edge: the pop-up frame's right margin, then
    // the drawer's left one.
    const int gap = parent->port.frameMargins.right + drawer->port.frameMargins.left;
    Rect r = Content(drawer);
    EXPECT_EQ((std::vector<int>{500 + gap, 700 + gap, 120, 400}), (std::vector<int>{r.left, r.right, r.top, r.bottom}));
    EXPECT_EQ(drawer, parent->nextWindow) << "just behind its parent";

    Rect moved = {170, 150, 450, 550};
    TeloMoveAndSizeWindow(parent, 0, &moved, false, true, false, true);
    r = Content(drawer);
    EXPECT_EQ((std::vector<int>{550 + gap, 750 + gap, 170, 450}), (std::vector<int>{r.left, r.right, r.top, r.bottom}));
    EXPECT_EQ(std::vector<int32_t>{40}, sSlideTicks) << "0.2 s x (1 + 40 x 0.06) x 60";
}

// A side item of 0 puts the drawer left of the parent, outside both
// frames; without one the drawer opens on the right and gets the item 1.
TEST_F(DrawerTest, DrawersAccountForBothFrames)
{
    WindowPtr parent = Make(400, 100, 700, 300, true, true);
    WindowPtr drawer = MakeDrawer(parent, 150, true);
    uint8_t side = 0;
    const CollectionTag drwr = TELO_FOURCC('d', 'r', 'w', 'r');
    const int32_t isrt = TELO_FOURCC('i', 's', 'r', 't');
    AddCollectionItem(drawer->auxCollection, drwr, isrt, 1, &side);
    OpenDrawer(drawer);
    const Rect &pm = parent->port.frameMargins, &dm = drawer->port.frameMargins;
    ASSERT_GT(pm.left + dm.right, 0) << "document frames have borders";
    EXPECT_EQ(400 - pm.left - 150 - dm.right, Content(drawer).left);
    EXPECT_EQ(100, Content(drawer).top);

    WindowPtr right = MakeDrawer(parent, 80, true);
    OpenDrawer(right);
    int32_t size = 1;
    side = 9;
    ASSERT_EQ(0, GetCollectionItem(right->auxCollection, drwr, isrt, &size, &side));
    EXPECT_EQ(1, side);
    EXPECT_EQ(700 + pm.right + right->port.frameMargins.left, Content(right).left);
    // The window's stored effects are the mirrored slide.
    EXPECT_EQ(kTeloEffectSlideLeft, drawer->classEffect.openEffect);
}

TEST_F(DrawerTest, ClosingAParentClosesItsDrawersAndForgetsIt)
{
    WindowPtr parent = Make(100, 100, 400, 300);
    WindowPtr drawer = MakeDrawer(parent, 100);
    WindowPtr inner = MakeDrawer(drawer, 80);
    OpenDrawer(drawer);
    OpenDrawer(inner);
    ASSERT_TRUE(drawer->visible && inner->visible);
    EXPECT_EQ(drawer, GetDrawerParent(inner));
    DisposeWindow(parent);
    EXPECT_FALSE(drawer->visible);
    EXPECT_FALSE(inner->visible) << "the drawer's own drawer closed too";
    EXPECT_EQ(nullptr, GetDrawerParent(drawer)) << "the parent is gone from the list";
    EXPECT_EQ(drawer, GetDrawerParent(inner));
    TeloAdjustDrawers(drawer); // nothing left dangling to follow
}
