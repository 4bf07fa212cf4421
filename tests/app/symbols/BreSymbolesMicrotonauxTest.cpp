// The microtonal accidentals as drawn into an offscreen port with the music
// font: where the pen ends, which codes draw nothing, the kept widths, the
// vertical offsets and the names.
#include "BreSymbolesMicrotonaux.h"

#include "MusiqueTestSupport.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace bre_symboles_microtonaux_test {

namespace {

// A white 32-bit port at 72 per inch with the music font at size 120.
struct SymbolesMicrotonauxDessin : ::testing::Test {
    GrafPtr port = nullptr, avant = nullptr;
    int16_t resolution = 0;
    void SetUp() override
    {
        PrepareMusique();
        ASSERT_EQ(PoliceMusiqueTrouvee, 1);
        resolution = GetResolution();
        SetResolution(72);
        port = CreeOffscreenProfondeur(400, 120, 32);
        ASSERT_NE(port, nullptr);
        avant = qd.thePort;
        _SetPort(port);
        EraseRect(&port->portRect);
        SelectPoliceMusique(nullptr, 120);
    }
    void TearDown() override
    {
        _SetPort(avant);
        LibereOffscreen(&port);
        SetResolution(resolution);
    }
    int32_t Encre() const
    {
        Rect bornes;
        uint32_t ligne;
        uint16_t profondeur;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
        int32_t n = 0;
        for (int y = 0; y < 120; y++)
            for (int x = 0; x < 400; x++) {
                const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
                n += (p[0] + p[1] + p[2]) < 300;
            }
        return n;
    }
    FPoint Plume() const
    {
        FPoint p;
        FGetPen(&p);
        return p;
    }
};

} // namespace

// The stroked sharp: a stem and a thick stroke, no character; the pen ends
// 5.5 units right of where it began.
TEST_F(SymbolesMicrotonauxDessin, TheStrokedSharpDrawsStrokesOnlyAndEndsFiveAndAHalfUnitsOn)
{
    FMoveTo(50, 60);
    DessineSymboleMicrotonal(214, 1.0f);
    const FPoint fin = Plume();
    EXPECT_NEAR(fin.x, 55.5f, 0.01f);
    EXPECT_NEAR(fin.y, 60.0f, 0.01f);
    EXPECT_GT(Encre(), 5);
    WritePortArtifact("BreSymbolesMicrotonaux_214.png", port, 400, 120);
}

// A character-only symbol advances by the character's width whatever the
// scale: the scale only acts on strokes.
TEST_F(SymbolesMicrotonauxDessin, ACharacterSymbolAdvancesByItsGlyphAtAnyScale)
{
    const float glyphe = (float)LargeurSymboleMusique(0xDC);
    ASSERT_GT(glyphe, 0.0f);
    for (float echelle : {1.0f, 0.5f}) {
        FMoveTo(50, 60);
        DessineSymboleMicrotonal(203, echelle);
        EXPECT_NEAR(Plume().x - 50.0f, glyphe, 1.0f) << "scale " << echelle;
    }
    EXPECT_GT(Encre(), 20);
}

TEST_F(SymbolesMicrotonauxDessin, CodesOutsideTheListDrawNothingAndHaveNoWidth)
{
    for (int32_t code : {0, 54, 99, 199, 230, 280, 316, 349, 358, 1051}) {
        FMoveTo(50, 60);
        DessineSymboleMicrotonal(code, 1.0f);
        EXPECT_EQ(Plume().x, 50.0f) << code;
        EXPECT_EQ(GetLargeurSymboleMicrotonal(code), 0.0f) << code;
        EXPECT_EQ(GetDecalageSymboleMicrotonal(code), 0.0f) << code;
    }
    EXPECT_EQ(Encre(), 0);
}

// Every code of the list leaves ink and has a width, measured once.
TEST_F(SymbolesMicrotonauxDessin, EveryListedCodeDrawsAndKeepsItsWidth)
{
    for (int32_t code : {50, 51, 52, 53, 100, 101, 200, 205, 215, 228, 229, 251, 254, 265, 277, 300, 315, 350, 357}) {
        EraseRect(&port->portRect);
        FMoveTo(100, 70);
        DessineSymboleMicrotonal(code, 1.0f);
        EXPECT_GT(Encre(), 3) << code;
        const float l = GetLargeurSymboleMicrotonal(code);
        EXPECT_GT(l, 0.0f) << code;
        EXPECT_EQ(GetLargeurSymboleMicrotonal(code), l) << code;
    }
}

// A width is measured away from the caller's port: nothing is drawn into
// it, and a first measure with no port current is not 0.
TEST_F(SymbolesMicrotonauxDessin, MeasuringDrawsNothingWhereTheCallerDraws)
{
    EraseRect(&port->portRect);
    FMoveTo(100, 70);
    EXPECT_GT(GetLargeurSymboleMicrotonal(300), 0.0f);
    EXPECT_EQ(Encre(), 0);
    EXPECT_EQ(qd.thePort, port);
    _SetPort(nullptr);
    const float l = GetLargeurSymboleMicrotonal(301);
    _SetPort(port);
    EXPECT_GT(l, 0.0f);
}

TEST(SymbolesMicrotonauxDecalages, OffsetsFollowTheTable)
{
    const struct {
        int32_t code;
        float decalage;
    } cas[] = {{216, -2.0f}, {222, -1.0f}, {52, 2.0f}, {53, 2.0f},  {215, 3.0f}, {229, 3.0f}, {300, 2.0f},
               {307, 2.0f},  {308, 3.0f},  {101, -3.0f}, {207, 3.0f}, {213, 3.0f}, {51, 0.0f}, {214, 0.0f}};
    for (const auto &c : cas)
        EXPECT_EQ(GetDecalageSymboleMicrotonal(c.code), c.decalage) << c.code;
}

TEST(SymbolesMicrotonauxNoms, NamesComeFromTheKitWithTheirCents)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const int16_t ressource = OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str());
    ASSERT_GT(ressource, 0);
    char nom[256];
    const std::string cinquante = GetNomSymboleMicrotonal(50, false, nom, sizeof nom);
    ASSERT_FALSE(cinquante.empty());
    EXPECT_EQ(std::string(GetNomSymboleMicrotonal(50, true, nom, sizeof nom)), cinquante + " (150)");
    const std::string n229 = GetNomSymboleMicrotonal(229, true, nom, sizeof nom);
    ASSERT_GT(n229.size(), 7u);
    EXPECT_EQ(n229.substr(n229.size() - 7), " (-250)") << n229;
    EXPECT_STREQ(GetNomSymboleMicrotonal(54, true, nom, sizeof nom), "");
    CloseResFile(ressource);
}

}  // namespace bre_symboles_microtonaux_test
