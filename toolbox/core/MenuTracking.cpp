// Tracking of open menus: one nested event loop per open menu (submenus
// recurse), each menu shown in a pane window of WindowPaneList. The loop
// follows the mouse and the keys, opens submenus after the theme's delay,
// and leaves its choice as (menu id << 16) + item. Main thread only; the
// tracking globals are reset at the start of each TeloMenuSelectWindows.
#include "MenuTracking.h"

#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "EventWait.h"
#include "Events.h"
#include "FontSettings.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Dialogs.h"
#include "PhysicalWindows.h"
#include "TimeManager.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Offscreen.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "WinterSysStubs.h"

#include <cstring>

namespace {

const uint32_t kThemeValueTag = TELO_FOURCC('t', 'v', 'a', 'l');
const int32_t kThemeSpeedValue = 2;
const int32_t kThemeSubmenuDelayValue = 3;
// At this animation speed submenus open at once.
const int16_t kFastestAnimation = 100;
const int16_t kTurnSleep = 2;   // ticks each turn waits for an event
const int16_t kFlashTicks = 2;  // each half of a flash
const int16_t kPopUpStartHalf = 2; // the start square of a pop-up: 4 pixels
const uint32_t kEventClassMenu = TELO_FOURCC('m', 'e', 'n', 'u');
const uint32_t kEventMenuTracking = 1;
// Every event but high-level ones, and but update events: the loop does
// nothing with an update, and a window left to update (the score behind a
// label's menu) would hand one back at every turn, so that the loop never
// slept and took a whole core while the menu stood open.
const uint16_t kTrackedEvents = everyEvent & ~highLevelEventMask & ~updateMask;
const uint16_t kFlushedAfterChoice = mDownMask | mUpMask | keyDownMask | keyUpMask | autoKeyMask;

enum {
    kKeyEnter = 3,
    kKeyLineFeed = 10,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeyLeft = 28,
    kKeyRight = 29,
    kKeyUp = 30,
    kKeyDown = 31
};

const char *const kEditItemsEnglish[] = {"Cut", "Copy", "Paste", "Clear", "Select All"};
const char *const kEditItemsFrench[] = {"Couper", "Copier", "Coller", "Effacer", "Tout selectionner"};
const char kEditTitleEnglish[] = "Contextual Edit";
const char kEditTitleFrench[] = "Edition contextuelle";
const int16_t kLanguageFrench = 0;

// One open menu.
struct Level {
    MenuHandle menu;
    WindowPtr pane;
    Rect paneRect;        // global
    bool submenu;
    int16_t hilited;      // 0 none
    int16_t underMouse;   // item last found under the mouse
    uint32_t submenuAt;   // tick at which underMouse's submenu opens; 0 never
    Level *parent;
};

enum class Outcome { Ended, Back, MovedToBar };

struct Tracking {
    bool popUp = false;
    MenuHandle barMenu = nullptr; // the bar menu this selection belongs to
    MenuHandle movedTo = nullptr;
    int32_t *result = nullptr;
    Rect startArea = {};
    bool submenuArea = false;
    Rect parentItemRect = {}, parentMenuRect = {};
};

bool gInMenu = false;
// Keyboard mode outlives one menu: a move along the bar by an arrow key
// opens the next menu in keyboard mode too.
bool gKeyboardMode = false;
Point gKeyMouse = {};
bool gCloseAll = false;
Tracking *gTracking = nullptr;

Point MouseNow()
{
    Point pt = TeloWindowsPosMouse;
    lit_mouse(&pt);
    return pt;
}

Rect Offset(Rect r, int16_t dh, int16_t dv)
{
    r.left = (int16_t)(r.left + dh);
    r.right = (int16_t)(r.right + dh);
    r.top = (int16_t)(r.top + dv);
    r.bottom = (int16_t)(r.bottom + dv);
    return r;
}

Rect LocalPane(const Level &l)
{
    return Rect{0, 0, (int16_t)(l.paneRect.bottom - l.paneRect.top), (int16_t)(l.paneRect.right - l.paneRect.left)};
}

Rect ItemGlobal(const Level &l, int16_t k)
{
    MenuItemRec *it = telo_localise_item_menu(l.menu, k);
    return it ? Offset(it->itemRect, l.paneRect.left, l.paneRect.top) : Rect{};
}

// The item whose rectangle holds the global point; 0 when none.
int16_t ItemAt(const Level &l, Point global)
{
    if (!_PtInRect(global, &l.paneRect))
        return 0;
    int16_t k = 1;
    for (MenuItemRec *it = (*l.menu)->firstItem; it; it = it->next, k++) {
        Rect r = Offset(it->itemRect, l.paneRect.left, l.paneRect.top);
        if (_PtInRect(global, &r))
            return k;
    }
    return 0;
}

bool IsSelectable(MenuHandle menu, int16_t k)
{
    MenuItemRec *it = telo_localise_item_menu(menu, k);
    return it && it->text && it->text[0] && strcmp(it->text, "-") != 0 && it->enabled;
}

// The submenu an item opens: a menu of the list that has items.
MenuHandle SubmenuOf(MenuHandle menu, int16_t k)
{
    int16_t id = 0;
    if (k <= 0 || GetMenuItemHierarchicalID(menu, k, &id) != 0 || id == 0 || !TeloIsActiveMenuItem(menu, k))
        return nullptr;
    MenuHandle sub = GetMHandle(id);
    return sub && CountMItems(sub) > 0 ? sub : nullptr;
}

// Draws the highlight on item k (0: none) through the definition's choose
// message, which takes the item highlighted so far.
void Highlight(Level &l, int16_t k)
{
    if (k == l.hilited)
        return;
    MenuDefProcPtr proc = (*l.menu)->menuProc;
    Rect local = LocalPane(l);
    Point hit = {-32768, -32768};
    if (k) {
        Rect r = telo_localise_item_menu(l.menu, k)->itemRect;
        hit = Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    }
    int16_t item = l.hilited;
    if (proc) {
        GrafPtr saved;
        GetPort(&saved);
        _SetPort(&l.pane->port);
        proc(mChooseMsg, l.menu, &local, hit, &item);
        _SetPort(saved);
    }
    l.hilited = k;
    MenuDisable = ((uint32_t)(uint16_t)(*l.menu)->menuID << 16) | (uint16_t)k;
}

int16_t NextSelectable(MenuHandle menu, int16_t from, int step)
{
    int16_t n = CountMItems(menu);
    if (n <= 0)
        return 0;
    int16_t k = from;
    for (int16_t i = 0; i < n; i++) {
        k = (int16_t)(k + step);
        if (k > n)
            k = 1;
        if (k < 1)
            k = n;
        if (IsSelectable(menu, k))
            return k;
    }
    return 0;
}

// The enabled bar menu before (-1) or after (+1) this one, wrapping:
// disabled titles open no pane and are passed over.
MenuHandle NeighbourBarMenu(MenuHandle menu, int step)
{
    if (!MenuList || !*MenuList)
        return nullptr;
    MenuListHeader *list = (MenuListHeader *)*MenuList;
    int32_t n = list->barCount, at = -1;
    for (int32_t i = 0; i < n; i++)
        if (list->entries[i].menu == menu)
            at = i;
    if (at < 0)
        return nullptr;
    for (int32_t i = 1; i < n; i++) {
        MenuHandle m = list->entries[((at + step * i) % n + n) % n].menu;
        if (m && *m && ((*m)->enableFlags & 1))
            return m;
    }
    return nullptr;
}

Rect BarRect()
{
    Rect bar;
    SystemDependantGetRectMenu(&bar);
    return bar;
}

void Choose(Level &l, int16_t k)
{
    if (!TeloIsActiveMenuItem(l.menu, k) || k == 0)
        return;
    *gTracking->result = (int32_t)(((uint32_t)(uint16_t)(*l.menu)->menuID << 16) | (uint16_t)k);
    TheMenu = (*l.menu)->menuID;
}

void Flash(Level &l, int16_t k)
{
    for (int16_t i = 0; i < TeloGetNbFlashesMenu(); i++) {
        Highlight(l, 0);
        (void)Button();
        Delay(kFlashTicks, nullptr);
        Highlight(l, k);
        (void)Button();
        Delay(kFlashTicks, nullptr);
    }
}

void OfferTrackingEvent(MenuHandle menu)
{
    Collection params = NewCollection();
    if (!params)
        return;
    TeloEventRec event = {menu, GetMenuEventTarget(menu), kEventClassMenu, kEventMenuTracking};
    TeloEnqueueEventHandled(&event, params);
    DisposeCollection(params);
}

Outcome Track(Level &l);

// Opens the submenu of item k beside it and tracks it.
Outcome OpenSubmenu(Level &l, int16_t k, bool fromKeyboard)
{
    MenuHandle sub = SubmenuOf(l.menu, k);
    if (!sub)
        return Outcome::Back;
    Highlight(l, k);
    CalcMenuSize(sub);
    int16_t width = (int16_t)(*sub)->menuWidth, height = (int16_t)(*sub)->menuHeight;
    Rect item = ItemGlobal(l, k);
    Rect screen = *TeloGetMainScreenBound();
    Rect r = {item.top, l.paneRect.right, (int16_t)(item.top + height), (int16_t)(l.paneRect.right + width)};
    if (r.right > screen.right && l.paneRect.left - screen.left > screen.right - l.paneRect.right)
        r = Rect{item.top, (int16_t)(l.paneRect.left - width), (int16_t)(item.top + height), l.paneRect.left};
    if (r.bottom > screen.bottom) {
        int16_t up = (int16_t)(r.bottom - screen.bottom);
        r.top = (int16_t)(r.top - up);
        r.bottom = (int16_t)(r.bottom - up);
    }
    Tracking &t = *gTracking;
    bool savedArea = t.submenuArea;
    Rect savedItem = t.parentItemRect, savedMenu = t.parentMenuRect;
    t.submenuArea = true;
    t.parentItemRect = item;
    t.parentMenuRect = l.paneRect;
    Level child = {sub, nullptr, r, true, 0, 0, 0, &l};
    if (fromKeyboard)
        child.hilited = 0;
    Outcome o = Track(child);
    t.submenuArea = savedArea;
    t.parentItemRect = savedItem;
    t.parentMenuRect = savedMenu;
    // The mouse resting on the item must not open the submenu again.
    l.submenuAt = 0;
    return o;
}

bool InRect(Point pt, const Rect &r) { return _PtInRect(pt, &r); }

// The turn's mouse handling; true with *out set when the loop must end.
bool FollowMouse(Level &l, Outcome *out)
{
    Tracking &t = *gTracking;
    Point pt = MouseNow();
    if (gKeyboardMode) {
        if (pt.h == gKeyMouse.h && pt.v == gKeyMouse.v)
            return false;
        gKeyboardMode = false;
        l.underMouse = -1; // take whatever is under the mouse now
    }
    int16_t k = ItemAt(l, pt);
    if (k != l.underMouse) {
        l.underMouse = k;
        if (k || !t.submenuArea || !InRect(pt, t.parentItemRect))
            Highlight(l, k);
        int16_t delay = TeloGetSubmenuDelay();
        l.submenuAt = k && SubmenuOf(l.menu, k) ? TickCount() + (uint32_t)delay : 0;
        if (l.submenuAt == 0 && k && SubmenuOf(l.menu, k))
            l.submenuAt = 1; // a delay of 0 from tick 0 must still open
    }
    if (l.submenuAt && (int32_t)(TickCount() - l.submenuAt) >= 0 && k && SubmenuOf(l.menu, k)) {
        Outcome o = OpenSubmenu(l, k, false);
        if (o != Outcome::Back) {
            *out = o;
            return true;
        }
        pt = MouseNow();
    }
    if (_PtInRect(pt, &l.paneRect))
        return false;
    // Over an open pane of a parent menu, outside the item that opened this
    // one: that pane tracks.
    if (l.submenu && !(t.submenuArea && InRect(pt, t.parentItemRect))) {
        for (Level *p = l.parent; p; p = p->parent)
            if (InRect(pt, p->paneRect)) {
                *out = Outcome::Back;
                return true;
            }
    }
    if (!t.popUp && t.barMenu) {
        Rect bar = BarRect();
        if (InRect(pt, bar)) {
            MenuHandle m = telo_find_menu_bar(pt);
            if (m && m != t.barMenu && ((*m)->enableFlags & 1)) {
                t.movedTo = m;
                *out = Outcome::MovedToBar;
                return true;
            }
        }
    }
    return false;
}

// A key; true with *out set when the loop must end.
bool TakeKey(Level &l, uint8_t c, Outcome *out)
{
    Tracking &t = *gTracking;
    gKeyboardMode = true;
    gKeyMouse = MouseNow();
    switch (c) {
    case kKeyReturn:
    case kKeyLineFeed:
    case kKeyEnter:
        if (SubmenuOf(l.menu, l.hilited)) {
            Outcome o = OpenSubmenu(l, l.hilited, true);
            if (o != Outcome::Back) {
                *out = o;
                return true;
            }
            return false;
        }
        Choose(l, l.hilited);
        *out = Outcome::Ended;
        return true;
    case kKeyEscape:
        *out = l.submenu ? Outcome::Back : Outcome::Ended;
        return true;
    case kKeyLeft:
        if (l.submenu) {
            *out = Outcome::Back;
            return true;
        }
        if (!t.popUp && (t.movedTo = NeighbourBarMenu(l.menu, -1)) != nullptr) {
            *out = Outcome::MovedToBar;
            return true;
        }
        return false;
    case kKeyRight:
        if (SubmenuOf(l.menu, l.hilited)) {
            Outcome o = OpenSubmenu(l, l.hilited, true);
            if (o != Outcome::Back) {
                *out = o;
                return true;
            }
            return false;
        }
        if (!t.popUp && t.barMenu && (t.movedTo = NeighbourBarMenu(t.barMenu, +1)) != nullptr) {
            *out = Outcome::MovedToBar;
            return true;
        }
        return false;
    case kKeyUp:
    case kKeyDown: {
        int16_t k = NextSelectable(l.menu, l.hilited, c == kKeyUp ? -1 : +1);
        if (k)
            Highlight(l, k);
        return false;
    }
    default:
        break;
    }
    uint8_t letter = (uint8_t)(c & 0xDF);
    if (!letter)
        return false;
    int16_t k = 1;
    for (MenuItemRec *it = (*l.menu)->firstItem; it; it = it->next, k++) {
        if (it->mnemonicLetter != letter)
            continue;
        Highlight(l, k);
        if (SubmenuOf(l.menu, k)) {
            Outcome o = OpenSubmenu(l, k, true);
            if (o != Outcome::Back) {
                *out = o;
                return true;
            }
            return false;
        }
        Choose(l, k);
        *out = Outcome::Ended;
        return true;
    }
    return false;
}

// A mouse button event; true with *out set when the loop must end.
bool TakeButton(Level &l, const EventRecord &e, Outcome *out)
{
    Tracking &t = *gTracking;
    gKeyboardMode = false;
    if (e.what == mouseDown) {
        if (!t.submenuArea && !l.submenu && !t.popUp && t.barMenu) {
            Rect bar = BarRect();
            Rect title = Offset((*t.barMenu)->titleRect, bar.left, bar.top);
            if (InRect(e.where, title)) {
                *out = Outcome::Ended;
                return true;
            }
        }
        t.startArea = Rect{};
        return false;
    }
    if (InRect(e.where, t.startArea)) {
        // The release of the click that opened the menu: it stays open.
        t.startArea = Rect{};
        if (!l.hilited)
            Highlight(l, NextSelectable(l.menu, 0, +1));
        return false;
    }
    if (!InRect(e.where, l.paneRect)) {
        if (t.submenuArea && InRect(e.where, t.parentMenuRect)) {
            *out = Outcome::Back;
            return true;
        }
        *out = Outcome::Ended;
        return true;
    }
    int16_t k = ItemAt(l, e.where);
    if (k && SubmenuOf(l.menu, k)) {
        Outcome o = OpenSubmenu(l, k, false);
        if (o != Outcome::Back) {
            *out = o;
            return true;
        }
        return false;
    }
    Highlight(l, k);
    Choose(l, k);
    *out = Outcome::Ended;
    return true;
}

Outcome Track(Level &l)
{
    Tracking &t = *gTracking;
    uint32_t windowClass = t.popUp ? kMenuPanePopUpClass : l.submenu ? kMenuPaneSubmenuClass
                                                          : t.movedTo ? kMenuPaneMovedToClass : kMenuPaneBarClass;
    t.movedTo = nullptr;
    GrafPtr saved;
    GetPort(&saved);
    l.pane = TeloNewMenuPaneWindow(&l.paneRect, kMenuPaneProcID, windowClass);
    if (!l.pane)
        return Outcome::Ended;
    (*l.menu)->paneWindow = l.pane;
    _SetPort(&l.pane->port);
    if (CountMItems(l.menu) > 0) {
        if (MBarHook)
            MBarHook(&l.paneRect);
        Rect local = LocalPane(l);
        int16_t item = 0;
        if ((*l.menu)->menuProc)
            (*l.menu)->menuProc(mDrawMsg, l.menu, &local, Point{0, 0}, &item);
    }
    ShowHide(l.pane, true);
    _SetPort(saved);

    int32_t choiceBefore = *t.result;
    Outcome outcome = Outcome::Ended;
    for (;;) {
        if (gCloseAll) {
            outcome = Outcome::Ended;
            break;
        }
        if (gKeyboardMode && !l.submenu && !t.popUp && !l.hilited)
            Highlight(l, NextSelectable(l.menu, 0, +1));
        SystemTask();
        EventRecord e;
        bool got = WaitNextEvent(kTrackedEvents, &e, kTurnSleep, nullptr);
        if (MenuDisable == 0)
            MenuDisable = (uint32_t)(uint16_t)(*l.menu)->menuID << 16;
        if (MenuHook)
            MenuHook();
        OfferTrackingEvent(l.menu);
        if (gCloseAll) {
            outcome = Outcome::Ended;
            break;
        }
        bool end = false;
        if (got && (e.what == mouseDown || e.what == mouseUp))
            end = TakeButton(l, e, &outcome);
        else if (got && (e.what == keyDown || e.what == autoKey))
            end = TakeKey(l, (uint8_t)(e.message & 0xFF), &outcome);
        if (!end && !gCloseAll)
            end = FollowMouse(l, &outcome);
        if (end)
            break;
    }
    if (*t.result != choiceBefore && *t.result != 0 && (int16_t)(*t.result >> 16) == (*l.menu)->menuID)
        Flash(l, (int16_t)(*t.result & 0xFFFF));
    if (outcome != Outcome::Back)
        FlushEvents(kFlushedAfterChoice, 0);
    _SetPort(saved);
    (*l.menu)->paneWindow = nullptr;
    TeloCloseMenuPaneWindow(l.pane);
    l.pane = nullptr;
    return outcome;
}

} // namespace

