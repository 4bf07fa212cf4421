// A bar mark in the whole program, under its own X server with a window
// manager: a score whose staff carries a mark on its third bar shows the
// mark once, at that bar's start, and the other bars none, in the normal
// view and again in the page view (Views > Page View). The bar-marks tool
// of the clef palette (Windows > Clefs) clicked in the third bar opens the
// marks editor on that bar; a mark chosen there reaches the saved file on
// that bar and, the file opened again, is drawn there once; a double click
// on it with the modify tool edits that bar's marks again.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "PageVueProgrammeTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace marques_mesure_program_test {

namespace {

using namespace programme;

// A staff of four bars of blanks; bar 3 (index 2) carries a text mark.
bool EcritPartition(const std::string &chemin, bool marque)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        // Four bars of blanks, which draw nothing in note display mode 0.
        AjouteNotes(portee, {{kHauteurBlanc, 4 * 40320, 0}, {kHauteurBlanc, 4 * 40320, 0},
                             {kHauteurBlanc, 4 * 40320, 0}, {kHauteurBlanc, 4 * 40320, 0}});
        (*portee)->modeAffichageNotes = 0;
        if (marque) {
            const int16_t slot = AlloueAttributsElement(portee);
            ok = slot >= 0;
            if (ok) {
                AttributsElement *a = &((AttributsElement *)*(*portee)->attributs)[slot];
                const int16_t j = AjouteMarqueVide(a, 99);
                ok = j >= 0 && a->marques;
                if (ok)
                    snprintf((char *)((MarqueElement *)*a->marques)[j].donnees, 512, "%s", "BAR THREE");
                EcritMesurePortee(portee, 2, nullptr, nullptr, 0, 0, (uint16_t)slot);
            }
        }
        ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    LibereDocumentNatif(doc);
    return ok;
}

// Ink, the grey of thin strokes drawn smoothed included.
bool Encre(const uint8_t *p) { return p[0] < 170 && p[1] < 170 && p[2] < 170; }

// The bar lines of the staff whose five lines are `lignes`, left to
// right, past its clef: the columns dark from its top line to its bottom
// one.
std::vector<int> BarresMesure(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> barres;
    int x = 0;
    while (x < image.width && !Sombre(image.At(x, lignes[2])))
        x++;
    for (x += 40; x < image.width; x++) {
        bool trait = true;
        for (int y = lignes[0]; y <= lignes[4] && trait; y++)
            trait = Encre(image.At(x, y));
        if (trait && (barres.empty() || x > barres.back() + 3))
            barres.push_back(x);
    }
    return barres;
}

// The columns a bar's start is read over, from its bar line at 0: from
// `gauche` (a mark centred on its anchor reaches left of the line) to 60,
// the line itself left out.
bool ColonneDebut(int u, int gauche) { return u >= gauche && u <= 60 && (u < -1 || u > 1); }

// The ink around the bar line at x, from a little above the staff to a
// little below it: the staff's lines and whatever stands at the bar's
// start. Bars without marks give the same count.
int EncreDebutMesure(const ScreenImage &image, const std::vector<int> &lignes, int x, int gauche = 2)
{
    const int marge = lignes[4] - lignes[0];
    int n = 0;
    for (int y = std::max(0, lignes[0] - marge); y <= lignes[4] + marge && y < image.height; y++)
        for (int u = gauche; x + u < image.width; u++)
            n += ColonneDebut(u, gauche) && x + u >= 0 && Encre(image.At(x + u, y));
    return n;
}

// The first and last rows, over and under the staff as EncreDebutMesure
// reads them, where the bar at `x` shows more or less ink than the bar at
// `xVide`, which carries no mark: the rows of the mark; -1 when none.
std::pair<int, int> RangeesMarque(const ScreenImage &image, const std::vector<int> &lignes, int x, int xVide,
                                  int gauche)
{
    const int marge = lignes[4] - lignes[0];
    std::pair<int, int> r{-1, -1};
    for (int y = std::max(0, lignes[0] - marge); y <= lignes[4] + marge && y < image.height; y++) {
        int n = 0;
        for (int u = gauche; x + u < image.width && xVide + u < image.width; u++)
            if (ColonneDebut(u, gauche) && std::min(x, xVide) + u >= 0)
                n += (int)Encre(image.At(x + u, y)) - (int)Encre(image.At(xVide + u, y));
        if (n != 0) {
            if (r.first < 0)
                r.first = y;
            r.second = y;
        }
    }
    return r;
}

