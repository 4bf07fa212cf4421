// The viewer's scroll bars: no bar and no strip at maximum -1, a bare bar
// at 0, the thumb's least length and the maxima of a zoomed page, the
// arrow held down paced at one step per 10 ticks and stopped at the
// maximum, track clicks paging either way, the thumb dragged to the start.
#include "CursorMouse.h"
#include "PixelTestSupport.h"
#include "PlugInDefilement.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "QuickDraw.h"
#include "TimeManager.h"
#include "PlugInVueTestSupport.h"

#include <gtest/gtest.h>

namespace plug_in_defilement_test {

namespace {

struct DefilementPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OuvreVuePlugInHorsEcran(600, 400);
        etat->partitionMontree = 1;
        etat->zoom = 2.0f;
        // Content twice the view each way.
        etat->etendueContenu = Rect{0, 0, 800, 1200};
    }
    void TearDown() override
    {
        FermeVuePlugInHorsEcran(port);
    }
    // Waits for the next step's tick and runs the tracking once.
    void PasSuivant()
    {
        const uint32_t t = TickCount();
        while (TickCount() - t < (uint32_t)kPasDefilementTicks)
            Delay(1, nullptr);
        PlugInSuitDefilement(etat, true);
    }
};

TEST_F(DefilementPlugInTest, AMaximumOfMinusOneHasNoBarAndNoStrip)
{
    etat->maximumH = etat->maximumV = -1;
    Rect pages, visible;
    PlugInRectPages(etat, &pages);
    PlugInRectPagesVisibles(etat, &visible);
    EXPECT_TRUE(_EqualRect(&pages, &visible));
    Fill(port, Grey(0));
    PlugInDessineBarre(etat, true);
    PlugInDessineBarre(etat, false);
    EXPECT_EQ(Grey(0), Get(port, 300, 393));
    EXPECT_EQ(Grey(0), Get(port, 593, 200));

    // A maximum of 0: the bar's background alone, the strip reserved.
    etat->maximumH = 0;
    PlugInRectPagesVisibles(etat, &visible);
    EXPECT_EQ(pages.bottom - kEpaisseurBarrePlugIn, visible.bottom);
    PlugInDessineBarre(etat, true);
    for (int x : {3, 300, 580})
        EXPECT_EQ(Grey(0xF0), Get(port, x, 393)) << x;
}

TEST_F(DefilementPlugInTest, ZoomedPagesGetThumbsOfAtLeast32AndMaximaOfTheRest)
{
    PlugInCalculeDefilement(etat, true);
    const int32_t pisteH = PlugInGetLongueurBarre(etat, true), pisteV = PlugInGetLongueurBarre(etat, false);
    EXPECT_EQ(600 - 14 - 28, pisteH);
    EXPECT_EQ(400 - 28, pisteV);
    const int32_t t = PlugInGetTailleCurseurBarre(etat, true);
    EXPECT_EQ((int32_t)((float)(600 - 14) * pisteH / 1200), t);
    EXPECT_EQ(pisteH - t, etat->maximumH);
    EXPECT_EQ(pisteV - PlugInGetTailleCurseurBarre(etat, false), etat->maximumV);
    // A very long content: 32 pixels, not less.
    etat->etendueContenu = Rect{0, 0, 30000, 30000};
    PlugInCalculeDefilement(etat, true);
    EXPECT_EQ(kCurseurBarreMinimum, PlugInGetTailleCurseurBarre(etat, true));
    EXPECT_EQ(pisteH - kCurseurBarreMinimum, etat->maximumH);
    // At zoom 1 the maxima stay.
    etat->zoom = 1.0f;
    etat->maximumH = 7;
    etat->etendueContenu = Rect{0, 0, 900, 900};
    PlugInCalculeDefilement(etat, true);
    EXPECT_EQ(7, etat->maximumH);
    EXPECT_FALSE(PlugInClickBarres(etat, Point{390, 300}));
}

