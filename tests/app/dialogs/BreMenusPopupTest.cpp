// Temporary pop-up menus from string lists, tracked by the real Menu
// Manager and answered at the keyboard: what each pop-up shows (checks and
// disabled items from masks and from the pending marks), what it answers,
// the last chosen menu, lists that run past their resource, and the
// themed button faces.
#include "BreMenusPopup.h"

#include "CursorMouse.h"
#include "DialogTestSupport.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "PhysicalWindows.h"
#include "Offscreen.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PopupTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_menus_popup_test {

namespace {

// The same numbers serve as resource ids and as menu ids: the tests compare them with
// GetMenuDernierChoix() and pass them to GetMHandle().
enum { kListeCinq = 3000, kListeQuarante = 3001, kListeCourte = 3002, kListeHuitPlus = 3003 };

// Builds a 'STR#' body: a 16-bit count, then each string behind its length byte. The count is
// passed apart from the strings, so a list can claim more strings than it holds.
std::vector<uint8_t> ListeChaines(int16_t nb, const std::vector<std::string> &chaines)
{
    std::vector<uint8_t> b;
    dialogtest::Put16(b, nb);
    for (const std::string &s : chaines) {
        b.push_back((uint8_t)s.size());
        b.insert(b.end(), s.begin(), s.end());
    }
    return b;
}

// Labels count from 1, so a label's number is also its item's position in the menu.
std::vector<std::string> Noms(int n)
{
    std::vector<std::string> v;
    for (int i = 1; i <= n; i++)
        v.push_back("Item " + std::to_string(i));
    return v;
}

class MenusPopup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        CreateResFile("Popups.rsr");
        ref = OpenResFile("Popups.rsr");
        ASSERT_GT(ref, 0);
        // AddResource writes to the current resource file, so this one must be made current before
        // the lists are added.
        UseResFile(ref);
        const ResType str = TELO_FOURCC('S', 'T', 'R', '#');
        AddResource(dialogtest::ToHandle(ListeChaines(5, {"One", "Two", "-", "Four", "Five"})), str, kListeCinq, "");
        AddResource(dialogtest::ToHandle(ListeChaines(40, Noms(40))), str, kListeQuarante, "");
        // Says five strings and holds two: read as missing.
        AddResource(dialogtest::ToHandle(ListeChaines(5, {"One", "Two"})), str, kListeCourte, "");
        AddResource(dialogtest::ToHandle(ListeChaines(10, Noms(10))), str, kListeHuitPlus, "");
        InitMenus();
        InitWindows();
        MBarHeight = 20;
        _SetRect(&qd.screenBits.bounds, 0, 0, 640, 480);
        TeloSetMousePosHV(300, 200);
        OubliePopupsVus();
    }
    void TearDown() override
    {
        // Pending marks live outside the fixture; dropping them here keeps a test that stops early
        // from marking the next test's first pop-up.
        OublieItemsCoches();
        OublieItemsDesactives();
        CloseResFile(ref);
    }
    int16_t ref = 0;
};

// Both ends are included: Suite(33, 40) gives eight numbers.
std::vector<int16_t> Suite(int16_t de, int16_t a)
{
    std::vector<int16_t> v;
    for (int16_t i = de; i <= a; i++)
        v.push_back(i);
    return v;
}

} // namespace

TEST_F(MenusPopup, TheChosenItemComesBackAndEscapeAnswersZeroKeepingTheLastMenu)
{
    // The answer stays set for every later pop-up until RepondPopups is called again; 0 dismisses
    // the menu.
    RepondPopups(4);
    EXPECT_EQ(PopupMenuRessource(kListeCinq, 2), 4);
    EXPECT_EQ(GetMenuDernierChoix(), kListeCinq);
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus()[0].textes, (std::vector<std::string>{"One", "Two", "-", "Four", "Five"}));
    EXPECT_EQ(PopupsVus()[0].coches, std::vector<int16_t>{2});

    RepondPopups(0);
    EXPECT_EQ(PopupMenuRessource(kListeQuarante, 0), 0);
    EXPECT_EQ(GetMenuDernierChoix(), kListeCinq) << "a dismissed pop-up leaves the last chosen menu";
    EXPECT_TRUE(PopupsVus().back().coches.empty());
    // The temporary menu is gone from the menu list.
    EXPECT_EQ(GetMHandle(kListeCinq), nullptr);
    EXPECT_EQ(GetMHandle(kListeQuarante), nullptr);
}

