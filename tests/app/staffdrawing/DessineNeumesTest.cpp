// Square-notation drawing into an offscreen: the head shape, divisiones,
// the virga's stem, episema lines and notes of size 0.
#include "DessineNeumes.h"

#include "AttributsElement.h"
#include "GregorienTestSupport.h"
#include "Offscreen.h"
#include "TeloAntiAlaisDraw.h"

#include <gtest/gtest.h>

namespace dessine_neumes_test {

namespace {

const uint32_t kNoire = 40320;

// Layout rectangles drawn as they are (the fixture's layout and window
// coordinates coincide), sized like the score's callback.
int32_t RectIdentite(SDoc *, PorteeHdl portee, int16_t, int16_t, const LongRect *rect, Rect *fenetre,
                     int16_t taille, uint8_t courte)
{
    float d = 0.7f * (*portee)->interligneFenetre * (float)taille * 0.01f;
    if (courte)
        d /= 2;
    fenetre->left = (int16_t)rect->left;
    fenetre->top = (int16_t)rect->top;
    fenetre->right = (int16_t)((float)fenetre->left + d);
    fenetre->bottom = (int16_t)((float)fenetre->top + d);
    return 1;
}

} // namespace

TEST(DessineNeumes, SquareHeadIsHollowAtTheBottomOrMirrored)
{
    DessinGregorien d(60, 40);
    ASSERT_NE(d.port, nullptr);
    const int16_t L = 10, T = 10, R = 30, B = 30;
    FRect f;
    FSetRect(&f, L, T, R, B);
    DessineCarreGregorien(&f, 0);
    d.Ecrit("DessineNeumes_Carre.png");
    EXPECT_TRUE(d.Blanc(L + 10, B - 2)); // between the horns
    EXPECT_TRUE(d.Sombre(L + 10, B - 8));
    EXPECT_TRUE(d.Sombre(L, B - 3)); // the horns
    EXPECT_TRUE(d.Sombre(R - 1, B - 3));
    EXPECT_TRUE(d.Sombre(L + 10, T + 1));
    EXPECT_TRUE(d.Blanc(L + 10, T - 2));
    EXPECT_TRUE(d.Blanc(R + 2, T + 10));

    d.Efface();
    DessineCarreGregorien(&f, 1);
    d.Ecrit("DessineNeumes_CarreInverse.png");
    EXPECT_TRUE(d.Blanc(L + 10, T + 1));
    EXPECT_TRUE(d.Sombre(L + 10, T + 8));
    EXPECT_TRUE(d.Sombre(L, T + 2));
    EXPECT_TRUE(d.Sombre(L + 10, B - 2));
}

TEST(DessineNeumes, DivisioLengthFollowsTheRestCount)
{
    PorteeGregorienneTest g;
    DessinGregorien d(60, 130);
    ASSERT_NE(d.port, nullptr);
    // Bottom line at 100, line space 12: the top line is at 64.
    struct Cas {
        int32_t n;
        int16_t haut, bas; // the first and last dark rows at x
    } cas[] = {{1, 58, 69}, {2, 70, 93}, {3, 64, 99}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.n);
        d.Efface();
        DessineDivisio(g.portee, 20, c.n, 0);
        EXPECT_TRUE(d.Sombre(20, c.haut));
        EXPECT_TRUE(d.Sombre(20, c.bas));
        EXPECT_TRUE(d.Blanc(20, (int16_t)(c.haut - 2)));
        EXPECT_TRUE(d.Blanc(20, (int16_t)(c.bas + 2)));
        EXPECT_TRUE(d.Blanc(22, (int16_t)((c.haut + c.bas) / 2))); // one pixel wide
    }
    d.Efface();
    DessineDivisio(g.portee, 20, 4, 0);
    d.Ecrit("DessineNeumes_DivisioDouble.png");
    EXPECT_TRUE(d.Sombre(20, 80));
    EXPECT_TRUE(d.Sombre(24, 80));
    EXPECT_TRUE(d.Blanc(22, 80));
    const std::vector<uint8_t> quatre = d.Copie();
    d.Efface();
    DessineDivisio(g.portee, 20, 5, 0);
    EXPECT_EQ(d.Copie(), quatre);
    d.Efface();
    DessineDivisio(g.portee, 20, 0, 0);
    EXPECT_EQ(d.NbSombres(), 0);
}

