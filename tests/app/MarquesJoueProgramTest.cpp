// The play palette's Shift-click in the whole program, driven with xdotool
// only: on a score with two named marks, Shift-click on Play pops up both
// marks, and the second one chosen plays from its bar: the device hears
// the notes of bars 3 and 4 and none of bars 1 and 2.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreMarques.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "PngArtifacts.h"
#include "SINSTRUM.h"
#include "SonEntenduTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace marques_joue_program_test {

namespace {

using namespace programme;

// Where the test opens the transport palette (its content's top-left
// corner, global) and its size; the centre of its play item.
const int kPaletteX = 700, kPaletteY = 300, kLargeur = 346, kHauteur = 42;
const int kJoueX = kPaletteX + 26, kItemY = kPaletteY + 21;
const double kDo4 = 261.63, kSol4 = 392.00;

class MarquesJoueProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        brut_ = home_ + "/heard.raw";
        EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueFichier(brut_));
        ASSERT_TRUE(SetNomSortiePCM("brevfichier"));
        ASSERT_TRUE(SauveConfigMateriel());
        // Four bars of 4/4 at 120: C4 quarters in bars 1 and 2, G4 in 3 and
        // 4; the marks "Intro" on bar 1 and "Coda" on bar 3.
        DocumentLecture d(4, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 16; i++)
            notes.push_back({(int8_t)(i < 8 ? 60 : 67), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        MarqueNommee marques[2];
        memset(marques, 0, sizeof marques);
        strcpy(marques[0].nom, "Intro");
        marques[0].mesure = 0;
        strcpy(marques[1].nom, "Coda");
        marques[1].mesure = 2;
        Handle h = NewHandle((Size)sizeof marques);
        ASSERT_NE(h, nullptr);
        memcpy(*h, marques, sizeof marques);
        (*d.partition)->marquesNommees = h;
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/marques.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
        ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("marques.zel", "Joue", kPaletteX, kPaletteY, kLargeur, kHauteur));
    }
    std::string brut_;
};

// Dark ink on a row of a menu pane between two columns.
bool EncreLigne(const ScreenImage &image, int gauche, int droite, int y)
{
    for (int x = gauche; x < droite; x++)
        if (Dark(image.At(x, y)))
            return true;
    return false;
}

} // namespace

TEST_F(MarquesJoueProgramme, ShiftClickOnPlayListsTheNamedMarksAndPlaysFromTheChosenOne)
{
    const std::string f = std::to_string(fenetre_);
    RunXdotool({"mousemove", "--window", f, std::to_string(kJoueX), std::to_string(kItemY)});
    usleep(300000);
    RunXdotool({"keydown", "shift", "click", "1", "keyup", "shift"});
    // The pop-up opens with its first mark highlighted under the mouse; its
    // rows are 16 pixels apart.
    ScreenImage menu;
    const programme::PanneauMenu article = programme::ArticleSurlignePopup(fenetre_, kJoueX, kItemY, menu);
    const int xh = article.droite;
    WritePngArtifact("MarquesJoue-1-menu", menu.width, menu.height, menu.rgb);
    ASSERT_GE(xh, 0) << "a pop-up menu shows under the mouse";
    const int haut = article.haut, bas = article.bas, gauche = article.gauche;
    const int premier = (haut + bas) / 2, second = premier + 16;
    EXPECT_TRUE(EncreLigne(menu, gauche + 2, xh, second)) << "the second mark is listed";
    EXPECT_FALSE(EncreLigne(menu, gauche + 2, xh, second + 16)) << "and no third";

    RunXdotool({"mousemove", "--window", f, std::to_string(xh - 20), std::to_string(second)});
    usleep(300000);
    RunXdotool({"click", "1"});
    std::vector<double> entendues;
    EcouteHauteurs ecoute;
    for (int essai = 0; essai < 60 && !EntenduesDansLOrdre(entendues, {kSol4}); essai++) {
        sleep(1);
        entendues = ecoute.Entendues(SignalStereo16(LitFichier(brut_)));
    }
    sleep(2);
    entendues = ecoute.Entendues(SignalStereo16(LitFichier(brut_)));
    EXPECT_TRUE(EntenduesDansLOrdre(entendues, {kSol4})) << "heard: " << ListeHauteurs(entendues);
    for (double h : entendues)
        EXPECT_GT(std::fabs(h - kDo4), kDo4 * 0.02) << "bars 1 and 2 are not played; heard: "
                                                   << ListeHauteurs(entendues);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace marques_joue_program_test
