// A jump mark in the whole program, driven with xdotool only: the text of
// a "Fine" that ends the first bar, held and dragged one bar to the right,
// is drawn where the mouse left it and saved at the end of the second bar.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "PageVueProgrammeTestSupport.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace renvois_program_test {

namespace {

using namespace programme;

// The predefined "Fine" mark, at the end of its bar; the start repeat, a
// thick and a thin line with dots at a bar's start.
const int16_t kModeleFine = 13;
const int16_t kModeleDebutReprise = 3;

// The box of dark pixels in the rows just above the staff, between columns
// x0 and x1, where mark texts stand; empty (right <= left) when none.
struct Boite {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    int Largeur() const { return droite - gauche; }
};
// Text on a page is small and anti-aliased: any pixel darker than light
// grey is ink there (`clair`).
Boite EncreAuDessus(const ScreenImage &image, const std::vector<int> &lignes, int x0, int x1, bool clair = false)
{
    Boite b;
    b.gauche = image.width;
    b.haut = image.height;
    for (int y = std::max(0, lignes[0] - 24); y < lignes[0] - 3; y++)
        for (int x = std::max(0, x0); x < x1 && x < image.width; x++)
            if (clair ? image.At(x, y)[0] + image.At(x, y)[1] + image.At(x, y)[2] < 3 * 200 : Sombre(image.At(x, y))) {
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
    // Views > Page View (the Views menu is the last title of the bar), then
    // the page's printable area once it shows; empty when it never does.
    Cadre VuePage()
    {
        ChoisitMenuVues(EcranFenetre(fenetre_), [&](int x, int y) { Clic(x, y); });
        Cadre marges;
        for (int essai = 0; essai < 150 && marges.Vide(); essai++, usleep(200000))
            marges = CadreMarges(EcranFenetre(fenetre_));
        Repos(0);
        return marges;
    }
    void Sauve(const std::string &fichier)
    {
        const std::string avant = LitFichier(fichier);
        RunXdotool({"key", "ctrl+s"});
        for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
            usleep(100000);
    }
    // Presses at (x, y), waits for the hold to count as a drag, moves to
    // (x2, y2) in steps and releases; with `pendant`, the window is
    // captured under that name before the release.
    void Glisse(int x, int y, int x2, int y2 = -1, const char *pendant = nullptr)
    {
        if (y2 < 0)
            y2 = y;
        const std::string f = std::to_string(fenetre_);
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", f, std::to_string(x), std::to_string(y)}, 300,
                                    20000);
        RunXdotool({"mousedown", "1"});
        usleep(500000);
        for (int k = 1; k <= 6; k++) {
            RunXdotool({"mousemove", "--window", f, std::to_string(x + (x2 - x) * k / 6),
                        std::to_string(y + (y2 - y) * k / 6)});
            usleep(200000);
        }
        usleep(400000);
        if (pendant)
            Capture(pendant);
        // Released, the program lays the score out again and rests.
        Xdotool({"mouseup", "1"});
    }
};

// The systems of a page: groups of five staff lines, and each group's bar
// lines, columns dark from its top line to its bottom one that start at
// least 80 pixels into the printable area (past the clef).
struct SystemePage {
    std::vector<int> lignes;
    std::vector<int> barres;
};
std::vector<SystemePage> SystemesPage(const ScreenImage &image, const Cadre &marges)
{
    std::vector<SystemePage> systemes;
    const std::vector<int> lignes = LignesPage(image, marges.gauche + 100, marges.gauche + 300, marges.haut + 1);
    for (size_t i = 0; i + 5 <= lignes.size(); i += 5) {
        SystemePage s;
        s.lignes.assign(lignes.begin() + i, lignes.begin() + i + 5);
        for (int x = marges.gauche + 80; x < marges.droite; x++) {
            bool colonne = true;
            for (int y = s.lignes[0]; y <= s.lignes[4] && colonne; y++) {
                const uint8_t *c = image.At(x, y);
                colonne = c[0] + c[1] + c[2] < 3 * 160;
            }
            if (colonne && (s.barres.empty() || x > s.barres.back() + 12))
                s.barres.push_back(x);
        }
        systemes.push_back(s);
    }
    return systemes;
}

// Columns between x0 and x1 dark from a staff's top line to its bottom one:
// a plain bar line gives one or two, a repeat's thick and thin lines more.
int ColonnesBarre(const ScreenImage &image, const std::vector<int> &lignes, int x0, int x1)
{
    int n = 0;
    for (int x = std::max(0, x0); x < x1 && x < image.width; x++) {
        bool colonne = true;
        for (int y = lignes[0]; y <= lignes[4] && colonne; y++) {
            const uint8_t *c = image.At(x, y);
            colonne = c[0] + c[1] + c[2] < 3 * 160;
        }
        n += colonne;
    }
    return n;
}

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


// In page view a mark is taken to a bar of the next system: a start
// repeat held on its bar line, and a "Fine" held on its text. Each lands
// on the bar it was dropped on and shows there, and the text keeps its
// height over the staff rather than taking the distance between the two
// systems.
TEST_F(RenvoisProgramme, InPageViewAMarkDraggedToTheNextSystemIsSavedOnTheBarItWasDroppedOn)
{
    struct Cas {
        const char *nom;
        int16_t modele;
        bool ligne; // held on its bar line, else on its text
    };
    const Cas cas[] = {{"reprise", kModeleDebutReprise, true}, {"fine", kModeleFine, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string fichier = dossier_ + "/" + c.nom + ".zel";
        {
            DocumentLecture d(24, 1, 120);
            ASSERT_GE(PlaceRenvoi(d.partition, c.modele, 1, c.ligne, false), 0);
            ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, fichier.c_str(), kVersionFormatPlusRecente, false));
        }
        const std::vector<Renvoi> avant = MarquesSauvees(fichier);
        ASSERT_EQ(avant.size(), 1u);
        ASSERT_EQ(avant[0].mesure, 1);

        ASSERT_NO_FATAL_FAILURE(Lance(std::string(c.nom) + ".zel"));
        const Cadre marges = VuePage();
        ASSERT_FALSE(marges.Vide()) << "the score does not show in page view";
        const ScreenImage page = EcranFenetre(fenetre_);
        Capture(std::string("RenvoisPage-") + c.nom + "-avant");
        const std::vector<SystemePage> systemes = SystemesPage(page, marges);
        ASSERT_GE(systemes.size(), 2u) << "two systems on the page";
        const SystemePage s1 = systemes[0], s2 = systemes[1];
        ASSERT_GE(s1.barres.size(), 2u);
        ASSERT_GE(s2.barres.size(), 3u);
        // The second system's first bar follows the first system's last;
        // the mark goes to the third bar of the second system.
        const int16_t cible = (int16_t)(s1.barres.size() + 2);
        int x, y, x2, y2;
        Boite fine;
        if (c.ligne) {
            // The start repeat's thick line opens bar 1: the first bar line
            // found on the first system. Dropped just after a bar line.
            x = s1.barres[0] + 1;
            y = s1.lignes[2];
            x2 = s2.barres[1] + 6;
            y2 = s2.lignes[2];
        } else {
            // The "Fine" that ends bar 1, held at its middle and taken to
            // the same place before the end of the target bar.
            fine = EncreAuDessus(page, s1.lignes, s1.barres[0] + 2, s1.barres[1] + 2, true);
            ASSERT_GT(fine.Largeur(), 8) << "no Fine at the end of bar 1";
            x = (fine.gauche + fine.droite) / 2;
            y = (fine.haut + fine.bas) / 2;
            x2 = s2.barres[2] - (s1.barres[1] - x);
            y2 = y + (s2.lignes[0] - s1.lignes[0]);
        }
        ASSERT_NO_FATAL_FAILURE(Glisse(x, y, x2, y2, (std::string("RenvoisPage-") + c.nom + "-glisse").c_str()));
        SourisRepos(800, 700);
        const ScreenImage apres = EcranFenetre(fenetre_);
        Capture(std::string("RenvoisPage-") + c.nom + "-apres");
        if (c.ligne) {
            // The first system's bar line is a plain one again; the second
            // one's bar line before the target bar carries the repeat.
            const int reprise = ColonnesBarre(page, s1.lignes, s1.barres[0] - 3, s1.barres[0] + 8);
            EXPECT_LT(ColonnesBarre(apres, s1.lignes, s1.barres[0] - 3, s1.barres[0] + 8), reprise);
            EXPECT_EQ(ColonnesBarre(apres, s2.lignes, s2.barres[1] - 3, s2.barres[1] + 8), reprise);
        } else {
            EXPECT_LE(EncreAuDessus(apres, s1.lignes, s1.barres[0] + 2, s1.barres[1] + 2, true).Largeur(), 0)
                << "the text still shows at the end of bar 1";
            const Boite arrivee = EncreAuDessus(apres, s2.lignes, s2.barres[1] + 2, s2.barres[2] + 2, true);
            EXPECT_NEAR(arrivee.Largeur(), fine.Largeur(), 2) << "no Fine at the end of the target bar";
            EXPECT_NEAR(arrivee.droite - s2.barres[2], fine.droite - s1.barres[1], 3);
            EXPECT_NEAR(arrivee.bas - s2.lignes[0], fine.bas - s1.lignes[0], 2) << "the text changed height";
        }

        Sauve(fichier);
        ASSERT_EQ(Quitte(), 0);
        const std::vector<Renvoi> sauvees = MarquesSauvees(fichier);
        ASSERT_EQ(sauvees.size(), 1u);
        EXPECT_EQ(sauvees[0].mesure, cible);
        EXPECT_EQ(sauvees[0].genre, avant[0].genre);
        EXPECT_NEAR(sauvees[0].decalageV, avant[0].decalageV, 6) << "its height over the staff changed";
    }
}

}  // namespace renvois_program_test
