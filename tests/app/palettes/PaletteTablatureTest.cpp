// The tablature palette: the position chosen as tens plus units, the
// harmonica's bend stepping, the setters' limits, the choices kept in the
// palette layout file, and the buttons as drawn (the chosen units digit
// pressed; no 0 for holes and buttons below 10).
#include "BrePaletteTablature.h"
#include "BrePalettes.h"

#include "BreDossiers.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "SIMAGES.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace palette_tablature_test {

namespace {

void Clic(int16_t item) { ClicPaletteTablature(nullptr, item); }

// A fretted palette at a position: the harmonica's and accordion's setters
// change the kind, so a fresh registration starts from the fretted one.
void Prepare(int32_t position)
{
    EnregistrePaletteTablature();
    ReinitialisePaletteTablature();
    SetPosCaseTablature(position);
}

// The ink of one item drawn alone into a square.
uint32_t EncreItem(int16_t item, const char *nom)
{
    const int16_t cote = 28;
    const Rect r = {0, 0, cote, cote};
    Offscreen32 off(cote, cote);
    EraseRect(&r);
    DessineItemTablature(item, &r, 100);
    WritePortArtifact(nom, off.port, cote, cote);
    uint32_t encre = 0;
    for (int y = 0; y < cote; y++)
        for (int x = 0; x < cote; x++)
            encre += Encre(off.port, x, y);
    return encre;
}

} // namespace

TEST(PaletteTablature, TheTensAndUnitsButtonsMoveThePosition)
{
    struct Cas {
        int32_t depart;
        int16_t item;
        int32_t attendu;
    } cas[] = {
        {27, kItemTablatureDizaines, 37},
        {37, kItemTablatureDizaines, 7},
        {7, kItemTablatureDizaines, 17},
        {27, 9, 25},
        {0, 13, 9},
        {39, kItemTablaturePremierChiffre, 30},
    };
    for (const Cas &c : cas) {
        Prepare(c.depart);
        Clic(c.item);
        EXPECT_EQ(GetPosCaseTablature(), c.attendu) << c.depart << " item " << c.item;
        EXPECT_EQ(EtatItemTablature(kItemTablatureDizaines), c.attendu / 10 + 1);
        for (int16_t item = kItemTablaturePremierChiffre; item <= kItemTablatureDernierChiffre; item++)
            EXPECT_EQ(EtatItemTablature(item), item - kItemTablaturePremierChiffre == c.attendu % 10 ? 1 : 0);
    }
}

TEST(PaletteTablature, SettersKeepTheirLimitsAndTheirKinds)
{
    Prepare(5);
    SetPosCaseTablature(-4);
    EXPECT_EQ(GetPosCaseTablature(), 0) << "a negative position is raised to 0";
    SetPosCaseTablature(45);
    EXPECT_EQ(GetPosCaseTablature(), 45) << "the setter keeps a position past 39";
    SetPosCordeTablature(-1);
    EXPECT_EQ(GetPosCordeTablature(), -1);

    EXPECT_EQ(GetTypeTablature(), kTablatureFrettee);
    EXPECT_EQ(EtatItemTablature(kItemTablatureSens), 0) << "no direction for a fretted tablature";
    Clic(kItemTablatureOption);
    EXPECT_TRUE(GetOptionFretteTablature());
    EXPECT_EQ(EtatItemTablature(kItemTablatureOption), 1);
    ReinitialisePaletteTablature();
    EXPECT_FALSE(GetOptionFretteTablature());
    EXPECT_EQ(GetPosCaseTablature(), 1);
    EXPECT_EQ(GetPosCordeTablature(), 0);

    SetBoutonAccordeon(3);
    EXPECT_EQ(GetTypeTablature(), kTablatureAccordeon);
    Clic(kItemTablatureOption); // nothing for the accordion
    EXPECT_EQ(EtatItemTablature(kItemTablatureOption), 0);
    Clic(kItemTablatureSens);
    EXPECT_TRUE(GetSouffletAccordeon());
    EXPECT_EQ(EtatItemTablature(kItemTablatureSens), 2);

    SetOptionHarmonica15();
    EXPECT_EQ(GetTypeTablature(), kTablatureHarmonica);
    EXPECT_TRUE(IsOptionHarmonica15());
    SetOptionHarmonica14();
    EXPECT_TRUE(IsOptionHarmonica14());
    EXPECT_FALSE(IsOptionHarmonica15());
}

