// A bar mark in the whole program, under its own X server with a window
// manager: a score whose staff carries a mark on its third bar shows the
// mark at that bar's start, and the other bars none, in the normal view
// and again in the page view (Views > Page View).
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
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

// The ink from the bar line at x over the next 60 columns, from a little
// above the staff to a little below it: the staff's lines and whatever
// stands at the bar's start. Bars without marks give the same count.
int EncreDebutMesure(const ScreenImage &image, const std::vector<int> &lignes, int x)
{
    const int marge = lignes[4] - lignes[0];
    int n = 0;
    for (int y = std::max(0, lignes[0] - marge); y <= lignes[4] + marge && y < image.height; y++)
        for (int u = x + 2; u <= x + 60 && u < image.width; u++)
            n += Encre(image.At(u, y));
    return n;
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
        Souris(600, 500);
        Touche("ctrl+q");
        for (int essai = 0; essai < 40 && p_.Running(); essai++) {
            BoiteQuestion boite;
            int x = 0, y = 0;
            const ScreenImage image = EcranFenetre(fenetre_);
            if (TrouveQuestion(image, &boite) && PremierBouton(image, boite, &x, &y))
                Clic(x + 4, y + 2);
            const int statut = p_.Wait(500);
            if (statut != -1 || !p_.Running())
                return statut;
        }
        return QuitteProgramme(p_, fenetre_);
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
    EXPECT_EQ(Quitte(), 0);
}

}  // namespace marques_mesure_program_test
