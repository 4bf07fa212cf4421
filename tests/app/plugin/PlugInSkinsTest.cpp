// The viewer's skins and colour text, and the pixels of its shaded and
// striped bars.
#include "PixelTestSupport.h"
#include "PlugInEtat.h"
#include "PlugInSkins.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>

namespace plug_in_skins_test {

namespace {

// Checks the conversion between six-digit colour text and 16-bit channels, the choice of a skin by
// index or name, and the pixels of the painted bars. Skins and bar style live in the one shared
// state, so the skin test and the bar fixture clear it before use. The bar tests paint into a
// small white offscreen port and read single pixels back, inside the bar and just past its edge.
bool Egales(const RGBColor &a, const RGBColor &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Each pair of digits becomes the high byte of a channel, with a low byte of 0, in either letter
// case. Of the ten-digit text only 345678 counts: the first two and the last two digits drop out.
TEST(CouleursPlugIn, TextReadsHighBytesAndWritesThemBack)
{
    struct Cas {
        const char *texte;
        uint16_t r, g, b;
    } cas[] = {{"ffffff", 0xFF00, 0xFF00, 0xFF00},
               {"FFFFFF", 0xFF00, 0xFF00, 0xFF00},
               {"8A7d18", 0x8A00, 0x7D00, 0x1800},
               {"505050", 0x5000, 0x5000, 0x5000},
               {"1234567890", 0x3400, 0x5600, 0x7800},
               {"", 0, 0, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        RGBColor lu = PlugInTexteEnCouleur(c.texte);
        EXPECT_TRUE(Egales(lu, RGBColor{c.r, c.g, c.b})) << std::hex << lu.red << " " << lu.green << " " << lu.blue;
    }
    // Writing drops the low byte without rounding: 0x12FF gives "12" and 0x0001 gives "00". Six
    // digits and the terminator fit in the 8 bytes.
    RGBColor c = {0x12FF, 0xAB00, 0x0001};
    char texte[8];
    PlugInCouleurEnTexte(&c, texte);
    EXPECT_STREQ("12ab00", texte);
}

TEST(CouleursPlugIn, SkinsByIndexAndByName)
{
    EtatPlugIn *etat = GetEtatPlugIn();
    PlugInEffaceEtat(etat, nullptr);
    EXPECT_EQ(8, PlugInGetNbSkins());
    // With 8 skins by index, 7 is the last valid one.
    ASSERT_TRUE(PlugInSetSkin(etat, 7));
    EXPECT_TRUE(Egales(PlugInTexteEnCouleur("8A7D18"), *PlugInGetCouleurClavier()));
    EXPECT_TRUE(Egales(PlugInTexteEnCouleur("E3D45C"), etat->couleurs[kCouleurMenu1]));
    EXPECT_TRUE(Egales(etat->couleurs[kCouleurMenu1], etat->fondMenu1));
    // Past the last skin: the defaults, and a black keyboard.
    EXPECT_FALSE(PlugInSetSkin(etat, 8));
    EXPECT_TRUE(Egales(PlugInTexteEnCouleur("FFFFEE"), etat->couleurs[kCouleurFondImage]));
    EXPECT_TRUE(Egales(PlugInTexteEnCouleur("808080"), etat->couleurs[kCouleurBureau]));
    EXPECT_TRUE(Egales(RGBColor{0, 0, 0}, *PlugInGetCouleurClavier()));
    EXPECT_FALSE(PlugInSetSkin(etat, -1));
    // The ninth skin has a name only; an unknown name changes nothing.
    PlugInSetSkinNom(etat, "dracula");
    EXPECT_TRUE(Egales(PlugInTexteEnCouleur("FFBBBB"), etat->couleurs[kCouleurFondImage]));
    PlugInSetSkinNom(etat, "NOSUCHSKIN");
    EXPECT_TRUE(Egales(PlugInTexteEnCouleur("FFBBBB"), etat->couleurs[kCouleurFondImage]));
    // The keyboard colour too is still the one "dracula" set.
    EXPECT_TRUE(Egales(PlugInTexteEnCouleur("800000"), *PlugInGetCouleurClavier()));
}

// Gives each test a cleared state and a white 40 x 40 port, larger than the bars so that paint
// outside them would show.
struct BarrePlugIn : ::testing::Test {
    GrafPtr port = nullptr;
    EtatPlugIn *etat = GetEtatPlugIn();
    void SetUp() override
    {
        StartPixelTests();
        PlugInEffaceEtat(etat, nullptr);
        port = NewOffscreen(40, 40);
        ASSERT_NE(nullptr, port);
        _SetPort(port);
        Fill(port, Grey(255));
    }
    void TearDown() override
    {
        // The port must no longer be the current one when it is closed.
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
    }
};

TEST_F(BarrePlugIn, ASevenPixelBarShadesEveryInnerRowAsTheLowerHalf)
{
    // Inner rows 2 to 4 (height 3): factors 1.3, 1.1 and 0.9. Row 2 is
    // covered by the white bevel, row 4 by the bevel in the last factor.
    RGBColor base = {0x8000, 0x4000, 0x2000};
    Rect r = R(0, 0, 30, 7);
    PlugInDessineBarreDegradee(&r, &base);
    // Px lists blue, green, red. At factor 1.1 the base bytes 0x20, 0x40 and 0x80 give 35.2, 70.4
    // and 140.8, cut to 0x23, 0x46 and 0x8C.
    EXPECT_EQ((Px{0x23, 0x46, 0x8C, 255}), Get(port, 15, 3));
    EXPECT_EQ((Px{0x1C, 0x39, 0x73, 255}), Get(port, 15, 4));
    EXPECT_EQ((Px{0xFF, 0xFF, 0xFF, 255}), Get(port, 15, 2));
    // Outer top and left edge in half the colour; nothing below the bar.
    EXPECT_EQ((Px{0x10, 0x20, 0x40, 255}), Get(port, 15, 0));
    EXPECT_EQ(Grey(255), Get(port, 15, 7));
}

TEST_F(BarrePlugIn, ATallBarRunsFromWhiteToTheBaseAndDarkensBelow)
{
    RGBColor base = {0x8000, 0x8000, 0x8000};
    Rect r = R(0, 0, 30, 30); // inner height 26, half 13
    PlugInDessineBarreDegradee(&r, &base);
    // Row 3 lies just under the white bevel. Row 14 is offset 12, the last of the upper half,
    // where the shade has come down to the base give or take one; row 22 lies in the darkening
    // half, which stays at or above 0.7 of the base.
    Px haut = Get(port, 15, 3), milieu = Get(port, 15, 2 + 12), bas = Get(port, 15, 2 + 20);
    EXPECT_GT(haut.r, milieu.r);
    EXPECT_GE(milieu.r, 0x80 - 1);
    EXPECT_LT(bas.r, 0x80);
    EXPECT_GE(bas.r, (uint8_t)(0x80 * 0.7));
}

TEST_F(BarrePlugIn, OtherStylesFillAndStripeEveryThirdRow)
{
    // Style 0 takes the flat fill with stripes instead of the shading.
    etat->styleBarre = 0;
    RGBColor c1 = {0xFF00, 0, 0}, c2 = {0, 0, 0xFF00};
    Rect r = R(2, 2, 20, 10);
    PlugInDessineFondBarre(etat, &r, &c1, &c2);
    for (int y = 2; y < 10; y++) {
        SCOPED_TRACE(y);
        // Stripes fall on rows 3, 6 and 9, the first one row below the top. They take the second
        // colour: with blue first in Px, 0xFF, 0, 0 is c2 and the fill between is c1.
        bool raie = (y - 3) % 3 == 0 && y >= 3;
        EXPECT_EQ(raie ? (Px{0xFF, 0, 0, 255}) : (Px{0, 0, 0xFF, 255}), Get(port, 10, y));
    }
    EXPECT_EQ(Grey(255), Get(port, 10, 10));
    // An empty rectangle paints nothing.
    Rect vide = R(25, 25, 25, 35);
    PlugInDessineFondBarre(etat, &vide, &c1, &c2);
    // Lies on the zero-width rectangle's own column, where a stray one-pixel line would show.
    EXPECT_EQ(Grey(255), Get(port, 25, 30));
}

} // namespace

}  // namespace plug_in_skins_test
