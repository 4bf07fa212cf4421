// Menu letters and tracking without a display: letters from 'wmnu' strings
// and the automatic passes, fixed letters, the bar lookup behind Alt plus a
// letter, active items, the submenu delay from the theme, and the tracking
// loop driven by queued key events (choice, Escape, wrapping between bar
// menus, letters, flashing).
#include "Accessors.h"
#include "Collections.h"
#include "CursorMouse.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuTracking.h"
#include "MenuSelect.h"
#include "Dialogs.h"
#include "Menus.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "Appearance.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "UTFText.h"
#include "WindowProc.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The interface language and the theme's flash count, chosen by each test.
static int16_t gLanguage = 0;
static int16_t gFlashes = 0;
extern "C" int16_t TeloGetLangue(void) { return gLanguage; }
extern "C" int16_t TeloGetNbFlashesMenu(void) { return gFlashes; }
// The dialog edit commands, recorded.
static std::vector<std::string> gEdits;
extern "C" void DlgCut(WindowPtr) { gEdits.push_back("cut"); }
extern "C" void DlgPaste(WindowPtr) { gEdits.push_back("paste"); }
extern "C" void DlgSelectAll(WindowPtr) { gEdits.push_back("select all"); }

namespace {

const ResType kLettersType = TELO_FOURCC('w', 'm', 'n', 'u');
const uint32_t kThemeValue = TELO_FOURCC('t', 'v', 'a', 'l');

struct Letter {
    std::string text;
    char letter; // 0 none
    int pos;     // -1 none
};

Letter TitleLetter(MenuHandle m)
{
    return {(*m)->title, (char)(*m)->mnemonicLetter, (*m)->mnemonicPos};
}

std::vector<Letter> ItemLetters(MenuHandle m)
{
    std::vector<Letter> out;
    for (MenuItemRec *it = (*m)->firstItem; it; it = it->next)
        out.push_back({it->text ? it->text : "", (char)it->mnemonicLetter, it->mnemonicPos});
    return out;
}

void ExpectLetters(const std::vector<Letter> &got, const std::vector<Letter> &want, const char *what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].text, want[i].text) << what << " item " << i + 1;
        EXPECT_EQ(got[i].letter, want[i].letter) << what << " item " << i + 1;
        EXPECT_EQ(got[i].pos, want[i].pos) << what << " item " << i + 1;
    }
}

MenuHandle MakeMenu(int16_t id, const char *title, const std::vector<const char *> &items)
{
    MenuHandle m = NewMenu(id, title);
    for (const char *t : items)
        AppendMenuItemUTF(m, t);
    return m;
}

class MenuTracking : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLanguage = 0;
        gFlashes = 0;
        TeloSetMenuAutoShortcuts(false, false);
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        CreateResFile("Letters.rsr");
        ref = OpenResFile("Letters.rsr");
        ASSERT_GT(ref, 0);
        InitMenus();
    }
    void TearDown() override { CloseResFile(ref); }
    static void AddLetters(int16_t id, const std::string &s, bool terminated = true)
    {
        std::vector<unsigned char> bytes(s.begin(), s.end());
        if (terminated)
            bytes.push_back(0);
        ASSERT_TRUE(AddTestResource(kLettersType, id, bytes));
    }
    int16_t ref = 0;
};

} // namespace

