// Usable screen areas, the fitting of windows into a limit, and the memory
// overlay's text.
#include "EcransFenetres.h"

#include "CompatAccessors.h"
#include "PhysicalWindows.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ecrans_fenetres_test {

namespace {

void ExpectRect(const Rect &r, int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

class ZonesEcran : public ::testing::Test {
protected:
    void SetUp() override
    {
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        MBarHeight = 20;
    }
};

TEST_F(ZonesEcran, TheMenuBarIsTakenOffTheMainScreenOnly)
{
    Rect r;
    GetRectEcranPrincipal(&r);
    ExpectRect(r, 20, 0, 768, 1024);
    // The platform's own rectangle has no menu bar step.
    GetRectEcranPrincipalPlateforme(&r);
    ExpectRect(r, 0, 0, 768, 1024);
    GetRectEcranFenetre(nullptr, &r);
    ExpectRect(r, 20, 0, 768, 1024);
    GetRectEcranDialogue(nullptr, &r);
    ExpectRect(r, 20, 0, 768, 1024);
    EXPECT_EQ(GetRectTousEcrans(&r), 0);
    ExpectRect(r, 0, 0, 768, 1024);
}

TEST_F(ZonesEcran, RectanglesFindTheirScreenOrFallBackOnTheMainOne)
{
    const Rect dedans{100, 100, 200, 300};
    Rect r;
    EXPECT_TRUE(GetRectEcranDeRect(&dedans, &r));
    ExpectRect(r, 20, 0, 768, 1024);
    EXPECT_TRUE(GetRectEcranDeRectSansPalettes(&dedans, &r));
    ExpectRect(r, 20, 0, 768, 1024);

    const Rect dehors{-400, 2000, -300, 2100};
    _SetRect(&r, 1, 2, 3, 4);
    EXPECT_FALSE(GetRectEcranDeRect(&dehors, &r));
    ExpectRect(r, 20, 0, 768, 1024);
}

TEST_F(ZonesEcran, RectanglesAndPointsOnTheUsableArea)
{
    struct Cas {
        Rect rect;
        bool dedans;
    } cas[] = {
        {{100, 100, 200, 300}, true},
        {{0, 100, 10, 300}, false},      // within the menu bar
        {{10, 100, 30, 300}, true},      // straddles its bottom
        {{-50, -50, -10, -10}, false},   // off every screen
        {{700, 1000, 900, 1200}, true},  // partly off the bottom right
    };
    for (const Cas &c : cas) {
        Rect r = c.rect;
        EXPECT_EQ(RectDansEcran(&r), c.dedans) << c.rect.top << "," << c.rect.left;
        EXPECT_EQ(memcmp(&r, &c.rect, sizeof r), 0);
    }
    EXPECT_FALSE(PtDansEcran(Point{5, 5}));
    EXPECT_TRUE(PtDansEcran(Point{20, 5}));
    EXPECT_FALSE(PtDansEcran(Point{768, 5}));
    EXPECT_TRUE(PtDansEcran(Point{767, 1023}));
}

TEST(AjustementFenetres, WindowsMoveInAndShrinkNoFurtherThanTheirMinimum)
{
    const Rect limite{0, 0, 500, 800};
    const Rect minimum{0, 0, 200, 300};
    struct Cas {
        const char *nom;
        Rect avant;
        const Rect *minimum;
        Rect apres;
    } cas[] = {
        {"inside", {10, 10, 100, 100}, nullptr, {10, 10, 100, 100}},
        {"above and left", {-30, -40, 70, 60}, nullptr, {0, 0, 100, 100}},
        // Wider than the limit: moved left only as far as the limit's left
        // edge, the width kept.
        {"too wide", {10, 100, 100, 1000}, nullptr, {10, 0, 100, 900}},
        {"overflows right", {10, 700, 100, 900}, nullptr, {10, 600, 100, 800}},
        {"shrinks to the limit", {10, 100, 100, 1000}, &minimum, {10, 100, 100, 800}},
        // Shrinking to the limit would go below the minimum width: the
        // minimum is kept and the window moves in.
        {"minimum then moves", {10, 600, 100, 1000}, &minimum, {10, 500, 100, 800}},
        {"too high", {100, 10, 700, 100}, nullptr, {0, 10, 600, 100}},
        {"shrinks in height", {100, 10, 700, 100}, &minimum, {100, 10, 500, 100}},
        {"minimum height then moves", {400, 10, 700, 100}, &minimum, {300, 10, 500, 100}},
    };
    for (const Cas &c : cas) {
        Rect r = c.avant;
        AjusteRectFenetreLimite(nullptr, &r, &limite, c.minimum);
        EXPECT_EQ(memcmp(&r, &c.apres, sizeof r), 0)
            << c.nom << ": " << r.top << "," << r.left << "," << r.bottom << "," << r.right;
    }
}

TEST(AjustementFenetres, TheScreenOfTheWindowIsItsLimit)
{
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    MBarHeight = 20;
    Rect r{0, 900, 300, 1200};
    AjusteRectFenetreEcran(nullptr, &r, nullptr);
    ExpectRect(r, 20, 724, 320, 1024);
}

// A real window's frame: the frame, not the content, is what must stay
// inside the limit.
TEST(AjustementFenetres, TheFrameOfARealWindowStaysInside)
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    MBarHeight = 20;
    InitWindows();
    Rect contenu = {100, 100, 300, 400};
    WindowPtr w = NewCWindow(nullptr, &contenu, "w", 0, 0, (WindowPtr)(intptr_t)-1, 1, 0);
    ASSERT_NE(w, nullptr);
    Rect m;
    CarboniseGetWindowMargins(w, &m);
    ASSERT_GT(m.top, 0) << "a titled window has a frame above its content";
    const Rect limite = {20, 0, 768, 1024};
    // Content at the very top: the title bar is brought below the limit.
    Rect r = {0, 100, 200, 400};
    AjusteRectFenetreLimite(w, &r, &limite, nullptr);
    EXPECT_EQ(r.top, limite.top + m.top);
    EXPECT_EQ(r.bottom - r.top, 200);
    // Too wide: the frame's left edge goes to the limit's left edge.
    r = {100, 50, 300, 1150};
    AjusteRectFenetreLimite(w, &r, &limite, nullptr);
    EXPECT_EQ(r.left - m.left, limite.left);
    EXPECT_EQ(r.right - r.left, 1100);
    // With a minimum it shrinks so that its frame ends at the limit.
    const Rect minimum = {0, 0, 100, 200};
    r = {100, 500, 300, 1150};
    AjusteRectFenetreLimite(w, &r, &limite, &minimum);
    EXPECT_EQ(r.left, 500);
    EXPECT_EQ(r.right + m.right, limite.right);
    // The dialog form takes the screen of the rectangle as its limit.
    r = {0, 100, 200, 400};
    AjusteRectFenetreEcran(nullptr, &r, nullptr);
    EXPECT_EQ(r.top, 20);
    DisposeWindow(w);
}

TEST(DiagnosticMemoire, DrawsOnlyWhenSwitchedOnAndCountsTheVoices)
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    AfficheDiagnosticMemoire();
    EXPECT_STREQ(GetTexteDiagnosticMemoire(), "");
    SetDiagnosticMemoire(true);
    AfficheDiagnosticMemoire();
    const std::string texte = GetTexteDiagnosticMemoire();
    int total = -1, diff = -1, actives = -1, pool = -1;
    ASSERT_EQ(sscanf(texte.c_str(), "Tot : %d Diff : %d (Voix : %d/%d)", &total, &diff, &actives, &pool), 4)
        << texte;
    EXPECT_EQ(total, diff);
    // No sound output runs here: no pool, no voice.
    EXPECT_EQ(actives, 0);
    EXPECT_EQ(pool, 0);
}

} // namespace

}  // namespace ecrans_fenetres_test
