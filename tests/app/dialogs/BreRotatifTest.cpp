// Rotary knobs: the layout of a knob in its item, the reading of 'ROTA'
// resources (damaged counts refused), the angle and drag rules with the
// gap below the dial, the knob image (picture 140 or the hand-drawn dial),
// and knobs in a dialog: activity box, values, the pointer drawn at the
// value's angle and the drop shadow.
#include "BreRotatif.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "Collections.h"
#include "Dialogs.h"
#include "OffscreenPixels.h"
#include "ThemeState.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace bre_rotatif_test {

namespace {

Point En(int16_t h, int16_t v)
{
    Point p;
    p.h = h;
    p.v = v;
    return p;
}

// The point at `degres` (0 below the centre, clockwise) of a dial of
// radius 40 centred at (100, 100).
Point Angle(double degres)
{
    const double a = degres * M_PI / 180.0;
    return En((int16_t)lround(100 - 40 * sin(a)), (int16_t)lround(100 + 40 * cos(a)));
}

} // namespace

TEST(Rotatif, KnobSizeFollowsItsItem)
{
    struct Cas {
        int16_t largeur, hauteur, diametre;
    } cas[] = {{50, 40, 30}, {30, 80, 30}, {100, 100, 40}, {100, 60, 36}, {20, 20, 20}, {60, 54, 30}};
    for (const Cas &c : cas) {
        const Rect r = {10, 20, (int16_t)(10 + c.hauteur), (int16_t)(20 + c.largeur)};
        PlanRotatif p;
        PlanRotatifRect(&r, true, &p);
        EXPECT_EQ(p.bouton.right - p.bouton.left, c.diametre) << c.largeur << " x " << c.hauteur;
        EXPECT_EQ(p.bouton.bottom - p.bouton.top, c.diametre) << c.largeur << " x " << c.hauteur;
        EXPECT_EQ(p.bouton.top, 10);
        EXPECT_EQ((p.bouton.left + p.bouton.right) / 2, 20 + c.largeur / 2) << "centred";
        EXPECT_EQ(p.valeur.top, p.bouton.bottom);
        EXPECT_EQ(p.valeur.bottom, p.bouton.bottom + 12);
        EXPECT_EQ(p.boite.left, 23);
        EXPECT_EQ(p.boite.bottom, 21);
    }
    const Rect r = {0, 0, 40, 50};
    PlanRotatif p;
    PlanRotatifRect(&r, false, &p);
    EXPECT_TRUE(EmptyRect(&p.boite)) << "no box without one";
}

TEST(Rotatif, ResourcesWithCountsBeyondTheirBytesAreRefused)
{
    // "Pan", reserved, -64..63, box and labels, "L", "R".
    const std::vector<uint8_t> bon = {3, 'P', 'a', 'n', 0, 0, 0xFF, 0xC0, 0, 63, 0xA0, 1, 'L', 1, 'R'};
    DescriptionRotatif d;
    ASSERT_TRUE(LitDescriptionRotatif(bon.data(), (Size)bon.size(), &d));
    EXPECT_STREQ(d.titre, "Pan");
    EXPECT_EQ(d.minimum, -64);
    EXPECT_EQ(d.maximum, 63);
    EXPECT_EQ(d.drapeaux, 0xA0);
    EXPECT_STREQ(d.labelMinimum, "L");
    EXPECT_STREQ(d.labelMaximum, "R");
    for (size_t n = 0; n < bon.size(); n++)
        EXPECT_FALSE(LitDescriptionRotatif(bon.data(), (Size)n, &d)) << "cut to " << n << " bytes";
    std::vector<uint8_t> titreLong = bon;
    titreLong[0] = 200;
    EXPECT_FALSE(LitDescriptionRotatif(titreLong.data(), (Size)titreLong.size(), &d));
    // Without labels shown they may be left off.
    const std::vector<uint8_t> sansLabels = {0, 0, 0, 0, 0, 0, 100, 0x20};
    ASSERT_TRUE(LitDescriptionRotatif(sansLabels.data(), (Size)sansLabels.size(), &d));
    EXPECT_EQ(d.maximum, 100);
}

