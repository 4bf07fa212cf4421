// The menu definition: shortcut labels, item sizes from the menu-item
// font, columns on a screen too short for the menu, pop-up placement at
// the screen's edges, what a drawn pane shows (text ink in every item,
// disabled items grey, the chosen item highlighted) and the choose
// message on disabled items.
#include "Appearance.h"
#include "EventWait.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MenusBar.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "ThemeState.h"
#include "UTFText.h"
#include "VectMenu.h"
#include "WinterSysMainScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vect_menu_test {

namespace {

bool Ink(const Px &p) { return p.r < 100 && p.g < 100 && p.b < 100; }
bool GreyInk(const Px &p)
{
    return p.r >= 100 && p.r <= 200 && std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8;
}
bool Blue(const Px &p) { return p.b > 200 && p.r < 40 && p.g < 40; }

struct RowInk {
    int dark = 0, grey = 0, blue = 0;
};

RowInk InkIn(GrafPort *port, const Rect &r)
{
    RowInk ink;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) {
            Px p = Get(port, x, y);
            ink.dark += Ink(p);
            ink.grey += GreyInk(p);
            ink.blue += Blue(p);
        }
    return ink;
}

class VectMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        StartPixelTests();
        TeloGetFontList();
        InitMenus();
        // A 1024 x 600 screen.
        qd.screenBits.bounds = Rect{0, 0, 600, 1024};
        TeloResetScreenBounds();
        ASSERT_EQ(TeloGetMainScreenBound()->bottom, 600);
        ASSERT_EQ(TeloGetScreensBound()->right, 1024);
    }

    // The width of text in the standard 12-point menu font.
    static int TextWidth(const char *text)
    {
        GrafPtr saved = TeloSetPortTemporaire();
        TextFont(TeloGetStdFont());
        TextSize(kTeloDefaultTextSize);
        TextFace(0);
        float w = UTFTextWidth(qd.thePort, text, 0, (int32_t)strlen(text));
        _SetPort(saved);
        return (int)lroundf(w);
    }

    void TearDown() override
    {
        _SetPort(nullptr);
        for (GrafPort *port : ports_)
            TeloClosePortOffscreen(port);
    }

    GrafPort *Offscreen(int16_t w, int16_t h)
    {
        GrafPort *port = NewOffscreen(w, h);
        ports_.push_back(port);
        return port;
    }

    // Draws the pane of menu into a new offscreen of its size.
    GrafPort *DrawPane(MenuHandle menu)
    {
        CalcMenuSize(menu);
        GrafPort *port = Offscreen((int16_t)(*menu)->menuWidth, (int16_t)(*menu)->menuHeight);
        _SetPort(port);
        Rect r = port->portRect;
        int16_t item = 0;
        TeloVectMenuPane(mDrawMsg, menu, &r, Point{0, 0}, &item);
        return port;
    }

    std::vector<GrafPort *> ports_;
};

TEST_F(VectMenu, ShortcutLabelsNameTheModifiers)
{
    struct Case {
        uint8_t key, modifiers;
        const char *want;
    };
    const Case cases[] = {
        {'S', 0, "Ctrl+S"},
        {'S', kMenuShiftModifier, "Ctrl+Shift+S"},
        {'S', kMenuNoCommandModifier | kMenuOptionModifier, "Alt+S"},
        {'S', kMenuOptionModifier | kMenuShiftModifier, "Ctrl+Alt+Shift+S"},
        {0, kMenuShiftModifier, ""},
    };
    for (const Case &c : cases) {
        MenuItemRec item = {};
        item.cmdKey = c.key;
        item.modifiers = c.modifiers;
        char out[32] = "x";
        TeloShortcutText(&item, out);
        EXPECT_STREQ(out, c.want) << int(c.key) << " " << int(c.modifiers);
    }
}

