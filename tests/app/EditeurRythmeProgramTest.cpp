// The rhythm pattern editor in the whole program, under its own X server
// with a window manager: a drum model imported through Score > Rhythm
// Patterns..., saved; then the pattern opened again in its drum view with
// Edit..., the editor window's OK and the dialog's OK, saved again: the
// pattern holds the same strokes on the same instruments at the same times.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "MenuPanneauTestSupport.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "SGSTRYTH.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace editeur_rythme_program_test {

namespace {

using namespace programme;

const size_t kTitrePartition = 4;
const size_t kLigneRythmes = 12; // "Rhythm Patterns..." in the Score menu
// Dialog 1045, the drum model chooser 1149 and the editor window 1026
// (content sizes), and the centres of the items clicked.
enum { kLargeurRythmes = 540, kHauteurRythmes = 360, kLargeurChoix = 375, kHauteurChoix = 360 };
enum { kLargeurEditeur = 600, kHauteurEditeur = 400 };
const int kEditeH = 340, kEditeV = 25, kModeleH = 467, kModeleV = 55, kOKH = 487, kOKV = 335;
const int kBatterieH = 22, kBatterieV = 209, kLigneRockH = 60, kLigneRockV = 37;
const int kOKEditeurH = 528, kOKEditeurV = 378;

bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 4, 2);
    doc->partitionCourante = p;
    const bool ok = p && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The first pattern of the saved score: its drum-view flag, its bars and
// every stroke as (instrument, time, pitch), sorted.
struct Motif {
    int vueBatterie = -1, mesures = 0;
    std::vector<std::tuple<int, uint32_t, int>> coups;
};
Motif Lit(const std::string &chemin)
{
    Motif m;
    if (!OpenFile(chemin.c_str(), "rb")) {
        CloseFile();
        return m;
    }
    SDoc *doc = AlloueDocument();
    const bool lu = doc && ChargeDocument(doc, false, false, false) != 0;
    CloseFile();
    PartitionHdl p = lu ? doc->partitionCourante : nullptr;
    if (p && (*p)->rythmesGuitare && (*p)->nbRythmesGuitare > 0) {
        const RythmeGuitare r = ((const RythmeGuitare *)*(*p)->rythmesGuitare)[0];
        m.vueBatterie = r.vueBatterie;
        m.mesures = r.nbMesures;
        for (int16_t k = 0; r.pistes && k < r.nbPistes; k++) {
            const PisteRythme t = ((const PisteRythme *)*r.pistes)[k];
            uint32_t temps = 0;
            for (int32_t i = 0; t.elements && i < t.nbElements; i++) {
                const EltPortee e = ((const EltPortee *)*t.elements)[i];
                if (e.hauteur >= 0)
                    m.coups.emplace_back(t.instrument, temps, e.hauteur);
                if (!(e.drapeaux & kDrapeauAccord))
                    temps += e.duree;
            }
        }
        std::sort(m.coups.begin(), m.coups.end());
    }
    LibereDocumentNatif(doc);
    return m;
}

class EditeurRythmeProgramme : public ProgrammeSurPartition {
protected:
    std::vector<int> lignes_;
    bool Apparu(const ScreenImage &avant, int largeur, int hauteur, int *h, int *v)
    {
        for (int k = 0; k < 100; k++, usleep(150000)) {
            const ScreenImage apres = EcranFenetre(fenetre_);
            if (OrigineDialogueApparu(avant, apres, largeur, hauteur, h, v)) {
                Repos(0, 200);
                return true;
            }
        }
        return false;
    }
    // Score > Rhythm Patterns...; the dialog's content origin.
    void OuvreDialogue(int *h, int *v, const std::string &etape)
    {
        ScreenImage image;
        const PanneauMenu menu =
            OuvreMenuTitre(fenetre_, kTitrePartition, [this](int x, int y) { Clic(x, y); }, &image);
        ASSERT_GT(menu.bas - menu.haut, 60) << etape << ": the Score menu opens";
        std::vector<std::pair<int, int>> items = LignesPanneau(image, menu);
        ASSERT_GT(items.size(), kLigneRythmes);
        Souris(800, 1100);
        const ScreenImage fond = EcranFenetre(fenetre_);
        Clic(menu.gauche + 30, (items[kLigneRythmes].first + items[kLigneRythmes].second) / 2);
        ASSERT_TRUE(Apparu(fond, kLargeurRythmes, kHauteurRythmes, h, v)) << etape << ": the dialog opens";
    }
};

} // namespace

TEST_F(EditeurRythmeProgramme, ADrumViewEditedAndValidatedKeepsEveryStroke)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    const std::string vide = LitFichier(fichier_);
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(10, &lignes_));
    Repos(0, 1000, 30000);

    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreDialogue(&h, &v, "import"));
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Clic(h + kModeleH, v + kModeleV);
        int ch = 0, cv = 0;
        ASSERT_TRUE(Apparu(avant, kLargeurChoix, kHauteurChoix, &ch, &cv)) << "the drum models show";
        Touche("Home");
        Touche("Down"); // Rock, the first
        Capture("EditeurRythme-1-model");
        Touche("Return");
        Repos(0, 500);
    }
    Clic(h + kOKH, v + kOKV);
    Repos(0, 500);
    const std::string importe = Sauve(vide);
    ASSERT_TRUE(importe != vide) << "saved with the pattern";
    const Motif avant = Lit(fichier_);
    ASSERT_FALSE(avant.coups.empty()) << "the drum model brought strokes";
    EXPECT_EQ(avant.vueBatterie, 0);

    ASSERT_NO_FATAL_FAILURE(OuvreDialogue(&h, &v, "edit"));
    Clic(h + kLigneRockH, v + kLigneRockV);
    Clic(h + kBatterieH, v + kBatterieV);
    Souris(800, 1100);
    const ScreenImage fond = EcranFenetre(fenetre_);
    Clic(h + kEditeH, v + kEditeV);
    int eh = 0, ev = 0;
    ASSERT_TRUE(Apparu(fond, kLargeurEditeur, kHauteurEditeur, &eh, &ev)) << "the editor window opens";
    Capture("EditeurRythme-2-drum-view");
    Clic(eh + kOKEditeurH, ev + kOKEditeurV);
    Repos(0, 500);
    Clic(h + kOKH, v + kOKV);
    Repos(0, 500);
    ASSERT_TRUE(Sauve(importe) != importe) << "saved with the drum view on";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);

    const Motif apres = Lit(fichier_);
    EXPECT_EQ(apres.vueBatterie, 1);
    EXPECT_EQ(apres.mesures, avant.mesures);
    EXPECT_EQ(apres.coups, avant.coups);
}

}  // namespace editeur_rythme_program_test
