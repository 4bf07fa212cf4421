// Menu choices by mouse and key, the highlighted title, the font menu, the
// bar's enable state kept around modal dialogs and the Edit menu lookup.
// The interactive tracking is MenuTracking's; this module sets it up and
// reads its result. Menu handles are dereferenced afresh after each call
// that may allocate.
#include "MenuSelect.h"

#include "ColorCursors.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuTracking.h"
#include "MenusBar.h"
#include "Appearance.h"
#include "Collections.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WinterSysStubs.h"

#include <cstring>

namespace {

const OSType kTagSavedFlags = TELO_FOURCC('a', 'm', 'm', '3');
const uint16_t kControlKey = 0x1000;
const uint8_t kItemModifierBits = kMenuShiftModifier | kMenuOptionModifier | kMenuControlModifier |
                                  kMenuNoCommandModifier;
// Submenus deeper than this are not searched for keys: a chain of 'MENU'
// resources can be as long as a file makes it.
const int kKeySearchDepth = 32;
const uint8_t kUTF8Marker[] = {0xEF, 0xBB, 0xBF};
// A text whose first byte is this is stored from the next byte on with no
// metacharacter read.
const char kQuoteByte = '\\';

int16_t gHilited = kNoHilitedMenu;
uint8_t gMenuOpen = 0;

MenuListHeader *List() { return MenuList && *MenuList ? (MenuListHeader *)*MenuList : nullptr; }

int32_t ListCount()
{
    MenuListHeader *list = List();
    return list ? list->barCount + list->hierCount : 0;
}

MenuHandle ListMenu(int32_t i)
{
    MenuListHeader *list = List();
    MenuHandle m = list ? list->entries[i].menu : nullptr;
    return m && *m ? m : nullptr;
}

bool MenuEnabled(MenuHandle menu) { return ((*menu)->enableFlags & 1) != 0; }

int32_t Choice(int16_t menuID, int16_t item)
{
    return (int32_t)(((uint32_t)(uint16_t)menuID << 16) | (uint16_t)item);
}

int16_t ChoiceMenu(int32_t choice) { return (int16_t)((uint32_t)choice >> 16); }

void DrawTitle(int16_t menuID, bool hilited)
{
    MenuHandle m = GetMHandle(menuID);
    if (!m)
        return;
    int16_t state = hilited ? kMenuTitleHilited : MenuEnabled(m) ? kMenuTitleNormal : kMenuTitleDisabled;
    TeloDrawMenuBarItem(m, state);
}

// The menu-bar rectangle's top-left corner: titles are relative to it.
Point BarOrigin()
{
    Rect bar;
    SystemDependantGetRectMenu(&bar);
    return Point{bar.top, bar.left};
}

bool OpensSubmenu(const MenuItemRec *item) { return item->cmdKey == kMenuHierarchicalKey || item->submenuID != 0; }

bool ModifiersAgree(uint8_t m, uint16_t M, uint8_t c)
{
    if (((m & kMenuControlModifier) != 0) != ((M & kControlKey) != 0))
        return false;
    if (((m & kMenuNoCommandModifier) == 0) != ((M & cmdKey) != 0))
        return false;
    if (((m & kMenuOptionModifier) != 0) != ((M & optionKey) != 0))
        return false;
    return c == '>' || ((m & kMenuShiftModifier) != 0) == ((M & shiftKey) != 0);
}

// The menus on the way from the list down to the menu being searched, by
// id: a submenu already among them is not searched again.
struct KeyPath {
    int16_t ids[kKeySearchDepth];
    int depth;
};

bool OnPath(const KeyPath &path, int16_t id)
{
    for (int i = 0; i < path.depth; i++)
        if (path.ids[i] == id)
            return true;
    return false;
}

int32_t SearchMenu(MenuHandle menu, uint8_t c, uint16_t modifiers, KeyPath &path);

// The choice of the submenu that item k of menu opens; 0 when it gives
// none, is on the path already or cannot be found or loaded.
int32_t SearchSubmenu(MenuHandle menu, int16_t k, uint8_t c, uint16_t modifiers, KeyPath &path)
{
    MenuItemRec *item = telo_localise_item_menu(menu, k);
    if (!item)
        return 0;
    bool byMark = item->cmdKey == kMenuHierarchicalKey;
    int16_t mark = item->mark;
    int16_t id = item->submenuID ? item->submenuID : mark;
    if (path.depth >= kKeySearchDepth || OnPath(path, id) || (byMark && OnPath(path, mark)))
        return 0;
    MenuHandle sub = nullptr;
    for (int32_t i = 0; i < ListCount() && !sub; i++) {
        MenuHandle m = ListMenu(i);
        if (m && ((*m)->menuID == id || (byMark && (*m)->menuID == mark)))
            sub = m;
    }
    bool loaded = false;
    if (!sub) {
        sub = _GetMenu(id);
        if (!sub)
            return 0;
        loaded = true;
    }
    path.ids[path.depth++] = (*sub)->menuID;
    int32_t choice = SearchMenu(sub, c, modifiers, path);
    path.depth--;
    if (loaded)
        DisposeMenu(sub);
    return choice;
}

// One menu's items in order: active submenu items are searched into, other
// items compared; a match ends the menu's search, with its choice when it
// is active and 0 when not.
int32_t SearchMenu(MenuHandle menu, uint8_t c, uint16_t modifiers, KeyPath &path)
{
    if (!menu || !*menu || !MenuEnabled(menu) || !(*menu)->firstItem)
        return 0;
    int16_t count = CountMItems(menu);
    for (int16_t k = 1; k <= count; k++) {
        MenuItemRec *item = telo_localise_item_menu(menu, k);
        if (!item)
            break;
        if (OpensSubmenu(item) && TeloIsActiveMenuItem(menu, k)) {
            int32_t choice = SearchSubmenu(menu, k, c, modifiers, path);
            if (choice)
                return choice;
            continue;
        }
        if (item->cmdKey != c || !ModifiersAgree(item->modifiers, modifiers, c))
            continue;
        return TeloIsActiveMenuItem(menu, k) ? Choice((*menu)->menuID, k) : 0;
    }
    return 0;
}

// A choice of a menu of the system menu's ids goes to it and gives 0.
int32_t HandOnSystemChoice(int32_t choice)
{
    if (choice && ChoiceMenu(choice) < 0) {
        SystemMenu(choice);
        return 0;
    }
    return choice;
}

// Inserts one item after item `after` holding the UTF-8 text as it is;
// false when the item could not be made.
bool InsertPlainItem(MenuHandle menu, const char *utf8, int16_t after)
{
    int16_t before = CountMItems(menu);
    InsMenuItem(menu, "x", after);
    if (CountMItems(menu) != before + 1)
        return false;
    // The marker makes the text UTF-8 and the quote byte stops the
    // metacharacters; the item's own cut keeps the text within its bytes.
    char text[sizeof kUTF8Marker + 1 + kMenuTextBytes];
    memcpy(text, kUTF8Marker, sizeof kUTF8Marker);
    text[sizeof kUTF8Marker] = kQuoteByte;
    strcpy(text + sizeof kUTF8Marker + 1, utf8);
    SetItem(menu, (int16_t)(after + 1), text);
    return true;
}

// Where dialogs keep their saved menu state: a small table keyed by the
// dialog's address. More dialogs than this saving at once is far past any
// nesting of modal dialogs; a dialog that finds no room saves nothing and
// its menus stay enabled.
const int kDialogSlots = 16;

struct DialogSlot {
    WindowPtr dialog;
    TeloSavedMenuState state;
};

DialogSlot gDialogSlots[kDialogSlots];

bool EmptyState(const TeloSavedMenuState &s) { return !s.menuList && !s.flags && !s.barCount; }

} // namespace

