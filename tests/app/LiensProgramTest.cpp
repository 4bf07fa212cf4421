// Slurs in the whole program, driven with xdotool only: the resting mouse
// over a slur shows its three handles, dragging the apex handle reshapes
// the slur and the new shape is saved; the link tool, switched on from the
// keyboard, makes a slur with two clicks, and an undo between its clicks
// lets the next click start a link again.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace liens_program_test {

namespace {

using namespace programme;

// The modify tool of the edit palette, open at its shipped place: item 3,
// 28-pixel buttons from 10 pixels right of the palette's left edge.
const int kModifieX = 16 + 10 + 28 + 14, kModifieY = 21 + 19;

// A score of one staff: four quarter G4s, then four quarter C5s; with
// `lie`, a slur from the first G to the last one.
bool EcritPartition(const std::string &chemin, bool lie)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        std::vector<ElementTest> v;
        for (int k = 0; k < 4; k++)
            v.push_back({67, (uint32_t)kTicksNoire, 0});
        for (int k = 0; k < 4; k++)
            v.push_back({72, (uint32_t)kTicksNoire, 0});
        AjouteNotes(portee, v);
        if (lie) {
            ok = LieElements(portee, 0, portee, 3, kLienArc) == 1;
            RecalculeLiaisonsPartition(doc->partitionCourante);
            // Below the stem-up notes, half a line space deep, unlocked.
            AppliqueStyleLiaisonDefaut(portee, 0, kLienArc);
            SetFormeLiaison(portee, 0, 4, 8, 500, 500, 4, 8);
        }
        ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    LibereDocumentNatif(doc);
    return ok;
}

// What a saved score holds of its first staff's arcs: the element each
// starts at with its block.
struct ArcLu {
    int32_t element;
    LiaisonCoulee bloc;
};

std::vector<ArcLu> Arcs(const std::string &chemin)
{
    std::vector<ArcLu> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        PorteeHdl autre = nullptr;
        LiaisonCoulee c = {};
        if (GetNumeroLienDebut(p, i, &autre, kLienArc) && GetLiaisonCoulee(p, i, &c))
            v.push_back({i, c});
    }
    LibereDocumentNatif(doc);
    return v;
}

// The window point where a pixel differs between two images, bounded by
// rows [y0, y1): the bounding boxes of the differing runs, grouped into
// blobs no more than 3 pixels apart.
struct Tache {
    int gauche, haut, droite, bas, n;
    int CentreX() const { return (gauche + droite) / 2; }
    int CentreY() const { return (haut + bas) / 2; }
};

std::vector<Tache> Taches(const ScreenImage &a, const ScreenImage &b, int y0, int y1)
{
    std::vector<Tache> t;
    for (int y = std::max(0, y0); y < y1 && y < a.height && y < b.height; y++)
        for (int x = 0; x < a.width && x < b.width; x++) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 120)
                continue;
            bool pris = false;
            for (Tache &k : t)
                if (x >= k.gauche - 3 && x <= k.droite + 3 && y >= k.haut - 3 && y <= k.bas + 3) {
                    k.gauche = std::min(k.gauche, x);
                    k.droite = std::max(k.droite, x);
                    k.haut = std::min(k.haut, y);
                    k.bas = std::max(k.bas, y);
                    k.n++;
                    pris = true;
                    break;
                }
            if (!pris)
                t.push_back({x, y, x, y, 1});
        }
    return t;
}

// The handle squares among the blobs: about 7 pixels a side, mostly
// changed.
std::vector<Tache> Carres(const std::vector<Tache> &taches)
{
    std::vector<Tache> c;
    for (const Tache &k : taches) {
        const int l = k.droite - k.gauche + 1, h = k.bas - k.haut + 1;
        if (l >= 4 && l <= 9 && h >= 4 && h <= 9 && k.n >= l * h / 2)
            c.push_back(k);
    }
    std::sort(c.begin(), c.end(), [](const Tache &a, const Tache &b) { return a.gauche < b.gauche; });
    return c;
}

