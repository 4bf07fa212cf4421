// Menu choices without a display: keyboard equivalents through the menu
// list and its submenus (loaded ones and cyclic ones included), title
// highlighting as the title drawing sees it, MenuSelect and pop-up menus
// driven by queued keys, the font menu, the bar's enable state saved
// around a dialog and the lookup of the Edit menu.
#include "Accessors.h"
#include "CursorMouse.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "MenuTracking.h"
#include "Menus.h"
#include "PhysicalWindows.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Every title drawn: (menu id, state).
static std::vector<std::pair<int16_t, int16_t>> gTitles;
extern "C" void TeloDrawMenuBarItem(MenuHandle menu, int16_t state) { gTitles.push_back({GetMenuID(menu), state}); }

namespace {

typedef std::pair<int16_t, int16_t> Title;

int32_t Choice(int id, int item) { return (int32_t)((uint32_t)id << 16 | (uint32_t)item); }

struct Item {
    const char *text;
    uint8_t key;
    uint8_t modifiers;
};

MenuHandle MakeMenu(int16_t id, const char *title, const std::vector<Item> &items)
{
    MenuHandle m = NewMenu(id, title);
    for (const Item &it : items) {
        AppendMenuItemUTF(m, it.text);
        int16_t n = CountMItems(m);
        SetItemCmd(m, n, (char)it.key);
        if (it.modifiers)
            SetMenuItemModifiers(m, n, it.modifiers);
    }
    return m;
}

MenuHandle BarMenu(int16_t id, const char *title, const std::vector<Item> &items)
{
    MenuHandle m = MakeMenu(id, title, items);
    _InsertMenu(m, 0);
    return m;
}

// A 'MENU' resource: id, 8 unread bytes, enable flags, title, then each
// item's text, icon, key, mark and style, and a zero length.
std::vector<unsigned char> MenuResource(int16_t id, const char *title,
                                        const std::vector<std::pair<std::string, std::vector<uint8_t>>> &items)
{
    std::vector<unsigned char> b = {(unsigned char)(id >> 8), (unsigned char)id, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0xFF, 0xFF, 0xFF, 0xFF};
    b.push_back((unsigned char)strlen(title));
    b.insert(b.end(), title, title + strlen(title));
    for (const auto &it : items) {
        b.push_back((unsigned char)it.first.size());
        b.insert(b.end(), it.first.begin(), it.first.end());
        b.insert(b.end(), it.second.begin(), it.second.end()); // icon, key, mark, style
    }
    b.push_back(0);
    return b;
}

class MenuSelectBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        CreateResFile("Menus.rsr");
        ref = OpenResFile("Menus.rsr");
        ASSERT_GT(ref, 0);
        InitMenus();
        gTitles.clear();
    }
    void TearDown() override { CloseResFile(ref); }
    int16_t ref = 0;
};

class MenuKeys : public MenuSelectBase {
protected:
    void SetUp() override
    {
        MenuSelectBase::SetUp();
        file = BarMenu(128, "File",
                       {{"Lower", 'w', 0},
                        {"Quit", 'Q', 0},
                        {"Save As", 'S', kMenuShiftModifier},
                        {"Silent", 'S', kMenuNoCommandModifier},
                        {"Zoom in", '>', 0},
                        {"Other", 'O', kMenuOptionModifier},
                        {"Kontrol", 'K', kMenuControlModifier},
                        {"Low byte", 0x11, 0},
                        {"High byte", 0xC9, 0}});
        edit = BarMenu(129, "Edit", {{"Cut", 'X', 0}, {"Cut again", 'X', 0}, {"Find", 'F', 0}});
        DisableItem(edit, 1);
        other = BarMenu(130, "Other", {{"Cross", 'X', 0}});
        off = BarMenu(131, "Off", {{"Delete", 'D', 0}});
        DisableItem(off, 0);
    }
    MenuHandle file = nullptr, edit = nullptr, other = nullptr, off = nullptr;
};

} // namespace

