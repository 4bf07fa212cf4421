// Rotary knobs: the layout of a knob in its item, the reading of 'ROTA'
// resources (damaged counts refused), the angle and drag rules with the
// gap below the dial, and a knob in a dialog: its activity box, its
// values and the pointer it draws at the value's angle.
#include "BreRotatif.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "Dialogs.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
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

struct RotatifDialogue : DialoguesApplication {};

TEST_F(RotatifDialogue, ActivityBoxValuesAndThePointerDrawn)
{
    // The value dialog's slider item holds knobs here.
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
        return c.red == 0x4800 && c.green == 0x4800 && c.blue == 0x4800;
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
