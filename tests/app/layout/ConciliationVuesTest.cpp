// Views against the score they were read with: a view that names a staff
// the file does not hold loses that entry, a view whose bar table is short
// takes the score's bars, and the document then saves to the same bytes
// every time.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "FichierNatifTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

namespace conciliation_vues_test {

namespace {

class ConciliationVues : public AvecHorlogeFixe<> {};

PorteeHdl PorteeDoc(SDoc *doc, int16_t i) { return (*doc->partitionCourante)->portees[i]; }

} // namespace

TEST_F(ConciliationVues, AReadViewKeepsOnlyTheStavesAndBarsOfItsScore)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 0);
    GetStylePref(11, &(*partition)->styleGrilles);
    for (int k = 0; k < 2; k++) {
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, std::vector<ElementTest>(8, ElementTest{kHauteurBlanc, 161280, 0}));
        (*portee)->indexInstrument = 0;
        (*portee)->ligneTexte1.styleA = (*portee)->styleNom;
        (*portee)->ligneTexte1.styleB = (*portee)->styleNom;
    }
    const int16_t vue = CreeVue(doc);
    ASSERT_EQ(vue, 0);
    AjoutePorteeVue(doc, vue, PorteeDoc(doc, 0));
    AjoutePorteeVue(doc, vue, PorteeDoc(doc, 1));
    // The second entry names a staff no score has; the bar table holds
    // five of the eight bars.
    ((EntreePorteeVue *)*GetVueDocument(doc, vue)->entrees)[1].identifiant = 0x7FFFFF00;
    GetVueDocument(doc, vue)->nbMesures = 5;
    RetailleHandle(GetVueDocument(doc, vue)->tableMesures, 5 * (Size)sizeof(EltMesure));

    const std::string premier = CheminTemporaire("vues1.zel"), second = CheminTemporaire("vues2.zel"),
                      troisieme = CheminTemporaire("vues3.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), 0, false));
    SDoc *lu = LitDocumentNatifSeul(premier);
    ASSERT_NE(lu, nullptr);
    ASSERT_EQ(GetNbVues(lu), 1);
    ASSERT_EQ(GetNbPorteesVue(GetVueDocument(lu, 0)), 1);
    EXPECT_EQ(GetEntreePorteeVue(lu, 0, PorteeDoc(lu, 0)), 0);
    EXPECT_EQ(GetEntreePorteeVue(lu, 0, PorteeDoc(lu, 1)), -1);
    EXPECT_EQ(GetVueDocument(lu, 0)->nbMesures, 8);
    EXPECT_EQ(GetTailleHandle(GetVueDocument(lu, 0)->tableMesures), 8 * (Size)sizeof(EltMesure));

    // Once reconciled the document comes back as it was saved.
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), 0, false));
    SDoc *relu = LitDocumentNatifSeul(second);
    ASSERT_NE(relu, nullptr);
    relu->natif.compteurOuvertures = lu->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(relu, troisieme.c_str(), 0, false));
    EXPECT_EQ(OctetsDuFichier(second), OctetsDuFichier(troisieme));
    LibereDocumentNatif(relu);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

}  // namespace conciliation_vues_test
