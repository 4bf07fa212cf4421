// Rotated rectangles and their hit test, the focus frame, and the angle the
// mouse gives while an object is turned.
#include "SDESSIN.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "DessinTestSupport.h"
#include "ModeleTestSupport.h"
#include "QuickDrawRecords.h"
#include "SVUEPAGE.h"
#include "UnicodeInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Rotation : public ::testing::Test {
protected:
    void SetUp() override { avant = SetUnicodeApplication(1); }
    void TearDown() override { SetUnicodeApplication(avant); }
    uint8_t avant = 0;
};

TEST_F(Rotation, PointsInTurnedRectangles)
{
    // Ten wide, twenty high about (5, 10); turned a quarter it lies across.
    const Rect r = {0, 0, 20, 10};
    const Point travers = {8, 12}, haut = {2, 5};
    EXPECT_TRUE(PtDansFormeRect(travers, &r, 90));
    EXPECT_FALSE(PtDansFormeRect(haut, &r, 90));
    EXPECT_FALSE(PtDansFormeRect(travers, &r, 0));
    EXPECT_TRUE(PtDansFormeRect(haut, &r, 0));
    Rect b;
    GetRectTourne(&r, 90, &b);
    EXPECT_EQ(b.left, -5);
    EXPECT_EQ(b.right, 15);
    EXPECT_EQ(b.top, 5);
    EXPECT_EQ(b.bottom, 15);
    // A score rectangle far from the point cannot be tested in 16 bits.
    const LongRect loin = {0, 10, 0, 20}, pres = {100000, 100010, 0, 20};
    EXPECT_FALSE(PtDansLongRectAngle(LongPoint{100005, 5}, &loin, 0));
    EXPECT_TRUE(PtDansLongRectAngle(LongPoint{100005, 5}, &pres, 0));
    // Without Unicode mode every turned form is the plain one.
    SetUnicodeApplication(0);
    EXPECT_FALSE(PtDansFormeRect(travers, &r, 90));
    GetRectTourne(&r, 30, &b);
    EXPECT_TRUE(_EqualRect(&b, &r));
}

TEST_F(Rotation, MouseAngleHonoursTheRange)
{
    const Point c = {100, 100};
    // Straight above the centre is 0; the offset is the angle.
    const Point dessus = {50, 100};
    struct Cas {
        float decalage;
        int16_t plage;
        float attendu;
    };
    const Cas cas[] = {
        {100.0f, 90, 45.0f}, {200.0f, 90, 315.0f}, {180.0f, 90, 180.0f},
        {-20.0f, 90, -20.0f}, {100.0f, 360, 100.0f}, {370.0f, 360, 10.0f},
    };
    for (const Cas &k : cas)
        EXPECT_FLOAT_EQ(AngleRotationSouris(c, dessus, k.decalage, k.plage), k.attendu) << k.decalage << " " << k.plage;
}

// The mouse of a rotation: a list of points, the button up after the last.
static std::vector<Point> sSouris;
static size_t sIndexSouris;
static Boolean SourisScriptee(Point *point, Boolean attendMouvement)
{
    if (attendMouvement)
        sIndexSouris++;
    if (sIndexSouris >= sSouris.size())
        return false;
    *point = sSouris[sIndexSouris];
    return true;
}

static std::vector<float> sAngles;
static void NoteAngle(void *, float angle) { sAngles.push_back(angle); }

TEST_F(Rotation, AFullTurnOfTheMouseIsAFullTurn)
{
    const Rect r = {0, 0, 200, 200};
    // From straight above the centre (100, 100) to 343 right and 939 below:
    // atan2(-343, -939) is -159.93 degrees, kept as -159.
    sSouris = {{-200, 100}, {1039, 443}};
    sIndexSouris = 0;
    sAngles.clear();
    SetSourisRotation(SourisScriptee);
    int16_t angle = 0;
    TraqueRotation(nullptr, &r, &angle, NoteAngle, nullptr, 360);
    SetSourisRotation(nullptr);
    EXPECT_EQ(angle, -159);
    ASSERT_EQ(sAngles.size(), 1u);
    EXPECT_NEAR(sAngles[0], -159.93f, 0.01f);
    // The angle the object had is kept as an offset: a quarter turn
    // clockwise of the mouse takes 90 off it.
    sSouris = {{0, 100}, {100, 200}};
    sIndexSouris = 0;
    angle = 30;
    SetSourisRotation(SourisScriptee);
    TraqueRotation(nullptr, &r, &angle, nullptr, nullptr, 360);
    SetSourisRotation(nullptr);
    EXPECT_EQ(angle, -60);
}

