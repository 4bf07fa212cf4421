// The sound-base menu: the available bases between the fixed items and
// the last two, the check marks of the automatic choice and of the base in
// use, and choosing a base or the automatic choice from it.
#include "BaseSonMenu.h"
#include "BaseSonTestSupport.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "DialoguesApplicationTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace base_son_menu_test {

namespace {

struct MenuBasesSonX : DialoguesApplication {};

bool Coche(MenuHandle m, int16_t item)
{
    int16_t marque = 0;
    GetItemMark(m, item, &marque);
    return marque != 0;
}

std::string Texte(MenuHandle m, int16_t item)
{
    char t[256] = "";
    GetItemUTF(m, item, t);
    return t;
}

// Reads the first word of SoundBase.cfg. A file that is absent or empty leaves the word empty, so
// "" stands for the automatic choice in the checks below.
std::string Choix()
{
    std::ifstream f(std::string(GetDossierReglages()) + "SoundBase.cfg");
    std::string mot;
    f >> mot;
    return mot;
}

} // namespace

TEST_F(MenuBasesSonX, ListsTheBasesAndSwitchesBetweenThem)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture("Alpha", "2.0.0", {Son(7300)}));
    ASSERT_TRUE(CreeBaseFixture("Beta", "2.0.0", {Son(7300)}));
    InitMenus();
    MenuHandle m = _GetMenu(kMenuBasesSon);
    ASSERT_NE(m, nullptr);
    // GetMHandle looks in the menu list, so the menu has to be inserted before it can be found by
    // its number.
    _InsertMenu(m, -1);
    ASSERT_EQ(GetMHandle(kMenuBasesSon), m);
    // Besides closing, this call picks and opens a base. It must succeed before the menu is built,
    // or no base would carry the mark of the one in use.
    ASSERT_TRUE(FermeBaseSon());
    ConstruitMenuBasesSon();
    ASSERT_EQ(CountMItems(m), 3 + 2 + 3);
    EXPECT_TRUE(Coche(m, 1)) << "no base chosen: the automatic choice";
    const std::string premiere = Texte(m, 4), seconde = Texte(m, 5);
    // The order of the two bases is left open, so the checks below work from the texts read here.
    EXPECT_EQ(premiere + seconde == "AlphaBeta" || premiere + seconde == "BetaAlpha", true) << premiere << seconde;
    EXPECT_EQ(Texte(m, 7), "Sound Replacements...");
    // Bit n of enableFlags belongs to item n and bit 0 to the whole menu, so bit 7 is the
    // replacements item.
    EXPECT_TRUE(((*m)->enableFlags >> 7) & 1) << "the mapping is offered before any mapping file exists";
    EXPECT_EQ(Texte(m, 8), "Remove This Sound Base...");
    const int16_t utilisee = std::string(GetNomFichierBaseSon()) == premiere + ".sdb" ? 4 : 5;
    EXPECT_TRUE(Coche(m, utilisee));
    // The bases sit at items 4 and 5, whose sum is 9: 9 - 4 = 5 and 9 - 5 = 4 give the other one.
    EXPECT_FALSE(Coche(m, 9 - utilisee));

    const int16_t autre = (int16_t)(9 - utilisee);
    const std::string nomAutre = Texte(m, autre) + ".sdb";
    ExecuteMenuBasesSon(autre);
    EXPECT_EQ(Choix(), nomAutre);
    EXPECT_STREQ(GetNomFichierBaseSon(), nomAutre.c_str());
    EXPECT_EQ(CountMItems(m), 8) << "rebuilt, not appended to";
    EXPECT_FALSE(Coche(m, 1));
    EXPECT_TRUE(Coche(m, autre));
    EXPECT_FALSE(Coche(m, utilisee));

    ExecuteMenuBasesSon(1);
    EXPECT_EQ(Choix(), "");
    EXPECT_TRUE(Coche(m, 1));

    ExecuteMenuBasesSon(40); // past every item: nothing is chosen
    EXPECT_EQ(Choix(), "");
}

}  // namespace base_son_menu_test
