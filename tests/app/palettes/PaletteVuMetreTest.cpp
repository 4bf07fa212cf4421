// The MIDI activity palette on a screen of its own: the bar of a channel
// rises with a note and falls one step at each idle turn, the port filter
// keeps out the other ports' notes, and the programs sent show as numbers.
#include "BrePaletteVuMetre.h"

#include "BreDossiers.h"
#include "BreItems.h"
#include "BrePalettes.h"
#include "BrePotard.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "MainWindowTestSupport.h"
#include "MusiqueTestSupport.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace palette_vu_metre_test {

namespace {

struct PaletteVuMetre : ::testing::Test {
    XvfbDisplay x;
    DescripteurPalette *p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation(dossier ? dossier : ".");
        PrepareMusique(); // the fonts the numbers are drawn in
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        EnregistrePaletteVuMetre();
        p = GetPaletteParId(kPaletteVuMetre);
        ASSERT_NE(p, nullptr);
        p->rectFenetre = Rect{100, 100, 212, 364};
        SetPalettesActivesDemarrage(1);
        OuvrePalette(p, 0, 0, 0);
        ASSERT_NE(p->dialogue, nullptr);
    }
    void TearDown() override
    {
        if (p)
            FermePalette(p, 1);
    }

    // The colour at a point of an item, in the palette's port.
    RGBColor Couleur(int16_t item, int16_t dx, int16_t dy)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        Rect r;
        GetRectItem(p->dialogue, item, &r);
        RGBColor c;
        GetCPixel((int16_t)(r.left + dx), (int16_t)(r.top + dy), &c);
        _SetPort(avant);
        return c;
    }
    int16_t HauteurBarres()
    {
        Rect r;
        GetRectItem(p->dialogue, kItemVuMetreBarres, &r);
        return (int16_t)(r.bottom - r.top);
    }
    void Rafraichit(int n)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        for (int k = 0; k < n; k++)
            RafraichitVuMetre(p->dialogue);
        _SetPort(avant);
    }
    // Dark pixels in a channel's column of an item.
    int Encre(int16_t item, int16_t canal)
    {
        Rect r;
        GetRectItem(p->dialogue, item, &r);
        int n = 0;
        for (int16_t y = 0; y < r.bottom - r.top; y++)
            for (int16_t x = 0; x < 14; x++) {
                const RGBColor c = Couleur(item, (int16_t)(16 * canal + x), y);
                n += c.red < 0x6000 && c.green < 0x6000 && c.blue < 0x6000;
            }
        return n;
    }
};

// The bars' green (the classic green constant).
bool Vert(const RGBColor &c) { return c.green > 0xC000 && c.red < 0x4000 && c.blue < 0x4000; }
bool Blanc(const RGBColor &c) { return c.red > 0xF000 && c.green > 0xF000 && c.blue > 0xF000; }

} // namespace

TEST_F(PaletteVuMetre, ANoteFillsItsChannelsColumnAndFallsBackAtEachIdleTurn)
{
    SetNiveauVuMetre(-1, 3, 60, 100);
    Rafraichit(10);
    EXPECT_EQ(GetNiveauCanalVuMetre(3), 90);
    SetNiveauVuMetre(-1, 3, 60, 50);
    EXPECT_EQ(GetNiveauCanalVuMetre(3), 90) << "a quieter note leaves the bar";
    SetNiveauVuMetre(-1, 16, 60, 100);
    SetNiveauVuMetre(-1, -1, 60, 100);

    Rafraichit(0);
    const int16_t h = HauteurBarres();
    const int16_t sommet = (int16_t)(h - h * 89 / 128);
    Rafraichit(1);
    EXPECT_TRUE(Vert(Couleur(kItemVuMetreBarres, 48 + 7, (int16_t)(h - 1))));
    EXPECT_TRUE(Vert(Couleur(kItemVuMetreBarres, 48 + 7, (int16_t)(sommet + 1))));
    EXPECT_TRUE(Blanc(Couleur(kItemVuMetreBarres, 48 + 7, (int16_t)(sommet - 2))));
    EXPECT_TRUE(Blanc(Couleur(kItemVuMetreBarres, 64 + 7, (int16_t)(h - 1)))) << "channel 5 is silent";
    EXPECT_FALSE(Vert(Couleur(kItemVuMetreBarres, 48 + 15, (int16_t)(h - 1)))) << "the gap between columns";
}

TEST_F(PaletteVuMetre, ThePortChosenKeepsOutTheOtherPortsAndTheProgramsShow)
{
    SetValeurControle(p->dialogue, kItemVuMetrePort, 1);
    ClicItemPalette(kPaletteVuMetre, kItemVuMetrePort);
    EXPECT_EQ(GetFiltrePortVuMetre(), 1);
    SetNiveauVuMetre(2, 0, 60, 100);
    EXPECT_EQ(GetNiveauCanalVuMetre(0), 0) << "port 2 is filtered out";
    SetNiveauVuMetre(-1, 0, 60, 100);
    EXPECT_EQ(GetNiveauCanalVuMetre(0), 100) << "the note audition always shows";

    EXPECT_EQ(Encre(kItemVuMetreProgrammes, 9), 0) << "no program shows before one is sent";
    SetProgrammeVuMetre(1, 9, 0);
    SetProgrammeVuMetre(2, 8, 5);
    Rafraichit(1);
    EXPECT_EQ(GetProgrammeCanalVuMetre(9), 1);
    EXPECT_EQ(GetProgrammeCanalVuMetre(8), -1);
    EXPECT_GT(Encre(kItemVuMetreProgrammes, 9), 0) << "program 0 shows as 1 in the tenth column";
    EXPECT_EQ(Encre(kItemVuMetreProgrammes, 8), 0);
    EXPECT_GT(Encre(kItemVuMetreCanaux, 15), 3) << "the channel numbers";

    SetValeurControle(p->dialogue, kItemVuMetrePort, -1);
    ClicItemPalette(kPaletteVuMetre, kItemVuMetrePort);
    EXPECT_EQ(GetFiltrePortVuMetre(), kTousPortsVuMetre);
    Rafraichit(1);
    EXPECT_EQ(Encre(kItemVuMetreProgrammes, 9), 0) << "another port clears the programs";

    FermePalette(p, 1);
    SetNiveauVuMetre(-1, 5, 60, 100);
    EXPECT_EQ(GetNiveauCanalVuMetre(5), 0) << "a closed palette shows nothing";
}

// The sample player's levels (a block's peak, 255 at full scale) on the
// bars' 0..127: 6 dB is an eighth of a bar, the first step is 48 dB down,
// and silence leaves the bar dark.
TEST(PaletteVuMetreNiveaux, ARenderedLevelRisesSixteenStepsForEachDoubling)
{
    const struct {
        int16_t niveau, barre;
    } cas[] = {{0, 0}, {-3, 0}, {1, 1}, {2, 16}, {4, 32}, {16, 63}, {18, 66}, {64, 95}, {128, 111}, {255, 127},
               {300, 127}};
    for (const auto &c : cas)
        EXPECT_EQ(NiveauRenduVuMetre(c.niveau), c.barre) << "level " << c.niveau;
    for (int16_t n = 1; n < 255; n++)
        EXPECT_LE(NiveauRenduVuMetre(n), NiveauRenduVuMetre((int16_t)(n + 1))) << "level " << n;
}

}  // namespace palette_vu_metre_test
