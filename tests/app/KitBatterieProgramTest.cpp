// The drum kit of a drum staff chosen in the whole program, driven with
// xdotool only: Staves > Interpretation Rules... on a staff of kind 8
// without rules, Drum Kit..., the kit chooser's second kit taken with the
// arrow key and Return, Save... in the rules editor naming "kit8", OK.
// The rules file and the saved score carry the same 36 rules, with their
// names and the chosen kit's sounds; the rules file loaded into another
// score rebuilds them.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLois.h"
#include "ChildProcess.h"
#include "LoisProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "ModeleTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace kit_batterie_program_test {

namespace {

using namespace programme;

// Points of dialog 1096 from its content's top left: Drum Kit..., Save...
// and OK.
const PointLois kKit = {380, 266}, kSauve = {480, 266}, kOK = {700, 520};

// One drum staff (kind 8) in 4/4 whose first bar holds F4 and C5 with the
// normal notehead, and no rules.
bool EcritPorteeBatterie(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, kPorteeRythme, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, {{65, 40320, 0}, {72, 40320, 0}});
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

struct Regle {
    std::string nom;
    uint16_t tete, hauteur;
    int32_t son;
};

std::vector<Regle> Regles(PorteeHdl p)
{
    std::vector<Regle> v;
    PartitionHdl partition = (*p)->partition;
    for (int16_t k = 0; k < (*p)->nbLignesPercussion; k++) {
        const Loi l = ((const Loi *)*(*p)->lignesPercussion)[k];
        const int32_t son = l.instrument >= 0 ? (*partition)->instruments[l.instrument].numeroSon : -1;
        v.push_back({l.nom, l.tete, l.hauteur, son});
    }
    return v;
}

class KitProgramme : public ProgrammeLois {};

} // namespace

TEST_F(KitProgramme, TheChosenKitIsSavedInTheRulesFileAndTheScoreAlike)
{
    ASSERT_TRUE(EcritPorteeBatterie(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(600, 60);

    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreLois("Kit", &x, &y));

    // The chooser opens on the first kit: one row down is the second.
    ClicItem(kKit);
    programme::ReponseProgramme(p_, x_);
    Capture("Kit-choix");
    Touche("Down", 600000);
    Capture("Kit-choix-bas");
    Touche("Return", 1500000);
    Capture("Kit-regles");

    ClicItem(kSauve);
    programme::ReponseProgramme(p_, x_);
    Touche("ctrl+a", 300000);
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "kit8"}, 300, 20000);
    Touche("Return");
    std::string lex;
    for (int essai = 0; essai < 150 && lex.empty(); essai++, usleep(200000))
        lex = Cherche(home_, "kit8.lex");
    ASSERT_FALSE(lex.empty()) << "the rules file was written";
    const std::string octets = LitFichier(lex);
    ASSERT_GE(octets.size(), 8u);
    EXPECT_EQ(octets.substr(0, 8), std::string("\x4C\x65\x78\x32\x99\x60\x00\x24", 8)) << "Lex2, 36 rules";

    ClicItem(kOK);
    bool ferme = false;
    for (int essai = 0; essai < 50 && !ferme; essai++, usleep(200000))
        ferme = !ListeLoisVisible(EcranFenetre(fenetre_), x, y);
    ASSERT_TRUE(ferme) << "the rules editor is still open";
    const std::string avant = LitFichier(fichier_);
    ASSERT_NE(Sauve(avant), avant) << "the score was saved";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);

    SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
    ASSERT_NE(doc, nullptr);
    const std::vector<Regle> partition = Regles((*doc->partitionCourante)->portees[0]);
    LibereDocumentNatif(doc);
    ASSERT_EQ(partition.size(), (size_t)kTailleKitDefaut);
    const int32_t kit = (partition[0].son - 20000 - 36) / 125;
    EXPECT_GT(kit, 0) << "not the first kit";
    EXPECT_EQ(partition[0].son, 20000 + kit * 125 + 36) << "bass drum 1 of the kit";
    EXPECT_EQ(partition[0].tete, 0);
    EXPECT_EQ(partition[0].hauteur, 65);
    EXPECT_EQ(partition[35].son, 20000 + kit * 125 + 82);
    for (const Regle &r : partition) {
        EXPECT_FALSE(r.nom.empty());
        EXPECT_EQ((r.son - 20000) / 125, kit) << r.nom;
    }

    // The rules file in another score: the same rules, names and sounds.
    PartitionHdl ailleurs = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(1, {4, 4}));
    PorteeHdl autre = NouvellePortee(ailleurs, kPorteeRythme);
    ASSERT_TRUE(LitFichierLois(autre, lex.c_str()));
    const std::vector<Regle> fichier = Regles(autre);
    EffaceLois(autre);
    DisposePartition(ailleurs);
    ASSERT_EQ(fichier.size(), partition.size());
    for (size_t k = 0; k < fichier.size(); k++) {
        EXPECT_EQ(fichier[k].nom, partition[k].nom) << k;
        EXPECT_EQ(fichier[k].tete, partition[k].tete) << k;
        EXPECT_EQ(fichier[k].hauteur, partition[k].hauteur) << k;
        EXPECT_EQ(fichier[k].son, partition[k].son) << k;
    }
}

}  // namespace kit_batterie_program_test
