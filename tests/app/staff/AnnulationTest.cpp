// Undo units: deleting an element with undo, undo and redo, and the ring of
// levels.
#include "Annulation.h"
#include "ElementsTestSupport.h"

#include "SPOLMUSI.h"

#include <gtest/gtest.h>

namespace annulation_test {

namespace {

struct DocumentPortee {
    SDoc *doc;
    PartitionHdl partition;
    DocumentPortee()
    {
        doc = AlloueDocument();
        partition = NouvellePartition(doc);
        AjouteMesuresTableCourante(partition, 2);
        (*partition)->nbMesures = 2;
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}, {-2, 80640, 0}, {64, 161280, 0}});
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    ~DocumentPortee()
    {
        EffaceUnitsDocument(doc);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
};

} // namespace

TEST(Annulation, DeletionIsUndoneAndRedone)
{
    // Bar headers measure in the music font, whose caches fill once per
    // run: fill them before counting, so only the score's handles count.
    LargeurTexteMusique("&", 24);
    int32_t handles = NbHandlesUtilises();
    {
        DocumentPortee d;
        std::vector<VueElement> avant = Vue(d.Portee());
        SupprimeElementAvecAnnulation(d.Portee(), 1, true, false);
        std::vector<VueElement> apres = Vue(d.Portee());
        ASSERT_EQ(apres, (std::vector<VueElement>{{60, 40320, false}, {-2, 120960, false}, {64, 161280, false}}));
        EXPECT_EQ(GetActionDerniereUnit(d.doc), 3);
        EXPECT_STREQ(GetDerniereUnit(d.doc)->texteAction, "D4");
        EXPECT_EQ(d.doc->modifie, 1);

        AnnuleDerniereAction(d.doc);
        EXPECT_EQ(Vue(d.Portee()), avant);
        EXPECT_EQ((*d.Portee())->partition, d.partition);
        EXPECT_EQ(GetTempsElement(d.Portee(), 3), 161280u);
        EXPECT_EQ(d.doc->modifie, 0); // as it was when the unit was filled
        AnnuleDerniereAction(d.doc); // nothing more to undo
        EXPECT_EQ(Vue(d.Portee()), avant);

        RefaitDerniereAction(d.doc);
        EXPECT_EQ(Vue(d.Portee()), apres);
        AnnuleDerniereAction(d.doc);
        EXPECT_EQ(Vue(d.Portee()), avant);
    }
    EXPECT_EQ(NbHandlesUtilises(), handles);
}

// Step entry: each note opens its unit with the caret where the note goes
// and moves the caret after it. Undoing three of them puts the caret where
// the first began, so the next note fills the bar again; redo puts it back
// after the note it brings back. Both for one-staff and whole-score units.
TEST(Annulation, UndoPutsTheCaretWhereTheUndoneNotesBegan)
{
    for (const bool portee : {true, false}) {
        SCOPED_TRACE(portee);
        DocumentPortee d;
        const int32_t n = (*d.Portee())->nbElements;
        const int32_t debut = 161280;
        for (int k = 0; k < 3; k++) {
            const int32_t t = debut + 40320 * k;
            (*d.partition)->selection = LongRect{t, t + 1, 0, 0};
            ASSERT_TRUE(portee ? PrepareUndoPortee(d.Portee(), 2) : PrepareUndo(d.doc, kPartiePortees, 2));
            AjouteElements(d.Portee(), {{67, 40320, 0}});
            (*d.partition)->selection = LongRect{t + 40320, t + 40321, 0, 0};
        }
        for (int k = 0; k < 3; k++)
            AnnuleDerniereAction(d.doc);
        EXPECT_EQ((*d.Portee())->nbElements, n);
        EXPECT_EQ((*d.partition)->selection.left, debut);
        EXPECT_EQ((*d.partition)->selection.right, debut + 1);
        RefaitDerniereAction(d.doc);
        EXPECT_EQ((*d.partition)->selection.left, debut + 40320);
    }
}

TEST(Annulation, RingKeepsTheLastLevelsAndANewChangeDropsRedo)
{
    DocumentPortee d;
    const int16_t niveaux = GetNbNiveauxAnnulation();
    // One more change than there are levels: the oldest is overwritten.
    for (int16_t k = 0; k <= niveaux; k++) {
        ASSERT_TRUE(PrepareUndo(d.doc, kPartiePortees, (int16_t)(100 + k)));
        AjouteElements(d.Portee(), {{60, 40320, 0}});
    }
    int32_t n = (*d.Portee())->nbElements;
    for (int16_t k = 0; k < niveaux; k++)
        AnnuleDerniereAction(d.doc);
    EXPECT_EQ((*d.Portee())->nbElements, n - niveaux);
    AnnuleDerniereAction(d.doc);
    EXPECT_EQ((*d.Portee())->nbElements, n - niveaux);

    // Two redoable units; a new change drops both.
    RefaitDerniereAction(d.doc);
    EXPECT_EQ((*d.Portee())->nbElements, n - niveaux + 1);
    ASSERT_TRUE(PrepareUndo(d.doc, kPartiePortees, 7));
    for (const UnitPreserve &u : d.doc->unites)
        EXPECT_NE(u.etat, 2u);
    RefaitDerniereAction(d.doc);
    EXPECT_EQ((*d.Portee())->nbElements, n - niveaux + 1);
}

// After a save the file holds the state of that moment: undoing past it
// leaves the document modified (Save writes, Close asks), and redoing back
// to it leaves the document clean again.
TEST(Annulation, UndoAndRedoAcrossASaveKeepTheModifiedMarkTrue)
{
    DocumentPortee d;
    ASSERT_TRUE(PrepareUndo(d.doc, kPartiePortees, 100));
    AjouteElements(d.Portee(), {{60, 40320, 0}});
    d.doc->modifie = 1;
    ASSERT_TRUE(PrepareUndo(d.doc, kPartiePortees, 101));
    AjouteElements(d.Portee(), {{62, 40320, 0}});
    // Saved here.
    d.doc->modifie = 0;
    MarqueUnitsApresSauvegarde(d.doc);

    const struct {
        bool annule;
        uint8_t modifie;
    } pas[] = {{true, 1}, {true, 1}, {false, 1}, {false, 0}, {true, 1}, {false, 0}};
    for (const auto &p : pas) {
        if (p.annule)
            AnnuleDerniereAction(d.doc);
        else
            RefaitDerniereAction(d.doc);
        EXPECT_EQ(d.doc->modifie, p.modifie) << (p.annule ? "undo" : "redo") << " to " << (*d.Portee())->nbElements
                                             << " elements";
    }
    EXPECT_EQ((*d.Portee())->nbElements, 6);
}

}  // namespace annulation_test
