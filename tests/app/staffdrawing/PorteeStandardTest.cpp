// Standard staff geometry: note heights from pitches and back, and the staff
// lines drawn into an offscreen.
#include "PorteeStandard.h"

#include "BREPOBJ.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "SRESOLUT.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

namespace portee_standard_test {

namespace {

// A standard staff at resolution 72 with a music size of 96 (line spacing
// 72 x 96 / 864 = 8) whose bottom line lies at y 160, in the window and in
// the layout alike (staff size 72).
struct PorteeGeometrie {
    int16_t avant = GetResolution();
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    explicit PorteeGeometrie(int16_t codeCle = 1)
    {
        SetResolution(72);
        partition = PartitionAvecMesures({{4, 4}, {4, 4}});
        portee = NouvellePortee(partition, kPorteeStandard);
        if (codeCle != 1) {
            Cle cle;
            InitEnteteEtatPortee(codeCle, &cle);
            SetClePortee(partition, portee, 0, &cle, 0);
        }
        (*portee)->taillePortee = 96;
        (*portee)->ligneBase = 160;
        (*portee)->procs.InitMetriques(portee);
    }
    ~PorteeGeometrie()
    {
        DisposePartition(partition);
        SetResolution(avant);
    }
    int32_t Y(int8_t hauteur, uint8_t *drapeaux, int8_t decalage = 0) const
    {
        EltPortee e;
        InitElement(&e, hauteur, 40320);
        e.octet2 = (uint8_t)decalage; // rest offset, 72-dpi units up
        return (*portee)->procs.GetYNote(portee, 0, -1, &e, drapeaux);
    }
};

bool Sombre(GrafPtr port, int16_t x, int16_t y)
{
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return p[0] + p[1] + p[2] < 300;
}

bool Blanc(GrafPtr port, int16_t x, int16_t y)
{
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return p[0] > 240 && p[1] > 240 && p[2] > 240;
}

} // namespace

TEST(PorteeStandard, NotesAndRestsSitOnTheTrebleStaff)
{
    PorteeGeometrie g;
    ASSERT_FLOAT_EQ((*g.portee)->interligneFenetre, 8.0f);
    struct Cas {
        int8_t hauteur;
        int8_t decalage;
        int32_t y;
        uint8_t drapeaux;
    } cas[] = {
        {64, 0, 160, 2},          // E4 on the bottom line, no accidental
        {77, 0, 128, 2 | 0x80},   // F5: eight half-spaces up, the top line
        {71, 0, 144, 2 | 0x80},   // B4 on the middle line: stem down
        {69, 0, 148, 2},          // A4 below it: stem up
        {-1, 0, 144, 2},          // a rest on the middle line
        {-1, 2, 142, 2},          // raised by its offset
        {-3, 0, 152, 2},          // a one-bar repeat sign on the second line
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.hauteur);
        uint8_t drapeaux = 0xFF;
        EXPECT_EQ(g.Y(c.hauteur, &drapeaux, c.decalage), c.y);
        EXPECT_EQ(drapeaux, c.drapeaux);
    }
    // The staff's own direction wins over the automatic one.
    (*g.portee)->SensHampesPortee = 1;
    uint8_t drapeaux = 0;
    g.Y(69, &drapeaux);
    EXPECT_EQ(drapeaux & 0x80, 0x80);
}

TEST(PorteeStandard, KindEightPlacesNotesAsATrebleStaffWhateverItsClef)
{
    PorteeGeometrie g(2); // bass clef: G2 on the bottom line
    uint8_t drapeaux;
    EXPECT_EQ(g.Y(43, &drapeaux), 160);
    InstalleTypePortee(g.portee, kPorteeRythme);
    EXPECT_EQ(g.Y(64, &drapeaux), 160);
    EXPECT_EQ(g.Y(77, &drapeaux), 128);
}