// The mark at the bar at `x` drawn once: its rows make one band no taller
// than the staff, where a second copy over or under the staff would
// stretch them past it.
void AttendUneMarque(const ScreenImage &image, const std::vector<int> &lignes, int x, int xVide, int gauche = 2)
{
    const std::pair<int, int> r = RangeesMarque(image, lignes, x, xVide, gauche);
    ASSERT_GE(r.first, 0) << "no mark at the bar";
    EXPECT_LT(r.second - r.first, lignes[4] - lignes[0])
        << "the mark's ink runs from row " << r.first << " to row " << r.second << ": drawn twice";
}

// The middle of the ink the bar at `x` shows beyond the bar at `xVide`
// (see RangeesMarque): where the mark stands; false when none.
bool CentreMarque(const ScreenImage &image, const std::vector<int> &lignes, int x, int xVide, int gauche, int *cx,
                  int *cy)
{
    const int marge = lignes[4] - lignes[0];
    long sx = 0, sy = 0, n = 0;
    for (int y = std::max(0, lignes[0] - marge); y <= lignes[4] + marge && y < image.height; y++)
        for (int u = gauche; x + u < image.width && xVide + u < image.width; u++)
            if (ColonneDebut(u, gauche) && std::min(x, xVide) + u >= 0 && Encre(image.At(x + u, y)) &&
                !Encre(image.At(xVide + u, y))) {
                sx += x + u;
                sy += y;
                n++;
            }
    if (n == 0)
        return false;
    *cx = (int)(sx / n);
    *cy = (int)(sy / n);
    return true;
}

// The kinds of the marks a saved score's first staff carries on a bar.
std::vector<uint16_t> MarquesDeMesure(const std::string &chemin, int16_t mesure)
{
    std::vector<uint16_t> genres;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return genres;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    const int16_t k = ChercheMesurePortee(p, mesure);
    if (k >= 0 && (*p)->mesuresPortee && (*p)->attributs) {
        const uint16_t slot = ((const MesurePortee *)*(*p)->mesuresPortee)[k].attributs;
        if (slot != kPasDAttributs && slot < (uint16_t)(*p)->nbAttributs) {
            const AttributsElement *a = &((const AttributsElement *)*(*p)->attributs)[slot];
            for (int16_t j = 0; j < GetNbMarques(a->marques); j++)
                genres.push_back(((const MarqueElement *)*a->marques)[j].genre);
        }
    }
    LibereDocumentNatif(doc);
    return genres;
}

class MarquesMesureProgramme : public ProgrammeSurPartition {
protected:
    void Clic(int x, int y)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 300);
        Xdotool({"click", "1"}, 300);
    }
    // Ctrl+Q, a question about changes answered with its first button;
    // the exit status.
    int Quitte()
    {
        return QuitteSansSauver(
            p_, fenetre_, [this](int x, int y) { Souris(x, y); }, [this](const char *t) { Touche(t); },
            [this](int x, int y) { Clic(x, y); });
    }
};

} // namespace

TEST_F(MarquesMesureProgramme, ABarMarkDrawsAtItsBarInBothViews)
{
    ASSERT_TRUE(EcritPartition(fichier_, true));
    SansDocumentAuDemarrage();
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    ASSERT_TRUE(AttendCalme(fenetre_));
    Capture("MarquesMesure-normal");
    ScreenImage image = EcranFenetre(fenetre_);
    std::vector<int> barres = BarresMesure(image, lignes);
    ASSERT_GE(barres.size(), 3u) << "the lines of bars 2, 3 and 4";
    const int vide = EncreDebutMesure(image, lignes, barres[0]);
    EXPECT_GE(EncreDebutMesure(image, lignes, barres[1]), vide + 40) << "the mark at bar 3";
    EXPECT_EQ(EncreDebutMesure(image, lignes, barres[2]), vide) << "none at bar 4, as at bar 2";
    AttendUneMarque(image, lignes, barres[1], barres[0]);

    // The page view: the first system holds bars 1 to 3.
    ChoisitMenuVues(image, [this](int x, int y) { Clic(x, y); });
    ASSERT_TRUE(AttendCalme(fenetre_));
    Capture("MarquesMesure-page");
    image = EcranFenetre(fenetre_);
    // Below the sheet's top edge.
    const std::vector<int> page = LignesPortee(image, 120, 250, 160);
    ASSERT_GE(page.size(), 5u) << "the first system's staff";
    const std::vector<int> premier(page.begin(), page.begin() + 5);
    // The staff's own left line comes first, then the lines of bars 2 and 3.
    barres = BarresMesure(image, premier);
    ASSERT_GE(barres.size(), 3u) << "the lines of bars 2 and 3";
    EXPECT_GE(EncreDebutMesure(image, premier, barres[2]), EncreDebutMesure(image, premier, barres[1]) + 20)
        << "the mark at bar 3 of the page";
    AttendUneMarque(image, premier, barres[2], barres[1]);
    EXPECT_EQ(Quitte(), 0);
}