TEST(PaletteTablature, TheBendStepsThroughTheOverblowAndBack)
{
    Prepare(1);
    SetOptionHarmonica(6);
    std::vector<int16_t> options;
    for (int k = 0; k < 3; k++) {
        Clic(kItemTablatureOption);
        options.push_back(GetOptionHarmonica());
    }
    EXPECT_EQ(options, (std::vector<int16_t>{7, 0, 1}));
    EXPECT_EQ(EtatItemTablature(kItemTablatureOption), 2);
}

// "TypeTablature", "PosCaseTablature" and "PosCordeTablature" go into the
// palette's block of the layout file and come back from it; a position
// out of the palette's range in a file is brought within it.
TEST(PaletteTablature, TheChoicesAreKeptInTheLayoutFile)
{
    Prepare(27);
    SetPosCordeTablature(3);
    SetOptionHarmonica(2);
    const std::string chemin = TestPath("tablature.cfg");
    ASSERT_TRUE(SauveDispositionPalettes(chemin.c_str()));
    std::stringstream lu;
    lu << std::ifstream(chemin).rdbuf();
    const std::string texte = lu.str();
    const size_t bloc = texte.find("\n\t Tablature ");
    ASSERT_NE(bloc, std::string::npos) << texte;
    for (const char *ligne : {"TypeTablature 1 ", "PosCaseTablature 27 ", "PosCordeTablature 3 "})
        EXPECT_NE(texte.find(std::string("\n\t \t ") + ligne, bloc), std::string::npos) << ligne << " in " << texte;

    ReinitialisePaletteTablature();
    SetBoutonAccordeon(0);
    ASSERT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 1);
    EXPECT_EQ(GetTypeTablature(), kTablatureHarmonica);
    EXPECT_EQ(GetPosCaseTablature(), 27);
    EXPECT_EQ(GetPosCordeTablature(), 3);

    std::string abime = texte;
    abime.replace(abime.find("PosCaseTablature 27 "), strlen("PosCaseTablature 27 "), "PosCaseTablature 90 ");
    std::ofstream(chemin) << abime;
    ASSERT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 1);
    EXPECT_EQ(GetPosCaseTablature(), 39);
}

TEST(PaletteTablature, TheChosenDigitIsPressedAndHolesHaveNoZero)
{
    PrepareMusique();
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    ChargeImagesInterface();

    Prepare(5);
    const uint32_t zeroFrette = EncreItem(kItemTablaturePremierChiffre, "tablature-zero-frette");
    EXPECT_GT(zeroFrette, 0u) << "a fretted tablature has a fret 0";
    SetOptionHarmonica(0);
    const uint32_t zeroHarmonica = EncreItem(kItemTablaturePremierChiffre, "tablature-zero-harmonica");
    EXPECT_LT(zeroHarmonica, zeroFrette) << "a harmonica has no hole 0 below 10";
    SetPosCaseTablature(12);
    EXPECT_EQ(EncreItem(kItemTablaturePremierChiffre, "tablature-dix-harmonica"), zeroFrette)
        << "from 10 on the digit 0 shows again";

    // The chosen units digit is drawn pressed: it differs from the same
    // digit drawn unchosen.
    Prepare(3);
    const uint32_t choisi = EncreItem(7, "tablature-3-choisi");
    Prepare(4);
    const uint32_t libre = EncreItem(7, "tablature-3-libre");
    EXPECT_NE(choisi, libre);
    EXPECT_GT(EncreItem(kItemTablatureDizaines, "tablature-dizaines"), 0u) << "\"+0\" is written";
}

}  // namespace palette_tablature_test