class LiensProgramme : public PaletteProgramme {
protected:
    // Presses at (x, y), moves in steps to (x2, y2) and releases there.
    void Glisse(int x, int y, int x2, int y2)
    {
        const std::string f = std::to_string(fenetre_);
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", f, std::to_string(x), std::to_string(y)}, 300,
                                    20000);
        RunXdotool({"mousedown", "1"});
        usleep(400000);
        for (int k = 1; k <= 5; k++) {
            RunXdotool({"mousemove", "--window", f, std::to_string(x + (x2 - x) * k / 5),
                        std::to_string(y + (y2 - y) * k / 5)});
            usleep(150000);
        }
        usleep(300000);
        // Released, the program redraws and rests.
        Xdotool({"mouseup", "1"});
    }
    // Ctrl+S, then the saved bytes once they differ from `avant` (at most
    // 20 s).
    std::string Sauve(const std::string &chemin, const std::string &avant)
    {
        RunXdotool({"key", "ctrl+s"});
        std::string sauve = LitFichier(chemin);
        for (int essai = 0; essai < 200 && sauve == avant; essai++, usleep(100000))
            sauve = LitFichier(chemin);
        return sauve;
    }
    // The handle squares shown while the mouse rests at (x, y), against the
    // window with the mouse away; polled, as the handles show on the next
    // turn of the event loop.
    std::vector<Tache> PoigneesA(const ScreenImage &repos, int x, int y, int y0, int y1)
    {
        Souris(x, y);
        std::vector<Tache> c;
        for (int essai = 0; essai < 15 && c.size() < 3; essai++, usleep(100000))
            c = Carres(Taches(repos, EcranFenetre(fenetre_), y0, y1));
        return c;
    }
};

} // namespace

