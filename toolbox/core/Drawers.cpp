// The parent is kept as a pointer in the drawer's auxiliary collection
// ('drwr', 'fthr'), the side as one byte ('drwr', 'isrt'; right when
// absent). A parent closed first leaves the pointer behind, so every read
// checks that the parent is still in the window list. Opening and closing
// slide with a fixed duration at a temporary theme speed.
#include "Drawers.h"

#include "Collections.h"
#include "PhysicalWindows.h"
#include "Appearance.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"
#include "WindowTracking.h"

enum {
    kDrawerDuration = 100,
    kDrawerSpeed = 10
};

static const CollectionTag kDrawerTag = TELO_FOURCC('d', 'r', 'w', 'r');
static const int32_t kParentId = TELO_FOURCC('f', 't', 'h', 'r');
static const int32_t kSideId = TELO_FOURCC('i', 's', 'r', 't');

// The result is null when the window has no collection and create is false, or when NewCollection
// fails. A new collection stays attached to the window.
static Collection PropertiesOf(WindowRecord *w, bool create)
{
    if (!w->auxCollection && create)
        w->auxCollection = NewCollection();
    return w->auxCollection;
}

// Right side (true) unless the side item says 0.
static bool RightSide(WindowRecord *drawer)
{
    Collection c = PropertiesOf(drawer, false);
    uint8_t side = 1;
    // The size goes in as the room available and is checked afterwards, so an item of another
    // length counts as absent and means right.
    int32_t size = sizeof side;
    if (c && GetCollectionItem(c, kDrawerTag, kSideId, &size, &side) == 0 && size == sizeof side)
        return side != 0;
    return true;
}

// A drawer whose parent is gone gets null from GetDrawerParent, so it matches no live window.
static bool IsDrawerOf(WindowRecord *w, WindowRecord *parent)
{
    return w->windowClass == kDrawerWindowClass && GetDrawerParent(w) == parent;
}

static void PlaceAfter(WindowRecord *w, WindowRecord *parent)
{
    if (parent->nextWindow == w)
        return;
    // Unlinking must come first, while w still points to its old successor. With the list A, P, B,
    // D and parent P, moving D gives A, P, D, B.
    telo_delinke_fen(w);
    w->nextWindow = parent->nextWindow;
    parent->nextWindow = w;
}

// The theme's speed value set to the drawers' for the length of a slide,
// and put back (or removed) after it.
struct TemporarySpeed {
    // The collection is remembered so that the destructor restores the one it changed, even if the
    // current theme is switched during the slide.
    Collection theme;
    int32_t previous = 0;
    bool had = false;
    TemporarySpeed() : theme(TeloCurrentTheme())
    {
        if (!theme)
            return;
        int32_t size = sizeof previous;
        had = GetCollectionItem(theme, kTeloThemeValueTag, kTeloThemeSpeedValue, &size, &previous) == 0 && size == sizeof previous;
        int32_t speed = kDrawerSpeed;
        AddCollectionItem(theme, kTeloThemeValueTag, kTeloThemeSpeedValue, sizeof speed, &speed);
    }
    ~TemporarySpeed()
    {
        if (!theme)
            return;
        if (had)
            AddCollectionItem(theme, kTeloThemeValueTag, kTeloThemeSpeedValue, sizeof previous, &previous);
        else
            RemoveCollectionItem(theme, kTeloThemeValueTag, kTeloThemeSpeedValue);
    }
};

