// Bar deletion: the bar count, the document's page ranges, the current
// bar, a note straddling the first deleted bar, the staves inside and
// outside the selection, the marks and dynamics of the bars, the dialog's
// answers, and a deletion while the score plays.
#include "BREDYNAMICS.h"
#include "BreLectureDocument.h"
#include "BreDiagramme.h"
#include "SPOSITIO.h"
#include "BreOrdreJeu.h"
#include "BreCommandesSupprimeMesures.h"
#include "BreSupprMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreMarques.h"
#include "TableEvth.h"
#include "LectureTestSupport.h"
#include "Renvois.h"
#include "SGRAPHIX.h"
#include "TextesPortee.h"

#include "SMISEPAG.h"

#include "BreTempo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_suppr_mesures_test {

namespace {

enum { kRonde = 161280, kBlanche = 80640 };

std::vector<std::pair<int, uint32_t>> Notes(PorteeHdl portee)
{
    std::vector<std::pair<int, uint32_t>> n;
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        n.push_back({(int)e[i].hauteur, (uint32_t)e[i].duree});
    return n;
}

struct SupprMesures : ::testing::Test {
    DocumentLecture d{10, 2};
    void SetUp() override
    {
        d.doc->partitionCourante = d.partition;
        ExecuteMiseAJourPartition(d.partition, kMajDebutsMesures);
    }
    void TearDown() override { SetScriptSupprimeMesures(nullptr); }
};

TEST_F(SupprMesures, LastTwoOfTenBarsLeaveEightAndPageRangesFollow)
{
    struct Vue {
        int16_t premiere, derniere, premiereApres, derniereApres;
    };
    const Vue vues[kNbReglagesPage] = {
        {10, 10, 8, 9999}, // starts in the deleted bars, ends at the last bar
        {1, 9999, 1, 9999},
        {2, 5, 2, 5},      // before the deleted bars
        {3, 9, 3, 9},      // ends on the first deleted bar: kept as it was
        {9, 10, 9, 9999},
    };
    for (int i = 0; i < kNbReglagesPage; i++) {
        d.doc->natif.reglages[i].premiereMesure = vues[i].premiere;
        d.doc->natif.reglages[i].derniereMesure = vues[i].derniere;
    }
    SupprimeMesures(d.partition, 8, 2, true, true, kSupprTout, true);
    EXPECT_EQ((*d.partition)->nbMesures, 8);
    EXPECT_EQ((*d.partition)->nbTablesMesures, 8);
    for (int i = 0; i < kNbReglagesPage; i++) {
        EXPECT_EQ(d.doc->natif.reglages[i].premiereMesure, vues[i].premiereApres) << i;
        EXPECT_EQ(d.doc->natif.reglages[i].derniereMesure, vues[i].derniereApres) << i;
    }
    // A request past the end is cut to the bars that exist; one outside
    // the score changes nothing.
    SupprimeMesures(d.partition, 6, 50, true, true, kSupprTout, true);
    EXPECT_EQ((*d.partition)->nbMesures, 6);
    SupprimeMesures(d.partition, 6, 1, true, true, kSupprTout, true);
    SupprimeMesures(d.partition, -1, 1, true, true, kSupprTout, true);
    SupprimeMesures(d.partition, 0, 0, true, true, kSupprTout, true);
    EXPECT_EQ((*d.partition)->nbMesures, 6);
}

// The page formats the layout reads follow the deletion too.
TEST_F(SupprMesures, PageFormatsInUseFollowTheDeletedBars)
{
    ReglagesPartition *r = GetReglagesPartitionDocument(d.doc, kReglagesPrincipal);
    r->premiereMesure = 5;
    r->derniereMesure = 8;
    SupprimeMesures(d.partition, 0, 2, true, true, kSupprTout, true);
    r = GetReglagesPartitionDocument(d.doc, kReglagesPrincipal);
    EXPECT_EQ(r->premiereMesure, 3);
    EXPECT_EQ(r->derniereMesure, 6);
}

TEST_F(SupprMesures, CurrentBarFollowsTheDeletion)
{
    const int16_t cas[][2] = {{1, 1}, {2, 0}, {3, 0}, {4, 2}, {9, 7}};
    for (const auto &c : cas) {
        DocumentLecture e(10, 1);
        SetMesureCourante(c[0]);
        SupprimeMesures(e.partition, 2, 2, true, true, kSupprTout, true);
        EXPECT_EQ(GetMesureCourante(), c[1]) << c[0];
    }
}

TEST_F(SupprMesures, NoteStraddlingTheFirstDeletedBarIsCutThere)
{
    // Bar 0: a half note and a whole note running into bar 1; bar 1 ends
    // with a half note; bar 2 holds a whole note.
    AjouteNotes(d.Portee(0), {{60, kBlanche, 0}, {62, kRonde, 0}, {64, kBlanche, 0}, {65, kRonde, 0}});
    SupprimeMesures(d.partition, 1, 1, true, true, kSupprTout, true);
    EXPECT_EQ(Notes(d.Portee(0)), (std::vector<std::pair<int, uint32_t>>{
                                      {60, kBlanche}, {62, kBlanche}, {65, kRonde}}));
}

TEST_F(SupprMesures, OnlyStavesOutsideTheSelectionLoseTheirContent)
{
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}});
    AjouteNotes(d.Portee(1), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}});
    (*d.partition)->selection = LongRect{0, kRonde, 0, 0};
    SupprimeMesures(d.partition, 1, 1, false, true, kSupprTout, true);
    EXPECT_EQ((*d.Portee(0))->nbElements, 3);
    EXPECT_EQ(Notes(d.Portee(1)), (std::vector<std::pair<int, uint32_t>>{{60, kRonde}, {64, kRonde}}));
    EXPECT_EQ((*d.partition)->nbMesures, 9);
}

