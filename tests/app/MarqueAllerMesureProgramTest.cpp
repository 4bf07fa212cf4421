// Bars > Named Mark... and Bars > Go to Bar... in the whole program, driven
// with xdotool only. Bar 3 chosen in the bar band and marked: Shift-click
// on Play lists one mark, and playing from it the device hears the notes
// of bar 3 on and none of bars 1 and 2. Go to Bar proposes the first bar
// the pane shows: after going to bar 7 it proposes 7 (the dialog reads the
// same as with 7 typed, not as with 1). Saved, the score holds that one
// mark, on bar 3.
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

namespace marque_aller_mesure_program_test {

namespace {

using namespace programme;

// The transport palette's place (content's top-left corner, global) and
// size, and the centre of its play item.
const int kPaletteX = 700, kPaletteY = 500, kLargeur = 346, kHauteur = 42;
const int kJoueX = kPaletteX + 26, kItemY = kPaletteY + 21;
const double kDo4 = 261.63, kSol4 = 392.00;

// Dark ink on a row of a menu pane between two columns.
bool EncreLigne(const ScreenImage &image, int gauche, int droite, int y)
{
    for (int x = gauche; x < droite; x++)
        if (Dark(image.At(x, y)))
            return true;
    return false;
}

// The bar lines of the staff whose lines are `lignes`: the columns right
// of the clef and metre dark over all five lines, one per run.
std::vector<int> BarresMesure(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> barres;
    int debut, premiere;
    if (!PremiereMesure(image, lignes, &debut, &premiere))
        return barres;
    for (int c = premiere; c < image.width; c++) {
        bool colonne = true;
        for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
            colonne = Sombre(image.At(c, y));
        if (colonne && (barres.empty() || c > barres.back() + 2))
            barres.push_back(c);
    }
    return barres;
}

// The middle row of the bar band above the staff whose top line is at
// `haut`, along column x: the first run of grey rows above the score's
// white; -1 when none.
int MilieuBandeMesures(const ScreenImage &image, int x, int haut)
{
    auto gris = [](const uint8_t *p) {
        return p[0] == p[1] && p[1] == p[2] && p[0] >= 200 && p[0] < 245;
    };
    int y = haut - 1;
    while (y > 0 && !gris(image.At(x, y)))
        y--;
    const int bas = y;
    while (y > 0 && gris(image.At(x, y - 1)))
        y--;
    return bas > 0 && bas - y >= 6 ? (y + bas) / 2 : -1;
}

bool MemesPixels(const ScreenImage &a, const ScreenImage &b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

class MarqueAllerMesureProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        brut_ = home_ + "/heard.raw";
        EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueFichier(brut_));
        ASSERT_TRUE(SetNomSortiePCM("brevfichier"));
        ASSERT_TRUE(SauveConfigMateriel());
        // Sixteen bars of 4/4 at 120: C4 quarters in bars 1 and 2, G4 from
        // bar 3 on; no named mark.
        DocumentLecture d(16, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 64; i++)
            notes.push_back({(int8_t)(i < 8 ? 60 : 67), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/sans.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
        ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("sans.zel", "Joue", kPaletteX, kPaletteY, kLargeur, kHauteur));
    }
    ScreenImage Ecran()
    {
        ScreenImage image;
        CaptureWindow(fenetre_, image);
        return image;
    }
    void Touche(const std::string &touche) { Xdotool({"key", touche}); }
    // Edit > Bars > item n: the Edit title is the menu bar's third; its
    // item 17 opens the Bars submenu right of its pane.
    void ChoisitMesures(int n)
    {
        const ScreenImage image = Ecran();
        const std::vector<std::pair<int, int>> titres = Titles(image, BarBottom(image));
        ASSERT_GE(titres.size(), 3u) << "the menu bar";
        const int x = (titres[2].first + titres[2].second) / 2, y = 28 + 16 * 16;
        const std::string w = std::to_string(fenetre_);
        Clic(x, BarBottom(image) / 2);
        SourisRepos(x + 20, y);
        usleep(600000);
        Xdotool({"mousemove", "--window", w, std::to_string(x + 200), std::to_string(y)});
        Xdotool({"mousemove", "--window", w, std::to_string(x + 200), std::to_string(y + (n - 1) * 16)});
        CaptureFenetre(fenetre_, "MarqueAllerMesure-menu");
        Xdotool({"click", "1"});
    }
    // Bars > Go to Bar... by its shortcut, the pointer on the score.
    void OuvreAllerMesure()
    {
        SourisRepos(400, lignes_[4] + 60);
        Touche("ctrl+shift+m");
    }
    std::string brut_;
};

} // namespace