TEST(Rotatif, AnglesQuartersAndTheGapBelowTheDial)
{
    const Rect r = {60, 60, 140, 140};
    struct Cas {
        Point p;
        int16_t quart;
        double theta;
    } cas[] = {{En(100, 130), 0, 0}, {En(70, 100), 0, 90}, {En(100, 70), 1, 180}, {En(130, 100), 2, 270}};
    // Degrees are reckoned with 180 / 3.14 per radian: a hair short at the
    // quarters' edges.
    for (const Cas &c : cas) {
        int16_t q = -1;
        int32_t t = -1;
        EXPECT_NEAR(AngleRotatifDegres(&r, c.p, &q, &t), c.theta, 0.5);
        EXPECT_EQ(q, c.quart) << c.theta;
    }
    for (int16_t quart : {0, 1, 2, 3}) {
        int16_t q = -1;
        AngleRotatifDegres(&r, Angle(quart * 90 + 10), &q, nullptr);
        EXPECT_EQ(q, quart);
    }
    int32_t t = 0;
    AngleRotatifDegres(&r, Angle(45), nullptr, &t);
    EXPECT_LE(t, 60);
    AngleRotatifDegres(&r, Angle(180), nullptr, &t);
    EXPECT_NEAR(t, 5000, 60);
    AngleRotatifDegres(&r, Angle(330), nullptr, &t);
    EXPECT_EQ(t, 10000);
    int16_t q;
    EXPECT_NEAR(AngleRotatif(&r, Angle(180), &q, 60), 5000, 60) << "the palettes' dead angle";

    // A drag of a 0..100 knob clockwise from the bottom-left round to the
    // bottom-right, on past the gap, and back.
    int16_t precedent = -1;
    std::vector<int32_t> valeurs;
    for (double a : {46.0, 90.0, 180.0, 270.0, 314.9, 340.0, 10.0, 30.0, 200.0})
        valeurs.push_back(ValeurRotatifPas(&r, Angle(a), 0, 100, &precedent));
    EXPECT_LE(valeurs[0], 1);
    EXPECT_NEAR(valeurs[2], 50, 1);
    EXPECT_GE(valeurs[4], 99);
    EXPECT_EQ(valeurs[5], 100);
    EXPECT_EQ(valeurs[6], 100) << "past the gap the maximum holds";
    EXPECT_EQ(valeurs[7], 100);
    EXPECT_NEAR(valeurs[8], 57, 1) << "back through the right half";
    // From the minimum side, the gap pins the minimum.
    precedent = -1;
    EXPECT_EQ(ValeurRotatifPas(&r, Angle(30), 0, 100, &precedent), 0);
    EXPECT_EQ(ValeurRotatifPas(&r, Angle(340), 0, 100, &precedent), 0);
    EXPECT_EQ(ValeurRotatifPas(&r, Angle(280), 0, 100, &precedent), 0);
}

struct RotatifDialogue : DialoguesApplication {
    // The themes drawn by hand have a dial of their own; the value is taken
    // out again, and the knob image rebuilt, when the test ends.
    static void DessinMain(bool oui)
    {
        const uint8_t on = 1;
        if (oui)
            AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 'v', 'a', 'l'), 5, 1, &on);
        else
            RemoveCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 'v', 'a', 'l'), 5);
        LibereBoutonsRotatifs();
    }
    void TearDown() override
    {
        DessinMain(false);
        DialoguesApplication::TearDown();
    }
};