// The key table: letters are upper-cased before the comparison, every
// modifier bit must agree with the event's keys (shift aside for '>'),
// a disabled item hides the same key further down its own menu only, and
// control characters and bytes from 0x80 never match.
TEST_F(MenuKeys, KeysAndModifiers)
{
    struct Case {
        const char *what;
        int16_t c;
        int32_t modifiers; // -1: MenuKey
        int32_t want;
    };
    const std::vector<Case> cases = {
        {"q finds Q", 'q', -1, Choice(128, 2)},
        {"Q", 'Q', -1, Choice(128, 2)},
        {"a key stored as w is never found", 'w', -1, 0},
        {"nor as W", 'W', -1, 0},
        {"shift item with shift", 'S', 0x0300, Choice(128, 3)},
        {"lower s with shift", 's', 0x0300, Choice(128, 3)},
        {"shift item without shift", 'S', 0x0100, 0},
        {"no-command item, command up", 'S', 0, Choice(128, 4)},
        {"no-command item, MenuKey", 'S', -1, 0},
        {">", '>', 0x0100, Choice(128, 5)},
        {"> with shift", '>', 0x0300, Choice(128, 5)},
        {"option item with option", 'O', 0x0900, Choice(128, 6)},
        {"option item without option", 'O', 0x0100, 0},
        {"option down, item without it", 'Q', 0x0900, 0},
        {"control item with control", 'K', 0x1100, Choice(128, 7)},
        {"control item without control", 'K', 0x0100, 0},
        {"disabled X hides its menu's later X only", 'X', -1, Choice(130, 1)},
        {"after the disabled X", 'F', -1, Choice(129, 3)},
        {"disabled menu", 'D', -1, 0},
        {"byte below space", 0x11, -1, 0},
        {"byte from 0x80", 0xC9, -1, 0},
        {"nothing", 'J', -1, 0},
    };
    for (const Case &c : cases) {
        TheMenu = 77;
        int32_t got = c.modifiers < 0 ? MenuKey(c.c) : MenuExtendedKey(c.c, (uint16_t)c.modifiers);
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(TheMenu, c.want ? (int16_t)(c.want >> 16) : 77) << c.what;
    }
}

// MenuEvent reads the low byte of the message and the event's modifiers;
// a found key flashes the title of its menu, which then stays highlighted.
TEST_F(MenuKeys, EventsAndTheFlashedTitle)
{
    EventRecord e = {};
    e.what = keyDown;
    e.message = 0x0C00 | 'f';
    e.modifiers = cmdKey;
    EXPECT_EQ(MenuEvent(&e), Choice(129, 3));
    EXPECT_EQ(gTitles, (std::vector<Title>{{129, kMenuTitleHilited}}));
    EXPECT_EQ(TeloGetHilitedMenu(), 129);
    e.modifiers = 0;
    EXPECT_EQ(MenuEvent(&e), 0);
    EXPECT_EQ(MenuEvent(nullptr), 0);
    HiliteMenu(0);
    EXPECT_EQ(TheMenu, 0);
    EXPECT_EQ(TeloGetHilitedMenu(), kNoHilitedMenu);
}

// Submenus are searched where their items are active: the choice carries
// the submenu's id and the title flashed is the walked menu's. A submenu
// absent from the list is loaded from its resource for the search and
// disposed; a cycle of submenu resources stops at a menu already on the
// path, and keys behind it are still found.
TEST_F(MenuKeys, Submenus)
{
    MenuHandle sub = MakeMenu(140, "Recent", {{"Paste special", 'P', 0}});
    _InsertMenu(sub, -1);
    MenuHandle view = BarMenu(132, "View", {{"Recent", 0, 0}, {"Loaded", 0, 0}, {"Loop", 0, 0}, {"Dead", 0, 0}});
    SetMenuItemHierarchicalID(view, 1, 140);
    SetItemCmd(view, 2, (char)kMenuHierarchicalKey);
    SetItemMark(view, 2, (char)150);
    SetItemCmd(view, 3, (char)kMenuHierarchicalKey);
    SetItemMark(view, 3, (char)160);
    SetMenuItemHierarchicalID(view, 4, 170); // no such menu anywhere
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('M', 'E', 'N', 'U'), 150,
                                MenuResource(150, "Loaded", {{"Zero", {0, 0, 0, 0}}, {"Tilt", {0, 'T', 0, 0}}})));
    // 160 leads to 161, which leads back to 160 and holds 'Y'.
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('M', 'E', 'N', 'U'), 160,
                                MenuResource(160, "Loop A", {{"To B", {0, 0x1B, 161, 0}}})));
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('M', 'E', 'N', 'U'), 161,
                                MenuResource(161, "Loop B", {{"To A", {0, 0x1B, 160, 0}}, {"Yes", {0, 'Y', 0, 0}}})));

    gTitles.clear();
    EXPECT_EQ(MenuKey('p'), Choice(140, 1));
    EXPECT_EQ(TheMenu, 132);
    EXPECT_EQ(gTitles, (std::vector<Title>{{132, kMenuTitleHilited}}));

    EXPECT_EQ(MenuKey('t'), Choice(150, 2));
    EXPECT_EQ(GetMHandle(150), nullptr);
    EXPECT_EQ(MenuKey('y'), Choice(161, 2));
    EXPECT_EQ(MenuKey('u'), 0);

    // An inactive submenu item is not searched into.
    DisableItem(view, 2);
    EXPECT_EQ(MenuKey('t'), 0);
    // The per-menu search alone: a disabled match gives 0.
    EnableItem(view, 2);
    EXPECT_EQ(telo_find_key_menu(view, 'T', cmdKey), Choice(150, 2));
    EXPECT_EQ(telo_find_key_menu(edit, 'X', cmdKey), 0);
    EXPECT_EQ(telo_find_key_menu(nullptr, 'X', cmdKey), 0);
}