extern "C" {

TeloMenuHookProc MenuHook = nullptr;
TeloMBarHookProc MBarHook = nullptr;

int16_t TeloGetSubmenuDelay(void)
{
    Collection theme = TeloCurrentTheme();
    int16_t value = 0;
    int32_t size = sizeof value;
    if (theme && GetCollectionItem(theme, kThemeValueTag, kThemeSpeedValue, &size, &value) == 0 &&
        size == sizeof value && value == kFastestAnimation)
        return 0;
    size = sizeof value;
    if (theme && GetCollectionItem(theme, kThemeValueTag, kThemeSubmenuDelayValue, &size, &value) == 0 &&
        size == sizeof value)
        return value;
    return kDefaultSubmenuDelay;
}

MenuHandle TeloMenuSelectWindows(MenuHandle menu, const Rect *paneRect, const Point *, int32_t *result,
                                 uint8_t popUp, uint8_t first)
{
    int32_t ignored = 0;
    if (!result)
        result = &ignored;
    *result = 0;
    TheMenu = 0;
    if (!menu || !*menu)
        return nullptr;
    Tracking t;
    Tracking *outer = gTracking;
    gTracking = &t;
    gInMenu = true;
    gCloseAll = false;
    t.popUp = popUp != 0;
    t.barMenu = popUp ? nullptr : menu;
    t.result = result;
    t.movedTo = first ? nullptr : menu; // only chooses the pane's class
    if (first)
        gKeyboardMode = false;
    Point mouse = MouseNow();
    if (popUp)
        t.startArea = Rect{(int16_t)(mouse.v - kPopUpStartHalf), (int16_t)(mouse.h - kPopUpStartHalf),
                           (int16_t)(mouse.v + kPopUpStartHalf), (int16_t)(mouse.h + kPopUpStartHalf)};
    else
        t.startArea = BarRect();

    Rect r;
    if (paneRect) {
        r = *paneRect;
    } else {
        // Under the title, as the menu bar places it.
        CalcMenuSize(menu);
        Rect bar = BarRect();
        const Rect &title = (*menu)->titleRect;
        r = Rect{(int16_t)(title.bottom + 1), title.left, (int16_t)(title.bottom + (*menu)->menuHeight),
                 (int16_t)(title.left + (*menu)->menuWidth)};
        r = Offset(r, bar.left, bar.top);
    }
    Level root = {menu, nullptr, r, false, 0, 0, 0, nullptr};
    Outcome o = Track(root);
    MenuHandle next = o == Outcome::MovedToBar && !gCloseAll ? t.movedTo : nullptr;
    gTracking = outer;
    gInMenu = outer != nullptr;
    return next;
}

void TeloWindowsFermeMenus(void) { gCloseAll = true; }

Boolean TeloIsInMenu(void) { return gInMenu; }

WindowPtr TeloNewMenuPaneWindow(const Rect *bounds, int16_t procID, uint32_t windowClass)
{
    if (!bounds)
        return nullptr;
    GrafPtr saved;
    GetPort(&saved);
    WindowPtr w = TeloNewWindow(nullptr, bounds, "", false, procID, nullptr, false, 0, kMenuPaneWindowKind);
    if (!w) {
        _SetPort(saved);
        return nullptr;
    }
    telo_delinke_fen(w);
    // A pane is never resized by hand: no grow box over the last item's
    // keyboard equivalent, whatever definition the caller gave.
    w->attributes &= ~(uint32_t)kWindowAttrGrowBox;
    SetWindowClass(w, windowClass);
    // The pane is drawn before it is shown: its pixels must be there for
    // that drawing. Some drawing (a line) gives a port its pixels and some
    // (an erase with the theme's brush, text) does not, so under a skinned
    // theme everything drawn above the first separator was lost and the
    // pane showed its items only once the mouse passed over them.
    TeloAllocatePortForDraw(&w->port);
    w->nextWindow = WindowPaneList;
    WindowPaneList = w;
    if (w->windowDefProc)
        w->windowDefProc((int16_t)w->procID, w, kWindowDrawMsg, 0);
    if (w->visible)
        ShowHide(w, true);
    _SetPort(saved);
    return w;
}

void TeloCloseMenuPaneWindow(WindowPtr window)
{
    if (!window)
        return;
    ShowHide(window, false);
    for (WindowPeek *p = &WindowPaneList; *p; p = &(*p)->nextWindow)
        if (*p == window) {
            *p = window->nextWindow;
            break;
        }
    window->nextWindow = nullptr;
    DisposeWindow(window);
}

void TeloGetMenuPaneBoundRect(Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{};
    for (WindowPeek w = WindowPaneList; w; w = w->nextWindow) {
        const Rect &m = w->port.frameMargins;
        Rect r;
        TeloGetWindowGlobalContent(w, &r);
        r.top = (int16_t)(r.top - m.top);
        r.left = (int16_t)(r.left - m.left);
        r.bottom = (int16_t)(r.bottom + m.bottom);
        r.right = (int16_t)(r.right + m.right);
        if (rect->right <= rect->left || rect->bottom <= rect->top)
            *rect = r;
        else
            _UnionRect(rect, &r, rect);
    }
}

Boolean GereMenuCutCopyPaste(WindowPtr dialog, Point where)
{
    MenuHandle menu = _GetMenu(kContextualEditMenuID);
    if (!menu) {
        bool french = TeloGetLangue() == kLanguageFrench;
        menu = NewMenu(kContextualEditMenuID, french ? kEditTitleFrench : kEditTitleEnglish);
        if (!menu)
            return false;
        for (const char *text : french ? kEditItemsFrench : kEditItemsEnglish)
            _AppendMenu(menu, text);
        TeloInitRaccMenu(menu, kContextualEditMenuID);
    }
    _InsertMenu(menu, -1);
    CalcMenuSize(menu);
    Rect r = {where.v, where.h, (int16_t)(where.v + (*menu)->menuHeight), (int16_t)(where.h + (*menu)->menuWidth)};
    int32_t choice = 0;
    int16_t theMenu = TheMenu;
    TeloMenuSelectWindows(menu, &r, &where, &choice, 1, 1);
    TheMenu = theMenu;
    _DeleteMenu(kContextualEditMenuID);
    DisposeMenu(menu);
    switch (choice & 0xFFFF) {
    case 1:
        DlgCut(dialog);
        break;
    case 2:
        DlgCopy(dialog);
        break;
    case 3:
        DlgPaste(dialog);
        break;
    case 4:
        DlgDelete(dialog);
        break;
    case 5:
        DlgSelectAll(dialog);
        break;
    default:
        return false;
    }
    return true;
}

} // extern "C"