struct Couleur {
    uint8_t r, g, b, a;
    bool operator==(const Couleur &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream &operator<<(std::ostream &o, const Couleur &c)
{
    return o << (int)c.r << "," << (int)c.g << "," << (int)c.b << " /" << (int)c.a;
}
Couleur PixelImage(Offscreen *image, int16_t x, int16_t y)
{
    Couleur c;
    OffscreenGetPixel(image, x, y, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Without a theme image the knob is picture 140 (a 200 x 200 dial on
// black), or, for a theme drawn by hand, its own dial; black is
// transparent in both.
TEST_F(RotatifDialogue, KnobImageIsPicture140OrTheHandDrawnDial)
{
    LibereBoutonsRotatifs();
    Offscreen *image = nullptr;
    Boolean main = true;
    ASSERT_TRUE(GetImageRotatif(&image, &main));
    EXPECT_FALSE(main);
    Rect b;
    GetPortBounds(image, &b);
    EXPECT_EQ(b.right - b.left, 200);
    EXPECT_EQ(b.bottom - b.top, 200);
    EXPECT_EQ(PixelImage(image, 2, 2).a, 0) << "the black frame is transparent";
    EXPECT_EQ(PixelImage(image, 100, 100), (Couleur{0x90, 0x94, 0x9C, 255})) << "the centre cap";
    EXPECT_EQ(PixelImage(image, 100, 37), (Couleur{0x3C, 0x3E, 0x44, 255})) << "the rim";
    EXPECT_EQ(PixelImage(image, 100, 33).a, 0);

    DessinMain(true);
    ASSERT_TRUE(GetImageRotatif(&image, &main));
    EXPECT_TRUE(main);
    EXPECT_EQ(PixelImage(image, 100, 100), (Couleur{0x80, 0x80, 0x80, 255}));
    EXPECT_EQ(PixelImage(image, 100, 55), (Couleur{0xBF, 0xBF, 0xFF, 255})) << "the light ring";
    EXPECT_EQ(PixelImage(image, 100, 45).a, 0);
    EXPECT_EQ(PixelImage(image, 199, 199).a, 0);
}

// Picture 140's knob, scaled into a 32-pixel dial: its corners show the
// dialog behind, the red pointer at the value's angle, and a soft shadow
// down and to the right that the top-left side does not have.
TEST_F(RotatifDialogue, PictureKnobDrawsARedPointerAndAShadow)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(1034, 3, false, false, true, &contexte);
    ASSERT_TRUE(d);
    ControlHandle c = CreeRotatif(d, 3, 100, "", 0, 100, false, false, nullptr, nullptr);
    ASSERT_TRUE(c);
    DrawDialog(d);
    PlanRotatif p;
    PlanRotatifRect(&(*c)->contrlRect, false, &p);
    ASSERT_EQ(p.bouton.right - p.bouton.left, 32);
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(d));
    auto Lit = [](int h, int v) {
        RGBColor c;
        GetCPixel((int16_t)h, (int16_t)v, &c);
        return c;
    };
    auto Somme = [](const RGBColor &c) { return (c.red >> 8) + (c.green >> 8) + (c.blue >> 8); };
    const RGBColor fond = Lit(p.bouton.left - 40, p.bouton.top + 4);
    const RGBColor coin = Lit(p.bouton.left, p.bouton.top);
    EXPECT_EQ(Somme(coin), Somme(fond)) << "a transparent corner";
    const int ch = (p.bouton.left + p.bouton.right) / 2, cv = (p.bouton.top + p.bouton.bottom) / 2;
    // At the maximum the pointer lies bottom-right, at 315 degrees.
    const RGBColor pointe = Lit(ch + 7, cv + 7);
    EXPECT_GT(pointe.red, 0xC000);
    EXPECT_LT(pointe.green, 0x6000);
    EXPECT_LT(pointe.blue, 0x6000);
    const RGBColor face = Lit(ch - 5, cv + 5);
    EXPECT_LT(pointe.green, face.green) << "no pointer at the minimum side";
    // Just outside the rim: shadowed below-right, the plain dialog above-left.
    const int ombre = Somme(Lit(ch + 3, cv + 11)), clair = Somme(Lit(ch - 4, cv - 12));
    EXPECT_EQ(clair, Somme(fond));
    EXPECT_LT(ombre, clair - 20);
    Rect f;
    GetPortBounds(GetDialogPort(d), &f);
    WritePortArtifact("knob_picture", GetDialogPort(d), f.right, f.bottom);
    _SetPort(ancien);
    FermeDialogue(&contexte);
}

TEST_F(RotatifDialogue, ActivityBoxValuesAndThePointerDrawn)
{
    // The value dialog's slider item holds knobs here, drawn on the dial
    // of a theme drawn by hand: a grey pointer and no shadow.
    DessinMain(true);
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(1034, 3, false, false, true, &contexte);
    ASSERT_TRUE(d);
    ControlHandle sans = CreeRotatif(d, 3, 25, "Pan", 0, 100, false, true, "L", "R");
    ASSERT_TRUE(sans);
    EXPECT_TRUE(EstRotatif(sans));
    EXPECT_FALSE(AideSurvolRotatif(sans));
    EXPECT_EQ(GetShortRotatif(d, 3), 25);
    SetShortRotatif(d, 3, 150);
    EXPECT_EQ(GetShortRotatif(d, 3), 100) << "held in its range";
    SetActiviteRotatif(d, 3, false);
    EXPECT_TRUE(GetActiviteRotatif(d, 3)) << "a knob without box is always active";

    ControlHandle avec = CreeRotatif(d, 4, 0, "", -64, 63, true, false, nullptr, nullptr);
    ASSERT_TRUE(avec);
    EXPECT_TRUE(GetActiviteRotatif(d, 4));
    SetActiviteRotatif(d, 4, false);
    EXPECT_FALSE(GetActiviteRotatif(d, 4));
    SetActiviteRotatif(d, 4, true);
    EXPECT_TRUE(GetActiviteRotatif(d, 4));
    SetBornesRotatif(d, 4, 0, 10);
    EXPECT_EQ(GetControl32BitMaximum(avec), 10);

    // A click in the box switches the knob off and, a second time, on
    // again; while it is off the dial takes no click, the box does.
    PlanRotatif plan;
    PlanRotatifRect(&(*avec)->contrlRect, true, &plan);
    const Point boite = {(int16_t)((plan.boite.top + plan.boite.bottom) / 2),
                         (int16_t)((plan.boite.left + plan.boite.right) / 2)};
    const Point cadran = {(int16_t)((plan.bouton.top + plan.bouton.bottom) / 2),
                          (int16_t)((plan.bouton.left + plan.bouton.right) / 2)};
    EXPECT_NE(TestControl(avec, cadran), 0);
    EXPECT_NE(SuitRotatif(avec, boite, nullptr), 0);
    EXPECT_FALSE(GetActiviteRotatif(d, 4));
    EXPECT_EQ(TestControl(avec, cadran), 0) << "an inactive dial takes no click";
    EXPECT_EQ(SuitRotatif(avec, cadran, nullptr), 0);
    EXPECT_NE(TestControl(avec, boite), 0) << "its box does";
    EXPECT_NE(SuitRotatif(avec, boite, nullptr), 0);
    EXPECT_TRUE(GetActiviteRotatif(d, 4)) << "the box turned it on again";

    // The pointer of the first knob at its maximum lies right of the
    // centre and a little below (315 degrees), none at the minimum side.
    SetShortRotatif(d, 3, 0);
    DrawDialog(d);
    PlanRotatif p;
    PlanRotatifRect(&(*sans)->contrlRect, false, &p);
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(d));
    const int16_t ch = (int16_t)((p.bouton.left + p.bouton.right) / 2),
                  cv = (int16_t)((p.bouton.top + p.bouton.bottom) / 2);
    const int16_t r = (int16_t)((p.bouton.right - p.bouton.left) * 0.4);
    auto Pointeur = [](int16_t h, int16_t v) {
        RGBColor c;
        GetCPixel(h, v, &c);
        // The dial is resampled to the knob's size: the pointer's grey
        // (0x4800) comes within a little of its value.
        auto Pres = [](uint16_t v) { return v >= 0x3000 && v <= 0x6000; };
        return Pres(c.red) && Pres(c.green) && Pres(c.blue);
    };
    const int16_t bas = (int16_t)(r * 0.7);
    EXPECT_TRUE(Pointeur((int16_t)(ch - bas), (int16_t)(cv + bas))) << "at the minimum, bottom-left";
    EXPECT_FALSE(Pointeur((int16_t)(ch + bas), (int16_t)(cv + bas)));
    SetShortRotatif(d, 3, 100);
    DrawDialog(d);
    EXPECT_TRUE(Pointeur((int16_t)(ch + bas), (int16_t)(cv + bas))) << "at the maximum, bottom-right";
    EXPECT_FALSE(Pointeur((int16_t)(ch - bas), (int16_t)(cv + bas)));
    Rect f;
    GetPortBounds(GetDialogPort(d), &f);
    WritePortArtifact("knob", GetDialogPort(d), f.right, f.bottom);
    _SetPort(ancien);
    FermeDialogue(&contexte);
}

}  // namespace bre_rotatif_test