TEST_F(VectMenu, ItemsAreTheirTextPlusRoomForMarksAndLabels)
{
    MenuHandle menu = NewMenu(300, "File");
    AppendMenuItemUTF(menu, "Open");
    AppendMenuItemUTF(menu, "Save");
    SetItemCmd(menu, 2, 'S');
    AppendMenuItemUTF(menu, "-");
    MenuItemRec *open = telo_localise_item_menu(menu, 1);
    MenuItemRec *save = telo_localise_item_menu(menu, 2);
    ASSERT_TRUE(open && save);
    EXPECT_EQ(open->width, TextWidth("Open") + 22);
    EXPECT_EQ(save->width, TextWidth("Save") + 22 + TextWidth("Ctrl+S"));
    EXPECT_GT(open->height, 10);
    EXPECT_LT(open->height, 24);

    CalcMenuSize(menu);
    // One column as wide as the widest item, items stacked from 0.
    EXPECT_EQ((*menu)->menuWidth, save->width);
    EXPECT_EQ(open->itemRect.top, 0);
    EXPECT_EQ(save->itemRect.top, open->itemRect.bottom);
    EXPECT_EQ(open->itemRect.right, save->width);
    MenuItemRec *sep = telo_localise_item_menu(menu, 3);
    EXPECT_EQ((*menu)->menuHeight, sep->itemRect.bottom + 4);
    DisposeMenu(menu);

    MenuHandle empty = NewMenu(301, "Empty");
    CalcMenuSize(empty);
    EXPECT_EQ((*empty)->menuWidth, 0);
    EXPECT_EQ((*empty)->menuHeight, 4);
    DisposeMenu(empty);
}

// A menu taller than the screen: columns side by side, 2 pixels apart, each
// ending above the screen's bottom, with a separator drawn between them.
TEST_F(VectMenu, ALongMenuSplitsIntoColumns)
{
    MenuHandle menu = NewMenu(302, "Long");
    for (int i = 0; i < 120; i++)
        AppendMenuItemUTF(menu, ("Item number " + std::to_string(i)).c_str());
    CalcMenuSize(menu);
    Rect margins = {0, 0, 0, 0};
    SystemDependantGetMDIMargins(&margins);
    const int limit = TeloGetMainScreenBound()->bottom - 4 - margins.bottom - TeloGetThemeMenuBarHeight();
    int columns = 1, tallest = 0;
    MenuItemRec *previous = nullptr;
    for (MenuItemRec *it = (*menu)->firstItem; it; previous = it, it = it->next) {
        EXPECT_LT(it->itemRect.bottom, limit);
        if (previous && it->itemRect.left != previous->itemRect.left) {
            columns++;
            EXPECT_EQ(it->itemRect.top, 0);
            EXPECT_EQ(it->itemRect.left, previous->itemRect.right + 2);
        } else if (previous) {
            EXPECT_EQ(it->itemRect.top, previous->itemRect.bottom);
        }
        if (it->itemRect.bottom > tallest)
            tallest = it->itemRect.bottom;
    }
    ASSERT_GE(columns, 2);
    MenuItemRec *last = previous;
    EXPECT_EQ((*menu)->menuWidth, last->itemRect.right);
    EXPECT_EQ((*menu)->menuHeight, tallest + 4);

    GrafPort *port = DrawPane(menu);
    // The separator strip left of the second column.
    MenuItemRec *second = (*menu)->firstItem;
    while (second->next && second->itemRect.left == (*menu)->firstItem->itemRect.left)
        second = second->next;
    const int x = second->itemRect.left - 2;
    int greyRows = 0;
    for (int y = 0; y < tallest; y++)
        greyRows += GreyInk(Get(port, x, y));
    EXPECT_GT(greyRows, tallest / 2);
    WritePortArtifact("VectMenu-columns", port, (*menu)->menuWidth, (*menu)->menuHeight);
    DisposeMenu(menu);
}

