// Bars > Insert a Bar at the Selection: one empty bar goes in before the bar
// where the selection starts, the saved file shows the music after it one
// bar later, and undoing the command saves the very bytes saved before it.
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "FichierNatifTestSupport.h"
#include "InsertionMesures.h"
#include "InsertionMesuresFenetre.h"
#include "ModeleTestSupport.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace insertion_mesure_selection_test {

namespace {

enum { kNoire = 40320, kMesure = 4 * kNoire };

class InsertionMesureSelection : public AvecHorlogeFixe<> {
protected:
    void SetUp() override
    {
        AvecHorlogeFixe<>::SetUp();
        doc_ = AlloueDocument();
        InitDonneesDocumentNatif(doc_);
        partition_ = PartitionDocumentQuatreQuatre(doc_, 4, 1);
        doc_->partitionCourante = partition_;
        std::vector<ElementTest> v;
        for (int i = 0; i < 16; i++)
            v.push_back({(int8_t)(60 + i), (uint32_t)kNoire, 0});
        AjouteElements((*partition_)->portees[0], v);
        ExecuteMiseAJourPartition(partition_, kMajDebutsMesures);
    }
    void TearDown() override
    {
        EffaceUnitsDocument(doc_);
        LibereDocumentNatif(doc_);
        AvecHorlogeFixe<>::TearDown();
    }
    Octets Sauve()
    {
        const std::string chemin = Chemin("insertion.zel");
        EXPECT_TRUE(SauveDocumentNatifChemin(doc_, chemin.c_str(), 0, false));
        return LitFichier(chemin);
    }
    // The bar count and the (start, pitch) of each note of the saved file.
    static std::pair<int, std::vector<std::pair<uint32_t, int>>> Relu(const Octets &o)
    {
        const std::string chemin = Chemin("relu.zel");
        EcritFichier(chemin, o);
        std::pair<int, std::vector<std::pair<uint32_t, int>>> r{-1, {}};
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_NE(relu, nullptr);
        if (!relu)
            return r;
        r.first = (*relu->partitionCourante)->nbMesures;
        PorteeHdl p = (*relu->partitionCourante)->portees[0];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                r.second.push_back({GetTempsElement(p, i), e.hauteur});
        }
        LibereDocumentNatif(relu);
        return r;
    }

    SDoc *doc_ = nullptr;
    PartitionHdl partition_ = nullptr;
};

} // namespace

TEST_F(InsertionMesureSelection, AnEmptyBarGoesBeforeTheSelectedBarAndUndoGivesBackTheBytes)
{
    const Octets avant = Sauve();
    // A selection from the second beat of the third bar to the fourth bar.
    (*partition_)->selection = {2 * kMesure + kNoire, 3 * kMesure + kNoire, 0, 0};
    InsereMesureSelection(doc_);
    EXPECT_EQ(doc_->modifie, 1);
    const Octets apres = Sauve();
    ASSERT_NE(apres, avant);
    const auto lu = Relu(apres);
    EXPECT_EQ(lu.first, 5);
    ASSERT_EQ(lu.second.size(), 16u);
    EXPECT_EQ(lu.second[7], std::make_pair((uint32_t)(2 * kMesure - kNoire), 67)) << "the second bar stays";
    EXPECT_EQ(lu.second[8], std::make_pair((uint32_t)(3 * kMesure), 68)) << "the third bar moves one bar on";
    EXPECT_EQ(lu.second[15], std::make_pair((uint32_t)(5 * kMesure - kNoire), 75));

    AnnuleDerniereAction(doc_);
    EXPECT_EQ(Sauve(), avant);
}

// An insertion point just before a bar line stands for the bar after it;
// without a selection the command does nothing.
TEST_F(InsertionMesureSelection, TheInsertionPointChoosesTheBarAndNoSelectionChangesNothing)
{
    (*partition_)->selection = {kMesure - 2, kMesure - 2, 0, 0};
    InsereMesureSelection(doc_);
    const auto lu = Relu(Sauve());
    EXPECT_EQ(lu.first, 5);
    ASSERT_EQ(lu.second.size(), 16u);
    EXPECT_EQ(lu.second[3].first, (uint32_t)(kMesure - kNoire));
    EXPECT_EQ(lu.second[4].first, (uint32_t)(2 * kMesure));

    const Octets avant = Sauve();
    (*partition_)->selection = {0, 0, -1, -1};
    InsereMesureSelection(doc_);
    EXPECT_EQ(Sauve(), avant);
}

}  // namespace insertion_mesure_selection_test
