// The bar deletion dialog: it shows the selected bars, and the count and
// boxes typed into it drive the deletion; Cancel deletes nothing.
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreCommandesSupprimeMesures.h"
#include "BreSupprMesures.h"
#include "DialoguesApplicationTestSupport.h"
#include "LectureTestSupport.h"
#include "MiseAJourPartition.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_suppr_mesures_dialogue_test {

namespace {

enum { kRonde = 161280 };

struct DialogueSupprMesuresX : DialoguesApplication {};

int32_t gTour;
int16_t gFin;
std::string gNombreVu, gPremiereVue;

void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (gTour++ == 0) {
        char t[256];
        GetTexteItem(d, 3, t);
        gNombreVu = t;
        GetTexteItem(d, 4, t);
        gPremiereVue = t;
        SetTexteItem(d, 3, "1");
    }
    SetChoixDialogueForce(gFin, 0);
}

} // namespace

TEST_F(DialogueSupprMesuresX, ShowsTheSelectedBarsAndDeletesTheTypedCount)
{
    DocumentLecture doc{10, 2};
    doc.doc->partitionCourante = doc.partition;
    ExecuteMiseAJourPartition(doc.partition, kMajDebutsMesures);
    (*doc.partition)->selection = LongRect{2 * kRonde, 4 * kRonde - 1, 0, 0};
    ProcIdleDialogue = Utilisateur;

    gTour = 0;
    gFin = 2;
    EXPECT_FALSE(DialogueSupprimeMesures(doc.doc));
    EXPECT_EQ((*doc.partition)->nbMesures, 10);
    EXPECT_EQ(gNombreVu, "2");
    EXPECT_EQ(gPremiereVue, "3");

    gTour = 0;
    gFin = 1;
    EXPECT_TRUE(DialogueSupprimeMesures(doc.doc));
    EXPECT_EQ((*doc.partition)->nbMesures, 9);
}

}  // namespace bre_suppr_mesures_dialogue_test
