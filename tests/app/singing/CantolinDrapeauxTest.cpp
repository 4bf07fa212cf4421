// The singing languages' flags and their menu: a FLAG picture scaled at
// 75:60 and centred between blank rows, the grey box with a red "?" for a
// language without flag or icon, and the pop-up of the installed languages
// (names in the interface language, the current one checked, a record
// numbered 0 ending it, no choice keeping the current language).
#include "CantolinDrapeaux.h"

#include "BreLangue.h"
#include "CantolinLangues.h"
#include "LanguesChantTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Offscreen.h"
#include "OffscreenTestSupport.h"
#include "PhysicalWindows.h"
#include "PixelTestSupport.h"
#include "PopupTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "CursorMouse.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cantolin_drapeaux_test {

namespace {

const Px kRouge = Rgba(255, 0, 0), kFond = Rgba(0, 0, 255);

class Drapeaux : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        UsePrivateFontConfig();
        TeloGetFontList();
        CreateResFile("Drapeaux.rsr");
        ref = OpenResFile("Drapeaux.rsr");
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        InitMenus();
        InitWindows();
        MBarHeight = 20;
        _SetRect(&qd.screenBits.bounds, 0, 0, 640, 480);
        TeloSetMousePosHV(300, 200);
        OubliePopupsVus();
        EcritLangueEssai("eng-0", {{"eng-0-setup.txt", "NAME_EN=English\nNAME_FR=Anglais\n"}});
        EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "NAME_EN=French\nNAME_FR=Francais\n"}});
        ChargeLanguesEssai();
        ASSERT_EQ(GetNbLangues(), 2);
    }
    void TearDown() override
    {
        LibereLangues();
        CloseResFile(ref);
    }
    // Draws a language's flag into a w x h port filled with blue.
    GrafPort *Dessine(uint16_t numero, int16_t w, int16_t h)
    {
        GrafPort *port = NewOffscreen(w, h);
        GrafPtr avant = qd.thePort;
        _SetPort(port);
        Fill(port, kFond);
        const Rect r = {0, 0, h, w};
        DessineDrapeauLangue(numero, &r);
        _SetPort(avant);
        return port;
    }
    int16_t ref = 0;
};

// A row's pixels all of one colour.
bool Rangee(GrafPort *port, int16_t y, int16_t w, Px p)
{
    for (int16_t x = 0; x < w; x++)
        if (!(Get(port, x, y) == p))
            return false;
    return true;
}

} // namespace

// A red 75 x 60 picture drawn into 20 x 20 is 20 x 16 between two blank
// rows above and two below (the port shows through them); into 21 x 21 it
// is 21 x 16, 2 rows above and 3 below.
TEST_F(Drapeaux, AFlagIsScaledAtItsProportionsBetweenBlankRows)
{
    GetLangueIndex(0)->drapeau = Image(75, 60, kRouge).release();
    struct Cas {
        int16_t cote, dessus, dessous;
    };
    for (const Cas &c : {Cas{20, 2, 2}, Cas{21, 2, 3}}) {
        SCOPED_TRACE(c.cote);
        GrafPort *port = Dessine(GetNumeroLangueIndex(0), c.cote, c.cote);
        for (int16_t y = 0; y < c.cote; y++) {
            const bool blanc = y < c.dessus || y >= c.cote - c.dessous;
            EXPECT_TRUE(Rangee(port, y, c.cote, blanc ? kFond : kRouge)) << "row " << y << " " << Get(port, 0, y);
        }
        TeloClosePortOffscreen(port);
    }
    EXPECT_TRUE(GetLangueIndex(0)->drapeau) << "the picture itself stays";
}

// Without flag or icon: an outer grey ring 8192, an inner grey 32768 and a
// red "?" in the middle. A number that only falls back to another language
// has no flag of its own.
TEST_F(Drapeaux, WithoutFlagNorIconAGreyBoxWithARedQuestionMark)
{
    GetLangueIndex(0)->drapeau = Image(75, 60, kRouge).release();
    for (uint16_t numero : {GetNumeroLangueIndex(1), (uint16_t)77}) {
        SCOPED_TRACE(numero);
        GrafPort *port = Dessine(numero, 40, 40);
        EXPECT_EQ(Get(port, 0, 0), Grey(32)) << "outer ring";
        EXPECT_EQ(Get(port, 39, 20), Grey(32));
        EXPECT_EQ(Get(port, 2, 2), Grey(128)) << "inside";
        int rouges = 0;
        for (int16_t y = 0; y < 40; y++)
            for (int16_t x = 0; x < 40; x++) {
                const Px p = Get(port, x, y);
                rouges += p.r > 200 && p.g < 80 && p.b < 80 ? 1 : 0;
            }
        EXPECT_GT(rouges, 20) << "the question mark";
        TeloClosePortOffscreen(port);
    }
}

// The menu lists the languages by their names in the interface language,
// checks the current one and answers the chosen number; Escape keeps the
// current language, and a record numbered 0 ends the list.
TEST_F(Drapeaux, TheMenuOffersTheLanguagesAndAnswersTheChosenNumber)
{
    // The table is in number order: French (1) before English (3).
    const uint16_t francais = GetNumeroLangueIndex(0), anglais = GetNumeroLangueIndex(1);
    const int16_t interface = GetLangueInterface();
    SetLangueInterface(0);
    RepondPopups(2);
    EXPECT_EQ(MenuLangues(Point{200, 300}, francais), anglais);
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus().back().textes, (std::vector<std::string>{"Francais", "Anglais"}));
    EXPECT_EQ(PopupsVus().back().coches, std::vector<int16_t>{1});
    SetLangueInterface(interface);

    RepondPopups(0);
    EXPECT_EQ(MenuLangues(Point{200, 300}, anglais), anglais) << "nothing chosen";

    GetLangueIndex(1)->numero = 0;
    RepondPopups(1);
    EXPECT_EQ(MenuLangues(Point{200, 300}, anglais), francais);
    EXPECT_EQ(PopupsVus().back().textes.size(), 1u) << "the walk stops at number 0";

    GetLangueIndex(0)->numero = 0;
    OubliePopupsVus();
    EXPECT_EQ(MenuLangues(Point{200, 300}, 9), 9) << "an empty menu";
    GetLangueIndex(0)->numero = francais;
    GetLangueIndex(1)->numero = anglais;
}

// The item's flag goes into the square at its right end, one row in from
// the top and bottom; the answer is the item's height.
TEST_F(Drapeaux, TheMenuItemsFlagSitsInASquareAtItsRightEnd)
{
    GetLangueIndex(0)->drapeau = Image(75, 60, kRouge).release();
    GrafPort *port = NewOffscreen(120, 22);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    Fill(port, kFond);
    const Rect r = {0, 0, 22, 120};
    EXPECT_EQ(DessineItemMenuLangue(nullptr, 1, &r), 22);
    EXPECT_EQ(DessineItemMenuLangue(nullptr, 0, &r), 22);
    _SetPort(avant);
    EXPECT_EQ(Get(port, 110, 11), kRouge);
    EXPECT_EQ(Get(port, 90, 11), kFond) << "left of the square";
    EXPECT_EQ(Get(port, 110, 0), kFond) << "the row above the square";
    TeloClosePortOffscreen(port);
}

}  // namespace cantolin_drapeaux_test
