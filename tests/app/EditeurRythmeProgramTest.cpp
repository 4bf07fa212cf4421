// The rhythm pattern editor in the whole program, under its own X server
// with a window manager: a drum model imported through Score > Rhythm
// Patterns..., saved; then the pattern opened again in its drum view with
// Edit..., the editor window's OK and the dialog's OK, saved again: the
// pattern holds the same strokes on the same instruments at the same times.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "DocumentNatifSeulTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "RythmesProgrammeTestSupport.h"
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

// The editor window 1026 (content size), and the centres of the items
// clicked in dialog 1045 and in the editor.
enum { kLargeurEditeur = 600, kHauteurEditeur = 400 };
const int kEditeH = 340, kEditeV = 25;
const int kBatterieH = 22, kBatterieV = 209, kLigneRockH = 60, kLigneRockV = 37;
const int kOKEditeurH = 528, kOKEditeurV = 378;

// The first pattern of the saved score: its drum-view flag, its bars and
// every stroke as (instrument, time, pitch), sorted.
struct Motif {
    int vueBatterie = -1, mesures = 0;
    std::vector<std::tuple<int, uint32_t, int>> coups;
};
Motif Lit(const std::string &chemin)
{
    Motif m;
    SDoc *doc = LitDocumentNatifSeul(chemin);
    if (!doc)
        return m;
    PartitionHdl p = doc->partitionCourante;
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

class EditeurRythmeProgramme : public ProgrammeRythmes {};

} // namespace

TEST_F(EditeurRythmeProgramme, ADrumViewEditedAndValidatedKeepsEveryStroke)
{
    std::string vide;
    ASSERT_NO_FATAL_FAILURE(LanceSansRythmes(&vide));

    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreRythmes(&h, &v, "import"));
    // Rock, the first.
    ASSERT_NO_FATAL_FAILURE(ImporteModele(h, v, 1, "import", "EditeurRythme-1-model"));
    ValideRythmes(h, v);
    const std::string importe = Sauve(vide);
    ASSERT_TRUE(importe != vide) << "saved with the pattern";
    const Motif avant = Lit(fichier_);
    ASSERT_FALSE(avant.coups.empty()) << "the drum model brought strokes";
    EXPECT_EQ(avant.vueBatterie, 0);

    ASSERT_NO_FATAL_FAILURE(OuvreRythmes(&h, &v, "edit"));
    Clic(h + kLigneRockH, v + kLigneRockV);
    Clic(h + kBatterieH, v + kBatterieV);
    Souris(800, 1100);
    const ScreenImage fond = EcranFenetre(fenetre_);
    Clic(h + kEditeH, v + kEditeV);
    int eh = 0, ev = 0;
    ASSERT_TRUE(AttendDialogueApparu(fond, kLargeurEditeur, kHauteurEditeur, &eh, &ev)) << "the editor window opens";
    Capture("EditeurRythme-2-drum-view");
    Clic(eh + kOKEditeurH, ev + kOKEditeurV);
    Repos(0, 500);
    ValideRythmes(h, v);
    ASSERT_TRUE(Sauve(importe) != importe) << "saved with the drum view on";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);

    const Motif apres = Lit(fichier_);
    EXPECT_EQ(apres.vueBatterie, 1);
    EXPECT_EQ(apres.mesures, avant.mesures);
    EXPECT_EQ(apres.coups, avant.coups);
}

}  // namespace editeur_rythme_program_test