// Letters from 'wmnu' strings and the automatic passes: upper case first,
// then digits, word starts, any lower case, and with the second switch the
// first free character, appended in parentheses when the text lacks it.
TEST_F(MenuTracking, LettersFromResourceAndPasses)
{
    struct Case {
        const char *what;
        const char *letters; // null: no 'wmnu'
        int16_t language;
        bool allItems, lastResort;
        const char *title;
        std::vector<const char *> items;
        Letter wantTitle;
        std::vector<Letter> wantItems;
    };
    const std::vector<Case> cases = {
        {"F** on Fichier", "F**", 0, false, false, "Fichier", {"Ouvrir", "Ouvrir recent", "Enregistrer"},
         {"Fichier", 'F', 0},
         {{"Ouvrir", 'O', 0}, {"Ouvrir recent", 'R', 3}, {"Enregistrer", 'E', 0}}},
        // The title's letter shown apart in language 5; automatic letters
        // stay in their text, explicit ones are shown apart too.
        {"language 5", "F*x", 5, false, false, "Fichier", {"Ouvrir", "Texte"},
         {"Fichier (F)", 'F', 9}, {{"Ouvrir", 'O', 0}, {"Texte (x)", 'X', 7}}},
        // o and k taken: only the last resort finds a letter, "a".
        {"ok last resort", "_ok*", 0, false, true, "Edit", {"on", "kit", "ok"},
         {"Edit", 0, -1}, {{"on", 'O', 0}, {"kit", 'K', 0}, {"ok (a)", 'A', 4}}},
        {"ok without last resort", "_ok*", 0, false, false, "Edit", {"on", "kit", "ok"},
         {"Edit", 0, -1}, {{"on", 'O', 0}, {"kit", 'K', 0}, {"ok", 0, -1}}},
        // "_" gives none; an explicit letter missing from its text is
        // appended; past the end a last "*" repeats, anything else gives none.
        {"explicit and none", "E_z*", 0, false, false, "Edit", {"Undo", "Cut", "Copy 2", "Paste"},
         {"Edit", 'E', 0}, {{"Undo", 0, -1}, {"Cut (z)", 'Z', 5}, {"Copy 2", 'C', 0}, {"Paste", 'P', 0}}},
        {"past the end without *", "Ea", 0, false, false, "Edit", {"alpha", "beta"},
         {"Edit", 'E', 0}, {{"alpha", 'A', 0}, {"beta", 0, -1}}},
        {"digits then word starts", "V*", 0, false, false, "View", {"Zoom", "Zoom 2", "zoom out", "sizes"},
         {"View", 'V', 0}, {{"Zoom", 'Z', 0}, {"Zoom 2", '2' & 0xDF, 5}, {"zoom out", 'O', 1}, {"sizes", 'S', 0}}},
        {"any lower case last", "V*", 0, false, false, "View", {"ab", "ab", "ab"},
         {"View", 'V', 0}, {{"ab", 'A', 0}, {"ab", 'B', 1}, {"ab", 0, -1}}},
        // The first switch makes every item automatic, whatever 'wmnu' says.
        {"all items automatic", "F_x", 0, true, false, "File", {"New", "Close"},
         {"File", 'F', 0}, {{"New", 'N', 0}, {"Close", 'C', 0}}},
        // Separators never take a letter, even from the last resort.
        {"separator", "F*", 0, false, true, "File", {"New", "-", "Quit"},
         {"File", 'F', 0}, {{"New", 'N', 0}, {"-", 0, -1}, {"Quit", 'Q', 0}}},
        {"no resource", nullptr, 0, false, false, "File", {"New"}, {"File", 0, -1}, {{"New", 0, -1}}},
    };
    int16_t id = 300;
    for (const Case &c : cases) {
        gLanguage = c.language;
        TeloSetMenuAutoShortcuts(c.allItems, c.lastResort);
        if (c.letters)
            AddLetters(id, c.letters);
        MenuHandle m = MakeMenu(id, c.title, c.items);
        TeloInitRaccMenu(m, id);
        ExpectLetters({TitleLetter(m)}, {c.wantTitle}, c.what);
        ExpectLetters(ItemLetters(m), c.wantItems, c.what);
        DisposeMenu(m);
        id++;
    }
}

// A 'wmnu' without its terminator ends with the resource: the bytes after
// it in memory are never read as instructions.
TEST_F(MenuTracking, UnterminatedLettersEndWithTheResource)
{
    AddLetters(400, "Ex", false);
    MenuHandle m = MakeMenu(400, "Edit", {"xray", "yak", "zoo"});
    TeloInitRaccMenu(m, 400);
    ExpectLetters(ItemLetters(m), {{"xray", 'X', 0}, {"yak", 0, -1}, {"zoo", 0, -1}}, "unterminated");
    DisposeMenu(m);
}

