// The chord grid band's cell editing: a boundary dropped in its own bar
// adds a cell (one undo unit of kind 44), a bar of sixteen cells refuses
// with alert 96, the only cell of a bar cannot go (alert 97), a boundary
// dropped in another bar removes a cell (kind 45); the band takes no room.
#include "BreBandeauGrille.h"

#include "Annulation.h"
#include "BREGRILL.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreCodecsPartition.h"
#include "BreDocumentNatif.h"
#include "KitAnglaisTestSupport.h"
#include "ModeleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace bre_bandeau_grille_test {

namespace {

std::vector<int16_t> gAlertes;
int16_t NoteAlerte(int16_t, int16_t id, const char *)
{
    gAlertes.push_back(id);
    return 1;
}

class BandeauGrille_ : public AvecKitAnglais {
  protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        ASSERT_TRUE(SetNbMesuresGrille(partition, 4));
        MesureGrille *m = GetMesureGrille(partition, 1);
        m->nbCellules = 2;
        snprintf(m->cellules[0].nom, sizeof m->cellules[0].nom, "C");
        snprintf(m->cellules[1].nom, sizeof m->cellules[1].nom, "G7");
        gAlertes.clear();
        SetProcReponseAlerte(NoteAlerte);
        automatiques = SetAlertesAutomatiques(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        SetProcReponseAlerte(nullptr);
        LibereDocumentNatif(doc);
    }
    std::vector<std::string> Noms(int16_t b)
    {
        std::vector<std::string> v;
        const MesureGrille *m = GetMesureGrille(doc->partitionCourante, b);
        for (int k = 0; m && k < m->nbCellules; k++)
            v.push_back(m->cellules[k].nom);
        return v;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    Boolean automatiques = false;
};

} // namespace

TEST_F(BandeauGrille_, DroppedBoundariesAddAndRemoveCellsWithinTheirLimits)
{
    EXPECT_EQ(GetHauteurBandeauGrille(doc), 0) << "the band takes no room";

    // Dropped in its own bar between the two cells: the first is split.
    ASSERT_TRUE(DeposeBordGrille(doc, 1, 1, true, 1, 1));
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C", "C", "G7"}));
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoAjouteCelluleGrille);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C", "G7"})) << "one undo unit";

    // Dropped in another bar: the pressed bar loses the cell.
    ASSERT_TRUE(DeposeBordGrille(doc, 1, 1, false, 3, 0));
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C"}));
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoSupprimeCelluleGrille);
    EXPECT_TRUE(gAlertes.empty());

    // Its only cell stays, with alert 97.
    EXPECT_FALSE(DeposeBordGrille(doc, 1, 0, false, 2, 0));
    EXPECT_EQ(Noms(1), (std::vector<std::string>{"C"}));
    EXPECT_EQ(gAlertes, (std::vector<int16_t>{kAlerteGrilleUneCellule}));

    // The first cell's left boundary dropped in the bar before adds a cell there.
    ASSERT_TRUE(DeposeBordGrille(doc, 1, 0, true, 0, 1));
    EXPECT_EQ(Noms(0).size(), 2u);

    // Sixteen cells: alert 96 and nothing added.
    gAlertes.clear();
    for (int k = 2; k < kNbMaxCellulesGrille; k++)
        ASSERT_TRUE(AjouteCelluleGrille(doc, 0, 0)) << k;
    EXPECT_EQ(Noms(0).size(), 16u);
    EXPECT_FALSE(AjouteCelluleGrille(doc, 0, 3));
    EXPECT_EQ(Noms(0).size(), 16u);
    EXPECT_EQ(gAlertes, (std::vector<int16_t>{kAlerteGrillePleine}));

    // A bar past the grid's end makes the grid grow to it.
    ASSERT_TRUE(AjouteCelluleGrille(doc, 5, 1));
    EXPECT_EQ((*doc->partitionCourante)->nbMesuresGrille, 6);
    EXPECT_EQ(Noms(5).size(), 2u);
}

}  // namespace bre_bandeau_grille_test
