// The print preview's zoom: the command keys and the wheel keep it inside
// its bounds (coordinates on screen are 16-bit), Command-0 puts it back to
// 100 %, and other command keys are taken without effect. The geometry of
// a page in dialog 1021's preview item: margin lines and their handles on
// plain and mirrored pages, the margins held 64 pixels apart, and a page
// narrower than the item centred.
#include "BreApercu.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "Controls.h"
#include "SMISEPAG.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bre_apercu_test {

namespace {

EventRecord Touche(char c, uint16_t modificateurs)
{
    EventRecord e = {};
    e.what = keyDown;
    e.message = (uint8_t)c;
    e.modifiers = modificateurs;
    return e;
}

TEST(ZoomApercu, KeysAndWheelStayWithinBounds)
{
    SetZoomApercu(1.0f);
    EventRecord plus = Touche('+', cmdKey);
    for (int i = 0; i < 100; i++)
        EXPECT_TRUE(ToucheZoomApercu(&plus));
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMax) << "'+' stops where the wheel does";

    EventRecord zero = Touche('0', cmdKey);
    EXPECT_TRUE(ToucheZoomApercu(&zero));
    EXPECT_FLOAT_EQ(GetZoomApercu(), 1.0f);

    EventRecord moins = Touche('-', cmdKey);
    for (int i = 0; i < 40; i++)
        ToucheZoomApercu(&moins);
    EXPECT_LE(GetZoomApercu(), 0.11f);
    EXPECT_GT(GetZoomApercu(), 0.0f) << "'-' lowers it only while above 0.1";

    // The wheel: 0.02 a step, within 0.5 .. 4.0 whatever the start.
    MoletteApercu(1);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);
    MoletteApercu(10);
    EXPECT_NEAR(GetZoomApercu(), 0.7f, 1e-5);
    MoletteApercu(1000);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMax);
    MoletteApercu(-1000);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);
    MoletteApercu(0);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);

    // Keys without Command are the dialog's; other command keys are taken.
    EventRecord lettre = Touche('a', 0);
    EXPECT_FALSE(ToucheZoomApercu(&lettre));
    EventRecord autre = Touche('k', cmdKey);
    EXPECT_TRUE(ToucheZoomApercu(&autre));
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);
    SetZoomApercu(1.0f);
}

// Dialog 1021 with its preview item at (10, 20) - (290, 420): 280 x 400
// pixels, the size of a 560 x 800 dot page at the factor 2.
struct GeometrieApercu : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        d = OuvreDialogue(kDialogueApercu, 3, false, false, true, &contexte);
        ASSERT_NE(d, nullptr);
        const Rect item = {20, 10, 420, 290}; // 280 wide, 400 high
        SetRectItem(d, kItemApercuDessin, &item);
        InstalleControlesApercu(d, kItemApercuZoom, kItemApercuAscenseurH, kItemApercuAscenseurV);
        memset(&r, 0, sizeof r);
        r.echelle = 1.0f;
        r.marges[0] = 200; // left: 20 mm
        r.marges[1] = 100;
        r.marges[2] = 100; // right: 10 mm
        r.marges[3] = 100;
        r.basDePage.margeGauche = 150;
        r.basDePage.margeDroite = 50;
        r.basDePage.margeVerticale = 80;
        r.entete.margeGauche = 150;
        r.entete.margeDroite = 50;
        r.entete.margeVerticale = 80;
        SetZoomApercu(1.0f);
    }
    void TearDown() override
    {
        DetacheApercu();
        FermeDialogue(&contexte);
        DialoguesApplication::TearDown();
    }
    // Page `page` of 560 x 800 dots at 72 dpi: factor 2, page area 280 x
    // 400 at the item's corner.
    void Montre(int16_t page)
    {
        const Rect p = {0, 0, 800, 560};
        InitialiseGeometrieApercu(d, kItemApercuDessin, kItemApercuZoom, nullptr, &r, &p, &p, 72, 72, page);
    }
    // Screen x of a line `dixiemes` tenths of a millimetre right of the
    // page's left edge: 72 dpi x 0.003937 / factor 2 pixels a tenth.
    static int X(int gauche, int dixiemes) { return gauche + (int)(dixiemes * 72 * 0.003937 / 2); }
    static int Milieu(const Rect &h) { return (h.left + h.right) / 2; }
    ContexteDialogue contexte;
    DialogPtr d = nullptr;
    ReglagesPartition r;
};

