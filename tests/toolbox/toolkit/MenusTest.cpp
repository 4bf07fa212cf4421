// Menus: item texts with their metacharacters and ';' splitting, insertion
// points, cuts that keep whole characters, 'MENU' and 'MBAR' resources,
// the menu list, resource names as items and shared item images.
#include "Accessors.h"
#include "EventTargets.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "VectMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace menus_test {

namespace {

const ResType kMenuType = TELO_FOURCC('M', 'E', 'N', 'U');
const ResType kBarType = TELO_FOURCC('M', 'B', 'A', 'R');

struct ItemView {
    std::string text;
    int key, style, icon, mark, enabled;
};

std::vector<ItemView> Items(MenuHandle m)
{
    std::vector<ItemView> out;
    for (MenuItemRec *it = (*m)->firstItem; it; it = it->next)
        out.push_back({it->text ? it->text : "", it->cmdKey, it->style, it->icon, it->mark, it->enabled});
    return out;
}

std::vector<std::string> Texts(MenuHandle m)
{
    std::vector<std::string> out;
    for (const ItemView &v : Items(m))
        out.push_back(v.text);
    return out;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        CreateResFile("Menus.rsr");
        ref = OpenResFile("Menus.rsr");
        ASSERT_GT(ref, 0);
        InitMenus();
    }
    void TearDown() override { CloseResFile(ref); }
    static void Add(ResType type, int16_t id, const std::vector<unsigned char> &bytes, const char *name = "")
    {
        ASSERT_TRUE(AddTestResource(type, id, bytes, name));
    }
    // A 'MENU': id, 8 unread bytes, the enable flags, the title, then per
    // item its text and the icon, key, mark and style bytes; 0 ends.
    static std::vector<unsigned char> MenuBytes(uint32_t flags, const std::string &title,
                                                const std::vector<std::pair<std::string, std::array<uint8_t, 4>>> &items)
    {
        std::vector<unsigned char> b = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back((uint8_t)(flags >> shift));
        b.push_back((uint8_t)title.size());
        b.insert(b.end(), title.begin(), title.end());
        for (const auto &item : items) {
            b.push_back((uint8_t)item.first.size());
            b.insert(b.end(), item.first.begin(), item.first.end());
            b.insert(b.end(), item.second.begin(), item.second.end());
        }
        b.push_back(0);
        return b;
    }
    int16_t ref = 0;
};

struct MetaCase {
    const char *text;
    std::vector<ItemView> items;
};

} // namespace

// Metacharacters at the front set attributes and are dropped; ';' splits
// into items, and an empty piece after the first ends the insertion.
TEST_F(Menus, TextsSetAttributesAndSplitIntoItems)
{
    const std::vector<MetaCase> cases = {
        {"/QQuit", {{"Quit", 'Q', 0, 0, 0, 1}}},
        {"Quit/Q", {{"Quit/Q", 0, 0, 0, 0, 1}}},
        {"<B<IItalic", {{"Italic", 0, 2, 0, 0, 1}}},
        {"(Save", {{"Save", 0, 0, 0, 0, 0}}},
        {"\\(x", {{"(x", 0, 0, 0, 0, 1}}},
        {"^3Icon", {{"Icon", 0, 0, 3, 0, 1}}},
        {"!XMarked", {{"Marked", 0, 0, 0, 'X', 1}}},
        {"/", {{"", 0, 0, 0, 0, 1}}},
        {"", {{"", 0, 0, 0, 0, 1}}},
        {"-", {{"-", 0, 0, 0, 0, 0}}},
        {"A;;B", {{"A", 0, 0, 0, 0, 1}}},
        {";B", {{"", 0, 0, 0, 0, 1}, {"B", 0, 0, 0, 0, 1}}},
        {"X;-", {{"X", 0, 0, 0, 0, 1}, {"-", 0, 0, 0, 0, 1}}},
    };
    for (const MetaCase &c : cases) {
        MenuHandle m = NewMenu(1, "M");
        AppendMenuItemUTF(m, c.text);
        std::vector<ItemView> got = Items(m);
        ASSERT_EQ(got.size(), c.items.size()) << c.text;
        for (size_t i = 0; i < got.size(); i++) {
            const ItemView &g = got[i], &w = c.items[i];
            EXPECT_EQ(g.text, w.text) << c.text;
            EXPECT_EQ(g.key, w.key) << c.text;
            EXPECT_EQ(g.style, w.style) << c.text;
            EXPECT_EQ(g.icon, w.icon) << c.text;
            EXPECT_EQ(g.mark, w.mark) << c.text;
            EXPECT_EQ(g.enabled, w.enabled) << c.text;
        }
        DisposeMenu(m);
    }
}