class CadreFocus : public Rotation {
protected:
    void SetUp() override
    {
        Rotation::SetUp();
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        LongSetRect(&doc->rectContenu, 0, 0, 200, 200);
    }
    void TearDown() override
    {
        OublieCadreFocus();
        doc->offscreenDocument = nullptr;
        LibereDocumentNatif(doc);
        Rotation::TearDown();
    }
    uint32_t EncreCadre(GrafPtr port, const Rect &r)
    {
        uint32_t e = 0;
        for (int x = r.left; x < r.right; x++)
            e += Encre(port, x, r.top);
        return e;
    }
    SDoc *doc = nullptr;
};

TEST_F(CadreFocus, TheSameFrameTwiceIsDrawnOnce)
{
    Offscreen32 o(200, 200);
    doc->offscreenDocument = o.port;
    const Rect r = {20, 20, 60, 80};
    SetCadreFocus(doc, &r, 0);
    const uint32_t une = EncreCadre(o.port, r);
    EXPECT_GT(une, 0u);
    SetCadreFocus(doc, &r, 0);
    EXPECT_EQ(EncreCadre(o.port, r), une);
    EXPECT_EQ(GetPossesseurCadreFocus(), doc);
    // Another rectangle erases the first frame.
    const Rect autre = {100, 100, 140, 160};
    SetCadreFocus(doc, &autre, 0);
    EXPECT_EQ(EncreCadre(o.port, r), 0u);
    EXPECT_GT(EncreCadre(o.port, autre), 0u);
    // Not kept: the idle pass erases and forgets it.
    SetGardeCadreFocus(0);
    EffaceCadreFocusNonGarde();
    EXPECT_EQ(EncreCadre(o.port, autre), 0u);
    EXPECT_EQ(GetPossesseurCadreFocus(), nullptr);
}

TEST_F(CadreFocus, ATurnedFrameIsRedrawnEachTime)
{
    Offscreen32 o(200, 200);
    doc->offscreenDocument = o.port;
    const Rect r = {60, 60, 140, 100};
    SetCadreFocus(doc, &r, 45);
    uint32_t total = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++)
            total += Encre(o.port, x, y);
    EXPECT_GT(total, 0u);
    // Set again: erased, then drawn again; the picture is the same.
    SetCadreFocus(doc, &r, 45);
    uint32_t encore = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++)
            encore += Encre(o.port, x, y);
    EXPECT_EQ(encore, total);
    EffaceCadreFocus();
    uint32_t apres = 0;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++)
            apres += Encre(o.port, x, y);
    EXPECT_EQ(apres, 0u);
}

} // namespace

// The text-style palette's side of the move: what it was asked to avoid.
static std::vector<Rect> gEvites;
void EvitePaletteStyleTexte(const Rect *rect, uint8_t octet)
{
    (void)octet;
    gEvites.push_back(*rect);
}

TEST_F(CadreFocus, ThePaletteAvoidsTheFramesBoundsOnTheScreen)
{
    Offscreen32 o(200, 200);
    doc->offscreenDocument = o.port;
    gEvites.clear();
    EviteCadreFocusPalette(1);
    EXPECT_TRUE(gEvites.empty());
    // A list of two rectangles: their union, moved by the port's place on
    // the screen (none for an offscreen).
    Handle liste = NewHandle(2 * sizeof(Rect));
    ((Rect *)*liste)[0] = Rect{20, 30, 40, 50};
    ((Rect *)*liste)[1] = Rect{60, 10, 70, 45};
    SetCadreFocusListe(doc, liste, nullptr, nullptr, 0);
    EviteCadreFocusPalette(1);
    ASSERT_EQ(gEvites.size(), 1u);
    const Rect attendu = {20, 10, 70, 50};
    EXPECT_TRUE(_EqualRect(&gEvites[0], &attendu));
    // A turned frame: the bounds of its region.
    const Rect r = {60, 60, 140, 100};
    SetCadreFocus(doc, &r, 90);
    Rect b;
    ASSERT_TRUE(GetBornesCadreFocus(&b));
    EviteCadreFocusPalette(0);
    ASSERT_EQ(gEvites.size(), 2u);
    EXPECT_TRUE(_EqualRect(&gEvites[1], &b));
    EXPECT_GT(b.right - b.left, b.bottom - b.top);
}
