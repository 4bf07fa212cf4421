// The mark palettes and mark icons: choosing and un-choosing a symbol, what
// a copy gives the entered note, the origin and position cycles, and the
// corner markers of an icon (effect kinds top right, kinds 1..11 bottom
// right).
#include "BreMarquesElement.h"
#include "BrePaletteMarques.h"
#include "BrePalettes.h"

#include "AttributsElement.h"
#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace palette_marques_test {

namespace {

class PalettesMarques : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool enregistrees = false;
        if (!enregistrees) {
            EnregistrePaletteDoigte();
            EnregistrePaletteMark2();
            EnregistrePaletteMark3();
            enregistrees = true;
        }
        ReinitialiseDoigte();
        ReinitialiseMark2();
        ReinitialiseMark3();
    }
};

// The colour of a pixel of a 32-bit port, as 8-bit red, green, blue.
struct Rvb {
    int r, g, b;
};
Rvb Pixel(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return {p[2], p[1], p[0]};
}
bool Proche(Rvb a, int16_t index)
{
    RGBColor c;
    Index2Color(index, &c);
    return std::abs(a.r - (c.red >> 8)) < 24 && std::abs(a.g - (c.green >> 8)) < 24 &&
           std::abs(a.b - (c.blue >> 8)) < 24;
}

} // namespace

TEST_F(PalettesMarques, ASymbolIsChosenThenDroppedByASecondClick)
{
    DescripteurPalette *p = GetPaletteParId(kPaletteMark2);
    ASSERT_NE(p, nullptr);
    MarqueElement m;
    memset(&m, 0x5A, sizeof m);
    const MarqueElement intact = m;
    EXPECT_FALSE(CopieMarqueMark2(&m));
    EXPECT_EQ(memcmp(&m, &intact, sizeof m), 0) << "nothing chosen: the record is untouched";

    ClicPaletteMarquesId(kPaletteMark2, 8); // the fifth symbol, kind 8
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 8);
    EXPECT_EQ(p->choix, 8);
    EXPECT_EQ(EtatItemMarquesId(kPaletteMark2, 8), 1);
    EXPECT_EQ(EtatItemMarquesId(kPaletteMark2, 9), 0);
    ASSERT_TRUE(CopieMarqueMark2(&m));
    EXPECT_EQ(m.genre, 8);
    EXPECT_FALSE(CopieMarqueMark3(nullptr)) << "each palette keeps its own mark";

    ClicPaletteMarquesId(kPaletteMark2, 9);
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 9);
    ClicPaletteMarquesId(kPaletteMark2, 9);
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 0);
    EXPECT_EQ(p->choix, 0);
    ClicPaletteMarquesId(kPaletteMark2, 38); // past the table
    EXPECT_EQ(GetGenreMarquePalette(kPaletteMark2), 0);
    EXPECT_EQ(GetTableMarquesPalette(6016), nullptr);
    EXPECT_EQ(GetTableMarquesPalette(kPaletteDoigte)[30], kFinTableMarques);
}

TEST_F(PalettesMarques, OriginAndPositionCycle)
{
    std::vector<int> origines;
    for (int k = 0; k < 8; k++) {
        origines.push_back(EtatItemMarquesId(kPaletteMark3, kItemMarquesOrigine) - 1);
        ClicPaletteMarquesId(kPaletteMark3, kItemMarquesOrigine);
    }
    EXPECT_EQ(origines, (std::vector<int>{16, 128, 192, 0, 64, 32, 96, 16}));
    std::vector<int> positions;
    for (int k = 0; k < 4; k++) {
        positions.push_back(EtatItemMarquesId(kPaletteMark3, kItemMarquesPosition) - 1);
        ClicPaletteMarquesId(kPaletteMark3, kItemMarquesPosition);
    }
    EXPECT_EQ(positions, (std::vector<int>{2, 0, 1, 2}));
}

TEST(IconesMarques, CornerMarkersShowEffectsAndTheFirstElevenKinds)
{
    PrepareMusique();
    struct Cas {
        int16_t genre;
        bool effet, premiers, symbole;
    };
    // Kind 13 draws its symbol only from an element's parameters.
    for (const Cas &c : {Cas{8, true, true, true}, Cas{12, false, false, true}, Cas{13, true, false, false},
                         Cas{6, false, true, true}}) {
        const int16_t cote = 40;
        Offscreen32 off(cote, cote);
        ASSERT_NE(off.port, nullptr);
        const Rect r = {0, 0, cote, cote};
        DessineIconeMarque(c.genre, &r, false, true, false, 100);
        WritePortArtifact("icone-marque-" + std::to_string(c.genre), off.port, cote, cote);
        EXPECT_EQ(Proche(Pixel(off.port, cote - 2, 1), 18), c.effet) << c.genre;
        EXPECT_EQ(Proche(Pixel(off.port, cote - 2, cote - 2), 235), c.premiers) << c.genre;
        int encre = 0;
        for (int y = 8; y < cote - 8; y++)
            for (int x = 4; x < cote - 10; x++)
                encre += Encre(off.port, x, y) > 300;
        if (c.symbole) {
            EXPECT_GT(encre, 3) << "kind " << c.genre << " draws its symbol";
        }
    }
}

}  // namespace palette_marques_test