TEST_F(DefilementPlugInTest, AHeldDownArrowStepsAnEighthOfAPagePer10TicksToTheMaximum)
{
    PlugInCalculeDefilement(etat, true);
    const int32_t maximum = etat->maximumV;
    Rect barre;
    PlugInGetRectBarre(etat, false, &barre);
    const int32_t page = maximum * PlugInGetLongueurBarre(etat, false) / (barre.bottom - barre.top);
    const int32_t pas = page / 8;
    ASSERT_GT(pas, 0);
    // The down arrow: the bar's last 14 x 14 square.
    ASSERT_TRUE(PlugInClickBarres(etat, Point{(int16_t)(barre.bottom - 5), (int16_t)(barre.left + 7)}));
    EXPECT_EQ(pas, etat->positionV);
    EXPECT_EQ(0, etat->barreTiree);
    // A turn before the 10 ticks are up does nothing.
    PlugInSuitDefilement(etat, true);
    EXPECT_EQ(pas, etat->positionV);
    PasSuivant();
    EXPECT_EQ(2 * pas, etat->positionV);
    const int tours = maximum / pas + 2;
    for (int i = 0; i < tours; i++)
        PasSuivant();
    EXPECT_EQ(maximum, etat->positionV);
    PlugInSuitDefilement(etat, false);
    EXPECT_EQ(-1, etat->barreTiree);
}

TEST_F(DefilementPlugInTest, TrackClicksPageBothWaysWithinTheRange)
{
    PlugInCalculeDefilement(etat, true);
    const int32_t maximum = etat->maximumH;
    const int32_t page = maximum * PlugInGetLongueurBarre(etat, true) / (600 - 14);
    // After the thumb: one page forward, held at the maximum.
    ASSERT_TRUE(PlugInClickBarres(etat, Point{393, 500}));
    EXPECT_EQ(std::min(page, maximum), etat->positionH);
    PlugInSuitDefilement(etat, false);
    // Near the end, in the track's last pixels after the thumb.
    etat->positionH = maximum - 5;
    Rect f1, f2, curseur;
    PlugInGetPartiesBarre(etat, true, &f1, &f2, &curseur);
    ASSERT_LT(curseur.right + 1, f2.left);
    ASSERT_TRUE(PlugInClickBarres(etat, Point{393, (int16_t)(curseur.right + 1)}));
    EXPECT_EQ(maximum, etat->positionH);
    PlugInSuitDefilement(etat, false);
    // Before the thumb: one page back, not below 0.
    ASSERT_TRUE(PlugInClickBarres(etat, Point{393, 30}));
    EXPECT_EQ(std::max(0, maximum - page), etat->positionH);
    PlugInSuitDefilement(etat, false);
    etat->positionH = 3;
    ASSERT_TRUE(PlugInClickBarres(etat, Point{393, 30}));
    EXPECT_EQ(0, etat->positionH);
    PlugInSuitDefilement(etat, false);
}

TEST_F(DefilementPlugInTest, TheThumbDraggedToTheStartGivesZero)
{
    PlugInCalculeDefilement(etat, true);
    etat->positionV = etat->maximumV / 2;
    Rect f1, f2, curseur;
    PlugInGetPartiesBarre(etat, false, &f1, &f2, &curseur);
    const Point prise = {(int16_t)(curseur.top + 5), (int16_t)(curseur.left + 7)};
    TeloSetMousePosHV(prise.h, prise.v);
    ASSERT_TRUE(PlugInClickBarres(etat, prise));
    EXPECT_NEAR(etat->maximumV / 2, etat->positionV, 2);
    TeloSetMousePosHV(prise.h, (int16_t)(f1.top + 2));
    PasSuivant();
    EXPECT_EQ(0, etat->positionV);
    TeloSetMousePosHV(prise.h, 399);
    PasSuivant();
    EXPECT_EQ(etat->maximumV, etat->positionV);
    PlugInSuitDefilement(etat, false);
}

} // namespace

}  // namespace plug_in_defilement_test
