// The palettes of the whole program on a first run: with a fresh HOME the
// help palette opens at the bottom-left corner of the screen, and the exit
// writes the layout of every registered palette. The program runs on the
// test's own X server and is driven with xdotool only.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace palettes_program_test {

namespace {

using namespace programme;

const int kDemarrageMs = 240000;

struct Bloc {
    std::string nom;
    std::map<std::string, int> cles;
};

// The palette blocks of a layout file, in their order.
std::vector<Bloc> Blocs(const std::string &texte)
{
    std::vector<Bloc> blocs;
    std::istringstream lignes(texte);
    std::string ligne;
    bool dansSection = false;
    while (std::getline(lignes, ligne)) {
        if (ligne.rfind("DebugPalette", 0) == 0) {
            dansSection = true;
            continue;
        }
        if (!dansSection)
            continue;
        if (ligne.rfind("FinPalette", 0) == 0)
            break;
        std::istringstream mots(ligne);
        std::string mot;
        mots >> mot;
        if (ligne.rfind("\t \t ", 0) == 0) {
            int valeur = 0;
            mots >> valeur;
            if (!blocs.empty())
                blocs.back().cles[mot] = valeur;
        } else if (ligne.rfind("\t ", 0) == 0 && mot != "FinPalette") {
            blocs.push_back(Bloc{mot, {}});
        }
    }
    return blocs;
}

class PalettesProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string bin;
        ASSERT_NO_FATAL_FAILURE(PrepareEcranNuSon(x_, 1280, 1024, &home_, &bin));
        programme_ = bin + "/brevano";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }

    unsigned long Fenetre()
    {
        return FenetreProgramme();
    }

    int Quitte(ChildProcess &p, unsigned long fenetre)
    {
        return QuitteProgramme(p, fenetre);
    }

    XvfbDisplay x_;
    std::string home_, programme_;
};

// The help palette's text box.
bool Jaune(const ScreenImage &image, int x, int y)
{
    // Light yellow (255, 255, 153), with a fifth of the desktop showing
    // through the palette.
    const uint8_t *p = image.At(x, y);
    return p[0] > 200 && p[1] > 200 && p[2] + 40 < p[0] && std::abs(p[0] - p[1]) < 12;
}

} // namespace

TEST_F(PalettesProgramme, AFirstRunShowsTheHelpAtTheBottomLeftAndTheExitSavesEveryPalette)
{
    ChildProcess p;
    SansDocumentAuDemarrage();
    ASSERT_TRUE(p.Start(programme_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, kDemarrageMs)) << p.Stderr();
    const unsigned long fenetre = Fenetre();
    ASSERT_NE(fenetre, 0u);

    // The help palette's box reaches down to the bottom of the screen and
    // starts within its title bar's width of the left edge.
    ScreenImage image;
    bool trouve = false;
    for (int essai = 0; essai < 50 && !trouve; essai++, usleep(200000)) {
        if (!CaptureWindow(fenetre, image))
            continue;
        int gauche = -1;
        for (int x = 0; x < 60 && gauche < 0; x++)
            if (Jaune(image, x, image.height - 10))
                gauche = x;
        int bas = -1;
        if (gauche >= 0)
            for (int y = image.height - 1; y > image.height - 60 && bas < 0; y--)
                if (Jaune(image, gauche + 10, y))
                    bas = y;
        trouve = gauche >= 0 && bas >= image.height - 12;
    }
    if (!trouve)
        WritePngArtifact("PalettesProgramme-no-help", image.width, image.height, image.rgb);
    EXPECT_TRUE(trouve) << "the help palette at the bottom-left corner";

    EXPECT_EQ(Quitte(p, fenetre), 0) << p.Stderr();
    const std::string chemin = Cherche(home_, "Palettes.cfg");
    ASSERT_FALSE(chemin.empty()) << "the exit writes the layout";
    std::ifstream f(chemin);
    std::stringstream texte;
    texte << f.rdbuf();
    const std::vector<Bloc> blocs = Blocs(texte.str());
    ASSERT_EQ(blocs.size(), 37u) << texte.str();
    EXPECT_EQ(blocs.front().nom, "TextStyle");
    EXPECT_EQ(blocs.back().nom, "Edite");
    std::map<std::string, Bloc> parNom;
    for (const Bloc &b : blocs)
        parNom[b.nom] = b;
    for (int i = 0; i < 8; i++) {
        const Bloc &b = parNom["Custom_" + std::to_string(i)];
        const int coin = 128 + 16 * i;
        EXPECT_EQ(b.cles.at("Posx"), coin) << i;
        EXPECT_EQ(b.cles.at("Poxy"), coin) << i;
        EXPECT_EQ(b.cles.at("Taillex"), coin + 120) << i;
        EXPECT_EQ(b.cles.at("Tailley"), coin + 64) << i;
        EXPECT_EQ(b.cles.at("Open"), 0) << i;
    }
    EXPECT_EQ(parNom["Aide"].cles["Open"], 1);
    EXPECT_EQ(parNom["Aide"].cles.count("Zoom"), 0u);
}

}  // namespace palettes_program_test
