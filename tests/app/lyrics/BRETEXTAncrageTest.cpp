// The anchor line of a dragged object: an arrow from the object's corner
// to the middle of the staff under it, ending in a dot 16 units left of
// the corner, in the drag feedback's colour; nothing off every staff.
#include "BRETEXT.h"

#include "BreDragObjets.h"
#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "PngArtifacts.h"
#include "SCONTENU.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace bretext_ancrage_test {

namespace {

const int kL = 440, kH = 320;

// Whether the pixel has the colour (within a little antialiasing).
bool DeCouleur(GrafPtr port, int x, int y, const RGBColor &c)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return std::abs(p[2] - (c.red >> 8)) < 24 && std::abs(p[1] - (c.green >> 8)) < 24 &&
           std::abs(p[0] - (c.blue >> 8)) < 24;
}

int32_t Coloriees(GrafPtr port, const RGBColor &c, Rect r)
{
    int32_t n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, kH); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, kL); x++)
            n += DeCouleur(port, x, y, c);
    return n;
}

} // namespace

// Two staves 60 high from y = 10 in a pane from x = 20: an object whose
// corner lies 20 pixels under the second staff's top gets its arrow down
// to that staff's middle (y = 100), with the dot 16 pixels left of the
// corner.
TEST(LienAncrage, AnArrowRunsFromTheObjectToTheMiddleOfTheStaffUnderIt)
{
    PaneTest f(2, 4, LongRect{20, 420, 10, 300});
    Offscreen32 o(kL, kH);
    ASSERT_NE(o.port, nullptr);
    const Rect pane = {10, 20, 300, 420};
    DessineContenuPaneDansPort(f.doc, o.port, &pane);
    EraseRect(&o.port->portRect);
    RGBColor couleur;
    CvtIndexEnRGB(225, &couleur);

    // The corner at window (200, 75), in the second staff's band.
    LongPoint coin;
    const Point ici = {75, 200};
    PointFenetreVersPosition(f.doc, ici, &coin, false);
    const LongRect objet = {coin.h, coin.h + 40, coin.v, coin.v + 10};
    const ContexteDragObjet contexte = {f.Portee(0), 0};
    Point a;
    ASSERT_TRUE(PositionVersPointFenetre(f.doc, coin, &a, nullptr));
    DessineLienAncrage(&objet, &contexte);
    WritePortArtifact("LienAncrage-fleche", o.port, kL, kH);

    const PorteeHdl seconde = f.Portee(1);
    const int milieu = ((*seconde)->bornes.top + (*seconde)->bornes.bottom) / 2;
    const int bout = a.h - 16;
    // The dot around the end, 8 across.
    EXPECT_GT(Coloriees(o.port, couleur, Rect{(int16_t)(milieu - 2), (int16_t)(bout - 2), (int16_t)(milieu + 3),
                                              (int16_t)(bout + 3)}),
              20)
        << "no dot at the staff's middle";
    // The line between the corner and the end, halfway.
    const int xm = (a.h + bout) / 2, ym = (a.v + milieu) / 2;
    EXPECT_GT(Coloriees(o.port, couleur, Rect{(int16_t)(ym - 3), (int16_t)(xm - 3), (int16_t)(ym + 4),
                                              (int16_t)(xm + 4)}),
              4)
        << "no line from the object";
    // Nothing right of the corner or below the dot.
    EXPECT_EQ(Coloriees(o.port, couleur, Rect{0, (int16_t)(a.h + 3), kH, kL}), 0);
    EXPECT_EQ(Coloriees(o.port, couleur, Rect{(int16_t)(milieu + 6), 0, kH, kL}), 0);

    // An object in the first staff: the arrow goes to the first staff's
    // middle, upwards.
    EraseRect(&o.port->portRect);
    const Point haut = {15, 200};
    PointFenetreVersPosition(f.doc, haut, &coin, false);
    const LongRect premier = {coin.h, coin.h + 40, coin.v, coin.v + 10};
    DessineLienAncrage(&premier, &contexte);
    const int m0 = ((*f.Portee(0))->bornes.top + (*f.Portee(0))->bornes.bottom) / 2;
    EXPECT_GT(Coloriees(o.port, couleur, Rect{(int16_t)(m0 - 2), (int16_t)(a.h - 18), (int16_t)(m0 + 3),
                                              (int16_t)(a.h - 13)}),
              20);
    EXPECT_EQ(Coloriees(o.port, couleur, Rect{(int16_t)(m0 + 6), 0, kH, kL}), 0);
}

}  // namespace bretext_ancrage_test