// Letters are read from the menu's 'wmnu' when it is loaded from 'MENU'.
TEST_F(MenuTracking, LoadedMenusGetTheirLetters)
{
    std::vector<unsigned char> menu = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 'F', 'i', 'l', 'e'};
    for (const char *t : {"Open", "Close"}) {
        menu.push_back((uint8_t)strlen(t));
        menu.insert(menu.end(), t, t + strlen(t));
        menu.insert(menu.end(), {0, 0, 0, 0});
    }
    menu.push_back(0);
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('M', 'E', 'N', 'U'), 410, menu));
    AddLetters(410, "F*l");
    MenuHandle m = _GetMenu(410);
    ASSERT_NE(m, nullptr);
    ExpectLetters({TitleLetter(m)}, {{"File", 'F', 0}}, "title");
    ExpectLetters(ItemLetters(m), {{"Open", 'O', 0}, {"Close", 'L', 1}}, "items");
    DisposeMenu(m);
}

TEST_F(MenuTracking, FixedLetters)
{
    MenuHandle m = MakeMenu(1, "Fichier", {"Ouvrir", ""});
    EXPECT_TRUE(TeloFixeRaccourciMenu(m, 1, 'v'));
    ExpectLetters(ItemLetters(m), {{"Ouvrir", 'V', 2}, {"", 0, -1}}, "found");
    // Missing character, empty text: false and nothing changes.
    EXPECT_FALSE(TeloFixeRaccourciMenu(m, 1, 'z'));
    EXPECT_FALSE(TeloFixeRaccourciMenu(m, 1, 'O' + 32)); // exact match only
    EXPECT_FALSE(TeloFixeRaccourciMenu(m, 2, 'a'));
    ExpectLetters(ItemLetters(m), {{"Ouvrir", 'V', 2}, {"", 0, -1}}, "unchanged");
    EXPECT_TRUE(TeloFixeRaccourciMenu(m, 0, 'c'));
    ExpectLetters({TitleLetter(m)}, {{"Fichier", 'C', 2}}, "title");
    EXPECT_FALSE(TeloFixeRaccourciMenu(m, 0, 'x'));
    ExpectLetters({TitleLetter(m)}, {{"Fichier", 'C', 2}}, "title unchanged");
    EXPECT_TRUE(TeloFixeRaccourciMenu(m, 9, 'x')); // no such item
    EXPECT_FALSE(TeloFixeRaccourciMenu(nullptr, 1, 'x'));
    DisposeMenu(m);
}

TEST_F(MenuTracking, ActiveItems)
{
    MenuHandle m = MakeMenu(1, "M", {"On", "(Off", "-", ""});
    EXPECT_TRUE(TeloIsActiveMenuItem(m, 0));
    EXPECT_TRUE(TeloIsActiveMenuItem(m, 1));
    EXPECT_FALSE(TeloIsActiveMenuItem(m, 2));
    EXPECT_FALSE(TeloIsActiveMenuItem(m, 3)); // a separator, even enabled
    EnableItem(m, 3);
    EXPECT_FALSE(TeloIsActiveMenuItem(m, 3));
    EXPECT_FALSE(TeloIsActiveMenuItem(m, 4));
    EXPECT_FALSE(TeloIsActiveMenuItem(m, 5));
    DisableItem(m, 0);
    EXPECT_FALSE(TeloIsActiveMenuItem(m, 0));
    EXPECT_FALSE(TeloIsActiveMenuItem(m, 1));
    EXPECT_FALSE(TeloIsActiveMenuItem(nullptr, 0));
    DisposeMenu(m);
}