// Highlighting: a second HiliteMenu or FlashMenuBar of the same id takes
// the highlight off; HiliteMenu(0) takes its id from TheMenu and clears
// it, and does nothing when TheMenu is 0; FlashMenuBar(0) draws the
// highlighted title again. A title unhighlighted is drawn in the state of
// its menu's enable bit.
TEST_F(MenuKeys, TitleHighlighting)
{
    struct Step {
        const char *what;
        void (*call)(int16_t);
        int16_t id;
        std::vector<Title> drawn;
        int16_t hilited;
    };
    const std::vector<Step> steps = {
        {"hilite 129", HiliteMenu, 129, {{129, 1}}, 129},
        {"hilite 129 again", HiliteMenu, 129, {{129, 0}}, kNoHilitedMenu},
        {"flash 0 with none", FlashMenuBar, 0, {}, kNoHilitedMenu},
        {"flash 131", FlashMenuBar, 131, {{131, 1}}, 131},
        {"flash 0 again", FlashMenuBar, 0, {{131, 3}, {131, 1}}, 131},
        {"hilite 128 over 131", HiliteMenu, 128, {{131, 3}, {128, 1}}, 128},
        {"flash 128", FlashMenuBar, 128, {{128, 0}}, kNoHilitedMenu},
        {"hilite a menu not in the list", HiliteMenu, 500, {}, 500},
    };
    for (const Step &s : steps) {
        gTitles.clear();
        s.call(s.id);
        EXPECT_EQ(gTitles, s.drawn) << s.what;
        EXPECT_EQ(TeloGetHilitedMenu(), s.hilited) << s.what;
    }
    HiliteMenu(500);
    TheMenu = 0;
    gTitles.clear();
    HiliteMenu(0);
    EXPECT_TRUE(gTitles.empty());
    EXPECT_EQ(TeloGetHilitedMenu(), kNoHilitedMenu);
    TheMenu = 130;
    HiliteMenu(0);
    EXPECT_EQ(gTitles, (std::vector<Title>{{130, 1}}));
    EXPECT_EQ(TheMenu, 0);
}

namespace {

std::vector<Rect> gPanes;
bool gOpenWhileTracking = false;

// A bar at the top of the screen laid out by the bar drawing; the mouse
// parked away from it, so only queued keys act.
class MenuSelection : public MenuSelectBase {
protected:
    void SetUp() override
    {
        MenuSelectBase::SetUp();
        InitWindows();
        MBarHeight = 20;
        _SetRect(&TeloMenuBarGrafPort.portRect, 0, 0, 640, MBarHeight);
        _SetRect(&qd.screenBits.bounds, 0, 0, 640, 480);
        file = BarMenu(128, "File", {{"New", 'N', 0}, {"Open", 'O', 0}, {"Close", 'W', 0}});
        edit = BarMenu(129, "Edit", {{"Cut", 'X', 0}, {"Copy", 'C', 0}});
        _DrawMenuBar();
        TeloSetMousePosHV(600, 460);
        gTitles.clear();
        gPanes.clear();
    }
    static void PostKeys(const std::vector<uint8_t> &keys)
    {
        for (uint8_t k : keys)
            PostEvent(keyDown, k);
    }
    MenuHandle file = nullptr, edit = nullptr;
};


int32_t RecordPane(Rect *r)
{
    gPanes.push_back(*r);
    gOpenWhileTracking = TeloIsMenuOpen();
    return 0;
}

} // namespace

