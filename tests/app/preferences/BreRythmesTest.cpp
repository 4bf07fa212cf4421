// A drum model imported as a rhythm pattern: named after its file, made
// unique with "-1" the second time, one track per percussion staff on the
// score's instrument of the same sound or a copy named after the pattern,
// holding the staff's hits, the pattern as long as the model; a model that
// does not open still gives a pattern, without tracks.
#include "BreRythmes.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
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

std::vector<int16_t> gReponses;
int32_t gAlertes135;
int16_t Repond(int16_t genre, int16_t id, const char *)
{
    if (genre != kReponseAlerteRessource || id != 135 || gReponses.empty())
        return 1;
    gAlertes135++;
    const int16_t r = gReponses.front();
    gReponses.erase(gReponses.begin());
    return r;
}

// Patterns named as given, each with one track on instrument `kit`.
void Patterns(PartitionHdl p, std::initializer_list<const char *> noms, int16_t kit)
{
    for (const char *nom : noms) {
        const int16_t i = AjouteRythmeGuitare(p, false);
        NommeRythmeGuitare(p, i, nom);
        if (kit >= 0) {
            const int16_t t = AjoutePisteRythme((*p)->rythmesGuitare, i);
            ((PisteRythme *)*((RythmeGuitare *)*(*p)->rythmesGuitare)[i].pistes)[t].instrument = kit;
        }
    }
}

TEST(Rythmes, PatternsOfAnotherScoreAskForEachNameTakenAndBringTheirInstruments)
{
    SDoc *doc = AlloueDocument(), *autre = AlloueDocument();
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 1, 1);
    PartitionHdl s = PartitionDocumentQuatreQuatre(autre, 1, 1);
    doc->partitionCourante = p;
    autre->partitionCourante = s;
    Patterns(p, {"A", "B"}, -1);
    const int16_t kit = CreeInstrument(s, 20001, "Kit", 0);
    Patterns(s, {"a", "B", "C"}, kit);
    SetProcReponseAlerte(Repond);

    gReponses = {3, 2}; // skip "a", replace "B"
    gAlertes135 = 0;
    EXPECT_EQ(ImporteRythmesPartition(s, p), 2);
    EXPECT_EQ(gAlertes135, 2);
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"A", "B", "C"}));
    const RythmeGuitare *r = (const RythmeGuitare *)*(*p)->rythmesGuitare;
    EXPECT_EQ(r[0].nbPistes, 0) << "the score's own A stays";
    ASSERT_EQ(r[1].nbPistes, 1) << "B came from the other score";
    const int16_t copie = ChercheInstrumentParNom(p, "Kit", -1);
    ASSERT_GE(copie, 0) << "the track's instrument was copied by name";
    EXPECT_EQ(((const PisteRythme *)*r[1].pistes)[0].instrument, copie);
    EXPECT_EQ(((const PisteRythme *)*r[2].pistes)[0].instrument, copie) << "copied once";

    // "Skip all" asks once; "stop" ends the import at once.
    gReponses = {4};
    gAlertes135 = 0;
    EXPECT_EQ(ImporteRythmesPartition(s, p), 0);
    EXPECT_EQ(gAlertes135, 1);
    gReponses = {1};
    EXPECT_EQ(ImporteRythmesPartition(s, p), 0);
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"A", "B", "C"}));
    // "Replace all" asks once and replaces every one.
    gReponses = {5};
    gAlertes135 = 0;
    EXPECT_EQ(ImporteRythmesPartition(s, p), 3);
    EXPECT_EQ(gAlertes135, 1);
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"a", "B", "C"}));
    SetProcReponseAlerte(nullptr);
    LibereDocumentNatif(doc);
    LibereDocumentNatif(autre);
}

}  // namespace bre_rythmes_test