// Alt plus a letter: the first bar menu with that title letter, the key
// taken in either case; submenus and menus without a letter never match.
TEST_F(MenuTracking, BarLookupByTitleLetter)
{
    Rect r;
    EXPECT_FALSE(TeloRechercheRaccourciMenuBar('f', &r)); // empty bar
    MenuHandle sub = MakeMenu(10, "Formats", {"A"});
    MenuHandle file = MakeMenu(11, "Fichier", {"Ouvrir"});
    MenuHandle none = MakeMenu(12, "Aide", {"Index"});
    ASSERT_TRUE(TeloFixeRaccourciMenu(sub, 0, 'F'));
    ASSERT_TRUE(TeloFixeRaccourciMenu(file, 0, 'F'));
    (*sub)->titleRect = {0, 0, 20, 50};
    (*file)->titleRect = {0, 60, 20, 120};
    _InsertMenu(sub, -1);
    _InsertMenu(none, 0);
    EXPECT_FALSE(TeloRechercheRaccourciMenuBar('f', &r)); // only the submenu has F
    _InsertMenu(file, 0);
    ASSERT_TRUE(TeloRechercheRaccourciMenuBar('f', &r));
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.right, 120);
    EXPECT_TRUE(TeloRechercheRaccourciMenuBar('F', &r));
    EXPECT_FALSE(TeloRechercheRaccourciMenuBar(' ', &r)); // space & 0xDF is "no letter"
    EXPECT_FALSE(TeloRechercheRaccourciMenuBar('x', &r));
}

// 25 ticks without a theme value; the theme's value 3 otherwise; none at
// all at animation speed 100.
TEST_F(MenuTracking, SubmenuDelayFromTheme)
{
    Collection theme = TeloCurrentTheme();
    ASSERT_NE(theme, nullptr);
    RemoveCollectionItem(theme, kThemeValue, 2);
    RemoveCollectionItem(theme, kThemeValue, 3);
    EXPECT_EQ(TeloGetSubmenuDelay(), 25);
    int16_t delay = 8, speed = 50;
    AddCollectionItem(theme, kThemeValue, 3, sizeof delay, &delay);
    AddCollectionItem(theme, kThemeValue, 2, sizeof speed, &speed);
    EXPECT_EQ(TeloGetSubmenuDelay(), 8);
    speed = 100;
    AddCollectionItem(theme, kThemeValue, 2, sizeof speed, &speed);
    EXPECT_EQ(TeloGetSubmenuDelay(), 0);
    RemoveCollectionItem(theme, kThemeValue, 2);
    RemoveCollectionItem(theme, kThemeValue, 3);
}

namespace {

// A menu definition that lays items out as the default one does and logs
// the choose messages: (item highlighted before, highlighted after).
std::vector<std::pair<int16_t, int16_t>> gChooses;

void LoggingMenuProc(int16_t message, MenuHandle menu, Rect *rect, Point hit, int16_t *item)
{
    if (message == mSizeMsg) {
        int16_t y = 0;
        for (MenuItemRec *it = (*menu)->firstItem; it; it = it->next) {
            it->itemRect = {y, 0, (int16_t)(y + 18), 120};
            y = (int16_t)(y + 18);
        }
        (*menu)->menuWidth = 120;
        (*menu)->menuHeight = (uint16_t)y;
        return;
    }
    if (message != mChooseMsg || !item)
        return;
    int16_t before = *item, after = 0, k = 1;
    for (MenuItemRec *it = (*menu)->firstItem; it; it = it->next, k++)
        if (_PtInRect(hit, &it->itemRect))
            after = k;
    (void)rect;
    gChooses.push_back({before, after});
    *item = after;
}

MenuHandle BarMenu(int16_t id, const char *title, const std::vector<const char *> &items, int16_t left)
{
    MenuHandle m = MakeMenu(id, title, items);
    (*m)->menuProc = LoggingMenuProc;
    CalcMenuSize(m);
    (*m)->titleRect = {0, left, 20, (int16_t)(left + 60)};
    _InsertMenu(m, 0);
    return m;
}

void PostKeys(const std::vector<uint8_t> &keys)
{
    for (uint8_t k : keys)
        PostEvent(keyDown, k);
}

// Tracks menu with its pane at a fixed place, the mouse parked far away.
int32_t Track(MenuHandle menu, MenuHandle *next = nullptr)
{
    TeloSetMousePosHV(600, 460);
    Rect pane = {40, (*menu)->titleRect.left, (int16_t)(40 + (*menu)->menuHeight),
                 (int16_t)((*menu)->titleRect.left + (*menu)->menuWidth)};
    int32_t result = -1;
    MenuHandle moved = TeloMenuSelectWindows(menu, &pane, nullptr, &result, 0, 1);
    if (next)
        *next = moved;
    return result;
}

} // namespace