TEST_F(VectMenu, PopUpsStayInsideTheScreen)
{
    MenuHandle menu = NewMenu(303, "Pop");
    AppendMenuItemUTF(menu, "First choice");
    AppendMenuItemUTF(menu, "Second choice");
    CalcMenuSize(menu);
    const int16_t w = (int16_t)(*menu)->menuWidth, h = (int16_t)(*menu)->menuHeight;
    Rect screen;
    TeloGetCurScreenBound(200, 300, &screen);
    ASSERT_GT(screen.right, 400);
    const int16_t bar = TeloGetThemeMenuBarHeight();

    // Centred on item 2 in the open.
    int16_t item = 2;
    Rect r = {};
    Point at = {300, 200};
    TeloVectMenuPane(mPopUpMsg, menu, &r, at, &item);
    const Rect &two = telo_localise_item_menu(menu, 2)->itemRect;
    EXPECT_EQ(r.top, 300 - (two.top + two.bottom) / 2);
    EXPECT_EQ(r.left, 200 - (two.left + two.right) / 2);
    EXPECT_EQ(r.bottom - r.top, h);
    EXPECT_EQ(r.right - r.left, w);

    // At the right edge it ends 2 pixels inside.
    at = Point{300, (int16_t)(screen.right - 3)};
    TeloVectMenuPane(mPopUpMsg, menu, &r, at, &item);
    EXPECT_EQ(r.right, screen.right - 2);

    // Under the menu bar it starts 2 pixels below the bar.
    at = Point{(int16_t)(bar / 2), 200};
    TeloVectMenuPane(mPopUpMsg, menu, &r, at, &item);
    EXPECT_EQ(r.top, bar + 2);

    // No current item: top-left at the point, not moved.
    item = 0;
    at = Point{(int16_t)(bar / 2), 3};
    TeloVectMenuPane(mPopUpMsg, menu, &r, at, &item);
    EXPECT_EQ(r.top, at.v);
    EXPECT_EQ(r.left, at.h);
    DisposeMenu(menu);
}

// What a person reads: ink in every item, grey for disabled items, a groove
// for the separator, shortcut labels at the right end.
TEST_F(VectMenu, DrawnPanesShowEveryItemsText)
{
    MenuHandle menu = NewMenu(304, "File");
    AppendMenuItemUTF(menu, "New");
    AppendMenuItemUTF(menu, "-");
    AppendMenuItemUTF(menu, "Close");
    AppendMenuItemUTF(menu, "Quit");
    SetItemCmd(menu, 1, 'N');
    SetItemCmd(menu, 4, 'Q');
    DisableItem(menu, 3);
    GrafPort *port = DrawPane(menu);
    WritePortArtifact("VectMenu-pane", port, (*menu)->menuWidth, (*menu)->menuHeight);

    const Rect newRect = telo_localise_item_menu(menu, 1)->itemRect;
    const Rect sepRect = telo_localise_item_menu(menu, 2)->itemRect;
    const Rect closeRect = telo_localise_item_menu(menu, 3)->itemRect;
    const Rect quitRect = telo_localise_item_menu(menu, 4)->itemRect;
    EXPECT_GT(InkIn(port, newRect).dark, 20);
    EXPECT_GT(InkIn(port, quitRect).dark, 20);
    const RowInk close = InkIn(port, closeRect);
    EXPECT_EQ(close.dark, 0);
    EXPECT_GT(close.grey, 20);
    const RowInk sep = InkIn(port, sepRect);
    EXPECT_EQ(sep.dark, 0);
    EXPECT_GT(sep.grey, (sepRect.right - sepRect.left) / 2);
    // The label "Ctrl+N" sits at the item's right end.
    const int label = TextWidth("Ctrl+N");
    Rect labelRect = newRect;
    labelRect.left = (int16_t)(newRect.right - 2 - label);
    EXPECT_GT(InkIn(port, labelRect).dark, 10);
    // The background under the text is the pane's, not a highlight.
    EXPECT_EQ(InkIn(port, newRect).blue, 0);
    DisposeMenu(menu);
}

TEST_F(VectMenu, ChoosingHighlightsEnabledItemsOnly)
{
    MenuHandle menu = NewMenu(305, "Edit");
    AppendMenuItemUTF(menu, "Undo");
    AppendMenuItemUTF(menu, "Cut");
    DisableItem(menu, 1);
    GrafPort *port = DrawPane(menu);
    Rect r = port->portRect;
    const Rect undo = telo_localise_item_menu(menu, 1)->itemRect;
    const Rect cut = telo_localise_item_menu(menu, 2)->itemRect;

    int16_t item = 0;
    MenuDisable = 0;
    TeloVectMenuPane(mChooseMsg, menu, &r, Point{(int16_t)(undo.top + 2), (int16_t)(undo.left + 5)}, &item);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(MenuDisable, (305u << 16) | 1u);
    EXPECT_EQ(InkIn(port, undo).blue, 0);

    TeloVectMenuPane(mChooseMsg, menu, &r, Point{(int16_t)(cut.top + 2), (int16_t)(cut.left + 5)}, &item);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(MenuDisable, (305u << 16) | 2u);
    EXPECT_GT(InkIn(port, cut).blue, (cut.right - cut.left) * (cut.bottom - cut.top) / 2);
    WritePortArtifact("VectMenu-chosen", port, (*menu)->menuWidth, (*menu)->menuHeight);

    // Leaving the items puts the old one back.
    TeloVectMenuPane(mChooseMsg, menu, &r, Point{-100, -100}, &item);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(InkIn(port, cut).blue, 0);
    DisposeMenu(menu);
}

