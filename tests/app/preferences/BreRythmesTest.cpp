// A drum model imported as a rhythm pattern: named after its file, made
// unique with "-1" the second time, one track per percussion staff on the
// score's instrument of the same sound or a copy named after the pattern,
// holding the staff's hits, the pattern as long as the model; a model that
// does not open still gives a pattern, without tracks.
#include "BreRythmes.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ResourceFileFixtures.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_rythmes_test {

namespace {

// A model of a percussion staff on a drum kit and a piano staff.
std::string EcritModele(const char *nom)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 1, 2);
    doc->partitionCourante = p;
    PorteeHdl percussion = (*p)->portees[0];
    InstalleTypePortee(percussion, kPorteeRythme);
    (*percussion)->indexInstrument = CreeInstrument(p, 20001, "Kit", 0);
    // Two hits: the pattern's track takes them.
    for (int8_t hauteur : {36, 38}) {
        const int32_t n = (*percussion)->elements ? (*percussion)->nbElements : 0;
        EXPECT_TRUE(InsereElementVide(percussion, n));
        EltPortee e;
        InitElement(&e, hauteur, 80640);
        ((EltPortee *)*(*percussion)->elements)[n] = e;
    }
    (*(*p)->portees[1])->indexInstrument = CreeInstrument(p, 1, "Piano", 0);
    const std::string chemin = TestPath(nom);
    EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    LibereDocumentNatif(doc);
    return chemin;
}

std::vector<std::string> Noms(PartitionHdl p)
{
    std::vector<std::string> v;
    for (int16_t k = 0; k < (*p)->nbRythmesGuitare; k++)
        v.push_back(((const RythmeGuitare *)*(*p)->rythmesGuitare)[k].nom);
    return v;
}

} // namespace

TEST(Rythmes, ImportingAModelTwiceGivesItsNameThenItsNameWithASuffix)
{
    ASSERT_TRUE(UseScratchFolders());
    const std::string chemin = EcritModele("Groove.zel");
    SDoc *doc = AlloueDocument();
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 2, 1);
    doc->partitionCourante = p;
    ASSERT_GE(CreeInstrument(p, 20002, "Other kit", 0), 0);
    const int16_t avant = CompteInstrumentsAlloues(p);

    EXPECT_EQ(ImporteRythmesModele(chemin.c_str(), p, -1), 0);
    // The model's kit has no match in the score: copied, named after the
    // pattern; the second import finds the copy by its sound.
    const int16_t kit = ChercheInstrumentParNom(p, "Groove-Kit", -1);
    ASSERT_GE(kit, 0);
    EXPECT_EQ(CompteInstrumentsAlloues(p), avant + 1);
    EXPECT_EQ(ImporteRythmesModele(chemin.c_str(), p, -1), 1);
    EXPECT_EQ(CompteInstrumentsAlloues(p), avant + 1);
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"Groove", "Groove-1"}));
    const RythmeGuitare r = ((const RythmeGuitare *)*(*p)->rythmesGuitare)[0];
    ASSERT_EQ(r.nbPistes, 1) << "one track per percussion staff";
    const PisteRythme piste = ((const PisteRythme *)*r.pistes)[0];
    EXPECT_EQ(piste.instrument, kit);
    ASSERT_EQ(piste.nbElements, 2) << "the staff's hits";
    EXPECT_EQ(((const EltPortee *)*piste.elements)[1].hauteur, 38);
    EXPECT_EQ(r.nbMesures, 1);
    EXPECT_EQ(r.numerateur, 4);

    // A model that cannot be opened still makes a pattern, empty.
    EXPECT_EQ(ImporteRythmesModele(TestPath("Missing.zel").c_str(), p, -1), 2);
    EXPECT_EQ(Noms(p).back(), "Missing");
    LibereDocumentNatif(doc);
}

}  // namespace bre_rythmes_test
