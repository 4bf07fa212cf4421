// A line object's style in the whole program, driven with xdotool only:
// Staves > Object List on a score holding one line object, a double click
// on its row opens the line style dialog; a click on the thickness slider
// beside its thumb steps 2 to 3, "Erase background" ticked, OK, OK and the
// score saved: the saved object is 3 thick and erases its background. The
// same with Cancel leaves the saved file as it was, byte for byte.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "SGRAPHIX.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace style_trait_program_test {

namespace {

using namespace programme;

// Staves is the fourth title of the bar; Object List its seventh text line.
const size_t kTitrePortees = 3;
const int kLigneObjets = 6;

// The thickness slider (item 5, 96..130 x 130..420, 1 to 24; its track at
// 114, the value below it): a click on its track right of the thumb (at 2,
// near the left end) steps it by one.
const int kPasEpaisseurH = 330, kPasEpaisseurV = 114;

// The default button's blue, which a dialog that opened brings.
bool Bleu(const uint8_t *p) { return p[2] > 225 && p[0] < 190 && p[1] < 215 && p[0] + 60 < p[2]; }

// The centre of the default button of a dialog that opened between two
// shots: the lowest band of 22 rows of the blue pixels that were not blue
// before (a ticked box above is blue too); false when fewer than 200 are.
bool Change(const ScreenImage &avant, const ScreenImage &apres, int *x, int *y)
{
    const int h = std::min(apres.height, avant.height), w = std::min(apres.width, avant.width);
    auto nouveau = [&](int u, int v) { return Bleu(apres.At(u, v)) && !Bleu(avant.At(u, v)); };
    int bas = -1;
    for (int v = 0; v < h; v++)
        for (int u = 0; u < w; u++)
            if (nouveau(u, v))
                bas = v;
    long sx = 0, sy = 0, n = 0;
    for (int v = std::max(0, bas - 21); bas >= 0 && v <= bas; v++)
        for (int u = 0; u < w; u++)
            if (nouveau(u, v)) {
                sx += u;
                sy += v;
                n++;
            }
    if (n < 200)
        return false;
    *x = (int)(sx / n);
    *y = (int)(sy / n);
    return true;
}

class StyleTraitProgramme : public PaletteProgramme {
protected:
    // One staff of two bars holding one line object over the first bar.
    bool EcritPartition(const std::string &chemin)
    {
        DocumentLecture d(2, 1, 120);
        ObjetGraphique o;
        memset(&o, 0, sizeof o);
        o.idImage = kIdImageLigne;
        o.epaisseur = 2;
        o.debut = 0;
        o.fin = 161280;
        o.haut = -30;
        o.bas = -20;
        o.longueurCrochet = 8;
        if (AjouteGraphique(d.Portee(0), &o) < 0)
            return false;
        return SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    // The dialog that opens after `action`, waited for: its content's
    // top-left corner from its OK button's centre (at okX, okY in it).
    template <typename Action>
    bool Ouvre(Action action, int okX, int okY, int *x, int *y, const std::string &nom,
               const ScreenImage *depart = nullptr)
    {
        Repos(0);
        const ScreenImage avant = depart ? *depart : EcranFenetre(fenetre_);
        action();
        int cx = 0, cy = 0;
        bool ouvert = false;
        for (int essai = 0; essai < 60 && !ouvert; essai++, usleep(200000))
            ouvert = Change(avant, EcranFenetre(fenetre_), &cx, &cy);
        Repos(0);
        Capture(nom);
        *x = cx - okX;
        *y = cy - okY;
        return ouvert;
    }
    // Staves > Object List, then a double click on the first row: the style
    // dialog's content corner, and the list's.
    void OuvreStyle(int *lx, int *ly, int *sx, int *sy)
    {
        Repos(0);
        const ScreenImage sansMenu = EcranFenetre(fenetre_);
        ScreenImage image;
        const PanneauMenu menu =
            OuvreMenuTitre(fenetre_, kTitrePortees, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        ASSERT_GT((int)lignes.size(), kLigneObjets) << "the Staves menu did not open";
        // The menu closes before the list is looked for.
        const int mx = (menu.gauche + menu.droite) / 2,
                  my = (lignes[kLigneObjets].first + lignes[kLigneObjets].second) / 2;
        ASSERT_TRUE(Ouvre([&] { Clic(mx, my); }, 630, 400, lx, ly, "StyleTrait-liste", &sansMenu)) << "the object list opens";
        // The first row, 78 pixels below the content's top (the list at
        // 70), then Edit... (item 4, from 360,10 to 380,90).
        Clic(*lx + 200, *ly + 78);
        Capture("StyleTrait-ligne");
        ASSERT_TRUE(Ouvre([&] { Clic(*lx + 50, *ly + 370); }, 385, 246, sx, sy, "StyleTrait-style"))
            << "list at " << *lx << "," << *ly << ": the line style dialog opens";
    }
    // The saved score's first graphic object.
    bool ObjetSauve(const std::string &chemin, ObjetGraphique *o)
    {
        SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
        if (!doc)
            return false;
        PorteeHdl p = (*doc->partitionCourante)->portees[0];
        const bool ok = GetNbGraphiques(p) == 1;
        if (ok)
            memcpy(o, GetGraphique(p, 0), sizeof *o);
        LibereDocumentNatif(doc);
        return ok;
    }
    void EnregistreEtQuitte(const std::string &chemin, const std::string &avant, bool change)
    {
        RunXdotool({"key", "ctrl+s"});
        for (int essai = 0; change && essai < 100 && LitFichier(chemin) == avant; essai++)
            usleep(100000);
        ASSERT_EQ(Quitte(), 0);
    }
};

} // namespace

TEST_F(StyleTraitProgramme, OkKeepsTheStyleAndCancelLeavesTheFileAsItWas)
{
    const std::string fichier = dossier_ + "/l.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    const std::string original = LitFichier(fichier);

    // Cancel after ticking both options: the saved file is the same.
    ASSERT_NO_FATAL_FAILURE(Lance("l.zel"));
    int lx = 0, ly = 0, sx = 0, sy = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreStyle(&lx, &ly, &sx, &sy));
    Clic(sx + kPasEpaisseurH, sy + kPasEpaisseurV); // the thickness one step up
    Clic(sx + 60, sy + 181);  // item 9, anchored to time
    Clic(sx + 260, sy + 181); // item 10, erase background
    Clic(sx + 295, sy + 246); // Cancel
    programme::ReponseProgramme(p_, x_);
    Clic(lx + 630, ly + 400); // the list's OK
    ASSERT_NO_FATAL_FAILURE(EnregistreEtQuitte(fichier, original, false));
    EXPECT_TRUE(LitFichier(fichier) == original) << "Cancel leaves the saved score byte for byte";

    // OK after ticking "Erase background".
    ASSERT_NO_FATAL_FAILURE(Lance("l.zel"));
    ASSERT_NO_FATAL_FAILURE(OuvreStyle(&lx, &ly, &sx, &sy));
    Clic(sx + kPasEpaisseurH, sy + kPasEpaisseurV);
    Clic(sx + 260, sy + 181);
    Capture("StyleTrait-coche");
    Clic(sx + 385, sy + 246); // OK
    programme::ReponseProgramme(p_, x_);
    Clic(lx + 630, ly + 400);
    ASSERT_NO_FATAL_FAILURE(EnregistreEtQuitte(fichier, original, true));
    ObjetGraphique o;
    ASSERT_TRUE(ObjetSauve(fichier, &o));
    EXPECT_EQ(o.effaceFond, 1);
    EXPECT_EQ(o.epaisseur, 3) << "one step of the slider from 2";
    EXPECT_EQ(o.idImage, kIdImageLigne);
}

}  // namespace style_trait_program_test
