// A staff whose every note carries a mark, up to the 32767 attachments a
// staff can hold: each one is added, saved, loaded and compacted without a
// mark lost, and the one past the limit is refused without harm.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"

#include <gtest/gtest.h>

namespace attributs_pleines_test {

namespace {

const int32_t kMaxAttributs = 32767;
const uint16_t kGenreMarque = 51; // tremolo: its value shows in the record

EltPortee &Element(PorteeHdl portee, int32_t i)
{
    return ((EltPortee *)*(*portee)->elements)[i];
}

// n sixteenth notes, the element list sized once.
void RemplitDoubles(PorteeHdl portee, int32_t n)
{
    RetailleHandle((*portee)->elements, (Size)n * (Size)sizeof(EltPortee));
    for (int32_t i = 0; i < n; i++)
        InitElement(&Element(portee, i), (int8_t)(48 + i % 24), 10080);
    (*portee)->nbElements = n;
    InvalideTempsElements(portee, 0);
}

// Every element from `premier` on, `pas` apart, carries one mark of the kind.
void VerifieMarques(PorteeHdl portee, int32_t premier, int32_t fin, int32_t pas)
{
    int32_t manquantes = 0;
    for (int32_t i = premier; i < fin; i += pas) {
        const AttributsElement *a = GetAttributsElementIndex(portee, i);
        if (!a || GetNbMarquesAttributs(a) != 1 || GetIndexMarque(a, kGenreMarque) != 0 || a->valeurTremolo != 128)
            manquantes++;
    }
    EXPECT_EQ(manquantes, 0);
}

} // namespace

TEST(AttributsPleines, EveryMarkOfAFullStaffSurvivesSaveLoadAndCompaction)
{
    SetHorlogeDocuments(HorlogeFixe);
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    // 32768 sixteenth notes fill 2048 bars of 4/4.
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2048, 1);
    PorteeHdl portee = (*partition)->portees[0];
    RemplitDoubles(portee, kMaxAttributs + 1);
    int32_t refusees = 0;
    for (int32_t i = 0; i < kMaxAttributs; i++)
        refusees += AjouteMarqueElement(portee, i, kGenreMarque, 0, 0, 0, false) != 0;
    ASSERT_EQ(refusees, 0);
    EXPECT_EQ((*portee)->nbAttributs, kMaxAttributs);
    // The table is full: one more mark is refused and nothing else moves.
    EXPECT_EQ(AjouteMarqueElement(portee, kMaxAttributs, kGenreMarque, 0, 0, 0, false), -1);
    EXPECT_EQ(+Element(portee, kMaxAttributs).attributs, kPasDAttribut);
    EXPECT_EQ((*portee)->nbAttributs, kMaxAttributs);
    VerifieMarques(portee, 0, kMaxAttributs, 1);

    const std::string chemin = Chemin("pleine.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    PorteeHdl lue = (*lu->partitionCourante)->portees[0];
    ASSERT_EQ((*lue)->nbElements, kMaxAttributs + 1);
    EXPECT_EQ((*lue)->nbAttributs, kMaxAttributs);
    VerifieMarques(lue, 0, kMaxAttributs, 1);
    EXPECT_EQ(+Element(lue, kMaxAttributs).attributs, kPasDAttribut);

    // Every other mark removed: the compaction keeps the others, renumbered.
    for (int32_t i = 0; i < kMaxAttributs; i += 2)
        SupprimeMarqueElement(lue, i, 0);
    CompacteAttributsPortee(lue);
    EXPECT_EQ((*lue)->nbAttributs, kMaxAttributs / 2);
    VerifieMarques(lue, 1, kMaxAttributs, 2);
    for (int32_t i = 1; i < kMaxAttributs; i += 2)
        ASSERT_EQ(+Element(lue, i).attributs, i / 2) << i;

    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
    SetHorlogeDocuments(nullptr);
}

}  // namespace attributs_pleines_test
