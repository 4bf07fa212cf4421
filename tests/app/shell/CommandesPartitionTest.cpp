// Score commands chosen from the menus of a score window: each changes the
// saved file as the command says under its undo action, and Undo saves the
// very bytes saved before it. The pane commands switch the view.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreCommandes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "FichierNatifTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace commandes_partition_test {

namespace {

enum { kNoire = 40320 };

class CommandesPartition : public AvecDocuments {
protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // C, D (quarters), E (half), F (whole); the range covers C and D.
        doc_ = DocumentFenetreTest("x");
        PartitionHdl s = doc_->partitionCourante;
        (*s)->modePlage = 1;
        (*s)->selection = LongRect{0, 2 * kNoire, 0, 0};
    }
    Octets Sauve()
    {
        const std::string chemin = Chemin("commandes.zel");
        // The editing time a save counts is the wall clock's: none here.
        doc_->natif.tempsEdition = 0;
        doc_->natif.dernierUsage = 0;
        EXPECT_TRUE(SauveDocumentNatifChemin(doc_, chemin.c_str(), 0, false));
        return LitFichier(chemin);
    }
    // (start, duration, pitch) of the first staff's elements in a saved file.
    static std::vector<std::vector<int64_t>> Elements(const Octets &o)
    {
        const std::string chemin = Chemin("relu.zel");
        EcritFichier(chemin, o);
        std::vector<std::vector<int64_t>> v;
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_NE(relu, nullptr);
        if (!relu)
            return v;
        PorteeHdl p = (*relu->partitionCourante)->portees[0];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            v.push_back({(int64_t)GetTempsElement(p, i), (int64_t)e.duree, (int64_t)e.hauteur});
        }
        LibereDocumentNatif(relu);
        return v;
    }
    void Annule()
    {
        DoMenuCommand(1002, kItemAnnuler);
    }

    SDoc *doc_ = nullptr;
};

} // namespace

// Edit > Shift Pitches > Up Two Steps and Down One Step: C and D move in
// C major, E and F stay, under undo action 142.
TEST_F(CommandesPartition, ShiftPitchesSavesTheMovedNotesAndUndoGivesBackTheBytes)
{
    const Octets avant = Sauve();
    DoMenuCommand(147, 3);
    EXPECT_EQ(GetActionDerniereUnit(doc_), 142);
    EXPECT_NE(doc_->modifie, 0);
    const Octets haut = Sauve();
    EXPECT_EQ(Elements(haut), (std::vector<std::vector<int64_t>>{
                                  {0, kNoire, 64}, {kNoire, kNoire, 65}, {2 * kNoire, 2 * kNoire, 64},
                                  {4 * kNoire, 4 * kNoire, 65}}));
    Annule();
    EXPECT_EQ(Sauve(), avant);

    (*doc_->partitionCourante)->selection = LongRect{0, 2 * kNoire, 0, 0};
    DoMenuCommand(147, 2);
    EXPECT_EQ(Elements(Sauve())[1], (std::vector<int64_t>{kNoire, kNoire, 60}));
    Annule();
    EXPECT_EQ(Sauve(), avant);
}

// Panes > Page and Panes > Normal: the pane enters page view and leaves it
// again; the display option item turns the option off and on.
TEST_F(CommandesPartition, PaneModeItemsSwitchTheViewAndTheOptionItemToggles)
{
    PartitionHdl s = doc_->partitionCourante;
    ASSERT_EQ(GetModeAffichage(s), (uint32_t)kVueNormale);
    DoMenuCommand(150, 6);
    EXPECT_EQ(GetModeAffichage(doc_->partitionCourante), (uint32_t)kVuePage);
    EXPECT_TRUE(FenetreEnModePage(doc_));
    DoMenuCommand(150, 6);
    EXPECT_EQ(GetModeAffichage(doc_->partitionCourante), (uint32_t)kVuePage) << "already there";
    DoMenuCommand(150, 5);
    EXPECT_EQ(GetModeAffichage(doc_->partitionCourante), (uint32_t)kVueNormale);
    EXPECT_FALSE(FenetreEnModePage(doc_));

    const uint8_t option = doc_->optionAffichage;
    DoMenuCommand(150, 3);
    EXPECT_EQ(doc_->optionAffichage != 0, option == 0);
    DoMenuCommand(150, 3);
    EXPECT_EQ(doc_->optionAffichage != 0, option != 0);
}

}  // namespace commandes_partition_test