TEST_F(MarquesMesureProgramme, TheBarMarksToolAddsAMarkThatIsSavedAndDrawnOnceAtItsBar)
{
    ASSERT_TRUE(EcritPartition(fichier_, false));
    SansDocumentAuDemarrage();
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    const std::string avant = SauveTel(LitFichier(fichier_));
    std::vector<int> barres = BarresMesure(EcranFenetre(fenetre_), lignes);
    ASSERT_GE(barres.size(), 3u) << "the lines of bars 2, 3 and 4";

    // Windows > Clefs (its 25th line) opens the clef palette at its shipped
    // place; its fourth button is the bar-marks tool.
    ASSERT_TRUE(ChoisitLigneMenu(fenetre_, 6, 24, [this](int x, int y) { Clic(x, y); }))
        << "the Windows menu shows too few lines";
    const int outilX = 494 + 3 * 28 + 14, outilY = 101 + 20;
    Clic(outilX, outilY);
    Capture("MarquesMesure-tool");
    // The third bar, on its middle line: the marks editor opens there.
    Clic((barres[1] + barres[2]) / 2, lignes[2]);
    int x0 = 0, y0 = 0;
    bool dialogue = false;
    for (int essai = 0; essai < 100 && !dialogue; essai++, usleep(200000))
        dialogue = OrigineDialogueLargeur(EcranFenetre(fenetre_), 596, &x0, &y0);
    Capture("MarquesMesure-editor");
    ASSERT_TRUE(dialogue) << "no marks editor after the click";
    ASSERT_TRUE(AttendCalme(fenetre_));
    // The marks page's palette: its cell in row 1, column 0 holds kind 1354
    // (a flat); then OK.
    Clic(x0 + 290 + 14, y0 + 80 + 28 + 14);
    Capture("MarquesMesure-chosen");
    Clic(x0 + 550, y0 + 458);
    Souris(300, 60);
    const std::string apres = Sauve(avant);
    ASSERT_NE(apres, avant) << "OK changed the score";
    EXPECT_EQ(MarquesDeMesure(fichier_, 2), std::vector<uint16_t>{1354}) << "the mark on the third bar";
    EXPECT_TRUE(MarquesDeMesure(fichier_, 1).empty());
    EXPECT_EQ(Quitte(), 0);

    // Opened again: drawn at the third bar's start, once. Then, with the
    // modify tool, a double click on it opens the editor on that bar's
    // marks: a second mark added after the first one (the list's "+" row,
    // then the palette's cell in row 3, column 5, kind 56, a marcato below)
    // joins it on that bar.
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    ASSERT_TRUE(AttendCalme(fenetre_));
    Capture("MarquesMesure-reopened");
    const ScreenImage image = EcranFenetre(fenetre_);
    barres = BarresMesure(image, lignes);
    ASSERT_GE(barres.size(), 3u);
    // The flat stands centred on its anchor, just past the bar line.
    const int gauche = -12;
    const int vide = EncreDebutMesure(image, lignes, barres[0], gauche);
    EXPECT_GE(EncreDebutMesure(image, lignes, barres[1], gauche), vide + 10) << "the mark at bar 3";
    EXPECT_EQ(EncreDebutMesure(image, lignes, barres[2], gauche), vide) << "none at bar 4, as at bar 2";
    AttendUneMarque(image, lignes, barres[1], barres[0], gauche);

    int mx = 0, my = 0;
    ASSERT_TRUE(CentreMarque(image, lignes, barres[1], barres[0], gauche, &mx, &my));
    ASSERT_NO_FATAL_FAILURE(BoutonPaletteEdite(2));
    const std::string rouvert = LitFichier(fichier_);
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(mx), std::to_string(my)}, 50);
    Xdotool({"click", "--repeat", "2", "--delay", "120", "1"}, 300);
    dialogue = false;
    for (int essai = 0; essai < 100 && !dialogue; essai++, usleep(200000))
        dialogue = OrigineDialogueLargeur(EcranFenetre(fenetre_), 596, &x0, &y0);
    Capture("MarquesMesure-editor-again");
    ASSERT_TRUE(dialogue) << "no marks editor after a double click on the mark";
    ASSERT_TRUE(AttendCalme(fenetre_));
    Clic(x0 + 219, y0 + 73);
    Clic(x0 + 290 + 5 * 28 + 14, y0 + 80 + 3 * 28 + 14);
    Capture("MarquesMesure-second");
    Clic(x0 + 550, y0 + 458);
    Souris(300, 60);
    ASSERT_NE(Sauve(rouvert), rouvert) << "OK changed the score";
    EXPECT_EQ(MarquesDeMesure(fichier_, 2), (std::vector<uint16_t>{1354, 56})) << "both marks on the third bar";
    EXPECT_EQ(Quitte(), 0);
}

}  // namespace marques_mesure_program_test
