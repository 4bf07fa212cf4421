// The record palette on a screen of its own, fed by the sound-card input:
// DigitIn is a `file` PCM of the test's own ~/.asoundrc whose infile is a
// sine at -6 dBFS made by sox. Each buffer that arrives flips the lamp on
// the record button, and the level meter on the audio option fills to
// about half its height.
#include "BrePaletteEnregistre.h"

#include "AlsaEntreePCM.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BreItems.h"
#include "BrePalettes.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "ConfigMateriel.h"
#include "MainWindowTestSupport.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SIMAGES.h"
#include "SpawnProgram.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace palette_enregistre_test {

namespace {

bool SoxPresent() { return system("command -v sox >/dev/null 2>&1") == 0; }

struct PaletteEnregistre : ::testing::Test {
    XvfbDisplay x;
    DescripteurPalette *p = nullptr;

    void SetUp() override
    {
        if (!SoxPresent())
            GTEST_SKIP() << "sox is not installed";
        const std::string home = getenv("HOME");
        // Two seconds of a stereo 16-bit 441 Hz sine at half full scale.
        const std::string sinus = home + "/sinus.raw";
        ASSERT_EQ(system(("sox -n -r 44100 -c 2 -b 16 -e signed-integer -t raw '" + sinus +
                          "' synth 2 sine 441 gain -6")
                             .c_str()),
                  0);
        FILE *f = fopen((home + "/.asoundrc").c_str(), "w");
        ASSERT_NE(f, nullptr);
        fprintf(f,
                "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                "  infile \"%s\"\n  format \"raw\"\n}\n",
                sinus.c_str());
        ASSERT_EQ(fclose(f), 0);
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
        ChargeConfigEntreeNumerique();

        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation(dossier ? dossier : ".");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        InitPreferencesJeuxIcones();
        ChargeImagesInterface();
        EnregistrePaletteEnregistre();
        p = GetPaletteParId(kIdPaletteEnregistre);
        ASSERT_NE(p, nullptr);
        p->rectFenetre = Rect{100, 100, 160, 260};
        SetPalettesActivesDemarrage(1);
        OuvrePalette(p, 0, 0, 0);
        ASSERT_NE(p->dialogue, nullptr);
    }
    void TearDown() override
    {
        FermeEntreeNumerique(1, true);
        FixeContraintesEntreeTest(0, 0);
        if (p)
            FermePalette(p, 1);
    }

    Rect Item(int16_t item)
    {
        Rect r;
        GetRectItem(p->dialogue, item, &r);
        return r;
    }
    RGBColor Pixel(int16_t h, int16_t v)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        RGBColor c;
        GetCPixel(h, v, &c);
        _SetPort(avant);
        return c;
    }
    // The green of the lamp's centre: bright when lit, dim when dark.
    uint16_t VertVoyant()
    {
        const Rect b = Item(kItemEnregistreBouton);
        return Pixel((int16_t)(b.left + 16), (int16_t)(b.bottom - 10)).green;
    }
    // The share of the meter's inside, from the bottom, painted green.
    double PartVerte()
    {
        const Rect b = Item(kItemEnregistreNumerique);
        const int16_t h = (int16_t)(b.right - 4);
        const int16_t haut = (int16_t)(b.top + 3), bas = (int16_t)(b.bottom - 15);
        int verts = 0;
        for (int16_t v = haut; v <= bas; v++) {
            const RGBColor c = Pixel(h, v);
            verts += c.green > 0xF000 && c.red < 0x1000 && c.blue < 0x1000;
        }
        return (double)verts / (bas - haut + 1);
    }
};

} // namespace

TEST_F(PaletteEnregistre, TheLampBlinksAndTheMeterFollowsTheSoundCardInput)
{
    // One-second buffers, and passes that each read half a second, as a
    // device running in real time delivers: a buffer completes every
    // second pass, and between, the meter reads the half-filled buffer.
    ASSERT_NE(OuvreEntreeNumerique(1, 3, 44100), nullptr) << GetErreurEntree();
    FixeContraintesEntreeTest(0, 22050);
    ASSERT_TRUE(DemarreEntreeNumerique(1, 0, false));
    ServiceEntreesNumeriques();
    ServiceEntreesNumeriques();
    const uint16_t premier = VertVoyant();
    ServiceEntreesNumeriques();
    const double niveau = PartVerte();
    EXPECT_EQ(VertVoyant(), premier) << "no buffer completed, the lamp stays";
    ServiceEntreesNumeriques();
    const uint16_t second = VertVoyant();
    EXPECT_GT(niveau, 0.40) << "a -6 dBFS input fills about half the meter";
    EXPECT_LT(niveau, 0.60);
    EXPECT_GT(premier, 0xC000) << "the first buffer lights the lamp";
    EXPECT_LT(second, 0x6000) << "the next one puts it out";
}

}  // namespace palette_enregistre_test