// A click on a title tracks its menu under the title; a choice leaves the
// title highlighted with TheMenu set until HiliteMenu(0), no choice takes
// the highlight off. The open flag is set only while MenuSelect runs.
TEST_F(MenuSelection, ChoicesFromTheBar)
{
    MBarHook = RecordPane;
    const Rect title = (*edit)->titleRect;
    Point onEdit = {10, (int16_t)(title.left + 3)};
    PostKeys({31, 31, 13});
    EXPECT_EQ(MenuSelect(onEdit), Choice(129, 2));
    EXPECT_TRUE(gOpenWhileTracking);
    EXPECT_FALSE(TeloIsMenuOpen());
    EXPECT_EQ(TheMenu, 129);
    EXPECT_EQ(TeloGetHilitedMenu(), 129);
    ASSERT_EQ(gPanes.size(), 1u);
    EXPECT_EQ(gPanes[0].left, title.left);
    EXPECT_EQ(gPanes[0].top, title.bottom + 1);
    EXPECT_EQ(gPanes[0].right - gPanes[0].left, (int)(*edit)->menuWidth);
    HiliteMenu(0);
    EXPECT_EQ(TeloGetHilitedMenu(), kNoHilitedMenu);
    EXPECT_EQ(gTitles.back(), Title(129, 0));

    // Escape: nothing chosen, the highlight is off again.
    gTitles.clear();
    PostKeys({27});
    EXPECT_EQ(MenuSelect(Point{10, 2}), 0);
    EXPECT_EQ(gTitles, (std::vector<Title>{{128, 1}, {128, 0}}));
    EXPECT_EQ(TeloGetHilitedMenu(), kNoHilitedMenu);

    // Right moves to the next title: its highlight follows. The move
    // flushes queued keys, so Return is posted once Edit's title is lit.
    gTitles.clear();
    PostKeys({29});
    MenuHook = [] {
        static bool posted = false;
        if (!posted && TeloGetHilitedMenu() == 129) {
            PostEvent(keyDown, 13);
            posted = true;
        }
    };
    EXPECT_EQ(MenuSelect(Point{10, 2}), Choice(129, 1));
    MenuHook = nullptr;
    EXPECT_EQ(gTitles, (std::vector<Title>{{128, 1}, {128, 0}, {129, 1}}));
    HiliteMenu(0);

    // Below the bar, and on the bar past the last title: nothing.
    for (Point p : {Point{100, 5}, Point{10, 600}}) {
        EXPECT_EQ(MenuSelect(p), 0);
        EXPECT_FALSE(TeloIsMenuOpen());
    }
    MBarHook = nullptr;
}

// A pane reaching the screen's right edge is moved left to end 8 pixels
// before it.
TEST_F(MenuSelection, PaneKeptOnScreen)
{
    MBarHook = RecordPane;
    const int16_t savedRight = qd.screenBits.bounds.right;
    qd.screenBits.bounds.right = (int16_t)((*edit)->titleRect.left + 20);
    PostKeys({27});
    MenuSelect(Point{10, (int16_t)((*edit)->titleRect.left + 3)});
    qd.screenBits.bounds.right = savedRight;
    MBarHook = nullptr;
    ASSERT_EQ(gPanes.size(), 1u);
    EXPECT_EQ(gPanes[0].right, (*edit)->titleRect.left + 20 - 8);
    EXPECT_EQ(gPanes[0].right - gPanes[0].left, (int)(*edit)->menuWidth);
}

// A pop-up menu's choice comes back as it is, a system menu's too, and
// TheMenu is left as it was.
TEST_F(MenuSelection, PopUpKeepsTheMenu)
{
    MenuHandle popUp = MakeMenu(-300, "Pop", {{"One", 0, 0}, {"Two", 0, 0}});
    _InsertMenu(popUp, -1);
    TheMenu = 129;
    PostKeys({31, 31, 13});
    EXPECT_EQ(PopUpMenuSelect(popUp, 100, 100, 1), Choice(-300, 2));
    EXPECT_EQ(TheMenu, 129);
    PostKeys({27});
    EXPECT_EQ(PopUpMenuSelect(popUp, 100, 100, 1), 0);
    EXPECT_EQ(TheMenu, 129);
    EXPECT_EQ(PopUpMenuSelect(nullptr, 100, 100, 1), 0);
    _DeleteMenu(-300);
    DisposeMenu(popUp);
}

