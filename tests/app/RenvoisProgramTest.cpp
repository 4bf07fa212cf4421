// A jump mark in the whole program, driven with xdotool only: the text of
// a "Fine" that ends the first bar, held and dragged one bar to the right,
// is drawn where the mouse left it and saved at the end of the second bar.
#include "BreDocumentNatif.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace renvois_program_test {

namespace {

using namespace programme;

// The predefined "Fine" mark, at the end of its bar.
const int16_t kModeleFine = 13;

// The box of dark pixels in the rows just above the staff, between columns
// x0 and x1, where mark texts stand; empty (right <= left) when none.
struct Boite {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    int Largeur() const { return droite - gauche; }
};
Boite EncreAuDessus(const ScreenImage &image, const std::vector<int> &lignes, int x0, int x1)
{
    Boite b;
    b.gauche = image.width;
    b.haut = image.height;
    for (int y = std::max(0, lignes[0] - 24); y < lignes[0] - 3; y++)
        for (int x = std::max(0, x0); x < x1 && x < image.width; x++)
            if (Sombre(image.At(x, y))) {
                b.gauche = std::min(b.gauche, x);
                b.droite = std::max(b.droite, x + 1);
                b.haut = std::min(b.haut, y);
                b.bas = std::max(b.bas, y + 1);
            }
    return b;
}

// The bar lines crossing the whole staff, left to right.
std::vector<int> BarresMesures(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> barres;
    int debut, barre;
    if (!PremiereMesure(image, lignes, &debut, &barre))
        return barres;
    for (int c = barre; c < image.width; c++) {
        bool colonne = true;
        for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
            colonne = Sombre(image.At(c, y));
        if (colonne && (barres.empty() || c > barres.back() + 20))
            barres.push_back(c);
    }
    return barres;
}

// The marks of a saved score, in table order; empty when it does not open.
std::vector<Renvoi> MarquesSauvees(const std::string &chemin)
{
    std::vector<Renvoi> marques;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return marques;
    for (int16_t i = 0; i < GetNbRenvois(doc->partitionCourante); i++)
        marques.push_back(*GetRenvoi(doc->partitionCourante, i));
    LibereDocumentNatif(doc);
    return marques;
}

class RenvoisProgramme : public PaletteProgramme {
protected:
    // Four empty bars of one staff, a "Fine" ending the first.
    bool EcritPartition(const std::string &chemin)
    {
        DocumentLecture d(4, 1, 120);
        if (PlaceRenvoi(d.partition, kModeleFine, 0, false, false) < 0)
            return false;
        return SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    void Sauve(const std::string &fichier)
    {
        const std::string avant = LitFichier(fichier);
        RunXdotool({"key", "ctrl+s"});
        for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
            usleep(100000);
    }
    // Presses at (x, y), waits for the hold to count as a drag, moves to
    // (x2, y) in steps and releases.
    void Glisse(int x, int y, int x2)
    {
        const std::string f = std::to_string(fenetre_);
        RunXdotool({"mousemove", "--window", f, std::to_string(x), std::to_string(y)});
        usleep(300000);
        RunXdotool({"mousedown", "1"});
        usleep(500000);
        for (int k = 1; k <= 6; k++) {
            RunXdotool({"mousemove", "--window", f, std::to_string(x + (x2 - x) * k / 6), std::to_string(y)});
            usleep(200000);
        }
        usleep(400000);
        RunXdotool({"mouseup", "1"});
        usleep(600000);
    }
};

} // namespace

TEST_F(RenvoisProgramme, AFineTextDraggedOneBarRightIsDrawnThereAndSavedOnThatBar)
{
    const std::string fichier = dossier_ + "/fine.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    const std::vector<Renvoi> avant = MarquesSauvees(fichier);
    ASSERT_EQ(avant.size(), 1u);
    ASSERT_EQ(avant[0].mesure, 0);

    ASSERT_NO_FATAL_FAILURE(Lance("fine.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    const std::vector<int> barres = BarresMesures(depart, lignes_);
    ASSERT_GE(barres.size(), 3u) << "three bar lines show";
    // The text ends at the first bar line, above the staff.
    const Boite fine = EncreAuDessus(depart, lignes_, barres[0] - 120, barres[0] + 4);
    Capture("Renvois-avant");
    ASSERT_GT(fine.Largeur(), 12) << "no \"Fine\" above the end of the first bar";
    EXPECT_LE(fine.droite, barres[0] + 4);

    // Held at its middle and taken to near the end of the second bar.
    const int x = (fine.gauche + fine.droite) / 2, y = (fine.haut + fine.bas) / 2;
    const int x2 = barres[1] - 12;
    ASSERT_NO_FATAL_FAILURE(Glisse(x, y, x2));
    Souris(800, 700);
    const int d = x2 - x;
    Boite deplace;
    for (int essai = 0; essai < 50 && deplace.gauche < fine.gauche + d - 3; essai++, usleep(200000))
        deplace = EncreAuDessus(EcranFenetre(fenetre_), lignes_, barres[0] + 8, barres[1] + 120);
    Capture("Renvois-apres");
    // The text went with the mouse, and left its old place.
    EXPECT_NEAR(deplace.gauche, fine.gauche + d, 3);
    EXPECT_NEAR(deplace.Largeur(), fine.Largeur(), 2);
    EXPECT_LE(EncreAuDessus(EcranFenetre(fenetre_), lignes_, fine.gauche, barres[0] - 2).Largeur(), 0)
        << "the text is still drawn where it was";

    Sauve(fichier);
    ASSERT_EQ(Quitte(), 0);
    const std::vector<Renvoi> apres = MarquesSauvees(fichier);
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_EQ(apres[0].mesure, 1) << "the mark ends the second bar";
    EXPECT_EQ(apres[0].genre, kRenvoiFine);
    EXPECT_EQ(apres[0].position, kRenvoiFinMesure);
}

}  // namespace renvois_program_test
