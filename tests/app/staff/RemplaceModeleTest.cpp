// Staves > Replace from Model: the staff's place taken by a model's staves,
// the score keeping its bars when the model has fewer, in one undo unit
// that gives the staff back; a model that cannot be read changes nothing
// and leaves no unit.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreModelesPortees.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace remplace_modele_test {

namespace {

class RemplaceModele : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc_ = AlloueDocument();
        ASSERT_NE(doc_, nullptr);
        ASSERT_NE(NouvellePartition(doc_), nullptr);
        for (int k = 0; k < 2; k++) {
            PorteeHdl p = CreePortee(doc_->partitionCourante, kPorteeStandard, 1, 1);
            ASSERT_NE(p, nullptr);
            AppliqueHauteurParDefautPortee(p);
            snprintf((*p)->nom, sizeof(*p)->nom, k ? "Left hand" : "Right hand");
        }
        // Longer than any model.
        PartitionHdl s = doc_->partitionCourante;
        InsereMesures(s, (*s)->nbMesures, 23, false, nullptr, false, true, kInsereTout, true);
        ASSERT_GE((*s)->nbMesures, 24);
    }
    void TearDown() override { LibereDocumentNatif(doc_); }
    static FichierModele Modele(const char *fichier)
    {
        FichierModele m;
        memset(&m, 0, sizeof m);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        snprintf(m.cheminDossier, sizeof m.cheminDossier, "%s/Staves/", bin ? bin : ".");
        snprintf(m.nomFichier, sizeof m.nomFichier, "%s", fichier);
        snprintf(m.nomAffiche, sizeof m.nomAffiche, "Model");
        m.index = -1;
        return m;
    }
    std::string Nom(int16_t i)
    {
        char nom[256] = "";
        GetNomPortee(GetPortee(doc_->partitionCourante, i), nom);
        return nom;
    }
    SDoc *doc_ = nullptr;
};

} // namespace

TEST_F(RemplaceModele, TheModelTakesTheStaffsPlaceAndUndoGivesItBack)
{
    PartitionHdl s = doc_->partitionCourante;
    const int16_t mesures = (*s)->nbMesures;
    ASSERT_GT(mesures, 1);
    const FichierModele violon = Modele("Violin.zel");
    ASSERT_EQ(RemplacePorteesParModele(doc_, GetPortee(s, 0), &violon), 1);
    s = doc_->partitionCourante;
    ASSERT_EQ((*s)->nbPortees, 2);
    EXPECT_EQ(Nom(0).find("Right hand"), std::string::npos) << Nom(0);
    EXPECT_NE(Nom(0).find("Violin"), std::string::npos) << "the model's name: " << Nom(0);
    EXPECT_EQ(Nom(1), "Left hand");
    EXPECT_EQ((*s)->nbMesures, mesures) << "the score keeps its bars";

    AnnuleDerniereAction(doc_);
    s = doc_->partitionCourante;
    ASSERT_EQ((*s)->nbPortees, 2);
    EXPECT_EQ(Nom(0), "Right hand");
    EXPECT_EQ(Nom(1), "Left hand");
}

TEST_F(RemplaceModele, AModelThatCannotBeReadChangesNothing)
{
    PartitionHdl s = doc_->partitionCourante;
    const UnitPreserve *avant = GetDerniereUnit(doc_);
    const int16_t action = GetActionDerniereUnit(doc_);
    const FichierModele absent = Modele("No such model.zel");
    EXPECT_EQ(RemplacePorteesParModele(doc_, GetPortee(s, 0), &absent), 0);
    EXPECT_EQ((*s)->nbPortees, 2);
    EXPECT_EQ(Nom(0), "Right hand");
    EXPECT_EQ(GetDerniereUnit(doc_), avant);
    EXPECT_EQ(GetActionDerniereUnit(doc_), action) << "no undo unit opened";
    EXPECT_EQ(RemplacePorteesParModele(doc_, nullptr, &absent), 0);
}

}  // namespace remplace_modele_test
