// The effects editor in the whole program, driven with xdotool only: a
// double click on a score's effect mark opens dialog 10000; a click in the
// chain's equalizer square shows its multiband rows; a drag across the
// band graph from left to right while rising, then OK and File > Save,
// leaves rising levels in the saved mark; opened again, a change then
// Cancel leaves the mark saved again byte for byte as it was.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreFXs.h"
#include "FenetresDocumentTestSupport.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace editeur_effets_program_test {

namespace {

using namespace programme;

class EditeurEffetsProgramme : public PaletteProgramme {
protected:
    // One staff of four quarter notes with one effect mark, its icon solid
    // red, its equalizer on the multiband variant with flat levels.
    bool EcritPartition(const std::string &chemin)
    {
        DocumentLecture d(2, 1, 120);
        PorteeHdl p = d.Portee(0);
        (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(p, {{60, kTicksNoire, 0}, {64, kTicksNoire, 0}, {67, kTicksNoire, 0}, {65, kTicksNoire, 0}});
        const int16_t i = AjouteFXPortee(p);
        if (i < 0)
            return false;
        ObjetFX *fx = GetFXPortee(p, i);
        fx->etendue = LongRect{kTicksNoire, 3 * kTicksNoire, -40, -8};
        snprintf(fx->nom, sizeof fx->nom, "Bands");
        memset(fx->couleurs, 0, sizeof fx->couleurs);
        fx->couleurs[0] = 0xFF;
        fx->couleurs[3] = 1;
        memset(fx->icone, 0, sizeof fx->icone);
        fx->parametres.activiteEqualizer = 3;
        for (int16_t &n : fx->parametres.multiBandeNiveaux)
            n = 0;
        (*p)->couchesDessinees[kCoucheMarquesEffets] = 1;
        return SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    // The centre of the pure red pixels of the window; false without any.
    bool Rouge(const ScreenImage &image, int *x, int *y, int x0 = 0, int y0 = 0)
    {
        long sx = 0, sy = 0, n = 0;
        for (int v = y0; v < image.height; v++)
            for (int h = x0; h < image.width; h++) {
                const uint8_t *p = image.At(h, v);
                if (p[0] > 240 && p[1] < 20 && p[2] < 20) {
                    sx += h;
                    sy += v;
                    n++;
                }
            }
        if (n < 20)
            return false;
        *x = (int)(sx / n);
        *y = (int)(sy / n);
        return true;
    }
    // The chain diagram's background (65535, 63853, 51116): its top-left
    // corner, the dialog's item 7.
    static bool FondChaine(const uint8_t *p) { return p[0] == 255 && p[1] >= 247 && p[1] <= 250 && p[2] >= 197 && p[2] <= 200; }
    bool ChaineOuverte(const ScreenImage &image, int *x, int *y)
    {
        for (int v = 0; v < image.height; v++)
            for (int h = 0; h < image.width; h++)
                if (FondChaine(image.At(h, v)) && h + 100 < image.width && v + 300 < image.height &&
                    FondChaine(image.At(h + 100, v + 300))) {
                    *x = h;
                    *y = v;
                    return true;
                }
        return false;
    }
    bool AttendEditeur(int *x, int *y)
    {
        for (int essai = 0; essai < 100; essai++, usleep(200000))
            if (ChaineOuverte(EcranFenetre(fenetre_), x, y))
                return true;
        return false;
    }
    bool AttendFermeture()
    {
        int x, y;
        for (int essai = 0; essai < 100; essai++, usleep(200000))
            if (!ChaineOuverte(EcranFenetre(fenetre_), &x, &y))
                return true;
        return false;
    }
    void DoubleClic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click",
                    "--repeat", "2", "--delay", "80", "1"});
    }
};

std::vector<int16_t> NiveauxSauves(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return {};
    std::vector<int16_t> v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    if (GetNbFXPortee(p) > 0)
        for (int16_t n : GetFXPortee(p, 0)->parametres.multiBandeNiveaux)
            v.push_back(n);
    LibereDocumentNatif(doc);
    return v;
}

// The saved mark's stored fields (the run-time ones cleared).
std::string MarqueSauvee(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return {};
    std::string octets;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    if (GetNbFXPortee(p) > 0) {
        ObjetFX fx = *GetFXPortee(p, 0);
        fx.selection = 0;
        fx.lienExecution = 0;
        octets.assign((const char *)&fx, offsetof(ObjetFX, selection));
    }
    LibereDocumentNatif(doc);
    return octets;
}

} // namespace

TEST_F(EditeurEffetsProgramme, TheBandsDraggedRisingAreSavedAndCancelLeavesTheFileAsItWas)
{
    const std::string fichier = dossier_ + "/e.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("e.zel"));
    int mx = 0, my = 0;
    ASSERT_TRUE(Rouge(EcranFenetre(fenetre_), &mx, &my)) << "the mark's red icon does not show";
    Capture("Effets-partition");
    // The modify tool (second of the tool palette), then a
    // double click in the icon's upper part, clear of the notes.
    Clic(63, 41);
    mx -= 8;
    my -= 8;
    DoubleClic(mx, my);
    int gx = 0, gy = 0;
    const bool ouvert = AttendEditeur(&gx, &gy);
    Capture("Effets-ouvert");
    ASSERT_TRUE(ouvert) << "no effects editor after a double click on the mark";

    // The equalizer's square of the chain: left + 39 to 71, top + 180 to 212.
    Clic(gx + 55, gy + 196);
    Capture("Effets-egaliseur");
    // Item 9 starts at the chain's top, 235 pixels to its right; the band
    // graph is its area from left + 80 to right - 32, top + 32 to bottom - 48
    // (the panel 505 wide, down to the shared area's bottom - 8 - 2 rows).
    const int panneauG = gx + 235, panneauH = gy;
    const int panneauB = gy + 460 - 8 - 42;
    const int g = panneauG + 82, d = panneauG + 505 - 34, haut = panneauH + 34, bas = panneauB - 50;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(g), std::to_string(bas - 4),
                "mousedown", "1"});
    for (int k = 1; k <= 24; k++)
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(g + (d - g) * k / 24),
                    std::to_string(bas - 4 - (bas - haut - 8) * k / 24), "sleep", "0.03"});
    RunXdotool({"mouseup", "1"});
    Repos(0);
    Capture("Effets-bandes");
    RunXdotool({"key", "Return"});
    ASSERT_TRUE(AttendFermeture()) << "OK did not close the editor";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    const std::vector<int16_t> n = NiveauxSauves(fichier);
    ASSERT_EQ(n.size(), 11u);
    for (size_t i = 1; i < n.size(); i++)
        EXPECT_GE(n[i], n[i - 1]) << "band " << i;
    EXPECT_LT(n.front(), n.back());

    // Opened again, a change then Cancel (Escape): the mark saved again is
    // the same, byte for byte (the file's own save time moves on).
    const std::string sauve = MarqueSauvee(fichier);
    ASSERT_FALSE(sauve.empty());
    const std::string fichierAvant = LitFichier(fichier);
    DoubleClic(mx, my);
    ASSERT_TRUE(AttendEditeur(&gx, &gy));
    Clic(gx + 55, gy + 196);
    Clic(gx + 235 + 82 + 20, gy + 460 - 8 - 42 - 60);
    RunXdotool({"key", "Escape"});
    ASSERT_TRUE(AttendFermeture()) << "Escape did not close the editor";
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 50 && LitFichier(fichier) == fichierAvant; essai++)
        usleep(100000);
    EXPECT_TRUE(MarqueSauvee(fichier) == sauve) << "Cancel changed the mark";
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace editeur_effets_program_test