// With the modify tool, the resting mouse over a slur shows its start,
// apex and end handles; they go when the mouse leaves. Dragging the apex
// handle down deepens the slur, locks its shape, and the save keeps it.
TEST_F(LiensProgramme, HoveringASlurShowsItsHandlesAndDraggingTheApexReshapesIt)
{
    const std::string fichier = dossier_ + "/lie.zel";
    ASSERT_TRUE(EcritPartition(fichier, true));
    const std::vector<ArcLu> avant = Arcs(fichier);
    ASSERT_EQ(avant.size(), 1u);
    ASSERT_FALSE(avant[0].bloc.formeFixee);
    ASSERT_NO_FATAL_FAILURE(Lance("lie.zel"));
    Clic(kModifieX, kModifieY);
    SourisRepos(900, 700);
    const ScreenImage repos = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(repos, lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    const int y0 = lignes_[0] - 6 * interligne, y1 = lignes_[4] + 6 * interligne;

    // Down the middle of the slur's span, below the stem-up notes, until
    // its handles show.
    std::vector<Tache> poignees;
    const int x = debut + (barre - debut) / 2;
    for (int y = lignes_[2]; y < lignes_[4] + 4 * interligne && poignees.size() < 3; y += 2)
        poignees = PoigneesA(repos, x, y, y0, y1);
    Capture("Liens-poignees");
    ASSERT_EQ(poignees.size(), 3u) << "start, apex and end handles";
    EXPECT_LT(poignees[0].CentreX(), poignees[1].CentreX());
    EXPECT_LT(poignees[1].CentreX(), poignees[2].CentreX());

    // Away from it, the window is as it was.
    Souris(900, 700);
    std::vector<Tache> reste;
    for (int essai = 0; essai < 20; essai++, usleep(100000))
        if ((reste = Carres(Taches(repos, EcranFenetre(fenetre_), y0, y1))).empty())
            break;
    EXPECT_TRUE(reste.empty()) << "the handles go with the mouse";

    // The apex handle dragged 3 line spaces further from the notes.
    const Tache apex = poignees[1];
    const int sens = apex.CentreY() > lignes_[2] ? 1 : -1;
    Glisse(apex.CentreX(), apex.CentreY(), apex.CentreX(), apex.CentreY() + sens * 3 * interligne);
    Souris(900, 700);
    Capture("Liens-tire");
    const std::string sauve = Sauve(fichier, LitFichier(fichier));
    const std::vector<ArcLu> apres = Arcs(fichier);
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_TRUE(apres[0].bloc.formeFixee) << "a dragged slur keeps its shape";
    EXPECT_GT(sens * apres[0].bloc.hauteurSommet, sens * avant[0].bloc.hauteurSommet + 1000)
        << avant[0].bloc.hauteurSommet << " -> " << apres[0].bloc.hauteurSommet;
    ASSERT_EQ(Quitte(), 0);
}

namespace {

// The installed key map with key F bound to the command that switches
// the link tool.
std::string ClavierAvecOutilLiens(const std::string &installe)
{
    const std::string liaison = "\t ToucheDebut \n\t \t Note -819 \n\t \t Modifiers 0 \n\t \t Midi 0 \n"
                                "\t \t Clavier 3 \n\t ToucheFin \n";
    const size_t fin = installe.rfind("FinClavier");
    return fin == std::string::npos ? "" : installe.substr(0, fin) + liaison + installe.substr(fin);
}

// The horizontal centres of the note heads in the first bar: the dark runs
// at least 5 pixels wide on the row through the space above line `ligne`,
// right of the clef and metre, the last `nb` of them.
std::vector<int> Tetes(const ScreenImage &image, int y, int debut, int barre, size_t nb)
{
    std::vector<int> centres;
    int run = 0;
    for (int x = debut; x <= barre; x++) {
        if (x < barre && Sombre(image.At(x, y))) {
            run++;
            continue;
        }
        if (run >= 5)
            centres.push_back(x - run / 2 - 1);
        run = 0;
    }
    if (centres.size() > nb)
        centres.erase(centres.begin(), centres.end() - (long)nb);
    return centres;
}

// Ink on the background: pixels of the rows [y0, y1) white in `avant`
// and grey or darker in `apres`.
int EncreSurFond(const ScreenImage &avant, const ScreenImage &apres, int y0, int y1)
{
    auto blanc = [](const uint8_t *p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; };
    auto encre = [](const uint8_t *p) { return p[0] + p[1] + p[2] < 3 * 200; };
    int n = 0;
    for (int y = std::max(0, y0); y < y1 && y < avant.height && y < apres.height; y++)
        for (int x = 0; x < avant.width && x < apres.width; x++)
            n += blanc(avant.At(x, y)) && encre(apres.At(x, y));
    return n;
}

} // namespace

// The link tool, switched on with a key of the key map: after a first
// click the rubber band follows the resting mouse and goes when it moves
// on; an undo then drops the pending start, and the next two clicks make
// a slur of their own, saved with the score.
TEST_F(LiensProgramme, AfterAnUndoTheLinkToolStartsAgainAndTwoClicksMakeASlur)
{
    const std::string fichier = dossier_ + "/outil.zel";
    ASSERT_TRUE(EcritPartition(fichier, false));
    ASSERT_NO_FATAL_FAILURE(Lance("outil.zel"));
    ASSERT_EQ(Quitte(), 0);
    const std::string reglages = Cherche(home_, "Palettes.cfg");
    ASSERT_FALSE(reglages.empty());
    const std::string clavier = ClavierAvecOutilLiens(LitFichier(bin_ + "/Keyboards/default.kbd"));
    ASSERT_FALSE(clavier.empty());
    ASSERT_TRUE(EcritFichier(reglages.substr(0, reglages.rfind('/') + 1) + "default.kbd", clavier));
    ASSERT_NO_FATAL_FAILURE(Lance("outil.zel"));

    SourisRepos(900, 700);
    const ScreenImage vide = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(vide, lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    const std::vector<int> tetes = Tetes(vide, lignes_[3] - interligne / 4, debut, barre, 4);
    ASSERT_EQ(tetes.size(), 4u);
    const int y = lignes_[3], y0 = lignes_[0] - 6 * interligne, y1 = lignes_[4] + 6 * interligne;

    Xdotool({"key", "f"});
    // A first click, then an undo: the pending start goes.
    Clic(tetes[0], y);
    Xdotool({"key", "ctrl+z"});
    // Two clicks make a slur from the second G to the third.
    Clic(tetes[1], y);
    SourisRepos(900, 700);
    const ScreenImage attente = EcranFenetre(fenetre_);
    Souris(tetes[3], lignes_[4] + 2 * interligne);
    int bande = 0;
    for (int essai = 0; essai < 30 && bande < 20; essai++, usleep(100000))
        bande = EncreSurFond(attente, EcranFenetre(fenetre_), y0, y1);
    Capture("Liens-bande");
    EXPECT_GE(bande, 20) << "the rubber band follows the resting mouse";
    Souris(900, 700);
    int reste = bande;
    for (int essai = 0; essai < 30 && reste > 0; essai++, usleep(100000))
        reste = EncreSurFond(attente, EcranFenetre(fenetre_), y0, y1);
    EXPECT_EQ(reste, 0) << "the band goes when the mouse leaves";
    Clic(tetes[2], y);
    Souris(900, 700);
    Capture("Liens-lie");

    Sauve(fichier, LitFichier(fichier));
    const std::vector<ArcLu> arcs = Arcs(fichier);
    ASSERT_EQ(arcs.size(), 1u) << "one slur, and nothing left of the undone start";
    EXPECT_EQ(arcs[0].element, 1);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace liens_program_test