// A trailing Mac Roman ellipsis byte is drawn as three dots.
TEST_F(VectMenu, TheEllipsisByteDrawsThreeDots)
{
    MenuHandle dots = NewMenu(306, "A");
    AppendMenuItemUTF(dots, "Open...");
    MenuHandle byte = NewMenu(307, "B");
    AppendMenuItemUTF(byte, "OpenX");
    MenuItemRec *it = telo_localise_item_menu(byte, 1);
    it->text[4] = (char)0xC9;
    GrafPort *a = DrawPane(dots);
    CalcMenuSize(byte);
    it->itemRect = telo_localise_item_menu(dots, 1)->itemRect;
    GrafPort *b = Offscreen((int16_t)(*dots)->menuWidth, (int16_t)(*dots)->menuHeight);
    _SetPort(b);
    Rect r = b->portRect;
    int16_t item = 0;
    TeloVectMenuPane(mDrawMsg, byte, &r, Point{0, 0}, &item);
    int differ = 0;
    for (int y = 0; y < (*dots)->menuHeight; y++)
        for (int x = 0; x < (*dots)->menuWidth; x++)
            differ += memcmp(PixelAt(a, x, y), PixelAt(b, x, y), 3) != 0;
    EXPECT_EQ(differ, 0);
    // In Japanese the byte is a character of its own, not the dots.
    TeloFixeLangue(kTeloLangueJaponais);
    _SetPort(b);
    EraseRect(&r);
    TeloVectMenuPane(mDrawMsg, byte, &r, Point{0, 0}, &item);
    differ = 0;
    for (int y = 0; y < (*dots)->menuHeight; y++)
        for (int x = 0; x < (*dots)->menuWidth; x++)
            differ += memcmp(PixelAt(a, x, y), PixelAt(b, x, y), 3) != 0;
    EXPECT_GT(differ, 0);
    DisposeMenu(dots);
    DisposeMenu(byte);
}

// A checked item shows its mark whether or not it has a shortcut: with one,
// the mark stands just before the shortcut's label (a zoom submenu checks
// its current size on such an item).
TEST_F(VectMenu, CheckedItemsWithAShortcutShowTheirMarkBeforeIt)
{
    MenuHandle menu = NewMenu(305, "Zoom");
    AppendMenuItemUTF(menu, "200 %");
    SetItemCmd(menu, 1, '5');
    AppendMenuItemUTF(menu, "100 %");
    SetItemCmd(menu, 2, '3');
    CheckItem(menu, 1, true);
    GrafPort *port = DrawPane(menu);
    WritePortArtifact("VectMenu-checked-shortcut", port, (*menu)->menuWidth, (*menu)->menuHeight);
    // The strip between the item's text and its label.
    const int textEnd = 6 + TextWidth("200 %") + 4;
    const int labelLeft = (*menu)->menuWidth - 2 - TextWidth("Ctrl+5") - 6;
    ASSERT_LT(textEnd, labelLeft);
    for (int16_t n = 1; n <= 2; n++) {
        MenuItemRec *it = telo_localise_item_menu(menu, n);
        ASSERT_TRUE(it);
        const Rect strip = {(int16_t)(it->itemRect.top + 1), (int16_t)textEnd, (int16_t)(it->itemRect.bottom - 1),
                            (int16_t)labelLeft};
        const RowInk ink = InkIn(port, strip);
        if (n == 1)
            EXPECT_GT(ink.dark, 4) << "the checked item's mark";
        else
            EXPECT_EQ(ink.dark, 0) << "an unchecked item has no mark";
    }
    DisposeMenu(menu);
}

} // namespace

}  // namespace vect_menu_test