// Font names go into the menu as they are: no metacharacter or ';' is
// read, names starting with '~' stay out, 8-bit names are converted, and
// the old items are gone. The answer is the registry's count.
TEST_F(MenuSelectBase, FontMenu)
{
    // No font folder: the registry holds what the test adds and the
    // platform's defaults.
    std::string empty = TestPath("nofonts");
    mkdir(empty.c_str(), 0700);
    std::string conf = TestPath("fonts.conf");
    FILE *f = fopen(conf.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "<?xml version=\"1.0\"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n",
            empty.c_str(), empty.c_str());
    fclose(f);
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    for (const char *name : {"(X", "A;B", "~Hidden", "/K<B^1!x", "Caf\x8E"}) {
        TeloFontRec rec = {};
        rec.id = 0xFFFF;
        strcpy(rec.name, name);
        TeloAddFont(&rec);
    }
    MenuHandle menu = MakeMenu(200, "Fonts", {{"Old", 'O', 0}, {"Older", 0, 0}});
    int16_t count = TeloCreateFontMenu(menu);
    EXPECT_EQ(count, (int16_t)TeloGetNbFonts());

    std::vector<std::string> want;
    for (int32_t i = 0; i < count; i++) {
        const char *name = TeloGetFontNameFromIndex(i);
        if (name[0] != '~')
            want.push_back(strcmp(name, "Caf\x8E") == 0 ? "Caf\xC3\xA9" : name);
    }
    ASSERT_EQ(CountMItems(menu), (int16_t)want.size());
    for (int16_t n = 1; n <= CountMItems(menu); n++) {
        MenuItemRec *it = telo_localise_item_menu(menu, n);
        EXPECT_EQ(std::string(it->text), want[(size_t)(n - 1)]) << n;
        EXPECT_TRUE(IsMenuItemEnabled(menu, n)) << want[(size_t)(n - 1)];
        EXPECT_EQ(it->cmdKey, 0) << want[(size_t)(n - 1)];
        EXPECT_EQ(it->style, 0) << want[(size_t)(n - 1)];
    }
    EXPECT_EQ(std::string(telo_localise_item_menu(menu, 1)->text), "(X");
    EXPECT_EQ(std::string(telo_localise_item_menu(menu, 2)->text), "A;B");

    // Without a menu the registry is still counted.
    EXPECT_EQ(TeloCreateFontMenu(nullptr), count);
    DisposeMenu(menu);
}

namespace {

class MenuState : public MenuSelectBase {
protected:
    // The bar: 128 enabled, a null entry, 129 disabled before the dialog,
    // 130 with item 2 off by its enable bit; 140 hierarchical.
    void SetUp() override
    {
        MenuSelectBase::SetUp();
        Handle list = NewHandleMemClear(kMenuListHeaderSize + 4 * sizeof(MenuListEntry), TELO_FOURCC('t', 'e', 's', 't'));
        ASSERT_NE(list, nullptr);
        MenuListHeader *h = (MenuListHeader *)*list;
        h->barCount = 4;
        h->entries[0].menu = MakeMenu(128, "File", {{"Quit", 'Q', 0}});
        h->entries[1].menu = nullptr;
        h->entries[2].menu = MakeMenu(129, "Edit", {{"Undo", 'Z', 0}});
        h->entries[3].menu = MakeMenu(130, "View", {{"One", 0, 0}, {"Two", 0, 0}});
        SetMenuBar(list);
        DisposeHandleMem(list);
        DisableItem(GetMHandle(129), 0);
        (*GetMHandle(130))->enableFlags = 0xFFFFFFFBu;
        hier = MakeMenu(140, "Sub", {{"Deep", 'D', 0}});
        _InsertMenu(hier, -1);
    }
    static std::vector<uint32_t> Flags()
    {
        std::vector<uint32_t> out;
        for (int16_t id : {128, 129, 130, 140})
            out.push_back((*GetMHandle(id))->enableFlags);
        return out;
    }
    MenuHandle hier = nullptr;
    WindowRecord dialog = {}, inner = {};
};

} // namespace

