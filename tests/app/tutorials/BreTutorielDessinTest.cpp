// Tutorial overlays: the coverage of the anti-aliased line, the bubble's
// fill, shadow and tail, the magnifier's fourfold view, and the tail base
// kept on a sensible place of the border.
#include "BreTutorielDessin.h"

#include "FontTestSupport.h"

#include "ColorManager.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "Rasteriser.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <map>
#include <string.h>
#include <utility>
#include <vector>

namespace bre_tutoriel_dessin_test {

typedef std::vector<uint8_t> Octets;

// A white 32-bit picture as the current port, closed at the end.
struct Image {
    Offscreen *o;
    GrafPtr avant;
    Image(int w, int h)
    {
        avant = qd.thePort;
        o = TeloCreatePortOffscreenScaled((int16_t)w, (int16_t)h, 32, 1);
        _SetPort(o);
        const RGBColor blanc = {65535, 65535, 65535};
        RGBBackColor(&blanc);
        EraseRect(&o->portRect);
        PenNormal();
        const RGBColor noir = {0, 0, 0};
        RGBForeColor(&noir);
    }
    ~Image()
    {
        _SetPort(avant);
        TeloClosePortOffscreen(o);
    }
    Octets Px(int x, int y) const
    {
        const uint8_t *p = (const uint8_t *)TeloGetBufferOffscreen(o) + y * TeloGetRowBytesPort(o) + x * 4;
        return {p[2], p[1], p[0]}; // red, green, blue
    }
    void Artefact(const char *nom) const
    {
        WritePortArtifact(nom, o, o->portRect.right, o->portRect.bottom);
    }
};

// The pixels the line sets, by position: the red component written.
static std::map<std::pair<int, int>, uint16_t> sEcrits;
static void Note(int16_t h, int16_t v, const RGBColor *c) { sEcrits[{h, v}] = c->red; }
static int Ecrit(int h, int v) { return sEcrits.count({h, v}) ? sEcrits[{h, v}] : -1; }

TEST(DessinTutoriel, AThickLineCoversItsCentreAndBlendsItsSides)
{
    Image image(20, 12);
    sEcrits.clear();
    ProcPixelTutoriel avant = FixeProcPixelTutoriel(Note);
    PlumeLisse *plume = GetPlumeLisse();
    plume->couleur = RGBColor{0, 0, 0};
    plume->largeur = 320;
    plume->h = 2 * 256;
    plume->v = 5 * 256;
    const Rect clip = {0, 0, 12, 20};
    LigneLisse(&clip, 10, 5);
    // Eight steps: the start pixel included, the target excluded. At a row
    // boundary (f = 128, g = 127) the centre gets 255, the sides 32 and 33
    // of the white ground as read: white * (256 - c) / 256.
    RGBColor blanc;
    GetCPixel(3, 4, &blanc);
    ASSERT_GE(blanc.red, 0xFF00);
    EXPECT_EQ(sEcrits.size(), 24u);
    for (int x = 2; x < 10; x++) {
        EXPECT_EQ(Ecrit(x, 5), 0) << x;
        EXPECT_EQ(Ecrit(x, 4), blanc.red * 224 / 256) << x;
        EXPECT_EQ(Ecrit(x, 6), blanc.red * 223 / 256) << x;
    }
    EXPECT_EQ(plume->h, 10 * 256);
    // A line to where the pen is only moves it; the clip holds.
    sEcrits.clear();
    LigneLisse(&clip, 10, 5);
    plume->h = 18 * 256;
    LigneLisse(&clip, 25, 5);
    EXPECT_EQ(Ecrit(20, 5), -1);
    EXPECT_EQ(Ecrit(19, 5), 0);
    FixeProcPixelTutoriel(avant);
}

static ObjetTutoriel Bulle(Point pointe, Point base)
{
    ObjetTutoriel o;
    InitObjetTutoriel(&o);
    o.rect = Rect{20, 20, 60, 100};
    o.point1 = pointe;
    o.point2 = base;
    return o;
}

TEST(DessinTutoriel, ABubbleIsFilledShadowedAndPointsWithItsTail)
{
    const Octets fond = {255, 249, 199}; // 65535, 63853, 51116 as bytes
    {
        Image image(140, 110);
        ObjetTutoriel o = Bulle(Point{95, 60}, Point{60, 50}); // tip below the bottom edge
        DessineBulleTutoriel(&image.o->portRect, &o);
        image.Artefact("tutoriel-bulle.png");
        EXPECT_EQ(image.Px(60, 40), fond);
        // The shadow: below and right of the bubble, darker than white.
        const Octets ombre = image.Px(104, 45);
        EXPECT_LT(ombre[0], 255);
        EXPECT_EQ(ombre[0], ombre[2]);
        EXPECT_EQ(image.Px(130, 45), (Octets{255, 255, 255}));
        // The tail's inside, halfway to the tip.
        EXPECT_EQ(image.Px(55, 75), fond);
    }
    {
        // Its text, in the bubble inset by 4, in the text colour.
        UsePrivateFontConfig();
        TeloGetFontList();
        Image image(140, 110);
        ObjetTutoriel o = Bulle(Point{95, 60}, Point{60, 50});
        o.taille = 24;
        o.donnees = NewHandleMem(5, TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*o.donnees, "HHHHH", 5);
        DessineBulleTutoriel(&image.o->portRect, &o);
        image.Artefact("tutoriel-bulle-texte.png");
        DisposeHandleMem(o.donnees);
        int encre = 0;
        for (int y = 24; y < 56; y++)
            for (int x = 24; x < 96; x++)
                encre += image.Px(x, y)[0] < 100;
        EXPECT_GT(encre, 60);
        EXPECT_EQ(qd.thePort->txSize, 12);
    }
    for (Point pointe : {Point{63, 60}, Point{40, 60}}) { // 3 pixels from its base; inside the bubble
        Image image(140, 110);
        ObjetTutoriel o = Bulle(pointe, Point{60, 60});
        DessineBulleTutoriel(&image.o->portRect, &o);
        EXPECT_EQ(image.Px(55, 75), (Octets{255, 255, 255})) << pointe.v;
        EXPECT_EQ(image.Px(60, 40), fond);
    }
}

TEST(DessinTutoriel, AMagnifierShowsItsAreaFourTimesLarger)
{
    Image image(200, 120);
    // A 20 x 10 area whose left quarter is red.
    const Rect rouge = {10, 10, 20, 15};
    const RGBColor r = {65535, 0, 0};
    RGBForeColor(&r);
    PaintRect(&rouge);
    ObjetTutoriel o;
    InitObjetTutoriel(&o);
    o.genre = kObjetLoupe;
    o.rect = Rect{10, 10, 20, 30};
    o.point1 = Point{50, 100};
    const Rect v = VueLoupeTutoriel(&o);
    EXPECT_EQ(v.right - v.left, 80);
    EXPECT_EQ(v.bottom - v.top, 40);
    DessineLoupeTutoriel(&o);
    image.Artefact("tutoriel-loupe.png");
    // Inside the oval: the red quarter, enlarged, and the white rest.
    EXPECT_EQ(image.Px(v.left + 10, v.top + 20), (Octets{255, 0, 0}));
    EXPECT_EQ(image.Px(v.left + 60, v.top + 30), (Octets{255, 255, 255}));
    // The oval's corner is outside it: not copied.
    EXPECT_NE(image.Px(v.left + 1, v.bottom - 2), (Octets{255, 0, 0}));
    // The red frame at the top of the oval.
    EXPECT_EQ(image.Px(v.left + 40, v.top), (Octets{255, 0, 0}));
}

TEST(DessinTutoriel, TheTailBaseKeepsToItsEdgeAwayFromTheCorners)
{
    const Rect r = {100, 100, 200, 300}; // top, left, bottom, right
    struct Cas {
        Point base, pointe, attendu; // (v, h)
    } cas[] = {
        // On the top edge near its left end, tip straight above.
        {{100, 105}, {50, 105}, {100, 119}},
        // Kept within 32 pixels of the tip along the edge.
        {{100, 150}, {50, 250}, {100, 218}},
        // The tip went below the bottom edge: the base follows.
        {{100, 150}, {260, 150}, {200, 150}},
        // Between top and bottom, left of the bubble.
        {{100, 150}, {150, 40}, {119, 100}},
        // On the right edge, tip left of the bubble.
        {{150, 300}, {150, 20}, {150, 100}},
        // On the left edge, tip below, between left and right.
        {{150, 100}, {260, 150}, {200, 119}},
    };
    for (const Cas &c : cas) {
        Point b = c.base;
        PlaceBaseQueue(&r, &b, c.pointe);
        EXPECT_EQ(b.h, c.attendu.h) << c.base.h << "," << c.base.v;
        EXPECT_EQ(b.v, c.attendu.v) << c.base.h << "," << c.base.v;
    }
}

}  // namespace bre_tutoriel_dessin_test