TEST_F(MenusPopup, EnableMaskDisablesClearBitsAndEveryItemPastThirtyTwo)
{
    RepondPopups(0);
    // A zero mask leaves no item enabled. Item 3, the "-" string, does not appear in the expected
    // list of disabled items.
    PopupMenuRessourceEtat(kListeCinq, 0, 0);
    EXPECT_EQ(PopupsVus().back().desactives, (std::vector<int16_t>{1, 2, 4, 5}));
    EXPECT_TRUE(PopupsVus().back().coches.empty()) << "the item placed at the mouse is not checked";

    // Bit n-1 enables item n. All 32 bits are set, yet items 33 to 40 have no bit of their own and
    // come out disabled.
    PopupMenuRessourceEtat(kListeQuarante, 3, 0xFFFFFFFFu);
    EXPECT_EQ(PopupsVus().back().desactives, Suite(33, 40));
    EXPECT_EQ(PopupsVus().back().coches, std::vector<int16_t>{3});

    // A disabled item cannot be chosen: the keys pass over it.
    RepondPopups(2);
    // 0x1D is binary 11101: items 1, 3, 4 and 5 are enabled and item 2 is not, so asking for 2
    // answers 0 while asking for 4 succeeds.
    EXPECT_EQ(PopupMenuRessourceEtat(kListeCinq, 1, 0x1D), 0);
    RepondPopups(4);
    EXPECT_EQ(PopupMenuRessourceEtat(kListeCinq, 1, 0x1D), 4);
}