class MenuTrackingKeys : public MenuTracking {
protected:
    void SetUp() override
    {
        MenuTracking::SetUp();
        InitWindows();
        gChooses.clear();
        AddLetters(128, "F**");
        file = BarMenu(128, "Fichier", {"Ouvrir", "Ouvrir recent", "-", "Enregistrer"}, 0);
        TeloInitRaccMenu(file, 128);
        edit = BarMenu(129, "Edition", {"Couper", "Copier"}, 60);
        help = BarMenu(130, "Aide", {"Index"}, 120);
    }
    MenuHandle file = nullptr, edit = nullptr, help = nullptr;
};

// Down moves the highlight (skipping separators, wrapping); Return
// chooses it, a letter chooses its item, Escape ends without a choice;
// every pane is gone afterwards.
TEST_F(MenuTrackingKeys, KeysChooseItems)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> keys;
        int32_t want;
    };
    const std::vector<Case> cases = {
        {"down, return", {31, 31, 13}, (128 << 16) + 2},
        {"down past the separator", {31, 31, 31, 13}, (128 << 16) + 4},
        {"down wraps to the first", {31, 31, 31, 31, 13}, (128 << 16) + 1},
        {"up wraps to the last", {30, 13}, (128 << 16) + 4},
        {"letter r", {'r'}, (128 << 16) + 2},
        {"letter E", {'E'}, (128 << 16) + 4},
        {"escape", {27}, 0},
        {"unknown letter then escape", {'z', 27}, 0},
    };
    for (const Case &c : cases) {
        FlushEvents(everyEvent, 0);
        PostKeys(c.keys);
        TheMenu = 0;
        EXPECT_EQ(Track(file), c.want) << c.what;
        EXPECT_EQ(TheMenu, c.want ? 128 : 0) << c.what;
        EXPECT_EQ(WindowPaneList, nullptr) << c.what;
        EXPECT_FALSE(TeloIsInMenu()) << c.what;
    }
}

// Right from the last bar menu wraps to the first, left from the first to
// the last: the tracking returns the menu to track next, with no choice.
TEST_F(MenuTrackingKeys, ArrowsMoveAlongTheBar)
{
    MenuHandle next = nullptr;
    PostKeys({29});
    EXPECT_EQ(Track(help, &next), 0);
    EXPECT_EQ(next, file);
    PostKeys({29});
    Track(file, &next);
    EXPECT_EQ(next, edit);
    PostKeys({28});
    Track(file, &next);
    EXPECT_EQ(next, help);
    PostKeys({27});
    Track(file, &next);
    EXPECT_EQ(next, nullptr);
}

// The chosen item flashes as often as the theme says: each flash draws it
// without and then with its highlight.
TEST_F(MenuTrackingKeys, ChosenItemFlashes)
{
    for (int16_t flashes : {0, 3}) {
        gFlashes = flashes;
        gChooses.clear();
        PostKeys({31, 31, 13});
        EXPECT_EQ(Track(file), (128 << 16) + 2);
        // Down highlights item 1, then 2; then the flashes.
        std::vector<std::pair<int16_t, int16_t>> want = {{0, 1}, {1, 2}};
        for (int i = 0; i < flashes; i++) {
            want.push_back({2, 0});
            want.push_back({0, 2});
        }
        EXPECT_EQ(gChooses, want) << flashes << " flashes";
    }
}

// A submenu opens with Right and is left with Escape, back in its parent;
// a choice in it carries the submenu's id.
TEST_F(MenuTrackingKeys, SubmenusByKeys)
{
    MenuHandle sub = MakeMenu(140, "Recent", {"One", "Two"});
    (*sub)->menuProc = LoggingMenuProc;
    _InsertMenu(sub, -1);
    SetMenuItemHierarchicalID(edit, 2, 140);
    PostKeys({31, 31, 29, 31, 31, 13});
    EXPECT_EQ(Track(edit), (140 << 16) + 2);
    PostKeys({31, 31, 29, 27, 30, 13});
    EXPECT_EQ(Track(edit), (129 << 16) + 1);
    EXPECT_EQ(WindowPaneList, nullptr);
}