// New items go after the given item and push the later ones down; -1 and
// numbers past the end append.
TEST_F(Menus, InsertionPointsAndAppending)
{
    MenuHandle m = NewMenu(1, "M");
    for (const char *t : {"1", "2", "3", "4", "5"})
        AppendMenuItemUTF(m, t);
    InsMenuItemUTF(m, "Alpha;Beta;Gamma", 2);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"1", "2", "Alpha", "Beta", "Gamma", "3", "4", "5"}));
    InsMenuItem(m, "Last", -1);
    InsMenuItem(m, "Later", 100);
    InsMenuItem(m, "First", 0);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"First", "1", "2", "Alpha", "Beta", "Gamma", "3", "4", "5",
                                                  "Last", "Later"}));
    EXPECT_EQ(CountMItems(m), 11);
    DelMenuItem(m, 1);
    DelMenuItem(m, 99);
    EXPECT_EQ(CountMItems(m), 10);
    EXPECT_EQ(CountMItems(nullptr), 0);
    DisposeMenu(m);
}

// Enable state rules: only an exactly-1 byte is disabled, item 0 is the
// whole menu; unchanged modifiers are refused; missing items give the
// stated defaults.
TEST_F(Menus, ItemStateAndMissingItems)
{
    MenuHandle m = NewMenu(1, "M");
    AppendMenuItemUTF(m, "A");
    telo_localise_item_menu(m, 1)->enabled = 2;
    DisableItem(m, 1);
    EXPECT_EQ(telo_localise_item_menu(m, 1)->enabled, 2);
    DisableItem(m, 0);
    EXPECT_FALSE(IsMenuItemEnabled(m, 0));
    EnableItem(m, 0);
    EXPECT_TRUE(IsMenuItemEnabled(m, 0));
    EXPECT_EQ(SetMenuItemModifiers(m, 1, kMenuShiftModifier), 0);
    EXPECT_EQ(SetMenuItemModifiers(m, 1, kMenuShiftModifier), -50);
    uint8_t modifiers = 9;
    EXPECT_EQ(GetMenuItemModifiers(m, 5, &modifiers), -50);
    EXPECT_EQ(modifiers, 0);
    CheckItem(m, 1, true);
    int16_t mark = 0, icon = 7;
    GetItemMark(m, 1, &mark);
    EXPECT_EQ(mark, kMenuCheckMark);
    GetItemIcon(m, 5, &icon);
    EXPECT_EQ(icon, 0);
    char text[kMenuTextBytes] = "junk";
    GetItemUTF(m, 5, text);
    EXPECT_STREQ(text, "");
    SetItemCmd(m, 1, kMenuHierarchicalKey);
    SetItemMark(m, 1, (char)130);
    int16_t submenu = 0;
    EXPECT_EQ(GetMenuItemHierarchicalID(m, 1, &submenu), 0);
    EXPECT_EQ(submenu, 130);
    EXPECT_EQ(GetMenuItemHierarchicalID(m, 2, &submenu), -50);
    EXPECT_EQ(SetMenuItemTextWithCFString(nullptr, 1, nullptr), -109);
    DisposeMenu(m);
}

// Conversions into a menu stop within 255 bytes at a character boundary:
// a cut inside a two-byte character would leave text that no longer
// converts.
TEST_F(Menus, LongTextsAreCutBetweenCharacters)
{
    MenuHandle m = NewMenu(1, "M");
    std::string utf8(254, 'a');
    utf8 += "\xC3\xA9"; // é: bytes 255 and 256
    AppendMenuItemUTF(m, utf8.c_str());
    EXPECT_EQ(Texts(m)[0], std::string(254, 'a'));
    // Mac Roman 0x8E is é, two bytes in UTF-8: 127 fit.
    std::string roman(200, '\x8E');
    SetItem(m, 1, roman.c_str());
    std::string stored = Texts(m)[0];
    EXPECT_EQ(stored.size(), 254u);
    EXPECT_EQ(stored.substr(252), "\xC3\xA9");
    EXPECT_EQ(SetMenuTitle(m, roman.c_str()), 0);
    EXPECT_EQ(strlen((*m)->title), 254u);
    char back[kMenuTextBytes];
    ASSERT_NE(GetMenuTitle(m, back), nullptr);
    EXPECT_EQ(std::string(back), std::string(127, '\x8E'));
    DisposeMenu(m);
}

