// The rhythm patterns dialog in the whole program, under its own X server
// with a window manager: Score > Rhythm Patterns... on a score without
// patterns, two drum models of the installation imported as patterns, one
// deleted, the other renamed over its list cell, OK and Ctrl+S: the saved
// score holds the renamed pattern only, named by the new rhythm range.
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "DocumentNatifSeulTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "RythmesProgrammeTestSupport.h"
#include "SGSTRYTH.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace rythmes_program_test {

namespace {

using namespace programme;

// The centres of dialog 1045's Rename and Delete buttons.
const int kRenommeH = 340, kRenommeV = 55, kSupprimeH = 340, kSupprimeV = 115;

// The saved score's pattern names and the values its rhythm ranges name.
struct Rythmes {
    std::vector<std::string> noms;
    std::vector<int> plages;
};
Rythmes Lit(const std::string &chemin)
{
    Rythmes r;
    // The native reader alone: the program's opening keeps no rhythm
    // material (it says so when such a score is saved again).
    SDoc *doc = LitDocumentNatifSeul(chemin);
    if (!doc)
        return r;
    PartitionHdl p = doc->partitionCourante;
    for (int16_t k = 0; (*p)->rythmesGuitare && k < (*p)->nbRythmesGuitare; k++)
        r.noms.push_back(((const RythmeGuitare *)*(*p)->rythmesGuitare)[k].nom);
    BandeHdl b = (*p)->rythmeSecondaire;
    for (int16_t k = 0; b && k < (*b)->nbPlages; k++)
        r.plages.push_back(GetPlagesBande(b)[k].valeur);
    LibereDocumentNatif(doc);
    return r;
}

class RythmesProgramme : public ProgrammeRythmes {};

} // namespace

TEST_F(RythmesProgramme, TwoImportedPatternsOneDeletedOneRenamedReachTheSavedScore)
{
    std::string avant;
    ASSERT_NO_FATAL_FAILURE(LanceSansRythmes(&avant));

    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreRythmes(&h, &v, "first"));
    Capture("Rythmes-1-dialog");

    // The installation's models, listed by name: Rock, Shuffle, Waltz.
    ASSERT_NO_FATAL_FAILURE(ImporteModele(h, v, 1, "first model", "Rythmes-2-first-model"));
    ASSERT_NO_FATAL_FAILURE(ImporteModele(h, v, 2, "second model", "Rythmes-3-second-model"));
    Capture("Rythmes-4-two-patterns");
    // The second, selected, goes; the row above it is selected then.
    Clic(h + kSupprimeH, v + kSupprimeV);
    Clic(h + kRenommeH, v + kRenommeV);
    Xdotool({"type", "--delay", "50", "Samba"}, 300);
    Touche("Return");
    Capture("Rythmes-5-renamed");
    ValideRythmes(h, v);
    const std::string sauve = Sauve(avant);
    ASSERT_TRUE(sauve != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const Rythmes r = Lit(fichier_);
    EXPECT_EQ(r.noms, (std::vector<std::string>{"Samba"}));
    EXPECT_EQ(r.plages, (std::vector<int>{0})) << "the new range names the pattern";
}

}  // namespace rythmes_program_test