TEST_F(MenusPopup, PendingMarksApplyToTheNextResourcePopUpOnly)
{
    RepondPopups(0);
    MemoriseItemCoche(3);
    MemoriseItemDesactive(3);
    MemoriseItemDesactive(5);
    // The checked item passed here and the pending one add up, giving 1 and 3. Item 3 is both
    // checked and disabled, since the two kinds of mark are independent.
    PopupMenuRessource(kListeQuarante, 1);
    EXPECT_EQ(PopupsVus().back().coches, (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(PopupsVus().back().desactives, (std::vector<int16_t>{3, 5}));

    // The same call with nothing newly marked shows that the first pop-up used up the pending
    // marks.
    PopupMenuRessource(kListeQuarante, 1);
    EXPECT_EQ(PopupsVus().back().coches, std::vector<int16_t>{1});
    EXPECT_TRUE(PopupsVus().back().desactives.empty());

    // Marks dropped by the caller never show.
    MemoriseItemCoche(2);
    MemoriseItemDesactive(2);
    OublieItemsCoches();
    OublieItemsDesactives();
    PopupMenuRessource(kListeQuarante, -1);
    EXPECT_TRUE(PopupsVus().back().coches.empty());
    EXPECT_TRUE(PopupsVus().back().desactives.empty());
}

TEST_F(MenusPopup, CheckMasksMarkItemsOneToThirtyTwoOrOneToEight)
{
    RepondPopups(0);
    // Bits 0, 2 and 31 are set, which check items 1, 3 and 32.
    PopupMenuRessourceCoches(kListeQuarante, 0x80000005u);
    EXPECT_EQ(PopupsVus().back().coches, (std::vector<int16_t>{1, 3, 32}));
    // 0x381 sets bits 0, 7, 8 and 9. The list has ten items, so items 9 and 10 exist, but only the
    // low byte counts and they stay unchecked.
    PopupMenuRessourceCochesOctet(kListeHuitPlus, 0x381u);
    EXPECT_EQ(PopupsVus().back().coches, (std::vector<int16_t>{1, 8}));
}

TEST_F(MenusPopup, AListRunningPastItsResourceReadsAsMissing)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    ASSERT_NE(menu, nullptr);
    // The two readable strings are not inserted either: a bad list leaves the menu empty, and the
    // same menu can still be filled from a good one.
    EXPECT_EQ(RemplitMenuSTR(menu, kListeCourte, 1), 0);
    EXPECT_EQ(CountMItems(menu), 0);
    EXPECT_EQ(RemplitMenuSTR(menu, kListeCinq, 0), 5);
    DisposeMenuTemporaire(menu);
    EXPECT_EQ(LargeurMenuSTR(kListeCourte), 0);
    EXPECT_GE(LargeurMenuSTR(kListeCinq), 100);
}

TEST_F(MenusPopup, MenusBuiltByTheCallerAndCopiesOfExistingMenus)
{
    MenuHandle menu = CreeMenuTemporaire(nullptr, 3100);
    ASSERT_NE(menu, nullptr);
    InsereItemMenuUTF(menu, "Second", 0);
    // Position 0 inserts at the front, so this lands before "Second"; -1 appends at the end. The
    // "(" and "/K" must stay plain text, although the Menu Manager's AppendMenu reads them as item
    // modifiers.
    InsereItemMenuUTF(menu, "First (not a style)", 0);
    InsereItemMenuUTF(menu, "Last/K", -1);
    // Acts on whichever item is last at the time of the call, so it must follow the insertions;
    // here it disables item 3.
    DesactiveDernierItemMenu(menu);
    RepondPopups(0);
    EXPECT_EQ(PopupMenuSouris(menu, 0), 0);
    EXPECT_EQ(PopupsVus().back().textes, (std::vector<std::string>{"First (not a style)", "Second", "Last/K"}));
    EXPECT_TRUE(PopupsVus().back().coches.empty()) << "marked item 0 checks nothing";
    EXPECT_EQ(PopupsVus().back().desactives, std::vector<int16_t>{3});

    // Checking the original first gives the copy a mark to lose; the disabled state of item 3 is
    // carried over.
    CheckItem(menu, 1, true);
    RepondPopups(2);
    EXPECT_EQ(PopupCopieMenu(3100), 2);
    EXPECT_EQ(PopupsVus().back().idMenu, 0);
    EXPECT_TRUE(PopupsVus().back().coches.empty()) << "the copy is unchecked";
    EXPECT_EQ(PopupsVus().back().desactives, std::vector<int16_t>{3});
    // The copy is shown under menu id 0, and that id becomes the last chosen menu, not 3100.
    EXPECT_EQ(GetMenuDernierChoix(), 0);
    DisposeMenuTemporaire(menu);
    // With the menu disposed, its id finds nothing: -1 is distinct from the 0 of a dismissed
    // pop-up.
    EXPECT_EQ(PopupCopieMenu(3100), -1);
}

TEST_F(MenusPopup, ButtonFacesDrawOnlyForVisibleItems)
{
    GrafPort *port = NewOffscreen(200, 60);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    EraseRect(&port->portRect);
    auto pixels = [&] {
        std::vector<uint32_t> v;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 200; x++) {
                uint32_t p;
                memcpy(&p, PixelAt(port, x, y), 4);
                v.push_back(p);
            }
        return v;
    };
    const Rect visible = {10, 10, 30, 150};
    // Rect order is top, left, bottom, right. This is the visible rectangle moved right by 16384
    // (10 + 16384 = 16394), the Dialog Manager's way of hiding an item.
    const Rect cache = {10, 16394, 30, 16534};
    const std::vector<uint32_t> avant = pixels();
    DessineBoutonTheme(&cache, "Hidden", true, true);
    EXPECT_EQ(pixels(), avant) << "a hidden item's face is not drawn";
    DessineBoutonTheme(&visible, "Choice", true, true);
    EXPECT_NE(pixels(), avant);
    WritePortArtifact("popup-button", port, 200, 60);
    TeloClosePortOffscreen(port);
}

}  // namespace bre_menus_popup_test