// The stored flags disable items 1 to 31 whose bits are clear; later items
// stay enabled. The stored attribute bytes replace what metacharacters set.
TEST_F(Menus, MenuResourcesGiveFlagsTitleAndAttributes)
{
    std::vector<std::pair<std::string, std::array<uint8_t, 4>>> items;
    for (int i = 1; i <= 33; i++)
        items.push_back({"Item " + std::to_string(i), {0, 0, 0, 0}});
    items[0] = {"/QQuit", {2, 'W', 0x12, 1}};
    Add(kMenuType, 200, MenuBytes(0x00000001, "File", items));
    MenuHandle m = _GetMenu(200);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetMenuID(m), 200);
    EXPECT_STREQ((*m)->title, "File");
    EXPECT_TRUE(IsMenuItemEnabled(m, 0));
    ASSERT_EQ(CountMItems(m), 33);
    for (int16_t i = 1; i <= 31; i++)
        EXPECT_FALSE(IsMenuItemEnabled(m, i)) << i;
    EXPECT_TRUE(IsMenuItemEnabled(m, 32));
    EXPECT_TRUE(IsMenuItemEnabled(m, 33));
    ItemView first = Items(m)[0];
    EXPECT_EQ(first.text, "Quit");
    EXPECT_EQ(first.key, 'W');
    EXPECT_EQ(first.icon, 2);
    EXPECT_EQ(first.mark, 0x12);
    EXPECT_EQ(first.style, 1);
    EXPECT_GT(GetMenuWidth(m), 0) << "the size message ran";
    MenuHandle again = _GetMenu(200);
    EXPECT_NE(again, m) << "each call builds a new record";
    DisposeMenu(again);
    DisposeMenu(m);
    EXPECT_EQ(_GetMenu(201), nullptr);
    // Cut short inside an item: the items before it stay.
    std::vector<unsigned char> cut = MenuBytes(0xFFFFFFFF, "Edit", {{"Undo", {0, 0, 0, 0}}, {"Redo", {0, 0, 0, 0}}});
    cut.resize(cut.size() - 4);
    Add(kMenuType, 202, cut);
    m = _GetMenu(202);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"Undo"}));
    DisposeMenu(m);
}

// A bar whose first title starts with 0x14 puts that menu last, titled
// "?..."; a missing menu leaves a null entry that lookups skip.
TEST_F(Menus, MenuBarFromResources)
{
    Add(kMenuType, 201, MenuBytes(1, "\x14" "elp", {}));
    Add(kMenuType, 202, MenuBytes(1, "File", {}));
    Add(kMenuType, 203, MenuBytes(1, "Edit", {}));
    Add(kBarType, 200, {0, 4, 0, 201, 0, 202, 0, 203, 0, 209});
    Handle bar = GetNewMBar(200);
    ASSERT_NE(bar, nullptr);
    MenuListHeader *h = (MenuListHeader *)*bar;
    ASSERT_EQ(h->barCount, 4);
    EXPECT_EQ(h->hierCount, 0);
    EXPECT_EQ(GetMenuID(h->entries[0].menu), 202);
    EXPECT_EQ(GetMenuID(h->entries[1].menu), 203);
    EXPECT_EQ(h->entries[2].menu, nullptr);
    EXPECT_EQ(GetMenuID(h->entries[3].menu), 201);
    EXPECT_STREQ((*h->entries[3].menu)->title, "?elp");
    SetMenuBar(bar);
    DisposeHandleMem(bar);
    ASSERT_NE(GetMHandle(201), nullptr);
    EXPECT_EQ(GetMHandle(209), nullptr);
    _DrawMenuBar();
    EXPECT_LT((*GetMHandle(202))->titleRect.right, (*GetMHandle(201))->titleRect.left + 1);
    // A second bar replaces and frees the first one's menus.
    Handle second = GetNewMBar(200);
    SetMenuBar(second);
    DisposeHandleMem(second);
    EXPECT_EQ(GetMenuID(GetMHandle(203)), 203);
    EXPECT_EQ(GetNewMBar(300), nullptr);
}

// Insertion into the list: before a bar menu, at the end of the bar (ahead
// of the hierarchical menus), among the hierarchical menus; an id already
// present changes nothing; after ClearMenuBar nothing is found.
TEST_F(Menus, MenuListInsertDeleteAndClear)
{
    std::vector<MenuHandle> made;
    auto make = [&](int16_t id) {
        made.push_back(NewMenu(id, "T"));
        return made.back();
    };
    auto ids = [] {
        std::vector<int> out;
        MenuListHeader *h = (MenuListHeader *)*MenuList;
        for (int i = 0; i < h->barCount + h->hierCount; i++)
            out.push_back(i == h->barCount ? -GetMenuID(h->entries[i].menu) : GetMenuID(h->entries[i].menu));
        return out;
    };
    _InsertMenu(make(1), 0);
    _InsertMenu(make(2), 0);
    _InsertMenu(make(4), -1);
    _InsertMenu(make(3), 2);
    _InsertMenu(make(5), 77);
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 2, 5, -4})); // negative: first hierarchical
    _InsertMenu(make(3), 0);
    _InsertMenu(make(4), 0);
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 2, 5, -4}));
    EXPECT_EQ(GetMHandle(4), made[2]);
    EXPECT_EQ((*made[2])->hierarchical, 1);
    _DeleteMenu(3);
    _DeleteMenu(4);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 5}));
    Handle copy = GetMenuBar();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(((MenuListHeader *)*copy)->barCount, 3);
    DisposeHandleMem(copy);
    ClearMenuBar();
    for (int16_t id = 1; id <= 5; id++)
        EXPECT_EQ(GetMHandle(id), nullptr) << id;
    for (MenuHandle m : made)
        DisposeMenu(m);
}