TEST(DessineNeumes, VirgaStemHangsTwoSpacesFromTheRightOfItsHead)
{
    PorteeGregorienneTest g;
    (*g.portee)->debordLignesSupp = 0;
    g.Ajoute({{72, kNoire, 1}});
    Neume virga;
    g.Construit(0, &virga, 30);
    ASSERT_EQ(virga.type, 1);
    DessinGregorien d(60, 130);
    ASSERT_NE(d.port, nullptr);
    DessineNeume(g.portee, &virga, 0, 0, RectIdentite);
    d.Ecrit("DessineNeumes_Virga.png");
    Rect R;
    RectIdentite(nullptr, g.portee, 0, 0, &virga.notes[0].rect, &R, 100, 0);
    const int16_t x = (int16_t)(R.right - 1);
    EXPECT_TRUE(d.Sombre((int16_t)(R.left + 4), (int16_t)(R.top + 3))); // the head
    EXPECT_TRUE(d.Sombre(x, (int16_t)(R.bottom + 6)));                   // the stem under it
    EXPECT_TRUE(d.Sombre(x, (int16_t)(R.top + 23)));
    EXPECT_TRUE(d.Blanc(x, (int16_t)(R.top + 28)));                     // ends two spaces below the top
    EXPECT_TRUE(d.Blanc((int16_t)(R.left + 2), (int16_t)(R.bottom + 6))); // nothing on the left
}

TEST(DessineNeumes, UpperEpisemaOverMarkedNotesAndSizeZeroDrawsNothing)
{
    PorteeGregorienneTest g;
    (*g.portee)->debordLignesSupp = 0;
    // Climacus: three notes stepping down, the first two with the upper mark.
    g.Ajoute({{72, kNoire, 0}, {71, kNoire, 0}, {69, kNoire, 0}});
    g.Lie(0, 2, 1);
    AjouteMarqueElement(g.portee, 0, kMarqueEpisemaHaut, 0, 0, 0, false);
    AjouteMarqueElement(g.portee, 1, kMarqueEpisemaHaut, 0, 0, 0, false);
    Neume n;
    g.Construit(0, &n, 20);
    ASSERT_EQ(n.type, 7);
    ASSERT_EQ(n.notes[0].episemaHaut, 0);
    DessinGregorien d(80, 130);
    ASSERT_NE(d.port, nullptr);
    DessineNeume(g.portee, &n, 0, 0, RectIdentite);
    d.Ecrit("DessineNeumes_Episeme.png");
    // The marked run's line lies half a line space above the first head's
    // top; the unmarked third note has none above it.
    const int16_t haut = (int16_t)n.notes[0].rect.top;
    EXPECT_TRUE(d.Sombre((int16_t)(n.notes[0].rect.left + 2), (int16_t)(haut - 6)));
    EXPECT_TRUE(d.Blanc((int16_t)(n.notes[0].rect.left + 2), (int16_t)(haut - 3)));
    for (int16_t y = (int16_t)(haut - 10); y < n.notes[2].rect.top - 1; y++)
        EXPECT_TRUE(d.Blanc((int16_t)(n.notes[2].rect.left + 4), y)) << y;

    // Notes of size 0 are skipped whole; the neume still consumes them.
    PorteeGregorienneTest h;
    h.Ajoute({{72, kNoire, 0}, {71, kNoire, 0}});
    h.Lie(0, 1, 1);
    h.Elements()[0].octet5 = 0;
    h.Elements()[1].octet5 = 0;
    EXPECT_EQ(h.Construit(0, &n, 20), 2);
    d.Efface();
    DessineNeume(h.portee, &n, 0, 0, RectIdentite);
    EXPECT_EQ(d.NbSombres(), 0);
}

TEST(DessineNeumes, ElementSlotDrawsDivisionesAndWholeNeumes)
{
    PorteeGregorienneTest g;
    // Two rests, a clivis, two blanks, a lone note.
    g.Ajoute({{-1, kNoire, 0}, {-1, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}, {-2, kNoire, 0},
              {-2, kNoire, 0}, {64, kNoire, 0}});
    g.Lie(2, 3, 1);
    DessinGregorien d(300, 200);
    ASSERT_NE(d.port, nullptr);
    auto dessine = [&](int32_t i, int16_t x) {
        return DessineObjetGregorien(g.portee, x, 0, g.Elements(), 0, i, g.Nb(), GetMesureElement(g.portee, i), -1,
                                     0, 0);
    };
    // A score without document draws nothing and moves on by one.
    EXPECT_EQ(dessine(0, 40), 1);
    EXPECT_EQ(d.NbSombres(), 0);

    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    doc->partitionCourante = g.partition;
    (*g.partition)->document = doc;
    // The run of rests is one divisio of two rests: across the middle lines.
    EXPECT_EQ(dessine(0, 40), 2);
    EXPECT_TRUE(d.Sombre(40, 82));
    EXPECT_TRUE(d.Blanc(40, 60));
    // The clivis is drawn whole, its second note included.
    d.Efface();
    EXPECT_EQ(dessine(2, 40), 4);
    EXPECT_GT(d.NbSombres(), 40);
    // Blanks without a rest draw nothing and are passed over together.
    d.Efface();
    EXPECT_EQ(dessine(4, 40), 6);
    EXPECT_EQ(d.NbSombres(), 0);
    EXPECT_EQ(dessine(7, 40), 7);
    (*g.partition)->document = nullptr;
    doc->partitionCourante = nullptr;
    DisposePtrMem((Ptr)doc);
}

}  // namespace dessine_neumes_test