extern "C" {

TeloSavedMenuState *TeloDialogMenuState(WindowPtr dialog)
{
    if (!dialog)
        return nullptr;
    for (DialogSlot &slot : gDialogSlots)
        if (slot.dialog == dialog)
            return &slot.state;
    for (DialogSlot &slot : gDialogSlots)
        if (!slot.dialog || EmptyState(slot.state)) {
            slot.dialog = dialog;
            slot.state = TeloSavedMenuState{};
            return &slot.state;
        }
    return nullptr;
}

int16_t TheMenu = 0;
uint32_t MenuDisable = 0;

MenuHandle telo_find_menu_bar(Point globalPoint)
{
    MenuListHeader *list = List();
    if (!list)
        return nullptr;
    Point origin = BarOrigin();
    Point pt = {(int16_t)(globalPoint.v - origin.v), (int16_t)(globalPoint.h - origin.h)};
    for (int32_t i = 0; i < list->barCount; i++) {
        MenuHandle m = ListMenu(i);
        if (m && _PtInRect(pt, &(*m)->titleRect))
            return m;
    }
    return nullptr;
}

int32_t MenuSelect(Point startPoint)
{
    TeloProcessUnderMouse(0, nullptr, nullptr, 0);
    gMenuOpen = 1;
    _DrawMenuBar();
    // A disabled title opens no pane: while a modal dialog holds the bar
    // its titles are disabled, and a click on one must not offer commands.
    MenuHandle menu = telo_find_menu_bar(startPoint);
    if (!menu || !MenuEnabled(menu)) {
        gMenuOpen = 0;
        return 0;
    }
    Point origin = BarOrigin();
    int32_t result = 0;
    for (uint8_t first = 1;; first = 0) {
        CalcMenuSize(menu);
        const Rect title = (*menu)->titleRect;
        Rect pane = {(int16_t)(title.bottom + 1), title.left, (int16_t)(title.bottom + (*menu)->menuHeight),
                     (int16_t)(title.left + (*menu)->menuWidth)};
        _OffsetRect(&pane, origin.h, origin.v);
        int16_t screenRight = qd.screenBits.bounds.right;
        if (screenRight - 7 <= pane.right)
            _OffsetRect(&pane, (int16_t)(screenRight - 8 - pane.right), 0);
        int16_t id = (*menu)->menuID;
        FlashMenuBar(id);
        MenuHandle next = TeloMenuSelectWindows(menu, &pane, &startPoint, &result, 0, first);
        if (!next)
            break;
        FlashMenuBar(id);
        menu = next;
    }
    if (result == 0)
        FlashMenuBar((*menu)->menuID);
    gMenuOpen = 0;
    return HandOnSystemChoice(result);
}

int32_t PopUpMenuSelect(MenuHandle menu, int16_t top, int16_t left, int16_t popUpItem)
{
    int16_t theMenu = TheMenu;
    if (!menu || !*menu)
        return 0;
    Point at = {top, left};
    MenuDefProcPtr proc = (*menu)->menuProc;
    if (proc)
        proc(mSizeMsg, menu, nullptr, at, nullptr);
    // Where the menu goes when the definition does not place it: below and
    // right of the point.
    Rect pane = {top, left, (int16_t)(top + (*menu)->menuHeight), (int16_t)(left + (*menu)->menuWidth)};
    int16_t item = popUpItem;
    if (proc)
        proc(mPopUpMsg, menu, &pane, at, &item);
    int32_t result = 0;
    TeloMenuSelectWindows(menu, &pane, &at, &result, 1, 1);
    TheMenu = theMenu;
    return result;
}

int32_t telo_find_key_menu(MenuHandle menu, int16_t character, uint16_t modifiers)
{
    if (!menu || !*menu)
        return 0;
    KeyPath path = {};
    path.ids[path.depth++] = (*menu)->menuID;
    return SearchMenu(menu, (uint8_t)character, modifiers, path);
}

int32_t MenuExtendedKey(int16_t character, uint16_t modifiers)
{
    uint16_t c = (uint16_t)character;
    if (c >= 'a' && c <= 'z')
        c = (uint16_t)(c - 'a' + 'A');
    else if (c < 0x20 || c >= 0x80)
        return 0;
    // A disabled item with the key ends its menu's search without a
    // choice, and the walk goes on with the next menu.
    int32_t choice = 0;
    int16_t walked = 0;
    for (int32_t i = 0; i < ListCount() && !choice; i++) {
        MenuHandle menu = ListMenu(i);
        if (!menu)
            continue;
        walked = (*menu)->menuID;
        KeyPath path = {};
        path.ids[path.depth++] = walked;
        choice = SearchMenu(menu, (uint8_t)c, modifiers, path);
    }
    if (!choice)
        return 0;
    TheMenu = walked;
    if (walked == 0)
        return choice;
    FlashMenuBar(walked);
    if (walked < 0) {
        SystemMenu(choice);
        return 0;
    }
    return choice;
}

int32_t MenuKey(int16_t character) { return MenuExtendedKey(character, cmdKey); }

int32_t MenuEvent(const EventRecord *event)
{
    if (!event)
        return 0;
    return MenuExtendedKey((int16_t)(event->message & 0xFF), event->modifiers);
}

void HiliteMenu(int16_t menuID)
{
    if (menuID == 0) {
        menuID = TheMenu;
        TheMenu = 0;
        if (menuID == 0)
            return;
    }
    if (gHilited != kNoHilitedMenu)
        DrawTitle(gHilited, false);
    if (menuID == gHilited) {
        gHilited = kNoHilitedMenu;
        return;
    }
    gHilited = menuID;
    DrawTitle(gHilited, true);
}

void FlashMenuBar(int16_t menuID)
{
    if (gHilited != kNoHilitedMenu)
        DrawTitle(gHilited, false);
    if (menuID == gHilited) {
        gHilited = kNoHilitedMenu;
        return;
    }
    if (menuID != 0)
        gHilited = menuID;
    if (gHilited != kNoHilitedMenu)
        DrawTitle(gHilited, true);
}

int16_t TeloGetHilitedMenu(void) { return gHilited; }

int32_t MenuChoice(void) { return (int32_t)MenuDisable; }

Boolean TeloIsMenuOpen(void) { return gMenuOpen; }

int16_t TeloCreateFontMenu(MenuHandle menu)
{
    if (menu && *menu)
        while ((*menu)->firstItem)
            DelMenuItem(menu, 1);
    else
        menu = nullptr;
    TeloGetFontList();
    int16_t added = 0;
    uint16_t count = TeloGetNbFonts();
    for (uint16_t i = 0; i < count; i++, count = TeloGetNbFonts()) {
        const char *name = TeloGetFontNameFromIndex(i);
        if (!menu || !name || name[0] == '~')
            continue;
        char utf8[kMenuTextBytes];
        if (!TeloMenuTextToUTF8(name, utf8))
            continue;
        if (InsertPlainItem(menu, utf8, added))
            added++;
    }
    return (int16_t)count;
}

void telo_PreserveEtatMenu(WindowPtr dialog)
{
    TeloSavedMenuState *state = TeloDialogMenuState(dialog);
    if (!state || state->flags)
        return;
    state->menuList = MenuList;
    MenuListHeader *list = List();
    if (!list)
        return;
    int16_t n = list->barCount;
    state->barCount = n;
    uint32_t *flags = (uint32_t *)NewPtrMem((Size)(sizeof(uint32_t) * (size_t)(n > 0 ? n : 0)), kTagSavedFlags);
    if (!flags)
        return;
    state->flags = flags;
    int16_t saved = 0;
    for (int32_t i = 0; i < n; i++) {
        MenuHandle m = ListMenu(i);
        if (!m)
            continue;
        flags[saved++] = (*m)->enableFlags;
        (*m)->enableFlags = 0;
    }
}

void telo_RestaureEtatMenu(WindowPtr dialog)
{
    TeloSavedMenuState *state = TeloDialogMenuState(dialog);
    if (!state || !state->flags)
        return;
    MenuListHeader *list = List();
    if (list && state->menuList == MenuList && list->barCount == state->barCount && list->barCount >= 1) {
        // The block holds one entry per bar entry, null ones included, so
        // the non-null entries always fit.
        int16_t next = 0;
        for (int32_t i = 0; i < list->barCount; i++) {
            MenuHandle m = ListMenu(i);
            if (m)
                (*m)->enableFlags = state->flags[next++];
        }
    }
    DisposePtrMem((Ptr)state->flags);
    state->flags = nullptr;
    state->menuList = nullptr;
    state->barCount = 0;
    _DrawMenuBar();
}

Boolean telo_TrouveMenuEdit(int16_t *menuID)
{
    for (int32_t i = 0; i < ListCount(); i++) {
        MenuHandle menu = ListMenu(i);
        if (!menu || !MenuEnabled(menu) || !(*menu)->firstItem)
            continue;
        int16_t k = 1;
        for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, k++) {
            if (OpensSubmenu(item) || item->cmdKey != 'X' || (item->modifiers & kItemModifierBits))
                continue;
            if (k != 3)
                break;
            MenuItemRec *copy = item->next;
            MenuItemRec *paste = copy ? copy->next : nullptr;
            if (!copy || !paste || copy->cmdKey != 'C' || paste->cmdKey != 'V')
                return false;
            if (menuID)
                *menuID = (*menu)->menuID;
            return true;
        }
    }
    return false;
}

} // extern "C"
