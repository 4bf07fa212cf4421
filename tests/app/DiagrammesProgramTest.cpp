// Chord diagrams in the whole program, under its own X server with a window
// manager, driven only by xdotool: a MusicXML score of two staves with a
// C major frame (x32010) over bar 2 opens with its grid drawn; a click on
// the grid and Ctrl+C copy it, a click in bar 3 of the second staff and
// Ctrl+V paste it there, a bar inserted in bar 1 (Bars > Insert One Bar,
// Ctrl+I) moves both a bar on, and Ctrl+S saves the score. The saved file
// holds the two diagrams a 4/4 bar later with the frame's fingering, and
// the score reopened looks as it did before the save.
#include "BreDiagramme.h"
#include "BREPOBJ.h"
#include "BreDocumentNatifPane.h"
#include "EtatSauveTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <unistd.h>
#include <vector>

namespace diagrammes_program_test {

namespace {

using namespace programme;

enum { kMesure = 161280 };

// What the saved score holds: per staff, the diagrams' starts and their
// fingerings.
struct DiagrammeLu {
    int32_t debut;
    std::string marques;
    std::vector<std::vector<int>> doigts;
};
std::vector<std::vector<DiagrammeLu>> LitDiagrammes(const std::string &chemin)
{
    std::vector<std::vector<DiagrammeLu>> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        std::vector<DiagrammeLu> liste;
        for (int16_t i = 0; i < GetNbDiagrammes(p); i++) {
            const DiagrammeAccord d = *GetDiagramme(p, i);
            DiagrammeLu l;
            l.debut = d.debut;
            l.marques.assign(d.stringMarks, d.stringMarks + 6);
            for (int f = 0; f < d.fingerCount; f++)
                l.doigts.push_back({d.fingers[f].fret, d.fingers[f].fromString, d.fingers[f].toString});
            liste.push_back(l);
        }
        v.push_back(liste);
    }
    LibereDocumentNatif(doc);
    return v;
}

class Diagrammes : public ProgrammeSurPartition {
protected:
    void Lance(const std::string &nom)
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano", nom}, &fenetre_));
        lignes_.clear();
        for (int essai = 0; essai < 300 && lignes_.size() < 10; essai++, usleep(200000))
            lignes_ = LignesPortee(EcranFenetre(fenetre_), 250, 600);
        ASSERT_GE(lignes_.size(), 10u) << "the two staves do not show";
        Souris(300, 40);
    }
    // The bar lines of staff s (its five lines dark in one column), left
    // to right, a run counted once.
    std::vector<int> Barres(const ScreenImage &image, int s) const
    {
        std::vector<int> barres;
        for (int c = 200; c < image.width - 20; c++) {
            bool colonne = true;
            for (int v = lignes_[(size_t)(5 * s)]; v <= lignes_[(size_t)(5 * s + 4)] && colonne; v++)
                colonne = Sombre(image.At(c, v));
            if (colonne && (barres.empty() || c > barres.back() + 2))
                barres.push_back(c);
        }
        return barres;
    }
    // The first row under the bar-number ruler above row y0 (its light grey
    // band over columns [x0, x0 + 200)), 0 without one: where the score's
    // own ink above the staff can start.
    static int SousRegle(const ScreenImage &image, int x0, int y0)
    {
        for (int y = y0; y > 0; y--) {
            int gris = 0;
            for (int x = x0; x < x0 + 200 && x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                gris += p[0] >= 150 && p[0] < 250 && p[1] >= 150 && p[1] < 250 && p[2] >= 150 && p[2] < 250;
            }
            if (gris >= 180)
                return y + 1;
        }
        return 0;
    }
    // The black ink between the ruler and the first staff, right of x0:
    // the frame's grid and its texts (not the ruler's numbers nor its coloured bar marks).
    // False when there is none.
    bool Grille(const ScreenImage &image, int x0, Rect *r) const
    {
        auto gris = [](const uint8_t *p) { return std::abs(p[0] - p[1]) < 40 && std::abs(p[1] - p[2]) < 40; };
        bool trouve = false;
        for (int v = std::max(lignes_[0] - 75, SousRegle(image, x0, lignes_[0] - 12) + 2); v < lignes_[0] - 12; v++)
            for (int u = x0; u < image.width - 20; u++)
                if (Sombre(image.At(u, v)) && gris(image.At(u, v))) {
                    if (!trouve)
                        *r = Rect{(int16_t)v, (int16_t)u, (int16_t)(v + 1), (int16_t)(u + 1)};
                    r->top = std::min<int16_t>(r->top, (int16_t)v);
                    r->left = std::min<int16_t>(r->left, (int16_t)u);
                    r->bottom = std::max<int16_t>(r->bottom, (int16_t)(v + 1));
                    r->right = std::max<int16_t>(r->right, (int16_t)(u + 1));
                    trouve = true;
                }
        return trouve;
    }
    static int Encre(const ScreenImage &image, int x0, int x1, int y0, int y1)
    {
        int n = 0;
        for (int v = std::max(0, y0); v < y1 && v < image.height; v++)
            for (int u = std::max(0, x0); u < x1 && u < image.width; u++)
                n += Sombre(image.At(u, v));
        return n;
    }
    std::vector<int> lignes_;
};

} // namespace