// The enable flags of the bar menus are kept in bar order past the null
// entry and the menus disabled; the restore gives each its own flags back,
// so a menu disabled before stays disabled. Nested dialogs restore in
// reverse order; key equivalents find nothing meanwhile.
TEST_F(MenuState, SaveAndRestore)
{
    const std::vector<uint32_t> before = {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFBu, 0xFFFFFFFFu};
    ASSERT_EQ(Flags(), before);
    telo_PreserveEtatMenu(&dialog);
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{0, 0, 0, 0xFFFFFFFFu}));
    EXPECT_EQ(MenuKey('Q'), 0);
    TeloSavedMenuState *state = TeloDialogMenuState(&dialog);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->barCount, 4);
    EXPECT_EQ(state->menuList, MenuList);
    EXPECT_EQ(std::vector<uint32_t>(state->flags, state->flags + 3),
              (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFBu}));

    // A second save while one is held changes nothing; an inner dialog
    // saves the disabled state it finds.
    telo_PreserveEtatMenu(&dialog);
    telo_PreserveEtatMenu(&inner);
    telo_RestaureEtatMenu(&inner);
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{0, 0, 0, 0xFFFFFFFFu}));
    telo_RestaureEtatMenu(&dialog);
    EXPECT_EQ(Flags(), before);
    EXPECT_EQ(MenuKey('Q'), Choice(128, 1));
    EXPECT_EQ(state->flags, nullptr);
    EXPECT_EQ(state->menuList, nullptr);
    EXPECT_EQ(state->barCount, 0);

    // Nothing saved: the restore does nothing.
    telo_RestaureEtatMenu(&dialog);
    EXPECT_EQ(Flags(), before);
    telo_PreserveEtatMenu(nullptr);
    telo_RestaureEtatMenu(nullptr);
}

// A bar menu inserted while the dialog is up: the restore leaves the
// menus as they are and only frees the save.
TEST_F(MenuState, BarChangedMeanwhile)
{
    telo_PreserveEtatMenu(&dialog);
    MenuHandle added = MakeMenu(131, "Extra", {{"Go", 'G', 0}});
    _InsertMenu(added, 0);
    telo_RestaureEtatMenu(&dialog);
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{0, 0, 0, 0xFFFFFFFFu}));
    EXPECT_EQ(TeloDialogMenuState(&dialog)->flags, nullptr);
}

// The Edit menu is the first whose first plain 'X' item is item 3 with 'C'
// and 'V' after it; an 'X' elsewhere sends the search to the next menu,
// a wrong fourth or fifth item ends it.
TEST_F(MenuSelectBase, EditMenu)
{
    const std::vector<Item> good = {{"Undo", 'Z', 0}, {"-", 0, 0}, {"Cut", 'X', 0}, {"Copy", 'C', 0},
                                    {"Paste", 'V', 0}};
    struct Case {
        const char *what;
        std::vector<std::vector<Item>> menus; // ids 128 on
        int16_t want;                          // 0: not found
    };
    const std::vector<Case> cases = {
        {"plain", {good}, 128},
        {"X as item 4, then a good one",
         {{{"a", 0, 0}, {"b", 0, 0}, {"c", 0, 0}, {"Cut", 'X', 0}, {"Copy", 'C', 0}, {"Paste", 'V', 0}}, good},
         129},
        {"a fifth item with another key ends the search",
         {{{"a", 0, 0}, {"b", 0, 0}, {"Cut", 'X', 0}, {"Copy", 'C', 0}, {"Paste", 'P', 0}}, good},
         0},
        {"no fifth item", {{{"a", 0, 0}, {"b", 0, 0}, {"Cut", 'X', 0}, {"Copy", 'C', 0}}, good}, 0},
        {"shifted X is not plain",
         {{{"a", 0, 0}, {"b", 0, 0}, {"Cut", 'X', kMenuShiftModifier}, {"Copy", 'C', 0}, {"Paste", 'V', 0}}}, 0},
        {"no X anywhere", {{{"a", 'A', 0}}}, 0},
    };
    for (const Case &c : cases) {
        ClearMenuBar();
        std::vector<MenuHandle> made;
        int16_t id = 128;
        for (const std::vector<Item> &items : c.menus)
            made.push_back(BarMenu(id++, "M", items));
        int16_t found = 0;
        EXPECT_EQ(telo_TrouveMenuEdit(&found), c.want != 0) << c.what;
        if (c.want) {
            EXPECT_EQ(found, c.want) << c.what;
        }
        ClearMenuBar();
        for (MenuHandle m : made)
            DisposeMenu(m);
    }

    // Disabled menus and submenu items are passed over.
    ClearMenuBar();
    MenuHandle off = BarMenu(128, "Off", good);
    DisableItem(off, 0);
    MenuHandle sub = BarMenu(129, "Sub", good);
    SetMenuItemHierarchicalID(sub, 3, 140);
    MenuHandle edit = BarMenu(130, "Edit", good);
    int16_t found = 0;
    EXPECT_TRUE(telo_TrouveMenuEdit(&found));
    EXPECT_EQ(found, 130);
    (void)edit;
}
