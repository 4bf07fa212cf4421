// A phantom bar rest in the whole program, under its own X server with a
// window manager: a staff whose second bar holds only a blank element shows
// a rest there in the phantom-rest colour of the settings file, and in the
// factory colour without it; the notes of the first bar stay black.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace silence_fantome_program_test {

namespace {

using namespace programme;

const uint32_t kNoire = 40320, kRonde = 4 * kNoire;

// Four quarter notes, then a bar holding only a blank: a phantom bar rest
// in the staff's note display mode 1.
bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, {{69, kNoire, 0}, {69, kNoire, 0}, {69, kNoire, 0}, {69, kNoire, 0},
                                {kHauteurBlanc, kRonde, 0}});
        (*portee)->modeAffichageNotes = 1;
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    LibereDocumentNatif(doc);
    return ok;
}

class SilenceFantomeProgramme : public ProgrammeSurPartition {
protected:
    // Pixels of the staff's band from column x0 to x1 (to the window's
    // right part when negative) within 30 of a colour.
    int Pixels(const RGBColor &c, int x0, int x1 = -1)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        int n = 0;
        for (int y = lignes_[0] - 20; y <= lignes_[4] + 20; y++)
            for (int x = x0; x < (x1 < 0 ? image.width - 20 : x1); x++) {
                const uint8_t *p = image.At(x, y);
                n += std::abs(p[0] - (c.red >> 8)) < 30 && std::abs(p[1] - (c.green >> 8)) < 30 &&
                     std::abs(p[2] - (c.blue >> 8)) < 30;
            }
        return n;
    }
    // The second bar's left end: the first bar line right of the clef.
    int DebutDeuxiemeMesure()
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        for (int x = 150; x < image.width; x++) {
            bool trait = true;
            for (int y = lignes_[0]; y <= lignes_[4] && trait; y++)
                trait = Sombre(image.At(x, y));
            if (trait)
                return x + 2;
        }
        return image.width;
    }
    void Lance(const std::string &reglages)
    {
        const std::string dossier = home_ + "/.config/TELOPREF/Zelvor";
        std::error_code e;
        std::filesystem::create_directories(dossier, e);
        ASSERT_TRUE(EcritFichier(dossier + "/GENERAL.CFG", "DebutPref\n CreeDocumentVide false\n" + reglages + "FinPref\n"));
        ASSERT_TRUE(EcritPartition(fichier_));
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes_));
        Souris(300, 60);
        ASSERT_TRUE(AttendCalme(fenetre_));
    }
    std::vector<int> lignes_;
};

} // namespace

TEST_F(SilenceFantomeProgramme, TheEmptyBarsRestTakesThePhantomRestColourOfTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(Lance(" couleurSilenceFantome 0 49152 0\n"));
    Capture("SilenceFantome-vert");
    const int x0 = DebutDeuxiemeMesure();
    EXPECT_GE(Pixels(RGBColor{0, 49152, 0}, x0), 20) << "the rest in the settings' green";
    EXPECT_EQ(Pixels(RGBColor{50176, 36608, 36608}, x0), 0);
    EXPECT_GE(Pixels(RGBColor{0, 0, 0}, 120, x0 - 4), 100) << "the first bar's notes";
    EXPECT_EQ(Pixels(RGBColor{0, 49152, 0}, 120, x0 - 4), 0) << "the notes stay black";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

TEST_F(SilenceFantomeProgramme, WithoutASettingTheRestTakesTheFactoryColour)
{
    ASSERT_NO_FATAL_FAILURE(Lance(""));
    Capture("SilenceFantome-usine");
    const int x0 = DebutDeuxiemeMesure();
    EXPECT_GE(Pixels(RGBColor{50176, 36608, 36608}, x0), 20) << "the rest in the factory pink";
    EXPECT_EQ(Pixels(RGBColor{0, 49152, 0}, x0), 0);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace silence_fantome_program_test
