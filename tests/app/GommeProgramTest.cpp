// The eraser in the whole program, under its own X server with a window
// manager, driven only by xdotool: a click on the third of four quarter
// notes takes it out of the score that Ctrl+S saves, and Ctrl+Z then
// Ctrl+S save the score as it was before the click. A grace note put
// before a note with the note-values palette's grace-note tool is erased
// where it is drawn, and Ctrl+Z brings it back.
#include "EtatSauveTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace gomme_program_test {

namespace {

using namespace programme;

// Each note carries its own velocity, so that a saved score tells which
// notes are left.
const int kVelocites[4] = {23, 45, 67, 89};

class GommeProgramme : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes_));
        Souris(300, 60);
    }
    // The eraser: the edit palette's third button.
    void Gomme() { BoutonPaletteEdite(3); }
    // The row of the A4 heads: the space between the third and fourth
    // lines from the top.
    int Rangee() const { return (lignes_[2] + lignes_[3]) / 2; }
    // The centres of the heads on that row: the runs of ink at least 4
    // pixels wide between the clef's end and the staff's end, the last
    // four kept.
    bool Tetes(std::vector<int> *x)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        if (!image.width)
            return false;
        int debut = 0;
        while (debut < image.width && !Sombre(image.At(debut, lignes_[2])))
            debut++;
        int fin = debut;
        for (int c = debut; c < image.width; c++)
            if (Sombre(image.At(c, lignes_[0])) && Sombre(image.At(c, lignes_[4])))
                fin = c;
        return QuatreDerniersTraits(image, Rangee(), debut + 2, fin - 2, Sombre, x);
    }

    // Item n of the note-values palette at its shipped place: rows of
    // 28-pixel cells, 38 pixels apart, from item 2 and item 11.
    void BoutonPaletteDuree(int item)
    {
        const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
        const int px = CleBloc(disposition, "Duree", "Posx"), py = CleBloc(disposition, "Duree", "Poxy");
        ASSERT_GE(px, 0);
        const int rangee = item >= 11 ? 1 : 0, colonne = item >= 11 ? item - 11 : item - 2;
        Clic(px + 10 + colonne * 28 + 14, py + rangee * 38 + 19);
        Souris(300, 60);
    }
    // The dark pixels of the box [x0, x1) x [y0, y1) of the window.
    int Encre(int x0, int x1, int y0, int y1)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        int n = 0;
        for (int y = y0; y < y1 && y < image.height; y++)
            for (int x = x0 < 0 ? 0 : x0; x < x1 && x < image.width; x++)
                n += Sombre(image.At(x, y));
        return n;
    }

    std::vector<int> lignes_;
};

} // namespace

TEST_F(GommeProgramme, TheErasedQuarterLeavesTheSavedFileAndUndoSavesTheScoreAsItWas)
{
    ASSERT_TRUE(EcritQuatreLa(fichier_, kVelocites));
    ASSERT_NO_FATAL_FAILURE(Lance());
    // The score as it was, saved by the program.
    const std::string ecrit = LitFichier(fichier_);
    const std::string avant = SauveTel(ecrit);
    ASSERT_NE(avant, ecrit) << "the program saved the score";
    ASSERT_EQ(VelocitesSauvees(fichier_), std::vector<int>(kVelocites, kVelocites + 4));

    ASSERT_NO_FATAL_FAILURE(Gomme());
    std::vector<int> x;
    if (!Tetes(&x))
        CaptureFenetre(fenetre_, "Gomme-no-heads");
    ASSERT_EQ(x.size(), 4u) << "four heads in the first bar";
    Clic(x[2], Rangee());
    Souris(300, 60);
    CaptureFenetre(fenetre_, "Gomme-erased");
    const std::string gomme = Sauve(avant);
    ASSERT_NE(gomme, avant) << "the score without the note was saved";
    EXPECT_EQ(VelocitesSauvees(fichier_), (std::vector<int>{kVelocites[0], kVelocites[1], kVelocites[3]}))
        << "only the third note is gone";

    Touche("ctrl+z", 800000);
    const std::string annule = Sauve(gomme);
    ASSERT_NE(annule, gomme) << "the undone score was saved";
    EXPECT_EQ(VelocitesSauvees(fichier_), std::vector<int>(kVelocites, kVelocites + 4));
    EXPECT_TRUE(MemeEtatSauve(avant, annule)) << "the file holds the score as it was before the click";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

TEST_F(GommeProgramme, AGraceNoteIsErasedWhereItIsDrawnAndUndoBringsItBack)
{
    ASSERT_TRUE(EcritQuatreLa(fichier_, kVelocites));
    ASSERT_NO_FATAL_FAILURE(Lance());
    std::vector<int> x;
    ASSERT_TRUE(Tetes(&x));
    ASSERT_EQ(x.size(), 4u);
    // Just left of the third head, on its row: the grace note's place.
    const int gx = x[2] - 10, y = Rangee();
    auto encre = [&]() { return Encre(gx - 5, gx + 4, y - 3, y + 4); };
    const int vide = encre();

    ASSERT_NO_FATAL_FAILURE(BoutonPaletteDuree(14)); // the grace-note tool
    Clic(gx, y);
    Souris(300, 60);
    CaptureFenetre(fenetre_, "Gomme-grace-added");
    const int avecPetite = encre();
    ASSERT_GT(avecPetite, vide + 8) << "a grace note is drawn before the third note";

    ASSERT_NO_FATAL_FAILURE(Gomme());
    Clic(gx, y);
    Souris(300, 60);
    CaptureFenetre(fenetre_, "Gomme-grace-erased");
    EXPECT_LE(encre(), vide + 2) << "the eraser took the grace note";
    std::vector<int> apres;
    ASSERT_TRUE(Tetes(&apres));
    EXPECT_EQ(apres.size(), 4u) << "and left the notes";

    Touche("ctrl+z", 800000);
    Souris(300, 60);
    EXPECT_GT(encre(), vide + 8) << "undo brought it back";
    // Saved, so that quitting asks nothing.
    const std::string ecrit = LitFichier(fichier_);
    EXPECT_NE(Sauve(ecrit), ecrit);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace gomme_program_test