TEST_F(GeometrieApercu, MirroredPagesExchangeTheMarginLinesAndTheirHandles)
{
    Montre(1);
    Rect zone, page, marges;
    float f = 0;
    GetGeometrieApercu(&zone, &page, &marges, &f);
    EXPECT_FLOAT_EQ(f, 2.0f);
    EXPECT_EQ(page.right - page.left, 280);
    EXPECT_EQ(page.bottom - page.top, 400);
    EXPECT_NEAR(marges.left, X(page.left, 200), 1);
    EXPECT_NEAR(marges.right, page.right - (X(0, 100)), 1);
    PoigneeApercuImpression t[kNbPoigneesApercu];
    CalculePoigneesApercu(t);
    const Rect ecranMarges = [&] { Rect m = marges; RectApercuVersEcran(&m); return m; }();
    EXPECT_NEAR(Milieu(t[0].rect), ecranMarges.left, 1);
    EXPECT_NEAR(Milieu(t[1].rect), ecranMarges.right, 1);
    EXPECT_EQ(t[10].active, 0) << "no indent, no indent handle";

    // Alternate margins: page 1 is as before, page 2 shows the right
    // margin's distance on the left and its left handle stands there.
    r.miroir = 1;
    Montre(1);
    Rect marges1;
    GetGeometrieApercu(nullptr, nullptr, &marges1, nullptr);
    EXPECT_EQ(marges1.left, marges.left);
    Montre(2);
    Rect marges2;
    GetGeometrieApercu(nullptr, &page, &marges2, nullptr);
    EXPECT_NEAR(marges2.left, X(page.left, 100), 1);
    EXPECT_NEAR(marges2.right, page.right - X(0, 200), 1);
    CalculePoigneesApercu(t);
    Rect e2 = marges2;
    RectApercuVersEcran(&e2);
    EXPECT_NEAR(Milieu(t[0].rect), e2.left, 1) << "the left handle sits on the left line";
    EXPECT_NEAR(Milieu(t[1].rect), e2.right, 1);
    EXPECT_LT(Milieu(t[0].rect), Milieu(t[1].rect));
    // The footer and header ends follow the same exchange.
    EXPECT_NEAR(Milieu(t[4].rect), X(e2.left - (marges2.left - page.left), 50), 1);
    EXPECT_NEAR(Milieu(t[7].rect), X(e2.left - (marges2.left - page.left), 50), 1);
}

TEST_F(GeometrieApercu, MarginLinesAreHeld64PixelsApart)
{
    // The right margin brought to 10 pixels right of the left margin line
    // comes back to 64 pixels from it.
    Montre(1);
    Rect page, marges;
    GetGeometrieApercu(nullptr, &page, &marges, nullptr);
    const double kx = 72 * 0.003937 / 2;
    r.marges[2] = (int16_t)((page.right - marges.left - 10) / kx);
    LimiteMargesApercu(&r);
    Montre(1);
    GetGeometrieApercu(nullptr, nullptr, &marges, nullptr);
    EXPECT_NEAR(marges.right - marges.left, 64, 1);
    EXPECT_EQ(r.marges[0], 200) << "the left margin stays";
    // The same between top and bottom.
    const double ky = kx;
    r.marges[3] = (int16_t)((page.bottom - marges.top - 3) / ky);
    LimiteMargesApercu(&r);
    Montre(1);
    GetGeometrieApercu(nullptr, nullptr, &marges, nullptr);
    EXPECT_NEAR(marges.bottom - marges.top, 64, 1);
    // Margins already far apart are left alone.
    r.marges[2] = 100;
    r.marges[3] = 100;
    LimiteMargesApercu(&r);
    EXPECT_EQ(r.marges[2], 100);
    EXPECT_EQ(r.marges[3], 100);
}

TEST_F(GeometrieApercu, ANarrowPageIsCentredAtZoomOne)
{
    // A page half as wide: the factor stays 2 (its height), and the page
    // area of 140 x 400 stands in the middle of the item's 280 pixels.
    const Rect p = {0, 0, 800, 280};
    InitialiseGeometrieApercu(d, kItemApercuDessin, kItemApercuZoom, nullptr, &r, &p, &p, 72, 72, 1);
    Rect zone;
    GetGeometrieApercu(&zone, nullptr, nullptr, nullptr);
    RectApercuVersEcran(&zone);
    EXPECT_EQ(zone.right - zone.left, 140);
    EXPECT_NEAR((zone.left + zone.right) / 2, (10 + 290) / 2, 1) << "centred across the item";
    EXPECT_EQ(zone.top, 20);
}

TEST_F(GeometrieApercu, ScrollArrowsMoveThePage32PixelsAndPagePartsOneHundredAndTwentyEight)
{
    // At zoom 2 the 560-pixel page overflows the 280-pixel item: the
    // horizontal bar shows, and its parts step the view, never past its
    // ends.
    Montre(1);
    SetZoomApercu(2.0f);
    Rect barre;
    GetRectItem(d, kItemApercuAscenseurH, &barre);
    const Point milieu = {(int16_t)((barre.top + barre.bottom) / 2), (int16_t)((barre.left + barre.right) / 2)};
    ControlHandle c = nullptr;
    ASSERT_NE(FindControl(milieu, (WindowRecord *)d, &c), 0);
    ASSERT_NE(c, nullptr);
    const int16_t debut = GetDefilementApercu().h;
    DefileApercuHorizontal(c, kControlDownButtonPart);
    EXPECT_EQ(GetDefilementApercu().h, debut + 32);
    DefileApercuHorizontal(c, kControlPageDownPart);
    EXPECT_EQ(GetDefilementApercu().h, debut + 32 + 128);
    DefileApercuHorizontal(c, kControlUpButtonPart);
    EXPECT_EQ(GetDefilementApercu().h, debut + 128);
    for (int i = 0; i < 20; i++)
        DefileApercuHorizontal(c, kControlPageDownPart);
    EXPECT_EQ(GetDefilementApercu().h, GetControl32BitMaximum(c));
    for (int i = 0; i < 20; i++)
        DefileApercuHorizontal(c, kControlPageUpPart);
    EXPECT_EQ(GetDefilementApercu().h, GetControl32BitMinimum(c));
    SetZoomApercu(1.0f);
}

} // namespace

}  // namespace bre_apercu_test