// Closing all menus ends the tracking at once, with no next menu.
TEST_F(MenuTrackingKeys, CloseAllEndsTracking)
{
    MenuHook = [] { TeloWindowsFermeMenus(); };
    MenuHandle next = nullptr;
    PostKeys({29});
    EXPECT_EQ(Track(file, &next), 0);
    EXPECT_EQ(next, nullptr);
    MenuHook = nullptr;
}

// The contextual edit menu, built in code when its resource is absent
// (French under language 0): the chosen item runs the dialog's edit
// command; Escape runs none. The menu leaves the list again and the
// highlighted title is kept.
TEST_F(MenuTrackingKeys, ContextualEditMenu)
{
    struct Case {
        std::vector<uint8_t> keys;
        bool handled;
        std::vector<std::string> edits;
    };
    const std::vector<Case> cases = {
        {{31, 31, 31, 13}, true, {"paste"}},
        {{30, 13}, true, {"select all"}},
        {{27}, false, {}},
    };
    for (const Case &c : cases) {
        gEdits.clear();
        TheMenu = 129;
        PostKeys(c.keys);
        EXPECT_EQ(GereMenuCutCopyPaste(nullptr, Point{100, 100}), c.handled);
        EXPECT_EQ(gEdits, c.edits);
        EXPECT_EQ(TheMenu, 129);
        EXPECT_EQ(GetMHandle(kContextualEditMenuID), nullptr);
        EXPECT_EQ(WindowPaneList, nullptr);
    }
}

// Panes live in their own list, front first, never in the window list;
// their bound is the union of their frames, empty when none is open.
TEST_F(MenuTrackingKeys, PanesAndTheirBound)
{
    Rect bound;
    TeloGetMenuPaneBoundRect(&bound);
    EXPECT_TRUE(EmptyRect(&bound));
    Rect a = {10, 10, 50, 60}, b = {30, 100, 80, 150};
    WindowPtr first = TeloNewMenuPaneWindow(&a, 0, kMenuPaneBarClass);
    WindowPtr second = TeloNewMenuPaneWindow(&b, 0, kMenuPaneSubmenuClass);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(WindowPaneList, second);
    EXPECT_EQ(second->nextWindow, first);
    EXPECT_EQ(second->windowClass, (uint32_t)kMenuPaneSubmenuClass);
    EXPECT_EQ(second->windowKind, kMenuPaneWindowKind);
    for (WindowPtr w = WindowList; w; w = w->nextWindow)
        EXPECT_TRUE(w != first && w != second);
    TeloGetMenuPaneBoundRect(&bound);
    const Rect &m = first->port.frameMargins;
    EXPECT_EQ(bound.left, 10 - m.left);
    EXPECT_EQ(bound.top, 10 - m.top);
    EXPECT_EQ(bound.right, 150 + m.right);
    EXPECT_EQ(bound.bottom, 80 + m.bottom);
    TeloCloseMenuPaneWindow(second);
    EXPECT_EQ(WindowPaneList, first);
    TeloCloseMenuPaneWindow(first);
    TeloCloseMenuPaneWindow(nullptr);
    TeloGetMenuPaneBoundRect(&bound);
    EXPECT_TRUE(EmptyRect(&bound));
}

// A window left to update behind an open menu does not keep the tracking
// loop from sleeping: each turn with nothing to do waits its two ticks
// (the update used to come back at every turn, and the loop to take a
// whole core while the menu stood open). The update is still there after.
TEST_F(MenuTrackingKeys, AWindowToUpdateLetsEachTurnSleep)
{
    Rect r = {100, 100, 300, 400};
    WindowPtr w = NewCWindow(nullptr, &r, "score", true, 0, (WindowPtr)-1, true, 0);
    ASSERT_NE(w, nullptr);
    _SetPort(&w->port);
    Rect all = w->port.portRect;
    InvalRect(&all);
    static int turns;
    turns = 0;
    MenuHook = [] {
        if (++turns == 10)
            PostEvent(keyDown, 27);
    };
    const uint32_t start = TickCount();
    EXPECT_EQ(Track(file), 0);
    const uint32_t elapsed = TickCount() - start;
    MenuHook = nullptr;
    EXPECT_GE(turns, 10);
    EXPECT_GE(elapsed, 16u) << "ten turns took " << elapsed << " ticks";
    EXPECT_FALSE(EmptyRgn(w->updateRgn)) << "the window's update was lost";
    DisposeWindow(w);
}