TEST_F(MarqueAllerMesureProgramme, NamedMarkGoesOnTheChosenBarAndGoToBarProposesTheFirstBarShown)
{
    const std::vector<int> barres = BarresMesure(Ecran(), lignes_);
    ASSERT_GE(barres.size(), 3u) << "three bar lines show";
    // Bar 3 chosen in the bar band, above the staff: the whole bar is
    // selected, from one bar line to the next.
    const int milieu = (lignes_[1] + lignes_[2]) / 2;
    // A quarter into the bar: clear of its number and of its marks.
    const int xb = barres[1] + (barres[2] - barres[1]) / 4;
    const int bande = MilieuBandeMesures(Ecran(), xb, lignes_[0]);
    ASSERT_GT(bande, 0) << "the bar band shows";
    Clic(xb, bande);
    const ScreenImage choisie = Ecran();
    CaptureFenetre(fenetre_, "MarqueAllerMesure-0-bar");
    ASSERT_TRUE(EncreColoree(choisie.At(barres[1] + 4, milieu)) && EncreColoree(choisie.At(barres[2] - 4, milieu)))
        << "bar 3 is selected";
    EXPECT_FALSE(EncreColoree(choisie.At((barres[0] + barres[1]) / 2, milieu))) << "bar 2 is not";

    const ScreenImage avant = Ecran();
    ChoisitMesures(7);
    ASSERT_FALSE(MemesPixels(avant, Ecran())) << "the mark's name is asked";
    CaptureFenetre(fenetre_, "MarqueAllerMesure-1-name");
    Touche("Return");

    // Go to bar 7, then the proposal.
    OuvreAllerMesure();
    Touche("7");
    Touche("Return");
    const ScreenImage septieme = Ecran();
    EXPECT_FALSE(MemesPixels(avant, septieme)) << "the pane went to bar 7";
    OuvreAllerMesure();
    const ScreenImage propose = Ecran();
    CaptureFenetre(fenetre_, "MarqueAllerMesure-2-proposal");
    ASSERT_FALSE(MemesPixels(propose, septieme)) << "the dialog shows";
    Touche("7");
    Touche("ctrl+a");
    EXPECT_TRUE(MemesPixels(propose, Ecran())) << "7 is proposed";
    Touche("1");
    Touche("ctrl+a");
    EXPECT_FALSE(MemesPixels(propose, Ecran())) << "and not 1";
    Touche("Escape");

    // Shift-click on Play: one mark, the one of bar 3.
    const std::string f = std::to_string(fenetre_);
    SourisRepos(kJoueX, kItemY);
    RunXdotool({"keydown", "shift", "click", "1", "keyup", "shift"});
    ScreenImage menu;
    const programme::PanneauMenu article = programme::ArticleSurlignePopup(fenetre_, kJoueX, kItemY, menu);
    const int xh = article.droite;
    WritePngArtifact("MarqueAllerMesure-3-marks", menu.width, menu.height, menu.rgb);
    ASSERT_GE(xh, 0) << "a pop-up menu of marks shows under the mouse";
    const int haut = article.haut, bas = article.bas, gauche = article.gauche;
    EXPECT_FALSE(EncreLigne(menu, gauche + 2, xh, (haut + bas) / 2 + 16)) << "one mark only";

    RunXdotool({"mousemove", "--window", f, std::to_string(xh - 20), std::to_string((haut + bas) / 2)});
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

    // Saved, the score keeps the one mark on bar 3. The program plays on
    // and never rests: the saved file is waited for instead.
    const std::string chemin = dossier_ + "/sans.zel", avantSauve = IdentiteFichier(chemin);
    RunXdotool({"mousemove", "--window", f, "400", std::to_string(lignes_[4] + 60)});
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && IdentiteFichier(chemin) == avantSauve; essai++)
        usleep(100000);
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    Handle marques = (*relu->partitionCourante)->marquesNommees;
    ASSERT_NE(marques, nullptr);
    ASSERT_EQ(GetHandleSize(marques), (Size)sizeof(MarqueNommee));
    EXPECT_EQ(((const MarqueNommee *)*marques)->mesure, 2);
    LibereDocumentNatif(relu);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace marque_aller_mesure_program_test