TEST_F(SupprMesures, MarksAndDynamicsOfTheBarsGoAndLaterOnesMoveBack)
{
    PlaceRenvoi(d.partition, 13, 3, false, false); // Fine on bar 3
    PlaceRenvoi(d.partition, 13, 6, false, false); // and on bar 6
    DynamiquePortee n;
    InitObjetNuance(&n, 5);
    n.debut = 3 * kRonde + 10;
    n.fin = n.debut + 40320;
    AjouteNuancePortee(d.Portee(0), &n);
    n.debut = 6 * kRonde;
    n.fin = n.debut + 40320;
    AjouteNuancePortee(d.Portee(0), &n);

    SupprimeMesures(d.partition, 2, 2, true, true, kSupprTout, true);
    ASSERT_EQ(GetNbRenvois(d.partition), 1);
    EXPECT_EQ(GetRenvoi(d.partition, 0)->mesure, 4);
    ASSERT_EQ((*d.Portee(0))->nbNuances, 1);
    EXPECT_EQ(((const DynamiquePortee *)*(*d.Portee(0))->nuances)[0].debut, 4 * kRonde);

    // Without the marks bit the marks stay where they are.
    SupprimeMesures(d.partition, 0, 1, true, true, kSupprContenus, true);
    EXPECT_EQ(GetRenvoi(d.partition, 0)->mesure, 4);
}

// Bars 2 and 3 deleted: the named mark of bar 5 is then on bar 3 and the
// per-bar setting of bar 6 on bar 4 (bars from 1 here, from 0 in the
// calls), and so they are once saved and read again.
TEST_F(SupprMesures, NamedMarksAndPerBarSettingsFollowTheDeletedBars)
{
    ASSERT_GE(AjouteMarqueNommee(d.doc, 4), 0);
    ASSERT_TRUE(SetValeurEvth(d.Portee(0), kEvthHauteur, 5, 5, 30));
    SupprimeMesures(d.partition, 1, 2, true, true, kSupprTout, true);
    EXPECT_EQ(GetNbMarquesNommees(d.doc), 1);
    EXPECT_GE(GetMarqueNommee(d.doc, 2), 0) << "the mark is on bar 3";
    EXPECT_LT(GetMarqueNommee(d.doc, 4), 0);
    EXPECT_EQ(GetValeurEvth(d.Portee(0), kEvthHauteur, 3, 3), 30) << "the setting is on bar 4";
    EXPECT_NE(GetValeurEvth(d.Portee(0), kEvthHauteur, 5, 5), 30);

    const char *tmp = getenv("TMPDIR");
    const std::string chemin = std::string(tmp ? tmp : "/tmp") + "/supprmesures.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    EXPECT_GE(GetMarqueNommee(relu, 2), 0) << "reopened, the mark is on bar 3";
    EXPECT_LT(GetMarqueNommee(relu, 4), 0);
    EXPECT_EQ(GetValeurEvth((*relu->partitionCourante)->portees[0], kEvthHauteur, 3, 3), 30)
        << "reopened, the setting is on bar 4";
    LibereDocumentNatif(relu);
    unlink(chemin.c_str());
}

TEST_F(SupprMesures, PlayOrderIsBuiltOverTheBarsThatAreLeft)
{
    PlaceRenvoi(d.partition, 4, 6, false, false); // repeat end on bar 6
    SupprimeMesures(d.partition, 2, 2, true, true, kSupprTout, true);
    // 0-4 twice, then 5-7: no entry may play a bar that is gone.
    ASSERT_EQ((*d.partition)->nbOrdreJeu, 13);
    const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)*(*d.partition)->ordreJeu;
    for (int i = 0; i < 13; i++)
        EXPECT_LT(e[i].mesure, (*d.partition)->nbMesures) << i;
    EXPECT_EQ(e[12].mesure, 7);
}