TEST_F(Diagrammes, ACopiedFrameDiagramPastesOnTheSecondStaffMovesWithAnInsertedBarAndReloads)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string xml = LitFichier(std::string(source) + "/tests/fixtures/musicxml/chord_frame_two_staves.musicxml");
    ASSERT_FALSE(xml.empty());
    ASSERT_TRUE(EcritFichier(dossier_ + "/cadre.musicxml", xml));
    ASSERT_NO_FATAL_FAILURE(Lance("cadre.musicxml"));
    CaptureFenetre(fenetre_, "Diagrammes-opened");

    const ScreenImage image = EcranFenetre(fenetre_);
    const std::vector<int> barres = Barres(image, 1);
    ASSERT_GE(barres.size(), 4u) << "the second staff's bar lines show";
    Rect grille;
    ASSERT_TRUE(Grille(image, barres[0], &grille)) << "the frame's grid shows over bar 2";
    EXPECT_GT(grille.left, barres[0]);
    EXPECT_LT(grille.right, barres[1]);

    // The select tool, a click on the grid, Ctrl+C; a click at the start
    // of bar 3 of the second staff, Ctrl+V.
    ASSERT_NO_FATAL_FAILURE(BoutonPaletteEdite(2));
    Clic((grille.left + grille.right) / 2, (grille.top + grille.bottom) / 2);
    Touche("ctrl+c");
    Clic(barres[1] + 6, lignes_[7]);
    // Where the copy goes: as high over the second staff as the frame
    // over the first, in bar 3.
    const int haut = lignes_[5] - (lignes_[0] - grille.top), bas = lignes_[5] - (lignes_[0] - grille.bottom);
    const int encreAvant = Encre(EcranFenetre(fenetre_), barres[1] + 2, barres[2], haut, bas);
    Touche("ctrl+v");
    Souris(300, 40);
    CaptureFenetre(fenetre_, "Diagrammes-pasted");
    EXPECT_GT(Encre(EcranFenetre(fenetre_), barres[1] + 2, barres[2], haut, bas), encreAvant + 40)
        << "the copy's grid shows over the second staff";

    // Bars > Insert One Bar in bar 1.
    Clic(barres[0] - 20, lignes_[2]);
    Touche("ctrl+i", 300000);
    Souris(300, 40);
    const ScreenImage avant = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "Diagrammes-before-save");
    const std::vector<int> barresAvant = Barres(avant, 1);
    ASSERT_GE(barresAvant.size(), 5u) << "a bar more";

    // Ctrl+S asks where to put the native score; Return keeps its name.
    const std::string chemin = dossier_ + "/cadre.zel";
    Touche("ctrl+s", 500000);
    Touche("Return", 500000);
    for (int essai = 0; essai < 100 && LitFichier(chemin).empty(); essai++)
        usleep(100000);
    ASSERT_FALSE(LitFichier(chemin).empty()) << "the score was saved";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);

    const std::vector<std::vector<DiagrammeLu>> lu = LitDiagrammes(chemin);
    ASSERT_EQ(lu.size(), 2u);
    ASSERT_EQ(lu[0].size(), 1u) << "the frame stays on the first staff";
    ASSERT_EQ(lu[1].size(), 1u) << "its copy is on the second";
    EXPECT_EQ(lu[0][0].debut, kMesure + kMesure) << "bar 2, a bar later";
    EXPECT_EQ(lu[1][0].debut, 2 * kMesure + kMesure) << "bar 3, a bar later";
    // x32010: string 0 (the low E) muted, the A at fret 3, the D at 2,
    // the B at 1, the G and the high E open.
    const std::vector<std::vector<int>> doigts = {{2, 1, 1}, {1, 2, 2}, {0, 4, 4}};
    for (const std::vector<DiagrammeLu> &p : lu) {
        EXPECT_EQ(p[0].marques, "x  0 0");
        EXPECT_EQ(p[0].doigts, doigts);
    }

    // Reopened, both grids show where they stood over their staves, the
    // bars where they were.
    const std::vector<int> lignesAvant = lignes_;
    ASSERT_NO_FATAL_FAILURE(Lance("cadre.zel"));
    const ScreenImage apres = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "Diagrammes-reopened");
    const std::vector<int> barresApres = Barres(apres, 1);
    ASSERT_EQ(barresApres, barresAvant);
    // The grids stand in bars 3 (first staff) and 4 (second staff); bar 5
    // holds the same notes and no grid.
    const int hauteurGrille = lignesAvant[0] - grille.top;
    auto grilles = [&](const ScreenImage &image, const std::vector<int> &l, const std::vector<int> &b, int s) {
        const int haut = std::max(l[(size_t)(5 * s)] - hauteurGrille, l[0] - 75), bas = l[(size_t)(5 * s)] - 12;
        return Encre(image, b[(size_t)(s + 1)] + 2, b[(size_t)(s + 2)], haut, bas) -
               Encre(image, b[3] + 2, b[4], haut, bas);
    };
    // The first staff stands where it stood, its band still holding the
    // whole imported grid. The second staff's band was not made for the
    // pasted grid; reopened, it gives that grid at least the room it had.
    EXPECT_EQ(std::vector<int>(lignes_.begin(), lignes_.begin() + 5),
              std::vector<int>(lignesAvant.begin(), lignesAvant.begin() + 5))
        << "the first staff moved on reopening";
    for (int s = 0; s < 2; s++) {
        const int encre = grilles(avant, lignesAvant, barresAvant, s);
        EXPECT_GT(encre, 40) << "staff " << s << " before the save";
        if (s == 0)
            EXPECT_NEAR(grilles(apres, lignes_, barresApres, s), encre, encre / 10) << "the first grid reopened";
        else
            EXPECT_GE(grilles(apres, lignes_, barresApres, s), encre - encre / 10) << "the pasted grid reopened";
    }
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace diagrammes_program_test