// Resource names become items, each right after the given item (so the
// later names come first); empty names and names starting with '.' are
// left out.
TEST_F(Menus, ResourceNamesAsItems)
{
    const ResType type = TELO_FOURCC('s', 'n', 'd', ' ');
    Add(type, 1, {0}, "Beep");
    Add(type, 2, {0}, ".hidden");
    Add(type, 3, {0}, "");
    Add(type, 4, {0}, "Chime");
    MenuHandle m = NewMenu(1, "Sounds");
    AppendMenuItemUTF(m, "None");
    AddResMenu(m, type);
    std::vector<std::string> texts = Texts(m);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "None");
    std::vector<std::string> names(texts.begin() + 1, texts.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Beep", "Chime"}));
    DisposeMenu(m);
}

// Identical images share one copy, which lives until its last item goes.
TEST_F(Menus, ItemImagesAreShared)
{
    MenuHandle m = NewMenu(1, "M");
    AppendMenuItemUTF(m, "A;B;C");
    GrafPort *red = NewOffscreen(4, 4), *red2 = NewOffscreen(4, 4), *blue = NewOffscreen(4, 4);
    Fill(red, Px{0, 0, 255, 255});
    Fill(red2, Px{0, 0, 255, 255});
    Fill(blue, Px{255, 0, 0, 255});
    SetItemOffscreen(m, 1, red);
    SetItemOffscreen(m, 2, red2);
    SetItemOffscreen(m, 3, blue);
    SetItemOffscreen(m, 9, blue); // logged and ignored
    ASSERT_NE(GetItemOffscreen(m, 1), nullptr);
    EXPECT_EQ(GetItemOffscreen(m, 1), GetItemOffscreen(m, 2));
    EXPECT_NE(GetItemOffscreen(m, 1), GetItemOffscreen(m, 3));
    EXPECT_NE(GetItemOffscreen(m, 1), red) << "a copy, not the caller's offscreen";
    TeloClosePortOffscreen(red);
    TeloClosePortOffscreen(red2);
    TeloClosePortOffscreen(blue);
    DelMenuItem(m, 1);
    EXPECT_EQ(Get(GetItemOffscreen(m, 1), 0, 0), (Px{0, 0, 255, 255}));
    DisposeMenu(m);
}

// A font menu: every registered font's name becomes an item; fonts of the
// registry's kinds 1 and 2 carry marks 14 and 15, 32 pixels wider.
TEST_F(Menus, FontItemsCarryTheMarkOfTheirKind)
{
    const char *names[] = {"Plain Face", "Kind One", "Kind Two"};
    for (uint16_t kind = 0; kind < 3; kind++) {
        auto rec = std::make_unique<TeloFontRec>();
        memset(rec.get(), 0, sizeof *rec);
        rec->id = 0xFFFF;
        strcpy(rec->name, names[kind]);
        rec->decorative = kind;
        TeloAddFont(rec.get());
    }
    MenuHandle m = NewMenu(1, "Font");
    AddResMenu(m, TELO_FOURCC('F', 'O', 'N', 'T'));
    std::vector<std::string> texts = Texts(m);
    const uint8_t marks[] = {0, 14, 15};
    int16_t numbers[3] = {0, 0, 0};
    for (int k = 0; k < 3; k++) {
        auto at = std::find(texts.begin(), texts.end(), names[k]);
        ASSERT_NE(at, texts.end()) << names[k];
        numbers[k] = (int16_t)(at - texts.begin() + 1);
        MenuItemRec *item = telo_localise_item_menu(m, numbers[k]);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(marks[k], item->fontMark) << names[k];
    }
    // The same item measured without its mark is 32 pixels narrower.
    MenuItemRec *two = telo_localise_item_menu(m, numbers[2]);
    int16_t marked = two->width;
    two->fontMark = 0;
    TeloCalculeAireItem(m, numbers[2]);
    EXPECT_EQ(marked - 32, two->width);
    DisposeMenu(m);
}

}  // namespace menus_test