TEST_F(SupprMesures, TextsAndDiagramsOfTheBarsGoUnlessPlacedByPosition)
{
    PorteeHdl portee = d.Portee(0);
    for (int32_t t : {1 * kRonde, 2 * kRonde + 5, 5 * kRonde}) {
        TextePortee texte = {};
        texte.debut = t;
        texte.fin = t + 10;
        texte.texte = NewHandleMemClear(4, TELO_FOURCC('T', '2', '5', '3'));
        if (!(*portee)->textes)
            (*portee)->textes = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
        PtrAndHandMem(&texte, (*portee)->textes, sizeof texte);
        (*portee)->nbTextes++;
    }
    (*portee)->diagrammes = NewHandleMemClear(2 * sizeof(DiagrammeAccord), TELO_FOURCC('t', 'e', 's', 't'));
    (*portee)->nbDiagrammes = 2;
    DiagrammeAccord *g = (DiagrammeAccord *)*(*portee)->diagrammes;
    g[0].debut = g[0].fin = 2 * kRonde; // in the deleted bar, by time
    g[1].debut = g[1].fin = 2 * kRonde; // the same number as a position
    g[1].absolu = 1;

    // The deletion rebuilds the tempo table and places the diagrams by the
    // layout: have both already, so that the count compares like with like.
    RecalculeTableTempos(d.partition);
    PositionXVersTemps(d.partition, 0);
    const int32_t avant = NbHandlesUtilises();
    SupprimeMesures(d.partition, 2, 1, true, true, kSupprTout, true);
    ASSERT_EQ((*portee)->nbTextes, 2);
    const TextePortee *t = (const TextePortee *)*(*portee)->textes;
    EXPECT_EQ(t[0].debut, kRonde);
    EXPECT_EQ(t[1].debut, 4 * kRonde);
    EXPECT_EQ(t[1].fin, 4 * kRonde + 10);
    EXPECT_EQ(NbHandlesUtilises(), avant - 1) << "the removed text's own handle is freed";
    ASSERT_EQ((*portee)->nbDiagrammes, 1);
    EXPECT_EQ(((const DiagrammeAccord *)*(*portee)->diagrammes)[0].absolu, 1);
    // A position past the deleted bar's code moves back by one bar's code.
    EXPECT_EQ(((const DiagrammeAccord *)*(*portee)->diagrammes)[0].debut, 2 * kRonde - 10000);
}

Boolean gRepondu;
ValeursSupprimeMesures gVues;

Boolean RepondOK(ValeursSupprimeMesures *v)
{
    gVues = *v;
    v->nombre = 3;
    v->premiere = 2;
    v->dedans = false;
    gRepondu = true;
    return true;
}

TEST_F(SupprMesures, DialogAnswersDriveTheDeletion)
{
    (*d.partition)->selection = LongRect{2 * kRonde, 4 * kRonde - 1, 0, 0};
    EXPECT_FALSE(DialogueSupprimeMesures(d.doc)) << "cancelled without a script";
    EXPECT_EQ((*d.partition)->nbMesures, 10);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}});
    SetScriptSupprimeMesures(RepondOK);
    ASSERT_TRUE(DialogueSupprimeMesures(d.doc));
    // The dialog showed the selected bars 3-4 and every box set.
    EXPECT_EQ(gVues.nombre, 2);
    EXPECT_EQ(gVues.premiere, 3);
    EXPECT_TRUE(gVues.dedans && gVues.dehors && gVues.renvois && gVues.mesuresPortee);
    EXPECT_EQ((*d.partition)->nbMesures, 7);
    EXPECT_EQ((*d.Portee(0))->nbElements, 2) << "staff 0 is inside the selection";
    // The boxes of the staves are remembered for the next time.
    gRepondu = false;
    ASSERT_TRUE(DialogueSupprimeMesures(d.doc));
    EXPECT_FALSE(gVues.dedans);
}

TEST_F(SupprMesures, DeletingWhilePlayingPausesAndResumesTheOutputs)
{
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}});
    ASSERT_TRUE(JoueDocument(d.doc));
    AvanceBlocsHorsLigne(50);
    RazCompteursSortie();
    SupprimeMesure(d.doc, 2);
    EXPECT_EQ(GetNbPausesSortie(), 1);
    EXPECT_EQ(GetNbRelancesSortie(), 1);
    EXPECT_EQ(GetNiveauSuspension(), 0);
    EXPECT_EQ((*d.partition)->nbMesures, 9);
    EXPECT_EQ((*d.Portee(0))->nbElements, 2);
    // A bar outside the score still opens and closes the bracket.
    SupprimeMesure(d.doc, 40);
    EXPECT_EQ((*d.partition)->nbMesures, 9);
    EXPECT_EQ(GetNiveauSuspension(), 0);
}

} // namespace

}  // namespace bre_suppr_mesures_test