extern "C" {

// Stores the pointer itself, not a copy of the window. A null parent is accepted and makes
// GetDrawerParent return null. The errors are the classic paramErr (-50) and memFullErr (-108).
OSStatus SetDrawerParent(WindowRecord *drawer, WindowRecord *parent)
{
    if (!drawer)
        return -50;
    Collection c = PropertiesOf(drawer, true);
    if (!c)
        return -108;
    return AddCollectionItem(c, kDrawerTag, kParentId, sizeof parent, &parent);
}

WindowRecord *GetDrawerParent(WindowRecord *w)
{
    if (!w || !w->auxCollection)
        return nullptr;
    WindowRecord *parent = nullptr;
    int32_t size = sizeof parent;
    if (GetCollectionItem(w->auxCollection, kDrawerTag, kParentId, &size, &parent) != 0 || size != sizeof parent)
        return nullptr;
    return parent && telo_existe_fen(parent) ? parent : nullptr;
}

OSStatus OpenDrawer(WindowRecord *drawer)
{
    if (!drawer)
        return 0;
    Collection c = PropertiesOf(drawer, true);
    int32_t size = 1;
    uint8_t side = 1;
    // A missing side is written out as 1, so the drawer carries an explicit side from its first
    // opening on.
    if (c && GetCollectionItem(c, kDrawerTag, kSideId, &size, &side) != 0)
        AddCollectionItem(c, kDrawerTag, kSideId, sizeof side, &side);
    // Lives until the function returns, so the changed speed covers the show call below and is
    // undone after it.
    TemporarySpeed speed;
    drawer->classEffect.openEffect = (int16_t)(RightSide(drawer) ? kTeloEffectSlideRight : kTeloEffectSlideLeft);
    drawer->classEffect.openDuration = kDrawerDuration;
    TeloSetDeferredShow(drawer, true);
    WindowRecord *parent = GetDrawerParent(drawer);
    // The drawer is put beside its parent before it is shown. This lines up the parent's other
    // drawers too; without a live parent the drawer opens where it stands.
    if (parent)
        TeloAdjustDrawers(parent);
    _ShowWindow(drawer);
    return 0;
}

// Hides the drawer without touching its parent and side items itself, so OpenDrawer can use them
// again.
OSStatus CloseDrawer(WindowRecord *drawer)
{
    if (!drawer)
        return 0;
    TemporarySpeed speed;
    drawer->classEffect.closeEffect = (int16_t)(RightSide(drawer) ? kTeloEffectSlideRight : kTeloEffectSlideLeft);
    drawer->classEffect.closeDuration = kDrawerDuration;
    HideWindow(drawer);
    return 0;
}

// Works in both directions: if w is a drawer it is first put right behind its parent, then the
// drawers of w itself are put behind w and aligned with its content.
void TeloAdjustDrawers(WindowRecord *w)
{
    if (!w)
        return;
    if (w->windowClass == kDrawerWindowClass) {
        if (WindowRecord *parent = GetDrawerParent(w)) {
            PlaceAfter(w, parent);
            TeloSendBehind(w, parent);
        }
    }
    WindowRecord *p = WindowList;
    while (p) {
        // Saved before PlaceAfter relinks p. Reading p->nextWindow afterwards could go back to
        // windows already visited, and two drawers of w could keep swapping places without end.
        WindowRecord *next = p->nextWindow;
        if (p != w && IsDrawerOf(p, w)) {
            PlaceAfter(p, w);
            TeloSendBehind(p, w);
            const Rect &pm = w->port.frameMargins, &dm = p->port.frameMargins;
            int16_t width = (int16_t)(p->port.portRect.right - p->port.portRect.left);
            Rect parent;
            TeloGetWindowGlobalContent(w, &parent);
            Rect r;
            r.top = parent.top;
            r.bottom = parent.bottom;
            // The frame margins of both windows lie between the contents. With margins of 4 and a
            // width of 150, a parent content from 300 to 500 puts a right drawer at 508 to 658 and
            // a left one at 142 to 292.
            r.left = RightSide(p) ? (int16_t)(parent.right + pm.right + dm.left)
                                  : (int16_t)(parent.left - pm.left - width - dm.right);
            r.right = (int16_t)(r.left + width);
            TeloMoveAndSizeWindow(p, 0, &r, true, true, false, false);
        }
        p = next;
    }
}

void TeloCloseWindowDrawers(WindowRecord *w)
{
    if (!w)
        return;
    for (WindowRecord *p = WindowList; p; p = p->nextWindow)
        if (p != w && IsDrawerOf(p, w)) {
            // Drawers attached to this drawer are closed first, while it is still showing.
            TeloCloseWindowDrawers(p);
            CloseDrawer(p);
        }
}

} // extern "C"
