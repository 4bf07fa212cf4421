// The eraser on objects that are not notes, in the whole program, under
// its own X server with a window manager, driven only by xdotool: a click
// on a dynamic under the staff takes the dynamic out of the score that
// Ctrl+S saves, a click on a clef change in the middle of the score takes
// the change out, and after each Ctrl+Z and Ctrl+S save the score as it
// was before the click.
#include "BREDYNAMICS.h"
#include "BreNuances.h"
#include "EtatSauveTestSupport.h"
#include "MesuresPortee.h"
#include "PartitionSauveeTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace gomme_objets_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320, kGenreForte = 8, kCleSol = 1, kCleFa = 2 };
// The staff's drawn-layer byte of its dynamics.
enum { kCoucheNuances = 5 };

// One treble staff in 4/4, three bars of quarter A4s, an "f" under the
// second beat of the first bar and a bass clef from the third bar on.
bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, std::vector<ElementTest>(12, ElementTest{69, kNoire, 0}));
        DynamiquePortee f;
        InitObjetNuance(&f, kGenreForte);
        f.debut = kNoire;
        f.fin = 2 * kNoire;
        // Below the staff, clear of the heads.
        f.haut = 8;
        f.bas = 24;
        ok = AjouteNuancePortee(portee, &f) >= 0;
        (*portee)->couchesDessinees[kCoucheNuances] = 1;
        Cle fa = {};
        GetClePortee(portee, 0, &fa);
        fa.genre = kCleFa;
        ok = ok && EcritMesurePortee(portee, 2, nullptr, &fa, kStyleCle, 0, kPasDAttributs) >= 0;
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// What the saved score holds of the two objects: its first staff's
// dynamics and the clef in force at its third bar; -1 when it does not
// open.
struct Objets {
    int nuances = -1;
    int cleMesure2 = -1;
};
Objets LitObjets(const std::string &chemin)
{
    Objets o;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return o;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    o.nuances = (*p)->nbNuances;
    Cle c = {};
    GetClePortee(p, 2, &c);
    o.cleMesure2 = (int)c.genre;
    LibereDocumentNatif(doc);
    return o;
}

class GommeObjets : public ProgrammeSurPartition {
protected:
    // The box under the staff's first bar where dynamics are drawn, right
    // of the clef's tail and the metre, and the centre of its ink; false
    // when there is none.
    bool Nuance(const ScreenImage &image, int *x, int *y) const
    {
        int debut, barre;
        if (!PremiereMesure(image, lignes_, &debut, &barre))
            return false;
        int n = 0, sx = 0, sy = 0;
        for (int v = lignes_[4] + 4; v < lignes_[4] + 50 && v < image.height; v++)
            for (int u = debut + 40; u < barre; u++)
                if (Sombre(image.At(u, v))) {
                    n++;
                    sx += u;
                    sy += v;
                }
        if (n < 10)
            return false;
        *x = sx / n;
        *y = sy / n;
        return true;
    }
    // The bar lines that end bars: the columns right of the staff's start that are dark
    // over all five lines (a run counted once).
    std::vector<int> Barres(const ScreenImage &image) const
    {
        std::vector<int> barres;
        int debut, barre;
        if (!PremiereMesure(image, lignes_, &debut, &barre))
            return barres;
        for (int c = barre; c < image.width; c++) {
            bool colonne = true;
            for (int v = lignes_[0]; v <= lignes_[4] && colonne; v++)
                colonne = Sombre(image.At(c, v));
            if (colonne && (barres.empty() || c > barres.back() + 2))
                barres.push_back(c);
        }
        return barres;
    }
    // The ink of the clef drawn right after the second bar line: the
    // dark pixels off the staff lines in the 14 columns that follow it.
    int EncreCle(const ScreenImage &image, int barre) const
    {
        int n = 0;
        for (int v = lignes_[0] - 12; v <= lignes_[4] + 12; v++) {
            bool ligne = false;
            for (int l : lignes_)
                ligne = ligne || v == l;
            for (int u = barre + 3; u < barre + 17 && !ligne; u++)
                n += Sombre(image.At(u, v));
        }
        return n;
    }

    std::vector<int> lignes_;
};

} // namespace

TEST_F(GommeObjets, TheEraserTakesADynamicAndAClefChangeOutAndUndoSavesTheScoreAsItWas)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes_));
    Souris(300, 60);
    // The score as it was, saved by the program.
    const std::string avant = SauveTel(LitFichier(fichier_));
    const Objets lu = LitObjets(fichier_);
    ASSERT_EQ(lu.nuances, 1);
    ASSERT_EQ(lu.cleMesure2, kCleFa);

    ASSERT_NO_FATAL_FAILURE(BoutonPaletteEdite(3));
    CaptureFenetre(fenetre_, "GommeObjets-before");
    const ScreenImage image = EcranFenetre(fenetre_);
    int x = 0, y = 0;
    if (!Nuance(image, &x, &y))
        CaptureFenetre(fenetre_, "GommeObjets-no-dynamic");
    ASSERT_TRUE(Nuance(image, &x, &y)) << "the dynamic shows under the first bar";
    const std::vector<int> barres = Barres(image);
    if (barres.size() < 2)
        CaptureFenetre(fenetre_, "GommeObjets-no-bars");
    ASSERT_GE(barres.size(), 2u) << "the bar lines of the first two bars show";
    const int encreCle = EncreCle(image, barres[1]);
    EXPECT_GT(encreCle, 20) << "the bass clef shows after the second bar line";

    // The dynamic.
    Clic(x, y);
    Souris(300, 60);
    CaptureFenetre(fenetre_, "GommeObjets-dynamic-erased");
    const std::string sansNuance = Sauve(avant);
    ASSERT_TRUE(sansNuance != avant) << "the score without the dynamic was saved";
    EXPECT_EQ(LitObjets(fichier_).nuances, 0);
    EXPECT_EQ(LitObjets(fichier_).cleMesure2, kCleFa) << "the clef change stays";
    int xApres = 0, yApres = 0;
    EXPECT_FALSE(Nuance(EcranFenetre(fenetre_), &xApres, &yApres)) << "the dynamic is no longer drawn";
    Touche("ctrl+z", 800000);
    const std::string nuanceRendue = Sauve(sansNuance);
    EXPECT_EQ(LitObjets(fichier_).nuances, 1);
    EXPECT_TRUE(MemeEtatSauve(avant, nuanceRendue)) << "Ctrl+Z gives the file back as it was";

    // The clef change, by its glyph right after the second bar line.
    Clic(barres[1] + 6, lignes_[2]);
    Souris(300, 60);
    CaptureFenetre(fenetre_, "GommeObjets-clef-erased");
    const std::string sansCle = Sauve(nuanceRendue);
    ASSERT_TRUE(sansCle != nuanceRendue) << "the score without the clef change was saved";
    EXPECT_EQ(LitObjets(fichier_).cleMesure2, kCleSol) << "the treble clef holds on";
    EXPECT_EQ(LitObjets(fichier_).nuances, 1);
    Touche("ctrl+z", 800000);
    const std::string cleRendue = Sauve(sansCle);
    EXPECT_EQ(LitObjets(fichier_).cleMesure2, kCleFa);
    EXPECT_TRUE(MemeEtatSauve(avant, cleRendue)) << "Ctrl+Z gives the file back as it was";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace gomme_objets_program_test