TEST(PorteeStandard, ClickedHeightsGiveStepsOfTheStaff)
{
    PorteeGeometrie g;
    EltPortee e;
    InitElement(&e, 60, 40320);
    auto slot5 = (*g.portee)->procs.GetHauteurDepuisY;
    ASSERT_NE(slot5, nullptr);
    // Three half-spaces above the bottom line (layout y 148): A4.
    EXPECT_EQ(slot5(g.portee, 148, 0, 2, &e, 0), 69);
    EXPECT_EQ(e.hauteur, 69);
    // Far below the staff the step stops at 0 (the lowest C); far above it
    // the element is left alone.
    EXPECT_EQ(slot5(g.portee, 5000, 0, 2, &e, 0), 0);
    InitElement(&e, 60, 40320);
    EXPECT_EQ(slot5(g.portee, -5000, 0, 2, &e, 0), -1);
    EXPECT_EQ(e.hauteur, 60);
    // The rest code makes a rest; a repeat sign keeps its kind.
    EXPECT_EQ(slot5(g.portee, 148, 0, 'c', &e, 0), -1);
    EXPECT_EQ(e.hauteur, -1);
    InitElement(&e, -4, 40320);
    EXPECT_EQ(slot5(g.portee, 148, 0, 2, &e, 0), -4);
    // Slot 6 takes a point and keeps the display bits of the code.
    InitElement(&e, 60, 40320);
    EXPECT_EQ((int16_t)(*g.portee)->procs.SetHauteurDepuisPoint(g.portee, PointLayout(0, 148), 2 | 0x08, &e, 0), 69);
    EXPECT_EQ(e.orthographe & 0x08, 0x08);
}

// A height gives the pitch of the nearest line or space: around the G4
// line (layout y 152, half a line space 4 units), a point a unit above or
// below it is G4; three units off, the space beyond is nearer.
TEST(PorteeStandard, AHeightTakesTheNearestLineOrSpace)
{
    PorteeGeometrie g;
    const struct {
        int32_t y;
        int16_t hauteur;
    } cas[] = {{148, 69}, {149, 69}, {151, 67}, {152, 67}, {153, 67}, {155, 65}, {156, 65}, {157, 65}, {159, 64},
               {161, 64}};
    for (const auto &c : cas) {
        EltPortee e;
        InitElement(&e, 60, 40320);
        EXPECT_EQ((*g.portee)->procs.GetHauteurDepuisY(g.portee, c.y, 0, 2, &e, 0), c.hauteur) << "y " << c.y;
        InitElement(&e, 60, 40320);
        EXPECT_EQ((int16_t)(*g.portee)->procs.SetHauteurDepuisPoint(g.portee, PointLayout(0, c.y), 2, &e, 0),
                  c.hauteur)
            << "y " << c.y;
    }
}

TEST(PorteeStandard, LineVisibilityOutsideTheSixteenPositionsIsIgnored)
{
    PorteeGeometrie g;
    EXPECT_EQ(GetLignePorteeVisible(g.portee, 11), 0);
    EXPECT_EQ(GetLignePorteeVisible(g.portee, -6), 0);
    SetLignePorteeVisible(g.portee, 11, 1);
    SetLignePorteeVisible(g.portee, -6, 1);
    EXPECT_EQ(GetLignePorteeVisible(g.portee, 11), 0);
    EXPECT_EQ(GetLignePorteeVisible(g.portee, 4), 1);
    EXPECT_EQ(GetLignePorteeVisible(g.portee, 5), 0);
}

// The five lines are 0.75-px strokes whose tops lie at 160.125 - 8k: each
// darkens one pixel row and leaves its neighbours white.
TEST(PorteeStandard, LinesAreDrawnOnTheirRows)
{
    PorteeGeometrie g;
    CopieReglagesGraphiques(g.partition); // staff lines 3 quarter units thick
    GrafPtr port = CreeOffscreenProfondeur(120, 220, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    Rect tout = {0, 0, 220, 120};
    EraseRect(&tout);
    Rect segment = {0, 10, 220, 110};
    (*g.portee)->procs.DessineLignes(g.portee, &segment, 10, &tout, 0, 0);
    WritePortArtifact("PorteeStandard_Lignes.png", port, 120, 220);
    for (int16_t y : {128, 136, 144, 152, 160}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Sombre(port, 60, y));
        EXPECT_TRUE(Blanc(port, 60, (int16_t)(y - 1)));
        EXPECT_TRUE(Blanc(port, 60, (int16_t)(y + 1)));
    }
    EXPECT_TRUE(Blanc(port, 5, 160)); // outside the segment
    EXPECT_TRUE(Blanc(port, 60, 120));
    EXPECT_TRUE(Blanc(port, 60, 168));

    // Only position 0: a one-line staff on the bottom line.
    EraseRect(&tout);
    for (int16_t l = -5; l <= 10; l++)
        SetLignePorteeVisible(g.portee, l, l == 0);
    (*g.portee)->procs.DessineLignes(g.portee, &segment, 10, &tout, 0, 0);
    EXPECT_TRUE(Sombre(port, 60, 160));
    for (int16_t y : {128, 136, 144, 152})
        EXPECT_TRUE(Blanc(port, 60, y)) << y;
    _SetPort(avant);
    LibereOffscreen(&port);
}

}  // namespace portee_standard_test