namespace {

// A skinned look's menu definition as far as a pane's first paint goes:
// each item's text on whatever ground the pane has, drawn with no call
// that would give the port its pixels (the theme's brush is a pattern,
// and text leaves a port without pixels as it is).
void TextMenuProc(int16_t message, MenuHandle menu, Rect *rect, Point hit, int16_t *item)
{
    if (message != mDrawMsg) {
        LoggingMenuProc(message, menu, rect, hit, item);
        return;
    }
    qd.thePort->txFont = (int16_t)TeloGetFontIDFromName("Fixture Latin");
    qd.thePort->txSize = 12;
    for (MenuItemRec *it = (*menu)->firstItem; it; it = it->next) {
        _MoveTo((int16_t)(it->itemRect.left + 4), (int16_t)(it->itemRect.bottom - 4));
        UTFDrawText(qd.thePort, it->text, 0, (int32_t)strlen(it->text), 0);
    }
}

const int16_t kMenuPaneBrush = 103;

// The dark pixels of the pane's item rectangles, item by item, read once
// the pane shows.
std::vector<int> gInkByItem;

void ReadPaneInk()
{
    WindowPtr pane = WindowPaneList;
    if (!pane || !gInkByItem.empty())
        return;
    const GrafPort &port = pane->port;
    const uint8_t *base = (const uint8_t *)port.originPixel;
    MenuHandle menu = GetMHandle(128);
    for (MenuItemRec *it = menu && base ? (*menu)->firstItem : nullptr; it; it = it->next) {
        int dark = 0;
        for (int y = it->itemRect.top; y < it->itemRect.bottom; y++)
            for (int x = it->itemRect.left; x < it->itemRect.right; x++) {
                const uint8_t *p = base + (size_t)y * port.portBits.rowBytes + (size_t)x * 4;
                dark += p[0] < 128 && p[1] < 128 && p[2] < 128;
            }
        gInkByItem.push_back(dark);
    }
    PostEvent(keyDown, 27);
}

} // namespace

// A pane is drawn before it shows: what its menu definition draws then is
// in its pixels at its first paint, every item inked. Under a skinned
// theme the pane's pixels came only with the first separator's line, and
// the items above it stayed blank until the mouse passed over them.
TEST_F(MenuTrackingKeys, EveryItemIsInTheFirstPaintOfAPane)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    // A skinned theme whose pane brush is a picture, as Ardoise's: the
    // pane's ground is a pattern.
    const uint8_t skinned = 0;
    AddCollectionItem(TeloCurrentTheme(), kThemeValue, 5, 1, &skinned);
    const int16_t side = 8;
    std::vector<uint8_t> brush(4 + side * side * 4, 0);
    memcpy(brush.data(), &side, 2);
    memcpy(brush.data() + 2, &side, 2);
    for (size_t i = 0; i < (size_t)side * side; i++) {
        uint8_t *q = brush.data() + 4 + i * 4;
        q[0] = 248, q[1] = 245, q[2] = 243;
    }
    AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 'b', 'r', 'h'), kMenuPaneBrush, (int32_t)brush.size(),
                      brush.data());
    (*file)->menuProc = TextMenuProc;
    gInkByItem.clear();
    MenuHook = ReadPaneInk;
    EXPECT_EQ(Track(file), 0);
    MenuHook = nullptr;
    TeloFreeThemeBrushes();
    TeloSetCurrentTheme(nullptr, "");
    ASSERT_EQ(gInkByItem.size(), 4u);
    for (size_t i = 0; i < gInkByItem.size(); i++)
        EXPECT_GT(gInkByItem[i], 10) << "item " << i + 1;
}
